#pragma once
#include "main/reports/powiadomienia.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Powiadomienia.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QAction;
class QMenu;
class QTimer;

namespace vorn::core {
class MainContext;
}
namespace vorn::net {
class AsyncCall;
}

namespace vorn::reports {

// "Powiadomienia e-mail": a circular to the checked members, one message each through the settings'
// SMTP account, sent one after another off the window's thread, each outcome in the report pane.
class TF_Powiadomienia : public QDialog, public Ui::TF_Powiadomienia
{
    Q_OBJECT

public:
    explicit TF_Powiadomienia(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Powiadomienia() override;

    QMenu* PopupMenu1 = nullptr;
    QAction* Zaznaczwszystkich1 = nullptr;
    QAction* Odznaczwszystkich1 = nullptr;
    QAction* Odwrzaznaczenie1 = nullptr;
    QTimer* Timer1 = nullptr;
    // Time limits of each message; the network layer's defaults.
    net::Options mailOptions;

    // True while a circular is on its way.
    bool sending() const { return !queue_.isEmpty() || busy_; }

    void Laduj_maile();
    void SpeedButton1Click();
    void szukaj_zalClick();
    void ListaDblClick();
    void markAll(int how); // 1 check, 0 uncheck, -1 invert
    void pomocClick();

Q_SIGNALS:
    // The report pane's last line has been written.
    void circularFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    // What one "Wyslij" sends to each address; fixed when it is pressed.
    struct Circular
    {
        QString subject;
        QString body;
        QString attachment;
        net::Mail::Priority priority = net::Mail::Priority::Normal;
    };
    void busyCursor(bool on);
    void Timer1Timer();
    void Wyslij_Mail();
    void mailSent(const net::Result& result);
    void finish();
    void markBold(QTreeWidgetItem* item);

    core::MainContext& ctx_;
    net::AsyncCall* smtp_ = nullptr;
    Circular circular_;
    QStringList queue_;
    bool busy_ = false;
    bool loaded_ = false;
    std::optional<ui::WaitCursor> loading_;       // from the first showing until Timer1 has loaded
    std::optional<ui::WaitCursor> sendingCursor_; // busy, while a circular goes
};

extern TF_Powiadomienia* F_Powiadomienia;

// Powiadomieniaemail1Click: the connection and unit checks; without an SMTP password the question
// that leads to the mail settings.
void showPowiadomienia(core::MainContext& context, QWidget* owner);

} // namespace vorn::reports
