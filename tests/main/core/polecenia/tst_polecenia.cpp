// The main window's small commands: the helper programs beside the executable, the compacting of the
// local file, the web links of the installation's settings and the clean-up of tmp_obj.
#include "main/core/context.h"
#include "main/core/import_bazy.h"
#include "main/core/polecenia.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/base/installation.h"
#include "platform/sql/query.h"
#include "platform/ui/guarded.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorn;

namespace {

// Expected for three of the four helper programs; the fourth has a text of its own in
// theHelperPrograms_data(). It is compared in full, so the \r\n counts too.
const QString reinstall =
    QStringLiteral("Nie mogę odszukać aplikacji na Twoim dysku\r\nPonowna instalacja Ardeno powinna naprawić problem");

// Opens the command under its registered handler name, with no parent, inside ui::guarded. The
// QVERIFY in the lambda leaves only the lambda; what the callers check is the result of
// ui::guarded.
bool run(const QString& handler, core::MainContext& ctx)
{
    return ui::guarded([&] { QVERIFY(core::registry().open(handler, ctx, nullptr)); });
}

// A SQLite file of the given tables, each with one row.
void writeSqlite(const QString& path, const QStringList& tables)
{
    {
        // A connection name of its own keeps this file apart from the default connection and from
        // the one the context uses. The inner block ends the life of db and of the queries before
        // the connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& table : tables) {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE %1 (x TEXT)").arg(table)));
            // One arg() fills both places: for the table Nowa this gives INSERT INTO Nowa VALUES
            // ('Nowa'). The name is pasted in because SQL cannot bind a table name as a parameter.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO %1 VALUES ('%1')").arg(table)));
        }
        db.close();
    }
    // Must stand outside the block: Qt warns, and the queries stop working, when a connection is
    // removed while handles to it are still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

// A file that cannot be opened gives the same empty array as an empty file. A comparison of two
// results therefore proves something only if one of them is known to be non-empty.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A table of one row, after rows deleted: the file has free pages for a compacting to take away.
void leaveFreePages(QSqlDatabase db)
{
    // 200 rows of 2000 characters come to some 400,000 characters, far more than one database page
    // holds. Deleting all but rowid 1 frees most of those pages, and the single row left can be
    // counted after the compacting.
    sql::execute(db, QStringLiteral("CREATE TABLE Smieci (t TEXT)"));
    for (int i = 0; i < 200; ++i)
        sql::execute(db, QStringLiteral("INSERT INTO Smieci VALUES (:t)"), {{QStringLiteral(":t"), QString(2000, QLatin1Char('x'))}});
    sql::execute(db, QStringLiteral("DELETE FROM Smieci WHERE rowid > 1"));
    // Makes sure the set-up worked: without free pages beforehand, a count of 0 after the
    // compacting would prove nothing.
    QVERIFY(sql::scalar(db, QStringLiteral("PRAGMA freelist_count")).toInt() > 0);
}

// A closed connection counts as not having the table, so a passing check also shows that the
// connection is open.
bool hasTable(QSqlDatabase db, const QString& table)
{
    return db.isOpen() && db.tables().contains(table);
}

} // namespace

// Runs the commands through the registry as the window would, against a scratch folder, and reads
// the outcome from the recorded shell calls, the recorded messages and the files themselves. Qt
// Test calls init() before and cleanup() after each test function and each of its data rows, so no
// row sees the calls, messages or files of another.
class TstPolecenia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The registry is reached through a global function and outlives a single test, so it is
        // emptied before the handlers are registered again.
        core::registry().clear();
        core::register_core();
        fx.reset(new test::UnitContext());
    }
    void cleanup()
    {
        // The context goes first and the registry after it, the reverse of init(). Resetting here
        // destroys the context at the end of the row, not when the next init() replaces it.
        fx.reset();
        core::registry().clear();
    }

    // Four programs in three states give twelve rows. A "missing" row keeps starts at true, so its
    // message can come only from the absent program; "fails to start" has the program in place and
    // expects the same text.
    void theHelperPrograms_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("message");
        const QString remote = QStringLiteral(
            "Twoja wersja instalacyjna nie posiada modułu Zdalna pomoc\r\nPonowna instalacja Ardeno powinna naprawić problem");
        const std::pair<const char*, const char*> programs[] = {
            {"Vixel1Click", "Vixel"}, {"Vomex1Click", "Vomex"}, {"Vlens1Click", "Vlens"},
            {"ZdalnapomocTeamViewer1Click", "TeamVieweret_pl"}};
        for (const auto& [handler, program] : programs) {
            // Only TeamVieweret_pl gets the remote-help text; Vixel, Vomex and Vlens share the
            // common one.
            const QString text = QString::fromLatin1(program) == QLatin1String("TeamVieweret_pl") ? remote : reinstall;
            // A QByteArray, because two plain C strings cannot be joined with + for the row name.
            const QByteArray name(handler);
            QTest::newRow((name + " missing").constData()) << QString::fromLatin1(handler) << QString::fromLatin1(program) << false
                                             << true << text;
            QTest::newRow((name + " present").constData()) << QString::fromLatin1(handler) << QString::fromLatin1(program) << true
                                             << true << QString();
            QTest::newRow((name + " fails to start").constData()) << QString::fromLatin1(handler) << QString::fromLatin1(program)
                                                    << true << false << text;
        }
    }

    void theHelperPrograms()
    {
        QFETCH(QString, handler);
        QFETCH(QString, program);
        QFETCH(bool, present);
        QFETCH(bool, starts);
        QFETCH(QString, message);
        // Declared outside the if so that it lives until its path() has been compared with the
        // target the shell was given.
        std::unique_ptr<test::StandInProgram> standIn;
        if (present)
            standIn = std::make_unique<test::StandInProgram>(fx->folder, program);
        // Sets what the recording shell answers to a call. In the "missing" rows it plays no part,
        // since there the shell must not be called.
        fx->shell.setResult(starts);
        QVERIFY(run(handler, fx->ctx));
        if (present) {
            // Exactly one call is expected even when the start fails, so a failed start must not
            // be tried again.
            QCOMPARE(fx->shell.calls().size(), 1);
            QCOMPARE(fx->shell.calls().at(0).verb, QStringLiteral("start"));
            QCOMPARE(fx->shell.calls().at(0).target, standIn->path());
            QCOMPARE(fx->shell.calls().at(0).arguments, QStringList());
        } else {
            QVERIFY(fx->shell.calls().isEmpty());
        }
        // An empty expected text means the command has to stay silent, which is so only when the
        // program is present and starts.
        if (message.isEmpty()) {
            QVERIFY(fx->messages.isEmpty());
        } else {
            QCOMPARE(fx->messages.messages().size(), 1);
            QCOMPARE(fx->messages.last().title, QStringLiteral("Brak aplikacji..."));
            QCOMPARE(fx->messages.last().text, message);
            QCOMPARE(fx->messages.last().kind, 1);
        }
    }

    // "Napraw bazę" compacts the local file and says so in the message window.
    void repairingTheDatabaseCompactsItAndSaysSo()
    {
        // This handle is used again after the command, so the compacting has to leave the
        // connection open and usable.
        QSqlDatabase db = fx->ctx.Polacz();
        leaveFreePages(db);
        // Counted before the command, so the later comparison shows that no row was lost, whatever
        // number the scratch file starts with.
        const int rows = sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM VORN_Key")).toInt();
        QVERIFY(run(QStringLiteral("Naprawbaz1Click"), fx->ctx));
        // leaveFreePages() made sure this was above 0, so the 0 here is the work of the command.
        QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
        QCOMPARE(fx->messages.messages().size(), 1);
        QCOMPARE(fx->messages.last().box, ui::Message::Box::Komunikat);
        QCOMPARE(fx->messages.last().kind, 0);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Naprawa bazy..."));
        QCOMPARE(fx->messages.last().text,
                 QStringLiteral("Lokalna baza danych Ardeno Werdan została naprawiona i skompaktowana\r\n") +
                     fx->folder.localFile());
        // The local data are all there.
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM VORN_Key")).toInt(), rows);
        // Of the 200 rows, 199 were deleted before the compacting; the one kept must still be
        // there.
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Smieci")).toInt(), 1);
    }

    // A compacting that cannot run tells why in the message window (no default error box), and the
    // file stays as it was.
    void aRepairThatCannotRunSaysWhy_data()
    {
        // Names the obstacle the test sets up; the test branches on these words, and any word it
        // does not test for falls into the branch that closes the connection.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason"); // the line between the heading and the driver's text
        QTest::newRow("another connection writing")
            << QStringLiteral("locked")
            << QStringLiteral("Plik bazy jest zablokowany przez inny program lub inne okno Ardeno Werdan. "
                              "Zamknij je i spróbuj ponownie");
        QTest::newRow("file not writable") << QStringLiteral("read-only")
                                           << QStringLiteral("Brak praw zapisu do pliku bazy lub do jego katalogu");
        // No reason of the program's own is expected here, so the driver's text is the only line
        // after the heading.
        QTest::newRow("inside a transaction") << QStringLiteral("transaction") << QString();
        QTest::newRow("no local file") << QStringLiteral("closed") << QStringLiteral("Brak połączenia z plikiem bazy: ");
    }
    void aRepairThatCannotRunSaysWhy()
    {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        // Has to come before the obstacle is set up: it needs a writable connection, and the
        // "locked" case inserts into the Smieci table it creates.
        leaveFreePages(fx->ctx.Polacz());
        // Kept so that the connection can be closed by name and, in the read-only case, be
        // replaced by another under the same name.
        const QString name = fx->ctx.Polacz().connectionName();
        const QString other = QStringLiteral("another");
        // A failing QVERIFY or QCOMPARE returns from the test at once, so the second connection is
        // cleared by a guard. Closing it also drops its uncommitted transaction. In the cases that
        // never add the connection, both calls find nothing to do; the false keeps database() from
        // opening one.
        const auto close = qScopeGuard([&] {
            QSqlDatabase::database(other, false).close();
            QSqlDatabase::removeDatabase(other);
        });
        if (cause == QLatin1String("locked")) {
            // Another program holds a write transaction on the file; the wait for it is shortened.
            QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
            writer.setDatabaseName(fx->folder.localFile());
            QVERIFY(writer.open());
            // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
            // write. The transaction is never committed, so the lock lasts until the guard closes
            // the connection.
            sql::execute(writer, QStringLiteral("BEGIN IMMEDIATE"));
            sql::execute(writer, QStringLiteral("INSERT INTO Smieci VALUES ('w toku')"));
            // Set on the context's connection, because that is the one that waits for the lock:
            // 200 ms here, against the 5 seconds that Qt's SQLite driver waits by default.
            sql::execute(fx->ctx.Polacz(), QStringLiteral("PRAGMA busy_timeout = 200"));
        } else if (cause == QLatin1String("read-only")) {
            // The file as a read-only medium or a file without write rights gives it.
            QSqlDatabase::database(name, false).close();
            // The old connection is closed and removed first, so that the name is free for the
            // read-only one.
            QSqlDatabase::removeDatabase(name);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // Connect options take effect only when the connection is opened, so they are set
            // before open().
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            db.setDatabaseName(fx->folder.localFile());
            QVERIFY(db.open());
        } else if (cause == QLatin1String("transaction")) {
            // SQLite does not allow VACUUM inside an open transaction.
            QVERIFY(fx->ctx.Polacz().transaction());
        } else {
            // The connection is closed but stays registered under its name, so the command meets a
            // connection that exists and is not open.
            QSqlDatabase::database(name, false).close();
        }
        // Taken after the obstacle is set up, so only changes made by the command itself can show
        // up in the comparison at the end.
        const QByteArray before = bytesOf(fx->folder.localFile());
        QVERIFY(run(QStringLiteral("Naprawbaz1Click"), fx->ctx));
        // Ended before the checks, so a failing one does not leave the transaction open. The
        // Smieci rows were written before it began and are not rolled back.
        if (cause == QLatin1String("transaction"))
            fx->ctx.Polacz().rollback();
        QCOMPARE(fx->messages.messages().size(), 1);
        const ui::Message m = fx->messages.last();
        QCOMPARE(m.box, ui::Message::Box::Komunikat);
        QCOMPARE(m.kind, 2);
        QCOMPARE(m.title, QStringLiteral("Błąd naprawy bazy..."));
        const QString heading = QStringLiteral("Nie można naprawić lokalnej bazy danych Ardeno Werdan\r\n");
        QVERIFY2(m.text.startsWith(heading), qPrintable(m.text));
        // What follows the heading, line by line. For "locked" that is two lines: the reason, then
        // the driver's text.
        const QStringList lines = m.text.mid(heading.size()).split(QStringLiteral("\r\n"));
        if (cause == QLatin1String("closed")) {
            // With no connection there are no driver's words to add: the one line is the reason
            // with the path of the local file joined to it.
            QCOMPARE(lines, QStringList{reason + fx->folder.localFile()});
        } else {
            // The reason a user understands, then the driver's own words.
            QCOMPARE(lines.size(), reason.isEmpty() ? 1 : 2);
            if (!reason.isEmpty())
                QCOMPARE(lines.first(), reason);
            QVERIFY(!lines.last().trimmed().isEmpty());
        }
        // Compared byte for byte, so even a rewrite that kept the same data would fail.
        QCOMPARE(bytesOf(fx->folder.localFile()), before);
    }

    // An empty "opened" means that the shell must not be called; "refused" then tells the two
    // silent cases apart. An empty setting does nothing and shows nothing, while an address that
    // is not allowed brings a message.
    void theWebLinks_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("refused");
        QTest::newRow("association") << QStringLiteral("PolskiZwizekOSP1Click") << QStringLiteral("www_association")
                                     << QStringLiteral("https://www.osp.example.pl/") << QStringLiteral("https://www.osp.example.pl/")
                                     << false;
        QTest::newRow("program, http") << QStringLiteral("Stonaaplikacji1Click") << QStringLiteral("www_program")
                                       << QStringLiteral("http://ardeno.example.pl/werdan")
                                       << QStringLiteral("http://ardeno.example.pl/werdan") << false;
        QTest::newRow("empty setting") << QStringLiteral("Stonaaplikacji1Click") << QStringLiteral("www_program") << QString()
                                       << QString() << false;
        QTest::newRow("a file") << QStringLiteral("PolskiZwizekOSP1Click") << QStringLiteral("www_association")
                                << QStringLiteral("file:///etc/passwd") << QString() << true;
        // A bare path has no scheme at all, unlike the file: address in the row above; both have
        // to be refused.
        QTest::newRow("a program") << QStringLiteral("Stonaaplikacji1Click") << QStringLiteral("www_program")
                                   << QStringLiteral("/usr/bin/xterm") << QString() << true;
        QTest::newRow("updates, https") << QStringLiteral("New_aktualizacjeClick") << QStringLiteral("www_updates")
                                        << QStringLiteral("https://ardeno.example.pl/aktualizacje")
                                        << QStringLiteral("https://ardeno.example.pl/aktualizacje") << false;
        QTest::newRow("updates, a file") << QStringLiteral("New_aktualizacjeClick") << QStringLiteral("www_updates")
                                         << QStringLiteral("file:///etc/passwd") << QString() << true;
        // The scheme is accepted elsewhere, but between the second and the third slash there is no
        // host, so the right scheme alone is not enough.
        QTest::newRow("updates, no host") << QStringLiteral("New_aktualizacjeClick") << QStringLiteral("www_updates")
                                          << QStringLiteral("https:///aktualizacje") << QString() << true;
        QTest::newRow("updates, empty") << QStringLiteral("New_aktualizacjeClick") << QStringLiteral("www_updates")
                                        << QString() << QString() << false;
    }

    void theWebLinks()
    {
        QFETCH(QString, handler);
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(QString, opened);
        QFETCH(bool, refused);
        // A copy of the scratch installation with one key changed. It has to be written to the
        // folder before the command runs, which then works with the changed setting.
        Installation inst = test::ScratchDatabase::instance().installation();
        inst.set(key, address);
        fx->folder.writeInstallation(inst);
        QVERIFY(run(handler, fx->ctx));
        if (opened.isEmpty()) {
            QVERIFY(fx->shell.calls().isEmpty());
        } else {
            QCOMPARE(fx->shell.calls().size(), 1);
            QCOMPARE(fx->shell.calls().at(0).verb, QStringLiteral("open"));
            QCOMPARE(fx->shell.calls().at(0).target, opened);
        }
        // Checked in every row: an opened link and an empty setting both have to pass without a
        // message.
        QCOMPARE(fx->messages.messages().size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(fx->messages.last().title, QStringLiteral("Błędny adres..."));
    }

    // Three stages share one folder: the question answered with No, an empty folder, and a mixed
    // one. The messages are cleared between the stages, so each reads only its own.
    void theCleanUp()
    {
        const QString tmp = fx->folder.file(QStringLiteral("tmp_obj"));
        QDir().mkpath(tmp);
        const auto report = [](int n) {
            return QStringLiteral("Usunięto z powodzeniem: [%1] zbędnych plików tymczasowych").arg(n);
        };
        // Refused: nothing goes.
        fx->folder.writeFile(QStringLiteral("tmp_obj/a.html"), "x");
        // Queued before the command runs, as the question is asked and answered during the run.
        fx->messages.answerNext(QMessageBox::No);
        QVERIFY(run(QStringLiteral("Oczytymczasowepliki1Click"), fx->ctx));
        // One message means the question alone: after No there is no report.
        QCOMPARE(fx->messages.messages().size(), 1);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Czyszczenie..."));
        QVERIFY(QFile::exists(tmp + QStringLiteral("/a.html")));
        // The refused clean-up left this file, so the test removes it to make the folder empty for
        // the next stage.
        QFile::remove(tmp + QStringLiteral("/a.html"));

        // An empty folder.
        fx->messages.clear();
        QVERIFY(run(QStringLiteral("Oczytymczasowepliki1Click"), fx->ctx));
        QCOMPARE(fx->messages.last().title, QStringLiteral("Kompunikat..."));
        // An empty folder still gets a report, with the number 0.
        QCOMPARE(fx->messages.last().text, report(0));

        // Files, a hidden one, a folder with a file, and a link to a file outside tmp_obj.
        fx->folder.writeFile(QStringLiteral("tmp_obj/wydruk.html"), "x");
        fx->folder.writeFile(QStringLiteral("tmp_obj/.ukryty"), "x");
        fx->folder.writeFile(QStringLiteral("tmp_obj/obrazy/logo.png"), "x");
        fx->folder.writeFile(QStringLiteral("cenny.txt"), "dane");
        // The link lies in tmp_obj and its target outside, so removing the link and removing what
        // it points to can be told apart.
        QVERIFY(QFile::link(fx->folder.file(QStringLiteral("cenny.txt")), tmp + QStringLiteral("/link.txt")));
        fx->messages.clear();
        QVERIFY(run(QStringLiteral("Oczytymczasowepliki1Click"), fx->ctx));
        // The three are wydruk.html, .ukryty and link.txt. The folder obrazy is neither counted
        // nor entered, so logo.png stays.
        QCOMPARE(fx->messages.last().text, report(3));
        // QDir::Hidden is needed here: without it a left-over .ukryty would not be listed and the
        // check would pass wrongly.
        QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("obrazy")});
        QVERIFY(QFile::exists(tmp + QStringLiteral("/obrazy/logo.png")));
        QFile outside(fx->folder.file(QStringLiteral("cenny.txt")));
        QVERIFY(outside.open(QIODevice::ReadOnly));
        // The target keeps its content, so the clean-up removed the link itself and did not follow
        // it.
        QCOMPARE(outside.readAll(), QByteArray("dane"));
    }


    // The title is that of the last message; for "cancelled" it is empty, so no titled message may
    // follow the closed dialog.
    void theImport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("cancelled") << QStringLiteral("cancel") << QString();
        QTest::newRow("the own file by another path") << QStringLiteral("own") << QStringLiteral("Ta sama baza...");
        QTest::newRow("not a SQLite file") << QStringLiteral("text") << QStringLiteral("Błąd połączenia...");
        QTest::newRow("SQLite without VORN_Key") << QStringLiteral("foreign") << QStringLiteral("Błędna baza...");
        QTest::newRow("a good file") << QStringLiteral("good") << QStringLiteral("Powodzenie importu...");
    }

    void theImport()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QTemporaryDir elsewhere;
        const QString own = fx->folder.localFile();
        // In the "cancelled" row this file is never made, so both readings of it are empty and
        // compare equal.
        QString chosen = elsewhere.filePath(QStringLiteral("inna.db"));
        if (kind == QLatin1String("own")) {
            // The path differs but leads to the same file, so comparing path strings would not
            // find that it is the own one.
            QVERIFY(QFile::link(own, chosen));
        } else if (kind == QLatin1String("text")) {
            QFile text(chosen);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("To nie jest baza danych, tylko zwykły tekst.\n");
        } else if (kind == QLatin1String("foreign")) {
            // A valid database that opens without error; only the lack of VORN_Key marks it as
            // foreign.
            writeSqlite(chosen, {QStringLiteral("Cudza")});
        } else if (kind == QLatin1String("good")) {
            writeSqlite(chosen, {QStringLiteral("VORN_Key"), QStringLiteral("Nowa")});
        }
        const QByteArray chosenBefore = bytesOf(chosen);
        const QByteArray ownBefore = bytesOf(own);
        // bytesOf() gives an empty array on failure, so this keeps the later comparison of the own
        // file from passing on two failed reads.
        QVERIFY(!ownBefore.isEmpty());
        // A copy left from an earlier import. It must not stand in the way of a new one, and a
        // good import has to leave no file of this name.
        fx->folder.writeFile(QStringLiteral("VORN_Backup.db"), "stara kopia");

        // Registered before the command runs, because the file dialog is modal and has to be
        // answered while the command waits for it.
        fx->modals.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
            if (kind == QLatin1String("cancel"))
                return d->reject();
            qobject_cast<QFileDialog*>(d)->selectFile(chosen);
            d->accept();
        });
        QVERIFY(run(QStringLiteral("VORN_ImportClick"), fx->ctx));
        // Shows that the dialog did come up; otherwise a command that asked for nothing could pass
        // as cancelled.
        QVERIFY(fx->modals.allUsed());
        QCOMPARE(fx->messages.last().title, title);
        // The chosen file is only read, whatever the outcome. In the "own" row this reads the
        // local file through the link.
        QCOMPARE(bytesOf(chosen), chosenBefore);
        if (kind == QLatin1String("good")) {
            QVERIFY(hasTable(fx->ctx.Polacz(), QStringLiteral("Nowa")));
            // The local file is now the chosen one byte for byte, so opening it again after the
            // import changed nothing in it.
            QCOMPARE(bytesOf(own), chosenBefore);
            // The owner must be able to read and write, and not execute; group and others may
            // neither read nor write. Mode 0600 passes, 0644 does not.
            const QFileDevice::Permissions mode = QFileInfo(own).permissions();
            QVERIFY(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QVERIFY(!(mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                              QFileDevice::WriteOther | QFileDevice::ExeOwner)));
            QVERIFY(!QFile::exists(fx->folder.file(QStringLiteral("VORN_Backup.db"))));
            // No working copy may stay beside the local file. The pattern needs a dot after "db":
            // VORN.db.tmp would be caught, while VORN.db itself does not match. Hidden files are
            // listed too.
            QCOMPARE(QDir(fx->folder.path()).entryList({QStringLiteral("VORN.db.*")}, QDir::Files | QDir::Hidden),
                     QStringList());
        } else {
            // In every other case the local file is untouched and the context still has a working
            // connection to it.
            QCOMPARE(bytesOf(own), ownBefore);
            QVERIFY(hasTable(fx->ctx.Polacz(), QStringLiteral("VORN_Key")));
        }
    }

    // Calls importDatabase() directly, without the dialog, so that the test can supply the
    // reopening step and make it fail.
    void aFailedReopenBringsTheOldDataBack()
    {
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("inna.db"));
        writeSqlite(chosen, {QStringLiteral("VORN_Key"), QStringLiteral("Nowa")});
        const QString own = fx->folder.localFile();
        const QByteArray ownBefore = bytesOf(own);
        // Counts the calls of the lambda below, which both steers its answer and shows how often
        // the import asked for a reopen.
        int reopened = 0;
        const auto reopen = [&] {
            ++reopened;
            // The first call, for the imported file, reports failure; the second, after the old
            // file is put back, really opens the connection.
            if (reopened == 1)
                return false;
            fx->ctx.openLocal();
            return true;
        };
        // The own file under another name is refused before anything is copied.
        const QString link = elsewhere.filePath(QStringLiteral("skrot.db"));
        QVERIFY(QFile::link(own, link));
        QCOMPARE(core::importDatabase(fx->ctx, link, reopen), core::ImportResult::SameFile);
        // Still 0, so the refusal came before any reopening, and the first call in the next import
        // is the one that fails.
        QCOMPARE(reopened, 0);

        // The result tells of the failed first reopening, although the second one, with the old
        // data, succeeded.
        QCOMPARE(core::importDatabase(fx->ctx, chosen, reopen), core::ImportResult::ReopenFailed);
        QCOMPARE(reopened, 2);
        QCOMPARE(bytesOf(own), ownBefore);
        QVERIFY(hasTable(fx->ctx.Polacz(), QStringLiteral("VORN_Key")));
        QVERIFY(!hasTable(fx->ctx.Polacz(), QStringLiteral("Nowa")));
        // After a failure the backup stays and holds the old data, whereas a good import removes
        // it.
        QCOMPARE(bytesOf(fx->folder.file(QStringLiteral("VORN_Backup.db"))), ownBefore);
    }

private:
    // Made in init() and reset in cleanup(), so test functions may use it without a null check,
    // but nothing may hold on to it from one row to the next.
    std::unique_ptr<test::UnitContext> fx;
};

// Supplies main(), which creates the application object and runs the slots. The moc file is
// included after it because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TstPolecenia)
#include "tst_polecenia.moc"
