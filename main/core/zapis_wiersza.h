#pragma once
#include "platform/sql/query.h"

#include <QSqlDatabase>
#include <QString>

class QDateEdit;

namespace vorn::core {

// Whether an UPDATE that answered `changed` rows still has its row. The server counts changed rows
// only, so the same values written again answer 0 as a row deleted meanwhile does; then the row is
// looked up by the same key ("SELECT 1 FROM table WHERE keyCondition"). Call it inside the update's
// unit of work. The table and condition are the caller's constants, never values.
bool rowStands(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition, sql::Bindings key);
// The same, for a save that must stop when its row is gone: throws DbError with `gone`, so the unit
// of work rolls back whatever it wrote with it.
void requireRow(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition, sql::Bindings key,
                const QString& gone);

// What a save writes for a changeable date: the picker's day, or the stored text itself while the
// picker shows no day and the stored text is none it could show (empty, or not a date).
QString pickedOrStoredDate(const QDateEdit* picker, const QString& stored);

} // namespace vorn::core
