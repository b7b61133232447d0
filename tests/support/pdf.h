#pragma once
#include <QSizeF>
#include <QString>

namespace vorn::test {

// The size of a PDF's first page in points, as pdfinfo reads it; empty when the file is not a PDF.
QSizeF pdfPageSize(const QString& path);

} // namespace vorn::test
