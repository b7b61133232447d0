#include "platform/ui/menuacts.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace vorn::ui {

FieldMenuActs::FieldMenuActs(QWidget* field) : QObject(field), field_(field)
{
    field->installEventFilter(this);
}

bool FieldMenuActs::applying() const
{
    const bool menuOpen = menu_ && menu_->isVisible();
    return menuInput_ > 0 || (inFieldMenu_ > 0 && !menuOpen);
}

void FieldMenuActs::begin()
{
    taken_ = false;
}

bool FieldMenuActs::heard() const
{
    return applying() && taken_;
}

bool FieldMenuActs::take()
{
    if (!applying() || taken_)
        return false;
    taken_ = true;
    return true;
}

// The event goes to its receiver here and now (its accepted state as the receiver left it, so Qt
// passes an ignored one on to the parent), and the mark lasts exactly as long as its handling.
bool FieldMenuActs::deliver(QObject* to, QEvent* event, int& depth)
{
    ++depth;
    begin();
    static_cast<QObject*>(to)->event(event);
    --depth;
    begin();
    return true;
}

void FieldMenuActs::follow(QMenu* menu)
{
    if (menu_ == menu)
        return;
    menu_ = menu;
    menu->installEventFilter(this);
}

bool FieldMenuActs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_) {
        if (event->type() != QEvent::ContextMenu || inFieldMenu_ > 0)
            return false;
        // The menu the field makes shows while the field handles the event.
        qApp->installEventFilter(this);
        deliver(field_, event, inFieldMenu_);
        qApp->removeEventFilter(this);
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        switch (event->type()) {
        case QEvent::Show:
            if (inFieldMenu_ > 0 && menu != menu_)
                follow(menu);
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonRelease:
            if (menu == menu_ && menu->isVisible())
                return deliver(menu, event, menuInput_);
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace vorn::ui
