#pragma once
// What the statistics window and the reports read: plan against execution of the account's groups,
// years and plan lines. Every statement filters by the account and, for a year's data, by the year;
// both are bound. Money in grosze.

#include "budget/plans/wykonanie.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::budget {

// One row of the groups or the years view.
struct Porownanie
{
    int kod = 0; // the group code or the year
    qint64 plan = 0;
    qint64 wykonano = 0;
    // Executed over plan in per cent, 0 while the plan is not above 0.
    double procent() const { return plan > 0 ? double(wykonano) / double(plan) * 100.0 : 0.0; }
};

// The year's plan per group (group order), each with the gross sum of the year's entries of that group.
QList<Porownanie> porownanieGrup(QSqlDatabase db, int head, const QString& rok);
// Every planned year of the account (ascending), each with the gross sum of that year's entries; a
// year with entries and no plan line is not listed.
QList<Porownanie> porownanieLat(QSqlDatabase db, int head);

// A plan line of a group with the figures of its entries.
struct PozycjaGrupy
{
    int id = 0;
    int PGrupa = 0;
    QString Opis_PGrupa; // as stored
    qint64 Kwota = 0;
    FiguryPozycji figury;
};
// The plan lines of the year in the group, in subgroup order.
QList<PozycjaGrupy> pozycjeGrupy(QSqlDatabase db, int head, const QString& rok, int grupa);

// The group code of a "code - description" item: the text before its first "-", hyphens removed,
// trimmed; 0 when that is no number.
int kodGrupy(const QString& item);

// The texts one view shows: its columns, its rows and the chart's points.
struct Kolumna
{
    QString tytul;
    int szerokosc = 100;
    Qt::Alignment wyrownanie = Qt::AlignLeft;
};
struct WidokStatystyki
{
    QList<Kolumna> kolumny;
    QList<QStringList> wiersze;
    QList<qint64> plan;     // Series1
    QList<qint64> wykonano; // Series2
    QString Panel4;
    QString tytul; // the chart's title
};

WidokStatystyki widokGrup(const QList<Porownanie>& rows, const QString& naglowek);
WidokStatystyki widokLat(const QList<Porownanie>& rows, const QString& naglowek);
WidokStatystyki widokPodgrup(const QList<PozycjaGrupy>& rows, int grupa);

// A chart point's text: "# ### #00.00".
QString etykietaPunktu(qint64 grosze);

// The statements, for the index checks.
namespace statements {
extern const char* const planGrup;
extern const char* const wykonanieGrup;
extern const char* const planLat;
extern const char* const wykonanieLat;
extern const char* const pozycjeGrupy;
} // namespace statements

} // namespace vorn::budget
