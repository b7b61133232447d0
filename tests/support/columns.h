#pragma once
#include <QHeaderView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeView>

namespace vorn::test {

// What a user would find wrong with the columns of a list against the widths it gives them, one line
// each: a column shown wider or narrower than given (a 1 px id column that shows its text), a column
// given 0 that shows. A column that takes the room left (stretched, or the last one when the header
// stretches it) may be wider than given, never narrower.
inline QStringList columnWidthProblems(const QTreeView* list, const QList<int>& given)
{
    QStringList problems;
    const QHeaderView* header = list->header();
    if (header->count() != given.size())
        problems << QStringLiteral("%1 columns, %2 widths given").arg(header->count()).arg(given.size());
    int last = -1;
    for (int v = header->count() - 1; v >= 0 && last < 0; --v)
        if (!header->isSectionHidden(header->logicalIndex(v)))
            last = header->logicalIndex(v);
    for (int c = 0; c < qMin(header->count(), int(given.size())); ++c) {
        const int shown = header->isSectionHidden(c) ? 0 : header->sectionSize(c);
        const bool stretches = given.at(c) > 0 && (header->sectionResizeMode(c) == QHeaderView::Stretch ||
                                                   (c == last && header->stretchLastSection()));
        if (stretches ? shown < given.at(c) : shown != given.at(c))
            problems << QStringLiteral("column %1 \"%2\": %3 px, given %4 px")
                            .arg(c)
                            .arg(list->model()->headerData(c, Qt::Horizontal).toString())
                            .arg(shown)
                            .arg(given.at(c));
    }
    return problems;
}

} // namespace vorn::test
