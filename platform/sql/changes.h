#pragma once
#include "platform/sql/query.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vorn::sql {

// What an edit window's save writes over its row: only the columns whose value its user changed,
// each compared with what the window showed right after its read (never a flag set by a keystroke),
// so another installation's change to another column stands. Columns the save derives or stamps
// (a count, a sum, Ost_Edit) go with them, and only when a field changed. Column names are the
// caller's constants.
class Changes
{
public:
    // A column the window can change: the value it showed after its read and the one at the save.
    // Values compare as they would be bound (a null string is "").
    Changes& field(const QString& column, const QVariant& shown, const QVariant& now);
    // Written beside the changed fields; left out when none changed.
    Changes& alongside(const QString& column, const QVariant& value);

    bool any() const { return !fields_.isEmpty(); }
    bool changed(const QString& column) const;
    QStringList changedColumns() const;
    // This user's value of a changed column, else `stored` (what the row holds now): the value a
    // derived column is computed from.
    QVariant value(const QString& column, const QVariant& stored) const;

    // "UPDATE table SET <changed fields and those alongside> WHERE keyCondition", nothing sent when
    // no field changed. Answers the rows the server changed, 0 when nothing was sent, so a caller's
    // sql::requireRow still finds a row deleted meanwhile. Throws DbError.
    int update(QSqlDatabase db, const QString& table, const QString& keyCondition, const QList<Binding>& key) const;
    // The same, for a save that must stop when its row is gone: the row is looked up as
    // sql::requireRow does, and DbError with `gone` rolls back what the unit of work wrote with it.
    void updateRow(QSqlDatabase db, const QString& table, const QString& keyCondition, const QList<Binding>& key,
                   const QString& gone) const;

private:
    QList<Binding> fields_;
    QList<Binding> alongside_;
};

// Whether two values would be stored alike (a null string binds as "").
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace vorn::sql
