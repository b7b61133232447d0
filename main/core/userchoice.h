#pragma once
#include <functional>

class QComboBox;
class QSpinBox;

namespace vorn::core {

// A window learns that its user changed a list or a number from the user's own act, never from the
// field's change signals, which fire for its fills too. (A date: core::onDayPicked.)

// Runs the handler when the user chooses an item of the list (in its drop-down, or by a key or the
// wheel while the list has the focus) or edits the text of an editable list.
void onListChosen(QComboBox* list, std::function<void()> handler);
// Runs the handler when the user changes the number: typed, or stepped (a key, the wheel, an arrow)
// while the field has the focus.
void onNumberChanged(QSpinBox* field, std::function<void()> handler);

} // namespace vorn::core
