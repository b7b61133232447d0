// Tax and personal numbers: check digits, lengths, foreign characters and the birth date of a PESEL.
#include "platform/ident/ident.h"

#include <QtTest>

using vorn::ident::W_NIP;
using vorn::ident::W_PESEL;

// Runs two validators over tables of numbers, one row for each rule: length, plain digits, check
// digit and, for W_PESEL, a real birth date. Every row names the rule it breaks, and most of the
// wrong dates carry a right check digit, so that only the date can reject them.
class TstIdent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nip_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        // The first nine digits are weighted 6 5 7 2 3 4 5 6 7, and the sum modulo 11 must equal
        // the tenth. Here the sum is 118, and 118 = 10 * 11 + 8, which matches the last digit.
        QTest::newRow("valid 1234563218") << QStringLiteral("1234563218") << true;
        QTest::newRow("valid 5260001246") << QStringLiteral("5260001246") << true;
        QTest::newRow("valid 5261040828") << QStringLiteral("5261040828") << true;
        QTest::newRow("valid 7740001454") << QStringLiteral("7740001454") << true;
        QTest::newRow("wrong check digit") << QStringLiteral("1234563217") << false;
        QTest::newRow("digits swapped") << QStringLiteral("2134563218") << false;
        // The weighted sum leaves 10: no digit can carry it, not even 0.
        QTest::newRow("remainder ten") << QStringLiteral("1000000160") << false;
        // The sum is 230 = 20 * 11 + 10. Taking the remainder 10 as 0 would wrongly accept this
        // number, since it ends in 0.
        QTest::newRow("remainder ten 1234567890") << QStringLiteral("1234567890") << false;
        // Separators aren't stripped; a caller has to remove them first.
        QTest::newRow("with dashes") << QStringLiteral("123-456-32-18") << false;
        QTest::newRow("nine digits") << QStringLiteral("123456321") << false;
        QTest::newRow("eleven digits") << QStringLiteral("12345632180") << false;
        QTest::newRow("letter") << QStringLiteral("12345632a8") << false;
        QTest::newRow("blank inside") << QStringLiteral("12345 3218") << false;
        QTest::newRow("trailing blank") << QStringLiteral("1234563218 ") << false;
        // QChar::isDigit accepts these digits as well, so the check has to be limited to 0 to 9.
        QTest::newRow("arabic-indic digits") << QStringLiteral("١٢٣٤٥٦٣٢١٨") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void nip()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(W_NIP(number), valid);
    }

    void pesel_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("1944-05-14") << QStringLiteral("44051401359") << true;
        QTest::newRow("1902-07-08") << QStringLiteral("02070803628") << true;
        // The century is added to the month: 81 - 80 = 1, January of 1854.
        QTest::newRow("1854-01-01 (+80)") << QStringLiteral("54810100005") << true;
        QTest::newRow("2000-02-29 leap (+20)") << QStringLiteral("00222900009") << true;
        // The weighted sum is 30, so the control digit is 10 - 0 = 10, which has to be written as
        // 0.
        QTest::newRow("2002-10-30 (+20)") << QStringLiteral("02303000000") << true;
        QTest::newRow("2199-01-01 (+40)") << QStringLiteral("99410100004") << true;
        QTest::newRow("2222-12-31 (+60)") << QStringLiteral("22723100009") << true;
        QTest::newRow("wrong control digit") << QStringLiteral("44051401358") << false;
        QTest::newRow("digits swapped") << QStringLiteral("44051410359") << false;
        // Right control digit, impossible birth date.
        QTest::newRow("30 February") << QStringLiteral("90023000000") << false;
        // Month 02 without an addition means the 1900s, and 1900 was no leap year, while 2000 in
        // the valid rows was.
        QTest::newRow("29 February 1900") << QStringLiteral("00022900003") << false;
        QTest::newRow("29 February 2002") << QStringLiteral("02222900003") << false;
        QTest::newRow("31 April") << QStringLiteral("90043100009") << false;
        QTest::newRow("month 13") << QStringLiteral("90130100004") << false;
        QTest::newRow("month 00") << QStringLiteral("90000100008") << false;
        // 33 - 20 = 13, so the month is still impossible once the century is taken off.
        QTest::newRow("month 33") << QStringLiteral("90330100000") << false;
        QTest::newRow("month 73") << QStringLiteral("85730100008") << false;
        QTest::newRow("day 00") << QStringLiteral("90010000002") << false;
        QTest::newRow("31 February 2083") << QStringLiteral("83223100005") << false;
        QTest::newRow("ten digits") << QStringLiteral("4405140135") << false;
        QTest::newRow("twelve digits") << QStringLiteral("440514013590") << false;
        QTest::newRow("letter") << QStringLiteral("4405140135X") << false;
        QTest::newRow("with dash") << QStringLiteral("440514-01359") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void pesel()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(W_PESEL(number), valid);
    }
};

// The validators need no application object or event loop.
QTEST_APPLESS_MAIN(TstIdent)
#include "tst_ident.moc"
