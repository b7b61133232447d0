#pragma once
#include <QByteArray>
#include <QString>

namespace vorn::text {

// What becomes of a character that Windows-1250 lacks.
enum class Unmappable {
    QuestionMark, // "?" (TXT files)
    CharacterReference, // "&#NNNN;" (HTML files)
};

QByteArray toWindows1250(const QString& text, Unmappable how = Unmappable::QuestionMark);
QString fromWindows1250(const QByteArray& bytes);

// The Windows-1250 code of a character, or -1 when the code page lacks it.
int windows1250Code(char32_t codePoint);
bool inWindows1250(const QString& text);

// CR LF line ends, whatever the text had.
QString withCrLf(const QString& text);

} // namespace vorn::text
