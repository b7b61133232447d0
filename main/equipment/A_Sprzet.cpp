/*
 * Shows one unit's equipment in a tree list and starts the work on the selected row. Buttons, menu
 * actions and keys end in the same handlers, which read the item's id, name and other values back
 * from the row's column texts, so the column order set in fillRow is a contract for them all.
 * Zaladuj_sprzet is the one loader: it remembers its argument in id_sprzet for the refresh and
 * forgets the header sort. The card reaches the page through equipmentPage() and hands saved rows
 * back, which are filled first and then moved to their sorted place.
 */
#include "main/equipment/A_Sprzet.h"
#include "main/core/names.h"
#include "main/equipment/names.h"

#include "listtools/Frm_SearchLV.h"
#include "main/core/Frm_Net_Error.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/listrules.h"
#include "main/core/listview.h"
#include "main/core/page.h"
#include "main/core/registry.h"
#include "main/core/wyglad.h"
#include "main/equipment/Frm_Nowy_sprzet.h"
#include "platform/sql/query.h"
#include "platform/text/cp1250.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/rowplace.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>

namespace vorn::equipment {
namespace {

// A QPointer turns null by itself when the page is destroyed, so equipmentPage() gives null then
// and not a dangling pointer. Callers have to check for it.
QPointer<A_Sprzet> page_;

const QString placeHere = QStringLiteral("Jesteś w: Lista Sprzętów");

} // namespace

void fillRow(QTreeWidgetItem& item, const ListRow& row, const QIcon& icon)
{
    // The position here is the column number, and the handlers read the cells back by it: 0 the
    // id, 1 the name, 2 the kind digit, 4 the model, 6 the device number, 8 the registration
    // number. A cell put in between shifts these numbers, the widths in the constructor and the
    // centred columns 8 and 9.
    const QString cells[] = {row.id,           row.Nazwa,         row.Typ,        row.kindWord,
                             row.Model,        row.Data_produkcji, row.Nr_urzadzenia, row.Nr_silnika,
                             row.Nr_rejestracyjny, row.ilosc,     row.Stan};
    int column = 0;
    for (const QString& cell : cells)
        item.setText(column++, cell);
    item.setIcon(0, icon);
    item.setTextAlignment(8, Qt::AlignCenter);
    item.setTextAlignment(9, Qt::AlignCenter);
}

A_Sprzet* equipmentPage()
{
    return page_.data();
}

A_Sprzet::A_Sprzet(core::MainContext& context, QWidget* parent) : QWidget(parent), ctx_(context)
{
    setupUi(this);
    // A page constructed later takes this place over, so equipmentPage() means the newest one.
    page_ = this;

    ToolButton15->setIcon(core::icon(42));
    edytuj_sprzet->setIcon(core::icon(13));
    core::letterBar(Lista_alf_sp);
    core::makeSearchEdit(znajdz_sprzet);
    QFont listFont = Lista_sprzet->font();
    listFont.setPixelSize(13);
    Lista_sprzet->setFont(listFont);
    Lista_sprzet->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own sorting stays off: with it on, a row would jump while its cells are being set, and
    // the order the query gave would be lost. naMiejsce places single rows instead.
    Lista_sprzet->setSortingEnabled(false);
    // One width for each of the eleven cells of fillRow. Column 2 gets a single pixel, which the
    // header accepts only because its minimum section size is lowered to 1 before the widths are
    // set.
    const int widths[] = {20, 250, 1, 150, 120, 80, 100, 100, 105, 60, 150};
    Lista_sprzet->header()->setMinimumSectionSize(1);
    for (int c = 0; c < 11; ++c)
        Lista_sprzet->setColumnWidth(c, widths[c]);
    // The kind digit travels with the row but is not meant to be seen.
    Lista_sprzet->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    Lista_sprzet->headerItem()->setTextAlignment(8, Qt::AlignCenter);
    Lista_sprzet->headerItem()->setTextAlignment(9, Qt::AlignCenter);
    ui::showGridLines(Lista_sprzet);
    core::followListRules(Lista_sprzet, ctx_);
    // Connected after followListRules, because Qt runs the slots of a signal in the order of their
    // connection: whatever that call hooked to the same click has run by the time ctx_.sort is
    // copied.
    connect(Lista_sprzet->header(), &QHeaderView::sectionClicked, this, [this] { headerSort_ = ctx_.sort; });

    Menu_sprzet2 = new QMenu(this);
    Menu_sprzet2->setObjectName(QStringLiteral("Menu_sprzet2"));
    const auto action = [](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Nowy1 = action(Menu_sprzet2, "Nowy1", QStringLiteral("Nowy"));
    // The action stays in the menu and connected but is not offered; the same holds for
    // Usun_sprzet2 below.
    Nowy1->setVisible(false);
    Edytuj_sprzet2 = action(Menu_sprzet2, "Edytuj_sprzet2", QStringLiteral("Podgląd"));
    Menu_sprzet2->addSeparator();
    Naprawy1 = action(Menu_sprzet2, "Naprawy1", QStringLiteral("Naprawy - Serwisy"));
    stat_sprzet = action(Menu_sprzet2, "stat_sprzet", QStringLiteral("Statystyka sprzętu"));
    Tankowania = action(Menu_sprzet2, "Tankowania", QStringLiteral("Zużycie paliwa"));
    Menu_sprzet2->addSeparator();
    odswiez_sprzet2 = action(Menu_sprzet2, "odswiez_sprzet2", QStringLiteral("Odśwież listę"));
    Menu_sprzet2->addSeparator();
    pokaz_sp = Menu_sprzet2->addMenu(QStringLiteral("Pokaż rodzaj - typ"));
    pokaz_sp->setObjectName(QStringLiteral("pokaz_sp"));
    pokaz_sp_samochody = action(pokaz_sp, "pokaz_sp_samochody", QStringLiteral("Samochody"));
    pokaz_sp_sprzet = action(pokaz_sp, "pokaz_sp_sprzet", QStringLiteral("Sprzęt gaśniczy"));
    pokaz_sp_inny = action(pokaz_sp, "pokaz_sp_inny", QStringLiteral("Inny Sprzęt"));
    Usun_sprzet2 = action(Menu_sprzet2, "Usun_sprzet2", QStringLiteral("Usuń sprzęt [Del]"));
    Usun_sprzet2->setVisible(false);

    // Turns a member handler into a slot that runs inside ui::guarded. The returned lambda takes
    // no arguments, so it fits clicked(bool) as well as itemDoubleClicked(item, column): Qt drops
    // the arguments a slot does not take.
    const auto run = [this](void (A_Sprzet::*handler)()) {
        return [this, handler] { ui::guarded([&] { (this->*handler)(); }); };
    };
    // The kind is copied into the returned lambda, since the slot runs long after this call has
    // ended. The inner lambda may capture by reference because guarded is handed it and finishes
    // within the click.
    const auto load = [this](int typ) {
        return [this, typ] { ui::guarded([&] { Zaladuj_sprzet(typ); }); };
    };
    connect(ToolButton15, &QToolButton::clicked, this, [this] {
        ui::guarded([&] {
            // A true result means the command was taken care of. Otherwise the main window gets
            // the Escape key, as if it had been typed there.
            if (core::registry().open(core::names::Cofnij_Pulpit1Click, ctx_, window()))
                return;
            if (core::TForm1* main = mainWindow())
                main->FormKeyPress(Qt::Key_Escape);
        });
    });
    connect(Nowy_sprzet, &QToolButton::clicked, this, run(&A_Sprzet::Nowy_sprzetClick));
    connect(Nowy1, &QAction::triggered, this, run(&A_Sprzet::Nowy_sprzetClick));
    connect(edytuj_sprzet, &QToolButton::clicked, this, run(&A_Sprzet::edytuj_sprzetClick));
    connect(Edytuj_sprzet2, &QAction::triggered, this, run(&A_Sprzet::edytuj_sprzetClick));
    connect(Lista_sprzet, &QTreeWidget::itemDoubleClicked, this, run(&A_Sprzet::edytuj_sprzetClick));
    connect(odswiez_sprzet, &QToolButton::clicked, this, run(&A_Sprzet::odswiez_sprzetClick));
    connect(odswiez_sprzet2, &QAction::triggered, this, run(&A_Sprzet::odswiez_sprzetClick));
    connect(eksport_sprzet, &QToolButton::clicked, this, run(&A_Sprzet::eksport_sprzetClick));
    connect(Usun_sprzet, &QToolButton::clicked, this, run(&A_Sprzet::Usun_sprzetClick));
    connect(Usun_sprzet2, &QAction::triggered, this, run(&A_Sprzet::Usun_sprzetClick));
    connect(ToolButton27, &QToolButton::clicked, this, [this] {
        if (core::TForm1* main = mainWindow())
            main->Zamknij1Click();
    });
    connect(Naprawy1, &QAction::triggered, this, run(&A_Sprzet::Naprawy1Click));
    connect(stat_sprzet, &QAction::triggered, this, run(&A_Sprzet::stat_sprzetClick));
    connect(Tankowania, &QAction::triggered, this, run(&A_Sprzet::TankowaniaClick));
    connect(pokaz_sp_samochody, &QAction::triggered, this, load(Samochod));
    connect(pokaz_sp_sprzet, &QAction::triggered, this, load(Motorowy));
    connect(pokaz_sp_inny, &QAction::triggered, this, load(Inny));
    connect(Lista_alf_sp, &QListWidget::itemClicked, this, run(&A_Sprzet::Lista_alf_spClick));
    connect(Lista_sprzet, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The actions are enabled or disabled for the present selection before the menu appears.
        // The point of the request is in the coordinates of the viewport, not of the tree with its
        // header, so it is the viewport that maps it to the screen.
        Menu_sprzet2Popup();
        Menu_sprzet2->popup(Lista_sprzet->viewport()->mapToGlobal(at));
    });
    // Both widgets send their events through eventFilter, which tells them apart by the watched
    // pointer.
    for (QObject* watched : {static_cast<QObject*>(Lista_sprzet), static_cast<QObject*>(znajdz_sprzet)})
        watched->installEventFilter(this);
}

A_Sprzet::~A_Sprzet() = default;

core::TForm1* A_Sprzet::mainWindow() const
{
    return core::mainWindowOf(this);
}

void A_Sprzet::setStatus(int panel, const QString& text) const
{
    core::setMainStatus(this, panel, text);
}

int A_Sprzet::count() const
{
    return Lista_sprzet->topLevelItemCount();
}

void A_Sprzet::Wyczysc_Lista_sprzet()
{
    Lista_sprzet->clear();
}

void A_Sprzet::Zaladuj_sprzet(int typ)
{
    ui::WaitCursor wait;
    // The page may stand outside a main window, so main, panel and progress can each be null and
    // are tested at every use.
    core::TForm1* main = mainWindow();
    QWidget* panel = main ? main->Panel_Progress() : nullptr;
    QProgressBar* progress = main ? main->Progress() : nullptr;
    if (panel) {
        if (auto* caption = panel->findChild<QLabel*>())
            caption->setText(QStringLiteral("Ładowanie sprzętów. Proszę czekać..."));
        panel->show();
        panel->repaint();
        // Lets the panel paint before the blocking read starts. User input is held back, or a
        // click handled here could start a second load inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Repainting is off while rows are added one by one. Nothing between here and
    // setUpdatesEnabled(true) may return early, or the list would stay frozen; the catch below
    // lets a failed read get there too.
    Lista_sprzet->setUpdatesEnabled(false);
    Lista_sprzet->clear();
    // The new rows come in the query's order, so a header sort remembered from the earlier rows no
    // longer describes the list.
    headerSort_.reset();

    // The letter counts only for typ 4. With typ 4 and "K" selected the query gets "K"; with no
    // selected letter, or with another typ, it gets "All".
    QString letter = QStringLiteral("All");
    if (typ == 4) {
        // A refresh after a letter whose bar lost its choice lists every item.
        const QListWidgetItem* chosen = Lista_alf_sp->currentItem();
        if (chosen && chosen->isSelected())
            letter = chosen->text();
    }
    static const QString titles[] = {QStringLiteral("Lista - Sprzęt samochodowy"),
                                     QStringLiteral("Lista - Sprzętów gaśniczych"),
                                     QStringLiteral("Lista - Inne sprzęty")};
    // Only 0, 1 and 2 have a title. For 3 (everything) and 4 (a letter) the index would run past
    // the array, so the caption is left as it is.
    if (typ >= 0 && typ <= 2)
        Panel_sprzed_caption->setText(titles[typ]);

    // Null means that nothing failed. It is tested with isNull and not isEmpty, so an exception
    // without a text is reported as well.
    QString failure;
    try {
        const EquipmentQuery query = equipmentList(ctx_.NIP_ID(), typ, letter);
        // One icon per kind: the theme is asked three times, not once a row.
        QHash<int, QIcon> icons;
        int added = 0;
        readList(ctx_.Polacz_mysql(), query, [&](const ListRow& row, int found) {
            auto* item = new QTreeWidgetItem(Lista_sprzet);
            if (!icons.contains(row.icon))
                icons.insert(row.icon, core::icon(row.icon));
            fillRow(*item, row, icons.value(row.icon));
            core::showLoadProgress(progress, ++added, found);
        });
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // A failed load says so first; the rows read before it stay.
    if (!failure.isNull()) {
        // The wait cursor goes before the dialog opens, or the user would have to answer it under
        // an hourglass.
        wait.release();
        core::showNetError(ctx_, window(), QStringLiteral("1"), failure);
    }
    Lista_sprzet->setUpdatesEnabled(true);
    // Kept after a failure too, so that the refresh repeats the load that was asked for. A stored
    // "4" makes the refresh look at the selected letter again, not at the one used then.
    id_sprzet = QString::number(typ);
    // A load also brings the equipment page to the front, whichever page was shown when it was
    // called.
    if (main)
        main->PC1()->setCurrentIndex(core::A_Sprzet);
    setStatus(2, QStringLiteral("Sprzętów: ") + QString::number(count()));
    setStatus(1, placeHere);
    if (progress)
        progress->setValue(0);
    if (panel)
        panel->hide();
}

void A_Sprzet::odswiez_sprzetClick()
{
    // Before the first load there is no argument to repeat, and everything (3) is loaded.
    Zaladuj_sprzet(id_sprzet.isEmpty() ? 3 : id_sprzet.toInt());
}

void A_Sprzet::Lista_alf_spClick()
{
    // A click can also take the selection off a letter; the current item is still set then but not
    // selected, and no load follows.
    const QListWidgetItem* chosen = Lista_alf_sp->currentItem();
    if (!chosen || !chosen->isSelected())
        return;
    Zaladuj_sprzet(4);
}

QTreeWidgetItem* A_Sprzet::selectedRow() const
{
    // The current item and the selection can differ, as the current one may be deselected. The
    // current item wins while it is selected, otherwise the first selected row counts; null means
    // that no row is chosen, and the handlers then do nothing.
    QTreeWidgetItem* current = Lista_sprzet->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = Lista_sprzet->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void A_Sprzet::edytuj_sprzetClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // The row's index travels as text into the card, which gives it back to Aktualizuj_wiersz
    // after a save.
    openEquipmentCard(ctx_, window(), row->text(0).toInt(), QString::number(Lista_sprzet->indexOfTopLevelItem(row)));
}

void A_Sprzet::Nowy_sprzetClick()
{
    // The argument of the last load doubles as the offered kind: 0, 1 or 2 preselects it in the
    // card, while 3, 4 and -1 lie outside the kinds and leave the choice open.
    openNewEquipmentCard(ctx_, window(), id_sprzet.isEmpty() ? -1 : id_sprzet.toInt());
}

// The database goes first and the row second, so a failed delete leaves the item in the list. Only
// the answer 1 to the question goes on.
void A_Sprzet::Usun_sprzetClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."),
                            QStringLiteral("Czy napewno czcesz na stałe usunąć Sprzęt\r\n") + row->text(1) +
                                QLatin1Char('?'),
                            4) != 1)
        return;
    ui::WaitCursor wait;
    try {
        // Besides the id it takes the text built from name and registration number, the same text
        // under which the card looks up the kit of a vehicle.
        deleteEquipment(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(0).toInt(),
                        vehicleText(row->text(1), row->text(8)));
    } catch (const std::exception& e) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd usuwania..."),
                       QStringLiteral("Błąd usuwania! \r\n") + QString::fromUtf8(e.what()), QMessageBox::Critical);
        return;
    }
    // Only the row whose item was deleted leaves the list, whatever else a search left selected.
    delete row;
    setStatus(2, QStringLiteral("Zapisanych sprzętów: ") + QString::number(count()));
}

void A_Sprzet::TankowaniaClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const int itemId = row->text(0).toInt();
    // The list has no column for the fuel norm, so it is read afresh for this item. A null value
    // becomes an empty text in the log's item.
    const QVariant norm = sql::scalar(ctx_.Polacz_mysql(),
                                      QStringLiteral("SELECT Norma_zuzycia FROM Sprzety WHERE NIP_ID = :nip AND id = :id"),
                                      {{QStringLiteral(":nip"), ctx_.NIP_ID()}, {QStringLiteral(":id"), itemId}});
    // The members are filled by position. The label of the device number stays empty and the last
    // member false here, while the card passes its own label and true.
    const FuelLogItem item{itemId, row->text(2), norm.toString(), row->text(1), row->text(4), row->text(8), row->text(6), QString(), false};
    core::registry().call(names::TF_Tankowania_sp,
                                                                                   ctx_, window(), item);
}

void A_Sprzet::Naprawy1Click()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    core::registry().call(
        names::TF_sprzet_naprawa, ctx_, window(), row->text(0).toInt(),
        repairsCaption(row->text(1), row->text(4)));
}

void A_Sprzet::stat_sprzetClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    core::registry().call(
        core::names::TF_Sprzet_statystyki, ctx_, window(), QStringLiteral("SP"), row->text(0).toInt(),
        statisticsCaption(row->text(1), row->text(4)));
}

void A_Sprzet::eksport_sprzetClick()
{
    core::registry().open(core::names::drukuj_czlonkowClick, ctx_, window());
}

void A_Sprzet::Menu_sprzet2Popup()
{
    // Only the actions that work on a row depend on the selection; the refresh and the choice of a
    // kind stay usable in an empty list.
    const bool selected = selectedRow() != nullptr;
    for (QAction* a : {Edytuj_sprzet2, Usun_sprzet2, Naprawy1, stat_sprzet, Tankowania})
        a->setEnabled(selected);
}

void A_Sprzet::znajdz_sprzetEnter()
{
    core::searchListPhrase(this, *Lista_sprzet, znajdz_sprzet->text(),
                           QStringLiteral("Nie ma czego filtrować. Lista sprzętów jest pusta"));
}

// Enter and Delete count as consumed even when no row is selected and the handler did nothing.
// Other keys go to the type-ahead, which searches column 1, the name.
bool A_Sprzet::Lista_sprzetKeyPress(int key, const QString& text)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        edytuj_sprzetClick();
        return true;
    }
    if (key == Qt::Key_Delete) {
        Usun_sprzetClick();
        return true;
    }
    return listview::typeAheadInList(Lista_sprzet, 1, text);
}

int A_Sprzet::naMiejsce(QTreeWidgetItem* item)
{
    // The order of the last header click, or else the load's: by name.
    return ui::moveToPlace(Lista_sprzet, item, [this](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        if (headerSort_)
            return listview::compareItems(a, b, *headerSort_) < 0;
        return listview::compareCollated(a.text(1), b.text(1)) < 0;
    });
}

int A_Sprzet::Aktualizuj_wiersz(int index, const ListRow& row)
{
    // While another page is shown the row is left as it is and the caller keeps its index. The row
    // is found by index and id together, as the list may have changed since the card was opened;
    // -1 tells the card that its row is gone.
    core::TForm1* main = mainWindow();
    if (main && main->PC1()->currentIndex() != core::A_Sprzet)
        return index;
    QTreeWidgetItem* item = listview::rowWithId(Lista_sprzet, index, row.id);
    if (!item)
        return -1;
    fillRow(*item, row, core::icon(row.icon));
    return naMiejsce(item);
}

int A_Sprzet::Dodaj_wiersz(const ListRow& row)
{
    // The row is appended at the end and filled before it is moved, because the comparison reads
    // its cell texts. Unlike an update, this happens whichever page is shown.
    auto* item = new QTreeWidgetItem(Lista_sprzet);
    fillRow(*item, row, core::icon(row.icon));
    return naMiejsce(item);
}

bool A_Sprzet::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Lista_sprzet && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool consumed = false;
        ui::guarded([&] { consumed = Lista_sprzetKeyPress(key->key(), key->text()); });
        // True keeps the key from the tree, so its built-in handling does not act on it a second
        // time. A key not consumed, such as an arrow, still moves the current row.
        return consumed;
    }
    if (watched == znajdz_sprzet) {
        if (type == QEvent::KeyPress) {
            // Only Enter is taken from the search field, and it stops here. Every other key
            // returns false and is typed as usual.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded([&] { znajdz_sprzetEnter(); });
                return true;
            }
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorn::equipment
