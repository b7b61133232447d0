#pragma once
#include "tests/support/datepicker.h"

#include <QDateEdit>
#include <QTest>

namespace vorn::test {

// What a user does with a picker without picking a day.
enum class NoPick {
    BrowsedEscape,       // the calendar browsed with the arrow keys, closed with Escape
    BrowsedClickOutside, // the same, closed by a click outside it
    LetterTab,           // a letter typed, which the field refuses, then Tab
};

inline const char* noPickName(NoPick how)
{
    switch (how) {
    case NoPick::BrowsedEscape:
        return "browsed, Escape";
    case NoPick::BrowsedClickOutside:
        return "browsed, a click outside";
    case NoPick::LetterTab:
        break;
    }
    return "a letter, Tab";
}

// Works the picker as the user does without picking a day: Left, Left, Up in its calendar then
// closed unpicked, or a letter typed and Tab. The picker's window must be shown.
inline void leaveUnpicked(QDateEdit* picker, NoPick how)
{
    if (how == NoPick::LetterTab) {
        typeInto(picker, QStringLiteral("x"));
        tabOut(picker);
        return;
    }
    browseCalendar(picker, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up});
    closeCalendar(picker, how == NoPick::BrowsedEscape ? Close::Escape : Close::ClickOutside);
}

} // namespace vorn::test
