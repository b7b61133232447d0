// The head account window, the unit choice, the maker's message and the folder picker, offscreen,
// against the scratch database and the local file of a temporary program folder.
#include "main/core/archiwa.h"
#include "main/core/context.h"
#include "main/core/Frm_Foldery.h"
#include "main/core/Frm_Jednostka.h"
#include "main/core/Frm_Jednostki_OSP.h"
#include "main/core/Frm_Logowanie.h"
#include "main/core/Frm_Message.h"
#include "main/core/jednostka.h"
#include "main/core/logowanie.h"
#include "main/core/jednostki_osp.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "main/core/Unit1.h"
#include "platform/auth/password.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "platform/text/cp1250.h"
#include "platform/text/dates.h"
#include "tests/support/database.h"
#include "tests/support/drawn.h"
#include "tests/support/fit.h"
#include "tests/support/folder.h"
#include "tests/support/input.h"
#include "tests/support/loads.h"
#include "tests/support/seams.h"
#include "tests/support/textfields.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <QUrl>
#include <memory>
#include <stdexcept>

using namespace vorn;

namespace {

// The plain text stays in the test and account 1's row gets only a hash of it. The refused
// passwords in the join tests differ from it in the last character or in letter case alone, so
// changing it means changing those rows with it.
const QString tajne = QStringLiteral("Tajne#1");

// The tests seed and check the shared tables through this connection, and the same connection
// plays another installation when a test changes or deletes a row behind an open window.
QSqlDatabase admin() { return test::ScratchDatabase::instance().admin(); }

// The bindings default to none, so a statement without placeholders needs no second argument.
// Column names cannot be bound, which is why some callers put them in with arg() and bind only the
// value.
void run(const QString& statement, sql::Bindings values = {}) { sql::execute(admin(), statement, values); }

// Two head accounts: 1 (with a password) owns three units, 4 (without one) owns one.
void fillAccounts()
{
    // The rows below carry fixed ids and NIP_IDs, so whatever an earlier test left in these tables
    // has to go first.
    test::ScratchDatabase::instance().clear(
        {QStringLiteral("Jednostki_Head"), QStringLiteral("Jednostka_OSP"), QStringLiteral("Archiwa")});
    // Account 1 has a password hash and a NULL telephone. Its NIP passes the check-digit rule: the
    // first nine digits 1 2 3 4 5 6 3 2 1 weighted 6 5 7 2 3 4 5 6 7 sum to 118, and 118 mod 11 is
    // 8, the tenth digit.
    run(QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa, Adres, Kod, Miasto, NIP, e_mail, tel, "
                       "Wojewodztwo, Haslo) VALUES (1, 1, 'Gmina Psary', 'ul. Główna 1', '62-045', 'Psarskie', "
                       "'123-456-32-18', 'gmina@psary.pl', NULL, 'WIELKOPOLSKIE', :h)"),
        {{QStringLiteral(":h"), auth::hashPassword(tajne)}});
    // Id 4 leaves a gap after 1, so a registration that takes the largest id plus one gets 5,
    // while counting rows or filling the gap would give 3 or 2. The empty password, empty e-mail
    // and NULL voivodeship are each relied on by a test: no password asked at a join, and NULL
    // shown as the combo's default.
    run(QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa, Adres, Kod, Miasto, NIP, e_mail, tel, "
                       "Wojewodztwo, Haslo) VALUES (4, 4, 'Gmina Nowy Targ', 'Rynek 1', '34-400', 'Nowy Targ', "
                       "'777-111-22-26', '', '18 266 00 00', NULL, '')"));
    // "OSP Bo¶ki": a name another program wrote in ISO-8859-2.
    run(QStringLiteral("INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID, Nazwa, Adres, Kod, Miasto, NIP, e_mail) VALUES "
                       "('5554443334', 1, 'OSP Psarskie', 'ul. Leśna 2', '62-045', 'Psarskie', '555-444-33-34', "
                       "'osp@psarskie.pl'), "
                       "('1112223332', 1, :bozki, 'ul. Polna 5', '62-045', ' Pniewy ', NULL, NULL), "
                       "('1234563218', 1, 'OSP Psarskie', 'ul. Długa 9', '62-045', 'Pniewy', '123-456-32-18', ''), "
                       "('7771112226', 4, 'OSP Nowy Targ', 'ul. Szkolna 1', '34-400', 'Nowy Targ', NULL, NULL)"),
        {{QStringLiteral(":bozki"), QStringLiteral("OSP Bo\u00B6ki")}});
    // The years are inserted out of order and 2022 stands twice for unit 1112223332, so its
    // expected list 2022, 2024 proves both the sorting and the removal of duplicates. Unit
    // 1234563218 has no archive rows, so its list must come out empty.
    run(QStringLiteral("INSERT INTO Archiwa (Rok, NIP_ID) VALUES ('2024', '5554443334'), ('2023', '5554443334'), "
                        "('2022', '1112223332'), ('2024', '1112223332'), ('2022', '1112223332')"));
}

// The state before the first registration: no head account, no units and no archive years. A
// registration made on it takes id 1.
void clearAccounts()
{
    test::ScratchDatabase::instance().clear(
        {QStringLiteral("Jednostki_Head"), QStringLiteral("Jednostka_OSP"), QStringLiteral("Archiwa")});
}

// Meant for COUNT(*) statements, which give one row with a number. A result that is not a number
// would read as 0 here, so do not use it where NULL and 0 must be told apart.
int count(const QString& statement, sql::Bindings values = {}) { return sql::scalar(admin(), statement, values).toInt(); }

// Returned as a QVariant so that a test can tell an unattached installation, which reads as null,
// from one attached to some id. The tests expect null both for a row whose HEAD_ID is NULL and for
// a local file whose key row was deleted.
QVariant keyHeadId(core::MainContext& ctx)
{
    return sql::scalar(ctx.Polacz(), QStringLiteral("SELECT HEAD_ID FROM VORN_Key WHERE id = 1"));
}

// The program folder and a context with both connections open.
struct Env
{
    // With keyRow false the local file has an empty VORN_Key, so a save or a join has to insert
    // the row instead of updating it.
    explicit Env(bool keyRow = true)
    {
        ctx.openLocal();
        ctx.openShared();
        // The delete goes through the context's own local connection, so it can run only after
        // openLocal().
        if (!keyRow)
            sql::execute(ctx.Polacz(), QStringLiteral("DELETE FROM VORN_Key"));
    }
    // Declared before the context, so it is built first and destroyed last: the local file's
    // folder is there when the constructor opens the file and outlasts the connection to it.
    test::ProgramFolder folder;
    core::MainContext ctx;
};

// The name must be the object name of a W somewhere below w. findChild gives null for another name
// or another type, and the callers use the result without a check, so a renamed control has to be
// renamed here too.
template <class W> W* child(QWidget* w, const char* name) { return w->findChild<W*>(QString::fromLatin1(name)); }

QLineEdit* edit(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }

// Sends the button's clicked signal directly: the focus does not move, no window has to be on
// screen, and a disabled button does nothing. Where the focus change or the window's own event
// path matters, use press().
void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }

// A click as the user gives it, through the window the button lies in.
void press(QWidget* button)
{
    // The event goes to the native window at the button's centre in window coordinates, so Qt
    // itself decides which widget is hit and moves the focus as for a real click. The window
    // handle exists only once the window has been shown, so show it first.
    QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(button->window(), button->rect().center()));
}

// Every column of the account's row as text, NULL as "NULL".
QMap<QString, QString> accountRow(int id)
{
    // All columns are read by name at run time, so a column added to the table enters the
    // whole-row comparisons by itself, and a save that touches a column it should leave shows up
    // as a difference.
    QSqlQuery q(admin());
    q.prepare(QStringLiteral("SELECT * FROM Jednostki_Head WHERE id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    QMap<QString, QString> row;
    // A missing row or a failed read gives an empty map. Compared with a row read earlier it
    // differs, so a deleted account cannot pass for an unchanged one.
    if (!q.exec() || !q.next())
        return row;
    const QSqlRecord r = q.record();
    // NULL and the empty string would both turn into an empty QString, and the tests need to see a
    // save that replaces one with the other.
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i), q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
    return row;
}

// Every account row, in id order.
QList<QMap<QString, QString>> allAccounts()
{
    // Comparing two of these lists finds a row added, a row deleted and a changed value in one
    // step; the fixed order by id makes the lists comparable.
    QList<QMap<QString, QString>> rows;
    sql::Query q(admin(), QStringLiteral("SELECT id FROM Jednostki_Head ORDER BY id"));
    q.exec();
    while (q.next())
        rows << accountRow(q.value(0).toInt());
    return rows;
}

// The key rows of a local file as "id|HEAD_ID|NIP_ID", read apart from the program's connection.
QStringList keyRows(const QString& file)
{
    // One fixed connection name is used again by each call, which works because the connection is
    // removed before the function returns.
    const QString name = QStringLiteral("key rows");
    QStringList rows;
    {
        // The handle and the query live in this inner block so that both are gone before
        // removeDatabase(); otherwise Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Opened as a read-only URI, so looking at the file can neither create it nor change it
        // while the program holds its own connection. Connect options take effect only when set
        // before open().
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(QUrl::fromLocalFile(file).toString());
        QSqlQuery q(db);
        // The else below belongs to this if, not to the loop. An empty key table gives an empty
        // list, while a file that cannot be opened or read gives the single entry "unreadable", so
        // the two stay apart.
        if (db.open() && q.exec(QStringLiteral("SELECT id, HEAD_ID, NIP_ID FROM VORN_Key ORDER BY id")))
            while (q.next())
                rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(),
                                                       q.isNull(1) ? QStringLiteral("NULL") : q.value(1).toString(),
                                                       q.isNull(2) ? QStringLiteral("NULL") : q.value(2).toString());
        else
            rows << QStringLiteral("unreadable");
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Focus-in and focus-out handling works only in the active window, and several tests depend on
// what a field does when it is left. Returns false when the window does not become active in the
// time Qt Test allows, so callers must check it.
bool showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// The account window as its command fills it, shown and active.
std::unique_ptr<core::TF_Jednostka> accountWindow(core::MainContext& ctx)
{
    // Filled before it is shown, in the same order as the tests that build the window themselves.
    // Whether wypelnij() gives a registration or an edit depends on ctx.HEAD_ID, so set that
    // before calling.
    auto w = std::make_unique<core::TF_Jednostka>(ctx);
    w->wypelnij();
    // QVERIFY returns from the function it stands in and so cannot be used in one that returns a
    // value. The exception reaches the catch of the calling test and becomes that test's failure.
    if (!showActive(w.get()))
        throw std::runtime_error("the account window did not become active");
    return w;
}

// Moves the focus the way the user's Tab would, so the field's exit handler runs.
void leave(QWidget* from, QWidget* to)
{
    // The events are run after each step, so the field has really received the focus before it
    // loses it and its exit handling has finished when this returns. The window must be active.
    from->setFocus();
    QCoreApplication::processEvents();
    to->setFocus();
    QCoreApplication::processEvents();
}

// Types a text into a field key by key, as the user types it (Polish letters included).
void typeText(QLineEdit* field, const QString& text)
{
    // The text is inserted at the caret and nothing is cleared first: a caller that wants to
    // replace the content selects it all beforehand, and one that types into a masked field goes
    // to its start with Home.
    field->setFocus();
    // Each character travels as the event's text with an unknown key code, since a letter such as
    // "Ł" has no key code of its own to send.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A complete form that passes the window's checks. The name carries spaces on both sides, so a
// stored "Gmina Łąkowa" proves the trimming. The default NIP is valid: its weighted sum is 180,
// and 180 mod 11 is 4, its last digit. Setting the texts from code runs no exit handler of a
// field.
void fillForm(QWidget* w, const QString& nip = QStringLiteral("555-444-33-34"))
{
    edit(w, "nazwa")->setText(QStringLiteral("  Gmina Łąkowa  "));
    edit(w, "Ulica")->setText(QStringLiteral("ul. Źródlana 3"));
    edit(w, "kod")->setText(QStringLiteral("30-001"));
    edit(w, "Miasto")->setText(QStringLiteral("Kraków"));
    edit(w, "NIP")->setText(nip);
    edit(w, "tel")->setText(QStringLiteral("12 345 67 89"));
    edit(w, "mail")->setText(QStringLiteral("gmina@lakowa.pl"));
    child<QComboBox>(w, "cmb_woj")->setCurrentText(QStringLiteral("MAŁOPOLSKIE"));
}

// A main window that goes when the test ends, however it ends.
class Window
{
public:
    // The program reaches its main window through the global Form1, so the pointer is set here as
    // the shell would set it.
    Window() : w(new core::TForm1()) { Form1 = w; }
    // When the program has ended itself during the test the guarded pointer is already null, and
    // deleting null does nothing; otherwise the window goes here, also after a failed check.
    ~Window() { delete w.data(); }
    core::TForm1* operator->() const { return w; }
    core::TForm1* get() const { return w; }
    // True once the main window has been destroyed, which is how the tests see that the program
    // was left. After that neither the operators nor ctx() may be used.
    bool gone() const { return w.isNull(); }
    core::MainContext& ctx() const { return w->context(); }

private:
    // A QPointer because the window may be deleted by its own closing; a plain pointer would then
    // dangle and be deleted a second time by the destructor.
    QPointer<core::TForm1> w;
};

// Shows the unit choice, which starts its loading; the rows arrive later, so callers wait for them
// with QTRY. The caller owns the window even when an owner is given, and must release it before
// that owner goes.
core::TF_Jednostki_OSP* loaded(core::MainContext& ctx, QWidget* owner = nullptr)
{
    auto* w = new core::TF_Jednostki_OSP(ctx, owner);
    // The tests close the window by choosing a unit or cancelling, then look at it or show it
    // again. Without this, closing could delete it under the caller's unique_ptr.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    return w;
}

// The first column holds the NIP_ID, the one value that tells two units of the same name apart.
// Gives null when the unit is not listed.
QTreeWidgetItem* itemOf(core::TF_Jednostki_OSP* w, const QString& nipId)
{
    for (int i = 0; i < w->Lista()->topLevelItemCount(); ++i)
        if (w->Lista()->topLevelItem(i)->text(0) == nipId)
            return w->Lista()->topLevelItem(i);
    return nullptr;
}

// True means only that the unit was listed and the button was pressed. Choosing the active unit
// again or a failed read also return true, so callers check the messages and the context for the
// outcome.
bool choose(core::TF_Jednostki_OSP* w, const QString& nipId)
{
    QTreeWidgetItem* item = itemOf(w, nipId);
    if (!item)
        return false;
    // The old selection is dropped first, so exactly the wanted row is selected when the button is
    // pressed.
    w->Lista()->clearSelection();
    item->setSelected(true);
    child<QPushButton>(w, "Zaloguj")->click();
    return true;
}

// The unit's lists a unit choice empties, written out here so that one the program stops
// clearing is missed.
const QStringList unitClearers = {QStringLiteral("Wyczysc_lista_czlonek"), QStringLiteral("Wyczysc_Lista_sprzet"),
                                  QStringLiteral("Wyczysc_Lista_akcji"), QStringLiteral("Wyczysc_Lista_zawody")};

} // namespace

// The slots share one pattern: a MessageRecorder takes the boxes, the tables are seeded through
// admin(), the real window is driven, and then the rows, the local key and the context are
// compared, since a save has to change them together or not at all. The catch in the database
// tests turns a thrown error into a failure of that one test, and the run goes on.
class TstAccount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each of its data rows. The registry is
    // shared by the whole process, so it is emptied and filled again to keep one test's handlers
    // out of the next. The offers come after register_core().
    void init()
    {
        core::registry().clear();
        core::register_core();
        // The main windows here stand for the shell: their start only opens both databases. The
        // whole start sequence has its own tests.
        core::registry().offer<void(core::TForm1&)>(QStringLiteral("Timer1Timer"), {});
        // The registers' pages are not built here; the unit choice's tests offer counting clearers.
        for (const char* name : {"Wyczysc_lista_czlonek", "Wyczysc_Lista_sprzet", "Wyczysc_Lista_akcji", "Wyczysc_Lista_zawody"})
            core::registry().offer<void(core::MainContext&)>(QString::fromLatin1(name), [](core::MainContext&) {});
    }
    // Some tests offer handlers that hold references to their own local variables. Emptying the
    // registry here drops those handlers once the test has ended, before anything could call them;
    // it runs after a failed test too.
    void cleanup() { core::registry().clear(); }

    // ---- The head account ----

    void registrationTakesTheNextId_data()
    {
        // The two flags are crossed: with accounts 1 and 4 stored the new id is 4 + 1 = 5, with
        // none it is 1, and each case is run with the local key row present and missing.
        QTest::addColumn<bool>("withAccounts");
        QTest::addColumn<bool>("keyRow");
        QTest::addColumn<int>("id");
        QTest::newRow("first account") << false << true << 1;
        QTest::newRow("first account, key row missing") << false << false << 1;
        QTest::newRow("largest id + 1") << true << true << 5;
        QTest::newRow("largest id + 1, key row missing") << true << false << 5;
    }
    void registrationTakesTheNextId()
    {
        QFETCH(bool, withAccounts);
        QFETCH(bool, keyRow);
        QFETCH(int, id);
        // The pinned day tells the two clocks apart: the time of the last login must come from the
        // program's clock, while both dates must come from the server's CURDATE().
        test::PinnedClock clock(QDateTime(QDate(2026, 6, 15), QTime(9, 15, 30)));
        test::MessageRecorder messages;
        try {
            // Both branches are calls without a result, so the conditional only picks the starting
            // state.
            withAccounts ? fillAccounts() : clearAccounts();
            Env env(keyRow);
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            QCOMPARE(w.windowTitle(), QStringLiteral("Zarządca OSP - Rejestracja"));
            QCOMPARE(child<QLabel>(&w, "Label1")->text(), QStringLiteral("Zarządca OSP - Rejestracja"));
            QCOMPARE(child<QComboBox>(&w, "cmb_woj")->currentText(), QStringLiteral("KUJAWSKO-POMORSKIE"));
            // This NIP belongs to neither seeded account, so the save registers a new one instead
            // of offering to join an existing one. Its check digit is right: the weighted sum is
            // 90, and 90 mod 11 is 2.
            fillForm(&w, QStringLiteral("111-222-33-32"));
            click(&w, "Zapisz");
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Accepted));

            sql::Query q(admin(), QStringLiteral("SELECT * FROM Jednostki_Head WHERE id = :id"));
            q.bind(QStringLiteral(":id"), id).exec();
            QVERIFY(q.next());
            // A registered account is its own head: Head_ID repeats the id it was given.
            QCOMPARE(q.toInt(QStringLiteral("Head_ID")), id);
            QCOMPARE(q.text(QStringLiteral("Nazwa")), QStringLiteral("Gmina Łąkowa"));
            QCOMPARE(q.text(QStringLiteral("Adres")), QStringLiteral("ul. Źródlana 3"));
            QCOMPARE(q.text(QStringLiteral("Kod")), QStringLiteral("30-001"));
            QCOMPARE(q.text(QStringLiteral("Miasto")), QStringLiteral("Kraków"));
            QCOMPARE(q.text(QStringLiteral("NIP")), QStringLiteral("111-222-33-32"));
            QCOMPARE(q.text(QStringLiteral("e_mail")), QStringLiteral("gmina@lakowa.pl"));
            QCOMPARE(q.text(QStringLiteral("tel")), QStringLiteral("12 345 67 89"));
            QCOMPARE(q.text(QStringLiteral("Wojewodztwo")), QStringLiteral("MAŁOPOLSKIE"));
            // Today is asked of the server, not of the pinned clock, because that is where the two
            // dates of the row come from.
            const QString serverToday = text::dateText(sql::scalar(admin(), QStringLiteral("SELECT CURDATE()")).toDate());
            QCOMPARE(q.text(QStringLiteral("Data_rej")), serverToday);
            QCOMPARE(q.text(QStringLiteral("d_ost_log")), serverToday);
            QCOMPARE(q.text(QStringLiteral("g_ost_log")), QStringLiteral("09:15:30"));
            // Two seeded accounts and the new one make three; on empty tables the new one stands
            // alone.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head")), withAccounts ? 3 : 1);

            QCOMPARE(keyHeadId(env.ctx).toInt(), id);
            // One row in both cases: a missing key row is inserted and an existing one is updated,
            // with no second row beside it.
            QCOMPARE(sql::scalar(env.ctx.Polacz(), QStringLiteral("SELECT COUNT(*) FROM VORN_Key")).toInt(), 1);
            QCOMPARE(env.ctx.HEAD_ID, QString::number(id));
            QVERIFY(env.ctx.czy_polaczono);
            QVERIFY(env.ctx.czy_dane_jednostki);
            // The main window's data must be what was stored, so the name is expected without the
            // spaces the form held.
            QCOMPARE(env.ctx.unit().nazwa, QStringLiteral("Gmina Łąkowa"));
            QCOMPARE(env.ctx.unit().adres, QStringLiteral("ul. Źródlana 3"));
            QCOMPARE(env.ctx.unit().miasto, QStringLiteral("Kraków"));
            QCOMPARE(env.ctx.unit().kod, QStringLiteral("30-001"));
            QCOMPARE(env.ctx.unit().mail, QStringLiteral("gmina@lakowa.pl"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void badInputWritesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString required = QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste");
        const QString badNip =
            QStringLiteral("Wpisano błędny Numer NIP!\r\nMusisz wpisać poprawny NIP lub pozostaw pole puste");
        // Spaces alone count as empty, since the check looks at the trimmed text.
        QTest::newRow("no name") << "nazwa" << "   " << "Wypełnij pola..." << required;
        QTest::newRow("no street") << "Ulica" << "" << "Wypełnij pola..." << required;
        QTest::newRow("no town") << "Miasto" << " " << "Wypełnij pola..." << required;
        QTest::newRow("no postal code") << "kod" << "" << "Wypełnij pola..." << required;
        QTest::newRow("no NIP") << "NIP" << "" << "Wypełnij pola..." << required;
        // Leaving a NIP typed in part empties the field, so the save finds nothing there and asks
        // for the required fields, not for a correct NIP.
        QTest::newRow("NIP in part") << "NIP" << "555-44" << "Wypełnij pola..." << required;
        // A complete number with a wrong check digit: the weighted sum is 180 and 180 mod 11 is 4,
        // but the last digit is 5.
        QTest::newRow("bad NIP") << "NIP" << "555-444-33-35" << "Błędny NIP" << badNip;
        // An address needs both "@" and a dot; this row lacks the first and the next row the
        // second.
        QTest::newRow("mail without @") << "mail" << "gmina.lakowa.pl" << "Błędne dane..." << core::badMailText();
        QTest::newRow("mail without a dot") << "mail" << "gmina@lakowa" << "Błędne dane..." << core::badMailText();
    }
    void badInputWritesNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, title);
        QFETCH(QString, text);
        test::MessageRecorder messages;
        try {
            clearAccounts();
            Env env;
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            fillForm(&w);
            QLineEdit* target = edit(&w, qPrintable(field));
            target->setText(value);
            // The user goes from the field to the save button.
            target->setFocus();
            // Running the events lets the field's exit handling happen before the save, as it does
            // for a user. For the wrong NIP that handling shows a box of its own, which is why
            // only the last message is compared below.
            QCoreApplication::processEvents();
            child<QPushButton>(&w, "Zapisz")->setFocus();
            QCoreApplication::processEvents();
            click(&w, "Zapisz");
            QVERIFY(!messages.isEmpty());
            QCOMPARE(messages.last().title, title);
            QCOMPARE(messages.last().text, text);
            QVERIFY(w.isVisible());
            // Only the box for required fields marks its field; the rows with a wrong NIP or
            // e-mail are not checked for the colour.
            if (title == QLatin1String("Wypełnij pola..."))
                QCOMPARE(target->palette().color(QPalette::Base), QColor(Qt::red));
            // A refused save must leave all three places alone: the shared table, the local key
            // row and the data the main window holds.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head")), 0);
            QVERIFY(keyHeadId(env.ctx).isNull());
            QVERIFY(env.ctx.HEAD_ID.isEmpty());
            QVERIFY(!env.ctx.czy_polaczono);
            QVERIFY(env.ctx.unit().nazwa.isEmpty());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Every text field against the column its save writes. A masked field takes digits only, and
    // its mask is as long as the column.
    void everyTextFieldHoldsItsColumn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        // The left name is the control, the right one the column its text goes to; they differ in
        // letter case or altogether, as "Ulica" and "Adres" do.
        const std::pair<const char*, const char*> fields[] = {{"nazwa", "Nazwa"}, {"Ulica", "Adres"}, {"kod", "Kod"},
                                                              {"Miasto", "Miasto"}, {"NIP", "NIP"},   {"tel", "tel"},
                                                              {"mail", "e_mail"}};
        for (const auto& [field, column] : fields)
            QTest::newRow(field) << QString::fromLatin1(field) << QString::fromLatin1(column);
    }
    void everyTextFieldHoldsItsColumn()
    {
        QFETCH(QString, field);
        QFETCH(QString, column);
        test::MessageRecorder messages;
        try {
            Env env;
            const auto w = accountWindow(env.ctx);
            QLineEdit* f = edit(w.get(), qPrintable(field));
            const QString table = QStringLiteral("Jednostki_Head");
            // A mask limits the length by itself and takes digits only, so the general check,
            // which types free text, suits just the fields without one.
            if (f->inputMask().isEmpty()) {
                QCOMPARE(test::textFieldProblems(f, admin(), table, column), QStringList());
            } else {
                // Typed from the mask's start, as the caret stands when the user enters the field.
                const int length = test::columnLength(admin(), table, column);
                // A masked field cleared this way still holds its dashes, so the caret is sent to
                // the start to let the digits fall into the first places.
                f->clear();
                f->setFocus();
                f->home(false);
                // One key more than the column is long is sent, which is more digits than the mask
                // has places. The dashes count in the text's length: a postal code such as 11-111
                // is five digits and six characters.
                QTest::keyClicks(f, QString(length + 1, QLatin1Char('1')));
                QCOMPARE(int(f->text().size()), length);
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // One character more than each column holds, typed into every free-text field of a
    // registration: the save stores what the fields kept, without a message.
    void aRegistrationWithTextsLongerThanTheColumns()
    {
        test::MessageRecorder messages;
        try {
            clearAccounts();
            Env env;
            const auto w = accountWindow(env.ctx);
            // The form is valid before the texts are lengthened, so nothing but the length could
            // stop the save.
            fillForm(w.get(), QStringLiteral("111-222-33-32"));
            const std::pair<const char*, const char*> fields[] = {
                {"nazwa", "Nazwa"}, {"Ulica", "Adres"}, {"Miasto", "Miasto"}, {"tel", "tel"}, {"mail", "e_mail"}};
            QMap<QString, int> lengths;
            for (const auto& [field, column] : fields) {
                const int length = test::columnLength(admin(), QStringLiteral("Jednostki_Head"), QLatin1String(column));
                QLineEdit* f = edit(w.get(), field);
                // The address keeps its "@" and ".", the rest starts empty.
                if (qstrcmp(field, "mail") != 0)
                    f->clear();
                // One character over the limit, so the field has to refuse at least the last one.
                // The e-mail gets them after its address, which keeps it valid while it fills the
                // column to the end.
                test::typeInto(f, length + 1);
                lengths.insert(QLatin1String(column), length);
            }
            press(child<QPushButton>(w.get(), "Zapisz"));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            QVERIFY(!w->isVisible());
            const QMap<QString, QString> row = accountRow(1);
            // Equal lengths prove both sides: the field let in as much as the column holds, and
            // nothing more was cut off on the way to the row.
            for (auto it = lengths.cbegin(); it != lengths.cend(); ++it)
                QCOMPARE(row.value(it.key()).size(), it.value());
            QVERIFY(row.value(QStringLiteral("e_mail")).startsWith(QStringLiteral("gmina@lakowa.pl")));
            // The main window gets the shortened name too, not the text as it was typed.
            QCOMPARE(env.ctx.unit().nazwa, row.value(QStringLiteral("Nazwa")));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void leavingTheNipField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("error");
        QTest::newRow("valid") << "555-444-33-34" << "555-444-33-34" << false;
        QTest::newRow("invalid") << "555-444-33-35" << "555-444-33-35" << true;
        // What remains after clearing is the mask's own dashes, so an empty NIP reads as "---" and
        // not as an empty string.
        QTest::newRow("in part: cleared") << "555-444-3" << "---" << false;
    }
    void leavingTheNipField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(bool, error);
        test::MessageRecorder messages;
        try {
            Env env;
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            QLineEdit* nip = edit(&w, "NIP");
            nip->setFocus();
            // Set from code, so no key handling takes part; the check under test hangs on the
            // field being left.
            nip->setText(typed);
            leave(nip, edit(&w, "tel"));
            QCOMPARE(nip->text(), after);
            QCOMPARE(messages.messages().size(), error ? 1 : 0);
            if (error) {
                QCOMPARE(messages.last().title, QStringLiteral("Błędny NIP"));
                QCOMPARE(messages.last().icon, QMessageBox::Critical);
                // Polled, because the focus may return to the field only after pending events have
                // run. It must return there so the user can correct the number at once.
                QTRY_COMPARE(w.focusWidget(), static_cast<QWidget*>(nip));
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A NIP half typed stays as typed, its field shaded and its label blue, while another window (a
    // box, another program) or the field's own menu has the focus; its user leaving it for another
    // field empties it.
    void aHalfTypedNipOutlivesAnotherWindow_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("another window up and gone") << false;
        QTest::newRow("the field's own menu") << true;
    }
    void aHalfTypedNipOutlivesAnotherWindow()
    {
        QFETCH(bool, menu);
        test::MessageRecorder messages;
        try {
            Env env;
            auto w = accountWindow(env.ctx);
            QLineEdit* nip = edit(w.get(), "NIP");
            auto* label = child<QLabel>(w.get(), "et_nip");
            // A real click near the left edge gives the field the focus by the mouse, and the
            // caret is then placed at the start so the digits fill the mask from its first place.
            QTest::mouseClick(nip, Qt::LeftButton, {}, QPoint(6, nip->height() / 2));
            QTRY_VERIFY(nip->hasFocus());
            nip->setCursorPosition(0);
            QTest::keyClicks(nip, QStringLiteral("5554443"));
            const QString typed = nip->text();
            // Only the beginning is compared, since the text of a masked field goes on with the
            // dashes behind the typed digits.
            QVERIFY(typed.startsWith(QStringLiteral("555-444-3")));
            // Run twice, once while the menu or the other window has the focus and once after it
            // is gone, so both losing and regaining the focus are covered. A failed check inside
            // leaves only the lambda, but Qt Test still counts it against the test.
            const auto worked = [&] {
                QCOMPARE(nip->text(), typed);
                QCOMPARE(test::drawnGround(nip), QColor(255, 255, 204));
                QVERIFY(test::inkIs(test::drawnInk(label), Qt::blue));
            };
            if (menu) {
                QMenu* open = test::openOwnMenu(nip);
                QVERIFY(open);
                worked();
                test::closeMenu(open);
            } else {
                test::anotherWindowUp(nip, worked);
            }
            worked();
            QVERIFY(messages.isEmpty());
            // Tab moves to another field of the same window, the one way of leaving here that must
            // empty a half-typed number.
            QTest::keyClick(nip, Qt::Key_Tab);
            QTRY_VERIFY(!nip->hasFocus());
            QCOMPARE(nip->text(), QStringLiteral("---"));
            QVERIFY(test::inkIs(test::drawnInk(label), Qt::black));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The postal code wins over a town already typed, but only when it is known; an unknown code
    // leaves the town as it was, filled or empty.
    void aPostalCodeSetsItsTown_data()
    {
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("after");
        QTest::newRow("known code over a typed town") << "Wieliczka" << "30-001" << "Kraków";
        QTest::newRow("unknown code over a typed town") << "Wieliczka" << "99-999" << "Wieliczka";
        QTest::newRow("known code over an empty town") << "" << "30-001" << "Kraków";
        // Two towns share this code and no town has been typed, so the first of them is taken.
        QTest::newRow("two towns: the first") << "" << "62-045" << "Pniewy";
        QTest::newRow("unknown code over an empty town") << "" << "99-999" << "";
    }
    void aPostalCodeSetsItsTown()
    {
        QFETCH(QString, town);
        QFETCH(QString, code);
        QFETCH(QString, after);
        try {
            Env env;
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            edit(&w, "Miasto")->setText(town);
            QLineEdit* kod = edit(&w, "kod");
            kod->setFocus();
            // Only the digits are typed and the mask supplies the dash: 3 0 0 0 1 becomes 30-001.
            // The keys matter, since the lookup is to follow from a code the user changed.
            QTest::keyClicks(kod, QString(code).remove(QLatin1Char('-')));
            QCOMPARE(kod->text(), code);
            leave(kod, edit(&w, "Miasto"));
            QCOMPARE(edit(&w, "Miasto")->text(), after);
            // Leaving again without a change looks nothing up.
            edit(&w, "Miasto")->clear();
            leave(kod, edit(&w, "Miasto"));
            QCOMPARE(edit(&w, "Miasto")->text(), QString());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theEditOfTheOwnAccount()
    {
        test::MessageRecorder messages;
        // The windows below run modally, so the call that opens one does not return until it is
        // closed. What is to happen inside has to be given to the driver beforehand.
        test::ModalDriver modal;
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("4");
            // The context and the local key row name the same account, as they do after a normal
            // start.
            sql::execute(env.ctx.Polacz(), QStringLiteral("UPDATE VORN_Key SET HEAD_ID = 4"));
            modal.expect(QStringLiteral("TF_Jednostka"), [&](QDialog* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Zarządca OSP - Edycja"));
                QCOMPARE(edit(d, "nazwa")->text(), QStringLiteral("Gmina Nowy Targ"));
                QCOMPARE(edit(d, "Ulica")->text(), QStringLiteral("Rynek 1"));
                QCOMPARE(edit(d, "kod")->text(), QStringLiteral("34-400"));
                QCOMPARE(edit(d, "tel")->text(), QStringLiteral("18 266 00 00"));
                // The stored voivodeship is NULL, and the combo then stands on the default it also
                // shows in a registration.
                QCOMPARE(child<QComboBox>(d, "cmb_woj")->currentText(), QStringLiteral("KUJAWSKO-POMORSKIE"));
                QLineEdit* nip = edit(d, "NIP");
                QCOMPARE(nip->text(), QStringLiteral("777-111-22-26"));
                // An account that has a NIP shows it read-only and on grey, since other
                // installations find the account by that number.
                QVERIFY(nip->isReadOnly());
                QCOMPARE(nip->palette().color(QPalette::Base), QColor(238, 238, 238));
                edit(d, "Ulica")->setText(QStringLiteral("Rynek 2"));
                edit(d, "mail")->setText(QStringLiteral("urzad@nowytarg.pl"));
                child<QComboBox>(d, "cmb_woj")->setCurrentText(QStringLiteral("MAŁOPOLSKIE"));
                click(d, "Zapisz");
            });
            core::JednostkaOSP1Click(env.ctx, nullptr);
            // Checks that fail inside an expectation do not stop the test by themselves, so the
            // driver's problems and any window that did not appear are asked about here.
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QVERIFY(modal.allUsed());
            QVERIFY(messages.isEmpty());
            // The NIP is read back with the changed columns to show that saving a read-only field
            // left it as it was.
            sql::Query q(admin(), QStringLiteral("SELECT Adres, e_mail, Wojewodztwo, NIP FROM Jednostki_Head WHERE id = 4"));
            q.exec();
            QVERIFY(q.next());
            QCOMPARE(q.text(0), QStringLiteral("Rynek 2"));
            QCOMPARE(q.text(1), QStringLiteral("urzad@nowytarg.pl"));
            QCOMPARE(q.text(2), QStringLiteral("MAŁOPOLSKIE"));
            QCOMPARE(q.text(3), QStringLiteral("777-111-22-26"));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head")), 2);
            // The save also refreshes the main window's data, which holds the account here because
            // no unit is active.
            QCOMPARE(env.ctx.unit().adres, QStringLiteral("Rynek 2"));
            QCOMPARE(env.ctx.unit().mail, QStringLiteral("urzad@nowytarg.pl"));

            // Esc closes an existing account's window; a registration's stays.
            modal.expect(QStringLiteral("TF_Jednostka"), [&](QDialog* d) {
                QTest::keyClick(d, Qt::Key_Escape);
                QVERIFY(!d->isVisible());
            });
            core::JednostkaOSP1Click(env.ctx, nullptr);
            // Without a HEAD_ID the same command opens a registration instead of an edit, and
            // there Esc must not get the user past it.
            env.ctx.HEAD_ID.clear();
            modal.expect(QStringLiteral("TF_Jednostka"), [&](QDialog* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Zarządca OSP - Rejestracja"));
                QTest::keyClick(d, Qt::Key_Escape);
                QVERIFY(d->isVisible());
                // Ends the dialog directly, without the question its cancel button asks.
                d->done(QDialog::Rejected);
            });
            core::JednostkaOSP1Click(env.ctx, nullptr);
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void anEditWhileAUnitIsActiveKeepsTheUnit()
    {
        test::MessageRecorder messages;
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("1");
            // Name and e-mail of the unit differ from the account's, so the checks at the end can
            // tell which of the two the context holds.
            core::UnitData unit;
            unit.nazwa = QStringLiteral("OSP Psarskie");
            unit.mail = QStringLiteral("osp@psarskie.pl");
            env.ctx.setActiveUnit(QStringLiteral("5554443334"), unit);
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            edit(&w, "nazwa")->setText(QStringLiteral("Gmina Psary Wielkie"));
            click(&w, "Zapisz");
            QVERIFY(messages.isEmpty());
            QVERIFY(!w.isVisible());
            // The account's row did change; only the main window's data was left alone.
            QCOMPARE(sql::scalar(admin(), QStringLiteral("SELECT Nazwa FROM Jednostki_Head WHERE id = 1")).toString(),
                     QStringLiteral("Gmina Psary Wielkie"));
            // The banner and the printout heads keep naming the unit they belong to.
            QCOMPARE(env.ctx.NIP_ID(), QStringLiteral("5554443334"));
            QCOMPARE(env.ctx.unit().nazwa, QStringLiteral("OSP Psarskie"));
            QCOMPARE(env.ctx.unit().mail, QStringLiteral("osp@psarskie.pl"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Account 4 open here while a second installation writes the same row: the save writes only
    // what this user changed, compared with what the window showed after its read. A NIP stored
    // without dashes (shown through the mask) and a NULL voivodeship (shown as the combo's default)
    // stay as stored.
    void anEditWritesOnlyWhatItsUserChanged_data()
    {
        // Two columns may change between the window's read and its save, one by each side. Each
        // row says which, and a save that wrote all fields back would undo the other side's change
        // in the two rows about their e-mail and telephone.
        QTest::addColumn<QString>("storedNip");
        QTest::addColumn<QString>("theirColumn"); // what the second installation changes; "" none
        QTest::addColumn<QString>("theirValue");
        QTest::addColumn<QString>("field"); // what this user changes; "" none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::newRow("their e-mail stands beside my name") << "777-111-22-26"
                                                            << "e_mail"
                                                            << "sekretariat@nowytarg.pl"
                                                            << "nazwa"
                                                            << "Gmina Miasto Nowy Targ"
                                                            << "Nazwa";
        QTest::newRow("their telephone stands beside my name") << "777-111-22-26"
                                                               << "tel"
                                                               << "18 200 00 00"
                                                               << "nazwa"
                                                               << "Gmina Miasto Nowy Targ"
                                                               << "Nazwa";
        QTest::newRow("a NIP without dashes and a NULL voivodeship stand beside my e-mail")
            << "7771112226"
            << ""
            << ""
            << "mail"
            << "urzad@nowytarg.pl"
            << "e_mail";
        // The name another installation wrote must survive a save in which this user changed
        // nothing, although the window still shows the old one.
        QTest::newRow("nothing changed writes nothing") << "7771112226"
                                                        << "Nazwa"
                                                        << "Gmina Nowy Targ II"
                                                        << ""
                                                        << ""
                                                        << "";
    }
    void anEditWritesOnlyWhatItsUserChanged()
    {
        QFETCH(QString, storedNip);
        QFETCH(QString, theirColumn);
        QFETCH(QString, theirValue);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        test::MessageRecorder messages;
        try {
            fillAccounts();
            // Changed before the window is opened, so the window reads this form of the number and
            // shows it through its mask.
            run(QStringLiteral("UPDATE Jednostki_Head SET NIP = :nip WHERE id = 4"),
                {{QStringLiteral(":nip"), storedNip}});
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("4");
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            QCOMPARE(edit(&w, "NIP")->text(), QStringLiteral("777-111-22-26"));
            QVERIFY(edit(&w, "NIP")->isReadOnly());
            QCOMPARE(child<QComboBox>(&w, "cmb_woj")->currentText(), QStringLiteral("KUJAWSKO-POMORSKIE"));
            test::saveGrab(&w, QStringLiteral("jednostka"));
            // Taken after the window has read the row. Each side's change is then put into this
            // copy, so the comparison at the end covers the columns nobody touched as well as the
            // changed ones.
            QMap<QString, QString> expected = accountRow(4);
            if (!theirColumn.isEmpty()) {
                // The column comes from the test's own table and is put in as text, because a
                // placeholder can stand only for a value.
                run(QStringLiteral("UPDATE Jednostki_Head SET %1 = :v WHERE id = 4").arg(theirColumn),
                    {{QStringLiteral(":v"), theirValue}});
                expected[theirColumn] = theirValue;
            }
            if (!field.isEmpty()) {
                edit(&w, qPrintable(field))->setText(typed);
                expected[column] = typed;
            }
            press(child<QPushButton>(&w, "Zapisz"));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            QVERIFY(!w.isVisible());
            // In the row about the NIP without dashes, for example, 7771112226 and the NULL
            // voivodeship must still be stored that way, though the window showed 777-111-22-26
            // and a default.
            QCOMPARE(accountRow(4), expected);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Account 4 stored with a value its checks refuse (written by another program, or the NIP the
    // edit shows read-only): a save of another field the user changed goes through with no box and
    // leaves that value as stored; the same check still stops the field once its user changes it.
    void aStoredValueTheEditDoesNotWriteStopsNoSave_data()
    {
        QTest::addColumn<QString>("storedColumn");
        QTest::addColumn<QString>("storedValue");
        QTest::addColumn<QString>("field"); // what this user changes
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::newRow("an empty street beside my name") << "Adres" << "" << "nazwa" << "Gmina Miasto Nowy Targ"
                                                        << "Nazwa";
        QTest::newRow("an empty town beside my telephone") << "Miasto" << "" << "tel" << "18 200 00 00" << "tel";
        QTest::newRow("an empty postal code beside my street") << "Kod" << "" << "Ulica" << "Rynek 2" << "Adres";
        QTest::newRow("an empty name beside my town") << "Nazwa" << "" << "Miasto" << "Nowy Targ Dolny" << "Miasto";
        // A number in part is still a number to the window, so the field is read-only and its user
        // could not correct it; the save therefore must not insist on it.
        QTest::newRow("a NIP in part beside my e-mail") << "NIP" << "777-111" << "mail" << "urzad@nowytarg.pl"
                                                        << "e_mail";
        QTest::newRow("a bad e-mail beside my name") << "e_mail" << "sekretariat" << "nazwa"
                                                     << "Gmina Miasto Nowy Targ" << "Nazwa";
    }
    void aStoredValueTheEditDoesNotWriteStopsNoSave()
    {
        QFETCH(QString, storedColumn);
        QFETCH(QString, storedValue);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        test::MessageRecorder messages;
        try {
            fillAccounts();
            // Written past the window's checks, as another program could do it, and before the
            // window reads the row.
            run(QStringLiteral("UPDATE Jednostki_Head SET %1 = :v WHERE id = 4").arg(storedColumn),
                {{QStringLiteral(":v"), storedValue}});
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("4");
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            QVERIFY(edit(&w, "NIP")->isReadOnly());
            // The copy already contains the refused value, so comparing whole rows also proves
            // that the save neither corrected nor emptied it.
            QMap<QString, QString> expected = accountRow(4);
            edit(&w, qPrintable(field))->setText(typed);
            expected[column] = typed;
            press(child<QPushButton>(&w, "Zapisz"));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            QVERIFY(!w.isVisible());
            QCOMPARE(accountRow(4), expected);
            QCOMPARE(expected.value(storedColumn), storedValue);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // In an edit a field its user empties or mistypes is still refused, and nothing is written.
    void aChangedFieldIsStillChecked_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("title");
        // A single space is enough to count as a change, and trimmed it is empty, so the street is
        // refused just like the emptied postal code.
        QTest::newRow("street emptied") << "Ulica" << " " << "Wypełnij pola...";
        QTest::newRow("postal code emptied") << "kod" << "" << "Wypełnij pola...";
        QTest::newRow("e-mail without @") << "mail" << "urzad.nowytarg.pl" << "Błędne dane...";
    }
    void aChangedFieldIsStillChecked()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, title);
        test::MessageRecorder messages;
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("4");
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            // The row is copied before the change, and after the refusal it must equal this copy
            // in all its columns.
            const QMap<QString, QString> before = accountRow(4);
            edit(&w, qPrintable(field))->setText(value);
            press(child<QPushButton>(&w, "Zapisz"));
            QVERIFY(!messages.isEmpty());
            QCOMPARE(messages.last().title, title);
            QVERIFY(w.isVisible());
            QCOMPARE(accountRow(4), before);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Account 4 stored without a NIP shows the field open for typing: a save asks for it with the
    // required fields' box and the field marked, whatever else the user changed, and writes nothing;
    // the NIP typed then is saved with the rest.
    void aStoredAccountWithoutANipAsksForIt_data()
    {
        QTest::addColumn<QString>("field"); // what this user changes first; "" nothing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::newRow("my name changed") << "nazwa" << "Gmina Miasto Nowy Targ" << "Nazwa";
        QTest::newRow("my telephone changed") << "tel" << "18 200 00 00" << "tel";
        QTest::newRow("nothing changed") << "" << "" << "";
    }
    void aStoredAccountWithoutANipAsksForIt()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        test::MessageRecorder messages;
        try {
            fillAccounts();
            // An empty NIP is the one case in which an existing account's NIP can be typed; the
            // field turns read-only only when a number is stored.
            run(QStringLiteral("UPDATE Jednostki_Head SET NIP = '' WHERE id = 4"));
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("4");
            const auto w = accountWindow(env.ctx);
            QLineEdit* nip = edit(w.get(), "NIP");
            QVERIFY(!nip->isReadOnly());
            const QMap<QString, QString> before = accountRow(4);
            if (!field.isEmpty()) {
                QLineEdit* changed = edit(w.get(), qPrintable(field));
                changed->setFocus();
                // Selects the old text, so that what is typed next replaces it.
                QTest::keyClick(changed, Qt::Key_A, Qt::ControlModifier);
                typeText(changed, typed);
            }
            press(child<QPushButton>(w.get(), "Zapisz"));
            // Exactly one box: the missing NIP is asked for once, even when nothing else in the
            // form was changed.
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Wypełnij pola..."));
            QCOMPARE(messages.last().text, QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste"));
            QCOMPARE(messages.last().icon, QMessageBox::Warning);
            QCOMPARE(nip->palette().color(QPalette::Base), QColor(Qt::red));
            QVERIFY(w->isVisible());
            test::saveGrab(w.get(), QStringLiteral("jednostka_bez_nip"));
            QCOMPARE(accountRow(4), before);

            // The first round's box is dropped, so the second save can be checked for showing none
            // at all.
            messages.clear();
            nip->setFocus();
            // Moves the caret to the first place of the mask, so the ten digits fill it from the
            // beginning and the dashes appear by themselves.
            QTest::keyClick(nip, Qt::Key_Home);
            typeText(nip, QStringLiteral("7771112226"));
            leave(nip, edit(w.get(), "tel"));
            QCOMPARE(nip->text(), QStringLiteral("777-111-22-26"));
            press(child<QPushButton>(w.get(), "Zapisz"));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            QVERIFY(!w->isVisible());
            QMap<QString, QString> expected = before;
            // The typed NIP is stored with its dashes, and whatever the user changed before the
            // refusal is written by the same save.
            expected[QStringLiteral("NIP")] = QStringLiteral("777-111-22-26");
            if (!column.isEmpty())
                expected[column] = typed;
            QCOMPARE(accountRow(4), expected);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The account deleted by another installation while its window was open: the window's error,
    // the window stays, nothing is stored and the main window keeps what it had.
    void aSaveOnADeletedAccountSaysSo_data()
    {
        QTest::addColumn<QString>("typed"); // "" the user changed nothing
        QTest::newRow("a changed name") << "Gmina Psary Nowe";
        QTest::newRow("nothing changed") << "";
    }
    void aSaveOnADeletedAccountSaysSo()
    {
        QFETCH(QString, typed);
        test::MessageRecorder messages;
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("1");
            // The main window's data is set by hand, so the check at the end can show that a
            // failed save did not replace it.
            core::UnitData before;
            before.nazwa = QStringLiteral("Gmina Psary");
            env.ctx.setUnitData(before);
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            // Deleted after the window has read the row. An UPDATE for it then matches nothing and
            // gives no SQL error, so the save has to notice the missing account itself, even when
            // there is nothing to write.
            run(QStringLiteral("DELETE FROM Jednostki_Head WHERE id = 1"));
            if (!typed.isEmpty())
                edit(&w, "nazwa")->setText(typed);
            press(child<QPushButton>(&w, "Zapisz"));
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Błąd zapisu nowego rekordu"));
            QCOMPARE(messages.last().text,
                     QStringLiteral("Błąd zapisu! \r\nZarządca OSP tej instalacji został usunięty z bazy"));
            QVERIFY(w.isVisible());
            // Only account 4 is left: the save did not insert the deleted account again.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head")), 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head WHERE id = 1")), 0);
            QCOMPARE(env.ctx.unit().nazwa, QStringLiteral("Gmina Psary"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void anotherInstallationAttachesToItsNip_data()
    {
        // The last column is the account the installation ends up attached to. 0 covers two
        // different ends: a refused password, after which the program is left, and a user who
        // answered No to joining.
        QTest::addColumn<QString>("nip");
        QTest::addColumn<bool>("join");
        QTest::addColumn<QString>("password"); // "" when none is asked
        QTest::addColumn<int>("attachedTo");   // 0: refused
        QTest::newRow("right password") << "123-456-32-18" << true << tajne << 1;
        QTest::newRow("wrong password") << "123-456-32-18" << true << "Tajne#2" << 0;
        // The password has to be compared with its letter case; only that differs here.
        QTest::newRow("another letter case") << "123-456-32-18" << true << "tajne#1" << 0;
        QTest::newRow("account without a password") << "777-111-22-26" << true << "" << 4;
        QTest::newRow("the user does not join") << "123-456-32-18" << false << "" << 0;
    }
    // Whatever the joining user typed and however the password went, the account's row stays as
    // it stood: the joining window never showed it.
    void anotherInstallationAttachesToItsNip()
    {
        QFETCH(QString, nip);
        QFETCH(bool, join);
        QFETCH(QString, password);
        QFETCH(int, attachedTo);
        test::MessageRecorder messages;
        test::ModalDriver modal;
        try {
            fillAccounts();
            // Both rows are copied before the join, because the form is filled with other data
            // than either account holds and none of it may reach them.
            const QMap<QString, QString> account1 = accountRow(1), account4 = accountRow(4);
            // No key row at all, so a successful join has to create it and a refused one must
            // leave it missing.
            Env env(false);
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            fillForm(&w, nip);
            // Only No has to be arranged beforehand; the rows that join leave the question to the
            // recorder's own answer, which is yes.
            if (!join)
                messages.answerNext(QMessageBox::No);
            // The login is expected only where a password is given. If it opened for the account
            // without one, or did not open for the other, the driver would report it.
            if (!password.isEmpty())
                modal.expect(QStringLiteral("TF_Logowanie"), [&](QDialog* d) {
                    edit(d, "haslo")->setText(password);
                    click(d, "OK");
                    if (!attachedTo) {
                        // The login refuses and stays; leaving it is leaving the program.
                        QVERIFY(d->isVisible());
                        QCOMPARE(messages.last().title, QStringLiteral("Błędne hasło..."));
                        QCOMPARE(messages.last().kind, 2);
                        click(d, "Anuluj");
                    }
                });
            click(&w, "Zapisz");
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QVERIFY(modal.allUsed());
            QVERIFY(!messages.isEmpty());
            QCOMPARE(messages.messages().first().title, QStringLiteral("Zarządca OSP..."));
            // The first box is the question whether to join, whatever follows it.
            QCOMPARE(messages.messages().first().buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head")), 2);
            QCOMPARE(accountRow(1), account1);
            QCOMPARE(accountRow(4), account4);
            if (attachedTo) {
                QCOMPARE(messages.messages().size(), 1);
                QVERIFY(!w.isVisible());
                QCOMPARE(keyHeadId(env.ctx).toInt(), attachedTo);
                QCOMPARE(env.ctx.HEAD_ID, QString::number(attachedTo));
                QVERIFY(env.ctx.loginPassed);
                const QString stored = attachedTo == 1 ? account1.value(QStringLiteral("Nazwa"))
                                                       : account4.value(QStringLiteral("Nazwa"));
                QCOMPARE(env.ctx.unit().nazwa, stored);
                // After the join the window itself shows the account's stored name in place of the
                // one typed into the form.
                QCOMPARE(edit(&w, "nazwa")->text(), stored);
            } else {
                // Left at the login, the registration closes with the program.
                QCOMPARE(w.isVisible(), !join);
                QVERIFY(keyHeadId(env.ctx).isNull());
                QVERIFY(env.ctx.HEAD_ID.isEmpty());
                QVERIFY(!env.ctx.loginPassed);
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A second computer joins the demonstration account: an empty key, the registration window, only
    // the required fields typed with the account's NIP, Yes to joining and the password. The account
    // keeps its e-mail, telephone and voivodeship, and its plain password is not rewritten; the key
    // row, the window and the main window take the account as stored.
    void aJoinKeepsWhatTheAccountHolds()
    {
        test::MessageRecorder messages;
        test::ModalDriver modal;
        try {
            clearAccounts();
            // The password column holds plain text here, and the whole-row comparison at the end
            // would show it being replaced by a hash at login. The account's e-mail, telephone and
            // voivodeship are filled, so an overwrite with the form's empty or default values
            // would show too.
            run(QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa, Adres, Kod, Miasto, NIP, e_mail, tel, "
                               "Wojewodztwo, d_ost_log, g_ost_log, Data_rej, Haslo) VALUES (3, 3, 'Urząd Gminy "
                               "Jaśminowo', 'ul. Rumiankowa 2', '62-045', 'Jaśminowo', '526-000-12-46', "
                               "'gmina@example.org', '61 000 00 00', 'WIELKOPOLSKIE', '2026-05-04', '08:10:00', "
                               "'2026-01-02', 'demo')"));
            const QMap<QString, QString> before = accountRow(3);
            // Built before the main window, so the folder outlasts the window's connection to the
            // local file.
            test::ProgramFolder folder;
            Window main;
            main.ctx().openLocal();
            main.ctx().openShared();
            QVERIFY(keyHeadId(main.ctx()).isNull());
            // The fields are copied inside the expectation, since the window may be gone once the
            // command returns.
            QMap<QString, QString> shown;
            // Both expectations stand before the call because the windows nest: pressing the save
            // button inside this one opens the login, and the press returns only after the login
            // has closed.
            modal.expect(QStringLiteral("TF_Jednostka"), [&](QDialog* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Zarządca OSP - Rejestracja"));
                typeText(edit(d, "nazwa"), QStringLiteral("Gmina Nowa Wieś"));
                typeText(edit(d, "Ulica"), QStringLiteral("ul. Łąkowa 1"));
                typeText(edit(d, "kod"), QStringLiteral("86300"));
                typeText(edit(d, "Miasto"), QStringLiteral("Nowa Wieś"));
                // Ten digits without dashes; the mask turns them into 526-000-12-46, the form in
                // which the account's NIP is stored and searched for.
                typeText(edit(d, "NIP"), QStringLiteral("5260001246"));
                messages.answerNext(QMessageBox::Yes);
                press(child<QPushButton>(d, "Zapisz"));
                QVERIFY(!d->isVisible());
                for (const char* field : {"nazwa", "Ulica", "kod", "Miasto", "NIP", "tel", "mail"})
                    shown.insert(QString::fromLatin1(field), edit(d, field)->text());
                shown.insert(QStringLiteral("cmb_woj"), child<QComboBox>(d, "cmb_woj")->currentText());
            });
            modal.expect(QStringLiteral("TF_Logowanie"), [&](QDialog* d) {
                typeText(edit(d, "haslo"), QStringLiteral("demo"));
                press(child<QPushButton>(d, "OK"));
            });
            main->openWindow(QStringLiteral("JednostkaOSP1Click"));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QVERIFY(modal.allUsed());
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Zarządca OSP..."));

            // The row after the join equals the row before it, the password and the login dates
            // included.
            QCOMPARE(accountRow(3), before);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head")), 1);
            QCOMPARE(keyHeadId(main.ctx()).toInt(), 3);
            // What the window shows after the join, field by field: the account's values took the
            // place of those typed, and also filled the telephone and e-mail the user had left
            // empty.
            const QMap<QString, QString> asStored{{"nazwa", "Urząd Gminy Jaśminowo"},
                                                  {"Ulica", "ul. Rumiankowa 2"},
                                                  {"kod", "62-045"},
                                                  {"Miasto", "Jaśminowo"},
                                                  {"NIP", "526-000-12-46"},
                                                  {"tel", "61 000 00 00"},
                                                  {"mail", "gmina@example.org"},
                                                  {"cmb_woj", "WIELKOPOLSKIE"}};
            QCOMPARE(shown, asStored);
            core::MainContext& ctx = main.ctx();
            QCOMPARE(ctx.HEAD_ID, QStringLiteral("3"));
            QVERIFY(ctx.loginPassed);
            QVERIFY(ctx.czy_dane_jednostki);
            // The context keeps the password as the user typed it at the login.
            QCOMPARE(ctx.haslo, QStringLiteral("demo"));
            QCOMPARE(ctx.unit().nazwa, QStringLiteral("Urząd Gminy Jaśminowo"));
            QCOMPARE(ctx.unit().adres, QStringLiteral("ul. Rumiankowa 2"));
            QCOMPARE(ctx.unit().kod, QStringLiteral("62-045"));
            QCOMPARE(ctx.unit().miasto, QStringLiteral("Jaśminowo"));
            QCOMPARE(ctx.unit().mail, QStringLiteral("gmina@example.org"));
            QCOMPARE(ctx.unit().NIP, QStringLiteral("526-000-12-46"));
            QCOMPARE(ctx.unit().Wojewodztwo, QStringLiteral("WIELKOPOLSKIE"));
            QCOMPARE(main->findChild<QLabel*>(QStringLiteral("et_OSP"))->text(), QStringLiteral("Urząd Gminy Jaśminowo"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Another installation deletes the account the join found while its question or its password is
    // up, or a new registration takes its id meanwhile: whatever is typed, the join says the account
    // is gone and writes nothing, and the registration stays open for another NIP.
    void aJoinOntoADeletedAccountSaysItIsGone_data()
    {
        // The rows differ in when the account goes, in what is typed afterwards, and in whether a
        // new account has taken the freed id. All must end with the same message, so the
        // password's correctness must not decide it.
        QTest::addColumn<QString>("nip");
        QTest::addColumn<bool>("atTheQuestion"); // else while the password is asked
        QTest::addColumn<QString>("typed");      // "": Enter in the empty field
        QTest::addColumn<bool>("idTaken");
        QTest::newRow("at the password, the right one") << "123-456-32-18" << false << tajne << false;
        QTest::newRow("at the password, another") << "123-456-32-18" << false << "demo" << false;
        QTest::newRow("at the password, none") << "123-456-32-18" << false << "" << false;
        QTest::newRow("at the question") << "123-456-32-18" << true << "" << false;
        QTest::newRow("at the question, no password") << "777-111-22-26" << true << "" << false;
        // An account with the same id is there but has another NIP, so looking the account up by
        // id alone would join the wrong one.
        QTest::newRow("at the question, its id taken") << "777-111-22-26" << true << "" << true;
        QTest::newRow("at the password, its id taken") << "123-456-32-18" << false << tajne << true;
    }
    void aJoinOntoADeletedAccountSaysItIsGone()
    {
        QFETCH(QString, nip);
        QFETCH(bool, atTheQuestion);
        QFETCH(QString, typed);
        QFETCH(bool, idTaken);
        test::MessageRecorder messages;
        test::ModalDriver modal;
        try {
            fillAccounts();
            Env env;
            // The key row as it stands before the join, read apart from the program's connection,
            // to be compared after it.
            const QStringList key = keyRows(env.folder.localFile());
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            fillForm(&w, nip);
            QList<QMap<QString, QString>> stored;
            // Plays the other installation. The id follows from the NIP chosen in the row, and the
            // deletion happens while the join's question or its password is on screen.
            const auto elsewhere = [&] {
                const int id = nip == QLatin1String("123-456-32-18") ? 1 : 4;
                run(QStringLiteral("DELETE FROM Jednostki_Head WHERE id = :id"), {{QStringLiteral(":id"), id}});
                // The largest id + 1 of a registration: the deleted account's, with the password
                // the joining user knows.
                if (idTaken)
                    run(QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa, Adres, Kod, Miasto, NIP, "
                                       "Haslo) VALUES (:id, :head, 'Gmina Obca', 'Rynek 2', '00-001', 'Obce', "
                                       "'526-000-12-46', :h)"),
                        {{QStringLiteral(":id"), id}, {QStringLiteral(":head"), id},
                         {QStringLiteral(":h"), auth::hashPassword(tajne)}});
                // Copied after the other installation's change, so the comparison at the end shows
                // only what the join itself wrote, which must be nothing.
                stored = allAccounts();
            };
            // The change is tied to the moment: either the recorder runs it as it answers the
            // question, or the login's expectation runs it before anything is typed.
            if (atTheQuestion)
                messages.answerNext(QMessageBox::Yes, elsewhere);
            else
                modal.expect(QStringLiteral("TF_Logowanie"), [&](QDialog* d) {
                    elsewhere();
                    QLineEdit* haslo = edit(d, "haslo");
                    test::saveGrab(d, QStringLiteral("logowanie_dolaczenie"));
                    // Return in the empty field stands for a user who gives no password; the other
                    // rows type one and press the button.
                    if (typed.isEmpty()) {
                        haslo->setFocus();
                        QTest::keyClick(haslo, Qt::Key_Return);
                    } else {
                        typeText(haslo, typed);
                        press(child<QPushButton>(d, "OK"));
                    }
                    // The login closes even on a password that does not match, because with the
                    // account gone there is nothing left to try again for.
                    QVERIFY(!d->isVisible());
                });
            press(child<QPushButton>(&w, "Zapisz"));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QVERIFY(modal.allUsed());
            // Two boxes in each row, the question and the error; a complaint about a wrong
            // password would be a third.
            QCOMPARE(messages.texts().size(), 2);
            QCOMPARE(messages.messages().first().title, QStringLiteral("Zarządca OSP..."));
            QCOMPARE(messages.last().title, QStringLiteral("Błąd zapisu nowego rekordu"));
            QCOMPARE(messages.last().text,
                     QStringLiteral("Błąd zapisu! \r\nWybrany Zarządca OSP został w międzyczasie usunięty z bazy"));
            // The registration remains usable, still under its registration title, so another NIP
            // can be entered.
            QVERIFY(w.isVisible());
            QCOMPARE(w.windowTitle(), QStringLiteral("Zarządca OSP - Rejestracja"));
            test::saveGrab(&w, QStringLiteral("jednostka_po_dolaczeniu"));
            QCOMPARE(keyRows(env.folder.localFile()), key);
            QCOMPARE(allAccounts(), stored);
            QVERIFY(env.ctx.HEAD_ID.isEmpty());
            QVERIFY(!env.ctx.loginPassed);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // "Nie pamiętam hasła" at the join's password asks on behalf of the account being joined, at its
    // address, not of whatever the main window holds: the request carries that account's data.
    void theJoinsForgottenPasswordIsTheAccounts()
    {
        test::MessageRecorder messages;
        test::ModalDriver modal;
        try {
            fillAccounts();
            Env env;
            // Data of some other account in the main window, name and address both different, so
            // the request shows which of the two it was made from.
            core::UnitData before;
            before.nazwa = QStringLiteral("Gmina Stara");
            before.mail = QStringLiteral("stara@gmina.pl");
            env.ctx.setUnitData(before);
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            fillForm(&w, QStringLiteral("123-456-32-18"));
            QString body;
            modal.expect(QStringLiteral("TF_Logowanie"), [&](QDialog* d) {
                // Answered No, so the request is not sent; its text is built separately below and
                // read there.
                messages.answerNext(QMessageBox::No);
                press(child<QPushButton>(d, "Zapomnialem_hasla"));
                QCOMPARE(messages.last().title, QStringLiteral("Zapytanie..."));
                QVERIFY2(messages.last().text.contains(QStringLiteral("[gmina@psary.pl]")),
                         qPrintable(messages.last().text));
                const auto* login = qobject_cast<core::TF_Logowanie*>(d);
                // The account being joined has to be set on the login before it is dereferenced;
                // it is what makes this login differ from the one at the program's start.
                QVERIFY(login && login->dolaczane);
                body = core::forgottenPasswordBody(env.ctx, &*login->dolaczane);
                press(child<QPushButton>(d, "Anuluj"));
            });
            press(child<QPushButton>(&w, "Zapisz"));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            // The line breaks on both sides are part of the search, so whole lines must match and
            // a longer name or id would not pass.
            QVERIFY(body.contains(QStringLiteral("\nJednostka OSP: Gmina Psary\n")));
            QVERIFY(body.contains(QStringLiteral("\nHEAD_ID: [1]\n")));
            QVERIFY(body.contains(QStringLiteral("\nAdres e-mail na ktore trzeba wyslac haslo: [gmina@psary.pl]\n")));
            QVERIFY(!body.contains(QStringLiteral("stara")));
            // The request must not carry the password in plain text.
            QVERIFY(!body.contains(tajne));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Anuluj at the join's password asks whether to leave the program: No is back at the password,
    // Yes closes the registration and ends the program; the join writes nothing either way.
    void leavingAtTheJoinsPasswordEndsTheProgram()
    {
        test::MessageRecorder messages;
        test::ModalDriver modal;
        try {
            fillAccounts();
            const QList<QMap<QString, QString>> stored = allAccounts();
            test::ProgramFolder folder;
            Window main;
            main.ctx().openLocal();
            main.ctx().openShared();
            // Read before the windows open; it is compared once while the login is still up and
            // again after the program has ended.
            const QStringList key = keyRows(folder.localFile());
            // Filled inside the expectation, because after the command returns the dialog can no
            // longer be asked.
            bool registrationClosed = false;
            modal.expect(QStringLiteral("TF_Jednostka"), [&](QDialog* d) {
                fillForm(d, QStringLiteral("123-456-32-18"));
                // Returns only when the login opened by it has closed, so the next statement
                // already sees how the registration reacted.
                press(child<QPushButton>(d, "Zapisz"));
                registrationClosed = !d->isVisible();
            });
            modal.expect(QStringLiteral("TF_Logowanie"), [&](QDialog* d) {
                QLineEdit* haslo = edit(d, "haslo");
                typeText(haslo, QStringLiteral("demo"));
                // The first cancel is answered No and must lead back to the password field; the
                // second is left to the recorder's yes and ends the program.
                messages.answerNext(QMessageBox::No);
                press(child<QPushButton>(d, "Anuluj"));
                QCOMPARE(messages.last().title, QStringLiteral("Wyjście..."));
                QCOMPARE(messages.last().text, QStringLiteral("Czy napewno chcesz wyjść z Ardeno Werdan?"));
                QCOMPARE(messages.last().icon, QMessageBox::Warning);
                QCOMPARE(messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
                QVERIFY(d->isVisible());
                QCOMPARE(d->focusWidget(), haslo);
                QCOMPARE(keyRows(folder.localFile()), key);
                QCOMPARE(allAccounts(), stored);
                press(child<QPushButton>(d, "Anuluj"));
                QVERIFY(!d->isVisible());
            });
            main->openWindow(QStringLiteral("JednostkaOSP1Click"));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QVERIFY(modal.allUsed());
            QVERIFY(registrationClosed);
            // Polled, since the main window goes only when the event loop gets to it.
            QTRY_VERIFY(main.gone());
            // The question about joining, then the question about leaving twice, once answered No
            // and once yes.
            QCOMPARE(messages.texts().size(), 3);
            QCOMPARE(messages.last().title, QStringLiteral("Wyjście..."));
            QCOMPARE(keyRows(folder.localFile()), key);
            QCOMPARE(allAccounts(), stored);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // An edit shows the row as it stands after the save: another installation's change to a field
    // this user left reaches the main window with this user's own.
    void anEditShowsTheAccountAsStored()
    {
        test::MessageRecorder messages;
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("4");
            // The window has read the row before the change below, so it shows an old e-mail when
            // its user presses save.
            const auto w = accountWindow(env.ctx);
            run(QStringLiteral("UPDATE Jednostki_Head SET e_mail = 'sekretariat@nowytarg.pl', Miasto = 'Nowy Targ "
                               "Miasto' WHERE id = 4"));
            edit(w.get(), "nazwa")->setText(QStringLiteral("  Gmina Miasto Nowy Targ  "));
            press(child<QPushButton>(w.get(), "Zapisz"));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
            QVERIFY(!w->isVisible());
            // The field shows the name without the spaces typed around it: the window was filled
            // again from the stored row.
            QCOMPARE(edit(w.get(), "nazwa")->text(), QStringLiteral("Gmina Miasto Nowy Targ"));
            QCOMPARE(edit(w.get(), "mail")->text(), QStringLiteral("sekretariat@nowytarg.pl"));
            QCOMPARE(env.ctx.unit().nazwa, QStringLiteral("Gmina Miasto Nowy Targ"));
            QCOMPARE(env.ctx.unit().mail, QStringLiteral("sekretariat@nowytarg.pl"));
            QCOMPARE(env.ctx.unit().miasto, QStringLiteral("Nowy Targ Miasto"));
            // The stored NULL reaches the main window as an empty text, not as the default the
            // combo shows for it.
            QCOMPARE(env.ctx.unit().Wojewodztwo, QString());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aLocalFileThatCannotBeWrittenStopsTheRegistration()
    {
        test::MessageRecorder messages;
        try {
            clearAccounts();
            test::ProgramFolder folder;
            core::MainContext ctx;
            // Only the shared database is opened through the context; the local one is opened by
            // hand below, under the connection name the context uses.
            ctx.openShared();
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ctx.localConnectionName());
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
                // The mode in the file's address makes SQLite refuse writes while reads go on
                // working, so the window fills as usual and the failure comes only when the key is
                // to be stored. The local handle goes at the end of its block; the named
                // connection stays open.
                db.setDatabaseName(QUrl::fromLocalFile(folder.localFile()).toString() + QStringLiteral("?mode=ro"));
                QVERIFY(db.open());
            }
            core::TF_Jednostka w(ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            fillForm(&w);
            click(&w, "Zapisz");
            QCOMPARE(messages.messages().size(), 1);
            QVERIFY(messages.last().text.startsWith(QStringLiteral("Nie można zapisać do bazy!")));
            QVERIFY(w.isVisible());
            // The two databases share no transaction, so it matters that the failing local write
            // leaves no account behind on the server, where this installation would not know it.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head")), 0);
            QVERIFY(ctx.HEAD_ID.isEmpty());
            QVERIFY(!ctx.czy_polaczono);
            QVERIFY(ctx.unit().nazwa.isEmpty());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aRefusedInsertKeepsTheWindowAndTheKey()
    {
        test::MessageRecorder messages;
        try {
            clearAccounts();
            Env env;
            // The trigger makes the server refuse the insert with a known text, which must then
            // appear in the window's error box.
            run(QStringLiteral("CREATE TRIGGER tst_refuse BEFORE INSERT ON Jednostki_Head FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'odmowa zapisu'"));
            // Dropped even when a check ends the test early, since the trigger would refuse the
            // inserts of later tests. IF EXISTS is needed because the test also drops it itself
            // before its second save.
            const auto dropTrigger = qScopeGuard([] { run(QStringLiteral("DROP TRIGGER IF EXISTS tst_refuse")); });
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            fillForm(&w);
            click(&w, "Zapisz");
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Błąd zapisu nowego rekordu"));
            QCOMPARE(messages.last().text, QStringLiteral("Błąd zapisu! \r\nodmowa zapisu"));
            QVERIFY(w.isVisible());
            // The refused insert must not leave the local key pointing at an account that does not
            // exist.
            QVERIFY(keyHeadId(env.ctx).isNull());
            QVERIFY(env.ctx.HEAD_ID.isEmpty());
            QVERIFY(!env.ctx.czy_polaczono);
            QVERIFY(env.ctx.unit().nazwa.isEmpty());

            // Once the server takes it, the same window registers.
            run(QStringLiteral("DROP TRIGGER tst_refuse"));
            // The id is free again after the refusal, so the second try takes 1.
            click(&w, "Zapisz");
            QVERIFY(!w.isVisible());
            QCOMPARE(keyHeadId(env.ctx).toInt(), 1);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aFailedEditChangesNothingInTheMainWindow()
    {
        test::MessageRecorder messages;
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("1");
            core::UnitData before;
            before.nazwa = QStringLiteral("Gmina Psary");
            // The name here equals the stored one and differs from the one typed below, so a save
            // that updated the main window in spite of the error would be seen.
            env.ctx.setUnitData(before);
            core::TF_Jednostka w(env.ctx);
            w.wypelnij();
            QVERIFY(showActive(&w));
            edit(&w, "nazwa")->setText(QStringLiteral("Gmina Psary Nowe"));
            // The server refuses the write (a closed connection would only be opened again).
            run(QStringLiteral("CREATE TRIGGER tst_refuse_edit BEFORE UPDATE ON Jednostki_Head FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'odmowa zapisu'"));
            // The trigger would refuse updates in the tests that follow, so it goes on each way
            // out of this one.
            const auto dropTrigger =
                qScopeGuard([] { run(QStringLiteral("DROP TRIGGER IF EXISTS tst_refuse_edit")); });
            click(&w, "Zapisz");
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Błąd zapisu nowego rekordu"));
            QVERIFY(messages.last().text.startsWith(QStringLiteral("Błąd zapisu! \r\n")));
            QVERIFY(w.isVisible());
            QCOMPARE(env.ctx.unit().nazwa, QStringLiteral("Gmina Psary"));
            QCOMPARE(sql::scalar(admin(), QStringLiteral("SELECT Nazwa FROM Jednostki_Head WHERE id = 1")).toString(),
                     QStringLiteral("Gmina Psary"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void cancellingTheRegistrationEndsTheProgram()
    {
        test::MessageRecorder messages;
        test::ModalDriver modal;
        try {
            clearAccounts();
            test::ProgramFolder folder;
            Window main;
            main.ctx().openLocal();
            main.ctx().openShared();
            modal.expect(QStringLiteral("TF_Jednostka"), [&](QDialog* d) {
                // First No, which keeps the registration open, then the recorder's yes on the
                // second click: that makes the two boxes counted below.
                messages.answerNext(QMessageBox::No);
                click(d, "Anuluj");
                QVERIFY(d->isVisible());
                QCOMPARE(messages.last().title, QStringLiteral("Zamkniecie..."));
                QCOMPARE(messages.last().text, QStringLiteral("Nie można prawować z Ardeno Werdan bez rejestracji "
                                                              "Jednostki OSP\r\nCzy chcesz zamknąć Ardeno Werdan?"));
                click(d, "Anuluj");
                QVERIFY(!d->isVisible());
            });
            main->openWindow(QStringLiteral("JednostkaOSP1Click"));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QCOMPARE(messages.messages().size(), 2);
            // Without a registration the program does not go on, so the main window goes too, a
            // little later through the event loop.
            QTRY_VERIFY(main.gone());
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head")), 0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // ---- The unit choice ----

    void listedUnitsOnceEach()
    {
        // Four rows for three reasons: the second has no NIP_ID and cannot be chosen, the third
        // repeats the first one's NIP_ID and is dropped in favour of the earlier row, and the
        // other two stay in their order.
        QList<core::UnitRow> rows(4);
        rows[0].NIP_ID = QStringLiteral("1112223332");
        rows[0].Nazwa = QStringLiteral("OSP A");
        rows[1].NIP_ID_null = true;
        rows[1].Nazwa = QStringLiteral("OSP B");
        rows[2].NIP_ID = QStringLiteral("1112223332");
        rows[2].Nazwa = QStringLiteral("OSP C");
        rows[3].NIP_ID = QStringLiteral("5554443334");
        rows[3].Nazwa = QStringLiteral("OSP D");
        const QList<core::UnitRow> listed = core::listedUnits(rows);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[0].Nazwa, QStringLiteral("OSP A"));
        QCOMPARE(listed[1].Nazwa, QStringLiteral("OSP D"));
    }

    void theAccountsUnits()
    {
        test::MessageRecorder messages;
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("1");
            std::unique_ptr<core::TF_Jednostki_OSP> w(loaded(env.ctx));
            // The first title is what the window has before its list is loaded; it changes when
            // the rows are in, which is why the second title is compared after the wait.
            QCOMPARE(w->windowTitle(), QStringLiteral("Zarejestrowane Jednostki OSP"));
            QTRY_COMPARE(w->Lista()->topLevelItemCount(), 3);
            QCOMPARE(w->windowTitle(), QStringLiteral("Wybierz jednostkę do połączenia..."));
            QCOMPARE(w->statusPanel()->text(), QStringLiteral("W sumie Jednostek OSP: 3"));
            QVERIFY(!w->Pan()->isVisible());
            // The button can be used only while a unit is selected, and loading selects none.
            QVERIFY(!child<QPushButton>(w.get(), "Zaloguj")->isEnabled());
            QStringList shown;
            for (int i = 0; i < w->Lista()->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = w->Lista()->topLevelItem(i);
                // The last column joins the postal code and the town; the unit stored with spaces
                // around "Pniewy" must show there trimmed.
                shown << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(QLatin1Char('|'));
            }
            // By name; the two units of one name in either order.
            QCOMPARE(shown.takeFirst(), QStringLiteral("1112223332|OSP Bośki||62-045 Pniewy"));
            // The order of two units with equal names is not defined by their names, so the rest
            // is sorted before it is compared.
            shown.sort();
            QCOMPARE(shown, QStringList({"1234563218|OSP Psarskie|123-456-32-18|62-045 Pniewy",
                                         "5554443334|OSP Psarskie|555-444-33-34|62-045 Psarskie"}));
            itemOf(w.get(), QStringLiteral("5554443334"))->setSelected(true);
            QVERIFY(child<QPushButton>(w.get(), "Zaloguj")->isEnabled());
            QVERIFY(messages.isEmpty());

            // The list survives between openings; it is loaded again only by "Odśwież".
            w->hide();
            run(QStringLiteral("DELETE FROM Jednostka_OSP WHERE NIP_ID = '1234563218'"));
            w->show();
            // Waits for a reload that might have started, so an unchanged count of three means the
            // list was kept and not that it was read too early.
            QVERIFY(test::waitForLoad(w.get()));
            QCOMPARE(w->Lista()->topLevelItemCount(), 3);
            // The count is compared right after the click, so the refresh has to be finished when
            // the click returns.
            click(w.get(), "Odswiez2");
            QCOMPARE(w->Lista()->topLevelItemCount(), 2);
            QCOMPARE(w->statusPanel()->text(), QStringLiteral("W sumie Jednostek OSP: 2"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void noAccountNoList_data()
    {
        QTest::addColumn<QString>("headId");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("an account without units") << "9";
    }
    void noAccountNoList()
    {
        QFETCH(QString, headId);
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = headId;
            std::unique_ptr<core::TF_Jednostki_OSP> w(loaded(env.ctx));
            // An empty list looks the same before and after loading, so the end of the loading
            // timer is awaited instead of a row count.
            QTRY_VERIFY(!w->Timer1()->isActive());
            QCOMPARE(w->Lista()->topLevelItemCount(), 0);
            QCOMPARE(w->statusPanel()->text(), QStringLiteral("W sumie Jednostek OSP: 0"));
            QVERIFY(!child<QPushButton>(w.get(), "Zaloguj")->isEnabled());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void choosingAUnitMakesItActive()
    {
        test::MessageRecorder messages;
        // Fixes the year, which the main window must show after a unit has been chosen.
        test::PinnedClock clock(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
        try {
            fillAccounts();
            test::ProgramFolder folder;
            Window main;
            core::MainContext& ctx = main.ctx();
            ctx.openLocal();
            ctx.openShared();
            ctx.HEAD_ID = QStringLiteral("1");
            core::UnitData account;
            account.nazwa = QStringLiteral("Gmina Psary");
            account.mail = QStringLiteral("gmina@psary.pl");
            // Units have no voivodeship of their own in the seeded table, so the one of the
            // account has to stay after a unit is chosen.
            account.Wojewodztwo = QStringLiteral("WIELKOPOLSKIE");
            ctx.setUnitData(account);
            QStringList cleared;
            // Each name is offered again with a handler that notes it, so the comparison shows
            // which clearers ran, how often and in what order.
            for (const QString& name : unitClearers)
                core::registry().offer<void(core::MainContext&)>(name, [&cleared, name](core::MainContext&) { cleared << name; });

            std::unique_ptr<core::TF_Jednostki_OSP> w(loaded(ctx, main.get()));
            QTRY_COMPARE(w->Lista()->topLevelItemCount(), 3);
            QVERIFY(choose(w.get(), QStringLiteral("5554443334")));
            QVERIFY(messages.isEmpty());
            QVERIFY(!w->isVisible());
            QCOMPARE(ctx.NIP_ID(), QStringLiteral("5554443334"));
            QCOMPARE(main->Panel_Head()->text(), QStringLiteral("     OSP Psarskie"));
            QCOMPARE(main->findChild<QLabel*>(QStringLiteral("et_OSP"))->text(), QStringLiteral("OSP Psarskie"));
            QCOMPARE(ctx.unit().adres, QStringLiteral("ul. Leśna 2"));
            QCOMPARE(ctx.unit().kod, QStringLiteral("62-045"));
            QCOMPARE(ctx.unit().miasto, QStringLiteral("Psarskie"));
            QCOMPARE(ctx.unit().NIP, QStringLiteral("555-444-33-34"));
            QCOMPARE(ctx.unit().mail, QStringLiteral("osp@psarskie.pl"));
            QCOMPARE(ctx.unit().Wojewodztwo, QStringLiteral("WIELKOPOLSKIE"));
            QVERIFY(ctx.czy_dane_jednostki);
            // The archive rows were inserted with 2024 first; the list must be in rising order.
            QCOMPARE(ctx.Lista_lat(), QStringList({"2023", "2024"}));
            QCOMPARE(cleared, unitClearers);
            QCOMPARE(main->et_rok()->text(), QStringLiteral("Rok: 2026"));

            // A unit with no NIP and no address of its own: the account's address, not the last unit's.
            cleared.clear();
            w->show();
            QVERIFY(choose(w.get(), QStringLiteral("1112223332")));
            QCOMPARE(ctx.NIP_ID(), QStringLiteral("1112223332"));
            QCOMPARE(main->Panel_Head()->text(), QStringLiteral("     OSP Bośki"));
            QCOMPARE(ctx.unit().nazwa, QStringLiteral("OSP Bośki"));
            QCOMPARE(ctx.unit().miasto, QStringLiteral("Pniewy"));
            // The unit's NIP is NULL and must come out empty, since keeping the last unit's number
            // would put it on this unit's printouts.
            QCOMPARE(ctx.unit().NIP, QString());
            QCOMPARE(ctx.unit().mail, QStringLiteral("gmina@psary.pl"));
            QCOMPARE(ctx.Lista_lat(), QStringList({"2022", "2024"}));
            QCOMPARE(cleared, unitClearers);

            // Same name as the active unit, another NIP_ID: a unit of its own.
            w->show();
            // The other unit of this name is made active first, so the next choice goes from one
            // "OSP Psarskie" to the other and must not be taken for the same unit.
            QVERIFY(choose(w.get(), QStringLiteral("5554443334")));
            w->show();
            QVERIFY(choose(w.get(), QStringLiteral("1234563218")));
            QVERIFY(messages.isEmpty());
            QCOMPARE(ctx.NIP_ID(), QStringLiteral("1234563218"));
            QCOMPARE(ctx.unit().miasto, QStringLiteral("Pniewy"));
            // This unit's e-mail is an empty string and the earlier one's was NULL; both give way
            // to the account's address.
            QCOMPARE(ctx.unit().mail, QStringLiteral("gmina@psary.pl"));
            QCOMPARE(ctx.Lista_lat(), QStringList());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void choosingTheActiveUnitAgainOnlySaysSo()
    {
        test::MessageRecorder messages;
        try {
            fillAccounts();
            Env env;
            env.ctx.HEAD_ID = QStringLiteral("1");
            std::unique_ptr<core::TF_Jednostki_OSP> w(loaded(env.ctx));
            QTRY_COMPARE(w->Lista()->topLevelItemCount(), 3);
            QVERIFY(choose(w.get(), QStringLiteral("5554443334")));
            // Counting starts after the first choice, which clears the lists rightfully; only the
            // second one must not.
            int clears = 0;
            for (const QString& name : unitClearers)
                core::registry().offer<void(core::MainContext&)>(name, [&clears](core::MainContext&) { ++clears; });
            QSignalSpy unitChanged(&env.ctx, &core::MainContext::activeUnitChanged);
            // No archive row has this year, so reading the years again would drop it. Finding it
            // at the end proves that the list was left alone.
            env.ctx.addToLista(core::Lista::lat, QStringLiteral("2026"));

            w->show();
            QVERIFY(choose(w.get(), QStringLiteral("5554443334")));
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Komunikat..."));
            QCOMPARE(messages.last().text, QStringLiteral("Jesteś już zalogowany do Jednostki: OSP Psarskie"));
            QCOMPARE(messages.last().icon, QMessageBox::Information);
            QVERIFY(w->isVisible());
            QCOMPARE(clears, 0);
            QCOMPARE(unitChanged.count(), 0);
            QCOMPARE(env.ctx.Lista_lat(), QStringList({"2023", "2024", "2026"}));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aFailedReadLeavesTheOldUnitActive()
    {
        test::MessageRecorder messages;
        try {
            fillAccounts();
            test::ProgramFolder folder;
            Window main;
            core::MainContext& ctx = main.ctx();
            ctx.openLocal();
            ctx.openShared();
            ctx.HEAD_ID = QStringLiteral("1");
            std::unique_ptr<core::TF_Jednostki_OSP> w(loaded(ctx, main.get()));
            QTRY_COMPARE(w->Lista()->topLevelItemCount(), 3);
            QVERIFY(choose(w.get(), QStringLiteral("5554443334")));
            int clears = 0;
            for (const QString& name : unitClearers)
                core::registry().offer<void(core::MainContext&)>(name, [&clears](core::MainContext&) { ++clears; });

            // The unit's row reads, its years do not.
            run(QStringLiteral("RENAME TABLE Archiwa TO Archiwa_gone"));
            // Renaming the table back is tied to the scope, so a failed check cannot leave later
            // tests without it.
            const auto restore = qScopeGuard([] { run(QStringLiteral("RENAME TABLE Archiwa_gone TO Archiwa")); });
            w->show();
            QVERIFY(choose(w.get(), QStringLiteral("1112223332")));
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().icon, QMessageBox::Critical);
            // The box passes on the server's text, which names the table that could not be read.
            QVERIFY(messages.last().text.contains(QStringLiteral("Archiwa")));
            QVERIFY(w->isVisible());
            // The unit's row was read before the years failed, so all data has to be collected
            // before any of it becomes active. Number, name, e-mail and years all still belong to
            // the old unit, and no list was cleared.
            QCOMPARE(ctx.NIP_ID(), QStringLiteral("5554443334"));
            QCOMPARE(main->Panel_Head()->text(), QStringLiteral("     OSP Psarskie"));
            QCOMPARE(ctx.unit().nazwa, QStringLiteral("OSP Psarskie"));
            QCOMPARE(ctx.unit().mail, QStringLiteral("osp@psarskie.pl"));
            QCOMPARE(ctx.unit().NIP, QStringLiteral("555-444-33-34"));
            QCOMPARE(ctx.Lista_lat(), QStringList({"2023", "2024"}));
            QCOMPARE(clears, 0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The loaded name decides whether leaving without a unit needs a question. A name of one space
    // counts as nothing loaded. The answer 0 in the first row is not used, as no question comes up
    // there.
    void cancelWithoutAUnitAsks_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("account loaded: closes") << "Gmina Psary" << 0 << false << true;
        QTest::newRow("nothing loaded, yes") << "" << int(QMessageBox::Yes) << true << true;
        QTest::newRow("nothing loaded, no") << " " << int(QMessageBox::No) << true << false;
    }
    void cancelWithoutAUnitAsks()
    {
        QFETCH(QString, nazwa);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        test::MessageRecorder messages;
        try {
            test::ProgramFolder folder;
            core::MainContext ctx;
            core::UnitData data;
            data.nazwa = nazwa;
            ctx.setUnitData(data);
            std::unique_ptr<core::TF_Jednostki_OSP> w(loaded(ctx));
            if (asked)
                messages.answerNext(answer);
            click(w.get(), "Anuluj");
            QCOMPARE(messages.messages().size(), asked ? 1 : 0);
            if (asked) {
                QCOMPARE(messages.last().title, QStringLiteral("Wyłącznie..."));
                QCOMPARE(messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
            }
            // Answering No keeps the window, and neither answer makes a unit active.
            QCOMPARE(w->isVisible(), !closed);
            QVERIFY(!ctx.hasActiveUnit());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theUnitQueriesUseTheirIndexes()
    {
        try {
            fillAccounts();
            // Enough rows for an index to pay: 200 units over the heads 100 to 149, four for each
            // head, with two years for each unit. The number is padded to ten characters, so 7
            // gives 9000000007.
            for (int i = 0; i < 200; ++i) {
                const QString nip = QStringLiteral("90000%1").arg(i, 5, 10, QLatin1Char('0'));
                run(QStringLiteral("INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID, Nazwa) VALUES (:n, :h, :nazwa)"),
                    {{QStringLiteral(":n"), nip}, {QStringLiteral(":h"), 100 + i % 50}, {QStringLiteral(":nazwa"), nip}});
                run(QStringLiteral("INSERT INTO Archiwa (Rok, NIP_ID) VALUES ('2024', :n), ('2025', :n)"),
                    {{QStringLiteral(":n"), nip}});
            }
            // The server chooses its plan from table statistics, which have to be renewed after so
            // many inserts for the result to be stable.
            run(QStringLiteral("ANALYZE TABLE Jednostka_OSP, Archiwa"));
            // The whole plan of each statement the unit list and the unit choice run.
            QCOMPARE(test::explainKeys(admin(), core::statements::unitsOfHead(), {{QStringLiteral(":HEAD_ID"), QStringLiteral("1")}}),
                     QStringList{QStringLiteral("ix_jednostka_osp_head")});
            QCOMPARE(test::explainKeys(admin(), core::statements::unit(), {{QStringLiteral(":NIP_ID"), QStringLiteral("5554443334")}}),
                     QStringList{QStringLiteral("PRIMARY")});
            QCOMPARE(test::explainKeys(admin(), core::statements::archiveYears(),
                                       {{QStringLiteral(":nip"), QStringLiteral("5554443334")}}),
                     QStringList{QStringLiteral("ix_archiwa_nip_rok")});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // ---- The maker's message ----

    void theMakersMessageOnce()
    {
        test::MessageRecorder messages;
        test::ModalDriver modal;
        try {
            fillAccounts();
            test::ProgramFolder folder;
            // Written in Windows-1250 with CR LF line ends, so that the memo checked below also
            // proves the decoding and the line breaks.
            folder.writeFile(QStringLiteral("Message.dat"),
                             text::toWindows1250(QStringLiteral("Nowa wersja Ardeno.\r\nZapraszamy na szkolenie!")));
            Window main;
            // Makes the windows the main window opens by their global pointers, which is checked
            // on the next line before anything uses them.
            core::registry().createWindows(main.ctx(), main.get());
            QVERIFY(F_Jednostki_OSP);
            main.ctx().openLocal();
            main.ctx().openShared();
            main.ctx().HEAD_ID = QStringLiteral("1");
            QString memo;
            modal.expect(QStringLiteral("TF_Jednostki_OSP"), [&](QDialog* d) {
                auto* list = d->findChild<QTreeWidget*>(QStringLiteral("Lista"));
                QTRY_COMPARE(list->topLevelItemCount(), 3);
                // The timer for the message already runs while the unit choice is open, yet the
                // message is expected only as the second window.
                QVERIFY(main->Timer_Message()->isActive());
                click(d, "Anuluj"); // the question answered yes
            });
            modal.expect(QStringLiteral("TF_Message"), [&](QDialog* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Informacja..."));
                memo = d->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
                // Esc must not dismiss the message, and while it is on screen the file is still
                // there; only the button may end both.
                QTest::keyClick(d, Qt::Key_Escape);
                QVERIFY(d->isVisible());
                QVERIFY(QFile::exists(folder.file(QStringLiteral("Message.dat"))));
                click(d, "OK");
            });
            main->findChild<QPushButton*>(QStringLiteral("zmien_jednostke"))->click();
            // The message window comes from a timer, so the test waits in the event loop until
            // both expectations have been used.
            QTRY_VERIFY(modal.allUsed());
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QCOMPARE(memo, QStringLiteral("Nowa wersja Ardeno.\nZapraszamy na szkolenie!"));
            QVERIFY(!QFile::exists(folder.file(QStringLiteral("Message.dat"))));
            QVERIFY(!main->Timer_Message()->isActive());

            // The file is gone, so nothing shows again.
            main->Timer_MessageTimer();
            // The list holds the windows in the order they came up; a second "TF_Message" would
            // show that the message was repeated.
            QCOMPARE(modal.shown(), QStringList({"TF_Jednostki_OSP", "TF_Message"}));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void withoutTheFileNoMessage()
    {
        test::MessageRecorder messages;
        test::ModalDriver modal;
        try {
            fillAccounts();
            test::ProgramFolder folder;
            Window main;
            core::registry().createWindows(main.ctx(), main.get());
            main.ctx().openLocal();
            main.ctx().openShared();
            main.ctx().HEAD_ID = QStringLiteral("1");
            modal.expect(QStringLiteral("TF_Jednostki_OSP"), [&](QDialog* d) {
                auto* list = d->findChild<QTreeWidget*>(QStringLiteral("Lista"));
                QTRY_COMPARE(list->topLevelItemCount(), 3);
                click(d, "Anuluj");
            });
            main->openWindow(QStringLiteral("zmien_jednostkeClick"));
            // Without the file the timer is not even started. The handler is then called directly,
            // to show that it also does nothing by itself.
            QVERIFY(!main->Timer_Message()->isActive());
            main->Timer_MessageTimer();
            // Gives the event loop a moment, so that a window opened with a delay would still be
            // recorded before the comparison.
            QTest::qWait(50);
            QCOMPARE(modal.shown(), QStringList({"TF_Jednostki_OSP"}));
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theMessageText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The same word in two encodings. The second row's bytes do not form valid UTF-8, which is
        // how a reader can tell that they need the Windows-1250 table.
        QTest::newRow("UTF-8") << QByteArray("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87") << QStringLiteral("Zażółć");
        QTest::newRow("Windows-1250") << QByteArray("Za\xbf\xf3\xb3\xe6") << QStringLiteral("Zażółć");
    }
    void theMessageText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(core::tekstKomunikatu(bytes), text);
    }

    // ---- The folder picker ----

    void theFolderPicker_data()
    {
        // With the flag "NET" only a network share is accepted, recognised by two leading
        // backslashes; without the flag an ordinary folder passes. An empty expected text means
        // that nothing is wrong.
        QTest::addColumn<QString>("flaga");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing chosen") << "NET" << "" << "Nie wybrano żadnego katalogu do magazynowania zdjęć";
        QTest::newRow("not a share") << "NET" << "/home/zdjecia" << "Wybrany objekt nie jest katalogiem sieciowym";
        QTest::newRow("a share") << "NET" << "\\\\serwer\\zdjecia" << "";
        QTest::newRow("any folder will do") << "" << "/home/zdjecia" << "";
    }
    void theFolderPicker()
    {
        QFETCH(QString, flaga);
        QFETCH(QString, path);
        QFETCH(QString, text);
        // The rule is checked first on its own and then through the window, so a failure shows
        // whether the rule or its display is at fault.
        QCOMPARE(core::sprawdzKatalogSieciowy(path, flaga), text);
        test::MessageRecorder messages;
        core::TF_foldery w;
        // Set before the window is shown, since the visibility of the check button follows from
        // it.
        w.flaga = flaga;
        w.show();
        QCOMPARE(child<QToolButton>(&w, "sprawdz")->isVisible(), flaga == QLatin1String("NET"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Wybierz katalog..."));
        QVERIFY(child<QToolButton>(&w, "sprawdz")->toolTip().startsWith(
            QStringLiteral("Sprawdza: Czy udostępniony katalog sieciowy istnieje\r\n")));
        edit(&w, "katalog")->setText(path);
        // The handler is called directly because the button is hidden without the flag, and the
        // rule has to hold in that case too.
        w.sprawdzClick();
        QCOMPARE(messages.messages().size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty())
            QCOMPARE(messages.last().title, QStringLiteral("Wybierz katalog..."));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

// The application object has to exist before any widget is made, so it comes first. The returned
// number of failed tests becomes the exit code, and 0 means that all passed. The include below
// brings in the meta-object code needed for a Q_OBJECT class defined in a .cpp file.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TstAccount t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_account.moc"
