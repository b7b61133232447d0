/*
 * Turns the downloaded feed's bytes into topics. decodeFeed() settles the encoding and gives text,
 * which parseFeed() splits into lines and reads in pairs, a title and the line after it.
 */
#include "main/core/news/rss.h"

#include "platform/base/appdir.h"
#include "platform/base/installation.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace vorn::core::news {

QString feedAddress(const Installation& installation)
{
    return QStringLiteral("http://") + installation.value(QStringLiteral("rss_host")).trimmed() +
           QStringLiteral("/rss.xml");
}

QString feedFile()
{
    return programPath(QStringLiteral("temp.osp_rss.xml"));
}

QByteArray declaredEncoding(const QByteArray& bytes)
{
    // The declaration must open the file; a BOM or blanks may stand before it.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^(?:\x{FEFF})?\s*<\?xml[^>]*?\bencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    // Undecodable bytes become replacement characters here, which does no harm to an ASCII
    // declaration ahead of them.
    const QString head = QString::fromUtf8(bytes.left(512));
    const QRegularExpressionMatch m = declaration.match(head);
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

QString decodeFeed(const QByteArray& bytes)
{
    // A UTF-8 mark does not decide yet: the declaration is asked first, with UTF-8 as the
    // fallback.
    if (const auto bom = QStringConverter::encodingForData(bytes); bom && *bom != QStringConverter::Utf8) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    const QByteArray name = declaredEncoding(bytes);
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData());
        // An encoding name Qt has no decoder for falls through to UTF-8.
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    return utf8.decode(bytes);
}

QString Zmien_znaki(const QString& text)
{
    QString s = text;
    s.replace(QChar(0x201E), QLatin1Char('"')); // „
    s.replace(QChar(0x201D), QLatin1Char('"')); // ”
    // Other entities, such as the one for an ampersand, stay as written.
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return s;
}

QList<RssItem> parseFeed(const QString& text)
{
    // The pair must come first, or each CRLF would count as two breaks and the empty line between
    // would be taken for the link.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QList<RssItem> items;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains(QLatin1String("<title>")))
            continue;
        QString title = lines[i];
        title.remove(QLatin1String("<title>")).remove(QLatin1String("</title>"));
        QString link;
        // In a feed of 5 lines, a title at index 4 has no line after it and gets an empty link.
        // Indentation is kept in both texts.
        if (i + 1 < lines.size()) {
            link = lines[i + 1];
            link.remove(QLatin1String("<link>")).remove(QLatin1String("</link>")).remove(QLatin1String("</ link>"));
        }
        items.append({Zmien_znaki(title), link});
    }
    return items;
}

} // namespace vorn::core::news
