/*
 * Picks one selected row of a tree list and gives null when nothing is selected, even if a current
 * row remains.
 */
#include "main/competitions/pomocnicze.h"

#include <QTreeWidget>

namespace vorn::competitions {

QTreeWidgetItem* selectedItem(const QTreeWidget* list)
{
    QTreeWidgetItem* current = list->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

} // namespace vorn::competitions
