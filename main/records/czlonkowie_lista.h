#pragma once
#include <functional>
#include "main/records/czlonek.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vorn::records {

// One statement of the members page: fixed text with named parameters, and their values.
struct MemberQuery
{
    QString statement;
    QList<QPair<QString, QVariant>> values;
    bool byFirstName = false; // ordered by surname, then first name (else by surname alone)
};

// The unit's members ordered by surname, with the filter's condition.
MemberQuery allMembers(const QString& nip);
// Surnames beginning with the text as typed (leading blanks kept).
MemberQuery membersBySurname(const QString& nip, const QString& typed);
// Service started between the two dates; equal dates ask for that day.
MemberQuery membersByServiceStart(const QString& nip, const QDate& from, const QDate& to);
MemberQuery membersByKind(const QString& nip, const QString& kind);
MemberQuery membersByGroup(const QString& nip, const QString& group);
// The letter bar: "All" or a letter; ordered by surname, then first name.
MemberQuery membersByLetter(const QString& nip, const QString& letter);

// The columns of Czlonkowie the page reads, as stored.
struct MemberRow
{
    int id = 0;
    QString Nazwisko;
    QString Imie;
    QString e_mail;
    QString Funkcja;
    QString Rodzaj;
    QString Data_rozpoczecia_sluzby;
    QString Grupa;
    QString Miasto;
};
// Runs the query and hands each row on as it is read, with the number of rows the query found; throws
// DbError, after the rows read before the failure were handed on.
void readMembers(QSqlDatabase db, const MemberQuery& query,
                 const std::function<void(const MemberRow&, int count)>& row);

// The man icon (69) for a group beginning with "M" or "C", the woman icon (70) for any other.
int memberIcon(const QString& grupa);
// What the list shows of a row: names repaired, seniority in words ("" for a date that cannot be
// read), the group's icon.
MemberListRow pageRow(const MemberRow& row);
// Whether a list row of these names stands before another in the order a query gave: the server's
// Polish collation, letter case ignored (surnames alone unless byFirstName).
bool memberBefore(const QString& surnameA, const QString& nameA, const QString& surnameB, const QString& nameB,
                  bool byFirstName);
// "surname first-name" as Lista_nazwisk keeps it.
QString listName(const QString& nazwisko, const QString& imie);

// The names and towns after a load: the names of the loaded rows, each once; the towns known so far
// with the new ones added (a town is new when its trimmed text is not yet listed).
QStringList loadedNames(const QList<MemberRow>& rows);
QStringList townsAfterLoad(const QStringList& known, const QList<MemberRow>& rows);

// The deletes of one member, detail lists first, each by the unit and the member.
QStringList deleteStatements();
// Deletes the unit's member and its four sub-lists in one unit of work; throws DbError, and then
// nothing is deleted.
void deleteMember(QSqlDatabase db, const QString& nip, int id);

} // namespace vorn::records
