/*
 * Collects an HTML page line by line, encodes it and writes it to tmp_obj for the viewer. The
 * constructor puts the head in as the first entry, add() appends the body and end() closes it;
 * text() adds no closing tags itself, so end() must come once, before the page is shown.
 * showPrintout then runs bytes(), writePrintout and the viewer in that order.
 */
#include "main/core/printout.h"

#include "platform/base/appdir.h"
#include "platform/shell/viewer.h"
#include "platform/text/cp1250.h"
#include "platform/text/html.h"
#include "platform/ui/waitcursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vorn::core {
namespace {
const QString crlf = QStringLiteral("\r\n");

// The text is stored as UTF-8, so a handler must read what() as UTF-8 to keep the Polish letters.
[[noreturn]] void fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

} // namespace

QString printoutHead(const QString& logoData)
{
    const QStringList head{
        QStringLiteral("<html>"),
        QStringLiteral("<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">"),
        QStringLiteral("<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid "
                       "black; border-collapse: collapse;} --></STYLE></HEAD>"),
        QStringLiteral("<body><div align=right><font size=1 color=gray><i>Ardeno Werdan v2.8</i></font></div>"),
    };
    // join puts CR LF between the strings but not after the last, so logoData continues the
    // program line.
    return head.join(crlf) + logoData + crlf;
}

Printout::Printout(const QString& logoData) { lines_.append(printoutHead(logoData)); }

void Printout::end()
{
    lines_.append(QStringLiteral("</body>"));
    lines_.append(QStringLiteral("</html>"));
}

QString Printout::text() const
{
    QString out;
    for (const QString& line : lines_)
        out += line + crlf;
    return out;
}

QByteArray Printout::bytes() const
{
    // The lines already end in CR LF; htmlFileBytes keeps them and encodes for the declared charset.
    return text::htmlFileBytes(text());
}

QString printoutPath(const QString& fileName) { return programPath(QStringLiteral("tmp_obj/") + fileName); }

bool asksPrintDialog(const QString& fileName)
{
    // Case is ignored, so "ZARZAD.HTM" asks for the dialog too.
    return fileName.compare(QLatin1String("zarzad.htm"), Qt::CaseInsensitive) == 0 ||
           fileName.compare(QLatin1String("bad_lekarskie.htm"), Qt::CaseInsensitive) == 0;
}

QString writePrintout(const QString& fileName, const QByteArray& bytes)
{
    // The name must be a bare file name: a separator or a dot entry could lead the delete and the
    // write below out of tmp_obj.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String("..") || fileName == QLatin1String("."))
        fail(QStringLiteral("Niepoprawna nazwa pliku wydruku: ") + fileName);
    const QString path = printoutPath(fileName);
    QDir().mkpath(QFileInfo(path).path());
    // A previous file that cannot be deleted stops the work here, before anything is written.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        fail(QStringLiteral("Nie można usunąć poprzedniego pliku wydruku: ") + QDir::toNativeSeparators(path));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("Nie można zapisać pliku wydruku: ") + QDir::toNativeSeparators(path) +
             QStringLiteral("\r\n") + file.errorString());
    // flush is part of the test because write may only fill Qt's buffer; a full disk can show up
    // only when the buffer goes out.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // Taken before close(), which can reset the error text. The partial file is then deleted,
        // so no cut-off page is left to open.
        const QString reason = file.errorString();
        file.close();
        QFile::remove(path);
        fail(QStringLiteral("Nie można zapisać pliku wydruku: ") + QDir::toNativeSeparators(path) +
             QStringLiteral("\r\n") + reason);
    }
    file.close();
    return path;
}

void showPrintout(const QString& fileName, const Printout& page)
{
    ui::WaitCursor wait;
    const QString path = writePrintout(fileName, page.bytes());
    shell::showPrintout(path, asksPrintDialog(fileName));
}

} // namespace vorn::core
