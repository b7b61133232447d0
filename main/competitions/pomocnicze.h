#pragma once

class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::competitions {

// The selected row of a list: the current one while it is selected, else the first selected.
QTreeWidgetItem* selectedItem(const QTreeWidget* list);

} // namespace vorn::competitions
