// The network layer against real peers on 127.0.0.1: pyftpdlib, aiosmtpd, http.server and a
// listener that never answers.
#include "platform/base/clock.h"
#include "platform/base/installation.h"
#include "platform/net/async.h"
#include "platform/net/net.h"
#include "tests/support/peers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <memory>
#include <thread>

using namespace vorn;
using net::Failure;

namespace {

// The peers' log entries show this name, and the failure checks look for it in messages.
const QString user = QStringLiteral("vorn");
// Both passwords hold letters outside ASCII, so a login works only if client and server encode
// them alike.
const QString password = QStringLiteral("Tajne-Hasło-1");
const QString wrongPassword = QStringLiteral("Złe-Hasło-2");

// The array starts uninitialised because the loop fills each byte. All 256 values can occur, line
// ends and zero bytes among them, so a transfer that treats the data as text would damage it.
QByteArray randomBytes(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// Creates the folders on the way, and the file is closed when f goes out of scope, so the bytes
// can be read as soon as this returns. A failed check ends only this helper, not the test that
// called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that can't be opened gives a marker instead of empty bytes. Otherwise a download that
// created nothing would pass for the empty file pusty.txt.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Short limits for peers on the same machine. Tests that wait for a time-out pass smaller values,
// and those that stop a transfer pass larger ones.
net::Options quick(int connectMs = 5000, int transferMs = 10000)
{
    net::Options o;
    o.connectTimeoutMs = connectMs;
    o.transferTimeoutMs = transferMs;
    return o;
}

// No failure text may carry a credential.
bool clean(const net::Result& r)
{
    // The search is for plain substrings, and the user name also begins the folder vorn_werdan. A
    // detail text that quotes such a remote path is therefore refused too.
    for (const QString& secret : {password, wrongPassword, user})
        if (r.text.contains(secret) || r.detail.contains(secret))
            return false;
    return true;
}

} // namespace

// Starts its peers once in initTestCase and shares them among the tests, each of which turns
// settings into an endpoint, runs one or more transfers and checks both the result and what the
// peer saw. Messages, logins and connections pile up on the shared peers, so the tests note a
// count beforehand and look only at what came after it. The FTP and HTTP content is kept in files_
// as well, to compare downloads byte by byte. Time limits are part of many checks, since a stop or
// a time-out has to act promptly.
class TstNet : public QObject
{
    Q_OBJECT

    QTemporaryDir ftpRoot_;
    QTemporaryDir httpRoot_;
    // Declared before the peers, which are set up with a plain pointer to it. Members are
    // destroyed in reverse order, so the peers go first.
    std::unique_ptr<test::Certificate> cert_;
    // Three servers over the same folder: one plain that cuts a file short, one with TLS, and one
    // slowed down for the stop test.
    std::unique_ptr<test::FtpPeer> ftp_, ftpTls_, ftpSlow_;
    std::unique_ptr<test::SmtpPeer> smtp_, smtpTls_;
    std::unique_ptr<test::HttpPeer> http_;
    std::unique_ptr<test::SilentPeer> silent_;
    QHash<QString, QByteArray> files_; // path under the FTP root -> bytes

    test::FtpPeer& ftpPeer(bool tls) { return tls ? *ftpTls_ : *ftp_; }

    // The names in the FTP root, sorted.
    QStringList rootNames() const
    {
        // Keeps the first part of each path once: the four files under vorn_werdan give one entry,
        // so the result is big.bin, uciety.bin, vorn_werdan. QHash has no fixed order, hence the
        // sorting.
        QStringList out;
        for (auto it = files_.cbegin(); it != files_.cend(); ++it)
            if (const QString first = it.key().section(QLatin1Char('/'), 0, 0); !out.contains(first))
                out << first;
        out.sort();
        return out;
    }

    // Goes through an Installation instead of filling the fields, so the reading of the settings
    // is used as well. The "0" has to be written out, because without the setting TLS is on. The
    // certificate is named only for TLS.
    net::SmtpEndpoint smtpEndpoint(const test::SmtpPeer& peer, bool tls, const QString& pass = password) const
    {
        Installation inst;
        inst.set(QStringLiteral("smtp_tls"), tls ? QStringLiteral("1") : QStringLiteral("0"));
        if (tls)
            inst.set(QStringLiteral("smtp_ca_file"), cert_->certFile());
        return net::SmtpEndpoint::fromInstallation(inst, test::Peer::host(), peer.port(), user, pass);
    }

    // The smallest mail that can be sent, with Polish letters in the subject and the body. Tests
    // change single fields of the copy they get.
    static net::Mail simpleMail()
    {
        net::Mail m;
        m.from = QStringLiteral("osp@gmina.pl");
        m.to = QStringList{QStringLiteral("druh@example.com")};
        m.subject = QStringLiteral("Zbiórka");
        m.body = QStringLiteral("Zbiórka w sobotę.");
        return m;
    }

private Q_SLOTS:
    void initTestCase()
    {
        net::initialise();
        // The Date header of a mail is made from this time. The fixed offset of 3600 seconds makes
        // it +0100 whatever zone the machine is in.
        clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0), QTimeZone(3600)));
        files_.insert(QStringLiteral("vorn_werdan/vorn_update.dat"), "1740\r\nArdeno_R.exe\r\nPomoc strażaka.htm\r\n");
        files_.insert(QStringLiteral("vorn_werdan/Ardeno_R.exe"), randomBytes(300 * 1024));
        // The name itself has a letter outside ASCII, so the path has to reach the server in the
        // right encoding.
        files_.insert(QStringLiteral("vorn_werdan/Pomoc strażaka.htm"), QStringLiteral("<p>Żółw</p>").toUtf8());
        // An empty file brings no data at all, yet the download still has to create it.
        files_.insert(QStringLiteral("vorn_werdan/pusty.txt"), QByteArray());
        // Large enough that the slowed server is far from done when the stop test sets its flag,
        // after 64 KiB of 4 MiB.
        files_.insert(QStringLiteral("big.bin"), randomBytes(4 * 1024 * 1024));
        files_.insert(QStringLiteral("uciety.bin"), randomBytes(200 * 1024));
        for (auto it = files_.cbegin(); it != files_.cend(); ++it)
            writeFile(ftpRoot_.filePath(it.key()), it.value());
        // The HTTP peer gives out the same random bytes under the name of a feed; the download
        // compares bytes and doesn't parse them.
        writeFile(httpRoot_.filePath(QStringLiteral("rss.xml")), files_.value(QStringLiteral("vorn_werdan/Ardeno_R.exe")));

        cert_ = std::make_unique<test::Certificate>();
        // Checked before the TLS peers are built on it. A failure in initTestCase keeps QtTest
        // from running the tests at all.
        QVERIFY2(cert_->ok(), qPrintable(cert_->error()));
        test::FtpPeer::Setup plain;
        plain.cutShort = {QStringLiteral("uciety.bin")};
        test::FtpPeer::Setup tls;
        tls.tls = cert_.get();
        test::FtpPeer::Setup slow;
        slow.throttle = 64 * 1024;
        ftp_ = std::make_unique<test::FtpPeer>(ftpRoot_.path(), plain);
        ftpTls_ = std::make_unique<test::FtpPeer>(ftpRoot_.path(), tls);
        ftpSlow_ = std::make_unique<test::FtpPeer>(ftpRoot_.path(), slow);
        test::SmtpPeer::Setup starttls;
        starttls.tls = cert_.get();
        smtp_ = std::make_unique<test::SmtpPeer>(test::SmtpPeer::Setup());
        smtpTls_ = std::make_unique<test::SmtpPeer>(starttls);
        http_ = std::make_unique<test::HttpPeer>(httpRoot_.path());
        silent_ = std::make_unique<test::SilentPeer>();
        // All peers are checked through their common base, and one that didn't start reports its
        // own error here instead of causing odd failures later.
        for (const test::Peer* p : std::initializer_list<const test::Peer*>{
                 ftp_.get(), ftpTls_.get(), ftpSlow_.get(), smtp_.get(), smtpTls_.get(), http_.get(), silent_.get()})
            QVERIFY2(p->ok(), qPrintable(p->error()));
    }

    // The pinned time belongs to the whole process, so it's released at the end.
    void cleanupTestCase() { clock::reset(); }

    void endpointsFromInstallation()
    {
        // With no settings at all, the port falls back to 21.
        const net::FtpEndpoint none = net::FtpEndpoint::fromInstallation(Installation());
        QCOMPARE(none.port, 21);
        QVERIFY(none.tls); // TLS unless the installation turns it off
        const Installation inst = Installation::fromText(QStringLiteral(
            "ftp_host=ftp.example.pl\nftp_port=2121\nftp_user=u\nftp_password=p\nftp_tls=0\nftp_ca_file=/ca.pem\n"
            "smtp_tls=0\nsmtp_ca_file=/smtp.pem\nmaker_smtp_host=smtp.example.pl\nmaker_smtp_user=m\n"
            "maker_smtp_password=mp\n"));
        const net::FtpEndpoint f = net::FtpEndpoint::fromInstallation(inst);
        QCOMPARE(f.host, QStringLiteral("ftp.example.pl"));
        QCOMPARE(f.port, 2121);
        QCOMPARE(f.user, QStringLiteral("u"));
        QCOMPARE(f.password, QStringLiteral("p"));
        QVERIFY(!f.tls);
        QCOMPARE(f.caFile, QStringLiteral("/ca.pem"));
        // The maker's host, user and password have settings of their own, but TLS and the CA file
        // come from the general smtp_ ones. The text gives no port, so 587 is used.
        const net::SmtpEndpoint maker = net::SmtpEndpoint::makerFromInstallation(inst);
        QCOMPARE(maker.host, QStringLiteral("smtp.example.pl"));
        QCOMPARE(maker.port, 587);
        QCOMPARE(maker.user, QStringLiteral("m"));
        QCOMPARE(maker.password, QStringLiteral("mp"));
        QVERIFY(!maker.tls);
        QCOMPARE(maker.caFile, QStringLiteral("/smtp.pem"));
        // Even on port 25, TLS stays on as long as no setting turns it off.
        QVERIFY(net::SmtpEndpoint::fromInstallation(Installation(), QStringLiteral("h"), 25, {}, {}).tls);
    }

    void ftpDownloadsFilesAndList_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain") << false;
        QTest::newRow("explicit TLS, CA from the installation") << true;
    }

    void ftpDownloadsFilesAndList()
    {
        QFETCH(bool, tls);
        Installation inst = ftpPeer(tls).installation();
        if (tls)
            inst.set(QStringLiteral("ftp_ca_file"), cert_->certFile());
        // The same client serves all the downloads, size queries and listings below, so each call
        // has to leave it ready for the next one.
        net::FtpClient ftp(net::FtpEndpoint::fromInstallation(inst));
        QTemporaryDir local;
        // The old copy is longer than the 41 bytes of the new list. Writing over it without
        // cutting it off would leave its tail behind the new content, and the comparison would
        // fail.
        writeFile(local.filePath(QStringLiteral("tmp.dat")), "stara lista, dłuższa niż nowa ........................");

        // One session: the list, then every file it names, over the old copy where one exists.
        const QStringList wanted{QStringLiteral("vorn_update.dat"), QStringLiteral("Ardeno_R.exe"),
                                 QStringLiteral("Pomoc strażaka.htm"), QStringLiteral("pusty.txt")};
        for (const QString& name : wanted) {
            // Only the list is stored under another name, tmp.dat, the one that already exists.
            const QString target = local.filePath(name == QLatin1String("vorn_update.dat") ? QStringLiteral("tmp.dat") : name);
            const net::Result r = ftp.download(QStringLiteral("/vorn_werdan/") + name, target, quick());
            QVERIFY2(r.ok(), qPrintable(name + QStringLiteral(": ") + r.text + QStringLiteral(" / ") + r.detail));
            QCOMPARE(readFile(target), files_.value(QStringLiteral("vorn_werdan/") + name));
            // The size the server gives before a transfer is the file's.
            qint64 told = -1;
            // told starts at -1, so the 0 for the empty file can only come from the server.
            QVERIFY(ftp.size(QStringLiteral("/vorn_werdan/") + name, &told, quick()).ok());
            QCOMPARE(told, qint64(files_.value(QStringLiteral("vorn_werdan/") + name).size()));
        }
        QStringList names;
        const net::Result r = ftp.list(QStringLiteral("/vorn_werdan/"), &names, quick());
        QVERIFY2(r.ok(), qPrintable(r.text + QStringLiteral(" / ") + r.detail));
        // The order of a listing is up to the server, so both sides are sorted.
        names.sort();
        QStringList expected = wanted;
        expected.sort();
        QCOMPARE(names, expected);
        // Only the downloaded files: no temporary left beside them.
        QCOMPARE(QDir(local.path()).entryList(QDir::Files).size(), 4);

        QStringList top;
        QVERIFY(ftp.list(QStringLiteral("/"), &top, quick()).ok());
        top.sort();
        // The root holds files and a folder, and the folder has to appear under its bare name.
        QCOMPARE(top, rootNames());
    }

    void ftpFailures_data()
    {
        // tls picks the server, askTls what the client demands, and trustPeer whether the client
        // is given the test certificate. Keeping them apart allows the rows where the two sides
        // disagree.
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("trustPeer");
        QTest::addColumn<bool>("askTls");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("remote");
        // The failure travels as an int, since the enum would have to be known to Qt's meta types
        // to serve as a column.
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("curlCode");
        QTest::addColumn<QString>("text");

        const QString list = QStringLiteral("/vorn_werdan/vorn_update.dat");
        QTest::newRow("wrong password") << false << false << false << wrongPassword << list << int(Failure::LoginDenied) << 67
                                        << QStringLiteral("Serwer odrzucił logowanie: błędna nazwa użytkownika lub hasło.");
        QTest::newRow("missing file") << false << false << false << password << QStringLiteral("/vorn_werdan/brak.dat")
                                      << int(Failure::NotFound) << 78 << QStringLiteral("Nie ma takiego pliku na serwerze.");
        // The client changes into the folder before it asks for the file. A missing folder fails
        // at that step, with code 9 for denied access, and not with 78 as a missing file does.
        QTest::newRow("missing folder") << false << false << false << password << QStringLiteral("/vorn_budzet/vornb_update.dat")
                                        << int(Failure::AccessDenied) << 9
                                        << QStringLiteral("Serwer odmówił dostępu do folderu lub pliku.");
        // The peer sends half the file, while SIZE gave the whole.
        QTest::newRow("file cut short") << false << false << false << password << QStringLiteral("/uciety.bin")
                                        << int(Failure::Partial) << 18 << QStringLiteral("Plik nie został pobrany w całości.");
        // The server speaks TLS and the password is right; only the certificate can't be verified.
        QTest::newRow("untrusted certificate") << true << false << true << password << list << int(Failure::Untrusted) << 60
                                               << QStringLiteral("Certyfikat serwera nie jest zaufany. Połączenie zostało przerwane.");
        QTest::newRow("TLS required, server without it")
            << false << false << true << password << list << int(Failure::TlsUnavailable) << 64
            << QStringLiteral("Serwer nie oferuje połączenia szyfrowanego (TLS), a jest ono wymagane.");
    }

    void ftpFailures()
    {
        QFETCH(bool, tls);
        QFETCH(bool, trustPeer);
        QFETCH(bool, askTls);
        QFETCH(QString, pass);
        QFETCH(QString, remote);
        QFETCH(int, failure);
        QFETCH(int, curlCode);
        QFETCH(QString, text);

        // Starts from the peer's working settings and changes what the row asks for, so each
        // failure has a single cause.
        Installation inst = ftpPeer(tls).installation();
        inst.set(QStringLiteral("ftp_password"), pass);
        inst.set(QStringLiteral("ftp_tls"), askTls ? QStringLiteral("1") : QStringLiteral("0"));
        if (trustPeer)
            inst.set(QStringLiteral("ftp_ca_file"), cert_->certFile());
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("tmp.dat"));
        // An older file stands at the target, to show what a failed download does to it.
        writeFile(target, "poprzednia");

        net::FtpClient ftp(net::FtpEndpoint::fromInstallation(inst));
        const net::Result r = ftp.download(remote, target, quick());
        QCOMPARE(int(r.failure), failure);
        // The library's own code is checked next to the failure, because it tells which step
        // failed.
        QCOMPARE(r.curlCode, curlCode);
        QCOMPARE(r.text, text);
        QVERIFY2(clean(r), qPrintable(r.detail));
        QCOMPARE(readFile(target), QByteArray("poprzednia")); // a failed download leaves the old file
        // For the file cut short, half of the bytes did arrive; they mustn't stay beside the
        // target under a temporary name.
        QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList{QStringLiteral("tmp.dat")});
    }

    void silentPeerEndsAtTimeOut_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::newRow("ftp: no greeting") << QStringLiteral("ftp");
        QTest::newRow("smtp: no greeting") << QStringLiteral("smtp");
        QTest::newRow("http: no answer to the request") << QStringLiteral("http");
    }

    void silentPeerEndsAtTimeOut()
    {
        QFETCH(QString, protocol);
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("x"));
        // One second for both limits, so the result is the same whether a protocol waits in its
        // connect phase or in its transfer phase.
        const net::Options o = quick(1000, 1000);
        QElapsedTimer t;
        t.start();
        net::Result r;
        if (protocol == QLatin1String("ftp")) {
            Installation inst = ftp_->installation();
            // Everything but the port is valid for a real peer, so the silence is the only thing
            // that can go wrong.
            inst.set(QStringLiteral("ftp_port"), QString::number(silent_->port()));
            r = net::FtpClient(net::FtpEndpoint::fromInstallation(inst)).download(QStringLiteral("/a"), target, o);
        } else if (protocol == QLatin1String("smtp")) {
            net::SmtpEndpoint e = smtpEndpoint(*smtp_, false);
            e.port = silent_->port();
            r = net::sendMail(e, simpleMail(), o);
        } else {
            r = net::httpDownload(QStringLiteral("http://127.0.0.1:%1/rss.xml").arg(silent_->port()), target, o);
        }
        const qint64 elapsed = t.elapsed();
        QCOMPARE(int(r.failure), int(Failure::TimedOut));
        QCOMPARE(r.curlCode, 28);
        QCOMPARE(r.text, QStringLiteral("Serwer nie odpowiedział w wyznaczonym czasie."));
        // The lower bound shows that the call really waited and wasn't refused at once. The upper
        // one leaves room for a slow machine but not for a limit of many seconds.
        QVERIFY2(elapsed >= 900 && elapsed < 3500, qPrintable(QString::number(elapsed)));
        QVERIFY(!QFile::exists(target));
    }

    void stopFlagEndsTransferAtOnce_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::newRow("slow download under way") << true;
        QTest::newRow("peer silent") << false;
    }

    void stopFlagEndsTransferAtOnce()
    {
        QFETCH(bool, moving);
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("big.bin"));
        // The flag and the byte count are shared by this thread, which runs the transfer, and the
        // stopper thread, so they have to be atomic.
        std::atomic<bool> stop{false};
        std::atomic<qint64> received{0};
        // Thirty seconds, so that no time-out can end the transfer before the flag does.
        net::Options o = quick(30000, 30000);
        o.stop = &stop;
        o.progress = [&received](qint64 done, qint64) { received = done; };

        QElapsedTimer t;
        t.start();
        std::atomic<qint64> stoppedAt{-1};
        // Read before the transfer starts. The silent peer is shared, and its count already
        // includes connections of earlier tests.
        const int taken = silent_->connections();
        // Stopped inside the transfer, or inside the wait on a peer that took the connection.
        std::thread stopper([&] {
            // Waits for 64 KiB of data or for one new connection, depending on the row. The bound
            // of 20 seconds ends the thread even if neither comes, so that join() below can't
            // hang.
            while ((moving ? received < 64 * 1024 : silent_->connections() <= taken) && t.elapsed() < 20000)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The time is stored before the flag is set. The other way round, the transfer could
            // end first and be measured against the initial -1.
            stoppedAt = t.elapsed();
            stop = true;
        });
        Installation inst = ftpSlow_->installation();
        if (!moving)
            inst.set(QStringLiteral("ftp_port"), QString::number(silent_->port()));
        const net::Result r = net::FtpClient(net::FtpEndpoint::fromInstallation(inst))
                                  .download(QStringLiteral("/big.bin"), target, o);
        const qint64 ended = t.elapsed();
        // Joined before the first check: a failing QCOMPARE returns at once, and destroying a
        // thread that is still joinable ends the whole program.
        stopper.join();

        QCOMPARE(int(r.failure), int(Failure::Stopped));
        QCOMPARE(r.text, QStringLiteral("Przerwano na żądanie użytkownika."));
        QVERIFY2(ended - stoppedAt < 400, qPrintable(QStringLiteral("%1 ms after the flag").arg(ended - stoppedAt)));
        // The count proves that the stop came in the middle, after the first bytes and before the
        // last.
        if (moving)
            QVERIFY(received > 0 && received < files_.value(QStringLiteral("big.bin")).size());
        QVERIFY(QDir(local.path()).entryList(QDir::Files).isEmpty()); // neither the file nor a temporary
    }

    void smtpMailArrives_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("attachmentName");
        QTest::newRow("STARTTLS, CA from the installation") << true << QStringLiteral("VORN_back.mdb.zip");
        QTest::newRow("plain, smtp_tls=0, Polish file name") << false << QStringLiteral("Sprawozdanie żółć 2024.txt");
    }

    void smtpMailArrives()
    {
        QFETCH(bool, tls);
        QFETCH(QString, attachmentName);
        // The peer and the wish for TLS go together here; the rows where they differ are in
        // smtpFailures_data.
        test::SmtpPeer& peer = tls ? *smtpTls_ : *smtp_;
        // The peer keeps the mails of all tests, so this count is also the index of the mail about
        // to arrive.
        const int before = peer.messages().size();

        QTemporaryDir local;
        // Bytes that would end the DATA phase or confuse a line reader if sent raw.
        const QByteArray attachment = "\r\n.\r\n" + randomBytes(150 * 1024) + "\r\n.\r\n";
        // In the second row the name on disk differs from attachmentName, and the receiver has to
        // see the latter.
        const QString file = local.filePath(QStringLiteral("VORN_back.mdb.zip"));
        writeFile(file, attachment);

        net::Mail mail;
        mail.from = QStringLiteral("osp@gmina-zolkiewka.pl");
        mail.to = QStringList{QStringLiteral("wojt@gmina.pl"), QStringLiteral("druh.naczelnik@example.com")};
        // Encoded for a header, this subject is longer than one encoded word may be. It has to be
        // split, and no letter of two or three bytes may be torn apart at the seam.
        mail.subject = QStringLiteral("Zażółć gęślą jaźń – ćwiczenia jednostki OSP w Łęcznej, Śródmieście");
        // A line with a single dot would end the mail in SMTP if it weren't escaped, and some mail
        // software alters lines that start with "From ". Both have to arrive as written.
        mail.body = QStringLiteral("Druhowie!\nĆwiczenia odbędą się w sobotę o 9:00.\n.\nZabrać: hełm, buty, rękawice.\n"
                                   "From the commander: ŻÓŁW\n");
        mail.attachmentPath = file;
        mail.attachmentName = attachmentName;

        const net::Result r = net::sendMail(smtpEndpoint(peer, tls), mail, quick());
        QVERIFY2(r.ok(), qPrintable(r.text + QStringLiteral(" / ") + r.detail));
        QCOMPARE(peer.messages().size(), before + 1);

        // The envelope holds the addresses given in the SMTP dialogue, which are independent of
        // the From and To headers checked further down.
        const QJsonObject env = peer.envelope(before);
        QCOMPARE(env.value(QStringLiteral("from")).toString(), mail.from);
        QCOMPARE(env.value(QStringLiteral("to")).toArray().toVariantList(),
                 (QVariantList{QStringLiteral("wojt@gmina.pl"), QStringLiteral("druh.naczelnik@example.com")}));
        // The newest entry belongs to this mail, since the tests run one after another.
        QCOMPARE(peer.authLog().last(), QStringLiteral("LOGIN vorn ok"));

        const QJsonObject m = peer.parsed(before);
        QVERIFY2(!m.isEmpty(), "the received message could not be parsed");
        // The receiving parser lists what it finds malformed, so an empty list vouches for the
        // structure as a whole and not only for the fields compared below.
        QCOMPARE(m.value(QStringLiteral("defects")).toArray().size(), 0);
        const QJsonObject h = m.value(QStringLiteral("headers")).toObject();
        QCOMPARE(h.value(QStringLiteral("Subject")).toString(), mail.subject);
        QCOMPARE(h.value(QStringLiteral("From")).toString(), mail.from);
        QCOMPARE(h.value(QStringLiteral("To")).toString(), QStringLiteral("wojt@gmina.pl, druh.naczelnik@example.com"));
        // This is the time pinned in initTestCase, with its offset of one hour.
        QCOMPARE(h.value(QStringLiteral("Date")).toString(), QStringLiteral("Tue, 05 Mar 2024 14:30:00 +0100"));
        // The part after the @ is taken from the sender's address, so it follows mail.from and not
        // the name of this machine.
        QVERIFY(QRegularExpression(QStringLiteral("^<[0-9a-f.]+@gmina-zolkiewka\\.pl>$"))
                    .match(h.value(QStringLiteral("Message-ID")).toString()).hasMatch());
        QCOMPARE(m.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
        // Sent in the canonical form of text, CR LF line ends.
        QCOMPARE(m.value(QStringLiteral("body")).toString().replace(QLatin1String("\r\n"), QLatin1String("\n")), mail.body);

        const QJsonArray parts = m.value(QStringLiteral("attachments")).toArray();
        QCOMPARE(parts.size(), 1);
        const QJsonObject a = parts.at(0).toObject();
        QCOMPARE(a.value(QStringLiteral("filename")).toString(), attachmentName);
        // The peer hands the attachment over as base64, because JSON can't carry arbitrary bytes.
        // The dot lines at both ends have to be there too.
        QCOMPARE(QByteArray::fromBase64(a.value(QStringLiteral("data")).toString().toLatin1()), attachment);
    }

    // A peer that cannot come up fails as soon as it ends, not when the start's bound runs out, and
    // says why in its own words.
    void aPeerThatEndsSaysWhyAtOnce()
    {
        test::SmtpPeer::Setup setup;
        // The port is held by smtp_, which runs for the whole test class, so the second peer can't
        // bind to it.
        setup.port = smtp_->port();
        QElapsedTimer took;
        took.start();
        test::SmtpPeer peer(setup);
        QVERIFY(!peer.ok());
        QVERIFY2(took.elapsed() < 20000, qPrintable(QString::number(took.elapsed())));
        // The prefix is the helper's own wording, and the reason after it comes from the output of
        // the process. Upper and lower case are ignored there because systems spell it
        // differently.
        QVERIFY2(peer.error().startsWith(QLatin1String("smtp_peer.py ended with exit code ")), qPrintable(peer.error()));
        QVERIFY2(peer.error().contains(QLatin1String("address already in use"), Qt::CaseInsensitive), qPrintable(peer.error()));
    }

    void smtpPort465IsTlsFromTheFirstByte()
    {
        test::SmtpPeer::Setup setup;
        setup.tls = cert_.get();
        setup.implicitTls = true;
        setup.port = 465;
        test::SmtpPeer peer(setup);
        // Only a port in use is a reason to skip; any other start-up error fails at the next
        // check.
        if (!peer.ok() && peer.error().contains(QLatin1String("Address already in use")))
            QSKIP("port 465 of 127.0.0.1 is taken on this machine");
        QVERIFY2(peer.ok(), qPrintable(peer.error()));

        // Nothing in the endpoint says that TLS starts without STARTTLS. The client has to
        // conclude it from port 465, since a server of this kind waits for the TLS handshake and
        // sends no greeting before it.
        net::SmtpEndpoint e = smtpEndpoint(peer, true);
        const net::Result r = net::sendMail(e, simpleMail(), quick());
        QVERIFY2(r.ok(), qPrintable(r.text + QStringLiteral(" / ") + r.detail));
        QCOMPARE(peer.messages().size(), 1);
        QCOMPARE(peer.authLog(), QStringList{QStringLiteral("LOGIN vorn ok")});

        // Without the certificate the same server has to be refused, so this way of starting TLS
        // verifies it as well. The count stays at 1, as no second mail gets through.
        e.caFile.clear();
        QCOMPARE(int(net::sendMail(e, simpleMail(), quick()).failure), int(Failure::Untrusted));
        QCOMPARE(peer.messages().size(), 1);
    }

    void smtpWithoutAttachmentAndHeaderInjection()
    {
        const int before = smtp_->messages().size();
        net::Mail mail = simpleMail();
        // The line break would begin a new header if it were copied as it is. It becomes a single
        // blank, and the rest stays part of the subject text.
        mail.subject = QStringLiteral("Zbiórka\r\nBcc: ukryty@example.com");
        mail.priority = net::Mail::Priority::High;
        const net::Result r = net::sendMail(smtpEndpoint(*smtp_, false), mail, quick());
        QVERIFY2(r.ok(), qPrintable(r.text + QStringLiteral(" / ") + r.detail));
        QCOMPARE(smtp_->messages().size(), before + 1);
        const QJsonObject m = smtp_->parsed(before);
        const QJsonObject h = m.value(QStringLiteral("headers")).toObject();
        QCOMPARE(h.value(QStringLiteral("Subject")).toString(), QStringLiteral("Zbiórka Bcc: ukryty@example.com"));
        // The names are looked at separately, because a header that slipped in wouldn't have to
        // show in the subject.
        QVERIFY(!m.value(QStringLiteral("header_names")).toArray().contains(QStringLiteral("Bcc")));
        QCOMPARE(h.value(QStringLiteral("X-Priority")).toString(), QStringLiteral("1 (Highest)"));
        // One recipient in the envelope: the address in the subject hasn't become a second one.
        QCOMPARE(smtp_->envelope(before).value(QStringLiteral("to")).toArray().size(), 1);
        QCOMPARE(m.value(QStringLiteral("body")).toString(), QStringLiteral("Zbiórka w sobotę."));
        // No attachment path is set, so there must be no empty attachment part either.
        QCOMPARE(m.value(QStringLiteral("attachments")).toArray().size(), 0);
    }

    void smtpFailures_data()
    {
        QTest::addColumn<bool>("tlsPeer");
        QTest::addColumn<bool>("askTls");
        QTest::addColumn<bool>("trustPeer");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("authSeen"); // what the peer's AUTH log gained
        QTest::addColumn<QString>("text");

        const QString to = QStringLiteral("druh@example.com");
        QTest::newRow("wrong password") << false << false << false << wrongPassword << to << int(Failure::LoginDenied)
                                        << QStringLiteral("LOGIN vorn bad")
                                        << QStringLiteral("Serwer odrzucił logowanie: błędna nazwa użytkownika lub hasło.");
        // The password is right and the certificate is given, but the peer has no STARTTLS. An
        // empty log means that the client gave up before sending its login.
        QTest::newRow("TLS required, peer without it: nothing sent")
            << false << true << true << password << to << int(Failure::TlsUnavailable) << QString()
            << QStringLiteral("Serwer nie oferuje połączenia szyfrowanego (TLS), a jest ono wymagane.");
        // The connection is dropped during the handshake, so here too no login reaches the peer.
        QTest::newRow("STARTTLS with an untrusted certificate") << true << true << false << password << to
                                                                << int(Failure::Untrusted) << QString()
                                                                << QStringLiteral("Certyfikat serwera nie jest zaufany. Połączenie zostało przerwane.");
        // The address would close the angle bracket and add a command of its own. It's refused as
        // bad input before a login is tried, and the message shows the line break as one blank so
        // that it stays on one line.
        QTest::newRow("address smuggling a command") << false << false << false << password
                                                     << QStringLiteral("druh@example.com>\r\nRCPT TO:<x@example.com")
                                                     << int(Failure::BadInput) << QString()
                                                     << QStringLiteral("Błędny adres e-mail: druh@example.com> RCPT TO:<x@example.com");
    }

    void smtpFailures()
    {
        QFETCH(bool, tlsPeer);
        QFETCH(bool, askTls);
        QFETCH(bool, trustPeer);
        QFETCH(QString, pass);
        QFETCH(QString, to);
        QFETCH(int, failure);
        QFETCH(QString, authSeen);
        QFETCH(QString, text);

        test::SmtpPeer& peer = tlsPeer ? *smtpTls_ : *smtp_;
        const int before = peer.messages().size();
        // The log is shared as well; mid() with this length leaves the entries of this call.
        const int authBefore = peer.authLog().size();
        net::SmtpEndpoint e = smtpEndpoint(peer, askTls, pass);
        // smtpEndpoint names the certificate whenever TLS is asked for, so a row without trust has
        // to take it out again.
        if (!trustPeer)
            e.caFile.clear();
        net::Mail mail = simpleMail();
        mail.to = QStringList{to};

        const net::Result r = net::sendMail(e, mail, quick());
        QCOMPARE(int(r.failure), failure);
        QCOMPARE(r.text, text);
        QVERIFY2(clean(r), qPrintable(r.detail));
        QCOMPARE(peer.messages().size(), before);
        const QStringList auth = peer.authLog().mid(authBefore);
        // At most one entry: after a refused password the client mustn't try again by itself.
        QCOMPARE(auth, authSeen.isEmpty() ? QStringList() : QStringList{authSeen});
    }

    void httpDownload()
    {
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("temp.osp_rss.xml"));
        // The download has to replace an existing file, as the FTP one does.
        writeFile(target, "stary kanał");
        const net::Result r = net::httpDownload(QStringLiteral("http://127.0.0.1:%1/rss.xml").arg(http_->port()), target, quick());
        QVERIFY2(r.ok(), qPrintable(r.text + QStringLiteral(" / ") + r.detail));
        QCOMPARE(r.serverCode, 200L);
        QCOMPARE(readFile(target), files_.value(QStringLiteral("vorn_werdan/Ardeno_R.exe")));
        QCOMPARE(QDir(local.path()).entryList(QDir::Files).size(), 1);
    }

    void httpFailures_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text");
        const QString base = QStringLiteral("http://127.0.0.1:%1/");
        // Nothing listens on that port, so the system refuses the connection straight away and no
        // time-out is involved.
        QTest::newRow("refused connection") << base.arg(test::unusedPort()) + QStringLiteral("rss.xml") << int(Failure::Refused)
                                            << QStringLiteral("Serwer odmówił połączenia lub jest nieosiągalny.");
        // The empty address is a mark for the test, which puts in one that the running peer
        // doesn't have.
        QTest::newRow("404") << QString() << int(Failure::NotFound) << QStringLiteral("Nie ma takiego pliku na serwerze.");
        // The transfer library can read other schemes too, local files among them. The address is
        // therefore checked before any transfer, which is why this fails as bad input even where
        // the file exists.
        QTest::newRow("file: scheme") << QStringLiteral("file:///etc/passwd") << int(Failure::BadInput)
                                      << QStringLiteral("Błędny adres: dozwolone są tylko adresy http:// i https://.");
        QTest::newRow("ftp: scheme") << QStringLiteral("ftp://127.0.0.1/rss.xml") << int(Failure::BadInput)
                                     << QStringLiteral("Błędny adres: dozwolone są tylko adresy http:// i https://.");
    }

    void httpFailures()
    {
        QFETCH(QString, url);
        QFETCH(int, failure);
        QFETCH(QString, text);
        if (url.isEmpty())
            url = QStringLiteral("http://127.0.0.1:%1/brak.xml").arg(http_->port());
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("temp.osp_rss.xml"));
        writeFile(target, "stary kanał");
        const net::Result r = net::httpDownload(url, target, quick());
        QCOMPARE(int(r.failure), failure);
        QCOMPARE(r.text, text);
        // An error page from the server mustn't take the place of the old content either.
        QCOMPARE(readFile(target), QByteArray("stary kanał"));
        QCOMPARE(QDir(local.path()).entryList(QDir::Files).size(), 1);
    }

    void probeTellsResolvableNames()
    {
        QVERIFY(net::resolves(QStringLiteral("localhost")));
        QVERIFY(net::resolves(QStringLiteral("127.0.0.1")));
        // An empty name counts as not resolvable.
        QVERIFY(!net::resolves(QString()));
        QElapsedTimer t;
        t.start();
        // Names under .invalid are reserved and don't exist anywhere. The second argument limits
        // the wait to one second, and the check below allows twice that.
        QVERIFY(!net::resolves(QStringLiteral("nonexistent.invalid"), 1000));
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed()))); // the limit holds
    }

    void asyncCallReportsWhileLoopRuns()
    {
        net::AsyncCall call;
        // The timer fires every 50 ms in this thread's event loop. The job lasts about a second,
        // which makes some 20 ticks; a start() that blocked the loop would leave almost none.
        int ticks = 0;
        QTimer timer;
        timer.setInterval(50);
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start();
        QThread* signalThread = nullptr;
        connect(&call, &net::AsyncCall::finished, this, [&signalThread] { signalThread = QThread::currentThread(); });
        // Connected before start(), so that even a very quick job can't finish unnoticed.
        QSignalSpy spy(&call, &net::AsyncCall::finished);

        const QString url = QStringLiteral("http://127.0.0.1:%1/rss.xml").arg(silent_->port());
        const QString target = QDir::temp().filePath(QStringLiteral("vorn-net-async.xml"));
        // The job runs on another thread, so the address and the path are captured by value. The
        // flag it's handed has to be passed on in the options, or cancel() would have no effect on
        // the transfer.
        QVERIFY(call.start([url, target](std::atomic<bool>* stop) {
            net::Options o = quick(1000, 1000);
            o.stop = stop;
            return net::httpDownload(url, target, o);
        }));
        QVERIFY(call.isRunning());
        // The second start is refused and the first job goes on undisturbed, as its result below
        // shows.
        QVERIFY(!call.start([](std::atomic<bool>*) { return net::Result(); })); // one job at a time
        QVERIFY(spy.wait(5000));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks))); // the loop ran all along
        QCOMPARE(signalThread, QThread::currentThread());
        QCOMPARE(int(spy.at(0).at(0).value<net::Result>().failure), int(Failure::TimedOut));
        // By the time the signal is delivered the call is free again, so the next start() can
        // follow at once.
        QVERIFY(!call.isRunning());

        // The job's own data comes back in value.
        const net::FtpEndpoint endpoint = net::FtpEndpoint::fromInstallation(ftp_->installation());
        QVERIFY(call.start([endpoint](std::atomic<bool>* stop) {
            net::Options o = quick();
            o.stop = stop;
            QStringList names;
            net::Result r = net::FtpClient(endpoint).list(QStringLiteral("/"), &names, o);
            // The names are gathered in a local variable of the job and travel in the result, so
            // the two threads share no list.
            r.value = names;
            return r;
        }));
        // The spy keeps the first signal, and wait() looks for a new one; the second result is
        // therefore at index 1.
        QVERIFY(spy.wait(5000));
        QStringList names = spy.at(1).at(0).value<net::Result>().value.toStringList();
        names.sort();
        QCOMPARE(names, rootNames());
    }

    void asyncCallCancels()
    {
        net::AsyncCall call;
        QSignalSpy spy(&call, &net::AsyncCall::finished);
        Installation inst = ftp_->installation();
        inst.set(QStringLiteral("ftp_port"), QString::number(silent_->port()));
        const net::FtpEndpoint endpoint = net::FtpEndpoint::fromInstallation(inst);
        const QString target = QDir::temp().filePath(QStringLiteral("vorn-net-cancel.dat"));
        const int taken = silent_->connections();
        QVERIFY(call.start([endpoint, target](std::atomic<bool>* stop) {
            // With limits of a minute, only the cancellation can end the job within the times
            // checked below.
            net::Options o = quick(60000, 60000);
            o.stop = stop;
            return net::FtpClient(endpoint).download(QStringLiteral("/a"), target, o);
        }));
        // Keeps the event loop running until the peer has taken the connection. A cancel sent
        // earlier might hit a job that hasn't started its transfer, which is an easier case.
        QTRY_VERIFY_WITH_TIMEOUT(silent_->connections() > taken, 20000);
        QElapsedTimer t;
        t.start();
        call.cancel();
        QVERIFY(spy.wait(2000));
        // The time from cancel() to the signal, so it includes the end of the job and the way back
        // to this thread.
        QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(int(spy.at(0).at(0).value<net::Result>().failure), int(Failure::Stopped));

        // A window closed while its call runs: the destructor stops and joins the job.
        auto* closing = new net::AsyncCall;
        // Counted anew, because the cancelled job has added a connection of its own.
        const int before = silent_->connections();
        QVERIFY(closing->start([endpoint, target](std::atomic<bool>* stop) {
            net::Options o = quick(60000, 60000);
            o.stop = stop;
            return net::FtpClient(endpoint).download(QStringLiteral("/a"), target, o);
        }));
        QTRY_VERIFY_WITH_TIMEOUT(silent_->connections() > before, 20000);
        // Only the deletion is timed. It has to wait for the job to end, so half a second shows
        // that the job was told to stop and didn't run into its limit of a minute.
        t.restart();
        delete closing;
        QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
    }
};

// Provides the application object and the event loop through which AsyncCall delivers its signal.
QTEST_MAIN(TstNet)
#include "tst_net.moc"
