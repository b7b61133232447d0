#pragma once

namespace vorn::statistics {

// The statistics' openers, routines and the chart options window made at start.
void register_statistics();

} // namespace vorn::statistics
