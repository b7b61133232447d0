/*
 * Hooks the statistics window, the reports window and the order register export into the shared
 * registry under their names; each opener builds its window on the stack, so it lives just as long
 * as its modal run.
 */
#include "budget/reports/register_budget_reports.h"

#include "budget/core/registry.h"
#include "budget/reports/rejestr.h"
#include "budget/reports/Frm_Raporty.h"
#include "budget/reports/Frm_Statystyki.h"
#include "platform/ui/modal.h"

namespace vorn::budget {

void register_budget_reports()
{
    Registry& r = registry();
    r.offer<Rejestr>(names::Rejestr_zamowien, Rejestr_zamowien);
    r.setOpener(names::Kreator_statystyk, [](BudgetContext& context, QWidget* owner) {
        TF_Statystyki window(context, owner);
        ui::runModal(&window);
    });
    r.setOpener(names::Kreator_raportow, [](BudgetContext& context, QWidget* owner) {
        TF_Raporty window(context, owner);
        ui::runModal(&window);
    });
}

} // namespace vorn::budget
