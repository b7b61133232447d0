/*
 * Turns the rows of a report into the HTML lines of its body. reportBody sets the heading order
 * and picks the layout: memberLines walks the rows as a flat sequence in which a filled first item
 * starts a member's table and the rows after it fill that table, while actionLines writes a block
 * per action and reads its participants and equipment from the database as it goes. Row items are
 * addressed by position, so a change to their order has to be followed here.
 */
#include "main/reports/wydruki.h"

#include "platform/text/html.h"
#include "platform/text/numbers.h"

namespace vorn::reports {
namespace {

QString esc(const QString& s)
{
    return text::htmlEscape(s);
}

void unitLines(QStringList& out, const UnitBlock& unit, int kind)
{
    out.append(kind == Szkolenia ? QStringLiteral("<table width=60% border=0>") : QStringLiteral("<table width=70% border=0>"));
    const std::pair<const char*, QString> rows[3] = {
        {"Jednostka:", unit.nazwa}, {"Adres:", unit.adres}, {"Miejscowość:", unit.miasto}};
    for (const auto& [label, value] : rows)
        out.append(QStringLiteral("<tr height=\"3\"><td width=20%><font size=1><b><I>") + QString::fromUtf8(label) +
                   QStringLiteral("</I></b></font></td><td width=80%><B><font size=1>") + esc(value) +
                   QStringLiteral("</font></b></div></td></tr>"));
    out.append(QStringLiteral("</table><br>"));
}

void titleLine(QStringList& out, const QString& title)
{
    out.append(QStringLiteral("<div align=center><font size=3><b><I>") + esc(title) +
               QStringLiteral("</i></b></font></div><br>"));
}

// A cell of the first column, then centred cells; a row is always closed.
QString cellsRow(int firstWidth, const QStringList& values, int centredWidth, bool header)
{
    const QString open = header ? QStringLiteral("<b>") : QString();
    const QString close = header ? QStringLiteral("</b>") : QString();
    // Header captions go in unescaped because they are constants of this code; row values are
    // escaped. arg() is applied to the literal alone, before the value is joined on, so a percent
    // sign in a value is not taken for a placeholder.
    QString row = (header ? QStringLiteral("<tr bgcolor=\"#CECECE\">") : QStringLiteral("<tr>")) +
                  QStringLiteral("<td width=%1% class=\"b1\"><font size=2>").arg(firstWidth) + open +
                  (header ? values.value(0) : esc(values.value(0))) + close + QStringLiteral("</font></td>");
    for (qsizetype i = 1; i < values.size(); ++i)
        row += QStringLiteral("<td width=%1% class=\"b1\"><font size=2>").arg(centredWidth) + open +
               QStringLiteral("<div align=center>") + (header ? values.at(i) : esc(values.at(i))) +
               QStringLiteral("</div>") + close + QStringLiteral("</font></td>");
    return row + QStringLiteral("</tr>");
}

QString sumLine(qint64 cents)
{
    return QStringLiteral("<div align=right><font size=2>W sumie: ") +
           text::formatCents(QStringLiteral("# ### ##0.00"), cents) + QStringLiteral("</font></div>");
}

// One pass over the rows, with at most one table open. A caption closes the table before it and
// opens the next, so rows has to begin with a caption; a detail row in front would land outside a
// table.
void memberLines(QStringList& out, int kind, const QList<ReportRow>& rows)
{
    const bool centred = kind == Odznaczenia || kind == Szkolenia;
    // The column widths add up to 100 percent: 75 + 25 for the two columns of Odznaczenia, 60 + 20
    // + 20 for the kinds with three.
    const int first = kind == Odznaczenia ? 75 : 60;
    const int other = kind == Odznaczenia ? 25 : 20;
    QStringList header;
    switch (kind) {
    case Odznaczenia: header = {QStringLiteral("Typ odznaczenia"), QStringLiteral("Data odznaczenia")}; break;
    case Szkolenia:
        header = {QStringLiteral("Typ szkolenia"), QStringLiteral("Wynik"), QStringLiteral("Data szkolenia")};
        break;
    case Skladki:
        header = {QStringLiteral("Typ składki"), QStringLiteral("Data składki"), QStringLiteral("Kwota składki")};
        break;
    default: header = {QStringLiteral("Przedmiot"), QStringLiteral("Data popbrania"), QStringLiteral("Ilość")}; break;
    }
    // The amounts as shown, group blanks and all, so 1 000 and more count too.
    qint64 memberSum = 0;
    qint64 total = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ReportRow& row = rows.at(r);
        // The closing row of Skladki is known by this exact text, trailing blank included, so it
        // has to match what the rows carry. It is tested before the other branches so that it is
        // not printed as an ordinary row. The last member has no caption after him, so his sum is
        // written here, and the overall sum comes from total, not from the row.
        if (kind == Skladki && row.value(2) == QStringLiteral("W sumie składek: ")) {
            out.append(QStringLiteral("</table>"));
            out.append(sumLine(memberSum));
            out.append(QStringLiteral("<font size=2><B><div align=right>W sumie składek: ") +
                       text::formatCents(QStringLiteral("# ### ##0.00"), total) + QStringLiteral("</div></b></font>"));
            break;
        }
        if (!row.value(0).isEmpty()) {
            // The first caption has no table in front to close and no sum to write.
            if (r > 0) {
                out.append(QStringLiteral("</table>"));
                if (kind == Skladki) {
                    out.append(sumLine(memberSum));
                    memberSum = 0;
                }
            }
            out.append(QStringLiteral("<div align=left><font size=3><b>") + esc(row.value(0)) +
                       QStringLiteral("</b></font></div>"));
            if (centred)
                out.append(QStringLiteral("<div align=center>"));
            out.append(QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=%1% class=\"b1\">")
                           .arg(centred ? 80 : 100));
            out.append(cellsRow(first, header, other, true));
            continue;
        }
        if (kind == Skladki) {
            // An amount that cannot be read counts as 0 in both sums, though the row still prints
            // its text. Item 3 is the amount, after the caption, type and date.
            const qint64 cents = text::readCents(row.value(3)).value_or(0);
            memberSum += cents;
            total += cents;
        }
        // mid() drops the empty caption item and cuts the row to the number of header columns, so
        // further items are not printed.
        out.append(cellsRow(first, row.mid(1, header.size()), other, false));
    }
    out.append(centred ? QStringLiteral("</table></div><br>") : QStringLiteral("</table><br>"));
}

QString labelRow(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td width=40%><font size=2>") + label +
           QStringLiteral("</font></td><td width=60%><font size=2><b>") + esc(value) +
           QStringLiteral("</b></font></td></tr>");
}

// widths holds six percentages: the first three for the data rows, the last three for the header,
// and at() requires them to be there. Without rows the heading is left out too.
void subTable(QStringList& out, const QString& heading, const QStringList& header, const QList<int>& widths,
              const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return;
    out.append(heading);
    out.append(QStringLiteral("<div align=center><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=70% class=\"b1\">"));
    auto line = [&](const QStringList& values, bool isHeader) {
        QString row = isHeader ? QStringLiteral("<tr bgcolor=\"#CECECE\">") : QStringLiteral("<tr>");
        const QString open = isHeader ? QStringLiteral("<b>") : QString();
        const QString close = isHeader ? QStringLiteral("</b>") : QString();
        for (int i = 0; i < 3; ++i) {
            const QString value = isHeader ? values.value(i) : esc(values.value(i));
            const QString inner = i == 2 ? QStringLiteral("<div align=center>") + value + QStringLiteral("</div>") : value;
            row += QStringLiteral("<td width=%1% class=\"b1\"><font size=2>").arg(widths.at(isHeader ? 3 + i : i)) +
                   open + inner + close + QStringLiteral("</font></td>");
        }
        out.append(row + QStringLiteral("</tr>"));
    };
    line(header, true);
    for (const QStringList& r : rows)
        line(r, false);
    out.append(QStringLiteral("</table>"));
}

void actionLines(QStringList& out, const QList<ReportRow>& rows, QSqlDatabase db, const QString& nip)
{
    for (const ReportRow& row : rows) {
        if (row.value(0).isEmpty())
            continue;
        out.append(QStringLiteral("<div align=left><table border=\"0\" width=60%>"));
        out.append(labelRow(QStringLiteral("Rodzaj akcji:"), row.value(0)));
        out.append(labelRow(QStringLiteral("Lokalizacja:"), row.value(1)));
        out.append(labelRow(QStringLiteral("Adres:"), row.value(2)));
        out.append(labelRow(QStringLiteral("Data-Godz wyjazdu:"), row.value(3)));
        out.append(labelRow(QStringLiteral("Data-Godz przyjazdu:"), row.value(4)));
        out.append(labelRow(QStringLiteral("Czasy:"), row.value(5) + QStringLiteral(" godz, ") + row.value(6) +
                                                          QStringLiteral(" minut")));
        out.append(QStringLiteral("</table></div>"));
        // Item 7 is not printed; it carries the action's id, with which the two calls below fetch
        // its details. A report of 10 actions thus makes 20 such calls.
        const int id = row.value(7).toInt();
        subTable(out,
                 QStringLiteral("<div align=left><b><i><font size=1 color=gray>Uczestnicy akcji - wyjazdu</font></i></b></div>"),
                 {QStringLiteral("Nazwisko Imię"), QStringLiteral("Stanowisko"), QStringLiteral("Urudzony")},
                 {50, 30, 20, 50, 30, 30}, actionMembers(db, nip, id));
        subTable(out,
                 QStringLiteral("<br><div align=left><b><i><font size=1 color=gray>Wykorzystane w akcji sprzęty</font></i></b></div>"),
                 {QStringLiteral("Nazwa sprzetu"), QStringLiteral("Model"), QStringLiteral("Nr rejestracyjny")},
                 {40, 30, 30, 40, 30, 30}, actionEquipment(db, nip, id));
        out.append(QStringLiteral("<HR>"));
    }
}

} // namespace

QStringList reportBody(int kind, const QList<ReportRow>& rows, const QString& title,
                       const std::optional<UnitBlock>& unit, QSqlDatabase db, const QString& nip)
{
    QStringList out;
    // Skladki puts the title above the unit block, the other kinds below it. The block is left out
    // when unit holds no value.
    if (kind == Skladki) {
        titleLine(out, title);
        if (unit)
            unitLines(out, *unit, kind);
    } else {
        if (unit)
            unitLines(out, *unit, kind);
        titleLine(out, title);
    }
    // db and nip are used for Akcje alone; the member kinds are built from rows. A kind outside
    // both branches gets its headings and nothing more.
    if (kind == Akcje)
        actionLines(out, rows, db, nip);
    else if (kind >= Odznaczenia && kind <= Wyposazenie)
        memberLines(out, kind, rows);
    return out;
}

} // namespace vorn::reports
