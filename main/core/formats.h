#pragma once
#include <QDate>
#include <QString>

class QWidget;

namespace vorn::core {

// The main program's formats, the same whatever the system's regional settings: dates yyyy-mm-dd,
// decimal comma. Dates and times as text go through vorn::text (dateText, parseDate, ...).
inline const QString dateDisplayFormat = QStringLiteral("yyyy-MM-dd");

// Every date picker and number field under root shows the program's formats.
void useProgramFormats(QWidget* root);

// A number in its shortest exact form with a decimal comma ("2,5", "-3", "0,125").
QString FloatToStr(double value);

// The printouts' date line, built once from the start date.
QString logoData(const QDate& startDate);

} // namespace vorn::core
