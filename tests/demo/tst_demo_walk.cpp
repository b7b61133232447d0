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
#include "tests/demo/ardeno_start.h"
#include "tests/demo/walk.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/database.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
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

    QWidget* desktopChild(const char* name) const
    {
        return form->PC1()->widget(core::A_Pulpit)->findChild<QWidget*>(QString::fromLatin1(name));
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
            walker->lookAtPage(shown, current);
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

    static void doubleClick(QTableWidget* grid, QTableWidgetItem* cell)
    {
        grid->scrollToItem(cell);
        grid->setCurrentItem(cell);
        const QPoint at = grid->visualItemRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        Walker::settle(100);
    }

    // The calendar's cell of a day of the month shown ("12" or "12-note..."); with a note only, if asked.
    static QTableWidgetItem* dayCell(QTableWidget* grid, int day, bool withNote)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                QTableWidgetItem* cell = grid->item(r, c);
                if (cell && (!withNote || cell->text().contains(QLatin1Char('-'))) &&
                    cell->text().section(QLatin1Char('-'), 0, 0).trimmed().toInt() == day)
                    return cell;
            }
        return nullptr;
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

    // The actions page lists as many call-outs as the working year holds.
    QStringList callOutsListed() const
    {
        const auto* list = page(core::A_Akcje)->findChild<QTreeWidget*>(QStringLiteral("Lista_akcji"));
        const QString year = form->context().rok_roboczy();
        const int stored = test::countRows(QStringLiteral("Akcje"), QStringLiteral("NIP_ID = :nip AND Rok = :rok"),
                                           {{QStringLiteral(":nip"), form->context().NIP_ID()}, {QStringLiteral(":rok"), year}});
        if (list->topLevelItemCount() == stored)
            return {};
        return {QStringLiteral("call-outs of %1: %2 rows shown of %3 stored").arg(year).arg(list->topLevelItemCount()).arg(stored)};
    }

    // Every call-out of the working year on the actions page, each opened in its card: the card shows
    // the duration the call-out holds.
    QStringList openEveryCallOut()
    {
        QStringList faults = callOutsListed();
        auto* list = page(core::A_Akcje)->findChild<QTreeWidget*>(QStringLiteral("Lista_akcji"));
        faults << openEveryRow(QStringLiteral("call-out"), list, QStringLiteral("TF_Nowa_Akcja"), [&](QDialog* card) {
            const QString id = list->currentItem() ? list->currentItem()->text(0) : QString();
            const QVariantMap row = test::selectRow(QStringLiteral("SELECT Suma_Godzin, Suma_Minut FROM Akcje WHERE NIP_ID = :nip AND id = :id"),
                                                    {{QStringLiteral(":nip"), form->context().NIP_ID()}, {QStringLiteral(":id"), id}});
            const QString h = card->findChild<QLineEdit*>(QStringLiteral("godz"))->text();
            const QString m = card->findChild<QLineEdit*>(QStringLiteral("min"))->text();
            if (h.isEmpty() || m.isEmpty())
                faults << QStringLiteral("call-out card %1 (%2) shows no duration").arg(card->windowTitle(), id);
            else if (h != row.value(QStringLiteral("Suma_Godzin")).toString() || m != row.value(QStringLiteral("Suma_Minut")).toString())
                faults << QStringLiteral("call-out %1 shows %2 h %3 min, it holds %4 h %5 min")
                              .arg(id, h, m, row.value(QStringLiteral("Suma_Godzin")).toString(), row.value(QStringLiteral("Suma_Minut")).toString());
        }, [](QTreeWidgetItem* item) { return item->text(0); });
        return faults;
    }

    // The working year changed as the user changes it: the main menu's "Zmień rok", the year chosen in
    // the archive's list and switched to.
    void switchYear(const QString& year, QStringList& faults)
    {
        QAction* change = form->menuBar()->findChild<QAction*>(QStringLiteral("Zmierok1"));
        if (!change)
            change = form->findChild<QAction*>(QStringLiteral("Zmierok1"));
        QVERIFY(change);
        bool listed = false;
        const auto driver = [&](QDialog* archive) {
            auto* years = archive->findChild<QListWidget*>(QStringLiteral("lista"));
            const QList<QListWidgetItem*> found = years->findItems(year, Qt::MatchExactly);
            if (found.isEmpty())
                return;
            listed = true;
            QListWidgetItem* item = found.first();
            years->setCurrentItem(item);
            QTest::mouseClick(years->viewport(), Qt::LeftButton, {}, years->visualItemRect(item).center());
            archive->findChild<QToolButton*>(QStringLiteral("przelacz"))->click();
            Walker::settle(300);
        };
        for (const QString& name : {QStringLiteral("TF_Archiwa"), QStringLiteral("F_Archiwa")})
            walker->drive(name, driver);
        const Shown shown = walker->run([change] { change->trigger(); });
        for (const QString& name : {QStringLiteral("TF_Archiwa"), QStringLiteral("F_Archiwa")})
            walker->drive(name, {});
        if (!listed)
            faults << QStringLiteral("the year archive does not list ") + year;
        for (const QString& m : shown.messages)
            faults << QStringLiteral("year change to ") + year + QStringLiteral(": ") + m;
        if (form->context().rok_roboczy() != year)
            faults << QStringLiteral("the working year stayed ") + form->context().rok_roboczy() + QStringLiteral(", not ") + year;
    }

    // A window opened by a command and saved through it, driven by name (its class or its global
    // pointer's name): the row the statement reads holds what it held, and the only boxes are the
    // ones the save raises by its own behaviour.
    QStringList savedUnchanged(const QString& kind, const QString& statement, const test::Columns& key,
                               const QHash<QString, std::function<void(QDialog*)>>& drivers, const std::function<void()>& command,
                               const QStringList& boxes, const bool& saved)
    {
        const QString before = unchangedPart(statement, key);
        for (auto d = drivers.constBegin(); d != drivers.constEnd(); ++d) {
            walker->drive(d.key(), d.value());
            walker->drive(d.key().mid(1), d.value());
        }
        const Shown shown = walker->run(command);
        for (auto d = drivers.constBegin(); d != drivers.constEnd(); ++d) {
            walker->drive(d.key(), {});
            walker->drive(d.key().mid(1), {});
        }
        QStringList faults;
        if (!saved)
            faults << kind + QStringLiteral(": the window was not saved (shown: ") + shown.windows.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (shown.messageTitles != boxes)
            faults << kind + QStringLiteral(" saved unchanged: boxes [") + shown.messages.join(QStringLiteral(" | ")) +
                          QStringLiteral("], expected [") + boxes.join(QStringLiteral(" | ")) + QLatin1Char(']');
        for (const QString& p : shown.problems)
            faults << kind + QStringLiteral(": ") + p;
        const QString after = unchangedPart(statement, key);
        if (after != before)
            faults << kind + QStringLiteral(" saved unchanged changed its row:\n  before ") + before + QStringLiteral("\n  after  ") + after;
        return faults;
    }

    // The equipment card of an item, opened from the equipment page's list as the user opens it.
    std::function<void()> openItem(const QString& id)
    {
        return [this, id] {
            auto* list = page(core::A_Sprzet)->findChild<QTreeWidget*>(QStringLiteral("Lista_sprzet"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0) == id) {
                    doubleClick(list, list->topLevelItem(i));
                    return;
                }
            qWarning("item %s is not on the equipment page", qPrintable(id));
        };
    }

    // A plain text edit changed and changed back as the user types.
    static void typeAndTakeBack(QPlainTextEdit* memo)
    {
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_X);
        QTest::keyClick(memo, Qt::Key_Backspace);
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
        demonstration = std::make_unique<test::demo::Demonstration>();
        const QStringList problems = test::demo::startArdenoR(form);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        walker = std::make_unique<Walker>(demonstration->shell); // after the start's own recorder let the seam go
        // Return on the page lists of members, call-outs, equipment and competitions opens the chosen row.
        walker->workEveryField({QStringLiteral("TForm1/lista_czlonek"), QStringLiteral("TForm1/Lista_akcji"),
                                QStringLiteral("TForm1/Lista_sprzet"), QStringLiteral("TForm1/Lista_zawody")});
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

        // Members, each with its four lists and every row of them in the detail panel. Each list shows
        // exactly the rows its table holds for the member, whichever list and member came before.
        press("p1");
        auto* members = page(core::A_czlonek)->findChild<QTreeWidget*>(QStringLiteral("lista_czlonek"));
        faults << openEveryRow(QStringLiteral("member"), members, QStringLiteral("TF_Nowy_czlonek"), [&](QDialog* card) {
            const QString member = members->currentItem() ? members->currentItem()->text(0) : QString();
            button(card, "Inne_ust")->click();
            Walker::settle(100);
            auto* rows = card->findChild<QTreeWidget*>(QStringLiteral("Lista_inne"));
            auto* panel = card->findChild<QWidget*>(QStringLiteral("Edycja_inne"));
            const std::pair<const char*, const char*> lists[] = {{"wyposazenie", "Czlonek_Wyposazenie"},
                                                                 {"szkolenia", "Czlonek_Szkolenia"},
                                                                 {"odznaczenia", "Czlonek_Odznaczenia"},
                                                                 {"skladki", "Czlonek_Skladki"}};
            for (const auto& [list, table] : lists) {
                QPushButton* b = button(card, list);
                if (!b->isEnabled()) {
                    faults << QStringLiteral("member %1: the button %2 is disabled").arg(member, QString::fromLatin1(list));
                    continue;
                }
                b->click();
                Walker::settle(100);
                const int stored = test::countRows(QString::fromLatin1(table), QStringLiteral("NIP_ID = :nip AND id_czlonek = :id"),
                                                   {{QStringLiteral(":nip"), form->context().NIP_ID()}, {QStringLiteral(":id"), member}});
                if (rows->topLevelItemCount() != stored)
                    faults << QStringLiteral("member %1 %2: %3 rows shown of %4 stored")
                                  .arg(member, QString::fromLatin1(list))
                                  .arg(rows->topLevelItemCount())
                                  .arg(stored);
                // Each row in the detail panel, which the user closes before the next.
                for (int i = 0; i < rows->topLevelItemCount(); ++i) {
                    doubleClick(rows, rows->topLevelItem(i));
                    Walker::settle(50);
                    if (!panel->isVisible()) {
                        faults << QStringLiteral("member %1 %2: row %3 did not open in the panel").arg(member, QString::fromLatin1(list)).arg(i);
                        continue;
                    }
                    QTest::keyClick(card, Qt::Key_Escape);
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
        faults << openEveryCallOut();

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

        // Calendar notes, each through the day of its month: the note editor shows the note's text.
        int notes = 0;
        QString expectedNote;
        int expectedPriority = 0;
        const auto editorDriver = [&](QDialog* editor) {
            const QString shown = editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
            const int priority = editor->findChild<QComboBox*>(QStringLiteral("cmb_prio"))->currentIndex();
            if (shown == expectedNote && priority == expectedPriority)
                ++notes;
            else
                faults << QStringLiteral("the note editor shows \"%1\" of priority %2, the note holds \"%3\" of priority %4")
                              .arg(shown)
                              .arg(priority)
                              .arg(expectedNote)
                              .arg(expectedPriority);
        };
        const auto calendarDriver = [&](QDialog* calendar) {
            auto* months = calendar->findChild<QListWidget*>(QStringLiteral("cmb_miesiace"));
            auto* years = calendar->findChild<QComboBox*>(QStringLiteral("cmb_rok"));
            auto* grid = calendar->findChild<QTableWidget*>(QStringLiteral("SG1"));
            const QString workingYear = form->context().rok_roboczy();
            QSqlQuery q(test::ScratchDatabase::instance().admin());
            q.exec(QStringLiteral("SELECT Data, Notatka, Priorytet FROM Kalendarium ORDER BY Data"));
            while (q.next()) {
                const QDate day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
                expectedNote = q.value(1).toString();
                expectedPriority = q.value(2).toInt();
                if (years->currentText() != QString::number(day.year())) {
                    years->setCurrentIndex(years->findText(QString::number(day.year())));
                    Q_EMIT years->activated(years->currentIndex());
                    Walker::settle(100);
                }
                months->setCurrentRow(day.month() - 1);
                QTest::mouseClick(months->viewport(), Qt::LeftButton, {}, months->visualItemRect(months->item(day.month() - 1)).center());
                Walker::settle(100);
                if (QTableWidgetItem* cell = dayCell(grid, day.day(), true))
                    doubleClick(grid, cell);
                else
                    faults << QStringLiteral("calendar note of %1 is not shown on its day").arg(day.toString(Qt::ISODate));
            }
            if (years->currentText() != workingYear) {
                years->setCurrentIndex(years->findText(workingYear));
                Q_EMIT years->activated(years->currentIndex());
            }
        };
        for (const QString& name : {QStringLiteral("TF_Kalendarium"), QStringLiteral("F_Kalendarium")})
            walker->drive(name, calendarDriver);
        for (const QString& name : {QStringLiteral("TF_Nowa_notatka"), QStringLiteral("F_Nowa_notatka")})
            walker->drive(name, editorDriver);
        const Shown calendar = walker->run([&] { runTask(19); });
        for (const QString& name : {QStringLiteral("TF_Kalendarium"), QStringLiteral("F_Kalendarium"), QStringLiteral("TF_Nowa_notatka"),
                                    QStringLiteral("F_Nowa_notatka")})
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

    // The call-outs of the year before, through the year change a user makes, each opened from the
    // actions page as this year's are; then back to this year.
    void lastYearsCallOutsOpenWithoutABox()
    {
        QStringList faults;
        const QString thisYear = QString::number(QDate::currentDate().year());
        const QString lastYear = QString::number(QDate::currentDate().year() - 1);
        QCOMPARE(form->context().rok_roboczy(), thisYear);
        QVERIFY(test::countRows(QStringLiteral("Akcje"), QStringLiteral("Rok = :rok"), {{QStringLiteral(":rok"), lastYear}}) > 0);
        press("p2");
        switchYear(lastYear, faults);
        if (form->context().rok_roboczy() == lastYear)
            faults << openEveryCallOut();
        switchYear(thisYear, faults);
        QCOMPARE(form->context().rok_roboczy(), thisYear);
        // Back in this year the page lists this year's call-outs again.
        faults << callOutsListed();
        QTest::keyClick(form, Qt::Key_Escape);
        Walker::settle(100);

        for (const QString& f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), "last year's call-outs raised boxes or showed wrong data (the lines above)");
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

    // The fuel log's norms, a repair entry and a calendar note, each saved through its window with a
    // change made and taken back: their rows stay byte for byte, and the only box is the save's own.
    void fuelRepairAndNoteSaveUnchanged()
    {
        QStringList faults;
        const QString nip = form->context().NIP_ID();
        press("p3");

        // The norms of a vehicle and of a motor item (their other columns), from the card's "Tankowania".
        for (const char* item : {"201", "203"}) {
            const QString id = QString::fromLatin1(item);
            bool saved = false;
            int listed = -1;
            const auto fuelLog = [&](QDialog* log) {
                changeAndTakeBack(log, "Rozruch");
                QPushButton* save = button(log, "Zapisz");
                if (!save || !save->isEnabled())
                    return;
                save->click();
                saved = true;
                Walker::settle(100);
                // The history of the last year lists the item's fuellings.
                auto* option = log->findChild<QWidget*>(QStringLiteral("P_H"));
                QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
                log->findChild<QDateEdit*>(QStringLiteral("DH1"))->setDate(QDate::currentDate().addYears(-1));
                button(log, "Szukaj_h")->click();
                Walker::settle(100);
                listed = log->findChild<QTreeWidget*>(QStringLiteral("Lista_h"))->topLevelItemCount();
            };
            const auto card = [&](QDialog* c) {
                button(c, "Tankowania")->click();
                Walker::settle(100);
            };
            faults << savedUnchanged(QStringLiteral("fuel norms of ") + id, QStringLiteral("SELECT * FROM Sprzety WHERE NIP_ID = :nip AND id = :id"),
                                     {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}},
                                     {{QStringLiteral("TF_Nowy_sprzet"), card}, {QStringLiteral("TF_Tankowania_sp"), fuelLog}}, openItem(id),
                                     {QStringLiteral("Komunikat...")}, saved);
            const int fuellings = test::countRows(QStringLiteral("Sprzety_Tankowania"), QStringLiteral("NIP_ID = :nip AND id_sprzet = :id"),
                                                  {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}});
            if (listed != fuellings)
                faults << QStringLiteral("fuel history of %1: %2 rows shown of %3 stored").arg(id).arg(listed).arg(fuellings);
        }

        // A repair entry with its guarantee and one without, from the card's "Naprawy - Serwisy". The
        // entry panel's OK stays out of sight; pressed all the same, it must store the entry as read.
        QSqlQuery repairs(test::ScratchDatabase::instance().admin());
        repairs.exec(QStringLiteral("SELECT id, id_sprzet FROM Sprzety_szcz WHERE id_sprzet IN (201, 202) ORDER BY id"));
        while (repairs.next()) {
            const QString entry = repairs.value(0).toString();
            const QString item = repairs.value(1).toString();
            bool saved = false;
            const auto log = [&](QDialog* w) {
                auto* list = w->findChild<QTreeWidget*>(QStringLiteral("Lista"));
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->text(0) == entry)
                        doubleClick(list, list->topLevelItem(i));
                Walker::settle(100);
                if (!w->findChild<QWidget*>(QStringLiteral("Panel_G"))->isVisible())
                    return;
                changeAndTakeBack(w, "Rodzaj");
                button(w, "OK")->click();
                saved = true;
                Walker::settle(100);
            };
            const auto card = [&](QDialog* c) {
                button(c, "drukuj2")->click();
                Walker::settle(100);
            };
            faults << savedUnchanged(QStringLiteral("repair ") + entry + QStringLiteral(" of ") + item,
                                     QStringLiteral("SELECT * FROM Sprzety_szcz WHERE NIP_ID = :nip AND id = :id"),
                                     {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), entry}},
                                     {{QStringLiteral("TF_Nowy_sprzet"), card}, {QStringLiteral("TF_sprzet_naprawa"), log}}, openItem(item), {},
                                     saved);
        }

        // Today's note, from its day in the calendar, through the note editor. Its save button stays out
        // of sight; pressed all the same, it must store the note as read.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        bool saved = false;
        const auto calendar = [&](QDialog* c) {
            auto* months = c->findChild<QListWidget*>(QStringLiteral("cmb_miesiace"));
            QListWidgetItem* month = months->item(QDate::currentDate().month() - 1);
            months->setCurrentItem(month);
            QTest::mouseClick(months->viewport(), Qt::LeftButton, {}, months->visualItemRect(month).center());
            Walker::settle(100);
            auto* grid = c->findChild<QTableWidget*>(QStringLiteral("SG1"));
            if (QTableWidgetItem* cell = dayCell(grid, QDate::currentDate().day(), true))
                doubleClick(grid, cell);
            else
                faults << QStringLiteral("today's note is not shown in the calendar");
        };
        const auto editor = [&](QDialog* e) {
            typeAndTakeBack(e->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")));
            button(e, "Zapisz")->click();
            saved = true;
            Walker::settle(100);
        };
        faults << savedUnchanged(QStringLiteral("note of ") + today, QStringLiteral("SELECT * FROM Kalendarium WHERE NIP_ID = :nip AND Data = :data"),
                                 {{QStringLiteral(":nip"), nip}, {QStringLiteral(":data"), today}},
                                 {{QStringLiteral("TF_Kalendarium"), calendar}, {QStringLiteral("TF_Nowa_notatka"), editor}}, [this] { runTask(19); },
                                 {}, saved);
        QCOMPARE(form->context().rok_roboczy(), QString::number(QDate::currentDate().year()));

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
