// Ardeno_R over the demonstration, every card and window that stores a row gone through as a user
// who only looks: Tab round every field and Shift+Tab back, every list and calendar opened by its
// arrow and closed with Escape, nothing typed or chosen, then its own save or print button. Each
// editable list holds, beside the text the row stores, an item equal to it but for letter case (the
// dictionary or the row that fills the list carries it), which the toolkit would take for a choice
// as the list is left. Every row the window stores must stay as it was, and the program must live.
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "tests/demo/ardeno_start.h"
#include "tests/demo/passthrough.h"
#include "tests/demo/walk.h"
#include "tests/main/app/registered_window.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace vorn;
using test::demo::Shown;
using test::demo::Walker;
using test::demo::adminExec;
using test::demo::copyRow;
using test::demo::rowsImage;

namespace {

// Searches by object name at any depth below the window and gives null when there is no such
// button; onTo() and the vehicle kit case test for that.
QPushButton* buttonOf(QWidget* window, const QString& name)
{
    return window->findChild<QPushButton*>(name);
}

} // namespace

// One program instance and one demonstration serve all the data rows, so what a row leaves behind
// is there for the next. For each row caseOf() gives the statements to watch and the action to
// perform, walker->run() performs it while the drivers handle the windows that open, and the test
// slot then compares the rows' images from before and after. What the drivers met comes back
// through passed, not through a return value.
class TestDemoPassThrough : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::demo::Demonstration> demonstration;
    // Holds the drivers set so far. It is made anew after a row's run, as a driver left over could
    // answer a window of the next row.
    std::unique_ptr<Walker> walker;
    // Turns null by itself when the window is destroyed, which is how the test notices that the
    // main window is gone.
    QPointer<core::TForm1> form;

    // What the current row's pass-through met.
    test::demo::Passed passed;
    // A short name for the list inside passed. The test slot resets passed by assignment, which
    // keeps the object in place, so this reference stays valid; replacing the object itself would
    // leave it dangling.
    QStringList& problems = passed.problems;

    // The index is one of the core::A_ page constants.
    QWidget* page(int index) const { return form->PC1()->widget(index); }

    // Opens a page by its button on the main window, which must exist. The wait lets the page
    // settle before a caller looks for rows on it.
    void press(const char* button)
    {
        form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        Walker::settle(300);
    }

    // An option of the side column's full list, clicked.
    void runTask(int number)
    {
        // The full list has to be opened first, since the option is looked for and clicked in it.
        // The whole text of the first column is compared, so 2 does not match an option numbered
        // 12.
        press("Panel_wsz");
        auto* list = form->findChild<QTreeWidget*>(QStringLiteral("lista_menu"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == QString::number(number)) {
                // Returning here keeps the message below for the case where no option has the
                // number.
                clickRow(list, list->topLevelItem(i), false);
                return;
            }
        problems << QStringLiteral("no side-column option %1").arg(number);
    }

    // trigger() calls the connected slots before it returns, so a window opened modally there has
    // to be closed by a driver. The drivers are therefore set before this call.
    void menu(const char* action)
    {
        QAction* a = form->findChild<QAction*>(QString::fromLatin1(action));
        if (!a)
            problems << QStringLiteral("no menu entry ") + QString::fromLatin1(action);
        else
            a->trigger();
    }

    // Scrolling comes first because visualRect() is in viewport coordinates: the rectangle of a
    // row scrolled out of view lies outside the viewport, and a click at its centre would miss it.
    // For the same reason the events go to the viewport, not to the view.
    static void clickRow(QAbstractItemView* view, const QModelIndex& index, bool twice)
    {
        view->scrollTo(index);
        view->setCurrentIndex(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // The double click follows a plain click, so the row is already the current one when it is
        // opened.
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        Walker::settle(100);
    }
    // The same steps for a tree's item; visualItemRect() too is in viewport coordinates, so the
    // scroll has to come before the point is taken.
    static void clickRow(QTreeWidget* list, QTreeWidgetItem* item, bool twice)
    {
        list->scrollToItem(item);
        list->setCurrentItem(item);
        // The row where the user sees it: its first column may be out of sight.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        Walker::settle(100);
    }

    // The row of a page's list whose first column holds the id, opened with a double click.
    std::function<void()> openRow(int pageIndex, const char* list, const QString& id)
    {
        // Gives back a function and clicks nothing yet; the cases call it at once with a trailing
        // pair of brackets, after their drivers are set. The list's name is kept as a bare
        // pointer, so it must be a string literal or outlive the function.
        return [this, pageIndex, list, id] {
            auto* rows = page(pageIndex)->findChild<QTreeWidget*>(QString::fromLatin1(list));
            // A missing list and a missing id end in the same empty result, and so in one message.
            // The match is on the whole text: 101 does not find 1010.
            const QList<QTreeWidgetItem*> found = rows ? rows->findItems(id, Qt::MatchExactly, 0) : QList<QTreeWidgetItem*>{};
            if (found.isEmpty()) {
                problems << QStringLiteral("%1 is not on the list %2").arg(id, QString::fromLatin1(list));
                return;
            }
            // The double click opens the row's window, so whatever is to happen in that window
            // must already be in the walker.
            clickRow(rows, found.first(), true);
        };
    }

    // A window or page gone through as a user who only looks, then its button pressed.
    void goThrough(QWidget* root, const QString& save) { test::demo::goThroughAndPress(root, save, passed); }

    // The driver of a window that is gone through and saved.
    std::function<void(QDialog*)> through(const QString& save)
    {
        // The button's name is captured by value because the driver runs long after this call has
        // returned.
        return [this, save](QDialog* d) { goThrough(d, save); };
    }

    // A window that only leads on: its button pressed.
    static std::function<void(QDialog*)> onTo(const QString& button)
    {
        // A missing button is not reported here. The next window then does not open, its driver
        // does not run, and the row fails later as not saved.
        return [button](QDialog* d) {
            Walker::settle(200);
            if (QPushButton* b = buttonOf(d, button))
                b->click();
            Walker::settle(200);
        };
    }

    // For example TF_Nowy_czlonek is also set as F_Nowy_czlonek: mid(1) drops the leading T. Both
    // names get the same driver, so a case need not know which of them the walker will meet.
    void drive(const QString& window, const std::function<void(QDialog*)>& driver)
    {
        // A window is named by its class or by its global pointer's name.
        walker->drive(window, driver);
        walker->drive(window.mid(1), driver);
    }

    QString image(const QString& statement) const
    {
        // The prefix "local:" is six characters long, hence mid(6). Such a statement is read from
        // the demonstration's local file, the others through rowsImage().
        if (statement.startsWith(QLatin1String("local:")))
            return test::demo::localRowsImage(demonstration->folder.localFile(), statement.mid(6));
        return rowsImage(statement);
    }

    // The member with rows in a sub-list, and one of those rows.
    static QPair<QString, QString> firstOf(const QString& table)
    {
        // The ordering has to stay the same as in initTestCase(), which takes the decoration in
        // capitals from the first row by id_czlonek and id. With another order the card would open
        // a row whose text has no case variant in the list. The table must hold a row, as the
        // caller builds its conditions from both ids.
        const QVariantMap row = test::selectRow(QStringLiteral("SELECT id_czlonek, id FROM %1 ORDER BY id_czlonek, id LIMIT 1").arg(table));
        return {row.value(QStringLiteral("id_czlonek")).toString(), row.value(QStringLiteral("id")).toString()};
    }

    // Faults the walk found in windows whose fix lands with their own work.
    static QHash<QString, QString> knownFaults()
    {
        // The key is a data row's name and the value the reason shown for the expected failure.
        // While this is empty, no failure is expected; an entry whose fault no longer occurs makes
        // the row fail as an unexpected pass.
        return {};
    }

    // The cases fill this by position, so the order of the fields is part of their meaning.
    struct Case
    {
        // Run once before and once after the action. A statement that can give several rows needs
        // an ORDER BY, or a mere change of order would look like a changed row.
        QStringList rows;           // statements whose rows must stay as they were
        // Left empty for a name caseOf() does not know, which the test slot checks first.
        std::function<void()> open; // what the user does, the drivers set
        // Object names of combo boxes, handed to passFaults() after the run.
        QStringList lists;          // the editable lists that must offer the case variant
        // Compared with the titles met in full, so an extra box, a missing one or another order
        // fails the row.
        QStringList boxes;          // the titles of the boxes the save raises by its own behaviour
    };

    // The statements and ids are worked out at once, while open runs later inside walker->run().
    // The functions stored in it must therefore capture ids by value and not the locals of this
    // method.
    Case caseOf(const QString& name)
    {
        const QString nip = form->context().NIP_ID();
        // The condition comes last in the statement, so it may carry its own ORDER BY. With
        // "id_akcji = 312 ORDER BY id" it gives: SELECT * FROM Akcje_czlonkowie WHERE NIP_ID =
        // '...' AND id_akcji = 312 ORDER BY id.
        const auto where = [&](const QString& table, const QString& condition) {
            return QStringLiteral("SELECT * FROM %1 WHERE NIP_ID = '%2' AND %3").arg(table, nip, condition);
        };
        if (name == QLatin1String("member card"))
            return {{where(QStringLiteral("Czlonkowie"), QStringLiteral("id = 101"))},
                    [this] {
                        press("p1");
                        // The driver has to be in place before the row is opened on the next line;
                        // the other cases keep this order too.
                        drive(QStringLiteral("TF_Nowy_czlonek"), through(QStringLiteral("Zapisz")));
                        openRow(core::A_czlonek, "lista_czlonek", QStringLiteral("101"))();
                    },
                    {QStringLiteral("cmb_rodzaj")}, {}};
        // The member's sub-lists: a row opened in the card's panel, gone through, its OK pressed.
        static const QMap<QString, std::pair<const char*, const char*>> subLists{
            {QStringLiteral("member decoration"), {"odznaczenia", "Czlonek_Odznaczenia"}},
            {QStringLiteral("member training"), {"szkolenia", "Czlonek_Szkolenia"}},
            {QStringLiteral("member kit"), {"wyposazenie", "Czlonek_Wyposazenie"}},
            {QStringLiteral("member dues"), {"skladki", "Czlonek_Skladki"}}};
        // The four cases differ in the card's button, the table and the list expected to offer a
        // variant; the path through the card is the same.
        if (subLists.contains(name)) {
            const auto [button, table] = subLists.value(name);
            const auto [member, row] = firstOf(QString::fromLatin1(table));
            // The member's own row is watched beside the row of the sub-list, since both are
            // reached through the same card.
            return {{where(QString::fromLatin1(table), QStringLiteral("id = ") + row),
                     where(QStringLiteral("Czlonkowie"), QStringLiteral("id = ") + member)},
                    [this, button, member, row] {
                        press("p1");
                        // The order matters: Inne_ust first, then the sub-list's own button, and
                        // then Lista_inne is searched for the row's id.
                        drive(QStringLiteral("TF_Nowy_czlonek"), [this, button, row](QDialog* card) {
                            Walker::settle(200);
                            buttonOf(card, QStringLiteral("Inne_ust"))->click();
                            Walker::settle(100);
                            buttonOf(card, QString::fromLatin1(button))->click();
                            Walker::settle(200);
                            auto* rows = card->findChild<QTreeWidget*>(QStringLiteral("Lista_inne"));
                            const QList<QTreeWidgetItem*> found = rows->findItems(row, Qt::MatchExactly, 0);
                            if (found.isEmpty()) {
                                problems << QStringLiteral("the card does not list the row ") + row;
                                return;
                            }
                            clickRow(rows, found.first(), true);
                            auto* panel = card->findChild<QWidget*>(QStringLiteral("Edycja_inne"));
                            // Without this check a double click that opened nothing would let the
                            // pass-through run on a hidden panel.
                            if (!panel->isVisible()) {
                                problems << QStringLiteral("the row did not open in the panel");
                                return;
                            }
                            // The panel is the root, not the card, so the tour is confined to the
                            // fields of the opened row.
                            goThrough(panel, QStringLiteral("OK_inne"));
                        });
                        openRow(core::A_czlonek, "lista_czlonek", member)();
                    },
                    name == QLatin1String("member decoration") ? QStringList{QStringLiteral("cmb_odznacz")} : QStringList{}, {}};
        }
        // The call-out is compared together with its members and its equipment. The copies made in
        // initTestCase() have other ids and stay out of these images.
        if (name == QLatin1String("call-out card"))
            return {{where(QStringLiteral("Akcje"), QStringLiteral("id = 312")),
                     where(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("id_akcji = 312 ORDER BY id")),
                     where(QStringLiteral("Akcje_sprzety"), QStringLiteral("id_akcji = 312 ORDER BY id"))},
                    [this] {
                        press("p2");
                        drive(QStringLiteral("TF_Nowa_Akcja"), through(QStringLiteral("Drukuj")));
                        openRow(core::A_Akcje, "Lista_akcji", QStringLiteral("312"))();
                    },
                    {QStringLiteral("cmb_Interwencje"), QStringLiteral("miejsce"), QStringLiteral("cmb_czlonkowie")}, {}};
        // The town's variant comes from the call-out with id 9401, which initTestCase() gives this
        // competition's town in capitals.
        if (name == QLatin1String("competition card"))
            return {{where(QStringLiteral("Zawody"), QStringLiteral("id = 401")),
                     where(QStringLiteral("Zawody_czlonkowie"), QStringLiteral("ID_zaw = 401 ORDER BY id"))},
                    [this] {
                        press("P5");
                        drive(QStringLiteral("TF_Zawody"), through(QStringLiteral("Drukuj")));
                        openRow(core::A_Zawody, "Lista_zawody", QStringLiteral("401"))();
                    },
                    {QStringLiteral("miasto")}, {}};
        // Here the stored state is the one in capitals, and the list's own item is the variant.
        if (name == QLatin1String("equipment card"))
            return {{where(QStringLiteral("Sprzety"), QStringLiteral("id = 201"))},
                    [this] {
                        press("p3");
                        drive(QStringLiteral("TF_Nowy_sprzet"), through(QStringLiteral("Zapisz")));
                        openRow(core::A_Sprzet, "Lista_sprzet", QStringLiteral("201"))();
                    },
                    {QStringLiteral("cmb_status")}, {}};
        // Two windows are involved: the equipment card leads on by its Tankowania button, and the
        // second window is the one gone through and saved.
        if (name == QLatin1String("fuel norms"))
            return {{where(QStringLiteral("Sprzety"), QStringLiteral("id = 201")),
                     where(QStringLiteral("Sprzety_Tankowania"), QStringLiteral("id_sprzet = 201 ORDER BY id"))},
                    [this] {
                        press("p3");
                        drive(QStringLiteral("TF_Nowy_sprzet"), onTo(QStringLiteral("Tankowania")));
                        drive(QStringLiteral("TF_Tankowania_sp"), through(QStringLiteral("Zapisz")));
                        openRow(core::A_Sprzet, "Lista_sprzet", QStringLiteral("201"))();
                    },
                    {}, {}};
        // The lowest id of the vehicle's entries is looked up beforehand, so that the statement
        // and the row clicked in the log are the same entry.
        if (name == QLatin1String("repair")) {
            const QString entry = test::selectRow(QStringLiteral("SELECT MIN(id) AS id FROM Sprzety_szcz WHERE id_sprzet = 202"))
                                      .value(QStringLiteral("id"))
                                      .toString();
            return {{where(QStringLiteral("Sprzety_szcz"), QStringLiteral("id = ") + entry)},
                    [this, entry] {
                        press("p3");
                        drive(QStringLiteral("TF_Nowy_sprzet"), onTo(QStringLiteral("drukuj2")));
                        drive(QStringLiteral("TF_sprzet_naprawa"), [this, entry](QDialog* log) {
                            Walker::settle(300);
                            auto* rows = log->findChild<QTreeWidget*>(QStringLiteral("Lista"));
                            const QList<QTreeWidgetItem*> found = rows->findItems(entry, Qt::MatchExactly, 0);
                            if (found.isEmpty()) {
                                problems << QStringLiteral("the repair log does not list ") + entry;
                                return;
                            }
                            // The entry opens within the log window itself, so the same dialog is
                            // then gone through as a whole.
                            clickRow(rows, found.first(), true);
                            goThrough(log, QStringLiteral("OK"));
                        });
                        openRow(core::A_Sprzet, "Lista_sprzet", QStringLiteral("202"))();
                    },
                    {}, {}};
        }
        // The kit window only shows what the vehicle carries: gone through and closed, then the card
        // it came from saved, which must leave the vehicle and its kit as they were.
        if (name == QLatin1String("vehicle kit"))
            return {{where(QStringLiteral("Sprzety"), QStringLiteral("id = 202")),
                     where(QStringLiteral("Sprzety"), QStringLiteral("Samochod = 'GLBA - XJA 202B' ORDER BY id"))},
                    [this] {
                        press("p3");
                        // This window has no save button to press, so goThrough() does not fit.
                        // The driver compares the fields before and after the tour itself and adds
                        // the result to passed, where the card's pass also reports.
                        drive(QStringLiteral("TF_Sprzety_wyposarzenie"), [this](QDialog* kit) {
                            Walker::settle(200);
                            const QMap<QString, QString> before = test::demo::fieldsShown(kit);
                            problems << test::demo::passThrough(kit);
                            passed.changedFields << test::demo::fieldChanges(before, test::demo::fieldsShown(kit));
                            // Escape ends the kit window and gives control back to the card's
                            // driver.
                            QTest::keyClick(kit, Qt::Key_Escape);
                            Walker::settle(100);
                        });
                        drive(QStringLiteral("TF_Nowy_sprzet"), [this](QDialog* card) {
                            Walker::settle(200);
                            QPushButton* kit = buttonOf(card, QStringLiteral("wyposarzenie"));
                            // A hidden button is treated like a missing one, since a user could
                            // not click it.
                            if (!kit || !kit->isVisible()) {
                                problems << QStringLiteral("the vehicle's card offers no kit");
                                return;
                            }
                            QTest::mouseClick(kit, Qt::LeftButton, {}, kit->rect().center());
                            Walker::settle(200);
                            // The card is saved only after the kit window has been visited, so the
                            // comparison covers the effect of both.
                            goThrough(card, QStringLiteral("Zapisz"));
                        });
                        openRow(core::A_Sprzet, "Lista_sprzet", QStringLiteral("202"))();
                    },
                    {}, {}};
        // The condition 1 is true for each row, so the statement reads "AND 1 ORDER BY id" and
        // takes all the unit's rows of the table.
        if (name == QLatin1String("board"))
            return {{where(QStringLiteral("Zarzad"), QStringLiteral("1 ORDER BY id")),
                     QStringLiteral("SELECT * FROM Zarzad_szcz ORDER BY id")},
                    [this] {
                        runTask(2);
                        // The board is a page of the main window and not a dialog, so it is gone
                        // through directly, without a driver.
                        goThrough(page(core::A_Zarzad), QStringLiteral("Zapisz_zarzad"));
                    },
                    {}, {}};
        if (name == QLatin1String("board term dates"))
            return {{QStringLiteral("SELECT * FROM Zarzad_szcz ORDER BY id")},
                    [this] {
                        runTask(2);
                        auto* terms = page(core::A_Zarzad)->findChild<QTreeWidget*>(QStringLiteral("Lista_zarzad"));
                        QTreeWidgetItem* term = nullptr;
                        // Takes the first term whose third column is not "---"; the test of term
                        // in the loop's condition ends the search there.
                        for (int i = 0; i < terms->topLevelItemCount() && !term; ++i)
                            if (terms->topLevelItem(i)->text(2) != QLatin1String("---"))
                                term = terms->topLevelItem(i);
                        if (!term) {
                            problems << QStringLiteral("no archived term");
                            return;
                        }
                        // The term is selected before the action is triggered, so the action finds
                        // it as the current row.
                        clickRow(terms, term, false);
                        drive(QStringLiteral("TF_Zarzad_daty"), through(QStringLiteral("Zmien")));
                        page(core::A_Zarzad)->findChild<QAction*>(QStringLiteral("Zmiedaty1"))->trigger();
                    },
                    {}, {}};
        if (name == QLatin1String("calendar note"))
            return {{where(QStringLiteral("Kalendarium"), QStringLiteral("Data = DATE_FORMAT(CURDATE(), '%Y-%m-%d')"))},
                    [this] {
                        drive(QStringLiteral("TF_Kalendarium"), [this](QDialog* calendar) {
                            Walker::settle(200);
                            auto* months = calendar->findChild<QListWidget*>(QStringLiteral("cmb_miesiace"));
                            // The rows of the list count from 0 and the months from 1: March is
                            // row 2.
                            clickRow(months, months->model()->index(QDate::currentDate().month() - 1, 0), false);
                            auto* grid = calendar->findChild<QTableWidget*>(QStringLiteral("SG1"));
                            // A cell counts as today's when the text before its first hyphen is
                            // the day's number: "14 - text" gives 14. Cells without a hyphen are
                            // passed over, and a text that is no number gives 0, which is no day
                            // of a month.
                            for (int r = 0; r < grid->rowCount(); ++r)
                                for (int c = 0; c < grid->columnCount(); ++c)
                                    if (QTableWidgetItem* cell = grid->item(r, c);
                                        cell && cell->text().contains(QLatin1Char('-')) &&
                                        cell->text().section(QLatin1Char('-'), 0, 0).trimmed().toInt() == QDate::currentDate().day()) {
                                        clickRow(grid, grid->indexFromItem(cell), true);
                                        // Leaves both loops and the driver, so the message below
                                        // is added only when no cell matched.
                                        return;
                                    }
                            problems << QStringLiteral("today's note is not in the calendar");
                        });
                        drive(QStringLiteral("TF_Nowa_notatka"), through(QStringLiteral("Zapisz")));
                        // Opens the calendar, so it comes after the drivers of both the calendar
                        // and the note it leads to.
                        runTask(19);
                    },
                    {}, {}};
        if (name == QLatin1String("name-day text"))
            return {{QStringLiteral("local:SELECT * FROM Imieniny ORDER BY Data")},
                    [this] {
                        drive(QStringLiteral("TF_Imieniny_edit"), through(QStringLiteral("Zapisz")));
                        menu("EdytorImieninKalendarium1");
                    },
                    {}, {}};
        // A new code gone through untyped: its OK refuses the empty code and adds none.
        if (name == QLatin1String("postal code"))
            return {{QStringLiteral("local:SELECT * FROM Kody_pocztowe ORDER BY Kod, Miasto")},
                    [this] {
                        // The action starts a new code before the tour. The whole table is
                        // watched, so an added row would show as well as a changed one.
                        drive(QStringLiteral("TF_Kody_pocztowe"), [this](QDialog* d) {
                            Walker::settle(300);
                            d->findChild<QAction*>(QStringLiteral("Nowy_kod"))->trigger();
                            Walker::settle(200);
                            goThrough(d, QStringLiteral("OK2"));
                        });
                        menu("Kodypocztowe1");
                    },
                    {}, {QStringLiteral("Wpisz kod...")}};
        // The units and their head accounts are read from the database, the key from the local
        // file, as the prefix tells image().
        if (name == QLatin1String("head account"))
            return {{QStringLiteral("SELECT * FROM Jednostki_Head ORDER BY id"), QStringLiteral("SELECT * FROM Jednostka_OSP ORDER BY NIP_ID"),
                     QStringLiteral("local:SELECT * FROM VORN_Key")},
                    [this] {
                        drive(QStringLiteral("TF_Jednostka"), through(QStringLiteral("Zapisz")));
                        menu("JednostkaOSP1");
                    },
                    {}, {}};
        // OK stores the identifier it shows (the active unit's) in the installation's key: that is
        // the window's one act, so only the units must stay as they were.
        if (name == QLatin1String("unit ID"))
            return {{QStringLiteral("SELECT * FROM Jednostka_OSP ORDER BY NIP_ID")},
                    [this] {
                        drive(QStringLiteral("TF_NIP_ID"), through(QStringLiteral("OK")));
                        menu("IDJednostkiOSP1");
                    },
                    {}, {}};
        // This save raises a box of its own, so its title is expected here; without it the
        // comparison of titles would fail the row.
        if (name == QLatin1String("settings"))
            return {{QStringLiteral("local:SELECT * FROM Ustawienia"), QStringLiteral("SELECT * FROM Jednostki_Head ORDER BY id")},
                    [this] {
                        drive(QStringLiteral("TF_Ustawienia"), through(QStringLiteral("Zapisz")));
                        menu("Ustawienia1");
                    },
                    {}, {QStringLiteral("Uwaga...")}};
        // The first entry listed is taken, whichever it is, so the whole dictionary is compared
        // and not one id.
        if (name == QLatin1String("dictionary entry"))
            return {{QStringLiteral("SELECT * FROM Akcje_slowniki ORDER BY id")},
                    [this] {
                        drive(QStringLiteral("TF_Slowniki"), [this](QDialog* d) {
                            Walker::settle(300);
                            auto* rows = d->findChild<QTreeWidget*>(QStringLiteral("Lista"));
                            if (!rows || rows->topLevelItemCount() == 0) {
                                problems << QStringLiteral("the dictionary lists nothing");
                                return;
                            }
                            clickRow(rows, rows->topLevelItem(0), false);
                            d->findChild<QAction*>(QStringLiteral("Edytuj"))->trigger();
                            Walker::settle(200);
                            goThrough(d, QStringLiteral("OK"));
                        });
                        menu("RodzajeInterwencji1");
                    },
                    {}, {}};
        // A name without a case gives an empty open, and the test slot stops on it.
        return {};
    }

private Q_SLOTS:
    // The order is fixed: the demonstration first, then the added rows, and the program last, so
    // that lists it fills at its start already hold the variants.
    void initTestCase()
    {
        demonstration = std::make_unique<test::demo::Demonstration>();
        // Beside each stored text an item equal to it but for letter case, in what fills each list:
        // the kinds of members and call-outs and the decorations in their dictionaries, the towns in
        // call-outs of the working year that the actions page lists, the names in a member written in
        // capitals. The equipment's states are the
        // program's own list: the item stores its state in capitals instead.
        adminExec(QStringLiteral("INSERT INTO Rodzaje_straz (Rodzaj) SELECT UPPER(Rodzaj) FROM Czlonkowie WHERE id = 101"));
        // The dictionary gets the kind of call-out 312 in capitals beside the entry it has, for
        // cmb_Interwencje.
        adminExec(QStringLiteral("INSERT INTO Akcje_slowniki (Akcja) SELECT UPPER(Rodzaj_akcji) FROM Akcje WHERE id = 312"));
        // The SELECT is ordered as in firstOf(), so the text put in capitals is that of the very
        // row the decoration case opens.
        adminExec(QStringLiteral("INSERT INTO Odznaczenia_Slowniki (Odznaczenie) SELECT UPPER(Typ_odznaczenia) FROM Czlonek_Odznaczenia "
                                 "ORDER BY id_czlonek, id LIMIT 1"));
        // A copy of the call-out under a new id, its town in capitals. Row 312 keeps its own text,
        // which is what the card has to leave alone.
        copyRow(QStringLiteral("Akcje"), QStringLiteral("id = 312"), QStringLiteral("id = 9312, Miasto = UPPER(Miasto)"));
        // The competition's towns are offered from call-outs too, so this second copy carries the
        // town of competition 401 in capitals.
        copyRow(QStringLiteral("Akcje"), QStringLiteral("id = 312"),
                QStringLiteral("id = 9401, Miasto = (SELECT UPPER(Miasto_zawodow) FROM Zawody WHERE id = 401)"));
        copyRow(QStringLiteral("Czlonkowie"), QStringLiteral("id = 104"),
                QStringLiteral("id = 9104, Nazwisko = UPPER(Nazwisko), Imie = UPPER(Imie), PESEL = ''"));
        // Done before any image is taken, so the capitals are the state the equipment's row must
        // keep.
        adminExec(QStringLiteral("UPDATE Sprzety SET Stan = UPPER(Stan) WHERE id = 201"));

        // Fills form and gives back what went wrong at the start; an empty list means the program
        // is up.
        const QStringList start = test::demo::startArdenoR(form);
        QVERIFY2(start.isEmpty(), qPrintable(start.join(QLatin1Char('\n'))));
        walker = std::make_unique<Walker>(demonstration->shell);
        // The pages list the members and the working year's call-outs, and with them names and towns.
        press("p1");
        press("p2");
        QTest::keyClick(form, Qt::Key_Escape);
        Walker::settle(100);
    }

    // The walker with its drivers goes first, then the window, and the registry is cleared once
    // the window no longer exists. Deleting is harmless when the window is already gone, as the
    // pointer is then null.
    void cleanupTestCase()
    {
        walker.reset();
        delete form.data();
        core::registry().clear();
    }

    void aWindowGoneThroughKeepsItsRows_data()
    {
        QTest::addColumn<QString>("window");
        // Each name must be spelled as in caseOf(), or the row fails before anything is opened.
        for (const char* name : {"member card", "member decoration", "member training", "member kit", "member dues", "call-out card",
                                 "competition card", "equipment card", "fuel norms", "repair", "vehicle kit", "board",
                                 "board term dates", "calendar note", "name-day text", "postal code", "head account", "unit ID", "settings", "dictionary entry"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aWindowGoneThroughKeepsItsRows()
    {
        QFETCH(QString, window);
        // If an earlier row lost the main window, the later ones stop here instead of using a null
        // pointer.
        QVERIFY(form);
        const Case c = caseOf(window);
        QVERIFY2(c.open, qPrintable(window));
        // The images are taken after caseOf() and before anything is opened, so they hold the
        // state the window will read.
        QStringList before;
        for (const QString& s : c.rows)
            before << image(s);
        passed = {};

        const Shown shown = walker->run(c.open);
        walker.reset(); // no driver of this row stays
        walker = std::make_unique<Walker>(demonstration->shell);
        QTest::keyClick(form, Qt::Key_Escape);
        Walker::settle(100);

        QVERIFY2(form, "the program's main window is gone");
        // Checked before the rows are compared: if nothing was saved, unchanged rows would prove
        // nothing.
        QVERIFY2(passed.pressed, qPrintable(QStringLiteral("not saved; shown: ") + shown.windows.join(QStringLiteral(", ")) +
                                            QLatin1Char(' ') + (passed.problems + shown.problems).join(QStringLiteral("; "))));
        QCOMPARE(shown.messageTitles, c.boxes);
        // Faults are gathered and not failed on one by one, so a single run shows all the changed
        // rows of a window.
        QStringList faults = test::demo::passFaults(window, passed, shown, c.lists);
        for (int i = 0; i < c.rows.size(); ++i)
            if (const QString now = image(c.rows.at(i)); now != before.at(i))
                faults << QStringLiteral("before %1\nafter  %2").arg(before.at(i), now);
        for (const QString& f : faults)
            qWarning("%s: %s", qPrintable(window), qPrintable(f));
        // The expectation has to be set before the check it applies to, which is the one below.
        if (const QString fault = knownFaults().value(window); !fault.isEmpty())
            QEXPECT_FAIL("", qPrintable(fault), Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

// The test starts through runWithBrowser() and so has its own main() in place of QTEST_MAIN.
int main(int argc, char** argv)
{
    return test::runWithBrowser<TestDemoPassThrough>(argc, argv);
}

#include "tst_demo_passthrough.moc"
