#pragma once
#include <QDate>
#include <QString>
#include <QTime>

namespace vorn::text {

// The main program's fixed formats, never the system locale's.
QString dateText(const QDate& date);        // "yyyy-mm-dd", "" for an invalid date
QString timeText(const QTime& time);        // "hh:mm:ss"
QString hourMinuteText(const QTime& time);  // "hh:mm"
QDate parseDate(const QString& text);       // "yyyy-mm-dd"; invalid otherwise
QTime parseTime(const QString& text);       // "hh:mm" or "hh:mm:ss"

} // namespace vorn::text
