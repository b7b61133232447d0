#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace vorn::test {

// The smallest screen every window must fit, its bottom buttons in sight.
inline constexpr QSize smallScreen{1366, 740};

// What a user would find wrong with a shown window on that screen, one line each: the window larger
// than the screen, a layout whose minimum does not fit the window (controls squeezed or clipped), a
// named button outside the window or cut off by the widgets around it (inside a scroll area a button
// only has to lie within the scrolled content). Empty when the window fits.
QStringList fitProblems(const QWidget* window, QSize screen = smallScreen);

// A grab of the widget for a developer to look at, saved as <name>.png in the folder named by
// VORN_GRAB_DIR, and only when it is set: tests running side by side never share a file.
// False when the widget drew nothing or the file could not be written.
bool saveGrab(QWidget* widget, const QString& name);

} // namespace vorn::test
