#pragma once
#include "platform/ui/messages.h"

#include <QString>
#include <QStringList>

class QLabel;

namespace vorn::test {

// A recorded message drawn as the program draws it (a standard box with its icon, title, text and
// buttons, shown), and its text laid out in the box's label as the label wraps it. Why the number
// (written with plain blanks between its groups) is not whole on one line, at the label's own width
// or any narrower one down to the number's own width: the lines it fell on, or that the text shows
// no such number. Empty when the number stays whole.
QString numberBrokenInBox(const ui::Message& message, const QString& number, const QString& grabName = QString());
// The same for a box's label already shown, from the given width of its text down.
QString numberBrokenInLabel(const QLabel* label, const QString& number, int width);

} // namespace vorn::test
