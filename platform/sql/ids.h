#pragma once
#include "platform/sql/query.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vorn::sql {

// The next program-made id of a table: the largest id of the whole table (every unit) plus one,
// 1 for an empty table. Read it inside the unit of work, just before the insert.
int nextId(QSqlDatabase db, const QString& table);

// Table and column names come from the code only; this refuses anything but a plain identifier.
QString checkedIdentifier(const QString& name);

// Whether an UPDATE that answered `changed` rows still has its row. The server counts changed rows
// only, so the same values written again answer 0 as a row deleted meanwhile does; then the row is
// looked up by the same key ("SELECT 1 FROM table WHERE keyCondition"). Call it inside the update's
// unit of work. The table and the condition are the caller's constants, never values.
bool rowStands(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition, Bindings key);
bool rowStands(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition,
               const QList<Binding>& key);
// The same, for a save that must stop when its row is gone: throws DbError with `gone`, so the unit
// of work rolls back whatever it wrote with it.
void requireRow(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition, Bindings key,
                const QString& gone);

} // namespace vorn::sql
