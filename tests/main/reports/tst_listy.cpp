// The register lists' export: the wizard gets the title, the columns with widths and alignments, and
// only the rows the list shows, in their shown order.
#include "listtools/Frm_Export.h"
#include "tests/support/main/unit_context.h"
#include "tests.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

using namespace vorn;
using namespace vorn::test;

// Builds a small list, sorts it and hides a row, then opens the export wizard on it. The
// expected-dialog handler copies what the wizard holds into locals, and the checks run once the
// wizard has returned, because a failed QCOMPARE inside the lambda would leave only the lambda.
class TestLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownRowsOnly()
    {
        UnitContext unit;
        QTreeWidget list;
        list.setColumnCount(3);
        list.setHeaderLabels({QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Kwota")});
        list.headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        list.header()->resizeSection(0, 140);
        list.header()->resizeSection(2, 70);
        for (const char* name : {"Nowak", "Adamski", "Zając", "Kowal"})
            list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(name), QStringLiteral("Jan"), QStringLiteral("1,00")}));
        // Sort before hiding: descending order gives Zając, Nowak, Kowal, Adamski, so index 1 is
        // Nowak only from here on.
        list.sortItems(0, Qt::DescendingOrder);
        list.topLevelItem(1)->setHidden(true); // "Nowak", hidden by a filter

        QString title;
        QStringList rows;
        QList<int> widths;
        Qt::Alignment third;
        unit.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            title = d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
            auto* copy = d->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"));
            for (int r = 0; r < copy->topLevelItemCount(); ++r)
                rows.append(copy->topLevelItem(r)->text(0));
            // Only columns 0 and 2 were given a width above, so column 1 is left out of the
            // comparison.
            widths = {copy->header()->sectionSize(0), copy->header()->sectionSize(2)};
            third = Qt::Alignment(copy->headerItem()->textAlignment(2));
            d->reject();
        });
        listtools::showExportWizard(nullptr, QStringLiteral("Lista członków"), list);
        QVERIFY(unit.modals.allUsed());
        QCOMPARE(title, QStringLiteral("Lista członków"));
        QCOMPARE(rows, (QStringList{QStringLiteral("Zając"), QStringLiteral("Kowal"), QStringLiteral("Adamski")}));
        QCOMPARE(widths, (QList<int>{140, 70}));
        QVERIFY(third & Qt::AlignRight);
        // The wizard works on a copy: the source keeps all four rows, the hidden one among them.
        QCOMPARE(list.topLevelItemCount(), 4);
    }
};

// Lets a shared test program run this class; the result is non-zero when a check fails.
int runListTests(int argc, char** argv)
{
    TestLists t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_listy.moc"
