// Report lists: sorting by a header click on Windows-1250 codes, the shared direction of the main
// window's lists, and the stripes that follow the rows' positions.
#include "main/core/context.h"
#include "main/core/listrules.h"
#include "main/core/listview.h"
#include "tests.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;

namespace {

// Two columns: a surname and a number, in the loader's order.
std::unique_ptr<QTreeWidget> memberList()
{
    // The list has no parent, so the returned pointer is its only owner.
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Nazwisko"), QStringLiteral("Nr")});
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, 200);
    list->setColumnWidth(1, 60);
    // The rows are picked for sorting: "Łuczak" belongs after "Zieliński" by code, the two
    // Kowalskis differ only in case and show whether equal rows keep their order, and "10" next to
    // "2" and "9" shows that numbers are compared as text.
    const std::pair<const char*, const char*> rows[] = {
        {"Zieliński", "9"}, {"Łuczak", "10"}, {"kowalski", "2"}, {"Kowalski", "1"}, {"Adamska", "3"}};
    for (const auto& [name, nr] : rows)
        new QTreeWidgetItem(list.get(), {QString::fromUtf8(name), QString::fromLatin1(nr)});
    // The columns take 200 + 60 = 260 pixels, so both headers fit in the width of 300 and can be
    // clicked without scrolling.
    list->resize(300, 200);
    return list;
}

QStringList column(const QTreeWidget& list, int c)
{
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->text(c);
    return out;
}

// A click on the header as the user makes it.
void clickHeader(QTreeWidget& list, int section)
{
    // The click lands in the middle of the section, away from its edges, where a press would start
    // resizing the column.
    QHeaderView* header = list.header();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QColor rowColour(QTreeWidget& list, int row)
{
    // The viewport is painted afresh into an image, so the colour is what the list really draws
    // and not what its items store.
    const QImage image = list.viewport()->grab().toImage();
    const QRect r = list.visualItemRect(list.topLevelItem(row));
    // x = 190 lies inside the first column, 200 wide, and to the right of the short surnames, so
    // the pixel shows background and not a letter.
    return image.pixelColor(190, r.center().y());
}

// No selection and no focus row, so only the stripes colour the rows.
void plain(QTreeWidget& list)
{
    list.setSelectionMode(QAbstractItemView::NoSelection);
    list.setFocusPolicy(Qt::NoFocus);
}

QStringList utf8(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

// Covers list behaviour in three steps: the comparison of two texts, sorting by header click with
// the direction kept in a SortState, and row colours read from painted pixels. The helpers above
// supply one five-row list, so expected orders can be followed from its rows. Lists wired through
// followListRules() take direction and colours from the MainContext, unless a SortState of their
// own is passed.
class TstListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The sign column says where a stands relative to b. "Ł" has code A3 and "Z" has 5A in
    // Windows-1250, so the Polish letter comes later; "10" precedes "9" because "1" has a lower
    // code than "9".
    void compareTexts_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("Ł after Z") << QString::fromUtf8("Łuczak") << "Zieliński" << 1;
        QTest::newRow("Ć after Z") << QString::fromUtf8("Ćwik") << "Zaremba" << 1;
        QTest::newRow("a-z folded") << "kowalski" << "Kowalski" << 0;
        // Only a-z is folded: "ą" is B9 and "Ą" is A5, so the small letter comes after the capital
        // instead of being equal to it.
        QTest::newRow("Polish letters keep their case") << QString::fromUtf8("ą") << QString::fromUtf8("Ą") << 1;
        QTest::newRow("10 before 9") << "10" << "9" << -1;
        QTest::newRow("dates in date order") << "2024-01-05" << "2024-10-01" << -1;
        QTest::newRow("prefix first") << "Nowak" << "Nowakowski" << -1;
        QTest::newRow("empty first") << "" << "A" << -1;
    }
    void compareTexts()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int r = listview::compareTexts(a, b);
        // Reduces the result to -1, 0 or 1, since only its sign matters and not its size.
        QCOMPARE((r > 0) - (r < 0), sign);
        // Swapping the arguments must turn the sign round; a sort gives a dependable order only if
        // the comparison is consistent in this way.
        const int back = listview::compareTexts(b, a);
        QCOMPARE((back > 0) - (back < 0), -sign);
    }

    // Uses real mouse clicks, so the list has to be on screen before header positions mean
    // anything.
    void firstClickAscendingSecondDescending()
    {
        auto list = memberList();
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        listview::SortState state;
        listview::followSorting(list.get(), state);

        clickHeader(*list, 0);
        // The flag holds the direction for the next click, not the one just used: it is true here
        // although the list is now ascending.
        QVERIFY(state.sort_desc);
        QCOMPARE(state.index_column, 0);
        // "kowalski" and "Kowalski" compare as equal and stay in the order they were loaded.
        QCOMPARE(column(*list, 0), utf8({"Adamska", "kowalski", "Kowalski", "Zieliński", "Łuczak"}));

        // Clicking a different column does not start again with ascending: the direction
        // alternates from click to click, whichever column is hit.
        clickHeader(*list, 1);
        QVERIFY(!state.sort_desc);
        QCOMPARE(state.index_column, 1);
        // Descending as text, so "10" stands between "2" and "1".
        QCOMPARE(column(*list, 1), QStringList({"9", "3", "2", "10", "1"}));
    }

    void theMainWindowsListsShareTheDirection()
    {
        core::MainContext ctx;
        auto members = memberList();
        auto equipment = memberList();
        core::followListRules(members.get(), ctx);
        core::followListRules(equipment.get(), ctx);
        // Declared before the list that refers to it, so it is destroyed after that list.
        listview::SortState own;
        auto card = memberList();
        core::followListRules(card.get(), ctx, own);

        // Emitting the signal directly stands in for a click, so these lists need not be shown.
        Q_EMIT members->header()->sectionClicked(1);
        QCOMPARE(column(*members, 1), QStringList({"1", "10", "2", "3", "9"}));
        // The next click, on another page's list, continues the direction.
        Q_EMIT equipment->header()->sectionClicked(1);
        QCOMPARE(column(*equipment, 1), QStringList({"9", "3", "2", "10", "1"}));
        QVERIFY(!ctx.sort.sort_desc);
        // A record window's list keeps its own direction: its first click sorts ascending.
        Q_EMIT card->header()->sectionClicked(1);
        QCOMPARE(column(*card, 1), QStringList({"1", "10", "2", "3", "9"}));
        QVERIFY(own.sort_desc);
        // The card's click switched only its own state; the shared flag is still as the equipment
        // list left it.
        QVERIFY(!ctx.sort.sort_desc);
    }

    // The same item object must stay current and selected after it moves from the second row to
    // the last, so sorting has to move the items and not build new ones.
    void sortingKeepsTheCurrentRow()
    {
        auto list = memberList();
        QTreeWidgetItem* lukasz = list->topLevelItem(1);
        list->setCurrentItem(lukasz);
        listview::SortState state;
        listview::columnClick(list.get(), state, 0);
        QCOMPARE(list->currentItem(), lukasz);
        QVERIFY(lukasz->isSelected());
        QCOMPARE(list->topLevelItemCount(), 5);
    }

    void stripesFollowThePositions()
    {
        core::MainContext ctx; // no settings row: colouring on, RGB 240,240,240
        auto list = memberList();
        plain(*list);
        core::followListRules(list.get(), ctx);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        // Showing a list can give it a current row; clearing it leaves the stripes as the only
        // colouring.
        list->setCurrentIndex(QModelIndex());
        const QColor window = list->palette().color(QPalette::Base);
        const QColor stripe(240, 240, 240);
        QCOMPARE(rowColour(*list, 0), window);
        QCOMPARE(rowColour(*list, 1), stripe);
        QCOMPARE(rowColour(*list, 2), window);
        QCOMPARE(rowColour(*list, 3), stripe);

        clickHeader(*list, 0);
        // "kowalski" was loaded at index 2, a plain row, and is now at index 1, a striped one. The
        // colour therefore belongs to the position and does not travel with the item.
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("kowalski"));
        for (int row = 0; row < 5; ++row)
            QCOMPARE(rowColour(*list, row), row % 2 ? stripe : window);
    }

    // The switch outranks the colour: with 0 no row turns red, though red is set. The second half
    // turns the switch on again for the same list.
    void colouringOffPaintsNoRow()
    {
        core::MainContext ctx;
        core::Ustawienia off;
        off.Ust_jest_wiersz = true;
        off.Ust_czy_kolorowac_liste = 0;
        off.Ust_kolor_listy = Qt::red;
        auto list = memberList();
        plain(*list);
        core::followListRules(list.get(), ctx);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        list->setCurrentIndex(QModelIndex());
        // Set after the list was wired and shown, so the colours have to be taken from the context
        // when rows are painted, not copied when followListRules() was called.
        ctx.setUstawienia(off);
        const QColor window = list->palette().color(QPalette::Base);
        for (int row = 0; row < 5; ++row)
            QCOMPARE(rowColour(*list, row), window);

        core::Ustawienia green = off;
        green.Ust_czy_kolorowac_liste = 1;
        green.Ust_kolor_listy = QColor(200, 255, 200);
        // New settings reach the visible list without wiring it again.
        ctx.setUstawienia(green);
        QCOMPARE(rowColour(*list, 1), QColor(200, 255, 200));
        QCOMPARE(rowColour(*list, 2), window);
    }
};

// Hands the command line to Qt Test, so its usual options, such as the name of a single test, work
// here too.
int runListViewTests(int argc, char** argv)
{
    TstListView t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_listview.moc"
