/*
 * Draws value marks and depth shades over a chart on two layers of its own, and zooms, saves and
 * prints the chart. The setters, the zoom calls and a change of the plot area all end in
 * refresh(), which settles the axis labels, deletes the old overlay and rebuilds it from the
 * series. rebuild() draws the shades and collects the marks in one pass; placeMarks() then
 * arranges the marks, and the boxes it returns are cut out of the shade layer. Decimals and masks
 * are only stored as properties, so a change of them shows at the next refresh.
 */
#include "platform/charts/charttools.h"

#include "platform/shell/printer.h"
#include "platform/text/numbers.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFontMetricsF>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPrinter>
#include <QXYSeries>
#include <QtMath>
#include <algorithm>

namespace vorn::charts {
namespace {

// Dynamic property names. A line's marks read them from the series, a bar's marks from its
// QBarSet.
const char* const decimalsProperty = "vornDecimals";
const char* const maskProperty = "vornMarkMask";

// Above the series' internal items (axes 3, series 4), so the shade layer sits between grid and series.
constexpr qreal shadeZ = 3.5;
constexpr qreal markZ = 10;

QString markText(const QObject* owner, qreal value)
{
    const QString mask = owner->property(maskProperty).toString();
    // A mask wins over the decimals. With neither set, decimals read as 0 and 3.14 becomes "3";
    // with two decimals it becomes "3,14".
    if (!mask.isEmpty())
        return text::formatNumber(mask, value, QLatin1Char(','));
    const int decimals = owner->property(decimalsProperty).toInt();
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// One bar of a grouped bar series in the series' own coordinates (category index, value).
QRectF barRect(const QAbstractBarSeries* series, int setIndex, int index, qreal value)
{
    const int sets = qMax(1, int(series->count()));
    const qreal width = series->barWidth();
    // The sets share the bar width, centred on the category: with width 0.5 and two sets, category
    // 3 has its bars at 2.75 to 3.0 and 3.0 to 3.25.
    const qreal left = index - width / 2 + setIndex * width / sets;
    return QRectF(QPointF(left, 0), QPointF(left + width / sets, value));
}

// A value mark over a point or at the tip of a bar (beside it, for a bar lying down).
struct Mark
{
    // A child of the mark layer; placeMarks() deletes it when there is no room for it.
    QGraphicsSimpleTextItem* item;
    QPointF anchor;
    bool beside;
};

// Lays the marks out in the chart's area as ChartTools::setMarks tells; gives the boxes of those shown.
QList<QRectF> placeMarks(const QList<Mark>& marks, const QRectF& area)
{
    const auto level = [](const Mark& m) {
        const QSizeF size = m.item->boundingRect().size();
        return m.beside ? QRectF(m.anchor + QPointF(3, -size.height() / 2), size)
                        : QRectF(m.anchor - QPointF(size.width() / 2, size.height() + 2), size);
    };
    // One level mark that leaves the area or meets an earlier one turns all marks over points and
    // standing bars upright, so they read the same way. Marks beside lying bars neither cause this
    // nor follow it.
    bool upright = false;
    for (qsizetype i = 0; i < marks.size() && !upright; ++i) {
        if (marks[i].beside)
            continue;
        const QRectF box = level(marks[i]);
        upright = !area.contains(box);
        for (qsizetype j = 0; j < i && !upright; ++j)
            upright = !marks[j].beside && level(marks[j]).intersects(box);
    }
    QList<QRectF> shown;
    for (const Mark& m : marks) {
        const bool stands = upright && !m.beside;
        QRectF box = level(m);
        if (stands) {
            const QSizeF size = m.item->boundingRect().size();
            // Width and height change places: a text of 30 by 12 at anchor (100, 50) gets a box
            // from (94, 18), 12 wide and 30 high.
            box = QRectF(m.anchor.x() - size.height() / 2, m.anchor.y() - 2 - size.width(), size.height(),
                         size.width());
            // A box that would stick out at the top goes just below its anchor instead, held above
            // the bottom edge where the area is high enough.
            if (box.top() < area.top())
                box.moveTop(qMax(area.top(), qMin(m.anchor.y() + 2, area.bottom() - box.height())));
        }
        // First come, first shown: a mark that overlaps one already placed is dropped, so the
        // order of series and points decides which survive.
        if (std::any_of(shown.cbegin(), shown.cend(), [&box](const QRectF& other) { return other.intersects(box); })) {
            delete m.item;
            continue;
        }
        if (stands) {
            // Turned a quarter back about its first letter, it reads upwards from the box's bottom left.
            m.item->setRotation(-90);
            m.item->setPos(box.bottomLeft());
        } else {
            m.item->setPos(box.topLeft());
        }
        shown << box;
    }
    return shown;
}

// The text items the chart draws itself (its axes' labels and its title).
QList<QGraphicsTextItem*> labelItems(QChart* chart)
{
    QList<QGraphicsTextItem*> out;
    // Walks the whole item tree with a list of items still to visit. The value marks are
    // QGraphicsSimpleTextItem, another class, so the cast passes them over.
    QList<QGraphicsItem*> todo = chart->childItems();
    while (!todo.isEmpty()) {
        QGraphicsItem* item = todo.takeLast();
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            out << text;
        todo += item->childItems();
    }
    return out;
}

// The width of one category of a category axis along the bottom, as the chart draws it now.
qreal categoryWidth(QChart* chart, QBarCategoryAxis* axis)
{
    // Neighbouring categories lie one unit apart, so the distance between the mapped 0 and 1 is
    // the column's width. Without a series on the axis, the plot is divided evenly.
    for (QAbstractSeries* s : chart->series())
        if (s->attachedAxes().contains(axis))
            return qAbs(chart->mapToPosition(QPointF(1, 0), s).x() - chart->mapToPosition(QPointF(0, 0), s).x());
    return chart->plotArea().width() / qMax(1, int(axis->count()));
}

// Every label of the chart's axes shown whole: none is cut short, and a category axis along the
// bottom stands its labels upright while one is wider than its column.
void wholeAxisLabels(QChart* chart)
{
    // How far upright labels reach below the chart, with a few pixels to spare.
    qreal overflow = 0;
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setTruncateLabels(false);
        auto* categories = qobject_cast<QBarCategoryAxis*>(axis);
        // Before the chart has a size there is no column width to compare with, so the angle is
        // left alone.
        if (!categories || axis->orientation() != Qt::Horizontal || categories->count() == 0 ||
            chart->plotArea().width() <= 0)
            continue;
        const QFontMetricsF metrics(axis->labelsFont());
        qreal widest = 0;
        for (const QString& label : categories->categories())
            widest = qMax(widest, metrics.horizontalAdvance(label));
        // A letter's room between neighbours, so two labels never touch.
        const int angle = widest + metrics.averageCharWidth() > categoryWidth(chart, categories) ? -90 : 0;
        // A new angle can change the plot area and so lead back here through refresh(); setting it
        // only when it differs lets that settle.
        if (axis->labelsAngle() != angle)
            axis->setLabelsAngle(angle);
        if (angle != 0) {
            // Labels are recognised by their text. Their boxes are mapped to the chart because the
            // items themselves are turned: a bottom at 412 in a chart ending at 400 gives an
            // overflow of 16.
            const QStringList names = categories->categories();
            for (const QGraphicsTextItem* text : labelItems(chart))
                if (names.contains(text->toPlainText()))
                    overflow = qMax(overflow, text->mapRectToItem(chart, text->boundingRect()).bottom() + 4 -
                                                  chart->rect().bottom());
        }
    }
    // Upright labels want more height than level ones; the chart's view grows until they have it.
    if (overflow > 0 && chart->scene())
        for (QGraphicsView* view : chart->scene()->views())
            view->setMinimumHeight(view->height() + qCeil(overflow));
}

} // namespace

// The layer of the depth shades: the plot area with a hole around each value mark, where no shade
// is drawn, so the marks keep their own colour on the chart's own background.
class ShadeLayer : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;

    // Uses the layer's current rectangle, so setRect() must come first. Each hole is 2 pixels
    // wider than its mark on every side.
    void setUncovered(const QList<QRectF>& marks)
    {
        QPainterPath holes;
        for (const QRectF& mark : marks)
            holes.addRect(mark.adjusted(-2, -2, 2, 2));
        QPainterPath area;
        area.addRect(rect());
        // The scene must hear of the change before area_ is replaced, since the children's
        // clipping follows shape().
        prepareGeometryChange();
        area_ = area.subtracted(holes);
    }
    // The shades are clipped to it.
    QPainterPath shape() const override { return area_; }

private:
    // In the layer's own coordinates, which match the chart's because the layer is never moved.
    QPainterPath area_;
};

// "wykres.BMP" stays as it is, while "wykres.png" becomes "wykres.png.bmp".
QString bmpFileName(const QString& chosen)
{
    if (chosen.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".bmp");
}

void setDecimals(QObject* seriesOrSet, int decimals)
{
    if (seriesOrSet)
        seriesOrSet->setProperty(decimalsProperty, decimals);
}

void setMarkMask(QObject* seriesOrSet, const QString& mask)
{
    if (seriesOrSet)
        seriesOrSet->setProperty(maskProperty, mask);
}

ChartTools::ChartTools(QChartView* view) : QObject(view), view_(view)
{
    QChart* c = chart();
    // Both layers are child items of the chart, so they are deleted with it and use its
    // coordinates.
    shadeLayer_ = new ShadeLayer(c);
    shadeLayer_->setPen(Qt::NoPen);
    shadeLayer_->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    shadeLayer_->setZValue(shadeZ);
    markLayer_ = new QGraphicsRectItem(c);
    markLayer_->setPen(Qt::NoPen);
    markLayer_->setZValue(markZ);
    // The overlay is placed in pixels, so a resize would leave it beside the bars and points it
    // belongs to.
    connect(c, &QChart::plotAreaChanged, this, &ChartTools::refresh);
}

ChartTools::~ChartTools() = default;

QChart* ChartTools::chart() const { return view_ ? view_->chart() : nullptr; }

void ChartTools::setMarks(bool on)
{
    marks_ = on;
    refresh();
}

// Gives only the marks that found room; with marks switched off the list is empty.
QStringList ChartTools::markTexts() const
{
    QStringList texts;
    for (QGraphicsItem* item : markLayer_->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            texts << text->text();
    return texts;
}

void ChartTools::set3D(bool on)
{
    shade_ = on;
    refresh();
}

void ChartTools::setDepth(int percent)
{
    // Values outside the range are clamped: 0 becomes 1 and 150 becomes 100.
    depth_ = qBound(1, percent, 100);
    refresh();
}

void ChartTools::setRotation(int degrees)
{
    // Clamped, not wrapped: 370 becomes 360.
    rotation_ = qBound(0, degrees, 360);
    refresh();
}

void ChartTools::zoomIn()
{
    // Zooming changes the axis ranges and need not change the plot area, so the overlay is
    // refreshed explicitly.
    chart()->zoom(1.1);
    zoomed_ = true;
    refresh();
}

void ChartTools::zoomOut()
{
    // Not the exact reverse of zoomIn(): 1.1 times 0.9 is 0.99, so one step each way does not
    // restore the view; resetZoom() does.
    chart()->zoom(0.9);
    zoomed_ = true;
    refresh();
}

void ChartTools::resetZoom()
{
    chart()->zoomReset();
    zoomed_ = false;
    refresh();
}

void ChartTools::clearOverlay()
{
    // Only the children go; the two layers stay for the next rebuild.
    qDeleteAll(shadeLayer_->childItems());
    qDeleteAll(markLayer_->childItems());
}

void ChartTools::refresh()
{
    if (!chart())
        return;
    // Labels come first, because turning them can move the plot area that rebuild() measures.
    wholeAxisLabels(chart());
    clearOverlay();
    rebuild();
}

void ChartTools::rebuild()
{
    QChart* c = chart();
    const QRectF plot = c->plotArea();
    shadeLayer_->setRect(plot);
    shadeLayer_->setVisible(shade_);
    markLayer_->setVisible(marks_);
    // The shade's offset in pixels: up to 40 px at full depth, turned by the rotation (360 = up right).
    const qreal length = depth_ * 0.4;
    // With depth 50 and rotation 0 the length is 20 and the angle 45 degrees, an offset of about
    // (14, -14). The sine is negated because y grows downwards on screen.
    const qreal angle = qDegreesToRadians(rotation_ + 45.0);
    const QPointF offset(length * qCos(angle), -length * qSin(angle));
    QFont markFont = c->font();
    // A font sized in pixels reports -1 points and so gets the minimum of 6.
    markFont.setPointSizeF(qMax(6.0, markFont.pointSizeF() * 0.85));

    // Marks are gathered first and placed after the loop, since turning them upright depends on
    // all of them together. With marks off it stays empty and the shades get no holes.
    QList<Mark> pending;
    const auto addMark = [&](const QString& text, QPointF anchor, bool beside) {
        if (!marks_)
            return;
        auto* item = new QGraphicsSimpleTextItem(text, markLayer_);
        item->setFont(markFont);
        pending.append({item, anchor, beside});
    };

    for (QAbstractSeries* s : c->series()) {
        if (!s->isVisible())
            continue;
        if (auto* xy = qobject_cast<QXYSeries*>(s)) {
            const QList<QPointF> points = xy->points();
            if (shade_ && points.size() > 0) {
                QPainterPath path;
                for (qsizetype i = 0; i < points.size(); ++i) {
                    const QPointF p = c->mapToPosition(points[i], xy) + offset;
                    i == 0 ? path.moveTo(p) : path.lineTo(p);
                }
                auto* item = new QGraphicsPathItem(path, shadeLayer_);
                // The shade is one pixel wider than the line and at least 2, so a line of width 3
                // gets a shade of 4.
                QPen pen(xy->color().darker(220), qMax(2.0, xy->pen().widthF() + 1));
                item->setPen(pen);
            }
            // Points outside the plot, for example after zooming in, get no mark. The 3 pixels
            // lift the text off the line.
            for (const QPointF& point : points)
                if (plot.contains(c->mapToPosition(point, xy)))
                    addMark(markText(xy, point.y()), c->mapToPosition(point, xy) - QPointF(0, 3), false);
        } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
            const bool horizontal = qobject_cast<QHorizontalBarSeries*>(bars) != nullptr;
            const QList<QBarSet*> sets = bars->barSets();
            for (int j = 0; j < sets.size(); ++j) {
                QBarSet* set = sets[j];
                for (int i = 0; i < set->count(); ++i) {
                    // Bars lying down have their values along x, so the corners swap coordinates:
                    // category position 2 with value 7 becomes (7, 2).
                    QRectF r = barRect(bars, j, i, set->at(i));
                    if (horizontal)
                        r = QRectF(QPointF(r.top(), r.left()), QPointF(r.bottom(), r.right()));
                    // Screen y runs against the value axis, so the mapped corners can come out
                    // upside down; normalized() puts them in order.
                    const QRectF onScreen =
                        QRectF(c->mapToPosition(r.topLeft(), bars), c->mapToPosition(r.bottomRight(), bars))
                            .normalized();
                    if (shade_) {
                        auto* item = new QGraphicsRectItem(onScreen.translated(offset), shadeLayer_);
                        item->setPen(Qt::NoPen);
                        item->setBrush(set->color().darker(220));
                    }
                    const QPointF tip = horizontal ? QPointF(onScreen.right(), onScreen.center().y())
                                                   : QPointF(onScreen.center().x(), onScreen.top());
                    // One pixel of slack keeps the mark of a bar that ends right on the plot's
                    // edge, where rounding may put the tip just outside.
                    if (plot.adjusted(-1, -1, 1, 1).contains(tip))
                        addMark(markText(set, set->at(i)), tip, horizontal);
                }
            }
        }
    }
    // The marks and the shades share the chart's coordinates.
    shadeLayer_->setUncovered(placeMarks(pending, c->rect()));
}

// Returns false both for a cancelled dialog and for a failed write, but only the failure shows a
// message.
bool ChartTools::save(QWidget* parent)
{
    const QString chosen =
        ui::getSaveFileName(parent, QStringLiteral("Zapisz wykres"), QString(), QStringLiteral("Windows Bitmap (*.bmp)"));
    if (chosen.isEmpty())
        return false;
    const QString path = bmpFileName(chosen);
    if (saveTo(path))
        return true;
    ui::messageBox(parent, QStringLiteral("Błąd zapisu..."),
                   QStringLiteral("Nie można zapisać wykresu w pliku: ") + QDir::toNativeSeparators(path),
                   QMessageBox::Critical);
    return false;
}

bool ChartTools::saveTo(const QString& path) const
{
    if (!view_)
        return false;
    QImage image(view_->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so whatever the view leaves unpainted needs a colour
    // first.
    image.fill(Qt::white);
    QPainter painter(&image);
    view_->render(&painter);
    // Painting has to be finished before the image is written out.
    painter.end();
    return image.save(path, "BMP");
}

bool ChartTools::print(QWidget* parent) const
{
    // The default printer is requested only when one is installed; a null result also ends in the
    // message below.
    std::unique_ptr<QPrinter> printer = shell::hasPrinter() ? shell::defaultPrinter() : nullptr;
    if (!printer) {
        ui::messageBox(parent, QStringLiteral("Brak drukarki..."),
                       QStringLiteral("Nie można wydrukować. Nie masz zainstalowanej żadnej drukarki"),
                       QMessageBox::Warning);
        return false;
    }
    const QPageLayout::Orientation before = printer->pageLayout().orientation();
    printer->setPageOrientation(QPageLayout::Landscape);
    // Full page mode puts the origin at the paper's corner instead of the printable area's.
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(printer.get()))
        return false;
    // Width and height scale separately to fill the page: a view of 800 by 400 on a viewport of
    // 3200 by 2000 is enlarged 4 times across and 5 times down.
    view_->render(&painter, QRectF(painter.viewport()), view_->rect(), Qt::IgnoreAspectRatio);
    painter.end();
    printer->setPageOrientation(before);
    return true;
}

} // namespace vorn::charts
