#pragma once
#include <functional>

class QDateEdit;

namespace vorn::ui {

// Runs the handler whenever the user picks a day: a click or Return on a day of the picker's
// calendar, or a typed date confirmed. It runs also for the day the picker already shows, which no
// dateChanged tells, so a day only offered (today for a row without one) is stored once chosen.
// The handler runs after the picker holds the chosen day.
void onDayPicked(QDateEdit* picker, std::function<void()> handler);

} // namespace vorn::ui
