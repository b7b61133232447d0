// Vexpo: shows a printout or help page of Ardeno and prints it.
#include "platform/ui/messages.h"
#include "platform/ui/translations.h"
#include "platform/vexpo/vexpo_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexpo"));
    vorn::ui::setApplicationTitle(QStringLiteral("Vexpo"));
    vorn::ui::installPolishTranslations();
    const auto window = vorn::vexpo::openFromArguments(QApplication::arguments().mid(1));
    if (!window)
        return 1;
    return QApplication::exec();
}
