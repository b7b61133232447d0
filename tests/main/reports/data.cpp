/*
 * Fills the scratch database with fixed rows for the report tests to count, list and print.
 * fillReports() empties its tables and then writes the rows, mostly through one small helper per
 * table. The helpers for the member sub-lists go through sub(), which puts unit, member and year
 * in front of their own columns. Nothing is returned or kept in memory: the rows are the whole
 * result, so a row added or removed here shifts the numbers expected by the tests that call it.
 * Rows of unit B stand beside those of unit A, so a query that forgets the unit gives a different
 * answer.
 */
#include "data.h"

#include "tests/support/database.h"

using namespace vorn::test;

namespace reports_test {
namespace {

void member(const QString& nip, int id, const QString& surname, const QString& name)
{
    insertRow(QStringLiteral("Czlonkowie"), {{QStringLiteral("id"), id},
                                              {QStringLiteral("NIP_ID"), nip},
                                              {QStringLiteral("Nazwisko"), surname},
                                              {QStringLiteral("Imie"), name}});
}

// The year goes into Rok on its own and is not taken from any date among the columns, so a row's
// date and its Rok may differ. Callers that pass no year get 2026.
void sub(const QString& table, const QString& nip, int memberId, const Columns& columns, const QString& year = "2026")
{
    Columns all{{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("id_czlonek"), memberId}, {QStringLiteral("Rok"), year}};
    all.append(columns);
    insertRow(table, all);
}

void decoration(const QString& nip, int m, const QString& type, const QString& date, const QString& year = "2026")
{
    sub(QStringLiteral("Czlonek_Odznaczenia"), nip, m,
        {{QStringLiteral("Typ_odznaczenia"), type}, {QStringLiteral("Data_odznaczenia"), date}}, year);
}

void training(const QString& nip, int m, int type, const QString& name, const QString& result, const QString& date)
{
    sub(QStringLiteral("Czlonek_Szkolenia"), nip, m,
        {{QStringLiteral("Typ_szkolenia"), name}, {QStringLiteral("id_typ_szkolenia"), type},
         {QStringLiteral("Wynik"), result}, {QStringLiteral("Data_szkolenia"), date}});
}

// The amount travels as text, so "30.05" reaches insertRow() as written, with no floating point
// value on the way.
void dues(const QString& nip, int m, const QString& type, const QString& date, const QString& amount)
{
    sub(QStringLiteral("Czlonek_Skladki"), nip, m,
        {{QStringLiteral("Typ"), type}, {QStringLiteral("Data_skladki"), date}, {QStringLiteral("Kwota"), amount}});
}

void kit(const QString& nip, int m, const QString& name, const QString& date, int quantity)
{
    sub(QStringLiteral("Czlonek_Wyposazenie"), nip, m,
        {{QStringLiteral("Nazwa"), name}, {QStringLiteral("Data_pobrania"), date}, {QStringLiteral("Ilosc"), quantity}});
}

void action(const QString& nip, int id, const QString& kind, const QString& date, const QString& year = "2026")
{
    // The totals are stored, not computed: 10:05 to 12:35 is 2 hours 30 minutes, so a change to
    // either time needs Suma_Godzin and Suma_Minut changed with it. Departure and return share one
    // date.
    insertRow(QStringLiteral("Akcje"), {{QStringLiteral("id"), id},
                                        {QStringLiteral("NIP_ID"), nip},
                                        {QStringLiteral("Rok"), year},
                                        {QStringLiteral("Rodzaj_akcji"), kind},
                                        {QStringLiteral("Lokalizacja"), QStringLiteral("Las")},
                                        {QStringLiteral("Adres_zdarzenia"), QStringLiteral("ul. Polna 3")},
                                        {QStringLiteral("Data_wyjazdu"), date},
                                        {QStringLiteral("Godz_wyjazdu"), QStringLiteral("10:05")},
                                        {QStringLiteral("Data_przyjazdu"), date},
                                        {QStringLiteral("Godz_przyjazdu"), QStringLiteral("12:35")},
                                        {QStringLiteral("Suma_Godzin"), 2},
                                        {QStringLiteral("Suma_Minut"), 30}});
}

// The name is written into the row itself, apart from the one in Czlonkowie, so the caller must
// spell both alike. Rok is fixed at 2026, so this helper suits only actions of that year.
void participant(const QString& nip, int actionId, int m, const QString& name, const QString& function)
{
    insertRow(QStringLiteral("Akcje_czlonkowie"), {{QStringLiteral("NIP_ID"), nip},
                                                    {QStringLiteral("id_akcji"), actionId},
                                                    {QStringLiteral("id_czlonek"), m},
                                                    {QStringLiteral("Nazwisko_Imie"), name},
                                                    {QStringLiteral("Funkcja"), function},
                                                    {QStringLiteral("Urodzony"), QStringLiteral("1980-01-02")},
                                                    {QStringLiteral("Rok"), QStringLiteral("2026")}});
}

} // namespace

void fillReports()
{
    // The ids below are the same on every call, so the tables must be emptied before the rows go
    // in, or a second test would add them on top of the first one's.
    ScratchDatabase::instance().clear({QStringLiteral("Czlonkowie"), QStringLiteral("Czlonek_Odznaczenia"),
                                       QStringLiteral("Czlonek_Szkolenia"), QStringLiteral("Czlonek_Skladki"),
                                       QStringLiteral("Czlonek_Wyposazenie"), QStringLiteral("Akcje"),
                                       QStringLiteral("Akcje_czlonkowie"), QStringLiteral("Akcje_sprzety")});
    member(unitA, 1, QStringLiteral("Kowalski"), QStringLiteral("Jan"));
    member(unitA, 2, QStringLiteral("Nowak"), QStringLiteral("Anna"));
    // Differs from member 1 by id alone: a report that groups by name instead of id would merge
    // the two.
    member(unitA, 3, QStringLiteral("Kowalski"), QStringLiteral("Jan"));
    member(unitB, 4, QStringLiteral("Obcy"), QStringLiteral("Piotr"));

    // Entered out of date order, May before March, so a list sorted by date differs from one in
    // order of insertion.
    decoration(unitA, 1, QStringLiteral("Srebrny Medal"), QStringLiteral("2026-05-01"));
    decoration(unitA, 1, QStringLiteral("Brązowy Medal"), QStringLiteral("2026-03-01"));
    // The angle brackets and the ampersand have a meaning in HTML, so they come out as typed only
    // where the text is escaped.
    decoration(unitA, 3, QStringLiteral("Złoty <Medal> & co"), QStringLiteral("2026-04-01"));
    // No Czlonkowie row has id 9, so an inner join with the members drops this decoration while a
    // plain select on the table keeps it.
    decoration(unitA, 9, QStringLiteral("Krzyż"), QStringLiteral("2026-02-01"));
    // The one decoration with another Rok: for 2026 unit A has four rows, for all years five.
    decoration(unitA, 2, QStringLiteral("Odznaka"), QStringLiteral("2025-12-01"), QStringLiteral("2025"));
    decoration(unitB, 4, QStringLiteral("Obcy medal"), QStringLiteral("2026-03-01"));

    training(unitA, 1, 0, QStringLiteral("Podstawowe"), QStringLiteral("bdb"), QStringLiteral("2026-02-01"));
    // The result is two spaces, which isEmpty() does not treat as empty; only a trimmed comparison
    // does.
    training(unitA, 1, 3, QStringLiteral("Naczelników"), QStringLiteral("  "), QStringLiteral("2026-03-01"));
    training(unitA, 1, 12, QStringLiteral("Inne"), QStringLiteral("5"), QStringLiteral("2026-03-02"));
    // Dated 2025, yet stored with Rok 2026 because training() passes no year: choosing by Rok
    // includes it, choosing by date does not.
    training(unitA, 2, 5, QStringLiteral("Medyczne"), QStringLiteral("zal."), QStringLiteral("2025-06-01"));
    training(unitB, 4, 0, QStringLiteral("Obce"), QStringLiteral("dst"), QStringLiteral("2026-02-01"));

    // Unit A adds up to 50.00 + 1250.50 + 30.05 = 1330.55, of which member 1 paid 1300.50. Unit
    // B's 99.00 would make it 1429.55.
    dues(unitA, 1, QStringLiteral("Roczna"), QStringLiteral("2026-01-10"), QStringLiteral("50.00"));
    dues(unitA, 1, QStringLiteral("Darowizna"), QStringLiteral("2026-02-10"), QStringLiteral("1250.50"));
    dues(unitA, 2, QStringLiteral("Roczna"), QStringLiteral("2026-01-15"), QStringLiteral("30.05"));
    dues(unitB, 4, QStringLiteral("Roczna"), QStringLiteral("2026-01-15"), QStringLiteral("99.00"));

    kit(unitA, 2, QStringLiteral("Hełm"), QStringLiteral("2026-03-03"), 1);
    kit(unitA, 2, QStringLiteral("Rękawice"), QStringLiteral("2026-03-04"), 2);
    kit(unitB, 4, QStringLiteral("Obcy hełm"), QStringLiteral("2026-03-03"), 1);

    // Unit A has two actions in 2026 and three over all years; unit B has one. The statistics
    // tests expect these numbers.
    action(unitA, 101, QStringLiteral("Pożar"), QStringLiteral("2026-03-05"));
    action(unitA, 102, QStringLiteral("Ćwiczenia"), QStringLiteral("2026-04-01"));
    action(unitA, 103, QStringLiteral("Pożar"), QStringLiteral("2025-07-01"), QStringLiteral("2025"));
    action(unitB, 201, QStringLiteral("Obca akcja"), QStringLiteral("2026-03-05"));
    participant(unitA, 101, 1, QStringLiteral("Kowalski Jan"), QStringLiteral("Dowódca"));
    participant(unitA, 101, 2, QStringLiteral("Nowak Anna"), QStringLiteral("Ratownik"));
    // Choosing participants by action id alone finds three for 101; with unit A's NIP_ID as well
    // it finds two.
    participant(unitB, 101, 4, QStringLiteral("Obcy Piotr"), QStringLiteral("Kierowca"));
    insertRow(QStringLiteral("Akcje_sprzety"), {{QStringLiteral("NIP_ID"), unitA},
                                                {QStringLiteral("id_akcji"), 101},
                                                {QStringLiteral("id_sprzet"), 1},
                                                {QStringLiteral("Nazwa"), QStringLiteral("GBA")},
                                                {QStringLiteral("Model"), QStringLiteral("Star")},
                                                {QStringLiteral("Nr_rejestracyjny"), QStringLiteral("KR 1")},
                                                {QStringLiteral("Rok"), QStringLiteral("2026")}});
}

} // namespace reports_test
