// The five programs of the folder started where no display can be reached: each says so in Polish on
// its error output and ends with 1, before the toolkit would end it with an English text and a core dump.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Follows the program name directly, which is why it starts with a colon. The closing line break
// belongs to it, since the whole error output is compared.
const QString general = QStringLiteral(": brak ekranu, na którym można pokazać okno programu.\n");
}

class TstProgramStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Crosses six starts with three displays, giving 18 rows. Vexpo is started both with and
    // without a page because its message names the page it was given.
    void noDisplay_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("display"); // null: DISPLAY unset

        struct Start
        {
            const char* program;
            QStringList arguments;
            QString said;
        };
        const QString page = QStringLiteral("/tmp/tmp_obj/czlonek_rep.htm");
        const Start starts[] = {
            {"Ardeno_R", {}, QStringLiteral("Ardeno_R") + general},
            {"VORN_Budzet", {QStringLiteral("1")}, QStringLiteral("VORN_Budzet") + general},
            {"VORN_Update", {}, QStringLiteral("VORN_Update") + general},
            {"VORNB_Update", {}, QStringLiteral("VORNB_Update") + general},
            {"Vexpo", {page}, QStringLiteral("Vexpo: brak ekranu, na którym można pokazać stronę:\n") + page + QLatin1Char('\n')},
            {"Vexpo", {}, QStringLiteral("Vexpo") + general},
        };
        // The null string and the empty one are different cases here: noDisplay() leaves DISPLAY
        // out for the first and sets it to nothing for the second.
        const std::pair<const char*, QString> displays[] = {
            {"DISPLAY unset", QString()},
            {"DISPLAY empty", QStringLiteral("")},
            {"a display that does not exist", QStringLiteral(":987")},
        };
        for (const Start& start : starts)
            for (const auto& [where, display] : displays)
                QTest::addRow("%s %s, %s", start.program, start.arguments.isEmpty() ? "alone" : "with arguments",
                              where)
                    << QString::fromLatin1(start.program) << start.arguments << start.said << display;
    }
    void noDisplay()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QFETCH(QString, display);
        // A local X server numbered 987 would listen on this socket; if one ran, the rows for :987
        // would have a display after all.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X987")));
        const QString path = QStringLiteral(VORN_PROGRAMS_DIR "/") + program;
        QVERIFY2(QFileInfo(path).isExecutable(), qPrintable(path));

        // Its own program folder and working folder, which nothing may be written into.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess started;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Inherited values could give the program a platform that needs no display, such as
        // offscreen, or a Wayland session, and it would then start normally.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QLatin1String(name));
        if (!display.isNull())
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("ARDENO_HOME"), home.path());
        started.setProcessEnvironment(env);
        started.setWorkingDirectory(home.path());
        started.start(path, arguments);
        QVERIFY(started.waitForFinished(30000));
        // A core dump counts as CrashExit, and the exit code means something only after a normal
        // exit, so this check comes first.
        QCOMPARE(started.exitStatus(), QProcess::NormalExit);
        QCOMPARE(started.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(started.readAllStandardError()), said);
        QCOMPARE(started.readAllStandardOutput(), QByteArray());
        // Hidden entries are listed too, so a dot file left in the home folder also fails the
        // test.
        QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

// Runs on QCoreApplication, so the test itself needs no display.
QTEST_GUILESS_MAIN(TstProgramStart)
#include "tst_programstart.moc"
