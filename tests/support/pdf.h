#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace vorn::test {

// The size of a PDF's first page in points, as pdfinfo reads it; empty when the file is not a PDF.
QSizeF pdfPageSize(const QString& path);

// A word of a PDF where pdftotext -bbox places it: its page (from 0), that page's size and the word's
// box, in points from the page's top left corner.
struct PdfWord
{
    int page = 0;
    QSizeF pageSize;
    QRectF box;
    QString text;
};
// Empty when the file is not a PDF or holds no text.
QList<PdfWord> pdfWords(const QString& path);

} // namespace vorn::test
