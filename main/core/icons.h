#pragma once
#include <QIcon>
#include <QString>

namespace vorn::core {

// The image-list indices the windows name (13 the list, 27 the unit, 69 and 70 man and woman, ...),
// as icons of the desktop theme, or Qt's standard icons where the theme has none.
QIcon icon(int index);
// The theme name an index stands for; empty for an index the windows do not use.
QString iconName(int index);

} // namespace vorn::core
