/*
 * Shows printouts and help pages in Vexpo when its file is present, and otherwise hands them to
 * the desktop's open or print. The viewer is looked for at each call, so one added or removed
 * while the program runs is noticed. A hand-over to the desktop that fails ends in a message box.
 */
#include "platform/shell/viewer.h"

#include "platform/base/appdir.h"
#include "platform/shell/shell.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::shell {
namespace {
// These are UTF-8 bytes, so each use must go through QString::fromUtf8 or the Polish letters
// break.
const char* const missingHelp =
    "Nie mogę odszukać modułu pomocy na Twoim dysku\r\nPonowna instalacja Ardeno powinna naprawić problem";
}

QString vexpoProgram() { return programExecutable(QStringLiteral("Vexpo.exe")); }

bool vexpoPresent() { return QFileInfo(vexpoProgram()).isFile(); }

void showPrintout(const QString& htmlPath, bool withPrintArgument)
{
    if (vexpoPresent()) {
        // Each argument travels separately, so a path with spaces needs no quotes.
        QStringList args{htmlPath};
        if (withPrintArgument)
            args << QStringLiteral("1");
        start(vexpoProgram(), args);
    } else {
        printWrittenFile(htmlPath);
    }
}

// The desktop gives no sign of its own when it cannot open or print a file.
bool openWrittenFile(const QString& path, QWidget* parent)
{
    if (open(path))
        return true;
    ui::messageBox(parent, QStringLiteral("Błąd otwierania..."),
                   QStringLiteral("Nie udało się otworzyć pliku:\n%1\nSprawdź, czy jest zainstalowany program "
                                  "do plików tego typu.")
                       .arg(QDir::toNativeSeparators(path)),
                   QMessageBox::Warning);
    // The user has been told by now; a caller that gets false need not show a second message.
    return false;
}

bool printWrittenFile(const QString& path, QWidget* parent)
{
    if (print(path))
        return true;
    ui::messageBox(parent, QStringLiteral("Błąd wydruku"),
                   QStringLiteral("Nie udało się wydrukować pliku:\n%1\nSprawdź, czy drukarka jest zainstalowana.")
                       .arg(QDir::toNativeSeparators(path)),
                   QMessageBox::Warning);
    return false;
}

void showHelp(const QString& page, HelpForm form, QWidget* parent)
{
    const QString path = programPath(QStringLiteral("Help/") + page);
    const bool pageExists = QFileInfo(path).isFile();
    const bool viewer = vexpoPresent();
    // The full form starts the viewer only for a page that exists; with the viewer but no page the
    // missing-help message appears instead.
    if (form == HelpForm::Full) {
        if (viewer && pageExists)
            start(vexpoProgram(), {path});
        else if (viewer)
            ui::Okno_Komunikatu(QStringLiteral("Brak aplikacji..."), QString::fromUtf8(missingHelp), 1);
        else if (pageExists)
            openWrittenFile(path, parent);
        return;
    }
    // The short form starts the viewer without checking the page. The page's existence matters
    // only without the viewer, and the message appears when both are absent.
    if (viewer)
        start(vexpoProgram(), {path});
    else if (pageExists)
        openWrittenFile(path, parent);
    else
        ui::messageBox(parent, QStringLiteral("Brak aplikacji"), QString::fromUtf8(missingHelp), QMessageBox::Warning);
}

} // namespace vorn::shell
