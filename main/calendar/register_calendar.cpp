#include "main/calendar/register_calendar.h"

#include "main/calendar/A_Szablony.h"
#include "main/calendar/Frm_Kalendarium.h"
#include "main/calendar/Frm_Nowa_notatka.h"
#include "main/calendar/rmF_Imieniny_edit.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"

#include <QProgressBar>

namespace vorn::calendar {

void register_calendar()
{
    core::Registry& r = core::registry();
    // The main window's calendar command, after its connection and unit checks.
    r.offer<void(core::MainContext&, QWidget*)>(QStringLiteral("TF_Kalendarium"), showCalendar);
    // The reminders open a flagged note by its date.
    r.offer<void(core::MainContext&, QWidget*, const QString&)>(QStringLiteral("TF_Nowa_notatka"), showNote);
    r.setOpener(QStringLiteral("EdytorImieninKalendarium1Click"), showDayTextEditor);

    r.setPage(core::A_Szablony, [](core::MainContext& context, QWidget* parent) -> QWidget* {
        return new A_Szablony(context, parent);
    });
    r.offer<void(core::MainContext&, QProgressBar*)>(QStringLiteral("Zaladuj_szablony"),
                                                     [](core::MainContext&, QProgressBar* progress) {
                                                         if (A_Szablony* page = templatesPage())
                                                             page->Zaladuj_szablony(progress);
                                                     });
    r.offer<void(core::MainContext&)>(QStringLiteral("Odswiez_szablonClick"), [](core::MainContext&) {
        if (A_Szablony* page = templatesPage())
            page->Odswiez_szablonClick();
    });
    r.setOpener(QStringLiteral("Szblonydokumentw1Click"), [](core::MainContext&, QWidget*) {
        if (A_Szablony* page = templatesPage())
            page->Szblonydokumentw1Click();
    });
}

} // namespace vorn::calendar
