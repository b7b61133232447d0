#pragma once
#include <QSqlDatabase>
#include <QString>

namespace vorn::core {

class MainContext;

// The unit identifier as typed: its dashes removed, blanks around it dropped.
QString nipDigits(const QString& typed);

// What is wrong with a typed identifier before the database is asked; empty when nothing is.
QString nipTextError(const QString& digits);
// The message for an identifier that is no unit of the installation's account.
QString nipNotOfAccountError();

// The identifier names a unit of the head account headId (the context's HEAD_ID).
bool unitOfAccount(QSqlDatabase shared, const QString& nip, const QString& headId);
namespace statements {
QString unitOfAccount(); // binds :nip and :head
}
// The installation's key row keeps the identifier.
void storeNipId(QSqlDatabase local, const QString& nip);

// Whether the head account's login passed in this run. The login window sets it once the account's
// password was accepted (and clears it when the login is cancelled); until it is set, typing the
// unit identifier does not mark the program connected.
void setLoginPassed(MainContext& context, bool passed);
bool loginPassed(const MainContext& context);

// Both connections are open now.
bool bothConnectionsOpen(const MainContext& context);

} // namespace vorn::core
