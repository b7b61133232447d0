#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::sql {

struct Migration
{
    int number = 0;  // from the file name: 0002_members.sql is 2
    QString name;    // the file name
    QString script;
};

enum class Schema { Shared, Local };

// The numbered scripts of db/vezovaz or db/local, built into the program, in order.
QList<Migration> migrations(Schema schema);

// Splits a script into statements at semicolons outside quotes and comments.
QStringList splitStatements(const QString& script);

// Applies the scripts not yet applied and gives how many it applied. The shared database records
// them in schema_migrations (under a server lock, so two installers never race); the local file in
// PRAGMA user_version, one transaction per script. Throws DbError and stops at the failing script.
int migrateShared(QSqlDatabase db);
int migrateLocal(QSqlDatabase db);
int appliedLocalVersion(QSqlDatabase db);

// Creates and upgrades a local file for the set-up; the programs never create it.
void createOrUpgradeLocalFile(const QString& path);

} // namespace vorn::sql
