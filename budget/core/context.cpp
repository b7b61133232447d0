/*
 * Holds the state the module's windows share: year, name, lists, settings and one named database
 * connection. Setters store first and emit afterwards, so a slot that reads the context sees the
 * new value. Settings exist twice: wybrane_ keeps the chosen set, ust_ the one in force, which
 * setUstawieniaNaTenBieg() replaces alone.
 */
#include "budget/core/context.h"

#include "platform/base/installation.h"
#include "platform/sql/connection.h"

namespace vorn::budget {

BudgetContext::BudgetContext(QObject* parent, const QString& connectionName)
    : QObject(parent), connectionName_(connectionName)
{
}

BudgetContext::~BudgetContext()
{
    closeConnection();
}

void BudgetContext::setRok(const QString& year)
{
    // Setting the same year again emits nothing, so a slot that writes the year back cannot loop.
    if (year == rok_)
        return;
    rok_ = year;
    Q_EMIT yearChanged(rok_);
}

void BudgetContext::setNazwa(const QString& name)
{
    if (name == nazwa_)
        return;
    nazwa_ = name;
    Q_EMIT nameChanged(nazwa_);
}

const QStringList& BudgetContext::lista(Lista which) const
{
    return lists_[int(which)];
}

void BudgetContext::setLista(Lista which, const QStringList& values)
{
    lists_[int(which)] = values;
    Q_EMIT listChanged(which);
}

void BudgetContext::setUstawienia(const UstawieniaBudzetu& values)
{
    wybrane_ = values;
    setUstawieniaNaTenBieg(values);
}

void BudgetContext::setUstawieniaNaTenBieg(const UstawieniaBudzetu& values)
{
    ust_ = values;
    Q_EMIT settingsChanged();
}

void BudgetContext::setSciezkaSkan(const QString& folder)
{
    // Both sets are changed in these two fields only, so what ust_ holds for this run alone
    // survives.
    for (UstawieniaBudzetu* u : {&wybrane_, &ust_}) {
        u->sciezka_skan = folder;
        u->Ust[UstSkan] = folder.isEmpty() ? 0 : 1;
    }
    Q_EMIT settingsChanged();
}

QSqlDatabase BudgetContext::Polacz()
{
    // Once made, the connection is handed on as it stands: one found closed is opened again by the
    // next statement, as everywhere on the shared database.
    if (QSqlDatabase::contains(connectionName_))
        return QSqlDatabase::database(connectionName_, false);
    return sql::openShared(Installation::current(), connectionName_);
}

bool BudgetContext::isConnected() const
{
    // The false argument keeps the mere question from opening a closed connection.
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

void BudgetContext::closeConnection()
{
    if (QSqlDatabase::contains(connectionName_))
        sql::closeConnection(connectionName_);
}

} // namespace vorn::budget
