#include "main/statistics/register_statistics.h"
#include "main/core/names.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/statistics/Frm_Chart_opcje.h"
#include "main/statistics/Frm_Sprzet_statystyki.h"
#include "main/statistics/pulpit_statystyki.h"

namespace vorn::statistics {

void register_statistics()
{
    core::Registry& r = core::registry();
    r.addWindow(4, core::names::F_Chart_opcje, [](core::MainContext&, QWidget* owner) -> QWidget* {
        F_Chart_opcje = new TF_Chart_opcje(owner);
        return F_Chart_opcje;
    });

    // The desktop figures: the start, the year archive and the action card's save call them.
    r.offer(core::names::Laduj_Statystyke_wyjazdow, [](core::MainContext& context) {
        if (Form1)
            Laduj_Statystyke_wyjazdow(context, Form1);
    });
    r.setOpener(core::names::Odwiestatystyk1Click, [](core::MainContext& context, QWidget* owner) {
        Odwiestatystyk1Click(context, owner ? owner->window() : Form1);
    });

    r.setOpener(core::names::StatystykiClick, StatystykiClick);
    r.setOpener(core::names::stat_godz_rokClick, stat_godz_rokClick);
    // The yearly bars: the desktop picture and header, their "?", the actions page's "Wykres" and both
    // "Zestawienie roczne [Akcje]" entries.
    for (const core::Opener* name : {&core::names::Image7Click, &core::names::animacjaClick,
                                     &core::names::Zestawienieroczneakcji1Click, &core::names::ZestawienieroczneAkcje1Click})
        r.setOpener(*name, Image7Click);

    r.offer(
        core::names::TF_Sprzet_statystyki, showTripStatistics);
}

} // namespace vorn::statistics
