#pragma once

namespace vorn::competitions {

// The competitions and board pages, their loaders and openers, into the program's registry.
void register_competitions();

} // namespace vorn::competitions
