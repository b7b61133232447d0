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
#include "tests/support/database.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableWidget>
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


    // --- Every record through its window ---------------------------------------------------------

    QWidget* page(int index) const { return form->PC1()->widget(index); }

    // A button of the side column, as the user presses it.
    void press(const char* button)
    {
        auto* b = form->findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY2(b, button);
        b->click();
        Walker::settle(300);
    }

    // An option of the side column's full list, as the user clicks it.
    void runTask(int number)
    {
        press("Panel_wsz");
        auto* list = form->findChild<QTreeWidget*>(QStringLiteral("lista_menu"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == QString::number(number)) {
                clickItem(list, list->topLevelItem(i));
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no side-column option %1").arg(number)));
    }

    static void doubleClick(QTreeWidget* list, QTreeWidgetItem* item)
    {
        list->scrollToItem(item);
        list->setCurrentItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // A change the user makes and takes back: the window counts itself changed, the values are as read.
    static void changeAndTakeBack(QWidget* window, const char* editName)
    {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(editName));
        QLineEdit* edit = qobject_cast<QLineEdit*>(w);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            edit = combo->lineEdit();
        QVERIFY2(edit, editName);
        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_X);
        QTest::keyClick(edit, Qt::Key_Backspace);
    }

    static QPushButton* button(QWidget* window, const char* name)
    {
        auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
        if (!b)
            qWarning("no button %s", name);
        return b;
    }

    // Every row of a page's list opened as the user opens it, the window it opens driven by the
    // walk; each row's label and the boxes it raised.
    QStringList openEveryRow(const QString& kind, QTreeWidget* list, const QString& card,
                             const std::function<void(QDialog*)>& driver, const std::function<QString(QTreeWidgetItem*)>& label)
    {
        QStringList faults;
        // A window is named by its class or by its global pointer's name.
        const QString global = card.mid(1);
        walker->drive(card, driver);
        walker->drive(global, driver);
        const int rows = list->topLevelItemCount();
        if (rows == 0)
            faults << kind + QStringLiteral(": the list shows no row");
        for (int i = 0; i < rows; ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            const QString name = kind + QLatin1Char(' ') + label(item);
            const Shown shown = walker->run([&] { doubleClick(list, item); });
            if (!shown.windows.contains(card) && !shown.windows.contains(global))
                faults << name + QStringLiteral(": ") + card + QStringLiteral(" did not open (shown: ") +
                              shown.windows.join(QStringLiteral(", ")) + QLatin1Char(')');
            for (const QString& m : shown.messages)
                faults << name + QStringLiteral(": ") + m;
            for (const QString& p : shown.problems)
                faults << name + QStringLiteral(": ") + p;
        }
        walker->drive(card, {});
        walker->drive(global, {});
        return faults;
    }

    // A row as text without the time of its last edit, which every update writes anew.
    static QString unchangedPart(const QString& statement, const test::Columns& values = {})
    {
        static const QRegularExpression edited(QStringLiteral("Ost_Edit=('[^']*'|NULL)"));
        return test::demo::rowImage(statement, values).remove(edited);
    }

    // One record of the kind opened from its page's list, changed and changed back in its window,
    // and saved through it: the row it saves holds what it held.
    QStringList saveUnchanged(const QString& kind, QTreeWidget* list, const QString& id, const QString& card,
                              const char* edit, const char* save, const QString& statement)
    {
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == id)
                row = list->topLevelItem(i);
        if (!row)
            return {kind + QStringLiteral(" ") + id + QStringLiteral(": not on its page's list")};
        const test::Columns key{{QStringLiteral(":id"), id}};
        const QString before = unchangedPart(statement, key);
        bool saved = false;
        const auto driver = [&](QDialog* window) {
            changeAndTakeBack(window, edit);
            if (QPushButton* b = button(window, save)) {
                b->click();
                saved = true;
            }
            Walker::settle(300);
        };
        for (const QString& name : {card, card.mid(1)})
            walker->drive(name, driver);
        const Shown shown = walker->run([&] { doubleClick(list, row); });
        for (const QString& name : {card, card.mid(1)})
            walker->drive(name, {});
        QStringList faults;
        if (!saved)
            faults << kind + QStringLiteral(": the window was not saved");
        for (const QString& m : shown.messages)
            faults << kind + QStringLiteral(" saved unchanged: ") + m;
        const QString after = unchangedPart(statement, key);
        if (after != before)
            faults << kind + QStringLiteral(" saved unchanged changed its row:\n  before ") + before + QStringLiteral("\n  after  ") + after;
        return faults;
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


    // Every record of the demonstration unit opened through the window a user opens it with: no
    // record may raise a box, and the action card shows each call-out's duration.
    void everyRecordOpensWithoutABox()
    {
        QStringList faults;
        const auto cells = [](QTreeWidgetItem* item) {
            QStringList out;
            for (int c = 0; c < qMin(item->columnCount(), 4); ++c)
                out << item->text(c);
            return out.join(QLatin1Char(' ')).simplified();
        };

        // Members, each with its four lists and every row of them in the detail panel.
        press("p1");
        faults << openEveryRow(QStringLiteral("member"), page(core::A_czlonek)->findChild<QTreeWidget*>(QStringLiteral("lista_czlonek")),
                               QStringLiteral("TF_Nowy_czlonek"), [&](QDialog* card) {
                                   button(card, "Inne_ust")->click();
                                   Walker::settle(100);
                                   auto* rows = card->findChild<QTreeWidget*>(QStringLiteral("Lista_inne"));
                                   const char* const lists[] = {"wyposazenie", "szkolenia", "odznaczenia", "skladki"};
                                   for (const char* list : lists) {
                                       // The card keeps the button of the list last chosen (for the member before)
                                       // disabled; the user picks another list first.
                                       QPushButton* b = button(card, list);
                                       if (!b->isEnabled())
                                           button(card, list == lists[0] ? lists[1] : lists[0])->click();
                                       b->click();
                                       Walker::settle(100);
                                       for (int i = 0; i < rows->topLevelItemCount(); ++i) {
                                           doubleClick(rows, rows->topLevelItem(i));
                                           Walker::settle(50);
                                       }
                                   }
                               }, cells);

        // A training keeps its kind's position in the card's list of kinds (the dictionary by id), which
        // the training-level report takes for its column.
        QSqlQuery trainings(test::ScratchDatabase::instance().admin());
        trainings.exec(QStringLiteral("SELECT t.Typ_szkolenia, t.id_typ_szkolenia, (SELECT COUNT(*) FROM Szkolenia_Slowniki p WHERE p.id < s.id) "
                                      "FROM Czlonek_Szkolenia t LEFT JOIN Szkolenia_Slowniki s ON s.Nazwa = t.Typ_szkolenia"));
        while (trainings.next())
            if (trainings.value(1).toInt() != trainings.value(2).toInt() || trainings.isNull(2))
                faults << QStringLiteral("training %1 stored at position %2, its kind is at %3")
                              .arg(trainings.value(0).toString(), trainings.value(1).toString(), trainings.value(2).toString());

        // Call-outs: the card computes the duration the list shows.
        press("p2");
        faults << openEveryRow(QStringLiteral("call-out"), page(core::A_Akcje)->findChild<QTreeWidget*>(QStringLiteral("Lista_akcji")),
                               QStringLiteral("TF_Nowa_Akcja"), [&](QDialog* card) {
                                   const QString h = card->findChild<QLineEdit*>(QStringLiteral("godz"))->text();
                                   const QString m = card->findChild<QLineEdit*>(QStringLiteral("min"))->text();
                                   if (h.isEmpty() || m.isEmpty())
                                       faults << QStringLiteral("call-out card %1 shows no duration").arg(card->windowTitle());
                               }, cells);

        // Competitions.
        press("P5");
        faults << openEveryRow(QStringLiteral("competition"), page(core::A_Zawody)->findChild<QTreeWidget*>(QStringLiteral("Lista_zawody")),
                               QStringLiteral("TF_Zawody"), {}, cells);

        // Equipment, each with its fuel log and its repairs.
        press("p3");
        faults << openEveryRow(QStringLiteral("equipment"), page(core::A_Sprzet)->findChild<QTreeWidget*>(QStringLiteral("Lista_sprzet")),
                               QStringLiteral("TF_Nowy_sprzet"), [&](QDialog* card) {
                                   for (const char* sub : {"Tankowania", "drukuj2"}) {
                                       QPushButton* b = button(card, sub);
                                       if (b && b->isVisible() && b->isEnabled()) {
                                           b->click();
                                           Walker::settle(100);
                                       }
                                   }
                               }, cells);

        // Board terms: each shows its own members.
        runTask(2);
        auto* terms = page(core::A_Zarzad)->findChild<QTreeWidget*>(QStringLiteral("Lista_zarzad"));
        QVERIFY(terms);
        QCOMPARE(terms->topLevelItemCount(), 2);
        for (int i = 0; i < terms->topLevelItemCount(); ++i) {
            QTreeWidgetItem* term = terms->topLevelItem(i);
            const QString label = QStringLiteral("board term ") + cells(term);
            const Shown shown = walker->run([&] { doubleClick(terms, term); });
            for (const QString& m : shown.messages)
                faults << label + QStringLiteral(": ") + m;
            const QString prezes = page(core::A_Zarzad)->findChild<QLineEdit*>(QStringLiteral("Prezes"))->text();
            const QString stored = test::selectRow(QStringLiteral("SELECT Prezes FROM Zarzad_szcz WHERE Data_od = :od AND Data_do = :do"),
                                                   {{QStringLiteral(":od"), term->text(1)}, {QStringLiteral(":do"), term->text(2)}})
                                       .value(QStringLiteral("Prezes"))
                                       .toString();
            if (prezes != stored)
                faults << label + QStringLiteral(": shows the president ") + prezes + QStringLiteral(", the term holds ") + stored;
        }
        QTest::keyClick(form, Qt::Key_Escape);
        Walker::settle(100);

        // Calendar notes, each through the day of its month.
        int notes = 0;
        const auto calendarDriver = [&](QDialog* calendar) {
            auto* months = calendar->findChild<QListWidget*>(QStringLiteral("cmb_miesiace"));
            auto* years = calendar->findChild<QComboBox*>(QStringLiteral("cmb_rok"));
            auto* grid = calendar->findChild<QTableWidget*>(QStringLiteral("SG1"));
            const QString workingYear = form->context().rok_roboczy();
            QSqlQuery q(test::ScratchDatabase::instance().admin());
            q.exec(QStringLiteral("SELECT Data FROM Kalendarium ORDER BY Data"));
            while (q.next()) {
                const QDate day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
                if (years->currentText() != QString::number(day.year())) {
                    years->setCurrentIndex(years->findText(QString::number(day.year())));
                    Q_EMIT years->activated(years->currentIndex());
                    Walker::settle(100);
                }
                months->setCurrentRow(day.month() - 1);
                QTest::mouseClick(months->viewport(), Qt::LeftButton, {}, months->visualItemRect(months->item(day.month() - 1)).center());
                Walker::settle(100);
                bool found = false;
                for (int r = 0; r < grid->rowCount() && !found; ++r)
                    for (int c = 0; c < grid->columnCount() && !found; ++c) {
                        QTableWidgetItem* cell = grid->item(r, c);
                        if (!cell || !cell->text().contains(QLatin1Char('-')) ||
                            cell->text().section(QLatin1Char('-'), 0, 0).trimmed().toInt() != day.day())
                            continue;
                        found = true;
                        grid->setCurrentCell(r, c);
                        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
                        Walker::settle(100);
                        ++notes;
                    }
                if (!found)
                    faults << QStringLiteral("calendar note of %1 is not shown on its day").arg(day.toString(Qt::ISODate));
            }
            if (years->currentText() != workingYear) {
                years->setCurrentIndex(years->findText(workingYear));
                Q_EMIT years->activated(years->currentIndex());
            }
        };
        for (const QString& name : {QStringLiteral("TF_Kalendarium"), QStringLiteral("F_Kalendarium")})
            walker->drive(name, calendarDriver);
        const Shown calendar = walker->run([&] { runTask(19); });
        for (const QString& name : {QStringLiteral("TF_Kalendarium"), QStringLiteral("F_Kalendarium")})
            walker->drive(name, {});
        for (const QString& m : calendar.messages)
            faults << QStringLiteral("calendar: ") + m;
        if (notes != test::countRows(QStringLiteral("Kalendarium")))
            faults << QStringLiteral("the calendar opened %1 notes of %2").arg(notes).arg(test::countRows(QStringLiteral("Kalendarium")));
        QCOMPARE(form->context().rok_roboczy(), QString::number(QDate::currentDate().year()));

        for (const QString& f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), "records raised boxes or showed wrong data (the lines above)");
    }

    // One record of each kind saved through its window without a change keeps its row byte for byte.
    void oneRecordOfEachKindSavesUnchanged()
    {
        QStringList faults;
        struct Kind
        {
            const char* side;
            int page;
            const char* list, *kind, *id, *card, *edit, *save, *table;
        };
        const Kind kinds[] = {
            {"p1", core::A_czlonek, "lista_czlonek", "member", "101", "TF_Nowy_czlonek", "tel_kom", "Zapisz", "Czlonkowie"},
            {"p2", core::A_Akcje, "Lista_akcji", "call-out", "312", "TF_Nowa_Akcja", "Adres", "Drukuj", "Akcje"},
            {"P5", core::A_Zawody, "Lista_zawody", "competition", "401", "TF_Zawody", "miasto", "Drukuj", "Zawody"},
            {"p3", core::A_Sprzet, "Lista_sprzet", "equipment", "201", "TF_Nowy_sprzet", "cmb_status", "Zapisz", "Sprzety"},
        };
        for (const Kind& k : kinds) {
            press(k.side);
            faults << saveUnchanged(QString::fromLatin1(k.kind), page(k.page)->findChild<QTreeWidget*>(QString::fromLatin1(k.list)),
                                    QString::fromLatin1(k.id), QString::fromLatin1(k.card), k.edit, k.save,
                                    QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(QString::fromLatin1(k.table)));
        }

        // The board as it stands, saved again; then the archived term's dates, changed to themselves.
        const QString board = QStringLiteral("SELECT * FROM Zarzad WHERE id = (SELECT MAX(id) FROM Zarzad)");
        const QString terms = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', id, id_zarzad, Prezes, Data_od, Data_do, Data_rej) "
                                             "ORDER BY id SEPARATOR ' / ') AS terms FROM Zarzad_szcz");
        const QString boardBefore = unchangedPart(board), termsBefore = unchangedPart(terms);
        runTask(2);
        QWidget* boardPage = page(core::A_Zarzad);
        auto* termList = boardPage->findChild<QTreeWidget*>(QStringLiteral("Lista_zarzad"));
        Shown shown = walker->run([&] { boardPage->findChild<QToolButton*>(QStringLiteral("Zapisz_zarzad"))->click(); });
        for (const QString& m : shown.messages)
            faults << QStringLiteral("board saved unchanged: ") + m;
        runTask(2);
        for (int i = 0; i < termList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* term = termList->topLevelItem(i);
            if (term->text(2) == QLatin1String("---"))
                continue;
            termList->setCurrentItem(term);
            term->setSelected(true);
            walker->drive(QStringLiteral("TF_Zarzad_daty"), [](QDialog* d) { button(d, "Zmien")->click(); });
            walker->drive(QStringLiteral("F_Zarzad_daty"), [](QDialog* d) { button(d, "Zmien")->click(); });
            shown = walker->run([&] { boardPage->findChild<QAction*>(QStringLiteral("Zmiedaty1"))->trigger(); });
            walker->drive(QStringLiteral("TF_Zarzad_daty"), {});
            walker->drive(QStringLiteral("F_Zarzad_daty"), {});
            for (const QString& m : shown.messages)
                faults << QStringLiteral("term dates saved unchanged: ") + m;
        }
        QTest::keyClick(form, Qt::Key_Escape);
        Walker::settle(100);
        if (unchangedPart(board) != boardBefore)
            faults << QStringLiteral("the board saved unchanged changed its row:\n  before ") + boardBefore + QStringLiteral("\n  after  ") +
                          unchangedPart(board);
        if (unchangedPart(terms) != termsBefore)
            faults << QStringLiteral("the board's terms changed:\n  before ") + termsBefore + QStringLiteral("\n  after  ") + unchangedPart(terms);

        for (const QString& f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), "a save that changed nothing changed a row (the lines above)");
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
