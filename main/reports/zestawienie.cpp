/*
 * Turns a unit's year into one printable page of HTML tables: actions grouped by kind, the time of
 * members and items, and competitions. The reading functions each run a statement and fill plain
 * structs; summaryPage then works from those structs alone and touches no database. Bound values
 * carry the unit and the year into the SQL. Member and item names are escaped while they are read,
 * the other texts while the page is built, so a change on either side must keep each text escaped
 * exactly once.
 */
#include "main/reports/zestawienie.h"

#include "platform/sql/query.h"
#include "platform/text/html.h"

#include <QHash>
#include <cmath>

namespace vorn::reports {
namespace {

const QString nbsp = QStringLiteral("&nbsp;");

QString esc(const QString& text) { return text::htmlEscape(text); }

// The key under which kinds are compared: " Alarm " and "ALARM" both give "alarm". It serves for
// lookup, and the printed heading keeps its own spelling.
QString fold(const QString& kind) { return kind.trimmed().toCaseFolded(); }

// A header cell: bold, font size 2; every caption but "LP" starts with a non-breaking space.
QString head(const char* width, const QString& caption, const char* align = nullptr)
{
    // The caption goes into the markup as it stands, so a caption holding & or < would have to be
    // escaped by the caller.
    QString content = caption == QLatin1String("LP") ? caption : nbsp + caption;
    if (align)
        content = QStringLiteral("<div align=%1>").arg(QLatin1String(align)) + content + QStringLiteral("</div>");
    return QStringLiteral("<td width=%1 class=\"b1\"><font size=2><b>").arg(QLatin1String(width)) + content +
           QStringLiteral("</b></font></td>");
}

QString number(qsizetype n)
{
    return QStringLiteral("<td class=\"b1\"><font size=2><div align=center>") + QString::number(n) +
           QStringLiteral("</div></font></td>");
}

// The content is inserted as markup, which lets callers pass entities such as &nbsp; but obliges
// them to escape plain text first. The leading non-breaking space keeps a cell with empty content
// from being wholly empty.
QString cell(const QString& content, const char* width = nullptr)
{
    const QString w = width ? QStringLiteral(" width=") + QLatin1String(width) : QString();
    // The width is filled in before the content is joined on, so a "%1" inside a name or an
    // address is printed and not taken for a placeholder.
    return QStringLiteral("<td%1 class=\"b1\"><font size=2>").arg(w) + nbsp + content + QStringLiteral("</font></td>");
}

QString tableStart()
{
    return QStringLiteral("<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">");
}

QString section(const char* title)
{
    return QStringLiteral("<div align=left><b><i><h4>") + QString::fromUtf8(title) + QStringLiteral("</h4></i></b></div>");
}

QString timeText(const SummaryUse& u) { return QStringLiteral("%1 godz, %2 min").arg(u.hours).arg(u.minutes); }

// The departures and their time per member or item of the year, from the rows joined to their action.
QHash<int, SummaryUse> uses(QSqlDatabase db, const QString& nip, const QString& year, bool members)
{
    // The result is keyed by the member's or item's id from column 0. An id without rows in that
    // year has no entry, which listed() turns into zeros.
    sql::Query q(db, summaryUsesStatement(members));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}});
    q.exec();
    QHash<int, SummaryUse> out;
    while (q.next()) {
        SummaryUse u;
        u.count = q.value(1).toInt();
        // Hours and minutes are summed separately in SQL, so the minutes can pass 59 and are
        // carried over here: 3 hours and 130 minutes make 310 minutes, which gives 5 hours and 10
        // minutes.
        const qint64 total = q.value(2).toLongLong() * 60 + q.value(3).toLongLong();
        u.hours = int(total / 60);
        u.minutes = int(total % 60);
        out.insert(q.value(0).toInt(), u);
    }
    return out;
}

// Joins the unit's full list with the year's sums in memory. The statement must return the two
// parts of the name first and the id third, and its row order becomes the order of the printout.
QList<SummaryUse> listed(QSqlDatabase db, const QString& nip, const QString& year, const QString& statement, bool members)
{
    const QHash<int, SummaryUse> sums = uses(db, nip, year, members);
    sql::Query q(db, statement);
    // The list itself does not depend on the year, so only the unit is bound; the year already
    // took effect in the sums.
    q.bind(QStringLiteral(":nip"), nip);
    q.exec();
    QList<SummaryUse> out;
    while (q.next()) {
        // A missing id yields a default SummaryUse, so someone without departures is still listed,
        // with 0 departures and 0 hours, 0 minutes.
        SummaryUse u = sums.value(q.value(2).toInt());
        // Escaped before joining, because the entity between the two parts has to stay markup.
        // useTable writes the name unchanged; escaping it there would print "&nbsp;" as text.
        u.name = esc(q.text(0)) + nbsp + esc(q.text(1));
        out.append(u);
    }
    return out;
}

void useTable(core::Printout& page, const QList<SummaryUse>& rows, const char* title, const QString& nameCaption,
              const QString& timeCaption, const QString& countCaption, bool memberWidths)
{
    // An empty list leaves out the heading as well as the table.
    if (rows.isEmpty())
        return;
    page.add(section(title));
    page.add(tableStart());
    page.add(QStringLiteral("<tr bgcolor=\"#CECECE\">") + head("5%", QStringLiteral("LP")) + head("45%", nameCaption, "left") +
             head("25%", timeCaption, "center") + head("25%", countCaption, "center") + QStringLiteral("</tr>"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SummaryUse& u = rows.at(i);
        page.add(QStringLiteral("<tr>") + number(i + 1) + cell(u.name, memberWidths ? "22%" : nullptr) +
                 cell(timeText(u), memberWidths ? "22%" : nullptr) +
                 cell(QString::number(u.count), memberWidths ? "50%" : nullptr) + QStringLiteral("</tr>"));
    }
    page.add(QStringLiteral("</table><br>"));
}

} // namespace

QString summaryActionsStatement()
{
    // Ordered by kind, so the kinds outside the dictionary come by name, and by day within a kind.
    return QStringLiteral("SELECT Rodzaj_akcji, Lokalizacja, Data_wyjazdu, Godz_wyjazdu, Adres_zdarzenia, Miasto"
                          " FROM Akcje WHERE NIP_ID = :nip AND Rok = :rok ORDER BY Rodzaj_akcji, Data_wyjazdu, id");
}

QString summaryMembersStatement()
{
    return QStringLiteral("SELECT Nazwisko, Imie, id FROM Czlonkowie WHERE NIP_ID = :nip ORDER BY Nazwisko, Imie, id");
}

// The id as last sort key gives items of the same name a fixed order from one printout to the
// next.
QString summaryItemsStatement()
{
    return QStringLiteral("SELECT Nazwa, Model, id FROM Sprzety WHERE NIP_ID = :nip ORDER BY Nazwa, id");
}

QString summaryUsesStatement(bool members)
{
    // The inner join drops rows whose action no longer exists, and it matches the unit as well as
    // the id. The year tested is the one stored on the participant or item row. COALESCE counts an
    // unset time as 0, so such a departure still adds to the count. The table and column names
    // come from the two fixed choices below, never from input.
    return QStringLiteral("SELECT t.%2, COUNT(*), SUM(COALESCE(a.Suma_Godzin, 0)), SUM(COALESCE(a.Suma_Minut, 0))"
                          " FROM %1 t JOIN Akcje a ON a.NIP_ID = t.NIP_ID AND a.id = t.id_akcji"
                          " WHERE t.NIP_ID = :nip AND t.Rok = :rok GROUP BY t.%2")
        .arg(members ? QStringLiteral("Akcje_czlonkowie") : QStringLiteral("Akcje_sprzety"),
             members ? QStringLiteral("id_czlonek") : QStringLiteral("id_sprzet"));
}

QString summaryCompetitionsStatement()
{
    return QStringLiteral("SELECT Data_zawodow, Szczebel, Miasto_zawodow, Miejsce, SUMA_czasow, P_karne"
                          " FROM Zawody WHERE NIP_ID = :nip AND Rok = :rok ORDER BY Data_zawodow, id");
}

// Works in two passes: the rows are first gathered into groups by folded kind, then the groups are
// put out in dictionary order, followed by the leftovers.
QList<SummaryKind> summaryActions(QSqlDatabase db, const QString& nip, const QString& year, const QStringList& dictionaryKinds)
{
    sql::Query q(db, summaryActionsStatement());
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}});
    q.exec();
    QList<SummaryKind> found;
    QHash<QString, qsizetype> byKind;
    while (q.next()) {
        const QString kind = q.text(0).trimmed();
        const QString key = fold(kind);
        auto it = byKind.constFind(key);
        if (it == byKind.constEnd()) {
            // The size before the append is the index of the group about to be added. Indexes stay
            // valid while the list grows, where references into it might not.
            it = byKind.insert(key, found.size());
            found.append({kind, {}});
        }
        // The fields follow SummaryAction's order and not the statement's: day, time, place,
        // address, town are columns 2, 3, 1, 4 and 5.
        found[*it].actions.append({q.text(2), q.text(3), q.text(1), q.text(4), q.text(5)});
    }
    QList<SummaryKind> out;
    // One flag per group, sized once the groups are complete; it marks what the dictionary has
    // already placed.
    QList<bool> taken(found.size(), false);
    for (const QString& kind : dictionaryKinds) {
        const auto it = byKind.constFind(fold(kind));
        // Skips a dictionary kind without actions this year, and a second dictionary entry that
        // folds to the same key, which would print the group twice.
        if (it == byKind.constEnd() || taken[*it])
            continue;
        taken[*it] = true;
        // The dictionary's spelling replaces the one found in the actions.
        out.append({kind, found.at(*it).actions});
    }
    // Leftover groups keep the order in which the query first met them, which is by kind.
    for (qsizetype i = 0; i < found.size(); ++i)
        if (!taken[i])
            out.append(found.at(i));
    return out;
}

QList<SummaryUse> summaryMembers(QSqlDatabase db, const QString& nip, const QString& year)
{
    return listed(db, nip, year, summaryMembersStatement(), true);
}

QList<SummaryUse> summaryItems(QSqlDatabase db, const QString& nip, const QString& year)
{
    return listed(db, nip, year, summaryItemsStatement(), false);
}

QList<SummaryCompetition> summaryCompetitions(QSqlDatabase db, const QString& nip, const QString& year)
{
    sql::Query q(db, summaryCompetitionsStatement());
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}});
    q.exec();
    QList<SummaryCompetition> out;
    // Times and penalties are rounded to the nearest whole number, halves away from zero: 54.5
    // becomes 55. An unset value converts to 0.
    while (q.next())
        out.append({q.text(0), q.text(1), q.text(2), q.text(3), qint64(std::llround(q.value(4).toDouble())),
                     qint64(std::llround(q.value(5).toDouble()))});
    return out;
}

// Sections are added in their printed order, and end() comes after the last of them.
core::Printout summaryPage(const SummaryData& data, const QString& logoData, const QString& unitName, const QString& year)
{
    core::Printout page(logoData);
    page.add(QStringLiteral("<br>"));
    // A name of nothing but spaces counts as missing and gives the general heading.
    if (!unitName.trimmed().isEmpty())
        page.add(QStringLiteral("<div align=center><H3><b><u>Zestawienie z działalności Jednostki: ") + esc(unitName) +
                 QStringLiteral("&nbsp;za rok: ") + esc(year) + QStringLiteral("</u></b></h3></div><br>"));
    else
        page.add(QStringLiteral("<div align=center><H3><b><u>Zestawienie z działalności Jednostki OSP za rok: ") + esc(year) +
                 QStringLiteral("</u></b></h3></div><br>"));

    // This heading is printed even for a year without actions, unlike the three later sections,
    // which disappear when empty.
    page.add(section("Akcje - wyjazdy"));
    page.add(QStringLiteral("<br>"));
    for (const SummaryKind& k : data.actions) {
        page.add(QStringLiteral("<div align=center><H5><b>Rodzaj akcji: ") + esc(k.kind) + QStringLiteral("</b></H5></div>"));
        page.add(tableStart());
        page.add(QStringLiteral("<tr bgcolor=\"#CECECE\">") + head("5%", QStringLiteral("LP")) +
                 head("22%", QStringLiteral("Data godz wyjazdu"), "center") + head("30%", QStringLiteral("Rodzaj akcji")) +
                 head("43%", QStringLiteral("Adres zdarzenia"), "left") + QStringLiteral("</tr>"));
        // Numbering starts again at 1 within each kind.
        for (qsizetype i = 0; i < k.actions.size(); ++i) {
            const SummaryAction& a = k.actions.at(i);
            // The comma appears only with a street address: "Lipowa 3" and "Zalesie" give "Lipowa
            // 3,&nbsp;Zalesie", a blank address just "Zalesie".
            const QString address = a.address.trimmed().isEmpty() ? esc(a.town)
                                                                  : esc(a.address) + QStringLiteral(",&nbsp;") + esc(a.town);
            page.add(QStringLiteral("<tr>") + number(i + 1) + cell(esc(a.date) + nbsp + esc(a.time)) + cell(esc(a.place)) +
                     cell(address) + QStringLiteral("</tr>"));
        }
        page.add(QStringLiteral("</table><br>"));
    }

    useTable(page, data.members, "Ilości - czasy członków OSP", QStringLiteral("Nazwisko Imię"), QStringLiteral("Czas działań"),
             QStringLiteral("Ilości wyjazdów"), true);
    useTable(page, data.items, "Użycie sprzętów - samochodów", QStringLiteral("Nazwa sprzętu"),
             QStringLiteral("Łączny czas pracy"), QStringLiteral("Użyto razy"), false);

    if (!data.competitions.isEmpty()) {
        page.add(section("Współzawodnictwa"));
        page.add(tableStart());
        page.add(QStringLiteral("<tr bgcolor=\"#CECECE\">") + head("5%", QStringLiteral("LP")) + head("10%", QStringLiteral("Data"), "center") +
                 head("40%", QStringLiteral("Miejscowość"), "left") + head("15%", QStringLiteral("Szczebel"), "left") +
                 head("10%", QStringLiteral("Zajęte miejsce"), "left") + head("10%", QStringLiteral("Suma czasów"), "center") +
                 head("10%", QStringLiteral("Punkty karne"), "center") + QStringLiteral("</tr>"));
        for (qsizetype i = 0; i < data.competitions.size(); ++i) {
            const SummaryCompetition& c = data.competitions.at(i);
            page.add(QStringLiteral("<tr>") + number(i + 1) + cell(esc(c.date)) + cell(esc(c.town)) + cell(esc(c.level)) +
                     cell(esc(c.place)) + cell(QString::number(c.times)) + cell(QString::number(c.penalty)) +
                     QStringLiteral("</tr>"));
        }
        page.add(QStringLiteral("</table><br>"));
    }
    page.end();
    return page;
}

} // namespace vorn::reports
