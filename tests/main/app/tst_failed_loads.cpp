// A list whose load fails (the table it reads gone meanwhile), in windows of several registers, each
// opened and loaded as the user does: the load's error shows, and the list goes on drawing what it
// holds; once the table is back, the same load lists its rows again.
#include "registered_window.h"
#include "main/records/Frm_Akcje_rozne.h"
#include "main/reminders/Frm_Wsz_powiadomeinia.h"
#include "main/reminders/Frm_przypomnienia.h"
#include "main/reminders/przypomnienia.h"
#include "main/reports/Frm_Powiadomienia.h"
#include "main/statistics/Frm_Statystyki.h"
#include "tests/support/database.h"
#include "tests/support/loads.h"

#include <QLabel>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace vorn;

namespace {

// Opens the window and starts its load as the user does; returns the window.
using Opener = std::function<QWidget*(core::TForm1*)>;

// Closing the window also frees it, so the test has only to call close(). The result is a plain
// QWidget, as an Opener returns.
template <class Window> QWidget* shown(Window* w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// The statistics window with one of its panels clicked, as the user picks a statistic.
Opener statistic(const char* panel)
{
    // The name is captured as a bare pointer, which holds because the callers pass string
    // literals. The click needs the window's native handle, so the window must be on screen first;
    // if it does not get there, the null result fails the test's check of the window.
    return [panel](core::TForm1* form) -> QWidget* {
        auto* w = shown(new statistics::TF_Statystyki(form->context(), form));
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(panel));
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, label->mapTo(w, label->rect().center()));
        return w;
    };
}

// Unit A: a member with an e-mail and an examination due in five days, and an action of the working year.
void writeUnit()
{
    using test::insertRow;
    // Both tables are emptied first, as this runs before every data row and writes the same id 1
    // each time.
    test::ScratchDatabase::instance().clear({QStringLiteral("Czlonkowie"), QStringLiteral("Akcje")});
    insertRow(QStringLiteral("Czlonkowie"), {{"NIP_ID", test::unitA},
                                             {"id", 1},
                                             {"Nazwisko", "Kowalski"},
                                             {"Imie", "Jan"},
                                             {"e_mail", "jan@example.pl"},
                                             {"Rodzaj", "Czynny"},
                                             {"Data_badania_lekarskie", test::fixtureDay(5)},
                                             {"Przypominaj_bad_lekarskie", 1},
                                             {"Rok", 2010}});
    insertRow(QStringLiteral("Akcje"), {{"NIP_ID", test::unitA},
                                        {"id", 1},
                                        {"Rok", "2026"},
                                        {"Data_wyjazdu", "2026-03-10"},
                                        {"Data_przyjazdu", "2026-03-10"},
                                        {"Rodzaj_akcji", "Pożar"},
                                        {"Miasto", "Kraków"}});
}

// Flattens the list row by row, each row from its first column to its last. Only top-level items
// are read, and an empty list gives no cells.
QStringList cells(const QTreeWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->topLevelItem(r)->text(c);
    return out;
}

// The names are put into the statement's text because SQL takes bound values for data, not for
// table names. For "Akcje" and "Akcje_away" it runs RENAME TABLE Akcje TO Akcje_away.
void renameTable(const QString& from, const QString& to)
{
    QVERIFY2(QSqlQuery(test::ScratchDatabase::instance().admin())
                 .exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(from, to)),
             qPrintable(from));
}

} // namespace

// Lets an Opener travel through a test data column and QFETCH, which carry their values in a
// QVariant. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Opener)

class TestFailedLoads : public QObject, test::RegisteredWindow
{
    Q_OBJECT

private Q_SLOTS:
    // Fixture, rows and window are made anew for each data row, so a load that failed in one
    // leaves nothing behind for the next. The rows are written before the window is shown.
    void init()
    {
        prepareContext();
        writeUnit();
        QVERIFY(showMainWindow(false, QSize(1366, 740)));
    }

    void cleanup() { closeMainWindow(); }

    void aFailedLoadLeavesTheListDrawn_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected"); // shown once the table is back
        QTest::addColumn<bool>("heldOnFailure"); // read before the failing part, so shown after it too

        QTest::newRow("statistics, action kinds") << statistic("P1") << QStringLiteral("Lista_akcje_typ")
                                                  << QStringLiteral("Akcje") << QStringLiteral("Pożar") << false;
        QTest::newRow("statistics, places") << statistic("P4") << QStringLiteral("Lista") << QStringLiteral("Akcje")
                                            << QStringLiteral("Kraków") << false;
        QTest::newRow("reminder details")
            << Opener([](core::TForm1* form) -> QWidget* {
                   auto* w = new reminders::TF_przypomnienia(form->context(), form);
                   // The clause names id 1, the member written by writeUnit(). Both fields are set
                   // before the window is shown, since showing it is what starts the load here.
                   w->klauzula = QStringLiteral("IN (1)");
                   w->typ = QString::number(reminders::Lekarskie);
                   return shown(w);
               })
            << QStringLiteral("Lista") << QStringLiteral("Czlonkowie") << QStringLiteral("Kowalski") << false;
        // The one row where the table taken away is not the source of the expected text:
        // "Kowalski" comes from Czlonkowie, while Sprzety is missing. The member is therefore
        // listed even though the load fails, and the last column is true.
        QTest::newRow("all notifications")
            << Opener([](core::TForm1* form) -> QWidget* {
                   return shown(new reminders::TF_Wsz_powiadomeinia(form->context(), form));
               })
            << QStringLiteral("Lista") << QStringLiteral("Sprzety") << QStringLiteral("Kowalski") << true;
        QTest::newRow("member picker")
            << Opener([](core::TForm1* form) -> QWidget* {
                   // The tree handed to the picker is a child of the main window, which frees it
                   // in closeMainWindow().
                   auto* target = new QTreeWidget(form);
                   target->setColumnCount(6);
                   auto* w = new records::TF_Akcje_rozne(form->context(), form, target);
                   w->flaga = QStringLiteral("U");
                   return shown(w);
               })
            << QStringLiteral("Lista") << QStringLiteral("Czlonkowie") << QStringLiteral("Kowalski") << false;
        QTest::newRow("e-mail circulars")
            << Opener([](core::TForm1* form) -> QWidget* {
                   return shown(new reports::TF_Powiadomienia(form->context(), form));
               })
            << QStringLiteral("Lista") << QStringLiteral("Czlonkowie") << QStringLiteral("Kowalski") << false;
    }

    void aFailedLoadLeavesTheListDrawn()
    {
        QFETCH(Opener, open);
        QFETCH(QString, listName);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        QFETCH(bool, heldOnFailure);

        // The window frees itself after close(), so it is held in a QPointer, which turns null
        // then and does not dangle.
        QPointer<QWidget> w;
        {
            renameTable(table, table + QStringLiteral("_away"));
            // Each QVERIFY below may return early. The guard gives the table its name back on
            // those ways out too; otherwise the rows that follow would find it missing.
            const auto back = qScopeGuard([&] { renameTable(table + QStringLiteral("_away"), table); });
            w = open(form);
            QVERIFY(w);
            // The load ends some time after the window has opened, so its error is waited for, up
            // to five seconds.
            QVERIFY(QTest::qWaitFor([&] { return !fx->messages.isEmpty(); }, 5000));
            // The block, and with it the table's absence, must last until the load is over.
            // Renamed back earlier, the table could be found by a part of the load still to come.
            QVERIFY(test::waitForLoad(w)); // the load's own ending runs first
        }
        QVERIFY2(fx->messages.last().text.contains(table), qPrintable(fx->messages.texts().join(u'\n')));
        auto* list = w->findChild<QTreeWidget*>(listName);
        QVERIFY(list);
        // A list whose drawing was switched off for the load must have it on again. This is
        // checked after the failure here and after the good load below.
        QVERIFY(list->updatesEnabled());
        // The separator keeps neighbouring cells apart: "Po" and "żar" in two cells join to
        // "Po|żar", which does not contain "Pożar". The text must be there exactly when
        // heldOnFailure says so, so a list that wrongly kept or lost it fails either way.
        QCOMPARE(cells(list).join(u'|').contains(expected), heldOnFailure);
        QVERIFY(fx->modals.problems().isEmpty());
        w->close();

        // The expected error is dropped, so that the empty check at the end speaks of the second
        // load alone.
        fx->messages.clear();
        w = open(form);
        QVERIFY(w);
        // The list is looked up again because the earlier pointer belongs to the window just
        // closed.
        list = w->findChild<QTreeWidget*>(listName);
        // Waits for the text itself and not for the end of the load, since the rows are what the
        // user should see again.
        QVERIFY(QTest::qWaitFor([&] { return cells(list).join(u'|').contains(expected); }, 5000));
        QVERIFY(list->updatesEnabled());
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
        w->close();
    }
};

int main(int argc, char** argv) { return test::runWithBrowser<TestFailedLoads>(argc, argv); }
#include "tst_failed_loads.moc"
