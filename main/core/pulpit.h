#pragma once
#include "main/core/registry.h"

#include <QWidget>

namespace Ui {
class TA_Pulpit;
}

namespace vorn::core {

// The desktop page: the four statistic panels of the active unit and the reminder panel. The
// reminders and the statistics fill them; the page only holds the controls under their names.
class TA_Pulpit : public QWidget
{
    Q_OBJECT

public:
    explicit TA_Pulpit(QWidget* parent = nullptr);
    ~TA_Pulpit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(const Opener& opener); // through the main window, as its commands are
    Ui::TA_Pulpit* ui;
};

// Height of the reminder bar docked at the bottom: the height the windows give (17 or 19 pixels),
// or one line of the header's font where that is taller, so the caption is never cut.
int reminderBarHeight(QWidget* mainWindow, int designHeight);

} // namespace vorn::core
