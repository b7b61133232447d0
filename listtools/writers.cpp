/*
 * Turns a ListSnapshot into the bytes of an HTML, TXT, XML or spreadsheet file. The HTML and TXT
 * writers append to a FileBytes buffer, which escapes and encodes as it copies; the XML and
 * spreadsheet writers go through QXmlStreamWriter, with xmlText() filtering the cell texts first.
 * Each writer asks the pump before a row, and on false leaves the loop, sets `cancelled` and still
 * writes whatever closing part its format has. A row shorter than the column list gives empty
 * texts.
 */
#include "listtools/writers.h"

#include "platform/text/cp1250.h"

#include <cstring>
#include <memory>
#include <string_view>

#include <QXmlStreamWriter>

namespace vorn::listtools {
namespace {

// An empty std::function would throw when called, so a writer without a pump simply runs to the
// end.
bool keepGoing(const Pump& pump, qsizetype row) { return !pump || pump(row); }

std::string_view alignOpener(ListColumn::Align align)
{
    switch (align) {
    case ListColumn::Align::Right: return "<div align=right>";
    case ListColumn::Align::Center: return "<div align=center>";
    case ListColumn::Align::Left: break;
    }
    return "<div align=left>";
}

// XML 1.0 has no place for most control characters, not even as references.
QString xmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += c;
    return out;
}

// The bytes of an HTML or TXT file, written in one pass into one buffer sized for the whole file up
// front: each text is escaped (HTML), turned into Windows-1250 and given CR LF line ends as it is
// copied, with no string made per cell. What the code page lacks becomes a numeric character
// reference in HTML and "?" in TXT, as platform/text has it for whole files.
class FileBytes
{
public:
    enum Kind { Html, Txt };

    // `expected` is a guess in bytes and no limit: reserve() grows the buffer when it was too low.
    // The floor of 64 keeps the buffer non-empty, so doubling it makes progress.
    FileBytes(Kind kind, qsizetype expected) : kind_(kind)
    {
        buffer_.resize(qMax<qsizetype>(expected, 64));
        data_ = buffer_.data();
    }

    // N counts the terminating zero of a string literal, which must not reach the file: "\r\n" has
    // N = 3 and writes 2 bytes.
    template <qsizetype N> void literal(const char (&bytes)[N]) { literal(bytes, N - 1); }
    void literal(const QByteArray& bytes) { literal(bytes.constData(), bytes.size()); }
    void literal(std::string_view bytes) { literal(bytes.data(), qsizetype(bytes.size())); }
    void literal(const char* bytes, qsizetype n)
    {
        reserve(n);
        std::memcpy(data_ + size_, bytes, size_t(n));
        size_ += n;
    }

    // Appends one text, encoded for kind_. Space for the worst case is reserved once, so the loop
    // writes through `out` without checks, and size_ is set at the end from how far `out` got. A
    // new branch must keep to 8 bytes per UTF-16 unit or raise the factor.
    void text(const QString& s)
    {
        // The longest a UTF-16 unit can grow: "&#65535;" (a pair gives one reference of 10 at most).
        reserve(s.size() * 8);
        const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
        const qsizetype n = s.size();
        char* out = data_ + size_;
        const uchar* codes = table();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = p[i];
            if (c < 0x80) {
                // A lone CR, a lone LF and the pair CR LF each give one CR LF; skipping the LF of
                // a pair keeps it from counting twice.
                if (c == '\r' || c == '\n') {
                    if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
                        ++i;
                    *out++ = '\r';
                    *out++ = '\n';
                    continue;
                }
                if (kind_ == Html) {
                    // `continue` inside the switch goes on with the outer for loop, so an escaped
                    // character is not also written raw below.
                    switch (c) {
                    case '&': out = put(out, "&amp;", 5); continue;
                    case '<': out = put(out, "&lt;", 4); continue;
                    case '>': out = put(out, "&gt;", 4); continue;
                    case '"': out = put(out, "&quot;", 6); continue;
                    default: break;
                    }
                }
                *out++ = char(c);
                continue;
            }
            // Zero means the code page has no such character: U+015B gives its byte 0x9C and is
            // done, while an unmapped character goes on below.
            if (const uchar code = codes[c]) {
                *out++ = char(code);
                continue;
            }
            // A proper surrogate pair is joined to one code point and its second half skipped, so
            // U+1F600 gives the single reference 128512 in HTML and one question mark in TXT. A
            // lone surrogate keeps its own value.
            char32_t point = c;
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
                point = QChar::surrogateToUcs4(c, p[++i]);
            if (kind_ == Txt) {
                *out++ = '?';
                continue;
            }
            // Digits come out lowest first and are then written backwards: 937 is stored as 7, 3,
            // 9. The largest code point, 1114111, has 7 digits, so 8 places are enough.
            char digits[8];
            int d = 0;
            for (char32_t v = point; v; v /= 10)
                digits[d++] = char('0' + v % 10);
            *out++ = '&';
            *out++ = '#';
            while (d)
                *out++ = digits[--d];
            *out++ = ';';
        }
        size_ = out - data_;
    }

    // Ends the use of the object: the spare bytes are cut off and the buffer is moved out, leaving
    // data_ and size_ stale.
    QByteArray take()
    {
        buffer_.truncate(size_);
        return std::move(buffer_);
    }

    // Encodes one string for repeated use; the size given covers the worst case, so text() does
    // not have to grow it.
    static QByteArray encoded(Kind kind, const QString& s)
    {
        FileBytes bytes(kind, s.size() * 8);
        bytes.text(s);
        return bytes.take();
    }

private:
    static char* put(char* out, const char* bytes, int n)
    {
        std::memcpy(out, bytes, size_t(n));
        return out + n;
    }

    // Makes room for `more` bytes after size_. At least doubling keeps the number of copies low
    // for long lists. resize() may move the bytes, so data_ is fetched again; a pointer taken
    // earlier, such as `out` in text(), would be stale.
    void reserve(qsizetype more)
    {
        if (size_ + more <= buffer_.size())
            return;
        buffer_.resize(qMax(buffer_.size() * 2, size_ + more));
        data_ = buffer_.data();
    }

    // The Windows-1250 byte of every UTF-16 unit from 0x80 up; 0 where the code page has none.
    static const uchar* table()
    {
        // Filled on the first call and kept from then on; C++ runs the initialiser once even with
        // several threads. make_unique zeroes the array, so characters without a byte keep 0. With
        // 0x10000 entries a UTF-16 unit can index it without a check.
        static const auto codes = [] {
            auto t = std::make_unique<uchar[]>(0x10000);
            for (char32_t c = 0x80; c < 0x10000; ++c)
                if (const int code = text::windows1250Code(c); code > 0)
                    t[c] = uchar(code);
            return t;
        }();
        return codes.get();
    }

    Kind kind_;
    // size_ counts the bytes written and is at most buffer_.size(); the rest of the buffer is
    // unused space. data_ mirrors buffer_.data() and must be renewed after a resize.
    QByteArray buffer_;
    char* data_ = nullptr;
    qsizetype size_ = 0;
};

// The ranges are those XML 1.0 gives for the first character of a name, less the colon, which
// would read as a namespace prefix. The gaps at 0xD7 and 0xF7 leave out the multiplication and
// division signs.
bool nameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool nameChar(char32_t c)
{
    return nameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

} // namespace

XmlNameError::XmlNameError()
    : std::runtime_error("Nie można wyeksportować listy do XML: nieprawidłowa nazwa kolumny")
{
}

Output htmlPage(const ListSnapshot& list, const QString& title, bool colourRows, const Pump& pump)
{
    Output out;
    const qsizetype columns = list.columns.size();
    FileBytes page(FileBytes::Html, 1024 + list.rows.size() * (16 + columns * 72));
    page.literal("<html>\r\n"
                 "<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">"
                 "<meta name=\"Ardeno Werdan\"><meta name=\"Generator\" content=\"Ardeno Werdan\">\r\n"
                 "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b2  {border: 0px solid white; "
                 "border-collapse: collapse;} --></STYLE>\r\n"
                 "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid black; "
                 "border-collapse: collapse;} --></STYLE></HEAD>\r\n"
                 "<body><div align=center><font size=3><b>");
    page.text(title);
    page.literal("</b></font></div>\r\n"
                 "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=100% class=\"b1\">\r\n"
                 "<tr>\r\n");
    for (const ListColumn& column : list.columns) {
        page.literal("<td class=\"b1\" bgcolor=\"silver\"><font size=2 color=black>");
        page.literal(alignOpener(column.align));
        page.literal("<b>");
        page.text(column.caption);
        page.literal("</b></div></font></td>\r\n");
    }
    page.literal("</tr>\r\n");
    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        if (!keepGoing(pump, r)) {
            out.cancelled = true;
            break;
        }
        // r counts from 0, so with colouring on the rows 1, 3 and 5 turn yellow, which are the
        // second, fourth and sixth.
        if (colourRows && r % 2 == 1)
            page.literal("<tr bgcolor=yellow>\r\n");
        else
            page.literal("<tr>\r\n");
        const QStringList& row = list.rows.at(r);
        for (qsizetype c = 0; c < columns; ++c) {
            page.literal("<td class=\"b1\"><font size=2 color=black>");
            page.literal(alignOpener(list.columns.at(c).align));
            if (c < row.size())
                page.text(row.at(c));
            page.literal("</div></font></td>\r\n");
        }
        page.literal("</tr>\r\n");
    }
    // literal() copies bytes as they are, so the Polish letter stands here as its Windows-1250
    // byte. The string is split after it because the hex escape would otherwise take the following
    // c as another digit.
    page.literal("</table><br>\r\n<hr>\r\n<div align=left><b><font size=1>Pozycji na li\x9C"
                 "cie: ");
    page.literal(QByteArray::number(list.rows.size()));
    page.literal("</font></b></div>\r\n</body></html>\r\n");
    out.bytes = page.take();
    return out;
}

Output txtFile(const ListSnapshot& list, const QString& titleAndSeparator, const Pump& pump)
{
    Output out;
    // Only the first ^ divides: "Lista^;" gives the title Lista and the separator ";", and a row
    // with caption Nr and text 5 becomes "Nr;5;". A later ^ belongs to the separator.
    const qsizetype caret = titleAndSeparator.indexOf(QLatin1Char('^'));
    // Without "^" the whole text is the separator and the title line stays empty.
    const QString title = caret < 0 ? QString() : titleAndSeparator.left(caret);
    const QString separator = caret < 0 ? titleAndSeparator : titleAndSeparator.mid(caret + 1);
    // Captions and the separator repeat on every row: encoded once.
    const QByteArray sep = FileBytes::encoded(FileBytes::Txt, separator);
    QList<QByteArray> captions;
    qsizetype fixed = 2;
    for (const ListColumn& column : list.columns) {
        captions << FileBytes::encoded(FileBytes::Txt, column.caption) + sep;
        fixed += captions.last().size() + sep.size() + 16;
    }
    FileBytes text(FileBytes::Txt, 256 + list.rows.size() * fixed);
    text.text(title);
    text.literal("\r\n");
    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        if (!keepGoing(pump, r)) {
            out.cancelled = true;
            break;
        }
        const QStringList& row = list.rows.at(r);
        for (qsizetype c = 0; c < captions.size(); ++c) {
            text.literal(captions.at(c));
            if (c < row.size())
                text.text(row.at(c));
            text.literal(sep);
        }
        text.literal("\r\n");
    }
    out.bytes = text.take();
    return out;
}

Output txtColumn(const ListSnapshot& list, const QString& title, int column, const Pump& pump)
{
    Output out;
    FileBytes text(FileBytes::Txt, 256 + list.rows.size() * 24);
    text.text(title);
    text.literal("\r\n");
    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        if (!keepGoing(pump, r)) {
            out.cancelled = true;
            break;
        }
        const QStringList& row = list.rows.at(r);
        if (column >= 0 && column < row.size())
            text.text(row.at(column));
        text.literal("\r\n");
    }
    out.bytes = text.take();
    return out;
}

QString popraw_nazwe_XML(const QString& text)
{
    // "2. Wyjazd" becomes _2_Wyjazd: the digit gets an underscore in front, the blank turns into
    // one and the dot is dropped. The result need not be a valid name, since & is kept and nothing
    // at all may be left; xmlDocument() therefore asks isXmlName().
    QString name = text.trimmed();
    if (!name.isEmpty() && name.at(0).isDigit())
        name.prepend(QLatin1Char('_'));
    name.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    name.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    static const QString removed = QStringLiteral(".%()/\\;$#@:");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (removed.contains(c))
            continue;
        out += c == QLatin1Char('?') ? QLatin1Char('_') : c;
    }
    return out;
}

bool isXmlName(const QString& name)
{
    // Works on whole code points, because the ranges go beyond 0xFFFF, where a character takes two
    // UTF-16 units. The empty string is refused before first() is called on it.
    const QList<uint> codes = name.toUcs4();
    if (codes.isEmpty() || !nameStart(codes.first()))
        return false;
    for (uint c : codes)
        if (!nameChar(c))
            return false;
    return true;
}

Output xmlDocument(const ListSnapshot& list, const QString& title, const Pump& pump)
{
    Output out;
    QString rowName = popraw_nazwe_XML(title);
    QStringList names;
    // A blank caption gets the valid name _ in place of an empty one. `names` keeps one entry per
    // column, so its index is also the column index for cell().
    for (const ListColumn& column : list.columns)
        names << (column.caption.trimmed().isEmpty() ? QStringLiteral("_") : popraw_nazwe_XML(column.caption));
    // The names are checked before the first byte is written, so a throw leaves no half document.
    // An empty list needs no check: its names are not used and the result is a bare root element.
    if (!list.rows.isEmpty()) {
        if (!isXmlName(rowName))
            throw XmlNameError();
        for (const QString& name : std::as_const(names))
            if (!isXmlName(name))
                throw XmlNameError();
    }
    QXmlStreamWriter xml(&out.bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("xml"));
    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        if (!keepGoing(pump, r)) {
            out.cancelled = true;
            break;
        }
        xml.writeStartElement(rowName);
        for (qsizetype c = 0; c < names.size(); ++c)
            xml.writeTextElement(names.at(c), xmlText(list.cell(r, c)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Columns of up to 2 pixels, hidden ones included, get 5 characters, those of 3 to 50 get 10 and
// wider ones 20. xlsSheet() defines a column style for just these three values, so a new width has
// to be added there too.
int xlsColumnWidth(int pixels)
{
    if (pixels <= 2)
        return 5;
    if (pixels <= 50)
        return 10;
    return 20;
}

namespace {

// Cell styles of the sheet, as the Excel export set them cell by cell.
const char* const kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char* const kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
const char* const kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
const char* const kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const char* const kFo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";

// Excel's horizontal alignment 1 (general) for a right-justified column, 3 (centre) for a centred one,
// 2 (left) otherwise.
QString alignKey(ListColumn::Align align)
{
    // The letter is a suffix to a style name: the loop in xlsSheet() defines head, cell and yellow
    // for each of G, C and L, and a new letter needs its styles there.
    switch (align) {
    case ListColumn::Align::Right: return QStringLiteral("G");
    case ListColumn::Align::Center: return QStringLiteral("C");
    case ListColumn::Align::Left: break;
    }
    return QStringLiteral("L");
}

// Writes one named cell style. Attributes must follow their start element before a child opens,
// which fixes the order of the calls. An empty background writes no colour, and an empty align, as
// for title and footer, is treated like G: the alignment follows the value's type and no paragraph
// properties are written.
void cellStyle(QXmlStreamWriter& x, const QString& name, const QString& fontSize, bool bold,
               const QString& background, const QString& align)
{
    x.writeStartElement(QLatin1String(kStyle), QStringLiteral("style"));
    x.writeAttribute(QLatin1String(kStyle), QStringLiteral("name"), name);
    x.writeAttribute(QLatin1String(kStyle), QStringLiteral("family"), QStringLiteral("table-cell"));
    x.writeStartElement(QLatin1String(kStyle), QStringLiteral("table-cell-properties"));
    if (!background.isEmpty())
        x.writeAttribute(QLatin1String(kFo), QStringLiteral("background-color"), background);
    x.writeAttribute(QLatin1String(kStyle), QStringLiteral("text-align-source"),
                     align == QLatin1String("G") || align.isEmpty() ? QStringLiteral("value-type")
                                                                     : QStringLiteral("fix"));
    x.writeEndElement();
    if (align == QLatin1String("C") || align == QLatin1String("L")) {
        x.writeStartElement(QLatin1String(kStyle), QStringLiteral("paragraph-properties"));
        x.writeAttribute(QLatin1String(kFo), QStringLiteral("text-align"),
                         align == QLatin1String("C") ? QStringLiteral("center") : QStringLiteral("start"));
        x.writeEndElement();
    }
    x.writeStartElement(QLatin1String(kStyle), QStringLiteral("text-properties"));
    x.writeAttribute(QLatin1String(kFo), QStringLiteral("font-size"), fontSize);
    x.writeAttribute(QLatin1String(kFo), QStringLiteral("color"), QStringLiteral("#000000"));
    if (bold)
        x.writeAttribute(QLatin1String(kFo), QStringLiteral("font-weight"), QStringLiteral("bold"));
    x.writeEndElement();
    x.writeEndElement();
}

void columnStyle(QXmlStreamWriter& x, int characters)
{
    // 5 characters make 5 * 7 + 5 = 40 pixels, or 0.4167in. The name, here co5, is what the
    // table-column elements refer to.
    x.writeStartElement(QLatin1String(kStyle), QStringLiteral("style"));
    x.writeAttribute(QLatin1String(kStyle), QStringLiteral("name"), QStringLiteral("co%1").arg(characters));
    x.writeAttribute(QLatin1String(kStyle), QStringLiteral("family"), QStringLiteral("table-column"));
    x.writeStartElement(QLatin1String(kStyle), QStringLiteral("table-column-properties"));
    // Excel's character width: 7 pixels a character and 5 of padding, at 96 pixels an inch.
    x.writeAttribute(QLatin1String(kStyle), QStringLiteral("column-width"),
                     QString::number((characters * 7 + 5) / 96.0, 'f', 4) + QStringLiteral("in"));
    x.writeEndElement();
    x.writeEndElement();
}

// One text cell; runs of blanks kept, as a spreadsheet cell keeps them.
void textCell(QXmlStreamWriter& x, const QString& style, const QString& value)
{
    x.writeStartElement(QLatin1String(kTable), QStringLiteral("table-cell"));
    x.writeAttribute(QLatin1String(kTable), QStringLiteral("style-name"), style);
    x.writeAttribute(QLatin1String(kOffice), QStringLiteral("value-type"), QStringLiteral("string"));
    x.writeStartElement(QLatin1String(kText), QStringLiteral("p"));
    const QString text = xmlText(value);
    QString run;
    qsizetype i = 0;
    while (i < text.size()) {
        // OpenDocument collapses blanks, so one at the start, at the end or after another blank is
        // written as a text:s element. With three blanks between two words, the first stays in the
        // text and the other two become one text:s with c = 2; a single blank between words stays
        // plain.
        if (text.at(i) == QLatin1Char(' ') && (i == 0 || text.at(i - 1) == QLatin1Char(' ') || i + 1 == text.size())) {
            qsizetype n = 0;
            while (i < text.size() && text.at(i) == QLatin1Char(' ')) {
                ++n;
                ++i;
            }
            x.writeCharacters(run);
            run.clear();
            x.writeEmptyElement(QLatin1String(kText), QStringLiteral("s"));
            if (n > 1)
                x.writeAttribute(QLatin1String(kText), QStringLiteral("c"), QString::number(n));
            continue;
        }
        run += text.at(i);
        ++i;
    }
    x.writeCharacters(run);
    x.writeEndElement();
    x.writeEndElement();
}

} // namespace

Output xlsSheet(const ListSnapshot& list, const QString& title, bool colourRows, Program program, const Pump& pump)
{
    Output out;
    QXmlStreamWriter x(&out.bytes);
    x.writeStartDocument();
    x.writeNamespace(QLatin1String(kOffice), QStringLiteral("office"));
    x.writeNamespace(QLatin1String(kStyle), QStringLiteral("style"));
    x.writeNamespace(QLatin1String(kText), QStringLiteral("text"));
    x.writeNamespace(QLatin1String(kTable), QStringLiteral("table"));
    x.writeNamespace(QLatin1String(kFo), QStringLiteral("fo"));
    x.writeStartElement(QLatin1String(kOffice), QStringLiteral("document"));
    x.writeAttribute(QLatin1String(kOffice), QStringLiteral("version"), QStringLiteral("1.2"));
    x.writeAttribute(QLatin1String(kOffice), QStringLiteral("mimetype"),
                     QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));

    x.writeStartElement(QLatin1String(kOffice), QStringLiteral("automatic-styles"));
    // Styles are defined ahead of the table that names them; the widths are the results
    // xlsColumnWidth() can give.
    for (int w : {5, 10, 20})
        columnStyle(x, w);
    cellStyle(x, QStringLiteral("title"), QStringLiteral("10pt"), true, {}, {});
    for (const QString& a : {QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("L")}) {
        cellStyle(x, QStringLiteral("head") + a, QStringLiteral("8pt"), true, QStringLiteral("#c0c0c0"), a);
        cellStyle(x, QStringLiteral("cell") + a, QStringLiteral("8pt"), false, {}, a);
        cellStyle(x, QStringLiteral("yellow") + a, QStringLiteral("8pt"), false, QStringLiteral("#ffff00"), a);
    }
    cellStyle(x, QStringLiteral("footer"), QStringLiteral("8pt"), true, {}, {});
    x.writeEndElement();

    x.writeStartElement(QLatin1String(kOffice), QStringLiteral("body"));
    x.writeStartElement(QLatin1String(kOffice), QStringLiteral("spreadsheet"));
    x.writeStartElement(QLatin1String(kTable), QStringLiteral("table"));
    x.writeAttribute(QLatin1String(kTable), QStringLiteral("name"), QStringLiteral("Arkusz1"));
    for (const ListColumn& column : list.columns) {
        x.writeEmptyElement(QLatin1String(kTable), QStringLiteral("table-column"));
        x.writeAttribute(QLatin1String(kTable), QStringLiteral("style-name"),
                         QStringLiteral("co%1").arg(xlsColumnWidth(column.width)));
    }
    auto startRow = [&x] { x.writeStartElement(QLatin1String(kTable), QStringLiteral("table-row")); };

    startRow();
    textCell(x, QStringLiteral("title"), title);
    x.writeEndElement();

    startRow();
    for (const ListColumn& column : list.columns)
        textCell(x, QStringLiteral("head") + alignKey(column.align), column.caption);
    x.writeEndElement();

    for (qsizetype r = 0; r < list.rows.size(); ++r) {
        if (!keepGoing(pump, r)) {
            out.cancelled = true;
            break;
        }
        // The style name is put together from two parts: the second data row, when coloured, gives
        // yellowG in a right-aligned column.
        const QString base = (colourRows && r % 2 == 1) ? QStringLiteral("yellow") : QStringLiteral("cell");
        startRow();
        for (qsizetype c = 0; c < list.columns.size(); ++c)
            textCell(x, base + alignKey(list.columns.at(c).align), list.cell(r, c));
        x.writeEndElement();
    }

    startRow();
    const QString footer =
        program == Program::Main ? QStringLiteral("Pozycja na liście: ") : QStringLiteral("Pozycji na liście: ");
    textCell(x, QStringLiteral("footer"), footer + QString::number(list.rows.size()));
    x.writeEndElement();

    x.writeEndElement(); // table
    x.writeEndElement(); // spreadsheet
    x.writeEndElement(); // body
    x.writeEndElement(); // document
    x.writeEndDocument();
    return out;
}

} // namespace vorn::listtools
