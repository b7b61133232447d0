#pragma once

namespace vorn::budget {

// The statistics', the reports' and the order register's entries, into the module's registry.
void register_budget_reports();

} // namespace vorn::budget
