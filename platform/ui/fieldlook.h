#pragma once

#include <QColor>
#include <QStringList>

#include <functional>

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

// A field is entered when it comes to hold its window's focus and left when its user moves that
// focus to another field of its window. A box, a menu (its own too), its own list or calendar, another
// window or program take the focus for a while and give it back, which is neither leaving nor
// entering. Judged again on every move of the focus anywhere, so a field is left also when its window
// gets the focus back at another field (a click into it while another window is up). A window hidden
// leaves none of its fields, which stand as its own closing puts them; shown again, the field holding
// its focus is entered anew. Either action may be empty; actions of one field run in the order given,
// every leaving before any entering.
void onEnterLeave(QWidget* field, std::function<void()> entered, std::function<void()> left);

// Shades the field with the colour while it is entered (above) and puts back the colour it had when
// it was entered once it is left.
void shadeWhileFocused(QWidget* field, const QColor& focused);

// Gives the label's text the colour `entered` while the field is entered, and `left` once it is left.
void colourLabelWhileFocused(QWidget* field, QWidget* label, const QColor& entered, const QColor& left);

// A search edit's prompt: shown in the placeholder's grey while the edit is empty and not entered. The
// phrase typed stays as it is across every change of focus or window (a message box, the edit's own
// menu, another program), and text() is never the prompt.
void setSearchPrompt(QLineEdit* edit, const QString& prompt);

// Fills a list with the items, keeping what it shows: the item of the same text stays current, and a
// list with no current item keeps none (Qt would make the first item of an empty list current, and an
// editable list would show it). An editable list keeps its text as it stood. No window hears the fill.
void refillList(QComboBox* list, const QStringList& items);

} // namespace vorn::ui
