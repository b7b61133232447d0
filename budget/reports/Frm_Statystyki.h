#pragma once
#include "ui_Frm_Statystyki.h"

#include <QDialog>
#include <QString>

class QBarSeries;

namespace vorn::charts {
class ChartTools;
}

namespace vorn::budget {

class BudgetContext;
struct WidokStatystyki;

// "Kreator statystyk": plan against execution of the account's groups of a year, of a group's plan
// lines and of all years, as a list and as a bar chart.
class TF_Statystyki : public QDialog, public Ui::TF_Statystyki
{
    Q_OBJECT

public:
    explicit TF_Statystyki(BudgetContext& context, QWidget* owner = nullptr);
    ~TF_Statystyki() override;

    QString naglowek; // the title of the statistic last built
    charts::ChartTools* narzedzia = nullptr;

    void wsz_grupyClick();
    void wg_grupClick();
    void stat_lataClick();
    void generujClick();
    void wykres_listaClick();
    void ZapiszClick();
    void eksportClick();
    void DrukujEksportujlist1Click() { eksportClick(); }
    void ToolButton1Click(); // "Cofnij"

    // The chart's two series, for those who read it.
    QBarSeries* serie() const;
    QStringList etykietyOsi() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool rokWybrany();
    void wyczysc();
    void pokaz(const WidokStatystyki& widok);
    void pokazStrone(QWidget* page);

    BudgetContext& ctx_;
};

} // namespace vorn::budget
