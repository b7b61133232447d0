#pragma once
#include <QString>

class QWidget;

namespace vorn::calendar {

// A one-line question box (objectName "InputBox"), shown through runModal so tests can answer it.
// False when cancelled; the text comes back as typed.
bool inputBox(QWidget* parent, const QString& title, const QString& prompt, QString& text);

} // namespace vorn::calendar
