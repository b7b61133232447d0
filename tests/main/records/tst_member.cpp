// The member record without a window: its value rules, and reading and writing the row
// against the scratch database with two units.
#include "fixture.h"
#include "main/records/czlonek.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "tests.h"
#include "tests/support/database.h"

#include <QtTest>

using namespace vorn;

// Calls the member record functions directly and compares what they return, and the rows they
// leave, with literal values. One named connection is opened once for the class and looked up
// again by name in each test, and the members are cleared before every test and every data row, so
// a test counts on no row but those it adds itself. The tests of reading and updating place one
// member in each of two units and work as unit A, so a statement that ignored the unit would show
// up as a foreign row read or changed.
class TstMember : public QObject
{
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(QStringLiteral("member_shared")); }

private Q_SLOTS:
    void initTestCase() { test::ScratchDatabase::instance().connect(QStringLiteral("member_shared")); }
    void init() { fixture::clearMembers(); }

    void valueRules()
    {
        // Eleven blanks are what an unfilled PESEL field holds, and they must come out as empty
        // text. Eleven digits pass unchanged.
        QCOMPARE(records::peselValue(QStringLiteral("           ")), QString());
        QCOMPARE(records::peselValue(QStringLiteral("44051401359")), QStringLiteral("44051401359"));
        // The flag decides before the date does: with it off the date is dropped even though one
        // is given.
        QCOMPARE(records::endOfServiceValue(false, QStringLiteral("2020-01-01")), QString());
        QCOMPARE(records::endOfServiceValue(true, QStringLiteral("2020-01-01")),
                 QStringLiteral("2020-01-01"));
        QCOMPARE(records::entitlementDateValue(false, QStringLiteral("2027-01-01")), QString());
        // A ticked entitlement without a date stays without one; the rule does not put a day in
        // its place.
        QCOMPARE(records::entitlementDateValue(true, QString()), QString());
        QCOMPARE(records::groupIcon(QStringLiteral("Chłopiec")), 69);
        QCOMPARE(records::groupIcon(QStringLiteral("Dziewczyna")), 70);
        // A group that has no icon gives -1, so a caller must be ready for an index that points at
        // nothing.
        QCOMPARE(records::groupIcon(QStringLiteral("Senior")), -1);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("e_mail");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("badEmail");
        // The number of fields expected in the validation's list of empty ones, not a flag: the
        // last data row leaves two fields empty and expects 2.
        QTest::addColumn<int>("empty");
        QTest::newRow("complete") << "jan@example.pl"
                                  << "Kowalski"
                                  << "Czynny" << false << 0;
        // The blanks here show that an e-mail is optional even when it is not strictly empty. The
        // surname is treated the other way round: three blanks count as an empty field.
        QTest::newRow("no e-mail is fine") << "  "
                                           << "Kowalski"
                                           << "Czynny" << false << 0;
        QTest::newRow("e-mail without @") << "jan.example.pl"
                                          << "Kowalski"
                                          << "Czynny" << true << 0;
        QTest::newRow("blank surname") << ""
                                       << "   "
                                       << "Czynny" << false << 1;
        QTest::newRow("surname and kind empty") << ""
                                                << ""
                                                << "" << false << 2;
    }
    void validation()
    {
        QFETCH(QString, e_mail);
        QFETCH(QString, surname);
        QFETCH(QString, kind);
        QFETCH(bool, badEmail);
        QFETCH(int, empty);
        records::Member m;
        m.Nazwisko = surname;
        // First name and function are filled in for every data row, so the count of empty fields
        // moves only with the surname and the kind.
        m.Imie = QStringLiteral("Jan");
        m.Rodzaj = kind;
        m.Funkcja = QStringLiteral("Strażak");
        m.e_mail = e_mail;
        const records::Validation v = records::validateMember(m);
        QCOMPARE(v.badEmail, badEmail);
        QCOMPARE(v.empty.size(), empty);
        // The record passes only if both findings are clear; a bad e-mail alone, with no field
        // empty, is enough to fail it.
        QCOMPARE(v.ok(), !badEmail && empty == 0);
    }

    void readsOnlyTheUnitsMember()
    {
        try {
            fixture::addMember(7, {{QStringLiteral("Imie2"), QVariant()},
                                   {QStringLiteral("Uwagi"), QStringLiteral("x\r\ny")}});
            // Member 8 exists but belongs to unit B. Reading it as unit A must give the same empty
            // result as id 9, which no unit has.
            fixture::addMember(8, {{QStringLiteral("NIP_ID"), fixture::unitB}});
            const auto m = records::readMember(db(), fixture::unitA, 7);
            QVERIFY(m);
            QCOMPARE(m->Nazwisko, QStringLiteral("Kowalski"));
            QCOMPARE(m->Imie2, QString()); // NULL reads as empty text
            // The line break inside the notes must survive the round trip as CR LF, without being
            // normalised.
            QCOMPARE(m->Uwagi, QStringLiteral("x\r\ny"));
            QVERIFY(!records::readMember(db(), fixture::unitA, 8));
            QVERIFY(!records::readMember(db(), fixture::unitA, 9));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void updateTouchesOnlyTheUnitsRow()
    {
        try {
            fixture::addMember(7);
            fixture::addMember(8, {{QStringLiteral("NIP_ID"), fixture::unitB}});
            // Taken before any update, so that the later comparisons cover every column of the
            // other unit's row.
            const QVariantMap other = fixture::row(8);
            const records::Member shown = *records::readMember(db(), fixture::unitA, 7);
            // The edit is made on a copy, because the update takes both the record as it was read
            // and the record as edited.
            records::Member m = shown;
            m.Rodzaj = QStringLiteral("Honorowy");
            m.Nazwisko = QStringLiteral("O'Brien \"Kuba\"");
            records::updateMember(db(), fixture::unitA, shown, m, fixture::now);
            const QVariantMap r = fixture::row(7);
            QCOMPARE(r.value(QStringLiteral("Rodzaj")).toString(), QStringLiteral("Honorowy"));
            // The surname is read-only on the card: its column keeps what the row holds.
            QCOMPARE(r.value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Kowalski"));
            QCOMPARE(r.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
            QCOMPARE(fixture::row(8), other);

            // The same id as another unit's member: refused, and that member stays as it was.
            m.id = 8;
            QVERIFY_THROWS_EXCEPTION(sql::DbError,
                                     records::updateMember(db(), fixture::unitA, shown, m, fixture::now));
            QCOMPARE(fixture::row(8), other);
            // Nothing changed writes nothing, not even the moment of the edit; another unit's id
            // is refused all the same.
            QVERIFY_THROWS_EXCEPTION(sql::DbError,
                                     records::updateMember(db(), fixture::unitA, m, m, fixture::now.addDays(1)));
            // Back on its own id, the same record is passed as both old and new. The moment is a
            // day later, so a write would leave 2026-06-16 in Ost_Edit and the row would no longer
            // equal r.
            m.id = 7;
            records::updateMember(db(), fixture::unitA, m, m, fixture::now.addDays(1));
            QCOMPARE(fixture::row(7), r);
            // Saving unchanged values again in the same second is no lost row.
            records::updateMember(db(), fixture::unitA, shown, m, fixture::now);
            // Checked after refused, empty and successful updates alike: none of them may leave a
            // transaction open on the shared connection.
            QVERIFY(!sql::inTransaction(db()));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void insertTakesTheNextIdOfAllUnits()
    {
        try {
            fixture::addMember(41, {{QStringLiteral("NIP_ID"), fixture::unitB}});
            records::Member m;
            m.Nazwisko = QStringLiteral("Nowak");
            m.Imie = QStringLiteral("Anna");
            // The highest id is 41 and lies in unit B, so unit A gets 42. Numbering each unit by
            // itself would give 1.
            QCOMPARE(records::nextMemberId(db()), 42);
            const int id = records::insertMember(db(), fixture::unitA, m, fixture::today());
            QCOMPARE(id, 42);
            const QVariantMap r = fixture::row(42);
            QCOMPARE(r.value(QStringLiteral("NIP_ID")).toString(), fixture::unitA);
            // The registration date and the year both follow from the day passed in, not from the
            // clock of the machine.
            QCOMPARE(r.value(QStringLiteral("Data_rej")).toString(), QStringLiteral("2026-06-15"));
            QCOMPARE(r.value(QStringLiteral("Rok")).toInt(), 2026);
            QCOMPARE(r.value(QStringLiteral("PESEL")).toString(), QString());
            QVERIFY(!r.value(QStringLiteral("PESEL")).isNull()); // written as empty text, not NULL
            fixture::clearMembers();
            // With the table emptied the numbering starts at 1 again, so the id comes from the
            // rows present and not from a counter that remembers 42.
            QCOMPARE(records::insertMember(db(), fixture::unitA, m, fixture::today()), 1);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theCardsReadUsesItsIndex()
    {
        try {
            QSqlDatabase admin = test::ScratchDatabase::instance().admin();
            // Two rows in three go to unit A, 200 against 100. Id 200 leaves a remainder of 2, so
            // the read examined below looks for a row that exists in unit A.
            for (int i = 1; i <= 300; ++i)
                fixture::addMember(i, {{QStringLiteral("NIP_ID"), i % 3 ? fixture::unitA : fixture::unitB}});
            // Refreshes the table's statistics after the bulk insert, so that the plan is chosen
            // for 300 rows and not for the emptied table.
            sql::execute(admin, QStringLiteral("ANALYZE TABLE Czlonkowie"));
            const QStringList keys = test::explainKeys(
                db(), records::memberReadStatement(),
                {{QStringLiteral(":NIP_ID"), fixture::unitA}, {QStringLiteral(":id"), 200}});
            // The list must hold this single key, so a second table access or a different index
            // fails the test as well.
            QCOMPARE(keys, QStringList{QStringLiteral("PRIMARY")});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
};

int runMemberTests(int argc, char** argv)
{
    TstMember t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_member.moc"
