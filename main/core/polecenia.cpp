/*
 * Carries out small menu commands: checking for an active unit, starting helper programs,
 * compacting the local database, opening a configured web page and emptying a temporary folder.
 * Each command reports its own outcome to the user instead of returning an error. The two slow
 * ones hold a wait cursor during the work and release it before their closing message.
 */
#include "main/core/polecenia.h"

#include "main/core/context.h"
#include "platform/base/appdir.h"
#include "platform/base/installation.h"
#include "platform/shell/shell.h"
#include "platform/sql/error.h"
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
    // Without a connection the refusal is silent; the warning is kept for a connected program with
    // no unit chosen.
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
    // The file check comes first, so a missing program is never handed to the shell. A failed
    // start falls through to the same message as a missing file.
    if (QFileInfo(program).isFile() && shell::start(program, arguments))
        return;
    ui::Okno_Komunikatu(QStringLiteral("Brak aplikacji..."), missingText, 1);
}

namespace {

const QString repairFailed = QStringLiteral("Nie można naprawić lokalnej bazy danych Ardeno Werdan\r\n");

// Why the compacting failed, in the words of a user, ending with the driver's text.
QString compactingFailure(const sql::DbError& error)
{
    // SQLite's primary result codes (the low byte of an extended one).
    QString reason;
    // The low byte folds extended codes into their primary one: 517 (busy, snapshot) & 0xFF is 5,
    // so it gets the locked-file text. Codes not listed leave the reason empty, and the user sees
    // just the general sentence and the driver's text.
    switch (error.code() & 0xFF) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        reason = QStringLiteral("Plik bazy jest zablokowany przez inny program lub inne okno Ardeno Werdan. "
                                "Zamknij je i spróbuj ponownie");
        break;
    case 8: // SQLITE_READONLY
        reason = QStringLiteral("Brak praw zapisu do pliku bazy lub do jego katalogu");
        break;
    case 13: // SQLITE_FULL
        reason = QStringLiteral("Brak miejsca na dysku");
        break;
    default:
        break;
    }
    QString text = repairFailed;
    if (!reason.isEmpty())
        text += reason + QStringLiteral("\r\n");
    return text + error.text();
}

} // namespace

// SQLite refuses VACUUM while the connection has a transaction open, so call this between
// transactions.
void Naprawbaz1Click(MainContext& context, QWidget*)
{
    ui::WaitCursor wait;
    QSqlDatabase db = context.Polacz();
    // The path serves the messages only; VACUUM works on the file the connection has open.
    const QString file = programPath(QStringLiteral("VORN.db"));
    // Empty means success; both failure paths fill it, and the choice of message below depends on
    // that.
    QString failure;
    if (!db.isOpen()) {
        failure = repairFailed + QStringLiteral("Brak połączenia z plikiem bazy: ") + file;
    } else {
        try {
            // VACUUM rewrites the whole file; a failure leaves the old one as it was.
            sql::execute(db, QStringLiteral("VACUUM"));
        } catch (const sql::DbError& error) {
            failure = compactingFailure(error);
        }
    }
    // Released by hand because the report comes up while the object is still in scope.
    wait.release();
    // The compacting tool's own report: the user sees that it ran, and how it ended.
    if (failure.isEmpty())
        ui::Okno_Komunikatu(QStringLiteral("Naprawa bazy..."),
                            QStringLiteral("Lokalna baza danych Ardeno Werdan została naprawiona i skompaktowana\r\n") + file,
                            0);
    else
        ui::Okno_Komunikatu(QStringLiteral("Błąd naprawy bazy..."), failure, 2);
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
    // Hidden and system entries must be asked for by name, or they would be left out of the
    // listing and stay behind.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // A link goes itself, whatever it points to; a folder stays.
        if (entry.isDir() && !entry.isSymLink())
            continue;
        // A file that cannot be removed, for instance one held open on Windows, is passed over and
        // not counted; the rest still go.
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
    // The folder is the one printouts are written to, so earlier printouts go as well.
    const int removed = clearTemporaryFiles(programPath(QStringLiteral("tmp_obj")));
    wait.release();
    ui::messageBox(owner, QStringLiteral("Kompunikat..."),
                   QStringLiteral("Usunięto z powodzeniem: [") + QString::number(removed) +
                       QStringLiteral("] zbędnych plików tymczasowych"),
                   QMessageBox::Information);
}

} // namespace vorn::core
