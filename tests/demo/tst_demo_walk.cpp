// Ardeno_R started as a newcomer starts it on the demonstration of scripts/run: the program's own
// start over the demonstration's databases, the login with its password and the choice of its unit.
// The desktop must show the unit's figures and reminders; then every side-column task, every entry
// of the main menu and every tool-bar command is run through its widget, found at run time, so a
// command that lands later is walked too. Each window it opens is looked at (its lists show the
// demonstration's rows) and closed with Esc or its cancel button; a message box is allowed only
// where the command raises it by its own behaviour (the table below).
#include "app_registers.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/ui/modal.h"
#include "platform/web/browser.h"
#include "tests/demo/walk.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace vorn;
using test::demo::Expected;
using test::demo::Shown;
using test::demo::Walker;

namespace {

const QString demoUnit = QStringLiteral("OSP Jaśminowo Dolne");

// What the commands raise by their own behaviour on the demonstration, by their walk label.
Expected expectedOnTheDemonstration()
{
    Expected e;
    // Closing asks first; the walk says no.
    e.messages.insert(QStringLiteral("menu Zamknij1"), {QStringLiteral("Zamknięcie...")});
    e.messages.insert(QStringLiteral("toolbar Zamknij2"), {QStringLiteral("Zamknięcie...")});
    // The helper programs of the Windows installation are not built: their missing-program message.
    for (const char* name : {"menu Vixel1", "menu Vomex1", "menu Vlens1"})
        e.messages.insert(QString::fromLatin1(name), {QStringLiteral("Brak aplikacji...")});
    for (const char* name : {"menu ZdalnapomocTeamViewer1", "task 25"})
        e.messages.insert(QString::fromLatin1(name), {QStringLiteral("Brak aplikacji...")});
    // The budget module and the updater are programs beside Ardeno_R, not beside a test binary.
    for (const char* name : {"menu Budzet1", "toolbar Budzet", "task 31"})
        e.messages.insert(QString::fromLatin1(name), {QStringLiteral("Brak aplikacji...")});
    e.messages.insert(QStringLiteral("menu Sprawdaktualizacje1"), {QStringLiteral("Brak aplikacji...")});
    // Help without the viewer beside the program: the index page in the desktop's program for it.
    e.starts.insert(QStringLiteral("menu Pomoc2"), {QStringLiteral("open (file://)?/.*/Help/index\\.htm")});
    // The web pages the installation names, in the browser.
    for (const char* name : {"menu PolskiZwizekOSP1", "menu Bezpieczestwo1", "menu Statutwzorcowy1", "menu PodstawyprawneOSP1"})
        e.starts.insert(QString::fromLatin1(name), {QStringLiteral("open ") + QRegularExpression::escape(test::demo::associationPage)});
    e.starts.insert(QStringLiteral("menu Stonaaplikacji1"), {QStringLiteral("open ") + QRegularExpression::escape(test::demo::programPage)});
    // Clearing the temporary files asks first.
    e.messages.insert(QStringLiteral("menu Oczytymczasowepliki1"), {QStringLiteral("Czyszczenie...")});
    // The news feed needs the Internet; a machine without it says so.
    for (const char* name : {"menu KanayRSS1", "task 26"})
        e.mayShow.insert(QString::fromLatin1(name), {QStringLiteral("Brak sieci Internet")});
    // The statistics over all units list once the user has chosen what and pressed "Generuj".
    // "Napraw bazę" compacts the local file in place (VACUUM, the stand-in of the compacting tool)
    // and says so.
    e.messages.insert(QStringLiteral("menu Naprawbaz1"), {QStringLiteral("Naprawa bazy...")});
    e.emptyAllowed << QStringLiteral("TF_Global_Statystyki");
    // The demonstration keeps no document templates.
    e.emptyAllowed << QStringLiteral("A_Szablony");
    return e;
}

} // namespace

class TestDemoWalk : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::demo::Demonstration> demonstration;
    std::unique_ptr<Walker> walker;
    QPointer<core::TForm1> form;
    Expected expected = expectedOnTheDemonstration();
    QStringList startProblems;

    QWidget* desktopChild(const char* name) const
    {
        return form->PC1()->widget(core::A_Pulpit)->findChild<QWidget*>(QString::fromLatin1(name));
    }

    // The login with the demonstration's password, then its one unit.
    void driveTheStart(QDialog* dialog)
    {
        const QString name = dialog->objectName();
        if (name == QLatin1String("TF_Logowanie")) {
            dialog->findChild<QLineEdit*>(QStringLiteral("haslo"))->setText(QStringLiteral("demo"));
            dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        } else if (name == QLatin1String("TF_Jednostki_OSP")) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Lista"));
            if (!QTest::qWaitFor([list] { return list->topLevelItemCount() > 0; }, 10000))
                startProblems << QStringLiteral("the unit list stayed empty");
            else {
                list->setCurrentItem(list->topLevelItem(0));
                list->topLevelItem(0)->setSelected(true);
                dialog->findChild<QPushButton*>(QStringLiteral("Zaloguj"))->click();
            }
        } else {
            startProblems << QStringLiteral("unexpected window at the start: ") + name;
        }
        if (dialog->isVisible()) {
            startProblems << name + QStringLiteral(" stayed open");
            dialog->reject();
        }
    }

    // What the side column shows: its logo, or the options of a category.
    QString sideColumn() const
    {
        auto* logo = form->findChild<QWidget*>(QStringLiteral("Image_logo"));
        if (logo && logo->isVisibleTo(form))
            return QStringLiteral("the logo");
        auto* list = form->findChild<QTreeWidget*>(QStringLiteral("lista_menu"));
        QStringList options;
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            options << list->topLevelItem(i)->text(1);
        return QStringLiteral("the options ") + options.join(QStringLiteral(", "));
    }

    // One command: what it showed, and the page it left the main window on. The preparation runs
    // first and is not part of what the command showed.
    QStringList walk(const QString& label, const std::function<void()>& command,
                     const std::function<void()>& prepare = {})
    {
        if (prepare)
            prepare();
        const QString side = sideColumn();
        Shown shown = walker->run(command);
        if (!form)
            return {label + QStringLiteral(": the main window closed")};
        if (const QString now = sideColumn(); now != side)
            shown.changes << QStringLiteral("side column: ") + now;
        const int page = form->PC1()->currentIndex();
        if (page != core::A_Pulpit) {
            QWidget* current = form->PC1()->currentWidget();
            Walker::lookAtPage(shown, current);
            QTest::keyClick(form, Qt::Key_Escape);
            Walker::settle(100);
            if (form->PC1()->currentIndex() != core::A_Pulpit)
                shown.problems << current->objectName() + QStringLiteral(" did not close with Esc");
        }
        return test::demo::report(label, shown, expected);
    }

    void clickItem(QTreeWidget* list, QTreeWidgetItem* item)
    {
        list->scrollToItem(item);
        list->setCurrentItem(item);
        const QRect r = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    void walkMenu(QMenu* menu, QStringList& faults)
    {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            if (a->menu()) {
                walkMenu(a->menu(), faults);
                continue;
            }
            if (!a->isEnabled()) {
                qInfo("menu %s is disabled", qPrintable(a->objectName()));
                continue;
            }
            faults << walk(QStringLiteral("menu ") + a->objectName(), [a] { a->trigger(); });
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        demonstration = std::make_unique<test::demo::Demonstration>();

        auto startMessages = std::make_unique<test::MessageRecorder>();
        ui::setModalHandler([this](QDialog* d) { driveTheStart(d); });
        core::registry().clear();
        registerArdenoR();
        form = new core::TForm1();
        Form1 = form;
        core::registry().createWindows(form->context(), form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const core::MainContext& ctx = form->context();
        QTRY_VERIFY_WITH_TIMEOUT(ctx.start_przerwany && ctx.czy_polaczono && ctx.hasActiveUnit(), 30000);
        Walker::settle(500);
        ui::setModalHandler({});
        QVERIFY2(startProblems.isEmpty(), qPrintable(startProblems.join(QLatin1Char('\n'))));
        QVERIFY2(startMessages->isEmpty(), qPrintable(startMessages->texts().join(QLatin1Char('\n'))));
        startMessages.reset(); // before the walk's own recorder takes the seam
        walker = std::make_unique<Walker>(demonstration->shell);
    }

    void cleanupTestCase()
    {
        walker.reset();
        delete form.data();
        core::registry().clear();
    }

    void desktopShowsTheDemonstration()
    {
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_Pulpit));
        QVERIFY2(form->Panel_Head()->text().contains(demoUnit), qPrintable(form->Panel_Head()->text()));
        const QString year = form->context().rok_roboczy();
        const int ofTheYear = test::countRows(QStringLiteral("Akcje"), QStringLiteral("Rok = :rok"), {{QStringLiteral(":rok"), year}});
        QVERIFY(ofTheYear >= 10);
        QCOMPARE(qobject_cast<QLabel*>(desktopChild("et_stat_r"))->text(),
                 QStringLiteral("Wyjazdów: ") + QString::number(ofTheYear));
        const QString month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
        const int ofTheMonth = test::countRows(QStringLiteral("Akcje"), QStringLiteral("LEFT(Data_wyjazdu, 7) = :m"),
                                               {{QStringLiteral(":m"), month}});
        QVERIFY(ofTheMonth >= 1);
        QCOMPARE(qobject_cast<QLabel*>(desktopChild("et_stat_m"))->text(),
                 QStringLiteral("Wyjazdów: ") + QString::number(ofTheMonth));
        QVERIFY(qobject_cast<QLabel*>(desktopChild("et_godz_r"))->text() != QStringLiteral("0 godz; 0 min"));

        // The reminders: the examination past and the one due, the vehicle's inspection, today's note.
        auto* reminders = qobject_cast<QTreeWidget*>(desktopChild("Lista_przypom"));
        QVERIFY(reminders && reminders->isVisibleTo(form));
        QStringList lines;
        for (int i = 0; i < reminders->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < reminders->columnCount(); ++c)
                cells << reminders->topLevelItem(i)->text(c);
            lines << cells.join(QLatin1Char(' '));
        }
        const QString all = lines.join(QLatin1Char('\n'));
        qInfo("reminders:\n%s", qPrintable(all));
        for (const char* expectedText : {"Uwaga!", "Za mniej niż 30 dni", "Masz na dzisiaj zapisaną notatkę"})
            QVERIFY2(all.contains(QString::fromUtf8(expectedText)), qPrintable(all));

        // A picture of the desktop as a 1366 x 768 screen shows it, when asked for.
        Walker::saveShot(form, "VORN_DEMO_SHOT");
    }

    void sideColumnTasks()
    {
        QStringList faults;
        auto* side = form->findChild<QWidget*>(QStringLiteral("Panel_L"));
        auto* list = form->findChild<QTreeWidget*>(QStringLiteral("lista_menu"));
        QVERIFY(side && list);
        QSet<QString> walked;
        for (QPushButton* category : side->findChildren<QPushButton*>()) {
            if (!category->isVisibleTo(form))
                continue;
            faults << walk(QStringLiteral("side ") + category->objectName(), [category] { category->click(); });
            QStringList tasks;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                tasks << list->topLevelItem(i)->text(0);
                // The user reads the option's name; the task number it runs stays out of sight.
                for (int c = 0; c < list->columnCount(); ++c)
                    if (!list->isColumnHidden(c) && list->columnWidth(c) > 0 &&
                        list->topLevelItem(i)->text(c) == tasks.last())
                        faults << QStringLiteral("the side column shows task number ") + tasks.last();
            }
            for (const QString& task : tasks) {
                if (walked.contains(task))
                    continue;
                walked.insert(task);
                faults << walk(
                    QStringLiteral("task ") + task,
                    [&, task] {
                        for (int i = 0; i < list->topLevelItemCount(); ++i)
                            if (list->topLevelItem(i)->text(0) == task)
                                clickItem(list, list->topLevelItem(i));
                    },
                    [category] { category->click(); });
            }
        }
        QVERIFY2(walked.size() > 10, "the side column offered too few tasks");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void bannerCommand()
    {
        auto* change = form->findChild<QPushButton*>(QStringLiteral("zmien_jednostke"));
        const QStringList faults = walk(QStringLiteral("banner zmien_jednostke"), [change] { change->click(); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(form->Panel_Head()->text().contains(demoUnit));
    }

    void mainMenuCommands()
    {
        QStringList faults;
        for (QAction* top : form->menuBar()->actions())
            if (top->menu() && top->isVisible())
                walkMenu(top->menu(), faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void toolBarCommands()
    {
        QStringList faults;
        auto* tools = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        QVERIFY(tools);
        for (QAction* a : tools->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
                continue;
            QWidget* widget = tools->widgetForAction(a);
            auto* button = qobject_cast<QToolButton*>(widget);
            const QString name = a->objectName().isEmpty() && widget ? widget->objectName() : a->objectName();
            faults << walk(QStringLiteral("toolbar ") + name, [a, button] {
                if (button && button->defaultAction() != a)
                    button->click();
                else
                    a->trigger();
            });
            // A command that drops a menu down: each of its entries in turn.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* menu = qobject_cast<QMenu*>(w);
                if (!menu || !menu->isVisible())
                    continue;
                menu->hide();
                for (QAction* entry : menu->actions())
                    if (!entry->isSeparator() && entry->isVisible() && entry->isEnabled())
                        faults << walk(QStringLiteral("toolbar ") + name + QStringLiteral(" > ") + entry->objectName(),
                                       [entry] { entry->trigger(); });
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv)
{
    web::prepareEngine(); // the news page's browser, as the program does before its application
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestDemoWalk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demo_walk.moc"
