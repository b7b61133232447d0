#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorn::core {

// The first line of every printout: the head with the program line, then the date line.
QString printoutHead(const QString& logoData);

// A printout page collected line by line. add() takes the page's own markup: text from the database
// or the user goes through vorn::text::htmlEscape before it is put between tags.
class Printout
{
public:
    explicit Printout(const QString& logoData);
    void add(const QString& line) { lines_.append(line); }
    // "</body>" and "</html>".
    void end();
    // The lines as the file holds them, each ended by CR LF.
    QString text() const;
    // Windows-1250, as the head declares.
    QByteArray bytes() const;

private:
    QStringList lines_;
};

// tmp_obj/<fileName> in the program folder.
QString printoutPath(const QString& fileName);
// The board and the examination referral open the viewer's print dialog.
bool asksPrintDialog(const QString& fileName);
// Deletes the previous file, then writes the new one; gives its path. Throws std::runtime_error
// with the reason when the file cannot be replaced.
QString writePrintout(const QString& fileName, const QByteArray& bytes);
// Writes the page and hands it to Vexpo (or, without Vexpo, to the default printer). A failed write
// throws and hands nothing over.
void showPrintout(const QString& fileName, const Printout& page);

} // namespace vorn::core
