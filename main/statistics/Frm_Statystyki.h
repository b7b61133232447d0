#pragma once
#include "ui_Frm_Statystyki.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;
class QTreeWidget;

namespace vorn::core {
class MainContext;
}
namespace vorn::charts {
class ChartTools;
}

namespace vorn::statistics {

// "Statystyki...": five charts of the active unit (actions, towns, hours, competitions by month of a
// year and everything by registered year); its year combo also sets the working year.
class TF_Statystyki : public QDialog, public Ui::TF_Statystyki
{
    Q_OBJECT

public:
    explicit TF_Statystyki(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Statystyki() override;

    QString id;    // the chosen statistic, "1".."5"
    QString opcja; // set by an opener that wants the hours at once

    QTimer* Timer1 = nullptr;
    charts::ChartTools* narzedzia_linie = nullptr;
    charts::ChartTools* narzedzia_miasta = nullptr;
    charts::ChartTools* narzedzia_lata = nullptr;

    // The year the statistics read: the combo's, the working year while the combo is empty.
    QString rokStatystyki() const;
    charts::ChartTools* narzedziaStrony() const;

    void FormActivate();
    void Timer1Timer();
    void Wybierz(int numer);
    void GenerujClick();
    void Koloruj(QLabel* panel);
    void cmbChange();
    void linie_3dClick();
    void ch_etykietyClick();
    void ModelujClick();
    void DrukujEksportujlist1Click(QTreeWidget* list);
    void pomocClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* panel(int numer) const;
    void rysujMiesiace(const QString& title, const QList<double>& values, int decimals);
    void statystyka1();
    void statystyka4();
    void statystyka5();
    void dodajSume(QTreeWidget* list, const QString& caption, int sum);

    core::MainContext& ctx_;
    bool shown_ = false;
};

} // namespace vorn::statistics

extern vorn::statistics::TF_Statystyki* F_Statystyki;
