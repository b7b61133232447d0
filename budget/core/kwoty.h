#pragma once
#include <QLocale>
#include <QString>

namespace vorn::budget {

// Amounts as the module shows them: the masks "# ### ##0.00", "##0.00", ... with blanks between
// groups and the computer's decimal separator. Money is exact, in grosze.
QString kwotaText(qint64 grosze, const QString& mask = QStringLiteral("# ### ##0.00"),
                  const QLocale& locale = QLocale());
QString liczbaText(double value, const QString& mask, const QLocale& locale = QLocale());

} // namespace vorn::budget
