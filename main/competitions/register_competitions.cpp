/*
 * Enters the competition and board pages in the core registry, with the loaders and openers that
 * other parts reach by name. Nothing is built here: the page lambdas create a widget only when the
 * registry calls them. The competition callbacks look up zawodyPage() at each call instead of
 * keeping a pointer, so a call made while there is no page does nothing.
 */
#include "main/competitions/register_competitions.h"
#include "main/core/names.h"

#include "main/competitions/A_Zarzad.h"
#include "main/competitions/A_Zawody.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"

namespace vorn::competitions {

void register_competitions()
{
    core::Registry& r = core::registry();

    // The competitions page, its loaders for the navigation, the unit choice and the year archive.
    r.setPage(core::A_Zawody, [](core::MainContext& context, QWidget* parent) -> QWidget* {
        return new A_Zawody(context, parent);
    });
    r.offer(core::names::odswiez_zawodyClick, [](core::MainContext&) {
        if (A_Zawody* page = zawodyPage())
            page->odswiez_zawodyClick();
    });
    r.offer(core::names::Wyczysc_Lista_zawody, [](core::MainContext&) {
        if (A_Zawody* page = zawodyPage())
            page->Wyczysc_Lista_zawody();
    });
    // The progress bar is passed through to the page's loader; with no page it is left untouched.
    r.offer(core::names::Zaladuj_Zawody,
                                                     [](core::MainContext&, QProgressBar* progress) {
                                                         if (A_Zawody* page = zawodyPage())
                                                             page->Zaladuj_Zawody(progress);
                                                     });
    r.setOpener(core::names::nowe_zawodyClick, [](core::MainContext&, QWidget*) {
        if (A_Zawody* page = zawodyPage())
            page->nowe_zawodyClick();
    });

    // The board page and its opener (task 2, the tool button and the menu).
    r.setPage(core::A_Zarzad, [](core::MainContext& context, QWidget* parent) -> QWidget* {
        return new A_Zarzad(context, parent);
    });
    // ZarzadClick is registered directly, so its signature must keep fitting the registry's opener
    // type.
    r.setOpener(core::names::ZarzadClick, ZarzadClick);
}

} // namespace vorn::competitions
