// The budget module's rules that need no window: the two letter repairs, the date normaliser on
// day-first and year-first computers, the settings file, the update list's first line, the start
// page's texts and the command line.
#include "budget/core/A_Pocz.h"
#include "budget/core/aktualizacje.h"
#include "budget/core/daty.h"
#include "budget/core/Frm_About.h"
#include "budget/core/Unit1.h"
#include "budget/core/ustawienia.h"
#include "budget/core/znaki.h"
#include "platform/text/cp1250.h"

#include <QtTest>

using namespace vorn;
using namespace vorn::budget;

namespace {
// Polish text as another program stored it: its UTF-8 bytes read as Windows-1250.
QString utf8ReadAs1250(const QString& s)
{
    // UTF-8 stores ż (U+017C) as the bytes C5 BC, and Windows-1250 reads those as Ĺ and U+013D, so
    // one letter comes back as two characters.
    return text::fromWindows1250(s.toUtf8());
}
} // namespace

// Most tests here are pairs: Qt Test runs the slot ending in _data first, then the slot of the
// same name once per row, and QFETCH picks up the columns by name. A column's name and type must
// therefore agree in both slots.
class TstBudgetRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The start page's texts take their decimal sign from the default
    // locale, so the expected 1 000,00 holds on a computer of another language too.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    // Several damaged forms share their first character, so the longer ones have to be recognised
    // before the shorter. Otherwise the two characters of ż, Ĺ and U+013D, would be repaired one
    // by one into Łź.
    void zmienZnakiRepairsWhatOtherEncodingsMadeOfTheText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8 read as Windows-1250")
            << utf8ReadAs1250(QStringLiteral("zażółć gęślą jaźń, Środa"))
            << QStringLiteral("zażółć gęślą jaźń, Środa");
        QTest::newRow("ż before the lone Ĺ") << QStringLiteral("Ĺ\u013D") << QStringLiteral("ż");
        // Ł is C5 81 in UTF-8, and Windows-1250 gives 81 no character, so an Ĺ with none of the
        // known partners after it stands for Ł.
        QTest::newRow("lone Ĺ") << QStringLiteral("\u0139ódź") << QStringLiteral("Łódź");
        QTest::newRow("ź through Ł") << QStringLiteral("\u0139\u015F") << QStringLiteral("ź");
        QTest::newRow("lone Ä") << QStringLiteral("\u00C4") << QStringLiteral("Ę");
        // The pair U+0139 U+203A is C5 9B, the small ś. With a second U+203A the three characters
        // together mean the capital, so this form has to win over the pair, which would leave ś
        // and a stray mark.
        QTest::newRow("ś with one more mark") << QStringLiteral("\u0139\u203A\u203A") << QStringLiteral("Ś");
        // Here each letter was stored as one ISO-8859-2 byte and read as Windows-1250: ą is B1,
        // which shows as ±, and ź is BC, which shows as U+013D.
        QTest::newRow("ISO-8859-2 letters")
            << QStringLiteral("\u00B1\u00B6\u013D\u00A6\u00AC") << QStringLiteral("ąśźŚŹ");
        QTest::newRow("word processor quotes")
            << utf8ReadAs1250(QStringLiteral("„Remiza”")) << QStringLiteral("\"Remiza\"");
        QTest::newRow("HTML quotes") << QStringLiteral("&quot;Remiza&quot;") << QStringLiteral("\"Remiza\"");
        QTest::newRow("question mark kept") << QStringLiteral("Co dalej?") << QStringLiteral("Co dalej?");
        QTest::newRow("right text unchanged") << QStringLiteral("Zakup paliwa - Łódź, Świętokrzyska")
                                              << QStringLiteral("Zakup paliwa - Łódź, Świętokrzyska");
    }
    void zmienZnakiRepairsWhatOtherEncodingsMadeOfTheText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(Zmien_znaki(stored), shown);
    }

    // This repair swaps single characters. Given U+0139 U+013D it changes just the second into ź,
    // where Zmien_znaki reads the two together as ż, so neither function can replace the other.
    void poprawPolskieZnakiTouchesOnlyTheSixLetters_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the six") << QStringLiteral("\u00B1\u00B6\u013D\u02C7\u00A6\u00AC")
                                 << QStringLiteral("ąśźĄŚŹ");
        QTest::newRow("in a name") << QStringLiteral("OSP Gr\u00B1bki \u00A6l\u00B1skie")
                                   << QStringLiteral("OSP Grąbki Śląskie");
        // The longer forms of the other repair are not its business.
        QTest::newRow("UTF-8 forms stay") << QStringLiteral("\u0139\u013D") << QStringLiteral("\u0139ź");
        QTest::newRow("plain") << QStringLiteral("OSP Górki") << QStringLiteral("OSP Górki");
    }
    void poprawPolskieZnakiTouchesOnlyTheSixLetters()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(Popraw_polskie_znaki(stored), shown);
    }

    // Today's date, written as the computer writes it, sets the layout wanted. The code gives the
    // input's order first and today's second, PL for year first and DE for day first: 07.03.2018
    // on a year-first computer becomes 2018-03-07 with DE_PL.
    void normalizujDateBringsAStoredDateIntoTodaysLayout_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("code");
        const QString yearFirst = QStringLiteral("2026-06-15");
        const QString dayFirst = QStringLiteral("15.06.2026");
        QTest::newRow("year first, same") << yearFirst << "2018-03-07"
                                          << "2018-03-07"
                                          << "PL_PL";
        QTest::newRow("year first, points") << yearFirst << "2018.03.07"
                                            << "2018-03-07"
                                            << "PL_PL";
        QTest::newRow("year first, day-first input") << yearFirst << "07.03.2018"
                                                     << "2018-03-07"
                                                     << "DE_PL";
        // A one-digit month is filled up to 03. The day has its two digits here; the row with
        // 7.3.2018 below shows that a one-digit day in front is not recognised.
        QTest::newRow("year first, short month") << yearFirst << "07-3-2018"
                                                 << "2018-03-07"
                                                 << "DE_PL";
        QTest::newRow("day first, year-first input") << dayFirst << "2018-03-07"
                                                     << "07.03.2018"
                                                     << "PL_DE";
        QTest::newRow("day first, short parts") << dayFirst << "2018-3-7"
                                                << "07.03.2018"
                                                << "PL_DE";
        QTest::newRow("day first, dashes") << dayFirst << "07-03-2018"
                                           << "07.03.2018"
                                           << "DE_DE";
        QTest::newRow("day first, same") << dayFirst << "07.03.2018"
                                         << "07.03.2018"
                                         << "DE_DE";
        // The layout is read where the text stands, before any trimming.
        QTest::newRow("blank before") << yearFirst << " 07.03.2018"
                                      << " 07.03.2018"
                                      << "earlier";
        QTest::newRow("blank after") << yearFirst << "07.03.2018 "
                                     << "2018-03-07"
                                     << "DE_PL";
        // Neither layout: as it came, and the last code stays.
        QTest::newRow("one-digit day first") << dayFirst << "7.3.2018"
                                             << "7.3.2018"
                                             << "earlier";
        QTest::newRow("empty") << yearFirst << ""
                               << ""
                               << "earlier";
        QTest::newRow("slashes") << dayFirst << "07/03/2018"
                                 << "07/03/2018"
                                 << "earlier";
    }
    void normalizujDateBringsAStoredDateIntoTodaysLayout()
    {
        QFETCH(QString, today);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, code);
        // The code goes in and out through this variable. The word set here matches no real code,
        // so a row expecting it proves that an unrecognised date leaves the last code alone, and
        // the other rows prove that it is overwritten.
        QString Format_Daty = QStringLiteral("earlier");
        QCOMPARE(Normalizuj_date(input, today, Format_Daty), output);
        QCOMPARE(Format_Daty, code);
    }

    void theComputersShortDateWithFullParts_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("firstCode");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "dd.MM.yyyy"
                                << "DE";
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden) << "yyyy-MM-dd"
                                 << "PL";
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands) << "dd-MM-yyyy"
                               << "DE";
        // A separator the date normaliser does not know: dates go year first with hyphens, which every
        // computer reads back.
        QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << "yyyy-MM-dd"
                                  << "PL";
        QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "yyyy-MM-dd"
                                 << "PL";
    }
    void theComputersShortDateWithFullParts()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, format);
        QFETCH(QString, firstCode);
        QCOMPARE(budgetDateFormat(locale), format);
        // Ties the two functions together: the format must produce a text whose layout can be
        // named. 15 June 2026 gives 15.06.2026 and DE for German settings, 2026-06-15 and PL for
        // British ones.
        QCOMPARE(poczatkowyFormatDaty(budgetDateText(QDate(2026, 6, 15), locale)), firstCode);
    }

    // The first line is the document folder, or 0 for none; lines two to eight fill flags 1 to 7.
    // Flag 0 has no line of its own and tells whether a folder is set, so the row with /srv/skany
    // Łąka expects 1 there.
    void theSettingsFileLinesAndTheirDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<QString>("folder");
        const QList<int> defaults{0, 0, 1, 1, 1, 1, 1, 1};
        QTest::newRow("defaults") << QByteArray("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n") << defaults
                                  << QString();
        QTest::newRow("all set") << QByteArray("/srv/skany Łąka\r\n1\r\n0\r\n4\r\n0\r\n0\r\n0\r\n0\r\n")
                                 << QList<int>{1, 1, 0, 4, 0, 0, 0, 0} << QStringLiteral("/srv/skany Łąka");
        QTest::newRow("bare line ends")
            << QByteArray("0\n1\n1\n2\n1\n1\n1\n1\n") << QList<int>{0, 1, 1, 2, 1, 1, 1, 1} << QString();
        // Each line falls back by itself: x gives flag 2 its default 1, while the 2 and the 0
        // after it are still read. The lines that are absent take their defaults as well.
        QTest::newRow("not a number")
            << QByteArray("0\r\n1\r\nx\r\n2\r\n0\r\n") << QList<int>{0, 1, 1, 2, 0, 1, 1, 1} << QString();
        // A number outside its flag's range counts as broken: 5 falls back to 0, and 7 and -1 fall
        // back to 1. The fourth line is a choice among several and accepts 4 in a row above.
        QTest::newRow("out of range")
            << QByteArray("0\r\n5\r\n1\r\n7\r\n-1\r\n1\r\n1\r\n1\r\n") << defaults << QString();
        QTest::newRow("short file") << QByteArray("0\r\n1\r\n") << QList<int>{0, 1, 1, 1, 1, 1, 1, 1}
                                    << QString();
        QTest::newRow("empty file") << QByteArray() << defaults << QString();
    }
    void theSettingsFileLinesAndTheirDefaults()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, flags);
        QFETCH(QString, folder);
        const UstawieniaBudzetu u = parseSettingsFile(file);
        QCOMPARE(QList<int>(u.Ust.begin(), u.Ust.end()), flags);
        QCOMPARE(u.sciezka_skan, folder);
    }

    void theSettingsFileIsWrittenAsEightLines()
    {
        UstawieniaBudzetu u;
        QCOMPARE(settingsFileBytes(u), QByteArray("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"));
        u.sciezka_skan = QStringLiteral("/srv/dokumenty Łąka");
        // Flag 0 is 1 to agree with the folder. It is not written, and reading sets it from the
        // first line, so a 0 here would come back as 1 and spoil the comparison below.
        u.Ust = {1, 1, 0, 3, 0, 1, 0, 1};
        QCOMPARE(settingsFileBytes(u),
                 QStringLiteral("/srv/dokumenty Łąka\r\n1\r\n0\r\n3\r\n0\r\n1\r\n0\r\n1\r\n").toUtf8());
        // What is written reads back the same.
        const UstawieniaBudzetu back = parseSettingsFile(settingsFileBytes(u));
        QCOMPARE(back.sciezka_skan, u.sciezka_skan);
        QVERIFY(back.Ust == u.Ust);
        // A folder of blanks counts as none.
        u.sciezka_skan = QStringLiteral("   ");
        // Flag 0 is still 1 at this point, so the first line depends on the folder's text and not
        // on the flag.
        QVERIFY(settingsFileBytes(u).startsWith("0\r\n"));
    }

    // The list's first line is a build number or the word BRAK. OK means that a newer build is
    // offered, BRAK that none is, as with an equal or lower number.
    void theUpdateListsFirstLineAgainstTheOwnBuild_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::newRow("BRAK") << QByteArray("BRAK\r\nVORN_Budzet.exe\r\n") << "BRAK" << true;
        QTest::newRow("newer") << QByteArray("477\r\nVORN_Budzet.exe\r\n") << "OK" << true;
        QTest::newRow("same") << QByteArray("476\r\nVORN_Budzet.exe\r\n") << "BRAK" << true;
        QTest::newRow("older") << QByteArray("475\r\n") << "BRAK" << true;
        QTest::newRow("bare line end") << QByteArray("477\nbudzet.htm\n") << "OK" << true;
        // An empty list and an unreadable line give the same empty answer; the flag alone keeps
        // them apart, true here and false for abc.
        QTest::newRow("empty") << QByteArray() << "" << true;
        QTest::newRow("letters") << QByteArray("abc\r\n") << "" << false;
        QTest::newRow("BRAK in lower case") << QByteArray("brak\r\n") << "" << false;
    }
    void theUpdateListsFirstLineAgainstTheOwnBuild()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        bool read = false;
        QCOMPARE(Porownaj_wersje(list, 476, &read), answer);
        QCOMPARE(read, ok);
    }

    void theBuildIsTheAboutBoxLabelsNumber()
    {
        QCOMPARE(buildFromLabel(QStringLiteral("Kompilacja (build): 476")), QStringLiteral("476"));
        QCOMPARE(buildFromLabel(QStringLiteral("Kompilacja (build):   481  ")), QStringLiteral("481"));
        // Holds the current build number, so it has to be raised together with the program's.
        QCOMPARE(obecnaWersja(), QStringLiteral("476"));
    }

    // Amounts are whole grosz: 100000 is 1 000,00, and 25000 of it is 25,00%. The first label ends
    // in a plain 100%, while the text for the whole budget has 100,00%.
    void theStartPagesTexts_data()
    {
        QTest::addColumn<QString>("rok");
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<qint64>("wykonano");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("budzet");
        QTest::addColumn<QString>("wykonanoText");
        QTest::newRow("plan and entries")
            << "2018" << qint64(100000) << qint64(25000)
            << QStringList{"Całość - (1 000,00) - 100%", "Wykonano - (250,00) - 25,00%"}
            << "1 000,00 (100,00%)"
            << "250,00 (25,00%)";
        QTest::newRow("no entries") << "2018" << qint64(50000) << qint64(0)
                                    << QStringList{"Całość - (500,00) - 100%", "Wykonano - (0,00) - 0,00%"}
                                    << "500,00 (100,00%)"
                                    << "0,00 (0,00%)";
        // A plan of 0 cannot be divided by, so the share is 0,00% although 12,34 was recorded; the
        // whole keeps its 100%.
        QTest::newRow("plan of 0") << "2018" << qint64(0) << qint64(1234)
                                   << QStringList{"Całość - (0,00) - 100%", "Wykonano - (12,34) - 0,00%"}
                                   << "0,00 (100,00%)"
                                   << "12,34 (0,00%)";
        // Exact to the grosz above the single precision's reach; the mask groups its own seven places.
        QTest::newRow("millions, exact")
            << "2019" << qint64(123456789012) << qint64(123456789011)
            << QStringList{"Całość - (1234 567 890,12) - 100%", "Wykonano - (1234 567 890,11) - 100,00%"}
            << "1234 567 890,12 (100,00%)"
            << "1234 567 890,11 (100,00%)";
        // Without a year the whole shows 0,00% too, which sets this case apart from a year whose
        // plan is 0.
        QTest::newRow("no year") << "" << qint64(0) << qint64(0)
                                 << QStringList{"Całość - (0,00) - 0,00%", "Wykonano - (0,00) - 0,00%"}
                                 << "0,00 (0,00%)"
                                 << "0,00 (0,00%)";
    }
    void theStartPagesTexts()
    {
        QFETCH(QString, rok);
        QFETCH(qint64, plan);
        QFETCH(qint64, wykonano);
        QFETCH(QStringList, labels);
        QFETCH(QString, budzet);
        QFETCH(QString, wykonanoText);
        const StatystykaTexts t = statystykaTexts(rok, plan, wykonano);
        QCOMPARE(t.title, QStringLiteral("Budżet na ") + rok + QStringLiteral(" rok"));
        QCOMPARE(t.labels, labels);
        QCOMPARE(t.et_caly_budzet, budzet);
        QCOMPARE(t.et_wykonano_budzet, wykonanoText);
    }

    void theFixedTextsKeepTheirCommaOnAPointComputer()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const StatystykaTexts t = statystykaTexts(QStringLiteral("2018"), 100000, 25000);
        // Put back before the first comparison, because a failed QCOMPARE leaves the function at
        // once and the tests after it would run with a decimal point.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        // The decimal sign follows the locale, but the blank between thousands stays, although
        // British settings group with a comma.
        QCOMPARE(t.labels, (QStringList{"Całość - (1 000.00) - 100%", "Wykonano - (250.00) - 25.00%"}));
        // This 100,00% is a fixed text and keeps its comma, while the 25.00% below is computed and
        // follows the locale.
        QCOMPARE(t.et_caly_budzet, QStringLiteral("1 000.00 (100,00%)"));
        QCOMPARE(t.et_wykonano_budzet, QStringLiteral("250.00 (25.00%)"));
    }

    void theChartPictureGetsItsExtensionOnce_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/tmp/wykres"
                                      << "/tmp/wykres.bmp";
        QTest::newRow("with it") << "/tmp/wykres.bmp"
                                 << "/tmp/wykres.bmp";
        QTest::newRow("capitals") << "/tmp/WYKRES.BMP"
                                  << "/tmp/WYKRES.BMP";
        QTest::newRow("another") << "/tmp/wykres.png"
                                 << "/tmp/wykres.png.bmp";
    }
    void theChartPictureGetsItsExtensionOnce()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(bmpName(chosen), saved);
    }

    void theFirstNonEmptyArgumentIsTheAccount_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("account");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("empty quotes") << QStringList{""} << QString();
        // Blanks are not empty: they are returned as they stand, without trimming.
        QTest::newRow("blanks") << QStringList{"  "} << "  ";
        QTest::newRow("an id") << QStringList{"12"} << "12";
        QTest::newRow("empty then an id") << QStringList{"", "12"} << "12";
        QTest::newRow("two ids") << QStringList{"12", "13"} << "12";
    }
    void theFirstNonEmptyArgumentIsTheAccount()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, account);
        QCOMPARE(pierwszyArgument(arguments), account);
        // QCOMPARE finds a null and an empty string equal, so the null answer, meaning no account,
        // needs this check of its own.
        QCOMPARE(pierwszyArgument(arguments).isNull(), account.isNull());
    }
};

// The moc file below has to be included here, since the class with Q_OBJECT is declared in this
// source and not in a header.
QTEST_MAIN(TstBudgetRules)
#include "tst_budget_rules.moc"
