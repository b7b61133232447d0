// The settlement of members' time over two units on the real server: namesakes kept apart by member
// id, an empty birth date, a kind in two spellings, the other unit never counted, months and ranges;
// minute folds and exact pays; the rate's refusals, the summary row and the comment on the page; the
// rate file on close; the window's refusals, its printout and its Word document.
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/reports/Frm_Rozliczenie_czasu.h"
#include "main/reports/register_reports.h"
#include "main/reports/rozliczenie.h"
#include "platform/office/office.h"
#include "tests/support/database.h"
#include "tests/support/drawn.h"
#include "tests/support/fit.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/msgbox.h"
#include "tests/support/olefile.h"

#include "report_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

using namespace vorn;
using namespace vorn::reports;
using namespace reports_files;
using test::unitA;
using test::unitB;

namespace {

// Inserts one member row. A null birth date is stored as an empty text, not as NULL, the case in
// which the settlement has to give back an empty birth date. The father is a QVariant so that a
// caller can leave it null.
void member(const QString& nip, int id, const QString& surname, const QString& name, const QVariant& father,
            const QString& born)
{
    test::insertRow(QStringLiteral("Czlonkowie"), {{"id", id},
                                                  {"NIP_ID", nip},
                                                  {"Nazwisko", surname},
                                                  {"Imie", name},
                                                  {"Imie_ojca", father},
                                                  {"data_urodzenia", born.isNull() ? QStringLiteral("") : born}});
}

// The year column is cut from the date, "2026-03-05" giving "2026", so the two cannot disagree.
// Minutes may be 60 or more, which the folding tests rely on.
void action(const QString& nip, int id, const QString& kind, const QString& date, int hours, int minutes)
{
    test::insertRow(QStringLiteral("Akcje"), {{"id", id},
                                             {"NIP_ID", nip},
                                             {"Rok", date.left(4)},
                                             {"Rodzaj_akcji", kind},
                                             {"Data_wyjazdu", date},
                                             {"Suma_Godzin", hours},
                                             {"Suma_Minut", minutes}});
}

// The name is stored beside the member id, and both namesakes get the same text, so the id alone
// tells their rows apart. The year is fixed, hence actions used with this helper must be dated
// 2026.
void takesPart(const QString& nip, int actionId, int memberId, const QString& name)
{
    test::insertRow(QStringLiteral("Akcje_czlonkowie"),
                    {{"NIP_ID", nip}, {"id_akcji", actionId}, {"id_czlonek", memberId}, {"Nazwisko_Imie", name},
                     {"Rok", QStringLiteral("2026")}});
}

// Empties just the three tables filled here and leaves the others as the fixture made them.
// minutesFold() calls it again to drop the rows that init() has put in.
void clearTables()
{
    test::ScratchDatabase::instance().clear(
        {QStringLiteral("Czlonkowie"), QStringLiteral("Akcje"), QStringLiteral("Akcje_czlonkowie")});
}

// Unit A: two "Kowalski Jan" with the father "Adam" (1 and 2), "Nowak Anna" without a father's name or
// a birth date (3), and a participant whose member row is gone (9). March: 101 "Pożar", 102 "POŻAR",
// 103 "Ćwiczenia" (1 h 40 min each); 1 April: 104 "Pożar " (0 h 60 min). Unit B: its own action in
// March with its member, and a participant row under A's action 101.
void fillTwoUnits()
{
    // The ids below are fixed and init() fills the tables again before each test, so the old rows
    // have to go first.
    clearTables();
    // The blanks around the father's name are there to be trimmed: the expected entries hold
    // "Adam".
    member(unitA, 1, QStringLiteral("Kowalski"), QStringLiteral("Jan"), QStringLiteral(" Adam "), QStringLiteral("1980-01-02"));
    member(unitA, 2, QStringLiteral("Kowalski"), QStringLiteral("Jan"), QStringLiteral("Adam"), QStringLiteral("1985-05-05"));
    member(unitA, 3, QStringLiteral("Nowak"), QStringLiteral("Anna"), QVariant(), QString());
    member(unitB, 4, QStringLiteral("Obcy"), QStringLiteral("Piotr"), QStringLiteral("Jan"), QStringLiteral("1970-07-07"));
    action(unitA, 101, QStringLiteral("Pożar"), QStringLiteral("2026-03-05"), 1, 40);
    action(unitA, 102, QStringLiteral("POŻAR"), QStringLiteral("2026-03-10"), 1, 40);
    action(unitA, 103, QStringLiteral("Ćwiczenia"), QStringLiteral("2026-03-31"), 1, 40);
    action(unitA, 104, QStringLiteral("Pożar "), QStringLiteral("2026-04-01"), 0, 60);
    action(unitB, 201, QStringLiteral("Powódź"), QStringLiteral("2026-03-06"), 5, 0);
    // Member 1 takes part in all four actions, so March gives 3 times 1 h 40 min, which folds to 5
    // h 0 min, and April gives the 60 minutes of action 104.
    for (int a : {101, 102, 103, 104})
        takesPart(unitA, a, 1, QStringLiteral("Kowalski Jan"));
    takesPart(unitA, 101, 2, QStringLiteral("Kowalski Jan"));
    // This member's single action is the one spelled "POŻAR", so a filter for "pożar" finds the
    // row only when letter case is ignored.
    takesPart(unitA, 102, 3, QStringLiteral("Nowak Anna"));
    // Member 9 is in none of the expected lists: a participant without a member row drops out of
    // the settlement instead of appearing with blank data.
    takesPart(unitA, 101, 9, QStringLiteral("Usunięty Adam"));
    takesPart(unitB, 201, 4, QStringLiteral("Obcy Piotr"));
    // Joined by the action id alone, this row would bring member 4 into unit A's March settlement,
    // so the unit has to be matched on the participant row as well.
    takesPart(unitB, 101, 4, QStringLiteral("Obcy Piotr"));
}

// Leaves the month flag at its default, which range() switches off. Months count from 1 here, so
// March is 3, while the window's month list has it at index 2.
SettlementPeriod march()
{
    SettlementPeriod p;
    p.monthNo = 3;
    p.year = QStringLiteral("2026");
    return p;
}

// Both days belong to the period: from 10 March to 1 April the actions of those two days are
// counted too.
SettlementPeriod range(const QDate& d1, const QDate& d2)
{
    SettlementPeriod p;
    p.month = false;
    p.d1 = d1;
    p.d2 = d2;
    return p;
}

// "id name|father|birth count h:m" per entry.
QStringList described(const QList<SettlementEntry>& entries)
{
    QStringList out;
    // Minutes are not padded, so five full hours read "5:0". A missing father and birth date leave
    // their places empty, as in "3 Nowak Anna|| 1 1:40".
    for (const SettlementEntry& e : entries)
        out << QStringLiteral("%1 %2|%3|%4 %5 %6:%7")
                   .arg(e.memberId)
                   .arg(e.name, e.father, e.birth)
                   .arg(e.count)
                   .arg(e.hours)
                   .arg(e.minutes);
    return out;
}

} // namespace

// Lets a period travel through a test data column and QFETCH. The macro has to stand outside any
// namespace and before the first addColumn with this type.
Q_DECLARE_METATYPE(vorn::reports::SettlementPeriod)

class TestSettlement : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;
    // Declared after fx, so it is destroyed first; the window is built on fx->ctx and must not
    // outlive it.
    std::unique_ptr<TF_Rozliczenie_czasu> w;

    // Builds a new window from the state at the time of the call, so files, shell answers and
    // program paths that matter at start have to be set up before it. The window is really shown,
    // because isVisible() is false for each child of a hidden one. The returned pointer stays
    // owned by w.
    TF_Rozliczenie_czasu* open()
    {
        w = std::make_unique<TF_Rozliczenie_czasu>(fx->ctx);
        w->show();
        return w.get();
    }

    // Clicks the radio button instead of setting its state, so that the window's own click
    // handling runs before the dates are filled in.
    void chooseRange(const QDate& d1, const QDate& d2)
    {
        w->r_d->click();
        w->D1->setDate(d1);
        w->D2->setDate(d2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the fixture is made, so that it and any program started later inherit this
        // runtime directory.
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        fx = std::make_unique<test::UnitContext>();
        register_reports();
    }

    // Runs before each test and before each data row. Messages and shell calls are emptied because
    // the tests compare whole lists of them or ask for none. The rate file goes because the window
    // reads it at start, and a rate left by an earlier row would fill a field that several tests
    // expect blank.
    void init()
    {
        fillTwoUnits();
        fx->messages.clear();
        fx->shell.clear();
        QFile::remove(programPath(QStringLiteral("roz_kwota.dat")));
    }

    // Also runs after a failed check, so the window is gone before the next init() refills the
    // tables and removes the rate file.
    void cleanup() { w.reset(); }

    // ---- the statement

    void settles_data()
    {
        QTest::addColumn<SettlementPeriod>("period");
        QTest::addColumn<QStringList>("kinds"); // empty: all kinds
        QTest::addColumn<QStringList>("expected");
        // The shared start of an expected line, up to the blank after the birth date; each row
        // then adds its own count and time.
        const QString jan1 = QStringLiteral("1 Kowalski Jan|Adam|1980-01-02 ");
        const QString jan2 = QStringLiteral("2 Kowalski Jan|Adam|1985-05-05 ");
        const QString anna = QStringLiteral("3 Nowak Anna|| ");
        // Member 1 has actions 101, 102 and 103: 3 h 120 min, which is 5:0. Members 2 and 3 have
        // one action each.
        QTest::newRow("March, all kinds: namesakes apart, empty birth date, B never counted")
            << march() << QStringList() << QStringList{jan1 + "3 5:0", jan2 + "1 1:40", anna + "1 1:40"};
        // Actions 101 and 102 match and 103 does not, so member 1 gets 2 h 80 min, which is 3:20.
        QTest::newRow("March, one kind in both spellings")
            << march() << QStringList{QStringLiteral("pożar")} << QStringList{jan1 + "2 3:20", jan2 + "1 1:40", anna + "1 1:40"};
        // Members 2 and 3 took part in March but not in this kind, and they are left out instead
        // of being listed with a count of 0.
        QTest::newRow("March, a kind nobody else had")
            << march() << QStringList{QStringLiteral("Ćwiczenia")} << QStringList{jan1 + "1 1:40"};
        // A range of a single day still finds that day's action 104, whose 0 h 60 min becomes 1:0.
        QTest::newRow("equal days: 60 minutes fold into an hour")
            << range(QDate(2026, 4, 1), QDate(2026, 4, 1)) << QStringList() << QStringList{jan1 + "1 1:0"};
        // Member 1 has 102, 103 and 104: 2 h 140 min, which is 4:20. Member 2 was only in action
        // 101 on 5 March, before the range, and is absent.
        QTest::newRow("range over the month's end")
            << range(QDate(2026, 3, 10), QDate(2026, 4, 1)) << QStringList()
            << QStringList{jan1 + "3 4:20", anna + "1 1:40"};
        // The settlement itself returns an empty list here and reports no error; telling the user
        // about such a range is the window's part, tested in refusals().
        QTest::newRow("reversed range finds nothing")
            << range(QDate(2026, 4, 1), QDate(2026, 3, 1)) << QStringList() << QStringList();
        SettlementPeriod april = march();
        april.monthNo = 4;
        // The stored kind is "Pożar " and the chosen one has no blank at the end, yet they have to
        // match, as the kinds list shows the name trimmed.
        QTest::newRow("April, trailing blank of the kind") << april << QStringList{QStringLiteral("Pożar")}
                                                             << QStringList{jan1 + "1 1:0"};
    }

    void settles()
    {
        QFETCH(SettlementPeriod, period);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, expected);
        // An empty list in the data row becomes nullopt, which settles all kinds; a list with
        // names filters by them.
        const auto chosen = kinds.isEmpty() ? std::nullopt : std::optional<QStringList>(kinds);
        // Comparing the whole lists checks the order as well: by name, and the namesakes by id.
        QCOMPARE(described(settle(fx->ctx.Polacz_mysql(), unitA, period, chosen)), expected);
    }

    // March holds "Pożar", "POŻAR" and "Ćwiczenia" for unit A and "Powódź" for unit B. Two names
    // are expected: the spellings fold into one, and the other unit's kind stays out.
    void kindsListFoldsLetterCaseAndKeepsToTheUnit()
    {
        QStringList kinds = settlementKinds(fx->ctx.Polacz_mysql(), unitA, march());
        QCOMPARE(kinds.size(), 2);
        // Either spelling may stand for the folded kind, so letter case is ignored in this check.
        QVERIFY(kinds.contains(QStringLiteral("pożar"), Qt::CaseInsensitive));
        QVERIFY(kinds.contains(QStringLiteral("Ćwiczenia")));
        // April's kind is stored as "Pożar " and has to come back without the blank.
        QCOMPARE(settlementKinds(fx->ctx.Polacz_mysql(), unitA, range(QDate(2026, 4, 1), QDate(2026, 4, 30))),
                 QStringList{QStringLiteral("Pożar")});
    }

    void minutesFold_data()
    {
        QTest::addColumn<QList<int>>("lengths"); // hours, minutes, hours, minutes, ...
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::newRow("0 h 60 min") << QList<int>{0, 60} << 1 << 0;
        QTest::newRow("0 h 120 min") << QList<int>{0, 120} << 2 << 0;
        // The minutes are added up before they are folded: 3 h and 120 min give 5 h 0 min.
        QTest::newRow("three of 1 h 40 min") << QList<int>{1, 40, 1, 40, 1, 40} << 5 << 0;
        QTest::newRow("59 and 1 minute") << QList<int>{0, 59, 0, 1} << 1 << 0;
        QTest::newRow("no carry") << QList<int>{2, 10, 0, 15} << 2 << 25;
    }

    // Each pair of numbers becomes one action of the same member in March, so the result has to be
    // one entry whose count is the number of pairs.
    void minutesFold()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        clearTables();
        member(unitA, 1, QStringLiteral("Kowalski"), QStringLiteral("Jan"), QString(), QString());
        for (int i = 0; i < lengths.size(); i += 2) {
            // The index moves by 2, so the pairs get the ids 300, 302 and 304 and the days 1, 2
            // and 3. The date pattern has room for a single digit, which limits a row to nine
            // pairs.
            action(unitA, 300 + i, QStringLiteral("Pożar"), QStringLiteral("2026-03-0%1").arg(1 + i / 2), lengths[i], lengths[i + 1]);
            takesPart(unitA, 300 + i, 1, QStringLiteral("Kowalski Jan"));
        }
        const QList<SettlementEntry> e = settle(fx->ctx.Polacz_mysql(), unitA, march());
        QCOMPARE(e.size(), 1);
        QCOMPARE(e[0].count, int(lengths.size() / 2));
        QCOMPARE(e[0].hours, hours);
        QCOMPARE(e[0].minutes, minutes);
    }

    // ---- the rate and the pay

    void rates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("problem");
        // Empty and blank-filled fields are one case, kept apart from text that is no number
        // because the window words the two refusals differently.
        QTest::newRow("blank") << "" << int(RateProblem::Blank);
        QTest::newRow("blanks") << "   " << int(RateProblem::Blank);
        QTest::newRow("whole") << " 20 " << int(RateProblem::None);
        QTest::newRow("comma") << "20,5" << int(RateProblem::None);
        // The comma is the decimal sign; a point is refused, not read as a comma.
        QTest::newRow("point") << "20.5" << int(RateProblem::NotNumber);
        QTest::newRow("text") << "dwadzieścia" << int(RateProblem::NotNumber);
        QTest::newRow("grouped") << "1 000" << int(RateProblem::NotNumber);
        QTest::newRow("two commas") << "1,0,0" << int(RateProblem::NotNumber);
        QTest::newRow("zero") << "0" << int(RateProblem::NotPositive);
        QTest::newRow("zero with decimals") << "0,00" << int(RateProblem::NotPositive);
        QTest::newRow("negative") << "-5" << int(RateProblem::NotPositive);
        // A number beyond the field is too large, not "no number".
        QTest::newRow("the largest") << "9999999,999999" << int(RateProblem::None);
        // Seven digits before the comma are the limit, so the eighth makes the rate too large
        // although the text is a proper number.
        QTest::newRow("eight digits") << "99999999" << int(RateProblem::TooLarge);
        // A value this long is beyond the range of a double, and it still has to be reported as
        // too large, not as no number.
        QTest::newRow("four hundred digits") << QString(400, QLatin1Char('9')) << int(RateProblem::TooLarge);
        // Six decimals are the limit. A seventh is refused as no number, not rounded away.
        QTest::newRow("a finer decimal") << "1,1234567" << int(RateProblem::NotNumber);
        // The form is judged before the size: one letter makes it no number, however many digits
        // come before it.
        QTest::newRow("eight digits and a letter") << "99999999x" << int(RateProblem::NotNumber);
        // The sign is judged before the size, so a large negative rate gets the same answer as -5.
        QTest::newRow("negative beyond") << "-99999999" << int(RateProblem::NotPositive);
    }

    void rates()
    {
        QFETCH(QString, typed);
        QFETCH(int, problem);
        Rate r;
        QCOMPARE(int(readRate(typed, &r)), problem);
    }

    void pays_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<qint64>("cents");
        // 5 h 30 min are 330 minutes, and 2000 grosze times 330 / 60 are 11000.
        QTest::newRow("20 zł, 5 h 30 min") << "20" << 5 << 30 << qint64(11000);
        // 1 grosz for half an hour is exactly 0.5, which goes up to 1; the next row, with 29 / 60
        // or about 0.48, goes down to 0.
        QTest::newRow("half a grosz rounds up") << "0,01" << 0 << 30 << qint64(1);
        QTest::newRow("below half a grosz") << "0,01" << 0 << 29 << qint64(0);
        QTest::newRow("25,50 zł, 1 h 40 min") << "25,50" << 1 << 40 << qint64(4250);
        // 3333 / 60 is 55.55, so one minute is paid with 56 grosze.
        QTest::newRow("one minute of 33,33 zł") << "33,33" << 0 << 1 << qint64(56);
        // 3 h 7 min are 187 minutes, and 1999 times 187 / 60 is about 6230.2, rounded down.
        QTest::newRow("19,99 zł, 3 h 7 min") << "19,99" << 3 << 7 << qint64(6230);
        // 123456789 grosze times 60001 / 60 is 123458846613.15. The amount does not fit into 32
        // bits, hence the qint64 column.
        QTest::newRow("large, exact to the grosz") << "1234567,89" << 1000 << 1 << qint64(123458846613);
    }

    void pays()
    {
        QFETCH(QString, rate);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(qint64, cents);
        Rate r;
        QCOMPARE(int(readRate(rate, &r)), int(RateProblem::None));
        QCOMPARE(payCents(r, hours, minutes), cents);
    }

    // ---- the page

    void pageWithUnitPaySummaryAndComment()
    {
        // At 0,01 zł an hour the pays are 0.83, 0.75 and 1.5 grosza, rounded to 1, 1 and 2. The
        // summary has to show their sum, 0,04; the whole 3 h 5 min paid at once would round to
        // 0,03. The fields run id, count, hours, minutes, name, birth date, father.
        QList<SettlementEntry> entries(3);
        entries[0] = {1, 2, 0, 50, QStringLiteral("Kowalski <Jan>"), QStringLiteral("1980-01-02"), QStringLiteral("Adam")};
        entries[1] = {2, 1, 0, 45, QStringLiteral("Łącki Jan"), QString(), QString()};
        entries[2] = {3, 4, 1, 30, QStringLiteral("Nowak Anna"), QStringLiteral("1990-12-31"), QStringLiteral("Józef")};
        SettlementPage in;
        in.logoData = QStringLiteral("<div>LOGO</div>");
        in.unit = QStringList{QStringLiteral("OSP Łąka"), QStringLiteral("ul. Leśna 2"), QStringLiteral("00-001 Łąka")};
        in.period = QStringLiteral("MARZEC 2026");
        Rate r;
        QCOMPARE(int(readRate(QStringLiteral("0,01"), &r)), int(RateProblem::None));
        in.rate = r;
        // Holds what the page has to change in a comment: outer blanks to trim, an ampersand to
        // escape and a line break to turn into <br>.
        in.comment = QStringLiteral("  Pierwsza & druga\nlinia  ");
        const QString c2 = QStringLiteral("<td class=\"b1\"><font size=2>");
        // The three kinds of table cell differ in how the tags nest: mid has the div inside the
        // font, left has no div, and bold wraps the div in a b tag.
        auto mid = [&](const QString& v) { return c2 + QStringLiteral("<div align=center>") + v + QStringLiteral("</div></font></td>"); };
        auto left = [&](const QString& v) { return c2 + v + QStringLiteral("</font></td>"); };
        auto bold = [](const QString& v) {
            return QStringLiteral("<td class=\"b1\"><font size=2><b><div align=center>") + v + QStringLiteral("</div></b></font></td>");
        };
        auto head = [](const char* width, const QString& v) {
            return QStringLiteral("<td width=%1 class=\"b1\"><font size=2><b>").arg(QLatin1String(width)) + v +
                   QStringLiteral("</b></font></td>");
        };
        // One string for each line of the page. The cells are spelled out here and not taken from
        // the page code, so a change of markup shows up; the head alone comes from printoutHead(),
        // so this test does not notice a change in it.
        const QStringList expected{
            core::printoutHead(in.logoData),
            QStringLiteral("<table width=70% border=0>"),
            QStringLiteral("<tr><td width=20%><font size=1><b><i>Jednostka:</i></b></font></td><td width=80%><font size=1><b>OSP Łąka</b></font></td></tr>"),
            QStringLiteral("<tr><td width=20%><font size=1><b><i>Adres:</i></b></font></td><td width=80%><font size=1><b>ul. Leśna 2</b></font></td></tr>"),
            QStringLiteral("<tr><td width=20%><font size=1><b><i>Miejscowość:</i></b></font></td><td width=80%><font size=1><b>00-001 Łąka</b></font></td></tr>"),
            QStringLiteral("</table><br>"),
            QStringLiteral("<div align=center><font size=3><b>WYKAZ</b></font></div>"),
            QStringLiteral("<div align=center><font size=3>ROZLICZENIE PRZEPRACOWANYCH GODZIN W AKCJACH RATOWNICZO - GAŚNICZYCH</font></div>"),
            QStringLiteral("<div align=center><font size=2>W przedziale - <b>MARZEC 2026</b></font></div><br>"),
            QStringLiteral("<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">"),
            QStringLiteral("<tr bgcolor=\"#CECECE\">") + head("5%", "LP") + head("20%", "Nazwisko Imię") + head("10%", "Imię ojca") +
                head("10%", "Data urodzenia") + head("12%", "Ilość godz, min.") + head("8%", "Ilość akcji") +
                head("10%", "Ekwiwalent") + head("10%", "Podpis") + QStringLiteral("</tr>"),
            QStringLiteral("<tr>") + mid("1") + left("&nbsp;Kowalski &lt;Jan&gt;") + left("&nbsp;Adam") + mid("1980-01-02") +
                mid(" godz: 0<br>min: 50") + mid("2") + mid("0,01 zł") + left(QString()) + QStringLiteral("</tr>"),
            QStringLiteral("<tr>") + mid("2") + left("&nbsp;Łącki Jan") + left("&nbsp;") + mid(QString()) +
                mid(" godz: 0<br>min: 45") + mid("1") + mid("0,01 zł") + left(QString()) + QStringLiteral("</tr>"),
            QStringLiteral("<tr>") + mid("3") + left("&nbsp;Nowak Anna") + left("&nbsp;Józef") + mid("1990-12-31") +
                mid(" godz: 1<br>min: 30") + mid("4") + mid("0,02 zł") + left(QString()) + QStringLiteral("</tr>"),
            QStringLiteral("<tr><td colspan=4 class=\"b1\"><font size=2><div align=right><i>Podsumowanie:</i></div></font></td>") +
                bold("3 godz<br>5 min") + bold("7") + bold("0,04") + QStringLiteral("</tr>"),
            QStringLiteral("</table>"),
            QStringLiteral("<br><div align=left><font size=2><i>Uwagi</i></font></div>"),
            QStringLiteral("<div align=left><font size=2>Pierwsza &amp; druga<br>linia</font></div>"),
            QStringLiteral("<br><br>"),
            QStringLiteral("<div align=left><font size=1>") + QString(94, QLatin1Char('.')) + QStringLiteral("</font></div>"),
            QStringLiteral("<div align=left><font size=1><i>") + QStringLiteral("&nbsp;").repeated(25) +
                QStringLiteral("Zestawienie sporządził(a)</i></font></div>"),
            QStringLiteral("</body></html>"),
        };
        const QStringList actual = settlementPage(entries, in).text().split(QStringLiteral("\r\n"));
        // The expected text also ends with a line end, so both lists close with an empty string
        // and a page without its last line end would fail. Comparing lists makes a failure name
        // the first line that differs.
        QCOMPARE(actual, (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).split(QStringLiteral("\r\n")));
    }

    // No rate, unit or comment is set and the summary is turned off. Each optional part has to
    // vanish with its heading, while the period and the times stay.
    void pageWithoutPayOrSummary()
    {
        SettlementPage in;
        in.period = QStringLiteral("2026-03-01 2026-03-31");
        in.summary = false;
        const QString text = settlementPage({{1, 1, 2, 5, QStringLiteral("A B"), {}, {}}}, in).text();
        QVERIFY(!text.contains(QStringLiteral("Ekwiwalent")));
        QVERIFY(!text.contains(QStringLiteral("Podsumowanie")));
        QVERIFY(!text.contains(QStringLiteral("Jednostka:")));
        QVERIFY(!text.contains(QStringLiteral("Uwagi")));
        QVERIFY(text.contains(QStringLiteral("W przedziale - <b>2026-03-01 2026-03-31</b>")));
        QVERIFY(text.contains(QStringLiteral(" godz: 2<br>min: 5")));
    }

    // ---- the window

    void openerChecksConnectionAndUnit()
    {
        expectOpener(*fx, QStringLiteral("czas_pracyClick"), QStringLiteral("TF_Rozliczenie_czasu"));
    }

    // The window takes its day from the fixture's fixed clock, so June is expected whatever the
    // real date is. The twelve months are all on offer, and the optional fields are hidden until
    // their option is chosen.
    void startsOnTheMonthOfTodayWithTheUnitHeader()
    {
        open();
        QCOMPARE(w->cmb_miesiac->currentText(), QStringLiteral("CZERWIEC"));
        QCOMPARE(w->cmb_miesiac->count(), 12);
        QCOMPARE(w->D1->date(), test::fixtureNow.date());
        QVERIFY(w->r_m->isChecked() && w->r_wsz_akcje->isChecked() && w->ch_suma->isChecked());
        QVERIFY(w->ch1->isChecked() && w->ch1->isEnabled());
        QVERIFY(!w->Kwota->isVisible() && !w->lista_akcje->isVisible() && !w->ods->isVisible());
        // Ticking the box brings up the rate field, which also shows that the field was hidden
        // above by the option and not by an unshown window.
        w->ch_roboczo_godzina->click();
        QVERIFY(w->Kwota->isVisible());
        QCOMPARE(w->ch_roboczo_godzina->text(), QStringLiteral("Dodaj ekwiwalent                        zł/h"));
    }

    // The rate and the note drawn shaded while their user works in them, and given back
    // their own colour when the focus moves on.
    void theRateAndTheNoteShadedWhileFocused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("rate") << "Kwota";
        QTest::newRow("note") << "Memo2";
    }
    // Reads the drawn colour three times: without the focus, with it and after it has left. Focus
    // changes arrive through the event loop, so each is awaited before the colour is read.
    void theRateAndTheNoteShadedWhileFocused()
    {
        QFETCH(QString, field);
        open();
        // Widgets get the keyboard focus only in an active window, so the test waits for that
        // first.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->ch_roboczo_godzina->click();
        QWidget* f = w->findChild<QWidget*>(field);
        QVERIFY(f && f->isVisible());
        // (ticking the rate's box puts the focus there)
        w->cmb_miesiac->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!f->hasFocus());
        const QColor own = test::drawnGround(f);
        // The two fields use different shades: a fixed light yellow for the rate and the palette's
        // tooltip ground for the note.
        const QColor shade = field == QLatin1String("Kwota") ? QColor(255, 255, 204)
                                                             : f->palette().color(QPalette::ToolTipBase);
        // If both colours were the same, the checks below would pass without any shading.
        QVERIFY(own != shade);
        f->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f->hasFocus());
        QCOMPARE(test::drawnGround(f), shade);
        // The shade has to come from something other than a style sheet set on the field.
        QVERIFY(f->styleSheet().isEmpty());
        w->cmb_miesiac->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!f->hasFocus());
        QCOMPARE(test::drawnGround(f), own);
    }

    // The number selects the steps in refusals(). Title and text are compared letter by letter, so
    // a change of wording in the window has to be repeated here.
    void refusals_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no kinds in the period") << 0 << "Brak interwencji..."
            << "Wybrano opcję: Tylko wybrane interwencje, natomiast na liście nie ma żadnej w wybraanym okresie";
        QTest::newRow("no kind checked") << 1 << "Brak wyboru..."
            << "Wybrano opcję: Tylko wybrane interwencje, natomiast nie zaznaczono żadnej interwencji";
        QTest::newRow("blank rate") << 2 << "Wpisz kwotę..."
            << "Pole: [Dodaj ekwiwalent...] nie może być puste. Wpisz liczbę rzeczywistą";
        QTest::newRow("rate with a point") << 3 << "Błędna wartość..."
            << "W polu: [Dodaj ekwiwalent...] wpisano błędną wartość. Wpisz liczbę rzeczywistą";
        QTest::newRow("rate of 0") << 4 << "Błędna wartość..." << "Kwota ekwiwalentu nie może być liczbą mniejszą lub równą 0";
        // No-break spaces group the digits, so that the number cannot be split between two lines.
        // It is the same limit that rates_data() accepts as the largest rate.
        QTest::newRow("rate too large")
            << 7 << "Błędna wartość..."
            << "Wartość w polu [Dodaj ekwiwalent...] jest zbyt duża (największa to 9\u00A0999\u00A0999,999999)";
        QTest::newRow("reversed range") << 5 << "Zmień przedział..." << "Nie poprawny przedział dat";
        QTest::newRow("nobody in the month") << 6 << "Brak danych..."
            << "We wskazanym przedziale dat, nie znaleziono żadnych wpisów do rozliczenia czasu pracy\r\n"
               "lub nie wprowadzono żadnego uczesnika akcji - wyjazdu do rozliczenia";
    }

    void refusals()
    {
        QFETCH(int, setup);
        QFETCH(QString, title);
        QFETCH(QString, text);
        open();
        // An earlier page is put in place before the run; whether it is still there afterwards
        // shows how far the run got.
        const QByteArray old("stary wydruk");
        fx->folder.writeFile(QStringLiteral("tmp_obj/rozliczenie_akcji.htm"), old);
        switch (setup) {
        case 0: // June has no actions
            // The window opens on June, so the list of kinds is empty and there is nothing to
            // tick.
            w->r_wybr_akcje->click();
            break;
        case 1:
            // March gives the list two kinds, both unticked, so this refusal is about the missing
            // choice and not about an empty list.
            w->cmb_miesiac->setCurrentIndex(2);
            w->r_wybr_akcje->click();
            QCOMPARE(w->lista_akcje->count(), 2);
            break;
        case 2:
        case 3:
        case 4:
            w->ch_roboczo_godzina->click();
            w->Kwota->setText(setup == 2 ? QStringLiteral("  ") : setup == 3 ? QStringLiteral("20.5") : QStringLiteral("0"));
            break;
        // One day the wrong way round is enough; the check comes before the statement, as the
        // earlier page survives.
        case 5: chooseRange(QDate(2026, 3, 2), QDate(2026, 3, 1)); break;
        case 6: break; // June
        case 7:
            w->ch_roboczo_godzina->click();
            w->Kwota->clear();
            // Typed key by key, not set, so it also shows that the field lets eight digits in and
            // leaves the refusal to the button.
            QTest::keyClicks(w->Kwota, QStringLiteral("99999999"));
            break;
        }
        w->Drukuj->click();
        QCOMPARE(fx->messages.last().title, title);
        QCOMPARE(fx->messages.last().text, text);
        // Drawn in its box, the largest rate stays on one line.
        if (setup == 7)
            QCOMPARE(test::numberBrokenInBox(fx->messages.last(), QStringLiteral("9 999 999,999999"),
                                             QStringLiteral("rozliczenie_za_duza_stawka")),
                     QString());
        // A refused run must not hand anything to the printer or to another program.
        QVERIFY(fx->shell.calls().isEmpty());
        // Only a run that reached the statement replaced the previous page.
        QCOMPARE(QFile::exists(tmpObj(QStringLiteral("rozliczenie_akcji.htm"))), setup != 6);
        // The panel must not stay on the window once the run has ended with a message.
        QVERIFY(!w->Panel_pas->isVisible());
    }

    void printsTheChosenKindsWithPay()
    {
        open();
        // Chosen before the option for single kinds is clicked, so the list is filled with the
        // kinds of March.
        w->cmb_miesiac->setCurrentIndex(2);
        w->r_wybr_akcje->click();
        // The list may show either spelling of the folded kind, so letter case is ignored. If
        // nothing got ticked, the window would refuse with a message and the check after printing
        // would fail.
        for (int i = 0; i < w->lista_akcje->count(); ++i)
            if (w->lista_akcje->item(i)->text().compare(QStringLiteral("pożar"), Qt::CaseInsensitive) == 0)
                w->lista_akcje->item(i)->setCheckState(Qt::Checked);
        w->ch_roboczo_godzina->click();
        w->Kwota->setText(QStringLiteral("20"));
        w->Memo2->setPlainText(QStringLiteral("  uwaga  "));
        w->Drukuj->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(", ")));
        const QString path = tmpObj(QStringLiteral("rozliczenie_akcji.htm"));
        // Exactly one call is expected, a print of the page; the list would also reveal a second
        // print or an opened document.
        QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("print ") + path});
        const QString page = pageText(QStringLiteral("rozliczenie_akcji.htm"));
        QVERIFY(page.contains(QStringLiteral("W przedziale - <b>MARZEC 2026</b>")));
        QVERIFY(page.contains(QStringLiteral("<b>OSP Zielona Łąka</b>")));
        QVERIFY(page.contains(QStringLiteral("<b>00-001 Zielona Łąka</b>")));
        // 3 h 20 min, 1 h 40 min and 1 h 40 min at 20 zł.
        QVERIFY(page.contains(QStringLiteral("66,67 zł")));
        // Two members with 1 h 40 min have this pay. The sum 133,33 ends in the same digits, but
        // it is written without "zł" and so does not add to the count.
        QCOMPARE(page.count(QStringLiteral("33,33 zł")), 2);
        QVERIFY(page.contains(QStringLiteral("<b><div align=center>133,33</div></b>")));
        // 3 h 20 min and twice 1 h 40 min are 5 h 100 min, folded to 6 h 40 min.
        QVERIFY(page.contains(QStringLiteral("6 godz<br>40 min")));
        QVERIFY(!page.contains(QStringLiteral("Ćwiczenia")));
        // The trimmed comment is also written back into the field, not just used for the page.
        QCOMPARE(w->Memo2->toPlainText(), QStringLiteral("uwaga"));
        QVERIFY(!w->Panel_pas->isVisible());
    }

    // The file is written when the box is ticked and the field is not blank. The text is trimmed
    // and ended with a line end, and it is not checked as a rate, so "abc" is stored as it stands.
    void theRateFileOnClose_data()
    {
        QTest::addColumn<bool>("equivalent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::newRow("checked with a rate") << true << " 25,50 " << QByteArray("25,50\r\n");
        QTest::newRow("written unchecked") << true << "abc" << QByteArray("abc\r\n");
        QTest::newRow("checked, blank") << true << "  " << QByteArray();
        QTest::newRow("not checked") << false << "30" << QByteArray();
    }

    void theRateFileOnClose()
    {
        QFETCH(bool, equivalent);
        QFETCH(QString, typed);
        QFETCH(QByteArray, bytes);
        open();
        if (equivalent)
            w->ch_roboczo_godzina->click();
        w->Kwota->setText(typed);
        w->Anuluj->click();
        const QString file = programPath(QStringLiteral("roz_kwota.dat"));
        // The rows without bytes expect that no file exists, not an empty one; init() has removed
        // any older file.
        QCOMPARE(QFile::exists(file), !bytes.isEmpty());
        QCOMPARE(fileBytes(file), bytes);
    }

    void theRateFileIsReadAtStart()
    {
        // Written before the window opens, because it is read at start. The first line is used and
        // trimmed; the rest of the file is ignored.
        fx->folder.writeFile(QStringLiteral("roz_kwota.dat"), QByteArray(" 30,5 \r\nreszta\r\n"));
        open();
        QCOMPARE(w->Kwota->text(), QStringLiteral("30,5"));
    }

    void withoutWordNothingIsMade()
    {
        // The program path belongs to the whole process, so the guard below undoes the change even
        // when a check ends the test early.
        office::setProgram(QStringLiteral("/nonexistent/soffice"));
        const auto restore = qScopeGuard([] { office::setProgram(QString()); });
        open();
        // March has entries to settle, so the message can only be about the missing program and
        // not about an empty period.
        w->cmb_miesiac->setCurrentIndex(2);
        w->SpeedButton1->click();
        QCOMPARE(fx->messages.last().title, QStringLiteral("Brak pakietu Office"));
        QCOMPARE(fx->messages.last().text,
                 QStringLiteral("Nie można wyeksportować do Microsoft Word, ponieważ nie masz zainstalowanego pakietu MS Office"));
        QVERIFY(fx->shell.calls().isEmpty());
        QVERIFY(!QFile::exists(tmpObj(QStringLiteral("rozliczenie_akcji2.doc"))));
    }

    void wordDocumentThenPlainPrint()
    {
        // The Word document is made by the real program, so a machine without it skips this test
        // instead of failing it.
        if (!writerRuns())
            QSKIP("soffice (Writer) is not installed");
        open();
        w->cmb_miesiac->setCurrentIndex(2);
        // A check message ends the Word run; the next "Drukuj" prints.
        w->ch_roboczo_godzina->click();
        // The rate field is blank, as init() removed the rate file, so the Word run stops at the
        // check of the rate.
        w->SpeedButton1->click();
        QCOMPARE(fx->messages.last().title, QStringLiteral("Wpisz kwotę..."));
        w->Kwota->setText(QStringLiteral("10"));
        w->Drukuj->click();
        const QString page = tmpObj(QStringLiteral("rozliczenie_akcji.htm"));
        QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("print ") + page});
        QVERIFY(!QFile::exists(tmpObj(QStringLiteral("rozliczenie_akcji2.doc"))));

        // The second half looks at one Word run alone, so the print call and the refusal from the
        // first half are emptied out.
        fx->shell.clear();
        fx->messages.clear();
        w->SpeedButton1->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(", ")));
        const QString doc = tmpObj(QStringLiteral("rozliczenie_akcji2.doc"));
        QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("open ") + doc});
        // The page printed a moment ago is gone after the Word run; the document is the one result
        // left.
        QVERIFY(!QFile::exists(page));
        // The .doc has to be a real Word binary file, a compound file with this stream in it, and
        // not a web page under another extension.
        QVERIFY(test::oleStreams(doc).contains(QStringLiteral("WordDocument")));
    }

    // The desktop has no program for the document: the box says where it lies, with the normal cursor.
    void aWordDocumentNoProgramTakesIsToldWithTheNormalCursor()
    {
        if (!writerRuns())
            QSKIP("soffice (Writer) is not installed");
        // Makes the shell report failure for the open call. The fixture is shared by all tests
        // here, so the guard sets the result back even after a failed check.
        fx->shell.setResult(false);
        const auto restore = qScopeGuard([this] { fx->shell.setResult(true); });
        bool hourglassAtTheBox = false;
        // The cursor is looked at while the box is up, since after the run it would be normal in
        // any case. The answer has to be queued before the click that brings up the box.
        fx->messages.answerNext(int(QMessageBox::Ok),
                                [&] { hourglassAtTheBox = QApplication::overrideCursor() != nullptr; });
        open();
        w->cmb_miesiac->setCurrentIndex(2);
        w->SpeedButton1->click();
        const QString doc = tmpObj(QStringLiteral("rozliczenie_akcji2.doc"));
        QCOMPARE(callsOf(fx->shell), QStringList{QStringLiteral("open ") + doc});
        QCOMPARE(fx->messages.messages().size(), 1);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błąd otwierania..."));
        QVERIFY2(fx->messages.last().text.contains(QDir::toNativeSeparators(doc)), qPrintable(fx->messages.last().text));
        QVERIFY(!hourglassAtTheBox);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The document stays on the disk, because the message sends the user to it.
        QVERIFY(QFile::exists(doc));
    }

    void looksRight()
    {
        open();
        // Turns on the list of kinds and the rate field, both hidden at start, so that they are
        // part of the fit check.
        w->r_wybr_akcje->click();
        w->ch_roboczo_godzina->click();
        // Lets pending layout and paint events run, so that the picture and the fit check see the
        // final places of the widgets.
        QCoreApplication::processEvents();
        // The picture is for a person to look at; the test itself checks just that it was saved.
        QVERIFY(w->grab().save(QDir::temp().filePath(QStringLiteral("rozliczenie_czasu.png"))));
        const QStringList problems = test::fitProblems(w.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestSettlement)
#include "tst_rozliczenie.moc"
