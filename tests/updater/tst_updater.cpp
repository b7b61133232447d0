/*
 * Tests the updater from the parsing of its list file, through the installer, up to the whole
 * window and real FTP transfers. The helpers build a temporary program folder with a running
 * target, a release on either an in-memory fetcher or a local FTP server, and recorders for
 * message boxes and started programs. A typical window test takes a snapshot of the folder, clicks
 * the button named OK, waits for the form to settle, and then compares the folder, the messages
 * and the recorded starts. Failure and cancel tests expect the folder to equal its snapshot byte
 * for byte, which also rules out forgotten temporary files. The recorders must exist before the
 * click, since they are what later shows whether the target was started again.
 */
#include "platform/proc/proc.h"
#include "tests/support/fit.h"
#include "tests/support/folder.h"
#include "tests/support/peers.h"
#include "tests/support/seams.h"
#include "updater/Frm_Update.h"
#include "updater/installer.h"
#include "updater/updatelist.h"

#include "tests/updater/fakefetcher.h"
#include "updater/serverfetcher.h"
#include "platform/net/net.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace vorn;
using updater::Profile;

namespace {

// Gives the bytes "<missing>" for a file that cannot be opened, so in a comparison an absent file
// differs from an empty one and the failure text shows which it was.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every file under a folder, by its relative path, with its bytes.
QHash<QString, QByteArray> snapshot(const QString& folder)
{
    // Two snapshots are equal when they hold the same paths with the same bytes. Folders are not
    // entries of their own, so an empty folder that appears or vanishes goes unnoticed and needs
    // its own check. Permissions are not compared either.
    QHash<QString, QByteArray> out;
    // Hidden and system entries are included so that a temporary file with a leading dot would
    // show up too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return out;
}

// Temporary files of a run: downloads, kept old files and copies of the update list.
QStringList leftovers(const QString& folder)
{
    // Matches tmp.dat and tmp_Ab12Cd.dat at the top or in a subfolder such as Help/tmp_1.dat, but
    // not mytmp.dat, because the name has to begin at the start of the path or after a slash.
    static const QRegularExpression listCopy(QStringLiteral("(^|/)tmp(_[^/]*)?\\.dat$"));
    QStringList out;
    const auto files = snapshot(folder).keys();
    for (const QString& f : files) {
        // ".part" and ".old" count anywhere in the relative path, so test files meant to stay must
        // not have them in their names.
        if (f.contains(QLatin1String(".part")) || f.contains(QLatin1String(".old")) || listCopy.match(f).hasMatch())
            out << f;
    }
    return out;
}

// A program folder holding a release of the target: its program, a library and help pages, with a
// stand-in of the target running from it.
class Installed
{
public:
    // Takes the bare file name of the program. The old files get short texts that differ from
    // those of each release, so a test can tell by content alone whether a file was replaced.
    explicit Installed(const QString& image)
    {
        QDir(folder.path()).mkpath(QStringLiteral("Help"));
        program = folder.file(image);
        // A copy of sleep gives a process whose executable really lies in this folder, which the
        // updater has to stop before the file is replaced.
        QFile::copy(QStringLiteral("/bin/sleep"), program);
        // startTarget() needs the execute bits on the copy.
        QFile::setPermissions(program, QFile::permissions(QStringLiteral("/bin/sleep")));
        folder.writeFile(QStringLiteral("biblioteka.dll"), "old library");
        folder.writeFile(QStringLiteral("Help/index.htm"), "old help");
        // The lower-case name differs from the LOGO.JPG of the releases only by case, which on a
        // case-sensitive file system makes them two files.
        folder.writeFile(QStringLiteral("Help/logo.jpg"), "old picture");
    }
    ~Installed()
    {
        // Tests of runs that leave the target alone, or that return early on a failed check, still
        // have it running here. It is ended before the folder members are destroyed.
        if (target.state() != QProcess::NotRunning) {
            target.kill();
            target.waitForFinished(3000);
        }
    }

    bool startTarget()
    {
        // Sixty seconds is longer than the waits of the tests, so a target found stopped was
        // stopped by the updater and did not simply run out.
        target.start(program, {QStringLiteral("60")});
        return target.waitForStarted(5000);
    }
    // The state is asked first because waitForFinished() returns false for a process that has
    // already ended. Otherwise it waits up to five seconds, as the stop may still be under way.
    bool targetStopped() { return target.state() == QProcess::NotRunning || target.waitForFinished(5000); }
    // Ends in a slash because the updater's command line and the installer's folders are joined to
    // file names without adding one.
    QString prefix() const { return folder.path() + QLatin1Char('/'); }

    test::ProgramFolder folder;
    QString program;
    QProcess target;
};

// The updater started one program, the target, with these arguments.
bool restarted(const test::ShellRecorder& shell, const QString& program, const QStringList& arguments = {})
{
    // Exactly one call is required, so a second start fails the check just as a missing one does.
    // The default for the arguments means that the target must be started with none.
    return shell.calls().size() == 1 && shell.calls().first().verb == QLatin1String("start")
           && shell.calls().first().target == program && shell.calls().first().arguments == arguments;
}

// A release on the server of one build: its list and its files.
std::unique_ptr<FakeFetcher> release(const Profile& profile, const QByteArray& list,
                                     const QHash<QString, QByteArray>& files)
{
    // The list is stored under the profile's full path for it, while each file is stored under
    // serverFolder directly followed by its name. A key such as "../x" is therefore stored as it
    // stands, and a request for it would succeed and be seen.
    auto f = std::make_unique<FakeFetcher>();
    f->files.insert(profile.listFile, list);
    for (auto it = files.begin(); it != files.end(); ++it)
        f->files.insert(profile.serverFolder + it.key(), it.value());
    return f;
}

// The window of one build over a server the test keeps.
struct Run
{
    // Declared before the form so that it is destroyed after it: the fetchers made for the form
    // refer to this object by plain pointer.
    std::unique_ptr<updater::Fetcher> server;
    std::unique_ptr<TForm1> form;

    // The form wants a factory and owns what that returns, so it gets a thin forwarder each time.
    // The real fetcher stays with the test, which can then still read the recorded requests after
    // the form has finished with its own.
    Run(const Profile& profile, const QStringList& args, std::unique_ptr<updater::Fetcher> s)
        : server(std::move(s))
    {
        // The pointer is taken from the member, since the parameter s is empty after the move.
        updater::Fetcher* to = server.get();
        form = std::make_unique<TForm1>(profile, args, [to]() -> std::unique_ptr<updater::Fetcher> {
            return std::make_unique<ForwardingFetcher>(*to);
        });
        // Replaces the connection check so that a run does not depend on the network of the
        // machine. A test that wants the offline case sets it again before pressing OK.
        form->net2 = [] { return true; };
    }
    // Finds a child by object name and gives null when there is none of that type. The helpers
    // below use the result unchecked, so a renamed widget crashes the test instead of failing a
    // comparison.
    template <class T> T* get(const char* name) const { return form->findChild<T*>(QLatin1String(name)); }
    QString status() const { return get<QLabel>("Akcja")->text(); }
    QString log() const { return get<QTextEdit>("Memo1")->toPlainText(); }
    void press(const char* button) const { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
    // True for both ways a run can stop: the form has ended, or it has finished its work and waits
    // for Anuluj. It is meaningful only after OK was pressed, as a form that has not begun is not
    // running either.
    bool settled() const { return form->hasEnded() || !form->isRunning(); }
};

// Every line, the last one included, ends in CR LF: listOf("477", {"a.dll"}) gives
// "477\r\na.dll\r\n". The names are not checked, so tests can list ones the updater has to refuse.
QByteArray listOf(const QByteArray& first, const QStringList& names)
{
    QByteArray out = first + "\r\n";
    for (const QString& n : names)
        out += n.toUtf8() + "\r\n";
    return out;
}

// An update server of the test: pyftpdlib over a folder of its own, with or without TLS.
struct Server
{
    // The folder and the certificate are declared before the peer and so outlive it; the peer
    // serves from the first and is given a pointer to the second.
    QTemporaryDir root;
    test::Certificate certificate;
    std::unique_ptr<test::FtpPeer> peer;

    // cutShort: files the server sends only half of.
    explicit Server(bool tls, int throttle = 0, const QStringList& cutShort = {})
    {
        test::FtpPeer::Setup setup;
        // A null pointer selects plain FTP. The certificate member is made in both cases.
        setup.tls = tls ? &certificate : nullptr;
        setup.throttle = throttle;
        setup.cutShort = cutShort;
        peer = std::make_unique<test::FtpPeer>(root.path(), setup);
    }
    // Asks for the certificate even when the peer runs without TLS. Tests call this before
    // anything else and show the peer's own error text when it fails.
    bool ok() const { return certificate.ok() && peer->ok(); }
    void put(const QString& path, const QByteArray& bytes) const
    {
        // The path is relative to the served root, with missing folders made on the way. An
        // existing file is overwritten, which lets a test change one file of a release after
        // putRelease().
        const QString target = root.filePath(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile f(target);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
};

// Instalacja.dat naming an update server.
void pointAt(const test::ProgramFolder& folder, const Installation& server, const QString& caFile = QString())
{
    // Loads the settings first and changes single keys, so that whatever else the file holds is
    // written back unchanged.
    Installation inst = Installation::load(folder.file(QStringLiteral("Instalacja.dat")));
    for (const char* key : {"ftp_host", "ftp_port", "ftp_user", "ftp_password", "ftp_tls"})
        inst.set(QLatin1String(key), server.value(QLatin1String(key)));
    // An empty path leaves the key as it was, so a server with a self-made certificate stays
    // unknown to the client.
    if (!caFile.isEmpty())
        inst.set(QStringLiteral("ftp_ca_file"), caFile);
    folder.writeInstallation(inst);
}

// With trusted set to false the client is not told of the certificate, and a TLS connection has to
// fail on verification. The row "untrusted certificate" uses this.
void pointAt(const test::ProgramFolder& folder, const Server& server, bool trusted = true)
{
    pointAt(folder, server.peer->installation(), trusted ? server.certificate.certFile() : QString());
}

// The release 477 of the main program on the server: a program, a library of some size, help
// pages, and names that must never be asked for.
QHash<QString, QByteArray> putRelease(const Server& server)
{
    QByteArray library;
    // Builds about 235 kB of text that is the same on every run: 0, 7919, 15838 and so on,
    // wrapping at 100003, so that the fourteenth number is 2944. As no stretch repeats, a lost or
    // doubled block would change the comparison. The largest product, 39999 times 7919, still fits
    // an int.
    for (int i = 0; i < 40000; ++i)
        library += QByteArray::number(i * 7919 % 100003) + ' ';
    const QHash<QString, QByteArray> files{{"Ardeno_R", readAll(QStringLiteral("/bin/true"))},
                                           {"biblioteka.dll", library},
                                           {"index.htm", "<html>nowa pomoc</html>"},
                                           {"LOGO.JPG", "new picture"}};
    for (auto it = files.begin(); it != files.end(); ++it)
        server.put("vorn_werdan/" + it.key(), it.value());
    // This is where "../x" would lead from the release folder, so a client that asked for it would
    // really get a file.
    server.put("x", "outside the release folder");
    // Seven names, of which four are plain file names with a file behind them. The caption of a
    // run over this list counts all seven.
    server.put("vorn_werdan/vorn_update.dat",
               listOf("477", {"a/b", "../x", "Ardeno_R", "biblioteka.dll", "index.htm", "LOGO.JPG", ".."}));
    return files;
}

// A data column "budget" with one row for each build of the updater.
void addBothBuilds(const char* mainRow, const char* budgetRow)
{
    QTest::addColumn<bool>("budget");
    QTest::newRow(mainRow) << false;
    QTest::newRow(budgetRow) << true;
}

// Turns the "budget" column of a data row into the profile under test. The two builds differ,
// among other things, in their command line: folder and build number for the main program, build
// number and start parameter for the budget module.
const Profile& profileOf(bool budget)
{
    return budget ? updater::budgetModuleUpdater() : updater::mainProgramUpdater();
}

} // namespace

// Qt Test runs each private slot as a test. Where a slot with the same name plus "_data" exists,
// it runs first and the test is then repeated for each of its rows, with QFETCH reading the
// columns by name.
class UpdaterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the value holds for the whole run and for the processes
    // started from it.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }

    // ---- the list file ----

    void firstLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("build");
        // The enum travels as an int, which a failed comparison can print.
        QTest::addColumn<int>("offer");
        using O = updatelist::Offer;
        QTest::newRow("newer") << QByteArray("477\r\nA.exe\r\n") << 476 << int(O::Newer);
        QTest::newRow("equal") << QByteArray("476\n") << 476 << int(O::NoUpdate);
        QTest::newRow("older") << QByteArray("475") << 476 << int(O::NoUpdate);
        QTest::newRow("BRAK") << QByteArray("BRAK\r\n") << 0 << int(O::NoUpdate);
        QTest::newRow("empty file") << QByteArray() << 476 << int(O::Empty);
        QTest::newRow("letters") << QByteArray("abc\r\n") << 476 << int(O::NotANumber);
        QTest::newRow("lower-case brak is no number") << QByteArray("brak") << 476 << int(O::NotANumber);
    }
    void firstLine()
    {
        // Gets the whole file, not a line cut out beforehand; the row "newer" has a file name
        // after the number.
        QFETCH(QByteArray, bytes);
        QFETCH(int, build);
        QFETCH(int, offer);
        QCOMPARE(int(updatelist::firstLine(bytes, build)), offer);
    }

    void readList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("build");
        QTest::addColumn<bool>("noUpdate");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("error");
        // Names are taken as they stand: the blanks around " b.htm " are kept, and the last line
        // counts without a line end.
        QTest::newRow("CR LF and lone LF, names as read")
            << QByteArray("10\r\nA.exe\n b.htm \r\nLOGO.JPG") << 9 << false
            << QStringList{"A.exe", " b.htm ", "LOGO.JPG"} << false;
        QTest::newRow("equal build") << QByteArray("10\r\nA.exe\r\n") << 10 << true << QStringList{} << false;
        // The names before BRAK are still returned, here A.exe, together with noUpdate. A caller
        // must look at noUpdate before it uses the names.
        QTest::newRow("BRAK on line 3") << QByteArray("10\r\nA.exe\r\nBRAK\r\nB.exe\r\n") << 1 << true
                                         << QStringList{"A.exe"} << false;
        // Only the exact word ends the list. With a blank behind it the line is an ordinary name,
        // which follows from names not being trimmed.
        QTest::newRow("BRAK with a blank is a name") << QByteArray("10\r\nBRAK \r\n") << 1 << false
                                                      << QStringList{"BRAK "} << false;
        // Neither an update refusal nor an error: the window treats it as a release of zero files,
        // as emptyListInstallsNothingAndRestarts() shows.
        QTest::newRow("empty file") << QByteArray() << 5 << false << QStringList{} << false;
        // The line end after the number does not count as an empty name.
        QTest::newRow("only line 1") << QByteArray("11\r\n") << 5 << false << QStringList{} << false;
        QTest::newRow("no number") << QByteArray("x1\r\nA.exe\r\n") << 5 << false << QStringList{} << true;
        // A missing build number on the command line becomes 0, and since 1 is greater than 0 such
        // a program is offered even the first release.
        QTest::newRow("build 0 takes any release") << QByteArray("1\nA.exe") << 0 << false << QStringList{"A.exe"}
                                                    << false;
    }
    void readList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, build);
        QFETCH(bool, noUpdate);
        QFETCH(QStringList, names);
        QFETCH(bool, error);
        const updatelist::Reading r = updatelist::read(bytes, build);
        QCOMPARE(r.noUpdate, noUpdate);
        QCOMPARE(r.names, names);
        // Only the presence of an error is compared here; its wording is checked through the
        // window in failedRunKeepsTheOldReleaseAndEnds().
        QCOMPARE(!r.error.isEmpty(), error);
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("help");
        // The first flag says whether the name may be requested and written at all, the second
        // whether the file goes to the help folder. Help files are those ending in .htm, .html or
        // .jpg in either case; .jpeg is not among them, and the ending has to be the last one, so
        // a.htm.bak goes to the program folder.
        QTest::newRow("program") << "Ardeno_R" << true << false;
        QTest::newRow("library") << "biblioteka.dll" << true << false;
        QTest::newRow("page") << "index.htm" << true << true;
        QTest::newRow("page html") << "Baza.HTML" << true << true;
        QTest::newRow("picture in capitals") << "LOGO.JPG" << true << true;
        QTest::newRow("jpeg is not a help file") << "foto.jpeg" << true << false;
        QTest::newRow("htm inside the name") << "a.htm.bak" << true << false;
        QTest::newRow("hidden name") << ".profile" << true << false;
        QTest::newRow("slash") << "a/b" << false << false;
        QTest::newRow("backslash") << "a\\b" << false << false;
        // A colon is refused as well, because on Windows "c:x" names a file on another drive even
        // without a slash.
        QTest::newRow("drive") << "c:x" << false << false;
        QTest::newRow("current") << "." << false << false;
        QTest::newRow("parent") << ".." << false << false;
        QTest::newRow("parent step") << "../x" << false << false;
        QTest::newRow("absolute") << "/etc/passwd" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QFETCH(bool, help);
        QCOMPARE(updatelist::isPlainFileName(name), plain);
        // For a refused name the help folder is never decided, so the third column of those rows
        // has no effect.
        if (plain)
            QCOMPARE(updatelist::belongsInHelp(name), help);
    }

    // ---- the install ----

    void installReplacesEveryFileByteForByte()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        FakeFetcher server;
        // /bin/true differs from the old copy of sleep and exits at once with 0, so the replaced
        // program can be run as a check.
        const QByteArray program = readAll(QStringLiteral("/bin/true"));
        server.files = {{"/s/Ardeno_R", program},
                        {"/s/biblioteka.dll", "new library"},
                        {"/s/index.htm", "new help"},
                        {"/s/LOGO.JPG", "new picture"},
                        {"/s/nowy.dat", "new file"}};
        std::atomic_bool stop{false};
        QStringList statuses;
        updater::InstallEvents events;
        events.status = [&](const QString& t) { statuses << t; };
        const QStringList names{"Ardeno_R", "biblioteka.dll", "index.htm", "LOGO.JPG", "nowy.dat"};
        // The three folders are the one on the server, the one for programs and the one for help
        // pages. Each ends in a slash, since the name is put directly behind it.
        const updater::InstallResult r = updater::install(
            server, names, {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop, events);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(readAll(inst.folder.file("Ardeno_R")), program);
        QCOMPARE(readAll(inst.folder.file("biblioteka.dll")), QByteArray("new library"));
        QCOMPARE(readAll(inst.folder.file("Help/index.htm")), QByteArray("new help"));
        QCOMPARE(readAll(inst.folder.file("Help/LOGO.JPG")), QByteArray("new picture"));
        QCOMPARE(readAll(inst.folder.file("nowy.dat")), QByteArray("new file"));
        // A help file must go to the help folder only, with no second copy next to the program.
        QVERIFY(!QFile::exists(inst.folder.file("LOGO.JPG")));
        QVERIFY(leftovers(inst.folder.path()).isEmpty());
        // The replaced program can still be run.
        QVERIFY(QFileInfo(inst.folder.file("Ardeno_R")).isExecutable());
        // An exit code of 0 shows that the file arrived whole and kept its execute permission,
        // which a download written to a new file does not have by itself.
        QCOMPARE(QProcess::execute(inst.folder.file("Ardeno_R"), {}), 0);
        // The count is the first text reported, ahead of any download.
        QCOMPARE(statuses.first(), QStringLiteral("Nowych aktualizacjia: 5"));
        // Sizes are shown in whole kB, rounded down: the 11 bytes of "new library" give 0.
        QVERIFY(statuses.contains(QStringLiteral("Ściągam: biblioteka.dll [Rozmiar: 0 kB]")));
    }

    // The size the server gives before each download is announced, also when the transfer itself
    // reports no total; without either the file is announced at its first total.
    void eachDownloadIsAnnouncedWithTheServersSize_data()
    {
        // toldSizes lets the fake server answer a question for the size before the transfer;
        // silentTotals makes the transfer report no total. The four rows are the four
        // combinations, and only the one with neither source has no announcement.
        QTest::addColumn<bool>("toldSizes");
        QTest::addColumn<bool>("silentTotals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("told, silent transfer") << true << true << QStringLiteral("Ściągam: duzy.dat [Rozmiar: 3 kB]");
        QTest::newRow("told, transfer totals") << true << false << QStringLiteral("Ściągam: duzy.dat [Rozmiar: 3 kB]");
        QTest::newRow("only the transfer's total") << false << false << QStringLiteral("Ściągam: duzy.dat [Rozmiar: 3 kB]");
        QTest::newRow("neither") << false << true << QString();
    }

    void eachDownloadIsAnnouncedWithTheServersSize()
    {
        QFETCH(bool, toldSizes);
        QFETCH(bool, silentTotals);
        QFETCH(QString, expected);
        Installed inst(QStringLiteral("Ardeno_R"));
        FakeFetcher server;
        // 3172 bytes, which divided by 1024 and rounded down are the 3 kB of the expected text.
        server.files.insert(QStringLiteral("/s/duzy.dat"), QByteArray(3 * 1024 + 100, 'x'));
        server.toldSizes = toldSizes;
        server.silentTotals = silentTotals;
        std::atomic_bool stop{false};
        QStringList statuses;
        QList<qint64> starts;
        updater::InstallEvents events;
        events.status = [&](const QString& t) { statuses << t; };
        events.fileStarts = [&](qint64 size) { starts << size; };
        const updater::InstallResult r = updater::install(
            server, {QStringLiteral("duzy.dat")}, {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop, events);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        const QStringList announced = statuses.filter(QStringLiteral("Ściągam: "));
        // The whole filtered list is compared, so a file announced twice, once for each source of
        // its size, would fail as well.
        QCOMPARE(announced, expected.isEmpty() ? QStringList() : QStringList{expected});
        // Only the last reported size counts, as a size of 0 may come first while it is still
        // unknown. With neither source it stays 0 to the end.
        QCOMPARE(starts.last(), expected.isEmpty() ? qint64(0) : qint64(3 * 1024 + 100));
    }

    void namesThatAreNoPlainFileNamesAreNeverRequested()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        // A neighbour of the program folder: its path begins with the same text, so a comparison
        // of path beginnings alone would take it for something inside.
        const QString outside = inst.folder.path() + "_outside";
        FakeFetcher server;
        const QStringList bad{"a/b", "a\\b", "c:x", ".", "..", "../x", inst.folder.path() + "_outside/y"};
        // Each refused name does exist on the server. A request for one would succeed and leave
        // traces, instead of failing for want of a file.
        for (const QString& n : bad)
            server.files.insert("/s/" + n, "attack");
        server.files.insert("/s/ok.dat", "ok");
        std::atomic_bool stop{false};
        const auto before = snapshot(inst.folder.path());
        const QString parentX = inst.folder.path() + "/../x";
        // The parent is the shared temporary folder, where a file named x may already lie. The
        // test therefore compares before and after and does not demand that it be absent.
        const bool parentXBefore = QFile::exists(parentX);
        const updater::InstallResult r = updater::install(
            server, QStringList(bad) << "ok.dat", {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop);
        // Refused names are skipped without an error, and the plain name behind them is still
        // installed.
        QVERIFY(r.error.isEmpty());
        QCOMPARE(server.requests(), QStringList{"/s/ok.dat"});
        auto after = snapshot(inst.folder.path());
        // take() also removes the entry, so what remains has to equal the old folder exactly.
        QCOMPARE(after.take("ok.dat"), QByteArray("ok"));
        QCOMPARE(after, before);
        QCOMPARE(QFile::exists(parentX), parentXBefore);
        QVERIFY(!QFileInfo::exists(outside));
    }

    void failureLeavesEveryOldFile_data()
    {
        // Each row breaks one file of a list of three, the first of which always arrives. Old
        // files must therefore stay in place until every download has succeeded, not just until
        // their own has.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("trouble");
        QTest::addColumn<bool>("toldSizes");
        QTest::addColumn<bool>("silentTotals");
        QTest::addColumn<QString>("error");
        const int none = int(FakeFetcher::Trouble::None);
        const int breaks = int(FakeFetcher::Trouble::Error);
        const int cut = int(FakeFetcher::Trouble::CutShort);
        QTest::newRow("transfer breaks") << "index.htm" << breaks << false << false << "Połączenie zerwane";
        QTest::newRow("arrives short") << "index.htm" << cut << false << false
                                       << "Plik index.htm nie został pobrany w całości";
        // Only the size the server told shows the file short.
        QTest::newRow("arrives short, size told, no total")
            << "index.htm" << cut << true << true << "Plik index.htm nie został pobrany w całości";
        // No trouble is needed here: the file is simply not in the server's table, so it fails on
        // its own.
        QTest::newRow("missing on the server") << "brak.dll" << none << false << false
                                               << "Brak pliku na serwerze: /s/brak.dll";
        // A file of zero bytes counts as a failure, since an empty library or program would be
        // worse than the old one.
        QTest::newRow("empty on the server") << "pusty.dll" << none << false << false
                                             << "Plik pusty.dll jest pusty lub brak go na serwerze aktualizacji";
        QTest::newRow("last file breaks") << "LOGO.JPG" << breaks << false << false << "Połączenie zerwane";
    }
    void failureLeavesEveryOldFile()
    {
        QFETCH(QString, name);
        QFETCH(int, trouble);
        QFETCH(bool, toldSizes);
        QFETCH(bool, silentTotals);
        QFETCH(QString, error);
        Installed inst(QStringLiteral("Ardeno_R"));
        FakeFetcher server;
        server.toldSizes = toldSizes;
        server.silentTotals = silentTotals;
        server.files = {{"/s/biblioteka.dll", "new library"},
                        {"/s/index.htm", "new help"},
                        {"/s/pusty.dll", ""},
                        {"/s/LOGO.JPG", "new picture"}};
        // Names the failing file in every row, also where trouble is None, because the last check
        // compares the final request with it.
        server.troubleOn = "/s/" + name;
        server.trouble = FakeFetcher::Trouble(trouble);
        const auto before = snapshot(inst.folder.path());
        std::atomic_bool stop{false};
        // In the row "last file breaks" LOGO.JPG stands in the list twice; the run ends at the
        // first of them.
        const updater::InstallResult r = updater::install(
            server, {"biblioteka.dll", name, "LOGO.JPG"}, {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop);
        QCOMPARE(r.error, error);
        QVERIFY(!r.cancelled);
        QVERIFY(r.installed.isEmpty());
        // The folder is compared with hidden and temporary files included, so partly downloaded
        // files must be gone too, not just left unused.
        QCOMPARE(snapshot(inst.folder.path()), before);
        // Nothing after the failing file was asked for.
        QCOMPARE(server.requests().last(), server.troubleOn);
    }

    void failureWhilePuttingInPlaceRestoresWhatWasPut()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        QDir(inst.folder.path()).mkpath("Szablony"); // a folder where the list names a file
        FakeFetcher server;
        // All three downloads succeed and the trouble comes only when the third is put in place.
        // By then one old file may have been replaced and one new file added: the first has to get
        // its old bytes back, the second has to be removed again.
        server.files = {{"/s/biblioteka.dll", "new library"}, {"/s/nowy.dat", "new"}, {"/s/Szablony", "not a folder"}};
        const auto before = snapshot(inst.folder.path());
        std::atomic_bool stop{false};
        const updater::InstallResult r = updater::install(server, {"biblioteka.dll", "nowy.dat", "Szablony"},
                                                          {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(snapshot(inst.folder.path()), before);
        // The snapshot lists files only, so the loss of this empty folder has to be looked for
        // separately.
        QVERIFY(QFileInfo(inst.folder.file("Szablony")).isDir());
    }

    void missingHelpFolderIsAFailure()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        // Done before the snapshot, so the comparison at the end also proves that the installer
        // put no files into a folder it made itself.
        QDir(inst.folder.file("Help")).removeRecursively();
        FakeFetcher server;
        server.files = {{"/s/biblioteka.dll", "new library"}, {"/s/index.htm", "new help"}};
        const auto before = snapshot(inst.folder.path());
        std::atomic_bool stop{false};
        const updater::InstallResult r = updater::install(server, {"biblioteka.dll", "index.htm"},
                                                          {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop);
        // The message gives the full path of the target, not just the name from the list, so the
        // user can see which folder refuses the file.
        QCOMPARE(r.error, QStringLiteral("Nie można zapisać pliku %1").arg(inst.prefix() + "Help/index.htm"));
        QCOMPARE(snapshot(inst.folder.path()), before);
    }

    void stopDuringATransferRestoresEverything()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        FakeFetcher server;
        server.files = {{"/s/biblioteka.dll", "new library"}, {"/s/index.htm", "new help"}};
        server.troubleOn = "/s/index.htm";
        server.trouble = FakeFetcher::Trouble::Hang;
        const auto before = snapshot(inst.folder.path());
        std::atomic_bool stop{false};
        updater::InstallResult r;
        // install() returns only when it is done, so it runs in a thread of its own while this one
        // sets the stop flag.
        QThread* t = QThread::create([&] {
            r = updater::install(server, {"biblioteka.dll", "index.htm"}, {"/s/", inst.prefix(), inst.prefix() + "Help/"},
                                 stop);
        });
        t->start();
        // The second request is the one that hangs. Waiting for it makes sure that the first file
        // has been downloaded and that the stop arrives in the middle of a transfer.
        QTRY_COMPARE(server.requests().size(), 2);
        stop = true;
        // The thread has to be finished before r is read, as install() writes its result there.
        QVERIFY(t->wait(5000));
        delete t;
        // A stop has its own flag in the result, which lets a caller tell it from an error; the
        // failure tests above check that the flag is not set for errors.
        QVERIFY(r.cancelled);
        QCOMPARE(snapshot(inst.folder.path()), before);
    }
    // ---- the window ----

    void withoutArgumentsNothingCanRun_data()
    {
        QTest::addColumn<bool>("budget");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("VORN_Update") << false << QStringList{};
        QTest::newRow("VORNB_Update") << true << QStringList{};
        // An empty folder name is refused although the build number is good, and a build that is
        // no number is refused although the folder is good. No argument at all is refused as well,
        // unlike a missing build, which commandLine_data() shows to be allowed for the main
        // program.
        QTest::newRow("VORN_Update, empty folder") << false << QStringList{"", "476"};
        QTest::newRow("VORN_Update, build no number") << false << QStringList{"/opt/ardeno/", "x1"};
        QTest::newRow("VORNB_Update, build no number") << true << QStringList{"abc", "12"};
    }
    void withoutArgumentsNothingCanRun()
    {
        QFETCH(bool, budget);
        QFETCH(QStringList, args);
        const Profile& profile = budget ? updater::budgetModuleUpdater() : updater::mainProgramUpdater();
        // The profile names the target's image; the base name without its last extension is what
        // the file is called in the test folder.
        Installed inst(QFileInfo(profile.targetImage).completeBaseName());
        test::ShellRecorder shell;
        Run run(profile, args, release(profile, "477\r\nbiblioteka.dll\r\n", {{"biblioteka.dll", "new"}}));
        QCOMPARE(run.status(), QStringLiteral("Błędny parametr. Aktualizacja niemożliwa!"));
        QVERIFY(!run.get<QPushButton>("OK")->isEnabled());
        QVERIFY(run.get<QPushButton>("Anuluj")->isEnabled());
        // Calls the handler directly, past the disabled button, to show that the handler itself
        // refuses to run as well.
        run.form->OKClick();
        QVERIFY(!run.form->isRunning());
        run.press("Anuluj");
        QVERIFY(run.form->hasEnded());
        // Closing after a refused command line starts nothing. In other tests Anuluj starts the
        // target again, but here the updater has not been told properly which one it belongs to.
        QVERIFY(shell.calls().isEmpty());
        QVERIFY(static_cast<FakeFetcher*>(run.server.get())->requests().isEmpty());
        QCOMPARE(readAll(inst.folder.file("biblioteka.dll")), QByteArray("old library"));
    }

    void commandLine_data()
    {
        QTest::addColumn<bool>("budget");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("parameter");
        QTest::newRow("main program") << false << QStringList{"/opt/ardeno/", "1739"}
                                      << "Ardeno Werdan - Update [1739]" << 1739 << "/opt/ardeno/" << "";
        // Without a build the comparison uses 0 while the caption shows 1. The two differ on
        // purpose of this check, so neither may be derived from the other.
        QTest::newRow("main program, no build") << false << QStringList{"/opt/ardeno/"}
                                                << "Ardeno Werdan - Update [1]" << 0 << "/opt/ardeno/" << "";
        QTest::newRow("main program, blank build") << false << QStringList{"/opt/ardeno/", " "}
                                                   << "Ardeno Werdan - Update [1]" << 0 << "/opt/ardeno/" << "";
        // Both arguments are trimmed. The budget module is not told a folder and uses the one it
        // runs from, which is known only when the test has made it.
        QTest::newRow("budget module") << true << QStringList{" 476 ", " 12 "} << "Ardeno Budżet - Update [476]"
                                       << 476 << "<own>" << "12";
    }
    void commandLine()
    {
        QFETCH(bool, budget);
        QFETCH(QStringList, args);
        QFETCH(QString, caption);
        QFETCH(int, build);
        QFETCH(QString, folder);
        QFETCH(QString, parameter);
        test::ProgramFolder own;
        // Fills in the real path, with the slash that the form is expected to add.
        if (folder == QLatin1String("<own>"))
            folder = own.path() + QLatin1Char('/');
        const Profile& profile = budget ? updater::budgetModuleUpdater() : updater::mainProgramUpdater();
        Run run(profile, args, std::make_unique<FakeFetcher>());
        QCOMPARE(run.form->windowTitle(), caption);
        QCOMPARE(run.form->wersja_programu, build);
        QCOMPARE(run.form->folder_programu, folder);
        QCOMPARE(run.form->folder_pomocy, folder + QStringLiteral("Help/"));
        QCOMPARE(run.form->parametr_startu, parameter);
        QCOMPARE(run.status(), QStringLiteral("Oczekiwanie..."));
        QCOMPARE(run.get<QLabel>("Label1")->text(), profile.title);
        // isVisibleTo() tells whether the group would show if the window did; isVisible() would be
        // false for both builds, as the window is not shown in this test.
        QCOMPARE(run.get<QWidget>("GroupBox1")->isVisibleTo(run.form.get()), !budget);
        // The designed size is a minimum: where the platform's font needs more room in either
        // direction, the window grows to its size hint in that direction.
        QCOMPARE(run.form->size(), profile.clientArea.expandedTo(run.form->minimumSizeHint()));
    }

    // Waiting for OK, and refusing a command line it cannot run: every text whole in this
    // platform's font, nothing drawn over another, the buttons in sight.
    void windowFitsWithItsButtonsInSight_data()
    {
        QTest::addColumn<bool>("budget");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("status");
        const QString waiting = QStringLiteral("Oczekiwanie...");
        const QString refused = QStringLiteral("Błędny parametr. Aktualizacja niemożliwa!");
        QTest::newRow("main program") << false << QStringList{"/opt/ardeno/", "1739"} << waiting;
        QTest::newRow("budget module") << true << QStringList{"476", "12"} << waiting;
        QTest::newRow("main program, no arguments") << false << QStringList{} << refused;
        QTest::newRow("budget module, no arguments") << true << QStringList{} << refused;
    }
    void windowFitsWithItsButtonsInSight()
    {
        QFETCH(bool, budget);
        QFETCH(QStringList, args);
        QFETCH(QString, status);
        const Profile& profile = profileOf(budget);
        Run run(profile, args, std::make_unique<FakeFetcher>());
        // The layout is final and the fonts are measured only once the window is on the screen, so
        // the checks wait until it is exposed.
        run.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(run.form.get()));
        QCOMPARE(run.status(), status);
        const QStringList problems = test::fitProblems(run.form.get());
        // Saved before the check, so that pictures exist when the check fails. The row's tag in
        // the name keeps the four rows apart.
        test::saveGrabs(run.form.get(), QStringLiteral("update_") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(run.get<QPushButton>("OK")->isVisible());
        QVERIFY(run.get<QPushButton>("Anuluj")->isVisible());
    }

    void upToDateStopsTheTargetUntilAnuluj_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("line 1 equal to the build") << QByteArray("476\r\nbiblioteka.dll\r\n");
        QTest::newRow("BRAK") << QByteArray("BRAK\r\n");
        // The number alone would offer an update, and a name stands before BRAK; still nothing may
        // be fetched.
        QTest::newRow("BRAK on line 3") << QByteArray("477\r\nbiblioteka.dll\r\nBRAK\r\nindex.htm\r\n");
    }
    void upToDateStopsTheTargetUntilAnuluj()
    {
        QFETCH(QByteArray, list);
        const Profile& profile = updater::mainProgramUpdater();
        Installed inst(QStringLiteral("Ardeno_R"));
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        // The release does hold the files named in the lists, so a wrong request would succeed and
        // change the folder.
        Run run(profile, {inst.prefix(), "476"},
                release(profile, list, {{"biblioteka.dll", "new"}, {"index.htm", "new"}}));
        const auto before = snapshot(inst.folder.path());
        run.press("OK");
        QTRY_VERIFY(run.settled());
        QCOMPARE(run.status(), QStringLiteral("Brak nowych aktualizacji..."));
        // The target is stopped even though there turns out to be nothing to install. It stays
        // stopped until the user presses Anuluj, which is why a run without news does not end by
        // itself.
        QVERIFY(inst.targetStopped());
        // The list is the only thing asked for.
        QCOMPARE(static_cast<FakeFetcher*>(run.server.get())->requests(), QStringList{profile.listFile});
        QCOMPARE(snapshot(inst.folder.path()), before);
        // The path is cleared once the run is over; the unchanged snapshot above shows that the
        // copy itself is gone too.
        QVERIFY(run.form->listCopyPath().isEmpty());
        QVERIFY(shell.calls().isEmpty());
        QVERIFY(messages.isEmpty());
        // OK stays disabled after the answer, so one window makes one run.
        QVERIFY(!run.get<QPushButton>("OK")->isEnabled());
        QVERIFY(run.get<QPushButton>("Anuluj")->isEnabled());
        QCOMPARE(run.log(), QStringLiteral("Nawiązywanie połączenia z serwerem...\nPołączono do serwera z powodzeniem\n"
                                           "Odczyt danych plików do aktualizacji\nZakończono odczyt plików\n"
                                           "Brak nowych aktualizacji"));
        // Checked before the click below, to show that it is Anuluj that ends the form and starts
        // the target.
        QVERIFY(!run.form->hasEnded());

        run.press("Anuluj");
        QVERIFY(run.form->hasEnded());
        QVERIFY(restarted(shell, inst.program));
    }

    void newerReleaseIsInstalledAndTheTargetRestarted_data()
    {
        QTest::addColumn<bool>("budget");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("restartArgs");
        // The captions of the two builds differ in punctuation. Both count five names, the refused
        // "../x" among them, although only four files are installed.
        QTest::newRow("VORN_Update") << false << "Ardeno - Aktualizacja [Plików: 5]" << QStringList{};
        QTest::newRow("VORNB_Update") << true << "Ardeno: Aktualizacja [Plików: 5]" << QStringList{"12"};
    }
    void newerReleaseIsInstalledAndTheTargetRestarted()
    {
        QFETCH(bool, budget);
        QFETCH(QString, caption);
        QFETCH(QStringList, restartArgs);
        const Profile& profile = budget ? updater::budgetModuleUpdater() : updater::mainProgramUpdater();
        const QString image = QFileInfo(profile.targetImage).completeBaseName();
        Installed inst(image);
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        const QByteArray program = readAll(QStringLiteral("/bin/true"));
        // The same build number stands second for the main program and first for the budget
        // module, whose second argument goes back to the target when it is started again.
        const QStringList args = budget ? QStringList{"476", "12"} : QStringList{inst.prefix(), "476"};
        Run run(profile, args,
                release(profile, listOf("477", {image, "biblioteka.dll", "index.htm", "LOGO.JPG", "../x"}),
                        {{image, program}, {"biblioteka.dll", "new library"}, {"index.htm", "new help"},
                         {"LOGO.JPG", "new picture"}, {"../x", "attack"}}));
        QStringList captions;
        run.press("OK");
        QTRY_VERIFY(run.settled());
        QVERIFY(messages.isEmpty());
        // An installed release ends the form without a further click, unlike an answer without
        // news.
        QVERIFY(run.form->hasEnded());
        QCOMPARE(run.form->windowTitle(), caption);
        QVERIFY(inst.targetStopped());
        QCOMPARE(readAll(inst.program), program);
        QCOMPARE(readAll(inst.folder.file("biblioteka.dll")), QByteArray("new library"));
        QCOMPARE(readAll(inst.folder.file("Help/index.htm")), QByteArray("new help"));
        QCOMPARE(readAll(inst.folder.file("Help/LOGO.JPG")), QByteArray("new picture"));
        // LOGO.JPG arrived as a file of its own beside logo.jpg: names are written as the list
        // spells them, with no search for an old file in another case.
        QCOMPARE(readAll(inst.folder.file("Help/logo.jpg")), QByteArray("old picture"));
        QVERIFY(leftovers(inst.folder.path()).isEmpty());
        // The file exists in the fake server's table, so its absence from the requests shows that
        // the name was refused and not just missing.
        QVERIFY(!static_cast<FakeFetcher*>(run.server.get())->requests().contains(profile.serverFolder + "../x"));
        // The budget module gets its parameter back and the main program is started without
        // arguments.
        QVERIFY(restarted(shell, inst.program, restartArgs));
        if (!budget)
            QVERIFY(run.log().endsWith(QStringLiteral("Zakończono odczyt plików\nŚciąganie aktualizacji")));
    }

    void emptyListInstallsNothingAndRestarts()
    {
        const Profile& profile = updater::mainProgramUpdater();
        Installed inst(QStringLiteral("Ardeno_R"));
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        Run run(profile, {inst.prefix(), "476"}, release(profile, QByteArray(), {}));
        const auto before = snapshot(inst.folder.path());
        run.press("OK");
        QTRY_VERIFY(run.form->hasEnded());
        // An empty list runs through the install step with zero names and ends like a success, so
        // the stopped target comes back by itself.
        QCOMPARE(run.form->windowTitle(), QStringLiteral("Ardeno - Aktualizacja [Plików: 0]"));
        QCOMPARE(run.status(), QStringLiteral("Nowych aktualizacjia: 0"));
        QCOMPARE(snapshot(inst.folder.path()), before);
        QVERIFY(inst.targetStopped());
        QVERIFY(restarted(shell, inst.program));
    }

    // The updater's folder refuses its copy of the update list: the message names that copy, and
    // nothing is stopped, fetched or started.
    void aListCopyThatCannotBeMadeIsNamed_data() { addBothBuilds("VORN_Update", "VORNB_Update"); }
    void aListCopyThatCannotBeMadeIsNamed()
    {
        QFETCH(bool, budget);
        const Profile& profile = profileOf(budget);
        const QString image = QFileInfo(profile.targetImage).completeBaseName();
        Installed inst(image);
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        const QStringList args = budget ? QStringList{"476", "12"} : QStringList{inst.prefix(), "476"};
        Run run(profile, args, release(profile, listOf("477", {"biblioteka.dll"}), {{"biblioteka.dll", "new library"}}));
        const auto before = snapshot(inst.folder.path());
        // The updater's own folder has gone by the time the user presses "Sprawdź...".
        QTemporaryDir parent;
        // The path lies inside a real temporary folder but is never made, so no file can be
        // created below it.
        const QString own = parent.filePath(QStringLiteral("usuniety"));
        const QByteArray home = qgetenv("ARDENO_HOME");
        qputenv("ARDENO_HOME", own.toUtf8());
        // The variable is shared by the whole test process, so it has to be put back even when a
        // failed check leaves the function early. The guard is declared after the program folder
        // and thus runs before that folder is destroyed.
        const auto restore = qScopeGuard([&] { qputenv("ARDENO_HOME", home); });
        run.press("OK");
        QTRY_VERIFY(run.form->hasEnded());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Błąd połączenia!"));
        const QString text = messages.last().text;
        // The copy is named tmp_, six letters or digits and .dat, as in tmp_Ab12Cd.dat. The path
        // is escaped because a dot or plus sign in it would otherwise act as part of the pattern.
        const QRegularExpression named(QStringLiteral("^Nie można zapisać pliku ") +
                                       QRegularExpression::escape(own + QStringLiteral("/tmp_")) +
                                       QStringLiteral("[A-Za-z0-9]{6}\\.dat$"));
        QVERIFY2(named.match(text).hasMatch(), qPrintable(text));
        // The updater must not make the missing folder to help itself.
        QVERIFY(!QFileInfo::exists(own));
        if (!budget)
            QVERIFY(run.log().endsWith(QStringLiteral("Błąd połączenia z serwerem: [") + text + "]"));
        QVERIFY(static_cast<FakeFetcher*>(run.server.get())->requests().isEmpty());
        QCOMPARE(snapshot(inst.folder.path()), before);
        // The copy is made before the target is stopped. This failure therefore leaves the user's
        // program running, unlike those in failedRunKeepsTheOldReleaseAndEnds(), where the target
        // has been stopped.
        QCOMPARE(inst.target.state(), QProcess::Running);
        QVERIFY(shell.calls().isEmpty());
    }

    void failedRunKeepsTheOldReleaseAndEnds_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("openError");
        QTest::addColumn<QString>("error");
        // The first file arrives and the second is not there, so the run fails with one download
        // already done.
        QTest::newRow("file missing") << listOf("477", {"biblioteka.dll", "brak.dll"}) << ""
                                      << "Brak pliku na serwerze: /vorn_werdan/brak.dll";
        // The text of the line is quoted in the message without its line end.
        QTest::newRow("line 1 no number") << QByteArray("x477\r\nbiblioteka.dll\r\n") << ""
                                          << "'x477' nie jest poprawną liczbą całkowitą";
        // The list is a good one here; the refusal comes earlier, when the connection is opened.
        QTest::newRow("log-on refused") << listOf("477", {"biblioteka.dll"}) << "Serwer odrzucił logowanie"
                                        << "Serwer odrzucił logowanie";
    }
    void failedRunKeepsTheOldReleaseAndEnds()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, openError);
        QFETCH(QString, error);
        const Profile& profile = updater::mainProgramUpdater();
        Installed inst(QStringLiteral("Ardeno_R"));
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        auto server = release(profile, list, {{"biblioteka.dll", "new library"}});
        // Set before the fetcher is handed over to Run, which keeps it only by its base type.
        server->openError = openError;
        Run run(profile, {inst.prefix(), "476"}, std::move(server));
        const auto before = snapshot(inst.folder.path());
        run.press("OK");
        QTRY_VERIFY(run.form->hasEnded());
        // One message for one failed run; a second box for the same fault would fail here.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Błąd połączenia!"));
        QCOMPARE(messages.last().text, error);
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY(run.log().endsWith(QStringLiteral("Błąd połączenia z serwerem: [") + error + "]"));
        QCOMPARE(snapshot(inst.folder.path()), before);
        QVERIFY(inst.targetStopped());
        // After a failure the target stays stopped and is not started again. Only a success or
        // Anuluj starts it.
        QVERIFY(shell.calls().isEmpty());
    }

    void anulujStopsARunningTransfer()
    {
        const Profile& profile = updater::mainProgramUpdater();
        Installed inst(QStringLiteral("Ardeno_R"));
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        auto server = release(profile, listOf("477", {"biblioteka.dll", "index.htm"}),
                              {{"biblioteka.dll", "new library"}, {"index.htm", QByteArray(4096, 'x')}});
        // The second file hangs, so at the time of the cancel one new file has been downloaded and
        // another is halfway.
        server->troubleOn = profile.serverFolder + "index.htm";
        server->trouble = FakeFetcher::Trouble::Hang;
        // Keeps access to the fake after ownership has moved into Run; Run holds it until the end
        // of the test, so the pointer stays valid.
        FakeFetcher* fake = server.get();
        Run run(profile, {inst.prefix(), "476"}, std::move(server));
        const auto before = snapshot(inst.folder.path());
        run.press("OK");
        QTRY_VERIFY(fake->requests().contains(profile.serverFolder + "index.htm"));
        // The 4096 bytes of the file give exactly 4 kB.
        QTRY_COMPARE(run.status(), QStringLiteral("Ściągam: index.htm [Rozmiar: 4 kB]"));
        // The window keeps answering while the transfer hangs.
        QTRY_COMPARE(run.get<QProgressBar>("Pasek")->value(), 2048);
        // 2048 of 4096 bytes have arrived at this point, and Anuluj must be usable in the middle
        // of a file.
        QVERIFY(run.get<QPushButton>("Anuluj")->isEnabled());
        run.press("Anuluj");
        QTRY_VERIFY(run.form->hasEnded());
        // A cancel is no error: it shows no message and starts the target again, where a broken
        // transfer shows one and starts nothing.
        QVERIFY(messages.isEmpty());
        QCOMPARE(snapshot(inst.folder.path()), before);
        QVERIFY(restarted(shell, inst.program));
    }

    void budgetModuleWithoutInternetOnlyCancels()
    {
        const Profile& profile = updater::budgetModuleUpdater();
        Installed inst(QStringLiteral("VORN_Budzet"));
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        Run run(profile, {"476", "12"}, release(profile, listOf("477", {"biblioteka.dll"}), {{"biblioteka.dll", "n"}}));
        // Overrides the answer that Run has set, before OK is pressed.
        run.form->net2 = [] { return false; };
        // The list copy of the other updater, running from the same folder, stays.
        inst.folder.writeFile("tmp_Ab12Cd.dat", "477\r\nArdeno_R\r\n");
        run.press("OK");
        // No waiting is needed: without a connection the form ends within the click itself.
        QVERIFY(run.form->hasEnded());
        QVERIFY(static_cast<FakeFetcher*>(run.server.get())->requests().isEmpty());
        QCOMPARE(readAll(inst.folder.file("tmp_Ab12Cd.dat")), QByteArray("477\r\nArdeno_R\r\n"));
        // The target was never stopped, as the check for a connection comes first; the start with
        // its parameter is requested all the same.
        QCOMPARE(inst.target.state(), QProcess::Running);
        QVERIFY(restarted(shell, inst.program, QStringList{"12"}));
    }
    // ---- against an FTP server ----

    void ftpReleaseIsInstalled_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("explicit TLS") << true;
        QTest::newRow("plain FTP") << false;
    }
    void ftpReleaseIsInstalled()
    {
        QFETCH(bool, tls);
        Server server(tls);
        QVERIFY2(server.ok(), qPrintable(server.peer->error()));
        const QHash<QString, QByteArray> files = putRelease(server);
        Installed inst(QStringLiteral("Ardeno_R"));
        // Has to be written before the form is used, because the form below gets no fetcher of the
        // test's and connects by these settings.
        pointAt(inst.folder, server);
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        // The same path that "../x" from the list would reach below the program folder. It lies in
        // a shared folder, so only a change counts.
        const QString parentX = inst.folder.path() + "/../x";
        const bool parentXBefore = QFile::exists(parentX);
        TForm1 form(updater::mainProgramUpdater(), {inst.prefix(), "476"});
        QTest::mouseClick(form.findChild<QPushButton*>("OK"), Qt::LeftButton);
        // Real transfers over a socket may take longer than the default wait of the test macros on
        // a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(form.hasEnded(), 20000);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join('\n')));
        QVERIFY(inst.targetStopped());
        // All seven listed names are counted, three of which are refused without a request.
        QCOMPARE(form.windowTitle(), QStringLiteral("Ardeno - Aktualizacja [Plików: 7]"));
        QCOMPARE(readAll(inst.program), files.value("Ardeno_R"));
        QCOMPARE(readAll(inst.folder.file("biblioteka.dll")), files.value("biblioteka.dll"));
        QCOMPARE(readAll(inst.folder.file("Help/index.htm")), files.value("index.htm"));
        QCOMPARE(readAll(inst.folder.file("Help/LOGO.JPG")), files.value("LOGO.JPG"));
        QCOMPARE(QFile::exists(parentX), parentXBefore);
        QVERIFY(!QFile::exists(inst.folder.file("x")));
        QVERIFY(leftovers(inst.folder.path()).isEmpty());
        QVERIFY(restarted(shell, inst.program));
        // The program put in place is the new one, and it runs.
        QCOMPARE(QProcess::execute(inst.program, {}), 0);
    }

    void ftpUpToDate()
    {
        Server server(true);
        QVERIFY2(server.ok(), qPrintable(server.peer->error()));
        putRelease(server);
        // Replaces the list that putRelease() has just written, so the order of the two calls
        // matters. 476 equals the installed build, and the release files stay there to be fetched
        // by mistake.
        server.put("vorn_werdan/vorn_update.dat", listOf("476", {"biblioteka.dll"}));
        Installed inst(QStringLiteral("Ardeno_R"));
        pointAt(inst.folder, server);
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        const auto before = snapshot(inst.folder.path());
        TForm1 form(updater::mainProgramUpdater(), {inst.prefix(), "476"});
        QTest::mouseClick(form.findChild<QPushButton*>("OK"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form.isRunning(), 20000);
        QCOMPARE(form.findChild<QLabel*>("Akcja")->text(), QStringLiteral("Brak nowych aktualizacji..."));
        QVERIFY(inst.targetStopped());
        QCOMPARE(snapshot(inst.folder.path()), before);
        QVERIFY(shell.calls().isEmpty());
        QTest::mouseClick(form.findChild<QPushButton*>("Anuluj"), Qt::LeftButton);
        QVERIFY(form.hasEnded());
        QVERIFY(restarted(shell, inst.program));
    }

    // VORN_Update and VORNB_Update started at once from one program folder, each fetching its own
    // release from the one server: neither reads nor removes the other's update list.
    void ftpBothUpdatersAtOnce()
    {
        Server server(false);
        QVERIFY2(server.ok(), qPrintable(server.peer->error()));
        // The file names and texts of the two releases have nothing in common, so a list read by
        // the wrong updater would show in the folder, in a message or in the file that is missing
        // at the end.
        const QHash<QString, QByteArray> mainRelease{{"Ardeno_R", readAll(QStringLiteral("/bin/true"))},
                                                     {"werdan.dll", "main program library 477"},
                                                     {"werdan.htm", "main program help 477"}};
        const QHash<QString, QByteArray> budgetRelease{{"VORN_Budzet", readAll(QStringLiteral("/bin/false"))},
                                                       {"budzet.dll", "budget module library 481"},
                                                       {"budzet.htm", "budget module help 481"}};
        // Each release goes into the folder of its own build on the one server.
        for (auto it = mainRelease.begin(); it != mainRelease.end(); ++it)
            server.put("vorn_werdan/" + it.key(), it.value());
        for (auto it = budgetRelease.begin(); it != budgetRelease.end(); ++it)
            server.put("vorn_budzet/" + it.key(), it.value());
        const QByteArray mainList = listOf("477", {"Ardeno_R", "werdan.dll", "werdan.htm"});
        const QByteArray budgetList = listOf("481", {"VORN_Budzet", "budzet.dll", "budzet.htm"});
        server.put("vorn_werdan/vorn_update.dat", mainList);
        server.put("vorn_budzet/vornb_update.dat", budgetList);

        // The main program and the budget module, both running from the one folder.
        Installed inst(QStringLiteral("Ardeno_R"));
        // The second target is made by hand, as Installed prepares only one program. Both lie in
        // one folder, which is what brings the two updaters' temporary files together.
        const QString budget = inst.folder.file(QStringLiteral("VORN_Budzet"));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), budget));
        QVERIFY(QFile::setPermissions(budget, QFile::permissions(QStringLiteral("/bin/sleep"))));
        pointAt(inst.folder, server);
        // Loaded again after pointAt(), so that the server settings written there are kept. These
        // forms are not made through Run, so net2 is not replaced, and the host to probe is set to
        // this machine.
        Installation settings = Installation::load(inst.folder.file(QStringLiteral("Instalacja.dat")));
        settings.set(QStringLiteral("probe_host"), QStringLiteral("localhost"));
        inst.folder.writeInstallation(settings);
        QVERIFY(inst.startTarget());
        QProcess budgetTarget;
        budgetTarget.start(budget, {QStringLiteral("60")});
        QVERIFY(budgetTarget.waitForStarted(5000));
        test::ShellRecorder shell;
        test::MessageRecorder messages;

        TForm1 mainUpdater(updater::mainProgramUpdater(), {inst.prefix(), "476"});
        TForm1 budgetUpdater(updater::budgetModuleUpdater(), {"476", "12"});
        QTest::mouseClick(mainUpdater.findChild<QPushButton*>("OK"), Qt::LeftButton);
        QTest::mouseClick(budgetUpdater.findChild<QPushButton*>("OK"), Qt::LeftButton);
        // Both clicks have returned and no event has been handled in between, so the two runs
        // really overlap.
        QVERIFY(mainUpdater.isRunning() && budgetUpdater.isRunning());
        // The copies lie in the same folder and can be kept apart only by their names.
        for (const TForm1* u : {&mainUpdater, &budgetUpdater})
            QCOMPARE(QFileInfo(u->listCopyPath()).absolutePath(), QFileInfo(inst.folder.path()).absoluteFilePath());
        QVERIFY(mainUpdater.listCopyPath() != budgetUpdater.listCopyPath());
        // Neither window reads its list until both lists have arrived: the order in which two
        // programs may well meet. Their thread waits here without running its events.
        const QDeadlineTimer arrival(30000);
        // Whole contents are compared, so a copy that is still being written does not count as
        // arrived. That the lists can arrive at all while this thread sleeps shows that the
        // transfers do not depend on it. If the time runs out, the checks below report the
        // failure.
        while (!(readAll(mainUpdater.listCopyPath()) == mainList && readAll(budgetUpdater.listCopyPath()) == budgetList)
               && !arrival.hasExpired())
            QThread::msleep(10);
        QTRY_VERIFY_WITH_TIMEOUT(mainUpdater.hasEnded() && budgetUpdater.hasEnded(), 30000);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join('\n')));
        QCOMPARE(mainUpdater.windowTitle(), QStringLiteral("Ardeno - Aktualizacja [Plików: 3]"));
        QCOMPARE(budgetUpdater.windowTitle(), QStringLiteral("Ardeno: Aktualizacja [Plików: 3]"));
        // Each updater has to stop its own target; the second is tested as in Installed, with the
        // state first.
        QVERIFY(inst.targetStopped());
        QVERIFY(budgetTarget.state() == QProcess::NotRunning || budgetTarget.waitForFinished(5000));
        QCOMPARE(readAll(inst.program), mainRelease.value("Ardeno_R"));
        QCOMPARE(readAll(inst.folder.file("werdan.dll")), mainRelease.value("werdan.dll"));
        QCOMPARE(readAll(inst.folder.file("Help/werdan.htm")), mainRelease.value("werdan.htm"));
        QCOMPARE(readAll(budget), budgetRelease.value("VORN_Budzet"));
        QCOMPARE(readAll(inst.folder.file("budzet.dll")), budgetRelease.value("budzet.dll"));
        QCOMPARE(readAll(inst.folder.file("Help/budzet.htm")), budgetRelease.value("budzet.htm"));
        QVERIFY2(leftovers(inst.folder.path()).isEmpty(), qPrintable(leftovers(inst.folder.path()).join(' ')));
        // Each restarts its own target.
        QCOMPARE(shell.calls().size(), 2);
        // restarted() demands a single call and cannot be used for two. Each call becomes one line
        // of text, and an empty argument list leaves a blank at its end, as in the expected value.
        QStringList started;
        for (const shell::Call& c : shell.calls())
            started << c.verb + ' ' + c.target + ' ' + c.arguments.join(',');
        // Either updater may finish first, so the order is made fixed. In the same folder Ardeno_R
        // sorts before VORN_Budzet.
        started.sort();
        QCOMPARE(started, (QStringList{"start " + inst.program + ' ', "start " + budget + " 12"}));
    }

    void ftpFailureKeepsTheOldRelease_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        // A lost connection and a short file give the same message, since both are noticed by the
        // bytes that are missing.
        QTest::newRow("server drops halfway") << "drop" << "Plik biblioteka.dll nie został pobrany w całości";
        QTest::newRow("file cut short") << "cut" << "Plik biblioteka.dll nie został pobrany w całości";
        // A list that is cut short has to be refused as a whole. Its first lines would read well,
        // and a run over them would install only part of a release.
        QTest::newRow("list cut short") << "list cut" << "Plik vorn_update.dat nie został pobrany w całości";
        QTest::newRow("missing file") << "missing"
                                      << "Nie ma takiego pliku na serwerze. (/vorn_werdan/LOGO.JPG)";
        QTest::newRow("silent peer") << "silent" << "Serwer nie odpowiedział w wyznaczonym czasie.";
        QTest::newRow("untrusted certificate") << "untrusted"
                                               << "Certyfikat serwera nie jest zaufany. Połączenie zostało przerwane.";
        QTest::newRow("wrong password") << "password" << "Serwer odrzucił logowanie";
    }
    void ftpFailureKeepsTheOldRelease()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        const bool drop = kind == QLatin1String("drop");
        // One of the two stays empty, depending on the kind; the silent peer takes connections but
        // has no files or account.
        std::unique_ptr<Server> server;
        std::unique_ptr<test::SilentPeer> silent;
        Installed inst(QStringLiteral("Ardeno_R"));
        if (kind == QLatin1String("silent")) {
            silent = std::make_unique<test::SilentPeer>();
            QVERIFY(silent->ok());
            // Only host, port and TLS are set. The peer never gets as far as asking for a user.
            Installation at;
            at.set("ftp_host", silent->host());
            at.set("ftp_port", QString::number(silent->port()));
            at.set("ftp_tls", "0");
            pointAt(inst.folder, at);
        } else {
            // Dropping halfway needs a transfer slow enough to be caught in the middle.
            const QStringList cut = kind == QLatin1String("cut")        ? QStringList{"biblioteka.dll"}
                                    : kind == QLatin1String("list cut") ? QStringList{"vorn_update.dat"}
                                                                        : QStringList{};
            // Runs with TLS except for the dropped transfer, which is plain and slowed down.
            server = std::make_unique<Server>(!drop, drop ? 50000 : 0, cut);
            QVERIFY2(server->ok(), qPrintable(server->peer->error()));
            putRelease(*server);
            // The file is removed but stays in the list, so the run fails at its last plain name,
            // with the other files already downloaded.
            if (kind == QLatin1String("missing"))
                QFile::remove(server->root.filePath("vorn_werdan/LOGO.JPG"));
            pointAt(inst.folder, *server, kind != QLatin1String("untrusted"));
        }
        QVERIFY(inst.startTarget());
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        const auto before = snapshot(inst.folder.path());
        // The endpoint is read from the same settings the program would use. The wrong password is
        // set only in this copy and not in Instalacja.dat.
        net::FtpEndpoint endpoint = net::FtpEndpoint::fromInstallation(
            Installation::load(inst.folder.file("Instalacja.dat")));
        if (kind == QLatin1String("password"))
            endpoint.password = QStringLiteral("zle");
        net::Options limits;
        // Only the silent peer is ended by the limit; every other row fails by what its server
        // does, which a loaded machine may slow (the throttled peer sends in bursts with pauses,
        // the wrong password is answered after a pause of the peer's own).
        limits.connectTimeoutMs = kind == QLatin1String("silent") ? 1500 : 20000;
        limits.transferTimeoutMs = limits.connectTimeoutMs;
        // Endpoint and limits are captured by value, so the factory can be called at any time
        // during the run.
        TForm1 form(updater::mainProgramUpdater(), {inst.prefix(), "476"},
                    [endpoint, limits] { return updater::serverFetcher(endpoint, limits); });
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form.findChild<QPushButton*>("OK"), Qt::LeftButton);
        if (drop) {
            auto* bar = form.findChild<QProgressBar*>("Pasek");
            // Waits until the library is named and the first bytes have been counted. Removing the
            // server earlier would test a failed connection and not a broken transfer.
            QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QLabel*>("Akcja")->text().startsWith("Ściągam: biblioteka.dll")
                                         && bar->value() > 0,
                                     20000);
            server->peer.reset();
        }
        QTRY_VERIFY_WITH_TIMEOUT(form.hasEnded(), 20000);
        // Fifteen seconds is less than the 20-second limit of the rows with a working server, so
        // none of them can have ended by running into it. The silent row has to end soon after its
        // 1.5 seconds.
        QVERIFY(clock.elapsed() < 15000);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Błąd połączenia!"));
        // Some messages go on with details after the expected text, so only the beginning is
        // compared; the incomplete files are checked in full below.
        QVERIFY2(messages.last().text.startsWith(error), qPrintable(messages.last().text));
        if (kind.contains(QLatin1String("cut")) || drop)
            QCOMPARE(messages.last().text, error);
        // The message also goes into the visible log, so the account's password must not appear in
        // it.
        QVERIFY(!messages.last().text.contains(test::FtpPeer::Setup().password));
        QVERIFY(form.findChild<QTextEdit*>("Memo1")->toPlainText().endsWith(
            "Błąd połączenia z serwerem: [" + messages.last().text + "]"));
        QCOMPARE(snapshot(inst.folder.path()), before);
        // In every row, even when no connection could be made, the target is already stopped and
        // then not started again.
        QVERIFY(inst.targetStopped());
        QVERIFY(shell.calls().isEmpty());
    }

    void ftpAnulujEndsAWaitForTheServer()
    {
        test::SilentPeer silent;
        QVERIFY(silent.ok());
        Installed inst(QStringLiteral("Ardeno_R"));
        Installation at;
        at.set("ftp_host", silent.host());
        at.set("ftp_port", QString::number(silent.port()));
        at.set("ftp_tls", "1");
        pointAt(inst.folder, at);
        test::ShellRecorder shell;
        const auto before = snapshot(inst.folder.path());
        TForm1 form(updater::mainProgramUpdater(), {inst.prefix(), "476"});
        // Connections are counted from here, so that one made before the click is not taken for
        // the form's own.
        const int taken = silent.connections();
        QTest::mouseClick(form.findChild<QPushButton*>("OK"), Qt::LeftButton);
        QTRY_COMPARE(form.findChild<QLabel*>("Akcja")->text(), QStringLiteral("Łączenie do serwera. Czekaj..."));
        // The status text alone could appear before the socket is open. The new connection proves
        // that the form is now waiting for an answer that does not come.
        QTRY_VERIFY_WITH_TIMEOUT(silent.connections() > taken, 20000);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form.findChild<QPushButton*>("Anuluj"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form.hasEnded(), 5000);
        // Measured from just before the click, so the end has to come from Anuluj breaking off the
        // wait at once.
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(snapshot(inst.folder.path()), before);
        // The target was never started in this test; a cancel asks for its start whether or not it
        // was running before.
        QVERIFY(restarted(shell, inst.program));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
