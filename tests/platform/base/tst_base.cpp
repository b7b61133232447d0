// Installation settings, the program folder and the clock.
#include "platform/base/appdir.h"
#include "platform/base/clock.h"
#include "platform/base/installation.h"

#include <QtTest>

using namespace vorn;

// Checks three process-wide helpers through their public functions: settings parsed from text, the
// program folder taken from an environment variable, and a clock that can be pinned. The
// environment and the pinned time outlive a single call, so each test that changes one also puts
// it back before it ends.
class TstBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installationLines()
    {
        // A line is split at its first equals sign only, so db_password keeps "a=b#c" whole, and a
        // hash counts as a comment only where it opens the line.
        const Installation i = Installation::fromText(
            QStringLiteral("# comment\n db_host = 10.0.0.5 \nbad line\n=x\ndb_port=3307\nsmtp_tls=0\ndb_password=a=b#c\n"));
        QCOMPARE(i.value(QStringLiteral("db_host")), QStringLiteral("10.0.0.5"));
        QCOMPARE(i.intValue(QStringLiteral("db_port"), 3306), 3307);
        QCOMPARE(i.intValue(QStringLiteral("ftp_port"), 21), 21);
        QCOMPARE(i.flag(QStringLiteral("smtp_tls"), true), false);
        QCOMPARE(i.flag(QStringLiteral("ftp_tls"), true), true);
        QCOMPARE(i.value(QStringLiteral("db_password")), QStringLiteral("a=b#c"));
        QVERIFY(!i.contains(QStringLiteral("bad line")));
        QCOMPARE(Installation::fromText(i.toText()).value(QStringLiteral("db_password")), QStringLiteral("a=b#c"));
    }

    void programFolderFollowsArdenoHome()
    {
        // The trailing slash has to be dropped, or programPath would join the file name with two.
        qputenv("ARDENO_HOME", "/srv/ardeno/app/");
        QCOMPARE(programFolder(), QStringLiteral("/srv/ardeno/app"));
        QCOMPARE(programPath(QStringLiteral("VORN.db")), QStringLiteral("/srv/ardeno/app/VORN.db"));
        qunsetenv("ARDENO_HOME");
        QCOMPARE(programFolder(), QCoreApplication::applicationDirPath());
        QVERIFY(programExecutable(QStringLiteral("Vexpo.exe")).endsWith(QLatin1String("/Vexpo")));
    }

    void clockCanBePinned()
    {
        // A leap day, 29 February 2024, has to come back unchanged.
        clock::setNow(QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
        QCOMPARE(clock::today(), QDate(2024, 2, 29));
        clock::reset();
        QCOMPARE(clock::today(), QDate::currentDate());
    }
};

QTEST_MAIN(TstBase)
#include "tst_base.moc"
