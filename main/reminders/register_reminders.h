#pragma once

namespace vorn::reminders {

// The desktop reminders, their details and the list of all notifications, into the registry. Runs
// after register_core: it attaches itself to the desktop page that the core registers.
void register_reminders();

} // namespace vorn::reminders
