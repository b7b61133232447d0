/*
 * Reads and edits four word tables through one set of functions, each steered by a Slownik row
 * that names the table and column. A caller gets the row from slownik() and passes it to the load,
 * insert, update and delete functions. The writes reach only the database: the lists in
 * MainContext follow when refreshContextList() is called afterwards, which reads the table again.
 */
#include "main/core/slowniki.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "platform/sql/changes.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/cp1250.h"

namespace vorn::core {
namespace {

const Slownik slowniki[] = {
    {"S", "Rodzaje_straz", "Rodzaj", "Słowniki: Rodzaje członków", "Rodzaje członków", true},
    {"A", "Akcje_slowniki", "Akcja", "Słowniki: Rodzaje Akcji", "Rodzaje Akcji", true},
    {"SZ", "Szkolenia_Slowniki", "Nazwa", "Słowniki: Rodzaje szkoleń", "Rodzaje szkoleń", false},
    {"O", "Odznaczenia_Slowniki", "Odznaczenie", "Słowniki: Rodzaje odznaczeń", "Rodzaje odznaczeń", false},
};

// Table and column come from the fixed table above, never from input.
QString statement(const char* pattern, const Slownik& s)
{
    // Table and column names cannot be bound as parameters, so they go into the text, while values
    // stay placeholders. For "A" the load becomes SELECT id, Akcja FROM Akcje_slowniki ORDER BY
    // id.
    return QString::fromLatin1(pattern)
        .replace(QLatin1String("{table}"), QLatin1String(s.table))
        .replace(QLatin1String("{column}"), QLatin1String(s.column));
}

bool is(const Slownik& s, const char* typ) { return qstrcmp(s.typ, typ) == 0; }

} // namespace

const Slownik* slownik(const QString& typ)
{
    // Codes match exactly, letter case included.
    for (const Slownik& s : slowniki)
        if (typ == QLatin1String(s.typ))
            return &s;
    return nullptr;
}

QList<SlownikEntry> loadEntries(QSqlDatabase db, const Slownik& s)
{
    sql::Query q(db, statement("SELECT id, {column} FROM {table} ORDER BY id", s));
    q.exec();
    QList<SlownikEntry> entries;
    while (q.next()) {
        SlownikEntry e;
        e.id = q.value(0).toInt();
        e.stored = q.text(1);
        // The stored text stays untouched because contextTexts() passes it on; only the shown copy
        // is trimmed.
        e.shown = e.stored.trimmed();
        if (is(s, "SZ"))
            e.shown = Popraw_polskie_znaki(e.shown);
        entries.append(e);
    }
    return entries;
}

int insertEntry(QSqlDatabase db, const Slownik& s, const QString& text)
{
    sql::Query q(db, statement("INSERT INTO {table} ({column}) VALUES (:text)", s));
    q.bind(QStringLiteral("text"), text).exec();
    return q.lastInsertId().toInt();
}

void updateEntry(QSqlDatabase db, const Slownik& s, int id, const QString& shown, const QString& text)
{
    sql::Changes changes;
    // The new text is compared with what the edit showed, not with the table: a stored " Druh"
    // shown as "Druh" and left so writes nothing.
    changes.field(QLatin1String(s.column), shown, text);
    const QString key = QStringLiteral("id = :id");
    sql::unitOfWork(db, [&] {
        changes.updateRow(db, QLatin1String(s.table), key, {{QStringLiteral(":id"), id}},
                          QStringLiteral("Wybrany element słownika został usunięty z bazy"));
    });
}

void deleteEntry(QSqlDatabase db, const Slownik& s, int id)
{
    sql::execute(db, statement("DELETE FROM {table} WHERE id = :id", s), {{QStringLiteral("id"), id}});
}

bool isDuplicate(const QString& text, const QStringList& listed)
{
    const QString wanted = text.trimmed().toLower();
    for (const QString& t : listed)
        if (t.trimmed().toLower() == wanted)
            return true;
    return false;
}

std::optional<Lista> contextList(const Slownik& s)
{
    if (is(s, "S"))
        return Lista::rodzaje_straz;
    if (is(s, "A"))
        return Lista::rodzaje_akcji;
    return std::nullopt;
}

QStringList contextTexts(const Slownik& s, const QList<SlownikEntry>& entries)
{
    QStringList texts;
    for (const SlownikEntry& e : entries)
        texts.append(e.stored);
    // The first of equal texts stays, and the comparison is exact, so "Druh" and "druh" are both
    // kept.
    if (is(s, "S"))
        texts.removeDuplicates();
    return texts;
}

void refreshContextList(MainContext& context, const Slownik& s)
{
    // "SZ" and "O" feed no list, so for them the table is not even read.
    if (const std::optional<Lista> which = contextList(s))
        context.setLista(*which, contextTexts(s, loadEntries(context.Polacz_mysql(), s)));
}

} // namespace vorn::core
