#pragma once
#include <QDate>
#include <QDateTime>

namespace vorn::clock {

// The program's idea of the current moment; tests may pin it.
QDateTime now();
QDate today();

void setNow(const QDateTime& pinned); // an invalid value returns to the system clock
void reset();

} // namespace vorn::clock
