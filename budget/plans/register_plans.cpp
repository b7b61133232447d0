#include "budget/plans/register_plans.h"

#include "budget/core/registry.h"
#include "budget/plans/Frm_Usun.h"
#include "budget/plans/Frm_Budzet_szcz.h"
#include "budget/plans/Frm_Nowy_Podbudzet.h"

namespace vorn::budget {

void register_plans()
{
    [[maybe_unused]] Registry& r = registry();
    r.setOpener(names::Usun_budzet, Usun_budzet);
    r.offer<NowyWpis>(names::Nowy_wpis, Nowy_wpis);
    r.offer<Szczegoly>(names::Szczegoly_pozycji, Szczegoly_pozycji);
}

} // namespace vorn::budget
