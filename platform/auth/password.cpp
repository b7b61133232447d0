/*
 * Turns a password into a salted PBKDF2 text and checks typed passwords against such a text or
 * against a plain one. Hashing and checking share derive(), so a check repeats the stored salt and
 * iteration count and compares the resulting bytes. A match on a plain value, or on a hash with
 * fewer iterations than new ones get, also asks the caller to store a new hash.
 */
#include "platform/auth/password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace vorn::auth {
namespace {
const QLatin1String scheme("pbkdf2-sha256");
constexpr int saltBytes = 16;
constexpr int hashBytes = 32;
// A hand-edited row must not make a login run for minutes.
constexpr int maxIterations = 10'000'000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, hashBytes);
}

// Time depends on the lengths only, never on where the values first differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool strictBase64(const QString& text, QByteArray& out)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Empty text decodes without an error, so it needs its own refusal.
    if (!decoded || text.isEmpty())
        return false;
    out = *decoded;
    return true;
}
} // namespace

QString hashPassword(const QString& password)
{
    // Four 32-bit words make the 16 salt bytes, because the generator fills whole words.
    quint32 words[saltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char*>(words), saltBytes);
    const QByteArray hash = derive(password, salt, passwordIterations);
    return scheme + QLatin1Char('$') + QString::number(passwordIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(scheme + QLatin1Char('$')); }

PasswordCheck checkPassword(const QString& typed, const QString& stored)
{
    PasswordCheck result;
    if (!isPasswordHash(stored)) {
        result.matches = sameBytes(typed.toUtf8(), stored.toUtf8());
        result.replace = result.matches;
        return result;
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 has no '$' in its alphabet, so a well-formed value splits into exactly four parts.
    if (parts.size() != 4)
        return result;
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    // Writing the number back refuses other spellings that toInt() accepts, such as "+120000" or
    // "0120000".
    if (!numeric || iterations < 1 || iterations > maxIterations || parts[1] != QString::number(iterations))
        return result;
    QByteArray salt, expected;
    if (!strictBase64(parts[2], salt) || !strictBase64(parts[3], expected) || expected.size() != hashBytes)
        return result;
    result.matches = sameBytes(derive(typed, salt, iterations), expected);
    // A count above passwordIterations is kept as it is.
    result.replace = result.matches && iterations < passwordIterations;
    return result;
}

} // namespace vorn::auth
