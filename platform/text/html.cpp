/*
 * Escapes text for HTML and turns finished pages and texts into file bytes.
 */
#include "platform/text/html.h"

#include "platform/text/cp1250.h"

namespace vorn::text {

QString htmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    // One pass, so the "&" of an added entity is not escaped again. Apostrophes stay, so attribute
    // values need double quotes.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QByteArray htmlFileBytes(const QString& page)
{
    return toWindows1250(withCrLf(page), Unmappable::CharacterReference);
}

QByteArray txtFileBytes(const QString& text)
{
    return toWindows1250(withCrLf(text), Unmappable::QuestionMark);
}

} // namespace vorn::text
