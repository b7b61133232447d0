/*
 * Checks on a worker thread whether the update list offers a newer build. run() first resolves the
 * probe host, then downloads the list into a copy of its own, and Porownaj_wersje() turns the
 * first line into a text that run() maps to an UpdateAnswer. Results leave as signals, and the
 * atomic stop flag, set from outside, is tested before each of them.
 */
#include "budget/core/aktualizacje.h"

#include "updater/updatelist.h"

#include <QFile>

namespace vorn::budget {

QString Porownaj_wersje(const QByteArray& content, int ownBuild, bool* ok)
{
    *ok = true;
    // A list saved by a Windows editor may begin with a UTF-8 mark.
    const QByteArray bytes = content.startsWith("\xEF\xBB\xBF") ? content.mid(3) : content;
    switch (updatelist::firstLine(bytes, ownBuild)) {
    case updatelist::Offer::Empty:
        return {};
    case updatelist::Offer::Newer:
        return QStringLiteral("OK");
    case updatelist::Offer::NoUpdate:
        return QStringLiteral("BRAK");
    case updatelist::Offer::NotANumber:
        break;
    }
    *ok = false;
    return {};
}

int UruchomApplet(const QString& applet)
{
    Q_UNUSED(applet);
    return 31;
}

TAktualizacje::TAktualizacje(net::FtpEndpoint endpoint, QString probeHost, QString localPath, int ownBuild,
                             QObject* parent)
    : QThread(parent), endpoint_(std::move(endpoint)), probeHost_(std::move(probeHost)),
      localPath_(std::move(localPath)), ownBuild_(ownBuild)
{
    setObjectName(QStringLiteral("TAktualizacje"));
}

TAktualizacje::~TAktualizacje()
{
    stopAndWait(5000);
}

bool TAktualizacje::stopAndWait(int timeoutMs)
{
    requestStop();
    return wait(QDeadlineTimer(timeoutMs));
}

void TAktualizacje::run()
{
    const bool online = !probeHost_.trimmed().isEmpty() && net::resolves(probeHost_.trimmed());
    if (stop_)
        return;
    Q_EMIT probed(online);
    if (!online)
        return;
    // Failed stands until a readable first line replaces it, so a missing copy name, a failed
    // download and an unopenable file need no branches of their own.
    UpdateAnswer answer = UpdateAnswer::Failed;
    const QString copy = updatelist::newListCopy(localPath_);
    if (!copy.isEmpty()) {
        net::Options options;
        options.stop = &stop_;
        net::FtpClient ftp(endpoint_);
        if (ftp.download(updateListRemote, copy, options).ok()) {
            QFile file(copy);
            bool ok = false;
            if (file.open(QIODevice::ReadOnly)) {
                const QString found = Porownaj_wersje(file.readAll(), ownBuild_, &ok);
                if (ok)
                    answer = found == QLatin1String("BRAK") ? UpdateAnswer::NoUpdate : UpdateAnswer::Newer;
            }
        }
    }
    // The QFile above has left its scope and is closed by now, which Windows needs before a file
    // can be deleted.
    if (!copy.isEmpty())
        QFile::remove(copy);
    if (!stop_)
        Q_EMIT answered(answer);
}

} // namespace vorn::budget
