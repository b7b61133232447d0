/*
 * Looks up a day's names and the user's own text in the local Imieniny table and writes that text
 * back. Rows are keyed by month and day without a year, so callers turn a date into a key with
 * dayKey first.
 */
#include "main/calendar/imieniny.h"

#include "platform/sql/query.h"
#include "platform/sql/transaction.h"

namespace vorn::calendar {

QString dayKey(const QDate& date)
{
    // "2024-03-15" loses its first four characters and leaves "-03-15", the leading dash included.
    return date.toString(QStringLiteral("yyyy-MM-dd")).mid(4).trimmed();
}

std::optional<NameDay> nameDay(QSqlDatabase local, const QString& key)
{
    sql::Query q(local, QStringLiteral("SELECT Kogo_Imieniny, Urudzeni FROM Imieniny WHERE Data = :klucz"));
    q.bind(QStringLiteral(":klucz"), key).exec();
    if (!q.next())
        return std::nullopt;
    return NameDay{q.text(0), q.text(1)};
}

QString nameLines(const QString& names)
{
    QString out = names;
    out.replace(QLatin1Char(','), QLatin1Char('\n'));
    // Blanks inside a name go too: "Anna, Jan Maria" becomes "Anna" and "JanMaria".
    out.remove(QLatin1Char(' '));
    return out;
}

QString dayText(QSqlDatabase local, const QString& key)
{
    return sql::scalar(local, QStringLiteral("SELECT Urudzeni FROM Imieniny WHERE Data = :klucz"),
                       {{QStringLiteral(":klucz"), key}})
        .toString()
        .trimmed();
}

void saveDayText(QSqlDatabase local, const QString& key, const QString& text)
{
    sql::unitOfWork(local, [&] {
        sql::execute(local, QStringLiteral("UPDATE Imieniny SET Urudzeni = :tekst WHERE Data = :klucz"),
                     {{QStringLiteral(":tekst"), text}, {QStringLiteral(":klucz"), key}});
    });
}

} // namespace vorn::calendar
