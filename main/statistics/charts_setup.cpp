/*
 * Sets up, titles, clears and scales the charts of the statistics. The chart keeps its own title,
 * painted transparent so that it still takes its room in the layout, while a helper object
 * parented to the chart shows the same text at the right. Later calls find that helper again by
 * its object name, so no pointer to it is stored elsewhere. To redraw, a caller clears the chart,
 * adds its series and then attaches the axes, because axes are joined to the series present at
 * that moment.
 */
#include "main/statistics/charts_setup.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLocale>
#include <QTextDocument>
#include <QValueAxis>

namespace vorn::statistics {
namespace {

// Keeps the shown title at the chart's right, level with the unseen one, whenever the chart is laid out.
class RightTitle : public QObject
{
public:
    // The chart is parent of both this object and the text item, so both die with it and nobody
    // deletes them by hand.
    explicit RightTitle(QChart* chart) : QObject(chart), chart_(chart), item_(new QGraphicsTextItem(chart))
    {
        setObjectName(QStringLiteral("RightTitle"));
        item_->setDefaultTextColor(Qt::black);
        // Drawn over the plot's own items, as a title is.
        item_->setZValue(10);
        chart->setTitleBrush(QBrush(Qt::transparent));
        connect(chart, &QGraphicsWidget::geometryChanged, this, &RightTitle::place);
        connect(chart, &QChart::plotAreaChanged, this, &RightTitle::place);
    }

    QGraphicsTextItem* item() const { return item_; }

    // Font and text are copied before the width is measured, since the right edge is reached by
    // subtracting that width. The setters call this too, because a new title need not change the
    // chart's geometry.
    void place()
    {
        item_->setFont(chart_->titleFont());
        item_->setPlainText(chart_->title());
        const QGraphicsTextItem* own = ownTitle();
        if (own)
            item_->document()->setDocumentMargin(own->document()->documentMargin());
        const QRectF area = chart_->rect();
        const qreal right = area.right() - chart_->margins().right();
        item_->setPos(right - item_->boundingRect().width(), own ? own->pos().y() : area.top() + chart_->margins().top());
    }

private:
    // The toolkit's title item, a text item of the chart itself.
    const QGraphicsTextItem* ownTitle() const
    {
        // The shown item is also a text child of the chart, so it must be passed over or it would
        // be aligned to itself.
        for (const QGraphicsItem* child : chart_->childItems())
            if (auto* text = dynamic_cast<const QGraphicsTextItem*>(child); text && text != item_)
                return text;
        return nullptr;
    }

    QChart* chart_;
    QGraphicsTextItem* item_;
};

RightTitle* rightTitle(const QChart* chart)
{
    return chart ? chart->findChild<RightTitle*>(QStringLiteral("RightTitle"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void prepareChart(QChartView* view, const QString& title)
{
    QChart* chart = view->chart();
    chart->setBackgroundBrush(Qt::white);
    chart->legend()->hide();
    // Axis numbers with the decimal comma, as the marks.
    chart->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    chart->setLocalizeNumbers(true);
    // A chart may be prepared again; a second helper would draw a second title over the first.
    if (!rightTitle(chart))
        new RightTitle(chart);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    setChartTitleFont(chart, font);
    setChartTitle(chart, title);
    view->setRenderHint(QPainter::Antialiasing);
}

void setChartTitle(QChart* chart, const QString& title)
{
    chart->setTitle(title);
    if (RightTitle* shown = rightTitle(chart))
        shown->place();
}

void setChartTitleFont(QChart* chart, const QFont& font)
{
    chart->setTitleFont(font);
    if (RightTitle* shown = rightTitle(chart))
        shown->place();
}

QGraphicsTextItem* chartTitleItem(const QChart* chart)
{
    const RightTitle* shown = rightTitle(chart);
    return shown ? shown->item() : nullptr;
}

void clearChart(QChart* chart)
{
    chart->removeAllSeries();
    // An axis removed from a chart belongs to the caller, hence the delete.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void attachAxes(QChart* chart, const QStringList& categories, double largest, Qt::Orientation valuesAlong)
{
    auto* labels = new QBarCategoryAxis(chart);
    labels->append(categories);
    auto* values = new QValueAxis(chart);
    values->setMin(0);
    const bool vertical = valuesAlong == Qt::Vertical;
    chart->addAxis(labels, vertical ? Qt::AlignBottom : Qt::AlignLeft);
    chart->addAxis(values, vertical ? Qt::AlignLeft : Qt::AlignBottom);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(labels);
        s->attachAxis(values);
    }
    // Room above the tallest value for its mark.
    values->setRange(0, largest <= 0 ? 1 : largest * 1.15);
    // The largest value 20 gives the range 0 to 23, which is then widened to round tick marks.
    // With nothing above zero the range starts as 0 to 1, so the axis keeps a length.
    values->applyNiceNumbers();
}

} // namespace vorn::statistics
