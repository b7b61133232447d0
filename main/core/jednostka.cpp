/*
 * Checks, reads and saves the account row of the shared table Jednostki_Head, and ties this
 * installation to it through the HEAD_ID of the local table VORN_Key. Registering and joining
 * write that key, so they run inside keyedSave; an update touches the shared database alone. The
 * saves don't run the form checks themselves, so missingFields and mailLooksValid have to be asked
 * first. Each save answers an AccountSave whose failure names the database that refused, and
 * applySavedAccount then carries a stored account into the context.
 */
#include "main/core/jednostka.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "main/core/context.h"
#include "platform/base/clock.h"
#include "platform/sql/changes.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"

namespace vorn::core {
namespace {

// Every reader appends its WHERE to this text, hence the blank at the end. accountOf looks the
// columns up by name, so a column it reads has to stay in this list.
const QString selectAccount = QStringLiteral(
    "SELECT id, Head_ID, Nazwa, Adres, Kod, Miasto, NIP, e_mail, tel, Wojewodztwo, Haslo FROM Jednostki_Head ");

// The query must already stand on a row: the callers go on only after next() succeeded.
HeadAccount accountOf(const sql::Query& q)
{
    HeadAccount a;
    a.id = q.toInt(QStringLiteral("id"));
    a.Nazwa = q.text(QStringLiteral("Nazwa"));
    a.Adres = q.text(QStringLiteral("Adres"));
    a.Kod = q.text(QStringLiteral("Kod"));
    a.Miasto = q.text(QStringLiteral("Miasto"));
    a.NIP = q.text(QStringLiteral("NIP"));
    a.e_mail = q.text(QStringLiteral("e_mail"));
    a.tel = q.text(QStringLiteral("tel"));
    a.Wojewodztwo = q.text(QStringLiteral("Wojewodztwo"));
    a.Haslo = q.text(QStringLiteral("Haslo"));
    return a;
}

// Binds just the fields the user types, trimmed, with the voivodeship as the combo gives it. The
// id and the dates are left to the caller, which binds them before exec.
void bindFields(sql::Query& q, const AccountForm& f)
{
    q.bind({{QStringLiteral(":Nazwa"), f.nazwa.trimmed()},
            {QStringLiteral(":Adres"), f.Ulica.trimmed()},
            {QStringLiteral(":Kod"), f.kod.trimmed()},
            {QStringLiteral(":Miasto"), f.Miasto.trimmed()},
            {QStringLiteral(":NIP"), f.NIP.trimmed()},
            {QStringLiteral(":e_mail"), f.mail.trimmed()},
            {QStringLiteral(":tel"), f.tel.trimmed()},
            {QStringLiteral(":Wojewodztwo"), f.woj}});
}

const QString accountKey = QStringLiteral("id = :id");

// The account as its row stands now; DbError with `gone` when no row has the id.
HeadAccount storedAccount(QSqlDatabase shared, int id, const QString& gone)
{
    // Called inside the unit of work that wrote the row, so it answers the values as the database
    // took them and not as the form held them.
    std::optional<HeadAccount> account = readHeadAccount(shared, QString::number(id));
    if (!account)
        throw sql::DbError(gone);
    return *account;
}

// Only the fields whose text differs from what the window showed after its read; another
// installation's change to any other field stands. A NIP the window shows read-only never differs,
// so it is never rewritten through the mask, and a NULL voivodeship, shown as the combo's default,
// stays NULL until the user picks another.
HeadAccount writeChangedFields(QSqlDatabase shared, const AccountForm& shown, const AccountForm& form, int id)
{
    // Both sides are trimmed, so a blank added at the end of a name is no change and writes
    // nothing.
    sql::Changes changes;
    changes.field(QStringLiteral("Nazwa"), shown.nazwa.trimmed(), form.nazwa.trimmed())
        .field(QStringLiteral("Adres"), shown.Ulica.trimmed(), form.Ulica.trimmed())
        .field(QStringLiteral("Kod"), shown.kod.trimmed(), form.kod.trimmed())
        .field(QStringLiteral("Miasto"), shown.Miasto.trimmed(), form.Miasto.trimmed())
        .field(QStringLiteral("NIP"), shown.NIP.trimmed(), form.NIP.trimmed())
        .field(QStringLiteral("e_mail"), shown.mail.trimmed(), form.mail.trimmed())
        .field(QStringLiteral("tel"), shown.tel.trimmed(), form.tel.trimmed())
        .field(QStringLiteral("Wojewodztwo"), shown.woj, form.woj);
    // The row is read back in the same unit of work as the update. The answer therefore also holds
    // what another installation changed in fields this form left alone.
    return sql::unitOfWork(shared, [&] {
        changes.updateRow(shared, QStringLiteral("Jednostki_Head"), accountKey, {{QStringLiteral(":id"), id}},
                          accountGone());
        return storedAccount(shared, id, accountGone());
    });
}

// The row the key is written to; taking the write lock now tells at once whether the file may be
// written, before the shared database is touched.
void reserveKeyRow(QSqlDatabase local)
{
    // An existing row keeps its HEAD_ID and NIP_ID, since a conflict on id 1 does nothing; only a
    // file without the row gets one, with both empty.
    sql::execute(local, QStringLiteral("INSERT INTO VORN_Key (id, HEAD_ID, NIP_ID) VALUES (1, NULL, NULL) "
                                       "ON CONFLICT(id) DO NOTHING"));
}

// Runs the shared part between the reservation of the key row and its write, one local transaction
// around it: a refused local file stops it before the shared part, a refused shared database
// leaves the key as it was. The shared part answers the account as stored.
template <class SharedPart> AccountSave keyedSave(MainContext& context, SharedPart&& sharedPart)
{
    AccountSave out;
    QSqlDatabase local = context.Polacz();
    try {
        sql::Transaction localTx(local);
        reserveKeyRow(local);
        // The inner catch keeps the two databases apart: without it a DbError of the shared part
        // would reach the outer catch and be reported as Local. Returning from here skips writeKey
        // and the commit.
        try {
            out.account = sharedPart();
        } catch (const sql::DbError& e) {
            out.failure = AccountSave::Failure::Shared;
            out.error = e;
            return out;
        }
        // out.account is already filled at this point, and a failure of the key write or the
        // commit doesn't empty it. Callers must look at failure before they use the account.
        writeKey(local, out.account.id);
        localTx.commit();
    } catch (const sql::DbError& e) {
        out.failure = AccountSave::Failure::Local;
        out.error = e;
    }
    return out;
}

} // namespace

const QStringList& wojewodztwa()
{
    static const QStringList names = {
        QStringLiteral("DOLNOŚLĄSKIE"),   QStringLiteral("KUJAWSKO-POMORSKIE"), QStringLiteral("LUBELSKIE"),
        QStringLiteral("LUBUSKIE"),       QStringLiteral("ŁÓDZKIE"),            QStringLiteral("MAŁOPOLSKIE"),
        QStringLiteral("MAZOWIECKIE"),    QStringLiteral("OPOLSKIE"),           QStringLiteral("PODKARPACKIE"),
        QStringLiteral("PODLASKIE"),      QStringLiteral("POMORSKIE"),          QStringLiteral("ŚLĄSKIE"),
        QStringLiteral("ŚWIĘTOKRZYSKIE"), QStringLiteral("WARMIŃSKO-MAZURSKIE"), QStringLiteral("WIELKOPOLSKIE"),
        QStringLiteral("ZACHODNIOPOMORSKIE")};
    return names;
}

// Takes only 0 to 9, so the separators and blanks of an input mask fall away: "12-345" gives
// "12345", and a mask with nothing typed gives an empty text.
QString maskDigits(const QString& masked)
{
    QString out;
    for (const QChar c : masked)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// A null shown stands for a new account, where every field counts as changed.
bool accountFieldChanged(const AccountForm* shown, const AccountForm& form, QString AccountForm::*field)
{
    return !shown || (shown->*field).trimmed() != (form.*field).trimmed();
}

// Answers the names of the required fields still to be filled, in a fixed order; an empty list
// means the form may be saved. A field left as it was shown isn't asked for, so an old row with an
// empty address can still have its phone changed. The NIP is the exception.
QStringList missingFields(const AccountForm& form, const AccountForm* shown)
{
    // With shown null this is true for every field. The NIP test below relies on it: its second
    // half reads shown and is reached only when the first half is false.
    const auto changed = [&](QString AccountForm::*field) { return accountFieldChanged(shown, form, field); };
    QStringList missing;
    if (changed(&AccountForm::nazwa) && form.nazwa.trimmed().isEmpty())
        missing << QStringLiteral("nazwa");
    if (changed(&AccountForm::Ulica) && form.Ulica.trimmed().isEmpty())
        missing << QStringLiteral("Ulica");
    // Counted by digits, because the mask's separator alone would make the text look filled.
    if (changed(&AccountForm::kod) && maskDigits(form.kod).isEmpty())
        missing << QStringLiteral("kod");
    if (changed(&AccountForm::Miasto) && form.Miasto.trimmed().isEmpty())
        missing << QStringLiteral("Miasto");
    // A NIP typed in part is as good as none. An account stored without one shows its NIP open for
    // typing, and the save asks for it: the check of the number would otherwise refuse it unexplained.
    const bool nipAsked = changed(&AccountForm::NIP) || maskDigits(shown->NIP).isEmpty();
    // "123-456-78" holds eight digits and is reported; "123-456-78-90" holds ten and passes.
    if (nipAsked && maskDigits(form.NIP).size() != 10)
        missing << QStringLiteral("NIP");
    return missing;
}

bool mailLooksValid(const QString& mail)
{
    const QString m = mail.trimmed();
    return m.isEmpty() || (m.contains(QLatin1Char('@')) && m.contains(QLatin1Char('.')));
}

QString badMailText()
{
    return QStringLiteral("W polu: [adres e-mail] wpisano błędny adres e-mail!\r\n"
                          "Jeżeli nie chcesz wpisać adresu e-mail pozostaw pole puste\r\n"
                          "Poprawny format adresu np.: osp.gmina@poczta.pl");
}

// An id that is no number, such as the empty HEAD_ID of an unregistered program, answers nullopt
// without a query. A refused query throws DbError, so nullopt never stands for a failed
// connection.
std::optional<HeadAccount> readHeadAccount(QSqlDatabase shared, const QString& id)
{
    bool number = false;
    const int value = id.trimmed().toInt(&number);
    if (!number)
        return std::nullopt;
    sql::Query q(shared, selectAccount + QStringLiteral("WHERE id = :id"));
    q.bind(QStringLiteral(":id"), value).exec();
    if (!q.next())
        return std::nullopt;
    return accountOf(q);
}

// Compares with the NIP as stored, so the caller has to pass it in the same notation. Where
// several rows carry the number, the lowest id wins.
std::optional<HeadAccount> findHeadAccountByNip(QSqlDatabase shared, const QString& nip)
{
    sql::Query q(shared, selectAccount + QStringLiteral("WHERE NIP = :NIP ORDER BY id"));
    q.bind(QStringLiteral(":NIP"), nip.trimmed()).exec();
    if (!q.next())
        return std::nullopt;
    return accountOf(q);
}

std::optional<HeadAccount> readJoinedAccount(QSqlDatabase shared, const HeadAccount& found)
{
    // Ids are the largest + 1: a registration after the deletion may take the same one.
    std::optional<HeadAccount> account = readHeadAccount(shared, QString::number(found.id));
    // If account 12 was deleted and a newcomer registered as 12 under another NIP, the id still
    // finds a row, but the wrong one. The differing NIP turns it into nullopt, the same answer as
    // for a missing row.
    if (account && account->NIP.trimmed() != found.NIP.trimmed())
        return std::nullopt;
    return account;
}

QString accountGone()
{
    return QStringLiteral("Zarządca OSP tej instalacji został usunięty z bazy");
}

// For an account picked to be joined, whereas accountGone speaks of the one this installation
// already has.
QString joinedAccountGone()
{
    return QStringLiteral("Wybrany Zarządca OSP został w międzyczasie usunięty z bazy");
}

QString serverDate(QSqlDatabase shared)
{
    try {
        const QVariant v = sql::scalar(shared, QStringLiteral("SELECT CurDate() AS Data"));
        // A null date or one that comes out empty falls through to the local date below, just as a
        // failed query does.
        const QString text = Normalizuj_date(text::dateText(v.toDate()));
        if (!text.isEmpty())
            return text;
    } catch (const sql::DbError&) {
        // The local date stands in, as for the login.
    }
    return text::dateText(clock::today());
}

// The date is fetched before keyedSave opens the local transaction, and it serves as both
// registration and last login date. The time comes from the local clock.
AccountSave createHeadAccount(MainContext& context, const AccountForm& form)
{
    QSqlDatabase shared = context.Polacz_mysql();
    const QString date = serverDate(shared);
    const QString time = text::timeText(clock::now().time());
    return keyedSave(context, [&] {
        return sql::unitOfWork(shared, [&] {
            // The id is taken in the same unit of work as the insert that uses it, and the new row
            // names itself as its Head_ID.
            const int id = sql::nextId(shared, QStringLiteral("Jednostki_Head"));
            sql::Query q(shared,
                         QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa, Adres, Kod, Miasto, NIP, "
                                        "e_mail, tel, Wojewodztwo, d_ost_log, g_ost_log, Data_rej) VALUES (:id, "
                                        ":Head_ID, :Nazwa, :Adres, :Kod, :Miasto, :NIP, :e_mail, :tel, :Wojewodztwo, "
                                        ":d_ost_log, :g_ost_log, :Data_rej)"));
            bindFields(q, form);
            q.bind({{QStringLiteral(":id"), id},
                    {QStringLiteral(":Head_ID"), id},
                    {QStringLiteral(":d_ost_log"), date},
                    {QStringLiteral(":g_ost_log"), time},
                    {QStringLiteral(":Data_rej"), date}})
                .exec();
            return storedAccount(shared, id, accountGone());
        });
    });
}

// Works on the account in HEAD_ID and leaves the local key alone, since the id doesn't change.
// shown must be the form as filled after the read, because the fields to write are found by
// comparing with it.
AccountSave updateHeadAccount(MainContext& context, const AccountForm& shown, const AccountForm& form)
{
    AccountSave out;
    try {
        out.account = writeChangedFields(context.Polacz_mysql(), shown, form, context.HEAD_ID.trimmed().toInt());
    } catch (const sql::DbError& e) {
        out.failure = AccountSave::Failure::Shared;
        out.error = e;
    }
    return out;
}

// Writes nothing to the shared database. The account is read again because it may have been
// deleted between the user's choice and this save; then the DbError stops keyedSave before the key
// is written.
AccountSave attachHeadAccount(MainContext& context, const HeadAccount& found)
{
    return keyedSave(context, [&] {
        std::optional<HeadAccount> account = readJoinedAccount(context.Polacz_mysql(), found);
        if (!account)
            throw sql::DbError(joinedAccountGone());
        return *account;
    });
}

// Works whether or not row 1 exists, and on an existing row replaces HEAD_ID only, so its NIP_ID
// stays.
void writeKey(QSqlDatabase local, int headId)
{
    sql::execute(local,
                 QStringLiteral("INSERT INTO VORN_Key (id, HEAD_ID) VALUES (1, :HEAD_ID) "
                                "ON CONFLICT(id) DO UPDATE SET HEAD_ID = excluded.HEAD_ID"),
                 {{QStringLiteral(":HEAD_ID"), headId}});
}

// Call it only after a save without failure.
void applySavedAccount(MainContext& context, const HeadAccount& account)
{
    context.HEAD_ID = QString::number(account.id);
    context.czy_dane_jednostki = true;
    // While a unit is active the context's data are that unit's, so the account's must not replace
    // them; the new HEAD_ID is taken over all the same.
    if (context.hasActiveUnit())
        return;
    // Filled in a copy and handed over in one call, so the context never holds half of the old
    // data and half of the new.
    UnitData data = context.unit();
    data.nazwa = account.Nazwa;
    data.adres = account.Adres;
    data.miasto = account.Miasto;
    data.kod = account.Kod;
    data.mail = account.e_mail;
    data.NIP = account.NIP;
    data.Wojewodztwo = account.Wojewodztwo;
    context.setUnitData(data);
}

} // namespace vorn::core
