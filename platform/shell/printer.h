#pragma once
#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;

namespace vorn::shell {

// The default printer; tests make it a PDF file. Null when the machine has no printer.
std::unique_ptr<QPrinter> defaultPrinter();
bool hasPrinter();
void setDefaultPrinterPdf(const QString& pdfPath); // empty: the system's default printer

// An HTML page decoded by its own charset (the printouts are Windows-1250).
QString readHtmlFile(const QString& path, bool* ok = nullptr);
bool printDocument(QTextDocument& document, QPrinter& printer);
bool printHtmlFile(const QString& path);

} // namespace vorn::shell
