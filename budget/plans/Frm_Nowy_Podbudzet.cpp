#include "budget/plans/Frm_Nowy_Podbudzet.h"

#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/core/daty.h"
#include "budget/core/kwoty.h"
#include "budget/core/Unit1.h"
#include "budget/core/znaki.h"
#include "budget/plans/dokumenty.h"
#include "budget/plans/wpisy.h"
#include "platform/base/appdir.h"
#include "platform/base/clock.h"
#include "platform/shell/viewer.h"
#include "platform/sql/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/daypick.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/userchoice.h"
#include "platform/ui/waitcursor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeWidget>
#include <tuple>

namespace vorn::budget {

namespace {

const QString automatycznie = QStringLiteral("Automatycznie");
const QColor red(0xFF, 0x80, 0x80);

// The text before the first " - ", trimmed: the code of a group or subgroup item.
QString kod(const QString& item)
{
    const qsizetype at = item.indexOf(QStringLiteral(" - "));
    return (at < 0 ? item : item.left(at)).trimmed();
}

QString bezSpacji(const QString& s)
{
    return QString(s).remove(QLatin1Char(' ')).remove(QChar(0xA0)).trimmed();
}

} // namespace

TF_Nowy_Podbudzet::TF_Nowy_Podbudzet(BudgetContext& context, QWidget* owner)
    : QDialog(owner), ui(new Ui::TF_Nowy_Podbudzet), ctx(context)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // The texts fit their columns: typing stops at the width and a pasted text is cut to it.
    const std::pair<QLineEdit*, int> widths[] = {
        {ui->cmb_jednostki->lineEdit(), szerokosc::Jednostka}, {ui->cmb_prac->lineEdit(), szerokosc::Czlonek},
        {ui->cmb_sprzet->lineEdit(), szerokosc::Przeznaczenie}, {ui->cmb_sprzedawca->lineEdit(), szerokosc::Sprzedawca},
        {ui->Faktura_Nr, szerokosc::Faktura},                  {ui->VAT, szerokosc::Vat},
        {ui->JM, szerokosc::JM}};
    for (const auto& [edit, width] : widths)
        edit->setMaxLength(width);
    const QString format = budgetDateFormat();
    for (QDateEdit* d : {ui->Data_wystawienia, ui->Data_sp, ui->Data_plat}) {
        d->setDisplayFormat(format);
        d->setDate(clock::today());
    }
    ui->rok_->setText(ctx.rok());
    QStringList jednostki;
    for (const QString& item : ctx.Lista_jednostki()) {
        const qsizetype star = item.indexOf(QLatin1Char('*'));
        Lista_NIP_ID << (star < 0 ? item : item.left(star)).trimmed();
        jednostki << Zmien_znaki((star < 0 ? QString() : item.mid(star + 1)).trimmed());
    }
    // Every list starts with nothing chosen.
    for (QComboBox* c : {ui->cmb_jednostki, ui->cmb_grupa, ui->cmb_sprzet, ui->cmb_sprzedawca})
        c->setCurrentIndex(-1);
    ui::refillList(ui->cmb_jednostki, jednostki);
    ui::refillList(ui->cmb_grupa, ctx.Lista_Grupy());
    ui->ch_auto->setChecked(ctx.Ust(UstAutoNumer) == 1);
    ui::refillList(ui->cmb_sprzet, ctx.Lista_przeznaczenie());
    ui::refillList(ui->cmb_sprzedawca, ctx.Lista_sprzedawcy());
    if (ctx.poz_xx != 0)
        setGeometry(ctx.poz_x, ctx.poz_y, qMax(ctx.poz_xx, minimumWidth()),
                    qMax(ctx.poz_yy, minimumHeight()));

    const auto g = [this](auto f) { return [this, f] { ui::guarded([this, f] { (this->*f)(); }); }; };
    // Each list acts on its user's choice only, never on a fill nor on being passed through.
    ui::onListChosen(ui->cmb_grupa, g(&TF_Nowy_Podbudzet::cmb_grupaChange));
    ui::onListChosen(ui->cmb_PGrupa, g(&TF_Nowy_Podbudzet::cmb_PGrupaChange));
    ui::onListChosen(ui->cmb_jednostki, g(&TF_Nowy_Podbudzet::cmb_jednostkiChange));
    connect(ui->ch_auto, &QCheckBox::clicked, this, g(&TF_Nowy_Podbudzet::ch_autoClick));
    connect(ui->Zapisz, &QPushButton::clicked, this, g(&TF_Nowy_Podbudzet::ZapiszClick));
    connect(ui->Nowa, &QPushButton::clicked, this, g(&TF_Nowy_Podbudzet::NowaClick));
    connect(ui->Anuluj, &QPushButton::clicked, this, g(&TF_Nowy_Podbudzet::AnulujClick));
    connect(ui->drukuj_raport, &QPushButton::clicked, this, g(&TF_Nowy_Podbudzet::drukuj_raportClick));
    connect(ui->dok_skan, &QPushButton::clicked, this, g(&TF_Nowy_Podbudzet::dok_skanClick));
    connect(ui->Button1, &QPushButton::clicked, this, g(&TF_Nowy_Podbudzet::Button1Click));

    // The amounts follow what is typed; any change of the entry counts for the edit's save.
    for (QLineEdit* e : {ui->Netto, ui->VAT})
        connect(e, &QLineEdit::textChanged, this, [this] {
            zmiana();
            Oblicz_pozycje();
        });
    ui::onNumberChanged(ui->Ilosc, [this] {
        // The quantity its user gives is one of the field's own range again.
        if (ui->Ilosc->minimum() != 1 || ui->Ilosc->maximum() != 1000) {
            const QSignalBlocker block(ui->Ilosc);
            ui->Ilosc->setRange(1, 1000);
        }
        zmiana();
        Oblicz_pozycje();
    });
    for (QComboBox* c : {ui->cmb_prac, ui->cmb_sprzet, ui->cmb_sprzedawca})
        ui::onListChosen(c, [this] { zmiana(); });
    for (QLineEdit* e : {ui->Faktura_Nr, ui->JM, ui->Dotacja, ui->skan_plik_zrodlo})
        connect(e, &QLineEdit::textChanged, this, &TF_Nowy_Podbudzet::zmiana);
    for (QDateEdit* d : {ui->Data_wystawienia, ui->Data_sp, ui->Data_plat}) {
        const auto picked = [this, d] {
            zmiana();
            if (!ladowanie_)
                zapisane_.remove(d);
        };
        // Only the clerk's own pick counts, never a fill, a browse of the calendar or a step it was not
        // given: today shown for a stored text that is no date is chosen only so.
        ui::onDayPicked(d, picked);
    }

    // Shaded by the palette while entered. A field marked red keeps its mark while it is the one
    // worked (a box of the check coming and going included) and gets its normal colour back once its
    // user leaves it; the shade, taken after the mark, gives the mark back as it goes, so the window's
    // own leaving comes after it.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->nr_ewidencji, ui->Faktura_Nr, ui->Netto, ui->VAT,
                                                      ui->JM, ui->Dotacja, ui->cmb_prac, ui->cmb_sprzet,
                                                      ui->cmb_sprzedawca, ui->cmb_jednostki}) {
        ui::shadeWhileFocused(w, ui::infoBackground);
        ui::onEnterLeave(w, [this, w] { fieldEntered(w); }, [this, w] { fieldLeft(w); });
    }
    ch_autoClick(); // the number's state follows the box
}

TF_Nowy_Podbudzet::~TF_Nowy_Podbudzet()
{
    delete ui;
}

void TF_Nowy_Podbudzet::zmiana()
{
    if (!ladowanie_)
        zmiana_edycja_budzet = true;
}

QString TF_Nowy_Podbudzet::dataText(const QDate& date) const
{
    const QString today = budgetDateText(clock::today());
    return Normalizuj_date(budgetDateText(date), today, ctx.Format_Daty);
}

QDate TF_Nowy_Podbudzet::dataZTekstu(const QString& stored) const
{
    const QString today = budgetDateText(clock::today());
    return QDate::fromString(Normalizuj_date(stored.trimmed(), today, ctx.Format_Daty), budgetDateFormat());
}

QString TF_Nowy_Podbudzet::dataPola(const QDateEdit* picker) const
{
    const auto kept = zapisane_.constFind(picker);
    return kept != zapisane_.constEnd() ? *kept : dataText(picker->date());
}

QString TF_Nowy_Podbudzet::dataWydruku(const QDateEdit* picker) const
{
    // A day the picker only offers for a stored text that is no date (or none) is not the entry's.
    const auto kept = zapisane_.constFind(picker);
    if (kept != zapisane_.constEnd() && (kept->trimmed().isEmpty() || !dataZTekstu(*kept).isValid()))
        return QString();
    return budgetDateText(picker->date());
}

// ---- Opening ------------------------------------------------------------------------------------

void TF_Nowy_Podbudzet::otworzNowy(const QString& grupaItem)
{
    ui->edt_budzet->clear();
    ui->Max_budzet->clear();
    ui->nr_ewidencji->setText(automatycznie);
    ui->rok_->setText(ctx.rok());
    flaga = QStringLiteral("0");
    Item.clear();
    if (!grupaItem.trimmed().isEmpty()) {
        // By code: a description may itself hold " - ".
        const QString code = kod(grupaItem);
        for (int i = 0; i < ui->cmb_grupa->count(); ++i)
            if (kod(ui->cmb_grupa->itemText(i)) == code) {
                ui->cmb_grupa->setCurrentIndex(i);
                cmb_grupaChange();
                break;
            }
    }
    zmiana_edycja_budzet = false;
}

void TF_Nowy_Podbudzet::otworzDoEdycji(const Wpis& w, int item, QTreeWidget* entries,
                                       const QString& panelGrupa, const QString& panelPGrupa)
{
    ladowanie_ = true;
    ui->nr_ewidencji->setText(QString::number(w.Nr_Ewidencji));
    ui->rok_->setText(QString::number(w.Rok_budzet));
    flaga = QStringLiteral("1");
    Item = item < 0 ? QString() : QString::number(item);
    lista = entries;
    ID = QString::number(w.id);
    id_b = QString::number(w.id_b);
    ui->Panel1->setText(panelGrupa);
    ui->Panel2->setText(panelPGrupa);
    // Group and subgroup by their codes; the subgroup's choice does not run.
    for (int i = 0; i < ui->cmb_grupa->count(); ++i)
        if (kod(ui->cmb_grupa->itemText(i)) == QString::number(w.Grupa)) {
            ui->cmb_grupa->setCurrentIndex(i);
            cmb_grupaChange();
            break;
        }
    ui->Panel1->setText(panelGrupa);
    for (int i = 0; i < ui->cmb_PGrupa->count(); ++i)
        if (kod(ui->cmb_PGrupa->itemText(i)) == QString::number(w.PGrupa)) {
            ui->cmb_PGrupa->setCurrentIndex(i);
            break;
        }
    ui->cmb_jednostki->setCurrentText(Popraw_polskie_znaki(w.Jednostka));
    // The stored member is of the unit the row names (none of the list's, maybe).
    jednostka_ = ui->cmb_jednostki->findText(ui->cmb_jednostki->currentText(),
                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
    czlonkowieJednostki_ = false;
    ui->cmb_prac->setCurrentText(w.Czlonek);
    ui->cmb_sprzet->setCurrentText(w.Przeznaczenie);
    ui->cmb_sprzedawca->setCurrentText(w.Sprzedawca);
    ui->Faktura_Nr->setText(w.Faktura);
    // A picker shows today for a stored text that is no date; the save gives every stored text back
    // untouched until its picker gets another date.
    zapisane_.clear();
    const std::pair<QDateEdit*, QString> dates[] = {
        {ui->Data_sp, w.Data_sprzedazy}, {ui->Data_plat, w.Data_platnosci}, {ui->Data_wystawienia, w.Data_wystawienia}};
    for (const auto& [picker, stored] : dates) {
        const QDate day = stored.trimmed().isEmpty() ? QDate() : dataZTekstu(stored);
        picker->setDate(day.isValid() ? day : clock::today());
        zapisane_.insert(picker, stored);
    }
    ui->Netto->setText(kwotaText(w.Netto));
    ui->VAT->setText(w.Vat);
    pokazIlosc(w.Ilosc);
    ui->JM->setText(w.JM);
    ui->Dotacja->setText(kwotaText(w.Dotacja));
    ui->wart_VAT->setText(kwotaText(w.Wart_VAT));
    ui->brutto->setText(kwotaText(w.Brutto));
    skan_plik_docel = w.Skan;
    ui->skan_plik_zrodlo->setText(nazwaDokumentu(w.Skan));
    // Whether the entry has a document is known here, once: later activations do not change it.
    Jest_skan_edycja = !w.Skan.isEmpty();
    Global_grupa = QString::number(w.Grupa);
    Global_PGrupa = QString::number(w.PGrupa);
    wyliczSaldo();
    ladowanie_ = false;
    zmiana_edycja_budzet = false;
    odczytany_ = zbierz();
    pokazane_.clear();
    for (const QLineEdit* e : {ui->Faktura_Nr, ui->Netto, ui->VAT, ui->Dotacja})
        pokazane_.insert(e, e == ui->Netto || e == ui->Dotacja ? bezSpacji(e->text()) : e->text());
}

bool TF_Nowy_Podbudzet::zmienione(const QLineEdit* field) const
{
    // The amounts are compared as the checks leave them, without blanks.
    return !edycja() || field->text() != pokazane_.value(field);
}

void TF_Nowy_Podbudzet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TF_Nowy_Podbudzet::FormActivate()
{
    ui->cmb_grupa->setFocus();
    if (edycja()) {
        ui->drukuj_raport->setEnabled(true);
        setWindowTitle(QStringLiteral("Edycja pozycji..."));
        ui->ch_auto->setEnabled(false);
        ui->nr_ewidencji->setReadOnly(true);
    } else {
        setWindowTitle(QStringLiteral("Nowa pozycja..."));
        ui->drukuj_raport->setEnabled(false);
        ui->ch_auto->setEnabled(true);
        ui->ch_auto->setChecked(ctx.Ust(UstAutoNumer) == 1);
        if (ui->ch_auto->isChecked()) {
            ui->nr_ewidencji->setText(automatycznie);
            ui->nr_ewidencji->setReadOnly(true);
        } else {
            if (ui->nr_ewidencji->text() == automatycznie)
                ui->nr_ewidencji->clear();
            ui->nr_ewidencji->setReadOnly(false);
        }
        ch_autoClick();
    }
}

void TF_Nowy_Podbudzet::zapamietajPolozenie()
{
    if (!isVisible())
        return;
    const QRect r = geometry();
    ctx.poz_x = r.x();
    ctx.poz_y = r.y();
    ctx.poz_xx = r.width();
    ctx.poz_yy = r.height();
}

void TF_Nowy_Podbudzet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    zapamietajPolozenie();
}

void TF_Nowy_Podbudzet::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    zapamietajPolozenie();
}

void TF_Nowy_Podbudzet::fieldEntered(QWidget* w)
{
    // The register number is flat while entered.
    if (w == ui->nr_ewidencji)
        ui->nr_ewidencji->setFrame(false);
}

void TF_Nowy_Podbudzet::fieldLeft(QWidget* w)
{
    if (czerwone_.remove(w))
        ui::paintBase(w, QApplication::palette(w).color(QPalette::Base));
    if (w == ui->nr_ewidencji)
        ui->nr_ewidencji->setFrame(true);
}

void TF_Nowy_Podbudzet::oznacz(QWidget* field)
{
    czerwone_.insert(field);
    ui::paintBase(field, red);
}

// ---- Choices ------------------------------------------------------------------------------------

void TF_Nowy_Podbudzet::cmb_grupaChange()
{
    if (ui->cmb_grupa->currentIndex() < 0)
        return;
    ui::WaitCursor wait;
    zmiana();
    ui->Panel1->setText(ui->cmb_grupa->currentText());
    const int grupa = kod(ui->cmb_grupa->currentText()).toInt();
    QStringList podgrupy;
    for (const Podgrupa& p : czytajPodgrupy(ctx.Polacz(), ctx.headId(), ctx.rok(), grupa))
        podgrupy << QString::number(p.Kod) + QStringLiteral(" - ") + p.Opis;
    {
        const QSignalBlocker block(ui->cmb_PGrupa);
        ui->cmb_PGrupa->setCurrentIndex(-1); // another group's subgroup is no choice in this one
    }
    ui::refillList(ui->cmb_PGrupa, podgrupy);
    ui->edt_budzet->clear();
    ui->Max_budzet->clear();
}

void TF_Nowy_Podbudzet::cmb_PGrupaChange()
{
    if (ui->cmb_PGrupa->currentIndex() < 0)
        return;
    ui::WaitCursor wait;
    zmiana();
    ui->Panel2->setText(ui->cmb_PGrupa->currentText());
    Global_grupa = kod(ui->cmb_grupa->currentText());
    Global_PGrupa = kod(ui->cmb_PGrupa->currentText());
    wyliczSaldo();
}

void TF_Nowy_Podbudzet::pokazIlosc(int ilosc)
{
    // The field takes 1 to 1000; a stored quantity outside is shown as stored, so what the window
    // shows and computes from is what the row holds, until its user gives another.
    const QSignalBlocker block(ui->Ilosc);
    ui->Ilosc->setRange(qMin(1, ilosc), qMax(1000, ilosc));
    ui->Ilosc->setValue(ilosc);
}

// The planned and remaining amounts of the chosen line; an edited entry's own gross counts as left.
void TF_Nowy_Podbudzet::wyliczSaldo()
{
    ui->edt_budzet->clear();
    ui->Max_budzet->clear();
    id_b.clear();
    if (Global_grupa.isEmpty() || Global_PGrupa.isEmpty())
        return;
    const std::optional<LiniaPlanu> linia =
        czytajLiniePlanu(ctx.Polacz(), ctx.headId(), ui->rok_->text().toInt(), Global_grupa.toInt(),
                         Global_PGrupa.toInt(), edycja() ? ID.toInt() : 0);
    if (!linia)
        return;
    id_b = QString::number(linia->id);
    ui->edt_budzet->setText(kwotaText(linia->kwota));
    ui->Max_budzet->setText(kwotaText(linia->saldo()));
}

void TF_Nowy_Podbudzet::cmb_jednostkiChange()
{
    zmiana();
    // A unit is chosen when the list's item is: text typed on is no choice until it is one.
    const int i = ui->cmb_jednostki->currentIndex();
    if (i < 0 || i >= Lista_NIP_ID.size() || ui->cmb_jednostki->itemText(i) != ui->cmb_jednostki->currentText())
        return;
    // The member belongs to the unit shown: only another unit's choice empties it.
    const bool inna = i != jednostka_;
    if (!inna && czlonkowieJednostki_)
        return;
    QSqlDatabase db = ctx.Polacz();
    const QStringList czlonkowie = czytajCzlonkow(db, Lista_NIP_ID.at(i));
    if (inna) {
        const QSignalBlocker block(ui->cmb_prac);
        ui->cmb_prac->clear();
        ui->cmb_prac->setEditText(QString());
    }
    ui::refillList(ui->cmb_prac, czlonkowie);
    jednostka_ = i;
    czlonkowieJednostki_ = true;
    if (ui->cmb_sprzet->count() == 0)
        ui::refillList(ui->cmb_sprzet, czytajWyposazenie(db, Lista_NIP_ID.at(i)));
}

void TF_Nowy_Podbudzet::ch_autoClick()
{
    QFont f = ui->ch_auto->font();
    f.setBold(ui->ch_auto->isChecked());
    ui->ch_auto->setFont(f);
    if (ui->ch_auto->isChecked()) {
        ui->nr_ewidencji->setValidator(nullptr);
        ui->nr_ewidencji->setText(automatycznie);
        ui->nr_ewidencji->setReadOnly(true);
        ui->et_nr->setStyleSheet(QStringLiteral("color: black;"));
    } else {
        if (!edycja()) {
            if (ui->nr_ewidencji->text() == automatycznie)
                ui->nr_ewidencji->clear();
            ui->nr_ewidencji->setReadOnly(false);
            ui->nr_ewidencji->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("\\d{0,9}")), ui->nr_ewidencji));
        }
        ui->et_nr->setStyleSheet(QStringLiteral("color: #800000;"));
        if (isVisible() && !edycja())
            ui->nr_ewidencji->setFocus();
    }
}

// ---- Amounts and checks -------------------------------------------------------------------------

void TF_Nowy_Podbudzet::Oblicz_pozycje()
{
    for (QLineEdit* e : {ui->VAT, ui->Netto}) {
        const QString clean = bezSpacji(e->text());
        if (clean != e->text()) {
            const QSignalBlocker block(e);
            e->setText(clean);
        }
    }
    const std::optional<KwotyWpisu> k = obliczKwoty(ui->Netto->text(), ui->VAT->text(), ui->Ilosc->value());
    if (!k) {
        ui->brutto->clear();
        ui->wart_VAT->clear();
        return;
    }
    // Blanks between every group of three digits, also in the millions.
    ui->wart_VAT->setText(kwotaText(k->wartVat));
    ui->brutto->setText(kwotaText(k->brutto));
}

int TF_Nowy_Podbudzet::Sprawdz_pola()
{
    int faults = 0;
    const auto mark = [this, &faults](QWidget* w, bool bad) {
        if (bad) {
            oznacz(w);
            ++faults;
        }
    };
    // An edit checks only what its clerk changed: a stored value left as it was never blocks a save.
    // An amount too large for its column is a number all the same, told so by the amounts' check.
    ui->Netto->setText(bezSpacji(ui->Netto->text()));
    ui->Dotacja->setText(bezSpacji(ui->Dotacja->text()));
    mark(ui->Faktura_Nr, zmienione(ui->Faktura_Nr) && ui->Faktura_Nr->text().trimmed().isEmpty());
    mark(ui->Netto, zmienione(ui->Netto) && text::moneyFit(ui->Netto->text()) == text::NumberFit::NotNumber);
    mark(ui->VAT, zmienione(ui->VAT) && ui->VAT->text().trimmed().isEmpty());
    mark(ui->Dotacja, zmienione(ui->Dotacja) && !ui->Dotacja->text().isEmpty() &&
                          text::moneyFit(ui->Dotacja->text()) == text::NumberFit::NotNumber);
    if (!ui->ch_auto->isChecked() && !edycja()) {
        bool number = false;
        const int nr = ui->nr_ewidencji->text().trimmed().toInt(&number);
        mark(ui->nr_ewidencji, !number || nr <= 0);
    }
    return faults;
}

bool TF_Nowy_Podbudzet::wybierzGrupy()
{
    // An edit's stored group and subgroup stand while its clerk leaves them, whatever the lists hold.
    const Wpis teraz = zbierz();
    const bool grupy = !edycja() || teraz.Grupa != odczytany_.Grupa || teraz.PGrupa != odczytany_.PGrupa;
    if (grupy && ui->cmb_grupa->currentIndex() < 0) {
        ui::messageBox(this, QStringLiteral("Wybierz..."), QStringLiteral("Wybierz z listy grupę budżetową"),
                       QMessageBox::Information);
        ui->cmb_grupa->showPopup();
        return false;
    }
    if (grupy && ui->cmb_PGrupa->currentIndex() < 0) {
        ui::messageBox(this, QStringLiteral("Wybierz..."),
                       QStringLiteral("Wybierz z listy podgrupę budżetową"), QMessageBox::Information);
        ui->cmb_PGrupa->showPopup();
        return false;
    }
    if (Sprawdz_pola() > 0) {
        ui::messageBox(
            this, QStringLiteral("Wypełnij pola..."),
            QStringLiteral("Pola odzaczone na czerwono nie mogą być puste natomiast pola liczbowe muszą "
                           "być liczbą"),
            QMessageBox::Information);
        return false;
    }
    return kwotyMieszczaSie();
}

bool TF_Nowy_Podbudzet::kwotyMieszczaSie()
{
    // As the save computes: the figures only when their clerk changed one of them.
    const bool liczone = zmienione(ui->Netto) || zmienione(ui->VAT) || ui->Ilosc->value() != odczytany_.Ilosc;
    const bool kwoty = liczone && !obliczKwoty(ui->Netto->text(), ui->VAT->text(), ui->Ilosc->value());
    const bool dotacja = zmienione(ui->Dotacja) && !ui->Dotacja->text().isEmpty() &&
                         text::moneyFit(ui->Dotacja->text()) != text::NumberFit::Fits;
    if (!kwoty && !dotacja)
        return true;
    for (QLineEdit* e : {ui->Netto, ui->VAT})
        if (kwoty)
            oznacz(e);
    if (dotacja)
        oznacz(ui->Dotacja);
    powiedzZaDuza();
    return false;
}

void TF_Nowy_Podbudzet::powiedzZaDuza()
{
    ui::messageBox(this, QStringLiteral("Za duża kwota..."), kwotaZaDuza(), QMessageBox::Warning);
}

bool TF_Nowy_Podbudzet::zmieniono() const
{
    const bool dokument = wybrano_ && !Jest_skan_edycja && !ui->skan_plik_zrodlo->text().isEmpty();
    return dokument || zmianyWpisu(odczytany_, zbierz()).any();
}

Wpis TF_Nowy_Podbudzet::zbierz() const
{
    Wpis w;
    w.id = edycja() ? ID.toInt() : 0;
    w.Head_ID = ctx.headId();
    w.Rok_budzet = ui->rok_->text().toInt();
    w.Grupa = kod(ui->cmb_grupa->currentText()).toInt();
    w.PGrupa = kod(ui->cmb_PGrupa->currentText()).toInt();
    w.Nr_Ewidencji = ui->ch_auto->isChecked() && !edycja() ? 0 : ui->nr_ewidencji->text().trimmed().toInt();
    w.Data_sprzedazy = dataPola(ui->Data_sp);
    w.Data_platnosci = dataPola(ui->Data_plat);
    w.Data_wystawienia = dataPola(ui->Data_wystawienia);
    w.Jednostka = Popraw_polskie_znaki(ui->cmb_jednostki->currentText());
    w.Czlonek = ui->cmb_prac->currentText();
    w.Przeznaczenie = ui->cmb_sprzet->currentText();
    w.Sprzedawca = ui->cmb_sprzedawca->currentText();
    w.Faktura = ui->Faktura_Nr->text();
    w.Netto = czytajKwote(ui->Netto->text()).value_or(0);
    w.Vat = ui->VAT->text();
    w.Ilosc = ui->Ilosc->value();
    w.JM = ui->JM->text();
    w.Dotacja = czytajKwote(ui->Dotacja->text()).value_or(0);
    // The VAT value and the gross amount are the save's to compute, from what the row then holds.
    return w;
}

bool TF_Nowy_Podbudzet::Zapisz_Budzet(bool sprawdzPlan)
{
    if (flaga != QLatin1String("0") && flaga != QLatin1String("1"))
        return false;
    ui::WaitCursor wait;
    ZapisWpisu z;
    z.wpis = zbierz();
    z.odczytany = odczytany_;
    z.nowy = !edycja();
    z.autoNumer = ui->ch_auto->isChecked();
    z.przekroczenie = ctx.Ust(UstPrzekroczenie) == 1;
    z.sprawdzPlan = sprawdzPlan;
    z.zapiszSkan = z.nowy || !Jest_skan_edycja;
    if (wybrano_ && z.zapiszSkan && !ui->skan_plik_zrodlo->text().isEmpty())
        z.dokument = DokumentDoZapisu{ctx.sciezka_skan(), ui->skan_plik_zrodlo->text(), plik};

    WynikZapisu r;
    try {
        r = zapiszWpis(ctx.Polacz(), z);
    } catch (const std::exception& e) {
        wait.release();
        const auto* db = dynamic_cast<const sql::DbError*>(&e);
        ui::Okno_Komunikatu(QStringLiteral("Błąd zapisu..."),
                            QStringLiteral("Błąd zapisu do bazy!\n") +
                                (db ? db->text() : QString::fromUtf8(e.what())) +
                                QStringLiteral("\nOperacja zapisu została przerwana"),
                            2);
        return false;
    }
    wait.release();
    switch (r.stan) {
    case WynikZapisu::Stan::BrakLinii:
        ui::messageBox(this, QStringLiteral("Brak pozycji w planie..."),
                       QStringLiteral("Podgrupa ") + QString::number(r.wpis.PGrupa) +
                           QStringLiteral(" nie ma pozycji w planie budżetu na rok ") + ui->rok_->text() +
                           QStringLiteral(".\nWybierz inną podgrupę albo dodaj ją do planu budżetu."),
                       QMessageBox::Warning);
        return false;
    case WynikZapisu::Stan::NumerZajety:
        ui::messageBox(
            this, QStringLiteral("Zmień Numer..."),
            QStringLiteral("Wpisany Numer ewidencyjny jest już zarejestrowany w budżecie na rok: ") +
                ui->rok_->text(),
            QMessageBox::Warning);
        ui->nr_ewidencji->setFocus();
        return false;
    case WynikZapisu::Stan::KwotaZaDuza:
        powiedzZaDuza();
        return false;
    case WynikZapisu::Stan::SciezkaZaDluga:
        ui::messageBox(this, QStringLiteral("Za długa ścieżka..."),
                       QStringLiteral("Ścieżka dokumentu na dysku sieciowym byłaby dłuższa niż ") +
                           QString::number(szerokosc::Skan) + QStringLiteral(" znaków:\n") +
                           QDir::toNativeSeparators(r.Skan) +
                           QStringLiteral("\nWybierz dokument o krótszej nazwie albo krótszy katalog dokumentów "
                                          "w ustawieniach."),
                       QMessageBox::Warning);
        return false;
    case WynikZapisu::Stan::Przekroczony:
        ui->Max_budzet->setText(kwotaText(r.saldo));
        ui::messageBox(
            this, QStringLiteral("Budzet przekroczony..."),
            QStringLiteral("Masz ustawioną opcję: Możliwość przekroczenia budżetu na NIE, natomiast "
                           "wartość brutto wynosi: [") +
                text::unbrokenNumber(kwotaText(r.brutto)) + QStringLiteral(" zł] przekaracza budżet\nSzczegóły:\n") +
                QStringLiteral("Dostępny budżet: ") + text::unbrokenNumber(kwotaText(r.saldo)) + QStringLiteral(" zł\n") +
                QStringLiteral("Różnica: ") + text::unbrokenNumber(kwotaText(r.saldo - r.brutto)) + QStringLiteral(" zł"),
            QMessageBox::Warning);
        return false;
    case WynikZapisu::Stan::Zapisano:
        break;
    }

    ID = QString::number(r.id);
    id_b = QString::number(r.id_b);
    if (z.nowy)
        ui->nr_ewidencji->setText(QString::number(r.Nr_Ewidencji));
    if (z.zapiszSkan) {
        skan_plik_docel = r.Skan;
        wybrano_ = false;
        if (!z.nowy)
            Jest_skan_edycja = !r.Skan.isEmpty();
    }
    if (r.kopiaNieudana)
        ui::messageBox(this, QString(),
                       z.nowy ? QStringLiteral("Nie skopiowano")
                              : QStringLiteral("Nie udało się skopiować pliku na dysk sieciowy"),
                       QMessageBox::NoIcon);
    if (!z.nowy)
        odswiezWierszListy(r.wpis); // as the row stands, another workstation's changes with it
    zmiana_edycja_budzet = false;
    dodajDoPodpowiedzi(z.wpis);
    odswiezStatystyke(ctx);
    return true;
}

void TF_Nowy_Podbudzet::dodajDoPodpowiedzi(const Wpis& w)
{
    // The next entry, in this window or a later one, offers what this one brought.
    const std::tuple<Lista, QString, QComboBox*> lists[] = {
        {Lista::przeznaczenie, w.Przeznaczenie, ui->cmb_sprzet},
        {Lista::sprzedawcy, w.Sprzedawca, ui->cmb_sprzedawca}};
    for (const auto& [which, value, combo] : lists) {
        QStringList values = ctx.lista(which);
        const qsizetype before = values.size();
        dodajPodpowiedzi(values, {value});
        if (values.size() == before)
            continue;
        ctx.setLista(which, values);
        // The purposes may have come from the unit's equipment instead of the list.
        if (combo->findText(value, Qt::MatchFixedString) >= 0)
            continue;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        ui::refillList(combo, items << value);
    }
}

void TF_Nowy_Podbudzet::odswiezWierszListy(const Wpis& w)
{
    if (!lista || Item.isEmpty())
        return;
    QTreeWidgetItem* row = lista->topLevelItem(Item.toInt());
    if (!row)
        return;
    row->setText(3, Popraw_polskie_znaki(w.Jednostka));
    row->setText(4, w.Faktura);
    // In this computer's layout, as the list shows a stored date.
    row->setText(5, Normalizuj_date(w.Data_sprzedazy, budgetDateText(clock::today()), ctx.Format_Daty));
    row->setText(6, kwotaText(w.Brutto));
    row->setText(7, w.Przeznaczenie);
    row->setText(8, w.Sprzedawca);
    row->setText(9, w.Skan);
}

// ---- Buttons ------------------------------------------------------------------------------------

void TF_Nowy_Podbudzet::ZapiszClick()
{
    if (!wybierzGrupy())
        return;
    // An edit without change writes nothing.
    if (edycja() && !zmieniono()) {
        accept();
        return;
    }
    // An edited entry's gross is already in its line's spending: "Zapisz" stores the clerk's
    // correction even when the line is over its plan (exceeded elsewhere, or its plan lowered).
    if (!Zapisz_Budzet(!edycja()))
        return; // the window keeps everything typed
    accept();
}

void TF_Nowy_Podbudzet::NowaClick()
{
    if (!wybierzGrupy())
        return;
    if (!Zapisz_Budzet())
        return;
    ladowanie_ = true;
    flaga = QStringLiteral("0");
    ID.clear();
    Item.clear();
    Jest_skan_edycja = false;
    zapisane_.clear(); // the further entry takes the dates its pickers show
    setWindowTitle(QStringLiteral("Nowa pozycja"));
    ui->drukuj_raport->setEnabled(false);
    ui->ch_auto->setEnabled(true);
    ui->ch_auto->setChecked(ctx.Ust(UstAutoNumer) == 1);
    ui->nr_ewidencji->setText(ui->ch_auto->isChecked() ? automatycznie : QString());
    ch_autoClick();
    ui->Faktura_Nr->clear();
    ui->Netto->clear();
    ui->brutto->clear();
    ui->wart_VAT->clear();
    ui->skan_plik_zrodlo->clear();
    skan_plik_docel.clear();
    plik.clear();
    wybrano_ = false;
    ui->VAT->setText(QStringLiteral("23"));
    pokazIlosc(1);
    ui->brutto->clear();
    ui->wart_VAT->clear();
    // The further entry books against the same line: what is left of it now.
    wyliczSaldo();
    ladowanie_ = false;
    zmiana_edycja_budzet = false;
}

void TF_Nowy_Podbudzet::AnulujClick()
{
    reject();
}

void TF_Nowy_Podbudzet::drukuj_raportClick()
{
    ui::WaitCursor wait;
    const QString folder = programPath(QStringLiteral("tmp_obj"));
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + kartaFileName(ui->nr_ewidencji->text(), ctx.rok());
    QFile::remove(path);
    KartaWpisu k;
    k.nazwa = ctx.nazwa();
    k.Logo_data = ctx.Logo_data;
    k.nr = ui->nr_ewidencji->text();
    k.rok = ui->rok_->text();
    k.grupa = ui->Panel1->text();
    k.podgrupa = ui->Panel2->text();
    k.jednostka = ui->cmb_jednostki->currentText();
    k.czlonek = ui->cmb_prac->currentText();
    k.przeznaczenie = ui->cmb_sprzet->currentText();
    k.sprzedawca = ui->cmb_sprzedawca->currentText();
    k.faktura = ui->Faktura_Nr->text();
    k.dataFaktury = dataWydruku(ui->Data_sp);
    k.dataPlatnosci = dataWydruku(ui->Data_plat);
    k.netto = ui->Netto->text();
    k.vat = ui->VAT->text();
    k.ilosc = QString::number(ui->Ilosc->value());
    k.jm = ui->JM->text();
    k.dotacja = ui->Dotacja->text();
    k.wartVat = ui->wart_VAT->text();
    k.brutto = ui->brutto->text();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(kartaBytes(k)) < 0 || !f.flush()) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd zapisu..."),
                       QStringLiteral("Nie udało się zapisać wydruku:\n") + QDir::toNativeSeparators(path),
                       QMessageBox::Warning);
        return;
    }
    f.close();
    shell::showPrintout(path, true);
}

// ---- The document -------------------------------------------------------------------------------

void TF_Nowy_Podbudzet::dok_skanClick()
{
    const bool stored = !skan_plik_docel.isEmpty() && !wybrano_;
    if (stored && !QFileInfo(QDir::fromNativeSeparators(skan_plik_docel)).isFile()) {
        ui::messageBox(this, QStringLiteral("Brak dokumentu..."),
                       QStringLiteral("Na dysku sieciowym nie znaleziono przypisanego dokumentu"),
                       QMessageBox::Warning);
        return;
    }
    if (ctx.sciezka_skan().trimmed().isEmpty()) {
        if (ui::messageBox(this, QStringLiteral("Ustawienia..."),
                           QStringLiteral("Nie masz zdefionowanego katalogu sieciowego dla elektronicznych "
                                          "dokumantów. Czy otworzyć okno ustawień?"),
                           QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes &&
            Form1 && &Form1->context() == &ctx) {
            Form1->UstawieniaClick(this);
            FormActivate();
        }
        return;
    }
    if (stored) {
        if (edycja())
            otworzDokument(this, skan_plik_docel);
        return;
    }
    // A file chosen and not yet saved is chosen again.
    const QString chosen = ui::getOpenFileName(
        this, QStringLiteral("Otwórz"), QString(),
        QStringLiteral("Wszystkie pliki (*.*);;Dokumanty PDF (*.pdf);;Dokumanty MS Word (*.doc);;Zdjęcia JPG "
                       "(*.jpg);;Pliki tekstowe (*.txt)"));
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    skan_plik_docel =
        sciezkaMagazynu(ctx.sciezka_skan()) + QLatin1Char('/') + ui->rok_->text() + QLatin1Char('/') + name;
    plik = name;
    wybrano_ = true;
    ui->skan_plik_zrodlo->setText(QDir::toNativeSeparators(chosen));
}

void TF_Nowy_Podbudzet::Button1Click()
{
    if (!edycja() || wybrano_) {
        ui->skan_plik_zrodlo->clear();
        skan_plik_docel.clear();
        plik.clear();
        wybrano_ = false;
        return;
    }
    if (skan_plik_docel.isEmpty())
        return;
    if (ui::messageBox(this, QStringLiteral("Usunięcie..."),
                       QStringLiteral("Czy na pewno chcesz usunąć dokument: ") +
                           ui->skan_plik_zrodlo->text() + QStringLiteral("?"),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    ui::WaitCursor wait;
    const UsuniecieSkanu u =
        usunSkan(ctx.Polacz(), ctx.headId(), ID.toInt(), skan_plik_docel, ctx.sciezka_skan());
    // Another workstation gave the entry another document meanwhile: it stays, and is shown.
    const QString skan = u.stan == UsuniecieSkanu::Stan::InnyDokument ? u.skan : QString();
    skan_plik_docel = skan;
    ui->skan_plik_zrodlo->setText(nazwaDokumentu(skan));
    plik.clear();
    // Without one, a document chosen now is stored by the save.
    Jest_skan_edycja = !skan.isEmpty();
    if (lista && !Item.isEmpty())
        if (QTreeWidgetItem* row = lista->topLevelItem(Item.toInt()))
            row->setText(9, skan);
    if (!skan.isEmpty()) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Usunięcie..."), innyDokument(skan), QMessageBox::Warning);
    }
}

void Nowy_wpis(BudgetContext& context, QWidget* owner, const QString& grupaItem)
{
    TF_Nowy_Podbudzet f(context, owner);
    {
        ui::WaitCursor wait;
        f.otworzNowy(grupaItem);
    }
    ui::runModal(&f);
}

} // namespace vorn::budget
