#pragma once
#include "listtools/listcopy.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::reports {

// The six reports of the wizard, numbered as the radio buttons r1..r6.
enum Rodzaj { Odznaczenia = 1, Szkolenia, Skladki, Wyposazenie, Wyszkolenie, Akcje };

// What the first page of the wizard chose.
struct ReportChoice
{
    int kind = 0;
    bool wholeYear = true; // otherwise the period d1..d2, both days included
    QString year;          // the working year
    QDate d1;
    QDate d2;
    QList<int> members; // chosen member ids; empty: all members
};

// One item of the report list: the caption (a member's name or an action's kind; empty for a detail
// item) followed by the sub-items.
using ReportRow = QStringList;

// The list's columns of a kind, with their widths and alignments.
QList<listtools::ListColumn> reportColumns(int kind);
// The title above the report; the year caption is "Cały rok: " and the year.
QString reportTitle(const ReportChoice& choice, const QDate& today);
QString yearCaption(const QString& year);
// Reads the report of the active unit; throws DbError.
QList<ReportRow> reportRows(QSqlDatabase db, const QString& nip, const ReportChoice& choice);

// The unit's years from Archiwa, in the order they were added.
QStringList unitYears(QSqlDatabase db, const QString& nip);

struct ListedMember
{
    int id = 0;
    QString name; // surname, a blank and first name, as stored
};
// The members to choose from, by surname and first name.
QList<ListedMember> membersToChoose(QSqlDatabase db, const QString& nip);

// The participants (name, function, born) and the equipment (name, model, registration) of one of
// the unit's actions.
QList<QStringList> actionMembers(QSqlDatabase db, const QString& nip, int actionId);
QList<QStringList> actionEquipment(QSqlDatabase db, const QString& nip, int actionId);

// The statements the functions above run, for the index checks and the benchmark. All bind :nip; the
// year binds :rok, the period :d1 and :d2, chosen members :m0, :m1, ..., an action :akcja.
namespace statements {
QString memberReport(int kind, bool wholeYear, int chosen); // kinds 1 to 4; empty for another kind
QString unitTrainings();                                    // kind 5: every training of the unit
QString trainedMembers();                                   // kind 5: its members
QString actions(bool wholeYear);                            // kind 6
QString periodMembers(bool wholeYear);                      // kind 6: participants by action id
QString periodEquipment(bool wholeYear);                    // kind 6: equipment by action id
QString actionMembers();
QString actionEquipment();
QString unitYears();
QString membersToChoose();
} // namespace statements

} // namespace vorn::reports
