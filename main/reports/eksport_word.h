#pragma once
#include <QString>

namespace vorn::reports {

// Whether a Word document can be made here (LibreOffice Writer in place of Word).
bool wordPresent();

// Converts a written page into a Word 97 document tmp_obj/<docName> (the previous one replaced) while
// the event loop keeps running; gives its path. Throws std::runtime_error with the converter's
// error, leaving no document behind.
QString pageToWord(const QString& htmlPath, const QString& docName);

} // namespace vorn::reports
