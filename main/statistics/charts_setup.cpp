#include "main/statistics/charts_setup.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QValueAxis>

namespace vorn::statistics {

void prepareChart(QChartView* view, const QString& title)
{
    QChart* chart = view->chart();
    chart->setBackgroundBrush(Qt::white);
    chart->legend()->hide();
    // Axis numbers with the decimal comma, as the marks.
    chart->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    chart->setLocalizeNumbers(true);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setTitle(title);
    view->setRenderHint(QPainter::Antialiasing);
}

void clearChart(QChart* chart)
{
    chart->removeAllSeries();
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
    values->applyNiceNumbers();
}

} // namespace vorn::statistics
