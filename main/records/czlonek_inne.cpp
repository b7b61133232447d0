/*
 * Reads, checks and writes the four lists kept beside a member: equipment, trainings, decorations
 * and dues. They share one record type and one set of functions; a small table of names supplies
 * their SQL, and switches add what a single list has of its own. Going in, an entry is turned into
 * its stored form, then into column values, then into an INSERT or an UPDATE; the checks are a
 * separate step that the caller runs first, as the writes do not repeat them. Money is held as
 * whole grosze, and each statement is bound to the unit through NIP_ID.
 */
#include "main/records/czlonek_inne.h"

#include "main/core/notatki.h"
#include "platform/sql/changes.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"

#include <QRegularExpression>
#include <limits>

namespace vorn::records {
namespace {

// Per table: its name, its name and date columns, and the own columns the reads give.
struct Table
{
    // These names are pasted into the SQL text and not bound as values, so they have to stay fixed
    // literals and never come from input.
    const char* name;
    const char* nameColumn;
    const char* dateColumn;
    const char* ownColumns; // besides id, the name, the date and Uwagi
};

// The enum's value is the index into the array, so its entries must stand in the order of the
// SubList enumerators; a new list needs its entry at the matching position.
const Table& table(SubList which)
{
    static const Table tables[] = {
        {"Czlonek_Wyposazenie", "Nazwa", "Data_pobrania", "Ilosc"},
        {"Czlonek_Szkolenia", "Typ_szkolenia", "Data_szkolenia", "Wynik, id_typ_szkolenia"},
        {"Czlonek_Odznaczenia", "Typ_odznaczenia", "Data_odznaczenia", nullptr},
        // The amount as its decimal text, so no binary fraction stands between it and the grosze.
        {"Czlonek_Skladki", "Typ", "Data_skladki", "CAST(Kwota AS CHAR) AS Kwota"},
    };
    return tables[static_cast<int>(which)];
}

// Trimming in one place makes the number conversion and the digit test of checkSubEntry judge the
// same text.
QString wholeNumberText(const QString& text)
{
    return text.trimmed();
}

// Gives nothing for an empty text, for "12a" and also for a number beyond the range of int: " 12 "
// gives 12, "3000000000" gives nothing.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = wholeNumberText(text).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// The comparison is exact, so "01" or " 1" belongs to no list, and the caller has to handle the
// empty answer.
std::optional<SubList> subListOf(const QString& typ_inne)
{
    if (typ_inne == QLatin1String("0"))
        return SubList::Wyposazenie;
    if (typ_inne == QLatin1String("1"))
        return SubList::Szkolenia;
    if (typ_inne == QLatin1String("2"))
        return SubList::Odznaczenia;
    if (typ_inne == QLatin1String("3"))
        return SubList::Skladki;
    return std::nullopt;
}

QString tableOf(SubList which)
{
    return QString::fromLatin1(table(which).name);
}

namespace {

// Used by the list read and by the read of one row, so recordOf finds the columns it asks for in
// either. The trainings give "id, Typ_szkolenia, Data_szkolenia, Uwagi, Wynik, id_typ_szkolenia".
QString readColumns(SubList which)
{
    const Table& t = table(which);
    QString columns = QStringLiteral("id, %1, %2, Uwagi").arg(QLatin1String(t.nameColumn), QLatin1String(t.dateColumn));
    if (t.ownColumns)
        columns += QStringLiteral(", ") + QLatin1String(t.ownColumns);
    return columns;
}

// The query must already stand on a row. Fields that the list does not have keep the defaults of
// SubRecord.
SubRecord recordOf(const sql::Query& q, SubList which)
{
    const Table& t = table(which);
    SubRecord r;
    r.id = q.toInt(QStringLiteral("id"));
    r.nazwa = q.text(QLatin1String(t.nameColumn));
    r.data = q.text(QLatin1String(t.dateColumn));
    r.uwagi = q.text(QStringLiteral("Uwagi"));
    switch (which) {
    case SubList::Wyposazenie:
        r.ilosc = q.toInt(QStringLiteral("Ilosc"));
        break;
    case SubList::Szkolenia:
        r.wynik = q.text(QStringLiteral("Wynik"));
        r.id_typ_szkolenia = q.toInt(QStringLiteral("id_typ_szkolenia"));
        break;
    case SubList::Odznaczenia:
        break;
    case SubList::Skladki:
        // The decimal text turns into grosze, "12.50" into 1250. An amount that cannot be read
        // counts as 0, so one bad row does not stop the whole list from loading.
        r.kwota = text::readCents(q.text(QStringLiteral("Kwota"))).value_or(0);
        break;
    }
    return r;
}

} // namespace

QString subListStatement(SubList which, SubListOrder order)
{
    const Table& t = table(which);
    const QString columns = readColumns(which);
    // Rows of one day keep the order they were written in.
    const QString orderBy = which == SubList::Szkolenia && order == SubListOrder::Tab
                                ? QStringLiteral("id")
                                : QLatin1String(t.dateColumn) + QStringLiteral(", id");
    return QStringLiteral("SELECT %1 FROM %2 WHERE NIP_ID = :nip AND id_czlonek = :id ORDER BY %3")
        .arg(columns, QLatin1String(t.name), orderBy);
}

QList<SubRecord> readSubList(QSqlDatabase db, const QString& nip, int memberId, SubList which,
                             SubListOrder order)
{
    sql::Query q(db, subListStatement(which, order));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), memberId}}).exec();
    QList<SubRecord> out;
    while (q.next())
        out.append(recordOf(q, which));
    return out;
}

// Finds the row by its own id within the unit, without asking for the member. An empty answer
// means that the unit has no such row, for example because it was deleted meanwhile.
std::optional<SubRecord> readSubRow(QSqlDatabase db, const QString& nip, int rowId, SubList which)
{
    sql::Query q(db, QStringLiteral("SELECT %1 FROM %2 WHERE NIP_ID = :nip AND id = :rowId")
                         .arg(readColumns(which), tableOf(which)));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":rowId"), rowId}}).exec();
    if (!q.next())
        return std::nullopt;
    return recordOf(q, which);
}

// The columns are matched by position with the texts of subListCells and with subListDateColumn,
// so the three have to change together.
QList<SubListColumn> subListColumns(SubList which)
{
    switch (which) {
    case SubList::Wyposazenie:
        return {{QStringLiteral("Nazwa"), 250},
                {QStringLiteral("Data pobrania"), 120},
                {QStringLiteral("Ilość"), 90, Qt::AlignRight},
                {QStringLiteral("Uwagi"), 150}};
    case SubList::Szkolenia:
        return {{QStringLiteral("Nazwa szkolenia"), 250},
                {QStringLiteral("Wynik"), 100, Qt::AlignHCenter},
                {QStringLiteral("Data szkolenia"), 120},
                {QStringLiteral("Uwagi"), 250}};
    case SubList::Odznaczenia:
        return {{QStringLiteral("Typ odznaczenia"), 250},
                {QStringLiteral("Data odznaczenia"), 120},
                {QStringLiteral("Uwagi"), 250}};
    case SubList::Skladki:
        break;
    }
    return {{QStringLiteral("Typ składki"), 250},
            {QStringLiteral("Data składki"), 120},
            {QStringLiteral("Kwota"), 100, Qt::AlignRight},
            {QStringLiteral("Uwagi"), 150}};
}

QStringList subListCells(SubList which, const SubRecord& r)
{
    switch (which) {
    case SubList::Wyposazenie:
        return {r.nazwa, r.data, QString::number(r.ilosc), r.uwagi};
    case SubList::Szkolenia:
        return {r.nazwa, r.wynik, r.data, r.uwagi};
    case SubList::Odznaczenia:
        return {r.nazwa, r.data, r.uwagi};
    case SubList::Skladki:
        break;
    }
    return {r.nazwa, r.data, amountText(r.kwota), r.uwagi};
}

// The trainings show their result before the date, which moves the date from position 1 to 2.
int subListDateColumn(SubList which)
{
    return which == SubList::Szkolenia ? 2 : 1;
}

// The sum is used for the dues only; for the other lists its value makes no difference.
QString subListStatus(SubList which, int count, qint64 sumCents)
{
    const QString n = QString::number(count);
    switch (which) {
    case SubList::Wyposazenie:
        return QStringLiteral("W sumie: ") + n;
    case SubList::Szkolenia:
        return QStringLiteral("Wszystkich szkoleń: ") + n;
    case SubList::Odznaczenia:
        return QStringLiteral("Wszystkich odznaczeń: ") + n;
    case SubList::Skladki:
        break;
    }
    return QStringLiteral("Wszystkich składek: ") + n + QStringLiteral("  / Koszt: ") + sumText(sumCents);
}

// Adding whole grosze needs no rounding: 10.10 and 0.20 are 1010 + 20 = 1030. An empty list gives
// 0.
qint64 sumOfDues(const QList<SubRecord>& records)
{
    qint64 sum = 0;
    for (const SubRecord& r : records)
        sum += r.kwota;
    return sum;
}

QString amountText(qint64 cents)
{
    return text::formatCents(QStringLiteral("# ##0.00"), cents);
}

// The mask has one more group of digits than that of amountText, as a total can outgrow a single
// amount.
QString sumText(qint64 cents)
{
    return text::formatCents(QStringLiteral("# ### ##0.00"), cents);
}

// A null `shown` means a new row, where both fields are checked; for a stored row only what
// differs from the shown entry is, so an old empty name does not block a change of the notes. The
// first field is judged first, so an empty name is reported even if the number is wrong too.
EntryProblem checkSubEntry(SubList which, const SubEntry& entry, const SubEntry* shown)
{
    const bool firstChanged = !shown || shown->first != entry.first;
    const bool secondChanged = !shown || shown->second != entry.second;
    if (firstChanged && entry.first.trimmed().isEmpty())
        return EntryProblem::EmptyFirst;
    if (!secondChanged)
        return EntryProblem::None;
    // "12" passes, "abc" and an empty text are NotWholeNumber, and "3000000000" is TooLarge: it
    // fails the conversion to int but consists of digits only.
    if (which == SubList::Wyposazenie && !wholeNumber(entry.second)) {
        // Digits beyond what Ilosc (INT) holds are a whole number all the same.
        static const QRegularExpression digits(QStringLiteral("^[-+]?\\d+$"));
        return digits.match(wholeNumberText(entry.second)).hasMatch() ? EntryProblem::TooLarge
                                                                     : EntryProblem::NotWholeNumber;
    }
    if (which == SubList::Skladki) {
        switch (text::moneyFit(entry.second)) {
        case text::NumberFit::Fits:
            break;
        case text::NumberFit::TooLarge:
            return EntryProblem::TooLarge;
        case text::NumberFit::NotNumber:
            return EntryProblem::NotNumber;
        }
    }
    return EntryProblem::None;
}

// Belongs to the answer TooLarge of checkSubEntry. For whole numbers it names the largest int,
// 2147483647, which is the limit that the conversion in wholeNumber applies.
QString tooLargeEntryText(SubList which, const QString& field)
{
    if (which == SubList::Skladki)
        return text::moneyTooLargeText(field);
    return text::wholeTooLargeText(field, std::numeric_limits<int>::max());
}

bool Jest_Odznaczenie(const QStringList& firstCells, const QString& text)
{
    // Both sides are put in upper case, Polish letters included, so "Łańcuch" matches "ŁAŃCUCH".
    // The whole text has to be equal; a part of a cell is no match.
    const QString wanted = text.toUpper();
    for (const QString& cell : firstCells) {
        if (cell.toUpper() == wanted)
            return true;
    }
    return false;
}

// The only way from an entry to stored values, for inserts and updates alike. It expects an entry
// that passed checkSubEntry: a number that cannot be read is not reported here but becomes 0.
SubRecord storedRecord(SubList which, const SubEntry& entry)
{
    SubRecord r;
    r.data = text::dateText(entry.data);
    r.uwagi = core::notesValue(entry.uwagi);
    switch (which) {
    case SubList::Wyposazenie:
        r.nazwa = entry.first.trimmed();
        r.ilosc = wholeNumber(entry.second).value_or(0);
        break;
    case SubList::Szkolenia:
        // The training's name is kept exactly as given, without trimming, and the entry's position
        // is stored next to it as id_typ_szkolenia.
        r.nazwa = entry.first;
        r.id_typ_szkolenia = entry.position;
        r.wynik = entry.second;
        break;
    case SubList::Odznaczenia:
        // Upper case can lengthen a letter ("ß" gives "SS"): the column holds 150.
        r.nazwa = entry.first.toUpper().trimmed().left(150);
        break;
    case SubList::Skladki:
        r.nazwa = entry.first.trimmed();
        r.kwota = text::readCents(entry.second).value_or(0);
        break;
    }
    return r;
}

namespace {

// The table's own columns a write sets, with their values.
QList<sql::Binding> ownValues(SubList which, const SubRecord& r)
{
    // For one list the bindings come in the same number and order whatever the record holds, which
    // updateSubRow relies on when it pairs two results by index. The keys NIP_ID, id_czlonek and
    // id are not among them, so an update cannot move a row to another member or unit.
    const Table& t = table(which);
    QList<sql::Binding> v{{QLatin1String(t.nameColumn), r.nazwa},
                          {QLatin1String(t.dateColumn), r.data},
                          {QStringLiteral("Uwagi"), r.uwagi}};
    switch (which) {
    case SubList::Wyposazenie:
        v.append({QStringLiteral("Ilosc"), r.ilosc});
        break;
    case SubList::Szkolenia:
        v.append({QStringLiteral("id_typ_szkolenia"), r.id_typ_szkolenia});
        v.append({QStringLiteral("Wynik"), r.wynik});
        break;
    case SubList::Odznaczenia:
        break;
    case SubList::Skladki:
        // Grosze as their exact decimal text.
        v.append({QStringLiteral("Kwota"), text::formatCents(QStringLiteral("0.00"), r.kwota, QLatin1Char('.'))});
        break;
    }
    return v;
}

} // namespace

void insertSubRow(QSqlDatabase db, const QString& nip, int memberId, SubList which, const SubEntry& entry,
                  const QDate& today, const QString& rok)
{
    QList<sql::Binding> values = ownValues(which, storedRecord(which, entry));
    // These four are set on insert only; later updates leave them alone. The year arrives as text
    // from the caller and is not derived from `today`.
    values.append({QStringLiteral("NIP_ID"), nip});
    values.append({QStringLiteral("id_czlonek"), memberId});
    values.append({QStringLiteral("Data_rej"), text::dateText(today)});
    values.append({QStringLiteral("Rok"), rok});
    // Column list and placeholders grow from the same bindings, so they cannot get out of step:
    // the column Uwagi gets the placeholder ":Uwagi", which the loop after the statement binds by
    // the same name.
    QStringList names, params;
    for (const auto& [name, value] : values) {
        names << name;
        params << QLatin1Char(':') + name;
    }
    sql::Query q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tableOf(which), names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (const auto& [name, value] : values)
        q.bind(QLatin1Char(':') + name, value);
    q.exec();
}

SubRecord updateSubRow(QSqlDatabase db, const QString& nip, int rowId, SubList which, const SubEntry& shown,
                       const SubEntry& entry)
{
    // Both entries take their stored form before they are compared, so a difference that storing
    // removes is no change: "Hełm" and " Hełm " are the same equipment name. The old side is what
    // the user was shown, not what the row holds now.
    const QList<sql::Binding> before = ownValues(which, storedRecord(which, shown));
    const QList<sql::Binding> after = ownValues(which, storedRecord(which, entry));
    sql::Changes changes;
    for (int i = 0; i < after.size(); ++i)
        changes.field(after[i].first, before[i].second, after[i].second);
    const QString key = QStringLiteral("NIP_ID = :nip AND id = :rowId");
    const QString gone = QStringLiteral("Wybrany wpis został usunięty z bazy");
    // The write and the read back share one unit of work, so the returned record is the row as
    // this save left it, including columns that someone else had changed.
    return sql::unitOfWork(db, [&] {
        changes.updateRow(db, tableOf(which), key, {{QStringLiteral(":nip"), nip}, {QStringLiteral(":rowId"), rowId}},
                          gone);
        std::optional<SubRecord> stored = readSubRow(db, nip, rowId, which);
        // Catches a missing row also when no column differed and the update had nothing to write.
        // The exception leaves the unit of work with the same message that the update gets for a
        // lost row.
        if (!stored)
            throw sql::DbError(gone);
        return *stored;
    });
}

// Limited to the unit, so an id of another unit's row deletes nothing. In SQL a DELETE that
// matches no row is no error, so removing an already deleted row has no further effect.
void deleteSubRow(QSqlDatabase db, const QString& nip, int rowId, SubList which)
{
    sql::execute(db, QStringLiteral("DELETE FROM %1 WHERE NIP_ID = :nip AND id = :rowId").arg(tableOf(which)),
                 {{QStringLiteral(":nip"), nip}, {QStringLiteral(":rowId"), rowId}});
}

} // namespace vorn::records
