/*
 * Moves one top-level row to where the given order wants it, keeping the current row and the
 * selection. The other rows must already be in order, as only the neighbours are compared first.
 */
#include "platform/ui/rowplace.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace vorn::ui {

int moveToPlace(QTreeWidget* list, QTreeWidgetItem* row, const RowOrder& before)
{
    const int from = list ? list->indexOfTopLevelItem(row) : -1;
    if (from < 0)
        return -1;
    const int last = list->topLevelItemCount() - 1;
    const bool afterPrevious = from == 0 || !before(*row, *list->topLevelItem(from - 1));
    const bool beforeNext = from == last || !before(*list->topLevelItem(from + 1), *row);
    if (afterPrevious && beforeNext)
        return from;
    const bool current = list->currentItem() == row;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    const QSignalBlocker block(list);
    list->takeTopLevelItem(from);
    int to = 0;
    // Passes equal rows: a 2 put back among 1, 2, 2, 5 lands at index 3, counted with the row
    // already taken out.
    while (to < list->topLevelItemCount() && !before(*row, *list->topLevelItem(to)))
        ++to;
    list->insertTopLevelItem(to, row);
    // Taking the row out moved the current row and the selection to a neighbour: both come back.
    if (current)
        list->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    // Cleared first, so that exactly the rows remembered before the move end up selected.
    list->clearSelection();
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    if (current || row->isSelected())
        list->scrollToItem(row);
    return to;
}

} // namespace vorn::ui
