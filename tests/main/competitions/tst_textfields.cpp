// Every text field of the board and the competition card against its column: it holds what the column
// holds and not a character more, and a save of a full field stores it whole, with no server error.
#include "main/competitions/A_Zarzad.h"
#include "main/competitions/A_Zawody.h"
#include "main/competitions/Frm_Zawody.h"
#include "main/competitions/zarzad.h"
#include "tests.h"
#include "tests/main/competitions/common.h"
#include "tests/support/database.h"
#include "tests/support/textfields.h"

#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;
using namespace vorn::competitions;

namespace {

// What the column holds after the save, and how long it is.
QVariantMap stored(const QString& table, const QString& column)
{
    // Table and column names cannot be bound as values, so they are put into the text. CHAR_LENGTH
    // counts characters and not bytes, so accented letters do not distort the length. Only unit
    // A's row is read.
    return test::selectRow(QStringLiteral("SELECT %1 AS v, CHAR_LENGTH(%1) AS n FROM %2 WHERE NIP_ID = '%3'")
                               .arg(column, table, ct::unitA));
}

} // namespace

class TstTextFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // init() runs before every data row, so a field filled and saved for one row is back to
        // its short value for the next. Each role column starts out holding its own name.
        ct::clearAll();
        test::Columns board{{QStringLiteral("NIP_ID"), ct::unitA}};
        for (const QString& c : roleColumns())
            board.append({c, c});
        test::insertRow(QStringLiteral("Zarzad"), board);
        ct::addZawody(ct::Z{4});
    }
    void cleanupTestCase() { ct::clearAll(); }

    void fieldsStopAtTheirColumns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // Field names are paired with roleColumns() by position, so both must keep the same order,
        // and this list needs at least roleCount names.
        const char* roles[] = {"Prezes",         "wcPrezes",         "naczelnik",  "ZaNaczelnik",      "sekretarz",
                               "Skarbnik",       "Gospodarz",        "Kronikarz",  "czlonek_zarzad",   "czlonek_zarzad2",
                               "Przewodniczacy", "zaPrzewodniczacy", "Sekretarz2", "czlonek_komisja1", "czlonek_komisja2"};
        const QStringList columns = roleColumns();
        for (int i = 0; i < roleCount; ++i)
            QTest::newRow(qPrintable(QStringLiteral("board: ") + QLatin1String(roles[i])))
                << "board" << roles[i] << "Zarzad" << columns.at(i);
        QTest::newRow("board: memo_zarzad") << "board" << "memo_zarzad" << "Zarzad" << "Uwagi";
        QTest::newRow("competition card: miasto") << "competition card" << "miasto" << "Zawody" << "Miasto_zawodow";
    }
    void fieldsStopAtTheirColumns()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, table);
        QFETCH(QString, column);
        const QSqlDatabase db = test::ScratchDatabase::instance().admin();
        // The limit is read from the server and not written down here, so a column made wider asks
        // the same of its field.
        const int length = test::columnLength(db, table, column);
        ct::Window w;
        // Problems are collected and checked at the end, since a QVERIFY inside the lambda below
        // would leave only the lambda.
        QStringList problems;
        if (window == QLatin1String("board")) {
            w.w->Wykonaj_zadanie(2);
            // Checking the field also leaves it full of the letter x, which is what the save then
            // has to store.
            problems = test::textFieldProblems(zarzadPage()->findChild<QWidget*>(field), db, table, column);
            zarzadPage()->Zapisz_zarzad->click();
        } else {
            A_Zawody* page = zawodyPage();
            // The edit works on the current row, so the list is read again and its first entry,
            // the competition added by init(), is selected.
            page->odswiez_zawody->click();
            page->Lista_zawody->setCurrentItem(page->Lista_zawody->topLevelItem(0));
            w.fx.modals.expect(QStringLiteral("TF_Zawody"), [&](QDialog* d) {
                // The click needs a window that is already on the screen.
                QTRY_VERIFY(d->isVisible());
                problems = test::textFieldProblems(d->findChild<QWidget*>(field), db, table, column);
                // In spite of its name this button saves the card. The reject() after it only
                // closes the window.
                ct::click(d->findChild<QPushButton*>(QStringLiteral("Drukuj")));
                d->reject();
            });
            page->edytuj_zawody->click();
            // Without this check a card that never opened would leave the problem list empty.
            QVERIFY(w.fx.modals.allUsed());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY2(w.fx.messages.isEmpty(), qPrintable(w.fx.messages.texts().join(QLatin1Char('|')).left(300)));
        const QVariantMap row = stored(table, column);
        // The length is compared first, so a shortened text shows up as two numbers before the
        // long strings are compared.
        QCOMPARE(row.value(QStringLiteral("n")).toInt(), length);
        QCOMPARE(row.value(QStringLiteral("v")).toString(), QString(length, QLatin1Char('x')));
    }
};

int runTextFieldTests(int argc, char** argv)
{
    TstTextFields t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_textfields.moc"
