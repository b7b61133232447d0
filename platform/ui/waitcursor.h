#pragma once
#include <QCursor>
#include <QList>
#include <QPair>

namespace vorn::ui {

// The hourglass while a command works, back to normal however the work ends; release() gives it back
// early. A message box lifts every hourglass while it is up (BoxCursor). Work that ends later than the
// command that started it (a timer, a network call) holds one as a std::optional member and resets it:
// a raw restoreOverrideCursor made while a box is up pops nothing, and the box then puts it back for good.
class WaitCursor
{
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void release();

private:
    friend class BoxCursor;
    bool on_ = true;    // the work still holds its hourglass
    bool shown_ = true; // and it stands on the application's cursor stack (not lifted by a box)
    quint64 serial_ = 0;
    Qt::CursorShape shape_ = Qt::WaitCursor;
};

// Held while a message box is up: the box comes with the normal cursor, whoever set the hourglass,
// and the hourglasses of work still running return when it closes. An hourglass whose work ended
// while the box was up does not return.
class BoxCursor
{
public:
    BoxCursor();
    ~BoxCursor();
    BoxCursor(const BoxCursor&) = delete;
    BoxCursor& operator=(const BoxCursor&) = delete;

private:
    QList<QCursor> lifted_; // bottom of the stack first
    QList<QPair<quint64, Qt::CursorShape>> waits_; // the WaitCursors among them, with their shapes
};

} // namespace vorn::ui
