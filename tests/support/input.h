#pragma once
// The mouse as the window system moves it: events enter through Qt's platform layer, so Qt gives
// the focus, passes a wheel on to the parents and closes popups as it does for a real mouse.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace vorn::test {

// The point of a widget in its window's coordinates, the widget's centre by default.
inline QPoint windowPoint(QWidget* widget, QPoint at = {})
{
    if (at.isNull())
        at = widget->rect().center();
    return widget->mapTo(widget->window(), at);
}

// Turns the mouse wheel over a widget (at a point of it, its centre by default): notches > 0 away
// from the user (up), < 0 towards the user (down). The widget's window must be shown.
inline void turnWheel(QWidget* over, int notches, QPoint at = {})
{
    QWindow* window = over->window()->windowHandle();
    QTEST_ASSERT(window);
    const QPoint local = windowPoint(over, at);
    QWindowSystemInterface::handleWheelEvent(window, local, window->mapToGlobal(local), QPoint(),
                                             QPoint(0, 120 * notches));
    QWindowSystemInterface::flushWindowSystemEvents();
}

// A left click at a point of a widget (its centre by default), through the widget's window.
inline void clickAt(QWidget* widget, QPoint at = {})
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, windowPoint(widget, at));
    QWindowSystemInterface::flushWindowSystemEvents();
}

// A click into a field's text, as the user gives it the focus: near its left edge, clear of a
// picker's drop-down arrow. A list's drop-down that the click opens is closed with Escape, so the
// list keeps its item and the focus.
inline void clickInto(QWidget* field)
{
    clickAt(field, QPoint(6, field->height() / 2));
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    }
}

} // namespace vorn::test
