/*
 * Builds the budget reports as HTML and manages their files. The report builders work on rows
 * already read and return a list of lines, which bajtyRaportu joins into the file's bytes and
 * zapiszRaport writes. Names come from nazwaRaportu both for writing and for deleting, so a new
 * report finds and replaces its predecessors. Account, group and entry texts are escaped on their
 * way into the markup, while the logo data goes in as ready HTML.
 */
#include "budget/reports/raporty.h"

#include "budget/core/dane.h"
#include "budget/core/kwoty.h"
#include "budget/core/znaki.h"
#include "platform/sql/query.h"
#include "platform/text/html.h"
#include "platform/text/numbers.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace vorn::budget {

namespace statements {
// wpisyPodgrupy reads these columns by position, so a change of their order has to be made there
// too. The amount leaves the database as whole grosze: 12.34 arrives as 1234.
const char* const wpisyPodgrupy =
    "SELECT Nr_Ewidencji, Rok_budzet, Jednostka, Faktura, Data_sprzedazy, CAST(Brutto * 100 AS SIGNED), "
    "Sprzedawca, Przeznaczenie FROM Budzet_szcz WHERE Head_ID = :head AND Rok_budzet = :rok AND "
    "Grupa = :grupa AND PGrupa = :pgrupa ORDER BY Nr_Ewidencji";
} // namespace statements

namespace {

const QString crlf = QStringLiteral("\r\n");

QString e(const QString& text)
{
    return text::htmlEscape(text);
}

// An amount stays on one line in every viewer: its groups are joined by no-break spaces, and its
// cell does not wrap (the printer's layout would otherwise break a long number at any digit); the
// cell keeps a little room at its sides, so a cell as wide as its number does not run into the next.
QString kwota(qint64 grosze)
{
    return text::unbrokenNumber(kwotaText(grosze));
}

// Left open on purpose: the callers append the font, the amount and the closing tags. Its width
// repeats that of the amount columns in both header rows.
const QString amountCell = QStringLiteral("<td width=13% class=\"b1\" style=\"white-space:nowrap; padding:0 3px\">");

// Opened here for both reports; each of them closes the table in its last lines.
const QString tableLine = QStringLiteral(
    "<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">");

QString naglowekKonta(const QString& nazwa)
{
    return QStringLiteral("<div align=left><b><h2><font size=2>") + e(nazwa) + QStringLiteral("</font></h2></b></div>");
}

QString dzial(const QString& grupa)
{
    return QStringLiteral("<div align=center><b><h3><I>Dział:&nbsp;") + e(grupa) + QStringLiteral("</I></h3></b></div>");
}

} // namespace

QList<WpisRaportu> wpisyPodgrupy(QSqlDatabase db, int head, const QString& rok, int grupa, int pgrupa)
{
    sql::Query q(db, QString::fromLatin1(statements::wpisyPodgrupy));
    // The year comes as the list's text, and text that is not a number becomes 0.
    q.bind({{QStringLiteral(":head"), head},
            {QStringLiteral(":rok"), rok.trimmed().toInt()},
            {QStringLiteral(":grupa"), grupa},
            {QStringLiteral(":pgrupa"), pgrupa}})
        .exec();
    QList<WpisRaportu> out;
    while (q.next()) {
        WpisRaportu w;
        w.Nr_Ewidencji = q.value(0).toInt();
        w.Rok_budzet = q.value(1).toInt();
        w.Jednostka = q.text(2);
        w.Faktura = q.text(3);
        w.Data_sprzedazy = q.text(4);
        w.Brutto = q.value(5).toLongLong();
        w.Sprzedawca = q.text(6);
        w.Przeznaczenie = q.text(7);
        out.append(w);
    }
    return out;
}

// Leaves html and body open; the last line of each report closes them. The charset declared here
// has to match the encoding that bajtyRaportu gets from text::htmlFileBytes, or Polish letters
// would show wrongly.
QString glowaRaportu(const QString& logoData)
{
    return QStringLiteral("<html>") + crlf +
           QStringLiteral("<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">") +
           crlf +
           QStringLiteral("<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid "
                          "black; border-collapse: collapse;} --></STYLE></HEAD>") +
           crlf +
           QStringLiteral("<body><div align=right><font size=1 color=gray><i>Ardeno Budżet v1.2</i></font></div>") +
           logoData + crlf;
}

// Makes one table row for each plan line, in the order given and without a total. An empty list
// still gives a complete page with the header row alone.
QStringList raportGrupy(const QString& logoData, const QString& nazwa, const QString& grupa,
                        const QList<PozycjaGrupy>& pozycje)
{
    QStringList l;
    // The elements are lines that bajtyRaportu ends with a line break, so one that brings its own
    // break is followed by a blank line in the source.
    l << glowaRaportu(logoData) << naglowekKonta(nazwa) << dzial(grupa) + QStringLiteral("<br>") + crlf << tableLine;
    // The header widths add up to 6 + 42 + 4 * 13 = 100 percent, and the rows below repeat them; a
    // column changed here has to change there as well.
    l << QStringLiteral("<tr bgcolor=\"#CECECE\"><td width=6% class=\"b1\"><font size=2><b><div "
                        "align=center>Klasyfikacja</div></b></font></td><td width=42% class=\"b1\"><font "
                        "size=2><b>&nbsp;Zadanie</b></font></td>")
      << QStringLiteral("<td width=13% class=\"b1\"><font size=2><b><div align=center>Budżet</div></b></font></td><td "
                        "width=13% class=\"b1\"><font size=2><b><div "
                        "align=center>Wykonanie<br>(wydatek)</div></b></font></td>")
      << QStringLiteral("<td width=13% class=\"b1\"><font size=2><b><div align=center>Pozostało</div></b></font></td><td "
                        "width=13% class=\"b1\"><font size=2><b><div align=center>(%) wykonania "
                        "budżetu</div></b></font></td></tr>");
    for (const PozycjaGrupy& p : pozycje) {
        l << QStringLiteral("<tr><td width=6% class=\"b1\"><font size=3><div align=center>&nbsp;") +
                 QString::number(p.PGrupa) + QStringLiteral("</div></font></td>");
        // The characters are converted before escaping, so the conversion works on the stored text
        // and not on HTML entities.
        l << QStringLiteral("<td width=42% class=\"b1\"><font size=2><div align=left>&nbsp;") +
                 e(Zmien_znaki(p.Opis_PGrupa)) + QStringLiteral("</div></font></td>");
        // One colour serves all four figures of the row. A plan of 10000 with 12000 spent leaves
        // -2000 and turns them red; a plan spent to the last grosz leaves 0 and stays black.
        const QString cell = amountCell + QStringLiteral("<font size=2 color=") +
                             (p.figury.saldo < 0 ? QStringLiteral("red") : QStringLiteral("black")) +
                             QStringLiteral("><div align=center>");
        const QString close = QStringLiteral("</div></font></td>");
        // The percent cell comes last and closes the row along with itself, so it does not use the
        // shared ending.
        l << cell + kwota(p.Kwota) + close << cell + kwota(p.figury.wykonano) + close
          << cell + kwota(p.figury.saldo) + close
          << cell + text::unbrokenNumber(liczbaText(p.figury.procent, QStringLiteral("# ### ##0.00")) + QStringLiteral(" %")) +
                 QStringLiteral("</div></font></td></tr>");
    }
    l << QStringLiteral("</table><br>") << QStringLiteral("</body></html>");
    return l;
}

// Same frame as the group report, with a second heading for the subgroup and one row for each
// entry. The entries appear in the order given, which wpisyPodgrupy sets by register number.
QStringList raportPodgrupy(const QString& logoData, const QString& nazwa, const QString& grupa,
                           const QString& podgrupa, const QList<WpisRaportu>& wpisy)
{
    QStringList l;
    l << glowaRaportu(logoData) << naglowekKonta(nazwa) << dzial(grupa) + crlf
      << QStringLiteral("<div align=center><b><h3><I>Podgrupa:&nbsp;") + e(podgrupa) +
             QStringLiteral("</I></h3></b></div><br>") + crlf
      << tableLine;
    l << QStringLiteral("<tr bgcolor=\"#CECECE\"><td width=5% class=\"b1\"><font size=2><b><div align=center>Nr "
                        "ewidencyjny</div></b></font></td>")
      << QStringLiteral("<td width=20% class=\"b1\"><font size=2><b>&nbsp;Jednostka</b></font></td>")
      << QStringLiteral("<td width=11% class=\"b1\"><font size=2><b><div align=center>Faktura</div></b></font></td>")
      << QStringLiteral("<td width=15% class=\"b1\"><font size=2><b><div align=center>Data</div></b></font></td>")
      << QStringLiteral("<td width=13% class=\"b1\"><font size=2><b><div align=center>Kwota "
                        "brutto</div></b></font></td>")
      << QStringLiteral("<td width=20% class=\"b1\"><font size=2><b><div align=center>Sprzedawca</div></b></font></td>")
      << QStringLiteral("<td width=25% class=\"b1\"><font size=2><b><div "
                        "align=center>Przeznaczenie</div></b></font></td></tr>");
    // The first cell joins register number and year with a backslash: entry 17 of 2024 reads
    // 17\2024. The unit and the purpose are repaired before they are escaped, for the same reason
    // as in raportGrupy.
    for (const WpisRaportu& w : wpisy) {
        // The first cell closes as a cell, so the row's cells stay in their columns.
        l << QStringLiteral("<tr><td width=5% class=\"b1\"><font size=2><div align=center>") +
                 QString::number(w.Nr_Ewidencji) + QLatin1Char('\\') + QString::number(w.Rok_budzet) +
                 QStringLiteral("</div></font></td>")
          << QStringLiteral("<td width=20% class=\"b1\"><font size=2>&nbsp;") + e(Popraw_polskie_znaki(w.Jednostka)) +
                 QStringLiteral("</font></td>")
          << QStringLiteral("<td width=11% class=\"b1\"><font size=2><div align=center>") + e(w.Faktura) +
                 QStringLiteral("</div></font></td>")
          << QStringLiteral("<td width=15% class=\"b1\"><font size=2><div align=center>") + e(w.Data_sprzedazy) +
                 QStringLiteral("</div></font></td>")
          << amountCell + QStringLiteral("<font size=2><div align=center>") + kwota(w.Brutto) +
                 QStringLiteral("</div></font></td>")
          << QStringLiteral("<td width=20% class=\"b1\"><font size=2><div align=left>&nbsp;") + e(w.Sprzedawca) +
                 QStringLiteral("</div></font></td>")
          << QStringLiteral("<td width=25% class=\"b1\"><font size=2><div align=left>&nbsp;") +
                 e(Popraw_polskie_znaki(w.Przeznaczenie)) + QStringLiteral("</div></font></td>")
          << QStringLiteral("</tr>");
    }
    l << QStringLiteral("</table>") << QStringLiteral("</body></html>");
    return l;
}

// Every line ends with CR LF, the last one included. The conversion to bytes happens once, over
// the whole text.
QByteArray bajtyRaportu(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + crlf;
    return text::htmlFileBytes(text);
}

QString nazwaRaportu(const QString& prefix, const QString& grupa, const QString& pgrupa, const QString& rok,
                     const QString& ending)
{
    // An empty subgroup drops out together with its underscore: group 3 in 2024 gives
    // Raport_3_2024.doc, with subgroup 5 it gives Raport_3_5_2024.doc.
    QString name = prefix + grupa + QLatin1Char('_');
    if (!pgrupa.isEmpty())
        name += pgrupa + QLatin1Char('_');
    return name + rok + ending;
}

// Tries both prefixes with both endings, four names in all, for exactly this group, subgroup and
// year; reports of other choices stay. A file that is not there is no error, as the result of the
// removal is ignored.
void usunPoprzednieRaporty(const QString& folder, const QString& grupa, const QString& pgrupa, const QString& rok)
{
    const QDir dir(folder);
    for (const QString& prefix : {QStringLiteral("Raport_"), QStringLiteral("1Raport_")})
        for (const QString& ending : {QStringLiteral(".htm"), QStringLiteral(".doc")})
            QFile::remove(dir.filePath(nazwaRaportu(prefix, grupa, pgrupa, rok, ending)));
}

QString zapiszRaport(const QString& folder, const QString& name, const QByteArray& bytes)
{
    // The result is not checked, because a folder that could not be made shows up as a failed open
    // below.
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QSaveFile file(path);
    // The order counts: commit is reached only after a complete write. QSaveFile writes to a
    // temporary file and puts it in place on commit, so a failure at any step leaves an existing
    // file of that name untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("Nie można zapisać pliku %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    return path;
}

QStringList podgrupyRaportu(QSqlDatabase db, int head, int grupa)
{
    // Has to stay the first item and without a code: the report window takes index 0 as all
    // subgroups.
    QStringList out{QStringLiteral("Wszystkie Podgrupy")};
    // The window cuts the code off again at " - ", so the separator must stay the same on both
    // sides. No year comes in, so the list need not be refilled when another year is chosen.
    for (const Podgrupa& p : czytajPodgrupy(db, head, QString(), grupa))
        out << QString::number(p.Kod) + QStringLiteral(" - ") + p.Opis;
    return out;
}

} // namespace vorn::budget
