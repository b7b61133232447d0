// The main program's helper routines: dates, ages, letter repair, postal codes, the year archive and
// the refused write of the local file.
#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/context.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "platform/text/cp1250.h"
#include "tests.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QDir>
#include <QSqlError>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace vorn;

// Pairs each "_data" slot with the test slot of the same name: Qt Test runs the test once per row,
// and QFETCH picks the row's values by column name. The text and date cases call the helper
// directly, with the clock pinned where the result depends on today. The database cases build a
// program folder, open a context on it and turn a DbError into a test failure. The last two cases
// are a pair: one provokes refused writes, the other makes sure that different errors are not
// taken for them.
class TstHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix what counts as a date. Year first passes with dashes or points, and day first
    // passes when the day has two digits. The result is written with dashes, year first, and text
    // that fits neither shape gives an empty string.
    void normalizujDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("year first unchanged") << "2014-03-05" << "2014-03-05";
        QTest::newRow("year first with points") << "2014.03.05" << "2014-03-05";
        QTest::newRow("day first") << "05-03-2014" << "2014-03-05";
        QTest::newRow("day first, two-digit day") << "15-11-2014" << "2014-11-15";
        QTest::newRow("one-digit month padded") << "05.7.2014" << "2014-07-05";
        QTest::newRow("one-digit month, point") << "05.3.2014" << "2014-03-05";
        // Only the month may be short: "05.7.2014" above becomes "2014-07-05", while a one-digit
        // day is rejected with either separator.
        QTest::newRow("one-digit day matches nothing") << "5-3-2014" << "";
        QTest::newRow("one-digit day, points") << "5.3.2014" << "";
        QTest::newRow("day first, blanks inside") << "05 - 03 - 2014" << "";
        QTest::newRow("no separator") << "20140305" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("day first, two parts only") << "05-03" << "";
    }
    void normalizujDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QCOMPARE(core::Normalizuj_date(typed), result);
    }

    // Each row checks two things at once: the count of full years and the Polish noun that goes
    // with it, "rok" for 1, "lata" for 2 to 4 and "lat" otherwise, with the exceptions in the rows
    // below.
    void wiekSlownie_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("result");
        // Today is 2026-06-15.
        QTest::newRow("birthday tomorrow") << "Wiek: " << QDate(2001, 6, 16) << "Wiek: 24 lata";
        // The birthday itself already counts: born 2001-06-15 gives 25, born a day later still
        // gives 24.
        QTest::newRow("birthday today") << "Wiek: " << QDate(2001, 6, 15) << "Wiek: 25 lat";
        QTest::newRow("born this year") << "Wiek: " << QDate(2026, 1, 1) << "Wiek: 0 lat";
        QTest::newRow("1 year") << "Staż: " << QDate(2025, 6, 15) << "Staż: 1 rok";
        QTest::newRow("not yet 1 year") << "Staż: " << QDate(2025, 6, 16) << "Staż: 0 lat";
        QTest::newRow("2 years") << "Staż: " << QDate(2024, 6, 1) << "Staż: 2 lata";
        QTest::newRow("4 years") << "" << QDate(2022, 6, 1) << "4 lata";
        QTest::newRow("5 years") << "" << QDate(2021, 6, 1) << "5 lat";
        // 12, 14 and 112 end in 2 or 4 but take "lat", while 22 takes "lata", so the last digit
        // alone does not decide the noun. 21 takes "lat" too, because "rok" belongs to 1 alone.
        QTest::newRow("12 years") << "" << QDate(2014, 6, 1) << "12 lat";
        QTest::newRow("14 years") << "" << QDate(2012, 6, 1) << "14 lat";
        QTest::newRow("21 years") << "" << QDate(2005, 6, 1) << "21 lat";
        QTest::newRow("22 years") << "Wiek: " << QDate(2004, 6, 15) << "Wiek: 22 lata";
        QTest::newRow("112 years") << "" << QDate(1914, 6, 1) << "112 lat";
        // Dates ahead count whole years towards zero: two years and a day gives -2, not -3, and a
        // few months give 0. The noun follows the number without its sign, so -1 takes "rok".
        QTest::newRow("a year ahead") << "" << QDate(2027, 6, 15) << "-1 rok";
        QTest::newRow("two years and a day ahead") << "" << QDate(2028, 6, 16) << "-2 lata";
        QTest::newRow("months ahead") << "" << QDate(2026, 12, 1) << "0 lat";
        // A null date gives an empty string; even the prefix is dropped.
        QTest::newRow("no date") << "Wiek: " << QDate() << "";
    }
    void wiekSlownie()
    {
        QFETCH(QString, prefix);
        QFETCH(QDate, date);
        QFETCH(QString, result);
        // The expected ages hold only for this day, so the clock is pinned before the helper runs.
        test::PinnedClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        QCOMPARE(core::Wiek_slownie(prefix, date), result);
    }

    // The overload for text accepts a stored date and one typed day first. On the pinned day
    // 2004-06-16 is one day short of 22 years and gives 21, while 15.06.2004 gives exactly 22.
    void wiekSlownieOfText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("stored") << "2004-06-16" << "Wiek: 21 lat";
        QTest::newRow("typed day first") << "15.06.2004" << "Wiek: 22 lata";
        QTest::newRow("empty") << "" << "";
        // The shape is right but month 13 does not exist, so the result is empty, just as for
        // empty text.
        QTest::newRow("not a date") << "2004-13-40" << "";
    }
    void wiekSlownieOfText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        test::PinnedClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        QCOMPARE(core::Wiek_slownie(QStringLiteral("Wiek: "), typed), result);
    }

    // The damaged strings are what ISO-8859-2 letters look like when their bytes are read as
    // Windows-1250: byte B1 is "ą" in the first and "±" in the second. Six letters have different
    // codes in the two sets, and the first row holds them all.
    void poprawPolskieZnaki_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("repaired");
        QTest::newRow("six letters") << QString::fromUtf8("±¶Ľˇ¦¬") << QString::fromUtf8("ąśźĄŚŹ");
        QTest::newRow("Śląsk") << QString::fromUtf8("¦l±sk") << QString::fromUtf8("Śląsk");
        QTest::newRow("Źródło") << QString::fromUtf8("¬ródło") << QString::fromUtf8("Źródło");
        QTest::newRow("Łódź unchanged") << QString::fromUtf8("Łódź") << QString::fromUtf8("Łódź");
        // Letters that are already right must pass through, also when they stand next to ones the
        // repair produces, such as "ś".
        QTest::newRow("right text unchanged") << QString::fromUtf8("Gęś, żółw, Ćma, Ńa")
                                              << QString::fromUtf8("Gęś, żółw, Ćma, Ńa");
        QTest::newRow("empty") << QString() << QString();
    }
    void poprawPolskieZnaki()
    {
        QFETCH(QString, read);
        QFETCH(QString, repaired);
        QCOMPARE(core::Popraw_polskie_znaki(read), repaired);
    }

    void poprawPolskieZnakiOnBytes()
    {
        // ISO-8859-2 "Śląsk" read as Windows-1250 comes out as Windows-1250 "Śląsk".
        const QString read = text::fromWindows1250(QByteArray("\xA6\x6C\xB1\x73\x6B"));
        // A6 is read as "¦", repaired to "Ś" and written as 8C; B1 goes through "±" and "ą" to B9.
        // The plain letters 6C, 73 and 6B keep their codes.
        QCOMPARE(text::toWindows1250(core::Popraw_polskie_znaki(read)), QByteArray("\x8C\x6C\xB9\x73\x6B"));
        // "Łódź" already in Windows-1250. The same bytes must come back, so running the repair on
        // good text changes nothing.
        const QByteArray lodz("\xA3\xF3\x64\x9F");
        QCOMPARE(text::toWindows1250(core::Popraw_polskie_znaki(text::fromWindows1250(lodz))), lodz);
    }

    void miastoZKodu_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("miasto");
        QTest::newRow("known") << "30-001" << QString::fromUtf8("Kraków");
        // A code may belong to more than one town; the helper returns one name, not a list.
        QTest::newRow("two towns: the first") << "62-045" << "Pniewy";
        QTest::newRow("unknown") << "99-999" << "";
        QTest::newRow("empty") << "" << "";
        // The whole text has to be compared as one code. Were it pasted into the SQL statement,
        // its OR condition would match rows and a town would come back.
        QTest::newRow("quote stays a value") << "30-001' OR '1'='1" << "";
    }
    void miastoZKodu()
    {
        QFETCH(QString, kod);
        QFETCH(QString, miasto);
        // Declared before the context, so it is destroyed after it and the folder is still there
        // when the context goes.
        test::ProgramFolder folder;
        core::MainContext ctx;
        try {
            ctx.openLocal();
            QCOMPARE(core::Miasto_z_kodu(ctx, kod), miasto);
        } catch (const sql::DbError& e) {
            QFAIL(e.what());
        }
    }

    // Adds a year for the active unit and reads the table back. The blanks around " 2025 " must be
    // gone, and the row must carry the unit's number.
    void dodajRokArchiwum()
    {
        test::ProgramFolder folder;
        // The final check wants exactly one row, so rows left by earlier tests have to go first.
        test::ScratchDatabase::instance().clear({QStringLiteral("Archiwa")});
        core::MainContext ctx;
        try {
            ctx.openShared();
            ctx.setActiveUnit(QStringLiteral("1234563218"), {});
            core::Dodaj_rok_archiwum(ctx, QStringLiteral(" 2025 "));
            // The row is read through the scratch database's own handle and not through the
            // context that wrote it.
            QSqlDatabase admin = test::ScratchDatabase::instance().admin();
            sql::Query q(admin, QStringLiteral("SELECT Rok, NIP_ID FROM Archiwa"));
            q.exec();
            QVERIFY(q.next());
            QCOMPARE(q.text(0), QStringLiteral("2025"));
            QCOMPARE(q.text(1), QStringLiteral("1234563218"));
            QVERIFY(!q.next());
        } catch (const sql::DbError& e) {
            QFAIL(e.what());
        }
    }

    // The two rows fail at different moments: the read-only file opens and then refuses the
    // INSERT, while the other path cannot be opened at all. Both must count as a refused write.
    void refusedWriteShowsTheMessage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only file") << "ro";
        QTest::newRow("file cannot be opened") << "cantopen";
    }
    void refusedWriteShowsTheMessage()
    {
        QFETCH(QString, how);
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        const QString name = QStringLiteral("refused");
        std::optional<sql::DbError> error;
        {
            // The connection handle lives only in this block. Qt warns about a connection still in
            // use if removeDatabase() is called while a QSqlDatabase for it exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // Makes the driver read the database name as a URI; without it "?mode=ro" would be
            // taken as part of the file name.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
            const QString path = how == QLatin1String("ro") ? folder.localFile()
                                                            : folder.file(QStringLiteral("gone/VORN.db"));
            // "mode=rw" opens an existing file but does not create one, so the path inside the
            // folder "gone" leads to an open error.
            db.setDatabaseName(QUrl::fromLocalFile(path).toString() +
                               (how == QLatin1String("ro") ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
            if (!db.open()) {
                error = sql::DbError::from(db.lastError());
            } else {
                try {
                    sql::execute(db, QStringLiteral("INSERT INTO Kody_pocztowe (Kod, Miasto) VALUES (:k, :m)"),
                                 {{QStringLiteral(":k"), QStringLiteral("11-111")}, {QStringLiteral(":m"), QStringLiteral("X")}});
                } catch (const sql::DbError& e) {
                    error = e;
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        // Checked first because QVERIFY2 leaves the test on failure, so the lines below never
        // dereference an empty optional.
        QVERIFY2(error.has_value(), "the write went through");
        QVERIFY2(core::jestBrakPrawZapisu(*error), qPrintable(error->nativeCode() + QLatin1Char(' ') + error->text()));
        // True means the error was recognised and the user has been told; exactly one message box
        // must follow from it.
        QVERIFY(core::zglosBrakPrawZapisu(*error));
        QCOMPARE(messages.messages().size(), 1);
        const ui::Message m = messages.last();
        QCOMPARE(m.box, ui::Message::Box::Standard);
        QCOMPARE(m.icon, QMessageBox::Critical);
        QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(m.text.startsWith(QStringLiteral("Nie można zapisać do bazy!\r\nW komputerze zalogowany jesteś")));
    }

    // The counterpart of the refused write: for a missing table, and for an error made from text
    // alone, both functions must answer false and no message may appear.
    void otherErrorsAreNotARefusedWrite()
    {
        test::ProgramFolder folder;
        test::MessageRecorder messages;
        core::MainContext ctx;
        try {
            ctx.openLocal();
            sql::execute(ctx.Polacz(), QStringLiteral("INSERT INTO Brak_tabeli (x) VALUES (1)"));
            // Reached only if the INSERT into the missing table raised nothing; QFAIL then ends
            // the test.
            QFAIL("no error");
        } catch (const sql::DbError& e) {
            QVERIFY(!core::jestBrakPrawZapisu(e));
            QVERIFY(!core::zglosBrakPrawZapisu(e));
        }
        QVERIFY(!core::jestBrakPrawZapisu(sql::DbError(QStringLiteral("bez kodu"))));
        QVERIFY(messages.isEmpty());
    }
};

// qExec() returns 0 when no test failed, so the caller can use the result as a success flag.
int runHelperTests(int argc, char** argv)
{
    TstHelpers t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_helpers.moc"
