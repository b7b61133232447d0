#pragma once
#include <QChartView>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QGraphicsRectItem;
class QWidget;

namespace vorn::charts {

class ShadeLayer;

// A chart's bitmap file name: ".bmp" is added only when the chosen name lacks it, in any case.
QString bmpFileName(const QString& chosen);

// How many decimals the value marks of a series (or a bar set) show; 0 unless set.
void setDecimals(QObject* seriesOrSet, int decimals);
// A number mask ("# ### #00.00") for the value marks of a series or a bar set, in place of the decimals.
void setMarkMask(QObject* seriesOrSet, const QString& mask);

// The tools every chart of the statistics carries: bitmap save, landscape print, zoom by 110 % and
// 90 % with reset, value marks, and the depth shade that stands for the 3D view (a darker copy of each
// series drawn behind it, its length from the depth, its direction from the rotation). The shade
// leaves the value marks uncovered, so a mark over a bar reads as in the flat view. The axes' labels
// show whole: none is cut short, and a category axis along the bottom stands its labels upright while
// one is wider than its column, its view growing to give them the height they take.
class ChartTools : public QObject
{
    Q_OBJECT

public:
    explicit ChartTools(QChartView* view);
    ~ChartTools() override;

    QChartView* view() const { return view_; }
    QChart* chart() const;

    // Value marks over the points and bars, with the decimals of their series and a decimal comma.
    // They lie level; where two would overlap or one leave the chart, the marks over the columns stand
    // upright, each above its column or, with no room there, inside its top. A mark that would still
    // lie over another is left out, so no two are ever drawn one over the other.
    void setMarks(bool on);
    bool marks() const { return marks_; }
    QStringList markTexts() const;

    void set3D(bool on);
    bool is3D() const { return shade_; }
    void setDepth(int percent);   // 1..100
    void setRotation(int degrees); // 0..360
    int depth() const { return depth_; }
    int rotation() const { return rotation_; }

    void zoomIn();
    void zoomOut();
    void resetZoom();
    bool zoomed() const { return zoomed_; }

    // Redraws marks and shade after the series changed.
    void refresh();

    // The save dialog ("Windows Bitmap"), then the bitmap on white; false when cancelled or failed,
    // a failure told to the user as "Błąd zapisu...".
    bool save(QWidget* parent);
    bool saveTo(const QString& path) const;
    // The printer's page in landscape, the chart stretched over it without margins; without a printer
    // the warning "Brak drukarki...". False when nothing was printed.
    bool print(QWidget* parent) const;

private:
    void clearOverlay();
    void rebuild();

    QPointer<QChartView> view_;
    ShadeLayer* shadeLayer_ = nullptr;
    QGraphicsRectItem* markLayer_ = nullptr;
    bool marks_ = true;
    bool shade_ = false;
    int depth_ = 15;
    int rotation_ = 360;
    bool zoomed_ = false;
};

} // namespace vorn::charts
