#pragma once
#include "listtools/listcopy.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

// The exporter's writers: each returns the file's bytes, so only a thin step touches the disk.
namespace vorn::listtools {

// Called before each row with its 0-based number; false stops the writer.
using Pump = std::function<bool(qsizetype row)>;

struct Output
{
    QByteArray bytes;
    bool cancelled = false;
};

// An element name the XML writer cannot use, even after popraw_nazwe_XML.
class XmlNameError : public std::runtime_error
{
public:
    XmlNameError();
};

// The HTML page: Windows-1250, every second data row yellow when colouring is on, the count footer.
Output htmlPage(const ListSnapshot& list, const QString& title, bool colourRows, const Pump& pump = {});

// Text lines: the title before the first "^", then per row caption + separator + text + separator
// for each column; the separator is what follows the "^".
Output txtFile(const ListSnapshot& list, const QString& titleAndSeparator, const Pump& pump = {});
// The title, then one column's text per row.
Output txtColumn(const ListSnapshot& list, const QString& title, int column, const Pump& pump = {});

// Root "xml", one element per row named after the title, one child per column named after its caption.
// Throws XmlNameError for a name XML does not allow.
Output xmlDocument(const ListSnapshot& list, const QString& title, const Pump& pump = {});
// A title or caption turned into an element name.
QString popraw_nazwe_XML(const QString& text);
bool isXmlName(const QString& name);

// The sheet of an Excel export as a flat OpenDocument spreadsheet: the title in A1, the header in row 2,
// the data from row 3 and the count below. A cancelled sheet holds the rows written so far.
Output xlsSheet(const ListSnapshot& list, const QString& title, bool colourRows, Program program,
                const Pump& pump = {});

// Excel column width in characters for a list column's width in pixels.
int xlsColumnWidth(int pixels);

} // namespace vorn::listtools
