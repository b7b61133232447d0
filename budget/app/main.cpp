/*
 * Starts the budget program: it checks for a display, prepares the network, fills the registry
 * with the plans and reports entries, then shows the main window and runs the event loop.
 */
#include "platform/base/registry_complete.h"
#include "budget/core/Unit1.h"
#include "budget/plans/register_plans.h"
#include "budget/reports/register_budget_reports.h"
#include "platform/net/net.h"
#include "platform/ui/messages.h"
#include "platform/ui/programstart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (!vorn::ui::requireDisplay(argc, argv, QStringLiteral("VORN_Budzet")))
        return 1;
    vorn::net::initialise(); // before any thread starts
    QApplication app(argc, argv);
    vorn::ui::startWindows();
    QApplication::setApplicationName(QStringLiteral("VORN_Budzet"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ardeno Budżet"));
    vorn::ui::setApplicationTitle(QStringLiteral("Ardeno Budżet"));

    // The module's libraries register their entries before the main window is made.
    vorn::budget::register_plans();
    vorn::budget::register_budget_reports();
    vorn::setRegistryComplete("Budget", true);

    QStringList arguments = QApplication::arguments();
    // The first argument is the program's own name, which the form does not get.
    arguments.removeFirst();
    Form1 = new vorn::budget::TForm1(arguments);
    // The window deletes itself on closing, so nothing here deletes it.
    Form1->setAttribute(Qt::WA_DeleteOnClose);
    Form1->show();
    return app.exec();
}
