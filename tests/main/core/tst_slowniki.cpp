// The dictionaries window over the scratch database: the four kinds, the checks of a new entry,
// the delete question, the count line, type-ahead, and the context's kind lists after each change.
#include "dicts_tests.h"
#include "main/core/Frm_Slowniki.h"
#include "main/core/context.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "main/core/slowniki.h"
#include "platform/sql/query.h"
#include "tests/support/columns.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"
#include "tests/support/textfields.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace vorn;

namespace {

// The tables behind the kinds S, A, SZ and O, in that order. init() empties them before each test.
const QStringList dictionaryTables{QStringLiteral("Rodzaje_straz"), QStringLiteral("Akcje_slowniki"),
                                   QStringLiteral("Szkolenia_Slowniki"), QStringLiteral("Odznaczenia_Slowniki")};

// Fills a dictionary past the window, over the admin connection. Rows go in one by one in the
// given order, which stored() relies on when it reads them back by id.
void seed(const QString& table, const QString& column, const QStringList& texts)
{
    QSqlDatabase db = test::ScratchDatabase::instance().admin();
    // Table and column names cannot be bound as parameters, so they are put into the statement,
    // while the text itself is bound.
    for (const QString& t : texts)
        sql::execute(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (:t)").arg(table, column), {{QStringLiteral("t"), t}});
}

// The names as the table holds them, untrimmed and in order of insertion, whatever the list in the
// window shows.
QStringList stored(const QString& table, const QString& column)
{
    sql::Query q(test::ScratchDatabase::instance().admin(),
                 QStringLiteral("SELECT %2 FROM %1 ORDER BY id").arg(table, column));
    q.exec();
    QStringList texts;
    while (q.next())
        texts << q.text(0);
    return texts;
}

// A program folder and a context with both connections open, as after the start.
struct Program
{
    test::ProgramFolder folder;
    core::MainContext ctx;
    Program()
    {
        ctx.openLocal();
        ctx.openShared();
        ctx.czy_polaczono = true;
    }
};

// Wraps a shown window with short accessors by object name. The window loads after it is shown, so
// a test waits with LOADED before it touches the list.
struct Window
{
    // Owns the window, which is closed and deleted at the end of the test even when a check
    // returns early.
    std::unique_ptr<core::TF_Slowniki> w;
    Window(core::MainContext& ctx, const QString& typ) : w(new core::TF_Slowniki(ctx))
    {
        // The kind has to be set before show(), because it decides which table is loaded.
        w->Typ = typ;
        w->show();
    }
    // A_Pocz until the entries have arrived, A_Wynik from then on.
    QString page() const { return w->findChild<QStackedWidget*>(QStringLiteral("PageControl1"))->currentWidget()->objectName(); }
    QAction* action(const char* name) const { return w->findChild<QAction*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QTreeWidget* list() const { return w->Lista(); }
    QStringList texts() const
    {
        // Column 0 holds the entry's id and column 1 its name, so names are read from column 1
        // throughout.
        QStringList t;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            t << list()->topLevelItem(i)->text(1);
        return t;
    }
    // The first row whose shown text matches exactly, or null. With seeds that differ in outer
    // blanks, look for the trimmed form.
    QTreeWidgetItem* row(const QString& text) const
    {
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            if (list()->topLevelItem(i)->text(1) == text)
                return list()->topLevelItem(i);
        return nullptr;
    }
    // An unknown text gives a null row, and the list is then left without a current entry.
    void select(const QString& text) const { list()->setCurrentItem(row(text)); }
    QString count() const { return w->StatusBar()->text(); }
    // Opens a new entry, types it and confirms it.
    void add(const QString& text) const
    {
        // Neither the panel nor the result is checked here, so the same steps serve entries that
        // are saved and entries that are refused.
        action("Nowy")->trigger();
        w->Edit1()->setText(text);
        button("OK")->click();
    }
};

// A click as the user gives it, through the window the button lies in.
void press(QWidget* button)
{
    // Goes through the native window, unlike click(), so the button has to be visible and
    // reachable at its place.
    QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(button->window(), button->rect().center()));
}

// Searches all recorded emissions, since one save may announce more than one list. The first
// signal argument tells which list changed.
bool signalled(const QSignalSpy& spy, core::Lista which)
{
    for (const QList<QVariant>& args : spy)
        if (args.value(0).value<core::Lista>() == which)
            return true;
    return false;
}

// A macro and not a function, so that a timeout returns from the test itself and is reported at
// the test's own line. QTRY_COMPARE runs the event loop while it waits, which the loading needs.
#define LOADED(window) QTRY_COMPARE((window).page(), QStringLiteral("A_Wynik"))

} // namespace

// Runs the dictionaries window against real tables. A typical test seeds a table, opens the
// window, waits for the list and acts through actions, keys or clicks. It then compares up to four
// places that have to agree: the table, the list on screen, the count line and the kind list held
// by the context. Messages and modal windows are taken by recorders, so nothing waits for a user.
class TstSlowniki : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt calls this before each test function and again for each data row, so no test sees entries
    // left by another.
    void init()
    {
        try {
            test::ScratchDatabase::instance().clear(dictionaryTables);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void eachKindIsListed_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("columnCaption");
        // What the list shows can differ from the rows: outer blanks go, and ¶ becomes ś, because
        // the byte 0xB6 is ¶ in Windows-1250 and ś in ISO-8859-2.
        QTest::addColumn<QStringList>("shown");
        // True for member and action kinds, which can be changed here. Training and decoration
        // kinds are lists to look at.
        QTest::addColumn<bool>("editable");
        // Two of the three texts look alike once trimmed, yet both stay in the list: showing does
        // not merge entries.
        QTest::newRow("member kinds") << "S" << "Rodzaje_straz" << "Rodzaj"
                                      << QStringList{" Czynny ", "Honorowy", "Czynny "}
                                      << "Słowniki: Rodzaje członków" << "Rodzaje członków"
                                      << QStringList{"Czynny", "Honorowy", "Czynny"} << true;
        QTest::newRow("action kinds") << "A" << "Akcje_slowniki" << "Akcja" << QStringList{"Pożar ", "Ćwiczenia"}
                                      << "Słowniki: Rodzaje Akcji" << "Rodzaje Akcji"
                                      << QStringList{"Pożar", "Ćwiczenia"} << true;
        // Training names written by an ISO-8859-2 client come back with their letters repaired.
        QTest::newRow("training kinds") << "SZ" << "Szkolenia_Slowniki" << "Nazwa"
                                        << QStringList{QString::fromUtf8("Szkolenie podstawowe \u00B6wiczenia"), " Ratownictwo "}
                                        << "Słowniki: Rodzaje szkoleń" << "Rodzaje szkoleń"
                                        << QStringList{"Szkolenie podstawowe świczenia", "Ratownictwo"} << false;
        QTest::newRow("decoration kinds") << "O" << "Odznaczenia_Slowniki" << "Odznaczenie"
                                          << QStringList{"Złoty Znak Związku", "Brązowy medal"}
                                          << "Słowniki: Rodzaje odznaczeń" << "Rodzaje odznaczeń"
                                          << QStringList{"Złoty Znak Związku", "Brązowy medal"} << false;
    }
    void eachKindIsListed()
    {
        QFETCH(QString, typ);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QStringList, rows);
        QFETCH(QString, caption);
        QFETCH(QString, columnCaption);
        QFETCH(QStringList, shown);
        QFETCH(bool, editable);
        try {
            // Seeded before the window opens, so the first load already finds the rows.
            seed(table, column, rows);
            Program p;
            test::MessageRecorder messages;
            Window w(p.ctx, typ);
            // Read before the event loop has run again, so the window is still on its opening
            // page.
            QCOMPARE(w.page(), QStringLiteral("A_Pocz"));
            LOADED(w);
            QCOMPARE(w.w->windowTitle(), caption);
            QCOMPARE(w.list()->headerItem()->text(1), columnCaption);
            QCOMPARE(w.texts(), shown);
            // Counts rows and not distinct names, so the member kinds give 3.
            QCOMPARE(w.count(), QStringLiteral("Pozycji: %1").arg(rows.size()));
            // The six names are three pairs, and both actions of a pair have to be switched
            // together.
            for (const char* name : {"Nowy", "Edytuj", "Usun", "Nowy1", "Edytuj1", "Usun1"})
                QCOMPARE(w.action(name)->isEnabled(), editable);
            // Refreshing changes nothing in the table, so it stays available for the read-only
            // kinds.
            QVERIFY(w.action("Odswiez")->isEnabled());
            if (typ == QLatin1String("S")) // the member kinds as stored, each once
                QCOMPARE(p.ctx.Lista_rodzaje_straz(), (QStringList{" Czynny ", "Honorowy", "Czynny "}));
            // The rest tries the ways into a change that a read-only kind must not offer.
            if (editable)
                return;
            // A list only: no way in to new, edit or delete.
            w.list()->setCurrentItem(w.list()->topLevelItem(0));
            // Triggering a disabled action does nothing, so this and the next line check that no
            // other path opens the panel.
            w.action("Nowy")->trigger();
            w.action("Edytuj1")->trigger();
            QTest::keyClick(w.list(), Qt::Key_Return);
            // The press before the double click, as a mouse gives it: without it the view sees none.
            const QPoint row = w.list()->visualItemRect(w.list()->topLevelItem(0)).center();
            // visualItemRect() counts from the viewport's corner, so the clicks are sent to the
            // viewport and not to the list.
            QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseDClick(w.list()->viewport(), Qt::LeftButton, {}, row);
            QVERIFY(!w.w->Panel_edit()->isVisible());
            QTest::keyClick(w.list(), Qt::Key_Delete);
            w.action("Usun")->trigger();
            // Not even the delete question may appear.
            QVERIFY(messages.isEmpty());
            // Compared with the seeded rows, untrimmed, so a silent clean-up of the stored text
            // would be noticed as well.
            QCOMPARE(stored(table, column), rows);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The entry's id stays out of sight in its 1 px column once the list is filled; the name keeps
    // its width.
    void theIdColumnStaysOutOfSight()
    {
        seed(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja"), {QStringLiteral("Pożar"), QStringLiteral("Ćwiczenia")});
        Program p;
        test::MessageRecorder messages;
        Window w(p.ctx, QStringLiteral("A"));
        LOADED(w);
        // Widths are checked on a filled list, because the arrival of rows is what could resize
        // the columns.
        QCOMPARE(w.list()->topLevelItemCount(), 2);
        test::saveGrab(w.w.get(), QStringLiteral("slowniki"));
        QCOMPARE(w.list()->header()->sectionSize(0), 1);
        // The expected widths by column: 1 px for the id and 500 px for the name.
        const QStringList problems = test::columnWidthProblems(w.list(), {1, 500});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void aBlankEntryIsRefused()
    {
        try {
            seed(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja"), {QStringLiteral("Pożar")});
            Program p;
            test::MessageRecorder messages;
            Window w(p.ctx, QStringLiteral("A"));
            LOADED(w);
            // Nothing but blanks, so the entry is empty once trimmed and is refused before any
            // insert.
            w.add(QStringLiteral("   "));
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().box, ui::Message::Box::Standard);
            QCOMPARE(messages.last().icon, QMessageBox::Information);
            QCOMPARE(messages.last().title, QStringLiteral("Wpisz dane..."));
            QCOMPARE(messages.last().text, QStringLiteral("Nie mam czego zapisać. Nic w polu nie wpisano"));
            // The panel stays open, so the user can go on typing after the message.
            QVERIFY(w.w->Panel_edit()->isVisible());
            QCOMPARE(stored(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja")), QStringList{QStringLiteral("Pożar")});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aDuplicateInAnotherCaseIsRefused_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("typed");
        QTest::newRow("action, capitals") << "A" << "POŻAR";
        QTest::newRow("action, Polish capitals only") << "A" << "Zagrożenie EKOLOGICZNE";
        // Blanks and case together: trimmed and compared without case, this equals the seeded
        // Pożar.
        QTest::newRow("action, blanks around") << "A" << "  pożar ";
        // Each letter pair such as Ł and ł lies outside ASCII, so folding the letters A to Z alone
        // would miss the duplicate.
        QTest::newRow("member, Polish letters") << "S" << "ŁĄCZNOŚCIOWIEC";
    }
    void aDuplicateInAnotherCaseIsRefused()
    {
        QFETCH(QString, typ);
        QFETCH(QString, typed);
        // The kind under test decides the table, the column, the seed and the context list, so one
        // body serves both editable dictionaries.
        const bool members = typ == QLatin1String("S");
        const QString table = members ? QStringLiteral("Rodzaje_straz") : QStringLiteral("Akcje_slowniki");
        const QString column = members ? QStringLiteral("Rodzaj") : QStringLiteral("Akcja");
        const QStringList rows = members ? QStringList{QStringLiteral("łącznościowiec")}
                                         : QStringList{QStringLiteral("Pożar"), QStringLiteral("zagrożenie ekologiczne")};
        try {
            seed(table, column, rows);
            Program p;
            test::MessageRecorder messages;
            Window w(p.ctx, typ);
            LOADED(w);
            // Taken after loading, so whatever the context holds by then is the yardstick, and the
            // refusal must not alter it.
            const QStringList before = p.ctx.lista(members ? core::Lista::rodzaje_straz : core::Lista::rodzaje_akcji);
            w.add(typed);
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Wpisany element jest już zarejestrowany")});
            QCOMPARE(messages.last().title, QStringLiteral("Duplikat elementu"));
            QCOMPARE(messages.last().icon, QMessageBox::Information);
            QCOMPARE(stored(table, column), rows);
            QCOMPARE(p.ctx.lista(members ? core::Lista::rodzaje_straz : core::Lista::rodzaje_akcji), before);
            // The count is unchanged too: a refused entry must not be counted.
            QCOMPARE(w.count(), QStringLiteral("Pozycji: %1").arg(rows.size()));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void isDuplicate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same") << "Żuraw" << true;
        QTest::newRow("lower Polish capital") << "żuraw" << true;
        QTest::newRow("all capitals") << "ŻURAW" << true;
        // Case is ignored but accents are not: Z and Ż are different letters.
        QTest::newRow("another letter") << "Zuraw" << false;
        // Whole names are compared, so a longer name that begins with a listed one is still new.
        QTest::newRow("longer") << "Żuraw 2" << false;
    }
    void isDuplicate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, duplicate);
        // Calls the comparison by itself, without a window or a database.
        QCOMPARE(core::isDuplicate(typed, {QStringLiteral("Pożar"), QStringLiteral("Żuraw")}), duplicate);
    }

    void aNewActionKindEntersTheListsAfterItsInsert()
    {
        try {
            seed(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja"), {QStringLiteral("Pożar")});
            Program p;
            // Set by hand to match the table, so the list compared later has a known start.
            p.ctx.setLista(core::Lista::rodzaje_akcji, {QStringLiteral("Pożar")});
            test::MessageRecorder messages;
            Window w(p.ctx, QStringLiteral("A"));
            LOADED(w);
            // Created after loading, so it records just what the new entry causes.
            QSignalSpy changed(&p.ctx, &core::MainContext::listChanged);
            w.add(QStringLiteral("Miejscowe zagrożenie - wypadek"));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(stored(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja")),
                     (QStringList{"Pożar", "Miejscowe zagrożenie - wypadek"}));
            QCOMPARE(p.ctx.Lista_rodzaje_akcji(), (QStringList{"Pożar", "Miejscowe zagrożenie - wypadek"}));
            // Other windows can learn of the new kind through this signal, so changing the list
            // without announcing it would not be enough.
            QVERIFY(signalled(changed, core::Lista::rodzaje_akcji));
            QCOMPARE(w.texts(), (QStringList{"Pożar", "Miejscowe zagrożenie - wypadek"}));
            QCOMPARE(w.count(), QStringLiteral("Pozycji: 2"));
            QVERIFY(!w.w->Panel_edit()->isVisible());
            // The list is locked while the panel is open and has to be released after the save.
            QVERIFY(w.list()->isEnabled());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aNewMemberKindEntersTheMemberKinds()
    {
        try {
            seed(QStringLiteral("Rodzaje_straz"), QStringLiteral("Rodzaj"), {QStringLiteral("Czynny")});
            Program p;
            Window w(p.ctx, QStringLiteral("S"));
            LOADED(w);
            QSignalSpy changed(&p.ctx, &core::MainContext::listChanged);
            // The blanks around the name are cut before the insert, so the table and the context
            // get the same trimmed text.
            w.add(QStringLiteral(" Młodzieżowa Drużyna "));
            QCOMPARE(stored(QStringLiteral("Rodzaje_straz"), QStringLiteral("Rodzaj")),
                     (QStringList{"Czynny", "Młodzieżowa Drużyna"}));
            QCOMPARE(p.ctx.Lista_rodzaje_straz(), (QStringList{"Czynny", "Młodzieżowa Drużyna"}));
            QVERIFY(signalled(changed, core::Lista::rodzaje_straz));
            QCOMPARE(w.count(), QStringLiteral("Pozycji: 2"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void anInsertErrorLeavesNoEntryInAnyList_data()
    {
        // Both editable dictionaries are covered, since each has its own table and its own context
        // list.
        QTest::addColumn<QString>("typ");
        QTest::newRow("action kinds") << "A";
        QTest::newRow("member kinds") << "S";
    }
    void anInsertErrorLeavesNoEntryInAnyList()
    {
        QFETCH(QString, typ);
        const bool members = typ == QLatin1String("S");
        const QString table = members ? QStringLiteral("Rodzaje_straz") : QStringLiteral("Akcje_slowniki");
        const QString column = members ? QStringLiteral("Rodzaj") : QStringLiteral("Akcja");
        const core::Lista which = members ? core::Lista::rodzaje_straz : core::Lista::rodzaje_akcji;
        // Opened outside the try block, so that the handler below can still remove the trigger.
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        try {
            // Has to come before the trigger, which refuses any insert into this table from then
            // on.
            seed(table, column, {QStringLiteral("Pożar")});
            // The server refuses the row, as it would refuse any insert it cannot take.
            sql::execute(admin, QStringLiteral("CREATE TRIGGER refuse_kind BEFORE INSERT ON %1 FOR EACH ROW "
                                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'odmowa zapisu'")
                                    .arg(table));
            Program p;
            p.ctx.setLista(which, {QStringLiteral("Pożar")});
            test::MessageRecorder messages;
            Window w(p.ctx, typ);
            LOADED(w);
            // Watches for any list change at all, since a failed insert must not announce one.
            QSignalSpy changed(&p.ctx, &core::MainContext::listChanged);
            w.add(QStringLiteral("Powódź"));
            // Dropped at once, before the checks: a failed check returns from the test and would
            // leave a trigger that refuses the seeds of later tests.
            sql::execute(admin, QStringLiteral("DROP TRIGGER refuse_kind"));
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
            // The server's own reason has to reach the user inside the message.
            QVERIFY2(messages.last().text.contains(QStringLiteral("odmowa zapisu")), qPrintable(messages.last().text));
            QCOMPARE(stored(table, column), QStringList{QStringLiteral("Pożar")});
            QCOMPARE(p.ctx.lista(which), QStringList{QStringLiteral("Pożar")});
            // Besides the unchanged list, no signal may go out, or listeners would reload for
            // nothing.
            QCOMPARE(changed.count(), 0);
            QCOMPARE(w.texts(), QStringList{QStringLiteral("Pożar")});
            QCOMPARE(w.count(), QStringLiteral("Pozycji: 1"));
        } catch (const std::exception& e) {
            // IF EXISTS, because the exception may have come before the trigger was made or after
            // it was dropped.
            sql::execute(admin, QStringLiteral("DROP TRIGGER IF EXISTS refuse_kind"));
            QFAIL(e.what());
        }
    }

    void anEditReachesTheListsAtOnce()
    {
        try {
            seed(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja"),
                 {QStringLiteral("Pożar"), QStringLiteral("Powodz"), QStringLiteral("Ćwiczenia")});
            Program p;
            // The context starts out equal to the table, so the later comparison shows the effect
            // of the edit alone.
            p.ctx.setLista(core::Lista::rodzaje_akcji, {QStringLiteral("Pożar"), QStringLiteral("Powodz"), QStringLiteral("Ćwiczenia")});
            test::MessageRecorder messages;
            Window w(p.ctx, QStringLiteral("A"));
            LOADED(w);
            // Edytuj works on the current row, so the row is chosen first.
            w.select(QStringLiteral("Powodz"));
            w.action("Edytuj")->trigger();
            QVERIFY(w.w->Panel_edit()->isVisible());
            QCOMPARE(w.w->Edit1()->text(), QStringLiteral("Powodz"));
            QCOMPARE(w.w->findChild<QLabel*>(QStringLiteral("et_naglowek"))->text(), QStringLiteral("  Edycja elementu..."));
            // Locked while the panel is open, so the entry being edited cannot be exchanged for
            // another underneath it.
            QVERIFY(!w.list()->isEnabled());
            // An edit is not compared with the listed entries.
            w.w->Edit1()->setText(QStringLiteral("pożar"));
            // Return in the field confirms the entry just as the OK button does.
            QTest::keyClick(w.w->Edit1(), Qt::Key_Return);
            QVERIFY(messages.isEmpty());
            // pożar is accepted beside Pożar, which a new entry would not be, and the edited row
            // keeps its place.
            QCOMPARE(w.texts(), (QStringList{"Pożar", "pożar", "Ćwiczenia"}));
            QCOMPARE(stored(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja")), (QStringList{"Pożar", "pożar", "Ćwiczenia"}));
            // The context follows without a reload by the test and keeps the order of the table.
            QCOMPARE(p.ctx.Lista_rodzaje_akcji(), (QStringList{"Pożar", "pożar", "Ćwiczenia"}));
            QVERIFY(!w.w->Panel_edit()->isVisible());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // After a save the list shows the table as it stands, in the order the user sorted it, with
    // the saved entry current: another installation's rename shows beside this user's.
    void aSaveShowsTheListAsStored_data()
    {
        // The data columns describe two users at work: what this one does in the window, and what
        // another one renames on the server while the edit panel is open.
        QTest::addColumn<bool>("sorted");    // the user sorted by name first
        QTest::addColumn<QString>("theirs"); // the entry another installation renames meanwhile, "" none
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<QString>("entry"); // the entry this user edits, "" a new one
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("their rename beside mine")
            << false << "Pożar" << "Pożar budynku" << "Powodz" << "Powódź"
            << QStringList{"Pożar budynku", "Powódź", "Ćwiczenia"};
        // The user confirms the text unchanged, so the save must not write the old name over the
        // other installation's new one.
        QTest::newRow("nothing changed, their rename of it")
            << false << "Powodz" << "Powódź lokalna" << "Powodz" << "Powodz"
            << QStringList{"Pożar", "Powódź lokalna", "Ćwiczenia"};
        // Renamed from Ć to A, the entry moves from the end of the sorted list to its top.
        QTest::newRow("a rename takes its place in the sorted list")
            << true << "" << "" << "Ćwiczenia" << "Alarm fałszywy"
            << QStringList{"Alarm fałszywy", "Powodz", "Pożar"};
        // The expected order goes by character code and not by the Polish alphabet: w comes before
        // ż, so Powodz precedes Pożar lasu, and Ć (U+0106) follows all of A to Z.
        QTest::newRow("a new entry takes its place in the sorted list")
            << true << "Pożar" << "Pożar lasu" << "" << "Burza" << QStringList{"Burza", "Powodz", "Pożar lasu", "Ćwiczenia"};
    }
    void aSaveShowsTheListAsStored()
    {
        QFETCH(bool, sorted);
        QFETCH(QString, theirs);
        QFETCH(QString, renamed);
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        try {
            seed(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja"),
                 {QStringLiteral("Pożar"), QStringLiteral("Powodz"), QStringLiteral("Ćwiczenia")});
            Program p;
            test::MessageRecorder messages;
            Window w(p.ctx, QStringLiteral("A"));
            LOADED(w);
            // Sorting is done by a click on the header, as a user would. The 20 px lead into the
            // name column, clear of the 1 px id column and the border between them.
            if (sorted) {
                QHeaderView* header = w.list()->header();
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(1) + 20, header->height() / 2));
            }
            // The panel is opened before the other user's rename, so it still holds the old text
            // when the save comes.
            if (entry.isEmpty()) {
                w.action("Nowy")->trigger();
            } else {
                w.select(entry);
                w.action("Edytuj")->trigger();
            }
            // Sent over the admin connection, so the window hears nothing of it until it reads the
            // table again.
            if (!theirs.isEmpty())
                sql::execute(test::ScratchDatabase::instance().admin(),
                             QStringLiteral("UPDATE Akcje_slowniki SET Akcja = :new WHERE Akcja = :old"),
                             {{QStringLiteral(":new"), renamed}, {QStringLiteral(":old"), theirs}});
            w.w->Edit1()->setText(typed);
            press(w.button("OK"));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(w.texts(), listed);
            // Guards the next line, which reads the current item.
            QVERIFY(w.list()->currentItem());
            // Powodz is typed only in the row where the other installation renamed that entry;
            // there the current entry has to carry their name and not the typed one.
            QCOMPARE(w.list()->currentItem()->text(1), typed == QLatin1String("Powodz") ? renamed : typed);
            // The table comes back by id and the list may be sorted by name, so both are sorted
            // here and compared by content alone.
            QStringList inTable = stored(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja"));
            inTable.sort();
            listed.sort();
            QCOMPARE(inTable, listed);
            // The size is not affected by the sorting above, so the expected list still gives the
            // right count.
            QCOMPARE(w.count(), QStringLiteral("Pozycji: %1").arg(listed.size()));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The entry field against each editable dictionary's column, and a new entry one character
    // longer than the column: the field keeps the column's length and the save stores it.
    void theEntryFieldHoldsItsColumn_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("member kinds") << "S" << "Rodzaje_straz" << "Rodzaj";
        QTest::newRow("action kinds") << "A" << "Akcje_slowniki" << "Akcja";
    }
    void theEntryFieldHoldsItsColumn()
    {
        QFETCH(QString, typ);
        QFETCH(QString, table);
        QFETCH(QString, column);
        try {
            Program p;
            test::MessageRecorder messages;
            Window w(p.ctx, typ);
            LOADED(w);
            // The panel has to be open, as the field is checked and typed into while it is in use.
            w.action("Nowy")->trigger();
            QSqlDatabase admin = test::ScratchDatabase::instance().admin();
            // Compared with an empty list, so a failure prints the problems themselves.
            QCOMPARE(test::textFieldProblems(w.w->Edit1(), admin, table, column), QStringList());
            // The field is emptied, so that the typing below starts at its first character.
            w.w->Edit1()->clear();
            // Asked from the database and not written down here, so the test follows the column
            // when its length changes.
            const int length = test::columnLength(admin, table, column);
            // One key more than fits. For a column of 50 characters, 51 would be typed and 50
            // kept.
            test::typeInto(w.w->Edit1(), length + 1);
            press(w.button("OK"));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            // The kept text fills the column exactly. Were the field longer than the column, the
            // server would refuse the text or cut it.
            QCOMPARE(stored(table, column), QStringList{QString(length, QLatin1Char('x'))});
            QCOMPARE(w.texts(), QStringList{QString(length, QLatin1Char('x'))});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theDeleteQuestion_data()
    {
        QTest::addColumn<QString>("typ");
        // The answer given to the question: 1 confirms the deletion and 0 declines it.
        QTest::addColumn<int>("answer");
        QTest::newRow("action kinds, confirmed") << "A" << 1;
        QTest::newRow("action kinds, refused") << "A" << 0;
        QTest::newRow("member kinds, confirmed") << "S" << 1;
    }
    void theDeleteQuestion()
    {
        QFETCH(QString, typ);
        QFETCH(int, answer);
        const bool members = typ == QLatin1String("S");
        const QString table = members ? QStringLiteral("Rodzaje_straz") : QStringLiteral("Akcje_slowniki");
        const QString column = members ? QStringLiteral("Rodzaj") : QStringLiteral("Akcja");
        const core::Lista which = members ? core::Lista::rodzaje_straz : core::Lista::rodzaje_akcji;
        // The entry to be deleted stands in the middle, so a wrong row on either side would show
        // in the comparison.
        const QStringList five{"Pożar", "Powódź", "Wypadek", "Ćwiczenia", "Alarm fałszywy"};
        try {
            seed(table, column, five);
            Program p;
            // The context starts with the same five names, so a confirmed deletion has something
            // to remove there as well.
            p.ctx.setLista(which, five);
            test::MessageRecorder messages;
            Window w(p.ctx, typ);
            LOADED(w);
            QCOMPARE(w.count(), QStringLiteral("Pozycji: 5"));
            w.select(QStringLiteral("Wypadek"));
            // Prepared before the key is pressed, because the question is asked and answered
            // inside keyClick.
            messages.answerNext(answer);
            QTest::keyClick(w.list(), Qt::Key_Delete);
            QCOMPARE(messages.messages().size(), 1);
            // The question uses another message box than the notices about blank or duplicate
            // entries, so its kind is checked too.
            QCOMPARE(messages.last().box, ui::Message::Box::Komunikat);
            QCOMPARE(messages.last().kind, 4);
            QCOMPARE(messages.last().title, QStringLiteral("Usunięcie pozycji..."));
            QCOMPARE(messages.last().text, QStringLiteral("Czy napewno chcesz usunąć zaznaczoną pozycję?"));
            // Starts as the full list and loses one name just for a confirmed answer, so the
            // checks below hold for both outcomes.
            QStringList left = five;
            if (answer == 1)
                left.removeOne(QStringLiteral("Wypadek"));
            QCOMPARE(stored(table, column), left);
            QCOMPARE(w.texts(), left);
            QCOMPARE(p.ctx.lista(which), left);
            // Gives 4 after a confirmed deletion and 5 after a refused one.
            QCOMPARE(w.count(), QStringLiteral("Pozycji: %1").arg(left.size()));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void nothingSelectedNothingDeleted()
    {
        try {
            seed(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja"), {QStringLiteral("Pożar")});
            Program p;
            test::MessageRecorder messages;
            Window w(p.ctx, QStringLiteral("A"));
            LOADED(w);
            // Selection and current item are separate in Qt's views, so both are cleared to leave
            // the actions without a target.
            w.list()->clearSelection();
            w.list()->setCurrentItem(nullptr);
            w.action("Usun")->trigger();
            w.action("Edytuj")->trigger();
            // Neither action may ask or complain when there is no entry to work on.
            QVERIFY(messages.isEmpty());
            QVERIFY(!w.w->Panel_edit()->isVisible());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void escClosesTheEditPanelFirst()
    {
        try {
            Program p;
            Window w(p.ctx, QStringLiteral("S"));
            // The table is empty here, and an empty list still counts as loaded.
            LOADED(w);
            w.action("Nowy")->trigger();
            QVERIFY(w.w->Panel_edit()->isVisible());
            QCOMPARE(w.w->findChild<QLabel*>(QStringLiteral("et_naglowek"))->text(), QStringLiteral("  Nowy element..."));
            QCOMPARE(w.w->id, QStringLiteral("-1"));
            // The first Escape belongs to the panel: it is closed and the window stays.
            QTest::keyClick(w.w->Edit1(), Qt::Key_Escape);
            QVERIFY(!w.w->Panel_edit()->isVisible());
            QVERIFY(w.w->isVisible());
            // The list has to be usable again, since the next Escape is sent to it.
            QVERIFY(w.list()->isEnabled());
            // With the panel closed the same key closes the window.
            QTest::keyClick(w.list(), Qt::Key_Escape);
            QVERIFY(!w.w->isVisible());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void typeAhead()
    {
        // Rows enough after each target for the list to scroll it down from the top.
        QStringList rows{QStringLiteral("Budynek"), QStringLiteral("Ćwiczenia")};
        // Gives Akcja 00 to Akcja 19, padded to two digits. With the other twenty below there are
        // 44 rows, and the targets at 22 and 23 have rows on both sides.
        for (int i = 0; i < 20; ++i)
            rows << QStringLiteral("Akcja %1").arg(i, 2, 10, QLatin1Char('0'));
        rows << QStringLiteral("Żywioł") << QStringLiteral("ściana");
        for (int i = 20; i < 40; ++i)
            rows << QStringLiteral("Akcja %1").arg(i, 2, 10, QLatin1Char('0'));
        try {
            seed(QStringLiteral("Akcje_slowniki"), QStringLiteral("Akcja"), rows);
            Program p;
            Window w(p.ctx, QStringLiteral("A"));
            // Low enough that the targets lie outside the visible rows and the list has to scroll.
            w.w->resize(560, 300);
            LOADED(w);
            // A known start at the top, so the first jump goes downwards.
            w.list()->setCurrentItem(w.list()->topLevelItem(0));
            // The letter travels as the event's text with an unknown key code, since Polish
            // letters have no key of their own here.
            const auto type = [&](const QString& ch) {
                QTest::sendKeyEvent(QTest::Click, w.list(), Qt::Key_unknown, ch, Qt::NoModifier);
            };
            type(QStringLiteral("ż"));
            QCOMPARE(w.list()->currentItem()->text(1), QStringLiteral("Żywioł"));
            // The found row is brought to about 50 px below the top of the viewport, with 2 px of
            // tolerance.
            const int top = w.list()->visualItemRect(w.list()->currentItem()).top();
            QVERIFY2(qAbs(top - 50) <= 2, qPrintable(QString::number(top)));
            // Budynek lies above the current row, so the search has to cover the rows before it
            // too.
            type(QStringLiteral("b"));
            QCOMPARE(w.list()->currentItem()->text(1), QStringLiteral("Budynek"));
            // Found by its small letter, while ż above found a capital one: both cases match.
            type(QStringLiteral("ś"));
            QCOMPARE(w.list()->currentItem()->text(1), QStringLiteral("ściana"));
            // Outside "a" to "ż" of Windows-1250 the list keeps its row: capitals, and ć (0xE6).
            type(QStringLiteral("A"));
            QCOMPARE(w.list()->currentItem()->text(1), QStringLiteral("ściana"));
            type(QStringLiteral("ć"));
            QCOMPARE(w.list()->currentItem()->text(1), QStringLiteral("ściana"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void typeAheadRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // Two names begin with this letter, and the first of them wins.
        QTest::newRow("first of two") << "p" << 0;
        QTest::newRow("Polish capital row") << "ł" << 2;
        // Within the accepted range, but no name begins with it.
        QTest::newRow("no row") << "x" << -1;
        // In Windows-1250 P is 0x50, below the lower limit 0x61, so it is refused although two
        // names would match.
        QTest::newRow("below the range") << "P" << -1;
        // ó is 0xF3 there, above the upper limit 0xBF, so ósemka at row 3 is not reached.
        QTest::newRow("above the range") << "ó" << -1;
        QTest::newRow("two characters") << "po" << -1;
    }
    void typeAheadRow()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        // The limits are Windows-1250 codes: 0x61 is a and 0xBF is ż. The result is a row index,
        // or -1 for none.
        QCOMPARE(listview::typeAheadRow({"Pożar", "powódź", "Łączność", "ósemka"}, typed, 0x61, 0xBF), row);
    }

    void help()
    {
        try {
            Program p;
            // The page is put into the program folder, so that the key finds a help file to open.
            p.folder.writeFile(QStringLiteral("Help/slowniki.htm"), "<html></html>");
            test::ShellRecorder shell;
            test::MessageRecorder messages;
            Window w(p.ctx, QStringLiteral("O"));
            LOADED(w);
            QTest::keyClick(w.list(), Qt::Key_F1);
            // One call to open the page and, further down, no message: the page was found.
            QCOMPARE(shell.calls().size(), 1);
            QCOMPARE(shell.calls().first().verb, QStringLiteral("open"));
            QCOMPARE(shell.calls().first().target, p.folder.file(QStringLiteral("Help/slowniki.htm")));
            QVERIFY(messages.isEmpty());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theOpenersNeedTheConnection()
    {
        // The registry is global, so it is emptied before the openers are registered and once more
        // at the end.
        core::registry().clear();
        core::register_core();
        try {
            // A single row, so that the count line waited for in the handler is known.
            seed(QStringLiteral("Szkolenia_Slowniki"), QStringLiteral("Nazwa"), {QStringLiteral("Podstawowe")});
            Program p;
            test::ModalDriver modal;
            QStringList seen;
            // Runs while the window is open modally, and has to close it, or the open() call below
            // would not return.
            modal.expect(QStringLiteral("TF_Slowniki"), [&](QDialog* d) {
                auto* w = static_cast<core::TF_Slowniki*>(d);
                // Waits for the loaded list before it notes anything, which also shows that
                // loading works inside the modal loop.
                QTRY_COMPARE(w->StatusBar()->text(), QStringLiteral("Pozycji: 1"));
                seen << w->Typ << w->windowTitle();
                w->findChild<QAction*>(QStringLiteral("Zamknij"))->trigger();
            });
            p.ctx.czy_polaczono = false;
            // True here says that the opener was found, not that a window appeared: without the
            // connection nothing may be shown.
            QVERIFY(core::registry().open(QStringLiteral("RodzajeSzkole1Click"), p.ctx, nullptr));
            QVERIFY(modal.shown().isEmpty());
            p.ctx.czy_polaczono = true;
            // The same name again with the flag set, so the connection is the one difference
            // between the two calls.
            core::registry().open(QStringLiteral("RodzajeSzkole1Click"), p.ctx, nullptr);
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            // Checks that this menu name leads to the training kinds. An empty list would mean
            // that the handler never ran.
            QCOMPARE(seen, (QStringList{"SZ", "Słowniki: Rodzaje szkoleń"}));
            // The other three kinds are checked for registration alone and are not opened.
            for (const char* name : {"RodzajeInterwencji1Click", "RodzajeCzonkw1Click", "RodzajeOdznacze1Click"})
                QVERIFY(core::registry().hasOpener(QString::fromLatin1(name)));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        core::registry().clear();
    }
};

int runSlownikiTests(int argc, char** argv)
{
    // As in the other runners, the result counts the failed tests, with 0 for a pass.
    TstSlowniki t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_slowniki.moc"
