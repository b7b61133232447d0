#pragma once
#include <QString>
#include <QStringList>

class QDateEdit;

namespace vorn::core {

// What a save writes for a changeable date: the picker's day, or the stored text itself while the
// picker shows no day and the stored text is none it could show (empty, or not a date).
QString pickedOrStoredDate(const QDateEdit* picker, const QString& stored);

// The columns a save writes, which its checks go by: a check refuses only a value the save writes, so
// a stored value its user did not change (a read-only field's among them) never stops the save. A new
// row writes every column.
struct WrittenColumns
{
    bool all = false;
    QStringList columns; // an update's changed columns
    static WrittenColumns everything() { return {true, {}}; }
    bool has(const QString& column) const { return all || columns.contains(column); }
};

} // namespace vorn::core
