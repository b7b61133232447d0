#pragma once
#include "main/core/jednostka.h"
#include "platform/net/net.h"

#include <QString>

namespace vorn {
class Installation;
}

namespace vorn::core {

class MainContext;

// Where the program password lives: the head account's row when the installation has one, the local
// settings row only when it has none.
struct HasloKonta
{
    bool konto = false;     // Jednostki_Head.Haslo of the account (else Ustawienia.haslo, row 1)
    QString zapisane;       // the stored value: a hash, or an older plain text
};
HasloKonta storedPassword(MainContext& context);

// Whether the typed text is the program password, compared with the stored value through the
// password hashes (exact, case-sensitive). An empty password never matches. Throws DbError when the
// password cannot be read.
struct WynikLogowania
{
    bool zgodne = false;
    bool zamien = false;   // a plain or weaker stored value: replace it by the typed password's hash
    bool usuniete = false; // the account whose password was asked has no row any more
    HasloKonta gdzie;
};
// With `konto` the login asks for the password of the installation's account (HEAD_ID): once its
// row is gone no typed text matches and the result says so, rather than falling back to the local one.
WynikLogowania checkLogin(MainContext& context, const QString& typed, bool konto = false);
// The login of an installation joining the account it found by its NIP: that account's password as
// its row stands now (readJoinedAccount).
WynikLogowania checkJoinLogin(QSqlDatabase shared, const HeadAccount& joined, const QString& typed);

// Writes the typed password's hash where the matching value was found, unless that value changed
// meanwhile; the context's copy follows. Throws DbError.
void replacePlainPassword(MainContext& context, const HasloKonta& where, const QString& typed);

// Records the last login in the account's row: the server's date ("yyyy-mm-dd"; the local date when
// the server cannot say) and the local time "hh:mm:ss". Nothing without a HEAD_ID. Throws DbError.
void recordLastLogin(MainContext& context);

// The forgotten-password request: the account's or unit's data and the address the answer goes to,
// asking the maker to set a new password. It carries no password. While the installation joins an
// account, the request is that account's and its answer goes to that account's address.
QString forgottenPasswordBody(const MainContext& context, const HeadAccount* joined = nullptr);
net::Mail forgottenPasswordMail(const MainContext& context, const Installation& installation,
                                const HeadAccount* joined = nullptr);

} // namespace vorn::core
