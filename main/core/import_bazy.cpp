#include "main/core/import_bazy.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/polacz.h"
#include "main/core/start.h"
#include "platform/base/appdir.h"
#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/local.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <cstdio>
#include <optional>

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
            // SQLite reads the header only at the first statement: a file of another kind fails here,
            // a damaged one at the check of its pages, before it could take the place of a sound one.
            const bool sound = sql::readableAsDatabase(db);
            QSqlQuery q(db);
            if (sound && q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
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

// What the main window showed of its start before an import; an import that put the old file back
// gives it back, so the program goes on as it was.
struct Before
{
    TForm1::StartMarks marks;
    int stan_startu = 0;
    bool czy_polaczono = false;
    bool start_do_ponowienia = false;
    QString line, lineStyle;
    bool progressHidden = true;
};

TA_Polacz* connectingPage(TForm1& form) { return qobject_cast<TA_Polacz*>(form.PC1()->widget(A_Polacz)); }

Before remember(TForm1& form)
{
    Before b;
    b.marks = form.startMarks();
    b.stan_startu = form.context().stan_startu;
    b.czy_polaczono = form.context().czy_polaczono;
    b.start_do_ponowienia = form.start_do_ponowienia;
    if (TA_Polacz* page = connectingPage(form)) {
        b.line = page->Label1()->text();
        b.lineStyle = page->Label1()->styleSheet();
        b.progressHidden = page->GroupBox1()->isHidden();
    }
    return b;
}

void giveBack(TForm1& form, const Before& b)
{
    form.undoStartMarks(b.marks);
    form.context().stan_startu = b.stan_startu;
    form.context().czy_polaczono = b.czy_polaczono;
    form.start_do_ponowienia = b.start_do_ponowienia;
    if (TA_Polacz* page = connectingPage(form)) {
        page->Label1()->setText(b.line);
        page->Label1()->setStyleSheet(b.lineStyle);
        page->GroupBox1()->setHidden(b.progressHidden);
    }
}

// The main window after the import, by its outcome.
void settle(TForm1& form, const Before& before, ImportResult result)
{
    switch (result) {
    case ImportResult::Imported:
        // The file imported takes effect with a start: a program whose start stopped stays
        // unconnected until "Zmień" runs it again.
        form.context().czy_polaczono = before.czy_polaczono;
        break;
    case ImportResult::ReopenFailed:
        giveBack(form, before);
        break;
    case ImportResult::NothingOpen:
        // Without a local file open the program stops as a start that could not open it, and
        // "Zmień" runs the start again.
        start::bladBazyLokalnej(form);
        form.start_do_ponowienia = true;
        form.PC1()->setCurrentIndex(A_Polacz);
        break;
    case ImportResult::SameFile:
    case ImportResult::CannotOpen:
    case ImportResult::NotOurs:
        break;
    }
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
    if (!hadOwn) {
        QFile::remove(own);
        return ImportResult::ReopenFailed;
    }
    if (replaceFile(backup, own) && reopen())
        return ImportResult::ReopenFailed;
    sql::closeConnection(context.localConnectionName());
    return ImportResult::NothingOpen;
}

void VORN_ImportClick(MainContext& context, QWidget* owner)
{
    const QString chosen = ui::getOpenFileName(owner, QStringLiteral("Baza Ardeno Werdan"), QString(),
                                               QStringLiteral("Baza danych Ardeno (*.db)"));
    if (chosen.isEmpty())
        return;
    auto* form = qobject_cast<TForm1*>(owner ? owner->window() : nullptr);
    const auto reopen = [&context, form] {
        if (form)
            return start::Polaczenie_do_bazy_JET(*form);
        try {
            context.openLocal();
            return true;
        } catch (const sql::DbError&) {
            return false;
        }
    };
    importWithMessages(context, owner, chosen, reopen);
}

ImportResult importWithMessages(MainContext& context, QWidget* owner, const QString& chosen,
                                const std::function<bool()>& reopen)
{
    auto* form = qobject_cast<TForm1*>(owner ? owner->window() : nullptr);
    const std::optional<Before> before = form ? std::optional<Before>(remember(*form)) : std::nullopt;
    ui::WaitCursor wait;
    const ImportResult result = importDatabase(context, chosen, reopen);
    if (form)
        settle(*form, *before, result);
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
    case ImportResult::NothingOpen:
        ui::Okno_Komunikatu(QStringLiteral("Nie powodzenie importu..."),
                            QStringLiteral("Import bazy danych Ardeno nie został wykonany z powodzeniem"), 1);
        break;
    }
    return result;
}

} // namespace vorn::core
