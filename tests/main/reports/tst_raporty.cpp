// The report wizard over the scratch database: each kind's columns, rows and title for a whole year
// and a period, all and chosen members; the refusal without a chosen member; the year choice; the
// export wizard's copy; the opener's conditions.
#include "data.h"
#include "listtools/Frm_Export.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/reports/Frm_Raporty.h"
#include "main/reports/globalne.h"
#include "main/reports/raporty.h"
#include "main/reports/register_reports.h"
#include "platform/sql/query.h"
#include "tests.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/datepicker.h"
#include "tests/support/lists.h"

#include <QHeaderView>
#include <QStyle>
#include <QtTest>

using namespace vorn;
using namespace vorn::test;
using namespace reports_test;
using reports::ReportChoice;
using reports::TF_Raporty;

namespace {

// "caption|sub|sub" per line.
QList<QStringList> table(const QString& text)
{
    // An empty text has to give no rows at all. Without the early return, split() would yield one
    // empty line and so a row with one empty cell.
    QList<QStringList> rows;
    if (text.isEmpty())
        return rows;
    // split() keeps empty parts, so "Kowalski Jan||" becomes three cells, the last two empty, just
    // as many as the list has columns.
    for (const QString& line : text.split(QLatin1Char('\n')))
        rows.append(line.split(QLatin1Char('|')));
    return rows;
}

// The cell text of the row that separates two actions; it appears in the second and third columns.
QString rule()
{
    return QString(28, QLatin1Char('-'));
}

// Filled in bulk for the index checks, and therefore emptied both before the first fill and after
// the last test.
const QStringList filledTables{QStringLiteral("Czlonkowie"), QStringLiteral("Czlonek_Odznaczenia"),
                               QStringLiteral("Czlonek_Szkolenia"), QStringLiteral("Czlonek_Skladki"),
                               QStringLiteral("Czlonek_Wyposazenie"), QStringLiteral("Akcje"),
                               QStringLiteral("Akcje_czlonkowie"), QStringLiteral("Akcje_sprzety"),
                               QStringLiteral("Zawody"), QStringLiteral("Sprzety"), QStringLiteral("Archiwa")};

// The tables of the reports over many units, for the index checks; each filled while empty (the
// fixture empties Archiwa).
void fillManyUnits()
{
    // The static runs the clearing once per process, on the first call. The small tables left by
    // the earlier tests would otherwise count as filled and be skipped below; later calls keep the
    // rows already made.
    static const bool cleared = (ScratchDatabase::instance().clear(filledTables), true);
    Q_UNUSED(cleared);
    QSqlDatabase admin = ScratchDatabase::instance().admin();
    // One row in a hundred is unit A's; the others spread over 97 units and two years.
    const QString nip = QStringLiteral("IF(seq % 100 = 0, :a, LPAD(seq % 97, 10, '7'))");
    // Two rows of three fall in 2026, the year the index checks ask for.
    const QString rok = QStringLiteral("IF(seq % 3, '2026', '2025')");
    // The year in the date repeats the expression for Rok, so both agree. Months run from 01 to 09
    // and days from 10 to 19, so each date is valid. For seq = 25 the remainder by 3 is 1, giving
    // 2026, month 1 + 7 = 8 and day 15: 2026-08-15.
    const QString day = QStringLiteral("CONCAT(%1, '-0', 1 + seq % 9, '-1', seq % 10)").arg(rok);
    // Each pair is a table with its columns and the matching SELECT list. seq serves as the id and
    // as the foreign key alike, and the unit is derived from seq too, so a joined row finds its
    // partner in the same unit.
    const std::pair<const char*, QString> fills[] = {
        {"Czlonkowie (id, NIP_ID, Nazwisko, Imie)", QStringLiteral("seq, {nip}, CONCAT('N', seq % 511), 'Jan'")},
        {"Czlonek_Odznaczenia (NIP_ID, id_czlonek, Rok, Data_odznaczenia)", QStringLiteral("{nip}, seq, {rok}, {day}")},
        {"Czlonek_Szkolenia (NIP_ID, id_czlonek, Rok, Data_szkolenia)", QStringLiteral("{nip}, seq, {rok}, {day}")},
        {"Czlonek_Skladki (NIP_ID, id_czlonek, Rok, Data_skladki)", QStringLiteral("{nip}, seq, {rok}, {day}")},
        {"Czlonek_Wyposazenie (NIP_ID, id_czlonek, Rok, Data_pobrania)", QStringLiteral("{nip}, seq, {rok}, {day}")},
        {"Akcje (id, NIP_ID, Rok, Data_wyjazdu)", QStringLiteral("seq, {nip}, {rok}, {day}")},
        {"Akcje_czlonkowie (NIP_ID, id_akcji, id_czlonek, Rok)", QStringLiteral("{nip}, seq, seq, {rok}")},
        {"Akcje_sprzety (NIP_ID, id_akcji, id_sprzet, Rok)", QStringLiteral("{nip}, seq, seq, {rok}")},
        {"Zawody (id, NIP_ID, Rok)", QStringLiteral("seq, {nip}, {rok}")},
        {"Sprzety (id, NIP_ID, Nazwa)", QStringLiteral("seq, {nip}, 'Wąż'")},
        {"Archiwa (NIP_ID, Rok)", QStringLiteral("{nip}, {rok}")}};
    for (const auto& [into, values] : fills) {
        // The name ends at the first space: "Akcje (id, NIP_ID, ...)" gives "Akcje".
        const QString table = QString::fromLatin1(into).section(QLatin1Char(' '), 0, 0);
        if (countRows(table) > 0)
            continue;
        // seq_1_to_20000 is MariaDB's built-in sequence table, so one statement makes 20000 rows,
        // 200 of them for unit A.
        sql::execute(admin, QStringLiteral("INSERT INTO ") + QLatin1String(into) + QStringLiteral(" SELECT ") +
                                QString(values).replace(QStringLiteral("{nip}"), nip).replace(QStringLiteral("{rok}"), rok)
                                    .replace(QStringLiteral("{day}"), day) + QStringLiteral(" FROM seq_1_to_20000"),
                     {{QStringLiteral(":a"), unitA}});
        // Refreshes the statistics, so the optimizer plans with the new row counts and not with
        // those of an empty table.
        sql::execute(admin, QStringLiteral("ANALYZE TABLE ") + table);
    }
}

} // namespace

// The tests drive a real wizard over the scratch database: they choose kind, time and members
// through its widgets, press on, and compare the result page. Tests of the opener go through the
// registry instead and look at the dialog from a modal handler. The index checks come last because
// they replace the small tables with large ones.
class TestReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty "from" means the whole year and an empty member list means everybody. The expected
    // rows are written as text for table(): a member's heading has the name in the first cell, and
    // the rows under it leave that cell empty.
    void rows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from"); // empty: the whole year
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<int>>("members");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("rows");
        const QList<int> all;
        // Two different members share the name Kowalski Jan and each gets a heading, so the rows
        // are grouped by member and not by name. The angle brackets and the ampersand have to come
        // out as typed.
        QTest::newRow("decorations, year: namesakes apart, removed member left out")
            << 1 << "" << "" << all << "Odznaczenia za okres: Cały rok: 2026"
            << "Kowalski Jan||\n|Brązowy Medal|2026-03-01\n|Srebrny Medal|2026-05-01\nKowalski Jan||\n"
               "|Złoty <Medal> & co|2026-04-01";
        // A period is not limited to the working year 2026: the row of 2025 is reported, and its
        // date equals the first day, so that day is included.
        QTest::newRow("decorations, period across years")
            << 1 << "2025-12-01" << "2026-03-31" << all << "Lista odznaczeń za okres od: 2025-12-01 do: 2026-03-31"
            << "Kowalski Jan||\n|Brązowy Medal|2026-03-01\nNowak Anna||\n|Odznaka|2025-12-01";
        // Picks the second of the two namesakes, which only the id can tell apart.
        QTest::newRow("decorations, year, chosen member")
            << 1 << "" << "" << QList<int>{3} << "Odznaczenia za okres: Cały rok: 2026 - wybrani członkowie"
            << "Kowalski Jan||\n|Złoty <Medal> & co|2026-04-01";
        // Anna's training is dated 2025-06-01 and still belongs to the report of 2026, so the year
        // does not come from the date. The blank result keeps its two spaces.
        QTest::newRow("trainings, year")
            << 2 << "" << "" << all << "Szkolenia za okres: Cały rok: 2026"
            << "Kowalski Jan|||\n|Podstawowe|bdb|2026-02-01\n|Naczelników|  |2026-03-01\n|Inne|5|2026-03-02\n"
               "Nowak Anna|||\n|Medyczne|zal.|2025-06-01";
        // Anna is chosen too, but has no training in the period, so she gets no heading.
        QTest::newRow("trainings, period, chosen members")
            << 2 << "2026-03-01" << "2026-12-31" << QList<int>{1, 2}
            << "Lista szkoleń za okres od: 2026-03-01 do: 2026-12-31 - wybrani członkowie"
            << "Kowalski Jan|||\n|Naczelników|  |2026-03-01\n|Inne|5|2026-03-02";
        // 50,00 + 1 250,50 + 30,05 = 1 330,55. The sum is a last row of its own, with its label in
        // the third column.
        QTest::newRow("dues, year: exact sum above 1 000")
            << 3 << "" << "" << all << "Składki za okres: Cały rok: 2026"
            << "Kowalski Jan|||\n|Roczna|2026-01-10|50,00\n|Darowizna|2026-02-10|1 250,50\nNowak Anna|||\n"
               "|Roczna|2026-01-15|30,05\n||W sumie składek: |1 330,55";
        // With the first day after the last nothing matches, and the sum row is left out as well
        // instead of showing zero.
        QTest::newRow("dues, reversed period: empty, no sum")
            << 3 << "2026-12-31" << "2026-01-01" << all << "Lista składek za okres od: 2026-12-31 do: 2026-01-01"
            << "";
        // The sum covers only the rows shown: one member and one payment give 30,05.
        QTest::newRow("dues, period, chosen member")
            << 3 << "2026-01-01" << "2026-01-31" << QList<int>{2}
            << "Lista składek za okres od: 2026-01-01 do: 2026-01-31 - wybrani członkowie"
            << "Nowak Anna|||\n|Roczna|2026-01-15|30,05\n||W sumie składek: |30,05";
        QTest::newRow("equipment, year")
            << 4 << "" << "" << all << "Wyposarzenie za okres: Cały rok: 2026"
            << "Nowak Anna|||\n|Hełm|2026-03-03|1\n|Rękawice|2026-03-04|2";
        // First and last day are the same and the row of that day is found, so both ends count.
        QTest::newRow("equipment, one day, chosen member")
            << 4 << "2026-03-04" << "2026-03-04" << QList<int>{2}
            << "Lista wyposarzenia za okres od: 2026-03-04 do: 2026-03-04 - wybrani członkowie"
            << "Nowak Anna|||\n|Rękawice|2026-03-04|2";
        QTest::newRow("equipment, chosen member without rows") << 4 << "" << "" << QList<int>{1}
                                                               << "Wyposarzenie za okres: Cały rok: 2026 - wybrani członkowie" << "";
        // The name is followed by twelve cells, one per training type. Jan's blank result becomes
        // X in cell 4, the column "Naczelnicy", so a finished training without a mark stays
        // visible. The second Jan has no training and still gets a row.
        QTest::newRow("training level: one row per member, X for a blank result, type 12 nowhere")
            << 5 << "" << "" << all << "Stan wyszkolenia Jednostki OSP na dzień: 2026-06-15"
            << "Kowalski Jan|bdb|||X||||||||\nKowalski Jan||||||||||||\nNowak Anna||||||zal.||||||";
        // The last cell is the action's id. From 10:05 to 12:35 it lasts 2 hours and 30 minutes,
        // which fill the two cells before the id. Participants and equipment follow, indented by
        // one cell for the heading and two for the entries.
        const QString action101 = QStringLiteral(
            "Pożar|Las|ul. Polna 3|2026-03-05,  10:05|2026-03-05,  12:35|2|30|101\n"
            "|Uczestnicy akcji||||||\n||Kowalski Jan|Dowódca|1980-01-02|||\n||Nowak Anna|Ratownik|1980-01-02|||\n"
            "|Wykorzystane sprzęty||||||\n||GBA|Star|KR 1|||");
        // The dashed row stands between the two actions and not after the last. Action 102 has
        // neither participants nor equipment, so their headings are missing too.
        QTest::newRow("actions, year: separator, only the unit's participants")
            << 6 << "" << "" << all << "Akcje za okres: Cały rok: 2026"
            << action101 + QStringLiteral("\n|") + rule() + QLatin1Char('|') + rule() +
                   QStringLiteral("|||||\nĆwiczenia|Las|ul. Polna 3|2026-04-01,  10:05|2026-04-01,  12:35|2|30|102");
        QTest::newRow("actions, period: a single action has no separator")
            << 6 << "2025-01-01" << "2025-12-31" << all << "Akcje za okres od: 2025-01-01 do: 2025-12-31"
            << "Pożar|Las|ul. Polna 3|2025-07-01,  10:05|2025-07-01,  12:35|2|30|103";
    }

    // Enters the choice through the wizard's own widgets, then checks title, rows, captions and
    // widths of the result page.
    void rows()
    {
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<int>, members);
        QFETCH(QString, title);
        QFETCH(QString, rows);
        UnitContext unit;
        fillReports();
        ReportChoice choice;
        choice.kind = kind;
        choice.wholeYear = from.isEmpty();
        choice.year = QStringLiteral("2026");
        // For a whole-year row these are invalid dates, which are not used: the pickers are
        // touched only for a period.
        choice.d1 = QDate::fromString(from, Qt::ISODate);
        choice.d2 = QDate::fromString(to, Qt::ISODate);
        choice.members = members;

        TF_Raporty w(unit.ctx);
        w.show();
        // The kind comes first because choosing it enables the date pickers, which start disabled.
        w.rClick(kind);
        if (!choice.wholeYear) {
            test::pickDay(w.d1, choice.d1);
            test::pickDay(w.d2, choice.d2);
        }
        if (!members.isEmpty()) {
            w.r_wybr_prac->click();
            for (int r = 0; r < w.Lista_prac->topLevelItemCount(); ++r) {
                // The member's id is the text of column 0; the name in column 1 would not tell the
                // two Jans apart.
                QTreeWidgetItem* item = w.Lista_prac->topLevelItem(r);
                if (members.contains(item->text(0).toInt()))
                    item->setCheckState(0, Qt::Checked);
            }
        }
        w.DalejClick();
        QVERIFY(unit.messages.isEmpty());
        // Page 0 holds the choices and page 1 the finished report.
        QCOMPARE(w.PC->currentIndex(), 1);
        QCOMPARE(w.naglowek->text(), title);
        QCOMPARE(w.shownRows(), table(rows));
        const QList<listtools::ListColumn> columns = reports::reportColumns(kind);
        QCOMPARE(w.Lista->columnCount(), int(columns.size()));
        for (int c = 0; c < columns.size(); ++c) {
            QCOMPARE(w.Lista->headerItem()->text(c), columns.at(c).caption);
            // A width of zero marks a column kept out of sight, such as the action's id, so there
            // is no text to measure.
            if (columns.at(c).width > 0) {
                // At least the given width, wider where a text would be cut short.
                const int width = w.Lista->header()->sectionSize(c);
                QVERIFY(width >= columns.at(c).width);
                // Qt's item views leave the focus margin plus one pixel on either side of a text.
                // With a margin of 2 that makes 2 * (2 + 1) = 6 pixels to add to the text's own
                // width.
                const int margins = 2 * (w.Lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.Lista) + 1);
                for (int r = 0; r < w.Lista->topLevelItemCount(); ++r) {
                    const QTreeWidgetItem* item = w.Lista->topLevelItem(r);
                    QVERIFY2(QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)) + margins <= width,
                             qPrintable(item->text(c)));
                }
            }
        }
        // Pictures are saved only when the variable is set, and only for the whole year with all
        // members, which gives one file per kind.
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty() && choice.wholeYear && members.isEmpty()) {
            w.show();
            w.grab().save(out + QStringLiteral("/raporty-%1.png").arg(kind));
        }
    }

    // The training level has the member's name and twelve types, 13 columns in all; the captions
    // at 4 and 12 pin their order. The captions are compared letter for letter.
    void columnsOfKinds()
    {
        QStringList captions;
        for (const auto& c : reports::reportColumns(5))
            captions.append(c.caption);
        QCOMPARE(int(captions.size()), 13);
        QCOMPARE(captions.at(4), QStringLiteral("Naczelnicy"));
        QCOMPARE(captions.at(12), QStringLiteral("ODO"));
        const auto dues = reports::reportColumns(3);
        QCOMPARE(dues.at(3).caption, QStringLiteral("Kwota"));
        QCOMPARE(dues.at(3).align, listtools::ListColumn::Align::Right);
        QCOMPARE(reports::reportColumns(1).at(1).caption, QStringLiteral("Typ odzaczenia"));
    }

    // No member checked: kinds 1 to 4 refuse, the training level still runs.
    void refusalWithoutMembers()
    {
        UnitContext unit;
        fillReports();
        TF_Raporty w(unit.ctx);
        w.r1->click();
        w.r_wybr_prac->click();
        // The window is not shown in this test, so isVisible() would be false for each widget.
        // isVisibleTo() and isHidden() tell what the wizard itself has set.
        QVERIFY(w.Panel_lista->isVisibleTo(&w));
        QCOMPARE(w.Lista_prac->topLevelItemCount(), 3);
        QCOMPARE(w.Lista_prac->topLevelItem(0)->text(1), QStringLiteral("Kowalski Jan"));
        w.DalejClick();
        QCOMPARE(unit.messages.texts(), QStringList{QStringLiteral("Nie zaznaczono żadnego członka do raportowania")});
        QCOMPARE(unit.messages.messages().first().title, QStringLiteral("Wybierz..."));
        // The refusal leaves the wizard on the page of choices.
        QCOMPARE(w.PC->currentIndex(), 0);
        // Cleared so that the next check sees only messages of the second run.
        unit.messages.clear();
        w.r5->click();
        // The training level is always about the whole unit, so the choice of members is switched
        // off and the empty selection no longer matters.
        QVERIFY(!w.r_wybr_prac->isEnabled());
        w.DalejClick();
        QVERIFY(unit.messages.isEmpty());
        QCOMPARE(w.Lista->topLevelItemCount(), 3);
        QVERIFY(w.Drukuj->isHidden());
        // The actions report goes back to all members.
        w.CofnijClick();
        w.r6->click();
        QVERIFY(w.r_wsz_prac->isChecked());
        QVERIFY(!w.Panel_lista->isVisibleTo(&w));
        QVERIFY(!w.Drukuj->isHidden());
    }

    void markingMembers()
    {
        UnitContext unit;
        fillReports();
        TF_Raporty w(unit.ctx);
        w.r2->click();
        w.r_wybr_prac->click();
        // Everything is marked, row 1 is unmarked and then -1 inverts all, so row 1 alone ends up
        // marked. Bold type has to follow each change.
        w.markAll(1);
        w.Lista_prac->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        w.markAll(-1);
        QCOMPARE(w.Lista_prac->topLevelItem(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(w.Lista_prac->topLevelItem(1)->checkState(0), Qt::Checked);
        QVERIFY(w.Lista_prac->topLevelItem(1)->font(1).bold());
        QVERIFY(!w.Lista_prac->topLevelItem(0)->font(1).bold());
    }

    // The year list holds the unit's years and the working year; choosing one moves the working year.
    void yearChoice()
    {
        UnitContext unit;
        fillReports();
        insertRow(QStringLiteral("Archiwa"), {{QStringLiteral("Rok"), QStringLiteral("2024")}, {QStringLiteral("NIP_ID"), unitA}});
        // A year of the other unit, which must not appear in the list.
        insertRow(QStringLiteral("Archiwa"), {{QStringLiteral("Rok"), QStringLiteral("2023")}, {QStringLiteral("NIP_ID"), unitB}});
        // Set before the wizard is built, which reads the working year when it opens.
        unit.ctx.setRok_roboczy(QStringLiteral("2025"));
        QStringList changes;
        // Connected before the wizard exists, so the empty list checked below proves that filling
        // the year box does not itself count as a change.
        QObject::connect(&unit.ctx, &core::MainContext::workingYearChanged, [&](const QString& y) { changes.append(y); });
        TF_Raporty w(unit.ctx);
        QStringList years;
        for (int i = 0; i < w.cmb->count(); ++i)
            years.append(w.cmb->itemText(i));
        QCOMPARE(years, (QStringList{"2024", "2025", "2026"}));
        QCOMPARE(w.cmb->currentText(), QStringLiteral("2025"));
        QCOMPARE(w.r_wsz->text(), QStringLiteral("Cały rok: 2025"));
        QVERIFY(changes.isEmpty());

        w.r3->click();
        w.DalejClick();
        QCOMPARE(w.PC->currentIndex(), 1);
        // There are no dues for 2025, so the report page is shown but empty.
        QCOMPARE(w.Lista->topLevelItemCount(), 0);
        w.show();
        test::chooseItem(w.cmb, QStringLiteral("2026"));
        QCOMPARE(changes, QStringList{QStringLiteral("2026")});
        QCOMPARE(unit.ctx.rok_roboczy(), QStringLiteral("2026"));
        QCOMPARE(w.r_wsz->text(), QStringLiteral("Cały rok: 2026"));
        // Changing the year goes back to the choices, so the report of the old year does not stay
        // under the new one.
        QCOMPARE(w.PC->currentIndex(), 0);
        w.DalejClick();
        QCOMPARE(w.naglowek->text(), QStringLiteral("Składki za okres: Cały rok: 2026"));
        // Two headings, three payments and the sum.
        QCOMPARE(w.Lista->topLevelItemCount(), 6);
    }

    // The export wizard gets the title and every column, the actions' hidden id too.
    void exportCopy()
    {
        UnitContext unit;
        fillReports();
        TF_Raporty w(unit.ctx);
        // Before the first report the list is empty, so the wizard answers with a message and
        // opens no export.
        w.EksportClick();
        QCOMPARE(unit.messages.texts(), QStringList{QStringLiteral("Nie ma czego eksportować. Lista jest pusta")});
        w.r6->click();
        w.DalejClick();
        QString title;
        QStringList header;
        QString lastId;
        unit.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            title = d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
            auto* copy = d->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"));
            for (int c = 0; c < copy->columnCount(); ++c)
                header.append(copy->headerItem()->text(c));
            // Column 7 has no caption but still reaches the copy; 102 is the id of the year's
            // second action, the last row.
            lastId = copy->topLevelItem(copy->topLevelItemCount() - 1)->text(7);
            d->reject();
        });
        w.EksportClick();
        QVERIFY(unit.modals.allUsed());
        QCOMPARE(title, QStringLiteral("Akcje za okres: Cały rok: 2026"));
        QCOMPARE(header, (QStringList{"Rodzaj akcji", "Lokalizacja", "Adres", "Data-Godz wyjazdu", "Data-Godz przyjazdu",
                                      "Godz", "Minut", ""}));
        QCOMPARE(lastId, QStringLiteral("102"));
    }

    // Without a connection nothing opens and no message is given here, while a missing active unit
    // is answered with one. In both refused cases no wizard may appear.
    void opener_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("unitActive");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("opens");
        QTest::newRow("not connected") << false << true << QStringList() << false;
        QTest::newRow("no active unit") << true << false
                                        << QStringList{QStringLiteral("Musisz polączyć się z którąś Jednostką OSP")} << false;
        QTest::newRow("ready") << true << true << QStringList() << true;
    }

    void opener()
    {
        QFETCH(bool, connected);
        QFETCH(bool, unitActive);
        QFETCH(QStringList, messages);
        QFETCH(bool, opens);
        UnitContext unit;
        // The registry is shared by the whole process, so openers left by other tests are removed
        // before the reports add theirs.
        core::registry().clear();
        reports::register_reports();
        unit.ctx.czy_polaczono = connected;
        if (!unitActive)
            unit.ctx.clearActiveUnit();
        QString caption;
        // A handler is announced only when the wizard should open, and the number of dialogs shown
        // is compared further down.
        if (opens)
            unit.modals.expect(QStringLiteral("TF_Raporty"), [&](QDialog* d) {
                caption = d->windowTitle();
                d->reject();
            });
        // True in each of the three rows: the result says that an opener was found under this
        // name, not that it opened a window.
        QVERIFY(core::registry().open(QStringLiteral("rap_miesClick"), unit.ctx, nullptr));
        QCOMPARE(unit.messages.texts(), messages);
        QCOMPARE(int(unit.modals.shown().size()), opens ? 1 : 0);
        if (opens)
            QCOMPARE(caption, QStringLiteral("Kreator raportów..."));
        if (!messages.isEmpty())
            QCOMPARE(unit.messages.messages().first().title, QStringLiteral("Zaloguj się..."));
    }

    // Each kind chosen, as the wizard then shows itself in this platform's font: every text whole,
    // the period's title "NIEAKTYWNY" among them, and the choices it disables looking disabled.
    void everyKindShowsItsTextsWhole_data()
    {
        QTest::addColumn<int>("kind");
        for (int k = 1; k <= 6; ++k)
            QTest::addRow("kind %d", k) << k;
    }
    void everyKindShowsItsTextsWhole()
    {
        QFETCH(int, kind);
        UnitContext unit;
        core::registry().clear();
        reports::register_reports();
        QStringList problems;
        // The problems are carried out of the handler and checked after open() has returned, so
        // the dialog is closed even when some text does not fit.
        unit.modals.expect(QStringLiteral("TF_Raporty"), [&](QDialog* d) {
            auto* w = qobject_cast<TF_Raporty*>(d);
            QRadioButton* kinds[] = {w->r1, w->r2, w->r3, w->r4, w->r5, w->r6};
            kinds[kind - 1]->click();
            problems = test::fitProblems(w);
            test::saveGrabs(w, QStringLiteral("TF_Raporty_%1").arg(kind));
            d->reject();
        });
        core::registry().open(QStringLiteral("rap_miesClick"), unit.ctx, nullptr);
        QVERIFY(unit.modals.allUsed());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void opensOnTheWholeYear_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("period");
        // Kind 5, the training level, is the only one without a period: it describes the state on
        // a day.
        for (int k = 1; k <= 6; ++k)
            QTest::addRow("kind %d", k) << k << (k != 5);
    }
    // Opened, the wizard reports the whole working year with both pickers off. A kind with a period
    // offers both buttons and both pickers, the training level none; changing a date, by the keys as
    // the user does, chooses the period.
    void opensOnTheWholeYear()
    {
        QFETCH(int, kind);
        QFETCH(bool, period);
        UnitContext unit;
        core::registry().clear();
        reports::register_reports();
        // Set as the last step of the handler. A failed check in there returns from the lambda
        // only, and a wizard that never opened would run none of them; either way the flag stays
        // false.
        bool seen = false;
        unit.modals.expect(QStringLiteral("TF_Raporty"), [&](QDialog* d) {
            auto* w = qobject_cast<TF_Raporty*>(d);
            const auto enabled = [w] {
                return QList<bool>{w->r_wsz->isEnabled(), w->r_daty->isEnabled(), w->d1->isEnabled(),
                                   w->d2->isEnabled()};
            };
            QVERIFY(w->r_wsz->isChecked());
            QVERIFY(!w->r_daty->isChecked());
            QCOMPARE(w->r_wsz->text(), QStringLiteral("Cały rok: 2026"));
            // At the start both buttons can be used and both pickers are off, because no kind has
            // been clicked yet.
            QCOMPARE(enabled(), (QList<bool>{true, true, false, false}));
            QRadioButton* kinds[] = {w->r1, w->r2, w->r3, w->r4, w->r5, w->r6};
            // After a kind of the other sort, so the choice sets both ways.
            (period ? w->r5 : w->r1)->click();
            kinds[kind - 1]->click();
            // The four controls switch together. For a kind with a period the pickers are enabled
            // even though the whole year stays chosen, so that a date can be typed straight away.
            QCOMPARE(enabled(), QList<bool>(4, period));
            QVERIFY(w->r_wsz->isChecked());
            if (period) {
                const QDate before = w->d1->date();
                w->d1->setFocus();
                // The arrow key changes the section under the cursor, so the day is selected
                // first; otherwise the month or year could move.
                w->d1->setCurrentSection(QDateTimeEdit::DaySection);
                QTest::keyClick(w->d1, Qt::Key_Up);
                QCOMPARE(w->d1->date(), before.addDays(1));
                // Nobody clicked the period button: the changed date alone moves the choice from
                // the year to the period.
                QVERIFY(w->r_daty->isChecked());
                QVERIFY(!w->r_wsz->isChecked());
                QCOMPARE(w->r_daty->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 128, 128));
                if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
                    w->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/raporty_%1.png").arg(kind));
                // Clicking the whole year turns the pickers off, and clicking the period turns
                // them on again, unlike a click on a kind, which leaves them on with the year
                // chosen.
                w->r_wsz->click();
                QVERIFY(!w->d1->isEnabled() && !w->d2->isEnabled());
                w->r_daty->click();
                QVERIFY(w->d1->isEnabled() && w->d2->isEnabled());
            }
            seen = true;
            d->reject();
        });
        core::registry().open(QStringLiteral("rap_miesClick"), unit.ctx, nullptr);
        QVERIFY(seen);
    }

    // The wizard at its starting size, once, as a user sees it.
    void looks()
    {
        UnitContext unit;
        TF_Raporty w(unit.ctx);
        w.show();
        // A limit on the smallest size the layout allows; a longer text or a wider control can
        // push the wizard past it.
        QVERIFY(w.minimumSizeHint().width() <= 1366 && w.minimumSizeHint().height() <= 740);
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            w.grab().save(out + QStringLiteral("/raporty.png"));
    }

    // Removes the bulk rows, so tests that run later on the same database do not find them.
    void cleanupTestCase() { ScratchDatabase::instance().clear(filledTables); }

    // Every statement of the wizard and of the global counts finds an index on tables filled over
    // many units, the active one a small share of them, so the plan does not hinge on estimates.
    void indexes_data()
    {
        namespace st = reports::statements;
        using reports::Licznik;
        QTest::addColumn<QString>("statement");
        const char* kinds[] = {"decorations", "trainings", "dues", "kit"};
        // The last argument is the number of chosen members: 0 asks for everybody, 2 makes a
        // statement with the placeholders :m0 and :m1. Each kind is thus tried both by year and by
        // period.
        for (int kind = 1; kind <= 4; ++kind) {
            const QString name = QString::fromLatin1(kinds[kind - 1]);
            QTest::newRow(qPrintable(name + QStringLiteral(", year"))) << st::memberReport(kind, true, 0);
            QTest::newRow(qPrintable(name + QStringLiteral(", period, chosen"))) << st::memberReport(kind, false, 2);
        }
        QTest::newRow("training level") << st::unitTrainings();
        QTest::newRow("training level, members") << st::trainedMembers();
        QTest::newRow("actions, year") << st::actions(true);
        QTest::newRow("actions, period") << st::actions(false);
        QTest::newRow("actions' participants, year") << st::periodMembers(true);
        QTest::newRow("actions' participants, period") << st::periodMembers(false);
        QTest::newRow("actions' equipment, year") << st::periodEquipment(true);
        QTest::newRow("actions' equipment, period") << st::periodEquipment(false);
        QTest::newRow("participants") << st::actionMembers();
        QTest::newRow("equipment") << st::actionEquipment();
        QTest::newRow("years") << st::unitYears();
        QTest::newRow("members to choose") << st::membersToChoose();
        // The flag selects counting within one year; without it the count covers the unit's rows
        // of all years.
        QTest::newRow("count actions of a year") << reports::countStatement(Licznik::Akcje, true);
        QTest::newRow("count competitions of a year") << reports::countStatement(Licznik::Zawody, true);
        QTest::newRow("count actions") << reports::countStatement(Licznik::Akcje, false);
        QTest::newRow("count members") << reports::countStatement(Licznik::Czlonkowie, false);
        QTest::newRow("count equipment") << reports::countStatement(Licznik::Sprzety, false);
    }
    void indexes()
    {
        QFETCH(QString, statement);
        // A kind without a statement would give an empty text; this stops it before it reaches the
        // database.
        QVERIFY(!statement.isEmpty());
        UnitContext unit;
        fillManyUnits();
        // Values for all placeholders the statements use. 100, 200 and 300 are multiples of 100,
        // so in the bulk data these members and this action belong to unit A and the lookups meet
        // real rows.
        const std::pair<const char*, QVariant> values[] = {
            {":nip", unitA}, {":rok", QStringLiteral("2026")}, {":d1", QStringLiteral("2026-02-01")},
            {":d2", QStringLiteral("2026-06-30")}, {":m0", 100}, {":m1", 200}, {":akcja", 300}};
        // Only names that occur in the statement are bound, so one table of values serves them
        // all.
        QList<QPair<QString, QVariant>> bound;
        for (const auto& [name, value] : values)
            if (statement.contains(QLatin1String(name)))
                bound.append({QString::fromLatin1(name), value});
        // Each table of the plan has to name a key and must not be read from end to end. The key
        // alone proves too little, because the server also names one when it walks through a
        // complete index.
        const QList<test::PlanRow> plan = test::explainPlan(unit.ctx.Polacz_mysql(), statement, bound);
        for (const test::PlanRow& row : plan)
            QVERIFY2(!row.key.isEmpty() && !row.wholeScan(), qPrintable(row.table + u' ' + row.type + u' ' + row.key));
        // With no plan rows the loop above would check nothing and the test would pass unnoticed.
        QVERIFY(!plan.isEmpty());
    }
};

// Started by a shared test program, which has to have a QApplication ready because the class opens
// windows.
int runReportTests(int argc, char** argv)
{
    TestReports t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_raporty.moc"
