/*
 * Fills the program's registry with the calendar's entry points, so that callers reach them by
 * name instead of including these classes. Windows are registered as functions that open them, the
 * templates page as a factory, and that page's actions as lambdas that forward to it.
 */
#include "main/calendar/register_calendar.h"
#include "main/core/names.h"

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
    r.offer(core::names::TF_Kalendarium, showCalendar);
    // The reminders open a flagged note by its date.
    r.offer(core::names::TF_Nowa_notatka, showNote);
    r.setOpener(core::names::EdytorImieninKalendarium1Click, showDayTextEditor);

    r.setPage(core::A_Szablony, [](core::MainContext& context, QWidget* parent) -> QWidget* {
        return new A_Szablony(context, parent);
    });
    r.offer(core::names::Zaladuj_szablony,
                                                     [](core::MainContext&, QProgressBar* progress) {
                                                         // The page is looked up at each call instead of
                                                         // being captured, since it need not exist when the
                                                         // entry is registered; without a page the call does
                                                         // nothing.
                                                         if (A_Szablony* page = templatesPage())
                                                             page->Zaladuj_szablony(progress);
                                                     });
    r.offer(core::names::Odswiez_szablonClick, [](core::MainContext&) {
        if (A_Szablony* page = templatesPage())
            page->Odswiez_szablonClick();
    });
    // Context and owner are ignored: the page got its own context and parent when the factory made
    // it.
    r.setOpener(core::names::Szblonydokumentw1Click, [](core::MainContext&, QWidget*) {
        if (A_Szablony* page = templatesPage())
            page->Szblonydokumentw1Click();
    });
}

} // namespace vorn::calendar
