#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace vorn::calendar {

// The key of a day in the local name-day table: "-MM-DD".
QString dayKey(const QDate& date);

struct NameDay
{
    QString Kogo_Imieniny;
    QString Urudzeni; // the user's own text; empty when unset
};

// The day's row; none for a key the table does not hold.
std::optional<NameDay> nameDay(QSqlDatabase local, const QString& key);
// The names one per line, without blanks.
QString nameLines(const QString& names);
// The user's text of the day, trimmed; empty when unset.
QString dayText(QSqlDatabase local, const QString& key);
// Writes the user's text as typed; a key without a row changes nothing.
void saveDayText(QSqlDatabase local, const QString& key, const QString& text);

} // namespace vorn::calendar
