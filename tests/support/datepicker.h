#pragma once
#include "tests/support/input.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QList>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

namespace vorn::test {

// How the user chooses a day in a picker's calendar.
enum class Pick { Click, Return };
// How the user closes a picker's calendar without a pick.
enum class Close { Escape, ClickOutside };

// Opens the picker's calendar through its drop-down arrow, as the user does, and returns it (or the
// calendar already open). The picker's window must be shown.
inline QCalendarWidget* openCalendar(QDateEdit* picker)
{
    QCalendarWidget* shown = picker->calendarPopup() ? picker->calendarWidget() : nullptr;
    if (shown && shown->isVisible())
        return shown;
    for (QWidget* p = picker->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(picker);
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker);
    QTest::mouseClick(picker, Qt::LeftButton, {}, arrow.isValid() ? arrow.center()
                                                                   : QPoint(picker->width() - 6, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    if (!calendar || !QTest::qWaitFor([&] { return calendar->isVisible(); }))
        return nullptr;
    return calendar;
}

// The calendar's grid of days, which has the keyboard focus while the calendar is open.
inline QAbstractItemView* calendarDays(QCalendarWidget* calendar)
{
    return calendar->findChild<QAbstractItemView*>();
}

// Opens the picker's calendar (where it is not open) and browses it with the keys (arrows, Page Up
// and Down, Home, End), as the user does before choosing.
inline void browseCalendar(QDateEdit* picker, const QList<Qt::Key>& keys)
{
    QCalendarWidget* calendar = openCalendar(picker);
    QVERIFY(calendar);
    QAbstractItemView* days = calendarDays(calendar);
    QVERIFY(days);
    for (Qt::Key key : keys)
        QTest::keyClick(days, key);
}

// Closes the picker's open calendar without a pick: Escape, or a click on the picker's window
// outside the calendar (at a point of the given widget, by default the left of the picker's text).
inline void closeCalendar(QDateEdit* picker, Close how, QWidget* clickOn = nullptr)
{
    QCalendarWidget* calendar = picker->calendarWidget();
    QVERIFY(calendar && calendar->isVisible());
    if (how == Close::Escape) {
        QAbstractItemView* days = calendarDays(calendar);
        QTest::keyClick(days ? static_cast<QWidget*>(days) : calendar, Qt::Key_Escape);
    } else if (clickOn) {
        clickAt(clickOn);
    } else {
        clickAt(picker, QPoint(6, picker->height() / 2));
    }
    QVERIFY(QTest::qWaitFor([&] { return !calendar->isVisible(); }));
}

// Opens the picker's calendar, moves the calendar's selection to the day (as the arrow keys would)
// and chooses it with a click on its cell or Return. The picker's window must be shown. The day may
// be the one the picker already shows.
inline void pickDay(QDateEdit* picker, const QDate& day, Pick how = Pick::Click)
{
    QCalendarWidget* calendar = openCalendar(picker);
    QVERIFY(calendar);
    calendar->setSelectedDate(day);
    QAbstractItemView* view = calendarDays(calendar);
    if (how == Pick::Return) {
        QTest::keyClick(view ? static_cast<QWidget*>(view) : calendar, Qt::Key_Return);
    } else {
        QVERIFY(view);
        const QPoint at = view->visualRect(view->currentIndex()).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    QVERIFY(QTest::qWaitFor([&] { return !calendar->isVisible(); }));
}

// Clicks into the field's text and types over all of it (Ctrl+A, then the keys; ASCII only, see
// TOOLCHAIN.md for Polish letters). The field keeps the focus: the caller leaves it (Tab) or
// confirms (Return) as the case needs.
inline void typeInto(QAbstractSpinBox* field, const QString& keys)
{
    for (QWidget* p = field->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(field);
    clickInto(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, keys);
}

// Leaves the field with Tab, as the user does: in a date or time field Tab first goes through the
// sections after the cursor's, so it is pressed until the focus is elsewhere.
inline void tabOut(QAbstractSpinBox* field)
{
    for (int i = 0; i < 8 && field->hasFocus(); ++i)
        QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
}

} // namespace vorn::test
