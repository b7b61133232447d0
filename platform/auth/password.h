#pragma once
#include <QString>

namespace vorn::auth {

// Iterations of new hashes; a stored hash with fewer is reported for replacement after a match.
inline constexpr int passwordIterations = 120000;

// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>" of the password, with a fresh random salt.
QString hashPassword(const QString& password);

// Whether the stored value has the hash form (it may still be malformed).
bool isPasswordHash(const QString& stored);

struct PasswordCheck
{
    bool matches = false;
    // The caller writes hashPassword(typed) in place of the stored value.
    bool replace = false;
};

// The typed password against a stored column value. A value in the hash form is verified against it;
// a malformed hash never matches. Any other value is an older or hand-set plain password: compared
// exactly (case-sensitive), and when it matches it is reported for replacement by its hash.
PasswordCheck checkPassword(const QString& typed, const QString& stored);

} // namespace vorn::auth
