/*
 * Runs the page that lists actions: it loads them, keeps the rows current, and hands chosen ones
 * to other windows or to a small map selection. Loading by filter and loading by letter both end
 * in load(), which fills Lista_akcji; from then on the rows themselves hold the data, and commands
 * read ids and texts back from their columns. Signals and filtered key presses lead to the same
 * handlers. headerSort_ remembers the last header click so that naMiejsce() can place a changed or
 * added row in the order shown.
 */
#include "main/actions/A_Akcje.h"
#include "main/core/names.h"

#include "listtools/Frm_Export.h"
#include "listtools/Frm_SearchLV.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/core/Frm_Net_Error.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/formats.h"
#include "main/core/icons.h"
#include "main/core/listrules.h"
#include "main/core/listview.h"
#include "main/core/page.h"
#include "main/core/registry.h"
#include "platform/ui/userchoice.h"
#include "platform/base/clock.h"
#include "platform/text/cp1250.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/rowplace.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QSignalBlocker>

namespace vorn::actions {
namespace {

// Set by the constructor and emptied by Qt when the page is destroyed, so actionsPage() gives null
// before and after the page's life and callers have to check.
QPointer<A_Akcje> page_;

void fillRow(QTreeWidgetItem& item, const ActionListRow& row, bool whole)
{
    // The id, number and icon are written only for a new row; an update from
    // Aktualizuj_wiersz_akcji() passes false and leaves them as loaded. The icon's index is stored
    // as data too, since a QIcon does not tell which one it is.
    if (whole) {
        item.setText(A_Akcje::ColId, row.id);
        item.setText(A_Akcje::ColNr, row.Nr_ewid);
        item.setIcon(A_Akcje::ColRodzaj, core::icon(row.icon));
        item.setData(A_Akcje::ColRodzaj, imageIndexRole, row.icon);
    }
    item.setText(A_Akcje::ColRodzaj, row.Rodzaj_akcji);
    item.setText(A_Akcje::ColWyjazd, row.wyjazd);
    item.setText(A_Akcje::ColPrzyjazd, row.przyjazd);
    item.setText(A_Akcje::ColCzas, row.czas);
    item.setText(A_Akcje::ColMiejsce, row.Lokalizacja);
    item.setText(A_Akcje::ColMiasto, row.Miasto);
    item.setText(A_Akcje::ColAdres, row.Adres);
    item.setText(A_Akcje::ColUczestnikow, row.Uczestnikow);
    item.setText(A_Akcje::ColSprzetow, row.Sprzetow);
}

// The caller owns the item until a tree takes it. The alignments repeat those the constructor
// gives the header, since a cell does not inherit them.
QTreeWidgetItem* makeItem(const ActionListRow& row)
{
    auto* item = new QTreeWidgetItem;
    fillRow(*item, row, true);
    item->setTextAlignment(A_Akcje::ColNr, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(A_Akcje::ColWyjazd, Qt::AlignCenter);
    item->setTextAlignment(A_Akcje::ColPrzyjazd, Qt::AlignCenter);
    item->setTextAlignment(A_Akcje::ColCzas, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(A_Akcje::ColUczestnikow, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(A_Akcje::ColSprzetow, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

A_Akcje* actionsPage()
{
    return page_.data();
}

A_Akcje::A_Akcje(core::MainContext& context, QWidget* parent) : QWidget(parent), ctx_(context)
{
    setupUi(this);
    page_ = this;
    core::useProgramFormats(this);
    ToolButton17->setIcon(core::icon(42));
    edytuj_akcja->setIcon(core::icon(13));
    core::makeSearchEdit(znajdz_akcje);
    const QDate today = clock::today();
    d_akcje_od->setDate(today);
    d_akcje_do->setDate(today);
    QFont bold = Lista_alf_akcje->font();
    bold.setBold(true);
    Lista_alf_akcje->setFont(bold);
    Lista_typy_akcji->setInsertPolicy(QComboBox::NoInsert);
    fillKinds();
    Lista_typy_akcji->setCurrentIndex(0);

    Lista_akcji->setSelectionMode(QAbstractItemView::SingleSelection);
    // The first column of each list is 1 pixel wide; without this the header would widen it to its
    // usual minimum. It has to come before the widths are set.
    Lista_akcji->header()->setMinimumSectionSize(1);
    Lista_Mapa->header()->setMinimumSectionSize(1);
    // One width per column, in column order: a column added up to ColSprzetow needs its entry
    // here, or the loop reads past the array.
    const int widths[] = {1, 240, 60, 115, 115, 120, 220, 200, 150, 90, 70};
    for (int c = 0; c <= ColSprzetow; ++c)
        Lista_akcji->setColumnWidth(c, widths[c]);
    for (int c : {ColNr, ColCzas, ColUczestnikow, ColSprzetow})
        Lista_akcji->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {ColWyjazd, ColPrzyjazd})
        Lista_akcji->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    ui::showGridLines(Lista_akcji);
    // Slots run in the order they were connected, so this call must stay ahead of the connect
    // below, which copies ctx_.sort after the rules have changed it.
    core::followListRules(Lista_akcji, ctx_);
    // Clicked after the rules' own sort: the order the list follows until its next load.
    connect(Lista_akcji->header(), &QHeaderView::sectionClicked, this, [this] { headerSort_ = ctx_.sort; });
    const int mapWidths[] = {1, 240, 200, 240, 250};
    for (int c = 0; c < 5; ++c)
        Lista_Mapa->setColumnWidth(c, mapWidths[c]);
    Panel_mapa->hide();
    splitter->setStretchFactor(0, 1);

    const auto action = [](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Menu_Akcje = new QMenu(this);
    Menu_Akcje->setObjectName(QStringLiteral("Menu_Akcje"));
    Nowy1 = action(Menu_Akcje, "Nowy1", QStringLiteral("Nowy"));
    Podglad1 = action(Menu_Akcje, "Podglad1", QStringLiteral("Podgląd"));
    Menu_Akcje->addSeparator();
    Dodaj_do_mapy = action(Menu_Akcje, "Dodaj_do_mapy", QStringLiteral("Dodaj akcję do mapy (Max=12)"));
    multi2 = action(Menu_Akcje, "multi2", QStringLiteral("Multi zaznaczanie akcji"));
    multi2->setCheckable(true);
    Odswiez1 = action(Menu_Akcje, "Odswiez1", QStringLiteral("Odśwież listę"));
    Usun1 = action(Menu_Akcje, "Usun1", QStringLiteral("Usuń [Del]"));
    for (QAction* hidden : {Nowy1, Dodaj_do_mapy, multi2, Usun1})
        hidden->setVisible(false);
    Menu_Mapa_down = new QMenu(this);
    Menu_Mapa_down->setObjectName(QStringLiteral("Menu_Mapa_down"));
    multi = action(Menu_Mapa_down, "multi", QStringLiteral("Multi zaznaczanie akcji"));
    multi->setCheckable(true);
    Lista_wybranych = action(Menu_Mapa_down, "Lista_wybranych", QStringLiteral("Lista wybranych akcji do mapy"));
    Pokaz_na_mapie = action(Menu_Mapa_down, "Pokaz_na_mapie", QStringLiteral("Pokaż na mapie"));
    Menu_mapa2 = new QMenu(this);
    Menu_mapa2->setObjectName(QStringLiteral("Menu_mapa2"));
    Pokaz_na_mapie2 = action(Menu_mapa2, "Pokaz_na_mapie2", QStringLiteral("Pokaż na mapie"));
    Usun_z_mapy = action(Menu_mapa2, "Usun_z_mapy", QStringLiteral("Usuń akcję [Del]"));
    Zamknij2 = action(Menu_mapa2, "Zamknij2", QStringLiteral("Zamknij"));

    // Makes a slot from a handler: the lambda takes no arguments, so Qt drops those of the signal
    // (a checked flag, or an item and a column), and one handler can serve buttons, menu entries
    // and double clicks. The member pointer is captured by value because the slot outlives this
    // constructor.
    const auto run = [this](void (A_Akcje::*handler)()) {
        return [this, handler] { ui::guarded([&] { (this->*handler)(); }); };
    };
    const auto reload = [this] { ui::guarded([this] { Zaladuj_Akcje(mainWindow() ? mainWindow()->Progress() : nullptr); }); };
    const auto newAction = [this] { ui::guarded([this] { Nowa_Akcja(ctx_, window()); }); };
    connect(ToolButton17, &QToolButton::clicked, this, [this] {
        ui::guarded([this] {
            if (core::registry().open(core::names::Cofnij_Pulpit1Click, ctx_, window()))
                return;
            // Until the desktop's own return is offered, the lighter one of Esc.
            if (core::TForm1* main = mainWindow())
                main->FormKeyPress(Qt::Key_Escape);
        });
    });
    connect(nowa_akcja2, &QToolButton::clicked, this, newAction);
    connect(Nowy1, &QAction::triggered, this, newAction);
    connect(edytuj_akcja, &QToolButton::clicked, this, run(&A_Akcje::edytuj_akcjaClick));
    connect(Podglad1, &QAction::triggered, this, run(&A_Akcje::edytuj_akcjaClick));
    connect(Lista_akcji, &QTreeWidget::itemDoubleClicked, this, run(&A_Akcje::edytuj_akcjaClick));
    connect(odswiez_akcja, &QToolButton::clicked, this, reload);
    connect(Odswiez1, &QAction::triggered, this, reload);
    // A typed kind filters as a chosen one does; only the user's own choice or typing loads.
    ui::onListChosen(Lista_typy_akcji, reload);
    connect(&ctx_, &core::MainContext::listChanged, this, [this](core::Lista which) {
        if (which == core::Lista::rodzaje_akcji)
            fillKinds();
    });
    connect(eksport_akcja, &QToolButton::clicked, this, run(&A_Akcje::eksport_akcjaClick));
    connect(szczegoly_akcji, &QToolButton::clicked, this, run(&A_Akcje::szczegoly_akcjiClick));
    connect(usun_akcja, &QToolButton::clicked, this, run(&A_Akcje::usun_akcjaClick));
    connect(Usun1, &QAction::triggered, this, run(&A_Akcje::usun_akcjaClick));
    connect(r_akcje_wsz, &QRadioButton::clicked, this, run(&A_Akcje::r_akcje_wszClick));
    connect(r_akcje_daty, &QRadioButton::clicked, this, run(&A_Akcje::r_akcje_datyClick));
    connect(Lista_alf_akcje, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ui::guarded([&] { Lista_alf_akcjeClick(item); }); });
    connect(Lista_akcji, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Menu_AkcjePopup();
        Menu_Akcje->popup(Lista_akcji->viewport()->mapToGlobal(at));
    });
    connect(Mapa, &QToolButton::clicked, this, run(&A_Akcje::MapaClick));
    connect(multi, &QAction::triggered, this, run(&A_Akcje::multiClick));
    connect(multi2, &QAction::triggered, this, run(&A_Akcje::multiClick));
    connect(Lista_wybranych, &QAction::triggered, this, run(&A_Akcje::Lista_wybranychClick));
    connect(Dodaj_do_mapy, &QAction::triggered, this, run(&A_Akcje::Dodaj_do_mapyClick));
    connect(Pokaz_na_mapie, &QAction::triggered, this, run(&A_Akcje::Pokaz_mapeClick));
    connect(Pokaz_na_mapie2, &QAction::triggered, this, run(&A_Akcje::Pokaz_mapeClick));
    connect(mapa2, &QToolButton::clicked, this, run(&A_Akcje::Pokaz_mapeClick));
    connect(Usun_z_mapy, &QAction::triggered, this, run(&A_Akcje::Usun_z_mapyClick));
    connect(Zamknij2, &QAction::triggered, this, run(&A_Akcje::Zamknij_mapaClick));
    connect(Zamknij_mapa, &QToolButton::clicked, this, run(&A_Akcje::Zamknij_mapaClick));
    connect(Lista_Mapa, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Menu_mapa2->popup(Lista_Mapa->viewport()->mapToGlobal(at)); });

    for (QObject* watched : {static_cast<QObject*>(Lista_akcji), static_cast<QObject*>(znajdz_akcje),
                             static_cast<QObject*>(Lista_Mapa), static_cast<QObject*>(d_akcje_od),
                             static_cast<QObject*>(d_akcje_do)})
        watched->installEventFilter(this);
}

A_Akcje::~A_Akcje() = default;

core::TForm1* A_Akcje::mainWindow() const
{
    return core::mainWindowOf(this);
}

void A_Akcje::setStatus(int panel, const QString& text) const
{
    core::setMainStatus(this, panel, text);
}

int A_Akcje::count() const
{
    return Lista_akcji->topLevelItemCount();
}

void A_Akcje::Wyczysc_Lista_akcji()
{
    Lista_akcji->clear();
}

// Rebuilds the kinds and puts back what was shown. Entry 0 stays entry 0. A listed kind is looked
// up by text, because its position may have changed. Typed text, or a kind that has gone, gets
// index -1 and returns as edit text, which filter() then reports as typed.
void A_Akcje::fillKinds()
{
    const int index = Lista_typy_akcji->currentIndex();
    const QString shown = Lista_typy_akcji->currentText();
    const bool chosen = index >= 0 && shown == Lista_typy_akcji->itemText(index);
    // Refilling is no choice of the user's: the list stays as loaded.
    const QSignalBlocker block(Lista_typy_akcji);
    Lista_typy_akcji->clear();
    Lista_typy_akcji->addItem(QStringLiteral("Wszystkie akcje..."));
    Lista_typy_akcji->addItems(ctx_.Lista_rodzaje_akcji());
    const int again = !chosen ? -1 : index == 0 ? 0 : Lista_typy_akcji->findText(shown, Qt::MatchExactly);
    Lista_typy_akcji->setCurrentIndex(again);
    if (again < 0)
        Lista_typy_akcji->setEditText(shown);
}

// --- Loading --------------------------------------------------------------------------------------

PageFilter A_Akcje::filter() const
{
    // kindIndex tells how to read kindText: 0 is the entry for all kinds, above 0 a listed kind,
    // and -1 a text typed by the user.
    PageFilter f;
    f.period = r_akcje_daty->isChecked();
    f.from = d_akcje_od->date();
    f.to = d_akcje_do->date();
    f.kindIndex = Lista_typy_akcji->currentIndex();
    // A text typed over a listed kind is no longer that entry.
    if (f.kindIndex >= 0 && Lista_typy_akcji->currentText() != Lista_typy_akcji->itemText(f.kindIndex))
        f.kindIndex = -1;
    f.kindText = Lista_typy_akcji->currentText();
    f.year = ctx_.rok_roboczy();
    return f;
}

void A_Akcje::Zaladuj_Akcje(QProgressBar* pasek)
{
    core::TForm1* main = mainWindow();
    // The waiting panel goes up only when the bar is the main window's own; a null or foreign bar
    // loads without it.
    load(pasek, main && pasek == main->Progress(), actionsByFilter(ctx_.NIP_ID(), filter()));
}

// Replaces the list with the query's rows. Existing items are destroyed, so no QTreeWidgetItem
// pointer may be kept across a call. Rows are gathered in `items` and added in one go, with
// sorting and repainting off; after a std::exception too, the steps below the catch switch both
// back.
void A_Akcje::load(QProgressBar* pasek, bool showPanel, const ActionQuery& query)
{
    core::TForm1* main = mainWindow();
    QWidget* panel = main ? main->Panel_Progress() : nullptr;
    if (showPanel && panel) {
        if (auto* caption = panel->findChild<QLabel*>())
            caption->setText(QStringLiteral("Ładowanie Akcji - wyjazdów. Proszę czekać..."));
        panel->show();
        panel->repaint();
        // Lets the panel be painted, yet holds back clicks and keys, which could start a second
        // load inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const bool sorting = Lista_akcji->isSortingEnabled();
    Lista_akcji->setSortingEnabled(false);
    Lista_akcji->setUpdatesEnabled(false);
    Lista_akcji->clear();
    // The fresh rows come in the query's order, so a header click made before no longer applies.
    headerSort_.reset();
    if (pasek)
        pasek->setValue(0);

    TimeSum sum;
    QStringList towns = ctx_.Lista_miast();
    bool townsChanged = false;
    QList<QTreeWidgetItem*> items;
    QString failure;
    try {
        readActions(ctx_.Polacz_mysql(), query, [&](const ActionRow& r, int found) {
            items.append(makeItem(pageRow(r)));
            // addTown() stands first so that it runs for each row; the other way round, || would
            // skip it once one town had been added.
            townsChanged = addTown(towns, r.Miasto) || townsChanged;
            sum.add(r.Suma_Godzin, r.Suma_Minut);
            core::showLoadProgress(pasek, int(items.size()), found);
        });
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Also after an error: the rows read so far, the bar back to 0, the panel away, the footer.
    Lista_akcji->addTopLevelItems(items);
    if (townsChanged)
        ctx_.setLista(core::Lista::miast, towns);
    // A failed load says so while its panel still stands, then ends as any other.
    if (!failure.isNull())
        core::showNetError(ctx_, window(), QStringLiteral("1"), failure);
    Lista_akcji->setSortingEnabled(sorting);
    Lista_akcji->setUpdatesEnabled(true);
    if (pasek)
        pasek->setValue(0);
    if (panel)
        panel->hide();
    // Both figures cover the rows that were read, so after a failure they match the part of the
    // list on show.
    setStatus(2, footerText(count(), sum));
}

void A_Akcje::Lista_alf_akcjeClick(QListWidgetItem* item)
{
    if (!item)
        return;
    ui::WaitCursor wait;
    // A letter search ignores the page's dates and kind and uses just the working year. It has no
    // bar and no panel; the wait cursor stands in.
    load(nullptr, false, actionsByLetter(ctx_.NIP_ID(), ctx_.rok_roboczy(), item->text()));
}

void A_Akcje::r_akcje_wszClick()
{
    // Only the fields change here; the period counts from the next load, when filter() reads the
    // radio button.
    d_akcje_od->setEnabled(false);
    d_akcje_do->setEnabled(false);
}

void A_Akcje::r_akcje_datyClick()
{
    d_akcje_od->setEnabled(true);
    d_akcje_do->setEnabled(true);
    d_akcje_od->setFocus();
}

// --- Commands -------------------------------------------------------------------------------------

QTreeWidgetItem* A_Akcje::selectedRow() const
{
    // In multiple selection the current row can be one that is not selected, so it counts only if
    // it is; otherwise the first selected row is taken, and null means nothing is selected.
    QTreeWidgetItem* current = Lista_akcji->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = Lista_akcji->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void A_Akcje::edytuj_akcjaClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // The row's index goes along as text, beside the id. An index is also what
    // Aktualizuj_wiersz_akcji() takes, and it holds only until rows are added, removed or moved.
    openAction(ctx_, window(), row->text(ColId).toInt(), row->text(ColRodzaj), row->text(ColMiejsce),
               row->text(ColMiasto), row->text(ColNr), QString::number(Lista_akcji->indexOfTopLevelItem(row)));
}

void A_Akcje::usun_akcjaClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."),
                            QStringLiteral("Czy napewno czcesz na stałe usunąć zaznaczoną akcję?"), 4) != 1)
        return;
    ui::WaitCursor wait;
    try {
        // The database comes before the list: if this throws, the row stays where it is.
        deleteAction(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(ColId).toInt());
    } catch (const std::exception& e) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd usuwania..."),
                       QStringLiteral("Błąd usuwania! \r\n") + QString::fromUtf8(e.what()), QMessageBox::Critical);
        return;
    }
    // Deleting the item also takes it out of the tree. The hours were summed only inside load(),
    // so the footer now gives the count alone.
    delete row;
    setStatus(2, QStringLiteral("Akcji - wyjazdów: ") + QString::number(count()));
}

void A_Akcje::eksport_akcjaClick()
{
    if (count() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"), QMessageBox::Information);
        return;
    }
    listtools::showExportWizard(window(), QStringLiteral("Lista akcji - wyjazdów"), *Lista_akcji);
}

void A_Akcje::szczegoly_akcjiClick()
{
    core::registry().open(core::names::Image7Click, ctx_, window());
}

void A_Akcje::znajdz_akcjeEnter()
{
    core::searchListPhrase(this, *Lista_akcji, znajdz_akcje->text(),
                           QStringLiteral("Nie ma czego filtrować. Lista akcji - wyjazdów jest pusta"));
}

void A_Akcje::Menu_AkcjePopup()
{
    const bool selected = selectedRow() != nullptr;
    Podglad1->setEnabled(selected);
    Usun1->setEnabled(selected);
}

bool A_Akcje::Lista_akcjiKeyPress(int key, const QString& text)
{
    // Keys other than Enter and Del go to the type-ahead on ColRodzaj, and its answer decides
    // whether the list still sees the key.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        edytuj_akcjaClick();
        return true;
    }
    if (key == Qt::Key_Delete) {
        usun_akcjaClick();
        return true;
    }
    return listview::typeAheadInList(Lista_akcji, ColRodzaj, text);
}

// --- The map's selection --------------------------------------------------------------------------

void A_Akcje::MapaClick()
{
    Menu_Mapa_down->popup(QCursor::pos());
}

void A_Akcje::multiClick()
{
    // Both menu entries show one mode, so multi_ and not the clicked entry's tick decides; Qt has
    // already flipped that tick. setChecked() does not emit triggered(), so setting both ticks
    // does not call this again.
    const bool on = !multi_;
    multi_ = on;
    Lista_akcji->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    multi->setChecked(on);
    multi2->setChecked(on);
}

void A_Akcje::showMapPanel(int height)
{
    // An open panel keeps the height the user gave it. isHidden() asks for the panel's own state,
    // so the test also works while the page itself is not on screen.
    if (!Panel_mapa->isHidden())
        return;
    Panel_mapa->show();
    const int total = splitter->height();
    // With a splitter 600 high and a height of 200 the parts get 400 and 200; qMax keeps the first
    // from going negative in a low window.
    splitter->setSizes({qMax(0, total - height), height});
}

void A_Akcje::Lista_wybranychClick()
{
    showMapPanel(height() / 3);
}

void A_Akcje::showMapCount()
{
    StatusBar2->setText(QStringLiteral("Na mapie: Akcji - wyjazdów: [") + QString::number(Lista_Mapa->topLevelItemCount()) +
                        QLatin1Char(']'));
}

void A_Akcje::Dodaj_do_mapyClick()
{
    // A change of mapLimit has to be carried into the 12 written out in this message and in the
    // menu text of Dodaj_do_mapy.
    if (Lista_Mapa->topLevelItemCount() >= mapLimit) {
        ui::messageBox(this, QStringLiteral("Osiągnięto maksimum akcji"),
                       QStringLiteral("Nie można już dodać żadnej akcji. Osiągnięto maksimum czyli 12"),
                       QMessageBox::Information);
        return;
    }
    if (!selectedRow())
        return;
    ui::WaitCursor wait;
    const auto listed = [this](const QString& id) {
        for (int i = 0; i < Lista_Mapa->topLevelItemCount(); ++i)
            if (Lista_Mapa->topLevelItem(i)->text(0) == id)
                return true;
        return false;
    };
    const auto add = [this](const QTreeWidgetItem* row) {
        // The constructor adds the row to Lista_Mapa, which then owns it. mapAddresses() relies on
        // this column order: 3 is the town, 4 the address.
        new QTreeWidgetItem(Lista_Mapa, QStringList{row->text(ColId), row->text(ColRodzaj), row->text(ColMiejsce),
                                                    row->text(ColMiasto), row->text(ColAdres)});
    };
    if (multi->isChecked()) {
        // The limit is tested for each row: with two places left and five new rows selected, the
        // two highest in the list are added. Rows already on the map are skipped and take no
        // place.
        for (int i = 0; i < count() && Lista_Mapa->topLevelItemCount() < mapLimit; ++i) {
            const QTreeWidgetItem* row = Lista_akcji->topLevelItem(i);
            if (row->isSelected() && !listed(row->text(ColId)))
                add(row);
        }
    } else {
        const QTreeWidgetItem* row = selectedRow();
        if (listed(row->text(ColId)))
            return;
        add(row);
    }
    showMapCount();
    showMapPanel(height() / 2 - 20);
}

QStringList A_Akcje::mapAddresses() const
{
    QStringList lines;
    for (int i = 0; i < Lista_Mapa->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = Lista_Mapa->topLevelItem(i);
        // Address first, then town: Polna 5 in Kielce gives "Polna 5+Kielce". A missing address
        // leaves the plus in front.
        lines << row->text(4) + QLatin1Char('+') + row->text(3);
    }
    return lines;
}

void A_Akcje::Pokaz_mapeClick()
{
    if (Lista_Mapa->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak akcji..."),
                       QStringLiteral("Nie wybrano żadnych akcji do pokazania na mapie\r\nNajpierw dodaj akcje do mapy"),
                       QMessageBox::Information);
        return;
    }
    core::registry().call(core::names::TF_Mapa, ctx_,
                                                                                   window(), mapAddresses());
}

void A_Akcje::Usun_z_mapyClick()
{
    // selectedItems() returns a list of its own, so deleting items, each of which leaves the tree,
    // does not disturb the loop. Only the map selection shrinks; the rows of Lista_akcji stay.
    qDeleteAll(Lista_Mapa->selectedItems());
    showMapCount();
}

void A_Akcje::Zamknij_mapaClick()
{
    ui::WaitCursor wait;
    multi_ = false;
    multi->setChecked(false);
    multi2->setChecked(false);
    Lista_Mapa->clear();
    Panel_mapa->hide();
}

// --- The card's write-back ------------------------------------------------------------------------

int A_Akcje::Aktualizuj_wiersz_akcji(int index, const ActionListRow& row)
{
    // An index without a row is handed back unchanged. Otherwise the row may move, since its
    // departure or sort column can have changed, and the caller has to go on with the returned
    // index.
    QTreeWidgetItem* item = Lista_akcji->topLevelItem(index);
    if (!item)
        return index;
    fillRow(*item, row, false);
    return naMiejsce(item);
}

int A_Akcje::Dodaj_wiersz_akcji(const ActionListRow& row)
{
    QTreeWidgetItem* item = makeItem(row);
    Lista_akcji->addTopLevelItem(item);
    return naMiejsce(item);
}

int A_Akcje::naMiejsce(QTreeWidgetItem* item)
{
    // The order of the last header click, or else the load's: by the departure day, then the id.
    return ui::moveToPlace(Lista_akcji, item, [this](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        if (headerSort_)
            return listview::compareItems(a, b, *headerSort_) < 0;
        // The departure text is cut at the first semicolon, leaving the day, compared as text. On
        // the same day the ids decide, as numbers: 9 comes before 10, which a text comparison
        // would turn round.
        const QString dayA = a.text(ColWyjazd).section(QLatin1Char(';'), 0, 0);
        const QString dayB = b.text(ColWyjazd).section(QLatin1Char(';'), 0, 0);
        return dayA != dayB ? dayA < dayB : a.text(ColId).toInt() < b.text(ColId).toInt();
    });
}

void A_Akcje::Ustaw_liczbe(int actionId, Column column, int value)
{
    // Looked up by id and not by index, because the row may have moved since. An id that is not in
    // the list changes nothing.
    const QString id = QString::number(actionId);
    for (int i = 0; i < count(); ++i)
        if (QTreeWidgetItem* item = Lista_akcji->topLevelItem(i); item->text(ColId) == id)
            item->setText(column, QString::number(value));
}

// --- Events ---------------------------------------------------------------------------------------

bool A_Akcje::eventFilter(QObject* watched, QEvent* event)
{
    // True stops an event from reaching the widget; what is not handled goes to the base class.
    // The type is tested before each cast, as only key events are QKeyEvent objects.
    const QEvent::Type type = event->type();
    if (watched == Lista_akcji && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Captured by reference and false until the handler returns, so a handler that does not
        // finish leaves the key to the list.
        bool consumed = false;
        ui::guarded([&] { consumed = Lista_akcjiKeyPress(key->key(), key->text()); });
        return consumed;
    }
    if (watched == Lista_Mapa && type == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ui::guarded([this] { Usun_z_mapyClick(); });
        return true;
    }
    if ((watched == d_akcje_od || watched == d_akcje_do) && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { Zaladuj_Akcje(mainWindow() ? mainWindow()->Progress() : nullptr); });
            return true;
        }
    }
    if (watched == znajdz_akcje) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded([this] { znajdz_akcjeEnter(); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorn::actions
