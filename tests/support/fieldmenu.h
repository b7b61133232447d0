#pragma once
// A field's own right-click menu as its user works it: a right click on the field through its window
// opens the menu (a number or date field runs it in an event loop of its own, a text field leaves it
// open), and the item is highlighted and taken with Return.
#include "tests/support/input.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>

namespace vorn::test {

enum class MenuItem { Undo, Cut, Paste, Delete, StepUp, StepDown };

// The item's text as the menu shows it, in the program's language.
inline QString menuItemText(MenuItem item)
{
    switch (item) {
    case MenuItem::Undo:
        return QCoreApplication::translate("QLineEdit", "&Undo");
    case MenuItem::Cut:
        return QCoreApplication::translate("QLineEdit", "Cu&t");
    case MenuItem::Paste:
        return QCoreApplication::translate("QLineEdit", "&Paste");
    case MenuItem::Delete:
        return QCoreApplication::translate("QLineEdit", "Delete");
    case MenuItem::StepUp:
        return QCoreApplication::translate("QAbstractSpinBox", "&Step up");
    case MenuItem::StepDown:
        return QCoreApplication::translate("QAbstractSpinBox", "Step &down");
    }
    return QString();
}

// Right-clicks the field through its window and hands its menu, once shown, to `act`, which takes an
// item or closes it. Whether a menu opened and has closed again.
inline bool withFieldMenu(QWidget* field, const std::function<void(QMenu*)>& act)
{
    bool opened = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || opened)
            return;
        opened = true;
        poll.stop();
        act(menu);
    });
    poll.start();
    QTest::mouseClick(field->window()->windowHandle(), Qt::RightButton, {},
                      windowPoint(field, QPoint(qMin(6, field->width() / 2), field->height() / 2)));
    return QTest::qWaitFor([&] { return opened && !QApplication::activePopupWidget(); }) && opened;
}

// Opens the field's menu and takes the item; whileOpen runs while the menu stands open, before the
// choice. Whether the item was found, enabled, and taken.
inline bool chooseInFieldMenu(QWidget* field, MenuItem item, const std::function<void()>& whileOpen = {})
{
    bool taken = false;
    const bool closed = withFieldMenu(field, [&](QMenu* menu) {
        if (whileOpen)
            whileOpen();
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().section(QLatin1Char('\t'), 0, 0) == menuItemText(item))
                chosen = a;
        if (!chosen || !chosen->isEnabled()) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
        taken = true;
    });
    return closed && taken;
}

} // namespace vorn::test
