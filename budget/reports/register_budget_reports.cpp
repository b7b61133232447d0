#include "budget/reports/register_budget_reports.h"

#include "budget/core/registry.h"
#include "budget/reports/rejestr.h"

namespace vorn::budget {

void register_budget_reports()
{
    [[maybe_unused]] Registry& r = registry();
    r.offer<Rejestr>(names::Rejestr_zamowien, Rejestr_zamowien);
}

} // namespace vorn::budget
