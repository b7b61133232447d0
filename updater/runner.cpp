/*
 * Starts the program around one TForm1: the display check and network setup come first, then the
 * application object, then the window and the message loop. The loop's exit code becomes the
 * program's.
 */
#include "updater/runner.h"

#include "platform/net/net.h"
#include "platform/ui/messages.h"
#include "platform/ui/programstart.h"
#include "updater/Frm_Update.h"

#include <QApplication>
#include <QFileInfo>

namespace vorn::updater {

int runUpdater(int argc, char** argv, const Profile& profile, const QString& version, const QString& description)
{
    // QApplication aborts the process when it finds no display, so this check has to precede it.
    if (!ui::requireDisplay(argc, argv, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()))
        return 1;
    net::initialise();
    QApplication app(argc, argv);
    ui::startWindows();
    QApplication::setApplicationName(QStringLiteral("VORN_Update"));
    QApplication::setApplicationDisplayName(QStringLiteral("VORN_Update"));
    QApplication::setApplicationVersion(version);
    app.setProperty("description", description);
    ui::setApplicationTitle(QStringLiteral("VORN_Update"));

    TForm1 form(profile, QApplication::arguments().mid(1));
    // Queued, so the quit is carried out by the running loop.
    QObject::connect(&form, &TForm1::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    form.show();
    return app.exec();
}

} // namespace vorn::updater
