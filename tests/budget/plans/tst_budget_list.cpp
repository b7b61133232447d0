// The budget list: which lines each search mode finds, how a line is figured and coloured, and the
// page as the clerk uses it (groups, search panel, letters, stop, export, phrase search, sorting).
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/plans/A_Lista.h"
#include "budget/plans/lista.h"
#include "budget/plans/register_plans.h"
#include "listtools/Frm_Export.h"
#include "listtools/Frm_SearchLV.h"
#include "platform/sql/query.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/gridlines.h"
#include "tests/budget/core/fixture.h"
#include "tests/support/columns.h"
#include "tests/support/database.h"
#include "tests/support/drawn.h"
#include "tests/support/fit.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace vorn;
using namespace vorn::budget;
using namespace vorn::test::budzet;

namespace {

// The scratch database's admin connection. The tests write their rows and ask for query plans over
// it, while the filter test reads through the context's own connection.
QSqlDatabase adm()
{
    return test::ScratchDatabase::instance().admin();
}

// Writes one plan line under an id the caller picks, so that a test can name the rows it expects.
// The amount travels as text with a decimal point ("1234567.89") and never passes through a
// double, so what the tests compare to the grosz is what was written.
void line(int id, int head, int year, int grupa, const QString& opisGrupa, int pgrupa, const QString& opis,
          const QString& kwota)
{
    sql::execute(adm(),
                 QStringLiteral("INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Data_rej, Grupa, Opis_Grupa, "
                                "PGrupa, Opis_PGrupa, Kwota) VALUES (:id, :h, :r, '2026-01-02', :g, :og, :p, :op, :k)"),
                 {{QStringLiteral(":id"), id},
                  {QStringLiteral(":h"), head},
                  {QStringLiteral(":r"), year},
                  {QStringLiteral(":g"), grupa},
                  {QStringLiteral(":og"), opisGrupa},
                  {QStringLiteral(":p"), pgrupa},
                  {QStringLiteral(":op"), opis},
                  {QStringLiteral(":k"), kwota}});
}

// The group descriptions are both written to the rows and expected back in cells, headers and the
// entry windows' titles, so they are kept in one place.
const QString g3 = QStringLiteral("Świadczenia na rzecz osób fizycznych");
const QString g4 = QStringLiteral("Wydatki bieżące jednostek budżetowych");
const QString g6 = QStringLiteral("Wydatki majątkowe - inwestycje i zakupy inwestycyjne");

// Ours in 2026: five lines in three groups (spent exactly, over, partly, nothing with no plan,
// nothing); a line of 2025; the other account's line of 2026 with the same subgroup.
void writeYear()
{
    // The fixture brings plan lines of its own and the ids below are fixed, so the tables are
    // emptied first; otherwise foreign rows could mix into the counts or collide with these ids.
    clearBudget();
    line(10, headId, 2026, 3, g3, 3020, QStringLiteral("Wydatki osobowe - ekwiwalent"), QStringLiteral("100.00"));
    line(11, headId, 2026, 3, g3, 3110, QStringLiteral("Świadczenia społeczne"), QStringLiteral("50.00"));
    line(12, headId, 2026, 4, g4, 4210, QStringLiteral("Zakup materiałów - paliwo"), QStringLiteral("200.00"));
    // No plan and no entries: this line must come out black, at 0,00 % and with a zero balance,
    // without a division by its plan.
    line(13, headId, 2026, 4, g4, 4300, QStringLiteral("Łączność i usługi"), QStringLiteral("0.00"));
    line(14, headId, 2026, 6, g6, 6060, QStringLiteral("Lekki sprzęt"), QStringLiteral("1234567.89"));
    line(30, headId, 2025, 4, g4, 4210, QStringLiteral("Zakup materiałów - paliwo"), QStringLiteral("5.00"));
    line(20, otherHead, 2026, 4, g4, 4210, QStringLiteral("Zakup materiałów - paliwo"), QStringLiteral("999.00"));
    entry(100, 10, headId, 2026, 3, 3020, QStringLiteral("60.00"));
    entry(101, 10, headId, 2026, 3, 3020, QStringLiteral("40.00"));
    // 50.50 against a plan of 50.00 gives 101,00 % and a balance of -0,50, the one overspent line
    // of the year.
    entry(102, 11, headId, 2026, 3, 3110, QStringLiteral("50.50"));
    entry(103, 12, headId, 2026, 4, 4210, QStringLiteral("50.00"));
    // Entries 104 and 200 exist in the table but belong to another year and to the other account,
    // so a search for their numbers must come back empty.
    entry(104, 30, headId, 2025, 4, 4210, QStringLiteral("5.00"));
    entry(200, 20, otherHead, 2026, 4, 4210, QStringLiteral("7.00"));
}

// Asks for a load as the clerk does: the letter "Ł", F5 or "Pokaż wszystkie..." of the search modes.
void askForALoad(TA_Lista* p, const QString& asked)
{
    // The letter is clicked with a real mouse event on the viewport, because visualItemRect gives
    // viewport coordinates. first() needs the letter to be in the list; on an empty result it must
    // not be called.
    if (asked == QLatin1String("letter")) {
        QListWidget* letters = p->Lista_alfabet;
        QListWidgetItem* item = letters->findItems(QStringLiteral("Ł"), Qt::MatchExactly).first();
        QTest::mouseClick(letters->viewport(), Qt::LeftButton, {}, letters->visualItemRect(item).center());
    } else if (asked == QLatin1String("F5")) {
        QTest::keyClick(p->Lista_budzety, Qt::Key_F5);
    } else {
        // Choosing the entry is itself the command. QComboBox reports a change only when the index
        // differs, so this works repeatedly because the page puts the default mode back after
        // listing everything.
        p->cmb_szukaj->setCurrentIndex(5);
    }
}

// The line ids from column 0, top to bottom, so one comparison covers both which lines are there
// and their order. Rows hidden by a collapsed group are included.
QStringList ids(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// The formatted text of one column in the order shown, for checking a sort by what the user reads.
QStringList column(const QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// Finds a row by line id, wherever sorting has put it. Gives nullptr when the line is not listed,
// and setCurrentItem would then just clear the current row.
QTreeWidgetItem* row(const QTreeWidget* list, const QString& id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == id)
            return list->topLevelItem(i);
    return nullptr;
}

// Searches the window's whole object tree, so the page is found whether or not it is the tab in
// front. Each started window has a page of its own, so a test that starts a second window must ask
// again.
TA_Lista* page(TForm1* w)
{
    return w->findChild<TA_Lista*>();
}

// The main window over the year of writeYear, on its budget list.
TA_Lista* openList(BudgetFixture& fx, TForm1*& w)
{
    // The year is written before the window starts, since the window already has its working year
    // when start() returns. The "Lista" action then brings the page to the front and loads it.
    writeYear();
    w = fx.start();
    w->action(QStringLiteral("Lista"))->trigger();
    return page(w);
}

} // namespace

// Colours, typed values and filters are tested by calling kolorWiersza, sprawdzWartosc and
// czytajListe directly, and the indexes by asking the database for its query plans; the other
// tests drive the page inside the main window and read its cells, status and messages. Page tests
// write their data before the window starts. A handler for a modal dialog is queued with expect()
// before the action that opens it, because that action returns only once the dialog is closed. The
// registry and the default locale are shared by the whole run, so a test that changes them
// restores them.
class TstBudgetList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Amounts are expected in Polish form ("1 234 567,89", "25,00 %"), so the locale is fixed
        // here instead of being taken from the computer that runs the tests.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        register_plans();
    }

    // The colour depends on both amounts in grosze: red above the plan, purple on it, green for a
    // part, black for nothing spent. The rows sit on the borders, where a wrong comparison would
    // show: 10001 against 10000 is red, 10000 is purple.
    void colourFollowsPlanAndExecution_data()
    {
        QTest::addColumn<qint64>("plan");
        QTest::addColumn<qint64>("wykonano");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("over by a grosz") << qint64(10000) << qint64(10001) << QColor(0xFF, 0, 0);
        QTest::newRow("exactly spent") << qint64(10000) << qint64(10000) << QColor(0x80, 0, 0x80);
        QTest::newRow("half spent") << qint64(10000) << qint64(5000) << QColor(0, 0x80, 0);
        QTest::newRow("nothing yet") << qint64(10000) << qint64(0) << QColor(Qt::black);
        // Spent equals plan here too, 0 = 0, yet the line is not "exactly spent": a line with no
        // plan and no spending stays black.
        QTest::newRow("no plan, nothing") << qint64(0) << qint64(0) << QColor(Qt::black);
        QTest::newRow("no plan, spent") << qint64(0) << qint64(100) << QColor(0xFF, 0, 0);
        // A refund leaves the execution at -100, which is below the plan but is no spending, so
        // the line is black and not green.
        QTest::newRow("refund below zero") << qint64(10000) << qint64(-100) << QColor(Qt::black);
    }
    void colourFollowsPlanAndExecution()
    {
        QFETCH(qint64, plan);
        QFETCH(qint64, wykonano);
        QFETCH(QColor, colour);
        QCOMPARE(kolorWiersza(plan, wykonano), colour);
    }

    // The mode decides what a value must be: 0 and 1 are group and subgroup codes (whole numbers),
    // 2 a description, 3 an amount, 4 a register number. The result is carried as an int so that
    // the table needs only plain column types.
    void typedValuesAreChecked_data()
    {
        QTest::addColumn<int>("tryb");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("blad");
        // Blanks around a code are ignored, so " 4 " is a good group code.
        QTest::newRow("group code") << 0 << " 4 " << int(BladWartosci::Brak);
        QTest::newRow("group code with a letter") << 0 << "4a" << int(BladWartosci::Calkowita);
        QTest::newRow("subgroup code decimal") << 1 << "4210,5" << int(BladWartosci::Calkowita);
        // One more than 2147483647, the largest signed 32-bit number. It is a whole number, so it
        // gets its own answer, "too large", and not "no whole number".
        QTest::newRow("group code beyond its column") << 0 << "2147483648" << int(BladWartosci::ZaDuza);
        // Too long and with a letter: the letter decides, so the user is told that the value is no
        // whole number.
        QTest::newRow("subgroup code beyond, with a letter")
            << 1 << "99999999999x" << int(BladWartosci::Calkowita);
        QTest::newRow("amount with comma") << 3 << "1 234,50" << int(BladWartosci::Brak);
        QTest::newRow("amount whole") << 3 << "200" << int(BladWartosci::Brak);
        QTest::newRow("amount with point") << 3 << "12.50" << int(BladWartosci::Brak);
        QTest::newRow("amount with a comma between groups") << 3 << "1,234.50" << int(BladWartosci::Kwota);
        QTest::newRow("amount in a notation") << 3 << "1e3" << int(BladWartosci::Kwota);
        // Unlike a code, an amount too large for the column is accepted. It still has a meaning in
        // a comparison: each line's amount is below it, as the filter test's last amount row
        // shows.
        QTest::newRow("amount beyond every column") << 3 << "12345678901234567890" << int(BladWartosci::Brak);
        QTest::newRow("amount text") << 3 << "dużo" << int(BladWartosci::Kwota);
        QTest::newRow("description takes anything") << 2 << "12.5x" << int(BladWartosci::Brak);
        // This check lets a register number through whatever it holds; the filter then finds
        // nothing for one that is not a number.
        QTest::newRow("register number not checked") << 4 << "x" << int(BladWartosci::Brak);
    }
    void typedValuesAreChecked()
    {
        QFETCH(int, tryb);
        QFETCH(QString, value);
        QFETCH(int, blad);
        QCOMPARE(int(sprawdzWartosc(tryb, value)), blad);
    }

    // Every mode and precision over MariaDB, the other account's line of the same subgroup never found.
    void filtersFindTheirLines_data()
    {
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<int>("tryb");
        QTest::addColumn<int>("precyzja");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");
        const auto all = int(FiltrListy::Rodzaj::Wszystkie);
        const auto letter = int(FiltrListy::Rodzaj::Litera);
        const auto search = int(FiltrListy::Rodzaj::Szukaj);
        QTest::newRow("all, by group and subgroup")
            << all << -1 << 0 << "" << QStringList{"10", "11", "12", "13", "14"};
        QTest::newRow("letter Ł") << letter << -1 << 0 << "Ł" << QStringList{"13"};
        QTest::newRow("letter Ś") << letter << -1 << 0 << "Ś" << QStringList{"11"};
        // The three letter rows hold apart letters that a loose collation would treat as one:
        // "Lekki sprzęt" (14) belongs to L and "Łączność i usługi" (13) to Ł.
        QTest::newRow("letter L is not Ł") << letter << -1 << 0 << "L" << QStringList{"14"};
        QTest::newRow("group code") << search << 0 << 0 << " 4 " << QStringList{"12", "13"};
        QTest::newRow("group code, not a number") << search << 0 << 0 << "4a" << QStringList{};
        // Subgroup 4210 is on three lines: 12, 30 of 2025 and 20 of the other account. Only 12
        // matches the account and the year as well.
        QTest::newRow("subgroup code") << search << 1 << 0 << "4210" << QStringList{"12"};
        QTest::newRow("description anywhere") << search << 2 << 0 << "materiałów" << QStringList{"12"};
        QTest::newRow("description at the start, three letters")
            << search << 2 << 1 << "Wyd" << QStringList{"10"};
        QTest::newRow("description at the start misses the middle")
            << search << 2 << 1 << "osobowe" << QStringList{};
        QTest::newRow("description at the end") << search << 2 << 2 << "sprzęt" << QStringList{"14"};
        QTest::newRow("description exactly") << search << 2 << 3 << "Lekki sprzęt" << QStringList{"14"};
        QTest::newRow("description exactly, a part") << search << 2 << 3 << "Lekki" << QStringList{};
        QTest::newRow("amount =") << search << 3 << 0 << "1 234 567,89" << QStringList{"14"};
        QTest::newRow("amount <=") << search << 3 << 1 << "100" << QStringList{"10", "11", "13"};
        QTest::newRow("amount >=") << search << 3 << 2 << "100,00" << QStringList{"10", "12", "14"};
        QTest::newRow("amount <") << search << 3 << 3 << "100" << QStringList{"11", "13"};
        QTest::newRow("amount >") << search << 3 << 4 << "200" << QStringList{"14"};
        QTest::newRow("amount with a point") << search << 3 << 0 << "100.00" << QStringList{"10"};
        // This number does not fit in 64 bits. The comparison must still hold by value, so each of
        // the year's five lines is greater than it; a wrapped or cut number could turn the answer
        // round.
        QTest::newRow("amount below every column's") << search << 3 << 4 << "-12345678901234567890"
                                                     << QStringList{"10", "11", "12", "13", "14"};
        QTest::newRow("amount beyond every column's") << search << 3 << 3 << "12345678901234567890"
                                                      << QStringList{"10", "11", "12", "13", "14"};
        QTest::newRow("register number") << search << 4 << 0 << " 102 " << QStringList{"11"};
        QTest::newRow("register number of another year") << search << 4 << 0 << "104" << QStringList{};
        QTest::newRow("register number of the other account") << search << 4 << 0 << "200" << QStringList{};
        QTest::newRow("register number, not a number") << search << 4 << 0 << "10x" << QStringList{};
        // The text must reach the query as a value. Were it pasted into the statement, the quote
        // would end the string and OR 1=1 would list lines; as a value it is a description nobody
        // has.
        QTest::newRow("a quote is only a character") << search << 2 << 0 << "' OR 1=1 -- " << QStringList{};
    }
    void filtersFindTheirLines()
    {
        QFETCH(int, rodzaj);
        QFETCH(int, tryb);
        QFETCH(int, precyzja);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        BudgetFixture fx;
        writeYear();
        BudgetContext context(nullptr, QStringLiteral("fx_lista"));
        FiltrListy f;
        f.rodzaj = FiltrListy::Rodzaj(rodzaj);
        f.tryb = tryb;
        f.precyzja = precyzja;
        // The table has one value column for both kinds of filter, so the value goes into both
        // fields and rodzaj tells which kind is meant.
        f.wartosc = value;
        f.litera = value;
        QStringList got;
        const QList<WierszListy> rows = czytajListe(context.Polacz(), headId, 2026, f);
        for (const WierszListy& w : rows)
            got << QString::number(w.id);
        QCOMPARE(got, found);
        // A filtered line keeps all its entries' figures.
        for (const WierszListy& w : rows)
            if (w.id == 10) {
                QCOMPARE(w.pozycji, 2);
                QCOMPARE(w.wykonano, qint64(10000));
            }
    }

    // The amount search on computers of other separators: the amount reads as the entry window reads
    // it (blanks between groups, a decimal comma), never by the computer's own grouping; what is no
    // amount is refused with the module's message.
    void amountSearchReadsAsTheEntryWindow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        const QStringList none;
        // The three locales write numbers differently: Polish has a decimal comma, en_US a decimal
        // point and commas between groups, de_CH apostrophes between groups. The same text must
        // give the same result under each of them.
        for (const char* l : {"pl_PL", "en_US", "de_CH"}) {
            const QString name = QString::fromLatin1(l);
            QTest::addRow("%s, a decimal comma", l) << name << "50,00" << QStringList{"11"};
            QTest::addRow("%s, a decimal point", l) << name << "50.00" << QStringList{"11"};
            QTest::addRow("%s, groups by blanks", l) << name << "1 234 567,89" << QStringList{"14"};
            // In en_US this is an ordinary way to write 1234567.89, which is why it is tried:
            // accepting it there would make the search depend on the computer. An empty expected
            // list means the value is refused.
            QTest::addRow("%s, a comma between groups", l) << name << "1,234,567.89" << none;
            QTest::addRow("%s, an apostrophe between groups", l) << name << "1'234'567.89" << none;
        }
    }
    void amountSearchReadsAsTheEntryWindow()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        QLocale::setDefault(QLocale(locale));
        // The guard runs on every way out of the test, including the early return of a failed
        // QCOMPARE, so a failure here does not leave a foreign locale to the tests after it.
        const auto polish = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); });
        BudgetFixture fx;
        TForm1* w = nullptr;
        TA_Lista* p = openList(fx, w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->openWindow(names::Szukaj);
        test::chooseItem(p->cmb_szukaj, QStringLiteral("Kwoty budżetowej"));
        // Choosing the amount mode must preselect "="; the expected ids are those of an exact
        // match, so another default would make them meaningless.
        QCOMPARE(p->cmb_opcje->currentText(), QStringLiteral("Kwota: ="));
        test::typeText(p->filtr_budzet, typed);
        QTest::keyClick(p->filtr_budzet, Qt::Key_Return);
        if (found.isEmpty()) {
            QCOMPARE(fx.messages.last().title, QStringLiteral("Błędna wartość..."));
            QCOMPARE(fx.messages.last().text,
                     QStringLiteral("Uruchomiono wyszukiwanie wdług kwoty! W pisz w polu liczbę całkowitą lub "
                                    "rzeczywistą"));
            // A refused value starts no search. The five lines from opening the page are still
            // there, which tells a refusal apart from a search that found nothing.
            QCOMPARE(ids(p->Lista_budzety).size(), 5); // the list as it was
        } else {
            QVERIFY(fx.messages.isEmpty());
            QCOMPARE(ids(p->Lista_budzety), found);
        }
    }

    // The phrase edits of the list and of the tree: shaded while typed in, the prompt only while
    // empty and left; a typed phrase stays across another window's activation and a move of the
    // focus, and the edit's text is never its prompt.
    void searchEditsKeepTheirPhrase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prompt");
        // The edits are looked up by object name, so one test body serves the page's edit and the
        // one beside the tree.
        QTest::newRow("the list's phrase edit") << "edt_tool_szukaj" << "Znajdź na liście...";
        QTest::newRow("the tree's search edit") << "tool_szukaj" << "Szukaj w drzewie...";
    }
    void searchEditsKeepTheirPhrase()
    {
        QFETCH(QString, name);
        QFETCH(QString, prompt);
        BudgetFixture fx;
        TForm1* w = nullptr;
        openList(fx, w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* edit = w->findChild<QLineEdit*>(name);
        QVERIFY(edit && edit->isVisible());
        // Taken before typing, as the colour the edit must return to once the focus has left it.
        const QColor normal = edit->palette().color(QPalette::Base);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->placeholderText(), prompt);
        test::typeText(edit, QStringLiteral("zak"));
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));
        QCOMPARE(edit->placeholderText(), QString());
        // Another program's window comes to the front and goes.
        QWidget other;
        other.show();
        // The test moves the activation itself and waits for it, both here and on the way back, so
        // it does not depend on how quickly the window system reacts.
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(edit->text(), QStringLiteral("zak"));
        QVERIFY(edit->hasFocus());
        // The focus moves on: the phrase stays, the edit has its colour back, no prompt over it.
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), QStringLiteral("zak"));
        QCOMPARE(edit->palette().color(QPalette::Base), normal);
        // Emptying the edit is half of the condition; the prompt is checked after Tab, when the
        // edit is both empty and left.
        test::typeText(edit, QString());
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->placeholderText(), prompt);
        test::saveGrab(w, QStringLiteral("lista_") + name);
    }

    // A phrase search ended either way, then a click on a row: the phrase edit is drawn with no shade
    // left on it, and only the row's list holds the focus.
    void noShadeStaysAfterAPhraseSearch_data()
    {
        QTest::addColumn<bool>("apply");
        QTest::newRow("Zastosuj") << true;
        QTest::newRow("Escape") << false;
    }
    void noShadeStaysAfterAPhraseSearch()
    {
        QFETCH(bool, apply);
        BudgetFixture fx;
        TForm1* w = nullptr;
        TA_Lista* p = openList(fx, w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QLineEdit* edit = p->edt_tool_szukaj;
        // Measured from what is drawn, not from the palette: a palette can be right again while
        // the edit still shows its old shade for want of a repaint.
        const QColor normal = test::drawnGround(edit);
        // If the ordinary ground were the shade itself, the last comparison of this test would
        // pass without proving anything.
        QVERIFY(normal != ui::infoBackground);
        test::typeText(edit, QStringLiteral("Zakup"));
        QCOMPARE(test::drawnGround(edit), ui::infoBackground);
        // The dialog is modal, so the Return below does not come back until this handler has
        // closed it. A failed QVERIFY in here leaves only the lambda, so the fixture's modals are
        // checked again after the key press.
        fx.modals.expect(QStringLiteral("TF_SearchLV"), [apply](QDialog* d) {
            auto* s = static_cast<listtools::TF_SearchLV*>(d);
            QVERIFY(QTest::qWaitForWindowActive(s));
            // The button named Anuluj changes its caption to "Zastosuj" once there is a result to
            // apply. Clicking it earlier would press it under its other caption, so the handler
            // waits up to five seconds.
            QVERIFY(QTest::qWaitFor([s] { return s->Anuluj->text() == QLatin1String("Zastosuj"); }, 5000));
            if (apply)
                QTest::mouseClick(s->Anuluj, Qt::LeftButton);
            else
                QTest::keyClick(s, Qt::Key_Escape);
        });
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(fx.modals.allUsed());
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'\n')));
        QTreeWidget* list = p->Lista_budzety;
        QVERIFY(list->topLevelItemCount() > 0);
        // The click makes the window the active one again, as the window system does.
        test::clickAt(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(test::drawnGround(edit), normal);
        QCOMPARE(edit->text(), QStringLiteral("Zakup"));
    }

    // One load as the user sees it: figures, colours, group headers and footers, the status.
    void theYearsLinesWithTheirFigures()
    {
        BudgetFixture fx;
        writeYear();
        TForm1* w = fx.start();
        // The data has lines of 2025 and 2026; the figures below hold for 2026 only, so the year
        // is checked first.
        QCOMPARE(w->context().rok(), QStringLiteral("2026"));
        w->action(QStringLiteral("Lista"))->trigger();
        TA_Lista* p = page(w);
        QCOMPARE(w->PC1()->currentWidget(), p);
        QCOMPARE(w->edt_nawigacja()->text(), QStringLiteral("Jesteś w: Lista budżetowa"));
        const QTreeWidget* list = p->Lista_budzety;
        QCOMPARE(ids(list), (QStringList{"10", "11", "12", "13", "14"}));
        const QStringList cells[] = {
            {"10", "3", g3, "3020", "Wydatki osobowe - ekwiwalent", "2", "100,00", "100,00 %", "0,00", "100,00"},
            {"11", "3", g3, "3110", "Świadczenia społeczne", "1", "50,50", "101,00 %", "-0,50", "50,00"},
            {"12", "4", g4, "4210", "Zakup materiałów - paliwo", "1", "50,00", "25,00 %", "150,00", "200,00"},
            {"13", "4", g4, "4300", "Łączność i usługi", "0", "0,00", "0,00 %", "0,00", "0,00"},
            {"14", "6", g6, "6060", "Lekki sprzęt", "0", "0,00", "0,00 %", "1 234 567,89", "1 234 567,89"},
        };
        const QColor colours[] = {QColor(0x80, 0, 0x80), QColor(0xFF, 0, 0), QColor(0, 0x80, 0), QColor(Qt::black),
                                  QColor(Qt::black)};
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 10; ++c)
                QCOMPARE(list->topLevelItem(r)->text(c), cells[r].at(c));
            QCOMPARE(list->topLevelItem(r)->foreground(9).color(), colours[r]);
        }
        // The totals cover all five lines: spent 100.00 + 50.50 + 50.00 = 200.50, planned 1 234
        // 917.89, and the balance is their difference, 1 234 717.39.
        QCOMPARE(p->Status_Budzet->text(),
                 QStringLiteral("Rok: [2026]  Wykonano: [200,50]   Saldo: [1 234 717,39]   Budżet: [1 234 917,89]"));
        // The last line computed is left for the statistics.
        QCOMPARE(w->context().global_saldo, qint64(123456789));

        // Headers on the first row of each group, footers on the last.
        const auto role = [list](int r, int rola) { return list->topLevelItem(r)->data(0, rola).toString(); };
        QCOMPARE(role(0, TListaBudzetowa::RolaNaglowek), QStringLiteral("3"));
        QCOMPARE(role(0, TListaBudzetowa::RolaPodtytul), g3);
        QCOMPARE(role(0, TListaBudzetowa::RolaStopka), QString());
        QCOMPARE(role(1, TListaBudzetowa::RolaNaglowek), QString());
        // The percentage is worked out from the group's sums: 150.50 / 150.00 = 100,33 %.
        // Averaging the lines' 100 % and 101 % would give 100,50 %.
        QCOMPARE(role(1, TListaBudzetowa::RolaStopka), QStringLiteral("Budżet: [150,00]  Wykonano: [100,33 %]"));
        QCOMPARE(role(2, TListaBudzetowa::RolaNaglowek), QStringLiteral("4"));
        QCOMPARE(role(3, TListaBudzetowa::RolaStopka), QStringLiteral("Budżet: [200,00]  Wykonano: [25,00 %]"));
        QCOMPARE(role(4, TListaBudzetowa::RolaNaglowek), QStringLiteral("6"));
        QCOMPARE(role(4, TListaBudzetowa::RolaStopka), QStringLiteral("Budżet: [1 234 567,89]  Wykonano: [0,00 %]"));
        // A row that opens a group is taller by its header.
        QVERIFY(list->visualItemRect(list->topLevelItem(0)).height() >
                list->visualItemRect(list->topLevelItem(1)).height() + 10);

        // Collapsing shows the headers alone; the export still gets every line.
        p->zwin_grupy->click();
        QCOMPARE(p->zwin_grupy->text(), QStringLiteral("Rozwiń"));
        QVERIFY(list->topLevelItem(1)->isHidden());
        QVERIFY(!list->topLevelItem(0)->isHidden());
        // -1 cannot be a row count, so a handler that never ran would fail the comparison with 5.
        // The dialog is rejected once its list and title have been read.
        int exported = -1;
        QString title;
        fx.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            auto* e = static_cast<listtools::TF_Export*>(d);
            exported = e->tmp_lista_export->topLevelItemCount();
            title = e->naglowek->text();
            d->reject();
        });
        p->Eksportuj->click();
        QCOMPARE(exported, 5);
        QCOMPARE(title, QStringLiteral("Budżet szczegóły: 2026"));
        p->zwin_grupy->click();
        QVERIFY(!list->topLevelItem(1)->isHidden());

        // Without groups: no headers, "Zwiń" out of reach; grouping back brings them.
        p->bez_grup->click();
        QCOMPARE(p->bez_grup->text(), QStringLiteral("Grupuj"));
        QVERIFY(!p->zwin_grupy->isEnabled());
        QCOMPARE(w->context().Ust(UstGrupowanie), 0);
        for (int r = 0; r < 5; ++r)
            QVERIFY(role(r, TListaBudzetowa::RolaNaglowek).isEmpty());
        // A refresh fills the list anew and must respect the switch; headers coming back here
        // would mean that loading ignores the setting.
        p->OdswiezClick();
        QCOMPARE(ids(list).size(), 5);
        QVERIFY(role(0, TListaBudzetowa::RolaNaglowek).isEmpty());
        p->bez_grup->click();
        QCOMPARE(p->bez_grup->text(), QStringLiteral("Bez grup"));
        QCOMPARE(role(1, TListaBudzetowa::RolaStopka), QStringLiteral("Budżet: [150,00]  Wykonano: [100,33 %]"));

        // Pictures are saved only when this variable names a folder; the check that the texts fit
        // runs either way.
        const QString shot = qEnvironmentVariable("VORN_SCREENSHOTS");
        w->showNormal();
        w->resize(1366, 768 - 28);
        QVERIFY2(test::fitProblems(w).isEmpty(), qPrintable(test::fitProblems(w).join(QLatin1Char('\n'))));
        if (!shot.isEmpty()) {
            p->Szukaj_toolClick();
            w->grab().save(shot + QStringLiteral("/budzet_lista.png"));
        }
    }

    // The line's id stays out of sight in its 1 px column once the list is filled, the group's id and
    // description stay hidden, and the other columns keep their widths.
    void theIdColumnStaysOutOfSight()
    {
        BudgetFixture fx;
        TForm1* w = nullptr;
        const TA_Lista* p = openList(fx, w);
        w->showNormal();
        w->resize(1366, 768 - 28);
        const QTreeWidget* list = p->Lista_budzety;
        QCOMPARE(list->topLevelItemCount(), 5);
        test::saveGrab(w, QStringLiteral("budzet_lista_kolumny"));
        QCOMPARE(list->header()->sectionSize(0), 1);
        QVERIFY(list->header()->isSectionHidden(1));
        QVERIFY(list->header()->isSectionHidden(2));
        // The two zeros are the hidden columns, since QHeaderView reports a hidden section's size
        // as 0.
        const QStringList problems = test::columnWidthProblems(list, {1, 0, 0, 70, 350, 45, 95, 100, 98, 100});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The search panel, its warnings and its titles; the letter column.
    void searchPanelAndLetters()
    {
        BudgetFixture fx;
        TForm1* w = nullptr;
        TA_Lista* p = openList(fx, w);
        const QTreeWidget* list = p->Lista_budzety;

        // Ctrl+S's command opens the panel on the default mode (subgroup code), its precision hidden.
        w->openWindow(names::Szukaj);
        QVERIFY(p->panelOtwarty());
        QVERIFY(p->Szukaj_tool->isChecked());
        QCOMPARE(p->cmb_szukaj->currentIndex(), 1);
        // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
        // merely because the window around it is not shown.
        QVERIFY(p->cmb_opcje->isHidden());

        // A letter in a code: warning, list unchanged.
        p->filtr_budzet->setText(QStringLiteral(" 42a "));
        p->Szukaj_panel->click();
        QCOMPARE(fx.messages.last().title, QStringLiteral("Błędna wartość..."));
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("Uruchomiono wyszukiwanie wdług grupy budżetowej! W pisz w polu liczbę całkowitą"));
        QCOMPARE(fx.messages.last().icon, QMessageBox::Warning);
        // The refused text stays in the edit for correcting, but without the blanks it was typed
        // with.
        QCOMPARE(p->filtr_budzet->text(), QStringLiteral("42a"));
        QCOMPARE(ids(list).size(), 5);
        // A code beyond its column is told too large, not "no whole number".
        p->filtr_budzet->setText(QStringLiteral("99999999999"));
        p->Szukaj_panel->click();
        QCOMPARE(fx.messages.last().title, QStringLiteral("Błędna wartość..."));
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("Wartość w polu [Kod - klasyfikacji Podgrupy] jest zbyt duża "
                                "(największa to 2\u00A0147\u00A0483\u00A0647)"));
        QCOMPARE(ids(list).size(), 5);

        p->filtr_budzet->setText(QStringLiteral("4210"));
        p->Szukaj_panel->click();
        QCOMPARE(ids(list), QStringList{"12"});
        QString title;
        // Opens the export wizard, notes its title and rejects it, so nothing is exported. The
        // title names the search behind the current list, which makes it a check on what the page
        // remembers of that search.
        const auto exportTitle = [&] {
            fx.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
                title = static_cast<listtools::TF_Export*>(d)->naglowek->text();
                d->reject();
            });
            p->EksportujClick();
            return title;
        };
        QCOMPARE(exportTitle(), QStringLiteral("Budżet szczegóły. Według kodu: 4210"));

        // Mode 2: four wildcard choices, the second selected; three letters at the start.
        p->cmb_szukaj->setCurrentIndex(2);
        // Changing the mode refills the precision choices: four for descriptions, five for
        // amounts. Their index is what the filter takes as its precision, so order matters as much
        // as number.
        QCOMPARE(p->cmb_opcje->count(), 4);
        QCOMPARE(p->cmb_opcje->currentIndex(), 1);
        QCOMPARE(p->cmb_opcje->itemText(3), QStringLiteral("Szukaj dokładnie tego co wpiszę"));
        p->filtr_budzet->setText(QStringLiteral("Zak"));
        p->Szukaj_panel->click();
        QCOMPARE(ids(list), QStringList{"12"});
        QCOMPARE(exportTitle(), QStringLiteral("Budżet szczegóły. Według opisu : Zak"));

        // Mode 3: a text that is no amount is refused; comparisons by value.
        p->cmb_szukaj->setCurrentIndex(3);
        QCOMPARE(p->cmb_opcje->count(), 5);
        p->filtr_budzet->setText(QStringLiteral("50 zł"));
        p->Szukaj_panel->click();
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("Uruchomiono wyszukiwanie wdług kwoty! W pisz w polu liczbę całkowitą lub rzeczywistą"));
        QCOMPARE(ids(list), QStringList{"12"});
        p->filtr_budzet->setText(QStringLiteral("50.00"));
        p->Szukaj_panel->click();
        QCOMPARE(ids(list), QStringList{"11"});
        // The fifth choice is ">". Above 99,99 lie 100.00, 200.00 and 1 234 567.89, while 50.00
        // and 0.00 stay out.
        p->cmb_opcje->setCurrentIndex(4);
        p->filtr_budzet->setText(QStringLiteral("99,99"));
        p->Szukaj_panel->click();
        QCOMPARE(ids(list), (QStringList{"10", "12", "14"}));
        QCOMPARE(exportTitle(), QStringLiteral("Budżet szczegóły. Według kwoty: 99,99"));
        QCOMPARE(p->Status_Budzet->text(),
                 QStringLiteral("Rok: [2026]  Wykonano: [150,00]   Saldo: [1 234 717,89]   Budżet: [1 234 867,89]"));

        // Mode 4: the register number; the wizard keeps its own title.
        p->cmb_szukaj->setCurrentIndex(4);
        p->filtr_budzet->setText(QStringLiteral("101"));
        p->Szukaj_panel->click();
        QCOMPARE(ids(list), QStringList{"10"});
        // Only entry 101 matched, yet the line shows both of its entries: the search chooses lines
        // and does not narrow their figures.
        QCOMPARE(row(list, QStringLiteral("10"))->text(5), QStringLiteral("2"));
        // title still held the amount search's text, so an empty result shows that the wizard did
        // open and came without a title from the page.
        QCOMPARE(exportTitle(), QString());

        // "Pokaż wszystkie...": the panel closes, everything is listed, the default mode comes back.
        p->cmb_szukaj->setCurrentIndex(5);
        // This choice does three things at once, and the way back to the default mode is the one
        // easily lost: without it the box would stay on this entry and choosing it again would do
        // nothing.
        QVERIFY(!p->panelOtwarty());
        QVERIFY(!p->Szukaj_tool->isChecked());
        QCOMPARE(ids(list).size(), 5);
        QCOMPARE(p->cmb_szukaj->currentIndex(), 1);

        // The legend opens the panel on its page; "Szukaj..." then turns to the search page.
        p->InfoClick();
        QVERIFY(p->panelOtwarty());
        // Search and legend share one panel as pages of a stack, so an open panel does not say
        // which of them is showing.
        QCOMPARE(p->Panel_szukaj->currentWidget(), p->Strona_legenda);
        p->Szukaj_toolClick();
        QCOMPARE(p->Panel_szukaj->currentWidget(), p->Strona_szukaj);
        p->Zamknij_szukaj->click();
        QVERIFY(!p->panelOtwarty());

        // Letters.
        const auto letter = [&](const QString& l) {
            // setCurrentItem only moves the selection, so the click handler is called separately.
            // value(0) gives nullptr for a letter that is missing, where first() would not be
            // allowed.
            p->Lista_alfabet->setCurrentItem(p->Lista_alfabet->findItems(l, Qt::MatchExactly).value(0));
            p->Lista_alfabetClick();
            return ids(list);
        };
        QCOMPARE(letter(QStringLiteral("Ł")), QStringList{"13"});
        // No description starts with Ż: a letter without lines empties the list and does not keep
        // the previous one.
        QCOMPARE(letter(QStringLiteral("Ż")), QStringList{});
        QCOMPARE(letter(QStringLiteral("All")).size(), 5);
        QCOMPARE(p->Lista_alfabet->count(), 30);
    }

    // The loop stops where the user stopped it; what came in stays, and the status covers it.
    void stopMidLoad()
    {
        BudgetFixture fx;
        writeYear();
        TForm1* w = fx.start();
        TA_Lista* p = page(w);
        QVERIFY(!w->action(QStringLiteral("STOP"))->isEnabled());
        bool enabledWhileLoading = false;
        // The progress bar's signal is the way into the middle of a load: the slot runs directly
        // inside setValue, while the loading loop waits for it. Value 3 belongs to the third line,
        // which is not in the list yet, so two rows remain.
        auto c = connect(w->Pasek(), &QProgressBar::valueChanged, w, [w, &enabledWhileLoading](int v) {
            if (v == 3) {
                enabledWhileLoading = w->action(QStringLiteral("STOP"))->isEnabled();
                w->action(QStringLiteral("STOP"))->trigger();
            }
        });
        p->OdswiezClick();
        // Disconnected before the second refresh, which would otherwise be stopped at its third
        // line as well.
        disconnect(c);
        QVERIFY(enabledWhileLoading);
        QCOMPARE(ids(p->Lista_budzety), (QStringList{"10", "11"}));
        // Totals of the two lines that came in: spent 100.00 + 50.50, planned 100.00 + 50.00,
        // balance -0,50.
        QCOMPARE(p->Status_Budzet->text(),
                 QStringLiteral("Rok: [2026]  Wykonano: [150,50]   Saldo: [-0,50]   Budżet: [150,00]"));
        QVERIFY(!w->action(QStringLiteral("STOP"))->isEnabled());
        QVERIFY(w->Pasek()->isHidden());
        // The next refresh clears the request.
        p->OdswiezClick();
        QCOMPARE(ids(p->Lista_budzety).size(), 5);
    }

    // A letter, F5 or "Pokaż wszystkie..." asked for while a load runs is not lost: it runs after it.
    void aLoadAskedForDuringALoadRunsAfterIt_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("letter Ł") << "letter" << QStringList{"13"};
        QTest::newRow("F5") << "F5" << QStringList{"10", "11", "12", "13", "14"};
        QTest::newRow("Pokaż wszystkie...") << "all" << QStringList{"10", "11", "12", "13", "14"};
    }
    void aLoadAskedForDuringALoadRunsAfterIt()
    {
        QFETCH(QString, asked);
        QFETCH(QStringList, after);
        BudgetFixture fx;
        writeYear();
        TForm1* w = fx.start();
        TA_Lista* p = page(w);
        // The first load: lines whose description starts with "Z" (one line).
        w->action(QStringLiteral("Lista"))->trigger();
        p->Odswiez_Liste_budzetowa(QStringLiteral("FILTR_Z"));
        // Confirms that the filter gives one line. The load below then reports progress for that
        // line alone, and the request arrives at value 1.
        QCOMPARE(ids(p->Lista_budzety), QStringList{"12"});
        bool once = false;
        auto c = connect(w->Pasek(), &QProgressBar::valueChanged, w, [&](int v) {
            // The load that was asked for reports value 1 too. Without the flag it would ask for
            // yet another one, and so on without end.
            if (v != 1 || once)
                return;
            once = true;
            askForALoad(p, asked);
        });
        // A search for line 12's description starts the load the request arrives in.
        p->Odswiez_Liste_budzetowa(QStringLiteral("FILTR_Z"));
        disconnect(c);
        QVERIFY(once);
        QCOMPARE(ids(p->Lista_budzety), after);
        // Bar and STOP must be at rest after the second load as well, not only after the one that
        // was interrupted.
        QVERIFY(w->Pasek()->isHidden());
        QVERIFY(!w->action(QStringLiteral("STOP"))->isEnabled());
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'|')));
    }

    // A load asked for during a load and then "STOP!": the stop wins, the rows in by then stay; a
    // letter afterwards loads again.
    void aStopDropsTheLoadAskedFor_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::newRow("letter Ł") << "letter";
        QTest::newRow("F5") << "F5";
        QTest::newRow("Pokaż wszystkie...") << "all";
    }
    void aStopDropsTheLoadAskedFor()
    {
        QFETCH(QString, asked);
        BudgetFixture fx;
        writeYear();
        TForm1* w = fx.start();
        TA_Lista* p = page(w);
        w->action(QStringLiteral("Lista"))->trigger();
        QCOMPARE(ids(p->Lista_budzety).size(), 5);
        auto c = connect(w->Pasek(), &QProgressBar::valueChanged, w, [&](int v) {
            if (v == 2)
                askForALoad(p, asked);
            else if (v == 3)
                w->action(QStringLiteral("STOP"))->trigger();
        });
        p->OdswiezClick();
        disconnect(c);
        QCOMPARE(ids(p->Lista_budzety), (QStringList{"10", "11"}));
        QVERIFY(w->Pasek()->isHidden());
        QVERIFY(!w->action(QStringLiteral("STOP"))->isEnabled());
        // The stop must not outlive the load it ended: a request made afterwards runs in full.
        askForALoad(p, QStringLiteral("letter"));
        QCOMPARE(ids(p->Lista_budzety), QStringList{"13"});
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'|')));
    }

    // The "Grupa" cell carries the subgroup picture and the rows are drawn on grid lines.
    void theGroupCellsPictureAndTheGridLines()
    {
        BudgetFixture fx;
        TForm1* w = nullptr;
        TA_Lista* p = openList(fx, w);
        TListaBudzetowa* list = p->Lista_budzety;
        // Built from the theme with the style's closed folder as the fallback, so the expectation
        // holds on desktops with and without an icon theme.
        const QIcon expected =
            QIcon::fromTheme(QStringLiteral("folder"), list->style()->standardIcon(QStyle::SP_DirClosedIcon));
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            // QIcon has no comparison of its own, so both are drawn at 16 pixels and the images
            // compared. The picture belongs in column 3, since columns 1 and 2 are hidden.
            QCOMPARE(list->topLevelItem(r)->icon(3).pixmap(16).toImage(), expected.pixmap(16).toImage());
            QVERIFY(list->topLevelItem(r)->icon(0).isNull());
        }
        w->showNormal();
        w->resize(1366, 740);
        QTest::qWait(50);
        const QImage shot = list->viewport()->grab().toImage();
        const QColor grid = ui::gridLineColour;
        // The right edge of the "Poz." column, in the middle of the second row's cells.
        const QRect row = list->visualItemRect(list->topLevelItem(1));
        // Where the column starts plus its width, less one, is its last pixel column, where the
        // vertical line is drawn.
        const int x = list->header()->sectionViewportPosition(5) + list->header()->sectionSize(5) - 1;
        // The second row opens no group, so no header lies above its cells and three pixels down
        // is already inside them. In the first row the same offset would hit the group header.
        const int y = row.top() + 3;
        // Positions are in logical pixels but the grabbed image is in device pixels; at a ratio of
        // 2, x = 100 is read at 200. rgb() leaves out differences in how the two colours are
        // stored.
        QCOMPARE(shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio()).rgb(), grid.rgb());
        if (const QString dir = qEnvironmentVariable("VORN_SCREENSHOTS"); !dir.isEmpty())
            w->grab().save(dir + QStringLiteral("/budzet_lista_siatka.png"));
    }

    // "Bez grup" holds for this run only: a later "Zapisz" of the settings that changes nothing leaves
    // the file's grouping as it was, and the dialog shows the value chosen.
    void theGroupingSwitchIsNotStoredBySettings()
    {
        BudgetFixture fx;
        TForm1* w = nullptr;
        TA_Lista* p = openList(fx, w);
        const QString file = fx.folder.file(settingsFileName);
        // The file is read in a lambda so that the handle is closed before the settings dialog
        // writes to it. A file that cannot be opened gives empty bytes, which the next check
        // catches.
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Grouping is the third line of the file, and lines end in CR LF, so the CR stays after
        // splitting at LF. A starting value of 1 is needed: only then does the switch to 0 differ
        // from the file.
        QCOMPARE(before.split('\n').value(2), QByteArray("1\r"));
        QTest::mouseClick(p->bez_grup, Qt::LeftButton);
        QCOMPARE(w->context().Ust(UstGrupowanie), 0);
        bool shownTicked = false;
        fx.modals.expect(QStringLiteral("TF_Ustawienia"), [&](QDialog* d) {
            // The box must show the stored 1 although the running window is at 0. Had it taken the
            // window's value, "Zapisz" would write the temporary switch into the file.
            shownTicked = d->findChild<QCheckBox*>(QStringLiteral("ch_grupuj"))->isChecked();
            d->findChild<QPushButton*>(QStringLiteral("Zapisz"))->click();
        });
        w->action(QStringLiteral("Ustawienia_aplikacji"))->trigger();
        QVERIFY(fx.modals.allUsed());
        QVERIFY(shownTicked);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole file is compared byte for byte, so a change to any other setting or to the
        // line ends would fail as well.
        QCOMPARE(f.readAll(), before);
        // The window follows the settings now in force.
        QCOMPARE(w->context().Ust(UstGrupowanie), 1);
        QCOMPARE(p->bez_grup->text(), QStringLiteral("Bez grup"));
        QVERIFY(p->zwin_grupy->isEnabled());
    }

    // Header clicks sort by value, first ascending; the phrase search thins the list and the status
    // follows it.
    void sortingAndPhraseSearch()
    {
        BudgetFixture fx;
        TForm1* w = nullptr;
        TA_Lista* p = openList(fx, w);
        const QTreeWidget* list = p->Lista_budzety;
        // Grouping is switched off first, so that the sort runs over the whole list and not within
        // each group.
        p->bez_grup->click();
        p->kolumnaClick(8);
        // By text "1 234 567,89" would come before "150,00"; by value it is last. The second click
        // on the same column turns the order round.
        QCOMPARE(column(list, 8), (QStringList{"-0,50", "0,00", "0,00", "150,00", "1 234 567,89"}));
        p->kolumnaClick(8);
        QCOMPARE(column(list, 8), (QStringList{"1 234 567,89", "150,00", "0,00", "0,00", "-0,50"}));
        p->kolumnaClick(7);
        // A column not sorted before starts ascending again. As text "100,00 %" would stand before
        // "25,00 %".
        QCOMPARE(column(list, 7), (QStringList{"0,00 %", "0,00 %", "25,00 %", "100,00 %", "101,00 %"}));
        // With groups the order stays within each group.
        p->bez_grup->click();
        p->kolumnaClick(9); // descending, each group on its own
        QCOMPARE(ids(list), (QStringList{"10", "11", "12", "13", "14"}));
        QCOMPARE(list->topLevelItem(0)->data(0, TListaBudzetowa::RolaNaglowek).toString(), QStringLiteral("3"));

        fx.modals.expect(QStringLiteral("TF_SearchLV"), [](QDialog* d) {
            auto* s = static_cast<listtools::TF_SearchLV*>(d);
            QVERIFY(QTest::qWaitFor([s] { return s->Lista->topLevelItemCount() > 0; }, 5000));
            for (int i = 0; i < s->Lista->topLevelItemCount(); ++i)
                if (s->Lista->topLevelItem(i)->text(0) == QLatin1String("4"))
                    s->Lista->setCurrentItem(s->Lista->topLevelItem(i));
            s->Anuluj->click();
        });
        p->edt_tool_szukaj->setText(QStringLiteral("zakup"));
        QTest::keyClick(p->edt_tool_szukaj, Qt::Key_Return);
        QVERIFY(fx.modals.allUsed());
        QCOMPARE(ids(list), QStringList{"12"});
        QCOMPARE(p->Status_Budzet->text(),
                 QStringLiteral("Rok: [2026]  Wykonano: [50,00]   Saldo: [150,00]   Budżet: [200,00]"));
        // The one line left is both first and last of its group, so it must carry the header and
        // the footer. Both are worked out again from the thinned list.
        QCOMPARE(list->topLevelItem(0)->data(0, TListaBudzetowa::RolaNaglowek).toString(), QStringLiteral("4"));
        QCOMPARE(list->topLevelItem(0)->data(0, TListaBudzetowa::RolaStopka).toString(),
                 QStringLiteral("Budżet: [200,00]  Wykonano: [25,00 %]"));
    }

    // The buttons inside the page's two edits, left to right, with their hints; a click on the right
    // one empties its edit.
    void theEditButtonsAndTheirHints_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("phrase edit of the toolbar") << "edt_tool_szukaj" << QStringList{"Czyść edytor"};
        QTest::newRow("value edit of the search panel") << "filtr_budzet" << QStringList{"Szukaj...", "Czyść pole"};
    }
    void theEditButtonsAndTheirHints()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, hints);
        BudgetFixture fx;
        TForm1* w = nullptr;
        TA_Lista* p = openList(fx, w);
        w->openWindow(names::Szukaj);
        auto* e = p->findChild<QLineEdit*>(edit);
        QVERIFY(e && e->isVisible());
        e->setText(QStringLiteral("zakup")); // the toolkit's clear button shows once there is a text
        QList<QToolButton*> buttons;
        // The clear button does not have to be visible at the moment the text is set, so the
        // buttons are collected again until the expected number shows, for at most two seconds.
        QVERIFY(QTest::qWaitFor([&] {
            buttons.clear();
            for (QToolButton* b : e->findChildren<QToolButton*>())
                if (b->isVisible())
                    buttons << b;
            return buttons.size() == hints.size();
        }, 2000));
        // findChildren follows the object tree, not the places on screen, so the buttons are
        // sorted by x before their hints are compared.
        std::sort(buttons.begin(), buttons.end(), [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
        QStringList shown;
        for (QToolButton* b : buttons)
            shown << b->toolTip();
        QCOMPARE(shown, hints);
        QVERIFY(buttons.last()->x() > e->width() / 2);
        QTest::mouseClick(buttons.last(), Qt::LeftButton);
        QVERIFY(e->text().isEmpty());
    }

    // "Nowa" and "Szczegóły" hand the selected line to the entry windows; without a year they refuse.
    void newEntryAndDetails()
    {
        BudgetFixture fx;
        writeYear();
        QStringList nowe;
        QList<SzczegolyPozycji> szczegoly;
        // Recorders take the place of the two entry windows. They keep what the page hands over,
        // so the test can check the arguments without opening a window.
        registry().offer<NowyWpis>(names::Nowy_wpis, std::function<NowyWpis>([&](BudgetContext&, QWidget*,
                                                                                  const QString& g) { nowe << g; }));
        registry().offer<Szczegoly>(names::Szczegoly_pozycji,
                                    std::function<Szczegoly>([&](BudgetContext&, QWidget*,
                                                                 const SzczegolyPozycji& s) { szczegoly << s; }));
        // The registry outlives this test and the recorders refer to its local lists. They must be
        // gone on every way out, or a later command would write into lists that no longer exist;
        // register_plans then puts back what initTestCase had registered.
        const auto cleanup = qScopeGuard([] {
            registry().clear();
            register_plans();
        });
        TForm1* w = fx.start();
        TA_Lista* p = page(w);
        w->action(QStringLiteral("Lista"))->trigger();
        QTreeWidget* list = p->Lista_budzety;

        // No line is selected yet, so the entry window gets an empty group and not one picked by
        // guess.
        QTest::keyClick(list, Qt::Key_F2);
        QCOMPARE(nowe, QStringList{QString()});
        list->setCurrentItem(row(list, QStringLiteral("14")));
        p->Nowa->click();
        QCOMPARE(nowe.last(), QStringLiteral("6 - ") + g6);
        // A line without entries opens a new entry for its group.
        list->setCurrentItem(row(list, QStringLiteral("13")));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(nowe.last(), QStringLiteral("4 - ") + g4);
        QVERIFY(szczegoly.isEmpty());
        list->setCurrentItem(row(list, QStringLiteral("12")));
        p->Szczegoly->click();
        QCOMPARE(szczegoly.size(), 1);
        QCOMPARE(szczegoly.at(0).Grupa, 4);
        QCOMPARE(szczegoly.at(0).PGrupa, 4210);
        QCOMPARE(szczegoly.at(0).caption, QStringLiteral("Szczegóły: 4 - 4210: Zakup materiałów - paliwo"));
        QCOMPARE(szczegoly.at(0).Panel_Grupa, QStringLiteral("4 - ") + g4);
        QCOMPARE(szczegoly.at(0).Panel_PGrupa, QStringLiteral("4210 - Zakup materiałów - paliwo"));

        // An account without a plan: every command answers that there is no budget.
        clearBudget();
        // A second window is started because the first already holds the year it found. Its page
        // is a new object, so p is looked up again.
        w = fx.start();
        p = page(w);
        fx.messages.clear();
        w->action(QStringLiteral("Lista"))->trigger();
        p->NowaClick();
        p->SzczegolyClick();
        p->OdswiezClick();
        w->openWindow(names::Szukaj);
        // Five commands give five messages, in the order of the calls above. The refresh and the
        // details say "na rok...", the others "na dany rok", so a change of order shows here too.
        QCOMPARE(fx.messages.texts(),
                 (QStringList{"Brak aktywnego budżetu na dany rok", "Brak aktywnego budżetu na dany rok",
                              "Brak aktywnego budżetu na rok...", "Brak aktywnego budżetu na rok...",
                              "Brak aktywnego budżetu na dany rok"}));
        QCOMPARE(fx.messages.last().title, QStringLiteral("Brak budżetu..."));
        QCOMPARE(nowe.size(), 3);
        QCOMPARE(w->PC1()->currentIndex(), int(Strona::A_Pocz));
        fx.messages.clear();
        p->EksportujClick();
        QCOMPARE(fx.messages.last().text, QStringLiteral("Nie mam czego drukować - eksportować. Lista jest pusta"));
    }

    // Asks the database how it would run the list's queries and the two group totals, and expects
    // the named indexes. The tables have to be well filled for this, because on a handful of rows
    // the optimiser may prefer reading a whole table.
    void theListsStatementsUseTheirIndexes()
    {
        BudgetFixture fx;
        clearBudget();
        QSqlDatabase db = adm();
        // Many accounts and years: 3,000 lines and 30,000 entries.
        sql::execute(db, QStringLiteral("INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Grupa, PGrupa, Opis_PGrupa, "
                                        "Kwota) SELECT seq, 100 + seq % 50, 2000 + seq % 20, 3 + seq % 3, seq, "
                                        "CONCAT('Opis ', seq), 100 FROM seq_1_to_3000"));
        // Account and year are computed from 1 + seq % 3000, the id of the entry's own line, so
        // entries and lines agree. Each line gets ten entries.
        sql::execute(db, QStringLiteral("INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, "
                                        "Rok_budzet, Brutto) SELECT seq, 1 + seq % 3000, seq, 100 + (1 + seq % 3000) % 50, "
                                        "3, 1, 2000 + (1 + seq % 3000) % 20, 1 FROM seq_1_to_30000"));
        // Refreshes the table statistics after the bulk insert; the optimiser chooses indexes by
        // them, and outdated ones could make the result vary between runs.
        sql::execute(db, QStringLiteral("ANALYZE TABLE Budzet_Firmy, Budzet_szcz"));
        FiltrListy nr;
        nr.rodzaj = FiltrListy::Rodzaj::Szukaj;
        nr.tryb = 4;
        nr.wartosc = QStringLiteral("77");
        const QStringList keysAll = test::explainKeys(db, zapytanieListy(101, 2001, FiltrListy()).sql,
                                                      {{QStringLiteral(":h"), 101}, {QStringLiteral(":r"), 2001}});
        const QStringList keysNr =
            test::explainKeys(db, zapytanieListy(101, 2001, nr).sql,
                              {{QStringLiteral(":h"), 101}, {QStringLiteral(":r"), 2001}, {QStringLiteral(":v"), 77}});
        // The full list and the search by register number must both find the lines by account and
        // year, and the entries by their line.
        for (const QStringList& keys : {keysAll, keysNr}) {
            QVERIFY2(keys.contains(QStringLiteral("ix_budzet_firmy_head_rok_kody")), qPrintable(keys.join(',')));
            QVERIFY2(keys.contains(QStringLiteral("ix_budzet_szcz_id_b")), qPrintable(keys.join(',')));
            // An empty key stands for a table read without an index, so no table in the query may
            // have one.
            QVERIFY2(!keys.contains(QString()), qPrintable(keys.join(',')));
        }
        QCOMPARE(test::explainKeys(db, QString::fromLatin1(statements::figuryGrupPlan),
                                   {{QStringLiteral(":h"), 101}, {QStringLiteral(":r"), 2001}}),
                 QStringList{"ix_budzet_firmy_head_rok_kody"});
        // The spent totals are read from the entries directly by account and year, hence the
        // entries' own index and not the one on the line id.
        QCOMPARE(test::explainKeys(db, QString::fromLatin1(statements::figuryGrupWykonanie),
                                   {{QStringLiteral(":h"), 101}, {QStringLiteral(":r"), 2001}}),
                 QStringList{"ix_budzet_szcz_head_rok_kody"});
    }
};

QTEST_MAIN(TstBudgetList)
#include "tst_budget_list.moc"
