/*
 * Repairs Polish letters that were decoded with the wrong code page by plain text substitution,
 * leaving all other characters as they are.
 */
#include "budget/core/znaki.h"

namespace vorn::budget {

QString Zmien_znaki(const QString& s)
{
    // In this order: each step works on what the steps before left.
    static const std::pair<const char16_t*, const char16_t*> steps[] = {
        {u"\u00C4\u2122", u"ę"},
        {u"\u00C4\u2026", u"ą"},
        {u"\u00B1", u"ą"},
        {u"\u0139\u013D", u"ż"},
        {u"\u0139\u201A", u"ł"},
        {u"\u0102\u0142", u"ó"},
        {u"\u00C4\u2021", u"ć"},
        {u"\u0139\u203A\u203A", u"Ś"},
        {u"\u0139\u0161", u"Ś"},
        {u"\u00A6", u"Ś"},
        {u"\u00AC", u"Ź"},
        {u"\u00B6", u"ś"},
        {u"\u0139\u203A", u"ś"},
        {u"\u0139\u201E", u"ń"},
        {u"\u00E2\u20AC\u017E", u"\""},
        {u"\u00E2\u20AC\u0165", u"\""},
        {u"&quot;", u"\""},
        {u"\u00C4", u"Ę"},
        {u"\u0139", u"Ł"},
        {u"\u0141\u015F", u"ź"},
        {u"\u013D", u"ź"},
    };
    // The order shows in "Ĺş": the step for "Ĺ" makes it "Łş", and the next step turns that into
    // "ź". Were the single "Ä" replaced first, "Ä™" would end as "Ę™" instead of "ę".
    QString out = s;
    for (const auto& [from, to] : steps)
        out.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    return out;
}

QString Popraw_polskie_znaki(const QString& s)
{
    // No result is itself a character to replace, so the order of the pairs is free.
    static const std::pair<char16_t, char16_t> pairs[] = {{0x00B1, 0x0105}, {0x00B6, 0x015B},
                                                          {0x013D, 0x017A}, {0x02C7, 0x0104},
                                                          {0x00A6, 0x015A}, {0x00AC, 0x0179}};
    QString out = s;
    for (const auto& [from, to] : pairs)
        out.replace(QChar(from), QChar(to));
    return out;
}

} // namespace vorn::budget
