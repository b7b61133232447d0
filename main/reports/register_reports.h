#pragma once

namespace vorn::reports {

// The report wizard's and the statistics' openers, into the program's registry.
void register_reports();

} // namespace vorn::reports
