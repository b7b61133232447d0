/*
 * Settles the hours members spent in a unit's actions and lays them out as an HTML page. A
 * SettlementPeriod supplies the text bounds for both statements; settle sums the time per member
 * in SQL, and settlementPage prints the entries, priced by payCents when a rate is given. The rate
 * stays exact on the way: readRate turns typed text into whole units and a scale, and the pay is
 * worked out in integers.
 */
#include "main/reports/rozliczenie.h"

#include "platform/base/appdir.h"
#include "platform/sql/query.h"
#include "platform/text/cp1250.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"
#include "platform/text/numbers.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

namespace vorn::reports {
namespace {

const QString nbsp = QStringLiteral("&nbsp;");
const QString rateFileName = QStringLiteral("roz_kwota.dat");
// Seven whole digits and six decimals.
constexpr double largestRate = 9999999.999999;

QString esc(const QString& text) { return text::htmlEscape(text); }

QString headCell(const char* width, const QString& caption)
{
    return QStringLiteral("<td width=%1 class=\"b1\"><font size=2><b>").arg(QString::fromLatin1(width)) + caption +
           QStringLiteral("</b></font></td>");
}

// Content is taken as ready markup, because callers put in line breaks and hard blanks of their
// own; stored text has to be escaped before it gets here.
QString cell(const QString& content, bool centred)
{
    return QStringLiteral("<td class=\"b1\"><font size=2>") +
           (centred ? QStringLiteral("<div align=center>") + content + QStringLiteral("</div>") : content) +
           QStringLiteral("</font></td>");
}

QString boldCell(const QString& content)
{
    return QStringLiteral("<td class=\"b1\"><font size=2><b><div align=center>") + content +
           QStringLiteral("</div></b></font></td>");
}

} // namespace

QStringList monthNames()
{
    return {QStringLiteral("STYCZEŃ"),  QStringLiteral("LUTY"),     QStringLiteral("MARZEC"),
            QStringLiteral("KWIECIEŃ"), QStringLiteral("MAJ"),      QStringLiteral("CZERWIEC"),
            QStringLiteral("LIPIEC"),   QStringLiteral("SIERPIEŃ"), QStringLiteral("WRZESIEŃ"),
            QStringLiteral("PAŹDZIERNIK"), QStringLiteral("LISTOPAD"), QStringLiteral("GRUDZIEŃ")};
}

// Departure days are "yyyy-mm-dd" texts, so a month is the text range of its days and the statement
// can use the unit's index on departure days.
QString SettlementPeriod::from() const
{
    // The month is padded to two digits because the bounds are compared as text: month 3 of 2026
    // gives 2026-03-01, while an unpadded 3 would sort after 12.
    return month ? QStringLiteral("%1-%2-01").arg(year).arg(monthNo, 2, 10, QLatin1Char('0')) : text::dateText(d1);
}

QString SettlementPeriod::to() const
{
    // Day 31 serves for the shorter months too. 2026-02-31 is no date, but as text it sorts after
    // 2026-02-28 and before 2026-03-01, so the range takes in the whole month and nothing of the
    // next.
    return month ? QStringLiteral("%1-%2-31").arg(year).arg(monthNo, 2, 10, QLatin1Char('0')) : text::dateText(d2);
}

QString SettlementPeriod::caption() const
{
    return month ? monthNames().value(monthNo - 1) + QLatin1Char(' ') + year
                 : text::dateText(d1) + QLatin1Char(' ') + text::dateText(d2);
}

QString settlementKindsStatement()
{
    return QStringLiteral("SELECT Rodzaj_akcji FROM Akcje WHERE NIP_ID = :nip"
                          " AND Data_wyjazdu BETWEEN :d1 AND :d2 ORDER BY Rodzaj_akcji");
}

QStringList settlementKinds(QSqlDatabase db, const QString& nip, const SettlementPeriod& period)
{
    sql::Query q(db, settlementKindsStatement());
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":d1"), period.from()}, {QStringLiteral(":d2"), period.to()}});
    q.exec();
    QStringList kinds;
    while (q.next()) {
        const QString kind = q.text(0).trimmed();
        // The query returns one row per action, so repeats are dropped here, after trimming. The
        // first spelling met stays: "Pożar " followed by "pożar" gives the single entry "Pożar".
        if (!kinds.contains(kind, Qt::CaseInsensitive))
            kinds.append(kind);
    }
    return kinds;
}

// Grouping is by member id, so the other columns need an aggregate: MIN picks one name when a
// member was stored under several. COALESCE counts a missing time as zero. The inner join to
// Czlonkowie leaves out participants without a member row.
QString settlementStatement(int kindCount)
{
    // The sums per member: hours and minutes added in minutes, which folds the same as adding each
    // action and carrying every full 60 minutes.
    QString statement = QStringLiteral(
        "SELECT ac.id_czlonek, MIN(ac.Nazwisko_Imie), COUNT(*), SUM(COALESCE(a.Suma_Godzin, 0)),"
        " SUM(COALESCE(a.Suma_Minut, 0)), MIN(c.data_urodzenia), MIN(c.Imie_ojca)"
        " FROM Akcje a"
        " JOIN Akcje_czlonkowie ac ON ac.NIP_ID = a.NIP_ID AND ac.id_akcji = a.id"
        " JOIN Czlonkowie c ON c.NIP_ID = a.NIP_ID AND c.id = ac.id_czlonek"
        " WHERE a.NIP_ID = :nip AND a.Data_wyjazdu BETWEEN :d1 AND :d2");
    // Below zero no filter is added. The marks run from :k0, so 2 gives ":k0,:k1", and settle
    // binds by the same names. Zero would produce an empty IN list, which settle avoids by
    // returning early.
    if (kindCount >= 0) {
        QStringList marks;
        for (int i = 0; i < kindCount; ++i)
            marks.append(QStringLiteral(":k") + QString::number(i));
        // The collation compares without regard to letter case, as the kinds list folds them.
        statement += QStringLiteral(" AND TRIM(a.Rodzaj_akcji) IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return statement + QStringLiteral(" GROUP BY ac.id_czlonek ORDER BY MIN(ac.Nazwisko_Imie), ac.id_czlonek");
}

QList<SettlementEntry> settle(QSqlDatabase db, const QString& nip, const SettlementPeriod& period,
                              const std::optional<QStringList>& kinds)
{
    // No value for kinds means every kind, an empty list means none chosen: the result is then
    // empty and the database is not asked.
    if (kinds && kinds->isEmpty())
        return {};
    const QString statement = settlementStatement(kinds ? int(kinds->size()) : -1);
    sql::Query q(db, statement);
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":d1"), period.from()}, {QStringLiteral(":d2"), period.to()}});
    if (kinds)
        for (qsizetype i = 0; i < kinds->size(); ++i)
            q.bind(QStringLiteral(":k") + QString::number(i), kinds->at(i).trimmed());
    q.exec();
    QList<SettlementEntry> entries;
    while (q.next()) {
        SettlementEntry e;
        e.memberId = q.value(0).toInt();
        e.name = q.text(1);
        e.count = q.value(2).toInt();
        // Both sums are folded together in 64 bits: 5 hours and 130 minutes are 430 minutes, which
        // become 7 hours 10 minutes. For times that are not negative this keeps minutes in 0..59.
        const qint64 total = q.value(3).toLongLong() * 60 + q.value(4).toLongLong();
        e.hours = int(total / 60);
        e.minutes = int(total % 60);
        e.birth = q.text(5).trimmed();
        e.father = q.text(6).trimmed();
        entries.append(e);
    }
    return entries;
}

// The first failed check is returned, and *rate is written on success alone, so after a problem
// the caller's rate keeps its old value. With a null rate the text is just validated.
RateProblem readRate(const QString& text, Rate* rate)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return RateProblem::Blank;
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:,(\\d*))?$"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return RateProblem::NotNumber;
    const QString whole = m.captured(2);
    const QString decimals = m.captured(3);
    const bool negative = m.captured(1) == QLatin1String("-");
    // Beyond ten million zł an hour the field holds no rate, nor below a millionth of a grosz.
    if ((whole.isEmpty() && decimals.isEmpty()) || whole.size() > 7 || decimals.size() > 6) {
        if (vorn::text::numberFit(false, t, largestRate, QLatin1Char(',')) != text::NumberFit::TooLarge)
            return RateProblem::NotNumber;
        return negative ? RateProblem::NotPositive : RateProblem::TooLarge;
    }
    Rate r;
    // "12,50" becomes units 1250 with scale 2. The limits above cap this at 13 digits, which a
    // qint64 holds, so the conversion cannot overflow.
    r.scale = int(decimals.size());
    r.units = (whole + decimals).toLongLong();
    if (negative)
        r.units = -r.units;
    if (r.units <= 0)
        return RateProblem::NotPositive;
    if (rate)
        *rate = r;
    return RateProblem::None;
}

QString rateTooLargeText()
{
    return vorn::text::tooLargeText(
        QStringLiteral("Dodaj ekwiwalent..."),
        vorn::text::formatNumber(QStringLiteral("# ### ##0.######"), largestRate));
}

// Wide enough for a rate of seven digits and six decimals times any length of time, in grosze.
__extension__ typedef __int128 Wide;

// Pay in grosze is units × total minutes × 100 over 60 × 10^scale, kept as one fraction so that
// only the final division rounds. For 12,50 and 1 h 30 min: 1250 × 90 × 100 = 11250000 over 6000
// gives 1875, that is 18,75 zł.
qint64 payCents(const Rate& rate, int hours, int minutes)
{
    Wide denominator = 60;
    for (int i = 0; i < rate.scale; ++i)
        denominator *= 10;
    const Wide numerator = Wide(rate.units) * (qint64(hours) * 60 + minutes) * 100;
    // Doubling the numerator and adding the denominator adds one half before the cut: 3000 over
    // 6000 becomes 12000 over 12000, so half a grosz gives 1. Integer division cuts towards zero,
    // so a negative amount is rounded by its size and then gets its sign back.
    if (numerator < 0)
        return -qint64((-numerator * 2 + denominator) / (denominator * 2));
    return qint64((numerator * 2 + denominator) / (denominator * 2));
}

core::Printout settlementPage(const QList<SettlementEntry>& entries, const SettlementPage& in)
{
    core::Printout page(in.logoData);
    if (in.unit) {
        page.add(QStringLiteral("<table width=70% border=0>"));
        const char* labels[3] = {"Jednostka:", "Adres:", "Miejscowość:"};
        for (int i = 0; i < 3; ++i)
            page.add(QStringLiteral("<tr><td width=20%><font size=1><b><i>") + QString::fromUtf8(labels[i]) +
                     QStringLiteral("</i></b></font></td><td width=80%><font size=1><b>") + esc(in.unit->value(i)) +
                     QStringLiteral("</b></font></td></tr>"));
        page.add(QStringLiteral("</table><br>"));
    }
    page.add(QStringLiteral("<div align=center><font size=3><b>WYKAZ</b></font></div>"));
    page.add(QStringLiteral("<div align=center><font size=3>ROZLICZENIE PRZEPRACOWANYCH GODZIN W AKCJACH "
                            "RATOWNICZO - GAŚNICZYCH</font></div>"));
    page.add(QStringLiteral("<div align=center><font size=2>W przedziale - <b>") + esc(in.period) +
             QStringLiteral("</b></font></div><br>"));
    page.add(QStringLiteral("<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">"));
    QString header = QStringLiteral("<tr bgcolor=\"#CECECE\">") + headCell("5%", QStringLiteral("LP")) +
                     headCell("20%", QStringLiteral("Nazwisko Imię")) + headCell("10%", QStringLiteral("Imię ojca")) +
                     headCell("10%", QStringLiteral("Data urodzenia")) + headCell("12%", QStringLiteral("Ilość godz, min.")) +
                     headCell("8%", QStringLiteral("Ilość akcji"));
    if (in.rate)
        header += headCell("10%", QStringLiteral("Ekwiwalent"));
    page.add(header + headCell("10%", QStringLiteral("Podpis")) + QStringLiteral("</tr>"));

    qint64 hours = 0, minutes = 0, count = 0, pays = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SettlementEntry& e = entries.at(i);
        QString row = QStringLiteral("<tr>") + cell(QString::number(i + 1), true) + cell(nbsp + esc(e.name), false) +
                      cell(nbsp + esc(e.father), false) + cell(esc(e.birth), true) +
                      cell(QStringLiteral(" godz: %1<br>min: %2").arg(e.hours).arg(e.minutes), true) +
                      cell(QString::number(e.count), true);
        if (in.rate) {
            const qint64 pay = payCents(*in.rate, e.hours, e.minutes);
            // The total adds amounts already rounded, so it agrees with the figures printed above
            // it: three pays of half a grosz show 1 each and add up to 3, where rounding their sum
            // once would give 2.
            pays += pay;
            row += cell(text::formatCents(QStringLiteral("## ##0.00"), pay) + QStringLiteral(" zł"), true);
        }
        page.add(row + cell(QString(), false) + QStringLiteral("</tr>"));
        hours += e.hours;
        minutes += e.minutes;
        count += e.count;
    }
    if (in.summary) {
        // The rows hold carried minutes, but their sum may pass 59 again: 2 h 50 min and 1 h 40
        // min add up to 3 h 90 min and print as 4 h 30 min.
        hours += minutes / 60;
        minutes %= 60;
        QString row = QStringLiteral("<tr><td colspan=4 class=\"b1\"><font size=2><div align=right><i>Podsumowanie:</i>"
                                     "</div></font></td>") +
                      boldCell(QStringLiteral("%1 godz<br>%2 min").arg(hours).arg(minutes)) + boldCell(QString::number(count));
        if (in.rate)
            row += boldCell(text::formatCents(QStringLiteral("# ### ##0.00"), pays));
        page.add(row + QStringLiteral("</tr>"));
    }
    page.add(QStringLiteral("</table>"));
    if (!in.comment.isEmpty()) {
        // Escaping comes first; done afterwards it would turn the inserted line break tags into
        // visible text. The pair of carriage return and line feed is replaced before the single
        // feed, which would otherwise leave the carriage returns behind.
        QString comment = esc(in.comment.trimmed());
        comment.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        comment.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        page.add(QStringLiteral("<br><div align=left><font size=2><i>Uwagi</i></font></div>"));
        page.add(QStringLiteral("<div align=left><font size=2>") + comment + QStringLiteral("</font></div>"));
    }
    page.add(QStringLiteral("<br><br>"));
    page.add(QStringLiteral("<div align=left><font size=1>") + QString(94, QLatin1Char('.')) + QStringLiteral("</font></div>"));
    page.add(QStringLiteral("<div align=left><font size=1><i>") + nbsp.repeated(25) +
             QStringLiteral("Zestawienie sporządził(a)</i></font></div>"));
    page.add(QStringLiteral("</body></html>"));
    return page;
}

QString readRateFile()
{
    QFile f(programPath(rateFileName));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = vorn::text::fromWindows1250(f.readAll());
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

void writeRateFile(const QString& rate)
{
    // QSaveFile writes to a temporary file and replaces the old one at commit, so a failed open,
    // write or commit leaves the former rate in place and ends in the exception.
    QSaveFile f(programPath(rateFileName));
    const QByteArray bytes = vorn::text::txtFileBytes(rate.trimmed() + QLatin1Char('\n'));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(QStringLiteral("Nie można zapisać pliku %1: %2")
                                     .arg(rateFileName, f.errorString())
                                     .toStdString());
}

} // namespace vorn::reports
