/*
 * Describes four ways to change a stored piece of equipment or its repair entry: the card itself,
 * the fuel norms of a vehicle, those of a motor pump, and the repair log. Each one goes through
 * openCard, which opens an item by its id, runs a step on the card and closes the card if it is
 * still visible. The two logs open as a second modal window from inside that step. All four share
 * one seed, so its ids (items 1 and 2, repair 5) tie the keys, the runs and the columns together.
 */
#include "tests/main/app/two_installations/cases.h"
#include "tests/support/datepicker.h"
#include "tests/support/lists.h"

#include "main/core/names.h"
#include "main/core/registry.h"
#include "main/equipment/Frm_Nowy_sprzet.h"
#include "main/equipment/Frm_Tankowania_sp.h"
#include "main/equipment/Frm_sprzet_naprawa.h"

#include <QtTest>

namespace vorn::test::two {
namespace {

using equipment::TF_Nowy_sprzet;
using equipment::TF_sprzet_naprawa;
using equipment::TF_Tankowania_sp;

// The pump's Samochod column names its vehicle by this text, not by id. It is made of Nazwa and
// Nr_rejestracyjny of item 1 in the seed, "Star 244" and "KR 1234", and has to change with them.
const QString vehicleText = QStringLiteral("Star 244 - KR 1234");

// Ids are paired with the unit: itemKey(2) names item 2 of unit A and no other unit's item 2.
QString itemKey(int id)
{
    return QStringLiteral("NIP_ID = '%1' AND id = %2").arg(unitA).arg(id);
}

// Unit A: a vehicle (1) with its norms, a motor pump (2) mounted on it with its own, and a repair of
// the vehicle under guarantee (5).
void seedItems()
{
    // The norms are texts with a decimal comma. A vehicle keeps its start-up norm in
    // Rozruch_samochod, the pump in Rozruch_sprzet; the idle norm, Praca_na_postoju, is one column
    // for both.
    insertRow(QStringLiteral("Sprzety"),
              {{"NIP_ID", unitA}, {"id", 1}, {"Typ", 0}, {"Nazwa", "Star 244"}, {"Model", "GBA"},
               {"Nr_rejestracyjny", "KR 1234"}, {"Nr_urzadzenia", "301-21"}, {"Stan", "W użyciu"},
               {"Rodzaj_paliwa", "Olej napędowy"}, {"Norma_zuzycia", "30"}, {"Rozruch_samochod", "0,5"},
               {"Urzadzenie_specjalne", "20"}, {"Praca_na_postoju", "4"}});
    // Values that a change below replaces must differ from its result, or a lost save would look
    // like a good one: ilosc goes from 1 to 3, Stan from "W użyciu" to "Wycofany".
    insertRow(QStringLiteral("Sprzety"),
              {{"NIP_ID", unitA}, {"id", 2}, {"Typ", 1}, {"Nazwa", "Pompa"}, {"Model", "PO-5"}, {"ilosc", 1},
               {"Data_produkcji", "1990-05-01"}, {"Stan", "W użyciu"}, {"Przeglad_do", fixtureDay(10)},
               {"Przypominaj_przeglad", 1}, {"Rodzaj_paliwa", "Olej napędowy"}, {"Samochod", vehicleText},
               {"OC_do", fixtureDay(30)}, {"Przypominaj_OC", 0}, {"Norma_zuzycia", "5"}, {"Uwagi", "Sprawna"},
               {"Rozruch_sprzet", "0,1"}, {"Czas_na_godz_sprzet", "1,2"}, {"Praca_na_postoju", "0,4"}});
    // Linked to the vehicle by id_sprzet, so it shows in the log of item 1. Czy_gwarancja starts
    // at 1 because the change is a click that flips the box, which leaves 0.
    insertRow(QStringLiteral("Sprzety_szcz"),
              {{"NIP_ID", unitA}, {"id", 5}, {"id_sprzet", 1}, {"Data_rej", "2026-03-01"}, {"Rodzaj", "Przegląd"},
               {"Koszt", "100.00"}, {"Czy_gwarancja", 1}, {"Data_gwarancji", "2027-03-01"}, {"Notatka", "Bez uwag"},
               {"Rok", "2026"}});
}

// The seed fills the first two tables; the other two are listed so that they are empty when the
// windows read them.
const QStringList itemTables{QStringLiteral("Sprzety"), QStringLiteral("Sprzety_szcz"),
                             QStringLiteral("Sprzety_Tankowania"), QStringLiteral("Sprzety_rozliczenia")};

// The card of an item as the reminders and the action card open it (by id); `inside` runs on it.
void openCard(UnitContext& fx, int id, const std::function<void(TF_Nowy_sprzet*)>& inside)
{
    fx.modals.expect(QStringLiteral("TF_Nowy_sprzet"), [&](QDialog* d) {
        inside(static_cast<TF_Nowy_sprzet*>(d));
        // The step may already have closed the card, and then there is nothing left to press.
        if (d->isVisible())
            click(static_cast<TF_Nowy_sprzet*>(d)->Anuluj);
    });
    core::registry().call(core::names::edytuj_sprzetClick, fx.ctx, nullptr, id);
    // Reached once the card is closed, so it also covers a log that the step announced from inside
    // the card. A failure is recorded and ends this function alone; nothing is thrown.
    QVERIFY(fx.modals.allUsed());
}

// These three casts are unchecked. A column's change may therefore be run only on the window that
// the run of the same entry hands to `edit`.
TF_Nowy_sprzet* card(QWidget* w)
{
    return static_cast<TF_Nowy_sprzet*>(w);
}
TF_Tankowania_sp* fuelLog(QWidget* w)
{
    return static_cast<TF_Tankowania_sp*>(w);
}
TF_sprzet_naprawa* repairs(QWidget* w)
{
    return static_cast<TF_sprzet_naprawa*>(w);
}

// The fuel log of an item, opened from its card's "Zużycie paliwa"; the norms saved with "Zapisz".
Run fuelNorms(int id)
{
    // `id` is captured by value, as the returned run outlives this call. The log is announced
    // before its button is pressed; inside it "Zapisz" must come before "Anuluj", which leaves the
    // log.
    return [id](UnitContext& fx, const std::function<void(QWidget*)>& edit) {
        openCard(fx, id, [&](TF_Nowy_sprzet* c) {
            fx.modals.expect(QStringLiteral("TF_Tankowania_sp"), [&](QDialog* d) {
                edit(d);
                click(fuelLog(d)->Zapisz);
                click(fuelLog(d)->Anuluj);
            });
            click(c->Tankowania);
        });
    };
}

} // namespace

QList<Window> equipmentWindows()
{
    // The values are given by position, in the order of Window's fields: name, table, key,
    // derived, seed, tables, run, columns. A field added or moved there shifts every entry here.
    Window itemCard{
        QStringLiteral("equipment card"),
        QStringLiteral("Sprzety"),
        itemKey(2),
        {QStringLiteral("Ost_Edit")},
        seedItems,
        itemTables,
        // Printed: the print saves a changed card first.
        [](UnitContext& fx, const std::function<void(QWidget*)>& edit) {
            openCard(fx, 2, [&](TF_Nowy_sprzet* c) {
                edit(c);
                click(c->Drukuj);
            });
        },
        {
            {QStringLiteral("ilosc"), QStringLiteral("3"), [](QWidget* w) { test::typeText(card(w)->Ilosc, QStringLiteral("3")); }},
            {QStringLiteral("Data_produkcji"), QStringLiteral("2001-02-03"),
             [](QWidget* w) { test::pickDay(card(w)->Data_prod, QDate(2001, 2, 3)); }},
            {QStringLiteral("Stan"), QStringLiteral("Wycofany"),
             [](QWidget* w) { test::chooseItem(card(w)->cmb_status, QStringLiteral("Wycofany")); }},
            {QStringLiteral("Przeglad_do"), QStringLiteral("2030-01-01"),
             [](QWidget* w) { test::pickDay(card(w)->przeglad_do, QDate(2030, 1, 1)); }},
            {QStringLiteral("Rodzaj_paliwa"), QStringLiteral("Benzyna PB95"),
             [](QWidget* w) { test::chooseItem(card(w)->cmb_paliwo, QStringLiteral("Benzyna PB95")); }},
            // Taken off its vehicle.
            {QStringLiteral("Samochod"), QStringLiteral(""), [](QWidget* w) { card(w)->ch1->click(); }},
            {QStringLiteral("OC_do"), QStringLiteral("2031-05-06"),
             [](QWidget* w) { test::pickDay(card(w)->OC_do, QDate(2031, 5, 6)); }},
        }};

    // The control named Rozruch stands for Rozruch_samochod here, as item 1 is a vehicle; on item
    // 2 the same control fills another column. No column is expected to change beside the edited
    // one.
    Window vehicleNorms{
        QStringLiteral("fuel norms of a vehicle"),
        QStringLiteral("Sprzety"),
        itemKey(1),
        {},
        seedItems,
        itemTables,
        fuelNorms(1),
        {
            {QStringLiteral("Rozruch_samochod"), QStringLiteral("0,7"),
             [](QWidget* w) { fuelLog(w)->Rozruch->setText(QStringLiteral("0,7")); }},
            {QStringLiteral("Urzadzenie_specjalne"), QStringLiteral("25"),
             [](QWidget* w) { fuelLog(w)->urzadzenie_specjalne->setText(QStringLiteral("25")); }},
            // Emptied, the idle norm is stored as "0".
            {QStringLiteral("Praca_na_postoju"), QStringLiteral("0"),
             [](QWidget* w) { fuelLog(w)->Praca_na_postoju->clear(); }},
        }};

    // The same window on the pump: Rozruch now goes to Rozruch_sprzet, and the working-time norm
    // takes the place of the special device's.
    Window equipmentNorms{
        QStringLiteral("fuel norms of motor equipment"),
        QStringLiteral("Sprzety"),
        itemKey(2),
        {},
        seedItems,
        itemTables,
        fuelNorms(2),
        {
            {QStringLiteral("Rozruch_sprzet"), QStringLiteral("0,2"),
             [](QWidget* w) { fuelLog(w)->Rozruch->setText(QStringLiteral("0,2")); }},
            {QStringLiteral("Czas_na_godz_sprzet"), QStringLiteral("1,5"),
             [](QWidget* w) { fuelLog(w)->czas_pacy_sprzetu->setText(QStringLiteral("1,5")); }},
            {QStringLiteral("Praca_na_postoju"), QStringLiteral("0,6"),
             [](QWidget* w) { fuelLog(w)->Praca_na_postoju->setText(QStringLiteral("0,6")); }},
        }};

    // The cost is typed as "250,50" and read back as "250.5": the comma becomes a point and the
    // last zero goes. The other typed texts are stored as they are.
    Window repairEntry{
        QStringLiteral("repair entry"),
        QStringLiteral("Sprzety_szcz"),
        QStringLiteral("NIP_ID = '%1' AND id = 5").arg(unitA),
        {},
        seedItems,
        itemTables,
        // The log opened from the vehicle's card ("Naprawy - Serwisy"), the entry with "Edytuj"; its
        // "OK" is hidden in this edition, so it is pressed through its handler.
        [](UnitContext& fx, const std::function<void(QWidget*)>& edit) {
            openCard(fx, 1, [&](TF_Nowy_sprzet* c) {
                fx.modals.expect(QStringLiteral("TF_sprzet_naprawa"), [&](QDialog* d) {
                    TF_sprzet_naprawa* log = repairs(d);
                    // The list may fill after the window is shown, so it gets up to 30 seconds to
                    // show the one seeded repair. Without the wait the first item could be null.
                    QVERIFY(QTest::qWaitFor([&] { return log->Lista->topLevelItemCount() == 1; }, 30000));
                    log->Lista->setCurrentItem(log->Lista->topLevelItem(0));
                    click(log->Edytuj);
                    // The columns' controls are changed once the panel is open for the chosen
                    // entry; after "OK" its closing is taken as the sign that the entry was
                    // accepted.
                    QVERIFY(log->panelShown());
                    edit(d);
                    log->OK->click();
                    QVERIFY(!log->panelShown());
                    click(log->Zamknij);
                });
                // In the code the button that opens the repair log is called drukuj2. Its press
                // comes after the log's steps are set, since they run during the press.
                click(c->drukuj2);
            });
        },
        {
            {QStringLiteral("Rodzaj"), QStringLiteral("Wymiana opon"),
             [](QWidget* w) { repairs(w)->Rodzaj->setText(QStringLiteral("Wymiana opon")); }},
            {QStringLiteral("Koszt"), QStringLiteral("250.5"),
             [](QWidget* w) { repairs(w)->koszt->setText(QStringLiteral("250,50")); }},
            {QStringLiteral("Czy_gwarancja"), QStringLiteral("0"), [](QWidget* w) { repairs(w)->ch1->click(); }},
            {QStringLiteral("Data_gwarancji"), QStringLiteral("2028-05-06"),
             [](QWidget* w) { repairs(w)->Data_gw->setDate(QDate(2028, 5, 6)); }},
            {QStringLiteral("Notatka"), QStringLiteral("Wymieniono filtr"),
             [](QWidget* w) { repairs(w)->Memo1->setPlainText(QStringLiteral("Wymieniono filtr")); }},
            {QStringLiteral("Data_rej"), QStringLiteral("2026-04-02"),
             [](QWidget* w) { repairs(w)->Data_zd->setDate(QDate(2026, 4, 2)); }},
        }};

    return {itemCard, vehicleNorms, equipmentNorms, repairEntry};
}

} // namespace vorn::test::two
