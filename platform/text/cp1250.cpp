/*
 * Converts text to and from Windows-1250 bytes and evens out line ends. Both directions use one
 * table, built at first use by decoding all 256 byte values; encoding looks characters up in its
 * hash, decoding indexes its array.
 */
#include "platform/text/cp1250.h"

#include <QHash>
#include <QStringDecoder>

namespace vorn::text {
namespace {

// Built once from the ICU converter, so encoding a long export is a table lookup per character.
struct Table
{
    QHash<char32_t, uchar> toByte;
    char16_t toUnicode[256] = {};
    Table()
    {
        QStringDecoder decoder("windows-1250");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = decoder.decode(QByteArray(&byte, 1));
            // A byte with no character decodes to U+FFFD. It stays out of toByte, so U+FFFD in a
            // text counts as unmappable instead of turning into such a byte.
            if (s.size() == 1 && s.at(0) != QChar(0xFFFD)) {
                toUnicode[b] = s.at(0).unicode();
                toByte.insert(s.at(0).unicode(), uchar(b));
            } else {
                toUnicode[b] = 0xFFFD;
            }
        }
    }
};

const Table& table()
{
    static const Table t;
    return t;
}

} // namespace

int windows1250Code(char32_t codePoint)
{
    // ASCII has the same codes in both, so it needs no table.
    if (codePoint < 0x80)
        return int(codePoint);
    const auto& map = table().toByte;
    const auto it = map.constFind(codePoint);
    return it == map.constEnd() ? -1 : int(*it);
}

QByteArray toWindows1250(const QString& text, Unmappable how)
{
    QByteArray out;
    out.reserve(text.size());
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        // Joins a surrogate pair into one code point, so U+1F600 becomes the single reference
        // "&#128512;" and not two. A lone surrogate goes on as it is and is unmappable.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            c = QChar::surrogateToUcs4(char16_t(c), p[i + 1]);
            ++i;
        }
        const int code = windows1250Code(c);
        if (code >= 0)
            out.append(char(code));
        else if (how == Unmappable::CharacterReference)
            out.append("&#" + QByteArray::number(uint(c)) + ';');
        else
            out.append('?');
    }
    return out;
}

QString fromWindows1250(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    const auto& t = table();
    // One byte gives exactly one UTF-16 unit, so the size is known beforehand. The cast to uchar
    // matters where char is signed: 0xB3 would otherwise index at -77.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(t.toUnicode[uchar(bytes.at(i))]);
    return out;
}

bool inWindows1250(const QString& text)
{
    const QList<uint> codePoints = text.toUcs4();
    for (uint c : codePoints)
        if (windows1250Code(c) < 0)
            return false;
    return true;
}

QString withCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 20);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR LF is taken as one line end, so text that already has it comes out unchanged.
        // "a\rb\nc" gives two CR LF pairs.
        if (c == QLatin1Char('\r')) {
            out += QLatin1String("\r\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vorn::text
