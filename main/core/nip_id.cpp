/*
 * Cleans and checks a typed unit identifier, matches it against an account and keeps it in the
 * local key row. nipTextError counts characters, so it expects what nipDigits returns;
 * unitOfAccount asks the shared database, while storeNipId writes to the local one. The login flag
 * lives in the context and is only set and read here.
 */
#include "main/core/nip_id.h"

#include "main/core/context.h"
#include "platform/ident/ident.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"

#include <QVariant>

namespace vorn::core {

QString nipDigits(const QString& typed)
{
    QString s = typed;
    // Only dashes and outer blanks go: " 123-456-32-18" gives 1234563218, while a blank inside
    // stays and counts towards the length.
    return s.remove(QLatin1Char('-')).trimmed();
}

QString nipTextError(const QString& digits)
{
    if (digits.isEmpty())
        return QStringLiteral("Identyfikator Jednostki OSP nie może być pusty");
    if (digits.size() != 10)
        return QStringLiteral("Identyfikator Jednostki OSP jest Błędny");
    if (!ident::W_NIP(digits))
        return QStringLiteral("Wpisano błędny Numer ID!");
    return {};
}

QString nipNotOfAccountError() { return QStringLiteral("Wpisano błędny Numer ID!"); }

QString statements::unitOfAccount()
{
    return QStringLiteral("SELECT COUNT(*) FROM Jednostka_OSP WHERE NIP_ID = :nip AND HEAD_ID = :head");
}

bool unitOfAccount(QSqlDatabase shared, const QString& nip, const QString& headId)
{
    bool numeric = false;
    const int head = headId.trimmed().toInt(&numeric);
    // toInt also fails on empty text and on values beyond int; such an account matches nothing and
    // no query is sent.
    if (!numeric)
        return false;
    return sql::scalar(shared, statements::unitOfAccount(),
                       {{QStringLiteral("nip"), nip}, {QStringLiteral("head"), head}})
               .toInt() > 0;
}

void storeNipId(QSqlDatabase local, const QString& nip)
{
    // The file comes with its key row; without it the identifier would silently not be kept.
    if (sql::execute(local, QStringLiteral("UPDATE VORN_Key SET NIP_ID = :nip WHERE id = 1"), {{QStringLiteral("nip"), nip}}) != 1)
        throw sql::DbError(QStringLiteral("Brak wiersza klucza w lokalnej bazie danych (VORN_Key)"));
}

void setLoginPassed(MainContext& context, bool passed) { context.loginPassed = passed; }

bool loginPassed(const MainContext& context) { return context.loginPassed; }

bool bothConnectionsOpen(const MainContext& context)
{
    return context.Polacz().isOpen() && context.Polacz_mysql().isOpen();
}

} // namespace vorn::core
