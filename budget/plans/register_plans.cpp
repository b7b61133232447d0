/*
 * Fills the module's registry with the list page's factory and the openers of the plan commands.
 * Commands of the list are bound to methods of TA_Lista, while the wizard and the deletion are
 * registered as functions.
 */
#include "budget/plans/register_plans.h"

#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/plans/A_Lista.h"
#include "budget/plans/Frm_Nowy_budzet.h"
#include "budget/plans/Frm_Usun.h"

#include <QWidget>

namespace vorn::budget {

namespace {

// The list page of the window a command came from.
TA_Lista* strona(QWidget* owner)
{
    if (!owner)
        return nullptr;
    // The search starts at the top-level window, so a command may come from any widget in it.
    if (auto* page = owner->window()->findChild<TA_Lista*>())
        return page;
    return nullptr;
}

void naStronie(const QString& name, void (TA_Lista::*command)())
{
    // The page is looked up at each call, not at registration; without one the command does
    // nothing.
    registry().setOpener(name, [command](BudgetContext&, QWidget* owner) {
        if (TA_Lista* page = strona(owner))
            (page->*command)();
    });
}

} // namespace

void register_plans()
{
    Registry& r = registry();
    r.setPage(Strona::A_Lista, [](BudgetContext& context, QWidget* parent) -> QWidget* {
        return new TA_Lista(context, parent);
    });
    naStronie(names::Lista_budzetowa, &TA_Lista::ListaBudzetowaClick);
    naStronie(names::Szukaj, &TA_Lista::SzukajClick);
    naStronie(names::Odswiez_liste, &TA_Lista::OdswiezClick);
    naStronie(names::Nowa_pozycja, &TA_Lista::NowaClick);
    r.offer<NowyBudzet>(names::Nowy_budzet, std::function<NowyBudzet>(&Nowy_budzet));
    r.setOpener(names::Usun_budzet, Usun_budzet);
}

} // namespace vorn::budget
