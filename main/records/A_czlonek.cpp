/*
 * Lists the members of the current unit, filters, deletes and prints them, and hands editing and
 * statistics to routines looked up in the registry. A filter choice, a letter or a refresh becomes
 * a MemberQuery and ends in Zaladuj_czlonkow, which refills the list together with the name and
 * town lists that the context shares. Column 0 of a row holds the member's id, from which the
 * commands on a row find the member. Single rows are changed or added without a reload through
 * Aktualizuj_wiersz_czlonka and Dodaj_wiersz_czlonka; naMiejsce then places them by the order that
 * the last load or header click left in byFirstName_ and headerSort_. Mouse, key and hover input
 * that has no signal connected here arrives through eventFilter.
 */
#include "main/records/A_czlonek.h"
#include "main/core/names.h"

#include "listtools/Frm_Export.h"
#include "listtools/Frm_SearchLV.h"
#include "main/core/context.h"
#include "main/core/Frm_Net_Error.h"
#include "main/core/icons.h"
#include "main/core/listrules.h"
#include "main/core/listview.h"
#include "main/core/page.h"
#include "main/core/registry.h"
#include "main/core/wyglad.h"
#include "main/core/Unit1.h"
#include "platform/shell/shell.h"
#include "platform/text/cp1250.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/rowplace.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <tuple>

namespace vorn::records {
namespace {

// A QPointer turns null by itself when the page is destroyed, so membersPage() answers null then
// instead of a dangling pointer.
QPointer<A_czlonek> page_;

const QString hideFilters = QStringLiteral("Ukryj filtry");
const QString showFilters = QStringLiteral("Pokaż filtry");
const QString placeHere = QStringLiteral("Jesteś w: Lista członków OSP");
const QString countText = QStringLiteral("Zapisanych Członków: ");

// The values are the item indices of cmb_filtr_czlonek, which the switches below compare directly,
// so the order here must follow the order of the combo's items.
enum Filter { Wszyscy, Nazwisko, Daty, Rodzaj, Plec };

void setLabelColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// One row of the list as the loader lays it out.
QTreeWidgetItem* makeItem(const MemberListRow& row, const QIcon& man, const QIcon& woman)
{
    auto* item = new QTreeWidgetItem(QStringList{row.id, row.Nazwisko, row.Imie, row.Funkcja, row.Rodzaj,
                                                 row.Data_rozpoczecia_sluzby, row.staz, row.e_mail});
    // Any icon number other than 69 gets the woman's picture. The number itself is kept beside it
    // under imageIndexRole, because a QIcon cannot tell which picture it was made from.
    item->setIcon(1, row.icon == 69 ? man : woman);
    item->setData(1, imageIndexRole, row.icon);
    item->setTextAlignment(5, Qt::AlignCenter);
    item->setTextAlignment(6, Qt::AlignCenter);
    return item;
}

} // namespace

// The main window's list print: the list of the page PC1 shows, under its header.
void drukujListeStrony(QWidget* owner)
{
    // The owner may be any widget inside the main window, since window() climbs to the top. With
    // no owner, or one in another kind of window, the global Form1 is used, and without that
    // nothing is printed.
    core::TForm1* main = qobject_cast<core::TForm1*>(owner ? owner->window() : nullptr);
    if (!main)
        main = Form1;
    if (!main)
        return;
    // The core:: prefix matters here: a plain A_czlonek in this namespace is the page class, not
    // the page index. A page absent from this table prints nothing, because the loop then ends
    // without a match.
    const std::tuple<int, const char*, const char*> lists[] = {
        {core::A_czlonek, "lista_czlonek", "Lista członków"},
        {core::A_Sprzet, "Lista_sprzet", "Lista sprzętów"},
        {core::A_Akcje, "Lista_akcji", "Lista akcji - wyjazdów"},
        {core::A_Zawody, "Lista_zawody", "Lista współzawodnictw"}};
    const int shown = main->PC1()->currentIndex();
    for (const auto& [index, name, header] : lists) {
        if (index != shown)
            continue;
        // The list is found by its object name, so renaming the widget in a page's form makes the
        // print end silently at the null check.
        const auto* list = main->PC1()->widget(index)->findChild<QTreeWidget*>(QString::fromLatin1(name));
        if (!list)
            return;
        if (list->topLevelItemCount() == 0) {
            ui::messageBox(main, QStringLiteral("Brak danych..."),
                           QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"),
                           QMessageBox::Information);
            return;
        }
        // The headers hold Polish letters and are therefore decoded as UTF-8, while the plain
        // ASCII object names above can go through fromLatin1.
        listtools::showExportWizard(main, QString::fromUtf8(header), *list);
        return;
    }
}

A_czlonek* membersPage()
{
    return page_.data();
}

// Sets the page up without loading any member; the list stays empty until one of the load methods
// is called.
A_czlonek::A_czlonek(core::MainContext& context, QWidget* parent) : QWidget(parent), ctx_(context)
{
    setupUi(this);
    page_ = this;

    Cofnij_Pulpit1->setIcon(core::icon(42));
    Edytuj_czlonka2->setIcon(core::icon(13));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    cmb_filtr_czlonek->setFont(bold);
    core::letterBar(Lista_alfabet);
    QFont underlined = Szukaj_czlonek->font();
    underlined.setUnderline(true);
    Szukaj_czlonek->setFont(underlined);
    core::makeSearchEdit(znajdz_czlonek);
    cmb_filtr_czlonek->setCurrentIndex(0);

    lista_czlonek->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_czlonek->setSortingEnabled(false);
    // The member's id stays out of sight in its 1 px column, below the style's least section size.
    lista_czlonek->header()->setMinimumSectionSize(1);
    const int widths[] = {1, 170, 100, 200, 150, 90, 90, 200};
    for (int c = 0; c < 8; ++c)
        lista_czlonek->setColumnWidth(c, widths[c]);
    lista_czlonek->headerItem()->setTextAlignment(5, Qt::AlignCenter);
    lista_czlonek->headerItem()->setTextAlignment(6, Qt::AlignCenter);
    ui::showGridLines(lista_czlonek);
    core::followListRules(lista_czlonek, ctx_);
    // Takes a copy of the context's sort at the click, so that naMiejsce can later place a row in
    // the order this list was given.
    connect(lista_czlonek->header(), &QHeaderView::sectionClicked, this, [this] { headerSort_ = ctx_.sort; });

    menu_czlonek = new QMenu(this);
    menu_czlonek->setObjectName(QStringLiteral("menu_czlonek"));
    const auto action = [this](const char* name, const QString& text) {
        QAction* a = menu_czlonek->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Nowyczonek1 = action("Nowyczonek1", QStringLiteral("Nowy członek"));
    Nowyczonek1->setVisible(false);
    Edytuj_czlonka = action("Edytuj_czlonka", QStringLiteral("Podgląd"));
    menu_czlonek->addSeparator();
    stat_czlonek = action("stat_czlonek", QStringLiteral("Statystyka członka"));
    menu_czlonek->addSeparator();
    Odwie1 = action("Odwie1", QStringLiteral("Odśwież"));
    menu_czlonek->addSeparator();
    wyslij_mail_czlonek = action("wyslij_mail_czlonek", QStringLiteral("Wyślij e-mail"));
    usun_czlonka2 = action("usun_czlonka2", QStringLiteral("Usuń [Del]"));
    usun_czlonka2->setVisible(false);

    // Every handler body runs guarded: an error ends the command with the default error box.
    const auto run = [this](void (A_czlonek::*handler)()) {
        // The returned lambda takes no parameters, so one wrapper fits signals with different
        // arguments: Qt drops what the slot does not accept, such as the item and column of
        // itemDoubleClicked.
        return [this, handler] { ui::guarded([&] { (this->*handler)(); }); };
    };
    const auto newMember = [this] {
        ui::guarded([&] { core::registry().open(core::names::Nowyczonek1Click, ctx_, window()); });
    };
    connect(Cofnij_Pulpit1, &QToolButton::clicked, this, run(&A_czlonek::Cofnij_Pulpit1Click));
    connect(nowy_czlonek2, &QToolButton::clicked, this, newMember);
    connect(Nowyczonek1, &QAction::triggered, this, newMember);
    connect(Edytuj_czlonka2, &QToolButton::clicked, this, run(&A_czlonek::Edytuj_czlonkaClick));
    connect(Edytuj_czlonka, &QAction::triggered, this, run(&A_czlonek::Edytuj_czlonkaClick));
    connect(lista_czlonek, &QTreeWidget::itemDoubleClicked, this, run(&A_czlonek::Edytuj_czlonkaClick));
    connect(Odswiez_czlonek, &QToolButton::clicked, this, run(&A_czlonek::Odswiez_czlonekClick));
    connect(Odwie1, &QAction::triggered, this, run(&A_czlonek::Odswiez_czlonekClick));
    connect(drukuj_czlonkow, &QToolButton::clicked, this, run(&A_czlonek::drukuj_czlonkowClick));
    connect(usun_czlonek, &QToolButton::clicked, this, run(&A_czlonek::usun_czlonekClick));
    connect(usun_czlonka2, &QAction::triggered, this, run(&A_czlonek::usun_czlonekClick));
    connect(Zamknij, &QToolButton::clicked, this, [this] {
        if (core::TForm1* main = mainWindow())
            main->Zamknij1Click();
    });
    connect(stat_czlonek, &QAction::triggered, this, run(&A_czlonek::stat_czlonekClick));
    connect(wyslij_mail_czlonek, &QAction::triggered, this, run(&A_czlonek::wyslij_mail_czlonekClick));
    // The combos are connected through activated, which fires on a user's choice and not on
    // setCurrentIndex. The code can therefore preset them without starting a search.
    connect(cmb_filtr_czlonek, &QComboBox::activated, this, run(&A_czlonek::cmb_filtr_czlonekChange));
    connect(Szukaj_czlonek, &QPushButton::clicked, this, run(&A_czlonek::Szukaj_czlonekClick));
    connect(edt_szukaj_czlonek, &QLineEdit::returnPressed, this, run(&A_czlonek::Szukaj_czlonekClick));
    connect(cmb_rodzaj, &QComboBox::activated, this, run(&A_czlonek::Szukaj_czlonekClick));
    // A kind added or deleted in the dictionaries reaches the filter at once; what it showed stays.
    connect(&ctx_, &core::MainContext::listChanged, this, [this](core::Lista which) {
        if (which != core::Lista::rodzaje_straz)
            return;
        const QString shown = cmb_rodzaj->currentText();
        const QSignalBlocker block(cmb_rodzaj);
        cmb_rodzaj->clear();
        cmb_rodzaj->addItems(ctx_.Lista_rodzaje_straz());
        // findText gives -1 when the shown kind has been deleted, and qMax turns that into 0, the
        // first kind. On an empty list index 0 does not exist and the combo simply stays without a
        // choice.
        cmb_rodzaj->setCurrentIndex(qMax(0, cmb_rodzaj->findText(shown)));
    });
    connect(cmb_plec, &QComboBox::activated, this, run(&A_czlonek::cmb_plecChange));
    connect(Lista_alfabet, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ui::guarded([&] { Lista_alfabetClick(item); }); });
    connect(lista_czlonek, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menu_czlonekPopup();
        menu_czlonek->popup(lista_czlonek->viewport()->mapToGlobal(at));
    });

    // The tree and its viewport are both watched because Qt delivers key presses to the tree
    // itself but mouse events to the viewport.
    for (QObject* watched : {static_cast<QObject*>(lista_czlonek), static_cast<QObject*>(lista_czlonek->viewport()),
                             static_cast<QObject*>(znajdz_czlonek), static_cast<QObject*>(Label3),
                             static_cast<QObject*>(Panel_czlonek_g)})
        watched->installEventFilter(this);
    // Without WA_Hover these widgets would get no HoverEnter or HoverMove events, and the label's
    // colour change in eventFilter depends on them.
    Label3->setAttribute(Qt::WA_Hover);
    Panel_czlonek_g->setAttribute(Qt::WA_Hover);
}

A_czlonek::~A_czlonek() = default;

core::TForm1* A_czlonek::mainWindow() const
{
    return core::mainWindowOf(this);
}

void A_czlonek::setStatus(int panel, const QString& text) const
{
    core::setMainStatus(this, panel, text);
}

// Counts the rows on the list, so after a filtered load the status shows how many members were
// found, not how many the unit has.
void A_czlonek::showCount() const
{
    setStatus(2, countText + QString::number(count()));
}

// Null when the page stands in no main window; Zaladuj_czlonkow accepts that and loads without a
// bar.
QProgressBar* A_czlonek::progressBar() const
{
    core::TForm1* main = mainWindow();
    return main ? main->Progress() : nullptr;
}

int A_czlonek::count() const
{
    return lista_czlonek->topLevelItemCount();
}

// Replaces the whole list with the rows of the query. A failed read does not throw from here: its
// message is shown and the method ends normally, so callers go on to show the count of what was
// read. The count and the place in the status bar are left to the caller.
void A_czlonek::Zaladuj_czlonkow(QProgressBar* progress, bool showProgress, const MemberQuery& query)
{
    if (progress)
        progress->setValue(0);
    ui::WaitCursor wait;
    ctx_.setLista(core::Lista::nazwisk, {});
    lista_czlonek->setUpdatesEnabled(false);
    const bool sorting = lista_czlonek->isSortingEnabled();
    // With sorting on, the tree would re-sort as rows arrive and lose the order of the query. The
    // former setting is put back after the load.
    lista_czlonek->setSortingEnabled(false);
    lista_czlonek->clear();
    // These two describe the order of the new rows. Forgetting the header sort makes naMiejsce
    // follow the query's order until a header is clicked again.
    byFirstName_ = query.byFirstName;
    headerSort_.reset();

    core::TForm1* main = mainWindow();
    QWidget* panel = main ? main->Panel_Progress() : nullptr;
    if (showProgress && panel) {
        panel->hide();
        if (auto* caption = panel->findChild<QLabel*>())
            caption->setText(QStringLiteral("Ładowanie Listy członków. Czekaj..."));
        panel->show();
        panel->repaint();
        // Lets the panel paint before the read blocks the thread. User input is held back, so a
        // click cannot start a second load inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // Each row goes on the list as it is read, so a load that fails part-way keeps what it read.
    QString failure;
    QList<MemberRow> rows;
    const QIcon man = core::icon(69);
    const QIcon woman = core::icon(70);
    try {
        readMembers(ctx_.Polacz_mysql(), query, [&](const MemberRow& row, int found) {
            rows.append(row);
            lista_czlonek->addTopLevelItem(makeItem(pageRow(row), man, woman));
            // The bar gets rows read so far against rows found: on the third of 40 rows the call
            // carries 3 and 40.
            core::showLoadProgress(progress, int(rows.size()), found);
        });
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // After a failure rows holds just what was read, so the names match the visible list. The
    // towns are worked out from the earlier town list as well, which is why that one was not
    // emptied before the load as the names were.
    ctx_.setLista(core::Lista::nazwisk, loadedNames(rows));
    ctx_.setLista(core::Lista::miast, townsAfterLoad(ctx_.Lista_miast(), rows));
    // A failed load says so while its panel still stands, then ends as any other.
    if (!failure.isNull()) {
        // The wait cursor is taken off before the error window opens, since the user has to answer
        // it. The test above uses isNull, so an exception with an empty text still counts as a
        // failure.
        wait.release();
        core::showNetError(ctx_, window(), QStringLiteral("1"), failure);
    }

    lista_czlonek->setSortingEnabled(sorting);
    // Painting was off during the load, and every path, the failed read included, has to reach
    // this line or the list would stay frozen on screen.
    lista_czlonek->setUpdatesEnabled(true);
    if (progress)
        progress->setValue(0);
    if (panel)
        panel->hide();
}

void A_czlonek::Wyczysc_lista_czlonek()
{
    // The next unit must not see these rows, names or towns; its first visit loads its own.
    lista_czlonek->clear();
    ctx_.setLista(core::Lista::nazwisk, {});
    ctx_.setLista(core::Lista::miast, {});
}

// Leaves the filter controls and the status bar as they are; Odswiez_czlonekClick is the variant
// that resets them too.
void A_czlonek::Zaladuj_wszystkich(QProgressBar* progress, bool showProgress)
{
    Zaladuj_czlonkow(progress, showProgress, allMembers(ctx_.NIP_ID()));
}

void A_czlonek::hideValueControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{et_od_do_czlonek, edt_szukaj_czlonek, data_od_czlonek,
                                                      data_do_czlonek, cmb_rodzaj, cmb_plec})
        w->hide();
}

void A_czlonek::Odswiez_czlonekClick()
{
    // Setting the index in code does not emit activated, so cmb_filtr_czlonekChange does not run
    // and the value controls have to be hidden explicitly.
    cmb_filtr_czlonek->setCurrentIndex(Wszyscy);
    hideValueControls();
    Zaladuj_czlonkow(progressBar(), true, allMembers(ctx_.NIP_ID()));
    showCount();
    setStatus(1, placeHere);
}

// Starts by hiding all value controls and then shows those of the chosen filter, so two filters
// never show theirs together. Nothing is loaded here; the search does that.
void A_czlonek::arrangeValueControls()
{
    hideValueControls();
    switch (cmb_filtr_czlonek->currentIndex()) {
    case Nazwisko:
        et_od_do_czlonek->setText(QStringLiteral("Wpisz nazwisko...:"));
        et_od_do_czlonek->show();
        edt_szukaj_czlonek->show();
        edt_szukaj_czlonek->setFocus();
        break;
    case Daty:
        et_od_do_czlonek->setText(QStringLiteral("od:                             do:"));
        et_od_do_czlonek->show();
        data_od_czlonek->show();
        data_do_czlonek->show();
        data_od_czlonek->setFocus();
        break;
    case Rodzaj:
        et_od_do_czlonek->setText(QStringLiteral("Wybierz rodzaj..."));
        et_od_do_czlonek->show();
        // The kinds are filled in on first use. Later changes arrive through the listChanged
        // connection made in the constructor.
        if (cmb_rodzaj->count() == 0)
            cmb_rodzaj->addItems(ctx_.Lista_rodzaje_straz());
        if (cmb_rodzaj->currentIndex() < 0 && cmb_rodzaj->count() > 0)
            cmb_rodzaj->setCurrentIndex(0);
        cmb_rodzaj->show();
        break;
    case Plec:
        et_od_do_czlonek->setText(QStringLiteral("Wybierz płeć..."));
        et_od_do_czlonek->show();
        cmb_plec->setCurrentIndex(0);
        cmb_plec->show();
        break;
    default:
        break;
    }
}

void A_czlonek::cmb_filtr_czlonekChange()
{
    arrangeValueControls();
}

// Turns the chosen filter and its value into a query and loads it. With no filter, or an index
// outside the enum, it loads all members.
void A_czlonek::Szukaj_czlonekClick()
{
    ui::WaitCursor wait;
    const QString& nip = ctx_.NIP_ID();
    MemberQuery query;
    switch (cmb_filtr_czlonek->currentIndex()) {
    case Nazwisko:
        // A surname of spaces alone counts as empty: the message appears, the field gets the focus
        // and the list keeps its present rows.
        if (edt_szukaj_czlonek->text().trimmed().isEmpty()) {
            wait.release();
            ui::messageBox(this, QStringLiteral("Wpisz nazwisko..."),
                           QStringLiteral("Wpisz w polu nazwisko członka do wyszukania"), QMessageBox::Information);
            edt_szukaj_czlonek->setFocus();
            return;
        }
        query = membersBySurname(nip, edt_szukaj_czlonek->text());
        break;
    case Daty:
        query = membersByServiceStart(nip, data_od_czlonek->date(), data_do_czlonek->date());
        break;
    case Rodzaj:
        query = membersByKind(nip, cmb_rodzaj->currentText());
        break;
    case Plec:
        query = membersByGroup(nip, cmb_plec->currentText());
        break;
    default:
        query = allMembers(nip);
        break;
    }
    Zaladuj_czlonkow(progressBar(), true, query);
    showCount();
    setStatus(1, placeHere);
}

// The first four entries, indices 0 to 3, search by the chosen text. Any other index, such as 4,
// goes back to the full list and resets the filter combo.
void A_czlonek::cmb_plecChange()
{
    if (cmb_plec->currentIndex() >= 0 && cmb_plec->currentIndex() < 4) {
        Szukaj_czlonekClick();
        return;
    }
    Odswiez_czlonekClick();
    cmb_plec->hide();
}

// The label's text is itself the state: while it reads hideFilters the filters count as shown, and
// any other text counts as hidden.
void A_czlonek::Label3Click()
{
    if (Label3->text() == hideFilters) {
        Label3->setText(showFilters);
        cmb_filtr_czlonek->hide();
        Szukaj_czlonek->hide();
        hideValueControls();
        return;
    }
    Label3->setText(hideFilters);
    // Brings back the controls of the filter still chosen in the combo, not all of them.
    arrangeValueControls();
    cmb_filtr_czlonek->show();
    Szukaj_czlonek->show();
}

// A letter loads at once, without the loading panel, and leaves the filter combo and its value as
// they were. The two do not combine: the query uses the letter alone.
void A_czlonek::Lista_alfabetClick(QListWidgetItem* item)
{
    if (!item)
        return;
    ui::WaitCursor wait;
    Zaladuj_czlonkow(progressBar(), false, membersByLetter(ctx_.NIP_ID(), item->text()));
    showCount();
}

QTreeWidgetItem* A_czlonek::selectedRow() const
{
    QTreeWidgetItem* current = lista_czlonek->currentItem();
    // In Qt the current item and the selected item are separate, so a current row may be
    // unselected. Such a row is not taken, which keeps commands off a row that is not highlighted.
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = lista_czlonek->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void A_czlonek::Edytuj_czlonkaClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // The row's position goes along with the id as text. Aktualizuj_wiersz_czlonka takes the same
    // pair, a position and an id, to find the row again.
    core::registry().call(
        core::names::Edytuj_czlonka, ctx_, row->text(0).toInt(),
        QString::number(lista_czlonek->indexOfTopLevelItem(row)));
}

// Deletes from the database first and from the list only after that succeeded, so a failure leaves
// the row and the shared names untouched.
void A_czlonek::usun_czlonekClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // Copied out now because the row is deleted before the name is needed again for the namesake
    // search.
    const QString name = row->text(1) + QLatin1Char(' ') + row->text(2);
    // Only the answer 1 goes on; any other answer leaves the member alone.
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."),
                            QStringLiteral("Czy napewno czcesz na stałe usunąć członka\r\n") + name + QLatin1Char('?'),
                            4) != 1)
        return;
    ui::WaitCursor wait;
    try {
        deleteMember(ctx_.Polacz_mysql(), ctx_.NIP_ID(), row->text(0).toInt());
    } catch (const std::exception& e) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Błąd usuwania..."),
                       QStringLiteral("Błąd usuwania! \r\n") + QString::fromUtf8(e.what()), QMessageBox::Critical);
        return;
    }
    // Deleting a QTreeWidgetItem also takes it out of its tree, so the loop below no longer meets
    // this row.
    delete row;
    // A namesake still listed keeps the name.
    bool namesake = false;
    for (int i = 0; i < count() && !namesake; ++i) {
        const QTreeWidgetItem* other = lista_czlonek->topLevelItem(i);
        namesake = other->text(1) + QLatin1Char(' ') + other->text(2) == name;
    }
    // With two rows "Kowalski Jan", deleting one finds the other and the name stays in the shared
    // list. When the last one goes, removeAll takes the name out, repeated entries included.
    if (!namesake && ctx_.Lista_nazwisk().contains(name)) {
        QStringList names = ctx_.Lista_nazwisk();
        names.removeAll(name);
        ctx_.setLista(core::Lista::nazwisk, names);
    }
    showCount();
}

void A_czlonek::wyslij_mail_czlonekClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const QString address = row->text(7).trimmed();
    if (address.isEmpty()) {
        ui::messageBox(this, QStringLiteral("Brak adresu..."),
                       QStringLiteral("Na wybranego członka nie zarejestrowano żadnego adresu e-mail"),
                       QMessageBox::Information);
        return;
    }
    shell::open(shell::mailtoLink(row->text(7)));
}

void A_czlonek::stat_czlonekClick()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const QString caption = QStringLiteral("Statystka wyjazdów - akcji dla członka: [") + row->text(1) +
                            QLatin1Char(' ') + row->text(2) + QLatin1Char(']');
    // The "CZ" tells the shared statistics routine that the id belongs to a member; the equipment
    // caller passes "SP" with an item's id.
    core::registry().call(
        core::names::TF_Sprzet_statystyki, ctx_, window(), QStringLiteral("CZ"), row->text(0).toInt(), caption);
}

void A_czlonek::drukuj_czlonkowClick()
{
    drukujListeStrony(window());
}

void A_czlonek::Cofnij_Pulpit1Click()
{
    // open() answers whether the registry had this command to run; only when it did not does the
    // main window get an Esc key instead.
    if (core::registry().open(core::names::Cofnij_Pulpit1Click, ctx_, window()))
        return;
    // Until the desktop's own return is offered, the lighter one of Esc.
    if (core::TForm1* main = mainWindow())
        main->FormKeyPress(Qt::Key_Escape);
}

// Called from eventFilter when a mouse button is released over the list, to match the two toolbar
// buttons to the selection.
void A_czlonek::lista_czlonekClick()
{
    const bool selected = selectedRow() != nullptr;
    Edytuj_czlonka2->setEnabled(selected);
    usun_czlonek->setEnabled(selected);
}

// Runs just before the menu opens, so its actions fit the selection of that moment. New member and
// refresh need no row and are left out.
void A_czlonek::menu_czlonekPopup()
{
    const bool selected = selectedRow() != nullptr;
    for (QAction* a : {Edytuj_czlonka, usun_czlonka2, wyslij_mail_czlonek, stat_czlonek})
        a->setEnabled(selected);
}

void A_czlonek::znajdz_czlonekEnter()
{
    core::searchListPhrase(this, *lista_czlonek, znajdz_czlonek->text(),
                           QStringLiteral("Nie ma czego filtrować. Lista członków jest pusta"));
}

// Answers whether the key was used up; eventFilter passes that on, and true keeps the tree from
// handling the key as well. Keys other than Enter and Delete go to the type-ahead search in column
// 1, the surname.
bool A_czlonek::lista_czlonekKeyPress(int key, const QString& text)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Edytuj_czlonkaClick();
        return true;
    }
    if (key == Qt::Key_Delete) {
        usun_czlonekClick();
        return true;
    }
    return listview::typeAheadInList(lista_czlonek, 1, text);
}

// Moves a row already on the list to its sorted place and returns what moveToPlace answers. The
// comparison reads the row's own cells, so they must be filled in before the call.
int A_czlonek::naMiejsce(QTreeWidgetItem* item)
{
    // The order of the last header click, or else the load's.
    return ui::moveToPlace(lista_czlonek, item, [this](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        if (headerSort_)
            return listview::compareItems(a, b, *headerSort_) < 0;
        return memberBefore(a.text(1), a.text(2), b.text(1), b.text(2), byFirstName_);
    });
}

// Refreshes one row after its member changed. If no row with this id is found, for example because
// the current filter left the member out, nothing happens and no row is added.
void A_czlonek::Aktualizuj_wiersz_czlonka(int index, const MemberListRow& row)
{
    QTreeWidgetItem* item = listview::rowWithId(lista_czlonek, index, row.id);
    if (!item)
        return;
    fillListRow(*item, row, false);
    // A negative icon means that none is given, and the number stored earlier then stays.
    if (row.icon >= 0)
        item->setData(1, imageIndexRole, row.icon);
    naMiejsce(item);
}

int A_czlonek::Dodaj_wiersz_czlonka(const MemberListRow& row)
{
    // Giving the tree as parent appends the row at the end at once, and the tree owns it from then
    // on; naMiejsce then moves it to its place.
    auto* item = new QTreeWidgetItem(lista_czlonek);
    fillListRow(*item, row, true);
    if (row.icon >= 0)
        item->setData(1, imageIndexRole, row.icon);
    return naMiejsce(item);
}

// Returning true stops an event here; false lets the widget handle it as usual.
bool A_czlonek::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == lista_czlonek && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool consumed = false;
        // consumed starts as false, so if the handler fails, the key still goes on to the tree.
        ui::guarded([&] { consumed = lista_czlonekKeyPress(key->key(), key->text()); });
        return consumed;
    }
    if (watched == lista_czlonek->viewport() && type == QEvent::MouseButtonRelease) {
        // The release is only observed: false is returned so that the list still completes its own
        // click and double-click handling.
        lista_czlonekClick();
        return false;
    }
    if (watched == znajdz_czlonek) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded([&] { znajdz_czlonekEnter(); });
                // The Enter is used up here and does not reach the edit's own handling.
                return true;
            }
        }
        return false;
    }
    if (watched == Label3) {
        if (type == QEvent::MouseButtonRelease) {
            ui::guarded([&] { Label3Click(); });
            return true;
        }
        if (type == QEvent::HoverEnter)
            setLabelColour(Label3, Qt::blue);
        return false;
    }
    // The label turns blue on entry and gets no leave event of its own here. Movement over the
    // surrounding panel, or over the list just below, is what turns it black again, and
    // underMouse() keeps it blue while the pointer is still on it.
    if (watched == Panel_czlonek_g && type == QEvent::HoverMove && !Label3->underMouse())
        setLabelColour(Label3, Qt::black);
    if (watched == lista_czlonek->viewport() && type == QEvent::MouseMove)
        setLabelColour(Label3, Qt::black);
    return QWidget::eventFilter(watched, event);
}

} // namespace vorn::records
