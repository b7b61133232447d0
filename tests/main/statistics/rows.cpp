/*
 * Writes the rows that the statistics tests count straight into the scratch database, with
 * defaults so that a test names only what matters to it. clear() comes before the others, since
 * the tests use the same fixed ids again; it leaves Archiwa alone, so a row added by year()
 * outlives it. Nothing here keeps an action and its participations in step: the caller repeats the
 * action's id and year.
 */
#include "rows.h"

#include "tests/support/database.h"

using namespace vorn;

namespace rows {

void clear()
{
    test::ScratchDatabase::instance().clear({QStringLiteral("Akcje"), QStringLiteral("Akcje_czlonkowie"),
                                             QStringLiteral("Akcje_sprzety"), QStringLiteral("Zawody")});
}

void action(int id, const test::Columns& columns)
{
    test::Columns all{{QStringLiteral("id"), id},
                      {QStringLiteral("NIP_ID"), test::unitA},
                      {QStringLiteral("Rok"), QStringLiteral("2026")},
                      {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-10")},
                      {QStringLiteral("Rodzaj_akcji"), QStringLiteral("Pożar")},
                      {QStringLiteral("Miasto"), QStringLiteral("Zielona Łąka")},
                      {QStringLiteral("Lokalizacja"), QStringLiteral("Stodoła")},
                      {QStringLiteral("Adres_zdarzenia"), QStringLiteral("ul. Polna 3")},
                      {QStringLiteral("Dowodca"), QStringLiteral("Jan Nowak")},
                      {QStringLiteral("Suma_Godzin"), 1},
                      {QStringLiteral("Suma_Minut"), 0},
                      {QStringLiteral("Uczestnikow"), 4},
                      {QStringLiteral("Sprzetow"), 1}};
    // Each given column replaces the default of the same name; a name not in the list above is
    // dropped without a word. A new date leaves Rok at 2026, so an action of another year needs
    // both.
    for (const auto& c : columns)
        for (auto& a : all)
            if (a.first == c.first)
                a.second = c.second;
    test::insertRow(QStringLiteral("Akcje"), all);
}

void competition(int id, const QString& date, const QString& nip)
{
    test::insertRow(QStringLiteral("Zawody"), {{QStringLiteral("id"), id},
                                               {QStringLiteral("NIP_ID"), nip},
                                               {QStringLiteral("Rok"), date.left(4)},
                                               {QStringLiteral("Data_zawodow"), date}});
}

void participation(const QString& table, int who, int actionId, const QString& year, const QString& nip)
{
    // Any table but Akcje_sprzety is taken as the members' one.
    const bool item = table == QStringLiteral("Akcje_sprzety");
    test::insertRow(table, {{QStringLiteral("NIP_ID"), nip},
                            {QStringLiteral("id_akcji"), actionId},
                            {item ? QStringLiteral("id_sprzet") : QStringLiteral("id_czlonek"), who},
                            {QStringLiteral("Rok"), year}});
}

void year(const QString& year, const QString& nip)
{
    test::insertRow(QStringLiteral("Archiwa"), {{QStringLiteral("Rok"), year}, {QStringLiteral("NIP_ID"), nip}});
}

} // namespace rows
