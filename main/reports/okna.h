#pragma once
#include <functional>

class QDialog;
class QKeyEvent;

namespace vorn::reports {

// Esc closes the dialog; F1 runs its help when it has one. True when the key was taken.
bool dialogKey(QDialog* dialog, QKeyEvent* event, const std::function<void()>& help = {});

} // namespace vorn::reports
