/*
 * Checks names that go into SQL text, makes the next id of a table, and tells a row rewritten with
 * equal values from one that is gone. requireRow rests on rowStands, which sends a query only when
 * the update reported no changed row.
 */
#include "platform/sql/ids.h"

#include "platform/sql/error.h"
#include "platform/sql/query.h"

#include <QRegularExpression>

namespace vorn::sql {

QString checkedIdentifier(const QString& name)
{
    // Names enter the statement unquoted, so spaces, dots, quotes and a leading digit are refused:
    // "poz_1" passes, "1poz" and "a.b" throw.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("Nieprawidłowa nazwa tabeli: ") + name);
    return name;
}

int nextId(QSqlDatabase db, const QString& table)
{
    const QVariant maks =
        scalar(std::move(db), QStringLiteral("SELECT MAX(id) AS maks FROM ") + checkedIdentifier(table));
    // MAX over an empty table still returns a row, holding NULL, which gives 1; a largest id of 41
    // gives 42.
    return maks.isNull() ? 1 : maks.toInt() + 1;
}

bool rowStands(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition, Bindings key)
{
    // The explicit QList selects the other overload; passing key as it is would call this one
    // again.
    return rowStands(std::move(db), changed, table, keyCondition, QList<Binding>(key));
}

bool rowStands(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition,
               const QList<Binding>& key)
{
    if (changed > 0)
        return true;
    Query q(std::move(db), QStringLiteral("SELECT 1 FROM ") + checkedIdentifier(table) + QStringLiteral(" WHERE ") +
                               keyCondition);
    for (const Binding& b : key)
        q.bind(b.first, b.second);
    q.exec();
    return q.next();
}

void requireRow(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition, Bindings key,
                const QString& gone)
{
    if (!rowStands(std::move(db), changed, table, keyCondition, std::move(key)))
        throw DbError(gone);
}

} // namespace vorn::sql
