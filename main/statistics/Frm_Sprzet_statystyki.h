#pragma once
#include "ui_Frm_Sprzet_statystyki.h"

#include "main/statistics/statystyki.h"
#include "platform/ui/waitcursor.h"

#include <QDialog>
#include <QString>
#include <optional>

class QTimer;

namespace vorn::core {
class MainContext;
}
namespace vorn::charts {
class ChartTools;
}

namespace vorn::statistics {

// How often one item ("SP") or member went out: actions per year with their chart, the chart by
// kind, and a year's actions as a tree with the details of the one chosen.
class TF_Sprzet_statystyki : public QDialog, public Ui::TF_Sprzet_statystyki
{
    Q_OBJECT

public:
    explicit TF_Sprzet_statystyki(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Sprzet_statystyki() override;

    QString typ;
    QString id;
    QString rok;
    QString id_akcji;
    int indeks_wezla = -1;

    QTimer* Timer1 = nullptr;
    QLabel* pan = nullptr; // the loading notice
    charts::ChartTools* narzedzia1 = nullptr;
    charts::ChartTools* narzedzia2 = nullptr;
    const StatystykaWyjazdow& dane() const { return dane_; }

    void FormActivate();
    void Timer1Timer();
    void Laduj_Statystyke();
    void ListaClick();
    void DrzewoChange();
    void DrzewoClick();
    void WykClick();
    void Wyk2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    charts::ChartTools* narzedziaStrony() const;

    core::MainContext& ctx_;
    StatystykaWyjazdow dane_;
    bool shown_ = false;
    std::optional<ui::WaitCursor> waiting_; // from the first showing until the first load starts
};

// Opens the window for an item ("SP") or a member, with the caption the opener gives.
void showTripStatistics(core::MainContext& context, QWidget* owner, const QString& typ, int id, const QString& caption);

} // namespace vorn::statistics

extern vorn::statistics::TF_Sprzet_statystyki* F_Sprzet_statystyki;
