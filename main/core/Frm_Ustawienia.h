#pragma once
#include "main/core/ustawienia.h"

#include <QDialog>
#include <QString>

namespace Ui {
class TF_Ustawienia;
}

class QGroupBox;
class QLineEdit;
class QTimer;

namespace vorn::net {
class AsyncCall;
struct Result;
}

namespace vorn::core {

class MainContext;

// The settings window: made once at start, shown modally, refilled from the context's copies on
// every opening; its save writes the local settings row and only then the copies.
class TF_Ustawienia : public QDialog
{
    Q_OBJECT

public:
    TF_Ustawienia(MainContext& context, QWidget* owner);
    ~TF_Ustawienia() override;

    QString ktora_grupa;       // "2" blinks the reminders group, "3" the mail group
    int licznik_migniec = 0;   // blink steps done
    QTimer* Timer1() const { return Timer1_; }

    // Opens it modally on its first page; with a group, that group blinks.
    void pokaz(const QString& grupa = QString());

    // Handlers.
    void FormActivate();
    void Timer1Timer();
    void ZapiszClick();
    void ust_pasClick();
    void CofnijClick();
    void OKClick();
    void zmien_kolorClick();
    void ch_aktualizacjeClick();
    void pomocClick();
    void etClick();

    // The controls gathered for the checks and the save.
    UstawieniaForm form() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setColouringVisible(bool on);
    void setRemindersVisible(bool on);
    void stopBlinking();
    void paintGroup(QGroupBox* group, const QColor& colour);
    void setPasswordShown(bool shown);
    void probeFinished(const vorn::net::Result& result);

    Ui::TF_Ustawienia* ui;
    MainContext& ctx;
    QTimer* Timer1_ = nullptr;
    net::AsyncCall* probe_ = nullptr;
    QColor kolor_;
};

} // namespace vorn::core
