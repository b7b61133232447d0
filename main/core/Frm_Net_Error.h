#pragma once
#include "platform/ui/waitcursor.h"

#include <QDialog>
#include <QString>
#include <optional>

namespace Ui {
class TF_Net_Error;
}

class QLabel;
class QLineEdit;
class QTimer;

namespace vorn::core {

class MainContext;
class ServerProbe;

// Three connection tests in turn: the unit identifier, the local file, the shared database. Its
// pauses run on timers and the server is probed without blocking, so the window stays live.
class TF_Net_Error : public QDialog
{
    Q_OBJECT

public:
    TF_Net_Error(MainContext& context, QWidget* parent = nullptr);
    ~TF_Net_Error() override;

    QLineEdit* czy_zamknac() const;
    QLabel* Panel1() const;
    // How long the shared database's server has to answer.
    int probeTimeLimitMs = 5000;
    // The user chose to end the program at the closing question.
    bool koniec_programu = false;
    bool running() const { return running_; }

    void TestClick();
    void AnulujClick();
    void bladClick(int line);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void after(int ms, void (TF_Net_Error::*step)());
    void line1();
    void line1Check();
    void line1Done();
    void line2();
    void line2Done();
    void line3();
    void line3Answered(bool answered);
    void line3Done();
    void finish();
    void highlight(int line, bool on);
    void placeMarker(int line);
    void showResult(int line, bool ok);
    QLabel* label(const char* prefix, int line) const;

    Ui::TF_Net_Error* ui;
    MainContext& ctx;
    ServerProbe* probe_ = nullptr;
    QTimer* pause_ = nullptr;
    void (TF_Net_Error::*next_)() = nullptr;
    int failures_ = 0;
    bool running_ = false;
    std::optional<ui::WaitCursor> testing_; // from the Test click until the last line's result
};

// Opens the connection test modally. czy_zamknac "1" makes leaving it without a good run ask
// whether to end the program; error is a list loader's failure for the header. Ends the program
// when the user chose so, and then returns true.
bool showNetError(MainContext& context, QWidget* owner, const QString& czy_zamknac, const QString& error = QString());

} // namespace vorn::core
