/*
 * Starts the program: prepares the platform, registers the program's modules, then creates the
 * main window and runs the event loop. The order matters, as the window builds its pages from the
 * registry and so needs the entries made first.
 */
#include "platform/base/registry_complete.h"
#include "main/calendar/register_calendar.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "main/core/news/register_news.h"
#include "main/records/register_records.h"
#include "main/equipment/register_equipment.h"
#include "main/actions/register_actions.h"
#include "main/actions/map/register_map.h"
#include "main/competitions/register_competitions.h"
#include "main/reports/register_reports.h"
#include "main/statistics/register_statistics.h"
#include "main/reminders/register_reminders.h"
#include "platform/net/net.h"
#include "platform/ui/messages.h"
#include "platform/ui/programstart.h"
#include "platform/web/browser.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Without a usable display the program ends here with exit code 1, before any Qt application
    // object exists.
    if (!vorn::ui::requireDisplay(argc, argv, QStringLiteral("Ardeno_R")))
        return 1;
    vorn::net::initialise(); // before any thread starts
    vorn::web::prepareEngine();
    // Qt requires this attribute to be set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the news page's browser asks for it
    QApplication app(argc, argv);
    vorn::ui::startWindows();
    QApplication::setApplicationName(QStringLiteral("Ardeno"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ardeno"));
    vorn::ui::setApplicationTitle(QStringLiteral("Ardeno"));

    // Every library's entries, before the main window builds its pages from them.
    vorn::core::register_core();
    // Each call only adds its module's entries; the main window does not exist yet, so
    // registration must not rely on it.
    vorn::records::register_records();
    vorn::equipment::register_equipment();
    vorn::actions::register_actions();
    vorn::actions::register_map();
    vorn::competitions::register_competitions();
    vorn::core::register_news();
    vorn::calendar::register_calendar();
    vorn::reports::register_reports();
    vorn::statistics::register_statistics();
    vorn::reminders::register_reminders();
    vorn::setRegistryComplete("Main", true); // a name asked for and not offered is a fault from here

    Form1 = new vorn::core::TForm1();
    // Needs the main window's context, so it follows the constructor; it precedes show().
    vorn::core::registry().createWindows(Form1->context(), Form1);
    Form1->show();
    return app.exec();
}
