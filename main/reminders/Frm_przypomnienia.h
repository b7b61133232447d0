#pragma once
#include "main/reminders/przypomnienia.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_przypomnienia.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QMenu;
class QTimer;

namespace vorn::core {
class MainContext;
}

namespace vorn::reminders {

// The records behind one desktop reminder row: their cards, and a member's examination referral.
class TF_przypomnienia : public QDialog, public Ui::TF_przypomnienia
{
    Q_OBJECT

public:
    explicit TF_przypomnienia(core::MainContext& context, QWidget* parent = nullptr);
    ~TF_przypomnienia() override;

    // Set by the opener.
    QString klauzula; // "IN (1,2,3)"
    QString typ;      // the kind code

    QLabel* et_wpisow = nullptr; // the status bar's one panel
    QMenu* PopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;
    bool karta_otwarta = false; // a card was opened from the window
    DaneCzlonka dane;           // the last printed member

    void FormActivate();
    void Laduj_przypomnienia();
    void PokazClick();
    void DrukujClick();
    void FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The only row, else the selected one.
    QTreeWidgetItem* wiersz() const;
    void ListaClick();

    core::MainContext& ctx_;
    bool shown_ = false;
    std::optional<ui::WaitCursor> loading_; // from FormActivate until Timer1 has loaded
};

extern TF_przypomnienia* F_przypomnienia;

} // namespace vorn::reminders
