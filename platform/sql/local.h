#pragma once
#include <QSqlDatabase>
#include <QVariant>

namespace vorn::sql {

// Yes/no columns of the local file read back -1 (yes) and 0 (no), whatever non-zero was written.
int yesNo(const QVariant& stored);
// The value to write for a yes/no column.
int yesNoValue(bool on);

// SQLite reads a file only at its first statement, so an open succeeds over a file of another kind,
// a damaged one or one another program holds locked: this asks SQLite to check its pages.
bool readableAsDatabase(QSqlDatabase db);

} // namespace vorn::sql
