/*
 * Turns grosze and plain numbers into masked text, passing on the first character of the locale's
 * decimal sign.
 */
#include "budget/core/kwoty.h"

#include "platform/text/numbers.h"

namespace vorn::budget {

QString kwotaText(qint64 grosze, const QString& mask, const QLocale& locale)
{
    return text::formatCents(mask, grosze, locale.decimalPoint().at(0));
}

QString liczbaText(double value, const QString& mask, const QLocale& locale)
{
    return text::formatNumber(mask, value, locale.decimalPoint().at(0));
}

} // namespace vorn::budget
