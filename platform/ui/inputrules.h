#pragma once

class QCalendarWidget;

namespace vorn::ui {

// The rules by which a field changes only by its user's own act, for every window of the program
// (startWindows() installs them; a test that builds windows installs the very same ones). Installing
// them again does nothing.
//
// The wheel: a list (QComboBox), a date, time or number field (QAbstractSpinBox) takes the wheel only
// while it holds the keyboard focus; otherwise the wheel goes on to what is around it (the scroll
// area or list scrolls) and the field keeps its value. Such fields take the focus by a click or Tab,
// never by the wheel. A wheel event the program sends itself (not from the window system) is not
// passed on by Qt, so over a field without the focus it does nothing at all. Scroll bars are left
// as they are.
//
// The calendar: a calendar opened from a date picker sets the picker's day only when a day is
// accepted (a click on a day, Return); browsing it and closing it unpicked (Escape, a click outside)
// leave the picker showing what it showed, a picker showing no date included.
//
// A picker showing no date (its special text at its minimum) refuses typed keys, which Qt would let
// spoil that text though it takes no date from them, and Tab leaves it as any other field (Qt's own
// Tab stays in it).
void installInputRules();

// The calendar rule for one picker's calendar (onDayPicked gives it to its picker's calendar where
// the rules are not installed); calling it again does nothing.
void keepDayUntilAccepted(QCalendarWidget* calendar);

} // namespace vorn::ui
