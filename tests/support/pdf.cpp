/*
 * Reads page sizes and word positions from a PDF by running pdfinfo and pdftotext and matching
 * their output with regular expressions. A tool that does not start, runs out of time or exits
 * with an error gives an empty result.
 */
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
    // "Page size: 595.28 x 841.89 pts" gives a width of 595.28 and a height of 841.89.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
                                          .match(QString::fromUtf8(info.readAllStandardOutput()));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

QList<PdfWord> pdfWords(const QString& path)
{
    QProcess bbox;
    bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!bbox.waitForFinished(30000) || bbox.exitCode() != 0)
        return {};
    // One pattern matches both tags in document order: captures 1 and 2 belong to a page, 3 to 7
    // to a word.
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
        "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    // The first page tag raises this to 0. Words take the number and size of the last page tag met
    // before them.
    int page = -1;
    QSizeF size;
    for (auto it = item.globalMatch(QString::fromUtf8(bbox.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        words.append({page, size,
                      QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                      m.captured(7)});
    }
    return words;
}

} // namespace vorn::test
