#pragma once
#include "main/calendar/kalendarium.h"
#include "ui_Frm_Kalendarium_fraza.h"

#include <QDialog>

class QAction;
class QMenu;

namespace vorn::core {
class MainContext;
}

namespace vorn::calendar {

// The notes the calendar's searches found: one can be shown in the calendar or deleted.
class TF_Kalendarium_fraza : public QDialog, public Ui::TF_Kalendarium_fraza
{
    Q_OBJECT

public:
    explicit TF_Kalendarium_fraza(core::MainContext& context, QWidget* parent = nullptr);
    ~TF_Kalendarium_fraza() override;

    QMenu* menu = nullptr;
    QAction* Pokaz1 = nullptr;
    QAction* usun_notatke = nullptr;

    // One row per note in the given order, and the count line.
    void Wypelnij(const QList<Note>& notes);
    void PokazClick();
    void usun_notatkeClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::MainContext& ctx;
};

extern TF_Kalendarium_fraza* F_Kalendarium_fraza;

} // namespace vorn::calendar
