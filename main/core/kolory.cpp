/*
 * Translates between the stored text of a list colour and a QColor. Reading tries the fixed names,
 * then the system names, then a number whose high byte decides how the rest is understood. Writing
 * looks only at the fixed colours and falls back to hex digits, so a system colour that was read
 * comes back as the plain colour it had at that moment, not under its system name. Both directions
 * pack the bytes as blue-green-red, so fromBgr and the packing in colorText must stay mirror
 * images.
 */
#include "main/core/kolory.h"

#include <QGuiApplication>
#include <QPalette>

namespace vorn::core {
namespace {

// The order of the table matters to colorText, which takes the first entry with an equal value:
// 0xC0C0C0 is written as "clSilver" because "clLtGray" stands after it.
struct Named
{
    const char* name;
    quint32 value; // 0x00BBGGRR
};

// The constants that have a name of their own, in the order the toolkit looked them up.
const Named standardColours[] = {
    {"clBlack", 0x000000},    {"clMaroon", 0x000080}, {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},     {"clPurple", 0x800080}, {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},   {"clRed", 0x0000FF},    {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},     {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},      {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
    // Aliases: read, never written.
    {"clLtGray", 0xC0C0C0},   {"clDkGray", 0x808080},
};

// The name serves stored names and the index serves stored numbers; both end in the same palette
// role. The group is Active except for clGrayText, whose grey comes from the Disabled text.
struct System
{
    const char* name;
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The desktop's colours by their Windows index, each read from the nearest role of Qt's palette.
const System systemColours[] = {
    {"clScrollBar", 0, QPalette::Active, QPalette::Button},
    {"clBackground", 1, QPalette::Active, QPalette::Window},
    {"clActiveCaption", 2, QPalette::Active, QPalette::Highlight},
    {"clInactiveCaption", 3, QPalette::Active, QPalette::Mid},
    {"clMenu", 4, QPalette::Active, QPalette::Window},
    {"clWindow", 5, QPalette::Active, QPalette::Base},
    {"clWindowFrame", 6, QPalette::Active, QPalette::Shadow},
    {"clMenuText", 7, QPalette::Active, QPalette::WindowText},
    {"clWindowText", 8, QPalette::Active, QPalette::Text},
    {"clCaptionText", 9, QPalette::Active, QPalette::HighlightedText},
    {"clActiveBorder", 10, QPalette::Active, QPalette::Window},
    {"clInactiveBorder", 11, QPalette::Active, QPalette::Window},
    {"clAppWorkSpace", 12, QPalette::Active, QPalette::Mid},
    {"clHighlight", 13, QPalette::Active, QPalette::Highlight},
    {"clHighlightText", 14, QPalette::Active, QPalette::HighlightedText},
    {"clBtnFace", 15, QPalette::Active, QPalette::Button},
    {"clBtnShadow", 16, QPalette::Active, QPalette::Dark},
    {"clGrayText", 17, QPalette::Disabled, QPalette::Text},
    {"clBtnText", 18, QPalette::Active, QPalette::ButtonText},
    {"clInactiveCaptionText", 19, QPalette::Active, QPalette::WindowText},
    {"clBtnHighlight", 20, QPalette::Active, QPalette::Light},
    {"cl3DDkShadow", 21, QPalette::Active, QPalette::Shadow},
    {"cl3DLight", 22, QPalette::Active, QPalette::Midlight},
    {"clInfoText", 23, QPalette::Active, QPalette::ToolTipText},
    {"clInfoBk", 24, QPalette::Active, QPalette::ToolTipBase},
    {"clHotLight", 26, QPalette::Active, QPalette::Link},
    {"clGradientActiveCaption", 27, QPalette::Active, QPalette::Highlight},
    {"clGradientInactiveCaption", 28, QPalette::Active, QPalette::Mid},
    {"clMenuHighlight", 29, QPalette::Active, QPalette::Highlight},
    {"clMenuBar", 30, QPalette::Active, QPalette::Window},
};

// Red sits in the lowest byte: 0x000080 gives red 128, green 0, blue 0, which is maroon.
QColor fromBgr(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The palette is asked on each call, so the result follows a change of the desktop's colours. An
// index without a row, such as 25, gives an invalid colour.
QColor systemColour(int index)
{
    for (const System& s : systemColours)
        if (s.index == index)
            return QGuiApplication::palette().color(s.group, s.role);
    return {};
}

// The toolkit's integer reading: decimal with an optional minus, or "$" / "0x" with up to eight hex
// digits; 32 bits, a negative value in two's complement.
bool readNumber(const QString& text, quint32* out)
{
    // An empty run of digits is refused, so a lone "$", "0x" or "-" is no number instead of being
    // read as 0.
    const auto allOf = [](QStringView digits, auto test) {
        if (digits.isEmpty())
            return false;
        for (QChar ch : digits)
            if (!test(ch))
                return false;
        return true;
    };
    const auto hex = [](QChar ch) { return ch.isDigit() || (ch.toLower() >= QLatin1Char('a') && ch.toLower() <= QLatin1Char('f')); };
    const auto dec = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    QStringView digits(text);
    if (digits.startsWith(QLatin1Char('$')) || digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits = digits.mid(digits.startsWith(QLatin1Char('$')) ? 1 : 2);
        // Eight hex digits fill exactly 32 bits, so the conversion below cannot overflow.
        if (digits.size() > 8 || !allOf(digits, hex))
            return false;
        *out = digits.toUInt(nullptr, 16);
        return true;
    }
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits = digits.mid(1);
    if (!allOf(digits, dec))
        return false;
    bool ok = false;
    // The range joins signed and unsigned 32-bit values, so both spellings of one bit pattern are
    // accepted: "-16777211" and "4278190085" both become 0xFF000005. Digits too long even for 64
    // bits clear ok and are refused.
    const qint64 v = digits.toLongLong(&ok) * (negative ? -1 : 1);
    if (!ok || v < -0x80000000LL || v > 0xFFFFFFFFLL)
        return false;
    *out = quint32(v);
    return true;
}

} // namespace

QColor colorFromText(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    for (const Named& n : standardColours)
        if (text.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return fromBgr(n.value);
    for (const System& s : systemColours)
        if (text.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return systemColour(s.index);
    quint32 value = 0;
    if (!readNumber(text, &value))
        return {};
    // The high byte is the kind of the value and the lower three bytes its content.
    switch (value >> 24) {
    case 0x00: // RGB
    case 0x02: // a palette-relative RGB, the same colour on screen
        return fromBgr(value & 0xFFFFFF);
    case 0xFF:
        // An index must fit the lowest byte: "$FF000005" reads index 5, while "$FF000105" has a
        // bit set above that byte and is refused instead of being cut down to 5.
        return value & 0xFFFF00 ? QColor() : systemColour(int(value & 0xFF));
    default: // clNone, clDefault and the like are no colour to paint with
        return {};
    }
}

QString colorText(const QColor& color)
{
    // Converted first, so a colour held in another model, such as HSV, is packed from its RGB
    // parts. Transparency is not stored.
    const QColor c = color.toRgb();
    const quint32 value = quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
    for (const Named& n : standardColours)
        if (n.value == value)
            return QString::fromLatin1(n.name);
    // Padded with zeros to eight digits: red 1, green 2, blue 3 gives "$00030201".
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace vorn::core
