// The entries of a plan line over MariaDB with two accounts: order, status, stripes, value sort, the
// edit in the entry window, deletion with the start page, export, and the order register handed over.
#include "budget/core/A_Pocz.h"
#include "budget/core/daty.h"
#include "budget/core/registry.h"
#include "budget/plans/Frm_Budzet_szcz.h"
#include "budget/plans/register_plans.h"
#include "budget/plans/wpis.h"
#include "budget/plans/wpisy.h"
#include "entry_support.h"
#include "platform/base/appdir.h"
#include "platform/text/cp1250.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Budzet_szcz;
using vorn::test::explainKeys;
using vorn::test::ScratchDatabase;

namespace {

// Id and number have no default, so each insert must give them. The others have defaults, and
// callers fill the struct by position: new fields belong at the end, or the brace lists in
// fiveEntries would put their values into the wrong columns.
struct Row
{
    int id;
    int nr;
    int head = headId;
    int rok = 2018;
    int pgrupa = 4210;
    QString brutto = QStringLiteral("10.00");
    QString data = QStringLiteral("07.03.2018");
    QString przeznaczenie = QStringLiteral("Paliwo");
    QString sprzedawca = QStringLiteral("Orlen");
    QString netto = QStringLiteral("8.13");
    QString platnosc = QStringLiteral("21.03.2018");
    QString skan;
    QString wystawienia = QStringLiteral("06.03.2018");
    QString jednostka = QStringLiteral("OSP Zielona Łąka");
};

// Plan line id 2, group 4, quantity 1 and the registration date are fixed here, so a row for
// another group has to be updated afterwards. The id is used twice, as the key and in the invoice
// number: entry 5 gets FV/5, by which a test can find it.
void insert(const Row& r)
{
    sql::execute(
        adminDb(),
        QStringLiteral(
            "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, "
            "Data_rej, Data_sprzedazy, Data_platnosci, Jednostka, Czlonek, Przeznaczenie, Sprzedawca, "
            "Faktura, Netto, Vat, Ilosc, JM, Dotacja, Wart_VAT, Brutto, Skan, Data_wystawienia) "
            "VALUES (:id, 2, :nr, :h, 4, :p, :r, '2018-01-01', :d, :pl, :j, 'Nowak Piotr', :pr, :s, "
            "CONCAT('FV/', :id), :n, '23', 1, 'szt.', 0, 0, :b, :sk, :w)"),
        {{QStringLiteral(":id"), r.id},
         {QStringLiteral(":nr"), r.nr},
         {QStringLiteral(":h"), r.head},
         {QStringLiteral(":p"), r.pgrupa},
         {QStringLiteral(":r"), r.rok},
         {QStringLiteral(":d"), r.data},
         {QStringLiteral(":pl"), r.platnosc},
         {QStringLiteral(":j"), r.jednostka},
         {QStringLiteral(":pr"), r.przeznaczenie},
         {QStringLiteral(":s"), r.sprzedawca},
         {QStringLiteral(":n"), r.netto},
         {QStringLiteral(":b"), r.brutto},
         {QStringLiteral(":sk"), r.skan},
         {QStringLiteral(":w"), r.wystawienia}});
}

// Builds what the caller of the entries window hands over: the codes that pick the entries, the
// two descriptions and the window title. Only the subgroup code varies; the descriptions keep
// their own hyphens.
budget::SzczegolyPozycji line(int pgrupa = 4210)
{
    budget::SzczegolyPozycji p;
    p.Grupa = 4;
    p.PGrupa = pgrupa;
    p.Panel_Grupa = QStringLiteral("4 - Wydatki bieżące jednostek budżetowych");
    p.Panel_PGrupa =
        QString::number(pgrupa) + QStringLiteral(" - Zakup materiałów i wyposażenia - paliwo, części");
    p.caption = QStringLiteral("Szczegóły: 4 - ") + QString::number(pgrupa) + QStringLiteral(": Zakup");
    return p;
}

// The entries window, shown and loaded.
std::unique_ptr<TF_Budzet_szcz> openLine(budget::BudgetContext& ctx, int pgrupa = 4210)
{
    auto w = std::make_unique<TF_Budzet_szcz>(ctx, nullptr, line(pgrupa));
    w->show();
    // The list page comes up once the entries are loaded, so the wait is for that page. The macro
    // leaves its function with a bare return on failure, which a function returning a pointer
    // cannot do; the lambda takes that return, and the window is handed back either way.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(w->ui->PC1->currentWidget(), w->ui->Tab_lista, 5000); }();
    return w;
}

// The loading page is put up first. Otherwise the list page still showing from the previous load
// would end the wait at once, and the test would read old rows.
void reload(TF_Budzet_szcz& w)
{
    w.ui->PC1->setCurrentWidget(w.ui->Tab_ladowanie);
    w.FormActivate();
    QTRY_COMPARE_WITH_TIMEOUT(w.ui->PC1->currentWidget(), w.ui->Tab_lista, 5000);
}

// Reads the cells in the order the list shows them, so comparing column 0, the ids, checks both
// which entries are listed and how they are sorted.
QStringList column(const TF_Budzet_szcz& w, int c)
{
    QStringList out;
    for (int i = 0; i < w.ui->Lista->topLevelItemCount(); ++i)
        out << w.ui->Lista->topLevelItem(i)->text(c);
    return out;
}

// Entries 5, 6, 7 of line 4210 besides the fixture's 1 and 2, and entries the list must not show.
void fiveEntries()
{
    // The ids run against the numbers: 5, 6 and 7 carry numbers 10, 9 and 5. A list in id order
    // therefore differs from one in number order, and number 10 would come before 5 if numbers
    // were compared as text.
    insert({5, 10, headId, 2018, 4210, QStringLiteral("100.00"), QStringLiteral("15.01.2018")});
    // The date is stored year first, unlike its neighbours, so that both the display and the sort
    // by date have to cope with mixed layouts in one column.
    insert({6, 9, headId, 2018, 4210, QStringLiteral("9.00"), QStringLiteral("2018-12-01")});
    // Bought in December 2017 but booked to budget year 2018. The list must include it, because it
    // selects by the budget year and not by the purchase date; the monthly register must leave it
    // out.
    insert({7, 5, headId, 2018, 4210, QStringLiteral("1234.50"), QStringLiteral("01.12.2017")});
    // Another account, another year, another subgroup.
    insert({8, 1, otherHead, 2018, 4210});
    insert({9, 1, headId, 2017, 4210});
    // This entry differs from the listed ones only in its subgroup, so it still counts in the
    // account's total for 2018. The deletion test relies on its default 10.00.
    insert({10, 4, headId, 2018, 4300});
}

} // namespace

// Qt Test runs the private slots one after another, and a slot with a _data twin once for each row
// of that twin. Message boxes and modal windows go through the fixture: messages are recorded and
// answered there, and a modal window is met by a handler that must be queued before the action
// that opens it.
class TstBudgetEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        usePolishLocale();
        budget::register_plans();
    }
    // Runs after every test, failed ones too. Some tests put their own register routine into the
    // shared registry, one of them holding a reference to a local list, so the registry is emptied
    // and filled again before the next test.
    void cleanup()
    {
        budget::registry().clear();
        budget::register_plans();
    }

    void theListShowsTheLinesEntriesByNumber()
    {
        EntrySetup s;
        fiveEntries();
        auto w = openLine(s.ctx);
        QCOMPARE(w->windowTitle(), QStringLiteral("Szczegóły: 4 - 4210: Zakup"));
        // Ids in the order of numbers 1, 2, 5, 9, 10: entry 7 has number 5, entry 6 number 9 and
        // entry 5 number 10.
        QCOMPARE(column(*w, 0), QStringList({"1", "2", "7", "6", "5"}));
        QCOMPARE(column(*w, 1), QStringList({"1", "2", "5", "9", "10"}));
        // Dates in today's layout, whatever layout saved them; amounts with blanks between thousands.
        QCOMPARE(column(*w, 5).mid(2), QStringList({"01.12.2017", "01.12.2018", "15.01.2018"}));
        QCOMPARE(column(*w, 6), QStringList({"150,00", "100,00", "1 234,50", "9,00", "100,00"}));
        QCOMPARE(w->ui->Lista->topLevelItem(2)->text(3), QStringLiteral("OSP Zielona Łąka"));
        // The sum covers the five listed rows only: 150 + 100 + 1234.50 + 9 + 100 = 1593.50. An
        // entry of another account, year or subgroup would show up here as well as in the count.
        QCOMPARE(w->ui->StatusBar1->text(), QStringLiteral("Pozycji: [5];  Brutto: [1 593,50]"));
        QVERIFY(w->ui->Lista->isColumnHidden(9));
        QVERIFY(w->ui->Edytuj->isEnabled() && w->ui->dokument->isEnabled() && w->ui->Usun->isEnabled());
        // Odd rows grey, even rows white, in the order shown.
        QVERIFY(w->ui->Lista->alternatingRowColors());
        const QImage shot = w->ui->Lista->viewport()->grab().toImage();
        const QRect r0 = w->ui->Lista->visualItemRect(w->ui->Lista->topLevelItem(0));
        const QRect r1 = w->ui->Lista->visualItemRect(w->ui->Lista->topLevelItem(1));
        // The colour is sampled three pixels from the right edge, at mid-height of the row, to hit
        // the background and not the text of a cell. The row rectangles are in viewport
        // coordinates, which is why the viewport and not the whole list is grabbed.
        const int x = shot.width() - 3;
        QCOMPARE(QColor(shot.pixel(x, r0.center().y())), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(x, r1.center().y())), QColor(230, 230, 230));
    }

    void anEmptyLine()
    {
        EntrySetup s;
        auto w = openLine(s.ctx, 4010);
        QCOMPARE(w->ui->Lista->topLevelItemCount(), 0);
        QCOMPARE(w->ui->StatusBar1->text(), QStringLiteral("Pozycji: [0];  Brutto: [0,00]"));
        QVERIFY(!w->ui->Edytuj->isEnabled() && !w->ui->dokument->isEnabled() && !w->ui->Usun->isEnabled());
        w->ui->Drukuj->click();
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Brak danych..."));
        QCOMPARE(s.fx.messages.last().text,
                 QStringLiteral("Nie mam czego drukować - eksportować. Lista jest pusta"));
        // A disabled button ignores click(), so the handlers are called directly. They have to
        // cope with an empty list themselves: no window opens, and no message joins the one from
        // printing.
        w->EdytujClick();
        w->dokumentClick();
        QVERIFY(s.fx.modals.shown().isEmpty());
        QCOMPARE(s.fx.messages.messages().size(), 1);
    }

    void headerClicksSortByValue_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("ascending");
        // The expected values are ids, from the smallest value up. Compared as text, number 10
        // would follow 1 and entry 5 would come second.
        QTest::newRow("number") << 1 << QStringList{"1", "2", "7", "6", "5"};
        // With the amounts set in the test the order is 9, 99.50, 100, 150, 1234.50. A text sort
        // would put 1 234,50 before 9,00.
        QTest::newRow("gross") << 6 << QStringList{"6", "2", "5", "1", "7"};
        // In time order: 01.12.2017, 15.01.2018, 05.03.2018, 07.03.2018, 01.12.2018. Sorted by the
        // text shown, entry 6 would come right after entry 7, as both begin with 01.12.
        QTest::newRow("purchase date") << 5 << QStringList{"7", "5", "2", "1", "6"};
        // Aral, bp, Circle K, zakład, ZZ top. A comparison that minds case would move bp and
        // zakład behind all the capitals.
        QTest::newRow("vendor, ignoring case") << 8 << QStringList{"5", "6", "7", "2", "1"};
    }
    void headerClicksSortByValue()
    {
        QFETCH(int, col);
        QFETCH(QStringList, ascending);
        EntrySetup s;
        fiveEntries();
        // Equal gross amounts fall back to no order; make them distinct, and the dates of 1 and 2 too.
        sql::execute(adminDb(),
                     QStringLiteral("UPDATE Budzet_szcz SET Brutto = 99.5, Data_sprzedazy = '05.03.2018', "
                                    "Sprzedawca = 'zakład' WHERE id = 2"));
        sql::execute(adminDb(),
                     QStringLiteral("UPDATE Budzet_szcz SET Data_sprzedazy = '07.03.2018', Sprzedawca = "
                                    "'ZZ top' WHERE id = 1"));
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Sprzedawca = 'Aral' WHERE id = 5"));
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Sprzedawca = 'bp' WHERE id = 6"));
        sql::execute(adminDb(),
                     QStringLiteral("UPDATE Budzet_szcz SET Sprzedawca = 'Circle K' WHERE id = 7"));
        auto w = openLine(s.ctx);
        // Emitting the header's signal stands for a mouse click on that column, without having to
        // work out where the section lies on the screen.
        w->ui->Lista->header()->sectionClicked(col);
        QCOMPARE(column(*w, 0), ascending);
        // The flag is already set while the list stands in ascending order: it tells which way the
        // next click will sort, not how the list is sorted now.
        QVERIFY(w->sort_desc);
        QCOMPARE(w->index_column, col);
        // Any further click reverses it; a reload shows the statement's order again.
        w->ui->Lista->header()->sectionClicked(col);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(column(*w, 0), descending);
        reload(*w);
        QCOMPARE(column(*w, 0), QStringList({"1", "2", "7", "6", "5"}));
    }

    // The edit of a line with hyphenated descriptions, by the only row without a selection.
    void editingAnEntryFillsTheEntryWindow()
    {
        EntrySetup s;
        planLine(10, headId, 2018, 6, 6060, QStringLiteral("5000.00"));
        // Written out in full because insert() fixes the group, the quantity and the plan line.
        // Data_rej is left out, the issue date is empty and the purchase date is year first, each
        // of which is checked after the entry window has filled or saved.
        sql::execute(
            adminDb(),
            QStringLiteral(
                "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, "
                "Data_sprzedazy, Data_platnosci, Jednostka, Czlonek, Przeznaczenie, Sprzedawca, "
                "Faktura, Netto, Vat, Ilosc, JM, Dotacja, Wart_VAT, Brutto, Skan, Data_wystawienia) "
                "VALUES (20, 10, 7, 7, 6, 6060, 2018, '2018-03-07', '21.03.2018', 'OSP ±ka', "
                "'Nowak Piotr', 'Motopompa - pływająca', 'Hurtownia - Strażak', 'FV/20', 1000, '23', "
                "2, 'szt.', 100, 460, 2460, '', '')"));
        budget::SzczegolyPozycji p;
        p.Grupa = 6;
        p.PGrupa = 6060;
        // The descriptions contain the same " - " that parts the code from the text. They must
        // reach the entry window whole, so cutting at a later hyphen would fail the checks below.
        p.Panel_Grupa = QStringLiteral("6 - Wydatki majątkowe - inwestycje i zakupy inwestycyjne");
        p.Panel_PGrupa = QStringLiteral(
            "6060 - Wydatki na zakupy inwestycyjne jednostek budżetowych - samochody i sprzęt");
        p.caption = QStringLiteral("Szczegóły: 6 - 6060: x");
        TF_Budzet_szcz w(s.ctx, nullptr, p);
        w.show();
        QTRY_COMPARE(w.ui->PC1->currentWidget(), w.ui->Tab_lista);
        QCOMPARE(w.ui->Lista->topLevelItemCount(), 1);
        // One row and nothing selected: the edit must fall back to the only row. The end of this
        // test shows that two rows get no such fallback.
        QVERIFY(w.ui->Lista->selectedItems().isEmpty());
        // The handler runs while the entry window is open inside the click on Edytuj. A failed
        // check returns from this lambda only, before the click on Zapisz, so the checks on the
        // stored row further down fail as well.
        s.fx.modals.expect(QStringLiteral("TF_Nowy_Podbudzet"), [&](QDialog* d) {
            auto* f = qobject_cast<budget::TF_Nowy_Podbudzet*>(d);
            QCOMPARE(f->flaga, QStringLiteral("1"));
            QCOMPARE(f->ID, QStringLiteral("20"));
            QCOMPARE(f->id_b, QStringLiteral("10"));
            QCOMPARE(f->Item, QStringLiteral("0"));
            QCOMPARE(f->windowTitle(), QStringLiteral("Edycja pozycji..."));
            QCOMPARE(f->ui->nr_ewidencji->text(), QStringLiteral("7"));
            QVERIFY(f->ui->nr_ewidencji->isReadOnly());
            QCOMPARE(f->ui->rok_->text(), QStringLiteral("2018"));
            QCOMPARE(f->ui->cmb_grupa->currentText(), p.Panel_Grupa);
            QCOMPARE(f->ui->cmb_PGrupa->currentText(), p.Panel_PGrupa);
            QCOMPARE(f->ui->Panel1->text(), p.Panel_Grupa);
            QCOMPARE(f->ui->Panel2->text(), p.Panel_PGrupa);
            // The stored unit is 'OSP ±ka', yet the window shows ą: the wrong character is mended
            // when the entry is read, not left for the user to correct.
            QCOMPARE(f->ui->cmb_jednostki->currentText(), QStringLiteral("OSP ąka"));
            QCOMPARE(f->ui->cmb_sprzet->currentText(), QStringLiteral("Motopompa - pływająca"));
            QCOMPARE(f->ui->cmb_sprzedawca->currentText(), QStringLiteral("Hurtownia - Strażak"));
            QCOMPARE(f->ui->Data_sp->date(), QDate(2018, 3, 7));
            QCOMPARE(f->ui->Data_plat->date(), QDate(2018, 3, 21));
            QCOMPARE(f->ui->Data_wystawienia->date(), QDate(2026, 6, 15)); // empty: today
            QCOMPARE(f->ui->Netto->text(), QStringLiteral("1000,00"));
            QCOMPARE(f->ui->Ilosc->value(), 2);
            QCOMPARE(f->ui->Dotacja->text(), QStringLiteral("100,00"));
            QCOMPARE(f->ui->wart_VAT->text(), QStringLiteral("460,00"));
            // Two pieces at 1000 net with 23 percent tax: the tax is 2 × 230 = 460 and the gross 2
            // × 1230 = 2460. The subsidy of 100 is not taken off.
            QCOMPARE(f->ui->brutto->text(), QStringLiteral("2 460,00"));
            QCOMPARE(f->ui->edt_budzet->text(), QStringLiteral("5 000,00"));
            // The full 5000 stays available although this entry already spends 2460 of the line:
            // an entry being edited does not count against its own limit.
            QCOMPARE(f->ui->Max_budzet->text(), QStringLiteral("5 000,00"));
            QVERIFY(!f->zmiana_edycja_budzet);
            // Halving the quantity must recalculate the amounts before saving: 1 × 1000 plus 230
            // tax gives the 1230.00 looked up in the table below.
            f->ui->Ilosc->setValue(1);
            f->ui->Zapisz->click();
        });
        w.ui->Edytuj->click();
        QVERIFY(s.fx.modals.allUsed());
        QVERIFY2(s.fx.modals.problems().isEmpty(), qPrintable(s.fx.modals.problems().join(u'\n')));
        QCOMPARE(entryValue(QStringLiteral("FV/20"), QStringLiteral("Brutto")), QStringLiteral("1230.00"));
        QCOMPARE(entryValue(QStringLiteral("FV/20"), QStringLiteral("Nr_Ewidencji")), QStringLiteral("7"));
        // The entry had no registration date, and saving an edit must not give it one.
        QCOMPARE(entryValue(QStringLiteral("FV/20"), QStringLiteral("Data_rej")), QString());
        // The row was brought up to date at once, and the list loads again.
        QCOMPARE(w.ui->Lista->topLevelItem(0)->text(6), QStringLiteral("1 230,00"));
        // The date left alone keeps its text; the row shows it in this computer's layout, as the list does.
        QCOMPARE(entryValue(QStringLiteral("FV/20"), QStringLiteral("Data_sprzedazy")),
                 QStringLiteral("2018-03-07"));
        QCOMPARE(w.ui->Lista->topLevelItem(0)->text(5), QStringLiteral("07.03.2018"));
        // The load after the edit finishes later, so this check waits. The old status named 2
        // 460,00, so the new sum can only appear once the status has been written anew.
        QTRY_COMPARE(w.ui->StatusBar1->text(), QStringLiteral("Pozycji: [1];  Brutto: [1 230,00]"));

        // Two rows and no selection: nothing is edited.
        insert({21, 8, headId, 2018, 6060});
        // insert() always writes group 4, so the row has to be moved to group 6 before it belongs
        // to the line on show.
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Grupa = 6 WHERE id = 21"));
        reload(w);
        QCOMPARE(w.ui->Lista->topLevelItemCount(), 2);
        w.ui->Lista->clearSelection();
        w.EdytujClick();
        // Still the one window from the first edit; with two rows the handler must not pick one by
        // itself.
        QCOMPARE(s.fx.modals.shown().size(), 1);
    }

    // A date stored by a computer of another layout shows in the entry's picker on a computer of any
    // short date, and its card prints that date.
    void aDateStoredElsewhereShowsInThePicker_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("stored");
        const std::pair<const char*, QLocale> computers[] = {
            {"Polish", QLocale(QLocale::Polish, QLocale::Poland)},
            {"Swedish", QLocale(QLocale::Swedish, QLocale::Sweden)},
            {"British", QLocale(QLocale::English, QLocale::UnitedKingdom)},
            {"American", QLocale(QLocale::English, QLocale::UnitedStates)}};
        // Every computer is paired with every stored layout, sixteen rows in all. The row's name
        // holds both, so a failure tells at once which pair broke.
        for (const auto& [name, locale] : computers)
            for (const char* stored : {"2018-03-07", "07.03.2018", "07-03-2018", "2018.03.07"})
                QTest::newRow((QByteArray(name) + ", " + stored).constData())
                    << locale << QString::fromLatin1(stored);
    }
    void aDateStoredElsewhereShowsInThePicker()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, stored);
        EntrySetup s;
        insert({5, 10, headId, 2018, 4210, QStringLiteral("10.00"), stored});
        QLocale::setDefault(locale);
        // Restores the Polish locale on every way out, including the early return of a failed
        // check. The locale is global and initTestCase sets it only once, so the later tests would
        // otherwise see foreign dates and amounts.
        const auto polish = qScopeGuard([] { usePolishLocale(); });
        budget::TF_Nowy_Podbudzet f(s.ctx, nullptr);
        // The entry window is opened without the entries window, with -1 and a null pointer in
        // place of a row and its list. The result of the read is dereferenced at once, so the
        // entry inserted above must exist for this account.
        f.otworzDoEdycji(*budget::czytajWpis(s.ctx.Polacz(), headId, 5), -1, nullptr, line().Panel_Grupa,
                         line().Panel_PGrupa);
        f.show();
        QCOMPARE(f.ui->Data_sp->date(), QDate(2018, 3, 7));
        // The card is written as a file named after the entry's number and year, here 10 and 2018,
        // and encoded in Windows-1250; it must be decoded before its text can be compared.
        f.ui->drukuj_raport->click();
        QFile card(s.fx.folder.file(QStringLiteral("tmp_obj/Rep_10_2018.htm")));
        QVERIFY(card.open(QIODevice::ReadOnly));
        const QString page = text::fromWindows1250(card.readAll());
        // The expected date is built under the locale of this row, since the card prints in the
        // computer's own layout. The markup around it ties the match to the invoice date, so the
        // same date elsewhere on the card does not satisfy the check.
        const QString printed =
            QStringLiteral("Data faktury:</font></td><td class=\"b1\" width=60%>&nbsp;<font size=2><b>") +
            budget::budgetDateText(QDate(2018, 3, 7)) + QStringLiteral("</b>");
        QVERIFY2(page.contains(printed), qPrintable(page));
    }

    void deletingAnEntryAsksAndRefreshesTheStartPage()
    {
        EntrySetup s;
        fiveEntries();
        // The start page belongs to the main window, so this test starts that window and opens the
        // entries with its context instead of the one in the setup. That is the link through which
        // a deletion reaches the total on the start page.
        budget::TForm1* main = s.fx.start();
        QVERIFY(main);
        QCOMPARE(main->context().rok(), QStringLiteral("2018"));
        budget::BudgetContext& ctx = main->context();
        const QString before = main->A_Pocz()->et_wykonano_budzet()->text();
        auto w = openLine(ctx);
        // Without a selection nothing is deleted, even with one row left.
        w->UsunClick();
        QVERIFY(s.fx.messages.isEmpty());
        w->ui->Lista->setCurrentItem(w->ui->Lista->topLevelItem(1));
        // The first question is answered with a refusal, which must leave all ten entries: the six
        // from fiveEntries and four that the fixture holds.
        s.fx.messages.answerNext(0);
        w->ui->Usun->click();
        QCOMPARE(s.fx.messages.last().kind, 4);
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Usunięcie..."));
        QCOMPARE(s.fx.messages.last().text, QStringLiteral("Czy na pewno chcesz usunąć pozycję: 2\\2018?"));
        QCOMPARE(countEntries(), 10);
        // No answer is queued this time, and the recorder then lets the question pass as agreed,
        // so the row goes.
        w->ui->Usun->click();
        QCOMPARE(countEntries(), 9);
        QCOMPARE(countEntries(QStringLiteral("id = 2")), 0);
        QCOMPARE(column(*w, 0), QStringList({"1", "7", "6", "5"}));
        // 1593.50 less the deleted 100.00. After a deletion the status is worded differently from
        // the one after a load, with "W sumie" in place of "Brutto".
        QCOMPARE(w->ui->StatusBar1->text(), QStringLiteral("Pozycji: [4].  W sumie: [1 493,50]"));
        QVERIFY(main->A_Pocz()->et_wykonano_budzet()->text() != before);
        // The start page counts the account's whole year, not just this line: 1493.50 left here
        // plus 10.00 of entry 10 in subgroup 4300.
        QVERIFY(main->A_Pocz()->et_wykonano_budzet()->text().contains(QStringLiteral("1 503,50")));
        // Del on the list deletes the selected row too; the last one leaves a zero status.
        for (int i = 0; i < 4; ++i) {
            // The rows move up after each deletion, so the first row is always the next one to
            // delete. The key acts on the selected row, which is why it is set anew each time.
            w->ui->Lista->setCurrentItem(w->ui->Lista->topLevelItem(0));
            QTest::keyClick(w->ui->Lista, Qt::Key_Delete);
        }
        QCOMPARE(w->ui->StatusBar1->text(), QStringLiteral("Pozycji: [0].  W sumie: [0,00]"));
        QCOMPARE(countEntries(QStringLiteral("Head_ID = 7 AND Rok_budzet = 2018 AND PGrupa = 4210")), 0);
        // Five of the ten entries are gone, all from this line; those of the other account, year
        // and subgroup are untouched.
        QCOMPARE(countEntries(), 5);
    }

    // A read that fails when the user comes back to the window (the table gone meanwhile): its error
    // shows and the list, emptied, goes on drawing; once the table is back the next read lists the line.
    void aFailedReadLeavesTheListDrawn()
    {
        EntrySetup s;
        fiveEntries();
        auto w = openLine(s.ctx);
        QCOMPARE(column(*w, 0), QStringList({"1", "2", "7", "6", "5"}));
        QVERIFY(s.fx.messages.isEmpty());
        {
            sql::execute(adminDb(), QStringLiteral("RENAME TABLE Budzet_szcz TO Budzet_szcz_away"));
            // The block ends before the second read, and the guard puts the table back there. It
            // also does so when the wait below fails and returns early, or every later test would
            // miss its table.
            const auto back = qScopeGuard(
                [] { sql::execute(adminDb(), QStringLiteral("RENAME TABLE Budzet_szcz_away TO Budzet_szcz")); });
            // Hiding and showing the window stands for the user coming back to it, which reads the
            // entries again.
            w->hide();
            w->show();
            QTRY_COMPARE_WITH_TIMEOUT(s.fx.messages.messages().size(), 1, 5000);
        }
        QVERIFY2(s.fx.messages.last().text.contains(QStringLiteral("Budzet_szcz")),
                 qPrintable(s.fx.messages.last().text));
        // A list left with its updates switched off would stay frozen on the screen even after a
        // later read succeeds, so this is checked after the failure and again after the recovery.
        QVERIFY(w->ui->Lista->updatesEnabled());
        QCOMPARE(w->ui->Lista->topLevelItemCount(), 0);

        // Drops the expected error, so that the last check speaks for the second read alone.
        s.fx.messages.clear();
        reload(*w);
        QVERIFY(w->ui->Lista->updatesEnabled());
        QCOMPARE(column(*w, 0), QStringList({"1", "2", "7", "6", "5"}));
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
    }

    void theExportGetsTheListAndItsCaption()
    {
        EntrySetup s;
        auto w = openLine(s.ctx);
        // The export window is found by its class name and its parts by their object names;
        // renaming either breaks this test. The two rows are the fixture's own entries of the
        // line.
        s.fx.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text(),
                     QStringLiteral("Szczegóły: 4 - 4210: Zakup"));
            QCOMPARE(d->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"))->topLevelItemCount(), 2);
            d->reject();
        });
        w->ui->Drukuj->click();
        QVERIFY(s.fx.modals.allUsed());
        QTRY_COMPARE(w->ui->PC1->currentWidget(), w->ui->Tab_lista);
    }

    void theRegisterPanelNeedsItsTemplate()
    {
        EntrySetup s;
        auto w = openLine(s.ctx);
        w->ui->export_rejestr->click();
        // The click has already toggled the button by the time the template is found missing, so
        // the handler must also release it, or the button would look pressed with no panel open.
        QVERIFY(!w->ui->Panel_rejestr->isVisible());
        QVERIFY(!w->ui->export_rejestr->isChecked());
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Brak szabnlonu..."));
        QCOMPARE(s.fx.messages.last().text,
                 QStringLiteral("Nie możesz eksportować rejestru zamówień. Brak szablonu "
                                "eksportu na Twoim dysku\nPobierz aktualizacje Ardeno Budżet"));
        // Only the presence of the file matters here; the panel opens although the content is not
        // a real sheet.
        s.fx.folder.writeFile(QStringLiteral("Rejestr_zamowien.xls"), "template");
        w->ui->export_rejestr->click();
        QVERIFY(w->ui->Panel_rejestr->isVisible());
        QVERIFY(w->ui->export_rejestr->isChecked());
        QVERIFY(!w->ui->cmb_mies->isVisible());
        QCOMPARE(w->ui->cmb_mies->count(), 12);
        QCOMPARE(w->ui->cmb_mies->itemText(10), QStringLiteral("LISTOPAD"));
        w->ui->r_mies->click();
        QVERIFY(w->ui->cmb_mies->isVisible() && w->ui->cmb_lata->isVisible() && w->ui->et_rok->isVisible());
        QCOMPARE(w->ui->cmb_mies->currentText(), QStringLiteral("CZERWIEC")); // the pinned clock's June
        // A month chosen by the user must survive a switch to the whole year and back. The current
        // month is only a preset for the first time, so March, index 2, stays and June does not
        // return.
        w->ui->cmb_mies->setCurrentIndex(2);
        w->ui->r_wsz->click();
        w->ui->r_mies->click();
        QCOMPARE(w->ui->cmb_mies->currentIndex(), 2);
        w->ui->export_rejestr->click();
        QVERIFY(!w->ui->Panel_rejestr->isVisible());
        w->ui->export_rejestr->click();
        // Zamknij with the panel open must put it away and release the button, just as a second
        // click on the button does.
        w->ui->Zamknij->click();
        QVERIFY(!w->ui->Panel_rejestr->isVisible());
        QVERIFY(!w->ui->export_rejestr->isChecked());
    }

    void theRegisterHoldsTheRowsAsListed_data()
    {
        QTest::addColumn<bool>("month");
        QTest::addColumn<int>("monthIndex");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("purposes");
        QTest::addColumn<QStringList>("dates");
        const QString head = QStringLiteral("Rejestr zamówień o wartości do kwoty 10 000 euro za okres: ");
        // For the whole year the rows follow the gross order 9, 100, 120, 150, 1234.50, and the
        // date column holds purchase dates. Entry 7 is included despite its 2017 purchase, as the
        // budget year decides.
        QTest::newRow("all, sorted by gross")
            << false << 0 << head + "Rok 2018" << QStringList{"P6", "P5", "P2", "P1", "P7"}
            << QStringList{"01.12.2018", "15.01.2018", "07.03.2018", "07.03.2018", "01.12.2017"};
        // A month is picked by purchase date, but the date column then holds the payment date. The
        // text pay-2 is no date at all, which shows that it is copied as stored and plays no part
        // in the choice.
        QTest::newRow("March: 2 of 5, 2017 skipped")
            << true << 2 << head + "MARZEC 2018" << QStringList{"P2", "P1"}
            << QStringList{"pay-2", "21.03.2018"};
        // Bought in December 2018 and therefore listed, although its payment date lies in March.
        // Entry 7, bought in December 2017, must stay out.
        QTest::newRow("December, another year's skipped")
            << true << 11 << head + "GRUDZIEŃ 2018" << QStringList{"P6"} << QStringList{"21.03.2018"};
        // A month without purchases still hands over a register, with its title and no rows.
        QTest::newRow("an empty month")
            << true << 7 << head + "SIERPIEŃ 2018" << QStringList{} << QStringList{};
    }
    void theRegisterHoldsTheRowsAsListed()
    {
        QFETCH(bool, month);
        QFETCH(int, monthIndex);
        QFETCH(QString, title);
        QFETCH(QStringList, purposes);
        QFETCH(QStringList, dates);
        EntrySetup s;
        fiveEntries();
        // Purpose, vendor and net amount are all built from the id, so each register row can be
        // traced to its entry: entry 6 becomes P6, S6 and 6 000,50. A row mixing the cells of two
        // entries is caught this way.
        for (int id : {1, 2, 5, 6, 7})
            sql::execute(
                adminDb(),
                QStringLiteral("UPDATE Budzet_szcz SET Przeznaczenie = CONCAT('P', id), Sprzedawca = "
                               "CONCAT('S', id), Netto = id * 1000 + 0.5 WHERE id = :id"),
                {{QStringLiteral(":id"), id}});
        // A gross of 120 keeps this entry apart from the 100 of entry 5; with equal amounts the
        // expected order would not be certain.
        sql::execute(adminDb(),
                     QStringLiteral("UPDATE Budzet_szcz SET Data_sprzedazy = '07.03.2018', Data_platnosci "
                                    "= 'pay-2', Brutto = 120 WHERE id = 2"));
        sql::execute(adminDb(),
                     QStringLiteral("UPDATE Budzet_szcz SET Data_sprzedazy = '07.03.2018', Data_platnosci "
                                    "= '21.03.2018' WHERE id = 1"));
        s.fx.folder.writeFile(QStringLiteral("Rejestr_zamowien.xls"), "template");
        QList<budget::RejestrZamowien> handed;
        // A routine that only collects takes the place of the real one, so the test sees exactly
        // what the window hands over and needs no spreadsheet program.
        budget::registry().offer<budget::Rejestr>(
            budget::names::Rejestr_zamowien,
            [&handed](budget::BudgetContext&, QWidget*, const budget::RejestrZamowien& r) { handed << r; });
        auto w = openLine(s.ctx);
        w->ui->Lista->header()->sectionClicked(6); // the register follows the list's order
        w->ui->export_rejestr->click();
        if (month) {
            w->ui->r_mies->click();
            w->ui->cmb_mies->setCurrentIndex(monthIndex);
        }
        w->ui->Eksportuj->click();
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        QCOMPARE(handed.size(), 1);
        const budget::RejestrZamowien& r = handed.first();
        QCOMPARE(r.tytul, title);
        QCOMPARE(r.grupa, QStringLiteral("4 - Wydatki bieżące jednostek budżetowych"));
        QCOMPARE(r.podgrupa, line().Panel_PGrupa);
        QStringList gotPurposes, gotDates;
        for (int i = 0; i < r.wiersze.size(); ++i) {
            const auto& row = r.wiersze.at(i);
            QCOMPARE(row.lp, i + 1);
            gotPurposes << row.przeznaczenie;
            gotDates << row.data;
            const int id = row.przeznaczenie.mid(1).toInt();
            QCOMPARE(row.sprzedawca, QStringLiteral("S%1").arg(id));
            QCOMPARE(row.netto, QStringLiteral("%1 000,50").arg(id));
        }
        QCOMPARE(gotPurposes, purposes);
        QCOMPARE(gotDates, dates);
        // Row i of the register matches row i of the list only when no month is chosen; a month
        // leaves rows out and shifts the positions.
        for (int i = 0; i < r.wiersze.size() && !month; ++i)
            QCOMPARE(r.wiersze.at(i).brutto, w->ui->Lista->topLevelItem(i)->text(6));
        QVERIFY(!w->ui->Pasek2->isVisible());
    }

    void withoutTheRegistersProgramItSays()
    {
        EntrySetup s;
        // The template must be there, or its own message would come first and the missing routine
        // would never be reached.
        s.fx.folder.writeFile(QStringLiteral("Rejestr_zamowien.xls"), "template");
        // The register's routine stands for a build without the reports library's sheet filling.
        budget::registry().offer(budget::names::Rejestr_zamowien, std::function<budget::Rejestr>());
        auto w = openLine(s.ctx);
        w->ui->export_rejestr->click();
        w->ui->Eksportuj->click();
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Brak MS Excel..."));
        QCOMPARE(s.fx.messages.last().kind, 2);
    }

    // The main window's dictionary page reaches the window through the routine.
    void theRoutineOpensTheWindow()
    {
        EntrySetup s;
        // Queued before the call, because the routine runs the window modally and comes back only
        // when the handler has rejected it.
        s.fx.modals.expect(QStringLiteral("TF_Budzet_szcz"), [](QDialog* d) {
            auto* w = qobject_cast<TF_Budzet_szcz*>(d);
            QTRY_COMPARE(w->ui->PC1->currentWidget(), w->ui->Tab_lista);
            QCOMPARE(w->ui->Lista->topLevelItemCount(), 2);
            d->reject();
        });
        QVERIFY(budget::registry().call<budget::Szczegoly>(budget::names::Szczegoly_pozycji, s.ctx, nullptr,
                                                           line()));
        QVERIFY(s.fx.modals.allUsed());
    }

    void theStatementsUseTheirIndexes()
    {
        BudgetFixture fx;
        QSqlDatabase admin = adminDb();
        // On a handful of rows the server may well prefer to scan the table, so thousands are
        // generated from MariaDB's sequence tables. Ids start above 1000 to stay clear of the
        // fixture's own.
        sql::execute(
            admin, QStringLiteral("INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Grupa, PGrupa, Kwota) "
                                  "SELECT 1000 + seq, seq % 300, 2000 + seq % 20, 4, 4000 + seq, 1 "
                                  "FROM seq_1_to_6000"));
        // Twenty divides 300, so each generated account falls into a single year: account 7 gets
        // entries 7, 307, 607 and so on, all in 2007. That leaves 2018 without generated rows for
        // it.
        sql::execute(
            admin, QStringLiteral("INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, "
                                  "Rok_budzet, Brutto) SELECT 1000 + seq, seq, seq, seq % 300, 4, "
                                  "4000 + seq % 50, 2000 + seq % 20, 1 FROM seq_1_to_20000"));
        ScratchDatabase::instance().clear(
            {QStringLiteral("Czlonkowie"), QStringLiteral("Czlonek_Wyposazenie")});
        sql::execute(admin,
                     QStringLiteral("INSERT INTO Czlonkowie (id, NIP_ID, Nazwisko, Imie) SELECT seq, "
                                    "LPAD(seq % 400, 10, '0'), CONCAT('N', seq), 'I' FROM seq_1_to_8000"));
        sql::execute(admin,
                     QStringLiteral("INSERT INTO Czlonek_Wyposazenie (NIP_ID, id_czlonek, Nazwa) SELECT "
                                    "LPAD(seq % 400, 10, '0'), seq, CONCAT('W', seq) FROM seq_1_to_8000"));
        // Refreshes the statistics after the bulk inserts; the server chooses its indexes by them
        // and could otherwise plan for nearly empty tables.
        sql::execute(admin, QStringLiteral(
                                "ANALYZE TABLE Budzet_Firmy, Budzet_szcz, Czlonkowie, Czlonek_Wyposazenie"));
        QSqlDatabase db = ScratchDatabase::instance().connect(QStringLiteral("fx_explain"));
        const auto s = [](const char* statement) { return QString::fromLatin1(statement); };
        const QPair<QString, QVariant> head{QStringLiteral(":head"), headId},
            rok{QStringLiteral(":rok"), 2018}, grupa{QStringLiteral(":grupa"), 4},
            pgrupa{QStringLiteral(":pgrupa"), 4210}, nip{QStringLiteral(":nip"), unitA};
        // The list's order may come from the number index that begins with the account and the year.
        const QStringList entries =
            explainKeys(db, s(budget::statements::wpisyLinii), {head, rok, grupa, pgrupa});
        QVERIFY2(entries == QStringList{QStringLiteral("ix_budzet_szcz_head_rok_kody")} ||
                     entries == QStringList{QStringLiteral("ix_budzet_szcz_head_rok_nr")},
                 qPrintable(entries.join(u',')));
        // The number index answers both the largest number and a number's row; the server may read
        // them from the index before the plan (the end of the account's year, a unique key).
        const auto numberIndex = [&db](const QString& statement, const QList<QPair<QString, QVariant>>& values) {
            // Gives back an empty text when the plan is acceptable and a description of the first
            // plan row when not, so a failed comparison prints the key, the access type and the
            // remarks of the server.
            const QList<vorn::test::PlanRow> plan = vorn::test::explainPlan(db, statement, values);
            if (plan.isEmpty())
                return QStringLiteral("no plan");
            const vorn::test::PlanRow& row = plan.first();
            return (row.key == QLatin1String("ix_budzet_szcz_head_rok_nr") && !row.wholeScan()) ||
                           row.extra.contains(QLatin1String("optimized away")) ||
                           row.extra.contains(QLatin1String("const table"))
                       ? QString()
                       : row.key + QLatin1Char('/') + row.type + QLatin1Char('/') + row.extra;
        };
        QCOMPARE(numberIndex(s(budget::statements::nastepnyNumer), {head, rok}), QString());
        QCOMPARE(numberIndex(s(budget::statements::numerZajety), {head, rok, {QStringLiteral(":nr"), 5}}),
                 QString());
        // Number 7 of 2007 exists among the generated entries, whereas the check before asks for a
        // number in 2018, where none were generated. The two cases can give different plans, for a
        // unique key with and without a matching row.
        QCOMPARE(numberIndex(s(budget::statements::numerZajety),
                             {head, {QStringLiteral(":rok"), 2007}, {QStringLiteral(":nr"), 7}}),
                 QString());
        QCOMPARE(explainKeys(db, s(budget::statements::liniaPlanu), {head, rok, grupa, pgrupa}),
                 QStringList{QStringLiteral("ix_budzet_firmy_head_rok_kody")});
        QCOMPARE(explainKeys(db, s(budget::statements::wykonanoLinii),
                             {head, rok, grupa, pgrupa, {QStringLiteral(":bez"), 0}}),
                 QStringList{QStringLiteral("ix_budzet_szcz_head_rok_kody")});
        QCOMPARE(explainKeys(db, s(budget::statements::czlonkowie), {nip}),
                 QStringList{QStringLiteral("ix_czlonkowie_nip_nazwisko")});
        const QStringList equipment = explainKeys(db, s(budget::statements::wyposazenie), {nip});
        QVERIFY2(equipment == QStringList{QStringLiteral("ix_czlonek_wyposazenie_czlonek")} ||
                     equipment == QStringList{QStringLiteral("ix_czlonek_wyposazenie_rok")},
                 qPrintable(equipment.join(u',')));
        db.close();
        QSqlDatabase::removeDatabase(QStringLiteral("fx_explain"));
        clearBudget();
    }

    void theWindowFitsTheScreen()
    {
        EntrySetup s;
        fiveEntries();
        s.fx.folder.writeFile(QStringLiteral("Rejestr_zamowien.xls"), "template");
        auto w = openLine(s.ctx);
        // The panel and its month choice are opened first, so that the window is measured at its
        // fullest.
        w->ui->export_rejestr->click();
        w->ui->r_mies->click();
        QVERIFY(w->minimumSizeHint().width() <= 1366 && w->minimumSizeHint().height() <= 740);
        QVERIFY(w->width() <= 1366 && w->height() <= 740);
        for (QWidget* b : std::initializer_list<QWidget*>{w->ui->Edytuj, w->ui->Zamknij, w->ui->Eksportuj,
                                                          w->ui->Anuluj_rejestr}) {
            QVERIFY(b->isVisible());
            // The button's rectangle is translated into the window's coordinates; a button can
            // count as visible and still be cut off at the edge.
            QVERIFY(w->rect().contains(QRect(b->mapTo(w.get(), QPoint(0, 0)), b->size())));
        }
        // With this variable set to a folder, the run also saves a picture of the window for
        // checking by eye; without it nothing is written.
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB_DIR"))
            w->grab().save(qEnvironmentVariable("VORN_GRAB_DIR") + QStringLiteral("/TF_Budzet_szcz.png"));
    }
};

// The test class is declared in this source file and not in a header, so its generated meta-object
// code has to be included below, after the class.
QTEST_MAIN(TstBudgetEntries)
#include "tst_budget_entries.moc"
