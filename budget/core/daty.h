#pragma once
#include <QDate>
#include <QLocale>
#include <QString>

namespace vorn::budget {

// The module follows the computer's short date: its order and separator, with a two-digit day and
// month and a four-digit year. A layout of another kind (month names, two parts, or a separator other
// than "-" and ".", which the date normaliser cannot read back on another computer) gives "yyyy-MM-dd".
QString budgetDateFormat(const QLocale& locale = QLocale());
QString budgetDateText(const QDate& date, const QLocale& locale = QLocale());

// The main window's first reading of today's layout: "DE" day first, "PL" year first, or today's
// text itself for a layout with neither.
QString poczatkowyFormatDaty(const QString& todayText);

// A stored date text, day first or year first with "-" or ".", in today's layout (todayText as this
// computer prints today). Records the pair of layouts found ("DE_DE", "PL_PL", "PL_DE", "DE_PL") in
// Format_Daty. A text of neither layout comes back unchanged and leaves Format_Daty as it was.
QString Normalizuj_date(const QString& input, const QString& todayText, QString& Format_Daty);

} // namespace vorn::budget
