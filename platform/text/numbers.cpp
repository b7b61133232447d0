/*
 * Formats numbers by a mask, reads typed numbers and explains why one was refused. formatNumber
 * and formatCents both reduce their value to a sign and decimal digits, and formatDigits does the
 * rounding and layout on those strings, so amounts in cents never pass through a double. The
 * readers drop spaces and accept a comma or a dot. numberFit looks at the text again when a reader
 * or a limit refused it, and the last functions word the message.
 */
#include "platform/text/numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace vorn::text {
namespace {

bool isPlaceholder(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

// Adds one unit in the last place of a digit string; gives true when it overflowed ("99" -> "00").
bool incrementDigits(QString& digits)
{
    // Carries from the right and stops at the first digit that is not 9: "129" becomes "130". An
    // empty string counts as overflowed.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

QString incrementInteger(QString digits)
{
    if (digits.isEmpty())
        return QStringLiteral("1");
    if (incrementDigits(digits))
        digits.prepend(QLatin1Char('1'));
    return digits;
}

// The core: a sign and the exact decimal digits of the absolute value.
QString formatDigits(const QString& mask, bool negative, QString whole, QString fraction, QChar separator)
{
    // Mask "# ##0.00" with "12345" and "67" gives "12 345", the separator and "67". The mask
    // always marks the fraction with a dot; the separator parameter is only what is written.
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    const QString intMask = dot < 0 ? mask : mask.left(dot);
    const QString fracMask = dot < 0 ? QString() : mask.mid(dot + 1);

    int fracPlaces = 0, fracRequired = 0;
    for (qsizetype i = 0; i < fracMask.size(); ++i)
        if (isPlaceholder(fracMask[i])) {
            ++fracPlaces;
            if (fracMask[i] == QLatin1Char('0'))
                fracRequired = fracPlaces;
        }

    // Round half away from zero at the mask's last fraction place.
    while (fraction.size() < fracPlaces + 1)
        fraction += QLatin1Char('0');
    // Only the first digit past the mask decides. With "0.00", 1.995 has "99" followed by 5: the
    // fraction overflows to "00" and the whole part becomes 2.
    const bool roundUp = fraction.at(fracPlaces) >= QLatin1Char('5');
    fraction.truncate(fracPlaces);
    if (roundUp && (fracPlaces == 0 || incrementDigits(fraction)))
        whole = incrementInteger(whole);

    // Zero becomes an empty whole part here; the mask's own zeros put digits back below.
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    QString shownFraction = fraction;
    while (shownFraction.size() > fracRequired && shownFraction.endsWith(QLatin1Char('0')))
        shownFraction.chop(1);
    // Tested on the rounded digits and before the padding, which would make whole non-empty. Thus
    // -0.001 under "0.00" shows no minus sign.
    const bool isZero = whole.isEmpty() && !fraction.contains(QRegularExpression(QStringLiteral("[1-9]")));

    // Counts placeholders from the first 0 rightwards: "# ##0" asks for one digit, "000" for
    // three, so 7 comes out as "007".
    int intRequired = 0;
    bool seenZero = false;
    for (const QChar c : intMask)
        if (isPlaceholder(c)) {
            seenZero = seenZero || c == QLatin1Char('0');
            if (seenZero)
                ++intRequired;
        }
    while (whole.size() < intRequired)
        whole.prepend(QLatin1Char('0'));

    // Integer part from the right: digits fill the placeholders, literals stand only between digits,
    // and digits beyond the placeholders come out in front.
    QString reversed;
    qsizetype next = whole.size() - 1;
    for (qsizetype i = intMask.size() - 1; i >= 0; --i) {
        const QChar c = intMask.at(i);
        if (isPlaceholder(c)) {
            if (next >= 0)
                reversed += whole.at(next--);
        } else if (next >= 0) {
            // With no digits left the literal is dropped, so 123 under "# ##0" has no space in
            // front.
            reversed += c;
        }
    }
    while (next >= 0)
        reversed += whole.at(next--);
    QString out;
    out.reserve(reversed.size() + fracMask.size() + 2);
    for (qsizetype i = reversed.size() - 1; i >= 0; --i)
        out += reversed.at(i);

    // When optional places leave nothing to show, the separator goes too: 2 under "0.##" is just
    // "2".
    if (!shownFraction.isEmpty()) {
        out += separator;
        qsizetype used = 0;
        for (const QChar c : fracMask) {
            if (isPlaceholder(c)) {
                if (used < shownFraction.size())
                    out += shownFraction.at(used);
                ++used;
            } else if (used < shownFraction.size()) {
                out += c;
            }
        }
    }
    if (negative && !isZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QString formatNumber(const QString& mask, double value, QChar decimalSeparator)
{
    // Infinity and NaN have no digits to lay out and give a null string.
    if (!std::isfinite(value))
        return QString();
    int fracPlaces = 0;
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < mask.size(); ++i)
            fracPlaces += isPlaceholder(mask.at(i)) ? 1 : 0;
    // A few digits past the mask's places, so 2.675 reads as the 2.675 it was typed as.
    const QString plain = QString::number(std::fabs(value), 'f', fracPlaces + 3);
    // At least three decimals were asked for, so a point is always found.
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    return formatDigits(mask, value < 0, plain.left(point), plain.mid(point + 1), decimalSeparator);
}

QString formatCents(const QString& mask, qint64 cents, QChar decimalSeparator)
{
    // Adding 1 before the negation keeps the lowest qint64 from overflowing: -5 goes through 4 to
    // 5.
    const quint64 magnitude = cents < 0 ? quint64(-(cents + 1)) + 1 : quint64(cents);
    const QString whole = QString::number(magnitude / 100);
    // Padded to two digits: 105 cents are "1" and "05".
    const QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return formatDigits(mask, cents < 0, whole, fraction, decimalSeparator);
}

namespace {
QString normalised(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}
} // namespace

std::optional<double> readNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = normalised(text);
    // A second separator fails the pattern, so "1 234,5" is read as 1234.5 but "1.234,5" is
    // refused.
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

std::optional<qint64> readCents(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = number.match(normalised(text));
    // A lone sign or separator is no amount. Fifteen whole digits times 100 still fit in qint64.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()) || m.captured(2).size() > 15)
        return std::nullopt;
    QString fraction = m.captured(3);
    while (fraction.size() < 3)
        fraction += QLatin1Char('0');
    // ",5" is padded to "500" and counts 50. "2,345" gives 234, and its third decimal 5 raises
    // that to 235; later decimals are ignored.
    qint64 cents = m.captured(2).toLongLong() * 100 + fraction.left(2).toLongLong();
    if (fraction.at(2) >= QLatin1Char('5'))
        ++cents;
    // The sign comes after the rounding, so halves move away from zero: "-0,005" is -1.
    return m.captured(1) == QLatin1String("-") ? -cents : cents;
}

// taken says that the caller has accepted the value; otherwise the text is examined for the
// reason. The sign plays no part in the size, and a number within the limit that was not taken
// still gives NotNumber.
NumberFit numberFit(bool taken, const QString& text, double largest, QChar separator)
{
    if (taken)
        return NumberFit::Fits;
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    // A null separator admits both the dot and the comma.
    const QString sep =
        separator.isNull() ? QStringLiteral("[.,]") : QRegularExpression::escape(QString(separator));
    const QRegularExpression number(QStringLiteral("^[-+]?(\\d*)(?:%1(\\d*))?$").arg(sep));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return NumberFit::NotNumber;
    // Rebuilt in one notation; a size beyond what a double holds is as large as can be.
    const QString plain = (m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1)) + QLatin1Char('.') +
                          (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
    bool ok = false;
    const double size = plain.toDouble(&ok);
    return !ok || !std::isfinite(size) || size > largest ? NumberFit::TooLarge : NumberFit::NotNumber;
}

NumberFit moneyFit(const QString& text)
{
    // Sixteen whole digits make readCents give nothing, yet numberFit still finds a number there
    // and can answer TooLarge.
    const std::optional<qint64> cents = readCents(text);
    // More digits than grosze can count are a number all the same.
    return numberFit(cents && fitsMoneyColumn(*cents), text, double(largestColumnCents) / 100.0);
}

// No-break spaces keep a grouped number on one line when the message wraps.
QString unbrokenNumber(const QString& number) { return QString(number).replace(QLatin1Char(' '), QChar(0x00A0)); }

QString tooLargeText(const QString& field, const QString& largest)
{
    QString t = QStringLiteral("Wartość w polu [") + field + QStringLiteral("] jest zbyt duża");
    if (!largest.isEmpty())
        t += QStringLiteral(" (największa to ") + unbrokenNumber(largest) + QLatin1Char(')');
    return t;
}

QString wholeTooLargeText(const QString& field, qint64 largest)
{
    // The limit goes in as digits, not as a double, so a large qint64 stays exact. No sign is
    // passed on, so largest must not be negative.
    return tooLargeText(field, formatDigits(QStringLiteral("# ### ### ### ### ### ##0"), false,
                                            QString::number(largest), QString(), QLatin1Char(',')));
}

QString moneyTooLargeText(const QString& field, QChar decimalSeparator)
{
    // Shows the same largestColumnCents that moneyFit uses as its limit.
    return tooLargeText(
        field, formatCents(QStringLiteral("### ### ### ##0.00"), largestColumnCents, decimalSeparator));
}

} // namespace vorn::text
