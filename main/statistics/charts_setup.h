#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

class QChart;
class QChartView;
class QFont;
class QGraphicsTextItem;

namespace vorn::statistics {

// Every chart of the statistics: white, no legend, a bold Arial title at its right.
void prepareChart(QChartView* view, const QString& title = QString());
// The chart's title. The toolkit centres its own, so that one stays, unseen, only to keep its room,
// and a text item of the chart's scene shows the title at the chart's right.
void setChartTitle(QChart* chart, const QString& title);
void setChartTitleFont(QChart* chart, const QFont& font);
// The item that shows the title; null before prepareChart.
QGraphicsTextItem* chartTitleItem(const QChart* chart);
// Drops the series and axes, so the chart can be drawn again.
void clearChart(QChart* chart);
// Category labels along x and values from 0 up along y, attached to the chart's series.
void attachAxes(QChart* chart, const QStringList& categories, double largest,
                Qt::Orientation valuesAlong = Qt::Vertical);

} // namespace vorn::statistics
