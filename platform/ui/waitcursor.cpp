#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <algorithm>
#include <vector>

namespace vorn::ui {
namespace {
std::vector<WaitCursor*>& live()
{
    static std::vector<WaitCursor*> cursors;
    return cursors;
}
quint64 nextSerial = 0;
} // namespace

WaitCursor::WaitCursor(Qt::CursorShape shape) : serial_(++nextSerial), shape_(shape)
{
    QApplication::setOverrideCursor(shape);
    live().push_back(this);
}

WaitCursor::~WaitCursor()
{
    release();
    std::erase(live(), this);
}

void WaitCursor::release()
{
    if (!on_)
        return;
    on_ = false;
    // A lifted hourglass is no longer on the stack; the box that lifted it leaves it off.
    if (shown_)
        QApplication::restoreOverrideCursor();
}

BoxCursor::BoxCursor()
{
    for (WaitCursor* w : live())
        if (w->on_ && w->shown_) {
            w->shown_ = false;
            waits_ << qMakePair(w->serial_, w->shape_);
        }
    while (const QCursor* c = QApplication::overrideCursor()) {
        lifted_.prepend(*c);
        QApplication::restoreOverrideCursor();
    }
}

BoxCursor::~BoxCursor()
{
    // Serials, not pointers: a WaitCursor ended during the box may leave its address to a new one.
    QList<Qt::CursorShape> ended;
    for (const auto& [serial, shape] : std::as_const(waits_)) {
        const auto it = std::find_if(live().begin(), live().end(),
                                     [serial](WaitCursor* w) { return w->serial_ == serial; });
        if (it != live().end() && (*it)->on_)
            (*it)->shown_ = true;
        else
            ended << shape;
    }
    // Each ended WaitCursor takes the topmost lifted cursor of its own shape with it: a busy cursor
    // that ended must not take an hourglass of work still running, nor leave itself behind.
    for (const Qt::CursorShape shape : std::as_const(ended))
        for (qsizetype i = lifted_.size() - 1; i >= 0; --i)
            if (lifted_.at(i).shape() == shape) {
                lifted_.removeAt(i);
                break;
            }
    for (const QCursor& c : std::as_const(lifted_))
        QApplication::setOverrideCursor(c);
}

} // namespace vorn::ui
