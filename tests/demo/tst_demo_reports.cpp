// Ardeno_R started on the demonstration of scripts/run as its user starts it, and its reports run
// over the demonstration unit through the commands a user gives: the report wizard's six kinds over
// the working year, over periods, for chosen members and for the year before; the annual summary of
// the whole year; the yearly bars of the call-outs with each month's list. Every figure shown is
// compared with what the database holds, computed here in SQL from the records themselves (the
// durations from the departure and return times, the crews and vehicles from the call-outs' rows,
// each training's column from its kind's place in the dictionary). No report may raise a box.
#include "app_registers.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/printout.h"
#include "main/core/registry.h"
#include "main/reports/Frm_Raporty.h"
#include "main/statistics/Frm_Akcje_animacja.h"
#include "platform/text/cp1250.h"
#include "platform/ui/modal.h"
#include "platform/web/browser.h"
#include "tests/demo/ardeno_start.h"
#include "tests/demo/walk.h"
#include "tests/support/database.h"
#include "tests/support/lists.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <numeric>

using namespace vorn;
using test::demo::Shown;
using test::demo::Walker;

namespace {

using Rows = QList<QStringList>;

// Every row the statement finds, each value as text (NULL as an empty text), through the
// administrator's connection.
Rows select(const QString& statement, const test::Columns& values = {})
{
    // A statement that cannot be prepared or run ends the whole test program through qFatal, so an
    // empty result means that no row matched and is never a failure in disguise. Callers rely on
    // this when they treat "no rows" as a valid answer.
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    if (!q.prepare(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
    // Names are bound with their leading colon, as in ":nip", so the pairs a caller collects must
    // be spelled exactly like the placeholders of its statement.
    for (const auto& [name, value] : values)
        q.bindValue(name, value);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
    Rows rows;
    while (q.next()) {
        QStringList row;
        // Once turned into text, NULL and an empty value look the same to callers that test
        // isEmpty(). Statements that must tell them apart select an extra "... IS NULL" column,
        // which arrives here as "1" or "0".
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.isNull(i) ? QString() : q.value(i).toString());
        rows << row;
    }
    return rows;
}

// A date and time of the call-out's columns as the server reads them.
QString moment(const char* date, const char* time)
{
    // The alias "a" is fixed in the text, so a statement that uses this must call the call-outs'
    // table "a". NULLIF turns an empty date into NULL, CONCAT then yields NULL, and the whole
    // moment is NULL instead of a half-read date. The server's own %Y, %m, %H and %i survive
    // arg(), which replaces only a percent sign followed by a digit.
    return QStringLiteral("STR_TO_DATE(CONCAT(NULLIF(a.%1, ''), ' ', a.%2), '%Y-%m-%d %H:%i')")
        .arg(QLatin1String(date), QLatin1String(time));
}

// The call-out's duration in minutes, from its departure to its return.
QString duration()
{
    // Both ends carry their date, so a call-out past midnight counts correctly: out on 2024-05-01
    // at 23:40 and back on 2024-05-02 at 01:10 gives 90 minutes. If either moment is NULL the
    // difference is NULL too, and toInt() in the callers reads that as 0.
    return QStringLiteral("TIMESTAMPDIFF(MINUTE, %1, %2)").arg(moment("Data_wyjazdu", "Godz_wyjazdu"),
                                                              moment("Data_przyjazdu", "Godz_przyjazdu"));
}

// An amount of grosze with the thousands set apart by blanks and the decimal comma.
QString money(qint64 cents)
{
    QString whole = QString::number(cents / 100);
    // Blanks go in from the right, so the positions still to come are not shifted by those already
    // inserted. For 1234567 grosze the whole part is "12345", a blank lands at position 2, the
    // next position is -1 and the loop ends; the result is "12 345,67".
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(' '));
    // The remainder is padded to two digits, so 1205 grosze read "12,05" and not "12,5".
    return whole + QLatin1Char(',') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The expected rows need as many cells as the list has columns, because listed() returns a text
// for each column and compared() joins the cells before it compares them. The default of 8 is the
// width of the call-out report; a row that is already longer is returned unchanged.
QStringList padded(QStringList row, int size = 8)
{
    while (row.size() < size)
        row << QString();
    return row;
}

// The lines that differ, for a readable failure.
QStringList compared(const QString& what, const Rows& shown, const Rows& expected)
{
    // An empty result means that both sides agree. Every difference is collected instead of
    // stopping at the first, so one failed run tells the whole story.
    QStringList out;
    // The loop runs to the longer of the two lists, and a row that one side lacks is written as
    // "(none)". With 3 rows shown and 5 expected, rows 4 and 5 are each reported, followed by the
    // line with the two counts.
    for (qsizetype i = 0; i < qMax(shown.size(), expected.size()); ++i) {
        const QString s = i < shown.size() ? shown.at(i).join(QLatin1Char('|')) : QStringLiteral("(none)");
        const QString e = i < expected.size() ? expected.at(i).join(QLatin1Char('|')) : QStringLiteral("(none)");
        if (s != e)
            out << QStringLiteral("%1, row %2:\n    shows    %3\n    expected %4").arg(what).arg(i + 1).arg(s, e);
    }
    if (shown.size() != expected.size())
        out << QStringLiteral("%1: %2 rows shown, %3 expected").arg(what).arg(shown.size()).arg(expected.size());
    return out;
}

// Reads the list the way expectedReport builds its rows: top-level items in their present order,
// with one text per column, empty cells included. Child items are not visited.
Rows listed(const QTreeWidget* list)
{
    Rows rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c)
            row << list->topLevelItem(r)->text(c);
        rows << row;
    }
    return rows;
}

// The report wizard's member lists (kinds 1 to 4): table, date column and the columns shown.
struct MemberList
{
    // The table, the date column and the shown expressions are pasted into the SQL text as they
    // stand, so they must be valid there and use the alias "t". The two titles are the window's
    // texts, to which expectedTitle adds the year or the period.
    const char* table;
    const char* date;
    const char* shown;
    const char* yearTitle;
    const char* periodTitle;
};
// Indexed by kind minus one, so the order must follow the wizard's kinds 1 to 4. The amount of the
// dues is fetched in whole grosze to keep the sum free of rounding, and it must stay the last
// expression because expectedReport formats the last cell. The titles are compared letter for
// letter with those on the screen.
const MemberList memberLists[4] = {
    {"Czlonek_Odznaczenia", "Data_odznaczenia", "t.Typ_odznaczenia, t.Data_odznaczenia", "Odznaczenia za okres: ",
     "Lista odznaczeń za okres od: "},
    {"Czlonek_Szkolenia", "Data_szkolenia", "t.Typ_szkolenia, t.Wynik, t.Data_szkolenia", "Szkolenia za okres: ",
     "Lista szkoleń za okres od: "},
    {"Czlonek_Skladki", "Data_skladki", "t.Typ, t.Data_skladki, CAST(ROUND(t.Kwota * 100) AS SIGNED)",
     "Składki za okres: ", "Lista składek za okres od: "},
    {"Czlonek_Wyposazenie", "Data_pobrania", "t.Nazwa, t.Data_pobrania, CAST(t.Ilosc AS CHAR)", "Wyposarzenie za okres: ",
     "Lista wyposarzenia za okres od: "},
};

// One run of the wizard: the kind, the year chosen in its year list, a period (empty: the whole
// year) and the chosen members (empty: all).
struct Choice
{
    // Kinds run from 1 to 6: 1 to 4 are the member lists, 5 is the training level and 6 the
    // call-outs. The two dates go together, since wholeYear() looks at the first alone to decide
    // whether a period was given.
    int kind = 0;
    QString year;
    QDate from, to;
    QList<int> members;
    bool wholeYear() const { return from.isNull(); }
};

// The period's condition on a date column, as the server reads the date.
QString periodOf(const Choice& c, const char* alias, const QString& column, test::Columns& values)
{
    // The condition and its bound values are made in one place, so a placeholder cannot be left
    // without its value. A whole year is matched by the record's Rok column, while a period reads
    // the date column itself with both end days included; an empty date becomes NULL there and
    // falls outside every period.
    if (c.wholeYear()) {
        values << qMakePair(QStringLiteral(":rok"), QVariant(c.year));
        return QStringLiteral("%1.Rok = :rok").arg(QLatin1String(alias));
    }
    values << qMakePair(QStringLiteral(":d1"), QVariant(c.from)) << qMakePair(QStringLiteral(":d2"), QVariant(c.to));
    return QStringLiteral("STR_TO_DATE(NULLIF(%1.%2, ''), '%Y-%m-%d') BETWEEN :d1 AND :d2").arg(QLatin1String(alias), column);
}

QString membersOf(const Choice& c)
{
    // No chosen members means no condition at all, hence everyone. The identifiers are integers,
    // so they can be written straight into the list: 101 and 104 give " AND t.id_czlonek IN
    // (101,104)".
    QStringList ids;
    for (int id : c.members)
        ids << QString::number(id);
    return c.members.isEmpty() ? QString() : QStringLiteral(" AND t.id_czlonek IN (%1)").arg(ids.join(QLatin1Char(',')));
}

// What the report list must show for the choice, from the records; `faults` gets the records that
// contradict one another.
Rows expectedReport(const QString& nip, const Choice& c, QStringList& faults)
{
    // Grows as the statements are put together: periodOf appends its own pairs while the text is
    // being built. This works inside one call of select because select takes the list by
    // reference, so the additions are there when it runs, whichever argument is evaluated first.
    test::Columns values{{QStringLiteral(":nip"), nip}};
    Rows out;
    if (c.kind >= 1 && c.kind <= 4) {
        const MemberList& m = memberLists[c.kind - 1];
        // The LEFT JOIN keeps rows whose member is missing from the roll, so they can be reported
        // instead of vanishing. The first three columns are the member's number, the "missing"
        // flag and the name; the columns the report shows start at index 3.
        const Rows rows = select(QStringLiteral("SELECT t.id_czlonek, c.id IS NULL, CONCAT(TRIM(c.Nazwisko), ' ', TRIM(c.Imie)), %1"
                                                " FROM %2 t LEFT JOIN Czlonkowie c ON c.NIP_ID = t.NIP_ID AND c.id = t.id_czlonek"
                                                " WHERE t.NIP_ID = :nip AND %3%4 ORDER BY t.id_czlonek, t.%5, t.id")
                                     .arg(QLatin1String(m.shown), QLatin1String(m.table),
                                          periodOf(c, "t", QLatin1String(m.date), values), membersOf(c), QLatin1String(m.date)),
                                 values);
        // Holds the number of the member whose rows are being listed. It starts empty, which
        // equals no number, so the first row opens a group. The statement sorts by member, so each
        // member gets one heading.
        QString group;
        qint64 sum = 0;
        for (const QStringList& r : rows) {
            if (r.at(1) == QLatin1String("1")) {
                // A row without its member is a contradiction in the records. It is noted as a
                // fault and left out of both the expected rows and the sum.
                faults << QStringLiteral("%1 holds a row of member %2, who is not on the roll").arg(QLatin1String(m.table), r.at(0));
                continue;
            }
            if (r.at(0) != group) {
                group = r.at(0);
                // The heading is as wide as the detail rows under it: a blank cell plus two values
                // for kind 1, and a blank cell plus three values for kinds 2 to 4.
                out << padded({r.at(2)}, c.kind == 1 ? 3 : 4);
            }
            QStringList detail{QString()};
            detail << r.mid(3);
            if (c.kind == 3) {
                // The sum is kept in grosze and turned into text at the very end. Dues of 1250 and
                // 800 are listed as "12,50" and "8,00", and the closing row shows "20,50".
                sum += detail.last().toLongLong();
                detail.last() = money(detail.last().toLongLong());
            }
            out << detail;
        }
        // The closing row with the total belongs to the dues alone, and it is expected only when
        // at least one due was listed.
        if (c.kind == 3 && !out.isEmpty())
            out << QStringList{QString(), QString(), QStringLiteral("W sumie składek: "), money(sum)};
        return out;
    }
    // This kind uses neither the year, the period nor the chosen members: it takes all trainings
    // of the unit, whenever they took place, and every member on the roll.
    if (c.kind == 5) {
        // Each training in the column of its kind's place in the dictionary of kinds.
        QHash<QString, QStringList> marks;
        // The column is the number of dictionary kinds with a smaller id, so gaps in the ids do no
        // harm: with ids 2, 5 and 9 the kind of id 9 goes to column 2, counted from 0. A training
        // whose name matches no kind would also count 0, which is why the last column flags it.
        const Rows trainings = select(QStringLiteral(
                                          "SELECT t.id_czlonek, t.Typ_szkolenia, t.Wynik,"
                                          " (SELECT COUNT(*) FROM Szkolenia_Slowniki p WHERE p.id < s.id), s.id IS NULL"
                                          " FROM Czlonek_Szkolenia t LEFT JOIN Szkolenia_Slowniki s ON s.Nazwa = t.Typ_szkolenia"
                                          " WHERE t.NIP_ID = :nip ORDER BY t.id"),
                                      values);
        for (const QStringList& t : trainings) {
            if (t.at(4) == QLatin1String("1")) {
                faults << QStringLiteral("training \"%1\" of member %2 is of no kind of the dictionary").arg(t.at(1), t.at(0));
                continue;
            }
            // The first training found for a member creates the entry, which is then given its 12
            // empty columns. Members without trainings stay out of the table and get their empty
            // columns when the rows are put together.
            QStringList& member = marks[t.at(0)];
            if (member.isEmpty())
                member = QStringList(12, QString());
            const int column = t.at(3).toInt();
            // Trainings come in the order of their ids and a filled cell is not written again, so
            // the earliest of a kind stands. A blank result becomes "X", which both shows that the
            // training was held and keeps a later one from taking the cell. Kinds beyond the
            // twelfth have no column.
            if (column < 12 && member.at(column).isEmpty())
                member[column] = t.at(2).trimmed().isEmpty() ? QStringLiteral("X") : t.at(2);
        }
        // The roll decides which rows there are, so a member with no training is still expected,
        // with the name and 12 empty cells, 13 cells in all.
        for (const QStringList& member :
             select(QStringLiteral("SELECT id, CONCAT(Nazwisko, ' ', Imie) FROM Czlonkowie WHERE NIP_ID = :nip ORDER BY Nazwisko, Imie, id"),
                    values))
            out << (QStringList{member.at(1)} + marks.value(member.at(0), QStringList(12, QString())));
        return out;
    }
    // The call-outs, each with its crew and vehicles; the crew's names and the vehicles as their
    // records name them.
    const QString rule(28, QLatin1Char('-'));
    // The date and time pairs are joined with a comma and two blanks because they are compared
    // with the list as plain text. The year or the period is applied to the day of departure, so a
    // call-out that returns after the period's last day still belongs to it.
    const Rows actions = select(QStringLiteral("SELECT a.id, a.Rodzaj_akcji, a.Lokalizacja, a.Adres_zdarzenia,"
                                               " CONCAT(a.Data_wyjazdu, ',  ', a.Godz_wyjazdu), CONCAT(a.Data_przyjazdu, ',  ', a.Godz_przyjazdu),"
                                               " %1 FROM Akcje a WHERE a.NIP_ID = :nip AND %2 ORDER BY a.id")
                                    .arg(duration(), periodOf(c, "a", QStringLiteral("Data_wyjazdu"), values)),
                                values);
    for (const QStringList& a : actions) {
        // A ruled row stands between call-outs, not after them: it is added before each call-out
        // except the first, so the list does not end with one.
        if (!out.isEmpty())
            out << padded({QString(), rule, rule});
        const int minutes = a.at(6).toInt();
        // The minutes are split over two cells, 135 becoming 2 and 15, and the call-out's own
        // number fills the eighth and last one. The other rows of the block leave that cell empty
        // through padded().
        out << QStringList{a.at(1), a.at(2), a.at(3), a.at(4), a.at(5), QString::number(minutes / 60),
                           QString::number(minutes % 60), a.at(0)};
        const test::Columns action{{QStringLiteral(":nip"), nip}, {QStringLiteral(":a"), a.at(0)}};
        // The crew's rows hold their own copy of the name, and that copy is what the report is
        // expected to show. The name on the roll is fetched beside it purely for the check that
        // follows.
        const Rows crew = select(QStringLiteral("SELECT p.Nazwisko_Imie, p.Funkcja, p.Urodzony, CONCAT(c.Nazwisko, ' ', c.Imie)"
                                                " FROM Akcje_czlonkowie p LEFT JOIN Czlonkowie c ON c.NIP_ID = p.NIP_ID AND c.id = p.id_czlonek"
                                                " WHERE p.NIP_ID = :nip AND p.id_akcji = :a ORDER BY p.id"),
                                 action);
        if (!crew.isEmpty())
            out << padded({QString(), QStringLiteral("Uczestnicy akcji")});
        for (const QStringList& p : crew) {
            // A name that no longer matches the roll is a fault of the records. So is a member
            // missing from the roll, because the joined name is then empty and differs as well.
            // The row is expected in the report either way.
            if (p.at(0) != p.at(3))
                faults << QStringLiteral("call-out %1 names its crew member %2, the roll %3").arg(a.at(0), p.at(0), p.at(3));
            out << padded({QString(), QString(), p.at(0), p.at(1), p.at(2)});
        }
        const Rows vehicles = select(QStringLiteral("SELECT e.Nazwa, e.Model, e.Nr_rejestracyjny, CONCAT_WS('/', s.Nazwa, s.Model, s.Nr_rejestracyjny)"
                                                    " FROM Akcje_sprzety e LEFT JOIN Sprzety s ON s.NIP_ID = e.NIP_ID AND s.id = e.id_sprzet"
                                                    " WHERE e.NIP_ID = :nip AND e.id_akcji = :a ORDER BY e.id"),
                                     action);
        if (!vehicles.isEmpty())
            out << padded({QString(), QStringLiteral("Wykorzystane sprzęty")});
        // Like the crew, the vehicles are listed from the call-out's own rows, and name, model and
        // registration number are checked against the register as one text joined by slashes.
        for (const QStringList& e : vehicles) {
            if (e.mid(0, 3).join(QLatin1Char('/')) != e.at(3))
                faults << QStringLiteral("call-out %1 names its equipment %2, the register %3").arg(a.at(0), e.mid(0, 3).join(QLatin1Char('/')), e.at(3));
            out << padded({QString(), QString(), e.at(0), e.at(1), e.at(2)});
        }
    }
    return out;
}

QString expectedTitle(const Choice& c, const QString& workingYear)
{
    // The training level describes the present state, so its title carries today's date in place
    // of a year or a period. Returning here also keeps kind 5 away from memberLists, which has no
    // entry for it.
    if (c.kind == 5)
        return QStringLiteral("Stan wyszkolenia Jednostki OSP na dzień: ") + QDate::currentDate().toString(Qt::ISODate);
    const QString period = c.from.toString(Qt::ISODate) + QStringLiteral(" do: ") + c.to.toString(Qt::ISODate);
    // A choice without a year stands for the working year, the one a window starts from when the
    // user picks nothing.
    const QString year = QStringLiteral("Cały rok: ") + (c.year.isEmpty() ? workingYear : c.year);
    QString title;
    if (c.kind == 6)
        title = c.wholeYear() ? QStringLiteral("Akcje za okres: ") + year : QStringLiteral("Akcje za okres od: ") + period;
    else
        title = c.wholeYear() ? QString::fromUtf8(memberLists[c.kind - 1].yearTitle) + year
                              : QString::fromUtf8(memberLists[c.kind - 1].periodTitle) + period;
    // The remark about chosen members is for kinds 1 to 4; the call-outs are not narrowed by
    // member, just as expectedReport leaves the members out for kind 6.
    if (c.kind != 6 && !c.members.isEmpty())
        title += QStringLiteral(" - wybrani członkowie");
    return title;
}

// A page of the summary as lines: each heading, and each data row with its cells joined by "|".
QStringList pageLines(const QString& html)
{
    // Groups 1 to 3 catch the three heading levels, group 4 the background colour of a table row
    // and group 5 the row's content. One pattern for all of them lets globalMatch return headings
    // and rows in the order of the page, which is the order the comparison needs.
    static const QRegularExpression parts(QStringLiteral("<h3>(.*?)</h3>|<h4>(.*?)</h4>|<h5>(.*?)</h5>|<tr( bgcolor[^>]*)?>(.*?)</tr>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellRe(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression numeric(QStringLiteral("&#(\\d+);"));
    // The order of the steps matters. Tags go first, so that a "<" decoded from an entity is not
    // mistaken for the start of a tag. "&amp;" goes last, so that "&amp;lt;" ends as the text
    // "&lt;" and is not decoded a second time.
    const auto plain = [](QString s) {
        s.remove(tags).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        for (auto m = numeric.match(s); m.hasMatch(); m = numeric.match(s))
            s.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
        s.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        s.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        return s.trimmed();
    };
    QStringList lines;
    for (auto it = parts.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group h holds the heading of level h + 2, so a match in group 1 is written as "h3 ...".
        // The start position is tested rather than the text, because an empty heading still took
        // part in the match and must yield a line.
        for (int h = 1; h <= 3; ++h)
            if (m.capturedStart(h) >= 0)
                lines << QStringLiteral("h%1 ").arg(h + 2) + plain(m.captured(h));
        // A match without group 5 was a heading and has been dealt with above. A row with a
        // background colour holds column captions, not data, and has no counterpart in
        // expectedSummary.
        if (m.capturedStart(5) < 0 || m.capturedStart(4) >= 0)
            continue; // a heading row of a table
        QStringList cells;
        for (auto c = cellRe.globalMatch(m.captured(5)); c.hasNext();)
            cells << plain(c.next().captured(1));
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// The summary of a year as the records give it.
QStringList expectedSummary(const QString& nip, const QString& year, QStringList& faults)
{
    // Builds the same kind of lines as pageLines: "h3", "h4" and "h5" before the headings and the
    // cells of a row joined by "|". The two must keep the same form, or every line would differ.
    const test::Columns values{{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}};
    // This statement has no :rok, so it is given the first pair alone. The two value(0) calls
    // return an empty name when the unit is not found, where at(0) would stop the program.
    const QString unit = select(QStringLiteral("SELECT Nazwa FROM Jednostka_OSP WHERE NIP_ID = :nip"), {values.first()}).value(0).value(0);
    QStringList lines{QStringLiteral("h3 Zestawienie z działalności Jednostki: ") + unit + QStringLiteral(" za rok: ") + year,
                      QStringLiteral("h4 Akcje - wyjazdy")};
    // The call-outs by kind, the kinds in the dictionary's order.
    const Rows outside = select(QStringLiteral("SELECT a.id, a.Rodzaj_akcji FROM Akcje a WHERE a.NIP_ID = :nip AND a.Rok = :rok"
                                               " AND NOT EXISTS (SELECT 1 FROM Akcje_slowniki s WHERE s.Akcja = a.Rodzaj_akcji)"),
                                values);
    // The next statement joins the dictionary and would silently drop call-outs of an unknown
    // kind. They are sought separately and reported, so that a gap in the dictionary cannot pass
    // unnoticed.
    for (const QStringList& a : outside)
        faults << QStringLiteral("call-out %1 is of the kind \"%2\", which the dictionary does not hold").arg(a.at(0), a.at(1));
    QString kind;
    int n = 0;
    for (const QStringList& a : select(QStringLiteral("SELECT s.Akcja, a.Data_wyjazdu, a.Godz_wyjazdu, a.Lokalizacja,"
                                                      " IF(TRIM(a.Adres_zdarzenia) = '', a.Miasto, CONCAT(a.Adres_zdarzenia, ', ', a.Miasto))"
                                                      " FROM Akcje a JOIN Akcje_slowniki s ON s.Akcja = a.Rodzaj_akcji"
                                                      " WHERE a.NIP_ID = :nip AND a.Rok = :rok ORDER BY s.id, a.Data_wyjazdu, a.id"),
                                       values)) {
        // A change of kind opens a new heading and starts the numbering again at 1. This relies on
        // the rows being sorted by the kind's place in the dictionary first and by date second. A
        // kind without call-outs in the year gets no heading.
        if (a.at(0) != kind) {
            kind = a.at(0);
            n = 0;
            lines << QStringLiteral("h5 Rodzaj akcji: ") + kind;
        }
        lines << QStringLiteral("%1|%2 %3|%4|%5").arg(++n).arg(a.at(1), a.at(2), a.at(3), a.at(4));
    }
    // Each member and each item with the call-outs of the year it went to and their time.
    const auto uses = [&](const char* title, const QString& statement) {
        // The statement must return three columns in this order: the name, the number of call-outs
        // and the total minutes. The line puts the time before the number: 3 call-outs of 135
        // minutes in all read "1|name|2 godz, 15 min|3". Those who took part in nothing are listed
        // too, with zeros.
        const Rows rows = select(statement, values);
        if (rows.isEmpty())
            return;
        lines << QStringLiteral("h4 ") + QString::fromUtf8(title);
        int lp = 0;
        for (const QStringList& r : rows) {
            const int minutes = r.at(2).toInt();
            lines << QStringLiteral("%1|%2|%3 godz, %4 min|%5").arg(++lp).arg(r.at(0)).arg(minutes / 60).arg(minutes % 60).arg(r.at(1));
        }
    };
    // %1 is the table of participants or equipment and %2 its column pointing at the outer record
    // "x". The join brings in the call-out as "a", which both the year's condition and duration()
    // need.
    const QString ofTheYear = QStringLiteral("FROM %1 p JOIN Akcje a ON a.NIP_ID = p.NIP_ID AND a.id = p.id_akcji"
                                             " WHERE p.NIP_ID = x.NIP_ID AND p.%2 = x.id AND a.Rok = :rok");
    // The same source text is used twice, so the number and the time are taken from the same rows.
    // COALESCE turns the empty sum of somebody without call-outs into 0.
    const QString counted = QStringLiteral("(SELECT COUNT(*) %1), (SELECT COALESCE(SUM(%2), 0) %1)");
    uses("Ilości - czasy członków OSP",
         QStringLiteral("SELECT CONCAT(x.Nazwisko, ' ', x.Imie), %1 FROM Czlonkowie x WHERE x.NIP_ID = :nip ORDER BY x.Nazwisko, x.Imie, x.id")
             .arg(counted.arg(ofTheYear.arg(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("id_czlonek")), duration())));
    uses("Użycie sprzętów - samochodów",
         QStringLiteral("SELECT TRIM(CONCAT(x.Nazwa, ' ', COALESCE(x.Model, ''))), %1 FROM Sprzety x WHERE x.NIP_ID = :nip ORDER BY x.Nazwa, x.id")
             .arg(counted.arg(ofTheYear.arg(QStringLiteral("Akcje_sprzety"), QStringLiteral("id_sprzet")), duration())));
    // The times and the penalty points are rounded to whole numbers, and missing penalty points
    // count as 0, because the cells are compared as text.
    const Rows competitions = select(QStringLiteral("SELECT Data_zawodow, Miasto_zawodow, Szczebel, Miejsce, CAST(ROUND(SUMA_czasow) AS SIGNED),"
                                                    " CAST(ROUND(COALESCE(P_karne, 0)) AS SIGNED) FROM Zawody"
                                                    " WHERE NIP_ID = :nip AND Rok = :rok ORDER BY Data_zawodow, id"),
                                     values);
    if (!competitions.isEmpty())
        lines << QStringLiteral("h4 Współzawodnictwa");
    int lp = 0;
    for (const QStringList& c : competitions)
        lines << QString::number(++lp) + QLatin1Char('|') + c.join(QLatin1Char('|'));
    return lines;
}

// The texts are UTF-8 and the index is the month minus one; yearlyBars puts them into the title it
// expects over a month's list.
const char* const monthNames[12] = {"STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",    "MAJ",      "CZERWIC",
                                    "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};

} // namespace

// One program, started in initTestCase, serves all the tests. Each test opens its window through
// open(), lets a driver work in it under runWindow(), and checks afterwards what the driver
// collected. Because the state is shared, every window test also checks that the working year is
// what it was before, so one run cannot disturb the next.
class TestDemoReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::demo::Demonstration> demonstration;
    std::unique_ptr<Walker> walker;
    // A guarded pointer: it turns null if the form is destroyed elsewhere, which keeps the delete
    // in cleanupTestCase harmless.
    QPointer<core::TForm1> form;
    // This and the two years are set in initTestCase. Qt Test runs that before the _data
    // functions, which is why those may already build their rows from the years.
    QString nip;
    QString workingYear;
    QString yearBefore;

    // One of the ways a user opens a report window: the main menu's entry, the entry of the
    // "Raportowanie" drop-down, or an option of the side column's full list.
    void open(const QString& how, const char* menuEntry, const char* dropDownEntry, int task)
    {
        // Just one of the last three arguments is used, according to the way chosen; the summary
        // tests pass 0 as the task because they never go through the side column. A failed check
        // here leaves this method alone, not the test, which then fails on its own "driven" flag.
        if (how == QLatin1String("menu")) {
            form->findChild<QAction*>(QString::fromLatin1(menuEntry))->trigger();
        } else if (how == QLatin1String("drop-down")) {
            form->findChild<QAction*>(QStringLiteral("raporty"))->trigger();
            QMenu* menu = form->Menu_raport();
            QVERIFY2(menu->isVisible(), "the drop-down did not open");
            // The entry is triggered directly and not clicked, so the popup would not close by
            // itself; it is hidden before the entry opens its window.
            menu->hide();
            QAction* entry = nullptr;
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(dropDownEntry))
                    entry = a;
            QVERIFY2(entry, dropDownEntry);
            entry->trigger();
        } else {
            form->findChild<QPushButton*>(QStringLiteral("Panel_wsz"))->click();
            Walker::settle(100);
            auto* list = form->findChild<QTreeWidget*>(QStringLiteral("lista_menu"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0) == QString::number(task)) {
                    // The item is scrolled into view first, since its rectangle depends on the
                    // scroll position and a click outside the viewport would miss it. The click is
                    // sent to the viewport because the rectangle is given in the viewport's
                    // coordinates.
                    QTreeWidgetItem* item = list->topLevelItem(i);
                    list->scrollToItem(item);
                    list->setCurrentItem(item);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                    return;
                }
            QFAIL(qPrintable(QStringLiteral("no side-column option %1").arg(task)));
        }
    }

    // Runs the window a command opens with the driver, as the user works in it; what it showed.
    Shown runWindow(const QString& window, const std::function<void(QDialog*)>& driver, const std::function<void()>& command)
    {
        // The driver has to be in place before the command opens the window. It is taken back
        // afterwards because it refers to local variables of the calling test, which are gone when
        // the test ends.
        walker->drive(window, driver);
        const Shown shown = walker->run(command);
        walker->drive(window, {});
        return shown;
    }

    // The user's choice in the list's drop-down.
    static void choose(QComboBox* combo, const QString& text)
    {
        // A text that is not in the list leaves the selection as it was. The test then fails on a
        // caption or a title that names the wrong year.
        const int index = combo->findText(text);
        if (index >= 0)
            test::chooseItem(combo, index);
    }

    QStringList unitYears() const
    {
        // The years come from Archiwa in ascending order, and the year list of each report window
        // must offer the same ones in the same order.
        QStringList years;
        for (const QStringList& r : select(QStringLiteral("SELECT DISTINCT Rok FROM Archiwa WHERE NIP_ID = :nip ORDER BY Rok"),
                                           {{QStringLiteral(":nip"), nip}}))
            years << r.at(0);
        return years;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The demonstration is set up before the program starts, and the walker is made last since
        // it needs the demonstration's shell.
        demonstration = std::make_unique<test::demo::Demonstration>();
        const QStringList problems = test::demo::startArdenoR(form);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        const core::MainContext& ctx = form->context();
        walker = std::make_unique<Walker>(demonstration->shell);
        nip = ctx.NIP_ID();
        workingYear = ctx.rok_roboczy();
        yearBefore = QString::number(workingYear.toInt() - 1);
        // The demonstration's periods and expectations are laid out around the current calendar
        // year, so another working year would make the later tests meaningless.
        QCOMPARE(workingYear, QString::number(QDate::currentDate().year()));
    }

    void cleanupTestCase()
    {
        // The walker was built on the demonstration's shell and goes first, then the form, then
        // the registry is emptied. The demonstration itself is released with the test object and
        // so outlives them all.
        walker.reset();
        delete form.data();
        core::registry().clear();
    }

    // The years the reports count by stand as the cards write them: a member's sub-list row and a
    // competition in the year it was entered, a call-out in the year of its departure, its crew's and
    // vehicles' rows in its own; each call-out's counts and duration agree with its rows and times.
    void yearsAsTheCardsWriteThem_data()
    {
        // Each statement looks for records that break a rule, so a sound database returns no rows,
        // and whatever is returned becomes the failure message.
        QTest::addColumn<QString>("statement");
        for (const char* table : {"Czlonek_Odznaczenia", "Czlonek_Szkolenia", "Czlonek_Skladki", "Czlonek_Wyposazenie", "Zawody"})
            QTest::newRow(table) << QStringLiteral("SELECT id, Rok, Data_rej FROM %1 WHERE NIP_ID = :nip AND Rok <> LEFT(Data_rej, 4)")
                                        .arg(QLatin1String(table));
        QTest::newRow("Akcje") << QStringLiteral("SELECT id, Rok, Data_wyjazdu FROM Akcje WHERE NIP_ID = :nip AND Rok <> LEFT(Data_wyjazdu, 4)");
        // A row whose call-out does not exist is caught as well: the LEFT JOIN leaves a.id NULL,
        // where an inner join would hide the row.
        for (const char* table : {"Akcje_czlonkowie", "Akcje_sprzety"})
            QTest::newRow(table) << QStringLiteral("SELECT p.id, p.Rok, a.Rok FROM %1 p LEFT JOIN Akcje a ON a.NIP_ID = p.NIP_ID AND a.id = p.id_akcji"
                                                   " WHERE p.NIP_ID = :nip AND (a.id IS NULL OR p.Rok <> a.Rok)").arg(QLatin1String(table));
        QTest::newRow("Akcje counts") << QStringLiteral(
            "SELECT a.id, a.Uczestnikow, a.Sprzetow FROM Akcje a WHERE a.NIP_ID = :nip AND"
            " (a.Uczestnikow <> (SELECT COUNT(*) FROM Akcje_czlonkowie p WHERE p.NIP_ID = a.NIP_ID AND p.id_akcji = a.id) OR"
            "  a.Sprzetow <> (SELECT COUNT(*) FROM Akcje_sprzety p WHERE p.NIP_ID = a.NIP_ID AND p.id_akcji = a.id))");
        // The duration is put in three times, to catch an unreadable time, a wrong total and badly
        // split minutes. Storing 1 hour and 75 minutes gives the right total of 135 but fails on
        // the limit of 59.
        QTest::newRow("Akcje durations") << QStringLiteral("SELECT a.id, a.Suma_Godzin, a.Suma_Minut, %1 FROM Akcje a WHERE a.NIP_ID = :nip"
                                                           " AND (%1 IS NULL OR a.Suma_Godzin * 60 + a.Suma_Minut <> %1 OR a.Suma_Minut > 59)")
                                                .arg(duration());
    }
    void yearsAsTheCardsWriteThem()
    {
        QFETCH(QString, statement);
        QStringList wrong;
        for (const QStringList& r : select(statement, {{QStringLiteral(":nip"), nip}}))
            wrong << r.join(QLatin1Char(' '));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void wizard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("year"); // chosen in the wizard's year list
        QTest::addColumn<QDate>("from");   // null: the whole year
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<int>>("members");
        // Whether the demonstration fills the report whatever day it was loaded on: its decorations
        // and trainings of a year count back from that day, so a year may hold none.
        QTest::addColumn<bool>("filled");
        const int y = workingYear.toInt();
        const QList<int> all;
        const char* const ways[3] = {"menu", "drop-down", "task"};
        const char* const kinds[6] = {"decorations", "trainings", "dues", "personal equipment", "training level", "call-outs"};
        // The ways of opening take turns: kinds 1 to 6 go through the menu, the drop-down, the
        // task, and again. The rows for the year before are shifted by one place, so a kind tested
        // in both years is opened in two different ways.
        for (int k = 1; k <= 6; ++k)
            QTest::addRow("%s, the working year, all members", kinds[k - 1])
                << QString::fromLatin1(ways[(k - 1) % 3]) << k << workingYear << QDate() << QDate() << all << (k > 2);
        QTest::newRow("dues, a period across the turn of the year")
            << "menu" << 3 << workingYear << QDate(y - 1, 7, 1) << QDate(y, 6, 30) << all << true;
        QTest::newRow("call-outs, a period across the turn of the year")
            << "drop-down" << 6 << workingYear << QDate(y - 1, 10, 1) << QDate(y, 3, 31) << all << true;
        QTest::newRow("trainings, since long ago, chosen members, one without any")
            << "task" << 2 << workingYear << QDate(1990, 1, 1) << QDate(y, 12, 31) << QList<int>{101, 104, 108, 109} << true;
        QTest::newRow("decorations, since long ago, chosen members")
            << "drop-down" << 1 << workingYear << QDate(1990, 1, 1) << QDate(y, 12, 31) << QList<int>{101, 105, 111} << true;
        QTest::newRow("personal equipment, two years, chosen members")
            << "menu" << 4 << workingYear << QDate(y - 1, 1, 1) << QDate(y, 12, 31) << QList<int>{101, 107} << true;
        QTest::newRow("dues, chosen members, the year before")
            << "task" << 3 << yearBefore << QDate() << QDate() << QList<int>{101, 102, 103} << true;
        // Kind 5 is missing here because the training level does not depend on the year.
        for (int k : {1, 2, 3, 4, 6})
            QTest::addRow("%s, the year before", kinds[k - 1])
                << QString::fromLatin1(ways[k % 3]) << k << yearBefore << QDate() << QDate() << all << (k > 2);
    }

    // Each report as the wizard shows it after "Dalej >", against the records.
    void wizard()
    {
        QFETCH(QString, how);
        QFETCH(int, kind);
        QFETCH(QString, year);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<int>, members);
        QFETCH(bool, filled);
        const Choice choice{kind, year, from, to, members};

        QStringList faults;
        // Worked out from the database before the window is opened. Contradictions found in the
        // records stay in "faults" and are reported together with the differences on the screen.
        const Rows expected = expectedReport(nip, choice, faults);
        Rows shown;
        QStringList years;
        QString title, caption, banner, bannerBack, yearBack;
        int page = -1;
        bool driven = false;
        // The driver collects and does not check: a failing QVERIFY would return from this lambda
        // before the click that closes the window.
        const auto driver = [&](QDialog* d) {
            auto* w = qobject_cast<reports::TF_Raporty*>(d);
            if (!w)
                return;
            driven = true;
            for (int i = 0; i < w->cmb->count(); ++i)
                years << w->cmb->itemText(i);
            choose(w->cmb, year);
            // The main window's banner is read while the wizard is still open, since choosing
            // another year is expected to change it.
            banner = form->et_rok()->text();
            QRadioButton* kinds[6] = {w->r1, w->r2, w->r3, w->r4, w->r5, w->r6};
            kinds[kind - 1]->click();
            if (choice.wholeYear()) {
                w->r_wsz->click();
            } else {
                w->r_daty->click();
                w->d1->setDate(from);
                w->d2->setDate(to);
            }
            if (!members.isEmpty()) {
                w->r_wybr_prac->click();
                Walker::settle(50);
                // The user double-clicks each chosen member's name.
                QTreeWidget* list = w->Lista_prac;
                // The click must fall on the name, so x lies 20 pixels inside column 1, while y is
                // taken from the member's row. Column 0 holds the number by which the members are
                // recognised.
                const int x = list->header()->sectionViewportPosition(1) + 20;
                for (int r = 0; r < list->topLevelItemCount(); ++r) {
                    QTreeWidgetItem* item = list->topLevelItem(r);
                    if (!members.contains(item->text(0).toInt()))
                        continue;
                    list->scrollToItem(item);
                    const QPoint at(x, list->visualItemRect(item).center().y());
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                }
            }
            w->Dalej->click();
            Walker::settle(50);
            page = w->PC->currentIndex();
            title = w->naglowek->text();
            caption = w->r_wsz->text();
            shown = listed(w->Lista);
            Walker::keepPicture(w, QStringLiteral("TF_Raporty_r%1").arg(kind));
            // For another year the driver steps back and picks the working year again, to see that
            // the wizard's caption and the main window's banner both follow the choice back.
            if (year != workingYear) {
                w->Cofnij->click();
                choose(w->cmb, workingYear);
                yearBack = w->r_wsz->text();
                bannerBack = form->et_rok()->text();
            }
            w->Button1->click();
        };
        const Shown run = runWindow(QStringLiteral("TF_Raporty"), driver, [&] { open(how, "Kreatorraportw1", "rap_mies2", 17); });
        // Checked first, because the values below mean something only if the driver really ran in
        // the expected window.
        QVERIFY2(driven, qPrintable(QStringLiteral("the wizard did not open; shown: ") + run.windows.join(QStringLiteral(", "))));
        QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join(QLatin1Char('\n'))));
        QVERIFY2(run.problems.isEmpty(), qPrintable(run.problems.join(QLatin1Char('\n'))));
        QCOMPARE(years, unitYears());
        QCOMPARE(page, 1);
        QCOMPARE(caption, QStringLiteral("Cały rok: ") + year);
        QCOMPARE(banner, QStringLiteral("Rok: ") + year);
        QCOMPARE(title, expectedTitle(choice, workingYear));
        if (year != workingYear) {
            QCOMPARE(yearBack, QStringLiteral("Cały rok: ") + workingYear);
            QCOMPARE(bannerBack, QStringLiteral("Rok: ") + workingYear);
        }
        // Choosing a year inside the wizard must not move the program's own working year, not even
        // in the runs for the year before.
        QCOMPARE(form->context().rok_roboczy(), workingYear);
        faults << compared(title, shown, expected);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Not a vacuous comparison where the demonstration holds rows for the report.
        QVERIFY2(!filled || !expected.isEmpty(), "the demonstration holds nothing for this report");
    }

    void annualSummary_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("year");
        QTest::newRow("the working year, from the menu") << "menu" << workingYear;
        QTest::newRow("the year before, from the drop-down") << "drop-down" << yearBefore;
    }

    // "Zestawienie roczne [Całość]": the printed page's every section against the records.
    void annualSummary()
    {
        QFETCH(QString, how);
        QFETCH(QString, year);
        QStringList years;
        QString step;
        bool driven = false;
        const auto driver = [&](QDialog* d) {
            driven = true;
            auto* cmb = d->findChild<QComboBox*>(QStringLiteral("cmb"));
            for (int i = 0; i < cmb->count(); ++i)
                years << cmb->itemText(i);
            choose(cmb, year);
            d->findChild<QPushButton*>(QStringLiteral("Generuj"))->click();
            Walker::settle(50);
            step = d->findChild<QLabel*>(QStringLiteral("et"))->text();
            Walker::keepPicture(d, QStringLiteral("TF_Zestawienie_roczne_") + year);
            d->findChild<QPushButton*>(QStringLiteral("Anuluj"))->click();
        };
        const QString path = core::printoutPath(QStringLiteral("roczne_zes.htm"));
        // A page left over from an earlier run is removed, so the file read below can only be one
        // written during this run.
        QFile::remove(path);
        const Shown run = runWindow(QStringLiteral("TF_Zestawienie_roczne"), driver,
                                    [&] { open(how, "ZestawienieroczneCao1", "Zestawienieroczne2", 0); });
        QVERIFY2(driven, qPrintable(QStringLiteral("the summary did not open; shown: ") + run.windows.join(QStringLiteral(", "))));
        QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join(QLatin1Char('\n'))));
        QCOMPARE(years, unitYears());
        QCOMPARE(step, QStringLiteral("Operacja: Zakończono"));
        // Generating must hand over one target and no more, and that target must be the summary's
        // page.
        QCOMPARE(run.started.size(), 1);
        QVERIFY2(run.started.first().target.endsWith(QStringLiteral("roczne_zes.htm")), qPrintable(run.started.first().target));
        QCOMPARE(form->context().rok_roboczy(), workingYear);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The page is decoded from Windows-1250; read in another encoding, the Polish letters
        // would differ in nearly every heading.
        const QStringList lines = pageLines(text::fromWindows1250(file.readAll()));
        QStringList faults;
        const QStringList expected = expectedSummary(nip, year, faults);
        // Each line becomes a row of one cell, so that compared() can report the differences with
        // their row numbers.
        Rows a, b;
        for (const QString& l : lines)
            a << QStringList{l};
        for (const QString& l : expected)
            b << QStringList{l};
        faults << compared(QStringLiteral("summary of ") + year, a, b);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Guards against a summary that matches merely because both sides are almost empty.
        QVERIFY(expected.size() > 20);
    }

    void yearlyBars_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("year");
        QTest::newRow("the working year, from the menu") << "menu" << workingYear;
        QTest::newRow("the year before, from the drop-down") << "drop-down" << yearBefore;
    }

    // "Zestawienie roczne [Akcje]": each month's count over its bar, and each month's list of
    // call-outs with their durations, crews and vehicles.
    void yearlyBars()
    {
        QFETCH(QString, how);
        QFETCH(QString, year);
        const test::Columns values{{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}};
        // Starts at zero for all twelve months, because a month without call-outs is missing from
        // the grouped result.
        QList<int> counts(12, 0);
        for (const QStringList& r : select(QStringLiteral("SELECT MONTH(STR_TO_DATE(NULLIF(Data_wyjazdu, ''), '%Y-%m-%d')), COUNT(*)"
                                                          " FROM Akcje WHERE NIP_ID = :nip AND Rok = :rok GROUP BY 1"),
                                           values))
            counts[r.at(0).toInt() - 1] = r.at(1).toInt();

        QStringList faults;
        QString heading, caption;
        QStringList years;
        bool driven = false;
        const auto driver = [&](QDialog* d) {
            auto* w = qobject_cast<statistics::TF_Akcje_Animacja*>(d);
            if (!w)
                return;
            driven = true;
            // The year's load runs from a timer once the window is up.
            if (!QTest::qWaitFor([w] { return !w->Timer1->isActive(); }, 5000))
                faults << QStringLiteral("the bars never loaded");
            // Read before another year is chosen: the heading is compared below with the number of
            // call-outs of the working year, whichever year the run goes on to pick.
            heading = w->et_gl->text();
            for (int i = 0; i < w->cmb_rok->count(); ++i)
                years << w->cmb_rok->itemText(i);
            choose(w->cmb_rok, year);
            Walker::settle(50);
            w->dokonczWzrost();
            caption = w->windowTitle();
            Walker::keepPicture(w, QStringLiteral("TF_Akcje_Animacja_") + year);
            // Problems are gathered in "faults" month by month, so a wrong month does not hide
            // those after it and the window still gets closed.
            for (int m = 1; m <= 12; ++m) {
                const QLabel* label = w->etykieta(m);
                const QString want = QStringLiteral("Akcji: ") + QString::number(counts[m - 1]);
                if (!label || label->text() != want)
                    faults << QStringLiteral("month %1 shows \"%2\", the records %3").arg(m).arg(label ? label->text() : QStringLiteral("no label"), want);
                // For an empty month the label is all there is to check; its bar is not clicked.
                if (counts[m - 1] == 0)
                    continue;
                QFrame* bar = w->slupek(m);
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
                Walker::settle(20);
                if (w->PC1->currentWidget() != w->A_Lista) {
                    faults << QStringLiteral("the bar of month %1 opened no list").arg(m);
                    continue;
                }
                // A copy, so that each month's statement has a single :m beside the unit and the
                // year.
                test::Columns month = values;
                month << qMakePair(QStringLiteral(":m"), QVariant(m));
                Rows expected;
                for (const QStringList& r : select(QStringLiteral(
                                                       "SELECT a.id, a.Data_wyjazdu, a.Rodzaj_akcji, a.Lokalizacja, a.Adres_zdarzenia, a.Miasto, %1,"
                                                       " (SELECT COUNT(*) FROM Akcje_czlonkowie p WHERE p.NIP_ID = a.NIP_ID AND p.id_akcji = a.id),"
                                                       " (SELECT COUNT(*) FROM Akcje_sprzety p WHERE p.NIP_ID = a.NIP_ID AND p.id_akcji = a.id)"
                                                       " FROM Akcje a WHERE a.NIP_ID = :nip AND a.Rok = :rok"
                                                       " AND MONTH(STR_TO_DATE(NULLIF(a.Data_wyjazdu, ''), '%Y-%m-%d')) = :m"
                                                       " ORDER BY a.Data_wyjazdu, a.id")
                                                       .arg(duration()),
                                                   month)) {
                    // The row is rebuilt in the order of the list's columns: the six texts, then
                    // hours and minutes in place of the total, then the numbers of crew and
                    // vehicles. A total of 95 becomes "1" and "35".
                    const int minutes = r.at(6).toInt();
                    expected << (r.mid(0, 6) + QStringList{QString::number(minutes / 60), QString::number(minutes % 60), r.at(7), r.at(8)});
                }
                // By departure day; the order of the call-outs of one day is left open.
                Rows shownRows = listed(w->Lista);
                // The order has to be checked before the sort below, which would hide a wrong one.
                // Dates written as year-month-day compare correctly as text.
                for (qsizetype i = 1; i < shownRows.size(); ++i)
                    if (shownRows.at(i).value(1) < shownRows.at(i - 1).value(1))
                        faults << QStringLiteral("month %1 lists %2 after %3").arg(m).arg(shownRows.at(i).value(1), shownRows.at(i - 1).value(1));
                // Sorting by date and then by number gives the same order as the statement's ORDER
                // BY, so call-outs of one day cannot differ merely by their place. The number is
                // compared as an integer, since as text "10" would come before "9".
                std::stable_sort(shownRows.begin(), shownRows.end(), [](const QStringList& a, const QStringList& b) {
                    return a.value(1) != b.value(1) ? a.value(1) < b.value(1) : a.value(0).toInt() < b.value(0).toInt();
                });
                faults << compared(QStringLiteral("month %1").arg(m), shownRows, expected);
                Walker::keepPicture(w, QStringLiteral("TF_Akcje_Animacja_%1_%2").arg(year).arg(m));
                const QString title = QStringLiteral("Lista: [%1] wyjazdów - akcji w miesiącu: [%2 %3]")
                                          .arg(expected.size())
                                          .arg(QString::fromUtf8(monthNames[m - 1]), year);
                if (w->Panel1->text() != title)
                    faults << QStringLiteral("month %1 is headed \"%2\", not \"%3\"").arg(m).arg(w->Panel1->text(), title);
                // Returns to the bars, so that the next month's bar can be clicked.
                w->Cofnij->click();
            }
            w->Zamknij->click();
        };
        const Shown run = runWindow(QStringLiteral("TF_Akcje_Animacja"), driver,
                                    [&] { open(how, "Zestawienieroczneakcji1", "ZestawienieroczneAkcje1", 0); });
        QVERIFY2(driven, qPrintable(QStringLiteral("the bars did not open; shown: ") + run.windows.join(QStringLiteral(", "))));
        QVERIFY2(run.messages.isEmpty(), qPrintable(run.messages.join(QLatin1Char('\n'))));
        QCOMPARE(years, unitYears());
        QCOMPARE(caption, QStringLiteral("Statystyka wyjazdów w roku: [") + year + QLatin1Char(']'));
        // Counted for the working year even when the run picks the year before, to match the
        // moment at which the heading was read.
        const int ofTheWorkingYear = test::countRows(QStringLiteral("Akcje"), QStringLiteral("NIP_ID = :nip AND Rok = :rok"),
                                                     {{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), workingYear}});
        QCOMPARE(heading, QStringLiteral(" Wyjazdów: ") + QString::number(ofTheWorkingYear));
        QCOMPARE(form->context().rok_roboczy(), workingYear);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Requires at least eight call-outs in the year, so that a nearly empty year cannot pass
        // as a successful comparison.
        QVERIFY(std::accumulate(counts.cbegin(), counts.cend(), 0) >= 8);
    }
};

// The order is binding: Qt requires AA_ShareOpenGLContexts to be set before the application object
// exists. The test object is declared after the application and is therefore destroyed before it,
// together with the demonstration it still holds.
int main(int argc, char** argv)
{
    web::prepareEngine(); // the news page's browser, as the program does before its application
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestDemoReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demo_reports.moc"
