/*
 * Builds the bytes of a mail message from a Mail, the attachment's content and a date.
 * composeMessage writes the headers, then either the text as the sole body or a multipart body
 * with the text first and the attachment second. Text and attachment both pass through
 * base64Lines, which keeps them in short ASCII lines. The subject and the file name are cleaned or
 * encoded before they enter a header line, while addresses are expected to satisfy plainAddress
 * beforehand.
 */
#include "platform/net/message.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QUrl>

namespace vorn::net::detail {
namespace {

// Gives two hex characters for each byte asked for, so randomHex(8) is 16 characters long.
QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = char(QRandomGenerator::global()->bounded(256));
    return raw.toHex();
}

bool printableAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Room for CR LF after every 76 characters: 75 bytes make 100 base64 characters, sent as lines
    // of 76 and 24, and 100 + 100 / 38 + 2 = 104 is their exact length with line ends.
    out.reserve(b64.size() + b64.size() / 38 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray rfc5322Date(const QDateTime& date)
{
    // Day and month names must be English whatever the user's language, hence the C locale.
    const QLocale c = QLocale::c();
    const int offset = date.offsetFromUtc() / 60;
    // The sign is taken off before the split into hours and minutes, so that neither part carries
    // one: -90 minutes becomes -0130.
    const int a = offset < 0 ? -offset : offset;
    return c.toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + ' ' + (offset < 0 ? '-' : '+')
        + QByteArray::number(a / 60).rightJustified(2, '0') + QByteArray::number(a % 60).rightJustified(2, '0');
}

// A file name for the attachment's headers, without characters that could end a parameter.
QString safeFileName(const QString& name)
{
    QString out;
    for (QChar c : name)
        if (c.unicode() >= 0x20 && c != QLatin1Char('"') && c != QLatin1Char('\\') && c != QLatin1Char('/'))
            out += c;
    // A name made up of removed characters alone still needs something to show, so a fixed one
    // takes its place.
    return out.isEmpty() ? QStringLiteral("zalacznik") : out;
}

QByteArray withCrLf(QString text)
{
    // All line ends become a bare LF first; replacing LF straight away would turn an existing CR
    // LF into CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out = text.toUtf8();
    out.replace("\n", "\r\n");
    return out;
}

} // namespace

bool plainAddress(const QString& address)
{
    if (address.isEmpty() || address.size() > 254 || address.count(QLatin1Char('@')) != 1)
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Something must stand on both sides of the "@".
    if (at == 0 || at == address.size() - 1)
        return false;
    for (QChar c : address) {
        const ushort u = c.unicode();
        if (u <= 0x20 || u >= 0x7f || QStringLiteral("<>()[]\\,;:\"").contains(c))
            return false;
    }
    return true;
}

QByteArray headerText(const QString& text)
{
    QString flat = text;
    // CR LF goes first so that it becomes one blank, not two. With no line break left, the value
    // cannot start a header line of its own.
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // ASCII text containing "=?" is encoded too, since a mail reader could take it for an encoded
    // word and decode it.
    if (printableAscii(flat) && !flat.contains(QLatin1String("=?")))
        return flat.toLatin1();

    // Whole characters only in each word: 45 bytes of UTF-8 make 60 base64 characters, and the
    // word with its "=?UTF-8?B?" and "?=" stays within 75.
    QList<QByteArray> words;
    QByteArray chunk;
    // Going by code points keeps a surrogate pair together. Thirty letters "ą" take 60 bytes: 22
    // of them (44 bytes) fill the first word, as one more would make 46, and 8 go into the second.
    for (const char32_t cp : flat.toUcs4()) {
        const QByteArray one = QString::fromUcs4(&cp, 1).toUtf8();
        if (chunk.size() + one.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += one;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray out;
    for (const QByteArray& w : words) {
        // The blank that starts a continuation line marks it as part of the same header, and
        // readers drop it between two encoded words.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

QByteArray composeMessage(const Mail& mail, const QByteArray& attachment, const QString& attachmentName,
                          const QDateTime& date)
{
    // Addresses are only trimmed and converted here, not checked, so the caller has to put them
    // through plainAddress first.
    const QString from = mail.from.trimmed();
    const qsizetype at = from.indexOf(QLatin1Char('@'));
    // The sender's domain ends the Message-ID; without an "@" that has something before it,
    // "localhost" stands in.
    const QByteArray domain = at > 0 ? from.mid(at + 1).toLatin1() : QByteArray("localhost");
    QByteArrayList to;
    for (const QString& a : mail.to)
        to << a.trimmed().toLatin1();

    QByteArray m;
    m += "Date: " + rfc5322Date(date) + "\r\n";
    m += "From: " + from.toLatin1() + "\r\n";
    m += "To: " + to.join(", ") + "\r\n";
    m += "Subject: " + headerText(mail.subject) + "\r\n";
    m += "Message-ID: <" + randomHex(8) + '.' + randomHex(8) + '@' + domain + ">\r\n";
    // Normal priority adds no header at all.
    if (mail.priority == Mail::Priority::High)
        m += "X-Priority: 1 (Highest)\r\nImportance: High\r\n";
    else if (mail.priority == Mail::Priority::Low)
        m += "X-Priority: 5 (Lowest)\r\nImportance: Low\r\n";
    m += "MIME-Version: 1.0\r\n";

    const QByteArray textHeaders = "Content-Type: text/plain; charset=UTF-8\r\n"
                                   "Content-Transfer-Encoding: base64\r\n";
    const QByteArray text = base64Lines(withCrLf(mail.body));
    // The name decides, not the bytes: an empty file with a name is still attached, while content
    // without a name is left out.
    if (attachmentName.isEmpty()) {
        m += textHeaders + "\r\n" + text;
        return m;
    }

    // Both parts are base64, whose alphabet has no "_", so a boundary starting with "=_" cannot
    // turn up inside them.
    const QByteArray boundary = "=_vorn_" + randomHex(12);
    const QString name = safeFileName(attachmentName);
    QByteArray nameParam, fileParam;
    if (printableAscii(name)) {
        nameParam = "name=\"" + name.toLatin1() + '"';
        fileParam = "filename=\"" + name.toLatin1() + '"';
    } else {
        // RFC 2231 for the file name; the encoded word in "name" is what older readers look at.
        nameParam = "name=\"" + headerText(name).replace("\r\n ", "") + '"';
        fileParam = "filename*=UTF-8''" + QUrl::toPercentEncoding(name);
    }
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "This is a multi-part message in MIME format.\r\n";
    // The empty line after the part's headers is what separates them from its content.
    m += "--" + boundary + "\r\n" + textHeaders + "\r\n" + text;
    m += "--" + boundary + "\r\n";
    m += "Content-Type: application/octet-stream; " + nameParam + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; " + fileParam + "\r\n\r\n";
    m += base64Lines(attachment);
    // The two dashes after the boundary mark the end of the last part.
    m += "--" + boundary + "--\r\n";
    return m;
}

} // namespace vorn::net::detail
