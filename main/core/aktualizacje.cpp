#include "main/core/aktualizacje.h"

#include "updater/updatelist.h"

#include <QFile>

namespace vorn::core {

UpdateAnswer readUpdateList(const QByteArray& content, int ownBuild)
{
    // One reader of the list serves the checks and the updaters; a list without a build number on its
    // first line offers nothing. A list saved by a Windows editor may begin with a UTF-8 mark.
    const QByteArray bytes = content.startsWith("\xEF\xBB\xBF") ? content.mid(3) : content;
    switch (updatelist::firstLine(bytes, ownBuild)) {
    case updatelist::Offer::Newer:
        return UpdateAnswer::Newer;
    case updatelist::Offer::NotANumber:
        return bytes.left(bytes.indexOf('\n')).trimmed().isEmpty() ? UpdateAnswer::NoUpdate
                                                                   : UpdateAnswer::Failed;
    case updatelist::Offer::Empty:
    case updatelist::Offer::NoUpdate:
        break;
    }
    return UpdateAnswer::NoUpdate;
}

int UruchomApplet(const QString& applet)
{
    Q_UNUSED(applet);
    return 31;
}

TAktualizacje::TAktualizacje(net::FtpEndpoint endpoint, QString listPath, int ownBuild, QObject* parent)
    : QThread(parent), endpoint_(std::move(endpoint)), listPath_(std::move(listPath)), ownBuild_(ownBuild)
{
    setObjectName(QStringLiteral("TAktualizacje"));
}

TAktualizacje::~TAktualizacje()
{
    // The owner joins the thread before it goes; this is the last guard.
    stopAndWait(5000);
}

bool TAktualizacje::stopAndWait(int timeoutMs)
{
    requestStop();
    return wait(QDeadlineTimer(timeoutMs));
}

void TAktualizacje::run()
{
    UpdateAnswer answer = UpdateAnswer::Failed;
    const QString copy = updatelist::newListCopy(listPath_);
    if (!copy.isEmpty()) {
        net::Options options;
        options.stop = &stop_;
        net::FtpClient ftp(endpoint_);
        if (ftp.download(updateListRemote, copy, options).ok()) {
            QFile file(copy);
            if (file.open(QIODevice::ReadOnly))
                answer = readUpdateList(file.readAll(), ownBuild_);
        }
        // the client disconnects here
    }
    // Read or not, the check's own copy goes, and only that.
    if (!copy.isEmpty())
        QFile::remove(copy);
    if (!stop_)
        Q_EMIT answered(answer);
}

} // namespace vorn::core
