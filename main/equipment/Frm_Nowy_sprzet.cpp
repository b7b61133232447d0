/*
 * Shows, edits, saves and prints one equipment item in a modal dialog. An opener builds the card,
 * fills it with Laduj_sprzet or Nowy_sprzet and runs it; showEvent then sets titles and buttons
 * through FormActivate. flaga tells the two lives apart: "0" a new item, "1" a stored one. Two
 * snapshots carry the save: stored_ is the row as read, the base gather() builds on, and shown_ is
 * what the controls gave right after filling, against which changes are found. loading_ marks the
 * program's own filling, so that changed() sets czy_zmieniono only outside it.
 */
#include "main/equipment/Frm_Nowy_sprzet.h"
#include "main/core/zapis_wiersza.h"
#include "main/core/names.h"
#include "main/equipment/names.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/formats.h"
#include "main/core/notatki.h"
#include "main/core/printout.h"
#include "main/core/registry.h"
#include "platform/ui/userchoice.h"
#include "main/core/wyglad.h"
#include "main/equipment/A_Sprzet.h"
#include "main/equipment/Frm_Sprzety_wyposarzenie.h"
#include "platform/base/clock.h"
#include "platform/shell/viewer.h"
#include "platform/text/dates.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>

#include <utility>

namespace vorn::equipment {

// The card constructed last. The destructor clears it only while it still points to that card, so
// an older card going away does not wipe out a newer one.
TF_Nowy_sprzet* F_Nowy_sprzet = nullptr;

namespace {

const QColor captionActive(Qt::blue);
const QColor captionNormal(Qt::black);
const QColor greyText(128, 128, 128);
const QString newCaption = QStringLiteral("Nowy sprzęt...");
const QString notSetLong = QStringLiteral("Nie ustawiono funkcji przypominania...");

// Reads the row index kept as text in Item: "7" gives 7, while an empty text, a word or "-1" gives
// -1, which means that there is no row to update.
int listRow(const QString& item)
{
    bool ok = false;
    const int row = item.toInt(&ok);
    return ok && row >= 0 ? row : -1;
}

QString errorText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TF_Nowy_sprzet::TF_Nowy_sprzet(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    F_Nowy_sprzet = this;
    core::useProgramFormats(this);
    // The flags are set before the dialog is shown, because Qt hides a visible window whose flags
    // change.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // A QDateEdit cannot be empty. Its special text stands in for the minimum date, so a picker
    // set to that day looks blank. The text is a space because an empty one would switch the
    // feature off.
    for (QDateEdit* picker : {Data_prod, przeglad_do, OC_do}) {
        picker->setMinimumDate(QDate(1752, 9, 14));
        picker->setSpecialValueText(QStringLiteral(" "));
    }
    // The empty item stands for a stored fuel kind outside the list, or none.
    cmb_paliwo->addItem(QString());
    cmb_paliwo->addItems(fuelKinds());
    // A status typed by hand stays in the edit and is not added to the list when Enter is pressed.
    cmb_status->setInsertPolicy(QComboBox::NoInsert);
    // Each field stops at its column: Stan 100, Samochod 270, the notes at a TEXT column's bytes.
    cmb_status->lineEdit()->setMaxLength(100);
    samochod->setMaxLength(270);
    ui::limitText(Uwagi, 0, ui::textColumnBytes);
    QFont bold = Panel_caption->font();
    bold.setBold(true);
    Zapisz->setFont(bold);
    // Maps each field to the label that names it as its buddy. Besides the colouring of captions,
    // the keys decide which fields connectControls watches for entering and leaving, so a field
    // without a buddy has to be added there by name.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy())
            captions_.insert(label->buddy(), label);
    for (QLabel* panel : {Przypominaj_przeglad, przypominaj_OC})
        setReminder(panel, core::Reminder::Nie);

    // Set for the setup values, which are no edits. The controls are connected only afterwards, so
    // none of these changes reaches a handler.
    loading_ = true;
    core::setPickerDate(Data_prod, clock::today());
    Zapisz->hide();
    Nowy->hide();
    Panel_samochod->hide();
    cmb_samochod->hide();
    wyposarzenie->hide();
    loading_ = false;
    connectControls();
}

TF_Nowy_sprzet::~TF_Nowy_sprzet()
{
    if (F_Nowy_sprzet == this)
        F_Nowy_sprzet = nullptr;
}

void TF_Nowy_sprzet::connectControls()
{
    for (QLineEdit* e : {Nazwa, Model, nr_urzadzenia, Nr_silnika, nr_rejestracyjny, Norma_paliwa, samochod})
        connect(e, &QLineEdit::textChanged, this, &TF_Nowy_sprzet::changed);
    connect(Uwagi, &QPlainTextEdit::textChanged, this, &TF_Nowy_sprzet::changed);
    for (QComboBox* list : {cmb_status, cmb_paliwo})
        ui::onListChosen(list, [this] { changed(); });
    ui::onNumberChanged(Ilosc, [this] { changed(); });
    // Only the user's pick sets a day, the offered one included: a browse of the calendar, a refused
    // key or a fill sets none. The expiry labels follow the pick, the day already shown included.
    for (QDateEdit* picker : {Data_prod, przeglad_do, OC_do})
        core::onDayPicked(picker, [this, picker] {
            // Picking turns the offered insurance day into a real one, even if it is the same day.
            // From then on gather() takes the picker's day and no longer the stored text. The flag
            // has to fall before changed(), or a save would still see an offer.
            if (picker == OC_do) {
                ocOffered_ = false;
                dateChanged(et_OC, Expiry::OC, OC_do);
            } else if (picker == przeglad_do) {
                dateChanged(et_dni, Expiry::Przeglad, przeglad_do);
            }
            changed();
        });
    // Two signals on purpose: toggled also comes when the program sets the box, so the vehicle
    // panel follows a fill, whereas clicked comes from the user alone and is the one that counts
    // as an edit.
    connect(ch1, &QCheckBox::toggled, this, &TF_Nowy_sprzet::mountTicked);
    connect(ch1, &QCheckBox::clicked, this, &TF_Nowy_sprzet::changed);
    // activated comes only from a choice by the user, not from setCurrentIndex. Code that sets the
    // kind itself must therefore call setKindLabels on its own. In the vehicle list below the
    // chosen text goes into samochod, whose textChanged then marks the edit.
    connect(cmb_typ, &QComboBox::activated, this, [this](int index) { ui::guarded([&] { cmb_typChange(index); }); });
    connect(cmb_samochod, &QComboBox::activated, this, [this](int) { samochod->setText(cmb_samochod->currentText()); });

    // Connects a button to a member function so that it runs inside ui::guarded. The pointer is
    // captured by value, as the slot outlives this function.
    const auto handler = [this](QAbstractButton* b, void (TF_Nowy_sprzet::*fn)()) {
        connect(b, &QAbstractButton::clicked, this, [this, fn] { ui::guarded([&] { (this->*fn)(); }); });
    };
    handler(Zapisz, &TF_Nowy_sprzet::ZapiszClick);
    handler(Drukuj, &TF_Nowy_sprzet::DrukujClick);
    handler(Nowy, &TF_Nowy_sprzet::NowyClick);
    handler(Anuluj, &TF_Nowy_sprzet::AnulujClick);
    handler(drukuj2, &TF_Nowy_sprzet::drukuj2Click);
    handler(Statystyki, &TF_Nowy_sprzet::StatystykiClick);
    handler(Tankowania, &TF_Nowy_sprzet::TankowaniaClick);
    handler(wyposarzenie, &TF_Nowy_sprzet::wyposarzenieClick);
    handler(pomoc, &TF_Nowy_sprzet::pomocClick);
    handler(Ukryj1, &TF_Nowy_sprzet::Ukryj1Click);
    handler(Ukryj2, &TF_Nowy_sprzet::Ukryj2Click);

    // The captioned fields, and those without a caption.
    QList<QWidget*> fields = captions_.keys();
    fields << Uwagi << samochod << cmb_samochod;
    for (QWidget* w : fields)
        ui::onEnterLeave(w, [this, w] { fieldEntered(w); }, [this, w] { fieldLeft(w); });
    for (QWidget* w : {static_cast<QWidget*>(samochod), static_cast<QWidget*>(Przypominaj_przeglad),
                       static_cast<QWidget*>(przypominaj_OC), static_cast<QWidget*>(GroupBox2)})
        w->installEventFilter(this);
}

void TF_Nowy_sprzet::changed()
{
    if (!loading_)
        czy_zmieniono = true;
}

// --- Opening -------------------------------------------------------------------------------------

void TF_Nowy_sprzet::fillVehicles()
{
    // Filled once per card, however often it is called. An empty answer leaves the list empty, so
    // the next call asks the database again.
    if (cmb_samochod->count() > 0)
        return;
    cmb_samochod->addItems(readVehicles(ctx_.Polacz_mysql(), ctx_.NIP_ID()));
}

// Fills the card from the database and returns false, after telling the user, if this unit has no
// such item; the opener then does not show the card. listItem is the row's index in the page's
// list, as text.
bool TF_Nowy_sprzet::Laduj_sprzet(int itemId, const QString& listItem)
{
    ui::WaitCursor wait;
    fillVehicles();
    const std::optional<Equipment> found = readEquipment(ctx_.Polacz_mysql(), ctx_.NIP_ID(), itemId);
    if (!found) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Wybrany sprzęt nie istnieje w bazie aktywnej Jednostki OSP.\r\n"
                                      "Odśwież listę sprzętów"),
                       QMessageBox::Information);
        return false;
    }
    Item = listItem;
    flaga = QStringLiteral("1");
    Statystyki->setEnabled(true);
    id = QString::number(itemId);
    showItem(*found);
    // Cleared after the fill, so the card starts unmodified.
    czy_zmieniono = false;
    // Taken from the controls and not from the row read, because controls can alter a value, for
    // instance by cutting a text at its maximum length. Compared with this snapshot, an untouched
    // field shows no change and is not written. It has to come after showItem.
    shown_ = gather();
    return true;
}

void TF_Nowy_sprzet::showItem(const Equipment& e, bool refill)
{
    // Filling the card is no edit of the user's.
    const bool filling = loading_;
    loading_ = true;
    stored_ = e;
    // A stored kind of, say, 7 selects nothing (-1); gather() then leaves the kind in stored_ as
    // it is.
    cmb_typ->setCurrentIndex(e.Typ >= 0 && e.Typ <= 2 ? e.Typ : -1);
    Nazwa->setText(e.Nazwa);
    Model->setText(e.Model);
    Ilosc->setValue(e.ilosc);
    cmb_status->setEditText(e.Stan);
    nr_urzadzenia->setText(e.Nr_urzadzenia);
    Ost_edycja->setText(e.Ost_Edit.isEmpty() ? QString()
                                             : QStringLiteral("Ostatnia edycja: ") + e.Ost_Edit + QLatin1Char(' '));
    Nr_silnika->setText(e.Nr_silnika);
    nr_rejestracyjny->setText(e.Nr_rejestracyjny);
    Norma_paliwa->setText(e.Norma_zuzycia);
    samochod->setText(e.Samochod);
    // Decided by the text alone: blanks count as not mounted. The panel is set explicitly because
    // setChecked sends no signal when the box already has that state.
    const bool mounted = !e.Samochod.trimmed().isEmpty();
    ch1->setChecked(mounted);
    Panel_samochod->setVisible(mounted);
    // Remembers which entry was shown. A stored fuel kind missing from the list gives -1, which
    // becomes 0, the empty entry; as long as the index is still 0 at the save, gather() keeps the
    // stored text instead of writing an empty one.
    fuelShown_ = qMax(0, cmb_paliwo->findText(e.Rodzaj_paliwa));
    cmb_paliwo->setCurrentIndex(e.Rodzaj_paliwa.isEmpty() ? 0 : fuelShown_);
    fuelShown_ = cmb_paliwo->currentIndex();
    core::setPickerDate(Data_prod, core::dateFromText(e.Data_produkcji));
    core::setPickerDate(przeglad_do, core::dateFromText(e.Przeglad_do));
    Uwagi->setPlainText(core::notesText(e.Uwagi));
    // No insurance date offers today; a save writes it only once its user picks a day, and the
    // printout says there is none until then.
    ocOffered_ = e.OC_do.trimmed().isEmpty();
    core::setPickerDate(OC_do, ocOffered_ ? clock::today() : core::dateFromText(e.OC_do));

    // The general setting for reminders decides over both flags of the item. When it is 0, the
    // panels read as not set, whatever the row holds; the row's own flags remain in stored_.
    const bool on = ctx_.ust().Ust_Przypomnienia != 0;
    if (on) {
        showExpiry(et_dni, Expiry::Przeglad, przeglad_do);
        showExpiry(et_OC, Expiry::OC, OC_do);
        setReminder(Przypominaj_przeglad, e.Przypominaj_przeglad != 0 ? core::Reminder::Tak : core::Reminder::Nie);
        setReminder(przypominaj_OC, e.Przypominaj_OC != 0 ? core::Reminder::Tak : core::Reminder::Nie);
    } else {
        // Filled again after its save, the card keeps what its user's date changes made the labels
        // say ("Nie ustawiono funkcji przypominania..."), and so does the printout that follows.
        if (!refill) {
            et_dni->clear();
            et_OC->clear();
            core::setTextColour(et_dni, greyText);
            core::setFontStyle(et_dni, false, false);
        }
        setReminder(Przypominaj_przeglad, core::Reminder::NieUstawiono);
        setReminder(przypominaj_OC, core::Reminder::NieUstawiono);
    }
    // Goes back to the state before the call and not simply to false, so a caller that is itself
    // filling the card stays in that state.
    loading_ = filling;
}

// Prepares the card for a new item; the dates, titles and buttons follow in FormActivate when it
// is shown. Both snapshots are emptied because gather() starts from stored_. Kinds 0 to 2 are
// preselected, and any other value, such as the list's 3 for everything, leaves the kind
// unselected.
void TF_Nowy_sprzet::Nowy_sprzet(int kind)
{
    flaga = QStringLiteral("0");
    Item.clear();
    stored_ = Equipment{};
    shown_ = Equipment{};
    Statystyki->setEnabled(false);
    loading_ = true;
    // Offered once, as the card becomes new: a status its user chose stays through every showing.
    cmb_status->setEditText(statuses().first());
    if (kind >= 0 && kind <= 2)
        cmb_typ->setCurrentIndex(kind);
    else
        cmb_typ->setCurrentIndex(-1);
    loading_ = false;
}

void TF_Nowy_sprzet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Without this test a new card would lose the dates already entered, since
    // FormActivate sets them to today.
    if (!event->spontaneous())
        ui::guarded([this] { FormActivate(); });
}

// Sets titles, labels and buttons for the life the card is in, at its showing and again after a
// sub-window. A new card has the buttons of its sub-windows disabled or hidden, so the second call
// finds a stored item and does not reach the part that resets dates.
void TF_Nowy_sprzet::FormActivate()
{
    for (QWidget* w : {static_cast<QWidget*>(et_OC), static_cast<QWidget*>(et_oc2), static_cast<QWidget*>(OC_do),
                       static_cast<QWidget*>(przypominaj_OC)})
        w->show();
    if (flaga != QLatin1String("0")) {
        setWindowTitle(QStringLiteral("Podgląd sprzęu..."));
        Panel_caption->setText(QStringLiteral("Podgląd: ") + Nazwa->text());
        for (QWidget* w : {static_cast<QWidget*>(drukuj2), static_cast<QWidget*>(Drukuj),
                           static_cast<QWidget*>(Nowy), static_cast<QWidget*>(Tankowania)})
            w->setEnabled(true);
        // The kind of a stored item is fixed. The labels depend on it: a vehicle has an
        // operational number and a required registration number, can show its kit, and cannot
        // itself be mounted on a vehicle.
        cmb_typ->setEnabled(false);
        const bool vehicle = cmb_typ->currentIndex() == Samochod;
        et_nr_rejestracyjny->setText(vehicle ? QStringLiteral("Nr rejestracyjny *") : QStringLiteral("Nr rejestracyjny"));
        et_nr_urzadzenia->setText(vehicle ? QStringLiteral("Nr urządzenia / Nr operacyjny")
                                          : QStringLiteral("Nr urządzenia / seryjny"));
        ch1->setEnabled(!vehicle);
        wyposarzenie->setVisible(vehicle);
        // The modified flag stays: a change made before a sub-window is still saved by a print.
        return;
    }
    // The dates offered below must not mark the new card as modified.
    loading_ = true;
    cmb_typ->setEnabled(true);
    wyposarzenie->hide();
    ch1->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(drukuj2), static_cast<QWidget*>(Tankowania),
                       static_cast<QWidget*>(Drukuj), static_cast<QWidget*>(Nowy)})
        w->setEnabled(false);
    Ost_edycja->clear();
    et_dni->clear();
    core::setPickerDate(przeglad_do, clock::today());
    core::setPickerDate(OC_do, clock::today());
    setWindowTitle(newCaption);
    Panel_caption->setText(newCaption);
    loading_ = false;
    readNextId();
}

void TF_Nowy_sprzet::readNextId()
{
    // The number is only a forecast, as another installation may insert first. Zapisz_sprzet
    // replaces it with the id that the insert returns.
    try {
        id = QString::number(nextEquipmentId(ctx_.Polacz_mysql()));
    } catch (const std::exception& e) {
        ui::messageBox(this, QStringLiteral("Błąd dostępu..."), QStringLiteral("Błąd! - ") + errorText(e),
                       QMessageBox::Critical);
    }
}

// --- Values --------------------------------------------------------------------------------------

QString TF_Nowy_sprzet::pickerText(const QDateEdit* picker) const
{
    return text::dateText(core::pickerDate(picker));
}

Equipment TF_Nowy_sprzet::gather() const
{
    // Starting from the stored row, whatever the controls cannot express survives. The lines below
    // then overwrite the fields one by one, with a detour where the control shows less than the
    // row holds: the kind, the dates, the reminders and the fuel.
    Equipment e = stored_;
    e.id = id.toInt();
    // A stored kind outside the list is kept rather than written as "none".
    if (cmb_typ->currentIndex() >= 0)
        e.Typ = cmb_typ->currentIndex();
    e.Nazwa = Nazwa->text();
    e.Model = Model->text();
    e.Nr_silnika = Nr_silnika->text();
    e.Nr_urzadzenia = nr_urzadzenia->text();
    e.Nr_rejestracyjny = nr_rejestracyjny->text();
    e.ilosc = Ilosc->value();
    // A stored text that is no date shows as an empty picker and is handed back unchanged, not
    // replaced by an empty date.
    e.Data_produkcji = core::pickedOrStoredDate(Data_prod, stored_.Data_produkcji);
    e.Stan = cmb_status->currentText();
    e.Przypominaj_przeglad = core::reminderFlag(reminderShown(Przypominaj_przeglad), stored_.Przypominaj_przeglad);
    e.Przeglad_do = core::pickedOrStoredDate(przeglad_do, stored_.Przeglad_do);
    e.Norma_zuzycia = Norma_paliwa->text();
    e.Uwagi = core::notesValue(Uwagi->toPlainText());
    // Only a changed choice is taken over. If the row holds a fuel kind that the list lacks, the
    // empty entry is shown and the stored text stays until another entry is chosen. A new item has
    // nothing stored, so its choice counts in every case.
    if (cmb_paliwo->currentIndex() != fuelShown_ || flaga == QLatin1String("0"))
        e.Rodzaj_paliwa = cmb_paliwo->currentText();
    // Clearing the tick takes the item off its vehicle, although the text remains in the hidden
    // field and comes back with the tick.
    e.Samochod = ch1->isChecked() ? samochod->text() : QString();
    e.Przypominaj_OC = core::reminderFlag(reminderShown(przypominaj_OC), stored_.Przypominaj_OC);
    // While today's date is only an offer, the stored insurance text, which is blank then, is
    // kept.
    e.OC_do = ocOffered_ ? stored_.OC_do : core::pickedOrStoredDate(OC_do, stored_.OC_do);
    return e;
}

// Collects what the printout shows, taken from the controls and their labels as they read on the
// screen, so the label texts on paper follow the kind of the item. DrukujClick calls it after its
// save.
CardView TF_Nowy_sprzet::view() const
{
    CardView v;
    v.kind = cmb_typ->currentText();
    v.typ = cmb_typ->currentIndex() >= 0 ? cmb_typ->currentIndex() : stored_.Typ;
    v.Nazwa = Nazwa->text();
    v.Model = Model->text();
    v.nrUrzadzeniaLabel = et_nr_urzadzenia->text();
    v.nrUrzadzenia = nr_urzadzenia->text();
    v.nrSilnikaLabel = et_Nr_silnika->text();
    v.nrSilnika = Nr_silnika->text();
    v.nrRejestracyjny = nr_rejestracyjny->text();
    v.samochod = ch1->isChecked() ? samochod->text() : QString();
    v.status = cmb_status->currentText();
    v.paliwo = cmb_paliwo->currentText();
    v.norma = Norma_paliwa->text();
    v.dataProdukcji = pickerText(Data_prod);
    v.ilosc = QString::number(Ilosc->value());
    v.przeglad = pickerText(przeglad_do);
    v.et_dni = et_dni->text();
    // The insurance prints only while its reminder reads "TAK": off, or "NIE", it is "Brak danych".
    v.ocDate = ocOffered_ || reminderShown(przypominaj_OC) != core::Reminder::Tak ? QString() : pickerText(OC_do);
    v.et_OC = et_OC->text();
    v.uwagi = core::notesValue(Uwagi->toPlainText());
    return v;
}

// --- Saving --------------------------------------------------------------------------------------

bool TF_Nowy_sprzet::Zapisz_sprzet()
{
    ui::WaitCursor wait;
    // Read once before the write, so the same values go to the database and, after an insert, into
    // the snapshots and the list.
    const Equipment e = gather();
    const bool inserting = flaga == QLatin1String("0");
    std::optional<Equipment> stored;
    try {
        // An insert writes the whole item and returns its id. An update gets both shown_ and e,
        // the state at the last fill and the present one, and so can tell which columns this user
        // changed.
        if (inserting)
            id = QString::number(insertEquipment(ctx_.Polacz_mysql(), ctx_.NIP_ID(), e, clock::today()));
        else
            stored = updateEquipment(ctx_.Polacz_mysql(), ctx_.NIP_ID(), shown_, e, clock::now());
    } catch (const std::exception& ex) {
        wait.release();
        // Marks the card as modified, so the next print tries the save again instead of printing
        // values that were never stored.
        czy_zmieniono = true;
        ui::messageBox(this, QStringLiteral("Błąd zapisu..."), QStringLiteral("Błąd zapisu!\r\n") + errorText(ex),
                       QMessageBox::Critical);
        return false;
    }
    if (stored) {
        // The card, its page row and the printout that follows show the row as stored: this user's
        // changes and what another installation changed meanwhile in the other columns. A later save
        // writes only what changes after this one.
        showItem(*stored, true);
        Panel_caption->setText(QStringLiteral("Podgląd: ") + Nazwa->text());
        // The controls have just been refilled from the stored row, so the base for later changes
        // is taken from them anew. Before showItem it would still describe the old contents.
        shown_ = gather();
        writeBack(*stored, false);
    } else {
        // Without a row handed back, the values just written become the new base for both
        // snapshots. id is read again because an insert has changed it since gather().
        Equipment saved = e;
        saved.id = id.toInt();
        stored_ = saved;
        shown_ = saved;
        // The fuel entry shown now belongs to the saved text, so the next gather() measures a new
        // choice against it.
        fuelShown_ = cmb_paliwo->currentIndex();
        writeBack(saved, inserting);
    }
    czy_zmieniono = false;
    return true;
}

void TF_Nowy_sprzet::writeBack(const Equipment& saved, bool inserted)
{
    A_Sprzet* page = equipmentPage();
    // The card can be open without an equipment page, and then there is no list to bring up to
    // date.
    if (!page)
        return;
    // Filled by position in the order of ListRow's members. The kind's word comes from kindText
    // for a new item and from the combo for a stored one; the icon follows the kind number in both
    // cases.
    const ListRow row{id,
                      saved.Nazwa,
                      QString::number(saved.Typ),
                      inserted ? kindText(saved.Typ) : cmb_typ->currentText(),
                      saved.Model,
                      saved.Data_produkcji,
                      saved.Nr_urzadzenia,
                      saved.Nr_silnika,
                      saved.Nr_rejestracyjny,
                      QString::number(saved.ilosc),
                      saved.Stan,
                      kindIcon(saved.Typ)};
    if (inserted) {
        page->Dodaj_wiersz(row);
        if (Form1)
            Form1->setStatusPanel(2, QStringLiteral("Urządzeń: ") + QString::number(page->count()));
        return;
    }
    // The card follows its row to where the list's order moved it.
    const int index = listRow(Item);
    // Item takes over the index given back. If the page no longer has the row, that is -1, listRow
    // then refuses it, and later saves of this card leave the list alone.
    if (index >= 0)
        Item = QString::number(page->Aktualizuj_wiersz(index, row));
}

// Tells the checks which columns a save would write now. If only the name was changed,
// "Norma_zuzycia" is not among them and checkNorm passes whatever norm is stored.
core::WrittenColumns TF_Nowy_sprzet::written() const
{
    if (flaga == QLatin1String("0"))
        return core::WrittenColumns::everything();
    return {false, equipmentChanges(shown_, gather()).changedColumns()};
}

bool TF_Nowy_sprzet::checkNorm()
{
    // An existing item's norm is read-only, and a save never writes it.
    if (!written().has(QStringLiteral("Norma_zuzycia")) || normAcceptable(Norma_paliwa->text()))
        return true;
    // The group is unfolded first, because a field in a hidden panel cannot take the focus set
    // below.
    setGroupFolded(Panel_ogolne, Ukryj1, false);
    ui::messageBox(this, QStringLiteral("Błędne dane..."),
                   QStringLiteral("Wpisano błędną nienumeryczną warość w polu [Norma zużycia paliwa]\r\n"
                                  "Wpisz liczbę rzeczywistą..."),
                   QMessageBox::Warning);
    Norma_paliwa->setFocus();
    return false;
}

bool TF_Nowy_sprzet::checkRequired()
{
    // The present contents go in together with the written columns. All empty fields are painted
    // before the single message, so the user sees at once everything that is missing; fieldEntered
    // takes the red away again.
    const QList<RequiredField> empty = emptyRequired(cmb_typ->currentIndex(), nr_rejestracyjny->text(), Nazwa->text(),
                                                     cmb_status->currentText(), written());
    for (RequiredField f : empty) {
        switch (f) {
        case RequiredField::cmb_typ:
            core::paintBase(cmb_typ, Qt::red);
            break;
        case RequiredField::nr_rejestracyjny:
            core::paintBase(nr_rejestracyjny, Qt::red);
            break;
        case RequiredField::Nazwa:
            core::paintBase(Nazwa, Qt::red);
            break;
        case RequiredField::cmb_status:
            core::paintBase(cmb_status, Qt::red);
            // An editable combo draws its text in a line edit of its own, which would cover the
            // red of the combo.
            core::paintBase(cmb_status->lineEdit(), Qt::red);
            break;
        }
    }
    if (empty.isEmpty())
        return true;
    // Both groups are opened, since a red field inside a folded one could not be seen.
    setGroupFolded(Panel_ogolne, Ukryj1, false);
    setGroupFolded(Panel_inne, Ukryj2, false);
    ui::messageBox(this, QStringLiteral("Wypełnij pola..."),
                   QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste"), QMessageBox::Warning);
    return false;
}

// --- Commands ------------------------------------------------------------------------------------

void TF_Nowy_sprzet::ZapiszClick()
{
    // The checks stop at the first failure, so the user gets one message and not two. A stored
    // item without changes skips the save below and the card just closes.
    if (!checkNorm() || !checkRequired())
        return;
    // A failed save keeps the card open with what was typed.
    if ((flaga == QLatin1String("0") || (flaga == QLatin1String("1") && czy_zmieniono)) && !Zapisz_sprzet())
        return;
    accept();
}

void TF_Nowy_sprzet::DrukujClick()
{
    ui::WaitCursor wait;
    // An unmodified card prints without any check or write.
    if (czy_zmieniono) {
        wait.release();
        // A change is saved by the print, so it passes the save command's checks first.
        if (!checkNorm() || !checkRequired())
            return;
        // A printout of values that were not stored would pass for the record.
        if (!Zapisz_sprzet())
            return;
    }
    // Read after the save, which may have refilled the card with columns changed elsewhere in the
    // meantime. The queries for repairs and kit use the id and name of the same state.
    const CardView card = view();
    const QList<Repair> repairs = readRepairs(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt());
    // The kit is found by the text of name and registration number, not by id: it is the text that
    // mounted items carry as their vehicle.
    const QList<KitItem> kit =
        readKit(ctx_.Polacz_mysql(), ctx_.NIP_ID(), vehicleText(Nazwa->text(), nr_rejestracyjny->text()));
    core::showPrintout(QStringLiteral("sprzet.htm"), equipmentPrintout(ctx_.Logo_data, card, repairs, kit));
}

// Turns the open card into one for a new item without closing it. Pending changes are saved first,
// and a failed check or save leaves the card as it was.
void TF_Nowy_sprzet::NowyClick()
{
    if (!checkRequired())
        return;
    if (czy_zmieniono && !Zapisz_sprzet())
        return;
    // Stays on until all fields are emptied, since each clear() sends a change signal that would
    // mark the new card as modified.
    loading_ = true;
    flaga = QStringLiteral("0");
    // Without this the next gather() would start from the earlier item and carry over its values.
    // Item is emptied for the same reason: it still names that item's row in the list.
    stored_ = Equipment{};
    shown_ = Equipment{};
    ocOffered_ = false;
    Item.clear();
    Ost_edycja->clear();
    samochod->clear();
    wyposarzenie->hide();
    setWindowTitle(newCaption);
    Panel_caption->setText(newCaption);
    for (QWidget* w : {static_cast<QWidget*>(Drukuj), static_cast<QWidget*>(Nowy), static_cast<QWidget*>(drukuj2),
                       static_cast<QWidget*>(Statystyki), static_cast<QWidget*>(Tankowania)})
        w->setEnabled(false);
    et_dni->clear();
    et_OC->clear();
    cmb_typ->setEnabled(true);
    setGroupFolded(Panel_ogolne, Ukryj1, false);
    setGroupFolded(Panel_inne, Ukryj2, false);
    if (ctx_.ust().Ust_Przypomnienia == 0) {
        remindersOffLabels();
    } else {
        // With reminders switched on, a day count of 0 shows them as not set, and any other count
        // shows them as "no".
        const core::Reminder state =
            ctx_.ust().Ust_Ile_dni != 0 ? core::Reminder::Nie : core::Reminder::NieUstawiono;
        setReminder(Przypominaj_przeglad, state);
        setReminder(przypominaj_OC, state);
    }
    for (QLineEdit* e : {Nazwa, Model, nr_urzadzenia, Nr_silnika, nr_rejestracyjny, Norma_paliwa})
        e->clear();
    cmb_status->setEditText(QString());
    Uwagi->clear();
    Ilosc->setValue(1);
    cmb_typ->setCurrentIndex(Samochod);
    // Selecting the kind from code does not send activated, so cmb_typChange does not run and the
    // labels are set here.
    setKindLabels(Samochod);
    // Clearing a ticked box sends toggled, through which mountTicked hides the vehicle panel and
    // its list.
    ch1->setChecked(false);
    ch1->setEnabled(false);
    loading_ = false;
    readNextId();
    Nazwa->setFocus();
}

void TF_Nowy_sprzet::AnulujClick()
{
    czy_zmieniono = false;
    reject();
}

void TF_Nowy_sprzet::afterSubWindow()
{
    // Titles, labels and buttons are set again, but nothing is read from the database and the
    // modified flag is left alone. The callers get here only when the registry reports that the
    // window was opened.
    FormActivate();
}

void TF_Nowy_sprzet::drukuj2Click()
{
    if (core::registry().call(
            names::TF_sprzet_naprawa, ctx_, this, id.toInt(), repairsCaption(Nazwa->text(), Model->text())))
        afterSubWindow();
}

void TF_Nowy_sprzet::StatystykiClick()
{
    if (core::registry().call(
            core::names::TF_Sprzet_statystyki, ctx_, this, QStringLiteral("SP"), id.toInt(),
            statisticsCaption(Nazwa->text(), Model->text())))
        afterSubWindow();
}

void TF_Nowy_sprzet::TankowaniaClick()
{
    // The norm, name and numbers come from the controls, so the log shows unsaved edits as well.
    // The kind goes as a digit, taken from the stored row when the combo shows none.
    const FuelLogItem item{id.toInt(),
                           QString::number(cmb_typ->currentIndex() >= 0 ? cmb_typ->currentIndex() : stored_.Typ),
                           Norma_paliwa->text(),
                           Nazwa->text(),
                           Model->text(),
                           nr_rejestracyjny->text(),
                           nr_urzadzenia->text(),
                           et_nr_urzadzenia->text(),
                           true};
    if (core::registry().call(names::TF_Tankowania_sp,
                                                                                       ctx_, this, item))
        afterSubWindow();
}

void TF_Nowy_sprzet::wyposarzenieClick()
{
    // Lists the items mounted on this vehicle. With none there is only a message, and
    // afterSubWindow is skipped because no window was opened.
    ui::WaitCursor wait;
    const QList<KitItem> kit =
        readKit(ctx_.Polacz_mysql(), ctx_.NIP_ID(), vehicleText(Nazwa->text(), nr_rejestracyjny->text()));
    if (kit.isEmpty()) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie zarejestrowano żadnego sprzętu na samochodzie: [") + Nazwa->text() +
                           QLatin1Char(']'),
                       QMessageBox::Information);
        return;
    }
    // The window lives on the stack, which is enough because runModal returns only after it is
    // closed.
    TF_Sprzety_wyposarzenie window(ctx_, this);
    window.setWindowTitle(QStringLiteral("Wyposarzenie samochodu: [") + Nazwa->text() + QLatin1Char(']'));
    window.fill(kit);
    wait.release();
    ui::runModal(&window);
    afterSubWindow();
}

void TF_Nowy_sprzet::pomocClick()
{
    shell::showHelp(QStringLiteral("Sprzet.htm"), shell::HelpForm::Short, this);
}

// The button's text is the only record of the state: "X" means open and "O" folded. Ukryj1Click
// and Ukryj2Click read it back, so changing these letters means changing them there too.
void TF_Nowy_sprzet::setGroupFolded(QWidget* content, QToolButton* button, bool folded)
{
    content->setVisible(!folded);
    button->setText(folded ? QStringLiteral("O") : QStringLiteral("X"));
    button->setToolTip(folded ? QStringLiteral("Pokaż panel") : QStringLiteral("Ukryj panel"));
}

void TF_Nowy_sprzet::Ukryj1Click()
{
    setGroupFolded(Panel_ogolne, Ukryj1, Ukryj1->text() == QLatin1String("X"));
}

void TF_Nowy_sprzet::Ukryj2Click()
{
    setGroupFolded(Panel_inne, Ukryj2, Ukryj2->text() == QLatin1String("X"));
}

// Sets what depends on the kind while it can still be chosen. Only a vehicle gets the star of a
// required registration number, and only other kinds can be ticked as mounted.
void TF_Nowy_sprzet::setKindLabels(int typ)
{
    const bool vehicle = typ == Samochod;
    et_nr_urzadzenia->setText(vehicle ? QStringLiteral("Nr urządzenia / Nr operacyjny")
                                      : QStringLiteral("Nr urządzenia / seryjny"));
    et_nr_rejestracyjny->setText(vehicle ? QStringLiteral("Nr rejestracyjny * ") : QStringLiteral("Nr rejestracyjny  "));
    ch1->setEnabled(!vehicle);
}

void TF_Nowy_sprzet::cmb_typChange(int index)
{
    changed();
    // index is the chosen entry and equals the kind number, as gather() stores it unchanged.
    setKindLabels(index);
    wyposarzenie->hide();
    Panel_caption->setText(QStringLiteral("Nowy: ") + cmb_typ->itemText(index));
    Nazwa->setFocus();
}

// --- Reminders -----------------------------------------------------------------------------------

void TF_Nowy_sprzet::setReminder(QLabel* panel, core::Reminder state)
{
    // The state is kept beside the label, because gather() and view() need the value itself and
    // not its painted form.
    reminders_.insert(panel, state);
    core::showReminder(panel, state);
}

core::Reminder TF_Nowy_sprzet::reminderShown(const QLabel* panel) const
{
    // A panel that was never set counts as not set.
    return reminders_.value(panel, core::Reminder::NieUstawiono);
}

void TF_Nowy_sprzet::showExpiry(QLabel* label, Expiry which, const QDateEdit* picker)
{
    // Text and colour come from the kind of date, the day in the picker and today. If no colour is
    // given, the label goes back to black, or it would keep the colour of the previous day shown.
    const core::ExpiryLabel l = expiryLabel(which, core::pickerDate(picker), clock::today());
    label->setText(l.text);
    core::setTextColour(label, l.colour.isValid() ? l.colour : captionNormal);
    core::setFontStyle(label, false, false);
}

void TF_Nowy_sprzet::dateChanged(QLabel* label, Expiry which, const QDateEdit* picker)
{
    // Filling the card sets its labels itself, with its own rules for a refill, and must not be
    // overruled from here. With reminders switched off, the label says so instead of counting
    // days.
    if (loading_)
        return;
    if (ctx_.ust().Ust_Przypomnienia != 0) {
        showExpiry(label, which, picker);
        return;
    }
    label->setText(notSetLong);
    core::setTextColour(label, greyText);
    core::setFontStyle(label, false, false);
}

void TF_Nowy_sprzet::remindersOffLabels()
{
    for (QLabel* l : {et_dni, et_OC}) {
        l->setText(notSetLong);
        core::setTextColour(l, greyText);
        core::setFontStyle(l, false, false);
    }
}

// --- Mounting ------------------------------------------------------------------------------------

void TF_Nowy_sprzet::mountTicked(bool ticked)
{
    Panel_samochod->setVisible(ticked);
    if (!ticked)
        hideVehicleList();
}

void TF_Nowy_sprzet::showVehicleList()
{
    // A vehicle text missing from the list gives -1, so no entry is chosen and hideVehicleList
    // leaves the text as it was.
    const int at = cmb_samochod->findText(samochod->text());
    cmb_samochod->setCurrentIndex(at);
    // The field and the list take turns, and the focus moves to the list so that leaving it,
    // reported to fieldLeft, brings the field back.
    samochod->hide();
    cmb_samochod->show();
    cmb_samochod->setFocus();
}

void TF_Nowy_sprzet::hideVehicleList()
{
    // Does nothing when the list is not up, so it can be called without knowing which of the two
    // is shown. An index of -1 must not overwrite the field with an empty text.
    if (!cmb_samochod->isVisible())
        return;
    if (cmb_samochod->currentIndex() >= 0)
        samochod->setText(cmb_samochod->currentText());
    cmb_samochod->hide();
    samochod->show();
}

// --- Small pieces --------------------------------------------------------------------------------

void TF_Nowy_sprzet::paintCaption(QWidget* w, const QColor& colour)
{
    // Fields without a caption, such as the notes, give null and are passed over.
    if (QLabel* caption = captions_.value(w))
        core::setTextColour(caption, colour);
}

void TF_Nowy_sprzet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ui::guarded([this] { pomocClick(); });
        return;
    }
    // Escape takes the same way as the cancel button, which also clears the modified flag, instead
    // of the dialog's own reject.
    if (event->key() == Qt::Key_Escape) {
        ui::guarded([this] { AnulujClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_Nowy_sprzet::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press has already moved the focus, which laid the list over the field. A right click
        // opens the field's own menu, not the list.
        if (watched == samochod && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The list is normally up already through the focus. It is missing when the field had
            // the focus before, and then it has to be shown before it can drop down.
            if (!cmb_samochod->isVisible())
                showVehicleList();
            cmb_samochod->showPopup();
            // The press ends here, so the field now hidden under the list does not start placing
            // its cursor.
            return true;
        }
        break;
    case QEvent::Enter:
        // The panel under the mouse gets both style flags and the other one loses them. Entering
        // the group around them leaves both panels with the first flag only. The event itself goes
        // on to the normal handling.
        if (watched == Przypominaj_przeglad || watched == przypominaj_OC) {
            for (QLabel* p : {Przypominaj_przeglad, przypominaj_OC})
                core::setFontStyle(p, p == watched, p == watched);
        } else if (watched == GroupBox2) {
            for (QLabel* p : {Przypominaj_przeglad, przypominaj_OC})
                core::setFontStyle(p, true, false);
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Nowy_sprzet::fieldEntered(QWidget* w)
{
    if (w == samochod) {
        // The text field is not coloured: it gives way to the list as soon as it gets the focus.
        showVehicleList();
        return;
    }
    // The status's edit holds the focus for its combo, so the combo's paint both.
    if (w == cmb_typ || w == cmb_status) {
        // A field marked red by the save's check takes its normal colour back.
        for (QWidget* field : w == cmb_typ ? QList<QWidget*>{cmb_typ} : QList<QWidget*>{cmb_status, cmb_status->lineEdit()})
            core::paintBase(field, QApplication::palette(field).color(QPalette::Base));
        paintCaption(w, captionActive);
        return;
    }
    if (w == Uwagi)
        core::paintBase(Uwagi, palette().color(QPalette::ToolTipBase));
    else if (qobject_cast<QLineEdit*>(w) || w == Ilosc)
        core::paintBase(w, core::entryColour);
    paintCaption(w, captionActive);
}

void TF_Nowy_sprzet::fieldLeft(QWidget* w)
{
    // Leaving the list takes the chosen vehicle into the text field and swaps the two back.
    if (w == cmb_samochod) {
        hideVehicleList();
        return;
    }
    // The kind and the status are missing here because entering them only restores their normal
    // base; just their captions change back.
    if (w == Uwagi || qobject_cast<QLineEdit*>(w) || w == Ilosc)
        core::paintBase(w, Qt::white);
    paintCaption(w, captionNormal);
}

// --- Openers -------------------------------------------------------------------------------------

void openEquipmentCard(core::MainContext& context, QWidget* owner, int itemId, const QString& listItem)
{
    // The card lives on the stack for the length of the dialog. An exception while loading goes on
    // to the caller, before anything is shown.
    TF_Nowy_sprzet card(context, owner);
    if (card.Laduj_sprzet(itemId, listItem))
        ui::runModal(&card);
}

void openNewEquipmentCard(core::MainContext& context, QWidget* owner, int kind)
{
    TF_Nowy_sprzet card(context, owner);
    card.Nowy_sprzet(kind);
    // Laduj_sprzet fetches the vehicle list itself, while Nowy_sprzet does not, so a new card
    // needs this call before it is shown.
    card.fillVehicles();
    ui::runModal(&card);
}

} // namespace vorn::equipment
