/*
 * Builds a style sheet that borders a list's items in a given colour, and sets it on the list
 * view.
 */
#include "platform/ui/gridlines.h"

#include <QAbstractItemView>

namespace vorn::ui {

QString gridLineSheet(const QColor& colour, GridEdges edges)
{
    const QString line = QStringLiteral("1px solid %1").arg(colour.name());
    // Right and bottom edges alone draw each inner line once; with All, neighbouring cells'
    // borders meet two pixels wide.
    const QString borders = edges == GridEdges::All
                                ? QStringLiteral("border: %1;").arg(line)
                                : QStringLiteral("border-right: %1; border-bottom: %1;").arg(line);
    return QStringLiteral("QAbstractItemView::item { %1 } "
                          "QAbstractItemView::item:selected { background: palette(highlight); "
                          "color: palette(highlighted-text); }")
        .arg(borders);
}

void showGridLines(QAbstractItemView* list, const QColor& colour, GridEdges edges)
{
    list->setStyleSheet(gridLineSheet(colour, edges));
}

} // namespace vorn::ui
