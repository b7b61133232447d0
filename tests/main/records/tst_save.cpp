// Saving the member card: which commands save, what the row receives, what the members list and the
// name and town lists receive, and what a failed save leaves behind.
#include "fixture.h"
#include "main/core/icons.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "tests.h"
#include "tests/support/checkbox.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/lists.h"
#include "tests/support/relay.h"

#include <QDateEdit>
#include <QTabBar>
#include <QSqlQuery>
#include <QtTest>

using namespace vorn;
using records::TF_Nowy_czlonek;

namespace {

// Reads one column of the member as text. NULL, an empty string and an absent column all come back
// as an empty string here, so tests that must tell NULL from empty read fixture::row() and ask
// isNull() instead.
QString column(int id, const char* name)
{
    return fixture::row(id).value(QString::fromLatin1(name)).toString();
}

// A server-side refusal of every write of that kind, as a failing disk or a lost lock would give.
class RefusedWrites
{
public:
    // The event is the SQL word for the write, UPDATE or INSERT. The trigger sits on the table, so
    // it refuses writes from the card's own connection too, although the admin connection creates
    // it. SQLSTATE 45000 raises a user-defined error whose message text the tests then look for in
    // the card's box. The trigger name is fixed, so two of these objects cannot be alive at once.
    explicit RefusedWrites(const char* event)
    {
        sql::execute(test::ScratchDatabase::instance().admin(),
                     QStringLiteral("CREATE TRIGGER refuse_write BEFORE %1 ON Czlonkowie FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zapis odrzucony'")
                         .arg(QString::fromLatin1(event)));
    }
    // Drops the trigger at the end of the scope, which is what lets a retry after the block
    // succeed.
    ~RefusedWrites()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the whole test
        // program. A failed drop is therefore swallowed; IF EXISTS makes an already absent trigger
        // no error.
        try {
            sql::execute(test::ScratchDatabase::instance().admin(),
                         QStringLiteral("DROP TRIGGER IF EXISTS refuse_write"));
        } catch (...) {
        }
    }
};

// QIcon has no comparison of its own, so two icons count as equal when their 16-pixel renderings
// have the same pixels.
bool sameIcon(const QIcon& a, const QIcon& b)
{
    return a.pixmap(16).toImage() == b.pixmap(16).toImage();
}

} // namespace

// Drives the real card through its widgets and then checks three places: the row in the database,
// the list behind the card, and the boxes shown. The usual path is addMember, open, one change in
// a widget, a click on a saving command, then a fresh read of the row. The order matters, since
// the card works from what it read when opened. Each test body catches std::exception and turns it
// into a QFAIL, so a database error fails one test and the run goes on. Slots ending in _data
// supply the rows for the slot of the same name.
class TstSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so ids and
    // member counts start from an empty table: after addMember(7) the next free id is 8.
    void init() { fixture::clearMembers(); }

    // Print saves only when something changed. The sheet is still printed, once, but the row and
    // the list are left alone.
    void printingAnUnchangedCardWritesNothing()
    {
        try {
            fixture::addMember(7);
            // The whole row is kept, so the later comparison also catches a column nobody thought
            // of, the edit stamp included.
            const QVariantMap before = fixture::row(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            card->Drukuj->click();
            QCOMPARE(card.printed, 1);
            QCOMPARE(fixture::row(7), before); // not even Ost_Edit
            QVERIFY(card.messages.isEmpty());
            // The list starts with placeholder cells named by row and column, so r1c4 still
            // standing in row 1, column 4 shows that no list update ran.
            QCOMPARE(card.list.topLevelItem(1)->text(4), QStringLiteral("r1c4"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A changed kind must reach the row, the edit stamp, the printed sheet and the member's list
    // cells in a single print, and touch nobody else.
    void printingAChangedKindUpdatesTheRowAndItsListCell()
    {
        try {
            fixture::addMember(7, {{QStringLiteral("Grupa"), QStringLiteral("Kobieta")},
                                   {QStringLiteral("Imie"), QStringLiteral("Anna")}});
            // A second member, in another unit, guards the reach of the UPDATE: its row is
            // compared whole at the end.
            fixture::addMember(8, {{QStringLiteral("NIP_ID"), fixture::unitB}});
            const QVariantMap other = fixture::row(8);
            fixture::Card card;
            // The second argument is the position of the member's row in the list, as text. Cell 0
            // of that row holds 101 and not the id 7, so the row is found by this position and not
            // by an id in the cell.
            QVERIFY(card.open(7, QStringLiteral("1")));
            test::chooseItem(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            QVERIFY(card->czy_zmieniono);
            card->Drukuj->click();
            QCOMPARE(column(7, "Rodzaj"), QStringLiteral("Honorowy"));
            // The expected stamp is an exact time, so the tests run on a fixed clock. Code that
            // took the system time directly would fail here.
            QCOMPARE(column(7, "Ost_Edit"), QStringLiteral("2026-06-15 09:30:05"));
            QVERIFY(!card->czy_zmieniono);
            QCOMPARE(card.printed, 1);
            QCOMPARE(card.printedKind, QStringLiteral("Honorowy"));
            // The member's row of the list, by column position; the others stay.
            QTreeWidgetItem* row = card.list.topLevelItem(1);
            QCOMPARE(row->text(0), QStringLiteral("101"));
            const QStringList cells{row->text(1), row->text(2), row->text(3), row->text(4),
                                    row->text(5), row->text(6), row->text(7), row->text(8)};
            // Cells 1 to 7 are rewritten from the member, not just the changed kind; cell 8 keeps
            // its placeholder. The 16 years are the full years from 2010-05-01 to the fixed day
            // 2026-06-15.
            QCOMPARE(cells, QStringList({"Kowalski", "Anna", "Strażak", "Honorowy", "2010-05-01", "16 lat",
                                         "jan@example.pl", "r1c8"}));
            // Icon 70 goes with the group Kobieta; a member of the group Chłopiec gets icon 69 in
            // the second-tab test.
            QVERIFY(sameIcon(row->icon(1), core::icon(70)));
            QCOMPARE(card.list.topLevelItem(0)->text(4), QStringLiteral("r0c4"));
            QCOMPARE(card.list.topLevelItem(2)->text(4), QStringLiteral("r2c4"));
            QCOMPARE(fixture::row(8), other);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Two ways to open the card with no list row behind it: an empty position and -1. Neither may
    // be taken for a row number.
    void aCardWithoutAListRowSavesOnlyTheRow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("participant list") << "";
        QTest::newRow("reminder window") << "-1";
    }
    void aCardWithoutAListRowSavesOnlyTheRow()
    {
        QFETCH(QString, item);
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7, item));
            test::chooseItem(card->cmb_rodzaj, QStringLiteral("MDP"));
            card->Drukuj->click();
            QCOMPARE(column(7, "Rodzaj"), QStringLiteral("MDP"));
            // All three rows are checked, because a position wrongly read as 0 would overwrite the
            // first row and a wrapped -1 the last.
            for (int i = 0; i < 3; ++i)
                QCOMPARE(card.list.topLevelItem(i)->text(4), QStringLiteral("r%1c4").arg(i));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // One column per row: what the table holds before, what the user does, whether reminders are
    // on, and what the table must hold after the print. In the saved column QString() stands for
    // NULL and "" for an empty string, and the test tells them apart.
    void valueRulesSeenInTheRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("remindersOn");
        QTest::addColumn<QString>("saved");
        QTest::newRow("surname untrimmed")
            << "Nazwisko" << QVariant(QStringLiteral("  Kowalski ")) << "" << true << "  Kowalski ";
        QTest::newRow("phone untrimmed")
            << "tel_kom" << QVariant(QStringLiteral(" 600 100 200 ")) << "" << true << " 600 100 200 ";
        // The read-only fields' columns are not written: whatever the row holds stays, byte for byte.
        QTest::newRow("notes as stored")
            << "Uwagi" << QVariant(QStringLiteral("pierwsza\ndruga")) << "" << true << "pierwsza\ndruga";
        QTest::newRow("notes keep CR LF")
            << "Uwagi" << QVariant(QStringLiteral("a\r\nb")) << "" << true << "a\r\nb";
        // NULL must come back as NULL. A save that wrote the empty text of the field would turn it
        // into an empty string and fail the isNull comparison.
        QTest::newRow("no PESEL stays none") << "PESEL" << QVariant() << "" << true << QString();
        QTest::newRow("a PESEL as shown")
            << "PESEL" << QVariant(QStringLiteral("44051401359")) << "" << true << "44051401359";
        QTest::newRow("no NIP stays none") << "NIP" << QVariant() << "" << true << QString();
        QTest::newRow("no postal code stays none") << "Kod" << QVariant() << "" << true << QString();
        QTest::newRow("end of service while ticked")
            << "Data_konca_sluzby" << QVariant(QStringLiteral("2024-12-31")) << "" << true << "2024-12-31";
        // Unticking the box clears the stored day to an empty string, not to NULL.
        QTest::newRow("end of service unticked")
            << "Data_konca_sluzby" << QVariant(QStringLiteral("2024-12-31")) << "untick end" << true << "";
        // With no stored day the box is unticked and its picker hidden. Moving the hidden picker
        // marks the card changed, yet its day must not reach the row.
        QTest::newRow("hidden end-of-service date not stored")
            << "Data_konca_sluzby" << QVariant(QStringLiteral("")) << "date end" << true << "";
        QTest::newRow("entitlement date while ticked")
            << "D_uprawnienia" << QVariant(QStringLiteral("2027-03-01")) << "" << true << "2027-03-01";
        QTest::newRow("entitlement unticked: no date")
            << "D_uprawnienia" << QVariant(QStringLiteral("2027-03-01")) << "untick entitlement" << true
            << "";
        QTest::newRow("entitlement unticked: flag 0")
            << "ma_uprawnienia" << QVariant(1) << "untick entitlement" << true << "0";
        QTest::newRow("entitlement without date stays without")
            << "D_uprawnienia" << QVariant(QStringLiteral("")) << "" << true << "";
        QTest::newRow("panel TAK gives 1") << "Przypominaj_bad_psycholog" << QVariant(1) << "" << true << "1";
        // A stored 2 shows as NIE just as a 0 would, so writing back what the panel shows would
        // lose the 2. The flag must survive as it was.
        QTest::newRow("panel NIE keeps the stored flag")
            << "Przypominaj_bad_lekarskie" << QVariant(2) << "" << true << "2";
        QTest::newRow("reminders off keep the flag")
            << "Przypominaj_bad_lekarskie" << QVariant(1) << "" << false << "1";
        QTest::newRow("reminders off keep any flag")
            << "Przypominaj_uprawnienia" << QVariant(2) << "" << false << "2";
        // The group and the kind may hold text that is not among the choices of their boxes.
        // Saving must not replace it with the nearest or first choice.
        QTest::newRow("a group outside the list is kept")
            << "Grupa" << QVariant(QStringLiteral("Senior")) << "" << true << "Senior";
        QTest::newRow("a kind outside the list as typed")
            << "Rodzaj" << QVariant(QStringLiteral("Wspierający")) << "" << true << "Wspierający";
    }
    // Stores one value, makes one change, prints, and compares the same column with the
    // expectation.
    void valueRulesSeenInTheRow()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, stored);
        QFETCH(QString, action);
        QFETCH(bool, remindersOn);
        QFETCH(QString, saved);
        try {
            fixture::Columns columns{{name, stored}};
            // The entitlement date is tied to its tick, so the rows about it need the flag set to
            // 1. The match is on part of the name and would also catch the reminder flag
            // Przypominaj_uprawnienia, which is therefore excluded.
            if (name.contains(QLatin1String("uprawnien")) && name != QLatin1String("Przypominaj_uprawnienia"))
                columns.append({QStringLiteral("ma_uprawnienia"), 1});
            // Gives the ticked entitlement a date, so that the untick starts from a complete pair
            // of flag and day.
            if (name == QLatin1String("ma_uprawnienia"))
                columns.append({QStringLiteral("D_uprawnienia"), QStringLiteral("2027-03-01")});
            fixture::addMember(7, columns);
            fixture::Card card(remindersOn);
            QVERIFY(card.open(7));
            // Rows with no action of their own fall through to a new birth date. Without some
            // change the print would skip the save, and the column would keep its value without
            // the save rule having been tried.
            if (action == QLatin1String("untick end"))
                card->ch_koniec_sluzby->click();
            else if (action == QLatin1String("date end"))
                test::pickDay(card->Data_konca_sluzby, QDate(2025, 1, 1));
            else if (action == QLatin1String("untick entitlement"))
                card->ch_prawo_jazdy->click();
            else
                test::pickDay(card->Data_urodzenia, QDate(1981, 4, 2)); // a change, so that the print saves
            QVERIFY(card->czy_zmieniono);
            card->Drukuj->click();
            // On failure the texts of the boxes are printed, joined with a bar, so the log shows
            // what the card complained about.
            QVERIFY2(card.messages.isEmpty(), qPrintable(card.messages.texts().join(QLatin1Char('|'))));
            const QVariant value = fixture::row(7).value(name);
            // NULL is compared before the text, since toString() makes NULL and an empty string
            // look the same.
            QCOMPARE(value.isNull(), saved.isNull());
            QCOMPARE(value.toString(), saved);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A print after changing only the kind writes the kind and leaves what the card cannot change as
    // the row holds it: notes with a no-break space, a tab and a lone CR, a birth date that is no date,
    // and a function another installation changed while the card was open.
    void aPrintWritesOnlyWhatTheCardChanges()
    {
        try {
            // Characters that a trip through a text widget can alter: a no-break space, a tab, a
            // lone CR and a CR LF pair. They come back intact only if the save leaves the notes
            // column out.
            const QString notes = QStringLiteral("a\u00A0b\tc\rd\r\ne");
            fixture::addMember(7, {{QStringLiteral("Uwagi"), notes},
                                   {QStringLiteral("data_urodzenia"), QStringLiteral("brak")},
                                   {QStringLiteral("Funkcja"), QStringLiteral("Strażak")}});
            fixture::Card card;
            QVERIFY(card.open(7));
            QSqlQuery change(test::ScratchDatabase::instance().admin());
            // Must come after open(): the card still holds Strażak while the row now says
            // Naczelnik. A save that wrote all fields would put Strażak back.
            QVERIFY(change.exec(QStringLiteral("UPDATE Czlonkowie SET Funkcja = 'Naczelnik' WHERE id = 7")));
            test::chooseItem(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            QVERIFY(card->czy_zmieniono);
            card->Drukuj->click();
            QVERIFY2(card.messages.isEmpty(), qPrintable(card.messages.texts().join(QLatin1Char('|'))));
            const QVariantMap r = fixture::row(7);
            QCOMPARE(r.value(QStringLiteral("Rodzaj")).toString(), QStringLiteral("Honorowy"));
            // Compared as UTF-8 bytes, so an ordinary space (20) in place of the no-break space
            // (C2 A0) is a plain difference in the log.
            QCOMPARE(r.value(QStringLiteral("Uwagi")).toString().toUtf8(), notes.toUtf8());
            QCOMPARE(r.value(QStringLiteral("data_urodzenia")).toString(), QStringLiteral("brak"));
            QCOMPARE(r.value(QStringLiteral("Funkcja")).toString(), QStringLiteral("Naczelnik"));
            // The card and its row of the list show the function as stored.
            QCOMPARE(card->funkcja->text(), QStringLiteral("Naczelnik"));
            QCOMPARE(card.list.topLevelItem(1)->text(3), QStringLiteral("Naczelnik"));
            QCOMPARE(card.list.topLevelItem(1)->text(4), QStringLiteral("Honorowy"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Renamed by another installation while the card is open, the member's new name is what the
    // card's caption, its list row and the sheet printed after the save show.
    void theCaptionAfterARenameElsewhere()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            QCOMPARE(card->Panel_Caption->text(), QStringLiteral("Podgląd: Kowalski Jan"));
            QSqlQuery change(test::ScratchDatabase::instance().admin());
            // Both name columns change at once, because the caption joins them: surname first,
            // then first name.
            QVERIFY(change.exec(QStringLiteral("UPDATE Czlonkowie SET Nazwisko = 'Nowak', Imie = 'Piotr' WHERE id = 7")));
            test::chooseItem(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            card->Drukuj->click();
            QVERIFY2(card.messages.isEmpty(), qPrintable(card.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(card->Panel_Caption->text(), QStringLiteral("Podgląd: Nowak Piotr"));
            QCOMPARE(card->nazwisko->text(), QStringLiteral("Nowak"));
            QCOMPARE(card.list.topLevelItem(1)->text(1), QStringLiteral("Nowak"));
            QCOMPARE(card.list.topLevelItem(1)->text(2), QStringLiteral("Piotr"));
            QCOMPARE(column(7, "Nazwisko"), QStringLiteral("Nowak"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Saved twice while open, the card's second save writes only what changed since its first: a
    // column the first save wrote and another installation changed after it keeps their value.
    void aSecondSaveWritesOnlyWhatChangedSinceTheFirst_data()
    {
        QTest::addColumn<QString>("first");   // the column the first save writes, then theirs
        QTest::addColumn<QString>("theirs");  // what the other installation writes there
        QTest::newRow("kind") << "Rodzaj" << "MDP";
        QTest::newRow("birth date") << "data_urodzenia" << "1979-01-01";
        QTest::newRow("medical examination") << "Data_badania_lekarskie" << "2031-01-01";
    }
    // The order is the point: first save, foreign change to the same column, then a second save of
    // another column. If the card kept comparing with the values from opening, it would still
    // count the first column as changed and overwrite the foreign value.
    void aSecondSaveWritesOnlyWhatChangedSinceTheFirst()
    {
        QFETCH(QString, first);
        QFETCH(QString, theirs);
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            if (first == QLatin1String("Rodzaj"))
                test::chooseItem(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            else if (first == QLatin1String("data_urodzenia"))
                test::pickDay(card->Data_urodzenia, QDate(1981, 4, 2));
            else
                test::pickDay(card->Data_bad_lekarskie, QDate(2030, 1, 1));
            card->Drukuj->click();
            // Checks that the foreign write below is a real change. With equal values the last
            // comparison would pass whether or not the second save touched the column.
            QVERIFY(fixture::row(7).value(first).toString() != theirs);
            // A column name cannot be bound as a parameter, so it is put into the text; it comes
            // from the fixed data rows. The value is bound.
            sql::execute(test::ScratchDatabase::instance().admin(),
                         QStringLiteral("UPDATE Czlonkowie SET %1 = :v WHERE id = 7").arg(first),
                         {{QStringLiteral(":v"), theirs}});
            // Entry 1 of the group box is Kobieta, a column the first save did not touch, so it
            // alone is pending.
            test::chooseItem(card->cmb_grupa, 1);
            card->Drukuj->click();
            QVERIFY2(card.messages.isEmpty(), qPrintable(card.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(column(7, "Grupa"), QStringLiteral("Kobieta"));
            QCOMPARE(fixture::row(7).value(first).toString(), theirs);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Covers the three ways to save that check required fields, with the faulty value in a
    // different field each time, plus one row where nothing is changed and no save may happen.
    void aStoredValueTheCardDoesNotWriteStopsNoSave_data()
    {
        QTest::addColumn<QString>("column"); // another program stored it, wrong or empty
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("way");    // how the user saves: "Inne...", "tab", "Zapisz"
        QTest::addColumn<bool>("change");    // the user changes the kind first
        QTest::newRow("e-mail, Inne...") << "e_mail" << "jan.example.pl" << "Inne..." << true;
        QTest::newRow("e-mail, the tab itself") << "e_mail" << "jan.example.pl" << "tab" << true;
        QTest::newRow("e-mail, the hidden save") << "e_mail" << "jan.example.pl" << "Zapisz" << true;
        QTest::newRow("e-mail, nothing changed") << "e_mail" << "jan.example.pl" << "Inne..." << false;
        QTest::newRow("function, Inne...") << "Funkcja" << "" << "Inne..." << true;
        QTest::newRow("surname, the hidden save") << "Nazwisko" << "  " << "Zapisz" << true;
        QTest::newRow("first name, the tab itself") << "Imie" << "" << "tab" << true;
    }
    // The card's text fields are read-only and its save never writes them: a value another program
    // stored there, an address without "@" or an empty name or function, stops neither the second
    // tab nor the save. The kind the user changed is stored alone, with no box; the field stays as
    // stored. (An emptied kind, which the save writes, is still refused: see below.)
    void aStoredValueTheCardDoesNotWriteStopsNoSave()
    {
        // This local named column hides the helper function column() for the rest of the body,
        // which is why the test reads values from the maps instead.
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, way);
        QFETCH(bool, change);
        try {
            fixture::addMember(7, {{column, stored}});
            const QVariantMap before = fixture::row(7);
            fixture::Card card;
            // Opened as the active window, since the key press below has to reach the focused box.
            QVERIFY(card.openActive(7));
            QString kind = before.value(QStringLiteral("Rodzaj")).toString();
            // The kind is changed with the Down key, as a user would do it. The entry it lands on
            // is read back from the box, so the test does not depend on the order of the entries,
            // only on there being another one below.
            if (change) {
                card->cmb_rodzaj->setFocus(Qt::TabFocusReason);
                QTest::keyClick(card->cmb_rodzaj, Qt::Key_Down);
                kind = card->cmb_rodzaj->currentText();
                QVERIFY(kind != before.value(QStringLiteral("Rodzaj")).toString());
            }
            // A real click in the middle of the second tab goes through the tab bar itself, a
            // different route from the button that opens the same tab.
            if (way == QLatin1String("tab"))
                QTest::mouseClick(card->PageControl1->tabBar(), Qt::LeftButton, {},
                                  card->PageControl1->tabBar()->tabRect(1).center());
            else
                (way == QLatin1String("Zapisz") ? card->Zapisz : card->Inne_ust)->click();
            QVERIFY2(card.messages.isEmpty(), qPrintable(card.messages.texts().join(QLatin1Char('|'))));
            // The hidden save closes the card when it succeeds; the other two ways leave it open
            // on the second tab.
            if (way == QLatin1String("Zapisz"))
                QVERIFY(!card->isVisible());
            else
                QCOMPARE(card->PageControl1->currentIndex(), 1);
            const QVariantMap after = fixture::row(7);
            QCOMPARE(after.value(QStringLiteral("Rodzaj")).toString(), kind);
            QCOMPARE(after.value(column), before.value(column));
            // The edit stamp tells whether a save ran: it starts as NULL and must be filled
            // exactly when the user changed something.
            QCOMPARE(after.value(QStringLiteral("Ost_Edit")).isNull(), !change);
            // Every other column must be as it was. The kind and the stamp are left out because
            // they were judged above.
            for (auto c = before.cbegin(); c != before.cend(); ++c)
                if (c.key() != QLatin1String("Rodzaj") && c.key() != QLatin1String("Ost_Edit"))
                    QVERIFY2(after.value(c.key()) == c.value(), qPrintable(c.key()));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The mark must outlast entering the box and go when the box is left, and a card opened again
    // must be able to show it anew.
    void theKindsRedMarkGoesOnceTheBoxIsEnteredAndLeft()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.openActive(7));
            // The base colour is the background behind the text. It is read from both the box and
            // its inner line edit, which have palettes of their own.
            const auto base = [&](QWidget* w) { return w->palette().color(QPalette::Base); };
            test::typeText(card->cmb_rodzaj, QString());
            card->Inne_ust->click();
            QCOMPARE(card.messages.messages().size(), 1);
            // Red where the box shows its text.
            QCOMPARE(base(card->cmb_rodzaj->lineEdit()), QColor(Qt::red));
            card->cmb_rodzaj->setFocus();
            // Focus moves through events, so the test waits for it instead of reading it at once.
            // The cast gives both sides the same pointer type, which QCOMPARE requires.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(card->cmb_rodzaj));
            QCOMPARE(base(card->cmb_rodzaj->lineEdit()), QColor(Qt::red)); // entering alone keeps it
            card->Imie->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(card->Imie));
            // Both palettes must be free of red; clearing just the outer one would leave the text
            // background marked.
            QVERIFY(base(card->cmb_rodzaj) != QColor(Qt::red));
            QVERIFY(base(card->cmb_rodzaj->lineEdit()) != QColor(Qt::red));
            // Marked again by the next refusal, after a close painted the box's line edit.
            card->AnulujClick();
            QVERIFY(card.open(7));
            test::typeText(card->cmb_rodzaj, QString());
            card->Inne_ust->click();
            QCOMPARE(base(card->cmb_rodzaj->lineEdit()), QColor(Qt::red));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // An emptied kind is refused by the second tab and by the hidden save, each with its own text,
    // while a print stores it as it is.
    void requiredFieldsStopTheSecondTabButNotThePrint()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            test::typeText(card->cmb_rodzaj, QString());
            card->Inne_ust->click();
            QCOMPARE(card.messages.messages().size(), 1);
            QCOMPARE(card.messages.last().title, QStringLiteral("Wypełnij pola..."));
            QCOMPARE(card.messages.last().text,
                     QStringLiteral("Najpierw wypełnij wszystkie pola zaznaczone na czerwono"));
            QCOMPARE(card.messages.last().icon, QMessageBox::Warning);
            QCOMPARE(card->cmb_rodzaj->palette().color(QPalette::Base), QColor(Qt::red));
            QVERIFY(card->nazwisko->palette().color(QPalette::Base) != QColor(Qt::red));
            // The refusal keeps the user on the first tab, and the row still holds the old kind.
            QCOMPARE(card->PageControl1->currentIndex(), 0);
            QCOMPARE(column(7, "Rodzaj"), QStringLiteral("Czynny"));

            card->Zapisz->click(); // the hidden save has its own text
            QCOMPARE(card.messages.last().text,
                     QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste"));
            QVERIFY(card->isVisible());
            QCOMPARE(column(7, "Rodzaj"), QStringLiteral("Czynny"));

            card->Drukuj->click();
            // The count stays at two, one box from each refusal above, so the print added none.
            QCOMPARE(card.messages.messages().size(), 2);
            QCOMPARE(column(7, "Rodzaj"), QString());
            QCOMPARE(card.printed, 1);

            // Cancelling the card also takes the red mark away, so the next member shown does not
            // inherit it.
            card->AnulujClick();
            QVERIFY(card->cmb_rodzaj->palette().color(QPalette::Base) != QColor(Qt::red));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Changing the page in code saves just as the button does, so the save hangs on the page
    // change and not on one control.
    void theSecondTabSavesAChangedCard()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            // Entry 2 of the group box is Chłopiec, which also changes the icon of the list row to
            // number 69.
            test::chooseItem(card->cmb_grupa, 2);
            card->PageControl1->setCurrentIndex(1);
            QVERIFY(card.messages.isEmpty());
            QCOMPARE(column(7, "Grupa"), QStringLiteral("Chłopiec"));
            QCOMPARE(card->PageControl1->currentIndex(), 1);
            QCOMPARE(card->PC2->currentWidget(), card->A_obraz);
            QVERIFY(!card->OK2->isHidden());
            QVERIFY(sameIcon(card.list.topLevelItem(1)->icon(1), core::icon(69)));
            card->OK2->click();
            QCOMPARE(card->PageControl1->currentIndex(), 0);
            QVERIFY(card->OK2->isHidden());
            // Nothing changed since: the tab opens without a save.
            sql::execute(test::ScratchDatabase::instance().admin(),
                         QStringLiteral("UPDATE Czlonkowie SET Ost_Edit = NULL"));
            card->Inne_ust->click();
            QVERIFY(fixture::row(7).value(QStringLiteral("Ost_Edit")).isNull());
            QCOMPARE(card->PageControl1->currentIndex(), 1);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Unchanged, the hidden save closes the card without touching the row; changed, it stores
    // first and then closes.
    void theHiddenSaveClosesTheCard()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            card->Zapisz->click(); // unchanged: it only closes
            QVERIFY(!card->isVisible());
            QVERIFY(fixture::row(7).value(QStringLiteral("Ost_Edit")).isNull());
            QVERIFY(card.open(7));
            test::chooseItem(card->cmb_rodzaj, 2);
            card->Zapisz->click();
            QVERIFY(!card->isVisible());
            QCOMPARE(column(7, "Rodzaj"), QStringLiteral("MDP"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A refused UPDATE must leave the row, the list, the name list and the pending flag as they
    // were, so that the same print can simply be repeated.
    void aFailedSaveChangesNothingAndRetriesLater()
    {
        try {
            fixture::addMember(7);
            const QVariantMap before = fixture::row(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            test::chooseItem(card->cmb_rodzaj, 1);
            {
                RefusedWrites refused("UPDATE");
                card->Drukuj->click();
            }
            QCOMPARE(card.messages.messages().size(), 1);
            QCOMPARE(card.messages.last().title, QStringLiteral("Błąd zapisu edycji rekordu"));
            // The server's own message follows the card's fixed words, so the reason for the
            // refusal reaches the user.
            QCOMPARE(card.messages.last().text, QStringLiteral("Błąd zapisu! Zapis odrzucony"));
            QCOMPARE(card.messages.last().icon, QMessageBox::Critical);
            QCOMPARE(fixture::row(7), before);
            // The failed save must end its transaction. One left open would hold locks and draw
            // the next save into it.
            QVERIFY(!sql::inTransaction(card.ctx.Polacz_mysql()));
            QCOMPARE(card.list.topLevelItem(1)->text(4), QStringLiteral("r1c4"));
            QCOMPARE(card.ctx.Lista_nazwisk(), QStringList{QStringLiteral("Kowalski Jan")});
            // The flag stays set after the failure; were it cleared, the next print would take the
            // card for unchanged and print without saving.
            QVERIFY(card->czy_zmieniono);
            QCOMPARE(card.printed, 0); // no sheet of values that were not stored

            card->Drukuj->click(); // the next print tries again
            QCOMPARE(card.printed, 1);
            QCOMPARE(column(7, "Rodzaj"), QStringLiteral("Honorowy"));
            QCOMPARE(card.list.topLevelItem(1)->text(4), QStringLiteral("Honorowy"));
            QVERIFY(!card->czy_zmieniono);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A print that saves first stops where its save failed: the save's error is the one box, and no
    // sheet is handed over; the change stays pending for the next print.
    void aPrintWhoseSaveFailedPrintsNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("text"); // how the box's text begins
        QTest::newRow("the member deleted meanwhile")
            << "deleted" << "Błąd zapisu! Wybrany członek OSP został usunięty z bazy";
        QTest::newRow("the server lost") << "server lost" << "Błąd zapisu! ";
    }
    void aPrintWhoseSaveFailedPrintsNothing()
    {
        QFETCH(QString, failure);
        QFETCH(QString, text);
        try {
            fixture::addMember(7);
            fixture::Card card;
            test::TcpRelay relay;
            // For the lost server the card's connection is led through a relay that can be cut.
            // The installation has to be rewritten and opened again before the card opens, or it
            // would go on using the direct connection.
            if (failure == QLatin1String("server lost")) {
                QVERIFY2(relay.ok(), qPrintable(relay.error()));
                card.folder.writeInstallation(relay.installation());
                card.ctx.openShared();
            }
            QVERIFY(card.open(7));
            test::chooseItem(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            QVERIFY(card->czy_zmieniono);
            // The failure comes after the change is made, so the card has something pending when
            // it meets it.
            if (failure == QLatin1String("deleted"))
                sql::execute(test::ScratchDatabase::instance().admin(), QStringLiteral("DELETE FROM Czlonkowie WHERE id = 7"));
            else
                relay.cut();
            // Taken after the failure, so that for the deleted member it records the absence. The
            // comparison at the end then shows that the save did not bring the member back.
            const QVariantMap before = fixture::row(7);
            card->Drukuj->click();
            QCOMPARE(card.messages.messages().size(), 1);
            QCOMPARE(card.messages.last().title, QStringLiteral("Błąd zapisu edycji rekordu"));
            QVERIFY2(card.messages.last().text.startsWith(text), qPrintable(card.messages.last().text));
            QCOMPARE(card.printed, 0);
            QCOMPARE(card.shell.calls().size(), 0);
            QVERIFY(card->czy_zmieniono);
            QCOMPARE(fixture::row(7), before);
            // The count is read outside the relay, so it works with the card's connection cut: 0
            // after the deletion, 1 when only the connection went.
            QCOMPARE(fixture::memberCount(), failure == QLatin1String("deleted") ? 0 : 1);
            QCOMPARE(card.list.topLevelItem(1)->text(4), QStringLiteral("r1c4"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A box ticked on a member without its date offers today, never a day of the member shown before
    // nor the picker's own default, and the print stores it; a stored date shows as stored. Both boxes
    // are clicked as the user clicks them, on the box itself.
    void aBoxTickedWithoutItsDateIsToday_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("afterAMemberWithADate");
        // Object name of the box, object name of its picker, and the column the day is stored in.
        const char* boxes[][3] = {{"ch_koniec_sluzby", "Data_konca_sluzby", "Data_konca_sluzby"},
                                  {"ch_prawo_jazdy", "D_uprawnienia", "D_uprawnienia"}};
        for (const auto& b : boxes) {
            QTest::newRow(qPrintable(QStringLiteral("%1, the card's first member").arg(QLatin1String(b[0]))))
                << b[0] << b[1] << b[2] << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, after a member with a date").arg(QLatin1String(b[0]))))
                << b[0] << b[1] << b[2] << true;
        }
    }
    void aBoxTickedWithoutItsDateIsToday()
    {
        QFETCH(QString, box);
        QFETCH(QString, picker);
        QFETCH(QString, stored);
        QFETCH(bool, afterAMemberWithADate);
        try {
            fixture::addMember(7);
            fixture::addMember(8, {{QStringLiteral("Data_konca_sluzby"), QStringLiteral("2024-12-31")},
                                   {QStringLiteral("ma_uprawnienia"), 1},
                                   {QStringLiteral("D_uprawnienia"), QStringLiteral("2024-12-31")}});
            fixture::Card card;
            // The widgets are looked up by object name so one body serves both boxes. findChild
            // gives null for an unknown name, hence the check before use.
            auto* tick = card->findChild<QCheckBox*>(box);
            auto* date = card->findChild<QDateEdit*>(picker);
            QVERIFY(tick && date);
            // Leaves 2024-12-31 in the picker and closes the card; the next member must not be
            // offered that day.
            if (afterAMemberWithADate) {
                QVERIFY(card.open(8));
                QVERIFY(tick->isChecked());
                QCOMPARE(date->date(), QDate(2024, 12, 31));
                card->Anuluj->click();
            }
            QVERIFY(card.openActive(7));
            QVERIFY(!tick->isChecked());
            // Asks whether the picker would show if the card did, so the answer depends on the
            // card's own layout and not on the window.
            QVERIFY(!date->isVisibleTo(&card.get()));
            test::clickCheckBox(tick);
            QVERIFY(tick->isChecked());
            QVERIFY(date->isVisibleTo(&card.get()));
            // The day is checked as a date and as shown text, since a right date in a wrong
            // display format would still mislead the user.
            QCOMPARE(date->date(), fixture::today());
            QCOMPARE(date->text(), fixture::day(0));
            // With VORN_GRAB set to a folder, the card is also saved there as a picture, one for
            // each box name. Unset or empty, nothing is drawn.
            if (!qEnvironmentVariableIsEmpty("VORN_GRAB")) {
                QCoreApplication::processEvents(); // the layout as it stands once drawn
                card->Przewijanie->ensureWidgetVisible(date);
                card->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/card-%1.png").arg(box));
            }
            card->Drukuj->click();
            QVERIFY2(card.messages.isEmpty(), qPrintable(card.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(card.printed, 1);
            // The offered day is stored because the user ticked the box, and the member shown
            // earlier keeps the day it had.
            QCOMPARE(fixture::row(7).value(stored).toString(), fixture::day(0));
            QCOMPARE(fixture::row(8).value(stored).toString(), QStringLiteral("2024-12-31"));
            if (box == QLatin1String("ch_prawo_jazdy"))
                QCOMPARE(column(7, "ma_uprawnienia"), QStringLiteral("1"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A ticked entitlement whose date was never stored shows today, and a print of a change elsewhere
    // leaves the row's empty date alone: the day was only offered.
    void anOfferedEntitlementDateIsNotWrittenUnasked()
    {
        try {
            fixture::addMember(7, {{QStringLiteral("ma_uprawnienia"), 1}, {QStringLiteral("D_uprawnienia"), QString()}});
            fixture::Card card;
            QVERIFY(card.open(7));
            QVERIFY(card->ch_prawo_jazdy->isChecked());
            QCOMPARE(card->D_uprawnienia->date(), fixture::today());
            // The picker stands on today, so the count of days left is today minus today, 0.
            QCOMPARE(card->et_uprawnienia_za->text(), QStringLiteral("Uprawnienie wygasa za: 0 dni"));
            test::chooseItem(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            card->Drukuj->click();
            QCOMPARE(column(7, "Rodzaj"), QStringLiteral("Honorowy"));
            // Still empty after a save of the kind: the day on show is not compared with the empty
            // column and taken for a change.
            QCOMPARE(column(7, "D_uprawnienia"), QString());
            // Picked, the day is stored.
            test::pickDay(card->D_uprawnienia, fixture::today().addDays(3));
            card->Drukuj->click();
            QCOMPARE(column(7, "D_uprawnienia"), fixture::day(3));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The id on a new card is only a forecast. The real one is settled when the row is inserted,
    // so two installations adding members at once do not collide.
    void aNewMemberTakesItsIdAtTheSave()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            card->Nowyczonek1Click();
            card->show();
            // One past the highest id in the table: 7 gives 8.
            QCOMPARE(card->id, QStringLiteral("8"));
            QCOMPARE(card->Panel_bad_lekarskie->text(), QStringLiteral("<- Przypominaj - NIE"));
            card->nazwisko->setText(QStringLiteral("Nowak"));
            card->Imie->setText(QStringLiteral("Ewa"));
            card->funkcja->setText(QStringLiteral("Ratownik"));
            card->miasto->setText(QStringLiteral("Tarnów"));
            test::chooseItem(card->cmb_grupa, 1);
            // Another installation registers a member meanwhile, with the id this card showed.
            fixture::addMember(8, {{QStringLiteral("NIP_ID"), fixture::unitB},
                                   {QStringLiteral("Nazwisko"), QStringLiteral("Obcy")}});
            QVERIFY(card->Zapisz_Czlonka(false));
            // The save works the id out again, now 9, and writes it back to the card. flaga goes
            // from 0 for a member not yet stored to 1 for a stored one.
            QCOMPARE(card->id, QStringLiteral("9"));
            QCOMPARE(card->flaga, QStringLiteral("1"));
            QCOMPARE(column(8, "Nazwisko"), QStringLiteral("Obcy"));
            const QVariantMap r = fixture::row(9);
            QCOMPARE(r.value(QStringLiteral("NIP_ID")).toString(), fixture::unitA);
            QCOMPARE(r.value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Nowak"));
            QCOMPARE(r.value(QStringLiteral("Rodzaj")).toString(), QStringLiteral("Czynny"));
            QCOMPARE(r.value(QStringLiteral("Data_rej")).toString(), QStringLiteral("2026-06-15"));
            // The year is that of the registration day, so 2026-06-15 gives 2026. The start of
            // service is also that day unless the user picks another.
            QCOMPARE(r.value(QStringLiteral("Rok")).toInt(), 2026);
            QCOMPARE(r.value(QStringLiteral("Data_rozpoczecia_sluzby")).toString(),
                     QStringLiteral("2026-06-15"));
            QCOMPARE(r.value(QStringLiteral("Przypominaj_bad_lekarskie")).toInt(), 0);
            // An insert leaves the edit stamp empty; only later updates fill it.
            QVERIFY(r.value(QStringLiteral("Ost_Edit")).isNull());
            // The lists gain just this card's member and town. Obcy, added elsewhere, is missing,
            // so the save adds to the lists in memory and does not load them again.
            QCOMPARE(card.ctx.Lista_nazwisk(), QStringList({"Kowalski Jan", "Nowak Ewa"}));
            QCOMPARE(card.ctx.Lista_miast(), QStringList({"Kraków", "Tarnów"}));
            QCOMPARE(card.list.topLevelItemCount(), 4);
            // The new row goes to the end: three rows were there, so its position is 3, which the
            // card keeps in item for later saves. Here cell 0 does hold the id.
            QTreeWidgetItem* added = card.list.topLevelItem(3);
            QCOMPARE(added->text(0), QStringLiteral("9"));
            QCOMPARE(added->text(1), QStringLiteral("Nowak"));
            QCOMPARE(added->text(6), QStringLiteral("0 lat"));
            QVERIFY(sameIcon(added->icon(1), core::icon(70)));
            QCOMPARE(card->item, QStringLiteral("3"));

            // From now on the card updates that member and its new row.
            test::chooseItem(card->cmb_rodzaj, 2);
            // The same call now updates, since flaga is 1. The count of three members, 7, 8 and 9,
            // shows that no second row was inserted.
            QVERIFY(card->Zapisz_Czlonka(false));
            QCOMPARE(column(9, "Rodzaj"), QStringLiteral("MDP"));
            QCOMPARE(card.list.topLevelItem(3)->text(4), QStringLiteral("MDP"));
            QCOMPARE(fixture::memberCount(), 3);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The pending change goes to the old member first; only then is the card emptied. In the other
    // order the change would be lost or land on the new member.
    void theHiddenNewSavesThenStartsANewMember()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            test::chooseItem(card->cmb_rodzaj, 1);
            card->Nowy->click();
            QCOMPARE(column(7, "Rodzaj"), QStringLiteral("Honorowy"));
            // With flaga back at 0 the next save inserts. Printing and statistics are switched off
            // because there is no stored member yet.
            QCOMPARE(card->flaga, QStringLiteral("0"));
            QCOMPARE(card->id, QStringLiteral("8"));
            QCOMPARE(card->nazwisko->text(), QString());
            QCOMPARE(card->funkcja->text(), QString());
            QCOMPARE(card->windowTitle(), QStringLiteral("Nowy członek OSP"));
            QCOMPARE(card->uprawnienia->text(), QStringLiteral("<- Przypominaj - NIE"));
            QVERIFY(!card->Drukuj->isEnabled());
            QVERIFY(!card->Statystyki->isEnabled());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The lists may take the new name, town and row only after the insert has succeeded, or they
    // would offer a member who does not exist.
    void aFailedInsertLeavesTheListsAsTheyWere()
    {
        try {
            fixture::Card card;
            card->Nowyczonek1Click();
            card->show();
            card->nazwisko->setText(QStringLiteral("Nowak"));
            card->miasto->setText(QStringLiteral("Tarnów"));
            {
                RefusedWrites refused("INSERT");
                // The failure is reported by the return value as well as by the box, so a caller
                // can stop there.
                QVERIFY(!card->Zapisz_Czlonka(false));
            }
            QCOMPARE(card.messages.last().title, QStringLiteral("Błąd zapisu nowego rekordu"));
            QCOMPARE(card.messages.last().text, QStringLiteral("Błąd zapisu! \r\nZapis odrzucony"));
            QCOMPARE(fixture::memberCount(), 0);
            // Both flags keep their values, so another save would again try an insert with the
            // same fields.
            QCOMPARE(card->flaga, QStringLiteral("0"));
            QVERIFY(card->czy_zmieniono);
            // The one entry left is the name the fixture starts with; the table itself is empty in
            // this test.
            QCOMPARE(card.ctx.Lista_nazwisk(), QStringList{QStringLiteral("Kowalski Jan")});
            QCOMPARE(card.ctx.Lista_miast(), QStringList{QStringLiteral("Kraków")});
            QCOMPARE(card.list.topLevelItemCount(), 3);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Closing the card leaves the last member's id in it. If a new card could not get an id and
    // kept that one, its save could reach the old member.
    void withoutADatabaseANewCardKeepsNoOldId()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            card->AnulujClick();
            QCOMPARE(card->id, QStringLiteral("7"));
            // Closing the connections makes the lookup of the next id fail, which has to show an
            // error and leave the id empty.
            card.ctx.closeConnections();
            card->Nowyczonek1Click();
            card->show();
            QCOMPARE(card.messages.last().title, QStringLiteral("Błąd dostępu..."));
            QVERIFY(card.messages.last().text.startsWith(QStringLiteral("Błąd! - ")));
            QCOMPARE(card->id, QString());
            card->nazwisko->setText(QStringLiteral("Nowak"));
            // The save fails too and must not fall back on the old id. Member 7 keeps its surname
            // and the count stays at one.
            QVERIFY(!card->Zapisz_Czlonka(false));
            QCOMPARE(card.messages.last().title, QStringLiteral("Błąd zapisu nowego rekordu"));
            QCOMPARE(column(7, "Nazwisko"), QStringLiteral("Kowalski"));
            QCOMPARE(fixture::memberCount(), 1);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
};

// Runs every test slot of the class with the given arguments and returns the result of qExec,
// which is 0 when nothing failed.
int runSaveTests(int argc, char** argv)
{
    TstSave t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_save.moc"
