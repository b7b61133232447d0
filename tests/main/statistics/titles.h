#pragma once
#include "main/statistics/charts_setup.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QString>

// What is wrong with a chart's title as the user sees it (empty when nothing): the toolkit's own title
// unseen, the shown one with the chart's title text, bold, in that font family, in the chart's scene,
// its right edge at the chart's right margin and left of it the room a centred title would leave.
inline QString rightTitleProblem(QChart* chart, const QString& family)
{
    if (chart->titleBrush().color().alpha() != 0)
        return QStringLiteral("the toolkit's centred title is seen");
    const QGraphicsTextItem* shown = vorn::statistics::chartTitleItem(chart);
    if (!shown || !shown->isVisible() || shown->scene() != chart->scene())
        return QStringLiteral("no title item in the chart's scene");
    if (shown->toPlainText() != chart->title())
        return QStringLiteral("title shown: ") + shown->toPlainText();
    if (shown->font().family() != family || !shown->font().bold())
        return QStringLiteral("font: ") + shown->font().toString();
    const QRectF area = chart->sceneBoundingRect();
    const QRectF title = shown->sceneBoundingRect();
    if (qAbs(title.right() - (area.right() - chart->margins().right())) > 1)
        return QStringLiteral("right edge %1 in a chart ending at %2").arg(title.right()).arg(area.right());
    if (title.left() <= area.center().x() - title.width() / 2)
        return QStringLiteral("not right of centre");
    if (title.bottom() > area.top() + chart->plotArea().top())
        return QStringLiteral("over the plot");
    return QString();
}
