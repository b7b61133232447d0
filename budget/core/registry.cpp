/*
 * Keeps the one table through which the module's windows start each other by name, and runs an
 * opener after looking it up.
 */
#include "budget/core/registry.h"
#include "platform/base/registry_complete.h"

namespace vorn::budget {

Registry& registry()
{
    static Registry r;
    return r;
}

bool Registry::open(const QString& name, BudgetContext& context, QWidget* owner) const
{
    const auto it = openers_.constFind(name);
    // An entry holding an empty function counts as not offered, like a missing name.
    if (it == openers_.constEnd() || !*it) {
        registryMiss("Budget", QStringLiteral("opener"), name, "is not offered");
        return false;
    }
    const Command command = *it; // the command may change the registry while it runs
    command(context, owner);
    return true;
}

void Registry::clear()
{
    openers_.clear();
    pages_.clear();
    clearRoutines();
    setRegistryComplete("Budget", false);
}

} // namespace vorn::budget
