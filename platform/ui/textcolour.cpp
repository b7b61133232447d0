/*
 * Recolours chosen palette roles of one widget.
 */
#include "platform/ui/textcolour.h"

#include <QWidget>

namespace vorn::ui {

void setTextColour(QWidget* w, const QColor& colour, std::initializer_list<QPalette::ColorRole> roles)
{
    // A copy: the widget changes only at setPalette, and the Disabled group goes back untouched.
    QPalette p = w->palette();
    for (const QPalette::ColorRole role : roles)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, role, colour);
    w->setPalette(p);
}

} // namespace vorn::ui
