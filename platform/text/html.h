#pragma once
#include <QByteArray>
#include <QString>

namespace vorn::text {

// Text from the database or the user, made safe to stand inside a page's own tags.
QString htmlEscape(const QString& text);

// A whole page as the files carry it: Windows-1250 bytes, CR LF line ends, characters outside the code
// page as numeric character references.
QByteArray htmlFileBytes(const QString& page);
// A text file as the files carry it: Windows-1250 bytes, CR LF line ends, "?" for what the code page lacks.
QByteArray txtFileBytes(const QString& text);

} // namespace vorn::text
