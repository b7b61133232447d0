#include "listtools/search.h"

#include <QSet>
#include <QTreeWidget>

namespace vorn::listtools {

bool containsPhrase(const QString& text, const QString& needle) { return text.toLower().contains(needle); }

void keepRowsContaining(QTreeWidget& list, int column, const QString& phrase,
                        const std::function<void(qsizetype row)>& progress)
{
    const QString needle = phrase.toLower();
    const QList<QTreeWidgetItem*> selectedBefore = list.selectedItems();
    const QSet<QTreeWidgetItem*> selected(selectedBefore.cbegin(), selectedBefore.cend());
    // Taking all rows out and putting the kept ones back costs one pass, where removing rows one by
    // one shifts the rest of a long list every time.
    const QList<QTreeWidgetItem*> rows = list.invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> kept;
    kept.reserve(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (progress)
            progress(r);
        QTreeWidgetItem* item = rows.at(r);
        if (containsPhrase(item->text(column), needle))
            kept.append(item);
        else
            delete item;
    }
    list.addTopLevelItems(kept);
    for (QTreeWidgetItem* item : std::as_const(kept))
        if (selected.contains(item))
            item->setSelected(true);
}

} // namespace vorn::listtools
