#pragma once
#include <functional>

class QColor;
class QDialog;
class QKeyEvent;
class QRadioButton;

namespace vorn::reports {

// Esc closes the dialog; F1 runs its help when it has one. True when the key was taken.
bool dialogKey(QDialog* dialog, QKeyEvent* event, const std::function<void()>& help = {});

// The chosen one of two radio buttons in its colour, the other black: while enabled; disabled,
// both look disabled.
void colourChoice(QRadioButton* chosen, QRadioButton* other, const QColor& colour);

} // namespace vorn::reports
