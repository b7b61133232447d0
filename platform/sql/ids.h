#pragma once
#include <QSqlDatabase>
#include <QString>

namespace vorn::sql {

// The next program-made id of a table: the largest id of the whole table (every unit) plus one,
// 1 for an empty table. Read it inside the unit of work, just before the insert.
int nextId(QSqlDatabase db, const QString& table);

// Table and column names come from the code only; this refuses anything but a plain identifier.
QString checkedIdentifier(const QString& name);

} // namespace vorn::sql
