#pragma once
// The database send: a blanked copy of the local file, its zlib stream, and the mail that carries
// it to the maker.

#include "platform/net/net.h"

#include <QString>
#include <QStringList>

namespace vorn {
class Installation;
}

namespace vorn::core {

// Beside the local file in the program folder: the copy and its zlib stream (not a ZIP archive).
inline const QString analysisCopyName = QStringLiteral("VORN_back.db");
inline const QString analysisPackName = QStringLiteral("VORN_back.db.zip");

// Copies the local file with VACUUM INTO, blanks the passwords it keeps (the program password and
// the SMTP password of the settings) with secure_delete on and vacuums the copy again, so no secret
// byte is left in it, not even in free pages. An old copy is replaced. Throws DbError; a copy that
// could not be blanked is deleted.
void makeAnalysisCopy(const QString& localFile, const QString& copyPath);

// The port field left: blanks removed; empty or not a whole number gives "587".
QString cleanPort(const QString& text);

// The mail body: the window's own lines, then the unit, the folder of the database and the address
// to send the repaired file back to (the unit's name where the unit has no e-mail address).
QString analysisMailBody(const QStringList& memo, const QString& firma, const QString& folder,
                         const QString& unitMail);

// To the maker, from the installation's sender (maker_mail_from to maker_mail_to), subject the
// unit's name, the packed copy attached under its own name.
net::Mail analysisMail(const Installation& inst, const QString& firma, const QString& body,
                       const QString& attachmentPath);

// The maker's account of the installation on the port typed in the window; false when the text is
// not a port.
bool analysisEndpoint(const Installation& inst, const QString& portText, net::SmtpEndpoint* endpoint);

} // namespace vorn::core
