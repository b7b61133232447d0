#pragma once
#include "main/reports/rozliczenie.h"
#include "ui_Frm_Rozliczenie_czasu.h"

#include <QDialog>

class QAction;
class QMenu;
class QTimer;

namespace vorn::core {
class MainContext;
}

namespace vorn::reports {

// The wizard "Rozliczenie czasu pracy członków OSP": a month of the working year or a range of days,
// all kinds or the chosen ones, an optional equivalent pay; the list is printed or made a Word file.
class TF_Rozliczenie_czasu : public QDialog, public Ui::TF_Rozliczenie_czasu
{
    Q_OBJECT

public:
    explicit TF_Rozliczenie_czasu(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Rozliczenie_czasu() override;

    QMenu* PopupMenu1 = nullptr;
    QAction* zaz_wsz = nullptr;
    QAction* odz_wsz = nullptr;
    QAction* ods_lista = nullptr;
    QTimer* Timer1 = nullptr;

    // The period the options describe.
    SettlementPeriod period() const;

    void r_mClick();
    void r_dClick();
    void r_wsz_akcjeClick();
    void r_wybr_akcjeClick();
    void periodChanged(); // cmb_miesiacChange, D1Change, D2Change
    void Timer1Timer();
    void odsClick();
    void Laduj_Akcje();
    void markAll(bool on);
    void lista_akcjeDblClick();
    void ch_roboczo_godzinaClick();
    void DrukujClick();
    void SpeedButton1Click();
    void pomocClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void colourChoice(QRadioButton* chosen, QRadioButton* other);
    QStringList checkedKinds() const;
    bool readRateChecked(Rate* rate);
    void output(const core::Printout& page);

    core::MainContext& ctx_;
    QStringList unit_; // name, address, "postal-code town"
    int blinks_ = 0;
    bool wordMode_ = false;
};

extern TF_Rozliczenie_czasu* F_Rozliczenie_czasu;

// czas_pracyClick: the connection and unit checks, then the wizard.
void showRozliczenieCzasu(core::MainContext& context, QWidget* owner);

} // namespace vorn::reports
