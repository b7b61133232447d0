/*
 * Enters the reminder windows and searches into the registry and wraps the desktop page's factory,
 * so that each page it makes gets a panel attached.
 */
#include "main/reminders/register_reminders.h"
#include "main/core/names.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/reminders/Frm_Wsz_powiadomeinia.h"
#include "main/reminders/pulpit_przypomnienia.h"

namespace vorn::reminders {

void register_reminders()
{
    core::Registry& r = core::registry();
    // The desktop page as the core makes it, with the reminder panel's behaviour attached.
    const core::PageFactory desktop = r.page(core::A_Pulpit);
    // The factory found before is copied into the new one, since setPage puts this one in its
    // place. The panel is left to its parent page to delete.
    r.setPage(core::A_Pulpit, [desktop](core::MainContext& context, QWidget* parent) -> QWidget* {
        QWidget* page = desktop ? desktop(context, parent) : nullptr;
        if (page)
            new Pulpit_przypomnienia(context, page);
        return page;
    });
    // Without a desktop page desktopReminders() is null and the call does nothing.
    r.offer(core::names::Szukaj_przypomnien, [](core::MainContext&) {
        if (Pulpit_przypomnienia* p = desktopReminders())
            p->Szukaj_przypomnien();
    });
    r.setOpener(core::names::Odwieprzypomnienia1Click, [](core::MainContext&, QWidget*) {
        if (Pulpit_przypomnienia* p = desktopReminders())
            p->Odwieprzypomnienia1Click();
    });
    r.setOpener(core::names::PowiadomieniaClick, PowiadomieniaClick);
}

} // namespace vorn::reminders
