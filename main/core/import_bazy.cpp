#include "main/core/import_bazy.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/start.h"
#include "platform/base/appdir.h"
#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <cstdio>

namespace vorn::core {
namespace {

enum class Check { Ok, CannotOpen, NotOurs };

// The chosen file through a read-only connection of its own, gone again when the check ends.
Check checkSource(const QString& path)
{
    const QString name = QStringLiteral("import_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    Check result = Check::CannotOpen;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=ro"));
        if (db.open()) {
            // SQLite reads the header only at the first statement: a file of another kind fails here.
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
                result = Check::NotOurs;
                while (q.next())
                    if (q.value(0).toString().compare(QLatin1String("VORN_Key"), Qt::CaseInsensitive) == 0)
                        result = Check::Ok;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// Copies source over target through a private temporary file beside it, renamed over it at the end,
// so the target is never half written.
bool replaceFile(const QString& source, const QString& target)
{
    const QString temporary = target + QStringLiteral(".import-") + QUuid::createUuid().toString(QUuid::Id128);
    QFile in(source);
    QFile out(temporary);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool ok = out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    ok = ok && out.flush();
    out.close();
    ok = ok && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

} // namespace

ImportResult importDatabase(MainContext& context, const QString& chosen, const std::function<bool()>& reopen)
{
    const QString own = programPath(QStringLiteral("VORN.db"));
    const QString backup = programPath(QStringLiteral("VORN_Backup.db"));
    // Another path to the own file (a link, "..") is the same file.
    const QString canonical = QFileInfo(chosen).canonicalFilePath();
    if (!canonical.isEmpty() && canonical == QFileInfo(own).canonicalFilePath())
        return ImportResult::SameFile;
    QFile::remove(backup);
    switch (checkSource(chosen)) {
    case Check::CannotOpen:
        return ImportResult::CannotOpen;
    case Check::NotOurs:
        return ImportResult::NotOurs;
    case Check::Ok:
        break;
    }
    // Without a file of its own (the broken installation the import mends) there is nothing to keep.
    const bool hadOwn = QFile::exists(own);
    if (hadOwn && !replaceFile(own, backup))
        return ImportResult::ReopenFailed;
    sql::closeConnection(context.localConnectionName());
    if (replaceFile(chosen, own) && reopen()) {
        QFile::remove(backup);
        return ImportResult::Imported;
    }
    // The old data go back and are opened again before the user hears of the failure.
    sql::closeConnection(context.localConnectionName());
    if (!hadOwn)
        QFile::remove(own);
    else if (replaceFile(backup, own))
        reopen();
    return ImportResult::ReopenFailed;
}

void VORN_ImportClick(MainContext& context, QWidget* owner)
{
    const QString chosen = ui::getOpenFileName(owner, QStringLiteral("Baza Ardeno Werdan"), QString(),
                                               QStringLiteral("Baza danych Ardeno (*.db)"));
    if (chosen.isEmpty())
        return;
    auto* form = qobject_cast<TForm1*>(owner ? owner->window() : nullptr);
    const auto reopen = [&context, form] {
        if (form) {
            // The file imported takes effect with a start: a program whose start stopped stays
            // unconnected until "Zmień" runs it again.
            const bool connected = context.czy_polaczono;
            const bool opened = start::Polaczenie_do_bazy_JET(*form);
            context.czy_polaczono = connected && opened;
            return opened;
        }
        try {
            context.openLocal();
            return true;
        } catch (const sql::DbError&) {
            return false;
        }
    };
    ui::WaitCursor wait;
    const ImportResult result = importDatabase(context, chosen, reopen);
    wait.release();
    switch (result) {
    case ImportResult::SameFile:
        ui::messageBox(owner, QStringLiteral("Ta sama baza..."),
                       QStringLiteral("Próbujesz zaimportować bazę Ardeno do której teraz jesteś połączony\r\n"
                                      "Nie można importować bazy źródłowej jako docelową"),
                       QMessageBox::Warning);
        break;
    case ImportResult::CannotOpen:
        ui::Okno_Komunikatu(QStringLiteral("Błąd połączenia..."),
                            QStringLiteral("Nie można połączyć się z wybraną bazą danych\r\nOperacja importu została przerwana"), 2);
        break;
    case ImportResult::NotOurs:
        ui::Okno_Komunikatu(QStringLiteral("Błędna baza..."),
                            QStringLiteral("Wskazana baza danych nie jest poprawną bazą Ardeno Werdan"), 2);
        break;
    case ImportResult::Imported:
        ui::Okno_Komunikatu(QStringLiteral("Powodzenie importu..."),
                            QStringLiteral("Import bazy danych Ardeno wykonany z powodzeniem"), 0);
        break;
    case ImportResult::ReopenFailed:
        ui::Okno_Komunikatu(QStringLiteral("Nie powodzenie importu..."),
                            QStringLiteral("Import bazy danych Ardeno nie został wykonany z powodzeniem"), 1);
        break;
    }
}

} // namespace vorn::core
