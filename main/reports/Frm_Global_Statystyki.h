#pragma once
#include "main/reports/globalne.h"
#include "ui_Frm_Global_Statystyki.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QMenu;

namespace vorn::core {
class MainContext;
}

namespace vorn::reports {

// "Globalne statystyki Jednostek OSP": one count per unit of the head account.
class TF_Global_Statystyki : public QDialog, public Ui::TF_Global_Statystyki
{
    Q_OBJECT

public:
    explicit TF_Global_Statystyki(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Global_Statystyki() override;

    QMenu* PopupMenu1 = nullptr;
    QAction* DrukujEksportuj1 = nullptr;

    void rClick(QRadioButton* option);
    void GenerujClick();
    void DrukujEksportuj1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();

    core::MainContext& ctx_;
    // Entry i of both lists describes the same unit.
    QStringList Lista_NIP;
    QStringList Lista_nazw;
};

extern TF_Global_Statystyki* F_Global_Statystyki;

} // namespace vorn::reports
