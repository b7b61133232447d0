/*
 * Enters the actions page and the action card in the core registry, so other parts reach them by
 * name or number. Entries that work on the page look it up through actionsPage() at each call,
 * while those for the card open it directly.
 */
#include "main/actions/register_actions.h"
#include "main/core/names.h"

#include "main/actions/A_Akcje.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"

#include <QProgressBar>

namespace vorn::actions {

void register_actions()
{
    core::Registry& r = core::registry();
    r.setPage(core::A_Akcje, [](core::MainContext& context, QWidget* parent) -> QWidget* {
        return new A_Akcje(context, parent);
    });
    r.offer(core::names::Zaladuj_Akcje,
                                                      [](core::MainContext&, QProgressBar* pasek) {
                                                          // The page is looked up at call time and may not
                                                          // exist; the call then does nothing.
                                                          if (A_Akcje* page = actionsPage())
                                                              page->Zaladuj_Akcje(pasek);
                                                      });
    r.offer(core::names::Wyczysc_Lista_akcji, [](core::MainContext&) {
        if (A_Akcje* page = actionsPage())
            page->Wyczysc_Lista_akcji();
    });
    // The yearly bars open a stored action with the kind, event place and town of their row.
    r.offer(
        core::names::TF_Nowa_Akcja, [](core::MainContext& context, QWidget* owner, int id, const QString& kind,
                                            const QString& place, const QString& town) {
            // The last two texts are left empty, as this route has only the kind, place and town
            // to pass on.
            openAction(context, owner, id, kind, place, town, QString(), QString());
        });
    r.setOpener(core::names::Nowa_Akcja, [](core::MainContext& context, QWidget* owner) { Nowa_Akcja(context, owner); });
    // Task 4 and the opener above lead to the same new action card.
    r.setTask(4, [](core::MainContext& context, QWidget* owner) { Nowa_Akcja(context, owner); });
    // The map task acts through the page, as if its map button had been clicked.
    r.setTask(29, [](core::MainContext&, QWidget*) {
        if (A_Akcje* page = actionsPage())
            page->Pokaz_mapeClick();
    });
}

} // namespace vorn::actions
