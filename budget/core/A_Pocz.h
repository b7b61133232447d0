#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

namespace Ui {
class TA_Pocz;
}

class QChart;
class QChartView;
class QLabel;
class QMenu;

namespace vorn::budget {

class BudgetContext;

// The figures of the start page for one year.
struct StatystykaTexts
{
    QString title;      // "Budżet na " + year + " rok"
    QStringList labels; // the plan bar's and the executed bar's labels
    QList<qint64> bars; // their heights, grosze
    QString et_caly_budzet;
    QString et_wykonano_budzet;
};
// What Laduj_Statystyke shows for the year, its plan and its executed sum (grosze); year empty:
// the figures of no year.
StatystykaTexts statystykaTexts(const QString& rok, qint64 plan, qint64 wykonano);

// A picture name as the chart is saved under: ".bmp" added only when missing.
QString bmpName(const QString& chosen);

// Page 0 of the main window: the year's plan and executed sums as a bar chart and a summary.
class TA_Pocz : public QWidget
{
    Q_OBJECT

public:
    TA_Pocz(BudgetContext& context, QWidget* parent = nullptr);
    ~TA_Pocz() override;

    void Laduj_Statystyke(const QString& r);
    // The start page of a module started outside the main program.
    void pokazLocked();
    void startLoaded(); // the loader's end: the loading label emptied

    QLabel* et_ladowanie() const;
    QLabel* et_caly_budzet() const;
    QLabel* et_wykonano_budzet() const;
    QWidget* Panel_podsumowanie() const;
    QChartView* Chart1() const { return view_; }
    QMenu* menu() const { return menu_; }
    QString chartTitle() const;
    QStringList barLabels() const;
    QList<double> barValues() const;

    // The chart's commands.
    void OdswiezClick();
    void ZapiszWykresClick();
    void DrukujWykresClick();

Q_SIGNALS:
    // The summary texts, for the ribbon's navigator.
    void podsumowanie(const QString& budzet, const QString& wykonano);

private:
    Ui::TA_Pocz* ui;
    BudgetContext& ctx;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace vorn::budget
