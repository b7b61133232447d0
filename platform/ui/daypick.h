#pragma once
#include <functional>

class QDateEdit;

namespace vorn::ui {

// Runs the handler when the picker's user sets its day by an act of their own, and only then:
// - a click or Return on a day of the picker's calendar, the day the picker already shows included
//   (which no dateChanged tells), so a day only offered (today for a row without one) is stored
//   once chosen;
// - a typed date the field took (the user's keys changed its text to a valid date), once the user
//   leaves the field or presses Return in it (before any window's own filter acts on that Return); also as soon as the user presses a mouse button on
//   another control or uses a shortcut, so a save button that takes no focus counts it before it
//   saves;
// - a step the user gives the field (Up, Down, Page Up, Page Down, the wheel while the field has the
//   focus, a step button, its menu's "Step up/down"), as soon as the day changes; a whole date pasted
//   through its menu likewise.
// Never for a fill (setDate), a browse of the calendar, a calendar closed unpicked, a key the field
// refuses, or a step that changes nothing. The handler runs after the picker holds the chosen day.
// The picker's calendar keeps the picker's day until one is accepted (installInputRules).
void onDayPicked(QDateEdit* picker, std::function<void()> handler);

} // namespace vorn::ui
