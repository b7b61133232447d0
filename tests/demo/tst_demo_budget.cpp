// VORN_Budzet started as Ardeno_R starts it for the demonstration's head account: its desktop shows
// the working year's plan and what was spent, and every ribbon command, every entry of its menu and
// every option of its tree is run through its widget, found at run time. Each window it opens is
// looked at and closed with Esc or its cancel button; a message box is allowed only where the command
// raises it by its own behaviour (the table below).
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget_registers.h"
#include "tests/demo/walk.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace vorn;
using test::demo::Expected;
using test::demo::Shown;
using test::demo::Walker;

namespace {

Expected expectedOnTheDemonstration()
{
    Expected e;
    // Closing asks first; the walk says no.
    e.messages.insert(QStringLiteral("menu Zamknij"), {QStringLiteral("Zamknięcie...")});
    // Clearing the temporary files asks first.
    for (const char* name : {"ribbon Usun_pliki", "tree Usuń pliki..."})
        e.messages.insert(QString::fromUtf8(name), {QStringLiteral("Czyszczenie...")});
    // The updater is a program beside the module, not beside a test binary.
    for (const char* name : {"ribbon Sprawdz_aktualizacje", "tree Sprawdź aktualizacje"})
        e.messages.insert(QString::fromUtf8(name), {QStringLiteral("Brak aplikacji...")});
    // Help without the viewer beside the module: its page in the desktop's program for it.
    for (const char* name : {"ribbon Pomoc", "tree Pomoc"})
        e.starts.insert(QString::fromLatin1(name), {QStringLiteral("open (file://)?/.*/Help/budzet\\.htm")});
    // Text messages are not offered.
    for (const char* name : {"ribbon Wyslij_SMS", "ribbon Status_SMS", "tree Wyślij SMS", "tree Status-przedłuż SMS"})
        e.messages.insert(QString::fromUtf8(name), {QStringLiteral("Informacja")});
    return e;
}

QString digits(const QString& text)
{
    QString out = text;
    return out.remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

} // namespace

class TestDemoBudget : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::demo::Demonstration> demonstration;
    std::unique_ptr<Walker> walker;
    QPointer<budget::TForm1> form;
    Expected expected = expectedOnTheDemonstration();

    QStringList walk(const QString& label, const std::function<void()>& command)
    {
        const bool ribbon = form->ribbonTabsVisible();
        Shown shown = walker->run(command);
        if (!form)
            return {label + QStringLiteral(": the main window closed")};
        if (form->ribbonTabsVisible() != ribbon)
            shown.changes << (ribbon ? QStringLiteral("the ribbon's tabs hidden") : QStringLiteral("the ribbon's tabs shown"));
        // A command that shows one of the window's pages: it lists the demonstration's rows.
        if (form->PC1()->currentIndex() != 0) {
            Walker::lookAtPage(shown, form->PC1()->currentWidget());
            form->PC1()->setCurrentIndex(0);
        }
        return test::demo::report(label, shown, expected);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        demonstration = std::make_unique<test::demo::Demonstration>();
        registerBudzet(); // as the module's main() registers its libraries

        auto startMessages = std::make_unique<test::MessageRecorder>();
        // Ardeno_R starts the module with the account's HEAD_ID, the one the installation's key names.
        form = new budget::TForm1({QStringLiteral("1")});
        Form1 = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* year = form->findChild<QComboBox*>(QStringLiteral("cmb_rok"));
        QTRY_VERIFY_WITH_TIMEOUT(year->count() > 0 && form->Pasek()->isHidden(), 30000);
        Walker::settle(500);
        QVERIFY2(startMessages->isEmpty(), qPrintable(startMessages->texts().join(QLatin1Char('\n'))));
        startMessages.reset(); // before the walk's own recorder takes the seam
        walker = std::make_unique<Walker>(demonstration->shell);
    }

    void cleanupTestCase()
    {
        walker.reset();
        delete form.data();
    }

    void desktopShowsTheWorkingYearsBudget()
    {
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("cmb_rok"))->currentText(),
                 QString::number(QDate::currentDate().year()));
        QCOMPARE(form->nazwa()->text(), QStringLiteral("Urząd Gminy Jaśminowo"));
        // 223 100,00 planned; 77 249,23 spent, whatever the locale's separators.
        const QString plan = form->findChild<QLabel*>(QStringLiteral("et_caly_budzet"))->text();
        const QString spent = form->findChild<QLabel*>(QStringLiteral("et_wykonano_budzet"))->text();
        QVERIFY2(digits(plan).startsWith(QStringLiteral("22310000")), qPrintable(plan));
        QVERIFY2(digits(spent).startsWith(QStringLiteral("7724923")), qPrintable(spent));
        Walker::saveShot(form, "VORN_DEMO_BUDGET_SHOT");
    }

    void ribbonCommands()
    {
        QStringList faults;
        QSet<QAction*> walked;
        for (QToolButton* b : form->findChild<QWidget*>(QStringLiteral("Ribbon1"))->findChildren<QToolButton*>()) {
            QAction* a = b->defaultAction();
            if (!a || walked.contains(a) || !a->isVisible() || !a->isEnabled())
                continue;
            walked.insert(a);
            faults << walk(QStringLiteral("ribbon ") + a->objectName(), [a] { a->trigger(); });
        }
        QVERIFY2(walked.size() > 8, "the ribbon offered too few commands");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void menuCommands()
    {
        QStringList faults;
        for (QAction* top : form->menuBar()->actions()) {
            if (!top->menu() || !top->isEnabled())
                continue;
            for (QAction* a : top->menu()->actions()) {
                if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
                    continue;
                faults << walk(QStringLiteral("menu ") + a->objectName(), [a] { a->trigger(); });
            }
        }
        // The ribbon's own toggle is a command like the others; it is left as the walk found it.
        if (QAction* ribbon = form->findChild<QAction*>(QStringLiteral("Ukryj_wstege")); ribbon && !form->ribbonTabsVisible())
            ribbon->trigger();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void treeOptions()
    {
        QStringList faults;
        QTreeWidget* tree = form->Drzewo();
        tree->expandAll();
        QList<QTreeWidgetItem*> leaves;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() == 0)
                leaves << *it;
        QVERIFY(leaves.size() > 8);
        for (QTreeWidgetItem* item : leaves) {
            const QString text = item->text(0);
            faults << walk(QStringLiteral("tree ") + text, [tree, item] {
                tree->expandAll();
                tree->scrollToItem(item);
                tree->setCurrentItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            });
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestDemoBudget)
#include "tst_demo_budget.moc"
