#pragma once
#include <QChar>
#include <QString>
#include <optional>

namespace vorn::text {

// Number masks in the style the windows use: "# ### ##0.00", "######0.#", "0.00", ...
// '0' is a required digit, '#' an optional one, '.' the place of the decimal separator; any other
// character is a literal that stands between digits (so the blanks of "# ### ##0.00" group digits and
// never lead). Rounding is half away from zero, on the decimal value.
QString formatNumber(const QString& mask, double value, QChar decimalSeparator = QLatin1Char(','));
// The same for an exact amount of money in grosze.
QString formatCents(const QString& mask, qint64 cents, QChar decimalSeparator = QLatin1Char(','));

// A number typed or shown with group blanks and a decimal comma or point; nothing for other text.
std::optional<double> readNumber(const QString& text);
// An amount of money, exact to the grosz (more decimals are rounded half away from zero).
std::optional<qint64> readCents(const QString& text);

// The largest amount in grosze that a money column (DECIMAL(14,2)) holds, either sign.
inline constexpr qint64 largestColumnCents = 99'999'999'999'999;
inline bool fitsMoneyColumn(qint64 cents) { return cents >= -largestColumnCents && cents <= largestColumnCents; }

// How a typed number stands against its column: one it holds, a number too large for it, or no number.
enum class NumberFit { Fits, TooLarge, NotNumber };
// The one judgement of every number field: `taken` says whether the field's own reading took the text.
// A text it refused is a number too large when it is a number (readNumber's notation; with a
// separator given, that separator alone between the whole part and the decimals) beyond `largest`
// either way, however many digits it has; any other refused text is no number.
NumberFit numberFit(bool taken, const QString& text, double largest, QChar separator = QChar());
NumberFit moneyFit(const QString& text);
// A number shown in a message, its groups of digits joined by no-break spaces, so that however the
// message box wraps its text the number stays on one line.
QString unbrokenNumber(const QString& number);
// The refusal of a number too large for its field, naming the field and, where the column fixes one,
// the largest it takes (its groups of digits joined by no-break spaces, so it is never broken).
QString tooLargeText(const QString& field, const QString& largest = QString());
// The same for a whole number of at most `largest`, its groups of digits apart.
QString wholeTooLargeText(const QString& field, qint64 largest);
QString moneyTooLargeText(const QString& field, QChar decimalSeparator = QLatin1Char(','));

} // namespace vorn::text
