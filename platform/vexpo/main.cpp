// Vexpo: shows a printout or help page of Ardeno and prints it.
#include "platform/ui/messages.h"
#include "platform/ui/translations.h"
#include "platform/vexpo/vexpo_window.h"
#include "platform/web/browser.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

bool available(const QByteArray& platform)
{
    if (platform.startsWith("xcb"))
        return !qEnvironmentVariableIsEmpty("DISPLAY");
    if (platform.startsWith("wayland"))
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return true;
}

// Without a screen Qt ends the program at its start, before a message box could say why.
bool displayAvailable(int argc, char** argv)
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            platforms = argv[i + 1];
    if (platforms.isEmpty())
        return available("xcb") || available("wayland");
    for (const QByteArray& platform : platforms.split(';'))
        if (available(platform.trimmed()))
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
