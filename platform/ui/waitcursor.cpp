#include "platform/ui/waitcursor.h"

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

WaitCursor::WaitCursor() : serial_(++nextSerial)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
            waits_ << w->serial_;
        }
    while (const QCursor* c = QApplication::overrideCursor()) {
        lifted_.prepend(*c);
        QApplication::restoreOverrideCursor();
    }
}

BoxCursor::~BoxCursor()
{
    // Serials, not pointers: a WaitCursor ended during the box may leave its address to a new one.
    int ended = 0;
    for (const quint64 serial : std::as_const(waits_)) {
        const auto it = std::find_if(live().begin(), live().end(),
                                     [serial](WaitCursor* w) { return w->serial_ == serial; });
        if (it != live().end() && (*it)->on_)
            (*it)->shown_ = true;
        else
            ++ended;
    }
    // Every WaitCursor stands as an hourglass; the ended ones are dropped from the top.
    for (qsizetype i = lifted_.size() - 1; i >= 0 && ended > 0; --i)
        if (lifted_.at(i).shape() == Qt::WaitCursor) {
            lifted_.removeAt(i);
            --ended;
        }
    for (const QCursor& c : std::as_const(lifted_))
        QApplication::setOverrideCursor(c);
}

} // namespace vorn::ui
