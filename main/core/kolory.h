#pragma once
#include <QColor>
#include <QString>

namespace vorn::core {

// The list colour is stored as the Windows toolkit wrote it, so rows written by older installations
// read the same: a colour constant's name ("clRed", "clSilver", "clWindow", ...) or a number, usually
// "$" with eight hex digits in blue-green-red byte order ("$00F0F0F0"). A high byte of FF names a
// system colour by its index ("$FF000005" is clWindow), which reads as this desktop's palette.

// The colour of a stored text, case-insensitive; an invalid QColor when the text is no colour.
QColor colorFromText(const QString& text);

// The stored text of a colour: the constant's name where one has exactly this colour, else
// "$00BBGGRR" in capitals.
QString colorText(const QColor& color);

} // namespace vorn::core
