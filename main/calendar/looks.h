#pragma once
#include <QColor>

class QDialog;
class QKeyEvent;
class QWidget;

namespace vorn::calendar {

// Text colour and, when given, background of a label, edit or panel (through its palette, so tests
// read what is painted). The colour is for the enabled state: disabled, a control looks disabled.
void paint(QWidget* w, const QColor& text, const QColor& background = QColor());
void setBold(QWidget* w, bool bold);
// The calendar's windows are white.
void whiteWindow(QWidget* w);
// Esc closes the dialog; Enter presses no default button. True when the key was taken.
bool dialogKey(QDialog* dialog, QKeyEvent* event);

// Colours of the windows' texts.
inline const QColor navy(0, 0, 128);
inline const QColor maroon(128, 0, 0);
inline const QColor grey(128, 128, 128);
inline const QColor lightYellow(255, 255, 204);

} // namespace vorn::calendar
