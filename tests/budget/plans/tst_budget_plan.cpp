// The plan wizard: the year's checks, the amounts and their sums, the summary's refusals, a new plan
// saved whole or not at all, and the edit of a stored plan by group code.
#include "budget/core/A_Pocz.h"
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/core/registry.h"
#include "budget/plans/Frm_Nowy_budzet.h"
#include "budget/plans/plan.h"
#include "budget/plans/register_plans.h"
#include "platform/sql/query.h"
#include "platform/ui/messages.h"
#include "tests/budget/core/fixture.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/msgbox.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QScopeGuard>
#include <QDir>
#include <QApplication>
#include <QtTest>
#include <algorithm>

using namespace vorn;
using namespace vorn::budget;
using namespace vorn::test::budzet;

namespace {

// The tests read and prepare tables through this admin connection, while the wizard works through
// the context's Polacz(). A check made here therefore looks at what the save left in the database,
// not at what the widgets show.
QSqlDatabase adm()
{
    return test::ScratchDatabase::instance().admin();
}

// The condition is pasted into the statement as it stands, so it must come from the tests' own
// text; values that need binding go into the second argument. COUNT(*) yields a row even when
// nothing matches, so an empty result is a plain 0.
int count(const QString& where, sql::Bindings values = {})
{
    return sql::scalar(adm(), QStringLiteral("SELECT COUNT(*) FROM Budzet_Firmy WHERE ") + where, values).toInt();
}

// A context as the main window leaves it: account 7, the dictionary's groups.
struct Kontekst
{
    // The groups and years are read once, in the constructor. A test that changes the dictionary
    // or the stored plans must do so before it creates a Kontekst, or the wizard starts from the
    // older lists.
    BudgetContext ctx{nullptr, QStringLiteral("fx_plan")};
    QComboBox cmb_rok;
    Kontekst()
    {
        ctx.Head_ID = QString::number(headId);
        QStringList groups;
        for (const Grupa& g : czytajGrupy(ctx.Polacz()))
            groups << grupaText(g);
        ctx.setLista(Lista::Grupy, groups);
        cmb_rok.addItems(czytajLata(ctx.Polacz(), headId));
        // The last year in the list becomes the active one. With no stored plans count() - 1 is
        // -1, which Qt takes as no selection, so the context's year is then an empty text.
        cmb_rok.setCurrentIndex(cmb_rok.count() - 1);
        ctx.setRok(cmb_rok.currentText());
    }
};

// Writes straight into the value cell without opening an editor, which is enough where a test is
// about sums, the summary or saving. Panels count from 1, rows from 0, and the row must already
// exist because item() gives null for a missing one.
void setAmount(TF_Nowy_budzet& w, int k, int row, const QString& value)
{
    w.lista(k)->item(row, 1)->setText(value);
}

// Finds the row by the code in its key, compared as a number, so a test does not depend on where
// the dictionary places a line. A code that is not listed gives -1, which callers pass on
// unchecked; ask only for codes the panel shows.
int rowOf(const QTableWidget* list, const QString& code)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (rozdzielKlucz(list->item(r, 0)->text()).kod == code.toInt())
            return r;
    return -1;
}

// Types an amount into a value cell as the clerk does: a double click opens its editor, the text
// replaces what it held, Return takes it.
void typeAmount(TF_Nowy_budzet& w, int k, int row, const QString& value)
{
    QTableWidget* list = w.lista(k);
    QTableWidgetItem* cell = list->item(row, 1);
    // The cell must be scrolled into view before its rectangle is taken, since visualItemRect()
    // answers in viewport coordinates and a click outside the viewport would not reach the cell.
    // For the same reason the double click goes to the viewport and not to the table.
    list->scrollToItem(cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(cell).center());
    QLineEdit* editor = nullptr;
    // The item view creates its editor as a child of the viewport in response to the double click.
    // Waiting until it is visible keeps the following keys from being sent before it can take
    // them.
    QVERIFY(QTest::qWaitFor([&] {
        editor = list->viewport()->findChild<QLineEdit*>();
        return editor && editor->isVisible();
    }));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, value);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once the event loop runs.
    QVERIFY(QTest::qWaitFor([&] { return cell->text() == value; }));
}

// Sends a mouse click to the middle of the button, so the button's enabled state and its signal
// connection take part. Tests that call DalejClick() or ZapiszClick() directly skip both.
void press(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Makes the database refuse chosen rows, to simulate a save that breaks off midway. The event is
// INSERT or UPDATE and the condition may use NEW; for a matching row SIGNAL raises an error before
// the row is written, and its text comes back in the wizard's message.
void trigger(const QString& name, const QString& event, const QString& condition)
{
    // A trigger left by an interrupted run would make CREATE TRIGGER fail, so any trigger of that
    // name goes first.
    sql::execute(adm(), QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
    sql::execute(adm(), QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON Budzet_Firmy FOR EACH ROW BEGIN IF %3 THEN "
                                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'awaria zapisu'; END IF; END")
                            .arg(name, event, condition));
}

} // namespace

// The first tests call the plan's plain functions and need no database. The later ones begin with
// a BudgetFixture, declared before the context and the wizard, so that C++ destroys it after them.
// A slot ending in _data supplies the rows for the slot of the same name without that ending.
class TstBudgetPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // QtTest runs this slot once, before the others. The default locale applies to QLocale
        // objects made afterwards, so it has to be set before a wizard is built; the expected
        // texts, such as 113,00, rely on the Polish decimal comma.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        register_plans();
    }

    void keysSplitAtTheFirstSeparator_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("opis");
        QTest::newRow("plain") << "4210 - Zakup materiałów" << true << 4210 << "Zakup materiałów";
        // Only the first blank-hyphen-blank divides the key: 3030 becomes the code and the two
        // later separators stay in the description. Splitting at every separator, or at the last,
        // would cut the description stored with the plan.
        QTest::newRow("hyphens inside kept")
            << "3030 - Różne wydatki - ekwiwalent - akcje" << true << 3030 << "Różne wydatki - ekwiwalent - akcje";
        QTest::newRow("a hyphen without blanks") << "6 - Wydatki majątkowe-inwestycje" << true << 6
                                                 << "Wydatki majątkowe-inwestycje";
        // A key with nothing before the separator is not ok and has code 0, yet its description is
        // still returned. An empty key gives false, 0 and an empty text.
        QTest::newRow("no code") << " - Opis" << false << 0 << "Opis";
        QTest::newRow("empty") << "" << false << 0 << "";
    }
    void keysSplitAtTheFirstSeparator()
    {
        QFETCH(QString, key);
        QFETCH(bool, ok);
        QFETCH(int, kod);
        QFETCH(QString, opis);
        // The code and description are compared for refused keys too, so callers can count on code
        // 0 whenever the key has no number.
        const Klucz k = rozdzielKlucz(key);
        QCOMPARE(k.ok, ok);
        QCOMPARE(k.kod, kod);
        QCOMPARE(k.opis, opis);
    }

    // Amounts are whole hundredths in a qint64, so no binary fraction enters the sums: " 12,50 "
    // becomes 1250, and "1 234 567,8" becomes 123456780 because a missing second decimal counts as
    // zero.
    void amountsAsThePlanTakesThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("grosze");
        QTest::newRow("whole") << "1500" << true << qint64(150000);
        QTest::newRow("comma") << " 12,50 " << true << qint64(1250);
        QTest::newRow("blanks between groups") << "1 234 567,8" << true << qint64(123456780);
        QTest::newRow("zero") << "0" << true << qint64(0);
        // Half a hundredth rounds up: 0,005 is 0.5 of a grosz and becomes 1. The limit further
        // down is therefore tested on the rounded value, not on the typed one.
        QTest::newRow("third decimal rounds") << "0,005" << true << qint64(1);
        QTest::newRow("point refused") << "12.50" << false << qint64(0);
        // An emptied cell is refused and not read as zero, so a line that is to cost nothing needs
        // an explicit 0.
        QTest::newRow("emptied refused") << "" << false << qint64(0);
        QTest::newRow("blank refused") << "   " << false << qint64(0);
        QTest::newRow("letters") << "12zł" << false << qint64(0);
        QTest::newRow("separator alone") << "12," << false << qint64(0);
        QTest::newRow("beyond the column") << "1234567890123" << false << qint64(0);
        // The largest accepted amount has twelve digits before the comma, which makes
        // 99999999999999 hundredths. The next row's 999999999999,995 rounds to 100000000000000,
        // one hundredth above it, and is refused; the negative limit mirrors this.
        QTest::newRow("the column's largest") << "999 999 999 999,99" << true << qint64(99999999999999);
        QTest::newRow("rounded past the column") << "999999999999,995" << false << qint64(0);
        QTest::newRow("rounded past the column, negative") << "-999999999999,995" << false << qint64(0);
    }
    void amountsAsThePlanTakesThem()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, grosze);
        const std::optional<qint64> k = kwotaPlanu(text, QLatin1Char(','));
        QCOMPARE(k.has_value(), valid);
        // The optional holds nothing for a refused text, so its value may be read only in the
        // valid case.
        if (valid)
            QCOMPARE(*k, grosze);
    }

    void sumsYearsAndEditTexts()
    {
        // While typing, a point counts as the separator; what is no amount counts nothing.
        QCOMPARE(sumaPanelu({"12.50", "100", "", "x", "0,5"}, QLatin1Char(',')), qint64(11300));
        // The caption takes the sum in hundredths and shows two decimals in every case, so 11300
        // reads 113,00. The line above reaches 11300 from 12,50, 100 and 0,50, with the empty text
        // and "x" adding nothing.
        QCOMPARE(podpisPanelu("4 - Wydatki", 11300), QStringLiteral("4 - Wydatki   - [Suma: 113,00]"));
        // The text offered for editing drops trailing zeros: 60000 gives 600 and 1250 gives 12,5.
        // It has no group blanks, and a negative amount below one keeps its sign, so -5 gives
        // -0,05.
        QCOMPARE(kwotaEdycji(60000, QLatin1Char(',')), QStringLiteral("600"));
        QCOMPARE(kwotaEdycji(1250, QLatin1Char(',')), QStringLiteral("12,5"));
        QCOMPARE(kwotaEdycji(123456789, QLatin1Char(',')), QStringLiteral("1234567,89"));
        QCOMPARE(kwotaEdycji(-5, QLatin1Char(',')), QStringLiteral("-0,05"));
        // The proposal follows the newest stored plan, not the calendar: 2017 and 2018 give 2019
        // although the date says 2026. The date's year is used only when the list is empty.
        QCOMPARE(proponowanyRok({"2017", "2018"}, QDate(2026, 6, 15)), QStringLiteral("2019"));
        QCOMPARE(proponowanyRok({}, QDate(2026, 6, 15)), QStringLiteral("2026"));
        // The second argument tells a new plan from an edit. With true a year already in the list
        // is a duplicate; with false the same year and list give Brak, since an edit works on a
        // year that is stored.
        QCOMPARE(sprawdzRok(" ", true, {}), BladRoku::Pusty);
        QCOMPARE(sprawdzRok("201", true, {}), BladRoku::Dlugosc);
        QCOMPARE(sprawdzRok("2018", true, {"2017", "2018"}), BladRoku::Duplikat);
        QCOMPARE(sprawdzRok("2018", false, {"2017", "2018"}), BladRoku::Brak);
    }

    // The main window's command opens the wizard on the year page with the next year proposed.
    void theMainWindowOpensTheWizard()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        QString proposed;
        QString caption;
        // The handler is set up before the command because the wizard runs modally inside
        // trigger(), which does not return until the dialog closes. It copies the year and caption
        // into locals, so they can be compared after the dialog has ended.
        fx.modals.expect(QStringLiteral("TF_Nowy_budzet"), [&](QDialog* d) {
            auto* wizard = static_cast<TF_Nowy_budzet*>(d);
            proposed = wizard->rok->text();
            caption = wizard->windowTitle();
            const QString shot = qEnvironmentVariable("VORN_SCREENSHOTS");
            // The dialog is put into its normal state before it is resized, so that the size
            // applies, and moved to the amounts page, so that the fit check measures the lists and
            // not just the year field.
            wizard->showNormal();
            wizard->resize(1366, 740);
            wizard->DalejClick();
            if (!shot.isEmpty())
                wizard->grab().save(shot + QStringLiteral("/budzet_kreator.png"));
            const QStringList problems = test::fitProblems(wizard);
            if (!problems.isEmpty())
                qWarning() << problems;
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            d->reject();
        });
        w->action(QStringLiteral("Nowy"))->trigger();
        // Without this check a command that opened nothing would show up only as an empty year
        // below, which says less about the cause.
        QVERIFY(fx.modals.allUsed());
        QCOMPARE(proposed, QStringLiteral("2019"));
        QCOMPARE(caption, QStringLiteral("Planowanie nowego budżetu na rok: [2019]"));
        // Going to the amounts page and then rejecting the dialog must write no line for the
        // proposed year.
        QCOMPARE(count(QStringLiteral("Head_ID = 7 AND Rok_budzet = 2019")), 0);
    }

    // After a plan saved in the wizard the years are read again: a new newest year becomes the active
    // one, the start page and the list follow it; a year chosen by hand stays when the plan is older.
    void aSavedNewPlanBecomesTheActiveYear_data()
    {
        // With withPlans false the stored plans are cleared and there is no year to choose, hence
        // the empty text. The start page's sum tells which year it follows: 100,00 is the plan
        // typed in the test, while 500,00 belongs to 2017 and shows that the page stayed there.
        QTest::addColumn<bool>("withPlans");
        QTest::addColumn<QString>("chosen"); // the year the clerk picks before the wizard
        QTest::addColumn<QString>("year");   // the new plan's year
        QTest::addColumn<QString>("active");
        QTest::addColumn<QStringList>("years");
        QTest::addColumn<QString>("plan"); // the start page's sum
        QTest::newRow("first plan of the account") << false << "" << "2026" << "2026" << QStringList{"2026"}
                                                   << "100,00 (100,00%)";
        QTest::newRow("newer than all") << true << "2017" << "2019" << "2019"
                                        << QStringList{"2017", "2018", "2019"} << "100,00 (100,00%)";
        QTest::newRow("older, the chosen year stays") << true << "2017" << "2016" << "2017"
                                                      << QStringList{"2016", "2017", "2018"} << "500,00 (100,00%)";
    }
    void aSavedNewPlanBecomesTheActiveYear()
    {
        QFETCH(bool, withPlans);
        QFETCH(QString, chosen);
        QFETCH(QString, year);
        QFETCH(QString, active);
        QFETCH(QStringList, years);
        QFETCH(QString, plan);
        BudgetFixture fx;
        // The plans are cleared before the main window starts, because the test expects the window
        // to come up without an active year.
        if (!withPlans)
            clearBudget();
        TForm1* w = fx.start();
        if (!chosen.isEmpty())
            w->cmb_rok()->setCurrentText(chosen);
        QCOMPARE(w->context().rok(), withPlans ? chosen : QString());
        // The three pages are passed in order: the year, one amount of 100 in the first line of
        // the first panel, then the summary and the save. The other lines keep the zero they start
        // with, so the whole plan comes to 100,00.
        fx.modals.expect(QStringLiteral("TF_Nowy_budzet"), [&](QDialog* d) {
            auto* wizard = static_cast<TF_Nowy_budzet*>(d);
            wizard->rok->setText(year);
            wizard->DalejClick();
            setAmount(*wizard, 1, 0, QStringLiteral("100"));
            wizard->DalejClick();
            wizard->ZapiszClick();
        });
        w->action(QStringLiteral("Nowy"))->trigger();
        QVERIFY(fx.modals.allUsed());
        // An unexpected message would mean that the year or the save was refused; the texts are
        // joined into the failure so its reason can be read.
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'|')));
        QStringList shown;
        for (int i = 0; i < w->cmb_rok()->count(); ++i)
            shown << w->cmb_rok()->itemText(i);
        QCOMPARE(shown, years);
        QCOMPARE(w->cmb_rok()->currentText(), active);
        QCOMPARE(w->context().rok(), active);
        QCOMPARE(w->A_Pocz()->et_caly_budzet()->text(), plan);

        // "Lista budżetowa" lists the active year's lines.
        w->action(QStringLiteral("Lista"))->trigger();
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'|')));
        auto* list = w->findChild<QTreeWidget*>(QStringLiteral("Lista_budzety"));
        // The expected number is counted in the database, since the active year is the new plan in
        // two rows and the older 2017 in the third. The check for more than zero keeps an empty
        // list from matching an empty result.
        const int lines = count(QStringLiteral("Head_ID = 7 AND Rok_budzet = ") + active);
        QVERIFY(lines > 0);
        QCOMPARE(list->topLevelItemCount(), lines);
    }

    // A new plan from the year page to the saved lines.
    void aNewPlanIsSavedWhole()
    {
        BudgetFixture fx;
        Kontekst k;
        TF_Nowy_budzet w(k.ctx, nullptr, &k.cmb_rok);
        w.show();
        QCOMPARE(w.rok->text(), QStringLiteral("2019"));

        // Year refusals keep the year page.
        const auto year = [&](const QString& y) {
            // Earlier messages are cleared before each attempt, so the one returned belongs to
            // this click. An empty result means the year was accepted without a message.
            w.rok->setText(y);
            fx.messages.clear();
            w.DalejClick();
            return fx.messages.isEmpty() ? QString() : fx.messages.last().title + QLatin1Char('|') + fx.messages.last().text;
        };
        QCOMPARE(year(QString()), QStringLiteral("Wpisz rok...|Wpisz w polu rok dla nowego budżetu"));
        QCOMPARE(year(QStringLiteral("201")), QStringLiteral("Wpisz rok...|Wpisz w polu poprawny rok (czterocyfrowy)"));
        QCOMPARE(year(QStringLiteral("2018")),
                 QStringLiteral("Duplikat roku...|W bazie jest już zarejestrowany budżet na rok: 2018"));
        QCOMPARE(w.stronaIndex(), 0);
        QCOMPARE(year(QStringLiteral("2026")), QString());
        QCOMPARE(w.stronaIndex(), 1);
        QCOMPARE(w.windowTitle(), QStringLiteral("Planowanie nowego budżetu na rok: [2026]"));

        // The first three groups of the dictionary, hyphens of the descriptions kept.
        QCOMPARE(w.panel(1)->title(), QStringLiteral("3 - Świadczenia na rzecz osób fizycznych   - [Suma: 0,00]"));
        QCOMPARE(w.panel(3)->title(),
                 QStringLiteral("6 - Wydatki majątkowe - inwestycje i zakupy inwestycyjne   - [Suma: 0,00]"));
        // The three panels hold 3, 16 and 3 lines, and their sum, 22, is the number of rows the
        // save has to leave further down.
        QCOMPARE(w.lista(1)->rowCount(), 3);
        QCOMPARE(w.lista(2)->rowCount(), 16);
        QCOMPARE(w.lista(3)->rowCount(), 3);
        QCOMPARE(w.lista(1)->item(1, 0)->text(),
                 QStringLiteral("3030 - Różne wydatki na rzecz osób fizycznych - ekwiwalent za udział w działaniach"));
        // The key column is read-only because the save takes code and description from such a
        // text; an edited key could store a line under another code.
        QVERIFY(!(w.lista(1)->item(1, 0)->flags() & Qt::ItemIsEditable));

        setAmount(w, 1, 0, QStringLiteral("1 000,50"));
        // A point is counted in the running sum but refused at saving, so the caption may show
        // 12,50 for a text the summary will mark.
        setAmount(w, 2, rowOf(w.lista(2), "4210"), QStringLiteral("12.50"));
        QCOMPARE(w.panel(2)->title(), QStringLiteral("4 - Wydatki bieżące jednostek budżetowych   - [Suma: 12,50]"));
        // Back and forth keeps what was typed and adds no rows.
        w.CofnijClick();
        QCOMPARE(w.stronaIndex(), 0);
        w.DalejClick();
        QCOMPARE(w.lista(1)->rowCount(), 3);
        QCOMPARE(w.lista(2)->rowCount(), 16);
        QCOMPARE(w.lista(1)->item(0, 1)->text(), QStringLiteral("1 000,50"));

        // The summary marks the point, then an emptied amount; saving is refused both times.
        // Whether the summary refused the save with the amounts message.
        const auto summary = [&] {
            // Goes from the amounts page to the summary and tries to save. False covers several
            // outcomes: the summary was not reached, the save went through, or another message
            // came. A caller that expects false must therefore look at the messages as well, as is
            // done after the trigger below.
            w.DalejClick();
            if (w.stronaIndex() != 2 || !w.Zapisz->isVisible())
                return false;
            fx.messages.clear();
            w.ZapiszClick();
            return !fx.messages.isEmpty() && fx.messages.last().title == QStringLiteral("Popraw błędne wartości...") &&
                   fx.messages.last().kind == 1;
        };
        QVERIFY(summary());
        // The tree counts groups from 0 while lista() and panel() count from 1, so item 1 is panel
        // 2. Under a group lie its lines in list order, and the first child of a line carries its
        // amount; the group's caption gets a leading > when an amount in it is wrong.
        QTreeWidgetItem* g2 = w.Drzewo->topLevelItem(1);
        QCOMPARE(g2->text(0), QStringLiteral(">4 - Wydatki bieżące jednostek budżetowych   - [Suma: 12,50]"));
        const int at = rowOf(w.lista(2), "4210");
        QCOMPARE(g2->child(at)->child(0)->text(0), QStringLiteral("Kwota: 12.50"));
        QCOMPARE(g2->child(at)->child(0)->foreground(0).color(), QColor(Qt::red));
        QCOMPARE(g2->child(0)->child(0)->foreground(0).color() == QColor(Qt::red), false);
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2026")), 0);
        w.CofnijClick();
        QVERIFY(!w.Zapisz->isVisible());
        // The point is corrected and a different panel's amount is emptied, so the second refusal
        // can come only from the empty cell and shows that the summary is rebuilt on each visit.
        setAmount(w, 2, at, QStringLiteral("12,50"));
        setAmount(w, 3, 0, QString());
        QVERIFY(summary());
        setAmount(w, 3, 0, QStringLiteral("0"));
        w.CofnijClick();

        // A failure while group 2 is written leaves nothing; the wizard stays on its summary.
        trigger(QStringLiteral("tr_plan_awaria"), QStringLiteral("INSERT"), QStringLiteral("NEW.Grupa = 4"));
        // A failed comparison returns from the test at once, so the guard removes the trigger on
        // every way out; left in place, it would break the inserts of later tests. Dropping it
        // again after the explicit DROP does no harm because of IF EXISTS.
        const auto dropTrigger = qScopeGuard(
            [] { sql::execute(adm(), QStringLiteral("DROP TRIGGER IF EXISTS tr_plan_awaria")); });
        QVERIFY(!summary());
        QCOMPARE(fx.messages.last().title, QStringLiteral("Błąd zapisu - transakcji (2)"));
        QCOMPARE(fx.messages.last().kind, 2);
        QVERIFY2(fx.messages.last().text.startsWith(QStringLiteral("Błąd zapisu do bazy!\r\n")) &&
                     fx.messages.last().text.contains(QStringLiteral("awaria zapisu")) &&
                     fx.messages.last().text.endsWith(QStringLiteral("\r\nOperacja zapisu została przerwana")),
                 qPrintable(fx.messages.last().text));
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2026")), 0);
        QVERIFY(w.isVisible());
        QCOMPARE(w.stronaIndex(), 2);
        QVERIFY(w.et_zapis->isVisible());
        // The year may enter the year list only after the plan is stored; otherwise a failed save
        // would offer a year without lines.
        QCOMPARE(k.cmb_rok.findText(QStringLiteral("2026")), -1);

        // The next save stores the plan once.
        sql::execute(adm(), QStringLiteral("DROP TRIGGER IF EXISTS tr_plan_awaria"));
        // The highest id is taken before the save, so the 22 new lines must fill firstId to
        // firstId + 21. BETWEEN includes both ends, and 22 distinct ids in 22 places leave no gap.
        const int firstId = sql::scalar(adm(), QStringLiteral("SELECT MAX(id) FROM Budzet_Firmy")).toInt() + 1;
        fx.messages.clear();
        w.ZapiszClick();
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join('\n')));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2026")), 22);
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2026 AND Head_ID = 7 AND Grupa IN (3, 4, 6)")), 22);
        QCOMPARE(sql::scalar(adm(), QStringLiteral("SELECT COUNT(DISTINCT id) FROM Budzet_Firmy WHERE Rok_budzet = 2026 "
                                                   "AND id BETWEEN :a AND :b"),
                             {{QStringLiteral(":a"), firstId}, {QStringLiteral(":b"), firstId + 21}})
                     .toInt(),
                 22);
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2026 AND Data_rej = '2026-06-15'")), 22);
        sql::Query q(adm(), QStringLiteral("SELECT Opis_Grupa, Opis_PGrupa, Kwota FROM Budzet_Firmy WHERE Rok_budzet = 2026 "
                                           "AND PGrupa = :p"));
        q.bind(QStringLiteral(":p"), 3030).exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(0), QStringLiteral("Świadczenia na rzecz osób fizycznych"));
        QCOMPARE(q.text(1), QStringLiteral("Różne wydatki na rzecz osób fizycznych - ekwiwalent za udział w działaniach"));
        // The amount is cast to text in the database, so the comparison is exact and includes both
        // decimals: 1 000,50 typed in the wizard must be stored as 1000.50, not as a nearby
        // floating-point value.
        const auto amount = [](int pgrupa) {
            return sql::scalar(adm(), QStringLiteral("SELECT CAST(Kwota AS CHAR) FROM Budzet_Firmy WHERE Rok_budzet = 2026 AND PGrupa = :p"),
                               {{QStringLiteral(":p"), pgrupa}})
                .toString();
        };
        QCOMPARE(amount(3020), QStringLiteral("1000.50"));
        QCOMPARE(amount(4210), QStringLiteral("12.50"));
        QCOMPARE(amount(6050), QStringLiteral("0.00"));
        QCOMPARE(sql::scalar(adm(), QStringLiteral("SELECT Opis_Grupa FROM Budzet_Firmy WHERE Rok_budzet = 2026 AND Grupa = 6 "
                                                   "LIMIT 1"))
                     .toString(),
                 QStringLiteral("Wydatki majątkowe - inwestycje i zakupy inwestycyjne"));
        // The year joins the year list in order, the active year unchanged.
        QCOMPARE(k.cmb_rok.findText(QStringLiteral("2026")), 2);
        QCOMPARE(k.cmb_rok.currentText(), QStringLiteral("2018"));

        // A second wizard for the same year is refused at the year page, and by the save itself.
        TF_Nowy_budzet again(k.ctx, nullptr, nullptr);
        again.show();
        QCOMPARE(again.rok->text(), QStringLiteral("2027"));
        // Calling the save function directly passes by the year page, so the refusal has to come
        // from the save itself. That covers a year stored by someone else while a wizard is open;
        // the unchanged count of 22 shows that no line was added.
        QVERIFY_THROWS_EXCEPTION(BladZapisuPlanu,
                                 zapiszNowyPlan(k.ctx.Polacz(), headId, 2026, QStringLiteral("2026-06-15"),
                                                {{QStringLiteral("3 - x"), {{QStringLiteral("3020 - y"), QStringLiteral("1"), 0}}}},
                                                QLatin1Char(',')));
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2026")), 22);
    }

    // A group of the dictionary without subgroups shows a stand-in row and saves no line.
    void aGroupWithoutSubgroupsSavesNothing()
    {
        BudgetFixture fx;
        // Code 5 comes between 4 and 6, so the empty group takes the third panel and pushes group
        // 6 out of the wizard. It must be inserted before the Kontekst reads the groups.
        sql::execute(adm(), QStringLiteral("INSERT INTO Budzet_grupy (Kod, Opis) VALUES (5, 'Pusta - grupa')"));
        // The dictionary is shared with the other tests, which expect group 6 in the third panel,
        // so the extra group is removed even when a check fails.
        const auto drop = qScopeGuard([] { sql::execute(adm(), QStringLiteral("DELETE FROM Budzet_grupy WHERE Kod = 5")); });
        Kontekst k;
        TF_Nowy_budzet w(k.ctx, nullptr, &k.cmb_rok);
        w.show();
        w.rok->setText(QStringLiteral("2030"));
        w.DalejClick();
        QCOMPARE(w.lista(3)->rowCount(), 0);
        // Going back and forward must not fill the lists a second time, even when one panel has no
        // rows that could show it was already filled.
        w.CofnijClick();
        w.DalejClick();
        QCOMPARE(w.lista(1)->rowCount(), 3);
        w.DalejClick();
        QCOMPARE(w.Drzewo->topLevelItem(2)->childCount(), 1);
        // The summary's one child under the empty group is no amount, so it must not set the error
        // flag and block the save. The 19 lines stored are the 3 and 16 of the first two panels.
        QVERIFY(!w.blad_liczby);
        w.ZapiszClick();
        QVERIFY(!w.isVisible());
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2030")), 19);
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2030 AND Grupa = 5")), 0);
    }

    // The edit shows each group's stored lines under that group, whatever groups the plan covers.
    void editByGroupCode()
    {
        BudgetFixture fx;
        clearBudget();
        // The plan has no group 3, so lines handed out by position would land one panel too early.
        // The line of the other account is in group 3 on purpose: it would appear in the first
        // list if the account were not part of the query.
        planLine(40, headId, 2020, 4, 4210, QStringLiteral("600.00"));
        planLine(41, headId, 2020, 4, 4300, QStringLiteral("12.50"));
        planLine(42, headId, 2020, 6, 6060, QStringLiteral("1234567.89"));
        planLine(43, otherHead, 2020, 3, 3020, QStringLiteral("1.00"));
        // The stored description now differs from the dictionary's, which shows that the edit
        // displays the plan's own text; its inner hyphen also tests the key's split.
        sql::execute(adm(), QStringLiteral("UPDATE Budzet_Firmy SET Opis_PGrupa = 'Zakup - paliwo' WHERE id = 40"));
        Kontekst k;
        QCOMPARE(k.ctx.rok(), QStringLiteral("2020"));
        TF_Nowy_budzet w(k.ctx, nullptr, &k.cmb_rok);
        // The mode must be set before show(), because showing the wizard is what starts the edit:
        // the year field is hidden and the stored lines are loaded without a click.
        w.flaga = 1;
        w.show();
        QVERIFY(w.rok->isHidden());
        QCOMPARE(w.windowTitle(), QStringLiteral("Edycja budżetu na rok: [2020]"));
        // The wizard moves to the amounts page by itself once it is shown, so the test waits for
        // the page instead of pressing the button.
        QVERIFY(QTest::qWaitFor([&] { return w.stronaIndex() == 1; }, 30000));
        QCOMPARE(w.Label1->text(), QString());
        QCOMPARE(w.lista(1)->rowCount(), 0);
        QCOMPARE(w.lista(2)->rowCount(), 2);
        QCOMPARE(w.lista(3)->rowCount(), 1);
        QCOMPARE(w.lista(2)->item(0, 0)->text(), QStringLiteral("4210 - Zakup - paliwo"));
        QCOMPARE(w.lista(2)->item(0, 1)->text(), QStringLiteral("600"));
        QCOMPARE(w.lista(2)->item(1, 1)->text(), QStringLiteral("12,5"));
        QCOMPARE(w.lista(3)->item(0, 1)->text(), QStringLiteral("1234567,89"));
        // Each panel keeps the ids of its lines in row order, and the save needs them to update
        // the right records. Row 0 of panel 2 belongs to id 40 and row 1 to id 41, so sorting or
        // removing rows would have to keep both in step.
        QCOMPARE(w.Lista_ID2, (QList<int>{40, 41}));
        QCOMPARE(w.Lista_ID3, QList<int>{42});
        QCOMPARE(w.panel(2)->title(), QStringLiteral("4 - Wydatki bieżące jednostek budżetowych   - [Suma: 612,50]"));

        // A failure while saving changes nothing and keeps the wizard.
        setAmount(w, 2, 0, QStringLiteral("700"));
        setAmount(w, 3, 0, QStringLiteral("5,05"));
        trigger(QStringLiteral("tr_plan_edycja"), QStringLiteral("UPDATE"), QStringLiteral("NEW.id = 42"));
        const auto dropTrigger = qScopeGuard(
            [] { sql::execute(adm(), QStringLiteral("DROP TRIGGER IF EXISTS tr_plan_edycja")); });
        w.DalejClick();
        fx.messages.clear();
        w.ZapiszClick();
        QCOMPARE(fx.messages.messages().size(), 1);
        QVERIFY(fx.messages.last().text.contains(QStringLiteral("awaria zapisu")));
        QVERIFY(w.isVisible());
        const auto amount = [](int id) {
            return sql::scalar(adm(), QStringLiteral("SELECT CAST(Kwota AS CHAR) FROM Budzet_Firmy WHERE id = :id"),
                               {{QStringLiteral(":id"), id}})
                .toString();
        };
        QCOMPARE(amount(40), QStringLiteral("600.00"));
        sql::execute(adm(), QStringLiteral("DROP TRIGGER IF EXISTS tr_plan_edycja"));
        fx.messages.clear();
        // The same wizard saves again without retyping, so a failed attempt must leave its amounts
        // and ids intact. The final count of 4 shows that the edit updates records and adds none.
        w.ZapiszClick();
        QVERIFY(fx.messages.isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(amount(40), QStringLiteral("700.00"));
        QCOMPARE(amount(41), QStringLiteral("12.50"));
        QCOMPARE(amount(42), QStringLiteral("5.05"));
        QCOMPARE(amount(43), QStringLiteral("1.00"));
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2020")), 4);
    }

    void thePlansStatementsUseTheirIndexes()
    {
        BudgetFixture fx;
        clearBudget();
        // The table gets 3000 rows from the database's sequence table, enough for an index to pay
        // off. Account 101 with year 2001 matches every hundredth row, 30 in all, and group 4
        // leaves 10 of them.
        sql::execute(adm(), QStringLiteral("INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Grupa, PGrupa, Kwota) "
                                           "SELECT seq, 100 + seq % 50, 2000 + seq % 20, 3 + seq % 3, seq, 1 "
                                           "FROM seq_1_to_3000"));
        // Fresh statistics let the optimizer choose by the rows just inserted; with those of the
        // emptied table it could prefer a full scan and the test would depend on chance.
        sql::execute(adm(), QStringLiteral("ANALYZE TABLE Budzet_Firmy"));
        QCOMPARE(test::explainKeys(adm(), QString::fromLatin1(statements::planGrupy),
                                   {{QStringLiteral(":h"), 101}, {QStringLiteral(":r"), 2001}, {QStringLiteral(":g"), 4}}),
                 QStringList{"ix_budzet_firmy_head_rok_kody"});
    }

    // An amount beyond what the column holds is told too large, apart from a text that is no amount;
    // either way nothing is written, in a new plan and in an edit.
    void anAmountBeyondTheColumnIsToldTooLarge_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("other");     // typed into a second line, when not empty
        QTest::addColumn<QStringList>("lines"); // the message's lines between its first and its last
        // The groups of the number are joined by no-break spaces, so a message box cannot wrap in
        // the middle of it. A plain blank here would no longer match the message.
        const QString tooLarge =
            QStringLiteral("Wartość w polu [Kwota] jest zbyt duża (największa to 999\u00A0999\u00A0999\u00A0999,99)");
        const QString notNumber = QStringLiteral("W tych polach musi być liczba rzeczywista lub 0");
        QTest::newRow("new, thirteen digits") << false << "1234567890123"
                                              << "" << QStringList{tooLarge};
        QTest::newRow("new, sixteen digits") << false << "1234567890123456"
                                             << "" << QStringList{tooLarge};
        QTest::newRow("new, rounded past the column") << false << "999 999 999 999,995"
                                                      << "" << QStringList{tooLarge};
        QTest::newRow("new, a point") << false << "12.50"
                                      << "" << QStringList{notNumber};
        // When both kinds of error occur, each is told once and in a fixed order: first the texts
        // that are no number, then the amounts that are too large.
        QTest::newRow("new, both") << false << "12.50"
                                   << "99999999999999" << QStringList{notNumber, tooLarge};
        // An empty list of lines means that the save is expected to succeed, which tests the limit
        // from its accepted side.
        QTest::newRow("new, the largest") << false << "999 999 999 999,99"
                                          << "" << QStringList{};
        QTest::newRow("edit, thirteen digits") << true << "1000000000000"
                                               << "" << QStringList{tooLarge};
        QTest::newRow("edit, the largest") << true << "999999999999,99"
                                           << "" << QStringList{};
    }
    void anAmountBeyondTheColumnIsToldTooLarge()
    {
        QFETCH(bool, edit);
        QFETCH(QString, typed);
        QFETCH(QString, other);
        QFETCH(QStringList, lines);
        BudgetFixture fx;
        Kontekst k;
        TF_Nowy_budzet w(k.ctx, nullptr, &k.cmb_rok);
        w.flaga = edit ? 1 : 0;
        w.show();
        // Typing here goes through real mouse and key events, which need a window that is already
        // on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (edit)
            QVERIFY(QTest::qWaitFor([&] { return w.stronaIndex() == 1; }, 30000));
        else
            press(w.Dalej);
        QCOMPARE(w.stronaIndex(), 1);
        // An edit opens the context's active year, the last in the list, and a new plan takes the
        // proposed year after it.
        const QString year = edit ? QStringLiteral("2018") : QStringLiteral("2019");
        const int at = rowOf(w.lista(2), QStringLiteral("4210"));
        typeAmount(w, 2, at, typed);
        if (!other.isEmpty())
            typeAmount(w, 2, rowOf(w.lista(2), QStringLiteral("4300")), other);
        // All ids and amounts are put into one ordered text before the save, so a single
        // comparison afterwards shows whether any line was added, removed or changed, in this year
        // or another.
        const QString before =
            sql::scalar(adm(), QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, '=', Kwota) ORDER BY id) "
                                              "FROM Budzet_Firmy"))
                .toString();
        press(w.Dalej);
        QCOMPARE(w.stronaIndex(), 2);
        QTreeWidgetItem* amount = w.Drzewo->topLevelItem(1)->child(at)->child(0);
        // Both kinds of wrong amount are marked red, and an accepted one must not be; whether
        // message lines are expected therefore decides the colour.
        QCOMPARE(amount->foreground(0).color() == QColor(Qt::red), !lines.isEmpty());
        w.Drzewo->scrollToItem(amount);
        test::saveGrab(&w, QStringLiteral("budzet_kreator_") +
                               QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        press(w.Zapisz);
        // The accepted amounts end here: no message, a closed wizard and 999999999999.99 stored to
        // the last digit. The checks below apply only to a refused save.
        if (lines.isEmpty()) {
            QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'|')));
            QVERIFY(!w.isVisible());
            QCOMPARE(
                sql::scalar(adm(),
                            QStringLiteral("SELECT CAST(Kwota AS CHAR) FROM Budzet_Firmy WHERE Head_ID = 7 "
                                           "AND Rok_budzet = :r AND PGrupa = 4210"),
                            {{QStringLiteral(":r"), year}})
                    .toString(),
                QStringLiteral("999999999999.99"));
            return;
        }
        QCOMPARE(fx.messages.messages().size(), 1);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Popraw błędne wartości..."));
        QCOMPARE(fx.messages.last().kind, 1);
        QCOMPARE(fx.messages.last().text,
                 (QStringList{QStringLiteral("W polach [Kwoty] są błędy! - Tutaj odznaczone na czerwono")} +
                  lines + QStringList{QStringLiteral("Przed zapisaem popraw błędy")})
                     .join(QStringLiteral("\r\n")));
        // Drawn in its box, the largest amount stays on one line.
        if (fx.messages.last().text.contains(QStringLiteral("największa to")))
            QCOMPARE(test::numberBrokenInBox(fx.messages.last(), QStringLiteral("999 999 999 999,99"),
                                             QStringLiteral("budzet_kreator_za_duza_kwota")),
                     QString());
        QVERIFY(w.isVisible());
        QCOMPARE(sql::scalar(adm(),
                             QStringLiteral(
                                 "SELECT GROUP_CONCAT(CONCAT(id, '=', Kwota) ORDER BY id) FROM Budzet_Firmy"))
                     .toString(),
                 before);
    }

    // The too-large message as its box draws it: the largest amount stays whole on one line of the
    // box however the box wraps its text.
    void theTooLargeMessageKeepsItsNumberOnOneLine()
    {
        BudgetFixture fx;
        Kontekst k;
        TF_Nowy_budzet w(k.ctx, nullptr, &k.cmb_rok);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        press(w.Dalej);
        QCOMPARE(w.stronaIndex(), 1);
        typeAmount(w, 2, rowOf(w.lista(2), QStringLiteral("4210")), QStringLiteral("1234567890123"));
        press(w.Dalej);
        QString shown;
        // The starting text is not empty, so the last check fails if the timer's function never
        // reaches the box.
        QString broken = QStringLiteral("no box");
        // Removing the fixture's handler lets a real message box open, which is needed to measure
        // the text as it is drawn. It has to happen before the save is pressed.
        ui::setMessageHandler({}); // the box itself, as the clerk sees it
        // The box blocks inside the click on Zapisz, so the inspection is queued beforehand and
        // runs from an event loop while the box is open. The captured locals stay valid because
        // the click returns only after accept() closes the box.
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            shown = label->text();
            // The width used is the one left for text, the label's contents without its margin on
            // both sides, since that is where the lines wrap.
            broken = test::numberBrokenInLabel(label, QStringLiteral("999 999 999 999,99"),
                                               label->contentsRect().width() - 2 * label->margin());
            test::saveGrab(box, QStringLiteral("budzet_kreator_za_duza"));
            box->accept();
        });
        press(w.Zapisz);
        QVERIFY(w.isVisible());
        QVERIFY2(shown.contains(QStringLiteral("jest zbyt duża")), qPrintable(shown));
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }

    void zeroingAsksFirst()
    {
        BudgetFixture fx;
        Kontekst k;
        TF_Nowy_budzet w(k.ctx, nullptr, &k.cmb_rok);
        w.show();
        w.rok->setText(QStringLiteral("2031"));
        w.DalejClick();
        setAmount(w, 1, 0, QStringLiteral("5"));
        setAmount(w, 1, 2, QStringLiteral("7"));
        // The prepared answer serves one question only. After No the amounts must stay as typed;
        // the second call is answered by the handler's default, which lets the zeroing go ahead.
        fx.messages.answerNext(QMessageBox::No);
        w.zerowanieClick(w.lista(1));
        QCOMPARE(w.lista(1)->item(0, 1)->text(), QStringLiteral("5"));
        QCOMPARE(fx.messages.last().title, QStringLiteral("Wyxerowanie..."));
        w.zerowanieClick(w.lista(1));
        QCOMPARE(w.lista(1)->item(0, 1)->text(), QStringLiteral("0"));
        // Row 2 is checked as well as row 0, so zeroing must reach the whole list and not just its
        // first line. The caption's sum follows, from 12,00 back to 0,00.
        QCOMPARE(w.lista(1)->item(2, 1)->text(), QStringLiteral("0"));
        QCOMPARE(w.panel(1)->title(), QStringLiteral("3 - Świadczenia na rzecz osób fizycznych   - [Suma: 0,00]"));

        // Esc goes one page back, and on the year page closes the wizard.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.stronaIndex(), 0);
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(count(QStringLiteral("Rok_budzet = 2031")), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The class is
// declared in a .cpp file, so its generated meta-object code has to be included after it.
QTEST_MAIN(TstBudgetPlan)
#include "tst_budget_plan.moc"
