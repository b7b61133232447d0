#pragma once
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace vorn::ui {

// A window learns that its user changed a list or a number from the user's own act, never from the
// field's change signals, which fire for its fills too. (A date: onDayPicked.)

// Runs the handler when the user chooses an item of the list (in its drop-down, or by a key or the
// wheel while the list has the focus) or edits the text of an editable list. Leaving the list (Tab, a
// click elsewhere, Return with nothing typed) is no choice (installInputRules).
void onListChosen(QComboBox* list, std::function<void()> handler);

// Runs the handler when the user changes the number: typed, or stepped (a key, the wheel while the
// field has the focus, a step button, also held down), or through the field's own menu (paste, cut,
// undo, delete, a step). Never for a fill (setValue), also not for one made while the field has the
// focus or while its menu stands open.
void onNumberChanged(QSpinBox* field, std::function<void()> handler);
void onNumberChanged(QDoubleSpinBox* field, std::function<void()> handler);

} // namespace vorn::ui
