#pragma once
#include "updater/fetcher.h"
#include "updater/profile.h"

#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

namespace Ui {
class TForm1;
}
class QThread;

// The updater's window: one source for VORN_Update and VORNB_Update, told apart by the profile.
// Nothing runs before the user presses a button. The server's work runs on a worker thread, so the
// window stays responsive and "Anuluj" stops a transfer that runs.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    using FetcherFactory = std::function<std::unique_ptr<vorn::updater::Fetcher>()>;

    // arguments: the command line without the program's own name. Without a factory the files come
    // from the update server of Instalacja.dat.
    TForm1(const vorn::updater::Profile& profile, const QStringList& arguments, FetcherFactory fetchers = {},
           QWidget* parent = nullptr);
    ~TForm1() override;

    QStringList lista_plikow;
    QString folder_programu; // the target's program folder with a trailing separator; empty without arguments
    QString folder_pomocy;
    int ilosc_plikow = 0;
    int wersja_programu = 0;
    QString parametr_startu; // VORNB_Update: handed back to the budget module

    // The Internet probe of VORNB_Update; a test may replace it.
    std::function<bool()> net2;

    // Reads the downloaded list into lista_plikow and ilosc_plikow; "BRAK" for no update, else empty.
    // A line 1 that is no number sets error.
    QString Odczyt_danych(const QString& path, QString* error = nullptr);

    bool isRunning() const { return running_; }
    bool hasEnded() const { return ended_; }
    // This run's own copy of the update list in the updater's folder; empty outside a run.
    QString listCopyPath() const;

public Q_SLOTS:
    void OKClick();
    void AnulujClick();

Q_SIGNALS:
    // The updater has ended; the application leaves its message loop.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const QStringList& arguments);
    void Instaluj();
    void FTPWork(qint64 count);
    void FTPWorkEnd();

    void listArrived(const QString& error);
    void installed(const QString& error, bool cancelled);
    void failed(const QString& error);
    void cancelRun();
    void endUpdater();
    void restartTarget();
    void removeListCopy();
    void log(const QString& text);
    void setStatus(const QString& text, const QColor& color);
    void setBusy(bool busy);
    // Runs job on a worker thread, then done with its answer on the window's thread.
    void inWorker(std::function<QString()> job, std::function<void(const QString&)> done);
    // Hands a step to the window's thread.
    void post(std::function<void()> step);

    const vorn::updater::Profile& profile_;
    std::unique_ptr<Ui::TForm1> ui;
    FetcherFactory fetchers_;
    std::unique_ptr<vorn::updater::Fetcher> fetcher_;
    QString listCopy_;
    QThread* worker_ = nullptr;
    std::atomic_bool stop_{false};
    // The transfer's latest position, and whether a repaint of the bar is already on its way.
    std::atomic<qint64> position_{0};
    std::atomic_bool positionQueued_{false};
    bool running_ = false;
    bool ended_ = false;
    bool busyCursor_ = false;
};
