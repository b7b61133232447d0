/*
 * Builds the rows, column layouts and titles of six kinds of report from a unit's database
 * records. reportRows picks the builder by kind: one shared query form for the four member lists,
 * a member-by-type grid for training levels, and a merged listing of actions with their people and
 * equipment. The functions in statements produce SQL whose column order the builders read by
 * index, so the two must change together. Cells must likewise match reportColumns in number and
 * order. The remaining functions read the years, members and action details that windows offer for
 * choice.
 */
#include "main/reports/raporty.h"

#include "platform/sql/query.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"

#include <QHash>

namespace vorn::reports {
namespace {

using listtools::ListColumn;
using Align = ListColumn::Align;

// The member lists of kinds 1 to 4: table, date column and the two or three shown columns.
struct MemberTable
{
    const char* table;
    // Used both for the period condition and for ordering the rows within a member.
    const char* date;
    // The "t." prefix is the alias that statements::memberReport gives the table.
    const char* columns; // as selected, after the member's id and name
};

// Indexed by kind - 1, so the order of the entries follows the kinds.
const MemberTable memberTables[4] = {
    {"Czlonek_Odznaczenia", "Data_odznaczenia", "t.Typ_odznaczenia, t.Data_odznaczenia"},
    {"Czlonek_Szkolenia", "Data_szkolenia", "t.Typ_szkolenia, t.Wynik, t.Data_szkolenia"},
    {"Czlonek_Skladki", "Data_skladki", "t.Typ, t.Data_skladki, t.Kwota"},
    {"Czlonek_Wyposazenie", "Data_pobrania", "t.Nazwa, t.Data_pobrania, t.Ilosc"},
};

// The year or the period on `alias`'s date column, with their bound values.
QString periodCondition(bool wholeYear, const QString& alias, const QString& dateColumn)
{
    // BETWEEN includes both end days. The year form tests the stored Rok column and not the date.
    return wholeYear ? alias + QStringLiteral(".Rok = :rok")
                            : alias + QLatin1Char('.') + dateColumn + QStringLiteral(" BETWEEN :d1 AND :d2");
}

// Must be given the same wholeYear that built the statement, since it binds either :rok or the
// pair :d1 and :d2.
void bindPeriod(sql::Query& q, const ReportChoice& choice)
{
    if (choice.wholeYear)
        q.bind(QStringLiteral(":rok"), choice.year);
    else
        q.bind({{QStringLiteral(":d1"), text::dateText(choice.d1)}, {QStringLiteral(":d2"), text::dateText(choice.d2)}});
}

// Lists kinds 1 to 4 as a heading row for each member followed by that member's records. Two
// records of member 7 and one of member 9 give five rows: heading, two records, heading, one
// record; contributions add a sixth with the total. Grouping compares neighbouring rows only, so
// it depends on the statement ordering by member id.
QList<ReportRow> memberReport(QSqlDatabase db, const QString& nip, const ReportChoice& choice)
{
    const QString statement = statements::memberReport(choice.kind, choice.wholeYear, int(choice.members.size()));
    sql::Query q(db, statement);
    q.bind(QStringLiteral(":nip"), nip);
    bindPeriod(q, choice);
    // The marks :m0, :m1 and so on are numbered from zero here and in statements::memberReport
    // alike.
    for (qsizetype i = 0; i < choice.members.size(); ++i)
        q.bind(QStringLiteral(":m") + QString::number(i), choice.members.at(i));
    q.exec();

    // Number of blank cells after the name in a heading row; with the name they fill all columns
    // of the kind.
    const int details = choice.kind == Odznaczenia ? 2 : 3;
    QList<ReportRow> rows;
    qint64 sum = 0;
    int previous = 0;
    bool first = true;
    while (q.next()) {
        const int member = q.value(0).toInt();
        // A group per member id, so namesakes stay apart.
        if (first || member != previous) {
            // The flag gives the first record its heading even if its member id equals the initial
            // 0 of previous.
            first = false;
            previous = member;
            ReportRow group{q.text(1) + QLatin1Char(' ') + q.text(2)};
            for (int i = 0; i < details; ++i)
                group.append(QString());
            rows.append(group);
        }
        // The name cell stays blank under the heading. Columns 0 to 2 of the query are the id and
        // name, so the details start at 3.
        ReportRow row{QString(), q.text(3), q.text(4)};
        if (choice.kind == Szkolenia)
            row.append(q.text(5));
        else if (choice.kind == Skladki) {
            // An amount that cannot be read counts as 0 and is shown as such. Adding whole cents
            // keeps the total exact: 1010 and 20 make 1030.
            const qint64 cents = text::readCents(q.text(5)).value_or(0);
            sum += cents;
            row.append(text::formatCents(QStringLiteral("# ##0.00"), cents));
        } else if (choice.kind == Wyposazenie)
            row.append(QString::number(q.value(5).toInt()));
        rows.append(row);
    }
    // An empty result stays empty, with no total row, so it can still be recognised as having no
    // data.
    if (choice.kind == Skladki && !rows.isEmpty())
        rows.append({QString(), QString(), QStringLiteral("W sumie składek: "),
                     text::formatCents(QStringLiteral("### ##0.00"), sum)});
    return rows;
}

// Gives each member of the unit a row of 13 cells: the name and one cell for each of 12 training
// types. Results are first collected by member id, then laid out in the order of the member query,
// so members without training appear too.
QList<ReportRow> trainingLevel(QSqlDatabase db, const QString& nip)
{
    // Every training of the unit at once, the first row of a type standing for it.
    QHash<int, QStringList> cells;
    sql::Query t(db, statements::unitTrainings());
    t.bind(QStringLiteral(":nip"), nip).exec();
    while (t.next()) {
        const int type = t.value(1).toInt();
        // The type is used directly as an index into the 12 cells, so values outside 0 to 11 are
        // skipped.
        if (type < 0 || type > 11)
            continue;
        // The reference is used only within this pass; a later insertion into the hash may move
        // the entries.
        QStringList& member = cells[t.value(0).toInt()];
        if (member.isEmpty())
            member = QStringList(12, QString());
        // A filled cell means an earlier row of this type was already taken. With rows of one type
        // in id order reading blank and then "5", the cell gets "X" and keeps it.
        if (!member.at(type).isEmpty())
            continue;
        const QString wynik = t.text(2);
        // A training without a recorded result still has to show, and the non-empty mark also
        // blocks later rows of the type.
        member[type] = wynik.trimmed().isEmpty() ? QStringLiteral("X") : wynik;
    }

    QList<ReportRow> rows;
    sql::Query q(db, statements::trainedMembers());
    q.bind(QStringLiteral(":nip"), nip).exec();
    while (q.next()) {
        ReportRow row{q.text(1) + QLatin1Char(' ') + q.text(2)};
        const QStringList member = cells.value(q.value(0).toInt());
        // Appending the list adds its 12 texts as separate cells.
        row.append(member.isEmpty() ? QStringList(12, QString()) : member);
        rows.append(row);
    }
    return rows;
}

// Fills a row with blank cells up to the size, 8 being the column count of the actions report;
// longer rows pass unchanged.
ReportRow padded(QStringList texts, int size = 8)
{
    while (texts.size() < size)
        texts.append(QString());
    return texts;
}

// The period's participants or equipment of the unit's actions, by action id, in their order.
QHash<int, QList<QStringList>> byAction(QSqlDatabase db, const QString& statement, const QString& nip,
                                        const ReportChoice& choice)
{
    sql::Query q(db, statement);
    q.bind(QStringLiteral(":nip"), nip);
    bindPeriod(q, choice);
    q.exec();
    QHash<int, QList<QStringList>> rows;
    // The first column is the action id and serves as the key; appending keeps the statement's
    // order within an action.
    while (q.next())
        rows[q.value(0).toInt()].append({q.text(1), q.text(2), q.text(3)});
    return rows;
}

// Joins actions, participants and equipment in memory. All three statements filter by the same
// action period, so the hashes hold the details of the listed actions, and an action without any
// simply finds an empty list. Chosen members play no part in this report.
QList<ReportRow> actionsReport(QSqlDatabase db, const QString& nip, const ReportChoice& choice)
{
    // Three statements for the whole period, not two more for each action.
    const QHash<int, QList<QStringList>> participants =
        byAction(db, statements::periodMembers(choice.wholeYear), nip, choice);
    const QHash<int, QList<QStringList>> equipment =
        byAction(db, statements::periodEquipment(choice.wholeYear), nip, choice);
    sql::Query q(db, statements::actions(choice.wholeYear));
    q.bind(QStringLiteral(":nip"), nip);
    bindPeriod(q, choice);
    q.exec();
    const QString rule(28, QLatin1Char('-'));
    QList<ReportRow> rows;
    bool first = true;
    while (q.next()) {
        // The rule goes in front of each action but the first, so it separates blocks and none
        // trails at the end.
        if (!first)
            rows.append(padded({QString(), rule, rule}));
        first = false;
        const int id = q.value(0).toInt();
        // The main row has 8 cells: three texts, departure and arrival each joined from date and
        // time, hours, minutes and finally the action id.
        rows.append({q.text(1), q.text(2), q.text(3), q.text(4) + QStringLiteral(",  ") + q.text(5),
                     q.text(6) + QStringLiteral(",  ") + q.text(7), QString::number(q.value(8).toInt()),
                     QString::number(q.value(9).toInt()), QString::number(id)});
        const QList<QStringList> people = participants.value(id);
        if (!people.isEmpty())
            rows.append(padded({QString(), QStringLiteral("Uczestnicy akcji")}));
        // Two blank cells indent the three details under the section caption, and padding brings
        // the 5 cells to 8.
        for (const QStringList& p : people)
            rows.append(padded(QStringList{QString(), QString()} + p));
        const QList<QStringList> items = equipment.value(id);
        if (!items.isEmpty())
            rows.append(padded({QString(), QStringLiteral("Wykorzystane sprzęty")}));
        for (const QStringList& s : items)
            rows.append(padded(QStringList{QString(), QString()} + s));
    }
    return rows;
}

// Shared by actionMembers and actionEquipment; it expects a statement that selects at least three
// columns and takes both :nip and :akcja.
QList<QStringList> threeColumns(QSqlDatabase db, const QString& statement, const QString& nip, int actionId)
{
    sql::Query q(db, statement);
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":akcja"), actionId}}).exec();
    QList<QStringList> rows;
    while (q.next())
        rows.append({q.text(0), q.text(1), q.text(2)});
    return rows;
}

} // namespace

namespace statements {

// Composes the query for kinds 1 to 4. Table and column names come from the fixed table above,
// while values are left as marks to bind. Three chosen members add "IN (:m0,:m1,:m2)".
QString memberReport(int kind, bool wholeYear, int chosen)
{
    // Keeps kind - 1 within the four entries; another kind gives an empty statement.
    if (kind < Odznaczenia || kind > Wyposazenie)
        return {};
    const MemberTable& t = memberTables[kind - 1];
    // Rows of a removed member have no name to stand under: the join leaves them out.
    QString statement = QStringLiteral("SELECT t.id_czlonek, TRIM(c.Nazwisko), TRIM(c.Imie), ") +
                        QString::fromLatin1(t.columns) + QStringLiteral(" FROM ") + QString::fromLatin1(t.table) +
                        QStringLiteral(" t JOIN Czlonkowie c ON c.id = t.id_czlonek AND c.NIP_ID = t.NIP_ID"
                                       " WHERE t.NIP_ID = :nip AND ") +
                        periodCondition(wholeYear, QStringLiteral("t"), QString::fromLatin1(t.date));
    // No chosen members means everyone, so the condition is left out.
    if (chosen > 0) {
        QStringList marks;
        for (int i = 0; i < chosen; ++i)
            marks.append(QStringLiteral(":m") + QString::number(i));
        statement += QStringLiteral(" AND t.id_czlonek IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Member id must come first, as the heading rows are made by comparing neighbours; the record
    // id settles equal dates.
    return statement + QStringLiteral(" ORDER BY t.id_czlonek, t.") + QString::fromLatin1(t.date) + QStringLiteral(", t.id");
}

QString unitTrainings()
{
    // The final id decides which row comes first for a type, and trainingLevel keeps that one.
    return QStringLiteral("SELECT id_czlonek, id_typ_szkolenia, Wynik FROM Czlonek_Szkolenia"
                          " WHERE NIP_ID = :nip ORDER BY id_czlonek, id_typ_szkolenia, id");
}

QString trainedMembers()
{
    return QStringLiteral("SELECT id, Nazwisko, Imie FROM Czlonkowie WHERE NIP_ID = :nip ORDER BY Nazwisko, Imie, id");
}

// Selects by departure date or year. actionsReport reads these ten columns by position.
QString actions(bool wholeYear)
{
    return QStringLiteral("SELECT a.id, a.Rodzaj_akcji, a.Lokalizacja, a.Adres_zdarzenia, a.Data_wyjazdu,"
                          " a.Godz_wyjazdu, a.Data_przyjazdu, a.Godz_przyjazdu, a.Suma_Godzin, a.Suma_Minut"
                          " FROM Akcje a WHERE a.NIP_ID = :nip AND ") +
           periodCondition(wholeYear, QStringLiteral("a"), QStringLiteral("Data_wyjazdu")) +
           QStringLiteral(" ORDER BY a.id");
}

// The period is tested on the joined action, because it is the action's departure that decides and
// not anything in the participant's row.
QString periodMembers(bool wholeYear)
{
    return QStringLiteral("SELECT m.id_akcji, m.Nazwisko_Imie, m.Funkcja, m.Urodzony FROM Akcje_czlonkowie m"
                          " JOIN Akcje a ON a.id = m.id_akcji AND a.NIP_ID = m.NIP_ID WHERE m.NIP_ID = :nip AND ") +
           periodCondition(wholeYear, QStringLiteral("a"), QStringLiteral("Data_wyjazdu")) +
           QStringLiteral(" ORDER BY m.id_akcji, m.id");
}

QString periodEquipment(bool wholeYear)
{
    return QStringLiteral("SELECT s.id_akcji, s.Nazwa, s.Model, s.Nr_rejestracyjny FROM Akcje_sprzety s"
                          " JOIN Akcje a ON a.id = s.id_akcji AND a.NIP_ID = s.NIP_ID WHERE s.NIP_ID = :nip AND ") +
           periodCondition(wholeYear, QStringLiteral("a"), QStringLiteral("Data_wyjazdu")) +
           QStringLiteral(" ORDER BY s.id_akcji, s.id");
}

QString actionMembers()
{
    return QStringLiteral("SELECT Nazwisko_Imie, Funkcja, Urodzony FROM Akcje_czlonkowie"
                          " WHERE NIP_ID = :nip AND id_akcji = :akcja ORDER BY id");
}

QString actionEquipment()
{
    return QStringLiteral("SELECT Nazwa, Model, Nr_rejestracyjny FROM Akcje_sprzety"
                          " WHERE NIP_ID = :nip AND id_akcji = :akcja ORDER BY id");
}

// Follows the order of the archive entries and does not filter repeats; the yearly summary dialog
// removes duplicates and sorts for itself.
QString unitYears() { return QStringLiteral("SELECT Rok FROM Archiwa WHERE NIP_ID = :nip ORDER BY id"); }

QString membersToChoose()
{
    return QStringLiteral("SELECT id, Nazwisko, Imie FROM Czlonkowie WHERE NIP_ID = :nip ORDER BY Nazwisko, Imie");
}

} // namespace statements

QList<listtools::ListColumn> reportColumns(int kind)
{
    const QString name = QStringLiteral("Nazwisko Imię");
    switch (kind) {
    case Odznaczenia:
        return {{name, Align::Left, 220}, {QStringLiteral("Typ odzaczenia"), Align::Left, 200},
                {QStringLiteral("Data odznaczenia"), Align::Center, 110}};
    case Szkolenia:
        return {{name, Align::Left, 220}, {QStringLiteral("Typ szkolenia"), Align::Left, 200},
                {QStringLiteral("Wynik"), Align::Center, 100}, {QStringLiteral("Data szkolenia"), Align::Center, 90}};
    case Skladki:
        return {{name, Align::Left, 220}, {QStringLiteral("Typ składki"), Align::Left, 150},
                {QStringLiteral("Data składki"), Align::Center, 110}, {QStringLiteral("Kwota"), Align::Right, 120}};
    case Wyposazenie:
        return {{name, Align::Left, 220}, {QStringLiteral("Przedmiot"), Align::Left, 150},
                {QStringLiteral("Data pobrania"), Align::Center, 110}, {QStringLiteral("Ilość"), Align::Right, 120}};
    case Wyszkolenie: {
        // The position is the training type: type 0 falls under "Podstawowy I" and type 11 under
        // "ODO", one column to the right because the name comes first. Reordering the captions
        // would mislabel the results.
        const std::pair<const char*, int> types[12] = {
            {"Podstawowy I", 100}, {"Podstawowy II", 100}, {"Dowódcy", 80}, {"Naczelnicy", 80},
            {"Kierowców, konserwatorów", 140}, {"Medyczne", 70}, {"Ratownictwo", 80}, {"Kier. ruchem", 80},
            {"Przeciwpowodziowe", 110}, {"Współdziałanie (teoretyczne)", 155}, {"Współdziałanie (praktyczne)", 150},
            {"ODO", 50}};
        QList<ListColumn> columns{{name, Align::Left, 200}};
        for (const auto& [caption, width] : types)
            columns.append({QString::fromUtf8(caption), Align::Center, width});
        return columns;
    }
    case Akcje:
        // The eighth column has no caption and zero width; it holds the action id that
        // actionsReport puts last in a main row.
        return {{QStringLiteral("Rodzaj akcji"), Align::Left, 150}, {QStringLiteral("Lokalizacja"), Align::Left, 150},
                {QStringLiteral("Adres"), Align::Left, 150}, {QStringLiteral("Data-Godz wyjazdu"), Align::Left, 130},
                {QStringLiteral("Data-Godz przyjazdu"), Align::Left, 130}, {QStringLiteral("Godz"), Align::Center, 50},
                {QStringLiteral("Minut"), Align::Center, 50}, {QString(), Align::Left, 0}};
    default:
        return {};
    }
}

QString yearCaption(const QString& year)
{
    return QStringLiteral("Cały rok: ") + year;
}

QString reportTitle(const ReportChoice& c, const QDate& today)
{
    // Training level has no period, so the title carries the given day instead.
    if (c.kind == Wyszkolenie)
        return QStringLiteral("Stan wyszkolenia Jednostki OSP na dzień: ") + text::dateText(today);
    struct Titles
    {
        const char* year;
        const char* period;
    };
    // Also indexed by kind - 1. The blank fifth pair only keeps the place of the training level,
    // which has returned already.
    const Titles titles[6] = {{"Odznaczenia za okres: ", "Lista odznaczeń za okres od: "},
                              {"Szkolenia za okres: ", "Lista szkoleń za okres od: "},
                              {"Składki za okres: ", "Lista składek za okres od: "},
                              {"Wyposarzenie za okres: ", "Lista wyposarzenia za okres od: "},
                              {"", ""},
                              {"Akcje za okres: ", "Akcje za okres od: "}};
    if (c.kind < 1 || c.kind > 6)
        return {};
    const Titles& t = titles[c.kind - 1];
    // For actions and the year 2020 this reads "Akcje za okres: Cały rok: 2020".
    QString title = c.wholeYear ? QString::fromUtf8(t.year) + yearCaption(c.year)
                                : QString::fromUtf8(t.period) + text::dateText(c.d1) + QStringLiteral(" do: ") +
                                      text::dateText(c.d2);
    // Actions are left out because their rows ignore the member choice.
    if (c.kind != Akcje && !c.members.isEmpty())
        title += QStringLiteral(" - wybrani członkowie");
    return title;
}

QList<ReportRow> reportRows(QSqlDatabase db, const QString& nip, const ReportChoice& choice)
{
    // Relies on the four member kinds being consecutive; a kind that matches none of the branches
    // gives no rows.
    if (choice.kind >= Odznaczenia && choice.kind <= Wyposazenie)
        return memberReport(db, nip, choice);
    if (choice.kind == Wyszkolenie)
        return trainingLevel(db, nip);
    if (choice.kind == Akcje)
        return actionsReport(db, nip, choice);
    return {};
}

QStringList unitYears(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, statements::unitYears());
    q.bind(QStringLiteral(":nip"), nip).exec();
    QStringList years;
    while (q.next())
        years.append(q.text(0));
    return years;
}

QList<ListedMember> membersToChoose(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, statements::membersToChoose());
    q.bind(QStringLiteral(":nip"), nip).exec();
    QList<ListedMember> members;
    // The id travels with the name, so a choice can go back into ReportChoice::members even
    // between namesakes.
    while (q.next())
        members.append({q.value(0).toInt(), q.text(1) + QLatin1Char(' ') + q.text(2)});
    return members;
}

QList<QStringList> actionMembers(QSqlDatabase db, const QString& nip, int actionId)
{
    return threeColumns(db, statements::actionMembers(), nip, actionId);
}

QList<QStringList> actionEquipment(QSqlDatabase db, const QString& nip, int actionId)
{
    return threeColumns(db, statements::actionEquipment(), nip, actionId);
}

} // namespace vorn::reports
