#include "main/core/aktualizacje.h"

#include <QFile>

namespace vorn::core {

UpdateAnswer readUpdateList(const QByteArray& content, int ownBuild)
{
    QByteArray bytes = content;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const qsizetype end = bytes.indexOf('\n');
    const QString line = QString::fromUtf8(end < 0 ? bytes : bytes.left(end)).trimmed();
    if (line.isEmpty() || line == QLatin1String("BRAK"))
        return UpdateAnswer::NoUpdate;
    bool ok = false;
    const int build = line.toInt(&ok);
    if (!ok)
        return UpdateAnswer::Failed;
    return build > ownBuild ? UpdateAnswer::Newer : UpdateAnswer::NoUpdate;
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
    {
        net::Options options;
        options.stop = &stop_;
        net::FtpClient ftp(endpoint_);
        if (ftp.download(updateListRemote, listPath_, options).ok()) {
            QFile file(listPath_);
            if (file.open(QIODevice::ReadOnly))
                answer = readUpdateList(file.readAll(), ownBuild_);
        }
    } // the client disconnects here
    // Read or not, the local copy goes.
    QFile::remove(listPath_);
    if (!stop_)
        Q_EMIT answered(answer);
}

} // namespace vorn::core
