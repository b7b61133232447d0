/*
 * Checks Polish NIP and PESEL numbers by their digits alone. Both functions turn the text into
 * digit values through one helper that also fixes the length, then compare a weighted sum with the
 * last digit; a PESEL must hold a real date as well.
 */
#include "platform/ident/ident.h"

#include <QDate>
#include <array>

namespace vorn::ident {
namespace {
// QChar::isDigit accepts digits of other scripts; the numbers are ASCII only.
template <std::size_t N> bool asciiDigits(const QString& text, std::array<int, N>& out)
{
    // The exact length is tested first, so at(i) below stays inside the text.
    if (text.size() != qsizetype(N))
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        const char16_t c = text.at(qsizetype(i)).unicode();
        if (c < u'0' || c > u'9')
            return false;
        out[i] = int(c - u'0');
    }
    return true;
}
} // namespace

bool W_NIP(const QString& digits)
{
    std::array<int, 10> d{};
    if (!asciiDigits(digits, d))
        return false;
    static constexpr std::array<int, 9> weights{6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += d[i] * weights[i];
    // 1234563218 sums to 118, and 118 % 11 is 8, its last digit. A remainder of 10 fits no single
    // digit, so such a number is refused whatever it ends with.
    const int check = sum % 11;
    return check != 10 && check == d[9];
}

bool W_PESEL(const QString& digits)
{
    std::array<int, 11> d{};
    if (!asciiDigits(digits, d))
        return false;
    static constexpr std::array<int, 10> weights{1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += d[i] * weights[i];
    // The outer % 10 turns the 10 that comes from a sum ending in 0 into control digit 0.
    if ((10 - sum % 10) % 10 != d[10])
        return false;

    const int yy = d[0] * 10 + d[1];
    int month = d[2] * 10 + d[3];
    const int day = d[4] * 10 + d[5];
    int century = 0;
    // Year 05 with month 21 reads as January 2005; a month between the ranges, such as 13 or 20,
    // gives no century and fails.
    if (month >= 81 && month <= 92) {
        century = 1800;
        month -= 80;
    } else if (month >= 1 && month <= 12) {
        century = 1900;
    } else if (month >= 21 && month <= 32) {
        century = 2000;
        month -= 20;
    } else if (month >= 41 && month <= 52) {
        century = 2100;
        month -= 40;
    } else if (month >= 61 && month <= 72) {
        century = 2200;
        month -= 60;
    } else {
        return false;
    }
    return QDate::isValid(century + yy, month, day);
}

} // namespace vorn::ident
