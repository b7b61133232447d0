#pragma once

namespace vorn::core {

// The core's own entries in the registry: the about box, the help index, the update check and the
// database send. Ardeno_R calls it once, before the main window is made.
void register_core();

} // namespace vorn::core
