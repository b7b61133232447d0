#include "main/core/odmiana.h"

namespace vorn::core {
namespace {

QString upperIf(bool upper, const QString& s)
{
    return upper ? s.toUpper() : s;
}

} // namespace

QString dopelniacz(const QString& imie)
{
    const QString name = imie.trimmed();
    if (name.isEmpty())
        return QStringLiteral("-");
    const QChar last = name.back();
    // The ending follows the name's own case: MAREK gives MARKA.
    const bool upper = last.isUpper();
    const QString lower = name.toLower();
    if (lower == QLatin1String("jerzy"))
        return upperIf(upper, QStringLiteral("Jerzego"));
    if (lower == QLatin1String("zbigniew"))
        return upperIf(upper, QStringLiteral("Zbigniewa"));
    const QChar end = last.toLower();
    // Antoni gives Antoniego; a final "y" gives way to the ending, as in Jerzego: Ignacy, Ignacego.
    if (end == QLatin1Char('i'))
        return name + upperIf(upper, QStringLiteral("ego"));
    if (end == QLatin1Char('y'))
        return name.chopped(1) + upperIf(upper, QStringLiteral("ego"));
    if (end == QLatin1Char('a'))
        return name.chopped(1) + upperIf(upper, QStringLiteral("y"));
    const qsizetype n = name.size();
    if (n >= 2 && name.at(n - 2).toLower() == QLatin1Char('e') && end != QLatin1Char('f') &&
        end != QLatin1Char('j') && end != QLatin1Char('l'))
        return name.left(n - 2) + last + upperIf(upper, QStringLiteral("a"));
    return name + upperIf(upper, QStringLiteral("a"));
}

} // namespace vorn::core
