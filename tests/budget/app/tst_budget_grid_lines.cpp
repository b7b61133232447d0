// The budget module's lists drawn with lines between their cells, each in its page or window as the
// module opens it: the lines show below the rows and between the cells, the row the clerk clicks shows
// in the highlight colour with its text readable on it, and the entries keep their grey odd rows. The
// budget list is looked at also as the module draws it over the demonstration: its group headers and
// footers, its rows coloured by how far each line is spent, and a clicked row of each colour.
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/plans/A_Lista.h"
#include "budget/plans/Frm_Budzet_szcz.h"
#include "budget/plans/lista_widok.h"
#include "budget/reports/Frm_Statystyki.h"
#include "budget_registers.h"
#include "platform/ui/gridlines.h"
#include "tests/budget/core/fixture.h"
#include "tests/demo/walk.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/gridlines.h"
#include "tests/support/loads.h"
#include "tests/support/seams.h"

#include <QComboBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QTimer>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace vorn;
using namespace vorn::budget;
using namespace vorn::test::budzet;

namespace {

// Opens what holds the list as the clerk reaches it and returns the window to look at.
using ListOpener = std::function<QWidget*(TForm1*)>;

// The WCAG contrast ratio of two colours: 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A plan line's own cells, without the band of its group's header above or the footer below.
QRect ownCells(const TListaBudzetowa* list, QTreeWidgetItem* item, int column)
{
    QRect r = list->visualItemRect(item);
    if (!item->data(0, TListaBudzetowa::RolaNaglowek).toString().isEmpty())
        r.setTop(r.top() + list->wysokoscNaglowka());
    if (!item->data(0, TListaBudzetowa::RolaStopka).toString().isEmpty())
        r.setBottom(r.bottom() - list->wysokoscStopki());
    return QRect(list->header()->sectionViewportPosition(column), r.top(), list->columnWidth(column), r.height());
}

QTreeWidgetItem* lineOf(const QTreeWidget* list, int pgrupa)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(3) == QString::number(pgrupa))
            return list->topLevelItem(i);
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(ListOpener)

class TstBudgetGridLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        registry().clear();
        registerBudzet();
    }

    void theClickedRowStaysReadable_data()
    {
        QTest::addColumn<ListOpener>("open");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QColor>("stripe"); // the ground of the even rows; invalid: the list's own

        QTest::newRow("budget list") << ListOpener([](TForm1* w) -> QWidget* {
            w->action(QStringLiteral("Lista"))->trigger();
            return w;
        }) << QStringLiteral("Lista_budzety") << QColor();
        QTest::newRow("entries of a line") << ListOpener([](TForm1* w) -> QWidget* {
            auto* entries = new TF_Budzet_szcz(w->context(), w, fuelLine());
            entries->setAttribute(Qt::WA_DeleteOnClose);
            entries->show();
            return entries;
        }) << QStringLiteral("Lista") << QColor(230, 230, 230);
        QTest::newRow("statistics") << ListOpener([](TForm1* w) -> QWidget* {
            auto* statistics = new TF_Statystyki(w->context(), w);
            statistics->setAttribute(Qt::WA_DeleteOnClose);
            statistics->show();
            return statistics;
        }) << QStringLiteral("Lista") << QColor();
    }

    void theClickedRowStaysReadable()
    {
        QFETCH(ListOpener, open);
        QFETCH(QString, listName);
        QFETCH(QColor, stripe);

        BudgetFixture fx;
        TForm1* w = fx.start();
        QVERIFY(w);
        w->showNormal();
        w->resize(1366, 740);
        QWidget* shown = open(w);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // The window's own first load runs first: it would replace the rows put in below.
        QVERIFY(test::waitForLoad(shown));
        auto* list = shown->findChild<QTreeWidget*>(listName);
        QVERIFY(list);
        test::grid::bringIntoSight(list);
        test::grid::checkClickedRow(list, ui::gridLineColour,
                                    stripe.isValid() ? stripe : list->palette().color(QPalette::Base));
        if (const QString dir = qEnvironmentVariable("VORN_GRAB_DIR"); !dir.isEmpty())
            shown->grab().save(dir + QStringLiteral("/budget_grid_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
    }

    // The demonstration's year, after another installation whose settings allow exceeding booked
    // 14 000,00 on 4270 (over its plan of 15 000,00 with the 1 450,00 booked there) and 3 600,00 on
    // 4280 (its plan of 4 800,00 spent to the grosz); its other lines are partly spent.
    void theBudgetListAsTheModuleDrawsIt()
    {
        // The rows the other tests' fixture left go first: the demonstration brings its own.
        test::ScratchDatabase::instance().clear({QStringLiteral("Jednostki_Head"), QStringLiteral("Jednostka_OSP"),
                                                 QStringLiteral("Budzet_Firmy"), QStringLiteral("Budzet_szcz")});
        test::demo::Demonstration demo;
        Installation inst = test::ScratchDatabase::instance().installation();
        inst.set(QStringLiteral("probe_host"), QString());
        demo.folder.writeInstallation(inst);
        const auto book = [](int id, int pgrupa, const char* brutto) {
            QSqlQuery q(test::ScratchDatabase::instance().admin());
            q.prepare(QStringLiteral(
                "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, Faktura, "
                "Brutto) SELECT :id, id, :id, Head_ID, Grupa, PGrupa, Rok_budzet, 'FV/INNA', :b FROM Budzet_Firmy "
                "WHERE Head_ID = 1 AND PGrupa = :p"));
            q.bindValue(QStringLiteral(":id"), id);
            q.bindValue(QStringLiteral(":b"), QString::fromLatin1(brutto));
            q.bindValue(QStringLiteral(":p"), pgrupa);
            QVERIFY(q.exec() && q.numRowsAffected() == 1);
        };
        book(900, 4270, "14000.00");
        book(901, 4280, "3600.00");

        test::MessageRecorder messages;
        std::unique_ptr<TForm1> w(new TForm1({QStringLiteral("1")}));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY_WITH_TIMEOUT(w->cmb_rok()->count() > 0 && w->Pasek()->isHidden(), 30000);
        w->showNormal();
        w->resize(1366, 740);
        w->action(QStringLiteral("Lista"))->trigger();
        auto* list = w->findChild<TListaBudzetowa*>(QStringLiteral("Lista_budzety"));
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 8, 30000);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));

        // Groups 3, 4 and 6 open with their headers and close with their footers.
        QStringList heads, feet;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            if (const QString h = item->data(0, TListaBudzetowa::RolaNaglowek).toString(); !h.isEmpty())
                heads << h;
            if (!item->data(0, TListaBudzetowa::RolaStopka).toString().isEmpty())
                feet << item->data(0, TListaBudzetowa::RolaGrupa).toString();
        }
        QCOMPARE(heads, (QStringList{"3", "4", "6"}));
        QCOMPARE(feet, (QStringList{"3", "4", "6"}));

        const QColor red(0xFF, 0, 0), purple(0x80, 0, 0x80), green(0, 0x80, 0);
        const QColor base = list->palette().color(QPalette::Base);
        const QColor highlight = list->palette().color(QPalette::Highlight);
        const int text = 4; // the subgroup's description: the widest cell
        const QPair<int, QColor> lines[] = {{4270, red}, {4280, purple}, {4210, green}, {6060, green}};
        for (const auto& [pgrupa, colour] : lines) {
            QTreeWidgetItem* item = lineOf(list, pgrupa);
            QVERIFY2(item, qPrintable(QString::number(pgrupa)));
            for (int c = 3; c < list->columnCount(); ++c)
                QCOMPARE(item->foreground(c).color().name(), colour.name());
        }

        // Each colour drawn as it is, and readable on the highlight once its row is clicked.
        for (const auto& [pgrupa, colour] : lines) {
            QTreeWidgetItem* item = lineOf(list, pgrupa);
            list->scrollToItem(item);
            QCoreApplication::processEvents();
            QImage before = list->viewport()->grab().toImage();
            const QRect cell = ownCells(list, item, text);
            QVERIFY2(test::grid::distance(test::grid::farthestFrom(before, cell, base), colour) < 90,
                     qPrintable(QStringLiteral("%1: %2").arg(pgrupa).arg(test::grid::farthestFrom(before, cell, base).name())));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            QCoreApplication::processEvents();
            QVERIFY(item->isSelected());
            const QImage shot = list->viewport()->grab().toImage();
            const QColor ground = shot.pixelColor(cell.right() - 4, cell.center().y());
            QVERIFY2(test::grid::distance(ground, highlight) < 12, qPrintable(ground.name()));
            const QColor drawn = test::grid::farthestFrom(shot, cell, ground);
            QVERIFY2(contrast(drawn, ground) >= 3.0,
                     qPrintable(QStringLiteral("%1: text %2 on %3, contrast %4")
                                    .arg(pgrupa).arg(drawn.name(), ground.name()).arg(contrast(drawn, ground))));
            // The grid lines: below the row's cells and at the right edge of a cell.
            QCOMPARE(shot.pixelColor(cell.center().x(), cell.bottom()).name(), ui::gridLineColour.name());
            const QRect code = ownCells(list, item, 3);
            QCOMPARE(shot.pixelColor(code.right(), code.center().y()).name(), ui::gridLineColour.name());
            // A group's header band keeps its ground above a clicked first row.
            if (!item->data(0, TListaBudzetowa::RolaNaglowek).toString().isEmpty()) {
                const QRect band = list->visualItemRect(item);
                QCOMPARE(shot.pixelColor(band.right() - 4, band.top() + 2).name(), QColor(0xEE, 0xF2, 0xF8).name());
            }
            test::saveGrab(w.get(), QStringLiteral("budget_list_demo_%1").arg(pgrupa));
        }
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
    }
};

QTEST_MAIN(TstBudgetGridLines)
#include "tst_budget_grid_lines.moc"
