/*
 * Runs the fuel window of one item: its norms, its last fuelling, and pages for the history, a new
 * fuelling, a new settlement and reports. openFuelLog makes the window, fill loads the item before
 * it is shown, and the option labels switch pages through the event filter. Page commands check
 * their input first and only then call the database functions. The settlement and the road card
 * calculate from the norms as they stand in the edits, so both pages open only after
 * checkNormsFilled. filling_ and shownNorms_ keep the user's edits apart from loaded text.
 */
#include "main/equipment/Frm_Tankowania_sp.h"

#include "listtools/Frm_Export.h"
#include "main/core/context.h"
#include "main/core/listrules.h"
#include "main/core/printout.h"
#include "main/core/terminy.h"
#include "main/core/wyglad.h"
#include "platform/base/clock.h"
#include "platform/shell/viewer.h"
#include "platform/sql/query.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <cmath>

namespace vorn::equipment {

TF_Tankowania_sp* F_Tankowania_sp = nullptr;

namespace {

const QColor disabledOption(0xE2, 0xE2, 0xE2); // 14869218
// Doubles as a marker: P_TClick and P_NClick compare the text of stan_paliwa with it and put 0 as
// the fuel state instead, so what fill writes and what they compare must stay the same text.
const QString noData = QStringLiteral("Brak danych...");
const QString roadCardFile = QStringLiteral("tankowania_raport.htm");

QString day(const QDateEdit* picker)
{
    return text::dateText(picker->date());
}

} // namespace

TF_Tankowania_sp::TF_Tankowania_sp(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    F_Tankowania_sp = this;
    const QDate today = clock::today();
    et_stan_paliwa->setText(QStringLiteral("Stan paliwa na ") + text::dateText(today) + QLatin1Char(':'));
    for (QDateEdit* d : {D1, D2, DH1, DH2, Data_n, D_tankowanie})
        d->setDate(today);
    cmb->setCurrentIndex(0);
    PC->setCurrentIndex(A_Pocz);
    for (QLabel* option : {P_T, P_N}) {
        option->setEnabled(false);
        // A label paints no background of its own unless this is on, so the grey set in the
        // palette depends on it.
        option->setAutoFillBackground(true);
        QPalette p = option->palette();
        p.setColor(QPalette::Window, disabledOption);
        option->setPalette(p);
    }
    Zapisz->setEnabled(false);
    // The activated signal of cmb comes only from the user's choice, so setting index 0 above does
    // not run cmbChange; what it would hide for index 0 is hidden by hand here.
    szukaj_rozliczen->hide();
    export_rap->hide();
    Lista_roz->hide();
    pasek_r->hide();
    et_akcja->hide();
    for (QTreeWidget* list : {Lista_h, Lista_roz}) {
        // Qt's default minimum would widen the one-pixel first column; a section can be as narrow
        // as 1 only after this.
        list->header()->setMinimumSectionSize(1);
        ui::showGridLines(list);
    }
    // Column 0 carries the fuelling's id, which Usupozycj1Click reads back from the row, so it is
    // shrunk and not left out.
    Lista_h->setColumnWidth(0, 1);
    Lista_h->setSortingEnabled(false);
    core::followListRules(Lista_h, ctx_, sort);

    const auto handler = [this](QAbstractButton* b, void (TF_Tankowania_sp::*fn)()) {
        connect(b, &QAbstractButton::clicked, this, [this, fn] { ui::guarded([&] { (this->*fn)(); }); });
    };
    handler(Zapisz, &TF_Tankowania_sp::ZapiszClick);
    handler(Szukaj_h, &TF_Tankowania_sp::Szukaj_hClick);
    handler(Drukuj_H, &TF_Tankowania_sp::Drukuj_HClick);
    handler(Zapisz_tan, &TF_Tankowania_sp::Zapisz_tanClick);
    handler(Zapisz_tankowanie, &TF_Tankowania_sp::Zapisz_tankowanieClick);
    handler(odswierz, &TF_Tankowania_sp::odswierzClick);
    handler(Szukaj_r, &TF_Tankowania_sp::Szukaj_rClick);
    handler(szukaj_rozliczen, &TF_Tankowania_sp::szukaj_rozliczenClick);
    handler(export_rap, &TF_Tankowania_sp::export_rapClick);
    handler(pomoc, &TF_Tankowania_sp::pomocClick);
    for (QPushButton* b : {Cofnij, Button1, Button4, Button6})
        handler(b, &TF_Tankowania_sp::CofnijClick);
    for (QPushButton* b : {Anuluj, Button2, Button3, Button5, Button7})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmb, &QComboBox::activated, this, [this](int i) { ui::guarded([&] { cmbChange(i); }); });
    connect(cmb_czlonek, &QComboBox::activated, this, [this] { ilosc->setFocus(); });
    for (QLineEdit* e : {Rozruch, urzadzenie_specjalne, czas_pacy_sprzetu, Praca_na_postoju}) {
        // The norms' columns hold 20 characters.
        e->setMaxLength(20);
        // textChanged also fires on setText, not just on typing, so normEdited has to look at
        // filling_ to tell the two apart.
        connect(e, &QLineEdit::textChanged, this, &TF_Tankowania_sp::normEdited);
    }
    // Kto_pobral holds 60: a name typed or chosen from the members' names (up to 91) stops there.
    cmb_czlonek->lineEdit()->setMaxLength(60);
    // Both pages share one period: a day the user picks on one page shows on the other.
    const std::pair<QDateEdit*, QDateEdit*> mirrored[] = {{DH1, D1}, {DH2, D2}, {D1, DH1}, {D2, DH2}};
    // Each direction needs its own pair. The init captures copy the two pointers, since the loop's
    // names refer into the array, which is gone once the constructor returns.
    for (const auto& [picked, other] : mirrored)
        core::onDayPicked(picked, [picked = picked, other = other] { other->setDate(picked->date()); });

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu"));
    QAction* remove = menu->addAction(QStringLiteral("Usuń pozycję"));
    remove->setObjectName(QStringLiteral("Usupozycj1"));
    connect(remove, &QAction::triggered, this, [this] { ui::guarded([&] { Usupozycj1Click(); }); });
    connect(Lista_h, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(Lista_h->viewport()->mapToGlobal(at)); });

    // The options answer the mouse: tracked, each move is theirs and not the panel's beneath.
    for (QWidget* w : {static_cast<QWidget*>(Panel_left), static_cast<QWidget*>(P_T), static_cast<QWidget*>(P_H),
                       static_cast<QWidget*>(P_N), static_cast<QWidget*>(P_r)}) {
        // Without tracking, Qt sends moves only while a button is held, and hovering would not
        // make an option bold.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The fields that colour themselves and their labels while typed into; the member box and the
    // fuelling's date colour only their labels.
    for (QWidget* w : {static_cast<QWidget*>(Rozruch), static_cast<QWidget*>(urzadzenie_specjalne),
                       static_cast<QWidget*>(czas_pacy_sprzetu), static_cast<QWidget*>(Praca_na_postoju),
                       static_cast<QWidget*>(norma), static_cast<QWidget*>(ost_tankowanie),
                       static_cast<QWidget*>(stan_paliwa), static_cast<QWidget*>(tankowal),
                       static_cast<QWidget*>(faktura), static_cast<QWidget*>(ilosc), static_cast<QWidget*>(tan1),
                       static_cast<QWidget*>(tan2), static_cast<QWidget*>(tan3), static_cast<QWidget*>(tan4),
                       static_cast<QWidget*>(cmb_czlonek), static_cast<QWidget*>(D_tankowanie)})
        labels_.insert(w, nullptr);
    // The form ties a label to its field as the field's buddy. A label without a buddy gives null,
    // which is not among the keys; a field without a label keeps the null put in above.
    for (QLabel* label : findChildren<QLabel*>())
        if (labels_.contains(label->buddy()))
            labels_[label->buddy()] = label;
    for (QWidget* w : labels_.keys()) {
        if (qobject_cast<QLineEdit*>(w))
            ui::shadeWhileFocused(w, core::entryColour);
        ui::onEnterLeave(w, [this, w] { fieldEntered(w); }, [this, w] { fieldLeft(w); });
    }
    for (QWidget* w : {DH1, DH2, D1, D2})
        w->installEventFilter(this);
}

TF_Tankowania_sp::~TF_Tankowania_sp()
{
    if (F_Tankowania_sp == this)
        F_Tankowania_sp = nullptr;
}

QString TF_Tankowania_sp::itemTitle() const
{
    return nazwa_sprzetu + QStringLiteral(" - ") + model;
}

// Collects the norms as typed, checked or not. Both work edits go along, and the leading flag,
// true for typ 0, tells a vehicle from the other kinds.
FuelNorms TF_Tankowania_sp::norms() const
{
    return {typ == QLatin1String("0"), Rozruch->text(), urzadzenie_specjalne->text(), czas_pacy_sprzetu->text(),
            Praca_na_postoju->text(), norma->text()};
}

// While filling_ is set the text comes from the program and does not count as an edit of the
// user's.
void TF_Tankowania_sp::normEdited()
{
    if (filling_)
        return;
    czy_zmieniono = true;
    Zapisz->setEnabled(true);
}

// Loads the item, its stored norms and its fuel state. shownNorms_ must be taken after the last
// setText, because a later save works out the changed norms by comparing the edits with it.
void TF_Tankowania_sp::fill(const FuelLogItem& item)
{
    filling_ = true;
    item_ = item;
    const StoredNorms stored = readNorms(ctx_.Polacz_mysql(), ctx_.NIP_ID(), item.id, item.typ);
    id = QString::number(item.id);
    typ = item.typ;
    nazwa_sprzetu = item.nazwa;
    model = item.model;
    nr_rej = item.nrRejestracyjny;
    setWindowTitle(QStringLiteral("Zużycie paliwa dla: [") + itemTitle() + QLatin1Char(']'));
    Panel2->setText(QStringLiteral("Ustawienia rozruchów, zużycia paliwa dla: [") + itemTitle() + QLatin1Char(']'));
    norma->setText(item.norma);
    const bool vehicle = typ == QLatin1String("0");
    // Vehicles show norma and the special device's edit, other kinds the work time edit; the two
    // work edits share one stored value.
    for (QWidget* w : {static_cast<QWidget*>(norma), static_cast<QWidget*>(et_norma),
                       static_cast<QWidget*>(urzadzenie_specjalne), static_cast<QWidget*>(et_urzadzenie_specjalne)})
        w->setVisible(vehicle);
    czas_pacy_sprzetu->setVisible(!vehicle);
    et_czas_pacy_sprzetu->setVisible(!vehicle);
    // A NULL column leaves its edit with the text it already has instead of blanking it.
    if (!stored.isNull[0])
        Rozruch->setText(stored.Rozruch);
    if (!stored.isNull[1])
        (vehicle ? urzadzenie_specjalne : czas_pacy_sprzetu)->setText(stored.Urzadzenie_lub_praca);
    if (!stored.isNull[2])
        Praca_na_postoju->setText(stored.Praca_na_postoju);
    const FuelState state = readFuelState(ctx_.Polacz_mysql(), ctx_.NIP_ID(), item.id);
    if (state.hasFuelling) {
        ost_tankowanie->setText(state.lastDate);
        stan_paliwa->setText(stateText(state.state));
        tankowal->setText(state.lastTaker);
    } else {
        for (QLineEdit* e : {ost_tankowanie, stan_paliwa, tankowal})
            e->setText(noData);
    }
    filling_ = false;
    shownNorms_ = norms();
    // The opener's filling is no edit of the norms.
    czy_zmieniono = false;
    Zapisz->setEnabled(false);
}

// Spontaneous shows come from the window system, for example when a minimised window returns; only
// a show made by the program runs FormActivate.
void TF_Tankowania_sp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// Minimising hides the window spontaneously and keeps unsaved norms marked as edited; a real hide,
// as on closing, drops the mark and turns Zapisz off.
void TF_Tankowania_sp::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        Zapisz->setEnabled(false);
        czy_zmieniono = false;
    }
}

// Runs on each show by the program and again after the export wizard. ch1 puts the unit's header
// on the road card, so it needs both a name and an address; spaces alone count as missing.
void TF_Tankowania_sp::FormActivate()
{
    // A norm edited before a modal window of ours stays edited: only a save or the close clears it.
    Panel10->setText(QStringLiteral("Historia tankowania dla: [") + itemTitle() + QLatin1Char(']'));
    const bool header = !ctx_.unit().nazwa.trimmed().isEmpty() && !ctx_.unit().adres.trimmed().isEmpty();
    ch1->setEnabled(header);
    ch1->setChecked(header);
}

// Switches the page and marks the option that leads there; a null bold leaves all four options
// plain, as on the start page.
void TF_Tankowania_sp::showPage(int page, QLabel* bold)
{
    PC->setCurrentIndex(page);
    for (QLabel* option : {P_T, P_H, P_N, P_r})
        core::setFontStyle(option, option == bold);
}

// Neither saves nor clears anything: what was typed on the page being left stays in its edits.
void TF_Tankowania_sp::CofnijClick()
{
    showPage(A_Pocz, nullptr);
}

// Stands before the settlement and the report pages. It asks for Rozruch and the work norm of the
// item's kind, stops at the first blank one and puts the user there; spaces alone count as blank.
bool TF_Tankowania_sp::checkNormsFilled()
{
    const bool vehicle = typ == QLatin1String("0");
    const std::pair<QLineEdit*, const char*> fields[] = {
        {Rozruch, "Pole: [Rozruch] nie może być puste"},
        {vehicle ? urzadzenie_specjalne : czas_pacy_sprzetu,
         vehicle ? "Pole: [Urządzenie specjalne] nie może być puste"
                 : "Pole: [Praca urządzenia sprecjalnego] nie może być puste"}};
    for (const auto& [edit, message] : fields) {
        if (!edit->text().trimmed().isEmpty())
            continue;
        showPage(A_Pocz, nullptr);
        ui::messageBox(this, QStringLiteral("Wpisz dane..."), QString::fromUtf8(message), QMessageBox::Information);
        edit->setFocus();
        return false;
    }
    return true;
}

// Checks, saves and then takes over the values saveNorms returns. shownNorms_ is the base of
// comparison for both the check and the save, so it is renewed only after the edits are refilled.
void TF_Tankowania_sp::ZapiszClick()
{
    // Only a norm the save writes is checked.
    const QString problem =
        normsProblem(typ, norms(), core::WrittenColumns{false, normChanges(typ, shownNorms_, norms()).changedColumns()});
    if (!problem.isEmpty()) {
        ui::messageBox(this, QStringLiteral("Błędne dane..."),
                       QStringLiteral("Wpisano błędną nienumeryczną warość w polu [") + problem + QLatin1Char(']'),
                       QMessageBox::Warning);
        // The names here must match the texts normsProblem returns exactly, since any other text
        // puts the focus in czas_pacy_sprzetu.
        QLineEdit* field = problem == QLatin1String("Rozruch")                ? Rozruch
                           : problem == QLatin1String("Urządzenie specjalne") ? urzadzenie_specjalne
                           : problem == QLatin1String("Praca na postoju")     ? Praca_na_postoju
                                                                              : czas_pacy_sprzetu;
        field->setFocus();
        return;
    }
    if (!czy_zmieniono)
        return;
    const FuelNorms saved = saveNorms(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), typ, shownNorms_, norms());
    // The edits show what is stored, so the next road card reads the same norms.
    filling_ = true;
    Rozruch->setText(saved.rozruch);
    (typ == QLatin1String("0") ? urzadzenie_specjalne : czas_pacy_sprzetu)->setText(saved.workNorm());
    Praca_na_postoju->setText(saved.postoj);
    filling_ = false;
    shownNorms_ = norms();
    ui::messageBox(this, QStringLiteral("Komunikat..."), QStringLiteral("Zapisano zmiany z powodzeniem"),
                   QMessageBox::Information);
    Zapisz->setEnabled(false);
    czy_zmieniono = false;
    Anuluj->setFocus();
}

void TF_Tankowania_sp::P_HClick()
{
    showPage(A_historia, P_H);
}

void TF_Tankowania_sp::P_rClick()
{
    if (!checkNormsFilled())
        return;
    Panel7->setText(QStringLiteral("Raport zużycia paliwa dla: [") + itemTitle() + QLatin1Char(']'));
    showPage(A_Raporty, P_r);
}

// Names are loaded only into an empty box, so a later visit keeps the list, including one renewed
// by odswierzClick.
void TF_Tankowania_sp::P_TClick()
{
    Panel4->setText(QStringLiteral("Tankowanie dla: [") + itemTitle() + QLatin1Char(']'));
    if (cmb_czlonek->count() == 0)
        cmb_czlonek->addItems(ctx_.Lista_nazwisk());
    aktualny_stan->setText(stan_paliwa->text() == noData ? QStringLiteral("0") : stan_paliwa->text().trimmed());
    showPage(A_Tankowania, P_T);
    faktura->setFocus();
}

// Opens a settlement with empty inputs and results. wtan4 is cleared even where the fourth line is
// hidden, because tanExit adds up all four result texts. stary_stan_paliwa holds the state the sum
// is compared with.
void TF_Tankowania_sp::P_NClick()
{
    if (!checkNormsFilled())
        return;
    for (QLineEdit* e : {tan1, tan2, tan3, tan4})
        e->clear();
    for (QLabel* l : {wtan1, wtan2, wtan3, wtan4})
        l->clear();
    stary_stan_paliwa->setText(stan_paliwa->text() == noData ? QStringLiteral("0") : stan_paliwa->text());
    const bool vehicle = typ == QLatin1String("0");
    et_tan2->setText(vehicle ? QStringLiteral("Czas pracy urządzeń specjalnych (min):") : QStringLiteral("Czas pracy (min):"));
    for (QWidget* w : {static_cast<QWidget*>(et_tan4), static_cast<QWidget*>(tan4), static_cast<QWidget*>(wtan4)})
        w->setVisible(vehicle);
    Panel_nowe_roz->setText(QStringLiteral("Nowe rozliczenie paliwa dla: [") + itemTitle() + QLatin1Char(']'));
    showPage(A_Nowe_roz, P_N);
    tan1->setFocus();
}

// Offers the unit's members by surname, then first name. The box is cleared only after the query
// has run, so a query that throws leaves the old names in place.
void TF_Tankowania_sp::odswierzClick()
{
    QStringList names;
    sql::Query q(ctx_.Polacz_mysql(),
                 QStringLiteral("SELECT Nazwisko, Imie FROM Czlonkowie WHERE NIP_ID = :nip ORDER BY Nazwisko, Imie"));
    q.bind(QStringLiteral(":nip"), ctx_.NIP_ID()).exec();
    while (q.next())
        names << q.text(0) + QLatin1Char(' ') + q.text(1);
    cmb_czlonek->clear();
    cmb_czlonek->addItems(names);
}

// Saves a fuelling and shows the state saveFuelling returns, here and on the start page. Plain
// spaces are dropped before the amount is read, so 1 250 becomes 1250; an amount that is no number
// stops the save.
void TF_Tankowania_sp::Zapisz_tanClick()
{
    QString litresText_ = ilosc->text().remove(QLatin1Char(' ')).trimmed();
    const std::optional<double> litres = text::readNumber(litresText_);
    if (!litres) {
        ui::messageBox(this, QStringLiteral("Błędne dane..."),
                       QStringLiteral("Wpisano błędną nienumeryczną warość w polu [Zatankowano ilość]"), QMessageBox::Warning);
        ilosc->setFocus();
        return;
    }
    ilosc->setText(litresText_);
    aktualny_stan->setText(aktualny_stan->text().remove(QLatin1Char(' ')).trimmed());
    const float state = saveFuelling(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), day(D_tankowanie), faktura->text(),
                                     cmb_czlonek->currentText(), *litres, ctx_.rok_roboczy());
    const QString shown = text::formatNumber(QStringLiteral("# ### ##0.00"), double(state));
    aktualny_stan->setText(shown);
    stan_paliwa->setText(shown);
    ui::messageBox(this, QStringLiteral("Komunikat..."), QStringLiteral("Zapisano nowe tankowanie sprzętu z powodzeniem"),
                   QMessageBox::Information);
    faktura->clear();
    ilosc->clear();
    CofnijClick();
}

// Works out one line after its input is left. The index serves all three arrays, so 1 means tan2,
// wtan2 and Line::Work. The total comes from the four result texts, not from the inputs, and turns
// green when settlementSumText reports it covered, red otherwise.
void TF_Tankowania_sp::tanExit(int line)
{
    QLineEdit* inputs[] = {tan1, tan2, tan3, tan4};
    QLabel* lines[] = {wtan1, wtan2, wtan3, wtan4};
    const Line which[] = {Line::Starts, Line::Work, Line::Idle, Line::Km};
    const LineValue v = settlementLine(which[line], inputs[line]->text(), norms());
    lines[line]->setText(v.text);
    core::setTextColour(lines[line], v.error ? QColor(Qt::red) : QColor(Qt::black));
    const float sum = settlementSum({wtan1->text(), wtan2->text(), wtan3->text(), wtan4->text()});
    const float previous = singleValue(stary_stan_paliwa->text()).value_or(0);
    const SumText shown = settlementSumText(previous, sum);
    edt_calosc->setText(shown.text);
    QPalette p = edt_calosc->palette();
    p.setColor(QPalette::Text, shown.covered ? QColor(0, 128, 0) : QColor(Qt::red));
    edt_calosc->setPalette(p);
}

// Goes through the inputs three times before writing: is anything typed, is each a number, do the
// litres fit. The litres are calculated again from the inputs, because the labels are only as
// fresh as the last focus change.
void TF_Tankowania_sp::Zapisz_tankowanieClick()
{
    const bool vehicle = typ == QLatin1String("0");
    // The order must follow fields, values and which below, as one index serves them all; tan4
    // comes last so that leaving it out shifts nothing.
    QList<QLineEdit*> inputs{tan1, tan2, tan3};
    if (vehicle)
        inputs << tan4;
    bool allEmpty = true;
    for (QLineEdit* e : inputs)
        allEmpty = allEmpty && e->text().trimmed().isEmpty();
    if (allEmpty) {
        ui::messageBox(this, QStringLiteral("Komunikat..."), QStringLiteral("Nie mam czego zapisać! Wszystkie pola są puste"),
                       QMessageBox::Information);
        tan1->setFocus();
        return;
    }
    const QStringList fields{QStringLiteral("Ilość rozruchów"), QStringLiteral("Czas pracy"),
                             QStringLiteral("Czas postoju"), QStringLiteral("Ilość kilometrów")};
    const auto refuse = [&](const QString& message, QLineEdit* field) {
        ui::messageBox(this, QStringLiteral("Błędne dane..."), message, QMessageBox::Critical);
        field->setFocus();
    };
    // Blank inputs keep their 0: with 5 typed in tan1 alone, the values are 5, 0, 0, 0. For kinds
    // without the fourth input the kilometres stay 0 the same way.
    double values[4] = {0, 0, 0, 0};
    for (int i = 0; i < inputs.size(); ++i) {
        if (inputs.at(i)->text().trimmed().isEmpty())
            continue;
        const std::optional<double> v = typedValue(inputs.at(i)->text().trimmed());
        if (!v) {
            refuse(QStringLiteral("Wpisano błędną nienumeryczną warość w polu [") + fields.at(i) + QLatin1Char(']'),
                   inputs.at(i));
            return;
        }
        values[i] = *v;
    }
    // Every figure the save writes is one its column holds: the inputs, their litres and the sum.
    const Line which[] = {Line::Starts, Line::Work, Line::Idle, Line::Km};
    float sum = 0;
    for (int i = 0; i < inputs.size(); ++i) {
        const LineValue line = settlementLine(which[i], inputs.at(i)->text(), norms());
        if (line.tooLarge) {
            refuse(text::tooLargeText(fields.at(i)), inputs.at(i));
            return;
        }
        sum += line.litres;
    }
    // Lines that each fit a float can still overflow together: 3e38 plus 3e38 passes the float
    // limit of about 3.4e38 and gives infinity.
    if (!std::isfinite(sum)) {
        refuse(text::tooLargeText(QStringLiteral("Całość")), tan1);
        return;
    }
    SettlementInput in;
    in.starts = values[0];
    in.work = values[1];
    in.idle = values[2];
    in.km = values[3];
    saveSettlement(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), typ.toInt(), day(Data_n), in, sum, ctx_.rok_roboczy());
    ui::messageBox(this, QStringLiteral("Komunikat..."), QStringLiteral("Zapisano nowe rozliczenie paliwa z powodzeniem"),
                   QMessageBox::Information);
    for (QLineEdit* e : {tan1, tan2, tan3, tan4})
        e->clear();
    for (QLabel* l : {wtan1, wtan2, wtan3, wtan4})
        l->clear();
    edt_calosc->clear();
    CofnijClick();
}

// The same day in both fields is valid and means a period of one day. A reversed period gets the
// message and the focus on its first date, and the caller stops before any query.
bool TF_Tankowania_sp::periodValid(QDateEdit* first, QDateEdit* last)
{
    if (first->date() <= last->date())
        return true;
    ui::messageBox(this, QStringLiteral("Błędne parametry dat..."),
                   QStringLiteral("Data początkowa jest większa niż data końcowa!"), QMessageBox::Warning);
    first->setFocus();
    return false;
}

void TF_Tankowania_sp::Szukaj_hClick()
{
    if (!periodValid(DH1, DH2))
        return;
    pasek_h->setValue(0);
    Lista_h->clear();
    const QList<Fuelling> rows = readHistory(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), day(DH1), day(DH2));
    // A maximum of 0 would make the range 0 to 0, which Qt's progress bar shows as endless
    // activity, so an empty result gets 1.
    pasek_h->setMaximum(qMax(1, int(rows.size())));
    for (const Fuelling& f : rows) {
        auto* row = new QTreeWidgetItem(
            Lista_h, QStringList{QString::number(f.id), listDate(f.Data), storedLitres(f.Ilosc), f.Nr_faktury, f.Kto_pobral});
        row->setTextAlignment(2, Qt::AlignCenter);
        pasek_h->setValue(pasek_h->value() + 1);
    }
    pasek_h->setValue(0);
    wpisy_h->setText(QStringLiteral("Wyszukano: [") + QString::number(rows.size()) + QLatin1Char(']'));
}

// Needs the history page and a row that is selected, since a row can be current without being
// selected.
void TF_Tankowania_sp::Usupozycj1Click()
{
    QTreeWidgetItem* row = Lista_h->currentItem();
    if (PC->currentIndex() != A_historia || !row || !row->isSelected())
        return;
    if (ui::messageBox(this, QStringLiteral("Usunięcie..."), QStringLiteral("Czy napewno chcesz usunąć zaznaczony wpis?"),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The database goes first: should the call throw, the row stays in the list. Deleting the item
    // then takes it out of the tree, so the count below is already the new one.
    deleteFuelling(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(0).toInt());
    delete row;
    wpisy_h->setText(QStringLiteral("Wyszukano: [") + QString::number(Lista_h->topLevelItemCount()) + QLatin1Char(']'));
}

void TF_Tankowania_sp::Drukuj_HClick()
{
    if (Lista_h->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"), QMessageBox::Information);
        return;
    }
    listtools::showExportWizard(this, Panel10->text() + QStringLiteral("  od: ") + day(DH1) + QStringLiteral(" do: ") + day(DH2),
                                *Lista_h);
    FormActivate();
}

// Index 0 is the road card, any other index the list of settlements; each has its own buttons. The
// list is hidden on every choice, so it appears again only after a new search.
void TF_Tankowania_sp::cmbChange(int index)
{
    Lista_roz->hide();
    const bool report = index == 0;
    for (QWidget* w : {static_cast<QWidget*>(Szukaj_r), static_cast<QWidget*>(ch1), static_cast<QWidget*>(ch_total_paliwo)})
        w->setVisible(report);
    szukaj_rozliczen->setVisible(!report);
    export_rap->setVisible(!report);
}

void TF_Tankowania_sp::Szukaj_rClick()
{
    if (!periodValid(D1, D2))
        return;
    ui::WaitCursor wait;
    // Whatever stops the card, the gauge and its caption go away with it.
    struct Hide
    {
        TF_Tankowania_sp* w;
        ~Hide()
        {
            w->pasek_r->setValue(0);
            w->pasek_r->hide();
            w->et_akcja->hide();
        }
    } hide{this};
    suma_zuzycia = 0;
    const QString from = day(D1);
    const QString to = day(D2);
    // A card that stops leaves no earlier card behind for the viewer.
    QFile::remove(core::printoutPath(roadCardFile));
    const RoadCardFigures figures =
        readRoadCard(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), from, to, [this](int done, int count) {
            if (done == 1) {
                pasek_r->setMaximum(count);
                et_akcja->show();
                pasek_r->show();
            }
            pasek_r->setValue(done);
        });
    RoadCardInput in;
    in.item = item_;
    in.item.nrRejestracyjny = nr_rej;
    // Taken from the edits, so a norm changed but not yet saved already counts in this card.
    in.norms = norms();
    in.from = from;
    in.to = to;
    in.unitHeader = ch1->isChecked();
    in.unit = ctx_.unit();
    in.periodOnly = ch_total_paliwo->isChecked();
    const core::Printout page = roadCardPage(ctx_.Logo_data, in, figures);
    // The destructor of hide runs only after showPrintout has returned; these lines clear the
    // gauge before the page is shown.
    pasek_r->setValue(0);
    pasek_r->hide();
    et_akcja->hide();
    core::showPrintout(roadCardFile, page);
}

// Lists the item's settlements of the period. The columns depend on the kind, so count, headers
// and widths are set again for each search before the rows are read.
void TF_Tankowania_sp::szukaj_rozliczenClick()
{
    if (!periodValid(D1, D2))
        return;
    ui::WaitCursor wait;
    const bool vehicle = typ == QLatin1String("0");
    Lista_roz->clear();
    const QStringList columns = settlementColumns(vehicle);
    Lista_roz->setColumnCount(int(columns.size()));
    Lista_roz->setHeaderLabels(columns);
    Lista_roz->setColumnWidth(0, 1);
    Lista_roz->setColumnWidth(1, 90);
    for (int c = 2; c < columns.size(); ++c)
        Lista_roz->setColumnWidth(c, vehicle ? 100 : 110);
    const QList<Settlement> rows = readSettlements(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), day(D1), day(D2));
    if (rows.isEmpty()) {
        Lista_roz->hide();
        // The message box waits for the user, so the wait cursor is given back before it opens and
        // not at the end of the function.
        wait.release();
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("We wskazanym przedziale dat, nie znaleziono żadnych wpisów zużycia paliwa dla: [") +
                           itemTitle() + QLatin1Char(']'),
                       QMessageBox::Information);
        return;
    }
    pasek_r->show();
    pasek_r->setMaximum(int(rows.size()));
    for (const Settlement& s : rows) {
        auto* row = new QTreeWidgetItem(Lista_roz, settlementCells(s, vehicle));
        for (int c = 2; c < columns.size(); ++c)
            row->setTextAlignment(c, Qt::AlignCenter);
        pasek_r->setValue(pasek_r->value() + 1);
    }
    pasek_r->setValue(0);
    pasek_r->hide();
    Lista_roz->show();
}

void TF_Tankowania_sp::export_rapClick()
{
    if (Lista_roz->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"), QMessageBox::Information);
        return;
    }
    listtools::showExportWizard(this, Panel7->text() + QStringLiteral("  od: ") + day(D1) + QStringLiteral(" do: ") + day(D2),
                                *Lista_roz);
    FormActivate();
}

void TF_Tankowania_sp::pomocClick()
{
    shell::showHelp(QStringLiteral("tankowania.htm"), shell::HelpForm::Short, this);
}

// F1 opens the help. Escape goes back one step: from another page to the start page, from the
// start page out of the window. It must not reach QDialog, which would close the window from any
// page.
void TF_Tankowania_sp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ui::guarded([this] { pomocClick(); });
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (PC->currentIndex() == A_Pocz)
            reject();
        else
            CofnijClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A mouse release on an option opens its page, P_T and P_N only while enabled. Enter in a period
// date starts that page's search, and a move on the start page makes the option under the mouse
// bold.
bool TF_Tankowania_sp::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease) {
        if (watched == P_H)
            ui::guarded([&] { P_HClick(); });
        else if (watched == P_r)
            ui::guarded([&] { P_rClick(); });
        else if (watched == P_T && P_T->isEnabled())
            ui::guarded([&] { P_TClick(); });
        else if (watched == P_N && P_N->isEnabled())
            ui::guarded([&] { P_NClick(); });
    }
    if (type == QEvent::KeyPress && (watched == DH1 || watched == DH2 || watched == D1 || watched == D2)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([&] {
                if (watched == DH1 || watched == DH2)
                    Szukaj_hClick();
                else if (cmb->currentIndex() == 0)
                    Szukaj_rClick();
                else
                    szukaj_rozliczenClick();
            });
            // Consumed here, so the key does not go on to the dialog, where Enter can press a
            // default button.
            return true;
        }
    }
    auto* option = qobject_cast<QLabel*>(watched);
    if (option && option->parentWidget() != Panel_left)
        option = nullptr;
    if (type == QEvent::MouseMove && PC->currentIndex() == A_Pocz && (option || watched == Panel_left)) {
        // P_N would answer only in another colour than the one it always has in this edition.
        const bool hot = option && option != P_N && option->isEnabled();
        for (QLabel* o : {P_T, P_H, P_N, P_r})
            core::setFontStyle(o, hot && o == option);
        // A label would otherwise pass the move on to its parent Panel_left, whose own turn in
        // this filter would take the bold off again.
        if (option)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Tankowania_sp::fieldEntered(QWidget* w)
{
    if (QLabel* label = labels_.value(w))
        core::setTextColour(label, Qt::blue);
}

// Turns the label black again. A settlement input also has its line worked out now, so the result
// appears as the user moves on.
void TF_Tankowania_sp::fieldLeft(QWidget* w)
{
    if (QLabel* label = labels_.value(w))
        core::setTextColour(label, Qt::black);
    const QLineEdit* inputs[] = {tan1, tan2, tan3, tan4};
    for (int i = 0; i < 4; ++i)
        if (w == inputs[i])
            ui::guarded([&] { tanExit(i); });
}

// Opens the fuel log of one item. fill comes before runModal so that the window appears with its
// data; the window lives on the stack and is freed on return, also when fill throws.
void openFuelLog(core::MainContext& context, QWidget* owner, const FuelLogItem& item)
{
    TF_Tankowania_sp window(context, owner);
    window.fill(item);
    ui::runModal(&window);
}

} // namespace vorn::equipment
