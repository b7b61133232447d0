#pragma once
#include "main/core/listview.h"
#include "ui_Frm_Akcje_rozne.h"

#include <QDialog>
#include <QList>

class QMenu;
class QTreeWidget;

namespace vorn::core {
class MainContext;
}

namespace vorn::records {

// The check-box list through which the action and competition cards add members or equipment of the
// active unit to one of their lists. It reads the rows when shown, and Wstaw writes the ticked ones
// into the caller's list; nothing is written to the database here.
class TF_Akcje_rozne : public QDialog, public Ui::TF_Akcje_rozne
{
    Q_OBJECT

public:
    TF_Akcje_rozne(core::MainContext& context, QWidget* owner, QTreeWidget* target);

    // Set by the caller: the mode ("U", "U2", "S") and the ids its list holds already.
    QString flaga;
    QList<int> excluded;

    void FormActivate();
    void WstawClick();
    void Zaznacz_wszystkichClick();
    void Odznacz_wszystkichClick();
    void Odwroc_zaznaczenieClick();
    // The rows Wstaw added to the caller's list.
    int added() const { return added_; }

    QMenu* PopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tickAll(Qt::CheckState (*state)(Qt::CheckState));
    bool typeAhead(const QString& typed);

    core::MainContext& ctx_;
    QTreeWidget* target_;
    listview::SortState sort_;
    int added_ = 0;
};

} // namespace vorn::records
