/*
 * Draws the year's plan and executed sum as two bars and lets the user reload, save or print the
 * picture. Laduj_Statystyke reads both sums, statystykaTexts turns them into labels, summary texts
 * and bar heights, and the chart, the page's labels and the podsumowanie signal all take their
 * content from that one result. The chart and its view are made once in the constructor, while the
 * series and axes are rebuilt at each load. The view stays hidden until a load has gone through.
 * Sums are carried in grosze and divided by 100 just for the bars.
 */
#include "budget/core/A_Pocz.h"

#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/core/kwoty.h"
#include "platform/shell/printer.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "ui_A_Pocz.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QStyle>
#include <QValueAxis>
#include <QVBoxLayout>

namespace vorn::budget {

StatystykaTexts statystykaTexts(const QString& rok, qint64 plan, qint64 wykonano)
{
    StatystykaTexts t;
    t.title = QStringLiteral("Budżet na ") + rok + QStringLiteral(" rok");
    double procent = 0;
    // A year of blanks counts as no year; the title above is still built from it.
    if (!rok.trimmed().isEmpty()) {
        // A plan of zero gives 0 instead of a division by zero. A plan of 200000 with 50000
        // executed gives 25; a sum above the plan goes past 100, as nothing caps it.
        procent = plan > 0 ? double(wykonano) / double(plan) * 100.0 : 0.0;
        t.labels << QStringLiteral("Całość - (") + kwotaText(plan) + QStringLiteral(") - 100%")
                 << QStringLiteral("Wykonano - (") + kwotaText(wykonano) + QStringLiteral(") - ") +
                        liczbaText(procent, QStringLiteral("##0.00")) + QStringLiteral("%");
        t.bars << plan << wykonano;
        t.et_caly_budzet = kwotaText(plan) + QStringLiteral(" (100,00%)");
    } else {
        // The fixed texts keep their comma whatever the computer's separator.
        wykonano = 0;
        t.labels << QStringLiteral("Całość - (0,00) - 0,00%")
                 << QStringLiteral("Wykonano - (0,00) - ") + liczbaText(0, QStringLiteral("##0.00")) +
                        QStringLiteral("%");
        // Both branches must leave two labels and two bars, because Laduj_Statystyke reads bars 0
        // and 1 without checking the size.
        t.bars << 0 << 0;
        t.et_caly_budzet = kwotaText(0) + QStringLiteral(" (0,00%)");
    }
    // Serves both branches: without a year, wykonano was set to zero and procent kept its initial
    // 0.
    t.et_wykonano_budzet = kwotaText(wykonano) + QStringLiteral(" (") +
                           liczbaText(procent, QStringLiteral("##0.00")) + QStringLiteral("%)");
    return t;
}

QString bmpName(const QString& chosen)
{
    // The case of the ending is ignored: "plan.BMP" stays as it is, "plan" becomes "plan.bmp" and
    // "plan.png" becomes "plan.png.bmp".
    return chosen.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? chosen
                                                                       : chosen + QStringLiteral(".bmp");
}

TA_Pocz::TA_Pocz(BudgetContext& context, QWidget* parent) : QWidget(parent), ui(new Ui::TA_Pocz), ctx(context)
{
    ui->setupUi(this);
    // The name in black over its silver shadow, one pixel right and below.
    auto* shadow = new QGraphicsDropShadowEffect(ui->et_logo);
    shadow->setColor(QColor(192, 192, 192));
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(0);
    ui->et_logo->setGraphicsEffect(shadow);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(48, 48));

    chart_ = new QChart();
    chart_->legend()->hide();
    QFont titleFont = chart_->titleFont();
    titleFont.setBold(true);
    titleFont.setItalic(true);
    chart_->setTitleFont(titleFont);
    chart_->setTitleBrush(QBrush(Qt::gray));
    QLinearGradient background(0, 0, 0, 1);
    // In this mode the coordinates are fractions of the painted shape, so 0 to 1 runs from its top
    // to its bottom at whatever size the chart has.
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, QColor(192, 192, 192));
    chart_->setBackgroundBrush(background);
    // The view takes ownership of the chart and is itself a child of Chart_miejsce, so the
    // destructor deletes neither.
    view_ = new QChartView(chart_, ui->Chart_miejsce);
    view_->setObjectName(QStringLiteral("Chart1"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(300, 200);
    auto* layout = new QVBoxLayout(ui->Chart_miejsce);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->hide();

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("Menu_wykres"));
    // The reload queries the database, so it runs inside ui::guarded; the two commands below
    // report their own failures or return.
    connect(menu_->addAction(QStringLiteral("Odśwież")), &QAction::triggered, this,
            [this] { ui::guarded([this] { OdswiezClick(); }); });
    connect(menu_->addAction(QStringLiteral("Zapisz wykres")), &QAction::triggered, this,
            &TA_Pocz::ZapiszWykresClick);
    connect(menu_->addAction(QStringLiteral("Drukuj wykres")), &QAction::triggered, this,
            &TA_Pocz::DrukujWykresClick);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(view_->mapToGlobal(at)); });
}

TA_Pocz::~TA_Pocz()
{
    delete ui;
}

QLabel* TA_Pocz::et_ladowanie() const
{
    return ui->et_ladowanie;
}
QLabel* TA_Pocz::et_caly_budzet() const
{
    return ui->et_caly_budzet;
}
QLabel* TA_Pocz::et_wykonano_budzet() const
{
    return ui->et_wykonano_budzet;
}
QWidget* TA_Pocz::Panel_podsumowanie() const
{
    return ui->Panel_podsumowanie;
}

QString TA_Pocz::chartTitle() const
{
    return chart_->title();
}

QStringList TA_Pocz::barLabels() const
{
    // There are no axes before the first load, which gives an empty list.
    const auto axes = chart_->axes(Qt::Horizontal);
    if (axes.isEmpty())
        return {};
    if (auto* axis = qobject_cast<QBarCategoryAxis*>(axes.first()))
        return axis->categories();
    return {};
}

QList<double> TA_Pocz::barValues() const
{
    QList<double> out;
    const auto all = chart_->series();
    if (all.isEmpty())
        return out;
    // The cast relies on Laduj_Statystyke, which adds no other kind of series.
    auto* series = static_cast<QStackedBarSeries*>(all.first());
    // One bar in each column: the plan in the first set, the executed sum in the second.
    const auto sets = series->barSets();
    // Reads the diagonal: sets of {2000, 0} and {0, 500} give 2000 and 500, leaving out the zeros
    // that fill the other column.
    for (int i = 0; i < sets.size(); ++i)
        out << sets.at(i)->at(i);
    return out;
}

void TA_Pocz::Laduj_Statystyke(const QString& r)
{
    chart_->setTitle(QStringLiteral("Budżet na ") + r + QStringLiteral(" rok"));
    // Hidden before the read, so that a failed query does not leave an old or half-built chart on
    // view.
    view_->hide();
    chart_->zoomReset();
    chart_->removeAllSeries();
    // removeAxis gives the axis back to the caller, hence the delete; removeAllSeries has already
    // deleted the series with their sets. The loop walks a list returned by value, which the
    // removal does not change.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }

    Statystyka s;
    if (!r.trimmed().isEmpty())
        s = czytajStatystyke(ctx.Polacz(), ctx.headId(), r); // an error leaves the chart hidden
    const StatystykaTexts t = statystykaTexts(r, s.plan, s.wykonano);

    // One bar a column, in the colour of its own set.
    auto* series = new QStackedBarSeries();
    // Each set holds a zero in the other's column, so stacking adds nothing to either bar.
    auto* planSet = new QBarSet(QStringLiteral("Całość"));
    auto* doneSet = new QBarSet(QStringLiteral("Wykonano"));
    planSet->setColor(QColor(0, 0, 160));
    doneSet->setColor(QColor(220, 40, 40));
    *planSet << double(t.bars.at(0)) / 100.0 << 0.0;
    *doneSet << 0.0 << double(t.bars.at(1)) / 100.0;
    series->append(planSet);
    series->append(doneSet);
    // The series and an axis must both belong to the chart before attachAxis can join them.
    chart_->addSeries(series);
    auto* axisX = new QBarCategoryAxis();
    axisX->append(t.labels);
    axisX->setTruncateLabels(false);
    chart_->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis();
    axisY->setMin(0);
    // Leaves a tenth of free space above the taller bar: 200000 grosze is a bar of 2000 and a top
    // of 2200. The minimum of 1 keeps a real range when both bars are zero.
    axisY->setMax(std::max(1.0, double(std::max(t.bars.at(0), t.bars.at(1))) / 100.0 * 1.1));
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    ui->et_caly_budzet->setText(t.et_caly_budzet);
    ui->et_wykonano_budzet->setText(t.et_wykonano_budzet);
    Q_EMIT podsumowanie(t.et_caly_budzet, t.et_wykonano_budzet);
    view_->show();
}

void TA_Pocz::pokazLocked()
{
    ui->Panel_podsumowanie->hide();
    ui->et_caly_budzet->clear();
    ui->et_wykonano_budzet->clear();
    ui->et_ladowanie->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ui->et_ladowanie->setText(
        QStringLiteral("Muduł Ardeno Budżet nie może być uruchomiony poza środowiskiem Ardeno Werdan!"));
}

void TA_Pocz::startLoaded()
{
    ui->et_ladowanie->clear();
}

void TA_Pocz::OdswiezClick()
{
    chart_->zoomReset();
    Laduj_Statystyke(ctx.rok());
}

void TA_Pocz::ZapiszWykresClick()
{
    const QString chosen = ui::getSaveFileName(this, QStringLiteral("Zapisz wykres"), QString(),
                                               QStringLiteral("Windows Bitmapa (*.bmp)"));
    // An empty name means that the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    const QString path = bmpName(chosen);
    // Saves the view as it looks on the screen, at its present size. The format is given
    // explicitly, so it does not depend on the name.
    if (!view_->grab().save(path, "BMP"))
        ui::messageBox(this, QStringLiteral("Błąd zapisu..."),
                       QStringLiteral("Nie można zapisać wykresu w pliku: ") + path, QMessageBox::Critical);
}

void TA_Pocz::DrukujWykresClick()
{
    std::unique_ptr<QPrinter> printer = shell::defaultPrinter();
    if (!printer) {
        ui::messageBox(this, QStringLiteral("Brak drukarki..."),
                       QStringLiteral("Nie można wydrukować. Nie masz zainstalowanej żadnej drukarki"),
                       QMessageBox::Warning);
        return;
    }
    // Set before the painter begins, because the page rectangle taken below depends on it.
    printer->setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(printer.get()))
        return;
    const QRect page = painter.viewport();
    // The page is in the printer's pixels, so the view is scaled up to it with its proportions
    // kept.
    view_->render(&painter, page, view_->rect(), Qt::KeepAspectRatio);
    // Ended while the printer still exists, since it is what finishes the print job.
    painter.end();
}

} // namespace vorn::budget
