#include "budget/plans/register_plans.h"

#include "budget/core/registry.h"
#include "budget/plans/Frm_Usun.h"

namespace vorn::budget {

void register_plans()
{
    [[maybe_unused]] Registry& r = registry();
    r.setOpener(names::Usun_budzet, Usun_budzet);
}

} // namespace vorn::budget
