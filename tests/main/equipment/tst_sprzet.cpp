// The equipment record without a window: its words and rules, reading and writing the row, the page's
// lists, the kit, the delete in one unit of work, the printout's bytes and the plans of the queries,
// against the scratch database with two units.
#include "main/core/printout.h"
#include "main/equipment/sprzet.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "platform/text/html.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"

#include <QSqlError>
#include <QSqlQuery>
#include "helpers.h"

#include <QtTest>
#include <algorithm>

using namespace vorn;
using equipment_test::exec;
using equipment_test::fetch;
using equipment::Expiry;
using test::unitA;
using test::unitB;

// Expiry is a column type in the expiry table below, and QtTest carries such cells by meta type.
// The macro has to stand at global scope, outside any namespace, hence the fully qualified name.
Q_DECLARE_METATYPE(vorn::equipment::Expiry)

namespace {

// The order matters: the item table comes first and the three detail tables follow. The delete
// tests walk the detail tables with mid(1), so a new detail table belongs at the end and nothing
// may go before "Sprzety".
const QStringList tables{QStringLiteral("Sprzety"), QStringLiteral("Sprzety_szcz"),
                         QStringLiteral("Sprzety_rozliczenia"), QStringLiteral("Sprzety_Tankowania")};

QSqlDatabase admin()
{
    return test::ScratchDatabase::instance().admin();
}


// Inserts one item row directly, past the code under test. The four base columns are written for
// each item and "more" adds to them; a column named in neither is left out of the insert. To store
// an explicit NULL, pass an empty QVariant.
void addItem(const QString& nip, int id, int typ, const QString& nazwa, const test::Columns& more = {})
{
    test::Columns c{{QStringLiteral("NIP_ID"), nip},
                    {QStringLiteral("id"), id},
                    {QStringLiteral("Typ"), typ},
                    {QStringLiteral("Nazwa"), nazwa}};
    c += more;
    test::insertRow(QStringLiteral("Sprzety"), c);
}

// Puts exactly one row into each of the three detail tables, so the delete tests can expect a
// count of 0 or 1 per table. The item itself need not exist: deleteTwoUnits gives unit B details
// for an item 1 that unit B does not have.
void addDetails(const QString& nip, int item)
{
    test::insertRow(QStringLiteral("Sprzety_szcz"), {{QStringLiteral("NIP_ID"), nip},
                                                    {QStringLiteral("id_sprzet"), item},
                                                    {QStringLiteral("Rodzaj"), QStringLiteral("Wymiana oleju")},
                                                    {QStringLiteral("Koszt"), QStringLiteral("120.00")}});
    test::insertRow(QStringLiteral("Sprzety_rozliczenia"),
                    {{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("id_sprzet"), item}, {QStringLiteral("Suma"), 5.0}});
    test::insertRow(QStringLiteral("Sprzety_Tankowania"),
                    {{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("id_sprzet"), item}, {QStringLiteral("Ilosc"), 40.0}});
}

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the content.
QStringList names(const QList<equipment::ListRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.Nazwa;
    return out;
}

} // namespace

// QtTest runs the private slots in the order they are declared, and a slot named with "_data"
// supplies the rows for the test of the same name. All tests share one named connection, which
// db() looks up afresh at each call instead of holding a handle in a member.
class TstSprzet : public QObject
{
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(QStringLiteral("eq_shared")); }

private Q_SLOTS:
    // Runs once before the first test. The name given here has to match the one db() asks for.
    void initTestCase() { test::ScratchDatabase::instance().connect(QStringLiteral("eq_shared")); }
    // Runs before each test and also before each data row. pageLists depends on this: it inserts
    // the same ids 1 to 6 again for every row of its table.
    void init() { test::ScratchDatabase::instance().clear(tables); }
    // init() does not run again after the last test, and plans() leaves 100,000 items behind, so
    // the tables are emptied once more here.
    void cleanupTestCase() { test::ScratchDatabase::instance().clear(tables); }

    // The offset is in days from the fixed day in expiryLabels. The edge is between -1 and 0: a
    // date that falls today still counts as valid and shows "0 dni", while yesterday has expired
    // and shows its negative count in brackets.
    void expiryLabels_data()
    {
        QTest::addColumn<Expiry>("which");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expired");
        QTest::newRow("inspection yesterday") << Expiry::Przeglad << -1 << "Przegląd wygasł [-1] dni" << true;
        QTest::newRow("inspection today") << Expiry::Przeglad << 0 << "Przegląd za: 0 dni" << false;
        QTest::newRow("inspection in 30 days") << Expiry::Przeglad << 30 << "Przegląd za: 30 dni" << false;
        QTest::newRow("insurance yesterday") << Expiry::OC << -1 << "Ubezpieczenie OC wygasło [-1] dni" << true;
        QTest::newRow("insurance today") << Expiry::OC << 0 << "Ubezpieczenie OC za: 0 dni" << false;
        // A long past date has no cut-off: the whole count of days is still written out.
        QTest::newRow("insurance a year ago") << Expiry::OC << -365 << "Ubezpieczenie OC wygasło [-365] dni" << true;
    }
    void expiryLabels()
    {
        QFETCH(Expiry, which);
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(bool, expired);
        // A fixed day keeps the result free of the clock. With offset -1 the date passed is
        // 2026-06-14, with 30 it is 2026-07-15.
        const QDate today(2026, 6, 15);
        const core::ExpiryLabel l = equipment::expiryLabel(which, today.addDays(offset), today);
        QCOMPARE(l.text, text);
        QCOMPARE(l.colour, expired ? QColor(Qt::red) : QColor(0, 0, 128));
        // An invalid date, which stands for no date at all, must give an empty text and not a
        // count of days.
        QVERIFY(equipment::expiryLabel(which, QDate(), today).text.isEmpty());
    }

    // A kind has two wordings, one for the card and one for the list, and they are not
    // interchangeable: kind 1 is "Sprzęt motorowy" on the card but "Sprzęt motorniczy" in the
    // list.
    void kindWords_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("icon");
        QTest::newRow("vehicle") << 0 << "Samochód" << "Samochody" << 49;
        QTest::newRow("motor") << 1 << "Sprzęt motorowy" << "Sprzęt motorniczy" << 11;
        QTest::newRow("other") << 2 << "Inny sprzęt" << "Inny sprzęt" << 3;
        // A value outside 0 to 2 falls back to the words and icon of kind 2, so a row with an odd
        // kind can still be shown.
        QTest::newRow("unknown value") << 7 << "Inny sprzęt" << "Inny sprzęt" << 3;
    }
    void kindWords()
    {
        QFETCH(int, typ);
        QCOMPARE(equipment::kindText(typ), fetch<QString>("card"));
        QCOMPARE(equipment::kindListText(typ), fetch<QString>("list"));
        QCOMPARE(equipment::kindIcon(typ), fetch<int>("icon"));
    }

    // The norm stays text with a decimal comma: it is trimmed but not turned into a number, and
    // nothing typed means "0". So " 12,5 " is stored as "12,5" and three blanks as "0".
    void norms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("acceptable");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "" << true << "0";
        QTest::newRow("blanks") << "   " << true << "0";
        QTest::newRow("decimal comma") << " 12,5 " << true << "12,5";
        QTest::newRow("whole") << "30" << true << "30";
        // normValue does not judge its input: "12l" comes back unchanged. A caller has to ask
        // normAcceptable first to keep such text out.
        QTest::newRow("letters") << "12l" << false << "12l";
    }
    void norms()
    {
        QFETCH(QString, typed);
        QCOMPARE(equipment::normAcceptable(typed), fetch<bool>("acceptable"));
        QCOMPARE(equipment::normValue(typed), fetch<QString>("stored"));
    }

    void required_data()
    {
        using F = equipment::RequiredField;
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("rej");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<F>>("empty");
        QTest::newRow("vehicle complete") << 0 << "KR 1234" << "Star" << "W użyciu" << QList<F>{};
        // Blanks count as empty. Registration is demanded for kind 0; the next row leaves it empty
        // for kind 1 and nothing is reported.
        QTest::newRow("vehicle without registration") << 0 << "  " << "Star" << "W użyciu" << QList<F>{F::nr_rejestracyjny};
        QTest::newRow("motor without registration") << 1 << "" << "Pompa" << "W użyciu" << QList<F>{};
        // Kind -1 means none is chosen. The missing registration is not reported then, since the
        // item is not a vehicle. The list is compared in order: kind, name, status.
        QTest::newRow("no kind, name or status") << -1 << "" << " " << " " << QList<F>{F::cmb_typ, F::Nazwa, F::cmb_status};
    }
    void required()
    {
        QFETCH(int, typ);
        QFETCH(QString, rej);
        QFETCH(QString, nazwa);
        QFETCH(QString, status);
        QCOMPARE(equipment::emptyRequired(typ, rej, nazwa, status), (fetch<QList<equipment::RequiredField>>("empty")));
    }

    // The card reads only its unit's row; NULL columns come back empty; an update stamps the moment
    // and refuses a row that is gone; an insert takes the id over all units.
    void readAndWrite()
    {
        // Samochod and OC_do are set to NULL on purpose: the checks below follow these two columns
        // through the read and through the update.
        addItem(unitA, 5, 0, QStringLiteral("Star 244"),
                {{QStringLiteral("Samochod"), QVariant()}, {QStringLiteral("OC_do"), QVariant()},
                 {QStringLiteral("Nr_rejestracyjny"), QStringLiteral("KR 1234")}});
        // Unit B's item serves two checks: it is a row unit A must not reach, and its id 9 is the
        // highest in the table when the next id is asked for.
        addItem(unitB, 9, 1, QStringLiteral("Pompa"));
        // Item 5 exists, but in unit A. Read for unit B it must come back as nothing, not as a
        // foreign row.
        QVERIFY(!equipment::readEquipment(db(), unitB, 5));
        std::optional<equipment::Equipment> e = equipment::readEquipment(db(), unitA, 5);
        QVERIFY(e);
        QCOMPARE(e->Nazwa, QStringLiteral("Star 244"));
        QCOMPARE(e->Samochod, QString());
        QCOMPARE(e->OC_do, QString());
        // QString compares a null string and an empty one as equal, so the two checks above would
        // pass for either. This line pins that a NULL column is read as an empty string that is
        // not null.
        QVERIFY(!e->Samochod.isNull());

        // The update takes the record as it was read and the record as it is now, and the
        // difference decides what is written. This copy has to be taken before any field of the
        // record is changed.
        const equipment::Equipment shown = *e;
        // Unchanged, nothing is written, not even the moment of the edit.
        equipment::updateEquipment(db(), unitA, shown, *e, test::fixtureNow);
        QVERIFY(test::selectRow(QStringLiteral("SELECT Ost_Edit FROM Sprzety WHERE id = 5")).value("Ost_Edit").isNull());

        e->Stan = QStringLiteral("Wycofany");
        // A changed norm is put in beside the changed status to show that the update passes over
        // this field even when it differs from what was read.
        e->Norma_zuzycia = QStringLiteral(" ");
        equipment::updateEquipment(db(), unitA, shown, *e, test::fixtureNow);
        const QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Sprzety WHERE id = 5"));
        QCOMPARE(row.value(QStringLiteral("Stan")).toString(), QStringLiteral("Wycofany"));
        QCOMPARE(row.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
        // The norm is read-only on the card: the update leaves its column as the row holds it.
        QCOMPARE(row.value(QStringLiteral("Norma_zuzycia")).toString(), QString());
        // Columns read as empty and left so keep their NULL.
        QVERIFY(row.value(QStringLiteral("Samochod")).isNull());
        QVERIFY(row.value(QStringLiteral("OC_do")).isNull());

        // The id is in the table but under another unit, so for unit A there is no row to update.
        // This must raise an error and not pass as a save that changed nothing.
        equipment::Equipment gone = *e;
        gone.id = 9; // unit B's
        QVERIFY_THROWS_EXCEPTION(sql::DbError, equipment::updateEquipment(db(), unitA, shown, gone, test::fixtureNow));
        // Gone, also a save with nothing changed says so.
        QVERIFY_THROWS_EXCEPTION(sql::DbError, equipment::updateEquipment(db(), unitA, gone, gone, test::fixtureNow));
        // Item 9 was inserted without a status. That it is still empty shows that neither refused
        // update wrote to unit B's row.
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Stan FROM Sprzety WHERE id = 9")).value("Stan").toString(),
                 QString());

        // Unit A's highest id is 5 and unit B's is 9. The answer 10 shows that ids are counted
        // over all units and not within one.
        QCOMPARE(equipment::nextEquipmentId(db()), 10);
        equipment::Equipment fresh;
        fresh.Nazwa = QStringLiteral("Drabina");
        fresh.Typ = 2;
        fresh.Stan = QStringLiteral("W użyciu");
        // The insert chooses the id itself and returns it. The date passed in fills Data_rej and
        // its year fills Rok, here 2026, while Ost_Edit stays NULL because a new row has not been
        // edited yet.
        QCOMPARE(equipment::insertEquipment(db(), unitA, fresh, QDate(2026, 6, 15)), 10);
        const QVariantMap added = test::selectRow(QStringLiteral("SELECT * FROM Sprzety WHERE id = 10"));
        QCOMPARE(added.value(QStringLiteral("NIP_ID")).toString(), unitA);
        QCOMPARE(added.value(QStringLiteral("Data_rej")).toString(), QStringLiteral("2026-06-15"));
        QCOMPARE(added.value(QStringLiteral("Rok")).toInt(), 2026);
        QVERIFY(added.value(QStringLiteral("Ost_Edit")).isNull());
    }

    // Values 0 to 2 pick one kind, 3 gives the whole list and 4 picks by first letter, with the
    // word "All" again meaning everything. Unit B's "Autosan" is expected in no row, not even in
    // the full lists.
    void pageLists_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("vehicles") << 0 << "" << QStringList{"Jelcz", "Star 244"};
        // Polish order is expected: Ł sorts after L and before P, so "Łódź ratownicza" precedes
        // "Pompa". A plain comparison of character codes would put it last.
        QTest::newRow("motor") << 1 << "" << QStringList{"Łódź ratownicza", "Pompa"};
        QTest::newRow("other") << 2 << "" << QStringList{"Drabina"};
        QTest::newRow("all") << 3 << "" << QStringList{"Drabina", "Jelcz", "Łódź ratownicza", "Pompa", "Star 244"};
        QTest::newRow("letter Ł") << 4 << "Ł" << QStringList{"Łódź ratownicza"};
        // L and Ł are different letters here, so the boat must not turn up under L. This and the
        // row above fail if the comparison folds the two together.
        QTest::newRow("letter L") << 4 << "L" << QStringList{};
        QTest::newRow("All") << 4 << "All" << QStringList{"Drabina", "Jelcz", "Łódź ratownicza", "Pompa", "Star 244"};
    }
    void pageLists()
    {
        QFETCH(int, typ);
        addItem(unitA, 1, 0, QStringLiteral("Star 244"));
        addItem(unitA, 2, 0, QStringLiteral("Jelcz"));
        addItem(unitA, 3, 1, QStringLiteral("Pompa"));
        addItem(unitA, 4, 1, QStringLiteral("Łódź ratownicza"));
        addItem(unitA, 5, 2, QStringLiteral("Drabina"));
        addItem(unitB, 6, 0, QStringLiteral("Autosan"));
        const auto rows = equipment::readList(db(), equipment::equipmentList(unitA, typ, fetch<QString>("letter")));
        QCOMPARE(names(rows), fetch<QStringList>("expected"));
    }

    void pageRow()
    {
        addItem(unitA, 3, 1, QStringLiteral("Pompa"),
                {{QStringLiteral("Model"), QStringLiteral("PO-5")},
                 {QStringLiteral("Data_produkcji"), QStringLiteral("2001-02-03")},
                 {QStringLiteral("Nr_urzadzenia"), QVariant()},
                 {QStringLiteral("ilosc"), 2},
                 {QStringLiteral("Stan"), QStringLiteral("Złomowany")}});
        const auto rows = equipment::readList(db(), equipment::equipmentList(unitA, 3));
        QCOMPARE(rows.size(), 1);
        const equipment::ListRow& r = rows.first();
        // The list row holds its values as text, numbers included, and a NULL column comes out as
        // an empty string. The kind word is the list wording, not the one on the card.
        QCOMPARE((QStringList{r.id, r.Nazwa, r.Typ, r.kindWord, r.Model, r.Data_produkcji, r.Nr_urzadzenia, r.ilosc, r.Stan}),
                 (QStringList{"3", "Pompa", "1", "Sprzęt motorniczy", "PO-5", "2001-02-03", "", "2", "Złomowany"}));
        QCOMPARE(r.icon, 11);
    }

    // The kit is the unit's items naming the vehicle's text; identical vehicles share it, NULL is in none.
    void kit()
    {
        // An item is tied to its vehicle by this text, built from name and registration and stored
        // in Samochod, not by the vehicle's id. Items 1 and 2 therefore have the same kit.
        const QString star = equipment::vehicleText(QStringLiteral("Star"), QStringLiteral("KR 1"));
        addItem(unitA, 1, 0, QStringLiteral("Star"), {{QStringLiteral("Nr_rejestracyjny"), QStringLiteral("KR 1")}});
        addItem(unitA, 2, 0, QStringLiteral("Star"), {{QStringLiteral("Nr_rejestracyjny"), QStringLiteral("KR 1")}});
        addItem(unitA, 3, 1, QStringLiteral("Pompa"), {{QStringLiteral("Samochod"), star}, {QStringLiteral("Model"), QStringLiteral("P1")}});
        addItem(unitA, 4, 2, QStringLiteral("Drabina"), {{QStringLiteral("Samochod"), star}});
        addItem(unitA, 5, 2, QStringLiteral("Wąż"), {{QStringLiteral("Samochod"), QVariant()}});
        // Names the same vehicle text but belongs to unit B, so it must stay out of unit A's kit.
        addItem(unitB, 6, 2, QStringLiteral("Obcy"), {{QStringLiteral("Samochod"), star}});
        const auto kit = equipment::readKit(db(), unitA, star);
        QCOMPARE(kit.size(), 2);
        QStringList got;
        // Name, model and kind are joined into one string for comparing. The ladder has no model,
        // so it reads "Drabina//2".
        for (const auto& k : kit)
            got << k.Nazwa + QLatin1Char('/') + k.Model + QLatin1Char('/') + QString::number(k.Typ);
        // Sorted here so that the test does not depend on the order in which the kit is read.
        got.sort();
        QCOMPARE(got, (QStringList{"Drabina//2", "Pompa/P1/1"}));
        // An empty vehicle text must not match the items that have no vehicle, such as item 5.
        QVERIFY(equipment::readKit(db(), unitA, QString()).isEmpty());
    }

    // The delete unlinks the unit's kit, removes the item's own detail rows of its unit and the item;
    // the other unit and the other items keep theirs.
    void deleteTwoUnits()
    {
        const QString star = equipment::vehicleText(QStringLiteral("Star"), QStringLiteral("KR 1"));
        addItem(unitA, 1, 0, QStringLiteral("Star"), {{QStringLiteral("Nr_rejestracyjny"), QStringLiteral("KR 1")}});
        addItem(unitA, 2, 1, QStringLiteral("Pompa"), {{QStringLiteral("Samochod"), star}});
        addItem(unitA, 3, 0, QStringLiteral("Jelcz"));
        // Unit B's pump carries the very text that the delete unlinks in unit A. If the unlink did
        // not filter by unit, this row would lose its vehicle too.
        addItem(unitB, 4, 1, QStringLiteral("Pompa B"), {{QStringLiteral("Samochod"), star}});
        addDetails(unitA, 1);
        addDetails(unitA, 3);
        // Same item id, other unit: this catches a delete of detail rows that goes by id_sprzet
        // alone.
        addDetails(unitB, 1);
        equipment::deleteEquipment(db(), unitA, 1, star);
        QCOMPARE(test::countRows(QStringLiteral("Sprzety"), QStringLiteral("id = 1")), 0);
        // The pump itself survives the delete of its vehicle; just its link is set to NULL.
        QVERIFY(test::selectRow(QStringLiteral("SELECT Samochod FROM Sprzety WHERE id = 2")).value("Samochod").isNull());
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Samochod FROM Sprzety WHERE id = 4")).value("Samochod").toString(), star);
        // For each detail table: unit A's rows of item 1 are gone, its rows of item 3 remain, and
        // so do unit B's rows of item 1.
        for (const QString& t : tables.mid(1)) {
            QCOMPARE(test::countRows(t, QStringLiteral("NIP_ID = :n AND id_sprzet = 1"), {{":n", unitA}}), 0);
            QCOMPARE(test::countRows(t, QStringLiteral("NIP_ID = :n AND id_sprzet = 3"), {{":n", unitA}}), 1);
            QCOMPARE(test::countRows(t, QStringLiteral("NIP_ID = :n AND id_sprzet = 1"), {{":n", unitB}}), 1);
        }
    }

    // A failure after the unlink and the details rolls everything back.
    void deleteFailureChangesNothing()
    {
        const QString star = equipment::vehicleText(QStringLiteral("Star"), QStringLiteral("KR 1"));
        addItem(unitA, 1, 0, QStringLiteral("Star"), {{QStringLiteral("Nr_rejestracyjny"), QStringLiteral("KR 1")}});
        addItem(unitA, 2, 1, QStringLiteral("Pompa"), {{QStringLiteral("Samochod"), star}});
        addDetails(unitA, 1);
        // The trigger makes the database itself refuse the delete from Sprzety. That is the last
        // step, so by then the unlink and the detail deletes have run and there is something to
        // roll back. SQLSTATE 45000 is the general state for errors raised by user code.
        exec(QStringLiteral("CREATE TRIGGER fail_sprzety BEFORE DELETE ON Sprzety FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Sprzety zablokowane'"));
        try {
            equipment::deleteEquipment(db(), unitA, 1, star);
            QFAIL("the delete did not fail");
        } catch (const sql::DbError& e) {
            // The server's own message must reach the caller through the exception. This also
            // proves that the trigger caused the failure and not some other error.
            QVERIFY(e.text().contains(QStringLiteral("Sprzety zablokowane")));
        }
        // While the trigger exists, a delete of any row from Sprzety fails, so it has to go before
        // other tests use the table.
        exec(QStringLiteral("DROP TRIGGER fail_sprzety"));
        QCOMPARE(test::countRows(QStringLiteral("Sprzety")), 2);
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Samochod FROM Sprzety WHERE id = 2")).value("Samochod").toString(), star);
        // addDetails put one row into each detail table, and a full rollback leaves exactly that.
        for (const QString& t : tables.mid(1))
            QCOMPARE(test::countRows(t), 1);
    }

    // Both of unit A's repairs have the same date and "B" is inserted first, yet "A" is expected
    // first, so the order of insertion does not decide. Costs become whole grosze, which avoids
    // rounding: 0.10 is read as 10 and 1234.50 as 123450.
    void repairsRead()
    {
        test::insertRow(QStringLiteral("Sprzety_szcz"), {{"NIP_ID", unitA}, {"id_sprzet", 1}, {"Rodzaj", "B"},
                                                        {"Data_rej", "2026-01-02"}, {"Koszt", "1234.50"}});
        test::insertRow(QStringLiteral("Sprzety_szcz"), {{"NIP_ID", unitA}, {"id_sprzet", 1}, {"Rodzaj", "A"},
                                                        {"Data_rej", "2026-01-02"}, {"Koszt", "0.10"},
                                                        {"Czy_gwarancja", 1}, {"Data_gwarancji", "2027-01-02"}});
        test::insertRow(QStringLiteral("Sprzety_szcz"), {{"NIP_ID", unitB}, {"id_sprzet", 1}, {"Rodzaj", "Obcy"}});
        const auto repairs = equipment::readRepairs(db(), unitA, 1);
        QCOMPARE(repairs.size(), 2);
        QCOMPARE(repairs.at(0).Rodzaj, QStringLiteral("A"));
        QCOMPARE(repairs.at(0).kosztGrosze, 10);
        QCOMPARE(repairs.at(1).kosztGrosze, 123450);
    }

    // The page byte for byte: a mounted item with repairs, a "<" and "&" in its name, two-line
    // remarks and the insurance row without a date.
    void printoutBytes()
    {
        // Fields not set here stay empty and show how the page treats them: the registration row
        // is still printed with an empty value, and the insurance row says "Brak danych".
        equipment::CardView c;
        c.kind = QStringLiteral("Sprzęt motorowy");
        c.typ = 1;
        c.Nazwa = QStringLiteral("Pompa <P&S>");
        c.Model = QStringLiteral("PO-5");
        // The card supplies this label and the one for the engine number, and the printout adds
        // the colon.
        c.nrUrzadzeniaLabel = QStringLiteral("Nr urządzenia / seryjny");
        c.nrUrzadzenia = QStringLiteral("123");
        c.nrSilnikaLabel = QStringLiteral("Nr silnika / VIN");
        c.nrSilnika = QStringLiteral("S-9");
        c.samochod = QStringLiteral("Star - KR 1");
        c.status = QStringLiteral("W użyciu");
        c.paliwo = QStringLiteral("Mieszane");
        c.norma = QStringLiteral("2,5");
        c.dataProdukcji = QStringLiteral("2001-02-03");
        c.ilosc = QStringLiteral("1");
        c.przeglad = QStringLiteral("2026-06-14");
        c.et_dni = QStringLiteral("Przegląd wygasł [-1] dni");
        c.uwagi = QStringLiteral("pierwsza\r\ndruga");
        // The second repair has a warranty date but its flag is 0, and the page must print "-" for
        // it: the flag decides, not the date. The costs add up to 123450 + 10 = 123460 grosze,
        // printed as "1 234,60".
        const QList<equipment::Repair> repairs{{1, QStringLiteral("Naprawa"), QStringLiteral("2026-01-02"), 123450, 1,
                                                QStringLiteral("2027-01-02")},
                                               {2, QStringLiteral("Serwis"), QStringLiteral("2026-02-03"), 10, 0,
                                                QStringLiteral("2026-02-03")}};
        const QString logo = QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>");
        const QByteArray bytes = equipment::equipmentPrintout(logo, c, repairs, {}).bytes();
        // Both markers are filled by one call of arg(). It replaces them in a single pass, so a
        // percent sign inside a value such as "45%" cannot be taken for another marker.
        const QString td = QStringLiteral("<td class=\"b1\" width=\"%1\">%2</td>");
        // Builds an ordinary row of the card table, label at 45% and bold value at 55%. The first
        // row is spelled out in the list because it also has a background colour.
        const auto row = [&](const QString& l, const QString& v) {
            return QStringLiteral("<tr>") + td.arg("45%", l) + td.arg("55%", "<b>" + v + "</b>") + QStringLiteral("</tr>");
        };
        const QStringList body{
            "<div align=left><h3><b><i><u>Samochody - Sprzęt OSP</u></i></b></h3></div>",
            "<table class=\"b1\" align=center width=\"90%\">",
            "<tr bgcolor=\"#CECECE\">" + td.arg("45%", "<b>Rodzaj - Typ:</b>") + td.arg("55%", "<b>Sprzęt motorowy</b>") + "</tr>",
            row("Nazwa - Marka:", "Pompa &lt;P&amp;S&gt;"),
            row("Model:", "PO-5"),
            row("Nr urządzenia / seryjny:", "123"),
            row("Nr silnika / VIN:", "S-9"),
            row("Numer Rejestracyjny:", ""),
            row("Przypisany do:", "Star - KR 1"),
            row("Status:", "W użyciu"),
            row("Rodzaj paliwa:", "Mieszane"),
            row("Norma zużycia paliwa:", "2,5"),
            row("Data produkcji:", "2001-02-03"),
            row("Ilość:", "1"),
            row("Przegląd:", "2026-06-14 <font size=1>Przegląd wygasł [-1] dni</font>"),
            row("Ubezpieczenie OC:", "Brak danych"),
            "</table>",
            "<br>",
            "<font size=2 color=gray><b><i>Naprawy - Serwis...</i></b></font>",
            "<table class=\"b1\" align=center width=\"90%\">",
            "<tr bgcolor=\"#CECECE\">" + td.arg("5%", "<font size=2><b>LP</b></font>") +
                td.arg("50%", "<font size=2><b>Rodzaj</b></font>") + td.arg("15%", "<font size=2><b>Data rej.</b></font>") +
                td.arg("15%", "<font size=2><b>Koszt</b></font>") +
                td.arg("15%", "<font size=2><b>Gwarancja do...</b></font>") + "</tr>",
            "<tr>" + td.arg("5%", "1") + td.arg("50%", "Naprawa") + td.arg("15%", "2026-01-02") +
                td.arg("15%", "1 234,50") + td.arg("15%", "2027-01-02") + "</tr>",
            "<tr>" + td.arg("5%", "2") + td.arg("50%", "Serwis") + td.arg("15%", "2026-02-03") + td.arg("15%", "0,10") +
                td.arg("15%", "-") + "</tr>",
            "</table>",
            "<div align=right><font size=1>Wszystkie koszty: 1 234,60</font></div>",
            "<br><b>Uwagi</b><br>",
            "pierwsza<br>druga",
            "</body></html>"};
        // The head comes from the shared function, so this test pins the body and not the head's
        // wording. Each line ends in CR LF, the last one included.
        const QString expected = core::printoutHead(logo) + QStringLiteral("\r\n") + body.join(QStringLiteral("\r\n")) +
                                 QStringLiteral("\r\n");
        // The comparison is made on bytes, after the text has gone through the conversion for
        // files, so a change of encoding fails here as well.
        QCOMPARE(bytes, text::htmlFileBytes(expected));
    }

    // A vehicle: no mounting row; the kit section with its count; with an insurance date the date
    // and its label; no repairs and no remarks leave no caption.
    void printoutVehicleWithKit()
    {
        equipment::CardView c;
        c.kind = QStringLiteral("Samochód");
        c.typ = 0;
        c.Nazwa = QStringLiteral("Star");
        c.ocDate = QStringLiteral("2026-07-15");
        c.et_OC = QStringLiteral("Ubezpieczenie OC za: 30 dni");
        // The second item has no model. The kinds 1 and 2 are printed with the card's wording,
        // "Sprzęt motorowy" and "Inny sprzęt", as the checks below show.
        const QList<equipment::KitItem> kit{{QStringLiteral("Pompa"), QStringLiteral("P1"), 1},
                                            {QStringLiteral("Drabina"), QString(), 2}};
        const QString page = equipment::equipmentPrintout(QString(), c, {}, kit).text();
        QVERIFY(!page.contains(QStringLiteral("Przypisany do:")));
        QVERIFY(!page.contains(QStringLiteral("Naprawy - Serwis")));
        QVERIFY(!page.contains(QStringLiteral("<b>Uwagi</b>")));
        QVERIFY(page.contains(QStringLiteral("<b>2026-07-15 <font size=1>Ubezpieczenie OC za: 30 dni</font></b>")));
        QVERIFY(page.contains(QStringLiteral("<td class=\"b1\" width=\"50%\">Pompa</td><td class=\"b1\" width=\"22%\">Sprzęt motorowy</td>")));
        QVERIFY(page.contains(QStringLiteral("<td class=\"b1\" width=\"22%\">Inny sprzęt</td>")));
        QVERIFY(page.contains(QStringLiteral("<div align=right><font size=1>W sumie sprzętów: 2</font></div>")));
        // The same vehicle without a kit: the caption of the kit section must vanish along with
        // its table.
        const QString none = equipment::equipmentPrintout(QString(), c, {}, {}).text();
        QVERIFY(!none.contains(QStringLiteral("Przypisany sprzęt")));
    }

    // Every query of the page, the card and the kit finds an index over 100,000 items of 200 units.
    void plans()
    {
        // seq_1_to_100000 is a virtual table of MariaDB's Sequence engine. The remainder by 200,
        // padded to ten digits, gives 200 units of 500 items each; every third item has no
        // vehicle, and names begin with A to Z in turn.
        exec(QStringLiteral("INSERT INTO Sprzety (NIP_ID, id, Typ, Nazwa, Nr_rejestracyjny, Samochod) "
                            "SELECT LPAD(seq % 200, 10, '0'), seq, seq % 3, CONCAT(CHAR(65 + seq % 26), 'x', seq), "
                            "CONCAT('KR', seq), IF(seq % 3 = 0, NULL, CONCAT('Wóz - KR', seq % 500)) FROM seq_1_to_100000"));
        // Refreshes the table's statistics after the bulk insert, so that the optimizer chooses
        // its plans for the table as it is now filled.
        exec(QStringLiteral("ANALYZE TABLE Sprzety"));
        // This unit owns the items whose number leaves 17 when divided by 200, so id 17, used
        // below, is one of its own.
        const QString nip = QStringLiteral("0000000017");
        // An empty key list counts as a failure, since all_of would accept it. QFAIL returns from
        // the lambda alone, so the test is marked as failed but the remaining queries are still
        // checked.
        const auto check = [](const char* what, const QStringList& keys) {
            if (keys.isEmpty() || !std::all_of(keys.cbegin(), keys.cend(), test::indexed))
                QFAIL(qPrintable(QStringLiteral("%1 reads without an index: %2").arg(what, keys.join(','))));
        };
        for (int typ = 0; typ <= 3; ++typ) {
            const auto q = equipment::equipmentList(nip, typ);
            check("page", test::explainKeys(db(), q.statement, {{":nip", nip}, {":typ", typ}}));
        }
        // The letter is bound as a prefix pattern with the wildcard at the end, the form of LIKE
        // that can use an index range.
        check("letter", test::explainKeys(db(), equipment::equipmentList(nip, 4, QStringLiteral("Ł")).statement,
                                          {{":nip", nip}, {":litera", "Ł%"}}));
        check("card", test::explainKeys(db(), equipment::equipmentReadStatement(), {{":NIP_ID", nip}, {":id", 17}}));
        check("vehicles", test::explainKeys(db(), equipment::vehiclesStatement(), {{":nip", nip}}));
        // The text matches real rows: item 2017 is in this unit, is not a multiple of 3 and leaves
        // 17 when divided by 500.
        check("kit", test::explainKeys(db(), equipment::kitStatement(), {{":nip", nip}, {":samochod", "Wóz - KR17"}}));
        check("repairs", test::explainKeys(db(), equipment::repairsStatement(), {{":nip", nip}, {":id", 17}}));
        // The first statement is the unlink and binds the vehicle's text; those after it bind the
        // item's id. The loop starts at 1 for that reason, so a change in the order of the list
        // has to be followed here.
        const QStringList deletes = equipment::deleteStatements();
        check("unlink", test::explainKeys(db(), deletes.first(), {{":nip", nip}, {":samochod", "Wóz - KR17"}}));
        for (qsizetype i = 1; i < deletes.size(); ++i)
            check("delete", test::explainKeys(db(), deletes.at(i), {{":nip", nip}, {":id", 17}}));
    }
};

// Supplies main() and runs the slots of the class. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstSprzet)
#include "tst_sprzet.moc"
