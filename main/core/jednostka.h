#pragma once
#include "platform/sql/error.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::core {

class MainContext;

// A row of Jednostki_Head: the head account that owns this installation's units.
struct HeadAccount
{
    int id = 0;
    QString Nazwa;
    QString Adres;
    QString Kod;
    QString Miasto;
    QString NIP;
    QString e_mail;
    QString tel;
    QString Wojewodztwo; // "" when NULL
    QString Haslo;
};

// What the account window gathers from its fields.
struct AccountForm
{
    QString nazwa;
    QString Ulica;
    QString kod;    // "30-001"; "-" when the mask is empty
    QString Miasto;
    QString NIP;    // "123-456-32-18"; "---" when the mask is empty
    QString tel;
    QString mail;
    QString woj;
};

// The sixteen voivodeships, in capitals, in the order the combo offers them.
const QStringList& wojewodztwa();

// The digits of a masked text ("123-456-32-18" gives "1234563218").
QString maskDigits(const QString& masked);

// Whether the field's text differs from what the window showed (as an edit's save compares it);
// without a shown form (a registration) every field counts as changed.
bool accountFieldChanged(const AccountForm* shown, const AccountForm& form, QString AccountForm::*field);
// The objectNames of the required fields left empty: nazwa, Ulica, kod, Miasto, and NIP (also
// when typed in part). In an edit (shown given) only the fields its user changed: the save writes
// no other, so a stored value there (another installation's, or the read-only NIP) stops nothing;
// an account stored without a NIP asks for one.
QStringList missingFields(const AccountForm& form, const AccountForm* shown = nullptr);
// An e-mail address is either blank or holds both "@" and ".".
bool mailLooksValid(const QString& mail);
// The message for a mail address that does not look like one.
QString badMailText();

// The account of that id; none when the id is not a number or no row has it.
std::optional<HeadAccount> readHeadAccount(QSqlDatabase shared, const QString& id);
// The account that already carries this NIP (with its dashes), if any.
std::optional<HeadAccount> findHeadAccountByNip(QSqlDatabase shared, const QString& nip);
// The account a join found by its NIP, as its row stands now; none when it was deleted meanwhile,
// also when its id has since gone to another account (whose NIP differs).
std::optional<HeadAccount> readJoinedAccount(QSqlDatabase shared, const HeadAccount& found);
// What a join says of that account once it is gone.
QString joinedAccountGone();
// What is said of the installation's own account once it is gone.
QString accountGone();

// The server's date "yyyy-mm-dd", or today's local date when the server cannot say.
QString serverDate(QSqlDatabase shared);

// How a save ended. A failure names the database that refused, so the window can say which.
struct AccountSave
{
    enum class Failure { None, Local, Shared };
    Failure failure = Failure::None;
    std::optional<sql::DbError> error;
    // The account this installation now belongs to, as its row stands after the save (read back
    // inside the save, so another installation's values in the fields this user left are there too).
    HeadAccount account;
    bool ok() const { return failure == Failure::None; }
};

// A new account: the id is the largest + 1, taken inside the unit of work just before the insert.
// The local key row is locked for writing first, so a file this user cannot write stops the
// registration before anything reaches the shared database; the key row 1 is then written whether
// or not it was there.
AccountSave createHeadAccount(MainContext& context, const AccountForm& form);
// The installation's own account (HEAD_ID) takes the fields its user changed from `shown`, what the
// window showed right after its read; nothing is written when none changed. A row deleted meanwhile
// is a failure of the shared database, with nothing stored.
AccountSave updateHeadAccount(MainContext& context, const AccountForm& shown, const AccountForm& form);
// This installation joins the account found by its NIP (its password already confirmed): only the
// key row takes its id, in the same order as a registration. The account's row, which the joining
// window never showed, is read and written over by nothing: what its user typed is not stored. A row
// gone meanwhile (readJoinedAccount) is a failure of the shared database, with the key left as it was.
AccountSave attachHeadAccount(MainContext& context, const HeadAccount& found);

// The key row 1 of the local file holds this account, inserted when it is missing.
void writeKey(QSqlDatabase local, int headId);

// After a successful save: the main window follows the account as stored. While a unit is active
// its data stay in place, so the banner and the printout heads keep naming that unit.
void applySavedAccount(MainContext& context, const HeadAccount& account);

} // namespace vorn::core
