// Deleting a budget year: the account's rows of that year go in one transaction, then their documents,
// only inside the document store; the main window's year list and start page follow.
#include "budget/core/A_Pocz.h"
#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/plans/Frm_Usun.h"
#include "budget/plans/register_plans.h"
#include "budget/plans/usun.h"
#include "platform/sql/query.h"
#include "platform/ui/messages.h"
#include "tests/budget/core/fixture.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorn;
using namespace vorn::budget;
using vorn::test::budzet::BudgetFixture;
using vorn::test::budzet::headId;
using vorn::test::budzet::otherHead;

namespace {

// Set-up and row checks go through the scratch database's admin connection, so a test reads what
// really stands in the tables instead of trusting what the windows show.
QSqlDatabase adm()
{
    return test::ScratchDatabase::instance().admin();
}

// The table name is joined into the text because an identifier cannot be bound as a parameter; the
// callers pass only literals. Account and year are bound, so each count covers one account in one
// year.
int count(const QString& table, int head, int year)
{
    return sql::scalar(adm(),
                       QStringLiteral("SELECT COUNT(*) FROM ") + table +
                           QStringLiteral(" WHERE Head_ID = :h AND Rok_budzet = :r"),
                       {{QStringLiteral(":h"), head}, {QStringLiteral(":r"), year}})
        .toInt();
}

void setSkan(int id, const QString& path)
{
    sql::execute(adm(), QStringLiteral("UPDATE Budzet_szcz SET Skan = :s WHERE id = :id"),
                 {{QStringLiteral(":s"), path}, {QStringLiteral(":id"), id}});
}

QString writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write("faktura");
    return path;
}

// Keeps the order of the combo, so comparisons with this list check the sorting of the years as
// well as their presence.
QStringList items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// A document folder for the module, written to its settings file before the start reads it.
struct Store
{
    QTemporaryDir dir;
    QString vornb() const { return dir.path() + QStringLiteral("/VORNB"); }
    void useIn(const BudgetFixture& fx) const
    {
        // The first line is the document folder; a later test checks that it arrives in
        // sciezka_skan(). Lines end with CR LF. The file has to be written before fx.start(),
        // which is when the settings are read.
        fx.folder.writeFile(QStringLiteral("Budzet_Ust.dat"),
                            (dir.path() + QStringLiteral("\r\n0\r\n1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n")).toUtf8());
    }
};

} // namespace

// Each private slot runs as a test, except initTestCase, which runs once before them, cleanup,
// which runs after each, and the _data slots, which supply rows to the test of the same name. The
// tests open the dialog through the main window: a handler registered with fx.modals.expect works
// on it while openWindow is still running, so the handler must be registered first.
class TstBudgetYearDelete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The expected summaries, such as "500,00 (100,00%)", use the decimal comma. Fixing the
        // default locale before any window exists keeps them independent of the machine's
        // settings.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        register_plans();
    }

    void cleanup()
    {
        // Runs even after a failed test, so a trigger left behind cannot block deletes from
        // Budzet_Firmy in the tests that follow. Only one test creates it, hence IF EXISTS.
        sql::execute(adm(), QStringLiteral("DROP TRIGGER IF EXISTS tst_linie_odmowa"));
    }

    // The dialog as its opener leaves it: the main window's years, none chosen, "Usuń" off until one is.
    void theDialogOffersTheMainWindowsYears()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        QCOMPARE(items(w->cmb_rok()), (QStringList{QStringLiteral("2017"), QStringLiteral("2018")}));
        // A failing check inside the handler returns from the lambda only, and a handler that
        // never ran would fail nothing. The flag, checked after openWindow, shows that the dialog
        // really came up.
        bool seen = false;
        fx.modals.expect(QStringLiteral("TF_Usun"), [&](QDialog* d) {
            auto* dialog = qobject_cast<TF_Usun*>(d);
            QVERIFY(dialog);
            seen = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Usuwanie danych archiwalnych"));
            QCOMPARE(items(dialog->cmb()), items(w->cmb_rok()));
            QCOMPARE(dialog->cmb()->currentIndex(), -1);
            QVERIFY(!dialog->cmb()->isEditable());
            QVERIFY(!dialog->usun()->isEnabled());
            QVERIFY(!dialog->Pasek()->isVisible());
            // Pressed while disabled it asks nothing.
            dialog->usunClick();
            QVERIFY(fx.messages.isEmpty());
            // The button has to follow the selection both ways: on with a year chosen, off again
            // when the selection returns to -1.
            dialog->cmb()->setCurrentIndex(0);
            QVERIFY(dialog->usun()->isEnabled());
            dialog->cmb()->setCurrentIndex(-1);
            QVERIFY(!dialog->usun()->isEnabled());
            const QStringList fit = test::fitProblems(dialog);
            QVERIFY2(fit.isEmpty(), qPrintable(fit.join(u'\n')));
            // The picture is saved only when the variable names a folder; ordinary runs write
            // nothing.
            const QString shot = qEnvironmentVariable("VORN_SCREENSHOTS");
            if (!shot.isEmpty())
                dialog->grab().save(shot + QStringLiteral("/budzet_usun.png"));
            // Escape rejects a QDialog, which ends its modal run and lets openWindow return.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        w->openWindow(names::Usun_budzet);
        QVERIFY(seen);
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'\n')));
        QVERIFY(fx.messages.isEmpty());
        QCOMPARE(count(QStringLiteral("Budzet_Firmy"), headId, 2018), 2);
    }

    // 2018 of account 7 goes; its other year and the other account's rows and files of the same year
    // stay. Blank and missing document paths do not hinder; a path outside the store survives.
    void theYearOfTheAccountGoesWithItsDocuments()
    {
        BudgetFixture fx;
        Store store;
        store.useIn(fx);
        QTemporaryDir outside;
        // Rows 5 belong to the other account but share the year, so they would vanish if the
        // deletion filtered by year alone. Entry 6 is the opposite case: the same account in 2017,
        // lost if it filtered by account alone.
        test::budzet::planLine(5, otherHead, 2018, 4, 4210, QStringLiteral("70.00"));
        test::budzet::entry(5, 5, otherHead, 2018, 4, 4210, QStringLiteral("7.00"));
        test::budzet::entry(6, 1, headId, 2017, 4, 4210, QStringLiteral("5.00"));
        test::budzet::entry(7, 2, headId, 2018, 4, 4210, QStringLiteral("1.00"));
        test::budzet::entry(8, 3, headId, 2018, 4, 4300, QStringLiteral("2.00"));
        const QString ours1 = writeFile(store.vornb() + QStringLiteral("/2018/4_4210/fv1.pdf"));
        const QString ours2 = writeFile(store.vornb() + QStringLiteral("/2018/4_4210/2_fv1.pdf"));
        // Lies in the same folder as the two files to be deleted, so clearing the whole folder
        // instead of the listed documents would be noticed.
        const QString theirs = writeFile(store.vornb() + QStringLiteral("/2018/4_4210/obca.pdf"));
        const QString lastYear = writeFile(store.vornb() + QStringLiteral("/2017/4_4210/fv.pdf"));
        const QString away = writeFile(outside.path() + QStringLiteral("/poza.pdf"));
        setSkan(1, ours1);
        setSkan(2, ours2);
        setSkan(3, store.vornb() + QStringLiteral("/2018/4_4300/brak.pdf")); // missing
        // Entry 7 is itself deleted with the year, yet its file must stay because it lies outside
        // the store.
        setSkan(7, away);
        setSkan(8, QStringLiteral("   "));
        setSkan(5, theirs);
        setSkan(6, lastYear);

        TForm1* w = fx.start();
        // Without this check, a settings file that was not read would show up only later, as
        // documents that were not deleted.
        QCOMPARE(w->context().sciezka_skan(), store.dir.path());
        fx.modals.expect(QStringLiteral("TF_Usun"), [&](QDialog* d) {
            auto* dialog = qobject_cast<TF_Usun*>(d);
            // findText gives -1 for a year that is not listed; the button would then stay
            // disabled, the click would do nothing and the message count below would fail.
            dialog->cmb()->setCurrentIndex(dialog->cmb()->findText(QStringLiteral("2018")));
            // A real click passes through the button's enabled state, unlike a direct call of
            // usunClick(). The handler does not close the dialog afterwards; that is left to the
            // successful deletion.
            QTest::mouseClick(dialog->usun(), Qt::LeftButton);
        });
        w->openWindow(names::Usun_budzet);
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'\n')));

        // One question, then one confirmation: neither the missing file nor the blank path may add
        // a message of its own.
        QCOMPARE(fx.messages.messages().size(), 2);
        const ui::Message question = fx.messages.messages().at(0);
        QCOMPARE(question.kind, 4);
        QCOMPARE(question.title, QStringLiteral("Usunięcie..."));
        QCOMPARE(question.text,
                 QStringLiteral("Czy na pewno chcesz usunąć bezpowrotnie dane budżetowe z roku: [2018]?"));
        const ui::Message done = fx.messages.messages().at(1);
        QCOMPARE(done.title, QStringLiteral("Usunięto..."));
        QCOMPARE(done.text, QStringLiteral("Usunięto dane budżetowe za rok: [2018] z powodzeniem"));
        QCOMPARE(done.icon, QMessageBox::Information);

        QCOMPARE(count(QStringLiteral("Budzet_szcz"), headId, 2018), 0);
        QCOMPARE(count(QStringLiteral("Budzet_Firmy"), headId, 2018), 0);
        // The single 2017 entry is number 6, added above; the single 2018 entry of the other
        // account is number 5.
        QCOMPARE(count(QStringLiteral("Budzet_szcz"), headId, 2017), 1);
        QCOMPARE(count(QStringLiteral("Budzet_Firmy"), headId, 2017), 1);
        QCOMPARE(count(QStringLiteral("Budzet_szcz"), otherHead, 2018), 1);
        QCOMPARE(count(QStringLiteral("Budzet_Firmy"), otherHead, 2018), 1);
        QCOMPARE(count(QStringLiteral("Budzet_szcz"), otherHead, 2019), 1);
        QCOMPARE(count(QStringLiteral("Budzet_Firmy"), otherHead, 2019), 1);
        QVERIFY(!QFile::exists(ours1));
        QVERIFY(!QFile::exists(ours2));
        QVERIFY(QFile::exists(theirs));
        QVERIFY(QFile::exists(lastYear));
        QVERIFY(QFile::exists(away));
        // The main window moved to the year that is left.
        QCOMPARE(items(w->cmb_rok()), QStringList{QStringLiteral("2017")});
        QCOMPARE(w->cmb_rok()->currentText(), QStringLiteral("2017"));
        QCOMPARE(w->context().rok(), QStringLiteral("2017"));
        QCOMPARE(w->A_Pocz()->chartTitle(), QStringLiteral("Budżet na 2017 rok"));
        QCOMPARE(w->A_Pocz()->et_caly_budzet()->text(), QStringLiteral("500,00 (100,00%)"));
    }

    // The statement after the entries' delete fails: nothing is lost, the dialog stays with its year.
    void aFailureKeepsRowsFilesAndTheDialog()
    {
        BudgetFixture fx;
        Store store;
        store.useIn(fx);
        const QString doc = writeFile(store.vornb() + QStringLiteral("/2018/4_4210/fv.pdf"));
        setSkan(1, doc);
        // The trigger refuses each deleted plan row with SQLSTATE 45000, the general code for a
        // user-defined error. Its text is searched for in the message shown later. The entries are
        // already deleted within the transaction when it fires, so their survival can only come
        // from a rollback.
        sql::execute(adm(), QStringLiteral("CREATE TRIGGER tst_linie_odmowa BEFORE DELETE ON Budzet_Firmy "
                                           "FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                           "SET MESSAGE_TEXT = 'Linie planu zablokowane'"));
        TForm1* w = fx.start();
        bool stayed = false;
        fx.modals.expect(QStringLiteral("TF_Usun"), [&](QDialog* d) {
            auto* dialog = qobject_cast<TF_Usun*>(d);
            dialog->cmb()->setCurrentIndex(dialog->cmb()->findText(QStringLiteral("2018")));
            dialog->usunClick();
            // The state is recorded while the dialog is open and checked after openWindow returns,
            // because by then the dialog has been closed. The handler must reject it itself, as a
            // failed deletion leaves it open.
            stayed = dialog->isVisible() && dialog->cmb()->currentText() == QStringLiteral("2018") &&
                     !dialog->Pasek()->isVisible();
            dialog->reject();
        });
        w->openWindow(names::Usun_budzet);
        QVERIFY(stayed);
        // The question comes first and the error second, under the application's title instead of
        // the "Usunięto..." of a success.
        QCOMPARE(fx.messages.messages().size(), 2);
        QCOMPARE(fx.messages.last().title, ui::applicationTitle());
        QVERIFY2(fx.messages.last().text.contains(QStringLiteral("Linie planu zablokowane")),
                 qPrintable(fx.messages.last().text));
        // All three entries are back although their delete had already run. The document still
        // exists too, which shows that files are touched only after the rows are gone for good.
        QCOMPARE(count(QStringLiteral("Budzet_szcz"), headId, 2018), 3);
        QCOMPARE(count(QStringLiteral("Budzet_Firmy"), headId, 2018), 2);
        QVERIFY(QFile::exists(doc));
        QCOMPARE(items(w->cmb_rok()), (QStringList{QStringLiteral("2017"), QStringLiteral("2018")}));
        QCOMPARE(w->context().rok(), QStringLiteral("2018"));
    }

    void decliningDeletesNothing()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        // Queues the refusing answer for the next message; it has to be set before the handler
        // presses the button.
        fx.messages.answerNext(0);
        bool stayed = false;
        fx.modals.expect(QStringLiteral("TF_Usun"), [&](QDialog* d) {
            auto* dialog = qobject_cast<TF_Usun*>(d);
            dialog->cmb()->setCurrentIndex(0);
            dialog->usunClick();
            stayed = dialog->isVisible();
            dialog->reject();
        });
        w->openWindow(names::Usun_budzet);
        QVERIFY(stayed);
        // Only the question appears, with no confirmation after it. Index 0 is 2017, so the count
        // below looks at the very year that was offered for deletion.
        QCOMPARE(fx.messages.messages().size(), 1);
        QCOMPARE(count(QStringLiteral("Budzet_Firmy"), headId, 2017), 1);
        QCOMPARE(count(QStringLiteral("Budzet_szcz"), headId, 2018), 3);
    }

    // After the deletion the newest year left is active; with the only year gone nothing is.
    void theYearListFollows_data()
    {
        // "left" is in the combo's order, oldest first, so the active year is its last item.
        // "summary" is the start page's total for that year.
        QTest::addColumn<QList<int>>("years");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("summary");
        // Every year holds one plan line of 100.00, so whichever year becomes active shows 100,00.
        QTest::newRow("the active, newest year") << QList<int>{2016, 2017, 2018} << QStringLiteral("2018")
                                                 << QStringList{QStringLiteral("2016"), QStringLiteral("2017")}
                                                 << QStringLiteral("2017") << QStringLiteral("100,00 (100,00%)");
        QTest::newRow("an older year") << QList<int>{2016, 2017, 2018} << QStringLiteral("2016")
                                       << QStringList{QStringLiteral("2017"), QStringLiteral("2018")}
                                       << QStringLiteral("2018") << QStringLiteral("100,00 (100,00%)");
        // With nothing left the expected index is 0 - 1 = -1, which is Qt's value for no
        // selection, and the active year is empty.
        QTest::newRow("the only year") << QList<int>{2020} << QStringLiteral("2020") << QStringList{}
                                       << QString() << QStringLiteral("0,00 (0,00%)");
    }
    void theYearListFollows()
    {
        QFETCH(QList<int>, years);
        QFETCH(QString, deleted);
        QFETCH(QStringList, left);
        QFETCH(QString, active);
        QFETCH(QString, summary);
        BudgetFixture fx;
        // Removes the rows the fixture brought, so that only the years of the current row exist
        // and the ids can start again from 1.
        test::budzet::clearBudget();
        int id = 1;
        for (int year : years)
            test::budzet::planLine(id++, headId, year, 4, 4210, QStringLiteral("100.00"));
        TForm1* w = fx.start();
        fx.modals.expect(QStringLiteral("TF_Usun"), [&](QDialog* d) {
            auto* dialog = qobject_cast<TF_Usun*>(d);
            dialog->cmb()->setCurrentIndex(dialog->cmb()->findText(deleted));
            dialog->usunClick();
        });
        w->openWindow(names::Usun_budzet);
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'\n')));
        QCOMPARE(items(w->cmb_rok()), left);
        QCOMPARE(w->cmb_rok()->currentIndex(), int(left.size()) - 1);
        QCOMPARE(w->cmb_rok()->currentText(), active);
        QCOMPARE(w->context().rok(), active);
        // For the only year, the empty text leaves two spaces between "na" and "rok" in the
        // expected title.
        QCOMPARE(w->A_Pocz()->chartTitle(), QStringLiteral("Budżet na ") + active + QStringLiteral(" rok"));
        QCOMPARE(w->A_Pocz()->et_caly_budzet()->text(), summary);
    }

    // Paths come from the shared database: only a file inside <folder>/VORNB is ever deleted.
    void onlyFilesInsideTheStoreAreDeleted_data()
    {
        QTest::addColumn<QString>("skan");    // %S the store's VORNB, %O a folder outside
        QTest::addColumn<QString>("victim");  // the file that must be gone or stay ("" none)
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("withStore");
        QTest::newRow("inside") << "%S/2018/4_4210/a.pdf" << "%S/2018/4_4210/a.pdf" << true << true;
        // The dots resolve to a place inside the store, so such a path must still be deleted: the
        // decision rests on where the path leads, not on whether it contains "..".
        QTest::newRow("inside, with dots") << "%S/2018/../2018/4_4210/a.pdf" << "%S/2018/4_4210/a.pdf" << true
                                           << true;
        QTest::newRow("empty") << "" << "" << false << true;
        QTest::newRow("null") << QString() << "" << false << true;
        QTest::newRow("blanks") << "  " << "" << false << true;
        QTest::newRow("missing") << "%S/2018/brak.pdf" << "" << false << true;
        QTest::newRow("outside") << "%O/a.pdf" << "%O/a.pdf" << false << true;
        // Starts with the store's own path, so comparing only the beginning of the text would
        // accept it. From root/VORNB two steps up lead to the parent of root, and %N then enters
        // the outside folder.
        QTest::newRow("escaping with dots") << "%S/../../%N/a.pdf" << "%O/a.pdf" << false << true;
        // Resolves to a.pdf directly in the document folder. Being in that folder is not enough;
        // the file must be below VORNB.
        QTest::newRow("beside the store") << "%S/../a.pdf" << "%S/../a.pdf" << false << true;
        // The link lies inside the store but its target does not. The victim is the target, which
        // must survive.
        QTest::newRow("a link out of the store") << "%S/2018/link.pdf" << "%O/a.pdf" << false << true;
        // An existing folder is refused just as a missing file is, even when it is the store
        // itself.
        QTest::newRow("the store itself") << "%S" << "" << false << true;
        QTest::newRow("a folder in the store") << "%S/2018" << "" << false << true;
        // The same path as in the first row, now without a configured folder: with no store known,
        // nothing may be deleted.
        QTest::newRow("no document folder") << "%S/2018/4_4210/a.pdf" << "%S/2018/4_4210/a.pdf" << false
                                            << false;
    }
    void onlyFilesInsideTheStoreAreDeleted()
    {
        QFETCH(QString, skan);
        QFETCH(QString, victim);
        QFETCH(bool, deleted);
        QFETCH(bool, withStore);
        QTemporaryDir root;
        QTemporaryDir outside;
        const QString vornb = root.path() + QStringLiteral("/VORNB");
        // Takes its argument by value because replace() changes the string in place; the fetched
        // skan and victim stay as they were.
        const auto expand = [&](QString s) {
            return s.replace(QStringLiteral("%S"), vornb)
                .replace(QStringLiteral("%O"), outside.path())
                .replace(QStringLiteral("%N"), QFileInfo(outside.path()).fileName());
        };
        // Each row starts from the same three files: one in the store, one beside it and one
        // outside. The first also creates the 2018 folder that the link below needs.
        writeFile(vornb + QStringLiteral("/2018/4_4210/a.pdf"));
        writeFile(root.path() + QStringLiteral("/a.pdf"));
        writeFile(outside.path() + QStringLiteral("/a.pdf"));
        QVERIFY(QFile::link(outside.path() + QStringLiteral("/a.pdf"), vornb + QStringLiteral("/2018/link.pdf")));
        // "%S/../../%N" climbs from the store to the temporary folders' common parent.
        QCOMPARE(QFileInfo(root.path()).absolutePath(), QFileInfo(outside.path()).absolutePath());

        // An empty document folder has to give an empty store, not a path such as "/VORNB" at the
        // root of the disk.
        const QString magazyn = magazynDokumentow(withStore ? root.path() : QString());
        QCOMPARE(magazyn.isEmpty(), !withStore);
        // A null path is handed on as null without passing through expand(), which keeps that row
        // distinct from the empty one.
        QCOMPARE(usunDokumentZMagazynu(skan.isNull() ? QString() : expand(skan), magazyn), deleted);
        if (!victim.isEmpty())
            QCOMPARE(QFile::exists(expand(victim)), !deleted);
        // Deleting a document must leave the store's folder standing, also when the path named the
        // store itself.
        QVERIFY(QFileInfo(vornb).isDir());
        // Nothing else was touched.
        if (!deleted)
            QVERIFY(QFile::exists(vornb + QStringLiteral("/2018/4_4210/a.pdf")));
        QVERIFY(QFile::exists(outside.path() + QStringLiteral("/a.pdf")));
        QVERIFY(QFile::exists(root.path() + QStringLiteral("/a.pdf")));
    }

    void theDeletionsStatementsUseTheirIndexes()
    {
        BudgetFixture fx;
        // Fills the table with 6000 rows, so that an index is worth using over a full scan.
        // seq_1_to_6000 is a virtual table of MariaDB's Sequence engine. Ids start at 1001, clear
        // of the fixture's low ones. As 20 divides 300, each account gets 20 rows of one year: seq
        // 7, 307 and 607 all give account 7 and year 2007.
        sql::execute(adm(), QStringLiteral("INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Grupa, PGrupa, Kwota) "
                                           "SELECT 1000 + seq, seq % 300, 2000 + seq % 20, 4, 4000 + seq, 1 "
                                           "FROM seq_1_to_6000"));
        sql::execute(adm(), QStringLiteral("INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, "
                                           "Rok_budzet, Brutto) SELECT 1000 + seq, seq, seq, seq % 300, 4, 4210, "
                                           "2000 + seq % 20, 1 FROM seq_1_to_6000"));
        // Refreshes the optimizer's statistics after the bulk insert; otherwise the plan could
        // rest on the row counts from before.
        sql::execute(adm(), QStringLiteral("ANALYZE TABLE Budzet_Firmy, Budzet_szcz"));
        const QPair<QString, QVariant> head{QStringLiteral(":head"), headId};
        const QPair<QString, QVariant> rok{QStringLiteral(":rok"), 2018};
        const auto s = [](const char* statement) { return QString::fromLatin1(statement); };
        // The optimizer may choose either of these indexes on Budzet_szcz, so both count as
        // correct. Comparing with a list of one also rejects a plan that uses no key or several.
        const auto either = [](const QStringList& keys) {
            return keys == QStringList{QStringLiteral("ix_budzet_szcz_head_rok_kody")} ||
                   keys == QStringList{QStringLiteral("ix_budzet_szcz_head_rok_nr")};
        };
        const QStringList skany = test::explainKeys(adm(), s(statements::skanyRoku), {head, rok});
        QVERIFY2(either(skany), qPrintable(skany.join(u',')));
        const QStringList wpisy = test::explainKeys(adm(), s(statements::usunWpisyRoku), {head, rok});
        QVERIFY2(either(wpisy), qPrintable(wpisy.join(u',')));
        QCOMPARE(test::explainKeys(adm(), s(statements::usunLinieRoku), {head, rok}),
                 QStringList{QStringLiteral("ix_budzet_firmy_head_rok_kody")});
        // Takes the thousands of filler rows out again, since the scratch database is shared
        // between the tests.
        test::budzet::clearBudget();
    }
};

// Supplies main() with the application object the widgets need and runs the class's slots. The
// .moc include below is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TstBudgetYearDelete)
#include "tst_budget_year_delete.moc"
