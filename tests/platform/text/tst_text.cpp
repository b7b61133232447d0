// Windows-1250 files, HTML-safe text, number masks and the fixed date formats.
#include "platform/text/cp1250.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"
#include "platform/text/numbers.h"

#include <QtTest>

using namespace vorn::text;

// Checks the text helpers by comparing their results with literal bytes and strings. Qt Test runs
// the private slots in turn, and a slot whose name ends in _data fills the table for the slot of
// the same name, which then runs once per row and fetches the columns by name. The slots share no
// state, so a row can be added or a slot moved without touching the others. Amounts go both ways,
// from cents to text and back, while masks and the reading of numbers are checked separately.
class TstText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void polishLettersRoundTrip()
    {
        const QString letters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
        const QByteArray bytes = toWindows1250(letters);
        // The bytes stand in the order of the letters, one byte for each of the eighteen, so a
        // letter added above needs its byte at the same place here.
        QCOMPARE(bytes, QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"));
        QCOMPARE(fromWindows1250(bytes), letters);
        QVERIFY(inWindows1250(letters));
        QVERIFY(inWindows1250(QStringLiteral("€ ok")));
        QVERIFY(!inWindows1250(QStringLiteral("☃")));
    }

    void charactersOutsideTheCodePage()
    {
        const QString text = QStringLiteral("Żar ☃ 😀 <b>");
        // The literal is split after \xAF because a hex escape takes every hex digit that follows,
        // and the "a" of "ar" is one. The emoji is two UTF-16 units in a QString but must give a
        // single reference, 128512, and a single question mark in the text file below. The tag
        // stays as it is: this call does not escape markup.
        QCOMPARE(htmlFileBytes(text), QByteArray("\xAF" "ar &#9731; &#128512; <b>"));
        QCOMPARE(txtFileBytes(text), QByteArray("\xAF" "ar ? ? <b>"));
        // Each of the three line endings becomes one CR LF; the pair already there must not be
        // doubled.
        QCOMPARE(txtFileBytes(QStringLiteral("a\nb\r\nc\rd")), QByteArray("a\r\nb\r\nc\r\nd"));
        QCOMPARE(htmlEscape(QStringLiteral("<a href=\"x\">&</a>")),
                 QStringLiteral("&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;"));
    }

    void masks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        const QString money = QStringLiteral("# ### ##0.00");
        QTest::newRow("large") << money << 1234567.891 << QStringLiteral("1 234 567,89");
        QTest::newRow("thousands") << money << 1234.5 << QStringLiteral("1 234,50");
        QTest::newRow("small") << money << 5.0 << QStringLiteral("5,00");
        QTest::newRow("zero") << money << 0.0 << QStringLiteral("0,00");
        QTest::newRow("negative") << money << -1234.5 << QStringLiteral("-1 234,50");
        QTest::newRow("negative small") << money << -0.5 << QStringLiteral("-0,50");
        // The sign depends on the rounded value: -0.001 rounds to 0.00 and so loses its minus,
        // while -0.5 above keeps it.
        QTest::newRow("negative rounds to zero") << money << -0.001 << QStringLiteral("0,00");
        // The double nearest 2.675 lies slightly below it, so rounding the exact binary value
        // would give 2,67; the expected 2,68 follows the decimal digits as written.
        QTest::newRow("half away from zero") << money << 2.675 << QStringLiteral("2,68");
        // Rounding has to come before grouping: 999.996 becomes 1000.00, which needs a blank that
        // 999 did not.
        QTest::newRow("carry into a new group") << money << 999.996 << QStringLiteral("1 000,00");
        // Digits beyond the mask are kept but get no blank of their own: the mask has one blank,
        // before the last three digits, so 1234567 shows as 1234 567.
        QTest::newRow("beyond the placeholders") << QStringLiteral("# ##0.00") << 1234567.0 << QStringLiteral("1234 567,00");
        QTest::newRow("short mask") << QStringLiteral("# ##0.00") << 12.3 << QStringLiteral("12,30");
        QTest::newRow("### ##0.00") << QStringLiteral("### ##0.00") << 45678.0 << QStringLiteral("45 678,00");
        QTest::newRow("optional decimal") << QStringLiteral("######0.#") << 12.25 << QStringLiteral("12,3");
        QTest::newRow("optional decimal dropped") << QStringLiteral("######0.#") << 7.0 << QStringLiteral("7");
        QTest::newRow("optional decimal zero") << QStringLiteral("######0.#") << 0.0 << QStringLiteral("0");
        // Whether the optional digit is dropped is settled after rounding: -3.96 becomes -4.0,
        // whose zero is not shown.
        QTest::newRow("optional decimal negative") << QStringLiteral("######0.#") << -3.96 << QStringLiteral("-4");
        QTest::newRow("0.00") << QStringLiteral("0.00") << 0.125 << QStringLiteral("0,13");
        QTest::newRow("0.00 large") << QStringLiteral("0.00") << 123456.0 << QStringLiteral("123456,00");
        QTest::newRow("##0.00 below one") << QStringLiteral("##0.00") << 0.6 << QStringLiteral("0,60");
        QTest::newRow("fuel") << QStringLiteral("########0.0") << 45.55 << QStringLiteral("45,6");
    }
    void masks()
    {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(formatNumber(mask, value), shown);
    }

    void money_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("shown");
        // The value does not fit in 32 bits, hence the qint64 column.
        QTest::newRow("above a hundred thousand") << qint64(12345678901) << QStringLiteral("123 456 789,01");
        QTest::newRow("cents stay exact") << qint64(10000001) << QStringLiteral("100 000,01");
        QTest::newRow("negative") << qint64(-150) << QStringLiteral("-1,50");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0,00");
    }
    void money()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        QCOMPARE(formatCents(QStringLiteral("# ### ##0.00"), cents), shown);
        // The same row is read back, so the shown text must give exactly the cents it came from.
        QCOMPARE(readCents(shown), std::optional<qint64>(cents));
    }

    void readingBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("group blanks") << QStringLiteral("1 234 567,89") << true << 1234567.89;
        QTest::newRow("point") << QStringLiteral("12.5") << true << 12.5;
        QTest::newRow("negative") << QStringLiteral("-0,5") << true << -0.5;
        QTest::newRow("letters") << QStringLiteral("12a") << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("two separators") << QStringLiteral("1,2,3") << false << 0.0;
    }
    void readingBack()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const std::optional<double> read = readNumber(text);
        QCOMPARE(read.has_value(), ok);
        // A refused text has no value to dereference; the 0.0 in those rows is only a filler.
        if (ok)
            QCOMPARE(*read, value);
    }

    // A number a field cannot hold is told from a text that is no number, whatever its digits.
    void numberFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("fit");
        const int fits = int(NumberFit::Fits), tooLarge = int(NumberFit::TooLarge),
                  notNumber = int(NumberFit::NotNumber);
        QTest::newRow("the largest amount") << QStringLiteral("999 999 999 999,99") << QString() << fits;
        QTest::newRow("thirteen digits") << QStringLiteral("1000000000000") << QString() << tooLarge;
        // The limit applies after rounding to cents: 999999999999,995 becomes 1000000000000,00,
        // one cent above the largest amount.
        QTest::newRow("rounded past the largest")
            << QStringLiteral("999999999999,995") << QString() << tooLarge;
        QTest::newRow("sixteen digits") << QStringLiteral("1234567890123456") << QString() << tooLarge;
        // Four hundred nines exceed the range of a double, yet the answer must still be too large,
        // not "no number".
        QTest::newRow("four hundred digits") << QString(400, QLatin1Char('9')) << QString() << tooLarge;
        QTest::newRow("negative") << QStringLiteral("-99999999999999,5") << QString() << tooLarge;
        QTest::newRow("point") << QStringLiteral("12.5") << QString() << fits;
        QTest::newRow("letters") << QStringLiteral("12a") << QString() << notNumber;
        QTest::newRow("letters after many digits")
            << QStringLiteral("99999999999999999x") << QString() << notNumber;
        QTest::newRow("empty") << QString() << QString() << notNumber;
        QTest::newRow("a separator alone") << QStringLiteral(",") << QString() << notNumber;
        // This row and the next have the same digits and differ only in the separator typed, which
        // alone decides between no number and too large.
        QTest::newRow("a point where the comma is the separator")
            << QStringLiteral("99999999999999.5") << QStringLiteral(",") << notNumber;
        QTest::newRow("the separator given")
            << QStringLiteral("99999999999999,5") << QStringLiteral(",") << tooLarge;
    }
    void numberFits()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(int, fit);
        // An empty separator column selects moneyFit; otherwise its first character goes to
        // numberFit, with the largest amount passed as the limit.
        if (separator.isEmpty()) {
            QCOMPARE(int(moneyFit(text)), fit);
            return;
        }
        // A field whose own reading refused the text.
        QCOMPARE(int(numberFit(false, text, 999999999999.99, separator.at(0))), fit);
    }

    void fixedDateFormats()
    {
        QCOMPARE(dateText(QDate(2026, 3, 4)), QStringLiteral("2026-03-04"));
        QCOMPARE(dateText(QDate()), QString());
        QCOMPARE(timeText(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
        QCOMPARE(hourMinuteText(QTime(17, 5)), QStringLiteral("17:05"));
        QCOMPARE(parseDate(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
        // 2023 has no 29 February, so the result must be an invalid date, not one moved to 1
        // March.
        QVERIFY(!parseDate(QStringLiteral("2023-02-29")).isValid());
        // Reading accepts an hour of one digit, although writing pads it to two.
        QCOMPARE(parseTime(QStringLiteral("7:30")), QTime(7, 30));
    }
};

QTEST_MAIN(TstText)
#include "tst_text.moc"
