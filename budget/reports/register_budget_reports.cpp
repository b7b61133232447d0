#include "budget/reports/register_budget_reports.h"

#include "budget/core/registry.h"

namespace vorn::budget {

void register_budget_reports()
{
    [[maybe_unused]] Registry& r = registry();
}

} // namespace vorn::budget
