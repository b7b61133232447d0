// The action card, the competition card, the board page and its term dates, each opened from its
// page as the user opens it.
#include "main/actions/A_Akcje.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/actions/akcja.h"
#include "main/competitions/A_Zarzad.h"
#include "main/competitions/A_Zawody.h"
#include "main/competitions/Frm_Zarzad_daty.h"
#include "main/competitions/Frm_Zawody.h"
#include "main/competitions/zarzad.h"
#include "main/core/names.h"
#include "main/core/registry.h"
#include "tests/main/app/two_installations/cases.h"
#include "tests/support/datepicker.h"
#include "tests/support/seams.h"
#include "tests/support/lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <stdexcept>

namespace vorn::test::two {
namespace {

// Builds four test cases, each a Window that bundles a table, a row key, a seeding function, a run
// function and a list of column edits. A case needs its seed before its run, because the run looks
// the seeded row up by id or works on the board the seed stored. The run functions open a real
// page, apply the edit they are handed to the dialog or page, save through its own buttons and,
// for the action and the term dates, compare the refreshed list with the database. Widgets are
// found by object name and type, and a missing widget, list entry or row throws instead of passing
// a null pointer on.
template <class T> T* control(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no control ") + name);
    return w;
}

// In the picker's calendar, as the user picks a day.
void pickDate(QWidget* window, const char* name, const QDate& date)
{
    test::pickDay(control<QDateEdit>(window, name), date);
}

// An entry of the combo's list, or the text typed when the list lacks it.
void pickOrType(QWidget* window, const char* name, const QString& text)
{
    // The lookup is QComboBox::findText with its default flags, so the match is exact and
    // case-sensitive: "Górki" does not find an entry spelled "GÓRKI" and goes on to the typing
    // branch. A box that is not editable and lacks the text throws, so a changed list stops the
    // case at the edit rather than leaving the old value in place.
    auto* box = control<QComboBox>(window, name);
    const int at = box->findText(text);
    if (at >= 0)
        test::chooseItem(box, at);
    else if (box->isEditable())
        test::typeText(box, text);
    else
        throw std::runtime_error(std::string("no entry ") + text.toStdString());
}

// Works on a QLineEdit found by name, unlike test::typeText, which is called above with a combo
// box. setText replaces the whole content and emits textChanged but not textEdited, so a form that
// listens only for textEdited would not notice this edit.
void typeText(QWidget* window, const char* name, const QString& text)
{
    auto* edit = control<QLineEdit>(window, name);
    edit->selectAll();
    edit->setText(text);
}

// Compares the text of column 0 with the decimal id among top-level items only, so a page using
// this must keep its id in that column. The item belongs to the tree and dies when the list is
// refilled, which is why callers look the row up again after a save instead of keeping the earlier
// pointer.
QTreeWidgetItem* rowWithId(QTreeWidget* list, int id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QString::number(id))
            return list->topLevelItem(i);
    throw std::runtime_error("the page does not list the row");
}

// --- The action card ------------------------------------------------------------------------------

constexpr int actionId = 301;

// The totals in the action row agree with the rest of the seed: 10:00 to 11:30 on one day is 1
// hour and 30 minutes, the loop below adds two participants for Uczestnikow, and one equipment row
// matches Sprzetow. Keep them in step, since runAction() compares the stored duration with a
// computed one even when no date was moved.
void seedAction()
{
    test::insertRow(QStringLiteral("Akcje"), {{QStringLiteral("id"), actionId},
                                             {QStringLiteral("NIP_ID"), test::unitA},
                                             {QStringLiteral("Rok"), QStringLiteral("2026")},
                                             {QStringLiteral("Data_rej"), QStringLiteral("2026-03-10")},
                                             {QStringLiteral("Rodzaj_akcji"), QStringLiteral("Pożar")},
                                             {QStringLiteral("Nr_ewidencyjny_akcji"), QStringLiteral("12/2026")},
                                             {QStringLiteral("Lokalizacja"), QStringLiteral("Stodoła")},
                                             {QStringLiteral("Miasto"), QStringLiteral("ZIELONA ŁĄKA")},
                                             {QStringLiteral("Adres_zdarzenia"), QStringLiteral("ul. Polna 5")},
                                             {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-10")},
                                             {QStringLiteral("Godz_wyjazdu"), QStringLiteral("10:00")},
                                             {QStringLiteral("Data_przyjazdu"), QStringLiteral("2026-03-10")},
                                             {QStringLiteral("Godz_przyjazdu"), QStringLiteral("11:30")},
                                             {QStringLiteral("Dowodca"), QStringLiteral("Nowak Jan")},
                                             {QStringLiteral("Suma_Godzin"), 1},
                                             {QStringLiteral("Suma_Minut"), 30},
                                             {QStringLiteral("Uczestnikow"), 2},
                                             {QStringLiteral("Sprzetow"), 1},
                                             {QStringLiteral("Ost_Edit"), QStringLiteral("2026-03-11 08:00:00")},
                                             {QStringLiteral("Uwagi"), QStringLiteral("Uwagi akcji")}});
    // Both participant rows carry the same unit and id_akcji as the action, which ties them to it;
    // they differ in id_czlonek and name.
    for (const auto& [member, name] : {std::pair{5, QStringLiteral("Nowak Jan")}, std::pair{6, QStringLiteral("Lis Ewa")}})
        test::insertRow(QStringLiteral("Akcje_czlonkowie"), {{QStringLiteral("NIP_ID"), test::unitA},
                                                            {QStringLiteral("id_akcji"), actionId},
                                                            {QStringLiteral("id_czlonek"), member},
                                                            {QStringLiteral("Nazwisko_Imie"), name},
                                                            {QStringLiteral("Urodzony"), QStringLiteral("1980-01-02")},
                                                            {QStringLiteral("Funkcja"), QStringLiteral("Strażak")},
                                                            {QStringLiteral("Rok"), QStringLiteral("2026")}});
    test::insertRow(QStringLiteral("Akcje_sprzety"), {{QStringLiteral("NIP_ID"), test::unitA},
                                                     {QStringLiteral("id_akcji"), actionId},
                                                     {QStringLiteral("id_sprzet"), QStringLiteral("9")},
                                                     {QStringLiteral("Nazwa"), QStringLiteral("GBA")},
                                                     {QStringLiteral("Rok"), QStringLiteral("2026")}});
}

// The actions page's "Podgląd" on the action's row; the card prints (saving first when changed) and
// is left by "Anuluj". The page's row then shows the action as stored, its duration that of the moments
// stored, whichever installation moved them.
void runAction(UnitContext& fx, const std::function<void(QWidget*)>& edit)
{
    actions::A_Akcje page(fx.ctx);
    page.resize(900, 500);
    page.show();
    // The list has to be filled before a row can be looked up, and the row made current before the
    // button is pressed, as the button acts on the action chosen in the list.
    page.Zaladuj_Akcje(nullptr);
    page.Lista_akcji->setCurrentItem(rowWithId(page.Lista_akcji, actionId));
    // The handler is registered before the click that opens the card: a modal dialog holds up the
    // code that opened it, so nothing after the click could reach the card while it is open. The
    // captured references stay valid because the handler runs inside this function.
    fx.modals.expect(QStringLiteral("TF_Nowa_Akcja"), [&](QDialog* d) {
        auto* card = qobject_cast<actions::TF_Nowa_Akcja*>(d);
        QVERIFY(card);
        // QTRY_VERIFY keeps the event loop running until the equipment group is visible or the
        // wait times out, so the edit does not start on a card that is still being shown.
        QTRY_VERIFY(card->grupa_sprzet->isVisible());
        edit(card);
        // The edit has to come before this click, since printing is what saves the change. The
        // next click closes the card and lets the page's own click return.
        click(card->Drukuj);
        click(card->Anuluj);
    });
    click(page.edytuj_akcja);
    // Reads the row back from the database rather than from the card, so the checks below compare
    // the page with what was really stored.
    const QVariantMap row =
        test::selectRow(QStringLiteral("SELECT * FROM Akcje WHERE id = :id"), {{QStringLiteral(":id"), actionId}});
    const auto text = [&](const char* column) { return row.value(QLatin1String(column)).toString(); };
    const std::optional<actions::Duration> d =
        actions::computeDuration(QDate::fromString(text("Data_wyjazdu"), Qt::ISODate), text("Godz_wyjazdu"),
                                 QDate::fromString(text("Data_przyjazdu"), Qt::ISODate), text("Godz_przyjazdu"));
    // The duration is optional and is dereferenced just below, so dates or times that give no
    // result must stop the function here.
    QVERIFY(d);
    QCOMPARE(text("Suma_Godzin"), QString::number(d->godz));
    QCOMPARE(text("Suma_Minut"), QString::number(d->min));
    // Looked up afresh, because the save may have rebuilt the list. With the seeded values the
    // departure cell reads "2026-03-10; 10:00" and the arrival cell "2026-03-10; 11:30".
    QTreeWidgetItem* listed = rowWithId(page.Lista_akcji, actionId);
    QCOMPARE(listed->text(actions::A_Akcje::ColWyjazd), text("Data_wyjazdu") + QStringLiteral("; ") + text("Godz_wyjazdu"));
    QCOMPARE(listed->text(actions::A_Akcje::ColPrzyjazd),
             text("Data_przyjazdu") + QStringLiteral("; ") + text("Godz_przyjazdu"));
    // The load's form of the duration, or the card's after its save.
    const QString czas = listed->text(actions::A_Akcje::ColCzas);
    // For 1 hour and 30 minutes either "Godz.:1 Min.:30" or "1 godz, 30 min" passes. Both are
    // built from the stored totals, so a cell with the right layout but an outdated duration still
    // fails, and the message then prints the cell's actual text.
    QVERIFY2(czas == QStringLiteral("Godz.:") + text("Suma_Godzin") + QStringLiteral(" Min.:") + text("Suma_Minut") ||
                 czas == text("Suma_Godzin") + QStringLiteral(" godz, ") + text("Suma_Minut") + QStringLiteral(" min"),
             qPrintable(czas));
}

Window actionCard()
{
    Window w;
    w.name = QStringLiteral("action card");
    w.table = QStringLiteral("Akcje");
    // The literals repeat actionId and the unit the seed writes; if either differs from the seeded
    // row, the key selects nothing.
    w.key = QStringLiteral("NIP_ID = '5260250274' AND id = 301");
    // These columns have no edit of their own below. They change as a consequence of other edits
    // or of the save itself, for example the duration totals when a date moves.
    w.derived = {QStringLiteral("Ost_Edit"), QStringLiteral("Suma_Godzin"), QStringLiteral("Suma_Minut"),
                 QStringLiteral("Uczestnikow"), QStringLiteral("Sprzetow")};
    w.tables = {QStringLiteral("Akcje"), QStringLiteral("Akcje_czlonkowie"), QStringLiteral("Akcje_sprzety")};
    w.seed = seedAction;
    w.run = runAction;
    // Each entry gives a column, its new value and the edit that produces it, and each value
    // differs from the seed so that a lost edit shows. The town is entered as "Górki" but listed
    // as "GÓRKI", the form expected in the table. Departure moves a day back to 9 March and
    // arrival a day on to 11 March, so either edit alone, or both together, keeps departure before
    // arrival.
    w.columns = {
        {QStringLiteral("Rodzaj_akcji"), QStringLiteral("Ćwiczenia"),
         [](QWidget* c) { pickOrType(c, "cmb_Interwencje", QStringLiteral("Ćwiczenia")); }},
        {QStringLiteral("Miasto"), QStringLiteral("GÓRKI"),
         [](QWidget* c) { pickOrType(c, "miejsce", QStringLiteral("Górki")); }},
        {QStringLiteral("Dowodca"), QStringLiteral("Kowalska Anna"),
         [](QWidget* c) { pickOrType(c, "cmb_czlonkowie", QStringLiteral("Kowalska Anna")); }},
        {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-09"),
         [](QWidget* c) { pickDate(c, "D_wyjazd", QDate(2026, 3, 9)); }},
        {QStringLiteral("Data_przyjazdu"), QStringLiteral("2026-03-11"),
         [](QWidget* c) { pickDate(c, "D_przyjazd", QDate(2026, 3, 11)); }},
    };
    return w;
}

// --- The competition card -------------------------------------------------------------------------

constexpr int competitionId = 4;

// The seeded sum fits its parts when the digits after the point are read as sixtieths: 1.45 and
// 2.30 make 4.15, and the 5 in P_karne brings it to 9.15. Both tick columns start at 1, which the
// edits in competitionCard() depend on.
void seedCompetition()
{
    test::insertRow(QStringLiteral("Zawody"), {{QStringLiteral("id"), competitionId},
                                              {QStringLiteral("NIP_ID"), test::unitA},
                                              {QStringLiteral("Rok"), QStringLiteral("2026")},
                                              {QStringLiteral("Data_rej"), QStringLiteral("2026-01-02")},
                                              {QStringLiteral("Miasto_zawodow"), QStringLiteral("Kraków")},
                                              {QStringLiteral("Miejsce"), QStringLiteral("I")},
                                              {QStringLiteral("Data_zawodow"), QStringLiteral("2026-05-10")},
                                              {QStringLiteral("Szczebel"), QStringLiteral("Gminny")},
                                              {QStringLiteral("Grupa"), QStringLiteral("Czynny")},
                                              {QStringLiteral("Czy_sztafeta"), 1},
                                              {QStringLiteral("Czas_sztafeta"), QStringLiteral("1.45")},
                                              {QStringLiteral("Czy_bojowe"), 1},
                                              {QStringLiteral("Czas_bojowe"), QStringLiteral("2.30")},
                                              {QStringLiteral("M"), 3},
                                              {QStringLiteral("K"), 2},
                                              {QStringLiteral("C"), 1},
                                              {QStringLiteral("D"), 4},
                                              {QStringLiteral("Uwagi"), QStringLiteral("Uwagi zawodów")},
                                              {QStringLiteral("SUMA_czasow"), QStringLiteral("9.15")},
                                              {QStringLiteral("P_karne"), 5}});
    test::insertRow(QStringLiteral("Zawody_czlonkowie"), {{QStringLiteral("NIP_ID"), test::unitA},
                                                         {QStringLiteral("ID_zaw"), competitionId},
                                                         {QStringLiteral("id_czlonek"), 11},
                                                         {QStringLiteral("Nazwisko_Imie"), QStringLiteral("Nowak Jan")},
                                                         {QStringLiteral("Urodzony"), QStringLiteral("1990-01-01")},
                                                         {QStringLiteral("Rok"), QStringLiteral("2026")}});
}

// The competitions page's "Podgląd" on the row; the card prints and is left by "Anuluj".
void runCompetition(UnitContext& fx, const std::function<void(QWidget*)>& edit)
{
    competitions::A_Zawody page(fx.ctx);
    page.resize(900, 500);
    page.show();
    page.Zaladuj_Zawody(nullptr);
    page.Lista_zawody->setCurrentItem(rowWithId(page.Lista_zawody, competitionId));
    fx.modals.expect(QStringLiteral("TF_Zawody"), [&](QDialog* d) {
        QTRY_VERIFY(d->isVisible());
        // The edit must precede "Drukuj" to be part of what the card handles there; "Anuluj" then
        // ends the dialog so that the page's click can return.
        edit(d);
        click(control<QPushButton>(d, "Drukuj"));
        click(control<QPushButton>(d, "Anuluj"));
    });
    click(page.edytuj_zawody);
}

Window competitionCard()
{
    Window w;
    w.name = QStringLiteral("competition card");
    w.table = QStringLiteral("Zawody");
    w.key = QStringLiteral("NIP_ID = '5260250274' AND id = 4");
    // An unticked time is stored as 1; the sum follows the times.
    w.derived = {QStringLiteral("SUMA_czasow"), QStringLiteral("Czas_sztafeta"), QStringLiteral("Czas_bojowe")};
    w.tables = {QStringLiteral("Zawody"), QStringLiteral("Zawody_czlonkowie")};
    w.seed = seedCompetition;
    w.run = runCompetition;
    // The two tick boxes are toggled, not set: a click gives 0 only because the seed stores 1, and
    // a seed of 0 would turn the same click into a tick. The town is typed straight into its combo
    // without searching the list, while level and group go through pickOrType() and use a list
    // entry when there is one.
    w.columns = {
        {QStringLiteral("Miasto_zawodow"), QStringLiteral("Wieliczka"),
         [](QWidget* c) { test::typeText(control<QComboBox>(c, "miasto"), QStringLiteral("Wieliczka")); }},
        {QStringLiteral("Data_zawodow"), QStringLiteral("2026-05-11"),
         [](QWidget* c) { pickDate(c, "Data", QDate(2026, 5, 11)); }},
        {QStringLiteral("Szczebel"), QStringLiteral("Powiatowy"),
         [](QWidget* c) { pickOrType(c, "cmb_szczebel", QStringLiteral("Powiatowy")); }},
        {QStringLiteral("Grupa"), QStringLiteral("Honorowy"),
         [](QWidget* c) { pickOrType(c, "cmb_grupa", QStringLiteral("Honorowy")); }},
        {QStringLiteral("Czy_sztafeta"), QStringLiteral("0"), [](QWidget* c) { click(control<QCheckBox>(c, "r_sztafeta")); }},
        {QStringLiteral("Czy_bojowe"), QStringLiteral("0"), [](QWidget* c) { click(control<QCheckBox>(c, "r_bojowe")); }},
    };
    return w;
}

// --- The board and its term dates -----------------------------------------------------------------

constexpr int pastBoard = 500;

// Stores one current board and one closed term for the same unit. Each role column gets its own
// name followed by " Stary", so a value that lands in the wrong column can be recognised. The
// closed term ends on 2022-01-09, the day before the current board's date of 2022-01-10, so the
// two do not overlap.
void seedBoard()
{
    test::Columns board{{QStringLiteral("NIP_ID"), test::unitA}};
    for (const QString& c : competitions::roleColumns())
        board.append({c, c + QStringLiteral(" Stary")});
    board.append({QStringLiteral("Uwagi"), QStringLiteral("Notatka zarządu")});
    // The shared columns are copied before the dates are added. Appending to the common list
    // instead would give the second insert two Data_rej entries.
    test::Columns current = board;
    current.append({QStringLiteral("Data_rej"), QStringLiteral("2022-01-10")});
    test::insertRow(QStringLiteral("Zarzad"), current);
    test::Columns past = board;
    past.append({QStringLiteral("id_zarzad"), pastBoard});
    past.append({QStringLiteral("Data_od"), QStringLiteral("2018-01-10")});
    past.append({QStringLiteral("Data_do"), QStringLiteral("2022-01-09")});
    past.append({QStringLiteral("Data_rej"), QStringLiteral("2018-01-10")});
    test::insertRow(QStringLiteral("Zarzad_szcz"), past);
}

// The board page as its opener shows it; the page's save is its "Zapisz" (kept out of sight, as the
// program has it).
void runBoard(UnitContext& fx, const std::function<void(QWidget*)>& edit)
{
    competitions::A_Zarzad page(fx.ctx);
    page.resize(900, 600);
    page.show();
    // The page is opened through the registry by name, as the program does it, and this has to
    // happen before the edit so that opening cannot overwrite the new text.
    core::registry().open(core::names::ZarzadClick, fx.ctx, &page);
    edit(&page);
    // QAbstractButton::click() works on a hidden button, which a simulated mouse press could not
    // reach. It does nothing on a disabled one.
    page.Zapisz_zarzad->click();
}

Window boardPage()
{
    Window w;
    w.name = QStringLiteral("board");
    w.table = QStringLiteral("Zarzad");
    // The unit alone is enough as a key here, because the seed puts a single row for it in Zarzad.
    w.key = QStringLiteral("NIP_ID = '5260250274'");
    w.tables = {QStringLiteral("Zarzad"), QStringLiteral("Zarzad_szcz")};
    w.seed = seedBoard;
    w.run = runBoard;
    // The order is a contract: the name at position i is the edit for the role column at position
    // i. The array has 15 names, so roleCount may not exceed that, and a role added or moved in
    // roleColumns() needs the same change here, or values would be typed into another role's
    // field.
    const char* edits[] = {"Prezes",         "wcPrezes",         "naczelnik",  "ZaNaczelnik",      "sekretarz",
                           "Skarbnik",       "Gospodarz",        "Kronikarz",  "czlonek_zarzad",   "czlonek_zarzad2",
                           "Przewodniczacy", "zaPrzewodniczacy", "Sekretarz2", "czlonek_komisja1", "czlonek_komisja2"};
    const QStringList columns = competitions::roleColumns();
    for (int i = 0; i < competitions::roleCount; ++i) {
        const QString value = columns.at(i) + QStringLiteral(" Nowy");
        const char* name = edits[i];
        // Captured by value because the edit runs after this function has returned. The copied
        // pointer stays good although the array goes away, since it points to a string literal.
        w.columns.append({columns.at(i), value, [name, value](QWidget* p) { typeText(p, name, value); }});
    }
    // The note is a QPlainTextEdit, which typeText() cannot find as it looks for a QLineEdit, so
    // its text is replaced directly.
    w.columns.append({QStringLiteral("Uwagi"), QStringLiteral("Nowa notatka"), [](QWidget* p) {
                          control<QPlainTextEdit>(p, "memo_zarzad")->setPlainText(QStringLiteral("Nowa notatka"));
                      }});
    return w;
}

// "Zmień daty" on the closed term, from the page's popup. The list row then shows both dates as stored.
void runTermDates(UnitContext& fx, const std::function<void(QWidget*)>& edit)
{
    competitions::A_Zarzad page(fx.ctx);
    page.resize(900, 600);
    page.show();
    core::registry().open(core::names::ZarzadClick, fx.ctx, &page);
    // The closed term is made current before the popup and its action are used, so that the date
    // change applies to this row and not to another one.
    page.Lista_zarzad->setCurrentItem(rowWithId(page.Lista_zarzad, pastBoard));
    fx.modals.expect(QStringLiteral("TF_Zarzad_daty"), [&](QDialog* d) {
        QTRY_VERIFY(d->isVisible());
        edit(d);
        click(control<QPushButton>(d, "Zmien"));
        // "Zmien" may already have closed the dialog. "Anuluj" is pressed only while it is still
        // open, so the modal call ends in both cases.
        if (d->isVisible())
            click(control<QPushButton>(d, "Anuluj"));
    });
    // The popup's handler is called directly, ahead of the action, to follow the order a user
    // would cause by opening the menu first. The dialog handler is registered by then, as
    // trigger() opens the dialog.
    page.Menu_zarzadPopup();
    page.Zmiedaty1->trigger();
    const QVariantMap term = test::selectRow(
        QStringLiteral("SELECT Data_od, Data_do FROM Zarzad_szcz WHERE id_zarzad = :id"), {{QStringLiteral(":id"), pastBoard}});
    // A fresh lookup, since the change may have refilled the list. Columns 1 and 2 hold the start
    // and end of the term, and their text must equal the stored dates character for character.
    QTreeWidgetItem* listed = rowWithId(page.Lista_zarzad, pastBoard);
    QCOMPARE(listed->text(1), term.value(QStringLiteral("Data_od")).toString());
    QCOMPARE(listed->text(2), term.value(QStringLiteral("Data_do")).toString());
}

Window termDates()
{
    Window w;
    w.name = QStringLiteral("term dates");
    w.table = QStringLiteral("Zarzad_szcz");
    w.key = QStringLiteral("NIP_ID = '5260250274' AND id_zarzad = 500");
    w.tables = {QStringLiteral("Zarzad"), QStringLiteral("Zarzad_szcz")};
    w.seed = seedBoard;
    w.run = runTermDates;
    // Both edits move inward from the seeded term of 2018-01-10 to 2022-01-09, so the start stays
    // before the end whichever of them is applied, and the end stays clear of the current board's
    // 2022-01-10. The names "D_od" and "d_do" differ in case on purpose of lookup: findChild
    // compares object names case-sensitively.
    w.columns = {
        {QStringLiteral("Data_od"), QStringLiteral("2018-02-01"), [](QWidget* d) { pickDate(d, "D_od", QDate(2018, 2, 1)); }},
        {QStringLiteral("Data_do"), QStringLiteral("2022-01-01"), [](QWidget* d) { pickDate(d, "d_do", QDate(2022, 1, 1)); }},
    };
    return w;
}

} // namespace

// The only function here visible outside the file. It builds new Window values on each call, and
// their seed and run members refer to plain functions, so the list can outlive this call. The last
// two cases share seedBoard(), so both write the same rows and each needs tables without the
// other's.
QList<Window> actionAndCompetitionWindows()
{
    return {actionCard(), competitionCard(), boardPage(), termDates()};
}

} // namespace vorn::test::two
