#pragma once

namespace vorn::budget {

// The plan wizard's, the budget list's and the entry windows' entries, into the module's registry.
void register_plans();

} // namespace vorn::budget
