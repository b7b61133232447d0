#pragma once
#include "main/core/printout.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::reports {

// One of the year's actions as the summary lists it.
struct SummaryAction
{
    QString date;
    QString time;
    QString place;   // Lokalizacja
    QString address; // Adres_zdarzenia
    QString town;
};

struct SummaryKind
{
    QString kind;
    QList<SummaryAction> actions; // by departure day
};

// The year's actions of every kind: the dictionary's kinds in their order, then the year's other
// kinds by name; kinds compare trimmed and without regard to letter case, each listed once, and a
// kind without actions is left out. Throws DbError.
QList<SummaryKind> summaryActions(QSqlDatabase db, const QString& nip, const QString& year,
                                  const QStringList& dictionaryKinds);

// A member's or an item's year: departures or uses and their time, minutes 0..59.
struct SummaryUse
{
    QString name; // "surname&nbsp;first-name" or "name&nbsp;model", already escaped
    int count = 0;
    int hours = 0;
    int minutes = 0;
};
// Every member of the unit by surname and first name, or every item by name; a participant or
// item row whose action is gone counts for nothing. Throws DbError.
QList<SummaryUse> summaryMembers(QSqlDatabase db, const QString& nip, const QString& year);
QList<SummaryUse> summaryItems(QSqlDatabase db, const QString& nip, const QString& year);

struct SummaryCompetition
{
    QString date;
    QString level;
    QString town;
    QString place;
    qint64 times = 0;   // whole number
    qint64 penalty = 0; // whole number, 0 when unset
};
QList<SummaryCompetition> summaryCompetitions(QSqlDatabase db, const QString& nip, const QString& year);

// The statements of the four steps (the index checks run them under EXPLAIN); bound :nip and :rok.
QString summaryActionsStatement();
QString summaryMembersStatement();
QString summaryItemsStatement();
QString summaryUsesStatement(bool members); // the members' or the items' rows joined to their actions
QString summaryCompetitionsStatement();

// The four steps' results in one page.
struct SummaryData
{
    QList<SummaryKind> actions;
    QList<SummaryUse> members;
    QList<SummaryUse> items;
    QList<SummaryCompetition> competitions;
};
core::Printout summaryPage(const SummaryData& data, const QString& logoData, const QString& unitName,
                           const QString& year);

} // namespace vorn::reports
