#pragma once
#include <QApplication>
#include <QCursor>
#include <QList>

namespace vorn::ui {

// The hourglass while a command works, back to normal however the work ends; release() gives it back
// early. A message box lifts every hourglass while it is up (BoxCursor).
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void release();

private:
    friend class BoxCursor;
    bool on_ = true;    // the work still holds its hourglass
    bool shown_ = true; // and it stands on the application's cursor stack (not lifted by a box)
    quint64 serial_ = 0;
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
    QList<quint64> waits_;  // the WaitCursors among them
};

} // namespace vorn::ui
