#pragma once
#include "main/calendar/Frm_Kalendarium.h"
#include "tests/support/main/unit_context.h"

#include <QString>
#include <memory>

namespace calendar_test {

using namespace vorn;

// Empties Kalendarium.
void clearNotes();
// A note written as another workstation would.
void addNote(const QString& nip, const QString& date, const QString& text, int remind = 0, int priority = 0);
// The note's text of that unit and day; a null string when there is none.
QString noteText(const QString& nip, const QString& date);
int noteCount(const QString& nip);

// Unit A: a note last year, three this year (June and July) and one next January; unit B: notes on
// two of the same days and one more.
void addTwoUnitsNotes();

// Counts the rebuilds of the desktop reminders while it lives (the registry is emptied after).
class Reminders
{
public:
    Reminders();
    ~Reminders();
    int calls = 0;
};

// The calendar window over the fixture's context, shown and loaded, reachable as F_Kalendarium.
std::unique_ptr<calendar::TF_Kalendarium> openCalendar(core::MainContext& ctx);

// Grid cell by day of the shown month.
QString cellOfDay(const calendar::TF_Kalendarium& w, int day, int* row = nullptr, int* column = nullptr);

} // namespace calendar_test
