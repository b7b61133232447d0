#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

class QChart;
class QChartView;

namespace vorn::statistics {

// Every chart of the statistics: white, no legend, a bold Arial title.
void prepareChart(QChartView* view, const QString& title = QString());
// Drops the series and axes, so the chart can be drawn again.
void clearChart(QChart* chart);
// Category labels along x and values from 0 up along y, attached to the chart's series.
void attachAxes(QChart* chart, const QStringList& categories, double largest,
                Qt::Orientation valuesAlong = Qt::Vertical);

} // namespace vorn::statistics
