#include "platform/vexpo/pages.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>

namespace vorn::vexpo {
namespace {

// The print preview records what is painted on the printer in pictures.
bool isPreview(QPrinter& printer)
{
    return printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Picture;
}

bool writePdfFile(const QByteArray& pdf, const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(pdf) == pdf.size() && file.flush();
}

} // namespace

bool printPages(const QByteArray& pdf, QPrinter& printer)
{
    if (pdf.isEmpty())
        return false;
    const bool preview = isPreview(printer);
    if (!preview && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfFile(pdf, printer.outputFileName());

    QTemporaryFile copy;
    if (!copy.open() || copy.write(pdf) != pdf.size() || !copy.flush())
        return false;
    QPdfDocument document;
    if (document.load(copy.fileName()) != QPdfDocument::Error::None || document.pageCount() < 1)
        return false;

    // Sharp enough on paper; the preview keeps every page in memory, so it gets fewer dots.
    const qreal dpi = std::min<qreal>(printer.resolution(), preview ? 150 : 300);
    // The engine's pages carry their margins, while the painter starts at the printable area.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF target(paper.topLeft() - printer.pageRect(QPrinter::DevicePixel).topLeft(), paper.size());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        const QImage page = document.render(i, (document.pagePointSize(i) * dpi / 72.0).toSize());
        if (page.isNull())
            return false;
        painter.drawImage(target, page);
    }
    painter.end();
    return printer.printerState() != QPrinter::Error;
}

} // namespace vorn::vexpo
