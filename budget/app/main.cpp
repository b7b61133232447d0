#include "budget/core/Unit1.h"
#include "platform/net/net.h"
#include "platform/ui/messages.h"
#include "platform/ui/translations.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    vorn::net::initialise(); // before any thread starts
    QApplication app(argc, argv);
    vorn::ui::installPolishTranslations();
    QApplication::setApplicationName(QStringLiteral("VORN_Budzet"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ardeno Budżet"));
    vorn::ui::setApplicationTitle(QStringLiteral("Ardeno Budżet"));

    // The later libraries of the module register their entries here, before the main window is made.

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    Form1 = new vorn::budget::TForm1(arguments);
    Form1->setAttribute(Qt::WA_DeleteOnClose);
    Form1->show();
    return app.exec();
}
