// The lists drawn with lines between their cells, each on its page or in its window as the program
// opens it: the row the user clicks shows in the highlight colour with its text readable on it, the
// other rows keep the list's ground, and a list that stripes its rows still shows the stripes.
#include "registered_window.h"
#include "listtools/Frm_SearchLV.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/calendar/Frm_Kalendarium_fraza.h"
#include "main/core/Frm_Kody_pocztowe.h"
#include "main/core/Unit1.h"
#include "main/core/listrules.h"
#include "main/reports/Frm_Raporty.h"

#include <QHeaderView>
#include <QImage>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace vorn;

namespace {

// Opens what holds the list as the user reaches it and returns the window to look at.
using Opener = std::function<QWidget*(core::TForm1*)>;

Opener page(core::Strona index)
{
    return [index](core::TForm1* form) -> QWidget* {
        form->PC1()->setCurrentIndex(index);
        return form;
    };
}

template <class Window> Opener window()
{
    return [](core::TForm1* form) -> QWidget* {
        auto* w = new Window(form->context(), form);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    };
}

// A list on a page of a stack or in a hidden panel is brought up, as its window brings it up once it
// has rows to show.
void bringIntoSight(QWidget* list)
{
    for (QWidget* w = list; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
        if (!w->isVisible())
            w->setVisible(true);
    }
}

// A cell as far as it lies inside the viewport.
QRect cellRect(const QTreeWidget* list, int row, int column)
{
    const QRect line = list->visualItemRect(list->topLevelItem(row));
    const QRect span(list->header()->sectionViewportPosition(column), line.top(), list->columnWidth(column), line.height());
    return list->isColumnHidden(column) ? QRect() : line.intersected(span).intersected(list->viewport()->rect());
}

// The widest cell in sight: it has room for the ground beside a short text.
int widestColumn(const QTreeWidget* list)
{
    int best = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        if (cellRect(list, 0, c).width() > cellRect(list, 0, best).width())
            best = c;
    return best;
}

int distance(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The colour farthest from the ground inside the cell, its edges (the grid lines) left out.
QColor farthestFrom(const QImage& shot, QRect cell, const QColor& ground)
{
    QColor far = ground;
    cell.adjust(2, 2, -3, -3);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (distance(shot.pixelColor(x, y), ground) > distance(far, ground))
                far = shot.pixelColor(x, y);
    return far;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestGridLines : public QObject, test::RegisteredWindow
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        prepareContext();
        QVERIFY(showMainWindow(false, QSize(1366, 740)));
    }

    void cleanup() { closeMainWindow(); }

    void theClickedRowStaysReadable_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<bool>("striped");

        QTest::newRow("members page") << page(core::A_czlonek) << QStringLiteral("lista_czlonek") << true;
        QTest::newRow("actions page") << page(core::A_Akcje) << QStringLiteral("Lista_akcji") << true;
        QTest::newRow("equipment page") << page(core::A_Sprzet) << QStringLiteral("Lista_sprzet") << true;
        QTest::newRow("competitions page") << page(core::A_Zawody) << QStringLiteral("Lista_zawody") << true;
        QTest::newRow("templates page") << page(core::A_Szablony) << QStringLiteral("Lista_szablony") << true;
        QTest::newRow("action card, participants")
            << window<actions::TF_Nowa_Akcja>() << QStringLiteral("Lista_uczestnik") << true;
        QTest::newRow("action card, equipment")
            << window<actions::TF_Nowa_Akcja>() << QStringLiteral("Lista_sprzety") << true;
        QTest::newRow("postal codes") << window<core::TF_Kody_pocztowe>() << QStringLiteral("lista") << true;
        QTest::newRow("calendar phrase search")
            << window<calendar::TF_Kalendarium_fraza>() << QStringLiteral("Lista") << false;
        QTest::newRow("training-level report")
            << Opener([](core::TForm1* form) -> QWidget* {
                   auto* w = window<reports::TF_Raporty>()(form);
                   auto* level = w->findChild<QRadioButton*>(QStringLiteral("r5"));
                   QTest::mouseClick(level, Qt::LeftButton, {}, level->rect().center());
                   return w;
               })
            << QStringLiteral("Lista") << false;
        QTest::newRow("list phrase search")
            << Opener([](core::TForm1* form) -> QWidget* {
                   // A caller's list where every column holds the phrase, so the search shows its list.
                   auto* searched = new QTreeWidget(form);
                   searched->setColumnCount(3);
                   new QTreeWidgetItem(searched, {QStringLiteral("Ala"), QStringLiteral("Ala"), QStringLiteral("Ala")});
                   auto* w = new listtools::TF_SearchLV(form);
                   w->setAttribute(Qt::WA_DeleteOnClose);
                   w->LV_List = searched;
                   w->fraza->setText(QStringLiteral("Ala"));
                   w->show();
                   return w;
               })
            << QStringLiteral("Lista") << false;
    }

    void theClickedRowStaysReadable()
    {
        QFETCH(Opener, open);
        QFETCH(QString, listName);
        QFETCH(bool, striped);

        QWidget* shown = open(form);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTest::qWait(200); // the window's own first load runs first
        auto* list = shown->findChild<QTreeWidget*>(listName);
        QVERIFY(list);
        bringIntoSight(list);

        list->clear();
        if (list->columnCount() < 2) {
            list->setColumnCount(2);
            list->setColumnWidth(1, 200);
        }
        for (const QString& name : {QStringLiteral("Adamski"), QStringLiteral("Nowak"), QStringLiteral("Lis"),
                                    QStringLiteral("Zieliński")}) {
            auto* row = new QTreeWidgetItem(list);
            for (int c = 0; c < list->columnCount(); ++c)
                row->setText(c, name);
        }
        const int column = widestColumn(list);
        QTreeWidgetItem* chosen = list->topLevelItem(2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellRect(list, 2, column).center());
        QCoreApplication::processEvents();
        QCOMPARE(list->topLevelItemCount(), 4);
        QVERIFY(chosen->isSelected());

        const QImage shot = list->viewport()->grab().toImage();
        // The ground beside the text, clear of the cell's grid line.
        const auto ground = [&](int row) {
            const QRect cell = cellRect(list, row, column);
            return shot.pixelColor(cell.right() - 4, cell.center().y());
        };
        const QColor highlight = list->palette().color(QPalette::Highlight);
        // The current cell's focus frame tints the highlight a shade.
        QVERIFY2(distance(ground(2), highlight) < 12, qPrintable(ground(2).name()));
        QVERIFY2(distance(farthestFrom(shot, cellRect(list, 2, column), highlight), highlight) > 150,
                 qPrintable(farthestFrom(shot, cellRect(list, 2, column), highlight).name()));

        const QColor base = list->palette().color(QPalette::Base);
        const listview::Colouring colouring = core::listColouring(form->context());
        QVERIFY(colouring.on);
        QCOMPARE(ground(0).name(), base.name());
        QCOMPARE(ground(1).name(), (striped ? colouring.colour : base).name());
        QCOMPARE(ground(3).name(), (striped ? colouring.colour : base).name());
    }
};

int main(int argc, char** argv) { return test::runWithBrowser<TestGridLines>(argc, argv); }
#include "tst_grid_lines.moc"
