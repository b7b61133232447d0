// Vexpo: shows a printout or help page of Ardeno and prints it.
#include "platform/ui/messages.h"
#include "platform/ui/programstart.h"
#include "platform/vexpo/vexpo_window.h"
#include "platform/web/browser.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Without a page the general text, not a colon before nothing.
    if (!vorn::ui::requireDisplay(
            argc, argv, QStringLiteral("Vexpo"),
            page.isEmpty() ? QString() : QStringLiteral("brak ekranu, na którym można pokazać stronę:\n%1").arg(page)))
        return 1;
    vorn::web::prepareEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the web engine asks for it
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexpo"));
    vorn::ui::setApplicationTitle(QStringLiteral("Vexpo"));
    vorn::ui::startWindows();
    const auto window = vorn::vexpo::openFromArguments(QApplication::arguments().mid(1));
    if (!window)
        return 1;
    return QApplication::exec();
}
