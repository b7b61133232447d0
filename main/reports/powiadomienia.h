#pragma once
#include "platform/net/net.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vorn::reports {

// A member who can be sent a circular.
struct CircularRecipient
{
    QString name;    // surname, a blank and first name
    QString address; // e_mail as stored
};

// Its statement (bound :nip), for the index check.
QString circularRecipientsStatement();
// The unit's members with an e-mail address (blank and NULL ones left out), by surname. Throws DbError.
QList<CircularRecipient> circularRecipients(QSqlDatabase db, const QString& nip);

// "Wysoka", "Normalna", "Niska" (the priority list's order).
net::Mail::Priority circularPriority(int index);

// One member's message: the address trimmed; the attachment only when its path, trimmed, names an
// existing file.
net::Mail circularMail(const QString& from, const QString& address, const QString& subject, const QString& body,
                       const QString& attachment, net::Mail::Priority priority);

// The report pane's two lines of one message: its outcome, then 35 minus signs.
QStringList circularReport(const QString& address, const net::Result& result);

} // namespace vorn::reports
