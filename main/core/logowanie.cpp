/*
 * Checks a typed program password against the stored one, replaces an outdated stored value,
 * stamps the last login and composes the request for a new password. The place a password was read
 * from travels with it: storedPassword fills a HasloKonta, the login checks return it inside their
 * result, and replacePlainPassword uses it to pick the table to update. The two login checks
 * differ in where the stored value comes from and share one comparison. The functions keep no
 * state here; the account id and the cached password live in the MainContext.
 */
#include "main/core/logowanie.h"

#include "main/core/context.h"
#include "platform/auth/password.h"
#include "platform/base/clock.h"
#include "platform/base/installation.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "platform/text/dates.h"

namespace vorn::core {
namespace {
const QString separator(35, QLatin1Char('-'));

// Text that is no number gives 0, because toInt returns 0 on failure. Blank text would give 0 too,
// so the readers of the account row test for a blank HEAD_ID first.
int headId(const MainContext& context) { return context.HEAD_ID.trimmed().toInt(); }

WynikLogowania compared(const HasloKonta& gdzie, const QString& typed)
{
    WynikLogowania out;
    out.gdzie = gdzie;
    // An early return leaves both flags false but keeps gdzie, so the caller still learns which
    // place was asked.
    if (typed.isEmpty() || gdzie.zapisane.isEmpty())
        return out;
    const auth::PasswordCheck check = auth::checkPassword(typed, gdzie.zapisane);
    out.zgodne = check.matches;
    // Replacement is offered only after a match, because the new hash is made from the typed text
    // and not from the stored value.
    out.zamien = check.matches && check.replace;
    return out;
}
} // namespace

HasloKonta storedPassword(MainContext& context)
{
    HasloKonta out;
    if (!context.HEAD_ID.trimmed().isEmpty()) {
        sql::Query q(context.Polacz_mysql(), QStringLiteral("SELECT Haslo FROM Jednostki_Head WHERE id = :id"));
        q.bind(QStringLiteral(":id"), headId(context)).exec();
        // A HEAD_ID whose row is missing falls through to the local settings with konto still
        // false; checkLogin recognises a deleted account by that.
        if (q.next()) {
            out.konto = true;
            out.zapisane = q.text(0);
            return out;
        }
    }
    out.zapisane = sql::scalar(context.Polacz(), QStringLiteral("SELECT haslo FROM Ustawienia WHERE id = 1")).toString();
    return out;
}

WynikLogowania checkLogin(MainContext& context, const QString& typed, bool konto)
{
    const HasloKonta gdzie = storedPassword(context);
    // The account was asked for but the value came from the local row, so it is not compared at
    // all.
    if (konto && !gdzie.konto) {
        WynikLogowania out;
        out.usuniete = true;
        return out;
    }
    return compared(gdzie, typed);
}

WynikLogowania checkJoinLogin(QSqlDatabase shared, const HeadAccount& joined, const QString& typed)
{
    const std::optional<HeadAccount> account = readJoinedAccount(shared, joined);
    if (!account) {
        WynikLogowania out;
        out.usuniete = true;
        return out;
    }
    // The true marks the value as an account's. replacePlainPassword takes the row id from the
    // context's HEAD_ID and not from this result, so HEAD_ID must name the joined account before
    // the result goes there.
    return compared(HasloKonta{true, account->Haslo}, typed);
}

void replacePlainPassword(MainContext& context, const HasloKonta& where, const QString& typed)
{
    const QString hash = auth::hashPassword(typed);
    // The old value in the WHERE clause makes the update match no row when another program has
    // changed the password since it was read.
    if (where.konto)
        sql::execute(context.Polacz_mysql(),
                     QStringLiteral("UPDATE Jednostki_Head SET Haslo = :haslo WHERE id = :id AND Haslo = :stare"),
                     {{QStringLiteral(":haslo"), hash},
                      {QStringLiteral(":id"), headId(context)},
                      {QStringLiteral(":stare"), where.zapisane}});
    else
        sql::execute(context.Polacz(), QStringLiteral("UPDATE Ustawienia SET haslo = :haslo WHERE id = 1 AND haslo = :stare"),
                     {{QStringLiteral(":haslo"), hash}, {QStringLiteral(":stare"), where.zapisane}});
    // This comes after the write, so a DbError leaves the cached password as it was.
    if (context.haslo == where.zapisane)
        context.haslo = hash;
}

void recordLastLogin(MainContext& context)
{
    if (context.HEAD_ID.trimmed().isEmpty())
        return;
    QSqlDatabase db = context.Polacz_mysql();
    QString date;
    try {
        const QVariant server = sql::scalar(db, QStringLiteral("SELECT CurDate() AS Data"));
        // The date may arrive typed or as text; text is taken over unchanged.
        date = server.typeId() == QMetaType::QDate ? text::dateText(server.toDate()) : server.toString();
    } catch (const sql::DbError&) {
        // The local date stands in, without a message.
    }
    // An empty date means the query failed or gave nothing, and both cases take the local date.
    if (date.isEmpty())
        date = text::dateText(clock::today());
    sql::execute(db, QStringLiteral("UPDATE Jednostki_Head SET d_ost_log = :data, g_ost_log = :godzina WHERE Head_ID = :head"),
                 {{QStringLiteral(":data"), date},
                  {QStringLiteral(":godzina"), text::timeText(clock::now().time())},
                  {QStringLiteral(":head"), headId(context)}});
}

QString forgottenPasswordBody(const MainContext& context, const HeadAccount* joined)
{
    // Name, id and address switch together to the joined account, while NIP_ID below comes from
    // the context in either case.
    const QString nazwa = joined ? joined->Nazwa : context.unit().nazwa;
    const QString head = joined ? QString::number(joined->id) : context.HEAD_ID.trimmed();
    const QString mail = joined ? joined->e_mail : context.unit().mail;
    const QStringList lines{
        QString(),
        QStringLiteral("Jednostka OSP: ") + nazwa,
        QStringLiteral("NIP_ID: [") + context.NIP_ID() + QStringLiteral("]"),
        QStringLiteral("HEAD_ID: [") + head + QStringLiteral("]"),
        QStringLiteral("Adres e-mail na ktore trzeba wyslac haslo: [") + mail + QStringLiteral("]"),
        separator,
        QStringLiteral("Prosba o ustawienie nowego hasla dostepu do Ardeno Orvana"),
        separator,
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

net::Mail forgottenPasswordMail(const MainContext& context, const Installation& installation,
                                const HeadAccount* joined)
{
    net::Mail mail;
    mail.from = installation.value(QStringLiteral("maker_mail_from")).trimmed();
    mail.to = QStringList{installation.value(QStringLiteral("maker_mail_to")).trimmed()};
    mail.subject = QStringLiteral("Haslo Ardeno Orvana");
    mail.body = forgottenPasswordBody(context, joined);
    mail.priority = net::Mail::Priority::Normal;
    return mail;
}

} // namespace vorn::core
