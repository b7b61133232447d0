#pragma once
// The mouse as the window system moves it: events enter through Qt's platform layer, so Qt gives
// the focus, passes a wheel on to the parents and closes popups as it does for a real mouse.
#include <QApplication>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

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

// Opens the field's own menu, as a right click into it does (into a note's page for a note), and
// returns it once shown and still open; null when none opened. For a text field or a note: a number
// or date field runs its menu in a loop of its own, which this would wait in (fieldmenu.h serves it).
inline QMenu* openOwnMenu(QWidget* field)
{
    QWidget* target = field->focusProxy() ? field->focusProxy() : field;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
        target = area->viewport();
    const QPoint at(10, qMin(10, target->height() / 2));
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QMenu* menu = nullptr;
    QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    return menu;
}

// Closes a menu with Escape, choosing nothing.
inline void closeMenu(QMenu* menu)
{
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::qWaitFor([] { return !QApplication::activePopupWidget(); });
}

// Another window (a message box, another program) comes to the front and takes the focus, the
// action runs while it is up, then it goes and the window of `back` is active again.
inline void anotherWindowUp(QWidget* back, const std::function<void()>& meanwhile = {})
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("Inne okno"));
    other.resize(160, 80);
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    if (meanwhile)
        meanwhile();
    other.close();
    QApplication::setActiveWindow(back->window());
    QVERIFY(QTest::qWaitForWindowActive(back->window()));
}

} // namespace vorn::test
