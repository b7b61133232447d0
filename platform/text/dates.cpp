/*
 * Writes and reads dates and times in fixed patterns. An invalid value is written as an empty,
 * non-null string, and reading an empty string gives an invalid value again.
 */
#include "platform/text/dates.h"

namespace vorn::text {

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString(QLatin1String(""));
}

QString timeText(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString(QLatin1String(""));
}

QString hourMinuteText(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString(QLatin1String(""));
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

QTime parseTime(const QString& text)
{
    const QString t = text.trimmed();
    // "7:05" lacks seconds and fails here, then the shorter pattern reads it as 07:05:00.
    QTime time = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(t, QStringLiteral("H:mm"));
    return time;
}

} // namespace vorn::text
