#pragma once
// The budget module's update check: a worker thread probes the Internet, fetches the update list's
// first line from the module's folder on the update server and tells the main window whether a
// newer build than its own is offered.

#include "platform/net/net.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>

namespace vorn::budget {

inline const QString updateListRemote = QStringLiteral("/vorn_budzet/vornb_update.dat");
// The module's own copies of the list in the program folder are named after this ("tmpb_XXXXXX.dat"),
// one per check, so they never meet the main program's copies or another check's.
inline const QString updateListLocal = QStringLiteral("tmpb.dat");

// The answer of the list's first line against the own build: "OK" for a newer build, "BRAK" for none
// (the word itself, or a build not above the own), an empty text for an empty file. A first line
// that is no whole number is an error: ok is false.
QString Porownaj_wersje(const QByteArray& content, int ownBuild, bool* ok);

enum class UpdateAnswer {
    Newer,    // "OK" or an empty answer: the notice is shown
    NoUpdate, // "BRAK"
    Failed,   // no server, no login, no file, or a first line that is no number
};

// Starts a Control Panel applet and gives the shell's result. There is none on this system: 31,
// "no program for it".
int UruchomApplet(const QString& applet);

// One check. probed() comes first (false: no Internet, and nothing more follows), then answered(),
// unless the check was stopped.
class TAktualizacje : public QThread
{
    Q_OBJECT

public:
    // localPath: the base name of the list's copy; each run() makes its own unique copy from it
    // (updatelist::newListCopy).
    TAktualizacje(net::FtpEndpoint endpoint, QString probeHost, QString localPath, int ownBuild,
                  QObject* parent = nullptr);
    ~TAktualizacje() override;

    void requestStop() { stop_ = true; }
    // Stops the check and waits at most timeoutMs for the thread; false when it still runs.
    bool stopAndWait(int timeoutMs);

Q_SIGNALS:
    void probed(bool online);
    void answered(vorn::budget::UpdateAnswer answer);

protected:
    void run() override;

private:
    net::FtpEndpoint endpoint_;
    QString probeHost_;
    QString localPath_;
    int ownBuild_;
    std::atomic<bool> stop_{false};
};

} // namespace vorn::budget
