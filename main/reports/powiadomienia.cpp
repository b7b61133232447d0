/*
 * Prepares circulars to a unit's members: it reads the recipients, builds one message for each
 * address and words the outcome for the report pane. Sending lies between circularMail and
 * circularReport and is left to the caller.
 */
#include "main/reports/powiadomienia.h"

#include "platform/sql/query.h"

#include <QFileInfo>

namespace vorn::reports {

QString circularRecipientsStatement()
{
    return QStringLiteral("SELECT e_mail, Nazwisko, Imie FROM Czlonkowie WHERE NIP_ID = :nip"
                          " AND e_mail IS NOT NULL ORDER BY Nazwisko, Imie, id");
}

QList<CircularRecipient> circularRecipients(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, circularRecipientsStatement());
    q.bind(QStringLiteral(":nip"), nip);
    q.exec();
    QList<CircularRecipient> out;
    while (q.next()) {
        const QString address = q.text(0);
        // The statement drops only NULL addresses; empty ones and those made of blanks are skipped
        // here.
        if (address.trimmed().isEmpty())
            continue;
        out.append({q.text(1) + QLatin1Char(' ') + q.text(2), address});
    }
    return out;
}

net::Mail::Priority circularPriority(int index)
{
    switch (index) {
    case 0: return net::Mail::Priority::High;
    case 2: return net::Mail::Priority::Low;
    // Index 1 lands here, and so does -1, the index of a list with no selection.
    default: return net::Mail::Priority::Normal;
    }
}

net::Mail circularMail(const QString& from, const QString& address, const QString& subject, const QString& body,
                       const QString& attachment, net::Mail::Priority priority)
{
    net::Mail mail;
    mail.from = from.trimmed();
    mail.to = QStringList{address.trimmed()};
    mail.subject = subject;
    mail.body = body;
    mail.priority = priority;
    const QString path = attachment.trimmed();
    // A path that names no file, or names a folder, is dropped silently and the message is built
    // without an attachment.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        mail.attachmentPath = path;
    return mail;
}

QStringList circularReport(const QString& address, const net::Result& result)
{
    const QString line = result.ok() ? QStringLiteral("Poczta do: ") + address + QStringLiteral(" - Wysłana z powodzeniem")
                                     : QStringLiteral("Poczta do: ") + address + QStringLiteral(" - Błąd Niewysłana - ") + result.text;
    // The error text is added only to a failed message; the separator line follows in both cases.
    return {line, QString(35, QLatin1Char('-'))};
}

} // namespace vorn::reports
