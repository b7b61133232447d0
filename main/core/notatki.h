#pragma once
#include <QString>

namespace vorn::core {

// The cards' notes as stored: lines joined by CR LF.
QString notesValue(const QString& plainText);
// The notes as the memo shows them.
QString notesText(const QString& stored);

} // namespace vorn::core
