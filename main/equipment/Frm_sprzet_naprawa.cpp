/*
 * Shows the repair log of one item in a modal window and lets the user add, change, delete and
 * export its entries. The opener sets id_sprzet first; showing the window then starts a short
 * timer that loads the list. Editing or adding fills one shared entry panel and records the mode
 * in flaga, "1" for a change and "0" for a new entry, and OK reads that mode to choose between
 * update and insert. The list rows double as the data store: ids, exact costs and guarantee days
 * are read back from them.
 */
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "platform/sql/changes.h"

#include "listtools/Frm_Export.h"
#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/listrules.h"
#include "main/core/notatki.h"
#include "main/core/terminy.h"
#include "main/core/wyglad.h"
#include "platform/base/clock.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/guarded.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/messages.h"
#include "platform/ui/rowplace.h"
#include "platform/ui/modal.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/waitcursor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <stdexcept>

namespace vorn::equipment {

// Points to the window constructed last; the destructor clears it only if it still points to the
// window being destroyed.
TF_sprzet_naprawa* F_sprzet_naprawa = nullptr;

namespace {
// The exact cost of a row, kept beside its text.
constexpr int costRole = Qt::UserRole + 1;
// The stored guarantee day, kept even when the cell shows "-", so that an edit can write it back
// unchanged.
constexpr int guaranteeRole = Qt::UserRole + 2;

// A day of a row as the entry panel takes it; one that is no date stops with the conversion error.
QDate readDay(const QString& stored)
{
    const QDate day = core::dateFromText(stored);
    if (!day.isValid())
        throw std::runtime_error(QStringLiteral("'%1' nie jest poprawną datą").arg(stored).toStdString());
    return day;
}

} // namespace

TF_sprzet_naprawa::TF_sprzet_naprawa(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    F_sprzet_naprawa = this;
    Data_gw->setDate(clock::today());
    Data_zd->setDate(clock::today());
    Nowy->hide();
    OK->hide();
    Panel_G->hide();
    et_gw->hide();
    Data_gw->hide();
    Edytuj->setIcon(core::icon(13));
    // Column 0 carries the entry id that edit, save and delete read back, so it is kept but
    // squeezed to one pixel; the minimum section size is lowered to allow that width.
    const int widths[] = {1, 200, 80, 90, 85, 110, 240};
    Lista->header()->setMinimumSectionSize(1);
    for (int c = 0; c < 7; ++c)
        Lista->setColumnWidth(c, widths[c]);
    // With Qt's own sorting on, a row could move while fillRow is still setting its cells.
    Lista->setSortingEnabled(false);
    ui::showGridLines(Lista);
    core::followListRules(Lista, ctx_, sort);
    // Remembers that the order is now the user's; placeRow reads the flag and a reload resets it.
    connect(Lista->header(), &QHeaderView::sectionClicked, this, [this] { sortedByUser_ = true; });
    Rodzaj->setMaxLength(150);
    ui::limitText(Memo1, 0, ui::textColumnBytes);

    // Starting a running single-shot timer restarts it, so requests less than 200 ms apart end in
    // one load.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] {
        ui::guarded([&] {
            ui::WaitCursor wait;
            laduj_naprawy();
        });
    });
    // Exceptions must not leave a slot into Qt's event loop, and EdytujClick can throw through
    // readDay, so the handlers run inside ui::guarded.
    const auto handler = [this](QAbstractButton* b, void (TF_sprzet_naprawa::*fn)()) {
        connect(b, &QAbstractButton::clicked, this, [this, fn] { ui::guarded([&] { (this->*fn)(); }); });
    };
    handler(Edytuj, &TF_sprzet_naprawa::EdytujClick);
    connect(Odswiez, &QAbstractButton::clicked, this, [this] {
        ui::guarded([&] {
            ui::WaitCursor wait;
            laduj_naprawy();
        });
    });
    handler(Eksport, &TF_sprzet_naprawa::EksportClick);
    handler(Usun, &TF_sprzet_naprawa::UsunClick);
    handler(Nowy, &TF_sprzet_naprawa::NowyClick);
    handler(OK, &TF_sprzet_naprawa::OKClick);
    handler(Anuluj, &TF_sprzet_naprawa::AnulujClick);
    connect(Zamknij, &QToolButton::clicked, this, &QDialog::reject);
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this] { ui::guarded([&] { EdytujClick(); }); });
    connect(ch1, &QCheckBox::toggled, this, [this](bool on) {
        et_gw->setVisible(on);
        Data_gw->setVisible(on);
    });
    Lista->installEventFilter(this);
    ui::shadeWhileFocused(Rodzaj, core::entryColour);
    ui::shadeWhileFocused(koszt, core::entryColour);
    ui::shadeWhileFocused(Memo1, palette().color(QPalette::ToolTipBase));
}

TF_sprzet_naprawa::~TF_sprzet_naprawa()
{
    if (F_sprzet_naprawa == this)
        F_sprzet_naprawa = nullptr;
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored, and cause no reload.
void TF_sprzet_naprawa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Timer1->start();
}

// Used by both the load and the save, so a row looks the same after either. An entry with
// Czy_gwarancja 0 and a stored day shows "NIE" and "-", while the day itself stays under
// guaranteeRole.
void TF_sprzet_naprawa::fillRow(QTreeWidgetItem& row, const Repair& r)
{
    const bool gw = r.Czy_gwarancja == 1;
    const QStringList cells{QString::number(r.id), r.Rodzaj.trimmed(), r.Data_rej, costText(r.kosztGrosze),
                            gw ? QStringLiteral("TAK") : QStringLiteral("NIE"), gw ? r.Data_gwarancji : QStringLiteral("-"),
                            r.Notatka};
    for (int c = 0; c < cells.size(); ++c)
        row.setText(c, cells.at(c));
    row.setData(3, costRole, r.kosztGrosze);
    row.setData(5, guaranteeRole, r.Data_gwarancji);
    row.setTextAlignment(2, Qt::AlignCenter);
    row.setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    row.setTextAlignment(4, Qt::AlignCenter);
    row.setTextAlignment(5, Qt::AlignCenter);
}

void TF_sprzet_naprawa::laduj_naprawy()
{
    Lista->clear();
    sortedByUser_ = false;
    // The status follows what was read, also when the read fails half-way.
    struct Status
    {
        TF_sprzet_naprawa* w;
        ~Status() { w->showStatus(); }
    } status{this};
    const QList<Repair> repairs = readRepairs(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id_sprzet.toInt());
    // The tree is passed as parent, so it owns the new item and appends it, keeping the order of
    // the read.
    for (const Repair& r : repairs)
        fillRow(*new QTreeWidgetItem(Lista), r);
}

// Takes the costs from costRole rather than parsing the formatted text, and must run after each
// change to the rows.
void TF_sprzet_naprawa::showStatus()
{
    QList<qint64> costs;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i)
        costs << Lista->topLevelItem(i)->data(3, costRole).toLongLong();
    StatusBar1->setText(repairsStatus(costs));
}

// An item can stay current after it has been deselected, so both states are tested; without a
// selected row, edit and delete do nothing.
QTreeWidgetItem* TF_sprzet_naprawa::selectedRow() const
{
    QTreeWidgetItem* current = Lista->currentItem();
    return current && current->isSelected() ? current : nullptr;
}

// isHidden tells the panel's own state, whereas isVisible would also depend on the window being
// shown.
bool TF_sprzet_naprawa::panelShown() const
{
    return !Panel_G->isHidden();
}

// The list is disabled so that the user cannot move to another row while id and item still
// describe the one being edited. AnulujClick undoes this.
void TF_sprzet_naprawa::openPanel()
{
    Lista->setEnabled(false);
    ToolBar1->setEnabled(false);
    Panel_G->show();
    Rodzaj->setFocus();
}

// Both days are read before any member or field changes, so one that cannot be read leaves the
// panel closed and the previous state intact.
void TF_sprzet_naprawa::EdytujClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const bool gw = row->text(4) == QLatin1String("TAK");
    // A day that cannot be read stops the opening: no other day is shown in its place.
    const QDate registered = readDay(row->text(2));
    const QDate guarantee = gw ? readDay(row->text(5)) : QDate();
    flaga = QStringLiteral("1");
    // The picker of an entry without a guarantee still holds what the last entry left in it.
    keptGuarantee_.reset();
    if (!gw)
        keptGuarantee_ = row->data(5, guaranteeRole).toString();
    id = row->text(0);
    item = QString::number(Lista->indexOfTopLevelItem(row));
    Rodzaj->setText(row->text(1));
    koszt->setText(row->text(3).trimmed());
    Data_zd->setDate(registered);
    ch1->setChecked(gw);
    // Ticked later, the box offers today, not a day of the entry opened before.
    Data_gw->setDate(gw ? guarantee : clock::today());
    Memo1->setPlainText(row->text(6));
    // Taken only after all the fields are filled, and through the same panelEntry that OK uses, so
    // an untouched field goes through the same conversions both times and compares equal. The cost
    // comes from the row's exact value, not from its text.
    shown_ = panelEntry(row->data(3, costRole).toLongLong());
    openPanel();
}

// The cost is a parameter because its source differs: the row's stored value on opening, the
// parsed input on saving.
RepairEntry TF_sprzet_naprawa::panelEntry(qint64 cost) const
{
    RepairEntry e;
    e.Rodzaj = Rodzaj->text();
    e.kosztGrosze = cost;
    e.gwarancja = ch1->isChecked();
    // An entry that had no guarantee and still has none keeps the day it held.
    e.Data_gwarancji = !e.gwarancja && keptGuarantee_ ? *keptGuarantee_ : text::dateText(Data_gw->date());
    e.Data_rej = text::dateText(Data_zd->date());
    e.Notatka = core::notesValue(Memo1->toPlainText());
    return e;
}

// shown_ is left as it was, since OKClick uses it only when flaga is not "0".
void TF_sprzet_naprawa::NowyClick()
{
    flaga = QStringLiteral("0");
    keptGuarantee_.reset();
    id.clear();
    item.clear();
    Rodzaj->clear();
    Memo1->clear();
    koszt->setText(QStringLiteral("0,00"));
    ch1->setChecked(false);
    openPanel();
}

// A failed check returns with the panel still open and the field focused. The closing AnulujClick
// is reached only after the write and the list update, so an exception on the way also leaves the
// input in place.
void TF_sprzet_naprawa::OKClick()
{
    // The kind is checked where the save writes it: a new entry's, or one the user changed; a kind
    // another program left empty stops no save of another field.
    const bool writesKind = flaga == QLatin1String("0") || !sql::sameValue(Rodzaj->text(), shown_.Rodzaj);
    if (writesKind && Rodzaj->text().trimmed().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Wpisz rodzaj..."), QStringLiteral("Pole: [Rodzaj...] nie może być puste"),
                       QMessageBox::Information);
        Rodzaj->setFocus();
        return;
    }
    const std::optional<qint64> cost = costValue(koszt->text());
    // This tests whether a value was parsed, not whether it is zero: a cost of 0,00 passes.
    if (!cost) {
        // A cost that is no number is refused, not stored as nought; one the column cannot hold is
        // refused as too large.
        const QString field = QStringLiteral("Koszt");
        ui::messageBox(this, QStringLiteral("Błędne dane..."),
                       text::moneyFit(koszt->text()) == text::NumberFit::TooLarge
                           ? text::moneyTooLargeText(field)
                           : QStringLiteral("Wpisano błędną nienumeryczną warość w polu [") + field + QLatin1Char(']'),
                       QMessageBox::Warning);
        koszt->setFocus();
        return;
    }
    const RepairEntry e = panelEntry(*cost);
    ui::WaitCursor wait;
    if (flaga == QLatin1String("0")) {
        insertRepair(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id_sprzet.toInt(), e, clock::today());
        // The new entry has no id in the panel, so the list is read again to get its row; this
        // also drops a sort order chosen by the user.
        laduj_naprawy();
    } else {
        const SavedRepair saved =
            updateRepair(ctx_.Polacz_mysql(), ctx_.NIP_ID(), id_sprzet.toInt(), id.toInt(), shown_, e);
        // item is the row's index from when the panel opened. An index outside the list gives
        // null, and then only the status is refreshed. The row is filled from what the update
        // returned, not from the panel.
        if (QTreeWidgetItem* row = Lista->topLevelItem(item.toInt())) {
            fillRow(*row, saved.entry);
            placeRow(row, saved.order);
        }
        showStatus();
    }
    AnulujClick();
}

void TF_sprzet_naprawa::placeRow(QTreeWidgetItem* row, const QList<int>& order)
{
    // A list the user sorted by a column keeps that order; otherwise the log's own, as a reload
    // would lay it out.
    if (sortedByUser_) {
        listview::sortItems(Lista, sort);
    } else {
        // Rows compare by the position of their id in order. With order 12, 7, 9, the row with id
        // 7 has position 1 and goes after 12 (0) and before 9 (2). An id missing from order gives
        // -1 and sorts ahead of the listed ones.
        ui::moveToPlace(Lista, row, [&order](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
            return order.indexOf(a.text(0).toInt()) < order.indexOf(b.text(0).toInt());
        });
        Lista->setCurrentItem(row);
    }
    // The move may have changed the row's index, so the stored one is renewed.
    item = QString::number(Lista->indexOfTopLevelItem(row));
}

// Serves cancel, Escape and the end of a successful save alike. It leaves flaga, id and item
// alone, because both ways of opening the panel set them anew.
void TF_sprzet_naprawa::AnulujClick()
{
    Lista->setEnabled(true);
    ToolBar1->setEnabled(true);
    Panel_G->hide();
}

void TF_sprzet_naprawa::UsunClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."), QStringLiteral("Czy napewno czcesz na stałe usunąć wpis?"), 4) == 1) {
        ui::WaitCursor wait;
        // The database comes first: if the deletion throws, the row stays in the list. Deleting
        // the item afterwards also takes it out of the tree.
        deleteRepair(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(0).toInt());
        delete row;
    }
    showStatus();
}

void TF_sprzet_naprawa::EksportClick()
{
    if (Lista->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"), QMessageBox::Information);
        return;
    }
    listtools::showExportWizard(this, windowTitle(), *Lista);
    // Back from a window of ours: the log loads again, as on every activation.
    Timer1->start();
}

// QDialog would close the window on Escape at once; here the first press closes only an open
// panel, and the window goes when no panel is shown.
void TF_sprzet_naprawa::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (panelShown())
            AnulujClick();
        else
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true consumes the key, so Enter on the list does not go on to the dialog, where it
// could press a default button. Keys typed in the panel's fields are not affected.
bool TF_sprzet_naprawa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([&] { EdytujClick(); });
            return true;
        }
        if (key == Qt::Key_Delete) {
            ui::guarded([&] { UsunClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// id_sprzet must be set before the window runs, because the load started by the show event reads
// it. The window lives on the stack and is destroyed on return.
void openRepairs(core::MainContext& context, QWidget* owner, int itemId, const QString& caption)
{
    TF_sprzet_naprawa window(context, owner);
    window.id_sprzet = QString::number(itemId);
    window.setWindowTitle(caption);
    ui::runModal(&window);
}

} // namespace vorn::equipment
