#include "budget/plans/register_plans.h"

#include "budget/core/registry.h"

namespace vorn::budget {

void register_plans()
{
    [[maybe_unused]] Registry& r = registry();
}

} // namespace vorn::budget
