/*
 * Works out how this computer writes short dates and rewrites stored date texts to match. Layouts
 * are recognised by where the separator stands: position 3 means day first, position 5 year first.
 * poczatkowyFormatDaty applies that to today's text alone, while Normalizuj_date compares the
 * stored text with today's and rearranges the parts only when the two differ in order.
 */
#include "budget/core/daty.h"

#include <QRegularExpression>

namespace vorn::budget {
namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Whether the character at the 1-based position is a separator.
bool separatorAt(const QString& s, int position)
{
    return s.size() >= position && isSeparator(s.at(position - 1));
}

// "7" becomes "07"; an empty or longer part is left alone.
QString twoDigits(const QString& part)
{
    return part.size() == 1 ? QLatin1Char('0') + part : part;
}

// The three parts of a date cut at the separator: before the first, between, and the rest.
void cut(const QString& text, QChar separator, QString& first, QString& second, QString& rest)
{
    // The text must contain the separator. "2018-3-7" gives "2018", "3" and "7"; with a single
    // separator rest stays empty.
    const qsizetype a = text.indexOf(separator);
    first = text.left(a).trimmed();
    const QString after = text.mid(a + 1);
    const qsizetype b = after.indexOf(separator);
    second = (b < 0 ? after : after.left(b)).trimmed();
    rest = b < 0 ? QString() : after.mid(b + 1).trimmed();
}

} // namespace

QString budgetDateFormat(const QLocale& locale)
{
    // The back reference demands the same separator in both places, so "d.M-yy" falls back to the
    // default.
    static const QRegularExpression field(
        QStringLiteral("^(d{1,2}|M{1,2}|y{2}|y{4})([-.])(d{1,2}|M{1,2}|y{2}|y{4})"
                       "\\2(d{1,2}|M{1,2}|y{2}|y{4})$"));
    const QRegularExpressionMatch m = field.match(locale.dateFormat(QLocale::ShortFormat));
    if (!m.hasMatch())
        return QStringLiteral("yyyy-MM-dd");
    QString out;
    QString kinds;
    // Captures 1, 3 and 4 are the fields, 2 the separator: "d.M.yy" becomes "dd.MM.yyyy".
    for (int i : {1, 3, 4}) {
        const QChar kind = m.captured(i).at(0);
        kinds += kind;
        if (!out.isEmpty())
            out += m.captured(2);
        out += kind == QLatin1Char('d')   ? QStringLiteral("dd")
               : kind == QLatin1Char('M') ? QStringLiteral("MM")
                                          : QStringLiteral("yyyy");
    }
    // Each of day, month and year once.
    if (!kinds.contains(QLatin1Char('d')) || !kinds.contains(QLatin1Char('M')) ||
        !kinds.contains(QLatin1Char('y')))
        return QStringLiteral("yyyy-MM-dd");
    return out;
}

QString budgetDateText(const QDate& date, const QLocale& locale)
{
    return date.isValid() ? date.toString(budgetDateFormat(locale)) : QString();
}

QString poczatkowyFormatDaty(const QString& todayText)
{
    QString out = todayText;
    if (separatorAt(out, 3))
        out = QStringLiteral("DE");
    // Once out is "DE" it is too short for the test at position 5, so day first wins.
    if (separatorAt(out, 5))
        out = QStringLiteral("PL");
    return out;
}

QString Normalizuj_date(const QString& input, const QString& todayText, QString& Format_Daty)
{
    const bool in3 = separatorAt(input, 3), in5 = separatorAt(input, 5);
    const bool t3 = separatorAt(todayText, 3), t5 = separatorAt(todayText, 5);
    QString code;
    QChar inSep, outSep;
    const auto take = [&](const char* c, int inPos, int outPos) {
        code = QString::fromLatin1(c);
        inSep = input.at(inPos - 1);
        outSep = todayText.at(outPos - 1);
    };
    // A later test that holds replaces an earlier one: "07-3-2018" has separators at 3 and 5.
    if (in3 && t3)
        take("DE_DE", 3, 3);
    if (in5 && t5)
        take("PL_PL", 5, 5);
    if (in5 && t3)
        take("PL_DE", 5, 3);
    if (in3 && t5)
        take("DE_PL", 3, 5);
    if (code.isEmpty())
        return input;
    Format_Daty = code;

    if (code == QLatin1String("DE_DE") || code == QLatin1String("PL_PL")) {
        // Same order, so only the separator changes: "07-03-2018" becomes "07.03.2018" when today
        // reads "08.03.2018".
        QString out = input;
        out.replace(inSep, outSep);
        return out;
    }
    QString first, second, rest;
    cut(input.trimmed(), inSep, first, second, rest);
    // "2018-3-7" becomes "07.03.2018" when today reads "08.03.2018".
    if (code == QLatin1String("PL_DE"))
        return twoDigits(rest) + outSep + twoDigits(second) + outSep + first;
    return rest + outSep + twoDigits(second) + outSep + twoDigits(first);
}

} // namespace vorn::budget
