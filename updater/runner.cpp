#include "updater/runner.h"

#include "platform/ui/messages.h"
#include "updater/Frm_Update.h"

#include <QApplication>
#include <curl/curl.h>

namespace vorn::updater {

int runUpdater(int argc, char** argv, const Profile& profile, const QString& version, const QString& description)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN_Update"));
    QApplication::setApplicationDisplayName(QStringLiteral("VORN_Update"));
    QApplication::setApplicationVersion(version);
    app.setProperty("description", description);
    ui::setApplicationTitle(QStringLiteral("VORN_Update"));

    TForm1 form(profile, QApplication::arguments().mid(1));
    QObject::connect(&form, &TForm1::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    form.show();
    const int code = app.exec();
    curl_global_cleanup();
    return code;
}

} // namespace vorn::updater
