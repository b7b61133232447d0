/*
 * Runs the dialog card on which one action is viewed, entered, saved and printed. An opener sets
 * flaga, id and Item before the card is shown, and the first show starts FormActivate. For a new
 * action it fills in the current day and time, and for a stored one it starts a timer whose
 * handler reads the row and its two lists. After that load, shown_ holds what the fields
 * contained, and save() sends it along with the current values so that the differences can be
 * found. After a commit the card is refilled from the stored row and the actions page's list row
 * is brought into line.
 */
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/core/names.h"

#include "main/actions/A_Akcje.h"
#include "main/core/context.h"
#include "main/core/wyglad.h"
#include "main/core/formats.h"
#include "main/core/listrules.h"
#include "main/core/printout.h"
#include "main/core/registry.h"
#include "main/core/terminy.h"
#include "platform/ui/userchoice.h"
#include "main/core/Unit_rozne_funkcje.h"
#include "platform/base/clock.h"
#include "platform/shell/viewer.h"
#include "platform/text/dates.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace vorn::actions {

// Points to the card constructed last, and goes back to null when that card is destroyed.
TF_Nowa_Akcja* F_Nowa_Akcja = nullptr;

namespace {

const QString viewCaption = QStringLiteral(" Podgląd akcji - wyjazdu...");
const QString newCaption = QStringLiteral(" Nowa akcja - wyjazd...");
const QString missingTitle = QStringLiteral("Wypełnij pola...");
const QString missingText = QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste");

} // namespace

// The signals are connected last, so the empty times and today's dates set here do not count as
// edits. Which action the card is for is not known yet: flaga and id are set by the opener after
// construction and read when the card is shown.
TF_Nowa_Akcja::TF_Nowa_Akcja(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    core::useProgramFormats(this);
    resize(775, 617);
    setSizeGripEnabled(false);
    F_Nowa_Akcja = this;

    // With NoInsert a typed text does not become an entry of the drop-down, so the lists hold just
    // what refill() or the opener put there.
    cmb_Interwencje->setInsertPolicy(QComboBox::NoInsert);
    cmb_Interwencje->lineEdit()->setMaxLength(150);
    // A kind added or deleted in the dictionaries window reaches the open card.
    connect(&ctx_, &core::MainContext::listChanged, this, [this](core::Lista which) {
        // Changes of other lists are ignored here. Surnames and towns are read again by
        // refillLists() instead, when the card returns from another window.
        if (which == core::Lista::rodzaje_akcji)
            refill(cmb_Interwencje, core::Lista::rodzaje_akcji);
    });
    cmb_czlonkowie->setInsertPolicy(QComboBox::NoInsert);
    cmb_czlonkowie->lineEdit()->setMaxLength(150);
    miejsce->setInsertPolicy(QComboBox::NoInsert);
    miejsce->lineEdit()->setMaxLength(100);
    // emptyTime stands for a time not given. Pola_nieuzupelnione() treats it like a blank field,
    // and godzExit() puts it back when the typed text is not usable.
    godz_wyjazdu->setText(emptyTime);
    godz_przyjazdu->setText(emptyTime);
    for (QLineEdit* time : {godz_wyjazdu, godz_przyjazdu})
        time->setMaxLength(8);
    ui::limitText(Uwagi, 0, ui::textColumnBytes);
    const QDate today = clock::today();
    D_wyjazd->setDate(today);
    D_przyjazd->setDate(today);

    // Columns 0 and 1 hold the ids: first the row's own, then that of the member or item it refers
    // to. They are one pixel wide, so the code can read them from the row while the user sees no
    // text.
    const int participantWidths[] = {1, 1, 300, 100, 300, 0};
    const int equipmentWidths[] = {1, 1, 250, 200, 140, 110};
    // The header's smallest section size is lowered so that the one-pixel id columns are allowed.
    for (QTreeWidget* list : {Lista_uczestnik, Lista_sprzety})
        list->header()->setMinimumSectionSize(1);
    // The father's name travels with a picked row but is not shown.
    Lista_uczestnik->setColumnHidden(5, true);
    for (int c = 0; c < 6; ++c) {
        Lista_uczestnik->setColumnWidth(c, participantWidths[c]);
        Lista_sprzety->setColumnWidth(c, equipmentWidths[c]);
    }
    Lista_uczestnik->headerItem()->setTextAlignment(3, Qt::AlignCenter);
    Lista_sprzety->headerItem()->setTextAlignment(5, Qt::AlignCenter);
    for (QTreeWidget* list : {Lista_uczestnik, Lista_sprzety}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        ui::showGridLines(list);
        core::followListRules(list, ctx_, sort_);
    }

    const auto action = [](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Menu_uczestnik = new QMenu(this);
    Menu_uczestnik->setObjectName(QStringLiteral("Menu_uczestnik"));
    nowy_uczestnik = action(Menu_uczestnik, "nowy_uczestnik", QStringLiteral("Dodaj uczestnika"));
    szczegoly_uczestnika = action(Menu_uczestnik, "szczegoly_uczestnika", QStringLiteral("Szczegóły uczestnika"));
    usun_uczestnika = action(Menu_uczestnik, "usun_uczestnika", QStringLiteral("Usuń uczestnika [Del]"));
    Menu_sprzety = new QMenu(this);
    Menu_sprzety->setObjectName(QStringLiteral("Menu_sprzety"));
    Nowy_sprzet = action(Menu_sprzety, "Nowy_sprzet", QStringLiteral("Dodaj sprzęt"));
    szczegoly_sprzetu = action(Menu_sprzety, "szczegoly_sprzetu", QStringLiteral("Szczegóły sprzętu..."));
    usun_sprzet = action(Menu_sprzety, "usun_sprzet", QStringLiteral("Usuń sprzęt [Del]"));
    // The popup menus do not offer adding or removing. The handlers stay connected, and removal is
    // still reached with the Delete key through eventFilter().
    for (QAction* hidden : {nowy_uczestnik, usun_uczestnika, Nowy_sprzet, usun_sprzet})
        hidden->setVisible(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once per start. The short delay returns control to the event loop, so the card can
    // appear before the database reads begin.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);

    // Maps each field to the label that names it as buddy in the form. paintCaption() looks the
    // label up here, so a field without such a label simply gets no caption colour.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy())
            captions_.insert(label->buddy(), label);
    connectControls();
    czy_zmieniono = false;
}

TF_Nowa_Akcja::~TF_Nowa_Akcja()
{
    // Another card constructed later may have taken the pointer over; it is cleared only when it
    // still means this card.
    if (F_Nowa_Akcja == this)
        F_Nowa_Akcja = nullptr;
}

void TF_Nowa_Akcja::connectControls()
{
    for (QComboBox* c : {cmb_Interwencje, miejsce, cmb_czlonkowie})
        ui::onListChosen(c, [this] { changed(); });
    // textChanged also fires when the program sets a text, so code that fills these fields has to
    // reset or restore czy_zmieniono afterwards. The remarks and the record number are not
    // connected, and gather() does not collect them either.
    for (QLineEdit* e : {godz_wyjazdu, godz_przyjazdu, Adres, miejsce_zd, godz, min})
        connect(e, &QLineEdit::textChanged, this, &TF_Nowa_Akcja::changed);
    // Only the user's pick sets a day: a browse of the calendar, a refused key or a fill sets none.
    for (QDateEdit* d : {D_wyjazd, D_przyjazd})
        core::onDayPicked(d, [this, d] { dayChosen(d); });

    // The member pointer is captured by value because the connection outlives this function; a
    // reference to fn would dangle by the time of the click.
    const auto handler = [this](QAbstractButton* b, void (TF_Nowa_Akcja::*fn)()) {
        connect(b, &QAbstractButton::clicked, this, [this, fn] { ui::guarded([&] { (this->*fn)(); }); });
    };
    handler(Zapisz, &TF_Nowa_Akcja::ZapiszClick);
    handler(Drukuj, &TF_Nowa_Akcja::DrukujClick);
    handler(Anuluj, &TF_Nowa_Akcja::AnulujClick);
    handler(pomoc, &TF_Nowa_Akcja::pomocClick);
    handler(Mapa, &TF_Nowa_Akcja::MapaClick);
    handler(Ukryj1, &TF_Nowa_Akcja::Ukryj1Click);
    const auto item = [this](QAction* a, void (TF_Nowa_Akcja::*fn)()) {
        connect(a, &QAction::triggered, this, [this, fn] { ui::guarded([&] { (this->*fn)(); }); });
    };
    item(nowy_uczestnik, &TF_Nowa_Akcja::nowy_uczestnikClick);
    item(szczegoly_uczestnika, &TF_Nowa_Akcja::szczegoly_uczestnikaClick);
    item(usun_uczestnika, &TF_Nowa_Akcja::usun_uczestnikaClick);
    item(Nowy_sprzet, &TF_Nowa_Akcja::Nowy_sprzetClick);
    item(szczegoly_sprzetu, &TF_Nowa_Akcja::szczegoly_sprzetuClick);
    item(usun_sprzet, &TF_Nowa_Akcja::usun_sprzetClick);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });
    connect(Lista_uczestnik, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPopup(Menu_uczestnik, Lista_uczestnik, at); });
    connect(Lista_sprzety, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPopup(Menu_sprzety, Lista_sprzety, at); });
    // One handler serves both lists and sets the state of all four commands, whichever list the
    // selection changed in.
    for (QTreeWidget* list : {Lista_uczestnik, Lista_sprzety})
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] {
            szczegoly_uczestnika->setEnabled(selectedRow(Lista_uczestnik));
            usun_uczestnika->setEnabled(selectedRow(Lista_uczestnik));
            szczegoly_sprzetu->setEnabled(selectedRow(Lista_sprzety));
            usun_sprzet->setEnabled(selectedRow(Lista_sprzety));
        });

    // The filter sits on the lists themselves, as they hold the keyboard focus and receive the
    // Delete key.
    for (QWidget* w : {static_cast<QWidget*>(Lista_uczestnik), static_cast<QWidget*>(Lista_sprzety)})
        w->installEventFilter(this);
    // The casts give the braces one common type, which the loop needs to deduce its list.
    for (QWidget* w : {static_cast<QWidget*>(godz_wyjazdu), static_cast<QWidget*>(godz_przyjazdu),
                       static_cast<QWidget*>(Adres), static_cast<QWidget*>(miejsce_zd), static_cast<QWidget*>(godz),
                       static_cast<QWidget*>(min), static_cast<QWidget*>(cmb_Interwencje),
                       static_cast<QWidget*>(cmb_czlonkowie), static_cast<QWidget*>(miejsce),
                       static_cast<QWidget*>(Nr_ewidencyjny_akcji)})
        ui::onEnterLeave(w, [this, w] { fieldEntered(w); }, [this, w] { fieldLeft(w); });
}

// The flag tells DrukujClick() whether to save before printing. What a save writes does not depend
// on it, but on comparing the values with shown_.
void TF_Nowa_Akcja::changed()
{
    czy_zmieniono = true;
}

// The unset mark has to go before the recount, because Oblicz_godziny() asks chosenDay(), which
// gives no date while the mark is set.
void TF_Nowa_Akcja::dayChosen(QDateEdit* picker)
{
    (picker == D_wyjazd ? departureUnset_ : arrivalUnset_) = false;
    changed();
    ui::guarded([this] { Oblicz_godziny(); });
}

// A date field always displays some day, even when the stored row has none. The two unset flags
// keep that difference, and callers get a null date for a day that was merely offered.
QDate TF_Nowa_Akcja::chosenDay(const QDateEdit* picker) const
{
    return (picker == D_wyjazd ? departureUnset_ : arrivalUnset_) ? QDate() : picker->date();
}

// --- Activation and loading ----------------------------------------------------------------------

void TF_Nowa_Akcja::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored, and must not start a load.
    if (event->spontaneous())
        return;
    if (!activated_) {
        // Set before the call, so the activation runs once in the card's life even if it fails. A
        // second run on a new card would overwrite the entered times with the current one.
        activated_ = true;
        ui::guarded([this] { FormActivate(); });
    }
}

void TF_Nowa_Akcja::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimizing hides the window spontaneously and keeps the modified flag. A hide made by the
    // program, such as closing the card, clears it.
    if (!event->spontaneous())
        czy_zmieniono = false;
}

void TF_Nowa_Akcja::refill(QComboBox* combo, core::Lista list)
{
    // A refill is no edit of the card's: the text shown stays, and with the combo's signals held
    // the modified flag does too.
    const QString shown = combo->currentText();
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(ctx_.lista(list));
    // findText() gives -1 for a text missing from the new list, which leaves no entry selected and
    // empties the field. The text is therefore put back after this step; in the reverse order a
    // typed kind or town would be lost.
    combo->setCurrentIndex(combo->findText(shown));
    combo->setEditText(shown);
}

void TF_Nowa_Akcja::refillLists()
{
    // Kinds are filled just when the combo is empty, since openAction() may have filled it already
    // and the listChanged connection keeps it current. The other two lists are read again on each
    // call.
    if (cmb_Interwencje->count() == 0)
        refill(cmb_Interwencje, core::Lista::rodzaje_akcji);
    refill(cmb_czlonkowie, core::Lista::nazwisk);
    refill(miejsce, core::Lista::miast);
}

void TF_Nowa_Akcja::FormActivate()
{
    refillLists();
    // Any flaga other than "0" means a stored action. This branch only prepares the card and
    // leaves the reading to Timer1Timer(), with the group boxes hidden and the wait cursor held in
    // loading_ until then.
    if (flaga != QLatin1String("0")) {
        loading_ = std::make_unique<ui::WaitCursor>();
        setWindowTitle(viewCaption);
        Drukuj->setEnabled(true);
        Mapa->setEnabled(true);
        czy_zmieniono = false;
        GroupBox1->hide();
        grupa_sprzet->hide();
        Timer1->start();
        return;
    }
    const QDate today = clock::today();
    D_wyjazd->setDate(today);
    D_przyjazd->setDate(today);
    const QString now = text::hourMinuteText(clock::now().time()).left(5);
    // Departure and arrival start at the same moment. Setting the text leaves the field
    // unmodified, so passing through it does not make godzExit() count a duration; save() does
    // that if the hours are still blank.
    godz_wyjazdu->setText(now);
    godz_przyjazdu->setText(now);
    Drukuj->setEnabled(false);
    Mapa->setEnabled(false);
    setWindowTitle(newCaption);
    panel_caption->setText(newCaption);
    Ost_Edycja->clear();
    // Cleared last, because setting the times above has raised it through textChanged.
    czy_zmieniono = false;
}

void TF_Nowa_Akcja::Timer1Timer()
{
    Timer1->stop();
    // Whatever fails below, the card ends up whole and the cursor normal.
    struct Finish
    {
        TF_Nowa_Akcja* card;
        ~Finish()
        {
            // The destructor runs on each way out, also when a read throws. The flag is cleared
            // after the fields were filled, since filling raises it, and the snapshot is taken
            // last so that it holds what the load left in the card.
            card->GroupBox1->show();
            card->grupa_sprzet->show();
            card->czy_zmieniono = false;
            card->loading_.reset();
            // What a save compares the card with.
            card->shown_ = card->gather();
        }
    } finish{this};

    // When no row is found, the kind, place, town and number given by the opener stay as they are.
    // The first three are not read here in any case.
    if (const std::optional<StoredAction> a = readAction(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt())) {
        // An invalid result means the stored text gave no day. The picker still displays one, so
        // the flag makes chosenDay() report none and the offered day is not taken for the user's
        // choice.
        departureUnset_ = !core::offerStoredDay(D_wyjazd, a->Data_wyjazdu).isValid();
        arrivalUnset_ = !core::offerStoredDay(D_przyjazd, a->Data_przyjazdu).isValid();
        godz_wyjazdu->setText(a->Godz_wyjazdu);
        godz_przyjazdu->setText(a->Godz_przyjazdu);
        // The duration as stored, for as long as a moment is missing to count it from.
        godz->setText(a->Suma_Godzin);
        min->setText(a->Suma_Minut);
        cmb_czlonkowie->setEditText(a->Dowodca);
        Adres->setText(a->Adres_zdarzenia);
        showNotes(a->Nr_ewidencyjny_akcji, a->Uwagi, a->Ost_Edit);
    }
    panel_caption->setText(QStringLiteral("Podgląd akcji - wyjazdu..."));
    // A stored time that is no time of day is reported, and the lists still load.
    ui::guarded([this] { Oblicz_godziny(); });
    laduj_Uczestnikow();
    laduj_Sprzety();
}

void TF_Nowa_Akcja::laduj_Uczestnikow()
{
    showParticipants(readParticipants(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt()));
}

void TF_Nowa_Akcja::laduj_Sprzety()
{
    showEquipment(readEquipment(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt()));
}

// Replaces the whole list, including added rows that have no id yet. After a save it may therefore
// run only once those rows are stored.
void TF_Nowa_Akcja::showParticipants(const QList<Uczestnik>& rows)
{
    Lista_uczestnik->setUpdatesEnabled(false);
    Lista_uczestnik->clear();
    for (const Uczestnik& u : rows) {
        // Five texts are given for six columns, so the hidden last column stays empty for a stored
        // participant and participants() reads an empty string from it.
        auto* item = new QTreeWidgetItem(Lista_uczestnik, QStringList{u.id, u.id_czlonek, u.Nazwisko_Imie, u.Urodzony,
                                                                      u.Funkcja});
        item->setTextAlignment(3, Qt::AlignCenter);
    }
    Lista_uczestnik->setUpdatesEnabled(true);
    numberGroups();
}

void TF_Nowa_Akcja::showEquipment(const QList<Sprzet>& rows)
{
    Lista_sprzety->setUpdatesEnabled(false);
    Lista_sprzety->clear();
    for (const Sprzet& s : rows) {
        auto* item = new QTreeWidgetItem(Lista_sprzety, QStringList{s.id, s.id_sprzet, s.Nazwa, s.Typ, s.Model,
                                                                    s.Nr_rejestracyjny});
        item->setTextAlignment(5, Qt::AlignCenter);
    }
    Lista_sprzety->setUpdatesEnabled(true);
    numberGroups();
}

// Sets both titles from the rows now in the lists, so it has to be called after a row is added or
// removed, not before.
void TF_Nowa_Akcja::numberGroups()
{
    GroupBox2->setTitle(QStringLiteral(" Uczestnicy akcji: [") + QString::number(Lista_uczestnik->topLevelItemCount()) +
                        QLatin1Char(']'));
    grupa_sprzet->setTitle(QStringLiteral("  Sprzęt : [") + QString::number(Lista_sprzety->topLevelItemCount()) +
                           QLatin1Char(']'));
}

// --- Duration and required fields -----------------------------------------------------------------

void TF_Nowa_Akcja::Oblicz_godziny()
{
    const std::optional<Duration> d = computeDuration(chosenDay(D_wyjazd), godz_wyjazdu->text(),
                                                      chosenDay(D_przyjazd), godz_przyjazdu->text());
    // Without a result the hours and minutes keep what they show, which for a stored action is the
    // duration read from its row.
    if (!d)
        return;
    godz->setText(QString::number(d->godz));
    min->setText(QString::number(d->min));
}

void TF_Nowa_Akcja::godzExit(QLineEdit* field)
{
    // Only a time its user typed: a stored one passed through stays as stored, and so does the
    // duration shown beside it.
    if (!field->isModified())
        return;
    // setText() clears this mark and typing sets it. Clearing it here means that leaving the field
    // again without typing counts nothing.
    field->setModified(false);
    // Unusable text is replaced with emptyTime and the shown duration stays. The field then counts
    // as not filled in when the save checks it.
    if (timeFieldHoldsNumbers(field->text()))
        Oblicz_godziny();
    else
        field->setText(emptyTime);
}

bool TF_Nowa_Akcja::Pola_nieuzupelnione()
{
    // Only what the save writes: a field another program stored empty, read-only here or left as
    // it was, stops no save of what this user did change.
    SaveRequest request;
    // The request is built from the same flaga, gather() and shown_ that save() uses, so the check
    // and the save agree on which columns are written.
    request.isNew = flaga == QLatin1String("0");
    request.values = gather();
    request.shown = shown_;
    const core::WrittenColumns written = writtenColumns(request);
    // A time is part of the moment its day makes: a day this user set needs its time as much as a
    // time written does.
    const auto emptyTimeField = [](const QLineEdit* time) {
        return time->text() == emptyTime || time->text().trimmed().isEmpty();
    };
    // Each entry holds a field, the columns whose writing makes it required, and whether it is
    // empty now. If a stored action lacks a departure time and the user picks a new departure day,
    // Data_wyjazdu is written, so godz_wyjazdu is reported although the time itself was not
    // touched.
    const std::tuple<QWidget*, QStringList, bool> fields[] = {
        {cmb_Interwencje, {QStringLiteral("Rodzaj_akcji")}, cmb_Interwencje->currentText().trimmed().isEmpty()},
        {miejsce, {QStringLiteral("Miasto")}, miejsce->currentText().trimmed().isEmpty()},
        {miejsce_zd, {QStringLiteral("Lokalizacja")}, miejsce_zd->text().trimmed().isEmpty()},
        {godz_wyjazdu, {QStringLiteral("Godz_wyjazdu"), QStringLiteral("Data_wyjazdu")}, emptyTimeField(godz_wyjazdu)},
        {godz_przyjazdu, {QStringLiteral("Godz_przyjazdu"), QStringLiteral("Data_przyjazdu")},
         emptyTimeField(godz_przyjazdu)},
    };
    bool any = false;
    for (const auto& [field, columns, empty] : fields) {
        const bool missing =
            empty && std::any_of(columns.cbegin(), columns.cend(), [&](const QString& c) { return written.has(c); });
        if (missing)
            paintMissing(field, true);
        // The loop does not stop at the first gap, so one attempt marks all missing fields.
        // Nothing here removes a mark; the red goes when the user enters the field.
        any = any || missing;
    }
    return any;
}

bool TF_Nowa_Akcja::markedMissing(const QWidget* field) const
{
    return missing_.value(field, false);
}

void TF_Nowa_Akcja::paintMissing(QWidget* field, bool missing)
{
    missing_[field] = missing;
    // A combo's text area is its inner line edit, so the colour goes there, while the mark in
    // missing_ is kept under the combo itself.
    QWidget* target = field;
    if (auto* combo = qobject_cast<QComboBox*>(field))
        target = combo->lineEdit();
    core::paintBase(target, missing ? QColor(Qt::red) : QColor(Qt::white));
}

void TF_Nowa_Akcja::paintCaption(QWidget* field, const QColor& colour)
{
    if (QLabel* label = captions_.value(field))
        core::setTextColour(label, colour);
}

// --- Gathering ------------------------------------------------------------------------------------

QList<Uczestnik> TF_Nowa_Akcja::participants() const
{
    QList<Uczestnik> rows;
    for (int i = 0; i < Lista_uczestnik->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = Lista_uczestnik->topLevelItem(i);
        // The values are given by position, so the order of the columns and that of the
        // structure's members must stay in step. The same holds for equipment().
        rows.append(Uczestnik{r->text(0), r->text(1), r->text(2), r->text(3), r->text(4), r->text(5)});
    }
    return rows;
}

QList<Sprzet> TF_Nowa_Akcja::equipment() const
{
    QList<Sprzet> rows;
    for (int i = 0; i < Lista_sprzety->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = Lista_sprzety->topLevelItem(i);
        rows.append(Sprzet{r->text(0), r->text(1), r->text(2), r->text(3), r->text(4), r->text(5)});
    }
    return rows;
}

// Takes the values a save compares. Both the snapshot in shown_ and the new values of a request
// come from here, so an untouched field gives equal texts on both sides. The two counts are those
// of the rows in the lists, with unsaved ones included.
ActionValues TF_Nowa_Akcja::gather() const
{
    ActionValues v;
    v.Rodzaj_akcji = cmb_Interwencje->currentText();
    v.Lokalizacja = miejsce_zd->text();
    v.Miasto = miejsce->currentText();
    v.Adres_zdarzenia = Adres->text();
    v.Dowodca = cmb_czlonkowie->currentText();
    v.Data_wyjazdu = chosenDay(D_wyjazd);
    v.Godz_wyjazdu = godz_wyjazdu->text();
    v.Data_przyjazdu = chosenDay(D_przyjazd);
    v.Godz_przyjazdu = godz_przyjazdu->text();
    v.godz = godz->text();
    v.min = min->text();
    v.Uczestnikow = Lista_uczestnik->topLevelItemCount();
    v.Sprzetow = Lista_sprzety->topLevelItemCount();
    return v;
}

PrintoutData TF_Nowa_Akcja::printoutData() const
{
    PrintoutData d;
    d.Nr_ewidencyjny_akcji = Nr_ewidencyjny_akcji->text();
    d.Rodzaj_akcji = cmb_Interwencje->currentText();
    d.Lokalizacja = miejsce_zd->text();
    d.Miasto = miejsce->currentText();
    d.Adres_zdarzenia = Adres->text();
    // A day only offered is none the row holds: the printout shows none.
    d.Data_wyjazdu = chosenDay(D_wyjazd);
    d.Godz_wyjazdu = godz_wyjazdu->text();
    d.Data_przyjazdu = chosenDay(D_przyjazd);
    d.Godz_przyjazdu = godz_przyjazdu->text();
    d.Dowodca = cmb_czlonkowie->currentText();
    d.godz = godz->text();
    d.min = min->text();
    d.uczestnicy = participants();
    d.sprzety = equipment();
    return d;
}

// --- Saving ---------------------------------------------------------------------------------------

bool TF_Nowa_Akcja::save(bool printSave)
{
    const bool isNew = flaga == QLatin1String("0");
    // On a new card the hours are blank if the user accepted the offered day and time, so the
    // duration is counted now, before gather() reads it.
    if (isNew && godz->text().trimmed().isEmpty())
        Oblicz_godziny();
    SaveRequest request;
    request.isNew = isNew;
    request.id = id.toInt();
    request.values = gather();
    request.shown = shown_;
    // The rows added since the card opened, and where they stand, to give them their ids after the commit.
    QList<QTreeWidgetItem*> newParticipantRows;
    QList<QTreeWidgetItem*> newEquipmentRows;
    const QList<Uczestnik> allParticipants = participants();
    // The snapshot and the tree share their order, so index i means the same row in both. An empty
    // id marks a row that is not stored yet. The collected pointers must stay valid until the ids
    // are written back, so the lists may not be refilled before that.
    for (int i = 0; i < allParticipants.size(); ++i)
        if (allParticipants[i].id.isEmpty()) {
            newParticipantRows.append(Lista_uczestnik->topLevelItem(i));
            request.newParticipants.append(allParticipants[i]);
        }
    const QList<Sprzet> allEquipment = equipment();
    for (int i = 0; i < allEquipment.size(); ++i)
        if (allEquipment[i].id.isEmpty()) {
            newEquipmentRows.append(Lista_sprzety->topLevelItem(i));
            request.newEquipment.append(allEquipment[i]);
        }
    // A save made for printing passes no years, and the loop after the commit then has nothing to
    // add.
    if (!printSave)
        request.years = missingYears(ctx_.Lista_lat(), request.values.Data_wyjazdu, request.values.Data_przyjazdu);

    SaveResult result;
    try {
        // If this throws, the card keeps its id, flaga, shown_ and added rows, so the user can
        // correct the cause and save again.
        result = saveAction(ctx_, request);
    } catch (const IdReadError& e) {
        loading_.reset();
        ui::messageBox(this, QStringLiteral("Błąd dostępu..."), QStringLiteral("Błąd! - ") + e.text(),
                       QMessageBox::Critical);
        return false;
    } catch (const std::exception& e) {
        loading_.reset();
        ui::messageBox(this, QStringLiteral("Błąd zapisu edycji rekordu"),
                       QStringLiteral("Błąd zapisu!\r\n") + QString::fromUtf8(e.what()), QMessageBox::Critical);
        return false;
    }

    // Committed: the new rows carry their ids, so a later save does not write them again.
    for (int i = 0; i < newParticipantRows.size(); ++i)
        newParticipantRows[i]->setText(0, QString::number(result.participantIds.value(i)));
    for (int i = 0; i < newEquipmentRows.size(); ++i)
        newEquipmentRows[i]->setText(0, QString::number(result.equipmentIds.value(i)));
    // The shared list of years is extended only after the commit, so a failed save leaves it
    // unchanged.
    for (const QString& year : request.years)
        ctx_.addToLista(core::Lista::lat, year);
    id = QString::number(result.id);
    // The card now stands for a stored action. A print followed by a save thus updates the same
    // action rather than adding a second one.
    if (isNew)
        flaga = QStringLiteral("1");
    // There is no stored row to show, so the values just sent become the base for the next
    // comparison and the actions page is left alone. The ids given to the added rows above still
    // keep them from being written twice.
    if (!result.found) {
        shown_ = request.values;
        return true;
    }
    // The card, and so its printout, shows the row as stored: the counts and the duration taken from
    // the rows, and what another installation changed meanwhile. A later save writes only what
    // changes after this one.
    showStored(result);
    // Read back from the fields rather than copied from the result, so the next comparison has
    // both sides in the form the controls give.
    shown_ = gather();
    // The page's row shows the same, in its place in the list's order, and the card follows it there.
    ActionListRow row = savedListRow(result.stored, result.id);
    // The page may not exist, in which case the save is already complete without it.
    if (A_Akcje* page = actionsPage()) {
        if (isNew) {
            row.icon = kindIconByPosition(cmb_Interwencje->findText(request.values.Rodzaj_akcji));
            // Item is the row's index in the page's list, held as text. The page returns where the
            // row stands after sorting, and the next update needs that new index. An empty Item on
            // a stored action means there is no row to update.
            Item = QString::number(page->Dodaj_wiersz_akcji(row));
        } else if (!Item.isEmpty()) {
            Item = QString::number(page->Aktualizuj_wiersz_akcji(Item.toInt(), row));
        }
    }
    return true;
}

void TF_Nowa_Akcja::showNotes(const QString& number, const QString& remarks, const QString& lastEdit)
{
    // A null number leaves the one the opener passed in, while an empty one that is not null
    // clears the field. A null last edit empties its label, so no heading stands without a value.
    if (!number.isNull())
        Nr_ewidencyjny_akcji->setText(number.trimmed());
    Uwagi->setPlainText(remarks.trimmed());
    Ost_Edycja->setText(lastEdit.isNull() ? QString() : QStringLiteral("Ostatnia edycja: ") + lastEdit + QLatin1Char(' '));
}

void TF_Nowa_Akcja::showStored(const SaveResult& r)
{
    // Filling the card is no edit of the user's.
    const bool edited = czy_zmieniono;
    const ActionValues& v = r.stored;
    departureUnset_ = !core::offerStoredDay(D_wyjazd, r.departureText).isValid();
    arrivalUnset_ = !core::offerStoredDay(D_przyjazd, r.arrivalText).isValid();
    // Choosing the entry comes first because it replaces the text; the stored kind is then set and
    // stays visible even when the list no longer has it.
    cmb_Interwencje->setCurrentIndex(cmb_Interwencje->findText(v.Rodzaj_akcji));
    cmb_Interwencje->setEditText(v.Rodzaj_akcji);
    miejsce_zd->setText(v.Lokalizacja);
    miejsce->setEditText(v.Miasto);
    Adres->setText(v.Adres_zdarzenia);
    cmb_czlonkowie->setEditText(v.Dowodca);
    godz_wyjazdu->setText(v.Godz_wyjazdu);
    godz_przyjazdu->setText(v.Godz_przyjazdu);
    godz->setText(v.godz);
    min->setText(v.min);
    showNotes(r.Nr_ewidencyjny_akcji, r.Uwagi, r.Ost_Edit);
    showParticipants(r.participants);
    showEquipment(r.equipment);
    czy_zmieniono = edited;
}

bool TF_Nowa_Akcja::Zapisz_Akcje()
{
    return save(true);
}

void TF_Nowa_Akcja::ZapiszClick()
{
    if (Pola_nieuzupelnione()) {
        // "O" on the button means the panel is collapsed. It is opened first, so the user can see
        // the fields marked red.
        if (Ukryj1->text() == QLatin1String("O"))
            Ukryj1Click();
        ui::messageBox(this, missingTitle, missingText, QMessageBox::Warning);
        return;
    }
    ui::WaitCursor wait;
    if (Lista_uczestnik->topLevelItemCount() == 0) {
        // The normal cursor has to return before a box that waits for an answer.
        wait.release();
        const auto answer = ui::messageBox(
            this, QStringLiteral("Brak uczestników akcji"),
            QStringLiteral("Nie wprowadzono żadnego uczesnika akcji a to znaczy, że nie będzie można wygenerować "
                           "rozliczenia czau pracy dla tej akcji\r\nCzy chcesz wprowadzić uczestników akcji?"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            // Yes opens the picker and ends this save, so the user has to press the button again
            // after adding participants. No goes on and stores the action without any.
            nowy_uczestnikClick();
            return;
        }
    }
    // A failed save has already shown its message, and the card stays open with its contents.
    if (!save(false))
        return;
    core::registry().call(core::names::Laduj_Statystyke_wyjazdow, ctx_);
    wait.release();
    accept();
}

// --- Printing -------------------------------------------------------------------------------------

void TF_Nowa_Akcja::DrukujClick()
{
    if (Pola_nieuzupelnione()) {
        ui::messageBox(this, missingTitle, missingText, QMessageBox::Warning);
        return;
    }
    ui::WaitCursor wait;
    // Without changes the printout is made straight from the card. With changes the save comes
    // first and refills the card, so the report shows what was stored.
    if (czy_zmieniono) {
        wait.release();
        // A failed save has shown its box: no printout of what was not stored.
        if (!Zapisz_Akcje())
            return;
    }
    Generuj_Raport();
}

void TF_Nowa_Akcja::Generuj_Raport()
{
    core::showPrintout(printoutFile, actionPrintout(printoutData(), ctx_.Logo_data));
}

// --- Other commands -------------------------------------------------------------------------------

void TF_Nowa_Akcja::AnulujClick()
{
    // Closes without saving. A stored participant or piece of equipment removed through
    // deleteRow() is already gone and does not come back.
    reject();
}

void TF_Nowa_Akcja::pomocClick()
{
    shell::showHelp(QStringLiteral("Akcje.htm"), shell::HelpForm::Short, this);
}

void TF_Nowa_Akcja::returnedFromWindow()
{
    // Back from a window of ours: the shared lists again, the card's own edits and rows stay.
    refillLists();
}

void TF_Nowa_Akcja::MapaClick()
{
    // One line in the same form as the page's mapAddresses(): address "Leśna 5" and town "Kielce"
    // give "Leśna 5+Kielce".
    const QStringList addresses{Adres->text() + QLatin1Char('+') + miejsce->currentText()};
    if (core::registry().call(core::names::TF_Mapa, ctx_,
                                                                                       this, addresses))
        returnedFromWindow();
}

void TF_Nowa_Akcja::Ukryj1Click()
{
    // The button's text is the only record of the panel's state: "X" while open and "O" while
    // collapsed. ZapiszClick() reads it too, so the texts cannot be changed in one place alone.
    const bool collapse = Ukryj1->text() == QLatin1String("X");
    Ukryj1->setText(collapse ? QStringLiteral("O") : QStringLiteral("X"));
    Ukryj1->setToolTip(collapse ? QStringLiteral("Pokaż panel") : QStringLiteral("Ukryj panel"));
    // Only direct children are switched, as deeper ones follow their parent. The button itself is
    // left out, or the panel could not be opened again.
    for (QWidget* w : GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != Ukryj1)
            w->setVisible(!collapse);
}

void TF_Nowa_Akcja::openPicker(const QString& mode)
{
    // Raised before the window opens, so the card counts as changed even if nothing is picked.
    czy_zmieniono = true;
    // "U" means participants; any other mode goes to the equipment list.
    QTreeWidget* target = mode == QLatin1String("U") ? Lista_uczestnik : Lista_sprzety;
    const std::function<int(core::MainContext&, QWidget*, const QString&, QTreeWidget*)> picker =
        core::registry().routine(
            core::names::TF_Akcje_rozne);
    // With no routine registered under this name the function object is empty, and calling it
    // would throw.
    if (!picker)
        return;
    // The routine gets the list widget itself to work on. Rows it leaves without an id in column 0
    // are the ones save() sends as new.
    picker(ctx_, this, mode, target);
    numberGroups();
    returnedFromWindow();
}

void TF_Nowa_Akcja::nowy_uczestnikClick()
{
    openPicker(QStringLiteral("U"));
}

void TF_Nowa_Akcja::Nowy_sprzetClick()
{
    openPicker(QStringLiteral("S"));
}

QTreeWidgetItem* TF_Nowa_Akcja::selectedRow(QTreeWidget* list) const
{
    // The current item has the keyboard focus but need not be selected, so it counts only when it
    // is. Otherwise the first selected row is taken, and callers must expect null when there is
    // none.
    QTreeWidgetItem* current = list->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TF_Nowa_Akcja::showPopup(QMenu* menu, QTreeWidget* list, const QPoint& at)
{
    const bool selected = selectedRow(list) != nullptr;
    // Adding needs no row, so those two commands keep their state; the rest need a selected one.
    for (QAction* a : menu->actions())
        if (a != nowy_uczestnik && a != Nowy_sprzet)
            a->setEnabled(selected);
    // The position is given relative to the viewport, which starts below the header. Mapping it
    // from the list itself would place the menu too high.
    menu->popup(list->viewport()->mapToGlobal(at));
}

void TF_Nowa_Akcja::szczegoly_uczestnikaClick()
{
    // The details window needs the member's id from column 1, not the participant row's own id in
    // column 0. The equipment handler below reads the same column for its item.
    QTreeWidgetItem* row = selectedRow(Lista_uczestnik);
    if (!row)
        return;
    // No row of the members list to write back; a member deleted meanwhile takes the card's own path.
    if (core::registry().call(core::names::Edytuj_czlonka, ctx_,
                                                                            row->text(1).toInt(), QString()))
        returnedFromWindow();
}

void TF_Nowa_Akcja::szczegoly_sprzetuClick()
{
    QTreeWidgetItem* row = selectedRow(Lista_sprzety);
    if (!row)
        return;
    if (core::registry().call(core::names::edytuj_sprzetClick, ctx_,
                                                                      this, row->text(1).toInt()))
        returnedFromWindow();
}

void TF_Nowa_Akcja::deleteRow(QTreeWidget* list, const QString& question,
                              int (*deleteStored)(QSqlDatabase, const QString&, int, int), int countColumn)
{
    QTreeWidgetItem* row = selectedRow(list);
    if (!row)
        return;
    // Column 2 holds the name in both lists, so one question text fits participants and equipment
    // alike. Any answer but Yes leaves everything as it was.
    if (ui::messageBox(this, QStringLiteral("Usunięcie..."), question + row->text(2) + QLatin1Char('?'),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    czy_zmieniono = true;
    // A stored row goes at once, with the action's count, which the page's row then shows also when
    // the card was opened from elsewhere; one added since the card opened only leaves.
    if (!row->text(0).isEmpty()) {
        // The stored row is deleted before the one on the card. If the call throws, the card still
        // shows the row that could not be removed.
        const int left = deleteStored(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id.toInt(), row->text(0).toInt());
        if (A_Akcje* page = actionsPage())
            page->Ustaw_liczbe(id.toInt(), A_Akcje::Column(countColumn), left);
    }
    // Deleting the item also takes it out of its list, so the titles have to be counted after
    // this.
    delete row;
    numberGroups();
}

void TF_Nowa_Akcja::usun_uczestnikaClick()
{
    deleteRow(Lista_uczestnik, QStringLiteral("Czy napewno czcesz na stałe usunąć uczestnika akcji: "), deleteParticipant,
              A_Akcje::ColUczestnikow);
}

void TF_Nowa_Akcja::usun_sprzetClick()
{
    deleteRow(Lista_sprzety, QStringLiteral("Czy napewno czcesz usunąć sprzęt: "), deleteEquipment, A_Akcje::ColSprzetow);
}

// --- Keys and field highlighting ------------------------------------------------------------------

void TF_Nowa_Akcja::keyPressEvent(QKeyEvent* event)
{
    // F1 is handled here and goes no further. Other keys reach QDialog, which keeps its own
    // handling of Escape and Enter.
    if (event->key() == Qt::Key_F1) {
        ui::guarded([this] { pomocClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TF_Nowa_Akcja::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (watched == Lista_uczestnik) {
            ui::guarded([this] { usun_uczestnikaClick(); });
            // The key is consumed even when no row is selected; the handler then returns without
            // asking anything.
            return true;
        }
        if (watched == Lista_sprzety) {
            ui::guarded([this] { usun_sprzetClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Nowa_Akcja::fieldEntered(QWidget* w)
{
    paintCaption(w, Qt::blue);
    // Entering a combo removes its missing mark and paints it white. The four text fields get the
    // entry colour instead, which covers a red left by a failed check.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        paintMissing(combo, false);
    else if (w == godz_wyjazdu || w == godz_przyjazdu || w == Adres || w == miejsce_zd)
        core::paintBase(w, core::entryColour);
    // The hours and minutes show a frame only while they have the focus; fieldLeft() takes it off
    // again.
    if (w == godz || w == min)
        static_cast<QLineEdit*>(w)->setFrame(true);
}

void TF_Nowa_Akcja::fieldLeft(QWidget* w)
{
    paintCaption(w, Qt::black);
    if (qobject_cast<QLineEdit*>(w) && w != godz && w != min)
        core::paintBase(w, Qt::white);
    if (w == godz || w == min)
        static_cast<QLineEdit*>(w)->setFrame(false);
    // Only the two time fields are checked on leaving, and godzExit() itself ignores them unless
    // the user typed something.
    if (w == godz_wyjazdu || w == godz_przyjazdu)
        ui::guarded([&] { godzExit(static_cast<QLineEdit*>(w)); });
}

// --- Openers --------------------------------------------------------------------------------------

void openAction(core::MainContext& context, QWidget* owner, int actionId, const QString& kind, const QString& place,
                const QString& town, const QString& nr, const QString& item)
{
    TF_Nowa_Akcja card(context, owner);
    // These members have to be set before runModal(), since showing the card starts
    // FormActivate(), which branches on flaga, and the timer then reads the row by id.
    card.flaga = QStringLiteral("1");
    card.id = QString::number(actionId);
    card.Item = item;
    card.Nr_ewidencyjny_akcji->setText(nr);
    card.cmb_czlonkowie->addItems(context.Lista_nazwisk());
    card.cmb_Interwencje->addItems(context.Lista_rodzaje_akcji());
    // The kind may be missing from the list, which gives -1 and no chosen entry. The next line
    // shows its text all the same.
    card.cmb_Interwencje->setCurrentIndex(card.cmb_Interwencje->findText(kind));
    card.cmb_Interwencje->setEditText(kind);
    card.miejsce_zd->setText(place);
    // The town list is still empty here. refillLists() fills it when the card is shown and keeps
    // this text.
    card.miejsce->setEditText(town);
    ui::runModal(&card);
}

void Nowa_Akcja(core::MainContext& context, QWidget* owner)
{
    TF_Nowa_Akcja card(context, owner);
    // "0" makes the card a new action: FormActivate() fills in the current time, and save()
    // inserts a row and then changes the flag to "1".
    card.flaga = QStringLiteral("0");
    card.Ost_Edycja->clear();
    ui::runModal(&card);
}

} // namespace vorn::actions
