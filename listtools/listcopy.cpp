/*
 * Reads a tree list into a plain value or copies it into another tree. snapshot() goes through the
 * header first and then the top-level items, hidden rows included, and yields texts that no longer
 * depend on the widget. copyListView() clones the header and the visible rows, so a snapshot of
 * its target holds only the rows that were shown.
 */
#include "listtools/listcopy.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace vorn::listtools {

ListSnapshot snapshot(const QTreeWidget& list)
{
    ListSnapshot s;
    const int count = list.columnCount();
    const QTreeWidgetItem* header = list.headerItem();
    s.columns.reserve(count);
    for (int c = 0; c < count; ++c) {
        ListColumn column;
        column.caption = header ? header->text(c) : QString();
        // Right is tested before centre, and a header without a horizontal flag falls through to
        // the default Left.
        const Qt::Alignment align = header ? Qt::Alignment(header->textAlignment(c)) : Qt::Alignment();
        if (align & Qt::AlignRight)
            column.align = ListColumn::Align::Right;
        else if (align & Qt::AlignHCenter)
            column.align = ListColumn::Align::Center;
        // A hidden section gives 0 here, which xlsColumnWidth() later turns into its narrowest
        // width.
        column.width = list.header()->isSectionHidden(c) ? 0 : list.header()->sectionSize(c);
        s.columns.append(column);
    }
    const int rows = list.topLevelItemCount();
    s.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const QTreeWidgetItem* item = list.topLevelItem(r);
        QStringList texts;
        texts.reserve(count);
        for (int c = 0; c < count; ++c)
            texts.append(item->text(c));
        s.rows.append(std::move(texts));
    }
    return s;
}

void copyListView(const QTreeWidget& from, QTreeWidget& to)
{
    to.clear();
    to.setColumnCount(from.columnCount());
    if (from.headerItem())
        to.setHeaderItem(from.headerItem()->clone());
    // The pages keep their id columns a pixel or so wide; the copy's font-sized minimum would widen them.
    to.header()->setMinimumSectionSize(qMin(to.header()->minimumSectionSize(), from.header()->minimumSectionSize()));
    for (int c = 0; c < from.columnCount(); ++c) {
        to.header()->setSectionHidden(c, from.header()->isSectionHidden(c));
        to.header()->resizeSection(c, from.header()->sectionSize(c));
    }
    // The clones belong to no tree until addTopLevelItems() hands them to `to` in one insertion.
    QList<QTreeWidgetItem*> items;
    items.reserve(from.topLevelItemCount());
    // Only the rows the list shows: a filter or a search may have hidden some.
    for (int r = 0; r < from.topLevelItemCount(); ++r)
        if (!from.topLevelItem(r)->isHidden())
            items.append(from.topLevelItem(r)->clone());
    to.addTopLevelItems(items);
}

} // namespace vorn::listtools
