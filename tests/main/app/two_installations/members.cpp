// The member card and a row of each of its four sub-lists, opened as the members page opens the card.
#include "main/core/context.h"
#include "main/core/names.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "tests/main/app/two_installations/cases.h"
#include "tests/support/checkbox.h"
#include "tests/support/seams.h"
#include "tests/support/datepicker.h"
#include "tests/support/lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <stdexcept>

namespace vorn::test::two {
namespace {

using records::TF_Nowy_czlonek;

// The same number is written out in memberKey below, so the two change together.
constexpr int memberId = 101;
// The unit is spelled out here and in subListRow, while the seed writes test::unitA. The keys find
// their rows as long as the two are equal.
const QString memberKey = QStringLiteral("NIP_ID = '5260250274' AND id = 101");
// One seed fills all five tables, so each window of this register empties all five, even if it
// changes a row in just one. Otherwise the next seeding would meet the rows of the last.
const QStringList memberTables{QStringLiteral("Czlonkowie"), QStringLiteral("Czlonek_Wyposazenie"),
                               QStringLiteral("Czlonek_Szkolenia"), QStringLiteral("Czlonek_Odznaczenia"),
                               QStringLiteral("Czlonek_Skladki")};

// The steps run inside the card's modal loop, which no exception may cross: a failure is recorded and
// the step goes on as far as it can; the driver closes a card a step left open.
bool check(bool ok, const QString& what)
{
    // The failure is reported with the place of this call, not of the step that asked, so `what`
    // has to say which step it was. The result is passed back for the caller to branch on.
    if (!ok)
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    return ok;
}

// Null comes back after the failure is recorded, so every caller tests the pointer before using
// it. The name and the class must both match.
template <class T> T* control(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    check(w, QStringLiteral("no control ") + QLatin1String(name));
    return w;
}

// Goes through the calendar picker helper and does nothing more when the control is missing.
void pickDate(QWidget* window, const char* name, const QDate& date)
{
    if (auto* picker = control<QDateEdit>(window, name))
        test::pickDay(picker, date);
}

// The text must equal an entry exactly, letter case included. Position -1 stands for both a
// missing box and a missing entry, so a missing box is reported twice: once by control, once here.
void pickEntry(QWidget* window, const char* name, const QString& text)
{
    auto* box = control<QComboBox>(window, name);
    const int at = box ? box->findText(text) : -1;
    if (check(at >= 0, QStringLiteral("no entry ") + text))
        test::chooseItem(box, at);
}

// Replaces the whole content, so the seeded text needs no clearing first. Qt sends textChanged for
// this but not textEdited, which is kept for real typing.
void typeText(QWidget* window, const char* name, const QString& text)
{
    if (auto* edit = control<QLineEdit>(window, name))
        edit->setText(text);
}

// On the box itself: a wide check box takes no click beside its caption.
void tick(QWidget* window, const char* name)
{
    // A click flips the box instead of setting it, so the outcome rests on the seed:
    // "ch_prawo_jazdy" starts ticked and ends as 0, "ch_koniec_sluzby" starts empty and ends
    // ticked.
    if (auto* box = control<QCheckBox>(window, name))
        test::clickCheckBox(box);
}

// Member 101 of unit A, serving, with a ticked entitlement that has no expiry yet, and one row in each
// sub-list.
void seedMember()
{
    // Some values are chosen for the changes to come. Data_konca_sluzby is empty so that the tick
    // can fill it, ma_uprawnienia is 1 so that a tick clears it, and the remaining columns that
    // get a new value start with a different one.
    test::insertRow(QStringLiteral("Czlonkowie"),
                    {{QStringLiteral("NIP_ID"), test::unitA},
                     {QStringLiteral("id"), memberId},
                     {QStringLiteral("Nazwisko"), QStringLiteral("Kowalski")},
                     {QStringLiteral("Imie"), QStringLiteral("Jan")},
                     {QStringLiteral("Rodzaj"), QStringLiteral("Czynny")},
                     {QStringLiteral("Grupa"), QStringLiteral("Mężczyzna")},
                     {QStringLiteral("data_urodzenia"), QStringLiteral("1980-04-02")},
                     {QStringLiteral("Data_rozpoczecia_sluzby"), QStringLiteral("2010-05-01")},
                     {QStringLiteral("Data_konca_sluzby"), QString()},
                     {QStringLiteral("Data_badania_lekarskie"), QStringLiteral("2027-07-05")},
                     {QStringLiteral("Data_bad_przycholog"), QStringLiteral("2027-02-20")},
                     {QStringLiteral("Przypominaj_bad_lekarskie"), 1},
                     {QStringLiteral("Funkcja"), QStringLiteral("Strażak")},
                     {QStringLiteral("e_mail"), QStringLiteral("jan@example.pl")},
                     {QStringLiteral("Uwagi"), QStringLiteral("Uwagi członka")},
                     {QStringLiteral("Prawo_jazdy"), QStringLiteral("B, C")},
                     {QStringLiteral("ma_uprawnienia"), 1},
                     {QStringLiteral("D_uprawnienia"), QString()},
                     {QStringLiteral("Ost_Edit"), QStringLiteral("2025-01-02 10:00:00")},
                     {QStringLiteral("Data_rej"), QStringLiteral("2010-05-01")},
                     {QStringLiteral("Rok"), 2010}});
    // Adds what the four sub-list tables have in common, above all id_czlonek, which ties the row
    // to member 101. `own` is a copy, so it can be extended freely, but it must not name one of
    // the shared columns again.
    const auto row = [](const char* table, int id, test::Columns own) {
        own += test::Columns{{QStringLiteral("id"), id},
                             {QStringLiteral("NIP_ID"), test::unitA},
                             {QStringLiteral("id_czlonek"), memberId},
                             {QStringLiteral("Uwagi"), QStringLiteral("Stara uwaga")},
                             {QStringLiteral("Data_rej"), QStringLiteral("2020-01-01")},
                             {QStringLiteral("Rok"), QStringLiteral("2020")}};
        test::insertRow(QString::fromLatin1(table), own);
    };
    // The ids 501 to 504 are repeated in memberWindows, where each one names the row to change.
    row("Czlonek_Wyposazenie", 501,
        {{QStringLiteral("Nazwa"), QStringLiteral("Hełm")}, {QStringLiteral("Ilosc"), 1},
         {QStringLiteral("Data_pobrania"), QStringLiteral("2021-03-01")}});
    // Position 0 belongs to "Kurs KPP", the first entry of the list that subListRow sets. Choosing
    // "Kurs dowódców" moves it to 1, so the position counts as derived from the name.
    row("Czlonek_Szkolenia", 502,
        {{QStringLiteral("Typ_szkolenia"), QStringLiteral("Kurs KPP")}, {QStringLiteral("id_typ_szkolenia"), 0},
         {QStringLiteral("Wynik"), QStringLiteral("Zaliczony")},
         {QStringLiteral("Data_szkolenia"), QStringLiteral("2012-02-01")}});
    row("Czlonek_Odznaczenia", 503,
        {{QStringLiteral("Typ_odznaczenia"), QStringLiteral("ZŁOTY MEDAL")},
         {QStringLiteral("Data_odznaczenia"), QStringLiteral("2016-05-03")}});
    row("Czlonek_Skladki", 504,
        {{QStringLiteral("Typ"), QStringLiteral("Składka roczna")}, {QStringLiteral("Kwota"), QStringLiteral("50.00")},
         {QStringLiteral("Data_skladki"), QStringLiteral("2024-01-10")}});
}

// Opens the member as the members page does (the card made at start, by its id) and runs `step` on the
// shown card, which the step leaves by "Anuluj".
void openCard(UnitContext& fx, const std::function<void(TF_Nowy_czlonek*)>& step)
{
    // The card lives on this frame, which outlasts the whole modal run. The shared pointer is set
    // before the registry call, so that the member is opened with this card in place.
    TF_Nowy_czlonek made(fx.ctx);
    records::F_Nowy_czlonek = &made;
    fx.modals.expect(QStringLiteral("TF_Nowy_czlonek"), [&](QDialog* d) {
        // A window of another class gives null here, and the test for exposure is then skipped.
        // The clicks that follow need a card that is really on screen.
        auto* c = qobject_cast<TF_Nowy_czlonek*>(d);
        if (!check(c && QTest::qWaitForWindowExposed(c), QStringLiteral("the card is not shown")))
            return;
        step(c);
        // Pressed even when the step gave up early, for the steps return rather than throw. By now
        // a wanted save has been made, by the print or by the panel's "OK".
        click(c->Anuluj);
    });
    core::registry().call(core::names::Edytuj_czlonka, fx.ctx, memberId, QStringLiteral("-1"));
    // The modal loop has ended here, so an exception can leave the function without crossing it.
    // It stops the run when the card never came or a problem was recorded.
    if (!fx.modals.allUsed() || !fx.modals.problems().isEmpty())
        throw std::runtime_error("the card did not open or stayed open");
}

Window memberCard()
{
    Window w;
    w.name = QStringLiteral("member card");
    w.table = QStringLiteral("Czlonkowie");
    w.key = memberKey;
    // Written by the save on its own, next to whichever column was edited, so a difference here is
    // expected.
    w.derived = {QStringLiteral("Ost_Edit")};
    w.seed = seedMember;
    w.tables = memberTables;
    // The card saves when it prints.
    w.run = [](UnitContext& fx, const std::function<void(QWidget*)>& edit) {
        openCard(fx, [&](TF_Nowy_czlonek* c) {
            edit(c);
            click(c->Drukuj);
        });
    };
    // Columns and controls are spelled differently and must be kept as they are, since both are
    // looked up by exact name: Data_rozpoczecia_sluzby is edited in "Data_slozby",
    // Data_bad_przycholog in "Data_bad_psycholog".
    w.columns = {
        {QStringLiteral("Rodzaj"), QStringLiteral("Honorowy"),
         [](QWidget* c) { pickEntry(c, "cmb_rodzaj", QStringLiteral("Honorowy")); }},
        {QStringLiteral("Grupa"), QStringLiteral("Kobieta"),
         [](QWidget* c) { pickEntry(c, "cmb_grupa", QStringLiteral("Kobieta")); }},
        {QStringLiteral("data_urodzenia"), QStringLiteral("1981-05-03"),
         [](QWidget* c) { pickDate(c, "Data_urodzenia", QDate(1981, 5, 3)); }},
        {QStringLiteral("Data_rozpoczecia_sluzby"), QStringLiteral("2011-06-02"),
         [](QWidget* c) { pickDate(c, "Data_slozby", QDate(2011, 6, 2)); }},
        // Ticked on a member still serving, the end of service is today.
        {QStringLiteral("Data_konca_sluzby"), test::fixtureDay(0),
         [](QWidget* c) { tick(c, "ch_koniec_sluzby"); }},
        {QStringLiteral("Data_badania_lekarskie"), QStringLiteral("2030-01-01"),
         [](QWidget* c) { pickDate(c, "Data_bad_lekarskie", QDate(2030, 1, 1)); }},
        {QStringLiteral("Data_bad_przycholog"), QStringLiteral("2030-03-04"),
         [](QWidget* c) { pickDate(c, "Data_bad_psycholog", QDate(2030, 3, 4)); }},
        {QStringLiteral("D_uprawnienia"), QStringLiteral("2029-09-30"),
         [](QWidget* c) { pickDate(c, "D_uprawnienia", QDate(2029, 9, 30)); }},
        {QStringLiteral("ma_uprawnienia"), QStringLiteral("0"),
         [](QWidget* c) { tick(c, "ch_prawo_jazdy"); }},
    };
    return w;
}

// A sub-list row: the card's second tab, the list's button, the row opened by a double click. The
// panel's "OK" is not shown to users; its button is pressed through its own signal.
Window subListRow(const QString& name, const char* table, int rowId, const char* button, QStringList derived,
                  QList<Column> columns)
{
    // `button` is captured as a pointer by a run that outlives this call, so pass a literal.
    // `table` is copied into the Window at once.
    Window w;
    w.name = name;
    w.table = QString::fromLatin1(table);
    // The row id must be one the seed writes into this very table: 502 with Czlonek_Szkolenia, for
    // example.
    w.key = QStringLiteral("NIP_ID = '5260250274' AND id = %1").arg(rowId);
    w.derived = std::move(derived);
    w.seed = seedMember;
    w.tables = memberTables;
    w.run = [button](UnitContext& fx, const std::function<void(QWidget*)>& edit) {
        // Set before the card opens, so that the trainings are there when it reads them. The order
        // counts: the first entry has position 0, as in the seeded row.
        fx.ctx.setLista(core::Lista::szkolenia, {QStringLiteral("Kurs KPP"), QStringLiteral("Kurs dowódców")});
        openCard(fx, [&](TF_Nowy_czlonek* c) {
            // The tab comes first, then the button that picks which of the four lists Lista_inne
            // shows.
            click(c->Inne_ust);
            if (auto* b = control<QPushButton>(c, button))
                click(b);
            QTreeWidget* list = c->Lista_inne;
            // Read at once, without waiting, so the list has to be filled by the time the button's
            // click returns. Past this test the first item is known to exist.
            if (!check(list->topLevelItemCount() == 1, QStringLiteral("the sub-list does not show its row")))
                return;
            const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
            // An item view accepts a double click only on the item pressed just before; otherwise
            // it treats it as a plain press and nothing opens. Hence the single click at the same
            // point.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            // The edit controls belong to this panel. Changing them while it is closed would prove
            // nothing, so the step ends here and openCard still leaves the card.
            if (!check(c->editPanelOpen(), QStringLiteral("the row did not open in the panel")))
                return;
            edit(c);
            c->OK_inne->click();
            // A panel that is still open means the entry was not taken. The failure is recorded,
            // and the step goes on to leave the tab.
            check(!c->editPanelOpen(), QStringLiteral("the panel stayed open after its save"));
            click(c->OK2);
        });
    };
    w.columns = std::move(columns);
    return w;
}

Column notes()
{
    // All four lists keep their remark in a column of the same name and edit it in the same memo,
    // so one description serves them all. The seed puts "Stara uwaga" there.
    return {QStringLiteral("Uwagi"), QStringLiteral("Nowa uwaga"),
            [](QWidget* c) {
                if (auto* memo = control<QPlainTextEdit>(c, "Uwagi2"))
                    memo->setPlainText(QStringLiteral("Nowa uwaga"));
            }};
}

} // namespace

QList<Window> memberWindows()
{
    // The panel's controls are shared, and their meaning changes with the list: "Edit2" is Ilosc
    // for equipment, Wynik for a training and Kwota for a due. The due's amount is typed as "1
    // 250,50" and read back as "1250.5", without the space, with a point and without the last
    // zero.
    return {
        memberCard(),
        subListRow(QStringLiteral("personal equipment row"), "Czlonek_Wyposazenie", 501, "wyposazenie", {},
                   {{QStringLiteral("Nazwa"), QStringLiteral("Buty specjalne"),
                     [](QWidget* c) { typeText(c, "Edit1", QStringLiteral("Buty specjalne")); }},
                    {QStringLiteral("Ilosc"), QStringLiteral("3"), [](QWidget* c) { typeText(c, "Edit2", QStringLiteral("3")); }},
                    {QStringLiteral("Data_pobrania"), QStringLiteral("2022-04-05"),
                     [](QWidget* c) { pickDate(c, "Data1", QDate(2022, 4, 5)); }},
                    notes()}),
        // The training's position in the list goes with its name.
        subListRow(QStringLiteral("training row"), "Czlonek_Szkolenia", 502, "szkolenia", {QStringLiteral("id_typ_szkolenia")},
                   {{QStringLiteral("Typ_szkolenia"), QStringLiteral("Kurs dowódców"),
                     [](QWidget* c) { pickEntry(c, "cmb1", QStringLiteral("Kurs dowódców")); }},
                    {QStringLiteral("Wynik"), QStringLiteral("bardzo dobry"),
                     [](QWidget* c) { typeText(c, "Edit2", QStringLiteral("bardzo dobry")); }},
                    {QStringLiteral("Data_szkolenia"), QStringLiteral("2013-03-02"),
                     [](QWidget* c) { pickDate(c, "Data1", QDate(2013, 3, 2)); }},
                    notes()}),
        subListRow(QStringLiteral("decoration row"), "Czlonek_Odznaczenia", 503, "odznaczenia", {},
                   {{QStringLiteral("Typ_odznaczenia"), QStringLiteral("SREBRNY MEDAL"),
                     [](QWidget* c) {
                         // Typed as free text instead of picked from the entries. It goes in as
                         // "Srebrny medal" and is expected in capitals, "SREBRNY MEDAL", as the
                         // save stores it.
                         if (auto* box = control<QComboBox>(c, "cmb_odznacz"))
                             box->setEditText(QStringLiteral("Srebrny medal"));
                     }},
                    {QStringLiteral("Data_odznaczenia"), QStringLiteral("2017-06-04"),
                     [](QWidget* c) { pickDate(c, "Data1", QDate(2017, 6, 4)); }},
                    notes()}),
        subListRow(QStringLiteral("due row"), "Czlonek_Skladki", 504, "skladki", {},
                   {{QStringLiteral("Typ"), QStringLiteral("Darowizna"),
                     [](QWidget* c) { typeText(c, "Edit1", QStringLiteral("Darowizna")); }},
                    {QStringLiteral("Kwota"), QStringLiteral("1250.5"),
                     [](QWidget* c) { typeText(c, "Edit2", QStringLiteral("1 250,50")); }},
                    {QStringLiteral("Data_skladki"), QStringLiteral("2025-02-03"),
                     [](QWidget* c) { pickDate(c, "Data1", QDate(2025, 2, 3)); }},
                    notes()}),
    };
}

} // namespace vorn::test::two
