/*
 * Checks before Qt starts that some display can be reached, and later installs what the windows
 * share. The platforms to try come from the command line, else from the environment, else X and
 * then Wayland; one that can be reached is enough.
 */
#include "platform/ui/programstart.h"

#include "platform/ui/inputrules.h"
#include "platform/ui/translations.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstring>

#include <xcb/xcb.h>

namespace vorn::ui {
namespace {

// The value of a Qt switch given on the command line ("-platform", "-display"), or null.
const char* argument(int argc, char** argv, const char* name)
{
    // Stops one short of the end, so a switch standing last, without a value, is not matched.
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
    // xcb_connect does not return null on failure, so the error is asked for, and even a failed
    // connection must be disconnected to free it.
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
    // Other platforms, such as offscreen, need no display server checked here.
    return true;
}

bool displayAvailable(int argc, char** argv)
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (const char* given = argument(argc, argv, "-platform"))
        platforms = given;
    if (platforms.isEmpty())
        return available("xcb", argc, argv) || available("wayland", argc, argv);
    // With "wayland;xcb" and no WAYLAND_DISPLAY, the first entry fails and the X server decides.
    for (const QByteArray& platform : platforms.split(';'))
        if (available(platform.trimmed(), argc, argv))
            return true;
    return false;
}

} // namespace

bool requireDisplay(int argc, char** argv, const QString& program, const QString& message)
{
    if (displayAvailable(argc, argv))
        return true;
    const QString said =
        message.isEmpty() ? QStringLiteral("brak ekranu, na którym można pokazać okno programu.") : message;
    std::fputs(QStringLiteral("%1: %2\n").arg(program, said).toLocal8Bit().constData(), stderr);
    return false;
}

void startWindows()
{
    installPolishTranslations();
    installInputRules();
}

} // namespace vorn::ui
