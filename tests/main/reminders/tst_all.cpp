// All notifications: every marked record whatever its date, in the kinds' order and each kind's own,
// the days with their signs and colours, the tree's filter from memory, the count, the reload after a
// card, the opener's checks, and the indexes every reminder statement uses.
#include "fixture.h"
#include "main/reminders/Frm_Wsz_powiadomeinia.h"
#include "main/reminders/przypomnienia.h"
#include "main/core/registry.h"
#include "tests.h"
#include "tests/support/database.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QStyle>
#include <QtTest>
#include <memory>

using namespace vorn;
using namespace reminders_test;
using reminders::TF_Wsz_powiadomeinia;

namespace {

// One notifications window with all it depends on. The order of the members matters: the registry
// is filled before the context and the window exist, and destruction runs backwards, so the window
// goes first, while the context it was given is still there.
struct All
{
    TF_Wsz_powiadomeinia& open()
    {
        w = std::make_unique<TF_Wsz_powiadomeinia>(fx.ctx);
        w->show();
        loaded();
        return *w;
    }
    // The window loads while Timer1 is active, so a stopped timer means the list is complete. The
    // result of the wait is dropped: after 30 seconds without an end the test goes on, and its
    // comparisons fail on the partial list.
    void loaded() { QTest::qWaitFor([this] { return !w->Timer1->isActive(); }, 30000); }
    // Selecting an item in code does not emit itemClicked, so the signal is sent by hand after the
    // current item is set. A failed QVERIFY leaves only this helper, not the test that called it.
    void click(const QString& node)
    {
        const auto found = w->drzewo->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        w->drzewo->setCurrentItem(found.first());
        Q_EMIT w->drzewo->itemClicked(found.first(), 0);
    }
    Registered registered;
    test::UnitContext fx;
    std::unique_ptr<TF_Wsz_powiadomeinia> w;
};

// Unit A gets eleven entries: four medical examinations, one psychological, two inspections, one
// OC, one permit and two notes. Members 3 and 4 and item 7 each give two entries of different
// kinds. The other rows must stay out of the list. Changing a row here shifts the expected lists
// in several tests.
void fill()
{
    const auto member = [](int id, const QString& surname, const test::Columns& due) {
        addMember(test::unitA, id, surname, QStringLiteral("Jan"), due);
    };
    // Surnames, ids and dates run in different orders, so the expected 2, 3, 4, 1 can come only
    // from sorting by surname.
    member(1, QStringLiteral("Zając"), {{"Data_badania_lekarskie", test::fixtureDay(-5)}, {"Przypominaj_bad_lekarskie", 1}});
    member(2, QStringLiteral("Adamski"), {{"Data_badania_lekarskie", test::fixtureDay(5)}, {"Przypominaj_bad_lekarskie", 1}});
    member(3, QStringLiteral("Bąk"), {{"Data_badania_lekarskie", test::fixtureDay(0)}, {"Przypominaj_bad_lekarskie", 1},
                                       {"Data_bad_przycholog", test::fixtureDay(400)}, {"Przypominaj_bad_psycholog", 1}});
    // The empty date with its reminder flag set still makes an entry, one with no number of days.
    // The permit date lies 400 days back, which shows that old dates are not cut off.
    member(4, QStringLiteral("Cichy"), {{"Data_badania_lekarskie", QStringLiteral("")}, {"Przypominaj_bad_lekarskie", 1},
                                         {"D_uprawnienia", test::fixtureDay(-400)}, {"ma_uprawnienia", 1}});
    // Has a date but no reminder flag, so it must not be listed.
    member(5, QStringLiteral("Dudek"), {{"Data_badania_lekarskie", test::fixtureDay(1)}});
    addItem(test::unitA, 7, QStringLiteral("Star"), QStringLiteral("GBA"), {{"Przeglad_do", test::fixtureDay(-1)}, {"Przypominaj_przeglad", 1},
                                                                           {"OC_do", test::fixtureDay(90)}, {"Przypominaj_OC", 1}});
    addItem(test::unitA, 8, QStringLiteral("Jelcz"), QStringLiteral("GCBA"), {{"Przeglad_do", test::fixtureDay(3)}, {"Przypominaj_przeglad", 1}});
    // The spaces around the text are there to be trimmed: the list is expected to show "Zebranie
    // roczne".
    addNote(test::unitA, test::fixtureDay(200), QStringLiteral("  Zebranie roczne  "));
    // A fixed date, unlike the others. Its expected -2348 days are counted from the fixture's day,
    // so moving that day changes this number and no other.
    addNote(test::unitA, QStringLiteral("2020-01-10"), QStringLiteral("Dawno"));
    // A remind value of 0 keeps this note out, although it is due tomorrow.
    addNote(test::unitA, test::fixtureDay(1), QStringLiteral("Bez przypomnienia"), 0);
    // The member and the note of unit B are both due today and marked, so only the filter by unit
    // can keep them out.
    addMember(test::unitB, 20, QStringLiteral("Obcy"), QStringLiteral("Jan"),
              {{"Data_badania_lekarskie", test::fixtureDay(0)}, {"Przypominaj_bad_lekarskie", 1}});
    addNote(test::unitB, test::fixtureDay(0), QStringLiteral("Inna jednostka"));
}

} // namespace

class AllTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts from empty tables and adds its own rows; the last clearing leaves nothing
    // behind for a test class run after this one.
    void init() { clearRecords(); }
    void cleanupTestCase() { clearRecords(); }

    void everyMarkedRecord()
    {
        fill();
        All a;
        TF_Wsz_powiadomeinia& w = a.open();
        QCOMPARE(w.PC1->currentWidget(), w.A_Wynik);
        // Column 0 holds the record's id and column 1 its kind. The kinds rise from 0 to 6, so a
        // record with two due dates comes up twice, far apart: member 3 under kinds 0 and 1, item
        // 7 under 2 and 4. Notes carry no id.
        QCOMPARE(column(w.Lista, 0), (QStringList{"2", "3", "4", "1", "3", "8", "7", "7", "4", "", ""}));
        QCOMPARE(column(w.Lista, 1), (QStringList{"0", "0", "0", "0", "1", "2", "2", "4", "5", "6", "6"}));
        QCOMPARE(column(w.Lista, 3), (QStringList{"Adamski Jan", "Bąk Jan", "Cichy Jan", "Zając Jan", "Bąk Jan",
                                                  "Jelcz - GCBA", "Star - GBA", "Star - GBA", "Cichy Jan", "Dawno",
                                                  "Zebranie roczne"}));
        // Days from the fixture's day to the due date: 0 is today, a minus sign means overdue, and
        // Cichy's empty date gives an empty text rather than 0.
        QCOMPARE(column(w.Lista, 5), (QStringList{"5", "0", "", "-5", "400", "3", "-1", "90", "-400", "-2348", "200"}));
        QCOMPARE(column(w.Lista, 2).first(), QStringLiteral("Badanie lekarskie członka OSP"));
        QCOMPARE(column(w.Lista, 2).last(), QStringLiteral("Terminarz - Kalendarium"));
        for (int i = 0; i < w.Lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = w.Lista->topLevelItem(i);
            // Only a minus sign counts as past, so an entry due today (0) or without a date ("")
            // stays black and not bold.
            const bool past = item->text(5).startsWith('-');
            QCOMPARE(item->foreground(3).color(), past ? QColor(Qt::red) : QColor(Qt::black));
            QCOMPARE(item->font(3).bold(), past);
            // The kind and the date are never cut short, bold or not.
            const int margins = 2 * (w.Lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.Lista) + 1);
            // The width is measured with the item's own font, because the bold text of an overdue
            // row needs more room than the same text in plain type.
            for (int c : {2, 4})
                QVERIFY2(QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)) + margins <= w.Lista->columnWidth(c),
                         qPrintable(item->text(c)));
        }
        QCOMPARE(w.et_wpisow->text(), QStringLiteral("Wpisów: [11]"));
        QCOMPARE(w.badania.size(), 11);
        QCOMPARE(w.drzewo->currentItem()->text(0), QStringLiteral("Wszystkie"));
        // A null override cursor proves that each wait cursor set during loading was taken off
        // again.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The picture is saved only when the variable names a folder; otherwise the test leaves no
        // file.
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            w.grab().save(out + QStringLiteral("/wsz_powiadomeinia.png"));
    }

    // One row for each node of the tree with the ids and kinds it must leave. The root node
    // "Pokaż" is expected to act like "Wszystkie" and show all eleven entries.
    void treeFiltersFromMemory_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("medical") << "Badania lekarskie" << QStringList{"2", "3", "4", "1"} << QStringList{"0", "0", "0", "0"};
        QTest::newRow("psychological") << "Badania psychologiczne" << QStringList{"3"} << QStringList{"1"};
        QTest::newRow("permit") << "Uprawnienia ds pojazdów sp." << QStringList{"4"} << QStringList{"5"};
        QTest::newRow("inspection") << "Przegląd sprzętu" << QStringList{"8", "7"} << QStringList{"2", "2"};
        QTest::newRow("OC") << "Ubezpieczenie OC" << QStringList{"7"} << QStringList{"4"};
        QTest::newRow("notes") << "Terminarz - Kalendarium" << QStringList{"", ""} << QStringList{"6", "6"};
        QTest::newRow("all") << "Wszystkie" << QStringList{"2", "3", "4", "1", "3", "8", "7", "7", "4", "", ""}
                             << QStringList{"0", "0", "0", "0", "1", "2", "2", "4", "5", "6", "6"};
        QTest::newRow("root") << "Pokaż" << QStringList{"2", "3", "4", "1", "3", "8", "7", "7", "4", "", ""}
                              << QStringList{"0", "0", "0", "0", "1", "2", "2", "4", "5", "6", "6"};
    }
    void treeFiltersFromMemory()
    {
        QFETCH(QString, node);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, kinds);
        fill();
        All a;
        TF_Wsz_powiadomeinia& w = a.open();
        // The tables are emptied after loading, so a filter that queried them would show nothing
        // and fail the comparison.
        clearRecords(); // the filter never asks the database
        a.click(node);
        QStringList shownIds = column(w.Lista, 0);
        QCOMPARE(column(w.Lista, 1), kinds);
        // Equipment is ordered by name: Jelcz (8) before Star (7).
        QCOMPARE(shownIds, ids);
        QCOMPARE(w.et_wpisow->text(), QStringLiteral("Wpisów: [%1]").arg(ids.size()));
    }

    void openingAndReloading()
    {
        fill();
        All a;
        TF_Wsz_powiadomeinia& w = a.open();
        // Narrows the list to the two inspections, Jelcz (8) and Star (7), so row 0 is item 8, and
        // the later return to eleven entries shows that the reload also drops the filter.
        a.click(QStringLiteral("Przegląd sprzętu"));
        w.Lista->setCurrentItem(w.Lista->topLevelItem(0));
        // The card changed the date meanwhile: the list loads again with all entries.
        QSqlQuery change(test::ScratchDatabase::instance().admin());
        change.prepare(QStringLiteral("UPDATE Sprzety SET Przeglad_do = :d WHERE id = 8"));
        change.bindValue(QStringLiteral(":d"), test::fixtureDay(-2));
        QVERIFY(change.exec());
        QTest::keyClick(w.Lista, Qt::Key_Return);
        QCOMPARE(a.registered.calls.items, QStringList{"8"});
        a.loaded();
        QCOMPARE(w.Lista->topLevelItemCount(), 11);
        QCOMPARE(w.drzewo->currentItem()->text(0), QStringLiteral("Wszystkie"));
        // The inspection of item 8 was 3 days ahead and is now 2 days past. No other entry has -2,
        // so finding it proves that the rows were read again.
        QVERIFY(column(w.Lista, 5).contains(QStringLiteral("-2")));

        // Opens the first row of a kind and waits for the reload that follows. It returns at once
        // after that, because the reload rebuilds the list the loop was walking. If no row has the
        // kind nothing is opened, and the comparison after the call fails.
        const auto openRow = [&](const QString& kind) {
            for (int i = 0; i < w.Lista->topLevelItemCount(); ++i)
                if (w.Lista->topLevelItem(i)->text(1) == kind) {
                    w.Lista->setCurrentItem(w.Lista->topLevelItem(i));
                    Q_EMIT w.Lista->itemDoubleClicked(w.Lista->topLevelItem(i), 0);
                    a.loaded();
                    return;
                }
        };
        openRow(QStringLiteral("5"));
        QCOMPARE(a.registered.calls.members, QStringList{"4 -1"});
        openRow(QStringLiteral("6"));
        // A note has no id in the list, so it is opened by its date. The first of the two notes is
        // the one from 2020.
        QCOMPARE(a.registered.calls.notes, QStringList{"2020-01-10"});
        QVERIFY(QApplication::overrideCursor() == nullptr);

        // "Odśwież wszystko": loaded again, all entries.
        clearRecords();
        // Called directly and checked without a wait: with the tables empty, the list and the
        // count must be at zero when the call returns.
        w.Odwiewszystko1Click();
        QCOMPARE(w.Lista->topLevelItemCount(), 0);
        QCOMPARE(w.et_wpisow->text(), QStringLiteral("Wpisów: [0]"));
        // Closing the window must also empty the entries it keeps in memory for the filter.
        w.reject();
        QVERIFY(w.badania.isEmpty());
    }

    // Takes the opener through three states in turn: not connected, connected without an active
    // unit, and ready. The first does nothing and says nothing, the second only warns, and the
    // third opens the window.
    void openerChecks()
    {
        Registered registered;
        test::UnitContext fx;
        // The handler closes the dialog as soon as it is shown, so the modal opening can return.
        // It is set before the first call, and the checks of shown() prove that the two refused
        // openings never reached it.
        fx.modals.expect(QStringLiteral("TF_Wsz_powiadomeinia"), [](QDialog* d) { d->reject(); });
        fx.ctx.czy_polaczono = false;
        core::registry().open(QStringLiteral("PowiadomieniaClick"), fx.ctx, nullptr);
        QVERIFY(fx.messages.isEmpty());
        QVERIFY(fx.modals.shown().isEmpty());
        fx.ctx.czy_polaczono = true;
        fx.ctx.clearActiveUnit();
        core::registry().open(QStringLiteral("PowiadomieniaClick"), fx.ctx, nullptr);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Zaloguj się..."));
        QCOMPARE(fx.messages.last().text, QStringLiteral("Musisz polączyć się z którąś Jednostką OSP"));
        QCOMPARE(fx.messages.last().icon, QMessageBox::Warning);
        QVERIFY(fx.modals.shown().isEmpty());
        // Makes a unit active again after clearActiveUnit(), so the last opening meets both
        // conditions.
        test::UnitContext::prepare(fx.ctx);
        core::registry().open(QStringLiteral("PowiadomieniaClick"), fx.ctx, nullptr);
        QCOMPARE(fx.modals.shown(), QStringList{"TF_Wsz_powiadomeinia"});
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Every statement of the reminders, on filled tables, reads through an index of the unit.
    void statementsUseTheUnitsIndex()
    {
        // Every thirtieth row belongs to unit A, which makes 10 of 300; each other row has a
        // number of its own, for example 9000000007 for i = 7. With so few rows per unit, the
        // index on the unit is worth more to the optimizer than reading the whole table.
        for (int i = 0; i < 300; ++i) {
            const QString nip = i % 30 == 0 ? test::unitA : QStringLiteral("9%1").arg(i, 9, 10, QLatin1Char('0'));
            addMember(nip, 1000 + i, QStringLiteral("N%1").arg(i), QStringLiteral("J"),
                      {{"Przypominaj_bad_lekarskie", i % 2}, {"ma_uprawnienia", 1}});
            addItem(nip, 1000 + i, QStringLiteral("S%1").arg(i), QStringLiteral("M"), {{"Przypominaj_OC", 1}});
            addNote(nip, test::fixtureDay(i), QStringLiteral("n"));
        }
        // Refreshes the table statistics, so the plans are chosen for the rows just added and not
        // for the empty tables.
        QSqlQuery(test::ScratchDatabase::instance().admin()).exec(QStringLiteral("ANALYZE TABLE Czlonkowie, Sprzety, Kalendarium"));
        QStringList statements{reminders::zapytanieNotatekPulpitu, reminders::zapytanieDanychCzlonka};
        for (int kod : {0, 1, 2, 4, 5, 6})
            statements << reminders::zapytanieWszystkich(kod);
        for (const reminders::Rodzaj& r : reminders::rodzaje()) {
            statements << reminders::zapytaniePulpitu(r);
            statements << reminders::zapytanieSzczegolow(r, 2);
        }
        test::UnitContext fx;
        for (const QString& s : statements) {
            // One set of values serves all the statements, whichever placeholders they use. The
            // ids 1030 and 1060 come from i = 30 and i = 60, so both belong to unit A.
            const QStringList keys = test::explainKeys(fx.ctx.Polacz_mysql(), s,
                                                       {{":nip", test::unitA}, {":dzis", test::fixtureDay(0)},
                                                        {":id", 1030}, {":id0", 1030}, {":id1", 1060}});
            // Without this check a statement that reports no key at all would pass, since the loop
            // below would have nothing to test.
            QVERIFY2(!keys.isEmpty(), qPrintable(s));
            for (const QString& key : keys)
                QVERIFY2(test::indexed(key), qPrintable(keys.join(QLatin1Char(',')) + QStringLiteral(" for ") + s));
        }
    }
};

int runAllTests(int argc, char** argv)
{
    AllTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_all.moc"
