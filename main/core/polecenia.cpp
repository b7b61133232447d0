#include "main/core/polecenia.h"

#include "main/core/context.h"
#include "platform/base/appdir.h"
#include "platform/base/installation.h"
#include "platform/shell/shell.h"
#include "platform/sql/query.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace vorn::core {

bool unitReady(MainContext& context, QWidget* owner)
{
    if (!context.czy_polaczono)
        return false;
    if (!context.hasActiveUnit()) {
        ui::messageBox(owner, QStringLiteral("Zaloguj się..."), QStringLiteral("Musisz polączyć się z którąś Jednostką OSP"),
                       QMessageBox::Warning);
        return false;
    }
    return true;
}

void startSibling(const QString& windowsName, const QStringList& arguments, const QString& missingText)
{
    const QString program = programExecutable(windowsName);
    if (QFileInfo(program).isFile() && shell::start(program, arguments))
        return;
    ui::Okno_Komunikatu(QStringLiteral("Brak aplikacji..."), missingText, 1);
}

void Naprawbaz1Click(MainContext& context, QWidget*)
{
    const ui::WaitCursor wait;
    // VACUUM rewrites the whole file; a failure leaves the old one and reaches the error box.
    sql::execute(context.Polacz(), QStringLiteral("VACUUM"));
}

void openWebSetting(const QString& key, QWidget* owner)
{
    const QString address = Installation::current().value(key).trimmed();
    if (address.isEmpty())
        return;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        // Only a web page is opened from a setting, never a file or another program.
        ui::messageBox(owner, QStringLiteral("Błędny adres..."),
                       QStringLiteral("Adres strony w ustawieniach instalacji nie jest adresem http ani https"),
                       QMessageBox::Warning);
        return;
    }
    shell::open(url.toString());
}

int clearTemporaryFiles(const QString& folder)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // A link goes itself, whatever it points to; a folder stays.
        if (entry.isDir() && !entry.isSymLink())
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

void Oczytymczasowepliki1Click(MainContext&, QWidget* owner)
{
    if (ui::messageBox(owner, QStringLiteral("Czyszczenie..."),
                       QStringLiteral("Czy chcesz aby Ardeno Werdan wyczyścił niepotrzebne pliki tymczasowe?"),
                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    ui::WaitCursor wait;
    const int removed = clearTemporaryFiles(programPath(QStringLiteral("tmp_obj")));
    wait.release();
    ui::messageBox(owner, QStringLiteral("Kompunikat..."),
                   QStringLiteral("Usunięto z powodzeniem: [") + QString::number(removed) +
                       QStringLiteral("] zbędnych plików tymczasowych"),
                   QMessageBox::Information);
}

} // namespace vorn::core
