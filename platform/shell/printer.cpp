/*
 * Turns HTML files into printouts: the bytes are decoded, laid out by a QTextDocument and sent to
 * a QPrinter. One process-wide PDF path steers the output: while it is set, the printer made here
 * writes that file, and hasPrinter answers true even on a machine without a printer. The path is
 * copied into the printer when that is made, so it must be set before.
 */
#include "platform/shell/printer.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

namespace vorn::shell {
namespace {
QString& pdfSlot()
{
    static QString path;
    return path;
}
} // namespace

void setDefaultPrinterPdf(const QString& pdfPath) { pdfSlot() = pdfPath; }

bool hasPrinter()
{
    return !pdfSlot().isEmpty() || !QPrinterInfo::defaultPrinter().isNull() ||
           !QPrinterInfo::availablePrinters().isEmpty();
}

std::unique_ptr<QPrinter> defaultPrinter()
{
    if (!pdfSlot().isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfSlot());
        return printer;
    }
    if (!hasPrinter())
        return nullptr;
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// An unreadable file and an empty one both give an empty string; only ok tells them apart.
QString readHtmlFile(const QString& path, bool* ok)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (ok)
        *ok = true;
    // The charset named in the page's head decides; pages without one are UTF-8.
    static const QRegularExpression charsetRe(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Latin-1 turns each byte into one character, so the search works before the charset is known.
    // A charset named after the first 2048 bytes is not seen.
    const QString head = QString::fromLatin1(bytes.left(2048));
    const QRegularExpressionMatch m = charsetRe.match(head);
    QStringDecoder decoder(m.hasMatch() ? m.captured(1).toLatin1().constData() : "UTF-8");
    // A charset name Qt does not know gives an invalid decoder, so the page is then read as UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

bool printDocument(QTextDocument& document, QPrinter& printer)
{
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

bool printHtmlFile(const QString& path)
{
    bool ok = false;
    const QString html = readHtmlFile(path, &ok);
    if (!ok)
        return false;
    auto printer = defaultPrinter();
    if (!printer)
        return false;
    QTextDocument document;
    document.setHtml(html);
    return printDocument(document, *printer);
}

} // namespace vorn::shell
