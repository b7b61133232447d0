#pragma once

class QCalendarWidget;

namespace vorn::ui {

// The rules by which a field changes only by its user's own act, for every window of the program
// (startWindows() installs them; a test that builds windows installs the very same ones). Installing
// them again does nothing.
//
// The wheel: a list (QComboBox), a date, time or number field (QAbstractSpinBox) takes the wheel only
// while it holds the keyboard focus its user gave it (a click, a key, Tab; not the first focus Qt gives
// a window as it opens); otherwise the wheel goes on to what is around it (the scroll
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
//
// The toolkit's own changes of a field that these rules stop, each of which a save would store:
// - the wheel over a list, a date, time or number field without the focus steps it (and gives it the
//   focus first);
// - a date picker's calendar sets the picker's day on every move of its selection (arrow keys, Page
//   Up/Down, the month and year controls), and closing it unpicked keeps the day browsed to;
// - keys typed into a picker showing no date spoil its text;
// - an editable list whose editing ends (Tab, a click elsewhere, Return) looks its text up among the
//   items regardless of letter case, replaces the text by the item found ("Jaśminowo" becomes
//   "JAŚMINOWO") and reports it as activated, also when the user typed nothing; Return also adds a
//   text typed as a new item. Here only a text its user typed, found exactly as typed, makes that item
//   current and is reported; leaving a list otherwise changes nothing and tells no window;
// - Return in a date, time or number field reaches a window's own key filter before the field reads
//   its half-typed text, so the window acted on another value than the field then shows; the field
//   now reads it first.
// - an editable list's completion keeps the case of the letters typed ("osp k" becomes "osp kraków"),
//   so that no item is found for it when the list is left; a completion taken (Tab, a click
//   elsewhere, Return) is the item as the list spells it, and chosen;
// - a dialog makes its first push button the default, which Return in any field presses (and a
//   button that once had the focus stays the default). No button of ours is a default: Return in a
//   field does only what the field does, and presses a button only while that button has the focus.
//   The toolkit's own dialogs (message boxes, the input box, file, colour and font dialogs, the
//   progress dialog) keep theirs;
// - a note (QPlainTextEdit, QTextEdit) takes Tab as a tab character and keeps the focus. Here Tab
//   and Shift+Tab move on from it as from any field.
// Calendars name months and days in Polish whatever the machine's locale (the fields' own reading and
// writing of dates stays as it is).
void installInputRules();

// The calendar rule for one picker's calendar (onDayPicked gives it to its picker's calendar where
// the rules are not installed); calling it again does nothing.
void keepDayUntilAccepted(QCalendarWidget* calendar);

} // namespace vorn::ui
