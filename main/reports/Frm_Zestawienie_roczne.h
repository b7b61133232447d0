#pragma once
#include "main/reports/zestawienie.h"
#include "ui_Frm_Zestawienie_roczne.h"

#include <QDialog>

namespace vorn::core {
class MainContext;
}

namespace vorn::reports {

// The wizard "Zestawienie roczne...": the unit's year in four steps (actions by kind, members, equipment,
// competitions) as one page, printed, made a Word document or opened as a web page.
class TF_Zestawienie_roczne : public QDialog, public Ui::TF_Zestawienie_roczne
{
    Q_OBJECT

public:
    explicit TF_Zestawienie_roczne(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Zestawienie_roczne() override;

    void r_drukClick();
    void r_exportClick();
    void GenerujClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void stepDone(QProgressBar* bar, int next);

    core::MainContext& ctx_;
};

extern TF_Zestawienie_roczne* F_Zestawienie_roczne;

// ZestawienieClick: the connection and unit checks, then the wizard.
void showZestawienieRoczne(core::MainContext& context, QWidget* owner);

} // namespace vorn::reports
