#pragma once
#include <QColor>
#include <QList>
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
// only has to lie within the scrolled content), a caption, label, check or radio box, button or group
// title whose text does not show whole in the window's font, and controls lying over one another.
// Texts and overlaps are looked at on every page of every tab and page control in the window (each
// shown in turn, its signals held, and the page the window showed put back), at the size the window
// has and at the smallest size it allows; a control disabled on its own must draw its text otherwise
// than enabled (colours given to it are for its enabled state). Pages of the controls in `ownPages`
// are left to the caller, which shows them itself. Empty when the window fits.
QStringList fitProblems(QWidget* window, QSize screen = smallScreen, const QList<const QWidget*>& ownPages = {});

// A grab of the widget for a developer to look at, saved as <name>.png in the folder named by
// VORN_GRAB_DIR, and only when it is set: tests running side by side never share a file.
// False when the widget drew nothing or the file could not be written.
bool saveGrab(QWidget* widget, const QString& name);

// Grabs of the window in each state fitProblems looks at, one file each (<name>.png, then the page or
// size appended), when VORN_GRAB_DIR is set.
void saveGrabs(QWidget* window, const QString& name, const QList<const QWidget*>& ownPages = {});

// What of the window's own background is drawn in another colour than `colour`, one line each. The
// background is looked at on a grid of points of its grab (every 6 pixels): where no control lies,
// under a bare container (a plain widget, a scroll area) and inside a plain label around its text;
// within a group box, a frame or any other control the colour is theirs and is left out. Empty when
// the whole background is that colour.
QStringList backgroundProblems(QWidget* window, const QColor& colour);

} // namespace vorn::test
