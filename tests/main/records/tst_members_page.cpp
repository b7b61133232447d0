// The members page inside the main window, offscreen, over two units of the scratch database: the
// unit's members in surname order, the filters, icons and status texts, the type-ahead, the delete
// with its sub-lists in one transaction, and the plans of the page's statements.
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/records/A_czlonek.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "main/records/czlonkowie_lista.h"
#include "main/records/register_records.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "tests/support/columns.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/fit.h"
#include "tests/support/folder.h"
#include "tests/support/hover.h"
#include "tests/support/lists.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

using namespace vorn;

namespace {

// The two NIP_ID values that keep the units apart. Window activates unitA, so a row stored under
// unitB that turns up in the list, the counts or the name lists means a statement has lost its
// unit condition.
const QString unitA = QStringLiteral("5260250274");
const QString unitB = QStringLiteral("1234563218");
// PinnedClock holds the program at this moment, which makes the seniority texts fixed values:
// 2010-05-01 gives 16 full years, 2015-03-10 gives 11. Moving the date past an anniversary changes
// the expected texts.
const QDateTime now(QDate(2026, 6, 15), QTime(9, 30));
// The order counts. DeleteLog::tables() appends Czlonkowie to it, and the delete tests compare
// that sequence with the order in which the rows went, and with deleteStatements() index by index.
const QStringList subLists{QStringLiteral("Czlonek_Odznaczenia"), QStringLiteral("Czlonek_Skladki"),
                           QStringLiteral("Czlonek_Szkolenia"), QStringLiteral("Czlonek_Wyposazenie")};

QSqlDatabase admin()
{
    return test::ScratchDatabase::instance().admin();
}

// Runs a statement that has no bound values. A failure is thrown as DbError, so a broken fixture
// stops the test at once instead of surfacing later as a puzzling comparison.
void exec(const QString& statement)
{
    QSqlQuery q(admin());
    if (!q.exec(statement))
        throw sql::DbError::from(q.lastError(), statement);
}

// One row for addMembers(), filled by aggregate initialisation in exactly this order. The fields
// after id are all QString, so two swapped values still compile and only show up as wrong data.
struct M
{
    int id;
    QString nip, nazwisko, imie, rodzaj, grupa, start, miasto;
};

void addMembers(const QList<M>& members)
{
    for (const M& m : members)
        sql::execute(admin(),
                     QStringLiteral("INSERT INTO Czlonkowie (NIP_ID, id, Nazwisko, Imie, Rodzaj, Grupa, "
                                    "Data_rozpoczecia_sluzby, Funkcja, Miasto, e_mail) VALUES (:nip, :id, :n, :i, "
                                    ":r, :g, :s, 'Strażak', :m, :e)"),
                     {{QStringLiteral(":nip"), m.nip},
                      {QStringLiteral(":id"), m.id},
                      {QStringLiteral(":n"), m.nazwisko},
                      {QStringLiteral(":i"), m.imie},
                      {QStringLiteral(":r"), m.rodzaj},
                      {QStringLiteral(":g"), m.grupa},
                      {QStringLiteral(":s"), m.start},
                      {QStringLiteral(":m"), m.miasto},
                      {QStringLiteral(":e"), m.nazwisko.toLower() + QStringLiteral("@example.pl")}});
}

// Unit A: seven members whose surnames start with Polish letters and whose groups and dates differ;
// unit B: two members that unit A must never see.
void addTwoUnits()
{
    // The rows overlap on purpose. Members 1, 6 and 101 share a start date, and so do 3, 4 and
    // 102; member 5 has no group, no town and a start that is no date; 102 shares a surname with
    // member 1. Ids do not follow the surnames, so a sorted list cannot come from the insertion
    // order.
    addMembers({{1, unitA, QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("Czynny"),
                 QStringLiteral("Mężczyzna"), QStringLiteral("2010-05-01"), QStringLiteral("Kraków")},
                {2, unitA, QStringLiteral("Łukasik"), QStringLiteral("Anna"), QStringLiteral("Honorowy"),
                 QStringLiteral("Kobieta"), QStringLiteral("2015-03-10"), QStringLiteral("Wieliczka")},
                {3, unitA, QStringLiteral("Zieliński"), QStringLiteral("Piotr"), QStringLiteral("MDP"),
                 QStringLiteral("Chłopiec"), QStringLiteral("2020-09-01"), QStringLiteral("Kraków")},
                {4, unitA, QStringLiteral("Ćwik"), QStringLiteral("Ewa"), QStringLiteral("MDP"),
                 QStringLiteral("Dziewczyna"), QStringLiteral("2020-09-01"), QStringLiteral("Kraków")},
                {5, unitA, QStringLiteral("Lis"), QStringLiteral("Marek"), QStringLiteral("Czynny"), QString(),
                 QStringLiteral("nieznana"), QString()},
                {6, unitA, QStringLiteral("Śliwa"), QStringLiteral("Tomasz"), QStringLiteral("Czynny"),
                 QStringLiteral("Mężczyzna"), QStringLiteral("2010-05-01"), QStringLiteral("Skawina")},
                {7, unitA, QStringLiteral("Adamski"), QStringLiteral("Adam"), QStringLiteral("Honorowy"),
                 QStringLiteral("Mężczyzna"), QStringLiteral("2012-01-20"), QStringLiteral("Kraków")},
                {101, unitB, QStringLiteral("Babacki"), QStringLiteral("Bogdan"), QStringLiteral("Czynny"),
                 QStringLiteral("Mężczyzna"), QStringLiteral("2010-05-01"), QStringLiteral("Gdańsk")},
                {102, unitB, QStringLiteral("Nowak"), QStringLiteral("Ewa"), QStringLiteral("MDP"),
                 QStringLiteral("Dziewczyna"), QStringLiteral("2020-09-01"), QStringLiteral("Gdańsk")}});
}

// Empties the five tables the tests write to. It runs before each test as well as at the end, so a
// test that stopped half way leaves no rows to the next one.
void clearAll()
{
    QStringList tables = subLists;
    tables << QStringLiteral("Czlonkowie");
    test::ScratchDatabase::instance().clear(tables);
}

// The table name is put in with arg() because SQL takes no bound parameter for an identifier;
// callers therefore pass constant names. The unit is bound as usual.
int rows(const QString& table, const QString& nip)
{
    return sql::scalar(admin(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP_ID = :nip").arg(table),
                       {{QStringLiteral(":nip"), nip}})
        .toInt();
}

// One row in each sub-list for the member, under the unit.
void addSubLists(const QString& nip, int member)
{
    // The four statements use the same two placeholders, :nip and :id, so one loop can bind them
    // all. The member need not exist under that unit: a test stores rows for unit B under member
    // id 1, which belongs to unit A.
    const QStringList inserts{
        QStringLiteral("INSERT INTO Czlonek_Odznaczenia (NIP_ID, id_czlonek, Typ_odznaczenia) VALUES (:nip, :id, 'Medal')"),
        QStringLiteral("INSERT INTO Czlonek_Skladki (NIP_ID, id_czlonek, Typ, Kwota) VALUES (:nip, :id, 'Roczna', 12.50)"),
        QStringLiteral("INSERT INTO Czlonek_Szkolenia (NIP_ID, id_czlonek, Typ_szkolenia) VALUES (:nip, :id, 'Podstawowe')"),
        QStringLiteral("INSERT INTO Czlonek_Wyposazenie (NIP_ID, id_czlonek, Nazwa, Ilosc) VALUES (:nip, :id, 'Hełm', 1)")};
    for (const QString& s : inserts)
        sql::execute(admin(), s, {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), member}});
}

// The main window with the members page, started, unit A active.
class Window
{
public:
    // Builds the whole setting in a fixed order: registry, window, start, active unit, kinds, and
    // the page last. The list is still empty afterwards; a test loads it itself, which lets it add
    // rows or change the window first.
    Window()
    {
        // The registry is shared by all tests in the process. It is emptied here and again in the
        // destructor, since a test may offer a lambda that holds references to its own locals, and
        // a later call to it would reach dead variables.
        core::registry().clear();
        records::register_records();
        w = new core::TForm1();
        Form1 = w;
        w->resize(1000, 700);
        w->show();
        // Runs the event loop until the start flag is set, for at most 5 seconds. A timeout only
        // warns, and the constructor goes on to set up the unit and the page.
        if (!QTest::qWaitFor([this] { return w->context().start_przerwany; }, 5000))
            qWarning("The main window did not start");
        core::MainContext& c = w->context();
        // The unit and the kinds are set after the start has finished. The three kinds are the
        // ones the filter test expects to find in cmb_rodzaj.
        c.setActiveUnit(unitA, core::UnitData{});
        c.setLista(core::Lista::rodzaje_straz,
                   {QStringLiteral("Czynny"), QStringLiteral("Honorowy"), QStringLiteral("MDP")});
        // The page is borrowed: it sits in the window's stacked widget at index A_czlonek and goes
        // when the window is deleted.
        page = records::membersPage();
        w->PC1()->setCurrentIndex(core::A_czlonek);
    }
    // The body runs before the members are destroyed, so the window is deleted while the pinned
    // clock, the recorders and the program folder still stand. If the window has already gone, the
    // QPointer is null and the delete does nothing.
    ~Window()
    {
        delete w.data();
        core::registry().clear();
    }
    core::MainContext& ctx() const { return w->context(); }
    QTreeWidget* list() const { return page->lista_czlonek; }
    // Reads one column from top to bottom as the list stands, so comparing it with a list of texts
    // checks the contents and the order together.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            texts << list()->topLevelItem(i)->text(c);
        return texts;
    }
    // Finds a row by the surname in column 1. Among namesakes the upper row is returned, and
    // nullptr when there is none; callers that use the result directly rely on the surname being
    // in the loaded list.
    QTreeWidgetItem* row(const QString& surname) const
    {
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            if (list()->topLevelItem(i)->text(1) == surname)
                return list()->topLevelItem(i);
        return nullptr;
    }
    // Panel 1 holds the text saying where the user is, panel 2 the number of members.
    QString status(int panel) const { return w->statusPanel(panel)->text(); }
    // Sends the character as the text of the key event, with Key_unknown as the code, so a Polish
    // letter that has no key code of its own arrives like any other. The event goes straight to
    // the list.
    void type(const QString& ch) const
    {
        QTest::sendKeyEvent(QTest::Click, list(), Qt::Key_unknown, ch, Qt::NoModifier);
    }

    // Members are constructed in this order before the constructor's body runs, so the folder, the
    // clock and the message and dialog recorders are in place before the main window is created.
    test::ProgramFolder folder;
    test::PinnedClock clock{now};
    test::MessageRecorder messages;
    test::ModalDriver modals;
    // Becomes null by itself when the window is destroyed, which lets a test check that the window
    // has survived and lets the destructor delete it without asking.
    QPointer<core::TForm1> w;
    records::A_czlonek* page = nullptr;
};

// AFTER DELETE triggers write each delete into a log with the transaction that ran it; dropped
// again when the test ends.
class DeleteLog
{
public:
    // Create it after the fixture rows are in and the list is loaded. From then on each deleted
    // row adds one entry, numbered by n in the order of deletion.
    DeleteLog()
    {
        // InnoDB makes the log part of the same transaction as the deletes: if they are rolled
        // back, their entries go too, so what is left in the log was really deleted.
        exec(QStringLiteral("CREATE TABLE delete_log (n INT AUTO_INCREMENT PRIMARY KEY, tabela VARCHAR(40), "
                            "trx VARCHAR(40)) ENGINE=InnoDB"));
        // Each trigger looks up the transaction of its own connection. Deletes inside one
        // transaction log the same trx_id, while separately committed ones would log different
        // ids. Being FOR EACH ROW, a delete that took a second row would add a second entry and
        // upset the comparison with tables().
        for (const QString& t : tables())
            exec(QStringLiteral("CREATE TRIGGER log_%1 AFTER DELETE ON %1 FOR EACH ROW INSERT INTO delete_log "
                                "(tabela, trx) SELECT '%1', (SELECT trx_id FROM information_schema.innodb_trx "
                                "WHERE trx_mysql_thread_id = CONNECTION_ID())")
                     .arg(t));
    }
    // Uses QSqlQuery directly because exec() throws, and an exception leaving a destructor ends
    // the program. The triggers go before the table: one left behind without delete_log would make
    // the next row delete on its table fail.
    ~DeleteLog()
    {
        for (const QString& t : tables())
            QSqlQuery(admin()).exec(QStringLiteral("DROP TRIGGER IF EXISTS log_%1").arg(t));
        QSqlQuery(admin()).exec(QStringLiteral("DROP TABLE IF EXISTS delete_log"));
    }
    // The expected order of deletion: the four sub-lists first, the member's own row last.
    static QStringList tables() { return subLists + QStringList{QStringLiteral("Czlonkowie")}; }
    QStringList order() const
    {
        QStringList seen;
        sql::Query q(admin(), QStringLiteral("SELECT tabela FROM delete_log ORDER BY n"));
        q.exec();
        while (q.next())
            seen << q.text(0);
        return seen;
    }
    // Counts the different transactions behind the logged deletes. Entries without an id are left
    // out, so a log with no transaction ids gives 0, which also fails a comparison with 1.
    int transactions() const
    {
        return sql::scalar(admin(), QStringLiteral("SELECT COUNT(DISTINCT trx) FROM delete_log WHERE trx IS NOT NULL"))
            .toInt();
    }
};

// A server-side failure on the second delete of the unit of work.
class FailingDues
{
public:
    // Czlonek_Skladki is second in the deletion order, so by the time this trigger raises its
    // error a row of Czlonek_Odznaczenia has already been deleted and has to come back. The
    // trigger fires per row: without a dues row for the member nothing would fail.
    FailingDues()
    {
        exec(QStringLiteral("CREATE TRIGGER fail_skladki BEFORE DELETE ON Czlonek_Skladki FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Skladki zablokowane'"));
    }
    // Drops the trigger without throwing. Left in place, it would refuse each later row delete on
    // Czlonek_Skladki, in other tests too.
    ~FailingDues() { QSqlQuery(admin()).exec(QStringLiteral("DROP TRIGGER IF EXISTS fail_skladki")); }
};

} // namespace

// Qt Test runs the slots in the order they are declared and calls init() before each test and
// before each data row. A slot whose name ends in _data supplies the rows for the test of the same
// name.
class TstMembersPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clearing before filling gives each test the same nine members, whatever the one before it
    // added, renamed or deleted.
    void init()
    {
        clearAll();
        addTwoUnits();
    }
    void cleanupTestCase() { clearAll(); }

    // The letter bar: bold, a hand over its letters, the letter under the mouse highlighted.
    void letterBarLook()
    {
        Window w;
        QListWidget* bar = w.page->Lista_alfabet;
        QVERIFY(bar->isVisible());
        QVERIFY(bar->font().bold());
        QCOMPARE(bar->viewport()->cursor().shape(), Qt::PointingHandCursor);
        // Row 2 is a sample letter. Its ground is taken without the mouse, with it and without it
        // again, so the highlight is shown both to appear and to go away.
        const QModelIndex b = bar->model()->index(2, 0);
        const QColor plain = test::itemGround(bar, b, false);
        QVERIFY(test::itemGround(bar, b, true) != plain);
        QCOMPARE(test::itemGround(bar, b, false), plain);
    }

    void theUnitsMembersBySurname()
    {
        Window w;
        QVERIFY(w.page);
        // QCOMPARE needs both sides to have the same type, hence the cast. The check ties the page
        // to its index in the stacked widget, which the tests use to switch to it.
        QCOMPARE(w.w->PC1()->widget(core::A_czlonek), static_cast<QWidget*>(w.page));
        w.page->Odswiez_czlonek->click();
        // Polish letters after their Latin ones, as the database's collation orders them.
        QCOMPARE(w.column(1), (QStringList{QStringLiteral("Adamski"), QStringLiteral("Ćwik"), QStringLiteral("Lis"),
                                           QStringLiteral("Łukasik"), QStringLiteral("Nowak"), QStringLiteral("Śliwa"),
                                           QStringLiteral("Zieliński")}));
        // Ids 1 to 7 went in by number and come out as 7, 4, 5, 2, 1, 6, 3. With the surnames
        // above, this shows that whole rows were ordered and not just their texts.
        QCOMPARE(w.column(0), (QStringList{"7", "4", "5", "2", "1", "6", "3"}));
        const QTreeWidgetItem* nowak = w.row(QStringLiteral("Nowak"));
        QCOMPARE(nowak->text(2), QStringLiteral("Jan"));
        QCOMPARE(nowak->text(3), QStringLiteral("Strażak"));
        QCOMPARE(nowak->text(4), QStringLiteral("Czynny"));
        QCOMPARE(nowak->text(5), QStringLiteral("2010-05-01"));
        // From 2010-05-01 to the pinned 2026-06-15 the sixteenth anniversary has passed, so the
        // text is 16 full years.
        QCOMPARE(nowak->text(6), QStringLiteral("16 lat"));
        QCOMPARE(nowak->text(7), QStringLiteral("nowak@example.pl"));
        QCOMPARE(w.row(QStringLiteral("Łukasik"))->text(6), QStringLiteral("11 lat"));
        // A service start that is no date leaves the seniority empty and the load goes on.
        QCOMPARE(w.row(QStringLiteral("Lis"))->text(5), QStringLiteral("nieznana"));
        // An empty and a null QString compare equal here, so this asks for no text at all rather
        // than for "0 lat".
        QCOMPARE(w.row(QStringLiteral("Lis"))->text(6), QString());
        QVERIFY(w.messages.isEmpty());
        // The names of the rows shown, and every town seen, each once.
        QCOMPARE(w.ctx().Lista_nazwisk().size(), 7);
        // Names are kept as surname, blank, first name. Unit B's member with the same surname must
        // not be among them.
        QVERIFY(w.ctx().Lista_nazwisk().contains(QStringLiteral("Łukasik Anna")));
        QVERIFY(!w.ctx().Lista_nazwisk().contains(QStringLiteral("Nowak Ewa")));
        // Four of unit A's members live in this town, yet it is listed once.
        QCOMPARE(w.ctx().Lista_miast().count(QStringLiteral("Kraków")), 1);
        QVERIFY(!w.ctx().Lista_miast().contains(QStringLiteral("Gdańsk")));
    }

    // The member's id stays out of sight in its 1 px column once the list is filled; the other
    // columns keep their widths.
    void theIdColumnStaysOutOfSight()
    {
        Window w;
        w.page->Odswiez_czlonek->click();
        QCOMPARE(w.list()->topLevelItemCount(), 7);
        // The picture is taken before the checks that follow, so it exists when one of them fails.
        test::saveGrab(w.page, QStringLiteral("czlonkowie_lista"));
        QCOMPARE(w.list()->header()->sectionSize(0), 1);
        // The expected widths of the eight columns from left to right. The helper returns one text
        // per problem, and an empty list means that all of them hold.
        const QStringList problems = test::columnWidthProblems(w.list(), {1, 170, 100, 200, 150, 90, 90, 200});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // "filter" is the index in cmb_filtr_czlonek: 1 surname, 2 service dates, 3 kind, 4 group.
    // "value" serves 1, 3 and 4, the two dates serve 2; elsewhere they are an empty text or an
    // invalid date that the test does not use.
    void filters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("surnames");
        const QDate none;
        QTest::newRow("name") << 1 << "Nowak" << none << none << QStringList{"Nowak"};
        // One letter is enough: the surname is matched by its beginning.
        QTest::newRow("name begins") << 1 << "Z" << none << none << QStringList{QStringLiteral("Zieliński")};
        // The search text is not trimmed, so a leading blank finds nobody. A text made of blanks
        // alone is a different case, which asks for a surname instead.
        QTest::newRow("name, leading blank") << 1 << " Nowak" << none << none << QStringList{};
        // 2010-05-01, shared by members 1 and 6, and 2012-01-20 lie inside the range; 2015 and
        // 2020 lie outside, and the start that is no date is not matched either.
        QTest::newRow("dates range") << 2 << "" << QDate(2010, 1, 1) << QDate(2012, 12, 31)
                                     << QStringList{"Adamski", "Nowak", QStringLiteral("Śliwa")};
        // Equal bounds select that single day. They lead to a statement of their own with one
        // :data parameter, so this row covers a different query from the range above.
        QTest::newRow("dates equal") << 2 << "" << QDate(2020, 9, 1) << QDate(2020, 9, 1)
                                     << QStringList{QStringLiteral("Ćwik"), QStringLiteral("Zieliński")};
        // Reversed bounds are not swapped: no date is both after the later and before the earlier
        // one, so the list is empty and no message is shown.
        QTest::newRow("dates reversed") << 2 << "" << QDate(2012, 12, 31) << QDate(2010, 1, 1) << QStringList{};
        QTest::newRow("kind") << 3 << "Honorowy" << none << none
                              << QStringList{"Adamski", QStringLiteral("Łukasik")};
        QTest::newRow("group") << 4 << QStringLiteral("Chłopiec") << none << none
                               << QStringList{QStringLiteral("Zieliński")};
        // Girls have a group of their own, so member 4 is not found under this one.
        QTest::newRow("group women") << 4 << "Kobieta" << none << none << QStringList{QStringLiteral("Łukasik")};
    }
    void filters()
    {
        QFETCH(int, filter);
        QFETCH(QString, value);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, surnames);
        Window w;
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user. The page's handler is therefore called directly, and it shows the fields that
        // belong to the filter.
        w.page->cmb_filtr_czlonek->setCurrentIndex(filter);
        w.page->cmb_filtr_czlonekChange();
        switch (filter) {
        case 1:
            QVERIFY(w.page->edt_szukaj_czlonek->isVisible());
            QCOMPARE(w.page->et_od_do_czlonek->text(), QStringLiteral("Wpisz nazwisko...:"));
            w.page->edt_szukaj_czlonek->setText(value);
            // Surname and dates are only typed in; the load starts with the search button. Kind
            // and group need no button.
            w.page->Szukaj_czlonek->click();
            break;
        case 2:
            QVERIFY(w.page->data_od_czlonek->isVisible() && w.page->data_do_czlonek->isVisible());
            QVERIFY(!w.page->edt_szukaj_czlonek->isVisible());
            w.page->data_od_czlonek->setDate(from);
            w.page->data_do_czlonek->setDate(to);
            w.page->Szukaj_czlonek->click();
            break;
        case 3:
            // The kinds come from the main window's list; a choice runs the filter.
            QVERIFY(w.page->cmb_rodzaj->isVisible());
            QCOMPARE(w.page->cmb_rodzaj->count(), 3);
            // The first kind is already chosen when the field appears, before the user has picked
            // anything.
            QCOMPARE(w.page->cmb_rodzaj->currentIndex(), 0);
            w.page->cmb_rodzaj->setCurrentText(value);
            // setCurrentText() changes the choice silently, so the signal that stands for the
            // user's pick is sent by hand; it is what runs the filter.
            Q_EMIT w.page->cmb_rodzaj->activated(w.page->cmb_rodzaj->currentIndex());
            break;
        case 4:
            QVERIFY(w.page->cmb_plec->isVisible());
            w.page->cmb_plec->setCurrentText(value);
            Q_EMIT w.page->cmb_plec->activated(w.page->cmb_plec->currentIndex());
            break;
        }
        QCOMPARE(w.column(1), surnames);
        // The status shows the number of rows found, 0 included, not the size of the unit.
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Członków: %1").arg(surnames.size()));
        QCOMPARE(w.status(1), QStringLiteral("Jesteś w: Lista członków OSP"));
        QVERIFY(w.messages.isEmpty());
    }

    void aBlankSurnameAsksAndLoadsNothing()
    {
        Window w;
        // Seven rows are loaded first. Finding seven at the end then shows that the refused search
        // neither cleared the list nor loaded it anew.
        w.page->Odswiez_czlonek->click();
        w.page->cmb_filtr_czlonek->setCurrentIndex(1);
        w.page->cmb_filtr_czlonekChange();
        w.page->edt_szukaj_czlonek->setText(QStringLiteral("   "));
        // Return in the search field starts the search just as the button does.
        QTest::keyClick(w.page->edt_szukaj_czlonek, Qt::Key_Return);
        QCOMPARE(w.messages.messages().size(), 1);
        QCOMPARE(w.messages.last().title, QStringLiteral("Wpisz nazwisko..."));
        QCOMPARE(w.messages.last().text, QStringLiteral("Wpisz w polu nazwisko członka do wyszukania"));
        QCOMPARE(w.messages.last().icon, QMessageBox::Information);
        QCOMPARE(w.list()->topLevelItemCount(), 7);
    }

    void everyoneInTheGroupComboRefreshes()
    {
        Window w;
        w.page->cmb_filtr_czlonek->setCurrentIndex(4);
        w.page->cmb_filtr_czlonekChange();
        w.page->cmb_plec->setCurrentIndex(4);
        // Entry 4 of the group field stands for everyone. The seven rows include member 5, who has
        // no group and whom a filter by one group would miss. The filter goes back to its first
        // entry and the fields that belonged to it disappear.
        Q_EMIT w.page->cmb_plec->activated(4);
        QCOMPARE(w.list()->topLevelItemCount(), 7);
        QCOMPARE(w.page->cmb_filtr_czlonek->currentIndex(), 0);
        QVERIFY(!w.page->cmb_plec->isVisible());
        QVERIFY(!w.page->et_od_do_czlonek->isVisible());
    }

    void hidingTheFiltersHidesTheDates()
    {
        Window w;
        w.page->cmb_filtr_czlonek->setCurrentIndex(2);
        w.page->cmb_filtr_czlonekChange();
        // The label works as a switch: its text names what the next click will do. After the
        // second click the date fields are back, since the chosen filter is still the one by
        // dates.
        w.page->Label3Click();
        QCOMPARE(w.page->Label3->text(), QStringLiteral("Pokaż filtry"));
        QVERIFY(!w.page->data_od_czlonek->isVisible() && !w.page->data_do_czlonek->isVisible());
        QVERIFY(!w.page->cmb_filtr_czlonek->isVisible() && !w.page->Szukaj_czlonek->isVisible());
        w.page->Label3Click();
        QCOMPARE(w.page->Label3->text(), QStringLiteral("Ukryj filtry"));
        QVERIFY(w.page->data_od_czlonek->isVisible() && w.page->data_do_czlonek->isVisible());
        QVERIFY(w.page->cmb_filtr_czlonek->isVisible());
    }

    void iconsByGroup()
    {
        Window w;
        w.page->Odswiez_czlonek->click();
        // Image 69 goes to men and boys, 70 to women and girls, and also to member 5, who has no
        // group. The surnames are kept as const char* because QVERIFY2 takes its message in that
        // form.
        const std::pair<const char*, int> expected[] = {{"Nowak", 69}, {"Śliwa", 69},    {"Zieliński", 69},
                                                        {"Łukasik", 70}, {"Ćwik", 70}, {"Lis", 70}};
        for (const auto& [surname, image] : expected) {
            const QTreeWidgetItem* row = w.row(QString::fromUtf8(surname));
            QVERIFY2(row, surname);
            QCOMPARE(row->data(1, records::imageIndexRole).toInt(), image);
            // The icon belongs to the surname. The id column carries none, as it is one pixel
            // wide.
            QVERIFY(!row->icon(1).isNull());
            QVERIFY(row->icon(0).isNull());
        }
    }

    void statusTexts()
    {
        Window w;
        // The dispatcher's task loads an empty list and shows the page with its count.
        w.w->PC1()->setCurrentIndex(core::A_Pulpit);
        QVERIFY(core::registry().runTask(1, w.ctx(), w.w));
        QCOMPARE(w.w->PC1()->currentIndex(), int(core::A_czlonek));
        QCOMPARE(w.status(1), QStringLiteral("Jesteś w: Lista członków OSP"));
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Członków: 7"));
        // A filled list is not loaded again.
        addMembers({{8, unitA, QStringLiteral("Żak"), QStringLiteral("Olga"), QStringLiteral("MDP"),
                     QStringLiteral("Dziewczyna"), QStringLiteral("2021-01-01"), QString()}});
        // The table now holds eight members of unit A, and the status still says 7: the task
        // showed the page without reading the table again.
        QVERIFY(core::registry().runTask(1, w.ctx(), w.w));
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Członków: 7"));
        // The letter bar changes the count only, and orders by surname, then first name.
        w.w->setStatusPanel(1, QStringLiteral("Jesteś w: PULPIT"));
        const QList<QListWidgetItem*> letter = w.page->Lista_alfabet->findItems(QStringLiteral("Ż"), Qt::MatchExactly);
        QCOMPARE(letter.size(), 1);
        w.page->Lista_alfabetClick(letter.first());
        QCOMPARE(w.column(1), QStringList{QStringLiteral("Żak")});
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Członków: 1"));
        QCOMPARE(w.status(1), QStringLiteral("Jesteś w: PULPIT"));
        // The first entry of the bar stands for all members. This load reads the table again, so
        // the member added above brings the count to 8.
        w.page->Lista_alfabetClick(w.page->Lista_alfabet->item(0));
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Członków: 8"));
        // "L" is not "Ł".
        w.page->Lista_alfabetClick(w.page->Lista_alfabet->findItems(QStringLiteral("L"), Qt::MatchExactly).first());
        // Member 5 is found and member 2 is not, although the two initials are related letters in
        // Polish.
        QCOMPARE(w.column(1), QStringList{"Lis"});
        // The refresh says both.
        w.page->Odswiez_czlonek->click();
        QCOMPARE(w.status(1), QStringLiteral("Jesteś w: Lista członków OSP"));
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Członków: 8"));
    }

    void typeAhead()
    {
        // The 60 extra surnames sort between those of members 6 and 3 and make the list long
        // enough to scroll. Without rows to scroll past, a row could not be brought to a fixed
        // height at the end of this test.
        QList<M> many;
        for (int i = 0; i < 60; ++i)
            many.append({200 + i, unitA, QStringLiteral("Wójcik%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Jan"),
                         QStringLiteral("Czynny"), QStringLiteral("Mężczyzna"), QStringLiteral("2010-05-01"), QString()});
        addMembers(many);
        Window w;
        w.page->Odswiez_czlonek->click();
        w.list()->setFocus();
        // Gives an empty text when no row is current, so a failed search shows as a failed
        // comparison and not as a crash.
        const auto current = [&] { return w.list()->currentItem() ? w.list()->currentItem()->text(1) : QString(); };
        // Letters of Windows-1250 codes 0x41 to 0xBF, either case, Polish among them.
        w.type(QStringLiteral("ł"));
        // "ł" is 0xB3 and "Ś" below is 0x8C in Windows-1250, so the page's own search by surname
        // handles both.
        QCOMPARE(current(), QStringLiteral("Łukasik"));
        QVERIFY(w.list()->currentItem()->isSelected());
        w.type(QStringLiteral("Ś"));
        QCOMPARE(current(), QStringLiteral("Śliwa"));
        w.type(QStringLiteral("z"));
        QCOMPARE(current(), QStringLiteral("Zieliński"));
        // A letter no surname begins with is consumed and changes nothing.
        w.type(QStringLiteral("Q"));
        QCOMPARE(current(), QStringLiteral("Zieliński"));
        // Ć lies above 0xBF: it reaches the list's own search, which looks at the id column.
        w.type(QStringLiteral("ć"));
        QCOMPARE(current(), QStringLiteral("Zieliński"));
        // A digit does too: the list's own search finds the id.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // Qt's list search joins keys that come within the input interval. The wait above lets it
        // expire; otherwise the search would be for "ć6". No other id begins with 6: the rest are
        // 1 to 5, 7 and 200 to 259.
        w.type(QStringLiteral("6"));
        QCOMPARE(current(), QStringLiteral("Śliwa"));
        // The row found stands 50 pixels below the top of the list.
        w.type(QStringLiteral("n"));
        QCOMPARE(current(), QStringLiteral("Nowak"));
        QCOMPARE(w.list()->visualItemRect(w.list()->currentItem()).top(), 50);
    }

    // The bar's maximum is the load's own row count, whatever an earlier load (of equipment, say)
    // left there, also past a step of the bar.
    void theProgressBarCountsTheLoadsRows_data()
    {
        // The first row leaves 5000 in the bar and loads 7 members; the second leaves 100 and
        // loads 7 + 130 = 137. So the maximum has to be set both downwards and upwards.
        QTest::addColumn<int>("leftMaximum");
        QTest::addColumn<int>("extraMembers");
        QTest::newRow("after a larger load") << 5000 << 0;
        QTest::newRow("past two steps") << 100 << 130;
    }
    void theProgressBarCountsTheLoadsRows()
    {
        QFETCH(int, leftMaximum);
        QFETCH(int, extraMembers);
        QList<M> extra;
        for (int i = 0; i < extraMembers; ++i)
            extra.append({200 + i, unitA, QStringLiteral("Wójcik%1").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("Jan"), QStringLiteral("Czynny"), QStringLiteral("Mężczyzna"),
                          QStringLiteral("2010-05-01"), QStringLiteral("Kraków")});
        addMembers(extra);
        Window w;
        // Stands in for what an earlier load has left in the bar.
        w.w->Progress()->setMaximum(leftMaximum);
        w.page->Odswiez_czlonek->click();
        QCOMPARE(w.list()->topLevelItemCount(), 7 + extraMembers);
        QCOMPARE(w.w->Progress()->maximum(), 7 + extraMembers);
        // After the load the bar is back at its start, while the maximum keeps the count of the
        // load just done.
        QCOMPARE(w.w->Progress()->value(), 0);
    }

    // The connection test comes while the load's panel still stands; the load's end takes it away.
    void aLoadErrorShowsTheConnectionTest()
    {
        Window w;
        // Fills the list first, so that the 0 rows checked at the end are the effect of the failed
        // load.
        w.page->Odswiez_czlonek->click();
        // With the table renamed the connection still works and only the members' statement fails.
        exec(QStringLiteral("RENAME TABLE Czlonkowie TO Czlonkowie_away"));
        QString header;
        QString closeFlag;
        bool panelShown = false;
        // The handler runs while the dialog is open, inside the click below. What it has to prove
        // is copied into locals there, because the dialog's fields and the panel's state can only
        // be read at that moment. The expectation and the answer must be in place before the
        // click, which returns after both dialogs.
        w.modals.expect(QStringLiteral("TF_Net_Error"), [&](QDialog* d) {
            header = d->findChild<QLabel*>(QStringLiteral("Panel1"))->text();
            closeFlag = d->findChild<QLineEdit*>(QStringLiteral("czy_zamknac"))->text();
            panelShown = w.w->Panel_Progress()->isVisible();
            d->reject();
        });
        // Leaving the test unrun asks whether to end the program: no.
        w.messages.answerNext(QMessageBox::No);
        w.page->Odswiez_czlonek->click();
        // The table gets its name back before the first check. A failed QVERIFY returns from the
        // test at once and would leave the following tests without their table.
        exec(QStringLiteral("RENAME TABLE Czlonkowie_away TO Czlonkowie"));
        QVERIFY(w.modals.allUsed());
        QVERIFY2(header.startsWith(QStringLiteral("Błąd: ")), qPrintable(header));
        QVERIFY2(header.contains(QStringLiteral("Czlonkowie")), qPrintable(header));
        QCOMPARE(closeFlag, QStringLiteral("1"));
        QVERIFY(panelShown);
        QVERIFY(!w.w->Panel_Progress()->isVisible());
        QCOMPARE(w.list()->topLevelItemCount(), 0);
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Członków: 0"));
        // A null cursor means that the waiting cursor set for a load has been taken back, in spite
        // of the error.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!w.w.isNull());
    }

    void openingTheCardPassesTheRow()
    {
        Window w;
        // No member has the id -1, so a card that was not opened cannot pass for one that was.
        int opened = -1;
        QString item;
        // Offers a simple recorder under the name the page calls to open a card, so no dialog
        // appears and the arguments can be checked.
        core::registry().offer<void(core::MainContext&, int, const QString&)>(
            QStringLiteral("Edytuj_czlonka"), [&](core::MainContext&, int id, const QString& listItem) {
                opened = id;
                item = listItem;
            });
        w.page->Odswiez_czlonek->click();
        w.list()->setCurrentItem(w.row(QStringLiteral("Łukasik")));
        w.list()->setFocus();
        QTest::keyClick(w.list(), Qt::Key_Return);
        // The card receives the member's id, 2, and the row's index in the list as text. The index
        // counts from 0: members 7, 4 and 5 stand above, so it is "3", and the write-back below
        // uses the same number.
        QCOMPARE(opened, 2);
        QCOMPARE(item, QStringLiteral("3"));
        // The card's write-back lands on that row.
        core::registry().call<void(int, const records::MemberListRow&)>(
            QStringLiteral("Aktualizuj_wiersz_czlonka"), 3,
            records::MemberListRow{QStringLiteral("2"), QStringLiteral("Łukasik"), QStringLiteral("Anna"),
                                   QStringLiteral("Naczelnik"), QStringLiteral("Czynny"), QStringLiteral("2015-03-10"),
                                   QStringLiteral("11 lat"), QString(), 70});
        QCOMPARE(w.list()->topLevelItem(3)->text(3), QStringLiteral("Naczelnik"));
    }

    // The card's saves of a member another installation renamed meanwhile: the row reads the new name
    // in its place of the list's order (the load's: by surname, from the letter bar then by first name;
    // after a header click, that column's), current and selected as before; the open card's second
    // save lands on that row where it now stands.
    void aSavedMembersRowTakesItsPlace_data()
    {
        // Each row renames one member and gives the full list expected afterwards, as surname and
        // first name. "letterBar" picks the way the list is loaded, which decides whether first
        // names count in the order.
        QTest::addColumn<bool>("letterBar");
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("header"); // the column whose header the user clicked after the load, or -1
        QTest::newRow("down the list") << false << 7 << "Wrona" << "Adam"
                                       << QStringList{"Ćwik Ewa", "Lis Marek", "Łukasik Anna", "Nowak Jan",
                                                      "Śliwa Tomasz", "Wrona Adam", "Zieliński Piotr"}
                                       << -1;
        // The new surname goes after "Lis" because Ł follows L, and before "Łukasik" because a
        // comes before u.
        QTest::newRow("a Polish first letter") << false << 3 << "Łata" << "Piotr"
                                               << QStringList{"Adamski Adam", "Ćwik Ewa", "Lis Marek", "Łata Piotr",
                                                              "Łukasik Anna", "Nowak Jan", "Śliwa Tomasz"}
                                               << -1;
        // Case does not count in the order: "adamczyk" comes before "Adamski" since c precedes s.
        // A comparison by character codes would put the small letter behind all the others.
        QTest::newRow("small letters") << false << 6 << "adamczyk" << "Tomasz"
                                       << QStringList{"adamczyk Tomasz", "Adamski Adam", "Ćwik Ewa", "Lis Marek",
                                                      "Łukasik Anna", "Nowak Jan", "Zieliński Piotr"}
                                       << -1;
        // Member 8 is added by the test itself with a first name that sorts behind its namesake's.
        // After the rename it belongs in front, which the surname alone cannot decide.
        QTest::newRow("a first name from the letter bar")
            << true << 8 << "Nowak" << "Aleksandra"
            << QStringList{"Adamski Adam", "Ćwik Ewa", "Lis Marek", "Łukasik Anna", "Nowak Aleksandra", "Nowak Jan",
                           "Śliwa Tomasz", "Zieliński Piotr"}
            << -1;
        // The list is ordered by column 2, so the row whose surname would come first goes to the
        // end by its new first name.
        QTest::newRow("sorted by first name") << false << 7 << "Adamski" << "Zbigniew"
                                              << QStringList{"Łukasik Anna", "Ćwik Ewa", "Nowak Jan", "Lis Marek",
                                                             "Zieliński Piotr", "Śliwa Tomasz", "Adamski Zbigniew"}
                                              << 2;
    }
    void aSavedMembersRowTakesItsPlace()
    {
        QFETCH(bool, letterBar);
        QFETCH(int, member);
        QFETCH(QString, surname);
        QFETCH(QString, name);
        QFETCH(QStringList, order);
        QFETCH(int, header);
        // A failed insert throws; it is turned into an ordinary test failure that carries the
        // server's message.
        try {
            if (letterBar)
                addMembers({{8, unitA, QStringLiteral("Nowak"), QStringLiteral("Zofia"), QStringLiteral("Czynny"),
                             QStringLiteral("Kobieta"), QStringLiteral("2011-02-03"), QStringLiteral("Kraków")}});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        Window w;
        // This test opens the real card, so the registered windows are created first, with the
        // main window as their parent.
        core::registry().createWindows(w.ctx(), w.w);
        if (letterBar) {
            const QList<QListWidgetItem*> all =
                w.page->Lista_alfabet->findItems(QStringLiteral("All"), Qt::MatchExactly);
            QVERIFY(!all.isEmpty());
            // A real click in the middle of the entry, in the coordinates of the viewport, which
            // is where visualItemRect() measures.
            QTest::mouseClick(w.page->Lista_alfabet->viewport(), Qt::LeftButton, {},
                              w.page->Lista_alfabet->visualItemRect(all.first()).center());
        } else {
            w.page->Odswiez_czlonek->click();
        }
        // A click on that column's header.
        if (header >= 0)
            Q_EMIT w.list()->header()->sectionClicked(header);
        // Looks a row up by its id in column 0, because the surname changes during the test. The
        // match is exact, so id 3 does not find 13 or 30.
        const auto rowOf = [&w](int id) -> QTreeWidgetItem* {
            const QList<QTreeWidgetItem*> found = w.list()->findItems(QString::number(id), Qt::MatchExactly, 0);
            return found.isEmpty() ? nullptr : found.first();
        };
        QTreeWidgetItem* row = rowOf(member);
        QVERIFY(row);
        w.list()->setCurrentItem(row);
        QString kind;
        // The handler plays the user while the card is open. A failed QVERIFY in it leaves only
        // the handler, so the test also checks below that all expected dialogs were used without
        // problems.
        w.modals.expect(QStringLiteral("TF_Nowy_czlonek"), [&](QDialog* d) {
            auto* card = qobject_cast<records::TF_Nowy_czlonek*>(d);
            QVERIFY(card);
            // Changes the name in the table behind the open card, as another installation would.
            // The card's later saves must then show the stored name in the row.
            sql::execute(admin(), QStringLiteral("UPDATE Czlonkowie SET Nazwisko = :n, Imie = :i WHERE id = :id"),
                         {{QStringLiteral(":n"), surname},
                          {QStringLiteral(":i"), name},
                          {QStringLiteral(":id"), member}});
            // Picks a kind that differs from the present one, so the save has something to change
            // in the row: an honorary member becomes "MDP", anyone else "Honorowy".
            kind = card->cmb_rodzaj->currentText() == QLatin1String("Honorowy") ? QStringLiteral("MDP")
                                                                                 : QStringLiteral("Honorowy");
            test::chooseItem(card->cmb_rodzaj, kind);
            // "Inne ustawienia" saves and keeps the card open on its second tab.
            card->Inne_ust->click();
            card->OK2->click();
            test::pickDay(card->Data_slozby, QDate(2011, 6, 2));
            // The second save. The first has already moved the row, so writing to the index the
            // card was opened with would hit a neighbour.
            card->Zapisz->click();
        });
        w.page->Edytuj_czlonka2->click();
        QVERIFY2(w.modals.problems().isEmpty(), qPrintable(w.modals.problems().join(QLatin1Char(';'))));
        QVERIFY(w.modals.allUsed());
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.texts().join(QLatin1Char('|'))));
        QStringList shown;
        for (int i = 0; i < w.list()->topLevelItemCount(); ++i)
            shown << w.list()->topLevelItem(i)->text(1) + QLatin1Char(' ') + w.list()->topLevelItem(i)->text(2);
        QCOMPARE(shown, order);
        // The same item must still stand for the member: the row is moved, not replaced, so
        // pointers to it held across the save stay good.
        QCOMPARE(rowOf(member), row);
        QCOMPARE(row->text(4), kind);
        QCOMPARE(row->text(5), QStringLiteral("2011-06-02"));
        // The new date stands in exactly one row, so the second save did not also land where the
        // row used to be.
        QCOMPARE(w.column(5).count(QStringLiteral("2011-06-02")), 1);
        QCOMPARE(w.list()->currentItem(), row);
        QCOMPARE(w.list()->selectedItems(), QList<QTreeWidgetItem*>{row});
        test::saveGrab(w.w, QStringLiteral("czlonkowie_po_zapisie"));
    }

    // "Wyślij e-mail" hands the address over as the link's one recipient: "?" and "&" in a stored
    // address add no subject, copy or attachment.
    void theMailLinkCarriesOneRecipient()
    {
        exec(QStringLiteral("UPDATE Czlonkowie SET e_mail = 'jan?cc=obcy@example.pl&attach=/etc/passwd' "
                            "WHERE id = 1"));
        Window w;
        // Records what would be handed to the system, so no mail program is started.
        test::ShellRecorder shell;
        w.page->Odswiez_czlonek->click();
        w.list()->setCurrentItem(w.row(QStringLiteral("Nowak")));
        auto* send = w.page->findChild<QAction*>(QStringLiteral("wyslij_mail_czlonek"));
        QVERIFY(send);
        send->trigger();
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().first().verb, QStringLiteral("open"));
        // Only the "?" is encoded, as %3F. It is the sign that opens the list of extra fields in a
        // mailto link; without it "&" and "=" are plain characters of the address.
        QCOMPARE(shell.calls().first().target, QStringLiteral("mailto:jan%3Fcc=obcy@example.pl&attach=/etc/passwd"));
        // Parses the link again with QUrl, which confirms that nothing after the address counts as
        // a query.
        QVERIFY(!QUrl(shell.calls().first().target).hasQuery());
    }

    void deleteAsksThenDeletesInOneTransaction()
    {
        // The rows are chosen to catch a missing condition. A delete without the member would take
        // member 2's rows, and one without the unit would take unit B's rows stored under id 1.
        addSubLists(unitA, 1);
        addSubLists(unitA, 2);
        // Unit B's rows under the same member id and its own member stay.
        addSubLists(unitB, 1);
        addSubLists(unitB, 101);
        Window w;
        w.page->Odswiez_czlonek->click();
        DeleteLog log;

        // Refused: nothing changes.
        w.list()->setCurrentItem(w.row(QStringLiteral("Nowak")));
        w.list()->setFocus();
        // The message recorder answers the question with 0, a refusal; 1 further down is the
        // consent. The answer has to be queued before the key, since the question is asked while
        // the key is handled.
        w.messages.answerNext(0);
        QTest::keyClick(w.list(), Qt::Key_Delete);
        QCOMPARE(w.messages.messages().size(), 1);
        const ui::Message question = w.messages.last();
        QCOMPARE(question.box, ui::Message::Box::Komunikat);
        QCOMPARE(question.kind, 4);
        QCOMPARE(question.title, QStringLiteral("Usunięcie..."));
        QCOMPARE(question.text, QStringLiteral("Czy napewno czcesz na stałe usunąć członka\r\nNowak Jan?"));
        QVERIFY(log.order().isEmpty());
        QCOMPARE(w.list()->topLevelItemCount(), 7);

        // Forgets the first question, so the count of 1 below belongs to the second attempt alone.
        w.messages.clear();
        w.messages.answerNext(1);
        QTest::keyClick(w.list(), Qt::Key_Delete);
        QCOMPARE(w.messages.messages().size(), 1);
        // Member 1 has one row in each table, so the log must hold exactly five entries: the four
        // sub-lists in order, then the member.
        QCOMPARE(log.order(), DeleteLog::tables());
        QCOMPARE(log.transactions(), 1);
        QVERIFY(!sql::scalar(admin(), QStringLiteral("SELECT COUNT(*) FROM Czlonkowie WHERE id = 1")).toInt());
        // Unit A had two rows in each sub-list and keeps one; unit B keeps both.
        for (const QString& t : subLists) {
            QCOMPARE(rows(t, unitA), 1); // member 2's
            QCOMPARE(rows(t, unitB), 2);
        }
        QCOMPARE(rows(QStringLiteral("Czlonkowie"), unitB), 2);
        QVERIFY(!w.row(QStringLiteral("Nowak")));
        QCOMPARE(w.list()->topLevelItemCount(), 6);
        QCOMPARE(w.status(2), QStringLiteral("Zapisanych Członków: 6"));
        QVERIFY(!w.ctx().Lista_nazwisk().contains(QStringLiteral("Nowak Jan")));
    }

    void aFailedDeleteChangesNoTable()
    {
        addSubLists(unitA, 1);
        addSubLists(unitB, 1);
        Window w;
        w.page->Odswiez_czlonek->click();
        // Set up after the load and dropped at the end of the test, so only the delete below meets
        // the failing trigger.
        FailingDues failing;
        QStringList tables = DeleteLog::tables();
        QMap<QString, int> before;
        // Packs both units' counts into one number, unit A in the thousands: Czlonkowie gives 7 *
        // 1000 + 2 = 7002, each sub-list 1001. This stays unambiguous while unit B has fewer than
        // 1000 rows.
        for (const QString& t : tables)
            before[t] = rows(t, unitA) * 1000 + rows(t, unitB);
        w.list()->setCurrentItem(w.row(QStringLiteral("Nowak")));
        w.messages.answerNext(1);
        w.page->usun_czlonekClick();
        // Two messages: the question, then the error.
        QCOMPARE(w.messages.messages().size(), 2);
        const ui::Message error = w.messages.last();
        QCOMPARE(error.title, QStringLiteral("Błąd usuwania..."));
        QVERIFY2(error.text.startsWith(QStringLiteral("Błąd usuwania! \r\n")), qPrintable(error.text));
        QVERIFY2(error.text.contains(QStringLiteral("Skladki zablokowane")), qPrintable(error.text));
        QCOMPARE(error.icon, QMessageBox::Critical);
        for (const QString& t : tables)
            QCOMPARE(rows(t, unitA) * 1000 + rows(t, unitB), before[t]);
        // The row that matters most: it was deleted before the failure, so finding it again shows
        // that the transaction was rolled back.
        QCOMPARE(rows(QStringLiteral("Czlonek_Odznaczenia"), unitA), 1);
        QVERIFY(w.row(QStringLiteral("Nowak")));
        QCOMPARE(w.list()->topLevelItemCount(), 7);
        QVERIFY(w.ctx().Lista_nazwisk().contains(QStringLiteral("Nowak Jan")));
    }

    void deletingOneOfTwoNamesakesKeepsTheName()
    {
        addMembers({{9, unitA, QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("MDP"),
                     QStringLiteral("Chłopiec"), QStringLiteral("2021-02-02"), QString()}});
        Window w;
        w.page->Odswiez_czlonek->click();
        // The list of names holds each name once, although two of unit A's members bear this one.
        QCOMPARE(w.ctx().Lista_nazwisk().count(QStringLiteral("Nowak Jan")), 1);
        w.list()->setCurrentItem(w.row(QStringLiteral("Nowak")));
        w.messages.answerNext(1);
        w.page->usun_czlonekClick();
        // Eight members less one. The name has to stay in the list while the other namesake is
        // still there, and goes with the second delete.
        QCOMPARE(w.list()->topLevelItemCount(), 7);
        QVERIFY(w.ctx().Lista_nazwisk().contains(QStringLiteral("Nowak Jan")));
        w.list()->setCurrentItem(w.row(QStringLiteral("Nowak")));
        w.messages.answerNext(1);
        w.page->usun_czlonekClick();
        QVERIFY(!w.ctx().Lista_nazwisk().contains(QStringLiteral("Nowak Jan")));
    }

    void searchAndExportGetTheList()
    {
        Window w;
        // Nothing has been loaded yet, so export and search must both refuse with a message
        // instead of opening their dialogs.
        w.page->drukuj_czlonkow->click();
        QCOMPARE(w.messages.last().text, QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"));
        QCOMPARE(w.messages.last().title, QStringLiteral("Brak danych..."));
        w.page->znajdz_czlonek->setText(QStringLiteral("Nowak"));
        w.page->znajdz_czlonekEnter();
        QCOMPARE(w.messages.last().text, QStringLiteral("Nie ma czego filtrować. Lista członków jest pusta"));
        w.page->Odswiez_czlonek->click();
        int exported = -1;
        QString header;
        // Reads the heading and the number of rows copied to the export dialog, then closes it
        // without exporting.
        w.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            header = d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
            exported = d->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"))->topLevelItemCount();
            d->reject();
        });
        w.page->drukuj_czlonkow->click();
        QCOMPARE(header, QStringLiteral("Lista członków"));
        QCOMPARE(exported, 7);
        w.modals.expect(QStringLiteral("TF_SearchLV"), [&](QDialog* d) { d->reject(); });
        w.page->znajdz_czlonekEnter();
        QVERIFY(w.modals.allUsed());
        QVERIFY(w.modals.problems().isEmpty());
        // Opening the search leaves the list able to select several rows at once.
        QCOMPARE(w.list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // Last: it leaves the tables large until it empties them.
    void theStatementsUseTheUnitsIndex()
    {
        clearAll();
        // Spreads 100,000 members evenly over 200 units, 500 to each. With so many rows a lookup
        // by unit costs far less than reading the whole table, so the plan tells whether a
        // statement can use the index; with the usual nine rows it would tell nothing.
        // seq_1_to_100000 is a table of MariaDB's Sequence engine.
        exec(QStringLiteral(
            "INSERT INTO Czlonkowie (NIP_ID, id, Nazwisko, Imie, Rodzaj, Grupa, Data_rozpoczecia_sluzby, Rok) "
            "SELECT LPAD(seq % 200, 10, '0'), seq, CONCAT(ELT(1 + seq % 5, 'Nowak', 'Łukasik', 'Zięba', 'Adamski', "
            "'Kowal'), seq % 997), 'Jan', ELT(1 + seq % 3, 'Czynny', 'Honorowy', 'MDP'), "
            "ELT(1 + seq % 4, 'Mężczyzna', 'Kobieta', 'Chłopiec', 'Dziewczyna'), "
            "DATE_FORMAT(DATE '1990-01-01' + INTERVAL (seq % 12000) DAY, '%Y-%m-%d'), 2000 + seq % 26 "
            "FROM seq_1_to_100000"));
        // The same formula gives each sub-list one row per member, under that member's unit.
        for (const QString& t : subLists)
            exec(QStringLiteral("INSERT INTO %1 (NIP_ID, id_czlonek) SELECT LPAD(seq % 200, 10, '0'), seq "
                                "FROM seq_1_to_100000")
                     .arg(t));
        // The optimizer goes by stored statistics. Refreshing them makes it plan for the new sizes
        // instead of the old ones.
        for (const QString& t : DeleteLog::tables())
            exec(QStringLiteral("ANALYZE TABLE %1").arg(t));

        const QString nip = QStringLiteral("0000000042");
        // Collects the indexes whose first column is NIP_ID, since a lookup by unit needs that
        // column in front. Asking the schema keeps index names out of the test, so an index may be
        // renamed or widened without a change here.
        const auto unitIndexes = [](const QString& table) {
            QStringList names;
            sql::Query q(admin(), QStringLiteral("SELECT INDEX_NAME FROM information_schema.STATISTICS WHERE "
                                                 "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t AND "
                                                 "SEQ_IN_INDEX = 1 AND COLUMN_NAME = 'NIP_ID'"));
            q.bind(QStringLiteral(":t"), table).exec();
            while (q.next())
                names << q.text(0);
            return names;
        };
        const QStringList memberIndexes = unitIndexes(QStringLiteral("Czlonkowie"));
        QVERIFY(!memberIndexes.isEmpty());
        // Expects one key for the one table a statement reads, and that key among the allowed
        // ones. The size is checked first because first() must not be called on an empty list. A
        // failure leaves only this lambda, so the remaining statements are still examined.
        const auto check = [&](const char* what, const QStringList& keys, const QStringList& allowed) {
            QVERIFY2(keys.size() == 1, what);
            QVERIFY2(allowed.contains(keys.first()), qPrintable(QString::fromLatin1(what) + QStringLiteral(": ") +
                                                                keys.join(QLatin1Char(','))));
        };
        const QSqlDatabase db = admin();
        // Only the text of the statement is taken from the page's builders; the values for its
        // placeholders are supplied here and have to match them by name.
        check("all", test::explainKeys(db, records::allMembers(nip).statement, {{":nip", nip}}), memberIndexes);
        // The pattern is written out with its "%", as the statement compares with a finished
        // pattern.
        check("surname",
              test::explainKeys(db, records::membersBySurname(nip, QStringLiteral("Zi")).statement,
                                {{":nip", nip}, {":nazwisko", QStringLiteral("Zi%")}}),
              memberIndexes);
        check("dates",
              test::explainKeys(db, records::membersByServiceStart(nip, QDate(2000, 1, 1), QDate(2001, 1, 1)).statement,
                                {{":nip", nip}, {":od", "2000-01-01"}, {":do", "2001-01-01"}}),
              memberIndexes);
        // Equal dates give the other form of the statement, with :data in place of :od and :do, so
        // its plan is examined separately.
        check("date",
              test::explainKeys(db, records::membersByServiceStart(nip, QDate(2000, 1, 1), QDate(2000, 1, 1)).statement,
                                {{":nip", nip}, {":data", "2000-01-01"}}),
              memberIndexes);
        check("kind",
              test::explainKeys(db, records::membersByKind(nip, QStringLiteral("MDP")).statement,
                                {{":nip", nip}, {":rodzaj", "MDP"}}),
              memberIndexes);
        check("group",
              test::explainKeys(db, records::membersByGroup(nip, QStringLiteral("Kobieta")).statement,
                                {{":nip", nip}, {":grupa", "Kobieta"}}),
              memberIndexes);
        check("letter",
              test::explainKeys(db, records::membersByLetter(nip, QStringLiteral("Ł")).statement,
                                {{":nip", nip}, {":litera", QStringLiteral("Ł%")}}),
              memberIndexes);
        // For "All" the statement has no :litera, so only the unit is bound.
        check("all by letter bar", test::explainKeys(db, records::membersByLetter(nip, QStringLiteral("All")).statement,
                                                     {{":nip", nip}}),
              memberIndexes);
        const QStringList deletes = records::deleteStatements();
        QCOMPARE(deletes.size(), 5);
        const QStringList tables = DeleteLog::tables();
        // Statement i must name table i. The page deletes in this order, and the choice of allowed
        // indexes below depends on it.
        for (int i = 0; i < deletes.size(); ++i) {
            QVERIFY(deletes.at(i).contains(tables.at(i)));
            // The member's own row goes by its key; the sub-lists by the unit and the member.
            const QStringList allowed = i < 4 ? unitIndexes(tables.at(i))
                                              : memberIndexes + QStringList{QStringLiteral("PRIMARY")};
            // 4242 % 200 is 42, so this member belongs to the unit chosen above and the plan is
            // made for rows that exist.
            check(qPrintable(tables.at(i)), test::explainKeys(db, deletes.at(i), {{":nip", nip}, {":id", 4242}}),
                  allowed);
        }
        // Takes the large tables away. If a check above has ended the test early,
        // cleanupTestCase() does it.
        clearAll();
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstMembersPage)
#include "tst_members_page.moc"
