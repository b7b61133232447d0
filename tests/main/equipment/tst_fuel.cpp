// The fuel log: its single-precision arithmetic as tables, and the window offscreen over two units of
// the scratch database: opened from the card and from the page, the norms checked and saved by kind,
// the state, the history, the settlement save, the road card's bytes and the settlement search.
#include "main/core/context.h"
#include "main/core/printout.h"
#include "main/equipment/Frm_Tankowania_sp.h"
#include "main/equipment/paliwo.h"
#include "platform/text/cp1250.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"
#include "platform/text/numbers.h"
#include "main/equipment/naprawy.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/fit.h"
#include "tests/support/lists.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/textfields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include "helpers.h"

#include <QtTest>
#include <algorithm>

using namespace vorn;
using equipment_test::exec;
using equipment_test::fetch;
using equipment::Line;
using equipment::TF_Tankowania_sp;
using test::unitA;
using test::unitB;

// Lets Line be the type of a data column, since QTest keeps each cell as a QVariant. The macro
// specialises a Qt template, so it stands at global scope, ahead of the anonymous namespace and of
// the addColumn and fetch calls that use Line.
Q_DECLARE_METATYPE(vorn::equipment::Line)

namespace {

// The norms are texts with a decimal comma, as the window holds them. The figures are chosen so
// that the usual inputs give round litres: 2 starts at 0,5 are 1; 30 device minutes at 20 an hour
// are 10; 15 idle minutes at 4 an hour are 1; 150 km at 30 per 100 km are 45. Together they make
// the 57 litres that many tests below expect.
equipment::FuelNorms vehicleNorms()
{
    return {true, QStringLiteral("0,5"), QStringLiteral("20"), QString(), QStringLiteral("4"), QStringLiteral("30")};
}

// Writes the fuelling row and nothing else: Stan_paliwa of the item stays as it was, so a test
// that needs a stored state sets it itself. No row id is given, so the order of the calls decides
// which fuelling is the newest. Pass QVariant() as the taker to store NULL. The year column reads
// 2026 whatever the date says.
void addFuelling(const QString& nip, int item, const QString& date, double litres, const QVariant& taker = QStringLiteral("Nowak Jan"))
{
    test::insertRow(QStringLiteral("Sprzety_Tankowania"), {{"NIP_ID", nip}, {"id_sprzet", item}, {"Data", date},
                                                          {"Nr_faktury", "F/1"}, {"Kto_pobral", taker},
                                                          {"Ilosc", litres}, {"rok", "2026"}});
}

// Suma is stored as given and is not worked out from the four inputs, so a caller may store a
// total that differs from what the norms would yield. The kilometres come first here, while the
// window's inputs begin with the starts. The item's fuel state is left alone, as with addFuelling.
void addSettlement(const QString& nip, int item, const QString& date, double km, double starts, double work,
                   double idle, const QVariant& suma)
{
    test::insertRow(QStringLiteral("Sprzety_rozliczenia"),
                    {{"NIP_ID", nip}, {"id_sprzet", item}, {"typ", 0}, {"Data", date}, {"Ilosc_km", km},
                     {"Ilosc_rozruchow", starts}, {"Czas_pracy", work}, {"Czas_postoju", idle}, {"Suma", suma},
                     {"Rok", "2026"}});
}

// Unit A: vehicle 1 with norms, motor item 2 without; unit B: item 1's id reused with its own rows.
void addItems()
{
    // The vehicle carries the same norms as vehicleNorms(), so the arithmetic of the table tests
    // and the figures shown by the window can be compared directly.
    test::insertRow(QStringLiteral("Sprzety"),
                    {{"NIP_ID", unitA}, {"id", 1}, {"Typ", 0}, {"Nazwa", "Star"}, {"Model", "GBA"},
                     {"Nr_rejestracyjny", "KR 1"}, {"Nr_urzadzenia", "301"}, {"Norma_zuzycia", "30"},
                     {"Rozruch_samochod", "0,5"}, {"Urzadzenie_specjalne", "20"}, {"Praca_na_postoju", "4"}});
    // Both norms are NULL on purpose: the report refuses to open for this item until they are
    // typed, and a save of another norm must leave them NULL.
    test::insertRow(QStringLiteral("Sprzety"),
                    {{"NIP_ID", unitA}, {"id", 2}, {"Typ", 1}, {"Nazwa", "Pompa"}, {"Model", "PO-5"},
                     {"Nr_urzadzenia", "77"}, {"Rozruch_sprzet", QVariant()}, {"Czas_na_godz_sprzet", QVariant()}});
    // Unit B's own item has id 3. Tests that need the two units to clash on one item id add
    // fuellings or settlements of unit B under item 1 or 9 themselves, and a query that forgot the
    // unit would then pick them up.
    test::insertRow(QStringLiteral("Sprzety"),
                    {{"NIP_ID", unitB}, {"id", 3}, {"Typ", 0}, {"Nazwa", "Obcy"}});
}

// Builds what the equipment list hands over when it opens the log: identity, kind, names and the
// norm per 100 km. The other norms are not part of it, so the window has to read them from the
// database row. An id other than 1 yields item 2.
equipment::FuelLogItem fromPage(int id)
{
    if (id == 1)
        return {1, "0", "30", "Star", "GBA", "KR 1", "301", QString(), false};
    return {2, "1", "", "Pompa", "PO-5", "", "77", QString(), false};
}

// A click as the user gives it, through the window the widget lies in.
void click(QWidget* widget)
{
    // Needs a shown window, since windowHandle() is null until the native window exists. The press
    // goes to the window and Qt finds the widget under the point, so a disabled or covered widget
    // does not react as it would to a direct call of its slot.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

// A row of the road card's fuel table: its label, its figure and its litres.
QString fuelRow(const QString& label, const QString& mid, const QString& litres)
{
    // Shared by the byte comparison and by the blank norm test, so both follow one layout of the
    // row. The three values go in by a single arg call, which fills the places in one pass and
    // does not look for further places inside the inserted label or figures.
    const QString td = QStringLiteral("<td class=\"b1\" width=\"%1\"%2><font size=2>%3</font></td>");
    return "<tr>" + td.arg("40%", "", label) + td.arg("30%", " align=center", "<b>" + mid + "</b>") +
           td.arg("30%", " align=center", "<b>" + litres + "</b>") + "</tr>";
}

// A file that cannot be opened gives an empty text instead of failing. A check that something is
// absent from the page would therefore pass on a missing file and should go together with a check
// that something is present.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? text::fromWindows1250(f.readAll()) : QString();
}

} // namespace

// Each test starts from cleared tables and the two items of unit A, and opens the window through
// open(). Many tests call the slots directly, which also reaches the pages whose options are
// disabled; others send real clicks and keys where focus, enabling or signal wiring is the point.
// Results are read from the widgets, the recorded messages, the database rows and the report file
// in the context's folder. The fixed day behind the date pickers is 2026-06-15.
class TstFuel : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;
    // The window works on fx->ctx, so it must go before the context does. Declared after fx, it is
    // also destroyed first should cleanup() not have run.
    std::unique_ptr<TF_Tankowania_sp> w;

    // Opens a fresh window for the item, filled before it is shown. The new window is built before
    // the assignment destroys the previous one, so for a moment two exist on the same context. The
    // returned pointer is good until the next open() or cleanup(). Rows added to the database
    // before this call are what the fields show.
    TF_Tankowania_sp* open(const equipment::FuelLogItem& item)
    {
        w = std::make_unique<TF_Tankowania_sp>(fx->ctx);
        w->fill(item);
        w->show();
        return w.get();
    }
    // The page is written in Windows-1250 and is decoded here for comparison with ordinary
    // literals. The exact bytes are checked in roadCardBytes alone.
    QString roadCard() const { return fileText(fx->folder.file(QStringLiteral("tmp_obj/tankowania_raport.htm"))); }

private Q_SLOTS:
    void init()
    {
        // The tables are shared by all tests and keep their rows between runs, so they are emptied
        // before the two items go in again under the fixed ids 1 and 2; a left-over row with those
        // ids would upset both the inserts and the counts.
        test::ScratchDatabase::instance().clear(
            {QStringLiteral("Sprzety"), QStringLiteral("Sprzety_Tankowania"), QStringLiteral("Sprzety_rozliczenia")});
        addItems();
        fx = std::make_unique<test::UnitContext>(QStringLiteral("fuel"));
    }
    void cleanup()
    {
        // The window holds on to the context, so it is destroyed first; the other way round its
        // destructor would run against a context that is gone.
        w.reset();
        fx.reset();
    }

    // Each row is one settlement line: the kind of equipment, the line, the typed text and the
    // litres shown for it. The norms come from vehicleNorms(), with a work norm added in lines().
    void lines_data()
    {
        QTest::addColumn<bool>("vehicle");
        QTest::addColumn<Line>("line");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::newRow("starts") << true << Line::Starts << "2" << "1,00";
        QTest::newRow("device minutes") << true << Line::Work << "30" << "10,00";
        QTest::newRow("idle minutes") << true << Line::Idle << "15" << "1,00";
        QTest::newRow("kilometres") << true << Line::Km << "150" << "45,00";
        // Blanks alone give an empty text, not "0,00": the line counts as not filled in, and the
        // sum passes over it.
        QTest::newRow("blank") << true << Line::Km << "  " << "";
        // A text that is no number is answered in the line itself. settlementSum has to know this
        // text too, as it must skip it.
        QTest::newRow("letters") << true << Line::Starts << "dwa" << "Błędna wartość...";
        // Blanks inside the number are dropped as well as those around it: 1500 km at 30 per 100
        // km are 450 litres.
        QTest::newRow("blanks inside") << true << Line::Km << " 1 500 " << "450,00";
        // Not a vehicle, so the minutes are multiplied by the work norm and not by the special
        // device's: 30 minutes at 6 an hour are 3,00, where the device norm of 20 would give
        // 10,00.
        QTest::newRow("other kind's work norm") << false << Line::Work << "30" << "3,00";
        // Shows the single precision of the result. 9999999 km at 30 per 100 km are 2999999,7
        // litres, but floats of that size lie 0,25 apart, so the nearest is 2999999,75. A
        // calculation in double would show 2999999,70 and fail here. The text also has no
        // separator between the thousands.
        QTest::newRow("wide") << true << Line::Km << "9999999" << "2999999,75";
    }
    void lines()
    {
        // The work norm of 6 is set for the vehicle rows too. Their 30 device minutes must still
        // give 10,00, which shows that a vehicle ignores it and that the vehicle flag alone
        // chooses between the two norms.
        equipment::FuelNorms n = vehicleNorms();
        n.vehicle = fetch<bool>("vehicle");
        n.czasPracy = QStringLiteral("6");
        const equipment::LineValue v = equipment::settlementLine(fetch<Line>("line"), fetch<QString>("input"), n);
        QCOMPARE(v.text, fetch<QString>("shown"));
    }

    // Every row settles the same 57 litres against another previous state. The text and the stored
    // figure differ on purpose: the text is the sum used, with a minus when the state does not
    // cover it, while the stored figure is what remains.
    void sums_data()
    {
        QTest::addColumn<float>("previous");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("covered");
        QTest::addColumn<float>("stored");
        // 50 litres do not cover 57, so the text is the sum with a minus, "-57,00", and not the
        // shortage. The shortage of 7 goes to the stored state, which may be negative.
        QTest::newRow("state short") << 50.0f << "-57,00" << false << -7.0f;
        QTest::newRow("state covers") << 60.0f << "57,00" << true << 3.0f;
        // A state equal to the sum still covers it: the comparison includes equality, and zero is
        // stored.
        QTest::newRow("exactly") << 57.0f << "57,00" << true << 0.0f;
    }
    // The specified settlement: lines 1, 10, 1 and 45; blanks and errors add nothing.
    void sums()
    {
        // The sum is taken from the texts of the lines and not from the raw inputs, so what is
        // added is what the user sees, already rounded to two places.
        const float sum = equipment::settlementSum({"1,00", "10,00", "", "Błędna wartość...", "1,00", "45,00"});
        QCOMPARE(sum, 57.0f);
        QFETCH(float, previous);
        const equipment::SumText t = equipment::settlementSumText(previous, sum);
        QCOMPARE(t.text, fetch<QString>("shown"));
        QCOMPARE(t.covered, fetch<bool>("covered"));
        QCOMPARE(equipment::settledState(previous, sum), fetch<float>("stored"));
    }

    void states()
    {
        // 100 and 12,5 are both exact in binary, so this sum may be compared exactly; the loop at
        // the end of the test uses a figure that is not.
        QCOMPARE(equipment::fuelledState(100.0f, 12.5f), 112.5f);
        QCOMPARE(text::formatNumber(QStringLiteral("# ### ##0.00"), double(equipment::fuelledState(100.0f, 12.5f))),
                 QStringLiteral("112,50"));
        // The state read from the database is shown with one decimal and without grouping, even
        // for seven digits. 1234567 still fits the 24 bits of a float, so no digit is lost.
        QCOMPARE(equipment::stateText(-7.0f), QStringLiteral("-7,0"));
        QCOMPARE(equipment::stateText(1234567.0f), QStringLiteral("1234567,0"));
        // Single precision: 0.1 ten times is not 1.
        float s = 0;
        // 0.1 has no exact float, so each addition rounds and the error shows after ten steps.
        // Rounding to two places hides it from the user, which is why the check of litresText
        // follows.
        for (int i = 0; i < 10; ++i)
            s = equipment::fuelledState(s, 0.1f);
        QVERIFY(s != 1.0f);
        QCOMPARE(equipment::litresText(s), QStringLiteral("1,00"));
    }

    // The same item opened from the card and from the page shows the same fields.
    void openedFromCardAndPage()
    {
        // Three traps in one set of rows. The fuelling dated earlier is stored second, so choosing
        // the last one by date would show June. The state is 40 + 20 - 5,5 = 54,5. Unit B's 1000
        // litres under the same item id would show in the state at once if the unit were left out
        // of the query.
        addFuelling(unitA, 1, "2026-06-01", 40.0);
        addFuelling(unitA, 1, "2026-05-01", 20.0, QVariant());
        addSettlement(unitA, 1, "2026-06-02", 0, 0, 0, 0, 5.5);
        addFuelling(unitB, 1, "2026-06-01", 1000.0);
        equipment::FuelLogItem card = fromPage(1);
        // The two ways in differ here in the origin flag and in the caption of the device number;
        // the loop then demands the same fields from both.
        card.fromCard = true;
        card.nrUrzadzeniaLabel = QStringLiteral("Nr urządzenia / Nr operacyjny");
        for (const auto& item : {card, fromPage(1)}) {
            open(item);
            QCOMPARE(w->windowTitle(), QStringLiteral("Zużycie paliwa dla: [Star - GBA]"));
            QCOMPARE(w->Rozruch->text(), QStringLiteral("0,5"));
            QCOMPARE(w->urzadzenie_specjalne->text(), QStringLiteral("20"));
            QCOMPARE(w->Praca_na_postoju->text(), QStringLiteral("4"));
            QCOMPARE(w->norma->text(), QStringLiteral("30"));
            QVERIFY(w->norma->isVisible() && !w->czas_pacy_sprzetu->isVisible());
            // The newest fuelling by id, its taker unset; the state from the unit's rows only.
            QCOMPARE(w->ost_tankowanie->text(), QStringLiteral("2026-05-01"));
            QCOMPARE(w->tankowal->text(), QStringLiteral("Brak danych..."));
            QCOMPARE(w->stan_paliwa->text(), QStringLiteral("54,5"));
            // Filling the edits changes their texts, yet must not count as an edit by the user;
            // otherwise saving would be enabled on a window nobody has touched.
            QVERIFY(!w->czy_zmieniono);
            QVERIFY(!w->Zapisz->isEnabled());
            QVERIFY(!w->P_T->isEnabled() && !w->P_N->isEnabled());
        }
        // An item with no fuelling and no settlement shows that data is missing instead of a state
        // of 0, which would read as an empty tank.
        open(fromPage(2));
        QVERIFY(!w->norma->isVisible() && w->czas_pacy_sprzetu->isVisible());
        QCOMPARE(w->ost_tankowanie->text(), QStringLiteral("Brak danych..."));
        QCOMPARE(w->stan_paliwa->text(), QStringLiteral("Brak danych..."));
    }

    // The norms are checked in the order start, work or device, idle, and the first wrong one is
    // named. That is why the rows with a wrong start or work norm can leave the idle field blank
    // without another message coming first.
    void normChecks_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("rozruch");
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("idle");
        QTest::addColumn<QString>("message");
        QTest::newRow("vehicle start") << 1 << "0" << "x" << "20" << "" << "[Rozruch]";
        // An empty device norm typed over the stored 20 is refused like a wrong number. The idle
        // norm is treated differently: emptied by the user, it is stored as "0", as normsSaved
        // shows.
        QTest::newRow("vehicle device") << 1 << "0" << "1" << "" << "" << "[Urządzenie specjalne]";
        QTest::newRow("motor work") << 2 << "1" << "1" << "abc" << "" << "[Zużycie paliwa sprzętu]";
        // The kind is overridden to "2" while the database row keeps Typ 1, so the window goes by
        // the item it was given. Kinds other than "0" share the work norm field.
        QTest::newRow("other kind's work now checked") << 2 << "2" << "1" << "abc" << "" << "[Zużycie paliwa sprzętu]";
        QTest::newRow("idle") << 2 << "1" << "1" << "2" << "b" << "[Praca na postoju]";
    }
    void normChecks()
    {
        equipment::FuelLogItem item = fromPage(fetch<int>("item"));
        item.typ = fetch<QString>("typ");
        open(item);
        // The work value goes to the field of the item's kind; the other field is hidden for that
        // kind and plays no part in the check.
        w->Rozruch->setText(fetch<QString>("rozruch"));
        (item.typ == QLatin1String("0") ? w->urzadzenie_specjalne : w->czas_pacy_sprzetu)->setText(fetch<QString>("work"));
        w->Praca_na_postoju->setText(fetch<QString>("idle"));
        w->ZapiszClick();
        QCOMPARE(fx->messages.last().text,
                 QStringLiteral("Wpisano błędną nienumeryczną warość w polu ") + fetch<QString>("message"));
        // A refused save keeps the change flag, so the user's entries still count as unsaved and
        // can be corrected and saved again.
        QVERIFY(w->czy_zmieniono);
    }

    // In each row one norm is typed while another, which would not pass the window's own check,
    // stays as stored. The check must therefore look at the norms the user changed and pass over
    // the rest.
    void aStoredNormStopsNoSaveOfAnother_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("stored"); // another program's value, by column ("" none)
        QTest::addColumn<QString>("storedValue");
        QTest::addColumn<QString>("field"); // the one norm the user types
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("no start nor work, idle typed")
            << 2 << "" << "" << "Praca_na_postoju" << "Praca_na_postoju" << "1,5";
        QTest::newRow("start 'abc', device typed")
            << 1 << "Rozruch_samochod" << "abc" << "urzadzenie_specjalne" << "Urzadzenie_specjalne" << "25";
        // Here the stored column is named and its value is empty, so the UPDATE writes an empty
        // string. An empty column name, as in the first row, means that no UPDATE runs at all.
        QTest::newRow("device empty, start typed") << 1 << "Urzadzenie_specjalne" << "" << "Rozruch" << "Rozruch_samochod" << "0,7";
        QTest::newRow("idle 'b', start typed") << 1 << "Praca_na_postoju" << "b" << "Rozruch" << "Rozruch_samochod" << "0,7";
        QTest::newRow("work 'x', start typed") << 2 << "Czas_na_godz_sprzet" << "x" << "Rozruch" << "Rozruch_sprzet" << "0,2";
    }
    // A norm another program stored wrong or left empty: the user types another and saves. It is
    // stored alone, with the window's own message and no box about the norm left as stored.
    void aStoredNormStopsNoSaveOfAnother()
    {
        const int item = fetch<int>("item");
        const QString stored = fetch<QString>("stored");
        const QString column = fetch<QString>("column");
        const QString typed = fetch<QString>("typed");
        if (!stored.isEmpty())
            exec(QStringLiteral("UPDATE Sprzety SET %1 = '%2' WHERE id = %3").arg(stored, fetch<QString>("storedValue")).arg(item));
        // A copy of the whole row taken before the window opens. After the save every column but
        // the typed one must equal it, which catches a norm normalised or rewritten in passing as
        // well as a wrong column.
        const QVariantMap before = test::selectRow(QStringLiteral("SELECT * FROM Sprzety WHERE id = :id"), {{":id", item}});
        open(fromPage(item));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* field = w->findChild<QLineEdit*>(fetch<QString>("field"));
        QVERIFY(field);
        // The click gives the field the focus and Ctrl+A selects its text, so the typed norm
        // replaces the shown one instead of being added to it.
        click(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
        click(w->Zapisz);
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Zapisano zmiany z powodzeniem")});
        const QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Sprzety WHERE id = :id"), {{":id", item}});
        QCOMPARE(row.value(column).toString(), typed);
        for (auto c = before.cbegin(); c != before.cend(); ++c)
            if (c.key() != column)
                QVERIFY2(row.value(c.key()) == c.value(), qPrintable(c.key()));
    }

    // Saving by kind: the equipment's columns, the blank idle norm as "0"; an edit survives the
    // history export and is then saved; closing drops an unsaved one.
    void normsSaved()
    {
        // Gives the history page one row to list and export; the edit of the norms must survive
        // the visit to that page.
        addFuelling(unitA, 2, "2026-06-01", 10.0);
        open(fromPage(2));
        // Blanks around the norm are trimmed: the column and, after the save, the field itself
        // hold "0,3".
        w->Rozruch->setText(QStringLiteral(" 0,3 "));
        w->czas_pacy_sprzetu->setText(QStringLiteral("2,5"));
        w->Praca_na_postoju->clear();
        QVERIFY(w->Zapisz->isEnabled());
        w->P_HClick();
        test::pickDay(w->DH1, QDate(2026, 6, 1));
        w->Szukaj_hClick();
        // The expectation is set before the export is opened, because the dialog is modal and
        // nothing after the call would run until it closes. Rejecting it ends the export without a
        // file.
        fx->modals.expect(QStringLiteral("TF_Export"), [](QDialog* d) { d->reject(); });
        w->Drukuj_HClick();
        QVERIFY(fx->modals.allUsed());
        QVERIFY(w->czy_zmieniono);
        w->ZapiszClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Zapisano zmiany z powodzeniem"));
        // The edits show what was stored, and showing it is no new edit. The idle norm shown blank
        // and left blank is no change: its column keeps what the row holds.
        QCOMPARE(w->Rozruch->text(), QStringLiteral("0,3"));
        QCOMPARE(w->Praca_na_postoju->text(), QString());
        QVERIFY(!w->czy_zmieniono && !w->Zapisz->isEnabled());
        QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Sprzety WHERE id = 2"));
        QCOMPARE(row.value(QStringLiteral("Rozruch_sprzet")).toString(), QStringLiteral("0,3"));
        QCOMPARE(row.value(QStringLiteral("Czas_na_godz_sprzet")).toString(), QStringLiteral("2,5"));
        QVERIFY(row.value(QStringLiteral("Praca_na_postoju")).isNull());
        QVERIFY(row.value(QStringLiteral("Rozruch_samochod")).isNull());
        // Emptied now, the idle norm is stored as "0"; the norms left alone are not written again.
        exec(QStringLiteral("UPDATE Sprzety SET Rozruch_sprzet = '0,9' WHERE id = 2"));
        // A number is saved first, so that emptying the field afterwards is a change against the
        // stored "3" and is written as "0". The blank field earlier in the test matched a NULL
        // column, so nothing was written for it.
        w->Praca_na_postoju->setText(QStringLiteral("3"));
        w->ZapiszClick();
        w->Praca_na_postoju->setText(QStringLiteral(" "));
        w->ZapiszClick();
        QCOMPARE(w->Praca_na_postoju->text(), QStringLiteral("0"));
        row = test::selectRow(QStringLiteral("SELECT * FROM Sprzety WHERE id = 2"));
        QCOMPARE(row.value(QStringLiteral("Praca_na_postoju")).toString(), QStringLiteral("0"));
        QCOMPARE(row.value(QStringLiteral("Rozruch_sprzet")).toString(), QStringLiteral("0,9"));

        // Hiding the window stands for closing it. The flag is cleared without a question and the
        // typed 9 is dropped, so the row still holds the 0,9 written behind the window's back.
        w->Rozruch->setText(QStringLiteral("9"));
        w->hide();
        QVERIFY(!w->czy_zmieniono);
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Rozruch_sprzet FROM Sprzety WHERE id = 2")).value("Rozruch_sprzet").toString(),
                 QStringLiteral("0,9"));
    }

    // The letters are digits, so twenty of them still pass as a number and the save is not stopped
    // by the numeric check. A different digit for each row makes a value stored in the wrong
    // column easy to tell.
    void normsLongerThanTheirColumns_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QChar>("letter");
        QTest::newRow("vehicle's start") << "0" << "Rozruch" << "Rozruch_samochod" << QChar(u'1');
        QTest::newRow("special device") << "0" << "urzadzenie_specjalne" << "Urzadzenie_specjalne" << QChar(u'2');
        QTest::newRow("idle work") << "0" << "Praca_na_postoju" << "Praca_na_postoju" << QChar(u'3');
        QTest::newRow("motor equipment's start") << "1" << "Rozruch" << "Rozruch_sprzet" << QChar(u'4');
        QTest::newRow("motor equipment's work") << "1" << "czas_pacy_sprzetu" << "Czas_na_godz_sprzet" << QChar(u'5');
        QTest::newRow("other equipment's work") << "2" << "czas_pacy_sprzetu" << "Czas_na_godz_sprzet" << QChar(u'6');
    }
    // A norm one character longer than its column (20) stops in its field and is saved cut, with the
    // window's own message and none of the server's.
    void normsLongerThanTheirColumns()
    {
        const QString typ = fetch<QString>("typ");
        const QChar letter = fetch<QChar>("letter");
        // The start and work norms of both kinds are set to 1, so the fields not under test hold
        // valid numbers whichever kind the row picks. No other norm can then stop the save or add
        // a message.
        test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", unitA}, {"id", 4}, {"Typ", typ.toInt()}, {"Nazwa", "Piła"},
                                                   {"Rozruch_samochod", "1"}, {"Urzadzenie_specjalne", "1"},
                                                   {"Rozruch_sprzet", "1"}, {"Czas_na_godz_sprzet", "1"}});
        open({4, typ, "30", "Piła", "", "", "", QString(), false});
        auto* field = w->findChild<QLineEdit*>(fetch<QString>("field"));
        QVERIFY(field);
        field->clear();
        // Of the 21 characters typed, the field keeps 20. The cut happens while typing, so the
        // user sees what will be stored.
        QCOMPARE(test::typeInto(field, 21, letter), QString(20, letter));
        click(w->Zapisz);
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Zapisano zmiany z powodzeniem")});
        const QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Sprzety WHERE id = 4"));
        QCOMPARE(row.value(fetch<QString>("column")).toString(), QString(20, letter));
    }

    // The fuelling's taker chosen from the members' names, longer than Kto_pobral holds (60), is
    // stored cut to it.
    void aLongTakerChosenFromTheNames()
    {
        // 60 letters, a blank and 30 more letters, 91 characters in all. The cut at 60 falls just
        // before the blank, so no trimming of the end can blur the comparison.
        const QString name = QString(60, QLatin1Char('N')) + QLatin1Char(' ') + QString(30, QLatin1Char('I'));
        fx->ctx.setLista(core::Lista::nazwisk, {name});
        open(fromPage(1));
        w->P_TClick();
        w->cmb_czlonek->setCurrentIndex(0);
        // The choice is cut already in the combo box, before the save, so the shown name and the
        // stored one agree.
        QCOMPARE(w->cmb_czlonek->currentText(), name.left(60));
        w->ilosc->setText(QStringLiteral("5"));
        w->Zapisz_tanClick();
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Zapisano nowe tankowanie sprzętu z powodzeniem")});
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Kto_pobral FROM Sprzety_Tankowania")).value("Kto_pobral").toString(),
                 name.left(60));
    }

    // History: both bounds included, the unit's rows only; reversed dates say so and keep the list;
    // a delete leaves the fuel state alone; the export's title names the period.
    void history()
    {
        // The stored state of 77 matches none of the fuellings, so any recalculation when a
        // history row is deleted would change it and be seen.
        test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", unitA}, {"id", 9}, {"Typ", 0}, {"Nazwa", "X"}, {"Stan_paliwa", 77.0}});
        // Two fuellings lie exactly on the bounds of the period, two lie one day outside it, and
        // one of unit B lies inside. A strict comparison at either end would list fewer than 2,
        // and a query without the unit would list 3.
        addFuelling(unitA, 9, "2026-06-01", 40.0);
        addFuelling(unitA, 9, "2026-06-10", 12.5);
        addFuelling(unitA, 9, "2026-06-11", 1.0);
        addFuelling(unitA, 9, "2026-05-31", 1.0);
        addFuelling(unitB, 9, "2026-06-05", 99.0);
        open({9, "0", "30", "X", "M", "", "", QString(), false});
        test::pickDay(w->DH1, QDate(2026, 6, 1));
        test::pickDay(w->DH2, QDate(2026, 6, 10));
        // The start pickers of the history page and of the report page follow each other: setting
        // DH1 has moved D1 too. Later tests rely on this when they pick one and search on the
        // other page.
        QCOMPARE(w->D1->date(), QDate(2026, 6, 1));
        w->P_HClick();
        w->Szukaj_hClick();
        QCOMPARE(w->Lista_h->topLevelItemCount(), 2);
        QCOMPARE(w->Lista_h->topLevelItem(1)->text(2), QStringLiteral("12,5"));
        QCOMPARE(w->wpisy_h->text(), QStringLiteral("Wyszukano: [2]"));

        test::pickDay(w->DH1, QDate(2026, 6, 11));
        w->Szukaj_hClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Data początkowa jest większa niż data końcowa!"));
        QCOMPARE(w->Lista_h->topLevelItemCount(), 2);

        // The delete works on the current row of the list, and the answer to its question has to
        // be queued before the slot is called.
        w->Lista_h->setCurrentItem(w->Lista_h->topLevelItem(0));
        fx->messages.answerNext(QMessageBox::Yes);
        w->Usupozycj1Click();
        QCOMPARE(w->wpisy_h->text(), QStringLiteral("Wyszukano: [1]"));
        // Counted over both units: five rows under item 9 at the start, four of unit A and one of
        // unit B, and exactly one is gone.
        QCOMPARE(test::countRows(QStringLiteral("Sprzety_Tankowania"), QStringLiteral("id_sprzet = 9")), 4);
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Stan_paliwa FROM Sprzety WHERE id = 9")).value("Stan_paliwa").toDouble(), 77.0);

        QString title;
        fx->modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            title = d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
            d->reject();
        });
        w->Drukuj_HClick();
        // The title takes the dates from the pickers at the moment of the export, here 11 June to
        // 10 June, and not the period of the last search that filled the list.
        QCOMPARE(title, QStringLiteral("Historia tankowania dla: [X - M]  od: 2026-06-11 do: 2026-06-10"));
    }

    // The two pages whose options stay disabled still save as specified: the rows, Suma and Rok, and
    // the new state, taken from what the database holds at the save, not from the window's copy.
    void hiddenSaves()
    {
        addFuelling(unitA, 1, "2026-06-01", 50.0);
        open(fromPage(1));
        QCOMPARE(w->stan_paliwa->text(), QStringLiteral("50,0"));
        // The slot is called directly, because the option is disabled for the user and a click on
        // it would do nothing.
        w->P_NClick();
        w->tan1->setText(QStringLiteral("2"));
        w->tan2->setText(QStringLiteral("30"));
        w->tan3->setText(QStringLiteral("15"));
        w->tan4->setText(QStringLiteral("150"));
        // setText moves no focus, so the step that follows leaving an input is run by hand for
        // each. It works out the line and the total: 1 + 10 + 1 + 45 = 57, shown with a minus as
        // the state is 50.
        for (int i = 0; i < 4; ++i)
            w->tanExit(i);
        QCOMPARE(w->edt_calosc->text(), QStringLiteral("-57,00"));
        w->Zapisz_tankowanieClick();
        const QVariantMap s = test::selectRow(QStringLiteral("SELECT * FROM Sprzety_rozliczenia"));
        QCOMPARE(s.value(QStringLiteral("Suma")).toDouble(), 57.0);
        QCOMPARE(s.value(QStringLiteral("Rok")).toString(), QStringLiteral("2026"));
        QCOMPARE(s.value(QStringLiteral("Ilosc_km")).toDouble(), 150.0);
        QCOMPARE(s.value(QStringLiteral("NIP_ID")).toString(), unitA);
        // 50 litres taken in less the 57 of this settlement. The item row had no stored state
        // before, so the figure comes from the fuellings and settlements.
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Stan_paliwa FROM Sprzety WHERE id = 1")).value("Stan_paliwa").toDouble(), -7.0);
        // The state shown is not changed by a settlement.
        QCOMPARE(w->stan_paliwa->text(), QStringLiteral("50,0"));
        QCOMPARE(w->PC->currentIndex(), int(TF_Tankowania_sp::A_Pocz));

        // The other installation's fuelling of 107 litres meanwhile counts, though the window still
        // shows 50: the state is 100 when 12,5 litres are taken.
        addFuelling(unitA, 1, "2026-06-03", 107.0);
        // The state is worked out again at the save: 50 + 107 - 57 = 100, and the new 12,5 litres
        // make 112,5. Adding to the 50 still on the screen would store 62,5 and lose both the
        // other installation's fuelling and the settlement.
        w->P_TClick();
        w->ilosc->setText(QStringLiteral("12,5"));
        w->Zapisz_tanClick();
        // Unlike a settlement, a fuelling does renew the state on the screen, with two decimals
        // where the opening showed one.
        QCOMPARE(w->stan_paliwa->text(), QStringLiteral("112,50"));
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Stan_paliwa FROM Sprzety WHERE id = 1")).value("Stan_paliwa").toDouble(), 112.5);
        QCOMPARE(test::countRows(QStringLiteral("Sprzety_Tankowania"), QStringLiteral("NIP_ID = :n AND rok = '2026' AND Ilosc = 12.5"), {{":n", unitA}}), 1);
    }

    // The road card byte for byte: a vehicle from the page, settlements before, in and after the
    // period, the unit's header, the box checked; another unit's rows under the same item left out.
    void roadCardBytes()
    {
        // The balance to expect: 100 - 20 = 80 litres carried over from before June, 30 taken in
        // June, 57 used, so 53 remain. The settlement of 1 July belongs to the balance of all time
        // alone.
        addFuelling(unitA, 1, "2026-05-01", 100.0);
        addSettlement(unitA, 1, "2026-05-02", 10, 1, 0, 0, 20.0);
        addFuelling(unitA, 1, "2026-06-05", 30.0);
        addSettlement(unitA, 1, "2026-06-06", 150, 2, 30, 15, 57.0);
        addSettlement(unitA, 1, "2026-07-01", 10, 0, 0, 0, 3.0);
        addFuelling(unitB, 1, "2026-06-05", 500.0);
        addSettlement(unitB, 1, "2026-06-06", 999, 9, 9, 9, 9.0);
        open(fromPage(1));
        w->P_rClick();
        QCOMPARE(w->PC->currentIndex(), int(TF_Tankowania_sp::A_Raporty));
        QVERIFY(w->ch1->isChecked());
        test::pickDay(w->D1, QDate(2026, 6, 1));
        test::pickDay(w->D2, QDate(2026, 6, 30));
        w->Szukaj_rClick();
        // The head of the page is built from the unit's logo, so the expected text must take it
        // from the same context; the rest of the page is spelled out in full below.
        const QString logo = fx->ctx.Logo_data;
        const QString td = QStringLiteral("<td class=\"b1\" width=\"%1\"%2><font size=2>%3</font></td>");
        const auto fuel = fuelRow;
        const auto cat = [](const QString& label, const QString& value) {
            return "<tr><td class=\"b1\" width=\"45%\"><font size=2>&nbsp;" + label +
                   "</font></td><td class=\"b1\" width=\"55%\"><font size=2><b>&nbsp;" + value + "</b></font></td></tr>";
        };
        const auto unit = [](const QString& label, const QString& value) {
            return "<tr><td width=\"20%\"><font size=1><b><i>" + label + "</i></b></font></td><td width=\"80%\"><font size=1><b>" +
                   value + "</b></font></td></tr>";
        };
        const auto total = [&](const QString& label, const QString& value) {
            return "<tr><td class=\"b1\" colspan=2 align=right><font size=2><b>" + label + "&nbsp;</b></font></td>" +
                   td.arg("30%", " align=center", "<b>" + value + "</b>") + "</tr>";
        };
        // The order of the rows is part of the check. The page lists the kilometres first and the
        // starts third, unlike the inputs of the settlement page. Distances carry two decimals,
        // while minutes and starts are printed as whole numbers when they are whole.
        const QStringList body{
            "<table width=\"70%\" border=0>",
            unit("Jednostka:", "OSP Zielona Łąka"),
            unit("Adres:", "ul. Leśna 2"),
            unit("Miejscowość:", "00-001&nbsp;Zielona Łąka"),
            "</table><br>",
            "<div align=center><font size=3><b>KARTA DROGOWA POŻARNICZEGO POJAZDU SAMOCHODOWEGO</b></font></div>",
            "<div align=center><font size=3>W okresie od:&nbsp;2026-06-01 do:&nbsp;2026-06-30</font></div><br>",
            "<font size=2 color=gray><b><i>Dane katalogowe samochodu...</i></b></font>",
            "<table class=\"b1\" width=\"95%\" align=center cellspacing=0 cellpadding=0>",
            cat("Nazwa / Marka / Typ:", "Star"),
            cat("Rodzaj:", "GBA"),
            cat("Nr rejestracyjny:", "KR 1"),
            cat("Nr urządzenia / Nr operacyjny:", "301"),
            cat("Norma zużycia paliwa na 100 km:", "30"),
            cat("Norma zużycia urządzenia specjalnego na godz pracy:", "20"),
            "</table><br>",
            "<font size=2 color=gray><b><i>Rozliczenie materiałów pędnych...</i></b></font>",
            "<table class=\"b1\" width=\"95%\" align=center>",
            "<tr bgcolor=\"#CECECE\">" + td.arg("40%", "", "Rodzaj") + td.arg("30%", "", "Ilość - Czas") +
                td.arg("30%", "", "Zużyto (litry)") + "</tr>",
            fuel("Pozostało z ubiegłego okresu (litry):", "80,00", "-"),
            fuel("Pobrano litrów:", "30,00", "-"),
            fuel("Przebyto kilometrów:", "150,00", "45,00"),
            fuel("Czas pracy urządzeń specjalnych (minut):", "30", "10,00"),
            fuel("Wykonano rozruchów:", "2", "1,00"),
            fuel("Czas pracy na postoju (minut):", "15", "1,00"),
            total("W sumie zużyto:", "57,00"),
            total("Pozostało litrów w wybranym okesie:", "53,00"),
            "</table><br><br><br>",
            "<div align=left><font size=1>" + QString(94, '.') + "</font></div>",
            "<div align=left><font size=1><i>" + QStringLiteral("&nbsp;").repeated(25) + "Zestawienie sprawdził(a)</i></font></div>",
            "</body></html>"};
        // Lines are joined with CR LF and the last one is ended by it too, so an added blank line
        // or a missing final break fails the comparison.
        const QString expected = core::printoutHead(logo) + "\r\n" + body.join("\r\n") + "\r\n";
        QFile f(fx->folder.file(QStringLiteral("tmp_obj/tankowania_raport.htm")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared as bytes, not as decoded text, so the encoding of the Polish letters is checked
        // along with the layout.
        QCOMPARE(f.readAll(), text::htmlFileBytes(expected));

        // Unchecked: the balance of all time alone (130 taken, 80 settled).
        w->ch_total_paliwo->setChecked(false);
        w->Szukaj_rClick();
        QVERIFY(roadCard().contains(total("Pozostało litrów:", "50,00")));
    }

    // Another kind from the card: its device caption and no kilometres; a period without settlements;
    // no unit header once the unit has no address; reversed dates write no file.
    void roadCardOtherKind()
    {
        // The idle norm is "0", a number like any other and not a blank one, so this item passes
        // the norm check with its own start and work norms.
        test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", unitA}, {"id", 8}, {"Typ", 2}, {"Nazwa", "Piła"},
                                                   {"Rozruch_sprzet", "0,1"}, {"Czas_na_godz_sprzet", "1,2"}, {"Praca_na_postoju", "0"}});
        // Lies before the period, which is the default single day, 15 June. With no settlement at
        // all, the 5 litres are carried over and remain, so the balance line must read 5,00.
        addFuelling(unitA, 8, "2026-01-01", 5.0);
        core::UnitData noAddress = fx->ctx.unit();
        // Blanks count as no address, and without an address the whole header of the unit is left
        // out, its name included.
        noAddress.adres = QStringLiteral("  ");
        fx->ctx.setUnitData(noAddress);
        open({8, "2", "", "Piła", "P", "", "S-1", QStringLiteral("Nr urządzenia / seryjny"), true});
        // The balance of the period is the fixed choice for kinds other than vehicles only in
        // look: this box is for vehicles, so here it is off and cannot be switched on.
        QVERIFY(!w->ch1->isEnabled() && !w->ch1->isChecked());
        w->P_rClick();
        w->Szukaj_rClick();
        const QString page = roadCard();
        QVERIFY(!page.contains(QStringLiteral("Jednostka:")));
        QVERIFY(page.contains(QStringLiteral("KARTA DROGOWA SPRZĘTU POŻARNICZEGO")));
        QVERIFY(page.contains(QStringLiteral("&nbsp;Nr urządzenia / seryjny:</font>")));
        QVERIFY(page.contains(QStringLiteral("&nbsp;Norma zużycia sprzętu na godz pracy:</font>")));
        QVERIFY(!page.contains(QStringLiteral("Przebyto kilometrów")));
        QVERIFY(page.contains(QStringLiteral("Czas pracy (minut):")));
        QVERIFY(page.contains(QStringLiteral("Pozostało litrów w wybranym okesie:&nbsp;</b></font></td><td class=\"b1\" width=\"30%\" align=center><font size=2><b>5,00")));

        // The card of the first search is removed, so that a file found afterwards could only come
        // from the refused search.
        QFile::remove(fx->folder.file(QStringLiteral("tmp_obj/tankowania_raport.htm")));
        test::pickDay(w->D1, QDate(2026, 7, 1));
        w->Szukaj_rClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Data początkowa jest większa niż data końcowa!"));
        QVERIFY(!QFile::exists(fx->folder.file(QStringLiteral("tmp_obj/tankowania_raport.htm"))));
    }

    // The expected totals leave out the line whose norm is blank. Vehicle without an idle norm: 1
    // + 10 + 45 = 56. Vehicle without a norm per 100 km: 1 + 10 + 1 = 12. Other kind: 2 starts at
    // 0,1 are 0,2 and 30 minutes at 1,2 an hour are 0,6, together 0,80.
    void roadCardBlankNorm_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("used");
        QTest::newRow("vehicle, idle norm never entered") << 0 << "Praca_na_postoju" << QVariant() << "Czas pracy na postoju (minut):"
                                                          << "15" << "56,00";
        QTest::newRow("vehicle, idle norm of blanks") << 0 << "Praca_na_postoju" << QVariant("  ") << "Czas pracy na postoju (minut):"
                                                      << "15" << "56,00";
        QTest::newRow("vehicle, no norm per 100 km") << 0 << "Norma_zuzycia" << QVariant() << "Przebyto kilometrów:" << "150,00"
                                                     << "12,00";
        QTest::newRow("other kind, idle norm never entered") << 2 << "Praca_na_postoju" << QVariant()
                                                             << "Czas pracy na postoju (minut):" << "15" << "0,80";
    }
    // A norm left blank counts 0 on the road card, as its save stores it; the other lines stand.
    void roadCardBlankNorm()
    {
        QFETCH(int, typ);
        QFETCH(QString, column);
        const bool vehicle = typ == 0;
        test::Columns row{{"NIP_ID", unitA}, {"id", 20}, {"Typ", typ}, {"Nazwa", "Wóz"}, {"Model", "M"},
                          {"Nr_rejestracyjny", "KR 20"}, {"Nr_urzadzenia", "20"}, {"Norma_zuzycia", "30"},
                          {"Praca_na_postoju", "4"}};
        // The start and work norms lie in different columns for vehicles and for other kinds; the
        // columns above are common to both.
        row << test::Columns{{vehicle ? "Rozruch_samochod" : "Rozruch_sprzet", vehicle ? "0,5" : "0,1"},
                             {vehicle ? "Urzadzenie_specjalne" : "Czas_na_godz_sprzet", vehicle ? "20" : "1,2"}};
        // Replaces the one norm under test, with NULL or with blanks, and leaves the rest of the
        // row valid. The column must already be in the list, as a name not found would change
        // nothing.
        for (auto& [name, value] : row)
            if (name == column)
                value = fetch<QVariant>("stored");
        test::insertRow(QStringLiteral("Sprzety"), row);
        // The stored total is 57 in each case, while the card must show the total of its own
        // lines, for example 56,00. The figure is thus worked out from the inputs and the current
        // norms and not read from Suma.
        addSettlement(unitA, 20, "2026-06-06", vehicle ? 150 : 0, 2, 30, 15, 57.0);
        // The norm per 100 km reaches the window through the opening item and not by its own
        // reading, so it is passed on as stored; NULL becomes an empty text.
        const QVariant norm = test::selectRow(QStringLiteral("SELECT Norma_zuzycia FROM Sprzety WHERE id = 20")).value("Norma_zuzycia");
        open({20, QString::number(typ), norm.toString(), "Wóz", "M", "KR 20", "20", QString(), false});
        click(w->P_r);
        QCOMPARE(w->PC->currentIndex(), int(TF_Tankowania_sp::A_Raporty));
        test::pickDay(w->D1, QDate(2026, 6, 1));
        test::pickDay(w->D2, QDate(2026, 6, 30));
        click(w->Szukaj_r);
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.isEmpty() ? QString() : fx->messages.last().text));
        const QString page = roadCard();
        QVERIFY(page.contains(fuelRow(fetch<QString>("label"), fetch<QString>("figure"), "0,00")));
        QVERIFY(page.contains(fuelRow("Wykonano rozruchów:", "2", vehicle ? "1,00" : "0,20")));
        QVERIFY(page.contains(QStringLiteral("W sumie zużyto:&nbsp;</b></font></td><td class=\"b1\" width=\"30%\" align=center>"
                                             "<font size=2><b>") + fetch<QString>("used")));
        // The progress caption and bar are hidden again once the report is done. The bad norm test
        // asks the same after a report that stops halfway.
        QVERIFY(w->et_akcja->isHidden() && w->pasek_r->isHidden());
    }

    // A norm that is no number stops the card with its message, and the earlier card is gone.
    void roadCardBadNorm()
    {
        test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", unitA}, {"id", 21}, {"Typ", 0}, {"Nazwa", "Wóz"}, {"Model", "M"},
                                                   {"Rozruch_samochod", "0,5"}, {"Urzadzenie_specjalne", "20"},
                                                   {"Praca_na_postoju", "abc"}, {"Norma_zuzycia", "30"}});
        addSettlement(unitA, 21, "2026-06-06", 150, 2, 30, 15, 57.0);
        const QString file = fx->folder.file(QStringLiteral("tmp_obj/tankowania_raport.htm"));
        // The folder for printouts may not exist before the first report of a test, so it is made
        // here before the stale card is written.
        QDir().mkpath(QFileInfo(file).path());
        QFile stale(file);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("<html>stara karta</html>");
        stale.close();
        open({21, "0", "30", "Wóz", "M", "", "", QString(), false});
        click(w->P_r);
        test::pickDay(w->D1, QDate(2026, 6, 1));
        test::pickDay(w->D2, QDate(2026, 6, 30));
        // The earlier card has to be removed even though no new one is written; left in place, it
        // could be taken for the result of this search.
        click(w->Szukaj_r);
        QCOMPARE(fx->messages.last().text, QStringLiteral("'abc' nie jest poprawną wartością liczbową (Praca na postoju)"));
        QVERIFY(!QFile::exists(file));
        // The report page is not handed to the system for display when the card was refused.
        QVERIFY(fx->shell.calls().isEmpty());
        QVERIFY(w->et_akcja->isHidden() && w->pasek_r->isHidden());
    }

    // The history shows a stored day normalised and the litres with their own digits.
    void historyShowsStoredValues()
    {
        addFuelling(unitA, 1, "2026.06.05", 12345.67);
        addFuelling(unitA, 1, "2026-06-10", 40.0);
        open(fromPage(1));
        click(w->P_H);
        test::pickDay(w->DH1, QDate(2026, 6, 1));
        // The end lies in the next year because days are compared as text. A dot sorts after a
        // hyphen, so "2026.06.05" comes after "2026-12-31" but still before "2027-01-01"; an end
        // within 2026 would miss the row.
        test::pickDay(w->DH2, QDate(2027, 1, 1));
        click(w->Szukaj_h);
        QCOMPARE(w->Lista_h->topLevelItemCount(), 2);
        // Ordered by the stored text, so the day written with dots comes last.
        QCOMPARE(w->Lista_h->topLevelItem(0)->text(2), QStringLiteral("40"));
        QCOMPARE(w->Lista_h->topLevelItem(1)->text(1), QStringLiteral("2026-06-05"));
        QCOMPARE(w->Lista_h->topLevelItem(1)->text(2), QStringLiteral("12345,67"));
        // A text that cannot be read as a day is shown as it stands instead of being blanked.
        QCOMPARE(equipment::listDate(QStringLiteral("wczoraj")), QStringLiteral("wczoraj"));
    }

    // A fuelling typed as 45,3 through its page keeps those litres in the row and in the history; only
    // the new state is the single-precision sum.
    void fuellingKeepsItsTypedLitres()
    {
        addFuelling(unitA, 1, "2026-05-01", 100.0);
        open(fromPage(1));
        w->P_TClick();
        w->ilosc->setFocus();
        // The characters go in as key events with their text and no key code, so the comma reaches
        // the field's own key handling in the same way on any keyboard layout.
        for (const QChar ch : QStringLiteral("45,3"))
            QTest::sendKeyEvent(QTest::Click, w->ilosc, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QCOMPARE(w->ilosc->text(), QStringLiteral("45,3"));
        click(w->Zapisz_tan);
        QCOMPARE(fx->messages.last().text, QStringLiteral("Zapisano nowe tankowanie sprzętu z powodzeniem"));
        QCOMPARE(w->stan_paliwa->text(), QStringLiteral("145,30"));
        // 45,3 has no exact binary form, and its float differs from its double by about one part
        // in ten million. QCOMPARE on doubles allows about one in 10^12, so litres that had passed
        // through a float would fail.
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Ilosc FROM Sprzety_Tankowania WHERE Data = :d"), {{":d", "2026-06-15"}})
                     .value("Ilosc")
                     .toDouble(),
                 45.3);
        click(w->P_H);
        // Both pickers still hold today's date, so the search lists just the fuelling of this test
        // and not the one of May.
        click(w->Szukaj_h);
        QCOMPARE(w->Lista_h->topLevelItemCount(), 1);
        QCOMPARE(w->Lista_h->topLevelItem(0)->text(2), QStringLiteral("45,3"));
    }

    // Each settlement input typed as 12,3 is stored as the double 12.3, never through single
    // precision; the sum and the state stay the window's single-precision figures.
    void settlementKeepsItsTypedInputs_data()
    {
        // One input is typed at a time and the other three stay blank; a settlement with a single
        // line filled in is accepted. The row read back is the only one in the table, so no
        // condition is needed.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("column");
        QTest::newRow("starts") << "tan1" << "Ilosc_rozruchow";
        QTest::newRow("device work") << "tan2" << "Czas_pracy";
        QTest::newRow("idle") << "tan3" << "Czas_postoju";
        QTest::newRow("kilometres") << "tan4" << "Ilosc_km";
    }
    void settlementKeepsItsTypedInputs()
    {
        QFETCH(QString, input);
        QFETCH(QString, column);
        open(fromPage(1));
        w->P_NClick();
        auto* edit = w->findChild<QLineEdit*>(input);
        QVERIFY(edit);
        edit->setFocus();
        for (const QChar ch : QStringLiteral("12,3"))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        click(w->Zapisz_tankowanie);
        QCOMPARE(fx->messages.last().text, QStringLiteral("Zapisano nowe rozliczenie paliwa z powodzeniem"));
        const QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Sprzety_rozliczenia"));
        QCOMPARE(row.value(column).toDouble(), 12.3);
    }

    // Inputs whose figures their columns cannot hold are refused as too large before anything is
    // written: a number so long it reads as infinity, litres past single precision, or a sum past it.
    void settlementTooLargeIsRefused_data()
    {
        QTest::addColumn<QStringList>("typed"); // tan1..tan4
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // 400 digits are far beyond the largest double, about 1.8e308, so the text reads as
        // infinity although each of its characters is a digit.
        const QString endless(400, QLatin1Char('9'));
        const QString huge = QStringLiteral("3") + QString(38, QLatin1Char('0')); // 3e38, a float still
        QTest::newRow("starts read as infinity") << QStringList{endless, "", "", ""}
                                                 << "Wartość w polu [Ilość rozruchów] jest zbyt duża" << "tan1";
        QTest::newRow("work read as infinity") << QStringList{"2", endless, "", ""}
                                               << "Wartość w polu [Czas pracy] jest zbyt duża" << "tan2";
        QTest::newRow("idle read as infinity") << QStringList{"", "", endless, "1"}
                                               << "Wartość w polu [Czas postoju] jest zbyt duża" << "tan3";
        QTest::newRow("kilometres read as infinity") << QStringList{"", "", "", endless}
                                                     << "Wartość w polu [Ilość kilometrów] jest zbyt duża" << "tan4";
        // 1e39 is an ordinary double but lies beyond the largest float, about 3.4e38. It shows
        // that a check for infinity in the double alone is not enough.
        QTest::newRow("kilometres past single precision")
            << QStringList{"", "", "", "1" + QString(39, QLatin1Char('0'))}
            << "Wartość w polu [Ilość kilometrów] jest zbyt duża" << "tan4";
        // Each line still fits a float: 1.5e38 for the starts, 1e38 for the device, 0.2e38 idle
        // and 0.9e38 for the kilometres. Their sum of 3.6e38 does not. No single input is to
        // blame, so the message names the total and the focus goes to the first input.
        QTest::newRow("a sum past single precision") << QStringList{huge, huge, huge, huge}
                                                     << "Wartość w polu [Całość] jest zbyt duża" << "tan1";
    }
    void settlementTooLargeIsRefused()
    {
        QFETCH(QStringList, typed);
        addFuelling(unitA, 1, "2026-06-01", 50.0);
        // addFuelling leaves the state unset, so 50 is stored by hand; a refused settlement that
        // still touched the item would change it.
        exec(QStringLiteral("UPDATE Sprzety SET Stan_paliwa = 50 WHERE id = 1"));
        open(fromPage(1));
        // Focus changes are delivered to the active window alone, and the test depends on them
        // both for leaving the inputs and for the final check of where the cursor stands.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->P_NClick();
        const QList<QLineEdit*> inputs{w->tan1, w->tan2, w->tan3, w->tan4};
        // Setting the focus on the next input leaves the previous one, which works out its line as
        // in normal use. The last input is left by the click on the save option.
        for (int i = 0; i < 4; ++i) {
            inputs[i]->setFocus();
            QTest::keyClicks(inputs[i], typed[i]);
        }
        click(w->Zapisz_tankowanie);
        QCOMPARE(fx->messages.messages().size(), 1);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błędne dane..."));
        QCOMPARE(fx->messages.last().text, fetch<QString>("message"));
        QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget*>(fetch<QString>("focused")));
        QCOMPARE(test::countRows(QStringLiteral("Sprzety_rozliczenia")), 0);
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Stan_paliwa FROM Sprzety WHERE id = 1")).value("Stan_paliwa").toDouble(), 50.0);
        QCOMPARE(w->PC->currentIndex(), int(TF_Tankowania_sp::A_Nowe_roz));
        // The line of an input too large reads as wrong, and the sum leaves it out.
        if (typed[0] == QString(400, QLatin1Char('9'))) {
            QCOMPARE(w->wtan1->text(), QStringLiteral("Błędna wartość..."));
            QVERIFY(test::saveGrab(w.get(), QStringLiteral("fuel_settlement_too_large")));
        }
    }

    // Each field is looked up by its object name, which must match the member's name; a field
    // missing from the window fails the test instead of being skipped.
    void fieldColours_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("paints"); // the field itself, besides its label
        for (const char* edit : {"Rozruch", "urzadzenie_specjalne", "Praca_na_postoju", "norma", "ost_tankowanie",
                                 "stan_paliwa", "tankowal", "faktura", "ilosc", "tan1", "tan2", "tan3", "tan4"})
            QTest::newRow(edit) << edit << true;
        // The combo box and the date picker keep their own ground when entered; their label alone
        // shows where the focus is.
        QTest::newRow("cmb_czlonek") << "cmb_czlonek" << false;
        QTest::newRow("D_tankowanie") << "D_tankowanie" << false;
    }
    // Entered, a field turns light yellow and its label blue; left, white and black again.
    void fieldColours()
    {
        QFETCH(QString, field);
        QFETCH(bool, paints);
        open(fromPage(1));
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* widget = w->findChild<QWidget*>(field);
        QVERIFY(widget);
        QWidget* page = widget;
        // Climbs from the field to the page that lies directly in the page stack, so that the page
        // can be shown first: a field on a hidden page cannot take the focus. The field must lie
        // inside the stack, or the climb would run past the window.
        while (page->parentWidget() != w->PC)
            page = page->parentWidget();
        w->PC->setCurrentWidget(page);
        QLabel* label = nullptr;
        // The label belonging to a field is found through its buddy link, so a field whose label
        // has no such link fails here.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy() == widget)
                label = l;
        QVERIFY(label);
        const auto base = [widget] { return widget->palette().color(QPalette::Base); };
        const QColor before = base();
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(base(), paints ? QColor(255, 255, 204) : before);
        // Any other widget that takes the focus will do; the colours are restored on leaving the
        // field, whatever is entered next.
        w->pomoc->setFocus();
        QTRY_VERIFY(!widget->hasFocus());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(base(), paints ? QColor(Qt::white) : before);
    }

    // On the first page the option under the mouse has the bold caption; the left panel's own ground,
    // and the two options not enabled in this edition, leave all four plain. Other pages keep theirs.
    void optionsUnderTheMouse()
    {
        // The mouse is moved by events sent to the window, so the window must be exposed before
        // the first move, or there would be nothing under the pointer.
        open(fromPage(1));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QWindow* window = w->windowHandle();
        // A point left out means the middle of the target. The events are processed at once
        // because the captions change in reaction to the move, and the next line reads them.
        const auto over = [&](QWidget* target, QPoint at = {}) {
            QTest::mouseMove(window, target->mapTo(w.get(), at.isNull() ? target->rect().center() : at));
            QCoreApplication::processEvents();
        };
        const auto bold = [&] {
            QStringList out;
            for (QLabel* o : {w->P_T, w->P_H, w->P_N, w->P_r})
                if (o->font().bold())
                    out << o->objectName();
            return out;
        };
        over(w->P_H);
        QCOMPARE(bold(), QStringList{QStringLiteral("P_H")});
        over(w->P_r);
        QCOMPARE(bold(), QStringList{QStringLiteral("P_r")});
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
            w->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/equipment_fuel_hover.png"));
        over(w->P_H);
        QCOMPARE(bold(), QStringList{QStringLiteral("P_H")});
        // A point 20 pixels below the last option lies on the panel itself, with no option under
        // it, so the bold caption has to go.
        over(w->Panel_left, QPoint(w->Panel_left->width() / 2, w->P_r->geometry().bottom() + 20));
        QCOMPARE(bold(), QStringList());
        // An enabled option is made bold before each disabled one is entered. Without that step
        // the empty result would also come from a window that reacted to nothing.
        over(w->P_r);
        over(w->P_T);
        QCOMPARE(bold(), QStringList());
        over(w->P_r);
        over(w->P_N);
        QCOMPARE(bold(), QStringList());
        // The history page shows its own option bold, whatever the mouse does.
        click(w->P_H);
        over(w->P_r);
        over(w->Panel_left, QPoint(w->Panel_left->width() / 2, w->P_r->geometry().bottom() + 20));
        QCOMPARE(bold(), QStringList{QStringLiteral("P_H")});
        w->CofnijClick();
        QCOMPARE(bold(), QStringList());
    }

    void reportNeedsNorms()
    {
        // Item 2 has no start norm, so the report page does not open at all and the window stays
        // on its first page. The message differs from the one for a value that is no number.
        open(fromPage(2));
        w->P_rClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Pole: [Rozruch] nie może być puste"));
        QCOMPARE(w->PC->currentIndex(), int(TF_Tankowania_sp::A_Pocz));
    }

    // The search: columns by kind, the values, the empty result and the export title.
    void settlementSearch()
    {
        // 30,5 minutes show that the list keeps a fraction where the road card prints whole
        // minutes as whole numbers. Unit B's settlement, also within the period, must not appear.
        addSettlement(unitA, 1, "2026-06-06", 150, 2, 30.5, 15, 57.0);
        addSettlement(unitB, 1, "2026-06-07", 1, 1, 1, 1, 1.0);
        open(fromPage(1));
        w->P_rClick();
        w->cmb->setCurrentIndex(1);
        w->cmbChange(1);
        QVERIFY(w->szukaj_rozliczen->isVisibleTo(w.get()) && !w->Szukaj_r->isVisibleTo(w.get()));
        // The start alone is moved; the end stays on 15 June, which the export title below
        // confirms.
        test::pickDay(w->D1, QDate(2026, 6, 1));
        w->szukaj_rozliczenClick();
        QCOMPARE(w->Lista_roz->headerItem()->text(2), QStringLiteral("Przejechano km"));
        QCOMPARE(w->Lista_roz->topLevelItemCount(), 1);
        const QTreeWidgetItem* r = w->Lista_roz->topLevelItem(0);
        QCOMPARE((QStringList{r->text(1), r->text(2), r->text(3), r->text(4), r->text(5)}),
                 (QStringList{"2026-06-06", "150,0", "2,0", "30,5", "15,0"}));
        QString title;
        fx->modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            title = d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
            d->reject();
        });
        w->export_rapClick();
        QCOMPARE(title, QStringLiteral("Raport zużycia paliwa dla: [Star - GBA]  od: 2026-06-01 do: 2026-06-15"));

        // The period now ends a day before the one settlement of the unit. An empty result is
        // reported and the list is hidden, so the earlier row cannot be taken for a result of this
        // search.
        test::pickDay(w->D2, QDate(2026, 6, 5));
        w->szukaj_rozliczenClick();
        QCOMPARE(fx->messages.last().text,
                 QStringLiteral("We wskazanym przedziale dat, nie znaleziono żadnych wpisów zużycia paliwa dla: [Star - GBA]"));
        QVERIFY(w->Lista_roz->isHidden());

        equipment::FuelLogItem other = fromPage(2);
        open(other);
        // Without these two norms the report page would refuse to open for this item, as
        // reportNeedsNorms shows. Typed and not saved, they are enough.
        w->Rozruch->setText(QStringLiteral("1"));
        w->czas_pacy_sprzetu->setText(QStringLiteral("1"));
        w->P_rClick();
        w->cmbChange(1);
        w->szukaj_rozliczenClick();
        // Kinds other than vehicles have no column for kilometres, so the remaining ones move one
        // place to the left and the starts take column 2.
        QCOMPARE(w->Lista_roz->columnCount(), 5);
        QCOMPARE(w->Lista_roz->headerItem()->text(2), QStringLiteral("Ilość rozruchów"));
    }

    // A date typed into a picker of the period and confirmed by Return runs the page's search over
    // the period both pages then show: an inverted one is refused with the warning and nothing is
    // printed or listed; the corrected one, typed and confirmed the same way, is searched for.
    void aTypedPeriodConfirmedByReturn_data()
    {
        QTest::addColumn<QString>("mode"); // "card", "search" or "history"
        QTest::addColumn<bool>("inStart"); // typed into the start picker, else into the end one
        QTest::addColumn<QDate>("inverted");
        QTest::addColumn<QDate>("corrected");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Today, 2026-06-15, in every picker to begin with.
        for (const char* mode : {"card", "search", "history"}) {
            // 20 June as the start lies after the end of 15 June and is refused; 1 June then gives
            // the period 1 to 15 June.
            QTest::addRow("%s, start typed", mode) << mode << true << QDate(2026, 6, 20) << QDate(2026, 6, 1)
                                                   << "2026-06-01" << "2026-06-15";
            // 14 June as the end lies one day before the start of 15 June and is refused; 30 June
            // then gives 15 to 30 June.
            QTest::addRow("%s, end typed", mode) << mode << false << QDate(2026, 6, 14) << QDate(2026, 6, 30)
                                                 << "2026-06-15" << "2026-06-30";
        }
    }
    void aTypedPeriodConfirmedByReturn()
    {
        QFETCH(QString, mode);
        QFETCH(bool, inStart);
        QFETCH(QDate, inverted);
        QFETCH(QDate, corrected);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // One row of each kind inside either corrected period, one outside both.
        for (const char* day : {"2026-06-10", "2026-06-20"}) {
            // The two days are chosen so that each corrected period holds exactly one of them: 10
            // June falls in the period corrected at its start, 20 June in the one corrected at its
            // end. The rows of 1 May are outside both.
            addSettlement(unitA, 1, day, 10, 1, 0, 0, 2.0);
            addFuelling(unitA, 1, day, 5.0);
        }
        addSettlement(unitA, 1, "2026-05-01", 10, 1, 0, 0, 2.0);
        addFuelling(unitA, 1, "2026-05-01", 5.0);
        open(fromPage(1));
        const bool history = mode == QLatin1String("history");
        if (history) {
            w->P_HClick();
        } else {
            w->P_rClick();
            if (mode == QLatin1String("search"))
                test::chooseItem(w->cmb, QStringLiteral("Wyszukiwania rozliczeń"));
        }
        QDateEdit* start = history ? w->DH1 : w->D1;
        QDateEdit* end = history ? w->DH2 : w->D2;
        QDateEdit* typed = inStart ? start : end;
        // The picker of the same bound on the other page. It has to follow the typed date, even an
        // inverted one, so that both pages show one period.
        QDateEdit* mirror = history ? (inStart ? w->D1 : w->D2) : (inStart ? w->DH1 : w->DH2);
        const QString card = fx->folder.file(QStringLiteral("tmp_obj/tankowania_raport.htm"));
        // What the page shows for its period: the card's file, the listed settlements, the fuellings.
        const auto found = [&]() -> int {
            if (mode == QLatin1String("card"))
                return QFile::exists(card) ? 1 : 0;
            if (history)
                return w->Lista_h->topLevelItemCount();
            // A hidden list counts as nothing found, whatever rows it may still hold, since the
            // user does not see them.
            return w->Lista_roz->isVisibleTo(w.get()) ? w->Lista_roz->topLevelItemCount() : 0;
        };

        test::typeInto(typed, inverted.toString(QStringLiteral("yyyy-MM-dd")));
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Data początkowa jest większa niż data końcowa!")});
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błędne parametry dat..."));
        QCOMPARE(typed->date(), inverted);
        QCOMPARE(mirror->date(), inverted);
        QCOMPARE(found(), 0);

        test::typeInto(typed, corrected.toString(QStringLiteral("yyyy-MM-dd")));
        QTest::keyClick(typed, Qt::Key_Return);
        // Still the single message of the first attempt: the corrected search adds neither a
        // warning nor a notice.
        QCOMPARE(fx->messages.texts().size(), 1);
        QCOMPARE(mirror->date(), corrected);
        QCOMPARE(text::dateText(start->date()), from);
        QCOMPARE(text::dateText(end->date()), to);
        QCOMPARE(found(), 1);
        if (mode == QLatin1String("card"))
            QVERIFY(roadCard().contains(QStringLiteral("W okresie od:&nbsp;") + from + QStringLiteral(" do:&nbsp;") + to));
        else if (!history)
            QCOMPARE(w->Lista_roz->topLevelItem(0)->text(1), inStart ? QStringLiteral("2026-06-10") : QStringLiteral("2026-06-20"));
    }

    void look()
    {
        // The size hint has to fit a screen of 1366 by 768 with some height left for the desktop's
        // own bars, so the limit is 740.
        open(fromPage(1));
        QCoreApplication::processEvents();
        QVERIFY(w->minimumSizeHint().width() <= 1366 && w->minimumSizeHint().height() <= 740);
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("equipment_fuel")));
        w->P_rClick();
        QCoreApplication::processEvents();
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("equipment_fuel_report")));
        w->CofnijClick();
        w->Rozruch->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("equipment_fuel_entered")));

        // The two lists with their grid lines, a row selected.
        addFuelling(unitA, 1, "2026-06-01", 40.0);
        addFuelling(unitA, 1, "2026-06-10", 12.5);
        addSettlement(unitA, 1, "2026-06-02", 150, 2, 30, 15, 57.0);
        addSettlement(unitA, 1, "2026-06-03", 20, 1, 0, 0, 7.0);
        w->P_HClick();
        // Moving the start here also moves the one of the report page, so the settlement search
        // further down covers 1 to 15 June. It finds both settlements, and its second row exists
        // to be selected.
        test::pickDay(w->DH1, QDate(2026, 6, 1));
        w->Szukaj_hClick();
        w->Lista_h->setCurrentItem(w->Lista_h->topLevelItem(0));
        QCoreApplication::processEvents();
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("equipment_fuel_history")));
        w->P_rClick();
        w->cmbChange(1);
        w->szukaj_rozliczenClick();
        w->Lista_roz->setCurrentItem(w->Lista_roz->topLevelItem(1));
        QCoreApplication::processEvents();
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("equipment_fuel_settlements")));
    }

    // Every query of the three windows finds an index over 200,000 fuellings.
    void plans()
    {
        // The rows are produced on the server from its sequence tables, in one statement for each
        // table. The unit is the number modulo 200 and the item modulo 5000, so unit "0000000017"
        // with item 17 does occur: 40 fuellings and 10 rows in each of the other two tables.
        QSqlQuery q(test::ScratchDatabase::instance().admin());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Sprzety_Tankowania (NIP_ID, id_sprzet, Data, Ilosc, rok) SELECT "
                                      "LPAD(seq % 200, 10, '0'), seq % 5000, DATE_FORMAT('2020-01-01' + INTERVAL seq % 2000 DAY, "
                                      "'%Y-%m-%d'), 10, '2026' FROM seq_1_to_200000")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Sprzety_rozliczenia (NIP_ID, id_sprzet, Data, Suma, Rok) SELECT "
                                      "LPAD(seq % 200, 10, '0'), seq % 5000, '2026-01-01', 1, '2026' FROM seq_1_to_50000")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Sprzety_szcz (NIP_ID, id_sprzet, Data_rej, Rodzaj, Rok) SELECT "
                                      "LPAD(seq % 200, 10, '0'), seq % 5000, '2026-01-01', 'R', '2026' FROM seq_1_to_50000")));
        // The server chooses a plan by its table statistics, which are out of date straight after
        // a bulk insert; without this step the plans could differ from run to run.
        for (const char* t : {"Sprzety_Tankowania", "Sprzety_rozliczenia", "Sprzety_szcz"})
            QVERIFY(q.exec(QStringLiteral("ANALYZE TABLE ") + QString::fromLatin1(t)));
        QSqlDatabase db = fx->ctx.Polacz_mysql();
        const QString nip = QStringLiteral("0000000017");
        // An empty list of keys fails as well, so a statement that could not be explained does not
        // pass for one that uses its indexes. The failing statement is printed with its keys.
        const auto check = [](const QString& statement, const QStringList& keys) {
            QVERIFY2(!keys.isEmpty() && std::all_of(keys.cbegin(), keys.cend(), test::indexed),
                     qPrintable(statement + " -> " + keys.join(',')));
        };
        // The state's outer select reads no table; its two inner ones must use an index.
        check(equipment::fuelStateStatement(),
              test::explainKeys(db, equipment::fuelStateStatement(), {{":nip", nip}, {":id", 17}, {":nip2", nip}, {":id2", 17}})
                  .mid(1));
        // Statements are grouped by the values they take: the newest fuelling and the repairs need
        // unit and item, the history and the settlements a period besides, and the two deletes a
        // unit and a row id.
        for (const QString& s : {equipment::newestFuellingStatement(), equipment::repairsStatement()})
            check(s, test::explainKeys(db, s, {{":nip", nip}, {":id", 17}}));
        for (const QString& s : {equipment::historyStatement(), equipment::settlementsStatement()})
            check(s, test::explainKeys(db, s, {{":nip", nip}, {":id", 17}, {":od", "2024-01-01"}, {":do", "2024-12-31"}}));
        for (const QString& s : {equipment::fuellingDeleteStatement(), equipment::repairDeleteStatement()})
            check(s, test::explainKeys(db, s, {{":nip", nip}, {":id", 17}}));
        // The five balances follow the parts of the road card: the first two are bounded by the
        // start of the period alone, the third takes both bounds, and the last two run over all
        // time. Each must be given exactly its own values.
        const QStringList balances = equipment::balanceStatements();
        check(balances.at(0), test::explainKeys(db, balances.at(0), {{":nip", nip}, {":id", 17}, {":od", "2024-01-01"}}));
        check(balances.at(1), test::explainKeys(db, balances.at(1), {{":nip", nip}, {":id", 17}, {":od", "2024-01-01"}}));
        check(balances.at(2), test::explainKeys(db, balances.at(2), {{":nip", nip}, {":id", 17}, {":od", "2024-01-01"}, {":do", "2024-12-31"}}));
        check(balances.at(3), test::explainKeys(db, balances.at(3), {{":nip", nip}, {":id", 17}}));
        check(balances.at(4), test::explainKeys(db, balances.at(4), {{":nip", nip}, {":id", 17}}));
    }
};

// Provides main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstFuel)
#include "tst_fuel.moc"
