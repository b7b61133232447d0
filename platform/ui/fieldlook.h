#pragma once

#include <QColor>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace vorn::ui {

// The desktop's information ground, the budget module's fields' shade while they are worked.
inline const QColor infoBackground{0xFF, 0xFF, 0xE1};

// The background a field's text stands on, by its palette (a list's editable text too). Never a style
// sheet in a focus or hover handler: a list's popup takes the focus as it opens, and a style sheet
// cleared then frees the style the opening list still draws with, which ends the program.
void paintBase(QWidget* field, const QColor& colour);

// Shades the field with the colour while it has the focus and puts back the colour it had when the
// focus came. A focus lost only for a moment (its own list or calendar open, a menu, another window)
// keeps the shade.
void shadeWhileFocused(QWidget* field, const QColor& focused);

// Whether the focus the field has just lost went to another field of its window: its user left it.
// Focus that went to a popup of its own (its list, its calendar, a menu) or to another window comes
// back, and the field is still the one being worked. Asked in the field's FocusOut.
bool leftField(const QWidget* field);

// A search edit's prompt: shown in the placeholder's grey while the edit is empty and has no focus. The
// phrase typed stays as it is across every change of focus or window (a message box, the edit's own
// menu, another program), and text() is never the prompt.
void setSearchPrompt(QLineEdit* edit, const QString& prompt);

// Fills a list with the items, keeping what it shows: the item of the same text stays current, and a
// list with no current item keeps none (Qt would make the first item of an empty list current, and an
// editable list would show it). An editable list keeps its text as it stood. No window hears the fill.
void refillList(QComboBox* list, const QStringList& items);

} // namespace vorn::ui
