#pragma once
#include "platform/ui/waitcursor.h"
#include "ui_rmF_Imieniny_edit.h"

#include <QDialog>
#include <QString>
#include <optional>

class QTimer;

namespace vorn::core {
class MainContext;
}

namespace vorn::calendar {

// The user's own short text for one day of the name-day table; saving closes the window.
class TF_Imieniny_edit : public QDialog, public Ui::TF_Imieniny_edit
{
    Q_OBJECT

public:
    explicit TF_Imieniny_edit(core::MainContext& context, QWidget* parent = nullptr);
    ~TF_Imieniny_edit() override;

    // The form's date picker, not the widget's own data.
    using Ui_TF_Imieniny_edit::data;

    QString id; // the day key of the text the edit shows
    QTimer* Timer1 = nullptr;

    void FormActivate();
    void Timer1Timer();
    void dataChange();
    void ZapiszClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startLoad();
    void stopWaiting();

    core::MainContext& ctx;
    bool activated_ = false;
    // The hourglass from a load's start until Timer1 has loaded: the timer may end it while a
    // message box is up.
    std::optional<ui::WaitCursor> loading_;
};

extern TF_Imieniny_edit* F_Imieniny_edit;

// The menu's "Edytor Imienin - Kalendarium": the editor, modal, then freed.
void showDayTextEditor(core::MainContext& context, QWidget* owner);

} // namespace vorn::calendar
