#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::core {

// The unit's years as the archive lists them: in the order they were first recorded, each once.
QStringList archiveYears(QSqlDatabase db, const QString& nip);
namespace statements {
QString archiveYears(); // binds :nip
}

// The statements of a year's deletion, in their order; each binds :nip and :rok. The participants
// and the action equipment go first by their parent's year, as their own Rok may be unset.
const QStringList& yearDeletions();

// Removes all of the unit's data of the year and its archive rows, in one transaction: all or nothing.
void deleteYear(QSqlDatabase db, const QString& nip, const QString& year);

} // namespace vorn::core
