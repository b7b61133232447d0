#pragma once
#include <QVariant>

namespace vorn::sql {

// Yes/no columns of the local file read back -1 (yes) and 0 (no), whatever non-zero was written.
int yesNo(const QVariant& stored);
// The value to write for a yes/no column.
int yesNoValue(bool on);

} // namespace vorn::sql
