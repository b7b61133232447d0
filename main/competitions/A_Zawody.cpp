/*
 * Shows competitions as rows of a list and runs the commands on them: load, open, add, delete,
 * search and print. A load turns the chosen filter into a query, collects the rows and the towns
 * found in them, and hands both over at the end, even after an error. Buttons, menu entries and
 * keys share handlers, which take the selected row where they need one. The card gets a row's
 * texts and index, and after a save gives back a row to rewrite and move into place. Column 0
 * carries the id that the card and the delete work by.
 */
#include "main/competitions/A_Zawody.h"
#include "main/core/names.h"

#include "listtools/Frm_SearchLV.h"
#include "main/competitions/Frm_Zawody.h"
#include "main/competitions/pomocnicze.h"
#include "main/core/Frm_Net_Error.h"
#include "main/core/Unit1.h"
#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/listrules.h"
#include "main/core/page.h"
#include "main/core/registry.h"
#include "platform/text/dates.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/rowplace.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <memory>

namespace vorn::competitions {
namespace {

// Set by the constructor. QPointer turns null by itself when the page is destroyed, so a card that
// outlives the page finds null here and not a dangling pointer.
QPointer<A_Zawody> page_;

// Column c takes cell c. Without the caption the loop starts at 1, so an existing row keeps the id
// it already has in column 0.
void fillItem(QTreeWidgetItem& item, const ZawodyRow& row, bool withCaption)
{
    const QStringList cells = row.cells();
    for (int c = withCaption ? 0 : 1; c < cells.size(); ++c)
        item.setText(c, cells.at(c));
    // The same four columns have centred headings, set in the constructor; change both together.
    for (int c : {5, 6, 7, 8})
        item.setTextAlignment(c, Qt::AlignCenter);
}

} // namespace

// Null before the page is made and after it is gone, so callers have to test the result.
A_Zawody* zawodyPage()
{
    return page_.data();
}

A_Zawody::A_Zawody(core::MainContext& context, QWidget* parent) : QWidget(parent), ctx_(context)
{
    // Must come first: it creates the widgets that the rest of the constructor sets up and
    // connects.
    setupUi(this);
    page_ = this;
    ToolButton22->setIcon(core::icon(42));
    edytuj_zawody->setIcon(core::icon(13));
    core::makeSearchEdit(znajdz_zawody);

    Lista_zawody->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own sorting stays off, because rows are addressed by index and naMiejsce() decides
    // where a changed or new row stands.
    Lista_zawody->setSortingEnabled(false);
    // The id columns are one pixel wide: they carry data, not meant to be seen.
    Lista_zawody->header()->setMinimumSectionSize(1);
    const int widths[] = {1, 90, 150, 150, 150, 120, 140, 70, 95, 150};
    for (int c = 0; c < 10; ++c)
        Lista_zawody->setColumnWidth(c, widths[c]);
    for (int c : {5, 6, 7, 8})
        Lista_zawody->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    ui::showGridLines(Lista_zawody);
    // Has to stay ahead of the next connection: Qt calls slots in the order they were connected,
    // and that one copies the sort state the rules leave behind.
    core::followListRules(Lista_zawody, ctx_);
    // Clicked after the rules' own sort: the order the list follows until its next load.
    connect(Lista_zawody->header(), &QHeaderView::sectionClicked, this, [this] { headerSort_ = ctx_.sort; });

    Menu_zawody = new QMenu(this);
    Menu_zawody->setObjectName(QStringLiteral("Menu_zawody"));
    const auto action = [this](const char* name, const QString& text) {
        QAction* a = Menu_zawody->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Nowe1 = action("Nowe1", QStringLiteral("Nowe"));
    Podglad1 = action("Podglad1", QStringLiteral("Podgląd"));
    Menu_zawody->addSeparator();
    Filtruj1 = action("Filtruj1", QStringLiteral("Filtruj - Odśwież"));
    SkrotyInfo1 = action("SkrotyInfo1", QStringLiteral("Skróty Info"));
    Usun1 = action("Usun1", QStringLiteral("Usuń [Del]"));
    for (QAction* hidden : {Nowe1, SkrotyInfo1, Usun1})
        hidden->setVisible(false);

    // Turns a handler into a slot that runs inside ui::guarded. The slot keeps its own copies of
    // this and the handler, as run itself ends with the constructor. It takes no arguments, so Qt
    // drops those of the signal: a double click does not pass its item on, and the handler asks
    // for the selected row.
    const auto run = [this](void (A_Zawody::*handler)()) {
        return [this, handler] { ui::guarded([&] { (this->*handler)(); }); };
    };
    connect(ToolButton22, &QToolButton::clicked, this, run(&A_Zawody::Cofnij_Pulpit1Click));
    connect(nowe_zawody, &QToolButton::clicked, this, run(&A_Zawody::nowe_zawodyClick));
    connect(Nowe1, &QAction::triggered, this, run(&A_Zawody::nowe_zawodyClick));
    connect(edytuj_zawody, &QToolButton::clicked, this, run(&A_Zawody::edytuj_zawodyClick));
    connect(Podglad1, &QAction::triggered, this, run(&A_Zawody::edytuj_zawodyClick));
    connect(Lista_zawody, &QTreeWidget::itemDoubleClicked, this, run(&A_Zawody::edytuj_zawodyClick));
    connect(odswiez_zawody, &QToolButton::clicked, this, run(&A_Zawody::odswiez_zawodyClick));
    connect(Filtruj1, &QAction::triggered, this, run(&A_Zawody::odswiez_zawodyClick));
    connect(Drukuj_zawody, &QToolButton::clicked, this, [this] {
        ui::guarded([&] { core::registry().open(core::names::drukuj_czlonkowClick, ctx_, window()); });
    });
    connect(usun_zawody, &QToolButton::clicked, this, run(&A_Zawody::usun_zawodyClick));
    connect(Usun1, &QAction::triggered, this, run(&A_Zawody::usun_zawodyClick));
    connect(SkrotyInfo1, &QAction::triggered, this, run(&A_Zawody::SkrotyInfo1Click));
    connect(ToolButton42, &QToolButton::clicked, this, [this] {
        if (core::TForm1* main = mainWindow())
            main->Zamknij1Click();
    });
    connect(r_zawody_wsz, &QRadioButton::clicked, this, run(&A_Zawody::r_zawody_wszClick));
    connect(r_zawody_wg_dat, &QRadioButton::clicked, this, run(&A_Zawody::r_zawody_wg_datClick));
    // The entries are enabled or greyed before the menu appears, so they match the selection. The
    // position comes in viewport coordinates, hence the mapping through the viewport and not the
    // list.
    connect(Lista_zawody, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Menu_zawodyPopup();
        Menu_zawody->popup(Lista_zawody->viewport()->mapToGlobal(at));
    });
    // The filter sees the keys before these widgets do, which lets eventFilter() give Enter and
    // Delete a meaning of the page's own. The casts give the braces one common type.
    for (QObject* watched : {static_cast<QObject*>(Lista_zawody), static_cast<QObject*>(znajdz_zawody),
                             static_cast<QObject*>(d_zawody_od), static_cast<QObject*>(d_zawody_do)})
        watched->installEventFilter(this);
}

A_Zawody::~A_Zawody() = default;

// The result may be null: handlers test it before calling the main window, while a card accepts it
// as an owner and is then simply a dialog without a parent.
core::TForm1* A_Zawody::mainWindow() const
{
    return core::mainWindowOf(this);
}

void A_Zawody::setStatus(int panel, const QString& text) const
{
    core::setMainStatus(this, panel, text);
}

int A_Zawody::count() const
{
    return Lista_zawody->topLevelItemCount();
}

// The year and both days are filled in whichever button is checked; period tells which of them the
// user chose.
ZawodyFilter A_Zawody::filter() const
{
    ZawodyFilter f;
    f.period = r_zawody_wg_dat->isChecked();
    f.rok = ctx_.rok_roboczy();
    f.from = core::Normalizuj_date(text::dateText(d_zawody_od->date()));
    f.to = core::Normalizuj_date(text::dateText(d_zawody_do->date()));
    return f;
}

void A_Zawody::Zaladuj_Zawody(QProgressBar* progress)
{
    ui::WaitCursor wait;
    // Built before events are processed below, so the whole load works with the filter as it was
    // at the start.
    const Statement query = zawodyQuery(ctx_.NIP_ID(), filter());
    if (progress)
        progress->setValue(0);
    // Painting stays off until the end of the load, so the list is redrawn once and not for each
    // change.
    Lista_zawody->setUpdatesEnabled(false);
    Lista_zawody->clear();
    // Fresh rows stand in the query's order, so an earlier header click no longer describes the
    // list and naMiejsce() must go back to date and id.
    headerSort_.reset();

    core::TForm1* main = mainWindow();
    QWidget* panel = main && progress == main->Progress() ? main->Panel_Progress() : nullptr;
    if (panel) {
        if (auto* caption = panel->findChild<QLabel*>())
            caption->setText(QStringLiteral("Ładowanie współzawodnictw. Proszę czekać..."));
        panel->show();
        panel->repaint();
        // Lets the panel appear before the read blocks the thread. User input is held back, so a
        // click cannot start a second load inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    QStringList towns = ctx_.Lista_miast();
    // The set holds the same towns as the list, for a quick test of whether a row's town is
    // already known.
    QSet<QString> listed(towns.cbegin(), towns.cend());
    bool townsChanged = false;
    // These items have no parent yet; the tree takes ownership when they are added in one go after
    // the read.
    QList<QTreeWidgetItem*> items;
    // Stays null as long as nothing fails; the test below asks for null and not for empty, so an
    // error without a text is still reported.
    QString failure;
    try {
        readZawody(ctx_.Polacz_mysql(), query, [&](const ZawodyRow& row, int found) {
            auto* item = new QTreeWidgetItem;
            fillItem(*item, row, true);
            items.append(item);
            // The call stands left of the || on purpose. With the operands swapped, the first new
            // town would make the flag true and addTown() would be skipped for all later rows.
            townsChanged = addTown(towns, listed, row) || townsChanged;
            core::showLoadProgress(progress, int(items.size()), found);
        });
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Also after an error: the rows read so far and their towns.
    Lista_zawody->addTopLevelItems(items);
    if (townsChanged)
        ctx_.setLista(core::Lista::miast, towns);
    // A failed load says so while its panel still stands, then ends as any other.
    if (!failure.isNull()) {
        // Gives the normal cursor back before a box waits for the user.
        wait.release();
        core::showNetError(ctx_, window(), QStringLiteral("1"), failure);
    }

    Lista_zawody->setUpdatesEnabled(true);
    if (progress)
        progress->setValue(0);
    if (panel)
        panel->hide();
}

void A_Zawody::odswiez_zawodyClick()
{
    core::TForm1* main = mainWindow();
    Zaladuj_Zawody(main ? main->Progress() : nullptr);
    // Counts the rows in the list, so after a failed load it is the number read before the error.
    setStatus(2, QStringLiteral("Wszystkich współzawodnictw: ") + QString::number(count()));
}

void A_Zawody::Wyczysc_Lista_zawody()
{
    Lista_zawody->clear();
}

QTreeWidgetItem* A_Zawody::selectedRow() const
{
    return selectedItem(Lista_zawody);
}

void A_Zawody::edytuj_zawodyClick()
{
    QTreeWidgetItem* item = selectedRow();
    if (!item)
        return;
    ui::WaitCursor wait;
    // The card has an owner, yet it is freed when the handler ends; otherwise each opened card
    // would live as long as the main window.
    const auto card = std::make_unique<TF_Zawody>(ctx_, mainWindow());
    // Besides the row's texts the card gets its index, which it later passes to
    // Aktualizuj_wiersz() to write the saved row back.
    card->Wczytaj(wiersz(*item), Lista_zawody->indexOfTopLevelItem(item));
    wait.release();
    ui::runModal(card.get());
}

// The reverse of fillItem(): fields are filled by position, so the order of columns here must
// match the order of ZawodyRow::cells().
ZawodyRow A_Zawody::wiersz(const QTreeWidgetItem& item)
{
    return {item.text(0), item.text(1), item.text(2), item.text(3), item.text(4),
            item.text(5), item.text(6), item.text(7), item.text(8), item.text(9)};
}

void A_Zawody::nowe_zawodyClick()
{
    const auto card = std::make_unique<TF_Zawody>(ctx_, mainWindow());
    // The flag "0" makes the card ask for a new id when it is shown and insert at the save;
    // Wczytaj() sets "1" for a stored competition.
    card->flaga = QStringLiteral("0");
    ui::runModal(card.get());
}

void A_Zawody::usun_zawodyClick()
{
    QTreeWidgetItem* item = selectedRow();
    if (!item)
        return;
    // Any answer other than 1 leaves the competition alone.
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."),
                            QStringLiteral("Czy napewno czcesz na stałe usunąć współzawodnictwo?"), 4) != 1)
        return;
    ui::WaitCursor wait;
    try {
        deleteZawody(ctx_.Polacz_mysql(), ctx_.NIP_ID(), item->text(0).toInt());
    } catch (const std::exception& e) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd usuwania..."),
                       QStringLiteral("Błąd usuwania! \r\n") + QString::fromUtf8(e.what()), QMessageBox::Critical);
        // The row stays in the list, since the delete did not go through.
        return;
    }
    // Deleting the item also takes it out of the tree, so count() below is already one lower. The
    // pointer must not be used after this.
    delete item;
    setStatus(2, QStringLiteral("Zapisanych Współzawodnictw - Zawodów: ") + QString::number(count()));
}

// The days keep their values while disabled. Neither this nor the period button reloads the list;
// the choice counts from the next load.
void A_Zawody::r_zawody_wszClick()
{
    d_zawody_od->setEnabled(false);
    d_zawody_do->setEnabled(false);
}

void A_Zawody::r_zawody_wg_datClick()
{
    d_zawody_od->setEnabled(true);
    d_zawody_do->setEnabled(true);
    // From here Enter loads the list for the period, see eventFilter().
    d_zawody_od->setFocus();
}

void A_Zawody::znajdz_zawodyEnter()
{
    core::searchListPhrase(this, *Lista_zawody, znajdz_zawody->text(),
                           QStringLiteral("Nie ma czego filtrować. Lista współzawodnictw jest pusta"));
}

void A_Zawody::SkrotyInfo1Click()
{
    ui::messageBox(this, QStringLiteral("Info..."),
                   QStringLiteral("Skróty...\r\nM - Mężczyzni\r\nK - Kobiety\r\nC - Chłopcy\r\nD - Dziewczęta\r\n"),
                   QMessageBox::Information);
}

void A_Zawody::Menu_zawodyPopup()
{
    const bool selected = selectedRow() != nullptr;
    Podglad1->setEnabled(selected);
    Usun1->setEnabled(selected);
}

// The registry gets the first chance; if it opens nothing, the main window is told that Escape was
// pressed.
void A_Zawody::Cofnij_Pulpit1Click()
{
    if (core::registry().open(core::names::Cofnij_Pulpit1Click, ctx_, window()))
        return;
    if (core::TForm1* main = mainWindow())
        main->FormKeyPress(Qt::Key_Escape);
}

// An index outside the list finds no item and comes back unchanged. Otherwise the new index is
// returned: in the load's order, a row at 4 given the earliest date moves to 0, and the card must
// remember 0.
int A_Zawody::Aktualizuj_wiersz(int index, const ZawodyRow& row)
{
    QTreeWidgetItem* item = Lista_zawody->topLevelItem(index);
    if (!item)
        return index;
    fillItem(*item, row, false);
    return naMiejsce(item);
}

int A_Zawody::Dodaj_wiersz(const ZawodyRow& row)
{
    // The constructor appends the row at the end; naMiejsce() then moves it to where the order
    // wants it.
    auto* item = new QTreeWidgetItem(Lista_zawody);
    fillItem(*item, row, true);
    return naMiejsce(item);
}

int A_Zawody::naMiejsce(QTreeWidgetItem* item)
{
    // The order of the last header click, or else the load's: by the competition's date, then the id.
    return ui::moveToPlace(Lista_zawody, item, [this](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        if (headerSort_)
            return listview::compareItems(a, b, *headerSort_) < 0;
        // Dates compare as text, which follows the calendar while the year comes first. Ids
        // compare as numbers, so on one day 9 stands before 10, though as text "10" would come
        // first.
        return a.text(1) != b.text(1) ? a.text(1) < b.text(1) : a.text(0).toInt() < b.text(0).toInt();
    });
}

// Returning true ends the event here, so the widget does not react to the same key as well. Return
// and the keypad's Enter count alike. Delete is taken from the list alone; in the date and search
// fields it goes on to edit the text.
bool A_Zawody::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == Lista_zawody && enter) {
            ui::guarded([this] { edytuj_zawodyClick(); });
            return true;
        }
        if (watched == Lista_zawody && key == Qt::Key_Delete) {
            ui::guarded([this] { usun_zawodyClick(); });
            return true;
        }
        if ((watched == d_zawody_od || watched == d_zawody_do) && enter) {
            ui::guarded([this] { odswiez_zawodyClick(); });
            return true;
        }
        if (watched == znajdz_zawody && enter) {
            ui::guarded([this] { znajdz_zawodyEnter(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorn::competitions
