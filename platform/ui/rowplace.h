#pragma once
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::ui {

// Whether row a stands before row b in a list's order.
using RowOrder = std::function<bool(const QTreeWidgetItem& a, const QTreeWidgetItem& b)>;

// Moves a top-level row whose texts changed to where the list's order puts it, the other rows kept as
// they stand: before the first row it precedes, so among equal rows it stays where it was. A current
// or selected row stays so, and in sight. Gives its index (-1 when the list does not hold it).
int moveToPlace(QTreeWidget* list, QTreeWidgetItem* row, const RowOrder& before);

} // namespace vorn::ui
