#pragma once
// The update check: a worker thread fetches the update list's first line from the update server and
// tells the main window whether a newer build than its own exists.

#include "platform/net/net.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>

namespace vorn::core {

// What the check found.
enum class UpdateAnswer {
    Newer,    // the first line is a build number above the own build
    NoUpdate, // "BRAK", the same or an older build, or a list without a build number
    Failed,   // the server, the login, the folder or the file failed, or the line is not a number
};

// The update list on the server, and the name its copies in the program folder are made after
// ("tmp_XXXXXX.dat", one per check), so a check never meets another program's copy or the updaters'.
inline const QString updateListRemote = QStringLiteral("/vorn_werdan/vorn_update.dat");
inline const QString updateListLocal = QStringLiteral("tmp.dat");

// Reads the first line of the update list against the own build. An empty file, or an empty first
// line, has no build number: no update.
UpdateAnswer readUpdateList(const QByteArray& content, int ownBuild);

// Starts a Control Panel applet and gives the shell's result code. There are none on this system:
// the answer is always 31, "no program for it".
int UruchomApplet(const QString& applet);

// One check, started once by the program's start. Its answer reaches the receivers of answered()
// on their own thread; it gives none when it was stopped.
class TAktualizacje : public QThread
{
    Q_OBJECT

public:
    // listPath: the copy's name, made unique for the check (updatelist::newListCopy).
    TAktualizacje(net::FtpEndpoint endpoint, QString listPath, int ownBuild, QObject* parent = nullptr);
    ~TAktualizacje() override;

    // The transfer ends within about 100 ms of it.
    void requestStop() { stop_ = true; }
    // Stops the check and waits at most timeoutMs for the thread to end; false when it is still running.
    bool stopAndWait(int timeoutMs);

Q_SIGNALS:
    void answered(vorn::core::UpdateAnswer answer);

protected:
    void run() override; // Execute

private:
    net::FtpEndpoint endpoint_;
    QString listPath_;
    int ownBuild_;
    std::atomic<bool> stop_{false};
};

} // namespace vorn::core
