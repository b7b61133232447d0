/*
 * Holds the state the windows share: the active unit, the working year, the settings, the value
 * lists and the names of the two database connections. Setters store first and signal afterwards,
 * so a receiver that reads back gets the new value. Connections are looked up by name on each
 * request and must be opened through openLocal and openShared beforehand.
 */
#include "main/core/context.h"

#include "platform/base/appdir.h"
#include "platform/base/installation.h"
#include "platform/sql/connection.h"
#include "platform/sql/error.h"
#include "platform/sql/local.h"

#include <algorithm>

namespace vorn::core {

MainContext::MainContext(QObject* parent, const QString& localName, const QString& sharedName)
    : QObject(parent), localName_(localName), sharedName_(sharedName)
{
}

MainContext::~MainContext() { closeConnections(); }

void MainContext::setActiveUnit(const QString& nip, const UnitData& data)
{
    NIP_ID_ = nip.trimmed();
    unit_ = data;
    Q_EMIT activeUnitChanged();
}

void MainContext::setUnitData(const UnitData& data)
{
    unit_ = data;
    Q_EMIT activeUnitChanged();
}

void MainContext::clearActiveUnit()
{
    // Only the number is cleared; unit_ keeps its last data, so an empty NIP_ID marks that no unit
    // is active.
    NIP_ID_.clear();
    Q_EMIT activeUnitChanged();
}

void MainContext::setRok_roboczy(const QString& year)
{
    const QString y = year.trimmed();
    // Compared after trimming, so " 2024 " over "2024" sends no signal.
    if (y == rok_roboczy_)
        return;
    rok_roboczy_ = y;
    Q_EMIT workingYearChanged(rok_roboczy_);
}

void MainContext::setUstawienia(const Ustawienia& settings)
{
    ust_ = settings;
    Q_EMIT settingsChanged();
}

const QStringList& MainContext::lista(Lista which) const
{
    // The result is a reference, so a list never set needs an empty one that outlives the call.
    static const QStringList empty;
    const auto it = lists_.constFind(int(which));
    return it == lists_.constEnd() ? empty : *it;
}

void MainContext::setLista(Lista which, const QStringList& values)
{
    lists_[int(which)] = values;
    // From here on addToLista appends at the end, duplicates included, until sortLista is called.
    sorted_[int(which)] = false;
    Q_EMIT listChanged(which);
}

void MainContext::addToLista(Lista which, const QString& value)
{
    QStringList& list = lists_[int(which)];
    // The binary search relies on the order sortLista made, by character code and not by Polish
    // rules. Adding B to A, C inserts it between them; adding C again changes nothing and sends no
    // signal.
    if (sorted_.value(int(which))) {
        const auto at = std::lower_bound(list.begin(), list.end(), value);
        if (at != list.end() && *at == value)
            return;
        list.insert(at, value);
    } else {
        list.append(value);
    }
    Q_EMIT listChanged(which);
}

void MainContext::sortLista(Lista which)
{
    QStringList& list = lists_[int(which)];
    list.sort();
    list.removeDuplicates();
    sorted_[int(which)] = true;
    Q_EMIT listChanged(which);
}

void MainContext::clearLists()
{
    // The keys are copied before clearing, so each signal goes out when all lists are already
    // empty.
    const QList<int> keys = lists_.keys();
    lists_.clear();
    sorted_.clear();
    for (int k : keys)
        Q_EMIT listChanged(Lista(k));
}

// false keeps Qt from opening a closed connection on its own.
QSqlDatabase MainContext::Polacz() const { return QSqlDatabase::database(localName_, false); }

QSqlDatabase MainContext::Polacz_mysql() const { return QSqlDatabase::database(sharedName_, false); }

void MainContext::openLocal()
{
    sql::closeConnection(localName_);
    QSqlDatabase local = sql::openLocal(programPath(QStringLiteral("VORN.db")), localName_);
    // A file that opens but cannot be read is as good as none: every caller then goes the way of a
    // failed connection, in the program's own words.
    if (!sql::readableAsDatabase(local)) {
        // The local handle is let go first, as Qt wants no QSqlDatabase object left on a
        // connection that is being removed.
        local = QSqlDatabase();
        sql::closeConnection(localName_);
        throw sql::DbError(QStringLiteral("Plik lokalnej bazy danych jest uszkodzony"));
    }
}

void MainContext::openShared()
{
    sql::closeConnection(sharedName_);
    sql::openShared(Installation::current(), sharedName_);
}

void MainContext::closeConnections()
{
    // Either connection may never have been opened, or a failed openLocal may already have removed
    // it.
    if (QSqlDatabase::contains(localName_))
        sql::closeConnection(localName_);
    if (QSqlDatabase::contains(sharedName_))
        sql::closeConnection(sharedName_);
}

} // namespace vorn::core
