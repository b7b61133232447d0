/*
 * Shows one competition with its participants, checks it, saves it and prints it. A card is either
 * new (flaga "0") or filled by Wczytaj() from a list row (flaga "1"); the first FormActivate()
 * then records the fields in shown_. A save passes the present fields together with shown_, so
 * that changes can be told apart, and afterwards takes a new shown_. Two flags keep fills and
 * edits separate: filling_ silences the change handlers during a fill, and czy_zmieniono tells
 * printing whether to save first. The page's row is rewritten after a save, and Item follows its
 * index.
 */
#include "main/competitions/Frm_Zawody.h"
#include "main/core/names.h"
#include "main/core/terminy.h"
#include "platform/ui/userchoice.h"

#include "main/competitions/A_Zawody.h"
#include "main/competitions/pomocnicze.h"
#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/context.h"
#include "main/core/notatki.h"
#include "main/core/wyglad.h"
#include "main/core/formats.h"
#include "main/core/listrules.h"
#include "main/core/printout.h"
#include "main/core/registry.h"
#include "platform/base/clock.h"
#include "platform/shell/viewer.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

namespace vorn::competitions {

// The card made last; the destructor resets it only if it still points to the card being
// destroyed.
TF_Zawody* F_Zawody = nullptr;

namespace {


QString errorText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// The item equal to the text; a text the list lacks is offered as it is, so a save keeps it.
void chooseOrAdd(QComboBox* combo, const QString& text)
{
    // An empty text selects nothing, so no blank entry is added to the list.
    if (text.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    // Case counts: with "Gminny" in the list, "gminny" is not found and is added as an entry of
    // its own, so the stored spelling survives a save.
    int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

} // namespace

TF_Zawody::TF_Zawody(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    F_Zawody = this;
    core::useProgramFormats(this);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The id columns are one pixel wide: they carry data, not meant to be seen.
    Lista->header()->setMinimumSectionSize(1);
    const int widths[] = {1, 1, 350, 100};
    for (int c = 0; c < 4; ++c)
        Lista->setColumnWidth(c, widths[c]);
    Lista->headerItem()->setTextAlignment(3, Qt::AlignCenter);
    core::followListRules(Lista, ctx_, sort_);

    // What creation leaves: today, the first level and group, the towns, no time shown.
    const QDate today = clock::today();
    // The year is the first four characters of today's date text; gather() passes it on as Rok.
    rok = text::dateText(today).left(4);
    Data->setDate(today);
    cmb_szczebel->setCurrentIndex(0);
    cmb_grupa->addItems(ctx_.Lista_rodzaje_straz());
    // With no kinds in the dictionary there is no entry 0 to select.
    cmb_grupa->setCurrentIndex(cmb_grupa->count() > 0 ? 0 : -1);
    // A member kind added or deleted in the dictionaries reaches the open card; the group it shows
    // stays, and a refill is no edit of the card's.
    connect(&ctx_, &core::MainContext::listChanged, this, [this](core::Lista which) {
        if (which != core::Lista::rodzaje_straz)
            return;
        // Read before clear() drops it. chooseOrAdd() then selects it again, adding it at the end
        // if the dictionary no longer has it.
        const QString shown = cmb_grupa->currentText();
        const QSignalBlocker block(cmb_grupa);
        cmb_grupa->clear();
        cmb_grupa->addItems(ctx_.Lista_rodzaje_straz());
        chooseOrAdd(cmb_grupa, shown);
    });
    miasto->lineEdit()->setMaxLength(150);
    ui::limitText(Uwagi, 0, ui::textColumnBytes);
    fillTowns();
    miasto->setEditText(QString());
    // Both times start hidden; ticking their box or loading a row that has the time shows them.
    for (QWidget* w : {static_cast<QWidget*>(et_sztafeta), static_cast<QWidget*>(edt_sztafeta),
                       static_cast<QWidget*>(et_bojowe), static_cast<QWidget*>(edt_bojowe)})
        w->hide();

    Menu_uczestnik = new QMenu(this);
    Menu_uczestnik->setObjectName(QStringLiteral("Menu_uczestnik"));
    const auto action = [this](const char* name, const QString& text) {
        QAction* a = Menu_uczestnik->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    nowy_uczestnik2 = action("nowy_uczestnik2", QStringLiteral("Dodaj uczestnika"));
    edit_uczestnik = action("edit_uczestnik", QStringLiteral("Szczegóły uczestnika"));
    Usun_uczestnik2 = action("Usun_uczestnik2", QStringLiteral("Usuń uczestnika [Del]"));
    usun_wsz2 = action("usun_wsz2", QStringLiteral("Usuń wszystkich uczestników"));
    for (QAction* hidden : {nowy_uczestnik2, Usun_uczestnik2, usun_wsz2})
        hidden->setVisible(false);

    // As the slot takes no arguments, the checked state a signal carries is dropped; the handlers
    // read the boxes themselves.
    const auto run = [this](void (TF_Zawody::*handler)()) {
        return [this, handler] { ui::guarded([&] { (this->*handler)(); }); };
    };
    connect(Drukuj, &QPushButton::clicked, this, run(&TF_Zawody::DrukujClick));
    connect(Zapisz, &QPushButton::clicked, this, run(&TF_Zawody::ZapiszClick));
    connect(Anuluj, &QPushButton::clicked, this, run(&TF_Zawody::AnulujClick));
    connect(pomoc, &QPushButton::clicked, this, run(&TF_Zawody::pomocClick));
    connect(Ukryj1, &QToolButton::clicked, this, run(&TF_Zawody::Ukryj1Click));
    connect(odswiez, &QToolButton::clicked, this, run(&TF_Zawody::odswiezClick));
    connect(r_sztafeta, &QCheckBox::clicked, this, run(&TF_Zawody::r_sztafetaClick));
    connect(r_bojowe, &QCheckBox::clicked, this, run(&TF_Zawody::r_bojoweClick));
    connect(nowy_uczestnik2, &QAction::triggered, this, run(&TF_Zawody::nowy_uczestnikClick));
    connect(edit_uczestnik, &QAction::triggered, this, run(&TF_Zawody::edit_uczestnikClick));
    connect(Usun_uczestnik2, &QAction::triggered, this, run(&TF_Zawody::Usun_uczestnikClick));
    connect(usun_wsz2, &QAction::triggered, this, run(&TF_Zawody::usun_wszClick));
    connect(Lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Sets the entries by the selection before the menu is shown.
        Menu_uczestnikPopup();
        Menu_uczestnik->popup(Lista->viewport()->mapToGlobal(at));
    });

    // Only the user's pick sets the day: a browse of the calendar, a refused key or a fill sets none.
    core::onDayPicked(Data, [this] { dayChosen(); });
    for (QComboBox* list : {cmb_szczebel, cmb_grupa, miasto})
        ui::onListChosen(list, [this] { changed(); });
    // textChanged also fires when the program sets a text, which is why pokaz() raises filling_
    // around its work.
    for (QLineEdit* e : {miejsce, edt_sztafeta, edt_bojowe, P_karne, suma_czasow})
        connect(e, &QLineEdit::textChanged, this, &TF_Zawody::changed);
    connect(Uwagi, &QPlainTextEdit::textChanged, this, &TF_Zawody::changed);

    // Maps a field to its caption through the label's buddy, so fieldEntered() and fieldLeft() can
    // colour the caption. A field without such a label is not in the map.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy())
            captions_.insert(label->buddy(), label);
    Lista->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(Data), static_cast<QWidget*>(cmb_szczebel),
                       static_cast<QWidget*>(miasto), static_cast<QWidget*>(cmb_grupa),
                       static_cast<QWidget*>(miejsce), static_cast<QWidget*>(edt_sztafeta),
                       static_cast<QWidget*>(edt_bojowe), static_cast<QWidget*>(P_karne),
                       static_cast<QWidget*>(suma_czasow), static_cast<QWidget*>(Uwagi)})
        ui::onEnterLeave(w, [this, w] { fieldEntered(w); }, [this, w] { fieldLeft(w); });
    czy_zmieniono = false;
}

TF_Zawody::~TF_Zawody()
{
    if (F_Zawody == this)
        F_Zawody = nullptr;
}

// Raises the flag that makes DrukujClick() save before it prints; ZapiszClick() saves without
// asking it.
void TF_Zawody::changed()
{
    if (!filling_)
        czy_zmieniono = true;
}

// From now on the picker's day is the competition's date, and gather() stops handing back the
// stored text.
void TF_Zawody::dayChosen()
{
    if (filling_)
        return;
    dateUnset_ = false;
    changed();
}

// Renews the town list without losing what the user typed. The index goes to -1 first, as that
// empties the edit line, and the typed text is put back last; signals are blocked so that this
// does not look like a choice.
void TF_Zawody::fillTowns()
{
    const QString typed = miasto->currentText();
    const QSignalBlocker block(miasto);
    miasto->clear();
    miasto->addItems(ctx_.Lista_miast());
    miasto->setCurrentIndex(-1);
    miasto->setEditText(typed);
}

void TF_Zawody::setCount()
{
    GroupBox3->setTitle(QStringLiteral(" Uczestników: [") + QString::number(Lista->topLevelItemCount()) +
                        QLatin1Char(']'));
}

void TF_Zawody::wybierzGrupe(const QString& grupa)
{
    chooseOrAdd(cmb_grupa, grupa);
}

// Prepares the card for a stored competition. Notes and participants are both read before pokaz()
// touches a field, so a failed read does not leave the card half filled.
void TF_Zawody::Wczytaj(const ZawodyRow& row, int item)
{
    flaga = QStringLiteral("1");
    id = row.id;
    Item = QString::number(item);
    const int key = id.toInt();
    const QString uwagi = readUwagi(ctx_.Polacz_mysql(), ctx_.NIP_ID(), key);
    pokaz(row, uwagi, readUczestnicy(ctx_.Polacz_mysql(), ctx_.NIP_ID(), key));
}

// Serves the first fill and the refresh after a save, so each field is set anew, including those
// that must become empty.
void TF_Zawody::pokaz(const ZawodyRow& row, const QString& uwagi, const QList<Uczestnik>& uczestnicy)
{
    filling_ = true;
    // An invalid result means the stored text is no date and the picker only offers a day. The
    // text is kept in storedDate_, and gather() returns it unchanged until the user picks a day,
    // so a save does not turn the offered day into a stored one.
    const QDate date = core::offerStoredDay(Data, row.Data_zawodow);
    storedDate_ = row.Data_zawodow;
    dateUnset_ = !date.isValid();
    chooseOrAdd(cmb_szczebel, row.Szczebel);
    wybierzGrupe(row.Grupa);
    miejsce->setText(row.Miejsce);
    suma_czasow->setText(row.suma);
    miasto->setEditText(row.Miasto_zawodow);
    const std::pair<QCheckBox*, std::pair<QLabel*, QLineEdit*>> times[] = {
        {r_sztafeta, {et_sztafeta, edt_sztafeta}}, {r_bojowe, {et_bojowe, edt_bojowe}}};
    const QString values[] = {row.sztafeta, row.bojowe};
    for (int i = 0; i < 2; ++i) {
        // The value nieDotyczy means that this time does not apply: its box is cleared, its field
        // hidden and emptied, and the marker itself is never shown as a time.
        const bool applies = values[i] != nieDotyczy;
        times[i].first->setChecked(applies);
        times[i].second.first->setVisible(applies);
        times[i].second.second->setVisible(applies);
        times[i].second.second->setText(applies ? values[i] : QString());
    }
    P_karne->setText(row.P_karne);
    Uwagi->setPlainText(core::notesText(uwagi));
    // A count shown before follows the rows, also down to none.
    const bool counted = Lista->topLevelItemCount() > 0;
    Lista->clear();
    // Column 0 holds the participant's own Id and column 1 the member's; Zapisz_Zawody() takes an
    // empty column 0 as a participant not stored yet.
    for (const Uczestnik& u : uczestnicy)
        new QTreeWidgetItem(Lista, QStringList{u.Id, u.id_czlonek, u.Nazwisko_Imie, u.Urodzony});
    if (counted || !uczestnicy.isEmpty())
        setCount();
    filling_ = false;
}

// --- Activation ----------------------------------------------------------------------------------

void TF_Zawody::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns, and are no opening of the card. Later activations come through childReturned().
    if (!event->spontaneous() && !activated_)
        ui::guarded([this] { FormActivate(); });
}

void TF_Zawody::childReturned()
{
    FormActivate();
}

// Runs at the first show and after each child window. Towns and sum may have changed meanwhile and
// are renewed each time, while what belongs to the opening alone is held behind activated_.
void TF_Zawody::FormActivate()
{
    ui::WaitCursor wait;
    fillTowns();
    if (flaga == QLatin1String("0")) {
        Drukuj->setEnabled(false);
        setWindowTitle(QStringLiteral("Nowe zawody"));
        // Set once, so a sum worked out since then survives the return from a child window.
        if (!activated_)
            suma_czasow->setText(QStringLiteral("0"));
        try {
            // The number is provisional: Zapisz_Zawody() replaces it with the id the save returns.
            // If it cannot be read, the box is shown and the card stays open.
            id = QString::number(nextZawodyId(ctx_.Polacz_mysql()));
        } catch (const std::exception& e) {
            wait.release();
            ui::messageBox(this, QStringLiteral("Błąd dostępu..."), QStringLiteral("Błąd! - ") + errorText(e),
                           QMessageBox::Critical);
        }
    } else {
        setWindowTitle(QStringLiteral("Podgląd..."));
        Drukuj->setEnabled(true);
        Oblicz_czasy();
    }
    // Only the first activation forgets what the opener filled in; a child window's return keeps
    // the changes made so far.
    if (!activated_) {
        // Comes after Oblicz_czasy(), whose write to the sum field would otherwise count as an
        // edit by the user.
        czy_zmieniono = false;
        // What a save compares the card with.
        shown_ = gather();
    }
    activated_ = true;
}

// Hands the ticks, times, penalty and present sum to the free function of the same name; the
// namespace is spelled out because the member's name would hide it.
void TF_Zawody::Oblicz_czasy()
{
    const QString sum = competitions::Oblicz_czasy({r_sztafeta->isChecked(), edt_sztafeta->text(),
                                                    r_bojowe->isChecked(), edt_bojowe->text(), P_karne->text(),
                                                    suma_czasow->text()});
    // An equal text is not set again, since setText() moves the cursor to the end and drops the
    // field's undo history.
    if (sum != suma_czasow->text())
        suma_czasow->setText(sum);
}

// Unticking empties the time before the sum is worked out, so a time that is hidden is neither
// added nor saved.
void TF_Zawody::timeTicked(QCheckBox* box, QLabel* label, QLineEdit* edit)
{
    const bool ticked = box->isChecked();
    label->setVisible(ticked);
    edit->setVisible(ticked);
    if (!ticked && !edit->text().isEmpty())
        edit->clear();
    Oblicz_czasy();
}

void TF_Zawody::r_sztafetaClick()
{
    timeTicked(r_sztafeta, et_sztafeta, edt_sztafeta);
}

void TF_Zawody::r_bojoweClick()
{
    timeTicked(r_bojowe, et_bojowe, edt_bojowe);
}

// --- Saving and printing -------------------------------------------------------------------------

Zawody TF_Zawody::gather() const
{
    // Reads the whole card into one record. The same record serves the check, the save and the
    // comparison with shown_, so a field left out here would be missed by all three.
    Zawody z;
    z.id = id.toInt();
    z.Rok = rok;
    z.Miasto_zawodow = miasto->currentText();
    z.Miejsce = miejsce->text();
    // While the day is only offered, the raw stored text goes out; otherwise the picker's day
    // does, in normalised form.
    z.Data_zawodow = dateUnset_ ? storedDate_ : core::Normalizuj_date(text::dateText(Data->date()));
    z.Szczebel = cmb_szczebel->currentText();
    z.Grupa = cmb_grupa->currentText();
    z.Czy_sztafeta = r_sztafeta->isChecked();
    z.Czas_sztafeta = edt_sztafeta->text();
    z.Czy_bojowe = r_bojowe->isChecked();
    z.Czas_bojowe = edt_bojowe->text();
    z.M = mezczyzn;
    z.K = kobiet;
    z.C = chlopcow;
    z.D = dziewczat;
    z.Uwagi = core::notesValue(Uwagi->toPlainText());
    z.SUMA_czasow = suma_czasow->text();
    z.P_karne = P_karne->text();
    return z;
}

bool TF_Zawody::Sprawdz(bool unfold)
{
    // Only what the save makes the row hold: every field of a new competition; of a stored one the
    // changed fields, and a time its ticked box made apply.
    const Refusal refused = refusal(shown_, gather(), flaga == QLatin1String("0"));
    if (refused == Refusal::Town) {
        core::paintBase(miasto, Qt::red);
        // Ukryj1Click() toggles the panel, so it may be called only when the panel is hidden.
        // Printing passes false and leaves the panel folded.
        if (unfold && !Panel_glowne->isVisible())
            Ukryj1Click();
        ui::messageBox(this, QStringLiteral("Wypełnij pola..."),
                       QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste"), QMessageBox::Warning);
        return false;
    }
    if (refused == Refusal::Relay || refused == Refusal::Drill) {
        // Both times share one branch: relay selects the message and the field that gets the
        // focus.
        const bool relay = refused == Refusal::Relay;
        ui::messageBox(this, QStringLiteral("Błędne dane..."),
                       relay ? QStringLiteral("Pole: [Czas sztafety] musi być liczbą rzeczywistą")
                             : QStringLiteral("Pole: [Czas ćwiczeń bojowych] musi być liczbą rzeczywistą"),
                       QMessageBox::Warning);
        (relay ? edt_sztafeta : edt_bojowe)->setFocus();
        return false;
    }
    return true;
}

// Gives false when saveZawody() throws, after showing the error; the card and shown_ are then as
// before, so the user can try again.
bool TF_Zawody::Zapisz_Zawody()
{
    ui::WaitCursor wait;
    const bool inserting = flaga == QLatin1String("0");
    QList<Uczestnik> nowi;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = Lista->topLevelItem(i);
        // Only participants without an Id are passed on: with the Ids "12", empty and "15", nowi
        // gets one entry.
        if (row->text(0).isEmpty())
            nowi.append({QString(), row->text(1), row->text(2), row->text(3)});
    }
    const Zawody z = gather();
    SavedZawody saved;
    try {
        saved = saveZawody(ctx_.Polacz_mysql(), ctx_.NIP_ID(), z, shown_, inserting, nowi, clock::today());
    } catch (const std::exception& e) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd zapisu..."), QStringLiteral("Błąd zapisu!\r\n") + errorText(e),
                       QMessageBox::Critical);
        return false;
    }
    // For a new competition this replaces the provisional number, so later work on the card meets
    // the stored row.
    id = QString::number(saved.id);
    if (!inserting) {
        // The card shows the row as stored: the sum taken from the row, and what another
        // installation changed meanwhile. A later save writes only what changes after this one.
        if (!saved.row.id.isEmpty())
            pokaz(saved.row, saved.uwagi, saved.uczestnicy);
        else
            Laduj_Uczestnicy();
        shown_ = gather();
    } else {
        // The fields are not refilled after an insert, so the record just sent is what the card
        // shows.
        shown_ = z;
    }
    A_Zawody* page = zawodyPage();
    // The save itself has succeeded by now; without a page or a returned row there is just no list
    // row to write.
    if (!page || saved.row.id.isEmpty())
        return true;
    // The page's row shows what the row holds, another installation's changes included.
    // The row may move to its place in the list's order: the card follows it there.
    if (inserting) {
        Item = QString::number(page->Dodaj_wiersz(saved.row));
    } else {
        bool ok = false;
        const int index = Item.toInt(&ok);
        // An empty or non-numeric Item means the card belongs to no row, and the list is left
        // alone.
        if (ok && index >= 0)
            Item = QString::number(page->Aktualizuj_wiersz(index, saved.row));
    }
    return true;
}

void TF_Zawody::Laduj_Uczestnicy()
{
    // Read first and cleared afterwards, so a failed read keeps the participants on screen.
    const QList<Uczestnik> uczestnicy = readUczestnicy(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt());
    Lista->clear();
    for (const Uczestnik& u : uczestnicy)
        new QTreeWidgetItem(Lista, QStringList{u.Id, u.id_czlonek, u.Nazwisko_Imie, u.Urodzony});
    if (!uczestnicy.isEmpty())
        setCount();
}

// Collects the printout from the fields on screen, not from the database, which is why
// DrukujClick() stores pending changes first.
ZawodyArkusz TF_Zawody::arkusz() const
{
    ZawodyArkusz a;
    // A day only offered is no date of the row's: the printout shows the row's.
    a.data = gather().Data_zawodow;
    a.miasto = miasto->currentText();
    a.szczebel = cmb_szczebel->currentText();
    a.grupa = cmb_grupa->currentText();
    a.miejsce = miejsce->text();
    a.sztafeta = edt_sztafeta->text();
    a.bojowe = edt_bojowe->text();
    a.karne = P_karne->text();
    a.suma = suma_czasow->text();
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = Lista->topLevelItem(i);
        a.uczestnicy.append({row->text(0), row->text(1), row->text(2), row->text(3)});
    }
    a.uwagi = Uwagi->toPlainText();
    return a;
}

void TF_Zawody::DrukujClick()
{
    if (!Sprawdz(false))
        return;
    ui::WaitCursor wait;
    // The flag stays set: a second print saves again, writing what changed since the first. A failed
    // save has shown its box: no printout of what was not stored.
    if (czy_zmieniono && !Zapisz_Zawody())
        return;
    core::showPrintout(QStringLiteral("zawody.htm"), zawodyPrintout(ctx_.Logo_data, arkusz()));
}

// The check comes first, then the save, and the card closes only after both succeed.
void TF_Zawody::ZapiszClick()
{
    if (!Sprawdz(true))
        return;
    // A failed save keeps the card open with what it shows.
    if (!Zapisz_Zawody())
        return;
    if (A_Zawody* page = zawodyPage())
        page->odswiez_zawodyClick();
    accept();
}

void TF_Zawody::AnulujClick()
{
    reject();
}

void TF_Zawody::pomocClick()
{
    shell::showHelp(QStringLiteral("Zawody.htm"), shell::HelpForm::Short, this);
}

// Folds the panel if it is visible and unfolds it otherwise; the button's sign and hint then name
// the opposite step. Sprawdz() uses it to bring the panel back.
void TF_Zawody::Ukryj1Click()
{
    const bool fold = Panel_glowne->isVisible();
    Panel_glowne->setVisible(!fold);
    Ukryj1->setText(fold ? QStringLiteral("O") : QStringLiteral("X"));
    Ukryj1->setToolTip(fold ? QStringLiteral("Pokaż panel") : QStringLiteral("Ukryj panel"));
}

void TF_Zawody::odswiezClick()
{
    core::registry().open(core::names::RodzajeCzonkw1Click, ctx_, this);
    // Renews towns and sum; a changed list of kinds arrives separately, through the listChanged
    // connection made in the constructor.
    childReturned();
}

// --- Participants --------------------------------------------------------------------------------

QTreeWidgetItem* TF_Zawody::selectedParticipant() const
{
    return selectedItem(Lista);
}

void TF_Zawody::Menu_uczestnikPopup()
{
    const bool selected = selectedParticipant() != nullptr;
    Usun_uczestnik2->setEnabled(selected);
    edit_uczestnik->setEnabled(selected);
}

void TF_Zawody::edit_uczestnikClick()
{
    QTreeWidgetItem* row = selectedParticipant();
    if (!row)
        return;
    ui::WaitCursor wait;
    // Column 1 is the member's id; column 0 would give the participant's entry in this
    // competition.
    const int member = row->text(1).toInt();
    // A participant's row keeps name and birth date after the member is deleted, so there may be
    // no member card to open.
    if (!memberExists(ctx_.Polacz_mysql(), ctx_.NIP_ID(), member)) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Usunięty wpis"),
                       QStringLiteral("Członek OSP: ") + row->text(2) +
                           QStringLiteral(" został usunięty z bazy.\r\nZawody zachowują jego nazwisko i datę urodzenia"),
                       QMessageBox::Information);
        return;
    }
    // The wait cursor must not stay while the member card is open.
    wait.release();
    // The member card's own save then touches no row of the members list.
    core::registry().call(core::names::Edytuj_czlonka, ctx_,
                                                                          member, QString());
    childReturned();
}

void TF_Zawody::Usun_uczestnikClick()
{
    QTreeWidgetItem* row = selectedParticipant();
    if (!row)
        return;
    if (ui::messageBox(this, QStringLiteral("Usunięcie..."),
                       QStringLiteral("Czy napewno czcesz na stałe usunąć uczestnika: ") + row->text(2) +
                           QLatin1Char('?'),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    czy_zmieniono = true;
    // A stored participant is deleted at once and not at the next save, so leaving with Anuluj
    // does not bring the entry back. One without an Id exists only in the list. If the delete
    // throws, the row below is not removed.
    if (!row->text(0).isEmpty())
        deleteUczestnik(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(0).toInt());
    delete row;
    setCount();
}

void TF_Zawody::nowy_uczestnikClick()
{
    // Raised before the window opens, whether or not somebody is added, so a later print saves
    // first.
    czy_zmieniono = true;
    core::registry().call(
        core::names::TF_Akcje_rozne, ctx_, this, QStringLiteral("U2"), Lista);
    childReturned();
}

void TF_Zawody::usun_wszClick()
{
    if (ui::messageBox(this, QStringLiteral("Usunięcie..."),
                       QStringLiteral("Czy napewno czcesz na stałe usunąć wszystkich uczestników?"),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    czy_zmieniono = true;
    // The stored rows first: a failed delete leaves the list as the database holds it.
    deleteUczestnicy(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt());
    Lista->clear();
    GroupBox3->setTitle(QStringLiteral(" Uczestników: [0]"));
}

// --- Keys and focus ------------------------------------------------------------------------------

void TF_Zawody::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same way as the Anuluj button; keys not handled here go on to QDialog.
    if (event->key() == Qt::Key_Escape) {
        ui::guarded([this] { AnulujClick(); });
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ui::guarded([this] { pomocClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Delete removes a participant only when pressed in the list; in the text fields it keeps its
// normal editing use.
bool TF_Zawody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ui::guarded([this] { Usun_uczestnikClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Marks the field that has the focus: blue caption and its own background. White for the town also
// takes away the red that Sprawdz() painted. The date and the group get the caption colour alone.
void TF_Zawody::fieldEntered(QWidget* w)
{
    if (QLabel* caption = captions_.value(w))
        core::setTextColour(caption, Qt::blue);
    if (w == Uwagi)
        core::paintBase(w, palette().color(QPalette::ToolTipBase));
    else if (w == miasto || w == cmb_szczebel)
        core::paintBase(w, Qt::white);
    else if (qobject_cast<QLineEdit*>(w))
        core::paintBase(w, core::entryColour);
}

void TF_Zawody::fieldLeft(QWidget* w)
{
    if (QLabel* caption = captions_.value(w))
        core::setTextColour(caption, Qt::black);
    // The sum is left out and keeps the colour it got on entry, as do the combo boxes, which are
    // not repainted here.
    if (w == Uwagi || (qobject_cast<QLineEdit*>(w) && w != suma_czasow))
        core::paintBase(w, palette().color(QPalette::Window));
    // Leaving a time, the penalty or the sum recomputes the sum.
    if (w == edt_sztafeta || w == edt_bojowe || w == P_karne || w == suma_czasow)
        ui::guarded([this] { Oblicz_czasy(); });
}

} // namespace vorn::competitions
