// Vexpo: shows a printout or help page of Ardeno and prints it.
#include "platform/ui/messages.h"
#include "platform/ui/translations.h"
#include "platform/vexpo/vexpo_window.h"
#include "platform/web/browser.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>

namespace {

// The value of a Qt switch given on the command line ("-platform", "-display"), or null.
const char* argument(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

// Whether the X server is there and lets us in: a DISPLAY naming none would make Qt end the program.
bool xDisplayReachable(const char* display)
{
    if ((!display || !*display) && qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

bool available(const QByteArray& platform, int argc, char** argv)
{
    if (platform.startsWith("xcb"))
        return xDisplayReachable(argument(argc, argv, "-display"));
    if (platform.startsWith("wayland"))
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return true;
}

// Without a screen Qt ends the program at its start, before a message box could say why.
bool displayAvailable(int argc, char** argv)
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (const char* given = argument(argc, argv, "-platform"))
        platforms = given;
    if (platforms.isEmpty())
        return available("xcb", argc, argv) || available("wayland", argc, argv);
    for (const QByteArray& platform : platforms.split(';'))
        if (available(platform.trimmed(), argc, argv))
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable(argc, argv)) {
        const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
        std::fputs(QStringLiteral("Vexpo: brak ekranu, na którym można pokazać stronę:\n%1\n")
                       .arg(page)
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return 1;
    }
    vorn::web::prepareEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the web engine asks for it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexpo"));
    vorn::ui::setApplicationTitle(QStringLiteral("Vexpo"));
    vorn::ui::installPolishTranslations();
    const auto window = vorn::vexpo::openFromArguments(QApplication::arguments().mid(1));
    if (!window)
        return 1;
    return QApplication::exec();
}
