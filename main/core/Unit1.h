#pragma once
#include "platform/ui/waitcursor.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <optional>

namespace Ui {
class TForm1;
}

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace vorn::core {

class MainContext;
class Nawigacja;
class TAktualizacje;
enum class UpdateAnswer;

// Indices of the pages of PC1.
enum Strona { A_Pulpit = 0, A_Polacz, A_Zarzad, A_czlonek, A_Sprzet, A_Akcje, A_Szablony, A_Zawody, A_RSS };
inline constexpr int stronCount = 9;
QString stronaName(int index);

// Capital month names of the desktop statistic headers ("STYCZEŃ" ... "GRUDZIEŃ").
QString monthNameUpper(int month);

// The main window: the shell the user sees and the owner of the context every window reads.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    MainContext& context() { return *ctx; }
    QStackedWidget* PC1() const;
    QLabel* Panel_Head() const;
    QLabel* statusPanel(int index) const;
    void setStatusPanel(int index, const QString& text);
    QToolButton* et_rok() const { return et_rok_; }
    QMenu* Menu_raport() const { return Menu_raport_; }
    QProgressBar* Progress() const { return Progress_; }
    QWidget* Panel_Progress() const { return Panel_Progress_; }
    QTimer* Timer1() const { return Timer1_; }
    QTimer* Timer_Message() const { return Timer_Message_; }
    // The side column, its option lists and the task dispatcher.
    Nawigacja* nawigacja() const { return nawigacja_; }
    // Ends the hourglass of the start before a window or a message comes up.
    void defaultCursor();

    int licznik_aktualizacji = -1;      // update watchdog; -1 = the check answered
    bool start_do_ponowienia = false;   // the start stopped before the account was open: the banner runs it again
    quint16 licznik_migniec_akt = 0;    // blink steps of the update notice

    // The update check: its notice, the notice's blink, the watchdog (1000 ms; tests may shorten
    // it) and the running check, if any.
    QLabel* et_aktualizacje() const;
    QTimer* Timer_akt() const { return Timer_akt_; }
    QTimer* Timer_akt2() const { return Timer_akt2_; }
    TAktualizacje* aktualizacje() const;
    // Starts the check once per run, when the setting is on and a unit is active.
    void startUpdateCheck();

    // Handlers.
    void FormCreate();
    void FormActivate();
    void FormClose();
    void FormDestroy();
    bool FormKeyPress(int key);
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormResize();
    void Timer1Timer();
    void Timer_MessageTimer();
    void Timer_aktTimer();
    void Timer_akt2Timer();
    void Sprawdaktualizacje1Click();
    void Zamknij1Click();
    // The "Raportowanie" tool button: its drop-down at the mouse.
    void raportyClick();
    void Wykonaj_zadanie(int task);
    // The unit banner and its "Zmień": the unit choice, or the start again when it stopped before
    // the account was read.
    void zmien_jednostkeClick();

    // Until the start sequence is registered (routine "Timer1Timer", taking the main window), the
    // start timer only opens both databases.
    bool Polaczenie_do_bazy_JET();
    bool Polaczenie_do_MySQL();

    // Runs a registered opener with this window as owner; the window is active again afterwards.
    void openWindow(const QString& name); // an opener's name (names.h)

    // What a start that stopped switched off or hid. A start run again gives it all back first, so
    // a run that gets through leaves the program a first successful start leaves.
    void switchOffForStart(QAction* command);
    void hideForStart(QAction* command);
    void hideForStart(QWidget* control);
    void markStartFailedCaption();
    // A point in those marks: what was marked up to then stays when the marks are given back to it.
    struct StartMarks
    {
        qsizetype switchedOff = 0, hiddenCommands = 0, hiddenControls = 0;
        bool failedCaption = false;
    };
    StartMarks startMarks() const;
    void undoStartMarks(const StartMarks& since);
    void undoStartMarks() { undoStartMarks(StartMarks()); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildStatusBar();
    void buildProgressPanel();
    void placeProgressPanel();
    void connectCommands();
    void showBanner();
    void showWorkingYear();
    void backToDesktop();
    void openDatabases();
    void updateAnswered(UpdateAnswer answer);
    void stopUpdateCheck();

    Ui::TForm1* ui;
    MainContext* ctx;
    QToolButton* et_rok_ = nullptr;
    QMenu* Menu_raport_ = nullptr;
    QLabel* status_[3] = {nullptr, nullptr, nullptr};
    QWidget* Panel_Progress_ = nullptr;
    QProgressBar* Progress_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer_Message_ = nullptr;
    Nawigacja* nawigacja_ = nullptr;
    QTimer* Timer_akt_ = nullptr;
    QTimer* Timer_akt2_ = nullptr;
    QPointer<TAktualizacje> aktualizacje_;
    QList<QPointer<QAction>> startSwitchedOff_;
    QList<QPointer<QAction>> startHiddenCommands_;
    QList<QPointer<QWidget>> startHiddenControls_;
    bool updateCheckStarted_ = false;
    bool noticeYellow_ = true;
    bool shown_ = false;
    // The start's hourglass, from the window's creation until the start has run: the start's timer
    // may end it while a message box is up.
    std::optional<ui::WaitCursor> waitCursor_;
};

// Ends the program as the main window's own close does (its connections closed, its update check
// stopped), once the windows over it have returned from the handler that asks.
void zakonczProgram();

} // namespace vorn::core

// The main window, reached by every window of the program.
extern vorn::core::TForm1* Form1;
