// The "Eksportuj" buttons of the four register pages in the running main window: the export wizard
// gets the page's title, every column with its caption, width and alignment, and only the rows the
// list shows, in their shown order; an empty list gets the message instead; on another page the
// command does nothing.
#include "registered_window.h"
#include "listtools/Frm_Export.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "tests/support/main/unit_context.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;

namespace {

// "caption width alignment" of each column.
QStringList columnsOf(const QTreeWidget& list)
{
    QStringList columns;
    // Each entry reads like "Nazwisko 120 1": the width is the section's size at the time of the
    // call. The mask drops vertical flags, so right-aligned and vertically centred, 130, counts as
    // 2, the same as plain right.
    for (int c = 0; c < list.columnCount(); ++c)
        columns << QStringLiteral("%1 %2 %3")
                       .arg(list.headerItem()->text(c))
                       .arg(list.header()->sectionSize(c))
                       .arg(list.headerItem()->textAlignment(c) & int(Qt::AlignHorizontal_Mask));
    return columns;
}

// Goes by index over the top-level items, so hidden rows are included and child items are not; a
// caller that wants only the visible rows has to take the hidden ones out itself.
QStringList rowsOf(const QTreeWidget& list)
{
    QStringList rows;
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << list.topLevelItem(r)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// QObject stays the first base, as moc requires.
class TestRegisterExport : public QObject, test::RegisteredWindow
{
    Q_OBJECT

    QTreeWidget* pageList(int page, const QString& name) const
    {
        // The page is made current before its list is looked up, because the export depends on the
        // page in front. The lookup gives null when no list of that name lies on that page, which
        // the caller has to check.
        form->PC1()->setCurrentIndex(page);
        return form->PC1()->widget(page)->findChild<QTreeWidget*>(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One window serves every data row and the test after them, so whatever a row leaves
        // behind, messages above all, is still there for the next.
        prepareContext();
        QVERIFY(showMainWindow(false));
    }

    void cleanupTestCase() { closeMainWindow(); }

    void pages_data()
    {
        // The list and button columns hold object names, which findChild matches case-sensitively,
        // hence the mixed capitals.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("members") << int(core::A_czlonek) << "lista_czlonek" << "drukuj_czlonkow" << "Lista członków";
        QTest::newRow("equipment") << int(core::A_Sprzet) << "Lista_sprzet" << "eksport_sprzet" << "Lista sprzętów";
        QTest::newRow("actions") << int(core::A_Akcje) << "Lista_akcji" << "eksport_akcja" << "Lista akcji - wyjazdów";
        QTest::newRow("competitions") << int(core::A_Zawody) << "Lista_zawody" << "Drukuj_zawody"
                                      << "Lista współzawodnictw";
    }
    void pages()
    {
        QFETCH(int, page);
        QFETCH(QString, list);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QTreeWidget* shown = pageList(page, list);
        QVERIFY(shown);
        auto* exportButton = form->PC1()->widget(page)->findChild<QAbstractButton*>(button);
        QVERIFY(exportButton);

        // Rows as a filter leaves them: sorted by the page, one hidden.
        shown->clear();
        // The names are out of alphabetical order, so a copy that sorted them would differ. The
        // column number in each cell, as in "Nowak0|Nowak1", gives away swapped columns.
        for (const char* name : {"Nowak", "Adamski", "Zając", "Kowal"}) {
            QStringList cells;
            for (int c = 0; c < shown->columnCount(); ++c)
                cells << QString::fromUtf8(name) + QString::number(c);
            shown->addTopLevelItem(new QTreeWidgetItem(cells));
        }
        // An item can be hidden only once it is in the tree, so this follows the loop.
        shown->topLevelItem(2)->setHidden(true);
        const QStringList columns = columnsOf(*shown);
        QVERIFY(columns.size() > 1);

        // Counted relative to the start, as earlier rows have already opened wizards in the same
        // context.
        const qsizetype wizards = fx->modals.shown().size();
        QString header;
        QStringList copiedColumns;
        QStringList copiedRows;
        // Registered before the click, which runs the wizard. The values are copied into local
        // strings here, so the checks below don't need the dialog once reject() has closed it.
        fx->modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            header = d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
            const auto* copy = d->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"));
            copiedColumns = columnsOf(*copy);
            copiedRows = rowsOf(*copy);
            d->reject();
        });
        exportButton->click();
        // Comes first among the checks: had no wizard opened, the strings compared below would
        // just be empty.
        QVERIFY(fx->modals.allUsed());
        QVERIFY(fx->messages.texts().isEmpty());
        QCOMPARE(header, title);
        QCOMPARE(copiedColumns, columns);
        QStringList expected = rowsOf(*shown);
        // Position 2 is the row hidden above, so three of the four rows are expected.
        expected.removeAt(2);
        QCOMPARE(copiedRows, expected);
        QCOMPARE(shown->topLevelItemCount(), 4); // the page's list stays as it was

        // The empty list: the message, no wizard.
        shown->clear();
        exportButton->click();
        // The one extra wizard is that of the first click; the second must not add to it.
        QCOMPARE(fx->modals.shown().size(), wizards + 1);
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta")});
        QCOMPARE(fx->messages.messages().first().title, QStringLiteral("Brak danych..."));
        QCOMPARE(fx->messages.messages().first().icon, QMessageBox::Information);
        // Without this the next row, and the test after the last one, would fail their check for
        // no messages.
        fx->messages.clear();
    }

    void anotherPageExportsNothing()
    {
        form->PC1()->setCurrentIndex(core::A_Pulpit);
        const qsizetype wizards = fx->modals.shown().size();
        // Run by its registered name, since the button itself lies on the members page, which is
        // not in front here.
        QVERIFY(core::registry().open(QStringLiteral("drukuj_czlonkowClick"), form->context(), form));
        QCOMPARE(fx->modals.shown().size(), wizards);
        QVERIFY(fx->messages.texts().isEmpty());
    }
};

int main(int argc, char** argv) { return test::runWithBrowser<TestRegisterExport>(argc, argv); }
#include "tst_register_export.moc"
