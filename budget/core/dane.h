#pragma once
// What the budget module's start, start page and dictionary page read. Every statement filters by
// the account and, for a year's data, by the year; both are bound.

#include <optional>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::budget {

// The account's name, "" when it has no row or no name.
QString czytajNazweKonta(QSqlDatabase db, int head);
// The account's plan years, ascending.
QStringList czytajLata(QSqlDatabase db, int head);

struct Grupa
{
    int Kod = 0;
    QString Opis; // repaired
};
QList<Grupa> czytajGrupy(QSqlDatabase db);
// "Kod - Opis", as the group lists of the windows show a group.
QString grupaText(const Grupa& g);

struct Podgrupa
{
    int Kod = 0;
    QString Opis;                // repaired
    std::optional<qint64> kwota; // grosze of the year's plan line; none when the year has no line
};
// The subgroups of a group in code order, with their amounts planned in the year (none without one).
QList<Podgrupa> czytajPodgrupy(QSqlDatabase db, int head, const QString& rok, int grupa);

// "NIP_ID*Nazwa" of each unit of the account, by name.
QStringList czytajJednostki(QSqlDatabase db, int head);

// The account's distinct purposes or vendors of its entries, by value.
enum class Podpowiedz { Przeznaczenie, Sprzedawca };
QStringList czytajPodpowiedzi(QSqlDatabase db, int head, Podpowiedz which);
// Adds the values not yet there (ignoring case, blanks skipped) in the order given.
void dodajPodpowiedzi(QStringList& list, const QStringList& values);

// The year's planned and executed (gross) sums, in grosze.
struct Statystyka
{
    qint64 plan = 0;
    qint64 wykonano = 0;
    double procent() const { return plan > 0 ? double(wykonano) / double(plan) * 100.0 : 0.0; }
};
Statystyka czytajStatystyke(QSqlDatabase db, int head, const QString& rok);

// After an UPDATE of one row of the account (by id and Head_ID), inside the same unit of work: the
// server counts changed rows only, so the same values written again answer 0 as a vanished row does.
// When none changed, a read of the row tells them apart; a vanished row throws DbError(gone).
void wymagajWiersza(QSqlDatabase db, int changed, const QString& table, int id, int head, const QString& gone);

// The statements, for the index checks.
namespace statements {
extern const char* const nazwaKonta;
extern const char* const lata;
extern const char* const podgrupy;
extern const char* const jednostki;
extern const char* const przeznaczenie;
extern const char* const sprzedawca;
extern const char* const plan;
extern const char* const wykonano;
} // namespace statements

} // namespace vorn::budget
