#include "platform/proc/proc.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"
#include "updater/Frm_Update.h"
#include "updater/installer.h"
#include "updater/updatelist.h"

#include "tests/updater/fakefetcher.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <memory>

using namespace vorn;
using updater::Profile;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every file under a folder, by its relative path, with its bytes.
QHash<QString, QByteArray> snapshot(const QString& folder)
{
    QHash<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return out;
}

QStringList leftovers(const QString& folder)
{
    QStringList out;
    const auto files = snapshot(folder).keys();
    for (const QString& f : files) {
        if (f.contains(QLatin1String(".part")) || f.contains(QLatin1String(".old")) || f.endsWith(QLatin1String("tmp.dat")))
            out << f;
    }
    return out;
}

// A program folder holding a release of the target: its program, a library and help pages, with a
// stand-in of the target running from it.
class Installed
{
public:
    explicit Installed(const QString& image)
    {
        QDir(folder.path()).mkpath(QStringLiteral("Help"));
        program = folder.file(image);
        QFile::copy(QStringLiteral("/bin/sleep"), program);
        QFile::setPermissions(program, QFile::permissions(QStringLiteral("/bin/sleep")));
        folder.writeFile(QStringLiteral("biblioteka.dll"), "old library");
        folder.writeFile(QStringLiteral("Help/index.htm"), "old help");
        folder.writeFile(QStringLiteral("Help/logo.jpg"), "old picture");
    }
    ~Installed()
    {
        if (target.state() != QProcess::NotRunning) {
            target.kill();
            target.waitForFinished(3000);
        }
    }

    bool startTarget()
    {
        target.start(program, {QStringLiteral("60")});
        return target.waitForStarted(5000);
    }
    bool targetStopped() { return target.state() == QProcess::NotRunning || target.waitForFinished(5000); }
    QString prefix() const { return folder.path() + QLatin1Char('/'); }

    test::ProgramFolder folder;
    QString program;
    QProcess target;
};

std::unique_ptr<FakeFetcher> release(const QString& serverFolder, const QByteArray& list,
                                     const QHash<QString, QByteArray>& files)
{
    auto f = std::make_unique<FakeFetcher>();
    f->files.insert(serverFolder + (serverFolder.contains(QLatin1String("budzet")) ? QStringLiteral("vornb_update.dat")
                                                                                     : QStringLiteral("vorn_update.dat")),
                    list);
    for (auto it = files.begin(); it != files.end(); ++it)
        f->files.insert(serverFolder + it.key(), it.value());
    return f;
}

// The window with a fetcher the test keeps a look at.
struct Run
{
    std::unique_ptr<FakeFetcher> owned;
    FakeFetcher* fetcher = nullptr;
    std::unique_ptr<TForm1> form;

    Run(const Profile& profile, const QStringList& args, std::unique_ptr<FakeFetcher> f)
        : owned(std::move(f))
        , fetcher(owned.get())
    {
        auto shared = std::make_shared<std::unique_ptr<FakeFetcher>>(std::move(owned));
        form = std::make_unique<TForm1>(profile, args, [shared]() -> std::unique_ptr<updater::Fetcher> {
            return std::move(*shared);
        });
        form->net2 = [] { return true; };
    }
    template <class T> T* get(const char* name) const { return form->findChild<T*>(QLatin1String(name)); }
    bool settled() const { return form->hasEnded() || !form->isRunning(); }
};

} // namespace

class UpdaterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }

    // ---- the list file ----

    void firstLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("build");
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
        QTest::newRow("CR LF and lone LF, names as read")
            << QByteArray("10\r\nA.exe\n b.htm \r\nLOGO.JPG") << 9 << false
            << QStringList{"A.exe", " b.htm ", "LOGO.JPG"} << false;
        QTest::newRow("equal build") << QByteArray("10\r\nA.exe\r\n") << 10 << true << QStringList{} << false;
        QTest::newRow("BRAK on line 3") << QByteArray("10\r\nA.exe\r\nBRAK\r\nB.exe\r\n") << 1 << true
                                         << QStringList{"A.exe"} << false;
        QTest::newRow("BRAK with a blank is a name") << QByteArray("10\r\nBRAK \r\n") << 1 << false
                                                      << QStringList{"BRAK "} << false;
        QTest::newRow("empty file") << QByteArray() << 5 << false << QStringList{} << false;
        QTest::newRow("only line 1") << QByteArray("11\r\n") << 5 << false << QStringList{} << false;
        QTest::newRow("no number") << QByteArray("x1\r\nA.exe\r\n") << 5 << false << QStringList{} << true;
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
        QCOMPARE(!r.error.isEmpty(), error);
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("help");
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
        if (plain)
            QCOMPARE(updatelist::belongsInHelp(name), help);
    }

    // ---- the install ----

    void installReplacesEveryFileByteForByte()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        FakeFetcher server;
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
        const updater::InstallResult r = updater::install(
            server, names, {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop, events);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(readAll(inst.folder.file("Ardeno_R")), program);
        QCOMPARE(readAll(inst.folder.file("biblioteka.dll")), QByteArray("new library"));
        QCOMPARE(readAll(inst.folder.file("Help/index.htm")), QByteArray("new help"));
        QCOMPARE(readAll(inst.folder.file("Help/LOGO.JPG")), QByteArray("new picture"));
        QCOMPARE(readAll(inst.folder.file("nowy.dat")), QByteArray("new file"));
        QVERIFY(!QFile::exists(inst.folder.file("LOGO.JPG")));
        QVERIFY(leftovers(inst.folder.path()).isEmpty());
        // The replaced program can still be run.
        QVERIFY(QFileInfo(inst.folder.file("Ardeno_R")).isExecutable());
        QCOMPARE(QProcess::execute(inst.folder.file("Ardeno_R"), {}), 0);
        QCOMPARE(statuses.first(), QStringLiteral("Nowych aktualizacjia: 5"));
        QVERIFY(statuses.contains(QStringLiteral("Ściągam: biblioteka.dll [Rozmiar: 0 kB]")));
    }

    void namesThatAreNoPlainFileNamesAreNeverRequested()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        const QString outside = inst.folder.path() + "_outside";
        FakeFetcher server;
        const QStringList bad{"a/b", "a\\b", "c:x", ".", "..", "../x", inst.folder.path() + "_outside/y"};
        for (const QString& n : bad)
            server.files.insert("/s/" + n, "attack");
        server.files.insert("/s/ok.dat", "ok");
        std::atomic_bool stop{false};
        const auto before = snapshot(inst.folder.path());
        const updater::InstallResult r = updater::install(
            server, QStringList(bad) << "ok.dat", {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(server.requests(), QStringList{"/s/ok.dat"});
        auto after = snapshot(inst.folder.path());
        QCOMPARE(after.take("ok.dat"), QByteArray("ok"));
        QCOMPARE(after, before);
        QVERIFY(!QFile::exists(inst.folder.path() + "/../x"));
        QVERIFY(!QFileInfo::exists(outside));
    }

    void failureLeavesEveryOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("trouble");
        QTest::addColumn<QString>("error");
        QTest::newRow("transfer breaks") << "index.htm" << int(FakeFetcher::Trouble::Error) << "Połączenie zerwane";
        QTest::newRow("arrives short") << "index.htm" << int(FakeFetcher::Trouble::CutShort)
                                       << "Plik index.htm nie został pobrany w całości";
        QTest::newRow("missing on the server") << "brak.dll" << int(FakeFetcher::Trouble::None)
                                               << "Brak pliku na serwerze: /s/brak.dll";
        QTest::newRow("empty on the server") << "pusty.dll" << int(FakeFetcher::Trouble::None)
                                             << "Plik pusty.dll jest pusty lub brak go na serwerze aktualizacji";
        QTest::newRow("last file breaks") << "LOGO.JPG" << int(FakeFetcher::Trouble::Error) << "Połączenie zerwane";
    }
    void failureLeavesEveryOldFile()
    {
        QFETCH(QString, name);
        QFETCH(int, trouble);
        QFETCH(QString, error);
        Installed inst(QStringLiteral("Ardeno_R"));
        FakeFetcher server;
        server.files = {{"/s/biblioteka.dll", "new library"},
                        {"/s/index.htm", "new help"},
                        {"/s/pusty.dll", ""},
                        {"/s/LOGO.JPG", "new picture"}};
        server.troubleOn = "/s/" + name;
        server.trouble = FakeFetcher::Trouble(trouble);
        const auto before = snapshot(inst.folder.path());
        std::atomic_bool stop{false};
        const updater::InstallResult r = updater::install(
            server, {"biblioteka.dll", name, "LOGO.JPG"}, {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop);
        QCOMPARE(r.error, error);
        QVERIFY(!r.cancelled);
        QVERIFY(r.installed.isEmpty());
        QCOMPARE(snapshot(inst.folder.path()), before);
        // Nothing after the failing file was asked for.
        QCOMPARE(server.requests().last(), server.troubleOn);
    }

    void failureWhilePuttingInPlaceRestoresWhatWasPut()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        QDir(inst.folder.path()).mkpath("Szablony"); // a folder where the list names a file
        FakeFetcher server;
        server.files = {{"/s/biblioteka.dll", "new library"}, {"/s/nowy.dat", "new"}, {"/s/Szablony", "not a folder"}};
        const auto before = snapshot(inst.folder.path());
        std::atomic_bool stop{false};
        const updater::InstallResult r = updater::install(server, {"biblioteka.dll", "nowy.dat", "Szablony"},
                                                          {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(snapshot(inst.folder.path()), before);
        QVERIFY(QFileInfo(inst.folder.file("Szablony")).isDir());
    }

    void missingHelpFolderIsAFailure()
    {
        Installed inst(QStringLiteral("Ardeno_R"));
        QDir(inst.folder.file("Help")).removeRecursively();
        FakeFetcher server;
        server.files = {{"/s/biblioteka.dll", "new library"}, {"/s/index.htm", "new help"}};
        const auto before = snapshot(inst.folder.path());
        std::atomic_bool stop{false};
        const updater::InstallResult r = updater::install(server, {"biblioteka.dll", "index.htm"},
                                                          {"/s/", inst.prefix(), inst.prefix() + "Help/"}, stop);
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
        QThread* t = QThread::create([&] {
            r = updater::install(server, {"biblioteka.dll", "index.htm"}, {"/s/", inst.prefix(), inst.prefix() + "Help/"},
                                 stop);
        });
        t->start();
        QTRY_COMPARE(server.requests().size(), 2);
        stop = true;
        QVERIFY(t->wait(5000));
        delete t;
        QVERIFY(r.cancelled);
        QCOMPARE(snapshot(inst.folder.path()), before);
    }
};

QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
