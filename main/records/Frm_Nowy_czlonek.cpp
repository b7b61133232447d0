/*
 * Runs the member card: it loads a stored member or starts an empty one, checks and saves the
 * fields, and edits four sub-lists of the member on a second tab. flaga is 0 for a new member and
 * 1 for a stored one. fill writes a Member into the controls and gather reads them back, with
 * stored_ supplying what they do not hold and shown_ as the baseline for changes. Edytuj_czlonka
 * or Nowyczonek1Click has to run before the card is shown, as showEvent activates it with their
 * values. Sub-list rows are written by their own OK button, steered by flaga2 and Id_inne.
 */
#include "main/records/Frm_Nowy_czlonek.h"
#include "main/core/names.h"
#include "main/records/names.h"

#include "main/core/context.h"
#include "main/core/formats.h"
#include "main/core/listrules.h"
#include "main/core/notatki.h"
#include "main/core/registry.h"
#include "platform/ui/userchoice.h"
#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/wyglad.h"
#include "main/core/zapis_wiersza.h"
#include "listtools/Frm_Export.h"
#include "platform/base/clock.h"
#include "platform/ident/ident.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"
#include "platform/text/dates.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/rowplace.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <utility>

namespace vorn::records {

TF_Nowy_czlonek* F_Nowy_czlonek = nullptr;

namespace {

const QColor captionActive(Qt::blue);
const QColor captionNormal(Qt::black);
const QColor linkNormal(Qt::blue);
const QColor linkHover(128, 0, 0);
const QColor linkPressed(128, 0, 128);
const QString newMemberCaption = QStringLiteral("Nowy członek OSP");

// "" and "-1" name no row of the members list.
int listRow(const QString& item)
{
    if (item.isEmpty() || item == QLatin1String("-1"))
        return -1;
    // Text that is not a number ends as -1 as well, so writeBack needs a single test for a missing
    // row.
    bool ok = false;
    const int row = item.toInt(&ok);
    return ok ? row : -1;
}

QString errorText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TF_Nowy_czlonek::TF_Nowy_czlonek(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    core::useProgramFormats(this);
    for (QDateEdit* picker : {Data_urodzenia, Data_slozby, Data_konca_sluzby, Data_bad_lekarskie,
                              Data_bad_psycholog, D_uprawnienia}) {
        // A QDateEdit shows its special text while it stands on its minimum date, so this day
        // appears as a blank and can stand for no date. The text is one blank because Qt takes an
        // empty string as no special text at all.
        picker->setMinimumDate(QDate(1752, 9, 14));
        picker->setSpecialValueText(QStringLiteral(" "));
    }
    cmb_grupa->addItems(memberGroups());
    // Without NoInsert, Enter in the editable box would add the typed text to the list of kinds.
    cmb_rodzaj->setInsertPolicy(QComboBox::NoInsert);
    // Each field stops at its column: Rodzaj, the sub-rows' names (150) and a training's result (50),
    // the notes at a TEXT column's bytes.
    cmb_rodzaj->lineEdit()->setMaxLength(150);
    cmb_odznacz->lineEdit()->setMaxLength(150);
    Edit1->setMaxLength(150);
    Edit2->setMaxLength(50);
    for (QPlainTextEdit* notes : {Uwagi, Uwagi2})
        ui::limitText(notes, 0, ui::textColumnBytes);
    PC2->setCurrentWidget(A_obraz);
    setEditPanelOpen(false);
    Data1->setMinimumDate(QDate(1752, 9, 14));
    // The panel's notes take a few lines, so the list keeps its room while the panel is open.
    Uwagi2->setMaximumHeight(Uwagi2->fontMetrics().lineSpacing() * 4 + 2 * Uwagi2->frameWidth() + 8);
    // Held to those lines, the notes take no more height: the list below gets what the window has
    // to spare, and the panel's rows stay together.
    Uwagi2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A long entry of a list widens neither its box nor the card: the first row spans the panel.
    for (QComboBox* list : {cmb1, cmb_odznacz}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(12);
    }
    Data1->setSpecialValueText(QStringLiteral(" "));
    Lista_inne->setSelectionMode(QAbstractItemView::SingleSelection);
    // With Qt's own sorting on, a row could move as soon as one of its cells is set. Here all
    // cells of a saved row are written first and placeSubRow then decides where it goes.
    Lista_inne->setSortingEnabled(false);
    // The id column is one pixel wide: it carries the row's id, not meant to be read.
    Lista_inne->header()->setMinimumSectionSize(0);
    ui::showGridLines(Lista_inne);
    core::followListRules(Lista_inne, ctx_, sortInne_);
    // A click on the header is remembered until the next load. placeSubRow reads the mark to
    // choose between the user's order and the order the list was loaded in.
    connect(Lista_inne->header(), &QHeaderView::sectionClicked, this, [this] { sortedInne_ = true; });
    Odswiez_inne->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    drukuj_inne->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                          style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    // The groups scroll up and down only: the area keeps the width of their content.
    Grupy->installEventFilter(this);
    fitGroupsWidth();
    for (QLabel* panel : {Panel_bad_lekarskie, Panel_bad_psycholog, uprawnienia})
        setReminder(panel, core::Reminder::NieUstawiono);
    core::setTextColour(et_mail2, linkNormal);
    core::setFontStyle(et_mail2, false, true);
    et_mail2->setCursor(Qt::PointingHandCursor);
    // The form ties a caption to its field as a buddy. Turned round into a map from field to
    // caption, this lets paintCaption colour the right label from the field alone.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy())
            captions_.insert(label->buddy(), label);
    }

    // What the start leaves on the card: today in the pickers, the year, no sub-list or hidden command.
    const QDate today = clock::today();
    for (QDateEdit* picker : {Data_urodzenia, Data_bad_lekarskie, Data_bad_psycholog, D_uprawnienia})
        core::setPickerDate(picker, today);
    // The first four characters of today's date text, kept for insertSubRow, which gets them with
    // each new sub-list row.
    Rok = text::dateText(today).left(4);
    for (QWidget* hidden :
         {static_cast<QWidget*>(OK2), static_cast<QWidget*>(Zapisz), static_cast<QWidget*>(Nowy),
          static_cast<QWidget*>(odswierz), static_cast<QWidget*>(Mapa)})
        hidden->hide();
    grupa_prawo_jazdy->hide();
    Data_konca_sluzby->hide();
    fillKinds();
    // Connected after the fills above, so the dates and kinds set there reach no handler: no
    // expiry label is written and no change is noted while the card is being built.
    connectControls();
    czy_zmieniono = false;
}

TF_Nowy_czlonek::~TF_Nowy_czlonek()
{
    if (F_Nowy_czlonek == this)
        F_Nowy_czlonek = nullptr;
}

void TF_Nowy_czlonek::connectControls()
{
    // textChanged is raised by setText too, not just by typing. Filling the card therefore sets
    // czy_zmieniono, and the flag has to be cleared after a fill or the card would count as
    // edited.
    for (QLineEdit* e : {nazwisko, Imie, Imie2, imie_ojca, miejsce_urodzenia, seria_dowod, adres, miasto,
                         tel_kom, tel_stac, e_mail, funkcja, prawo_jazdy, nr_zaswiadczenia, PESEL, kod})
        connect(e, &QLineEdit::textChanged, this, &TF_Nowy_czlonek::changed);
    connect(Uwagi, &QPlainTextEdit::textChanged, this, &TF_Nowy_czlonek::changed);
    for (QComboBox* list : {cmb_rodzaj, cmb_grupa})
        ui::onListChosen(list, [this] { changed(); });
    // Only the user's pick sets a day, the offered one included: a browse of the calendar, a refused
    // key or a fill sets none. The labels follow the days shown.
    for (QDateEdit* picker : {Data_urodzenia, Data_slozby, Data_konca_sluzby, Data_bad_lekarskie,
                              Data_bad_psycholog, D_uprawnienia})
        core::onDayPicked(picker, [this, picker] {
            // Once the user picks a day here it is the user's own value, even if it is the day
            // that was offered. gather then stops holding it back.
            if (picker == D_uprawnienia)
                entitlementOffered_ = false;
            changed();
        });
    connect(Data_bad_lekarskie, &QDateEdit::dateChanged, this, [this] {
        if (ctx_.ust().Ust_Przypomnienia != 0)
            showExpiry(et_lekarskie, core::Expiry::MedicalChanged, Data_bad_lekarskie);
    });
    connect(D_uprawnienia, &QDateEdit::dateChanged, this, [this] {
        if (ctx_.ust().Ust_Przypomnienia != 0)
            showExpiry(et_uprawnienia_za, core::Expiry::EntitlementChanged, D_uprawnienia);
    });
    // The psychological label follows its date even while reminders are off.
    connect(Data_bad_psycholog, &QDateEdit::dateChanged, this,
            [this] { showExpiry(et_psycholog, core::Expiry::Psychological, Data_bad_psycholog); });

    // toggled also follows setChecked, so the entitlement fields appear and go when the card is
    // filled. clicked comes from the user alone, which is why the change flag hangs on that
    // signal.
    connect(ch_prawo_jazdy, &QCheckBox::toggled, this, &TF_Nowy_czlonek::entitlementTicked);
    connect(ch_prawo_jazdy, &QCheckBox::clicked, this, &TF_Nowy_czlonek::changed);
    connect(ch_koniec_sluzby, &QCheckBox::toggled, this, &TF_Nowy_czlonek::endOfServiceTicked);
    // Unticking the end of service changes what a save stores, so it counts as a change.
    connect(ch_koniec_sluzby, &QCheckBox::clicked, this, &TF_Nowy_czlonek::changed);

    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_Nowy_czlonek::tabChosen);
    const auto handler = [this](QAbstractButton* b, void (TF_Nowy_czlonek::*fn)()) {
        connect(b, &QAbstractButton::clicked, this, [this, fn] { ui::guarded([&] { (this->*fn)(); }); });
    };
    handler(Drukuj, &TF_Nowy_czlonek::DrukujClick);
    handler(drukuj_skierowanie, &TF_Nowy_czlonek::drukuj_skierowanieClick);
    handler(Inne_ust, &TF_Nowy_czlonek::Inne_ustClick);
    handler(OK2, &TF_Nowy_czlonek::OK2Click);
    handler(Zapisz, &TF_Nowy_czlonek::ZapiszClick);
    handler(Nowy, &TF_Nowy_czlonek::NowyClick);
    handler(Anuluj, &TF_Nowy_czlonek::AnulujClick);
    handler(Statystyki, &TF_Nowy_czlonek::StatystykiClick);
    handler(Mapa, &TF_Nowy_czlonek::MapaClick);
    handler(pomoc, &TF_Nowy_czlonek::pomocClick);
    handler(odswierz, &TF_Nowy_czlonek::odswierzClick);
    handler(Ukryj1, &TF_Nowy_czlonek::Ukryj1Click);
    handler(ukryj2, &TF_Nowy_czlonek::ukryj2Click);
    // The texts 0 to 3 run in the order of listButtons(). Each is stored in typ_inne when its
    // button is pressed and turned into a SubList by subListOf, so a reordered entry would open
    // another list than its button says.
    const std::pair<QPushButton*, const char*> lists[] = {
        {wyposazenie, "0"}, {szkolenia, "1"}, {odznaczenia, "2"}, {skladki, "3"}};
    for (const auto& [button, typ] : lists) {
        const QString t = QString::fromLatin1(typ);
        QPushButton* b = button;
        connect(button, &QPushButton::clicked, this, [this, b, t] { ui::guarded([&] { listButtonClick(b, t); }); });
    }
    handler(Odswiez_inne, &TF_Nowy_czlonek::Odswiez_inneClick);
    handler(drukuj_inne, &TF_Nowy_czlonek::drukuj_inneClick);
    handler(Nowy_inne, &TF_Nowy_czlonek::Nowy_inneClick);
    handler(edytuj_inne, &TF_Nowy_czlonek::edytuj_inneClick);
    handler(usun_inne, &TF_Nowy_czlonek::usun_inneClick);
    handler(OK_inne, &TF_Nowy_czlonek::OK_inneClick);
    handler(Anuluj_Inne, &TF_Nowy_czlonek::Anuluj_InneClick);
    // item2 is the index of the row being edited, kept as text. A press in the list drops the old
    // index, and edytuj_inneClick sets it anew from the selected row, also when a double click
    // brought the press.
    connect(Lista_inne, &QTreeWidget::itemPressed, this, [this] { item2.clear(); });
    connect(Lista_inne, &QTreeWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { edytuj_inneClick(); }); });

    // The kinds may reach the context after the card was made. They are taken over just while the
    // box is empty, so a list already in use is not rebuilt under the user.
    connect(&ctx_, &core::MainContext::listChanged, this, [this](core::Lista which) {
        if (which == core::Lista::rodzaje_straz && cmb_rodzaj->count() == 0)
            fillKinds();
    });

    // A list's or a picker's own edit holds the focus for it: the list or the picker is the field.
    for (QWidget* w : findChildren<QWidget*>()) {
        if ((qobject_cast<QLineEdit*>(w) && !w->focusProxy()) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QDateEdit*>(w) || w == Uwagi || w == Uwagi2) {
            ui::onEnterLeave(w, [this, w] { fieldEntered(w); }, [this, w] { fieldLeft(w); });
            // FormClose goes through this list to give each field its left look, so a field has to
            // be entered here to lose its focus colours when the card is hidden.
            fields_.append(w);
        }
    }
    for (QWidget* w : {static_cast<QWidget*>(et_mail2), static_cast<QWidget*>(GroupBox2),
                       static_cast<QWidget*>(GroupBox3), static_cast<QWidget*>(Panel_bad_lekarskie),
                       static_cast<QWidget*>(Panel_bad_psycholog), static_cast<QWidget*>(uprawnienia)})
        w->installEventFilter(this);
}

// clear() empties the editable box's text as well, and adding items to an empty box selects the
// first of them. The text shown before is therefore saved and put back, whether or not the new
// list holds it.
void TF_Nowy_czlonek::fillKinds()
{
    const QString shown = cmb_rodzaj->currentText();
    cmb_rodzaj->clear();
    cmb_rodzaj->addItems(ctx_.Lista_rodzaje_straz());
    cmb_rodzaj->setEditText(shown);
}

void TF_Nowy_czlonek::changed()
{
    czy_zmieniono = true;
}

QList<QLineEdit*> TF_Nowy_czlonek::personalEdits() const
{
    return {nazwisko, Imie, Imie2, imie_ojca, miejsce_urodzenia, seria_dowod};
}

// --- Opening -------------------------------------------------------------------------------------

bool TF_Nowy_czlonek::Edytuj_czlonka(int memberId, const QString& listItem)
{
    ui::WaitCursor wait;
    const std::optional<Member> member = readMember(ctx_.Polacz_mysql(), ctx_.NIP_ID(), memberId);
    // The row is gone, so the method returns before any field, flaga or id is touched. False tells
    // the caller that the card holds nothing to show, whatever the user answers about reloading
    // the list.
    if (!member) {
        wait.release();
        const auto answer =
            ui::messageBox(this, QStringLiteral("Usunięty wpis"),
                           QStringLiteral("Wybrany członek OSP został usunięty z bazy\r\nCzy mam ponownie "
                                          "załadować listę aktualnych członków?"),
                           QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            core::registry().open(names::Odswiez_czlonekClick, ctx_, parentWidget());
        return false;
    }
    // flaga and id come before fill, because fill ends with gather, which copies id into the
    // Member and asks flaga, through savedMask, whether stored values may be kept.
    flaga = QStringLiteral("1");
    id = QString::number(memberId);
    item = listItem;
    fill(*member);
    return true;
}

// Prepares the parts that closing the card leaves standing: dates, age labels, reminder states and
// the baseline. The next id, the first group and the first kind follow in FormActivate, once the
// card is shown with flaga at 0.
void TF_Nowy_czlonek::Nowyczonek1Click()
{
    const QDate today = clock::today();
    for (QDateEdit* picker : {Data_slozby, Data_urodzenia, Data_konca_sluzby, Data_bad_lekarskie,
                              Data_bad_psycholog, D_uprawnienia})
        core::setPickerDate(picker, today);
    ch_koniec_sluzby->setChecked(false);
    et_wiek->clear();
    et_staz->clear();
    const core::Reminder state = ctx_.ust().Ust_Ile_dni != 0 ? core::Reminder::Nie : core::Reminder::NieUstawiono;
    for (QLabel* panel : {Panel_bad_lekarskie, Panel_bad_psycholog, uprawnienia})
        setReminder(panel, state);
    // gather starts from a copy of stored_, so an empty Member here keeps values of the member
    // shown before out of the new row. The empty item says that no list row belongs to the card
    // yet.
    stored_ = Member{};
    flaga = QStringLiteral("0");
    item.clear();
}

// Puts one row into the controls, both at an opening and after a saved edit. stored_ has to be set
// first, since the gather at the end falls back on it for values that the controls do not hold.
void TF_Nowy_czlonek::fill(const Member& m)
{
    stored_ = m;
    Ost_Edycja->setText(m.Ost_Edit.isEmpty()
                            ? QString()
                            : QStringLiteral("Ostatnia edycja: ") + m.Ost_Edit + QLatin1Char(' '));
    nazwisko->setText(m.Nazwisko);
    Imie->setText(m.Imie);
    Imie2->setText(m.Imie2);
    imie_ojca->setText(m.Imie_ojca);
    // MatchFixedString ignores case, so a stored kind that differs from a list entry just in its
    // case selects that entry. A kind the list lacks is shown as typed text, and an empty one
    // leaves the box empty.
    const int kind = m.Rodzaj.isEmpty() ? -1 : cmb_rodzaj->findText(m.Rodzaj, Qt::MatchFixedString);
    if (kind >= 0)
        cmb_rodzaj->setCurrentIndex(kind);
    else
        cmb_rodzaj->setEditText(m.Rodzaj);
    // A group outside the list shows none; a save then keeps the stored text.
    cmb_grupa->setCurrentIndex(groupIndex(m.Grupa));
    core::setPickerDate(Data_urodzenia, core::dateFromText(m.data_urodzenia));
    et_wiek->setText(core::Wiek_slownie(QStringLiteral("Wiek: "), core::pickerDate(Data_urodzenia)));
    core::setPickerDate(Data_slozby, core::dateFromText(m.Data_rozpoczecia_sluzby));
    et_staz->setText(core::Wiek_slownie(QString(), core::pickerDate(Data_slozby)));
    miejsce_urodzenia->setText(m.Miejsce_urodzenia);
    PESEL->setText(m.PESEL);
    NIP->setText(m.NIP);
    seria_dowod->setText(m.Seria_dowod_od);
    adres->setText(m.Adres);
    kod->setText(m.Kod);
    miasto->setText(m.Miasto);
    tel_kom->setText(m.tel_kom);
    tel_stac->setText(m.tel_stac);
    e_mail->setText(m.e_mail);
    Uwagi->setPlainText(core::notesText(m.Uwagi));
    funkcja->setText(m.Funkcja);
    // Blanks alone count as no end of service. Setting the box raises toggled, which shows or
    // hides the date through endOfServiceTicked.
    if (!m.Data_konca_sluzby.trimmed().isEmpty()) {
        ch_koniec_sluzby->setChecked(true);
        core::setPickerDate(Data_konca_sluzby, core::dateFromText(m.Data_konca_sluzby));
    } else {
        ch_koniec_sluzby->setChecked(false);
        // Ticked later, the box offers today, not a date of the member shown before.
        core::setPickerDate(Data_konca_sluzby, clock::today());
    }
    core::setPickerDate(Data_bad_lekarskie, core::dateFromText(m.Data_badania_lekarskie));
    core::setPickerDate(Data_bad_psycholog, core::dateFromText(m.Data_bad_przycholog));
    ch_prawo_jazdy->setEnabled(true);
    ch_prawo_jazdy->setChecked(m.ma_uprawnienia == 1);
    prawo_jazdy->setText(m.Prawo_jazdy);
    nr_zaswiadczenia->setText(m.Nr_zaswiadczenia);
    // No stored date offers today: a box ticked and printed stores the day it shows, while a save
    // of a card whose entitlement nobody touched leaves the row's empty date alone. A text that is
    // no date shows none.
    core::setPickerDate(D_uprawnienia, m.D_uprawnienia.trimmed().isEmpty() ? clock::today()
                                                                           : core::dateFromText(m.D_uprawnienia));
    entitlementOffered_ = m.D_uprawnienia.trimmed().isEmpty();
    const bool on = ctx_.ust().Ust_Przypomnienia != 0;
    setReminder(Panel_bad_lekarskie, core::reminderState(on, m.Przypominaj_bad_lekarskie));
    setReminder(uprawnienia, core::reminderState(on, m.Przypominaj_uprawnienia));
    setReminder(Panel_bad_psycholog, core::reminderState(on, m.Przypominaj_bad_psycholog));
    // Filled again after its save, the card keeps the labels its user's changes wrote, as it shows
    // them until it closes; an opening starts them empty.
    if (!on && !refilling_) {
        et_lekarskie->clear();
        et_psycholog->clear();
        et_uprawnienia_za->clear();
    }
    // The baseline is what the controls give back, not the row as read. If the row holds a kind as
    // osp and the list shows OSP, both this gather and the one at saving return OSP, so the
    // difference does not look like an edit of the user's.
    shown_ = gather();
}

// Builds the Member that the card stands for at this moment. It begins as a copy of stored_, so a
// value without a control, such as Ost_Edit, passes through unchanged; the lines below overwrite
// what the card can edit.
Member TF_Nowy_czlonek::gather() const
{
    Member m = stored_;
    m.id = id.toInt();
    m.Nazwisko = nazwisko->text();
    m.Imie = Imie->text();
    m.Imie2 = Imie2->text();
    m.Imie_ojca = imie_ojca->text();
    m.Rodzaj = cmb_rodzaj->currentText();
    // Index -1 means that the stored group is not in the list. Taking currentText then would
    // replace the stored group with an empty text.
    if (cmb_grupa->currentIndex() >= 0)
        m.Grupa = cmb_grupa->currentText();
    m.data_urodzenia = core::pickedOrStoredDate(Data_urodzenia, stored_.data_urodzenia);
    m.Miejsce_urodzenia = miejsce_urodzenia->text();
    // savedMask comes first and decides between the typed and the stored number; peselValue works
    // on the result of that choice.
    m.PESEL = peselValue(savedMask(PESEL, stored_.PESEL));
    m.NIP = savedMask(NIP, stored_.NIP);
    m.Seria_dowod_od = seria_dowod->text();
    m.Adres = adres->text();
    m.Kod = savedMask(kod, stored_.Kod);
    m.Miasto = miasto->text();
    m.tel_kom = tel_kom->text();
    m.tel_stac = tel_stac->text();
    m.e_mail = e_mail->text();
    m.Data_rozpoczecia_sluzby = core::pickedOrStoredDate(Data_slozby, stored_.Data_rozpoczecia_sluzby);
    // The tick rules the stored value: endOfServiceValue receives it with the date, so the date
    // behind an unticked, hidden picker is not passed on by itself.
    m.Data_konca_sluzby =
        endOfServiceValue(ch_koniec_sluzby->isChecked(),
                          core::pickedOrStoredDate(Data_konca_sluzby, stored_.Data_konca_sluzby));
    m.Data_badania_lekarskie = core::pickedOrStoredDate(Data_bad_lekarskie, stored_.Data_badania_lekarskie);
    m.Data_bad_przycholog = core::pickedOrStoredDate(Data_bad_psycholog, stored_.Data_bad_przycholog);
    m.Przypominaj_bad_lekarskie =
        core::reminderFlag(reminderShown(Panel_bad_lekarskie), stored_.Przypominaj_bad_lekarskie);
    m.Przypominaj_bad_psycholog =
        core::reminderFlag(reminderShown(Panel_bad_psycholog), stored_.Przypominaj_bad_psycholog);
    m.Funkcja = funkcja->text();
    m.Uwagi = core::notesValue(Uwagi->toPlainText());
    m.Prawo_jazdy = prawo_jazdy->text();
    m.ma_uprawnienia = ch_prawo_jazdy->isChecked() ? 1 : 0;
    // The day offered for a stored entitlement without one is no value of the user's: it is stored
    // once picked, or with the box ticked here; until then the row keeps what it holds.
    const bool offeredOnly = entitlementOffered_ && stored_.ma_uprawnienia == 1;
    // With ma_uprawnienia stored as 1, no stored date and the picker untouched, offeredOnly is
    // true and the empty text is handed on. With 0 stored and the box ticked here, offeredOnly is
    // false and the choice goes to pickedOrStoredDate.
    m.D_uprawnienia = entitlementDateValue(ch_prawo_jazdy->isChecked(),
                                           offeredOnly ? stored_.D_uprawnienia
                                                       : core::pickedOrStoredDate(D_uprawnienia, stored_.D_uprawnienia));
    m.Nr_zaswiadczenia = nr_zaswiadczenia->text();
    m.Przypominaj_uprawnienia = core::reminderFlag(reminderShown(uprawnienia), stored_.Przypominaj_uprawnienia);
    return m;
}

// --- Activation and closing ----------------------------------------------------------------------

void TF_Nowy_czlonek::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as the return from the taskbar, must not activate the card again:
    // that would switch back to the first tab and, for a new member, read another id.
    if (!event->spontaneous())
        ui::guarded([this] { FormActivate(); });
}

void TF_Nowy_czlonek::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimizing raises a spontaneous hide, after which the fields have to be still there. The
    // emptying in FormClose is meant for a hide that the program itself caused by closing the
    // card.
    if (!event->spontaneous())
        FormClose();
}

// Runs when the card is shown and again after the statistics, the map or the export wizard. It
// brings back the first tab with the sub-lists closed, then sets up buttons, captions and labels
// by flaga.
void TF_Nowy_czlonek::FormActivate()
{
    ui::WaitCursor wait;
    leaveSubLists();
    showTab(0);
    if (flaga != QLatin1String("0")) {
        setWindowTitle(QStringLiteral("Podgląd członka OSP..."));
        showMemberCaption();
        for (QWidget* w : {static_cast<QWidget*>(Statystyki), static_cast<QWidget*>(Drukuj),
                           static_cast<QWidget*>(drukuj_skierowanie), static_cast<QWidget*>(Mapa)})
            w->setEnabled(true);
        showActivationExpiry();
        czy_zmieniono = false;
    } else {
        // A new member has to be typed in full, so both groups are opened, however the card was
        // left the last time.
        restoreGroups();
        Statystyki->setEnabled(false);
        Ost_Edycja->clear();
        et_lekarskie->clear();
        et_psycholog->clear();
        ch_prawo_jazdy->setEnabled(true);
        ch_prawo_jazdy->setChecked(false);
        prawo_jazdy->setEnabled(true);
        setWindowTitle(newMemberCaption);
        Panel_Caption->setText(newMemberCaption);
        for (QWidget* w : {static_cast<QWidget*>(Drukuj), static_cast<QWidget*>(drukuj_skierowanie),
                           static_cast<QWidget*>(Mapa)})
            w->setEnabled(false);
        cmb_grupa->setCurrentIndex(0);
        cmb_rodzaj->setCurrentIndex(cmb_rodzaj->count() > 0 ? 0 : -1);
        et_wiek->clear();
        et_staz->clear();
        // The wait cursor goes before readNextId, which can open a message box. The id read there
        // is provisional, as insertMember returns the one the row really gets.
        wait.release();
        readNextId(false);
        nazwisko->setFocus();
    }
}

void TF_Nowy_czlonek::showMemberCaption()
{
    Panel_Caption->setText(QStringLiteral("Podgląd: ") + nazwisko->text() + QLatin1Char(' ') + Imie->text());
}

// An activation uses its own variants of the expiry texts for the entitlement and the medical
// date. A date changed by hand goes through the Changed variants connected in connectControls. The
// psychological label has a single variant for both.
void TF_Nowy_czlonek::showActivationExpiry()
{
    if (ctx_.ust().Ust_Przypomnienia != 0) {
        showExpiry(et_uprawnienia_za, core::Expiry::EntitlementOnActivation, D_uprawnienia);
        showExpiry(et_lekarskie, core::Expiry::MedicalOnActivation, Data_bad_lekarskie);
        showExpiry(et_psycholog, core::Expiry::Psychological, Data_bad_psycholog);
    } else {
        et_lekarskie->clear();
        et_psycholog->clear();
    }
}

// A standard exception is shown here and not passed on, so the callers go on with an empty id and
// the card stays usable. The argument picks the box: true for the default one, false for the
// card's own text.
void TF_Nowy_czlonek::readNextId(bool defaultErrorBox)
{
    try {
        id = QString::number(nextMemberId(ctx_.Polacz_mysql()));
    } catch (const std::exception& e) {
        // Never the previous member's id: the save takes its own.
        id.clear();
        if (defaultErrorBox)
            ui::showDefaultError(e);
        else
            ui::messageBox(this, QStringLiteral("Błąd dostępu..."), QStringLiteral("Błąd! - ") + errorText(e),
                           QMessageBox::Critical);
    }
}

void TF_Nowy_czlonek::FormClose()
{
    // Hidden, the card leaves no field: each takes its left look here, the one that held the focus
    // too, so the next opening starts from plain fields and enters the focused one anew.
    for (QWidget* w : fields_)
        paintLeft(w);
    dropStoredTraining();
    setEditPanelOpen(false);
    // A row left open in the panel locked the list, its buttons and its tool bar: the next member
    // gets them all back, however this card was closed.
    lockSubLists(false);
    PESEL->clear();
    kod->clear();
    NIP->clear();
    // Besides the focus colours this takes away the red that a failed Walidacja left on required
    // fields, so the next member does not open with marks of this one.
    const QColor window = palette().color(QPalette::Window);
    for (QLineEdit* e : personalEdits()) {
        e->clear();
        core::paintBase(e, window);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(cmb_rodzaj), static_cast<QWidget*>(adres), static_cast<QWidget*>(miasto),
          static_cast<QWidget*>(tel_kom), static_cast<QWidget*>(tel_stac), static_cast<QWidget*>(e_mail),
          static_cast<QWidget*>(funkcja), static_cast<QWidget*>(PESEL), static_cast<QWidget*>(kod)})
        core::paintBase(w, window);
    paintKind(window);
    setWindowTitle(newMemberCaption);
    Panel_Caption->setText(newMemberCaption);
    OK2->hide();
    Nowy->hide();
    Uwagi->clear();
    for (QLineEdit* e : {adres, miasto, tel_kom, tel_stac, e_mail, funkcja, prawo_jazdy, nr_zaswiadczenia})
        e->clear();
    for (QLabel* l : {et_wiek, et_staz, et_uprawnienia_za})
        l->clear();
}

// --- Saving --------------------------------------------------------------------------------------

bool TF_Nowy_czlonek::Walidacja(bool inne)
{
    const Member m = gather();
    // For a stored member the check is told which columns differ from shown_, the same comparison
    // a save rests on. For a new member all columns are written, so all are named.
    const Validation v = validateMember(m, flaga == QLatin1String("0")
                                               ? core::WrittenColumns::everything()
                                               : core::WrittenColumns{false, memberChanges(shown_, m).changedColumns()});
    // A bad address is reported alone and first; the empty required fields are marked in the next
    // attempt, after the address is put right.
    if (v.badEmail) {
        ui::messageBox(this, QStringLiteral("Błąd w adresie e-mail"),
                       QStringLiteral("Wpisano niepoprawny adres e-mail"), QMessageBox::Warning);
        // isVisible is false as well while the second tab is in front, so the button's text has to
        // confirm that the group itself is collapsed. It is opened before the focus is set, or the
        // user would not see the field in question.
        if (!Dane_kontaktowe->isVisible() && ukryj2->text() == QLatin1String("O"))
            ukryj2Click();
        showTab(0);
        e_mail->setFocus();
        return false;
    }
    // Each empty field is marked before the one message appears, so the user sees all of them at
    // once. The kind needs paintKind because its text sits in an inner line edit.
    for (RequiredField f : v.empty) {
        if (f == RequiredField::cmb_rodzaj)
            paintKind(Qt::red);
        else
            core::paintBase(requiredWidget(f), Qt::red);
    }
    if (!v.empty.isEmpty()) {
        // inne is true when the check comes from the way to the second tab. The first tab then has
        // to be in front for the red fields to be seen, and the message says that they come first.
        if (inne)
            showTab(0);
        restoreGroups();
        ui::messageBox(this, QStringLiteral("Wypełnij pola..."),
                       inne ? QStringLiteral("Najpierw wypełnij wszystkie pola zaznaczone na czerwono")
                            : QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste"),
                       QMessageBox::Warning);
        return false;
    }
    return true;
}

// Inserts or updates by flaga and returns whether the row was stored. With close set, the card is
// also rejected at the end. A failed write is reported here, so the callers need no message of
// their own.
bool TF_Nowy_czlonek::Zapisz_Czlonka(bool close)
{
    ui::WaitCursor wait;
    const Member m = gather();
    const bool inserting = flaga == QLatin1String("0");
    bool saved = false;
    Member written = m;
    try {
        if (inserting) {
            // The id comes back from the insert and replaces the one read at opening, which
            // another installation may have taken in the meantime.
            const int newId = insertMember(ctx_.Polacz_mysql(), ctx_.NIP_ID(), m, clock::today());
            id = QString::number(newId);
            written.id = newId;
        } else {
            // updateMember gets the baseline and the present values, so it can tell the user's
            // changes from the rest, and it returns the row as it stands in the table afterwards.
            written = updateMember(ctx_.Polacz_mysql(), ctx_.NIP_ID(), shown_, m, clock::now());
        }
        saved = true;
    } catch (const std::exception& e) {
        // The values are still unsaved, so the flag is raised again and a later command tries the
        // save once more.
        czy_zmieniono = true;
        wait.release();
        if (inserting)
            ui::messageBox(this, QStringLiteral("Błąd zapisu nowego rekordu"),
                           QStringLiteral("Błąd zapisu! \r\n") + errorText(e), QMessageBox::Critical);
        else
            ui::messageBox(this, QStringLiteral("Błąd zapisu edycji rekordu"),
                           QStringLiteral("Błąd zapisu! ") + errorText(e), QMessageBox::Critical);
    }
    if (saved) {
        if (inserting) {
            // After an insert the controls already show what was written, so the baselines are set
            // without filling the card again. The next save is compared with this row.
            stored_ = written;
            shown_ = written;
        } else {
            // The card, and so the printout that follows, shows the row as stored: this user's
            // changes and what another installation changed meanwhile (a new name in its caption
            // too). Its next save writes only what changes after this one.
            refilling_ = true;
            fill(written);
            refilling_ = false;
            showMemberCaption();
        }
        // Comes after fill, because writeBack takes the kind and, for an edited member, the length
        // of service from the controls that fill has just refreshed.
        writeBack(written, inserting);
        // Filling the card is no edit of the user's.
        czy_zmieniono = false;
    }
    wait.release();
    if (close)
        reject();
    return saved;
}

// Carries the saved member over to the members list through the registry. An edited one replaces
// the row named by item; a new one also adds its name and town to the context's lists and turns
// the card into that of a stored member.
void TF_Nowy_czlonek::writeBack(const Member& saved, bool inserted)
{
    MemberListRow row{id,
                      saved.Nazwisko,
                      saved.Imie,
                      saved.Funkcja,
                      cmb_rodzaj->currentText(),
                      saved.Data_rozpoczecia_sluzby,
                      inserted ? core::Wiek_slownie(QString(), core::pickerDate(Data_slozby)) : et_staz->text(),
                      saved.e_mail,
                      groupIcon(saved.Grupa)};
    core::Registry& r = core::registry();
    if (!inserted) {
        // The index is -1 when the card was opened without a list row. The save is complete then
        // and no row has to be updated.
        const int row_ = listRow(item);
        if (row_ >= 0)
            r.call(names::Aktualizuj_wiersz_czlonka, row_, row);
        return;
    }
    const QString name = saved.Nazwisko + QLatin1Char(' ') + saved.Imie;
    // The name is added just when it is missing, so two members with the same surname and first
    // name give one entry. The town follows the same rule and is skipped when blank.
    if (!ctx_.Lista_nazwisk().contains(name))
        ctx_.addToLista(core::Lista::nazwisk, name);
    if (!saved.Miasto.trimmed().isEmpty() && !ctx_.Lista_miast().contains(saved.Miasto))
        ctx_.addToLista(core::Lista::miast, saved.Miasto);
    // From here on a further save updates this member. With flaga left at 0 it would insert the
    // same person a second time. The index given back by the list is kept in item for those later
    // updates.
    flaga = QStringLiteral("1");
    if (const auto append = r.routine(names::Dodaj_wiersz_czlonka))
        item = QString::number(append(row));
}

// --- Commands ------------------------------------------------------------------------------------

void TF_Nowy_czlonek::DrukujClick()
{
    // A save that failed has said so; a sheet of values not stored would pass them for the record.
    if (czy_zmieniono && !Zapisz_Czlonka(false))
        return;
    core::registry().call(names::Generuj_Raport, *this);
}

void TF_Nowy_czlonek::drukuj_skierowanieClick()
{
    core::registry().call(names::drukuj_skierowanie, *this);
}

// Opens the second tab. Its sub-rows are read and written under the member's id, so the card is
// checked first and saved when changed; a new member gets its real id that way before a sub-row
// can refer to it.
void TF_Nowy_czlonek::Inne_ustClick()
{
    if (!Walidacja(true))
        return;
    PC2->setCurrentWidget(A_obraz);
    Zapisz->hide();
    Nowy->hide();
    if (czy_zmieniono)
        Zapisz_Czlonka(false);
    Lista_inne->setUpdatesEnabled(false);
    Lista_inne->clear();
    Lista_inne->setColumnCount(0);
    Lista_inne->setUpdatesEnabled(true);
    // No list is chosen beside the picture page, so each of the four can be: back from the export
    // wizard or the statistics the button of the list shown before is still the disabled one.
    for (QPushButton* b : listButtons())
        b->setEnabled(true);
    OK2->show();
    showTab(1);
}

void TF_Nowy_czlonek::OK2Click()
{
    leaveSubLists();
    showTab(0);
}

void TF_Nowy_czlonek::leaveSubLists()
{
    // However the first tab comes back (its tab, "Cofnij", Esc, or an activation after a window the
    // card opened), a row left open in the panel is closed with it, so the list, its four buttons and
    // its tool bar are all usable again when the second tab is entered.
    dropStoredTraining();
    setEditPanelOpen(false);
    lockSubLists(false);
    OK2->hide();
}

// A stored member without changes closes with no write at all. A new one goes through the save
// whether or not the change flag is set, since its row does not exist yet.
void TF_Nowy_czlonek::ZapiszClick()
{
    if (!Walidacja(false))
        return;
    if (flaga != QLatin1String("1") || czy_zmieniono)
        Zapisz_Czlonka(true);
    else
        reject();
}

// Turns the open card into one for a further new member without closing it. As no show event
// follows, it does here what closing and FormActivate otherwise do between two members.
void TF_Nowy_czlonek::NowyClick()
{
    if (czy_zmieniono)
        Zapisz_Czlonka(false);
    restoreGroups();
    Statystyki->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Ost_Edycja), static_cast<QWidget*>(et_lekarskie),
                       static_cast<QWidget*>(et_psycholog), static_cast<QWidget*>(et_uprawnienia_za)})
        static_cast<QLabel*>(w)->clear();
    prawo_jazdy->clear();
    nr_zaswiadczenia->clear();
    setReminder(uprawnienia, core::Reminder::Nie);
    PESEL->clear();
    kod->clear();
    ch_prawo_jazdy->setEnabled(true);
    ch_prawo_jazdy->setChecked(false);
    prawo_jazdy->setEnabled(true);
    for (QLineEdit* e : personalEdits())
        e->clear();
    setWindowTitle(newMemberCaption);
    Panel_Caption->setText(newMemberCaption);
    if (ctx_.ust().Ust_Przypomnienia == 0) {
        for (QLabel* l : {et_lekarskie, et_psycholog}) {
            l->setText(QStringLiteral("Nie ustawiono funkcji przypominania..."));
            core::setTextColour(l, core::reminderColour(core::Reminder::NieUstawiono));
        }
    } else {
        const core::Reminder state = ctx_.ust().Ust_Ile_dni != 0 ? core::Reminder::Nie : core::Reminder::NieUstawiono;
        setReminder(Panel_bad_lekarskie, state);
        setReminder(Panel_bad_psycholog, state);
    }
    for (QLineEdit* e : {adres, miasto, tel_kom, tel_stac, e_mail, funkcja})
        e->clear();
    Uwagi->clear();
    et_wiek->clear();
    et_staz->clear();
    ch_koniec_sluzby->setChecked(false);
    core::setPickerDate(Data_konca_sluzby, clock::today());
    // The same reset as in Nowyczonek1Click: empty baselines for gather, then flaga at 0 so that
    // the next save inserts.
    stored_ = Member{};
    flaga = QStringLiteral("0");
    readNextId(true);
    // Printing, the map and the referral are meant for a stored member. FormActivate enables them
    // again when it finds flaga other than 0.
    for (QWidget* w : {static_cast<QWidget*>(Nowy), static_cast<QWidget*>(Drukuj),
                       static_cast<QWidget*>(Mapa), static_cast<QWidget*>(drukuj_skierowanie)})
        w->setEnabled(false);
    nazwisko->setFocus();
}

// Leaves without asking about unsaved values. reject hides the dialog, and the hide event then
// empties the fields through FormClose.
void TF_Nowy_czlonek::AnulujClick()
{
    czy_zmieniono = false;
    reject();
}

void TF_Nowy_czlonek::StatystykiClick()
{
    const QString caption = QStringLiteral("Statystka wyjazdów - akcji dla członka: [") + nazwisko->text() +
                            QLatin1Char(' ') + Imie->text() + QLatin1Char(']');
    // When the call gives true the card is activated again, which closes the sub-lists and returns
    // to the first tab.
    if (core::registry().call(
            core::names::TF_Sprzet_statystyki, ctx_, this, QStringLiteral("CZ"), id.toInt(), caption))
        FormActivate();
}

void TF_Nowy_czlonek::MapaClick()
{
    // One text with plus signs between the parts: street, code and town become street+12-345+town.
    // The call expects a list, so this single entry is wrapped in one.
    const QStringList addresses{adres->text() + QLatin1Char('+') + maskText(kod) + QLatin1Char('+') +
                                miasto->text()};
    if (core::registry().call(
            core::names::TF_Mapa, ctx_, this, addresses))
        FormActivate();
}

void TF_Nowy_czlonek::pomocClick()
{
    shell::showHelp(QStringLiteral("Czlonek.htm"), shell::HelpForm::Short, this);
}

void TF_Nowy_czlonek::odswierzClick()
{
    cmb_rodzaj->clear();
    fillKinds();
}

// An empty field does nothing, and a text without the at sign is refused before the mail program
// is started. Blanks around the address are dropped first, so they do not end up in the link.
void TF_Nowy_czlonek::et_mail2Click()
{
    const QString address = e_mail->text().trimmed();
    if (address.isEmpty())
        return;
    if (!address.contains(QLatin1Char('@'))) {
        ui::messageBox(this, QStringLiteral("Błąd w adresie e-mail"),
                       QStringLiteral("Adres e-mail jest nie poprawny"), QMessageBox::Warning);
        e_mail->setFocus();
        return;
    }
    shell::open(shell::mailtoLink(address));
}

// The button's text is the state itself: X while the group is open, O while it is collapsed. Both
// click handlers and Walidacja read it, so the text cannot be changed here alone.
void TF_Nowy_czlonek::setGroupCollapsed(QGroupBox* box, QToolButton* button, QWidget* content, bool collapsed)
{
    content->setVisible(!collapsed);
    button->setText(collapsed ? QStringLiteral("O") : QStringLiteral("X"));
    button->setToolTip(collapsed ? QStringLiteral("Pokaż panel") : QStringLiteral("Ukryj panel"));
    box->adjustSize();
}

// Opens both groups whatever their state, so fields that have to be filled in or are marked red
// are in view.
void TF_Nowy_czlonek::restoreGroups()
{
    setGroupCollapsed(GroupBox1, Ukryj1, Dane_osobowe, false);
    setGroupCollapsed(GroupBox2, ukryj2, Dane_kontaktowe, false);
}

void TF_Nowy_czlonek::Ukryj1Click()
{
    setGroupCollapsed(GroupBox1, Ukryj1, Dane_osobowe, Ukryj1->text() == QLatin1String("X"));
}

void TF_Nowy_czlonek::ukryj2Click()
{
    setGroupCollapsed(GroupBox2, ukryj2, Dane_kontaktowe, ukryj2->text() == QLatin1String("X"));
}

void TF_Nowy_czlonek::PESELExit()
{
    identityExit(
        PESEL, 11, ident::W_PESEL, QStringLiteral("Błędny PESEL"),
        QStringLiteral("Wpisano błędny Numer PESEL!\r\nWpisz poprawny PESEL lub pozostaw pole puste"));
}

void TF_Nowy_czlonek::NIPExit()
{
    // The length is compared before the dashes are removed: ten digits and three dashes make 13,
    // as in 123-456-78-90, and the check function then gets 1234567890.
    identityExit(NIP, 13, ident::W_NIP, QStringLiteral("Błędny NIP"),
                 QStringLiteral("Wpisano błędny Numer NIP!\r\nWpisz poprawny NIP lub pozostaw pole puste"));
}

void TF_Nowy_czlonek::identityExit(QLineEdit* edit, int length, bool (*valid)(const QString&),
                                   const QString& title, const QString& text)
{
    // Only a number its user typed is checked: a stored one passed through (a field the card only
    // shows, or one left as it was read) stays as stored, whatever its shape, and the next print
    // saves it unchanged. The field is then left as any masked edit is.
    if (edit->isModified()) {
        // A whole number (with the mask's dashes, for the NIP) is checked; any other entry is emptied.
        QString digits = maskText(edit).trimmed();
        // Places not typed are blanks at this point and those at the ends are trimmed. Five digits
        // typed into the PESEL give length 5, not 11, so the entry is emptied. A gap in the middle
        // keeps the length and is left to the check function.
        if (digits.length() == length) {
            digits.remove(QLatin1Char('-'));
            if (!valid(digits)) {
                ui::messageBox(this, title, text, QMessageBox::Critical);
                // At once, inside the leaving: the field the user moved to is then never entered, so
                // its own leaving (a postal code's town, the age labels) does not run.
                edit->setFocus();
                return;
            }
        } else {
            edit->clear();
            // Emptied, the field holds its user's change: the save writes it.
            edit->setModified(true);
        }
    }
    paintCaption(edit, captionNormal);
    core::paintBase(edit, palette().color(QPalette::Window));
}

// Fills in the town that belongs to the postal code when the field is left.
void TF_Nowy_czlonek::kodExit()
{
    // A code passed through is the stored one, not what the mask makes of it.
    const QString code = kod->isModified() || flaga == QLatin1String("0") ? maskText(kod) : stored_.Kod;
    // An untouched mask reads as two blanks, a dash and three blanks; trimmed, a dash would
    // remain, so it is compared as a whole. A town that is already there stays, whatever the code
    // says.
    if (code == QLatin1String("  -   ") || code.trimmed().isEmpty() || !miasto->text().trimmed().isEmpty())
        return;
    ui::WaitCursor wait;
    miasto->setText(core::Miasto_z_kodu(ctx_, code.trimmed()));
}

// --- The sub-lists of the second tab ---------------------------------------------------------------

QList<QPushButton*> TF_Nowy_czlonek::listButtons() const
{
    // The position in this list is the number of the SubList value. Odswiez_inneClick picks the
    // button by that number, so the order is part of the contract.
    return {wyposazenie, szkolenia, odznaczenia, skladki};
}

// Shows one of the four lists. Its button is disabled as the mark of the list in view, and
// typ_inne tells the commands of the tool bar which list they work on. The page is switched last,
// after the rows have been loaded.
void TF_Nowy_czlonek::listButtonClick(QPushButton* button, const QString& typ)
{
    panel_inne_g->setText(QStringLiteral("Opcja: ") + button->text());
    typ_inne = typ;
    for (QPushButton* b : listButtons())
        b->setEnabled(b != button);
    core::registry().call(names::Laduj_Inne, *this, typ);
    ToolBar1->setEnabled(true);
    PC2->setCurrentWidget(A_lista);
}

// Rebuilds columns and rows for one list of the member. Column 0 carries the record's id, so each
// column of the list sits one place further right in the widget. An unknown typ leaves the widget
// as it is.
void TF_Nowy_czlonek::Laduj_Inne(const QString& typ)
{
    const std::optional<SubList> which = subListOf(typ);
    if (!which)
        return;
    ui::WaitCursor wait;
    Lista_inne->setUpdatesEnabled(false);
    // The destructor turns drawing on again even when the read below throws; otherwise the list
    // would stay frozen on the screen.
    struct Updates
    {
        QTreeWidget* list;
        ~Updates() { list->setUpdatesEnabled(true); }
    } updates{Lista_inne};
    Lista_inne->clear();
    // New rows arrive in the order of the read, so an earlier header click no longer describes the
    // list.
    sortedInne_ = false;
    const QList<SubListColumn> columns = subListColumns(*which);
    Lista_inne->setColumnCount(int(columns.size()) + 1);
    QStringList captions{QString()};
    for (const SubListColumn& c : columns)
        captions << c.caption;
    Lista_inne->setHeaderLabels(captions);
    Lista_inne->setColumnWidth(0, 1);
    for (int c = 0; c < columns.size(); ++c) {
        Lista_inne->setColumnWidth(c + 1, columns[c].width);
        Lista_inne->headerItem()->setTextAlignment(c + 1, columns[c].alignment | Qt::AlignVCenter);
    }
    const QList<SubRecord> records =
        readSubList(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), *which, SubListOrder::Tab);
    QList<QTreeWidgetItem*> items;
    items.reserve(records.size());
    for (const SubRecord& r : records) {
        auto* item = new QTreeWidgetItem(QStringList{QString::number(r.id)} + subListCells(*which, r));
        for (int c = 0; c < columns.size(); ++c)
            item->setTextAlignment(c + 1, columns[c].alignment | Qt::AlignVCenter);
        items.append(item);
    }
    Lista_inne->addTopLevelItems(items);
    StatusBar_inne->setText(subListStatus(*which, int(records.size()), sumOfDues(records)));
}

// A refresh is the same as pressing the list's button again: it reads the rows and sets the tool
// bar and the page once more. The button is found by the number of the list.
void TF_Nowy_czlonek::Odswiez_inneClick()
{
    const std::optional<SubList> which = subListOf(typ_inne);
    if (which)
        listButtonClick(listButtons().at(int(*which)), typ_inne);
}

void TF_Nowy_czlonek::drukuj_inneClick()
{
    if (Lista_inne->topLevelItemCount() == 0) {
        ui::Okno_Komunikatu(QStringLiteral("Brak danych"),
                            QStringLiteral("Nie mam czego drukować - eksportować. Lista jest pusta"), 0);
        return;
    }
    const QString titles[] = {QStringLiteral("Wyposażenie: "), QStringLiteral("Lista szkoleń: "),
                              QStringLiteral("Odznaczenia: "), QStringLiteral("Lista składek: ")};
    // The same number picks the title, so the four texts stand in the order of the buttons. For
    // trainings the wizard is headed by the list's name followed by the member's surname and first
    // name.
    const std::optional<SubList> which = subListOf(typ_inne);
    const QString title = (which ? titles[int(*which)] : QString()) + nazwisko->text() + QLatin1Char(' ') + Imie->text();
    listtools::showExportWizard(this, title, *Lista_inne);
    FormActivate();
}

void TF_Nowy_czlonek::setEditPanelOpen(bool open)
{
    Edycja_inne->setVisible(open);
}

// isHidden tells just what setEditPanelOpen last did. isVisible would be false as well while the
// card or its second tab is out of view, though the panel is open.
bool TF_Nowy_czlonek::editPanelOpen() const
{
    return !Edycja_inne->isHidden();
}

// While a row is open in the panel the list, its buttons and the tool bar are locked together. No
// other row can be picked or removed then, so the index in item2 and the id in Id_inne keep naming
// the row being edited.
void TF_Nowy_czlonek::lockSubLists(bool locked)
{
    Lista_inne->setEnabled(!locked);
    for (QPushButton* b : listButtons())
        b->setEnabled(!locked);
    ToolBar1->setEnabled(!locked);
}

// Fits the shared panel to one list: equipment and dues use the free text field, trainings and
// decorations each their own box. A decoration has no second value, so that field and its caption
// are hidden.
void TF_Nowy_czlonek::preparePanel(SubList which)
{
    const bool equipment = which == SubList::Wyposazenie;
    const bool training = which == SubList::Szkolenia;
    const bool decoration = which == SubList::Odznaczenia;
    Edit1->setVisible(!training && !decoration);
    cmb1->setVisible(training);
    cmb_odznacz->setVisible(decoration);
    Edit2->setVisible(!decoration);
    et2->setVisible(!decoration);
    // The names are fetched when the box is first needed and kept for later openings. An empty box
    // is tried again at the next opening, so names that arrive later are still found.
    if (training && cmb1->count() == 0)
        cmb1->addItems(ctx_.Lista_szkolenia());
    if (decoration && cmb_odznacz->count() == 0)
        cmb_odznacz->addItems(ctx_.Lista_odznaczenia());
    dropStoredTraining();
    if (equipment) {
        et1->setText(QStringLiteral("Nazwa"));
        et2->setText(QStringLiteral("Ilość"));
        et3->setText(QStringLiteral("Data pobrania"));
    } else if (training) {
        et1->setText(QStringLiteral("Typ szkolenia"));
        et2->setText(QStringLiteral("Wynik:"));
        et3->setText(QStringLiteral("Data szkolenia"));
    } else if (decoration) {
        et1->setText(QStringLiteral("Typ odznaczenia"));
        et3->setText(QStringLiteral("Data odznaczenia"));
    } else {
        et1->setText(QStringLiteral("Typ składki"));
        et2->setText(QStringLiteral("Kwota składki"));
        et3->setText(QStringLiteral("Data składki"));
    }
}

void TF_Nowy_czlonek::dropStoredTraining()
{
    // A stored name that the list lacks was added for one opening only.
    if (storedTraining_ >= 0 && storedTraining_ < cmb1->count())
        cmb1->removeItem(storedTraining_);
    // With -1 there is nothing to remove, so the method can be called more than once, as closing
    // the panel, leaving the tab and hiding the card all do.
    storedTraining_ = -1;
}

// Opens the selected row in the panel. flaga2 becomes 1 for a stored row, and item2 keeps its
// index so that OK_inneClick can write the result back into the same row.
void TF_Nowy_czlonek::edytuj_inneClick()
{
    const std::optional<SubList> which = subListOf(typ_inne);
    QTreeWidgetItem* row = Lista_inne->selectedItems().value(0);
    if (!which || !row)
        return;
    item2 = QString::number(Lista_inne->indexOfTopLevelItem(row));
    lockSubLists(true);
    flaga2 = QStringLiteral("1");
    Id_inne = row->text(0);
    // Has to run before the fields are filled: it removes the name added for an earlier row, which
    // would otherwise still stand in the box and shift the index of a new one.
    preparePanel(*which);
    switch (*which) {
    case SubList::Wyposazenie:
        Edit1->setText(row->text(1));
        core::setPickerDate(Data1, core::dateFromText(row->text(2)));
        Edit2->setText(row->text(3));
        Uwagi2->setPlainText(core::notesText(row->text(4)));
        break;
    case SubList::Szkolenia: {
        int at = cmb1->findText(row->text(1), Qt::MatchExactly);
        // A name the list lacks is appended for this opening and its index is remembered: in a box
        // of five names it becomes number 5. An empty name is not added and index -1 shows no
        // choice.
        if (at < 0 && !row->text(1).isEmpty()) {
            cmb1->addItem(row->text(1));
            at = storedTraining_ = cmb1->count() - 1;
        }
        cmb1->setCurrentIndex(at);
        Edit2->setText(row->text(2));
        core::setPickerDate(Data1, core::dateFromText(row->text(3)));
        Uwagi2->setPlainText(core::notesText(row->text(4)));
        break;
    }
    case SubList::Odznaczenia:
        cmb_odznacz->setEditText(row->text(1));
        // A name longer than the box shows from its first letter.
        cmb_odznacz->lineEdit()->home(false);
        core::setPickerDate(Data1, core::dateFromText(row->text(2)));
        Uwagi2->setPlainText(core::notesText(row->text(3)));
        break;
    case SubList::Skladki:
        Edit1->setText(row->text(1));
        core::setPickerDate(Data1, core::dateFromText(row->text(2)));
        Edit2->setText(row->text(3).trimmed());
        Uwagi2->setPlainText(core::notesText(row->text(4)));
        break;
    }
    // The baseline is read from the filled panel, by the same method that OK_inneClick uses later.
    // What the fields do to a value on the way in is thus the same on both sides and does not
    // count as a change.
    shownEntry_ = panelEntry(*which);
    setEditPanelOpen(true);
}

// Opens the panel for a row that is not stored yet: flaga2 is 0 and Id_inne is empty. A piece of
// equipment starts with the quantity 1, while a training starts with nothing chosen, so the user
// has to pick a name.
void TF_Nowy_czlonek::Nowy_inneClick()
{
    const std::optional<SubList> which = subListOf(typ_inne);
    if (!which)
        return;
    core::setPickerDate(Data1, clock::today());
    lockSubLists(true);
    Id_inne.clear();
    flaga2 = QStringLiteral("0");
    preparePanel(*which);
    Edit1->clear();
    Edit2->setText(*which == SubList::Wyposazenie ? QStringLiteral("1") : QString());
    Uwagi2->clear();
    cmb1->setCurrentIndex(-1);
    cmb_odznacz->setEditText(QString());
    setEditPanelOpen(true);
    firstInput(*which)->setFocus();
}

// Gives the input that preparePanel leaves visible for the list and that panelEntry reads as the
// first value. The three have to agree, or the focus would go to a hidden field.
QWidget* TF_Nowy_czlonek::firstInput(SubList which) const
{
    if (which == SubList::Szkolenia)
        return cmb1;
    if (which == SubList::Odznaczenia)
        return cmb_odznacz;
    return Edit1;
}

// Closes the panel without writing. OK_inneClick ends with it too, after its own write, so both
// ways release the locks and drop the temporary training name.
void TF_Nowy_czlonek::Anuluj_InneClick()
{
    dropStoredTraining();
    lockSubLists(false);
    setEditPanelOpen(false);
}

SubEntry TF_Nowy_czlonek::panelEntry(SubList which) const
{
    SubEntry e;
    if (which == SubList::Szkolenia) {
        e.first = cmb1->currentText();
        e.position = cmb1->currentIndex();
    } else if (which == SubList::Odznaczenia) {
        e.first = cmb_odznacz->currentText();
    } else {
        e.first = Edit1->text();
    }
    // Read for a decoration as well, although the field is hidden there. The user cannot change
    // it, so the baseline and the later entry hold the same text.
    e.second = Edit2->text();
    e.data = core::pickerDate(Data1);
    e.uwagi = Uwagi2->toPlainText();
    return e;
}

// Checks the panel's entry, writes it to the database and then brings the list in line. On a
// refused entry the method returns with the panel open and the focus on the field to correct.
void TF_Nowy_czlonek::OK_inneClick()
{
    const std::optional<SubList> which = subListOf(typ_inne);
    if (!which)
        return;
    const SubEntry entry = panelEntry(*which);
    const bool stored = flaga2 != QLatin1String("0");
    // A stored row is checked together with the entry it was opened with; a new row has no earlier
    // entry, which the null pointer says.
    switch (checkSubEntry(*which, entry, stored ? &shownEntry_ : nullptr)) {
    case EntryProblem::EmptyFirst:
        ui::messageBox(this, QStringLiteral("Wpisz dane..."),
                       QStringLiteral("Pole [") + et1->text() + QStringLiteral("] nie może być puste"),
                       QMessageBox::Information);
        firstInput(*which)->setFocus();
        return;
    // Both problems share one box. Equipment is counted in pieces and asks for a whole number, the
    // other lists for a real one.
    case EntryProblem::NotWholeNumber:
    case EntryProblem::NotNumber:
        ui::messageBox(this, QStringLiteral("Błędna liczba..."),
                       QStringLiteral("W  polu [") + et2->text() +
                           (*which == SubList::Wyposazenie ? QStringLiteral("] musi być liczba całkowita")
                                                           : QStringLiteral("] musi być liczba rzeczywista")),
                       QMessageBox::Information);
        Edit2->setFocus();
        return;
    case EntryProblem::TooLarge:
        ui::messageBox(this, QStringLiteral("Błędna liczba..."), tooLargeEntryText(*which, et2->text()),
                       QMessageBox::Information);
        Edit2->setFocus();
        return;
    case EntryProblem::None:
        break;
    }
    ui::WaitCursor wait;
    // The test covers new decorations only, against the names in column 1 of the list. An edited
    // row would meet its own name there.
    if (flaga2 == QLatin1String("0") && *which == SubList::Odznaczenia) {
        QStringList kinds;
        for (int i = 0; i < Lista_inne->topLevelItemCount(); ++i)
            kinds << Lista_inne->topLevelItem(i)->text(1);
        if (Jest_Odznaczenie(kinds, entry.first)) {
            wait.release();
            ui::messageBox(this, QStringLiteral("Duplikat odznaczenia..."),
                           QStringLiteral("Wybrane odznaczenie jest już zarejestrowane na danego członka"),
                           QMessageBox::Information);
            cmb_odznacz->setFocus();
            return;
        }
    }
    // The list shows the decoration as typed, the table holds it upper-cased.
    const SubRecord typed = storedRecord(*which, entry);
    // The database write comes before the list is touched. If it throws, the rest is skipped, so
    // the list shows no row that was not stored and the panel keeps the entry.
    if (flaga2 == QLatin1String("0")) {
        insertSubRow(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), *which, entry, clock::today(), Rok);
        SubRecord shown = typed;
        if (*which == SubList::Odznaczenia)
            shown.nazwa = entry.first;
        new QTreeWidgetItem(Lista_inne, QStringList{QString()} + subListCells(*which, shown));
    } else if (!Id_inne.isEmpty()) {
        // The row as stored, with what another installation changed meanwhile: the list shows it, and
        // the row's next opening takes it as its baseline; the decoration stays as typed while the row
        // holds the name this user gave it.
        SubRecord shown = updateSubRow(ctx_.Polacz_mysql(), ctx_.NIP_ID(), Id_inne.toInt(), *which, shownEntry_, entry);
        if (*which == SubList::Odznaczenia && shown.nazwa == typed.nazwa)
            shown.nazwa = entry.first;
        // No row is written back when item2 is empty or its index no longer exists, since
        // topLevelItem gives null for an index out of range. The database row has been updated by
        // then in either case.
        QTreeWidgetItem* row = item2.isEmpty() ? nullptr : Lista_inne->topLevelItem(item2.toInt());
        if (row) {
            // The cells start in column 1 because column 0 keeps the id. The row is placed after
            // all cells are set, as its place may depend on the new date.
            const QStringList cells = subListCells(*which, shown);
            for (int c = 0; c < cells.size(); ++c)
                row->setText(c + 1, cells[c]);
            placeSubRow(*which, row);
        }
    }
    wait.release();
    Anuluj_InneClick();
    ToolBar1->setEnabled(true);
}

void TF_Nowy_czlonek::usun_inneClick()
{
    const std::optional<SubList> which = subListOf(typ_inne);
    QTreeWidgetItem* row = Lista_inne->selectedItems().value(0);
    if (!which || !row)
        return;
    // Only the answer 1 goes on to the delete; any other leaves the row in the table and in the
    // list.
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."), QStringLiteral("Czy napewno chcesz usunąć zanaczoną pozycję?"),
                            4) != 1)
        return;
    if (!row->text(0).isEmpty())
        deleteSubRow(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(0).toInt(), *which);
    // Deleting the item also takes it out of the tree, so the count below is already the new one.
    delete row;
    const QString n = QString::number(Lista_inne->topLevelItemCount());
    StatusBar_inne->setText(*which == SubList::Skladki ? QStringLiteral("Wszystkich składek: ") + n
                                                       : QStringLiteral("W sumie: ") + n);
}

void TF_Nowy_czlonek::placeSubRow(SubList which, QTreeWidgetItem* row)
{
    // A list the user sorted by a column keeps that order; otherwise the tab's own: trainings by
    // their ids, which a save never changes, the others by their date.
    if (sortedInne_) {
        listview::sortItems(Lista_inne, sortInne_);
        return;
    }
    if (which == SubList::Szkolenia)
        return;
    // Moved by one for the id column. The cells are compared as text, which gives the order of
    // time for dates written year first: 2023-12-31 comes before 2024-01-02.
    const int column = subListDateColumn(which) + 1;
    const int place = ui::moveToPlace(Lista_inne, row, [column](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        return a.text(column) < b.text(column);
    });
    Lista_inne->setCurrentItem(row);
    // The row may have moved, so its new index replaces the one taken when the panel was opened.
    item2 = QString::number(place);
}

// Maps a widget to the panel box it belongs to, whether it is the box or the line edit inside it.
// A null result means that it is neither, and the callers go on to other kinds of field.
QComboBox* TF_Nowy_czlonek::panelList(QObject* watched) const
{
    for (QComboBox* list : {cmb1, cmb_odznacz}) {
        if (watched == list || (list->lineEdit() && watched == list->lineEdit()))
            return list;
    }
    return nullptr;
}

void TF_Nowy_czlonek::paintPanelList(QComboBox* list, const QColor& colour)
{
    core::paintBase(list, colour);
    if (list->lineEdit())
        core::paintBase(list->lineEdit(), colour);
}

// --- Small pieces --------------------------------------------------------------------------------

void TF_Nowy_czlonek::showTab(int index)
{
    // setCurrentIndex raises currentChanged before it returns. The flag makes tabChosen ignore
    // that signal; otherwise a switch made by the code would run the checks and the save meant for
    // the user's click.
    switchingTab_ = true;
    PageControl1->setCurrentIndex(index);
    switchingTab_ = false;
}

// The signal arrives when the tab widget has already switched. For the second tab the card goes
// back first, and Inne_ustClick moves forward again just when the required fields pass the check.
void TF_Nowy_czlonek::tabChosen(int index)
{
    if (switchingTab_)
        return;
    ui::guarded([&] {
        if (index == 1) {
            // The tab's own choice goes through the same checks and save as "Inne...".
            showTab(0);
            Inne_ustClick();
        } else {
            OK2Click();
        }
    });
}

// The state is kept beside the label because gather needs it for saving and cannot read it from a
// painted text. The map also tells the event filter which labels are reminder panels.
void TF_Nowy_czlonek::setReminder(QLabel* panel, core::Reminder state)
{
    reminders_.insert(panel, state);
    core::showReminder(panel, state);
}

// A panel without an entry counts as not set up, so gather gets a defined state in that case too.
core::Reminder TF_Nowy_czlonek::reminderShown(const QLabel* panel) const
{
    return reminders_.value(panel, core::Reminder::NieUstawiono);
}

void TF_Nowy_czlonek::showExpiry(QLabel* label, core::Expiry which, const QDateEdit* picker)
{
    const core::ExpiryLabel l = core::expiryLabel(which, core::pickerDate(picker), clock::today());
    label->setText(l.text);
    // expiryLabel may give no colour of its own. The normal caption colour is then set on purpose,
    // so a label does not keep the warning colour of an earlier date.
    core::setTextColour(label, l.colour.isValid() ? l.colour : captionNormal);
    core::setFontStyle(label, false, false);
}

void TF_Nowy_czlonek::entitlementTicked(bool ticked)
{
    core::setFontStyle(ch_prawo_jazdy, ticked, false);
    grupa_prawo_jazdy->setVisible(ticked);
    // fill sets the box before the card is shown and raises the same signal. The test keeps the
    // focus from being moved by that; a tick made on the open card leads on to the certificate
    // number.
    if (ticked && isVisible())
        nr_zaswiadczenia->setFocus();
}

void TF_Nowy_czlonek::endOfServiceTicked(bool ticked)
{
    Data_konca_sluzby->setVisible(ticked);
}

void TF_Nowy_czlonek::paintKind(const QColor& colour)
{
    // The box shows its text in its line edit, whose own palette would hide the box's colour.
    core::paintBase(cmb_rodzaj, colour);
    core::paintBase(cmb_rodzaj->lineEdit(), colour);
}

void TF_Nowy_czlonek::paintCaption(QWidget* w, const QColor& colour)
{
    // A field without a buddy label has no entry in the map, so the call does nothing for it.
    if (QLabel* caption = captions_.value(w))
        core::setTextColour(caption, colour);
}

QWidget* TF_Nowy_czlonek::requiredWidget(RequiredField field) const
{
    switch (field) {
    case RequiredField::nazwisko:
        return nazwisko;
    case RequiredField::Imie:
        return Imie;
    case RequiredField::cmb_rodzaj:
        return cmb_rodzaj;
    case RequiredField::funkcja:
        break;
    }
    // The last return serves funkcja and also gives a value on each path through the method.
    return funkcja;
}

// Marks one reminder panel and takes the mark from the other two. A null pointer matches none of
// them, so it clears all three.
void TF_Nowy_czlonek::hoverPanel(QLabel* panel)
{
    for (QLabel* p : {Panel_bad_lekarskie, Panel_bad_psycholog, uprawnienia})
        core::setFontStyle(p, true, p == panel);
}

QString TF_Nowy_czlonek::savedMask(const QLineEdit* edit, const QString& stored) const
{
    // A field its user did not type into keeps what is stored; nothing stored (or a new member)
    // saves the empty mask, as an edited field does.
    if (!edit->isModified() && flaga != QLatin1String("0") && !stored.isEmpty())
        return stored;
    return maskText(edit);
}

// displayText keeps the mask's fixed characters and unfilled places, which text() would drop in
// part. Turning underscores into blanks preserves the length: an untouched postal code gives two
// blanks, a dash and three blanks, the form kodExit compares with.
QString TF_Nowy_czlonek::maskText(const QLineEdit* edit)
{
    QString s = edit->displayText();
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    return s;
}

// --- Keys, focus and the mouse -------------------------------------------------------------------

void TF_Nowy_czlonek::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ui::guarded([this] { pomocClick(); });
        return;
    }
    // Esc goes back one step at a time: it closes an open panel, then the second tab, then the
    // card. Passed on to QDialog it would reject the card at once from any of them.
    if (event->key() == Qt::Key_Escape) {
        ui::guarded([this] {
            if (editPanelOpen()) {
                Anuluj_InneClick();
            } else if (PageControl1->currentIndex() == 1) {
                OK2Click();
            } else {
                AnulujClick();
            }
        });
        return;
    }
    QDialog::keyPressEvent(event);
}

// The width is that of the content, the vertical scroll bar and the frame on both sides: 400, 17
// and twice 1 give 419. The bar's room is counted even while it is hidden, so its appearance
// covers nothing.
void TF_Nowy_czlonek::fitGroupsWidth()
{
    const int width = Grupy->minimumSizeHint().width() + Przewijanie->verticalScrollBar()->sizeHint().width() +
                      2 * Przewijanie->frameWidth();
    // This runs from a layout request, and a new minimum width starts layout work of its own, so
    // an unchanged value is not set again.
    if (Przewijanie->minimumWidth() != width)
        Przewijanie->setMinimumWidth(width);
}

// Gives the focused field its colour, by its kind. The date pickers and the boxes for kind and
// group match none of the branches and just get their caption coloured.
void TF_Nowy_czlonek::fieldEntered(QWidget* w)
{
    if (w == Uwagi || w == Uwagi2)
        core::paintBase(w, palette().color(QPalette::ToolTipBase));
    else if (QComboBox* list = panelList(w))
        paintPanelList(list, core::entryColour);
    else if (qobject_cast<QLineEdit*>(w))
        core::paintBase(w, core::entryColour);
    paintCaption(w, captionActive);
}

void TF_Nowy_czlonek::paintLeft(QWidget* w)
{
    if (w == Uwagi || w == Uwagi2) {
        core::paintBase(w, Qt::white);
    } else if (QComboBox* list = panelList(w)) {
        paintPanelList(list, palette().color(QPalette::Window));
    } else if (w == cmb_rodzaj) {
        // Entered and left again: a red mark of a failed check goes.
        paintKind(palette().color(QPalette::Window));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A field with an input mask rests in the window's colour, one without a mask in white.
        core::paintBase(e, e->inputMask().isEmpty() ? QColor(Qt::white) : palette().color(QPalette::Window));
    }
    paintCaption(w, captionNormal);
}

void TF_Nowy_czlonek::fieldLeft(QWidget* w)
{
    // The exit checks of PESEL and NIP decide their colours: an invalid number keeps the entry colours.
    if (w != PESEL && w != NIP)
        paintLeft(w);
    // What depends on a finished value runs when its field is left, not at each key: the number
    // checks, the town for a code, the age and the length of service.
    ui::guarded([&] {
        if (w == PESEL)
            PESELExit();
        else if (w == NIP)
            NIPExit();
        else if (w == kod)
            kodExit();
        else if (w == Data_urodzenia)
            et_wiek->setText(core::Wiek_slownie(QStringLiteral("Wiek: "), core::pickerDate(Data_urodzenia)));
        else if (w == Data_slozby)
            et_staz->setText(core::Wiek_slownie(QString(), core::pickerDate(Data_slozby)));
    });
}

bool TF_Nowy_czlonek::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (watched == et_mail2)
            core::setTextColour(et_mail2, linkHover);
        else if (watched == GroupBox2)
            core::setTextColour(et_mail2, linkNormal);
        else if (watched == GroupBox3)
            hoverPanel(nullptr);
        else if (auto* panel = qobject_cast<QLabel*>(watched); panel && reminders_.contains(panel))
            hoverPanel(panel);
        break;
    // Sent to the groups' container when its content changes size, as after a group is collapsed.
    // The event is passed on, so the container still does its own layout.
    case QEvent::LayoutRequest:
        if (watched == Grupy)
            fitGroupsWidth();
        break;
    case QEvent::MouseButtonPress:
        if (watched == et_mail2)
            core::setTextColour(et_mail2, linkPressed);
        break;
    case QEvent::MouseButtonRelease:
        // The link acts when the button is released. The event is consumed here, so the label does
        // not handle it a second time.
        if (watched == et_mail2) {
            core::setTextColour(et_mail2, linkHover);
            ui::guarded([this] { et_mail2Click(); });
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorn::records
