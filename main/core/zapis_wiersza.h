#pragma once
#include <QString>

class QDateEdit;

namespace vorn::core {

// What a save writes for a changeable date: the picker's day, or the stored text itself while the
// picker shows no day and the stored text is none it could show (empty, or not a date).
QString pickedOrStoredDate(const QDateEdit* picker, const QString& stored);

} // namespace vorn::core
