#pragma once

namespace vorn::calendar {

// The calendar's entries: the calendar window and the note editor for the reminders, the name-day
// editor, the templates page with its loaders.
void register_calendar();

} // namespace vorn::calendar
