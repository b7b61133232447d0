// The budget module's ribbon as the clerk uses it, with every library of the module registered as
// its main() does: each button pressed acts, so none is left unwired, and every window it and the
// list open shows its texts whole.
#include "budget/core/A_Slowniki.h"
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/plans/A_Lista.h"
#include "budget_registers.h"
#include "tests/budget/core/fixture.h"
#include "tests/support/fit.h"

#include <QDialog>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

using namespace vorn;
using namespace vorn::budget;
using namespace vorn::test::budzet;

namespace {

// The main window as maximized on the small screen, where the clerk looks at it.
bool onTheSmallScreen(TForm1* w)
{
    w->showNormal();
    w->resize(test::smallScreen);
    return QTest::qWaitFor([w] { return w->size() == test::smallScreen; });
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

// The ribbon's button for an action, on its tab made current as the clerk would.
QToolButton* button(TForm1* w, const QString& action)
{
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("Ribbon1_zakladki"));
    auto* pages = w->findChild<QStackedWidget*>(QStringLiteral("Ribbon1_strony"));
    for (int t = 0; t < pages->count(); ++t)
        for (QToolButton* b : pages->widget(t)->findChildren<QToolButton*>())
            if (b->defaultAction() && b->defaultAction()->objectName() == action) {
                if (tabs->currentIndex() != t)
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t).center());
                return b;
            }
    return nullptr;
}

} // namespace

class TstBudgetRibbon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        registry().clear();
        registerBudzet();
    }

    // What each button brings: a window (its objectName), a page, a message title or a shell call.
    void everyButtonActs_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("page"); // -1: the page stays
        QTest::addColumn<QString>("message");
        QTest::newRow("Nowy budżet") << "Nowy" << "TF_Nowy_budzet" << -1 << "";
        QTest::newRow("Edytuj budżet") << "Edytuj" << "TF_Nowy_budzet" << -1 << "";
        QTest::newRow("Lista budżetowa") << "Lista" << "" << int(Strona::A_Lista) << "";
        QTest::newRow("Szukaj...") << "Szukaj" << "" << int(Strona::A_Lista) << "";
        QTest::newRow("Baza słownikowa") << "Baza" << "" << int(Strona::A_Slowniki) << "";
        QTest::newRow("Usuń pliki...") << "Usun_pliki" << "" << -1 << "Czyszczenie...";
        QTest::newRow("Usuń budżet") << "Usun_budzet" << "TF_Usun" << -1 << "";
        QTest::newRow("Pomoc") << "Pomoc" << "" << -1 << "";
        QTest::newRow("O programie") << "O_programie" << "TF_About" << -1 << "";
        QTest::newRow("Kreator raportów") << "Kreator_raportow" << "TF_Raporty" << -1 << "";
        QTest::newRow("Kreator statystyk") << "Kreator_statystyk" << "TF_Statystyki" << -1 << "";
        QTest::newRow("Sprawdź aktualizacje") << "Sprawdz_aktualizacje" << "" << -1 << "Brak aplikacji...";
        QTest::newRow("Ustawienia aplikacji") << "Ustawienia_aplikacji" << "TF_Ustawienia" << -1 << "";
        QTest::newRow("Wyślij SMS") << "Wyslij_SMS" << "" << -1 << "Informacja";
        QTest::newRow("Status-przedłuż SMS") << "Status_SMS" << "" << -1 << "Informacja";
    }
    void everyButtonActs()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QFETCH(int, page);
        QFETCH(QString, message);
        BudgetFixture fx;
        fx.folder.writeFile(QStringLiteral("Help/budzet.htm"), "<html>Pomoc</html>");
        TForm1* w = fx.start();
        QCOMPARE(w->context().rok(), QStringLiteral("2018"));
        QVERIFY(onTheSmallScreen(w));
        QToolButton* b = button(w, action);
        QVERIFY2(b, qPrintable(action));
        QVERIFY(b->isVisible());
        QVERIFY(b->isEnabled());
        // What it shows fits the small screen, its texts whole, nothing drawn over another.
        QStringList problems;
        if (!window.isEmpty())
            fx.modals.expect(window, [&problems](QDialog* d) {
                problems << test::fitProblems(d);
                test::saveGrabs(d, QStringLiteral("budzet_") + d->objectName());
                d->reject();
            });
        if (!message.isEmpty())
            fx.messages.answerNext(QMessageBox::No);
        click(b);
        QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'|')));
        QVERIFY(fx.modals.allUsed());
        QCOMPARE(w->PC1()->currentIndex(), page < 0 ? int(Strona::A_Pocz) : page);
        problems << test::fitProblems(w, test::smallScreen, {w->PC1()});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        if (!message.isEmpty())
            QCOMPARE(fx.messages.last().title, message);
        else
            QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'|')));
        if (action == QLatin1String("Szukaj")) {
            // The search panel opens, ready for the value.
            auto* list = w->findChild<TA_Lista*>();
            QVERIFY(list->panelOtwarty());
            QVERIFY(list->Szukaj_tool->isChecked());
        }
        if (action == QLatin1String("Pomoc")) {
            QCOMPARE(fx.shell.calls().size(), 1);
            QCOMPARE(fx.shell.calls().first().target, fx.folder.file(QStringLiteral("Help/budzet.htm")));
        }
    }

    // The main window's pages, and the windows the list opens for a line (its entries, a new entry),
    // in this platform's font: every text whole, nothing drawn over another, at the window's size
    // and its smallest.
    void everyPageAndLineWindowFits_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("window");
        QTest::newRow("pulpit") << int(Strona::A_Pocz) << "";
        QTest::newRow("słowniki") << int(Strona::A_Slowniki) << "";
        QTest::newRow("lista") << int(Strona::A_Lista) << "";
        QTest::newRow("szczegóły pozycji") << -1 << "TF_Budzet_szcz";
        QTest::newRow("nowy wpis") << -1 << "TF_Nowy_Podbudzet";
    }

    void everyPageAndLineWindowFits()
    {
        QFETCH(int, page);
        QFETCH(QString, window);
        BudgetFixture fx;
        TForm1* w = fx.start();
        QVERIFY(onTheSmallScreen(w));
        QStringList problems;
        if (page >= 0) {
            w->PC1()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            problems << test::fitProblems(w, test::smallScreen, {w->PC1()});
            test::saveGrabs(w, QStringLiteral("budzet_TForm1_%1").arg(page), {w->PC1()});
        } else {
            fx.modals.expect(window, [&problems](QDialog* d) {
                // Loaded, as the clerk works with it: the entries leave their loading page.
                const QWidget* loading = d->findChild<QWidget*>(QStringLiteral("Tab_ladowanie"));
                QVERIFY(QTest::qWaitFor([loading] { return !loading || !loading->isVisible(); }));
                problems << test::fitProblems(d);
                test::saveGrabs(d, QStringLiteral("budzet_") + d->objectName());
                d->reject();
            });
            if (window == QLatin1String("TF_Budzet_szcz")) {
                QVERIFY(registry().call<Szczegoly>(names::Szczegoly_pozycji, w->context(), w, fuelLine()));
            } else {
                QVERIFY(registry().call<NowyWpis>(names::Nowy_wpis, w->context(), w, QString()));
            }
            QVERIFY2(fx.modals.problems().isEmpty(), qPrintable(fx.modals.problems().join(u'|')));
            QVERIFY(fx.modals.allUsed());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Each tab's buttons, as the clerk reads them: the captions whole, "..." and all, and every one
    // with the room to show its caption.
    void theButtonsShowTheirCaptionsWhole()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        // At the window's starting size (the test screen is narrower than a maximized window needs).
        w->showNormal();
        w->resize(890, 675);
        QTRY_COMPARE(w->width(), qMax(890, w->minimumSizeHint().width()));
        QVERIFY(w->minimumSizeHint().width() <= 1366);
        auto* tabs = w->findChild<QTabBar*>(QStringLiteral("Ribbon1_zakladki"));
        auto* pages = w->findChild<QStackedWidget*>(QStringLiteral("Ribbon1_strony"));
        const QList<QStringList> expected{
            {"Nowy budżet", "Edytuj budżet", "Lista budżetowa", "Szukaj...", "Baza słownikowa", "Usuń pliki...",
             "Usuń budżet", "STOP!"},
            {"Pomoc", "O programie"},
            {"Kreator raportów", "Kreator statystyk", "Sprawdź aktualizacje", "Ustawienia aplikacji"},
            {"Wyślij SMS", "Status-przedłuż SMS"},
        };
        QCOMPARE(pages->count(), int(expected.size()));
        for (int t = 0; t < pages->count(); ++t) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t).center());
            QCOMPARE(pages->currentIndex(), t);
            QStringList shown;
            for (QToolButton* b : pages->widget(t)->findChildren<QToolButton*>()) {
                QVERIFY(b->isVisible());
                shown << b->text();
                QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(b->text()));
            }
            QCOMPARE(shown, expected.at(t));
            if (const QString shots = qEnvironmentVariable("VORN_SCREENSHOTS"); !shots.isEmpty())
                w->Ribbon1()->grab().save(shots + QStringLiteral("/budzet_wstega_%1.png").arg(t));
        }
    }

    // The ribbon's own help button runs the help command, like "Pomoc" and F1; Ctrl+S and the tree's
    // "Szukaj..." open the same search as the ribbon.
    void helpButtonAndTheOtherWaysToSearch()
    {
        BudgetFixture fx;
        fx.folder.writeFile(QStringLiteral("Help/budzet.htm"), "<html>Pomoc</html>");
        TForm1* w = fx.start();
        auto* help = w->findChild<QToolButton*>(QStringLiteral("Ribbon1_pomoc"));
        QVERIFY(help);
        QVERIFY(help->isVisible());
        click(help);
        QCOMPARE(fx.shell.calls().size(), 1);
        QCOMPARE(fx.shell.calls().first().target, fx.folder.file(QStringLiteral("Help/budzet.htm")));

        auto* list = w->findChild<TA_Lista*>();
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w->PC1()->currentWidget(), list);
        QVERIFY(list->panelOtwarty());
        list->ZamknijPanelClick();
        w->PulpitClick();
        for (QTreeWidgetItem* node : w->Drzewo()->findItems(QStringLiteral("Szukaj..."), Qt::MatchRecursive))
            w->DrzewoClick(node);
        QCOMPARE(w->PC1()->currentWidget(), list);
        QVERIFY(list->panelOtwarty());
        QVERIFY(fx.messages.isEmpty());
    }
};

QTEST_MAIN(TstBudgetRibbon)
#include "tst_budget_ribbon.moc"
