#pragma once
#include <QPointer>
#include <QStringList>

namespace vorn::core {
class TForm1;
}

namespace vorn::test::demo {

// Ardeno_R started over the loaded demonstration as its newcomer starts it: the program's registers,
// its main window and its own start, the login with "demo" and its one unit. Returns what went
// wrong on the way (a start that never ended, a window left open, a box raised); empty when the
// unit is active. The main window is left in `form` either way.
QStringList startArdenoR(QPointer<core::TForm1>& form);

} // namespace vorn::test::demo
