#include "tests/support/pdf.h"

#include <QProcess>
#include <QRegularExpression>

namespace vorn::test {

QSizeF pdfPageSize(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(10000) || info.exitCode() != 0)
        return {};
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
                                          .match(QString::fromUtf8(info.readAllStandardOutput()));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

} // namespace vorn::test
