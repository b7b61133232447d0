#pragma once
#include <QColor>
#include <QPalette>

#include <initializer_list>

class QWidget;

namespace vorn::ui {

// Gives a control's text a colour for its enabled state (active and inactive window alike); disabled,
// the control keeps the style's disabled look. The roles are those its kind draws text with:
// WindowText for labels, radio and check boxes and group titles, ButtonText for buttons, Text for
// fields and lists. The colour reaches the control's children as any palette does.
void setTextColour(QWidget* w, const QColor& colour,
                   std::initializer_list<QPalette::ColorRole> roles = {QPalette::WindowText, QPalette::ButtonText});

} // namespace vorn::ui
