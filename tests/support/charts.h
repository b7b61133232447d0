#pragma once
// What a chart shows of its texts, as drawn in its view: the value marks' boxes and the axis labels.
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTextDocument>

namespace vorn::test {

// The boxes of the value marks drawn in the view (a turned mark by the room it takes), in the view's
// own coordinates. The chart's pending layout is done first, as before the user sees it.
inline QList<QRect> markBoxes(QChartView& view)
{
    QCoreApplication::processEvents();
    QList<QRect> boxes;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
            boxes << view.mapFromScene(text->sceneBoundingRect()).boundingRect().translated(view.viewport()->pos());
    return boxes;
}

// What a user would find wrong with the marks: two lying over each other, or one outside the view.
inline QStringList markProblems(QChartView& view)
{
    QStringList problems;
    const QList<QRect> boxes = markBoxes(view);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (!view.rect().contains(boxes[i]))
            problems << QStringLiteral("a mark leaves the view");
        for (qsizetype j = 0; j < i; ++j)
            if (boxes[i].intersects(boxes[j]))
                problems << QStringLiteral("two marks lie over each other");
    }
    return problems;
}

// What a user would find wrong with the labels of the axes: a label that is not drawn whole (cut
// short, or left out), two labels lying over each other, or one outside the view.
inline QStringList axisLabelProblems(QChartView& view, const QStringList& labels)
{
    QCoreApplication::processEvents();
    QStringList problems;
    QList<QRect> boxes;
    for (const QString& label : labels) {
        QRect box;
        for (QGraphicsItem* item : view.scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                text && text->isVisible() && text->toPlainText() == label) {
                // The text itself, without the margin its document keeps around it.
                const qreal m = text->document()->documentMargin();
                const QRectF own = text->mapRectToScene(text->boundingRect().adjusted(m, m, -m, -m));
                box = view.mapFromScene(own).boundingRect().translated(view.viewport()->pos());
            }
        if (box.isNull()) {
            problems << label + QStringLiteral(": not drawn whole");
            continue;
        }
        if (!view.rect().contains(box))
            problems << label + QStringLiteral(": outside the view");
        for (const QRect& other : boxes)
            if (other.intersects(box))
                problems << label + QStringLiteral(": over another label");
        boxes << box;
    }
    return problems;
}

} // namespace vorn::test
