// Stored passwords: the hash form, the one-time acceptance of a plain value, malformed hashes.
#include "platform/auth/password.h"

#include <QPasswordDigestor>
#include <QtTest>

using namespace vorn::auth;

// Checks the stored form of a password, four fields joined by "$": scheme, iteration count, salt
// and derived key, the last two in Base64. checkPassword answers two questions at once, whether
// the typed text matches and whether the stored value should be replaced by a new hash. The tests
// hold it to asking for a replacement only after a match, for a plain value or a hash with an
// older iteration count.
class TstAuth : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashMadeHereVerifies()
    {
        const QString password = QStringLiteral("Straż Żółć 2024!");
        const QString stored = hashPassword(password);
        const QStringList parts = stored.split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QStringLiteral("pbkdf2-sha256"));
        // The count travels with the hash, so hashes made under another setting can still be
        // recomputed.
        QCOMPARE(parts[1].toInt(), passwordIterations);
        QVERIFY(!stored.contains(password));
        QVERIFY(stored.size() <= 255); // the Haslo column

        const PasswordCheck ok = checkPassword(password, stored);
        QVERIFY(ok.matches);
        QVERIFY(!ok.replace);

        const PasswordCheck other = checkPassword(QStringLiteral("Straż Żółć 2025!"), stored);
        QVERIFY(!other.matches);
        QVERIFY(!other.replace);
        QVERIFY(!checkPassword(QStringLiteral("straż żółć 2024!"), stored).matches);
        QVERIFY(!checkPassword(QString(), stored).matches);
        // Knowing the stored text must not be enough: typed as a password, the hash does not match
        // itself.
        QVERIFY(!checkPassword(stored, stored).matches);
    }

    // Equal passwords give different texts because each hash gets its own salt. Two stored values
    // can therefore not be compared directly; checkPassword has to derive the key again.
    void saltsDiffer()
    {
        const QString a = hashPassword(QStringLiteral("demo"));
        const QString b = hashPassword(QStringLiteral("demo"));
        QVERIFY(a != b);
        QVERIFY(checkPassword(QStringLiteral("demo"), a).matches);
        QVERIFY(checkPassword(QStringLiteral("demo"), b).matches);
    }

    // A stored value without the scheme is compared exactly: case, the Polish letter, a trailing
    // blank and a missing last character each count as a difference.
    void plainStoredValue_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << QStringLiteral("Hasło1") << QStringLiteral("Hasło1") << true;
        QTest::newRow("other case") << QStringLiteral("Hasło1") << QStringLiteral("hasło1") << false;
        QTest::newRow("other letter") << QStringLiteral("Hasło1") << QStringLiteral("Haslo1") << false;
        QTest::newRow("trailing blank") << QStringLiteral("Hasło1") << QStringLiteral("Hasło1 ") << false;
        QTest::newRow("prefix") << QStringLiteral("Hasło1") << QStringLiteral("Hasło") << false;
        QTest::newRow("empty typed") << QStringLiteral("Hasło1") << QString() << false;
    }
    void plainStoredValue()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const PasswordCheck check = checkPassword(typed, stored);
        QCOMPARE(check.matches, matches);
        // Only a match replaces the plain value, and the new hash then verifies the same password.
        QCOMPARE(check.replace, matches);
        if (matches) {
            const QString replacement = hashPassword(typed);
            QVERIFY(isPasswordHash(replacement));
            // After the replacement the second check no longer asks for one, so a plain value is
            // rewritten once and not at every login.
            const PasswordCheck again = checkPassword(typed, replacement);
            QVERIFY(again.matches);
            QVERIFY(!again.replace);
        }
    }

    // Most rows start from a valid hash of "demo" and spoil one field, so a refusal is due to that
    // field alone.
    void malformedHash_data()
    {
        const QString good = hashPassword(QStringLiteral("demo"));
        const QStringList p = good.split(QLatin1Char('$'));
        QTest::addColumn<QString>("stored");
        QTest::newRow("scheme alone") << QStringLiteral("pbkdf2-sha256$");
        QTest::newRow("three fields") << QStringLiteral("pbkdf2-sha256$120000$") + p[2];
        QTest::newRow("five fields") << good + QStringLiteral("$x");
        // Read as a floating number this would be 120000, but the field must be a plain integer.
        QTest::newRow("iterations not a number") << QStringList{p[0], QStringLiteral("12e4"), p[2], p[3]}.join(u'$');
        QTest::newRow("zero iterations") << QStringList{p[0], QStringLiteral("0"), p[2], p[3]}.join(u'$');
        QTest::newRow("negative iterations") << QStringList{p[0], QStringLiteral("-5"), p[2], p[3]}.join(u'$');
        // Still fits a 32-bit int, so it takes an upper limit, not a failed conversion, to refuse
        // it before the derivation starts.
        QTest::newRow("endless iterations") << QStringList{p[0], QStringLiteral("2000000000"), p[2], p[3]}.join(u'$');
        QTest::newRow("empty salt") << QStringList{p[0], p[1], QString(), p[3]}.join(u'$');
        QTest::newRow("salt not base64") << QStringList{p[0], p[1], QStringLiteral("@@@@"), p[3]}.join(u'$');
        QTest::newRow("hash not base64") << QStringList{p[0], p[1], p[2], QStringLiteral("#%&*")}.join(u'$');
        // Twenty Base64 characters are valid but decode to only 15 bytes, so the length of the key
        // has to be checked as well.
        QTest::newRow("hash cut short") << QStringList{p[0], p[1], p[2], p[3].left(20)}.join(u'$');
        QTest::newRow("hash empty") << QStringList{p[0], p[1], p[2], QString()}.join(u'$');
    }
    void malformedHash()
    {
        QFETCH(QString, stored);
        // Not even the stored text itself is taken as a plain password.
        for (const QString& typed : {QStringLiteral("demo"), stored}) {
            const PasswordCheck check = checkPassword(typed, stored);
            QVERIFY(!check.matches);
            QVERIFY(!check.replace);
        }
    }

    void olderIterationCountVerifiesAndIsReplaced()
    {
        // A hash of an earlier, lighter setting, built independently of hashPassword.
        const QByteArray salt("0123456789abcdef");
        // Made with Qt's own derivation, 1000 rounds and a 32-byte key, so the test also fixes the
        // format: a change made alike in hashing and checking would still fail here.
        const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray("demo"), salt, 1000, 32);
        const QString stored = QStringLiteral("pbkdf2-sha256$1000$") + QString::fromLatin1(salt.toBase64()) +
                               QLatin1Char('$') + QString::fromLatin1(key.toBase64());
        const PasswordCheck check = checkPassword(QStringLiteral("demo"), stored);
        QVERIFY(check.matches);
        QVERIFY(check.replace);
        QVERIFY(!checkPassword(QStringLiteral("Demo"), stored).matches);
    }
};

// No application object is created, as nothing here needs an event loop or a window.
QTEST_APPLESS_MAIN(TstAuth)
#include "tst_auth.moc"
