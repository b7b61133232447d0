#pragma once
#include "main/core/listview.h"

#include <QDialog>
#include <QString>

namespace Ui {
class TF_Jednostki_OSP;
}

class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QTreeWidget;

namespace vorn::core {

class MainContext;

// The choice of the active OSP unit among the head account's units. Made once at program start and
// kept: its list survives between openings.
class TF_Jednostki_OSP : public QDialog
{
    Q_OBJECT

public:
    TF_Jednostki_OSP(MainContext& context, QWidget* parent = nullptr);
    ~TF_Jednostki_OSP() override;

    QTreeWidget* Lista() const;
    QLabel* statusPanel() const { return status_; }
    QFrame* Pan() const { return Pan_; }
    QTimer* Timer1() const { return Timer1_; }

    // Handlers.
    void FormActivate();
    void Timer1Timer();
    void Zaladuj_liste();
    void ZalogujClick();
    void AnulujClick();
    // The list belongs to the account a start read: a start run again has it loaded afresh when
    // the window is next shown.
    void Wyczysc_liste();

    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followSelection();
    void showPopup(const QPoint& at);
    void showPan(bool on);

    Ui::TF_Jednostki_OSP* ui;
    MainContext& ctx;
    QLabel* status_ = nullptr;
    QFrame* Pan_ = nullptr;
    QProgressBar* Pasek_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    QAction* polacz_ = nullptr;
    listview::SortState sort_;
};

// Shows the unit choice over the owner: the window made at start, or one for this time when the
// program made none.
void pokazJednostkiOSP(MainContext& context, QWidget* owner);

} // namespace vorn::core

// The unit choice made at program start.
extern vorn::core::TF_Jednostki_OSP* F_Jednostki_OSP;
