#pragma once

class QByteArray;
class QPrinter;

namespace vorn::vexpo {

// The pages the web engine laid out for printing (a PDF) onto a printer. A printer that writes a PDF
// file gets them as they are, text and all; a real printer and the print preview get each page drawn
// as a picture, as the engine's own printing does. False when nothing could be printed.
bool printPages(const QByteArray& pdf, QPrinter& printer);

} // namespace vorn::vexpo
