// The settings file of the budget module as the main window reads and writes it, and the settings
// dialog: first start, the document folder, the search mode, broken lines, a failed write, the folder
// checks and the flags brought to the main window at once.
#include "budget/core/context.h"
#include "budget/core/Frm_Ustawienia.h"
#include "budget/core/registry.h"
#include "budget/core/ustawienia.h"
#include "fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <QVBoxLayout>

#include <unistd.h>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TForm1;

namespace {

// One value a line: no document folder, plan lines not to be exceeded, grouping on, search mode 1,
// ribbon shown, tree expanded, then ch_update and ch_auto_numer ticked.
const QByteArray defaultsFile("0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");

// A file that is absent or cannot be opened reads as empty, so a comparison with expected bytes
// fails in that case instead of stopping the test.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in of the budget list page with the controls the settings steer.
QWidget* listPage(budget::BudgetContext&, QWidget* parent)
{
    // The controls are found by object name, so the names given here have to be the ones the main
    // window looks for. The page belongs to its parent, which deletes it.
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("A_Lista"));
    auto* l = new QVBoxLayout(page);
    for (const char* name : {"zwin_grupy", "bez_grup"}) {
        auto* b = new QPushButton(page);
        b->setObjectName(QString::fromLatin1(name));
        l->addWidget(b);
    }
    auto* mode = new QComboBox(page);
    mode->setObjectName(QStringLiteral("cmb_szukaj"));
    // The order counts: the search mode in the settings file is an index into this list. 1 is the
    // subgroup code, 2 the description, 3 the amount and 4 the register number.
    mode->addItems({"Kodu - klasyfikacji Grupy", "Kodu - klasyfikacji Podgrupy", "Opisu grupy",
                    "Kwoty budżetowej", "Numeru ewidencyjnego", "Pokaż wszystkie..."});
    auto* label = new QLabel(QStringLiteral("Precyzja:"), page);
    label->setObjectName(QStringLiteral("et_precyzja"));
    // Left empty here: the main window fills it to suit the mode, with four wildcard choices for
    // 2, five comparisons for 3 and nothing for 1 and 4.
    auto* precision = new QComboBox(page);
    precision->setObjectName(QStringLiteral("cmb_opcje"));
    l->addWidget(mode);
    l->addWidget(label);
    l->addWidget(precision);
    return page;
}

// Searches the whole tree below the widget by object name and type. It gives null when nothing
// fits, and the tests use the result without asking, so the names must match those of the window,
// the dialog or the page above.
template <class T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// Each test builds a BudgetFixture of its own; a settings file the test needs is put into its
// program folder before start(). The start reads the file, the dialog changes the settings through
// inDialog, and the tests then compare the file's bytes, the window's controls and the context's
// flags.
class TstBudgetSettings : public QObject
{
    Q_OBJECT

    QString settingsFile(const BudgetFixture& fx) const { return fx.folder.file(budget::settingsFileName); }

    // Opens the dialog and lets the step drive it.
    void inDialog(BudgetFixture& fx, TForm1* w, std::function<void(QDialog*)> step)
    {
        // The step is queued first, because trigger() opens a modal dialog and comes back only
        // after it has closed. A step must therefore end by saving or rejecting. It may refer to
        // locals of the test, since it has run by the time this helper returns.
        fx.modals.expect(QStringLiteral("TF_Ustawienia"), std::move(step));
        w->action(QStringLiteral("Ustawienia_aplikacji"))->trigger();
        // Catches a dialog that did not open: the step would stay in the queue and its checks
        // would be skipped unnoticed.
        QVERIFY(fx.modals.allUsed());
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'\n')));
    }

private Q_SLOTS:
    void init()
    {
        // The registry is shared by the whole program, so what an earlier test left is dropped
        // first. The page must be registered before a window starts, as its controls are looked up
        // in that window.
        budget::registry().clear();
        budget::registry().setPage(budget::A_Lista, listPage);
    }
    void cleanup() { budget::registry().clear(); }

    void theFirstStartWritesTheDefaultsAndUsesThemAtOnce()
    {
        BudgetFixture fx;
        QVERIFY(!QFile::exists(settingsFile(fx)));
        TForm1* w = fx.start();
        // Nothing but the start has run, so the file was written by it and not by a save from the
        // dialog.
        QCOMPARE(readFile(settingsFile(fx)), defaultsFile);
        QVERIFY(w->ribbonTabsVisible());
        QCOMPARE(w->action(QStringLiteral("Ukryj_wstege"))->text(), QStringLiteral("Ukryj wstęgę"));
        QCOMPARE(child<QComboBox>(w, "cmb_szukaj")->currentIndex(), 1);
        QVERIFY(child<QPushButton>(w, "zwin_grupy")->isEnabled());
        QVERIFY(w->Drzewo()->topLevelItem(0)->isExpanded());
        QCOMPARE(w->nazwa()->text(), QStringLiteral("Gmina Zielona Łąka"));
    }

    // The third line decides the grouping, the fourth the search mode, the fifth the ribbon and
    // the sixth the tree. In the broken file x, an empty line and 1.5 all fail as whole numbers,
    // and lines six to eight are absent, so grouping, mode, ribbon and tree take their default 1.
    void theFileIsReadAndApplied_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("ribbon");
        QTest::addColumn<bool>("tree");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("precision");
        QTest::addColumn<int>("precisionIndex");
        const QStringList wildcards{"Skojarz: ? Wpisana fraza ? (Znak: ? - Dowolny ciąg)",
                                    "Skojarz:   Wpisana fraza ? (Znak: ? - Dowolny ciąg)",
                                    "Skojarz: ? Wpisana fraza   (Znak: ? - Dowolny ciąg)",
                                    "Szukaj dokładnie to co wpiszę"};
        QTest::newRow("group description search") << QByteArray("0\r\n0\r\n1\r\n2\r\n1\r\n1\r\n0\r\n1\r\n")
                                                  << true << true << true << 2 << wildcards << 1;
        QTest::newRow("amount search, all off")
            << QByteArray("0\r\n0\r\n0\r\n3\r\n0\r\n0\r\n0\r\n0\r\n") << false << false << false << 3
            << QStringList{"Kwota: =", "Kwota: <=", "Kwota: >=", "Kwota: <", "Kwota: >"} << 0;
        // A search by number has no precision to choose: the list is empty, its index is -1, and
        // the list and its label are hidden.
        QTest::newRow("number search") << QByteArray("0\r\n0\r\n1\r\n4\r\n1\r\n1\r\n0\r\n1\r\n") << true
                                       << true << true << 4 << QStringList{} << -1;
        // Broken lines take their defaults; the start goes on.
        QTest::newRow("broken lines")
            << QByteArray("0\r\n0\r\nx\r\n\r\n1.5\r\n") << true << true << true << 1 << QStringList{} << -1;
    }
    void theFileIsReadAndApplied()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, ribbon);
        QFETCH(bool, tree);
        QFETCH(bool, grouping);
        QFETCH(int, mode);
        QFETCH(QStringList, precision);
        QFETCH(int, precisionIndex);
        BudgetFixture fx;
        fx.folder.writeFile(budget::settingsFileName, file);
        TForm1* w = fx.start();
        QCOMPARE(w->nazwa()->text(), QStringLiteral("Gmina Zielona Łąka"));
        // Read twice, the controls hold the same.
        for (int pass = 0; pass < 2; ++pass) {
            // Reading again must replace the precision list and not add to it: a list of four
            // would otherwise show eight entries the second time.
            if (pass == 1)
                w->Odczyt_Ustawien();
            QCOMPARE(w->ribbonTabsVisible(), ribbon);
            // The command's text names what a click will do, so it is the opposite of the ribbon's
            // state.
            QCOMPARE(w->action(QStringLiteral("Ukryj_wstege"))->text(),
                     ribbon ? QStringLiteral("Ukryj wstęgę") : QStringLiteral("Pokaż wstęgę"));
            QCOMPARE(w->Drzewo()->topLevelItem(0)->isExpanded(), tree);
            QCOMPARE(child<QPushButton>(w, "zwin_grupy")->isEnabled(), grouping);
            QCOMPARE(child<QPushButton>(w, "bez_grup")->isEnabled(), grouping);
            QCOMPARE(child<QComboBox>(w, "cmb_szukaj")->currentIndex(), mode);
            auto* opcje = child<QComboBox>(w, "cmb_opcje");
            QStringList shown;
            for (int i = 0; i < opcje->count(); ++i)
                shown << opcje->itemText(i);
            QCOMPARE(shown, precision);
            QCOMPARE(opcje->currentIndex(), precisionIndex);
            // isHidden() asks for the widget's own state. isVisible() would also be false whenever
            // the page around it is not shown.
            QCOMPARE(!opcje->isHidden(), !precision.isEmpty());
            QCOMPARE(!child<QLabel>(w, "et_precyzja")->isHidden(), !precision.isEmpty());
        }
        QVERIFY(fx.messages.isEmpty());
        // The ribbon's own command hides and shows the tabs; the settings stay.
        w->Ukryj_wstegeClick();
        QCOMPARE(w->ribbonTabsVisible(), !ribbon);
        // The setting still has the value read from the file, though the tabs have just changed.
        QCOMPARE(w->context().Ust(budget::UstWstega), ribbon ? 1 : 0);
    }

    void aDocumentFolderGetsItsVornbFolder()
    {
        BudgetFixture fx;
        QTemporaryDir docs;
        const QString folder = docs.filePath(QStringLiteral("Skany Łąka"));
        QVERIFY(QDir().mkpath(folder));
        fx.folder.writeFile(budget::settingsFileName,
                            folder.toUtf8() + "\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
        TForm1* w = fx.start();
        QCOMPARE(w->context().sciezka_skan(), folder);
        // This flag has no line in the file; it follows from the folder on the first line, while
        // the 1 on the second line is UstPrzekroczenie.
        QCOMPARE(w->context().Ust(budget::UstSkan), 1);
        QCOMPARE(w->context().Ust(budget::UstPrzekroczenie), 1);
        QVERIFY(QFileInfo(folder + QStringLiteral("/VORNB")).isDir());
    }

    void theDialogSavesAndBringsTheWindowInLine()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        inDialog(fx, w, [](QDialog* d) {
            if (const QString shots = qEnvironmentVariable("VORN_SCREENSHOTS"); !shots.isEmpty())
                d->grab().save(shots + QStringLiteral("/budzet_ustawienia.png"));
            QVERIFY(d->minimumSizeHint().width() <= 1366 && d->minimumSizeHint().height() <= 740);
            QVERIFY(child<QCheckBox>(d, "ch_ribbon")->isChecked());
            // A ticked box has bold text and an unticked one plain.
            QVERIFY(child<QCheckBox>(d, "ch_ribbon")->font().bold());
            QVERIFY(!child<QCheckBox>(d, "ch_przekrocz")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "ch_przekrocz")->font().bold());
            QCOMPARE(child<QComboBox>(d, "cmb")->currentIndex(), 1);
            // With no folder set there is one to choose and none to remove, so the first button is
            // on and the second off.
            QVERIFY(child<QPushButton>(d, "wstaw_skan")->isEnabled());
            QVERIFY(!child<QPushButton>(d, "usun_sciezka")->isEnabled());
            child<QCheckBox>(d, "ch_przekrocz")->click();
            child<QCheckBox>(d, "ch_ribbon")->click();
            child<QCheckBox>(d, "ch_treeview")->click();
            child<QCheckBox>(d, "ch_grupuj")->click();
            child<QCheckBox>(d, "ch_update")->click();
            QVERIFY(child<QCheckBox>(d, "ch_przekrocz")->font().bold());
            child<QComboBox>(d, "cmb")->setCurrentIndex(3);
            child<QPushButton>(d, "Zapisz")->click();
        });
        // Line by line: no folder, exceeding allowed, grouping off, mode 3, ribbon and tree off,
        // ch_update off; ch_auto_numer was not touched and keeps its 1.
        QCOMPARE(readFile(settingsFile(fx)), QByteArray("0\r\n1\r\n0\r\n3\r\n0\r\n0\r\n0\r\n1\r\n"));
        QVERIFY(!w->ribbonTabsVisible());
        QCOMPARE(w->action(QStringLiteral("Ukryj_wstege"))->text(), QStringLiteral("Pokaż wstęgę"));
        QCOMPARE(child<QComboBox>(w, "cmb_szukaj")->currentIndex(), 3);
        QCOMPARE(child<QComboBox>(w, "cmb_opcje")->count(), 5);
        QVERIFY(!child<QPushButton>(w, "zwin_grupy")->isEnabled());
        QVERIFY(!w->Drzewo()->topLevelItem(0)->isExpanded());
        QVERIFY(fx.messages.isEmpty());
    }

    // The tree ends as the saved option says, whatever the writer did to it and however the user
    // had left it; the file is not read again.
    void theTreeTakesTheSavedOption_data()
    {
        // The rows turned by hand are the telling ones: there the saved option equals the stored
        // one, yet the tree stands the other way, so acting only on a changed setting would leave
        // it wrong.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("turnedByHand");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("expanded");
        const QByteArray on = defaultsFile;
        const QByteArray off("0\r\n0\r\n1\r\n1\r\n1\r\n0\r\n1\r\n1\r\n");
        QTest::newRow("unticked") << on << false << false << false;
        QTest::newRow("ticked") << off << false << true << true;
        QTest::newRow("ticked, collapsed by hand") << on << true << true << true;
        QTest::newRow("unticked, expanded by hand") << off << true << false << false;
    }
    void theTreeTakesTheSavedOption()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, turnedByHand);
        QFETCH(bool, tick);
        QFETCH(bool, expanded);
        BudgetFixture fx;
        fx.folder.writeFile(budget::settingsFileName, file);
        TForm1* w = fx.start();
        auto* rozwin = child<QToolButton>(w, "rozwin");
        auto* zwin = child<QToolButton>(w, "zwin");
        // Presses the button opposite to the tree's present state, so each such row begins with
        // the tree and its setting at odds.
        if (turnedByHand)
            (w->Drzewo()->topLevelItem(0)->isExpanded() ? zwin : rozwin)->click();
        // The user stands on another node when opening the settings.
        QTreeWidgetItem* first = w->Drzewo()->topLevelItem(0);
        QTreeWidgetItem* last = w->Drzewo()->topLevelItem(w->Drzewo()->topLevelItemCount() - 1);
        QVERIFY(first != last);
        w->Drzewo()->setCurrentItem(last);
        inDialog(fx, w, [tick](QDialog* d) {
            auto* box = child<QCheckBox>(d, "ch_treeview");
            // Clicks only when the box differs from the option wanted; in the rows turned by hand
            // it is already right, and the save has to work without a change.
            if (box->isChecked() != tick)
                box->click();
            child<QPushButton>(d, "Zapisz")->click();
        });
        QVERIFY(fx.messages.isEmpty());
        // Splitting at the line feed leaves the carriage return on each piece, and index 5 is the
        // sixth line, the tree's.
        QCOMPARE(readFile(settingsFile(fx)).split('\n').value(5), tick ? QByteArray("1\r") : QByteArray("0\r"));
        for (int i = 0; i < w->Drzewo()->topLevelItemCount(); ++i)
            QCOMPARE(w->Drzewo()->topLevelItem(i)->isExpanded(), expanded);
        QCOMPARE(rozwin->isChecked(), expanded);
        QCOMPARE(zwin->isChecked(), !expanded);
        // Shown expanded, the tree stands on its first node, as after the start's read.
        QCOMPARE(w->Drzewo()->currentItem(), expanded ? first : last);
        if (const QString shots = qEnvironmentVariable("VORN_SCREENSHOTS"); !shots.isEmpty()) {
            w->showNormal();
            w->resize(890, 675);
            w->grab().save(shots + QStringLiteral("/budzet_drzewo_po_zapisie_") +
                           QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "_") +
                           QStringLiteral(".png"));
        }
    }

    void theDocumentFolderIsChecked()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        QTemporaryDir docs;
        const QString folder = docs.filePath(QStringLiteral("Faktury"));
        QVERIFY(QDir().mkpath(folder));
        // A user's own file of the test's old name stays as it was.
        {
            QFile mine(folder + QStringLiteral("/Tmp.txt"));
            QVERIFY(mine.open(QIODevice::WriteOnly));
            mine.write("moje notatki");
        }
        // Queues the answer to the folder chooser, so it has to be called before the click that
        // opens it. The path is captured by value, as the step runs later, inside the settings
        // dialog's own step.
        const auto choose = [&fx](const QString& path) {
            fx.modals.expect(QStringLiteral("QFileDialog"), [path](QDialog* d) {
                auto* dialog = qobject_cast<QFileDialog*>(d);
                QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
                dialog->setDirectory(path);
                dialog->selectFile(path);
                d->accept();
            });
        };

        // A folder gone before the save, then one that cannot be written: the dialog stays open.
        QTemporaryDir gone;
        const QString goneFolder = gone.path();
        inDialog(fx, w, [&](QDialog* d) {
            choose(goneFolder);
            child<QPushButton>(d, "wstaw_skan")->click();
            QCOMPARE(child<QLineEdit>(d, "Skan")->text(), goneFolder);
            QVERIFY(!child<QPushButton>(d, "wstaw_skan")->isEnabled());
            // Removed between the choice and the save, so the check made when saving has to notice
            // it.
            gone.remove();
            child<QPushButton>(d, "Zapisz")->click();
            QVERIFY(d->isVisible());
            QCOMPARE(fx.messages.last().title, QStringLiteral("Błędny katalog..."));
            QCOMPARE(fx.messages.last().text, QStringLiteral("Wskazany katalog sieciowy nie istnieje"));
            // The failed save left the dialog open; without this the trigger() in inDialog would
            // not come back.
            d->reject();
        });
        QCOMPARE(readFile(settingsFile(fx)), defaultsFile);
        inDialog(fx, w, [&](QDialog* d) {
            // /proc exists, which passes the first check, but no ordinary file can be created in
            // it, even by root, so the write test fails.
            choose(QStringLiteral("/proc"));
            child<QPushButton>(d, "wstaw_skan")->click();
            child<QPushButton>(d, "Zapisz")->click();
            QVERIFY(d->isVisible());
            QCOMPARE(fx.messages.last().title, QStringLiteral("Błąd testu"));
            QCOMPARE(
                fx.messages.last().text,
                QStringLiteral("Test próby zapisu do katalogu sieciowego zakończyły sie niepowodzeniem"));
            QCOMPARE(fx.messages.last().icon, QMessageBox::Critical);
            d->reject();
        });
        QVERIFY(w->context().sciezka_skan().isEmpty());
        QVERIFY(!QFileInfo::exists(goneFolder));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/VORNB")));

        // A writable folder passes its test and leaves nothing behind.
        inDialog(fx, w, [&](QDialog* d) {
            choose(folder);
            child<QPushButton>(d, "wstaw_skan")->click();
            child<QPushButton>(d, "Zapisz")->click();
        });
        QCOMPARE(w->context().sciezka_skan(), folder);
        QCOMPARE(w->context().Ust(budget::UstSkan), 1);
        QVERIFY(readFile(settingsFile(fx)).startsWith(folder.toUtf8() + "\r\n"));
        // The new folder holds the store's own folder at once, not only after the next start.
        QVERIFY(QFileInfo(folder + QStringLiteral("/VORNB")).isDir());
        // Lists files only, so VORNB does not appear. The write test's own file must be gone and
        // the user's still there.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Tmp.txt")});
        QCOMPARE(readFile(folder + QStringLiteral("/Tmp.txt")), QByteArray("moje notatki"));

        // The stored folder is not tested again: even one that refuses files saves.
        w->context().setUstawienia([&] {
            // A changed copy of the settings replaces those in memory. The file still names the
            // other folder, which is how the check after the save can tell that /proc was written.
            budget::UstawieniaBudzetu u = w->context().ust();
            u.sciezka_skan = QStringLiteral("/proc");
            return u;
        }());
        const int before = fx.messages.messages().size();
        inDialog(fx, w, [&](QDialog* d) {
            QCOMPARE(child<QLineEdit>(d, "Skan")->text(), QStringLiteral("/proc"));
            QVERIFY(!child<QPushButton>(d, "wstaw_skan")->isEnabled());
            QVERIFY(child<QPushButton>(d, "usun_sciezka")->isEnabled());
            child<QPushButton>(d, "Zapisz")->click();
        });
        QCOMPARE(fx.messages.messages().size(), before);
        QVERIFY(readFile(settingsFile(fx)).startsWith("/proc\r\n"));

        // Removed: the window forgets it at once, even when the dialog is cancelled; a save stores "0".
        inDialog(fx, w, [&](QDialog* d) {
            // The answer is queued before the click, because the question is asked while the click
            // is being handled.
            fx.messages.answerNext(QMessageBox::Yes);
            child<QPushButton>(d, "usun_sciezka")->click();
            QCOMPARE(fx.messages.last().title, QStringLiteral("Usunięcie..."));
            QVERIFY(child<QLineEdit>(d, "Skan")->text().isEmpty());
            QVERIFY(child<QPushButton>(d, "wstaw_skan")->isEnabled());
            // Checked with the dialog still open: a removal takes effect at once, unlike the
            // choice of a folder, which a rejected dialog discards.
            QVERIFY(w->context().sciezka_skan().isEmpty());
            QCOMPARE(w->context().Ust(budget::UstSkan), 0);
            d->reject();
        });
        QVERIFY(readFile(settingsFile(fx)).startsWith("/proc\r\n"));
        inDialog(fx, w, [&](QDialog* d) { child<QPushButton>(d, "Zapisz")->click(); });
        QCOMPARE(readFile(settingsFile(fx)), defaultsFile);

        // A stored folder since gone (its network drive not mounted) blocks no other setting; it stays.
        const QString unmounted = gone.path() + QStringLiteral("/dysk");
        // The path lies below a folder deleted earlier, so it does not exist. Unlike a folder just
        // chosen, it is not tested on saving, as it is the stored one.
        w->context().setUstawienia([&] {
            budget::UstawieniaBudzetu u = w->context().ust();
            u.sciezka_skan = unmounted;
            return u;
        }());
        const int autoNumber = w->context().Ust(budget::UstAutoNumer);
        const int told = fx.messages.messages().size();
        inDialog(fx, w, [&](QDialog* d) {
            child<QCheckBox>(d, "ch_auto_numer")->click();
            child<QPushButton>(d, "Zapisz")->click();
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(fx.messages.messages().size(), told);
        QCOMPARE(w->context().Ust(budget::UstAutoNumer), 1 - autoNumber);
        QCOMPARE(w->context().sciezka_skan(), unmounted);
        QVERIFY(readFile(settingsFile(fx)).startsWith(unmounted.toUtf8() + "\r\n"));
    }

    // After a save whose write failed the values chosen are in force: the window follows them, the
    // dialog shows them, and a later save that succeeds stores them.
    void aFailedWriteIsToldAndKeepsTheValues_data()
    {
        QTest::addColumn<bool>("readOnly"); // else a folder takes the file's place
        QTest::newRow("a folder in the file's place") << false;
        QTest::newRow("read-only file") << true;
    }
    void aFailedWriteIsToldAndKeepsTheValues()
    {
        QFETCH(bool, readOnly);
        if (readOnly && ::geteuid() == 0)
            QSKIP("the file's mode does not stop root from writing it");
        BudgetFixture fx;
        TForm1* w = fx.start();
        const QFileDevice::Permissions mode = QFile::permissions(settingsFile(fx));
        if (readOnly) {
            QVERIFY(QFile::setPermissions(settingsFile(fx), QFileDevice::ReadOwner));
        } else {
            // A folder of the same name cannot be opened as a file for writing, which makes the
            // save fail for root too.
            QFile::remove(settingsFile(fx));
            QVERIFY(QDir().mkpath(settingsFile(fx)));
        }
        inDialog(fx, w, [](QDialog* d) {
            child<QCheckBox>(d, "ch_przekrocz")->click();
            child<QCheckBox>(d, "ch_ribbon")->click();
            child<QCheckBox>(d, "ch_treeview")->click();
            child<QCheckBox>(d, "ch_auto_numer")->click();
            child<QComboBox>(d, "cmb")->setCurrentIndex(4);
            child<QPushButton>(d, "Zapisz")->click();
        });
        QCOMPARE(fx.messages.messages().size(), 1);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Błąd zapisu..."));
        QVERIFY(fx.messages.last().text.startsWith(QStringLiteral("Błąd zapisu do pliku! ")));
        // The fixed beginning is 22 characters long, so a longer text has the reason after it.
        QVERIFY(fx.messages.last().text.size() > 22);
        QCOMPARE(fx.messages.last().icon, QMessageBox::Critical);
        QCOMPARE(w->context().Ust(budget::UstPrzekroczenie), 1);
        QVERIFY(!w->ribbonTabsVisible());
        QVERIFY(!w->Drzewo()->topLevelItem(0)->isExpanded());
        QCOMPARE(child<QComboBox>(w, "cmb_szukaj")->currentIndex(), 4);

        // Opened while the file still cannot be written: the values shown come from the context
        // and not from the file. ch_grupuj and ch_update were not touched and keep their ticks.
        inDialog(fx, w, [](QDialog* d) {
            QVERIFY(child<QCheckBox>(d, "ch_przekrocz")->isChecked());
            QVERIFY(child<QCheckBox>(d, "ch_przekrocz")->font().bold());
            QVERIFY(!child<QCheckBox>(d, "ch_ribbon")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "ch_treeview")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "ch_auto_numer")->isChecked());
            QVERIFY(child<QCheckBox>(d, "ch_grupuj")->isChecked());
            QVERIFY(child<QCheckBox>(d, "ch_update")->isChecked());
            QCOMPARE(child<QComboBox>(d, "cmb")->currentIndex(), 4);
            d->reject();
        });
        // The obstacle goes so that the next save can succeed. rmdir() removes only an empty
        // folder, so it also shows that nothing was put in it.
        if (readOnly)
            QVERIFY(QFile::setPermissions(settingsFile(fx), mode));
        else
            QVERIFY(QDir().rmdir(settingsFile(fx)));
        inDialog(fx, w, [](QDialog* d) { child<QPushButton>(d, "Zapisz")->click(); });
        QCOMPARE(fx.messages.messages().size(), 1);
        // The earlier choices, stored by a dialog in which nothing was changed: exceeding 1,
        // grouping 1, mode 4, ribbon 0, tree 0, ch_update 1, ch_auto_numer 0.
        QCOMPARE(readFile(settingsFile(fx)), QByteArray("0\r\n1\r\n1\r\n4\r\n0\r\n0\r\n1\r\n0\r\n"));
    }
};

QTEST_MAIN(TstBudgetSettings)
#include "tst_budget_settings.moc"
