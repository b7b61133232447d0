// The settings: the colour text, the row read at start, and the window's checks, save and password
// page against the local file and the scratch database.
#include "fixture.h"
#include "main/core/Frm_Ustawienia.h"
#include "main/core/Unit1.h"
#include "main/core/kolory.h"
#include "main/core/logowanie.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/auth/password.h"
#include "platform/sql/local.h"
#include "tests.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorn;

namespace {

// Names the control in the log before returning null. Callers use the result without a check, so
// after a crash the warning is the clue to which control was not found.
template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// A stand-in for the main window: just the desktop's reminder header and panel.
struct Desktop
{
    // The object names are what the code under test can find these widgets by. The header starts
    // with a text of its own, so a test can tell whether it was rewritten or left alone.
    Desktop()
    {
        auto* layout = new QVBoxLayout(&window);
        header = new QLabel(QStringLiteral("Przypomnień: 3"), &window);
        header->setObjectName(QStringLiteral("Panel_przyp_nag"));
        panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("Panel_przypomnienia"));
        button = new QToolButton(panel);
        button->setObjectName(QStringLiteral("close_przypom"));
        button->setText(QStringLiteral("\\/"));
        layout->addWidget(header);
        layout->addWidget(panel);
    }
    // Owns the three widgets below through Qt's parent chain, so the plain pointers are not
    // deleted here. The window is never shown; tests read texts and the maximum height instead of
    // visibility.
    QWidget window;
    QLabel* header;
    QWidget* panel;
    QToolButton* button;
};

// The settings window shown without a modal loop, so the test drives it in turn.
struct Window
{
    // Showing the window fills its fields from the settings copies in the context, so a test has
    // to prepare the context before it creates this object. Fields changed afterwards are the
    // test's own input.
    explicit Window(core::MainContext& ctx, QWidget* owner = nullptr) : w(ctx, owner)
    {
        w.show();
    }
    ~Window() { w.hide(); }
    template <class T> T* c(const char* name) { return child<T>(&w, name); }
    // Replaces the whole content of the field, so an empty string clears it.
    void type(const char* field, const QString& text) { c<QLineEdit>(field)->setText(text); }
    void save() { c<QPushButton>("Zapisz")->click(); }
    core::TF_Ustawienia w;
};

} // namespace

// Covers the two directions between a colour and its text. The numeric text holds blue, green and
// red from the high byte to the low one, the reverse of the usual RGB order, and a colour that has
// a name is written by that name.
class TstKolory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheToolkitsText_data()
    {
        // The expected system colour is taken from the running palette, because it depends on the
        // desktop's theme and no fixed value would hold everywhere.
        const QColor window = QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("name") << "clRed" << QColor(255, 0, 0);
        QTest::newRow("name in another case") << "CLNAVY" << QColor(0, 0, 128);
        QTest::newRow("extended name") << "clMoneyGreen" << QColor(192, 220, 192);
        QTest::newRow("alias") << "clLtGray" << QColor(192, 192, 192);
        QTest::newRow("default of a missing row") << "$00F0F0F0" << QColor(240, 240, 240);
        // Three different bytes show the order: 56 is blue, 34 green and 12 red. A grey such as
        // F0F0F0 would pass with the bytes swapped.
        QTest::newRow("blue-green-red order") << "$00563412" << QColor(0x12, 0x34, 0x56);
        QTest::newRow("pure blue") << "$00FF0000" << QColor(0, 0, 255);
        // Digits left out are the high ones, so FF falls into the lowest byte, which is red. The
        // decimal row below is the same number.
        QTest::newRow("fewer digits") << "$FF" << QColor(255, 0, 0);
        QTest::newRow("lower-case hex") << "$00abcdef" << QColor(0xef, 0xcd, 0xab);
        QTest::newRow("decimal") << "255" << QColor(255, 0, 0);
        QTest::newRow("system colour by name") << "clWindow" << window;
        // The same number in two notations: $FF000005 is 4278190085 unsigned, and less 4294967296
        // it gives the -16777211 of the next row.
        QTest::newRow("system colour by number") << "$FF000005" << window;
        QTest::newRow("system colour signed") << "-16777211" << window;
        QTest::newRow("blanks around") << " clWhite " << QColor(255, 255, 255);
        // From here on the text gives no colour, and the expected result is an invalid QColor.
        // Black would be wrong, since it is a colour one can choose.
        QTest::newRow("empty") << "" << QColor();
        QTest::newRow("colouring off") << "clNone" << QColor();
        QTest::newRow("clNone by number") << "$1FFFFFFF" << QColor();
        QTest::newRow("not hex") << "$00GG0000" << QColor();
        // Nine hex digits are refused by length, although the value would be just 255.
        QTest::newRow("too long") << "$0000000FF" << QColor();
        QTest::newRow("a word") << "czerwony" << QColor();
        QTest::newRow("unknown system index") << "$FF000099" << QColor();
    }
    void readsTheToolkitsText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(core::colorFromText(text), colour);
    }

    void writesTheToolkitsText_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("named") << QColor(255, 0, 0) << "clRed";
        // Two names stand for this grey when reading, and writing has to settle on one of them.
        QTest::newRow("silver, not its alias") << QColor(192, 192, 192) << "clSilver";
        QTest::newRow("extended") << QColor(255, 251, 240) << "clCream";
        QTest::newRow("unnamed") << QColor(240, 240, 240) << "$00F0F0F0";
        QTest::newRow("byte order") << QColor(0x12, 0x34, 0x56) << "$00563412";
        // The bytes ab, cd, ef are turned round and written with capital digits, while reading
        // accepts small ones too.
        QTest::newRow("capitals") << QColor(0xab, 0xcd, 0xef) << "$00EFCDAB";
        QTest::newRow("alpha ignored") << QColor(226, 226, 226, 10) << "$00E2E2E2";
    }
    void writesTheToolkitsText()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        QCOMPARE(core::colorText(colour), text);
        // Reads the text back to show that the two functions agree. The expected colour is rebuilt
        // from its three channels, because the text has no place for the alpha value: QColor(226,
        // 226, 226, 10) comes back opaque.
        QCOMPARE(core::colorFromText(text), QColor(colour.red(), colour.green(), colour.blue()));
    }
};

// Tests the settings at their three places: the local row, the copies in the context and the
// controls of the window. The tests check more than one of them after an action, since a save that
// reaches one and not the others is the mistake to catch. Those that use a fixture::Setup create
// their own, so no settings carry over between them.
class TstUstawienia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so a handler that one test offers is not there for
    // the next.
    void init()
    {
        core::registry().clear();
        core::register_core();
    }
    // Some handlers refer to local variables of the test that offered them; they are removed
    // before another test could call them.
    void cleanup() { core::registry().clear(); }

    void theRowReadAtStart_data()
    {
        // The insert texts name no columns, so their 14 values follow the order of the table's
        // columns. A column added to or moved in that table means changing the rows here.
        QTest::addColumn<QString>("insert");
        QTest::addColumn<int>("colouring");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("reminders");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("updates");
        QTest::addColumn<int>("banner");
        QTest::addColumn<QString>("haslo");
        // With no row the colouring value is 0xF0F0F0, neither 0 nor 1, so code that reads the
        // copy cannot count on those two alone. The port falls back to 587.
        QTest::newRow("no row") << QString() << 0xF0F0F0 << QColor(240, 240, 240) << 0 << 0 << 587 << 1 << 0 << "";
        QTest::newRow("a row of ours")
            << "(1, -1, 'clSkyBlue', 'stare', -1, 14, 2525, 'a@b.pl', 'u', 'p', 'h', 0, 1, 0)" << 1
            << QColor(166, 202, 240) << -1 << 14 << 2525 << 1 << 0 << "stare";
        // Yes may be stored as -1 or as 1. Both give 1 for the colouring and -1 for the reminders,
        // so the copies do not depend on which form the row used.
        QTest::newRow("yes written as 1") << "(1, 1, '$00FF0000', '', 1, 7, 25, '', '', '', '', 1, 0, 1)" << 1
                                          << QColor(0, 0, 255) << -1 << 7 << 25 << 0 << 1 << "";
        // The colour text "0" that belongs to switched-off colouring leaves red in the copy, and a
        // NULL port becomes 587.
        QTest::newRow("colouring off") << "(1, 0, '0', NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, 1, 0)" << 0
                                       << QColor(Qt::red) << 0 << 0 << 587 << 1 << 0 << "";
        // NULL in the last place is expected to give the same pair, 0 for updates and 1 for the
        // banner, as the row above that has a 1 there.
        QTest::newRow("no banner column value") << "(1, -1, 'clRed', '', 0, 0, 587, '', '', '', '', 1, 1, NULL)" << 1
                                                << QColor(255, 0, 0) << 0 << 0 << 587 << 0 << 1 << "";
        // Values that stopped the older start: the default colour, reminders off.
        QTest::newRow("a colour that is none") << "(1, -1, 'zielony', '', NULL, NULL, 587, '', '', '', '', 1, 1, 0)"
                                               << 1 << QColor(240, 240, 240) << 0 << 0 << 587 << 1 << 0 << "";
    }
    // Calls the reader through the registry, under its name and with its exact signature, and so
    // checks the registration as well. The row is inserted before the call because the copies are
    // filled by this one read.
    void theRowReadAtStart()
    {
        QFETCH(QString, insert);
        fixture::Setup s;
        Desktop desktop;
        try {
            if (!insert.isEmpty())
                sql::execute(s.ctx.Polacz(), QStringLiteral("INSERT INTO Ustawienia VALUES ") + insert);
            QVERIFY(core::registry().call<void(core::MainContext&, QWidget*)>(QStringLiteral("Odczyt_Ustawien"), s.ctx,
                                                                               &desktop.window));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        const core::Ustawienia& u = s.ctx.ust();
        // Whether a row was found is kept apart from the values, since the defaults alone would
        // not show it.
        QCOMPARE(u.Ust_jest_wiersz, !insert.isEmpty());
        QTEST(u.Ust_czy_kolorowac_liste, "colouring");
        QTEST(u.Ust_kolor_listy, "colour");
        QTEST(u.Ust_Przypomnienia, "reminders");
        QTEST(u.Ust_Ile_dni, "days");
        QTEST(u.Ust_Port_SMTP, "port");
        QTEST(u.Ust_sprawdzaj_aktualizacje, "updates");
        QTEST(u.Ust_Wyswietlaj_reklamy, "banner");
        // The read also puts the row's password into the context. Tests that need another one
        // there set it again after reading.
        QTEST(s.ctx.haslo, "haslo");
        // With reminders off the read rewrites the header and folds the panel to a height of 19.
        // Switching them off by a save folds it to 17, as remindersOffStoreZeroAndZero() checks.
        // With reminders on the header keeps its old text.
        if (u.Ust_Przypomnienia == 0) {
            QCOMPARE(desktop.header->text(), QStringLiteral("Brak ustawionych przypomnień!"));
            QCOMPARE(desktop.panel->maximumHeight(), 19);
            QCOMPARE(desktop.button->text(), QStringLiteral("/\\"));
            QCOMPARE(desktop.button->toolTip(), QStringLiteral("Pokaż przypomnienia"));
        } else {
            QCOMPARE(desktop.header->text(), QStringLiteral("Przypomnień: 3"));
        }
    }

    // Follows two saves in a row. The first finds no row and has to insert the one with id 1, the
    // second has to update it, and after both the count is 1.
    void theFirstSaveInsertsRowOneTheNextUpdatesIt()
    {
        fixture::Setup s;
        test::MessageRecorder messages;
        // Created before the window, so it counts a signal from opening the window as well; the
        // check after the first save wants exactly one.
        QSignalSpy changed(&s.ctx, &core::MainContext::settingsChanged);
        {
            Window w(s.ctx);
            // The values of a window opened without a stored row. The port and both boxes are
            // saved further down without being touched, which shows that defaults reach the row.
            QCOMPARE(w.c<QLineEdit>("port")->text(), QStringLiteral("587"));
            QVERIFY(w.c<QCheckBox>("ch_koloruj")->isChecked());
            QVERIFY(w.c<QCheckBox>("ch_aktualizacje")->isChecked());
            QCOMPARE(w.c<QComboBox>("cmb_dni")->currentIndex(), 2);
            // A mail address makes the user, password and server fields compulsory, so all four
            // are filled.
            w.type("mail", QStringLiteral("osp@zolkiewka.pl"));
            w.type("user_name", QStringLiteral("osp"));
            w.type("host", QStringLiteral("smtp.zolkiewka.pl"));
            w.type("Password", QStringLiteral("smtp-tajne"));
            w.save();
            QVERIFY(!w.w.isVisible());
        }
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Uwaga..."));
        QCOMPARE(messages.last().text, QStringLiteral("Uwaga! Niektóre ustawienia wymagają ponownego uruchomienia Ardeno"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);
        try {
            QCOMPARE(s.localRows(), 1);
            QCOMPARE(s.local(QStringLiteral("id")).toInt(), 1);
            QCOMPARE(s.local(QStringLiteral("e_mail")).toString(), QStringLiteral("osp@zolkiewka.pl"));
            QCOMPARE(s.local(QStringLiteral("kolor_listy")).toString(), QStringLiteral("$00F0F0F0"));
            // The row is read through yesNo(), which gives -1 for yes, while the copy in the
            // context holds 1. The two must not be compared with each other directly.
            QCOMPARE(sql::yesNo(s.local(QStringLiteral("czy_kolorowac_liste"))), -1);
            QCOMPARE(s.local(QStringLiteral("Port_SMTP")).toInt(), 587);
            QCOMPARE(s.local(QStringLiteral("sprawdzaj_aktualizacje")).toInt(), 1);
            // A missing row shows the banner option checked, so it is stored as 0.
            QCOMPARE(s.local(QStringLiteral("Wyswietlaj_reklamy")).toInt(), 0);
            // Saving settings does not put a password into the new row.
            QCOMPARE(s.local(QStringLiteral("haslo")).toString(), QString());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // The copies have to follow the save without another read. The row flag matters most,
        // because the next save must know that there is a row to update.
        QVERIFY(s.ctx.ust().Ust_jest_wiersz);
        QCOMPARE(s.ctx.ust().Ust_czy_kolorowac_liste, 1);
        QCOMPARE(s.ctx.ust().Ust_Host, QStringLiteral("smtp.zolkiewka.pl"));
        QCOMPARE(changed.size(), 1);

        {
            Window w(s.ctx);
            // Refilled from the copies.
            QCOMPARE(w.c<QLineEdit>("host")->text(), QStringLiteral("smtp.zolkiewka.pl"));
            w.type("port", QStringLiteral("465"));
            // Changes two fields and leaves the rest, so the mail address checked below can only
            // be there if the second save kept it.
            w.c<QCheckBox>("ch_slowniki")->setChecked(false);
            w.save();
        }
        try {
            QCOMPARE(s.localRows(), 1);
            QCOMPARE(s.local(QStringLiteral("Port_SMTP")).toInt(), 465);
            QCOMPARE(s.local(QStringLiteral("Laduj_slowniki")).toInt(), 0);
            QCOMPARE(s.local(QStringLiteral("e_mail")).toString(), QStringLiteral("osp@zolkiewka.pl"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QCOMPARE(s.ctx.ust().Ust_Port_SMTP, 465);
        QCOMPARE(s.ctx.ust().Ust_Laduj_slowniki, 0);
    }

    // Covers text, an empty field, a fraction with a comma and a number above 65535, the highest
    // port. The two answers are spread over the rows.
    void aBadPortAsksFor587_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("answer");
        QTest::newRow("letters, yes") << "smtp" << int(QMessageBox::Yes);
        QTest::newRow("empty, yes") << "" << int(QMessageBox::Yes);
        QTest::newRow("fraction, no") << "58,7" << int(QMessageBox::No);
        QTest::newRow("out of range, no") << "70000" << int(QMessageBox::No);
    }
    void aBadPortAsksFor587()
    {
        QFETCH(QString, port);
        QFETCH(int, answer);
        fixture::Setup s;
        test::MessageRecorder messages;
        Window w(s.ctx);
        w.type("port", port);
        // Queued before the save, since the question is asked and answered inside the click.
        messages.answerNext(answer);
        w.save();
        QCOMPARE(messages.messages().size(), 1);
        const ui::Message m = messages.last();
        QCOMPARE(m.title, QStringLiteral("Brak portu"));
        QCOMPARE(m.text, QStringLiteral("W polu Port poczty wychodzącej SMTP wpisz poprawny Nr portu (liczba całkowita)\r\n"
                                        "Domyślny port SMTP to 587 czy mam wstawić ten port?"));
        QCOMPARE(m.icon, QMessageBox::Warning);
        QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
        // Yes puts 587 into the field but does not save: the window stays open and no row exists
        // yet. No leaves the typed text as it was, and the focus goes back to the field.
        QCOMPARE(w.c<QLineEdit>("port")->text(), answer == QMessageBox::Yes ? QStringLiteral("587") : port);
        if (answer == QMessageBox::No)
            QCOMPARE(w.w.focusWidget(), static_cast<QWidget*>(w.c<QLineEdit>("port")));
        QVERIFY(w.w.isVisible());
        QCOMPARE(s.localRows(), 0);
        QVERIFY(!s.ctx.ust().Ust_jest_wiersz);

        // With the offered port the next save goes through.
        if (answer == QMessageBox::Yes) {
            // The second save uses the offered port and raises no question, so the row appears
            // now.
            w.save();
            QCOMPARE(s.localRows(), 1);
            QCOMPARE(s.ctx.ust().Ust_Port_SMTP, 587);
        }
    }

    // Switches reminders on and off again over two windows. Switching on must start a search once;
    // switching off must store 0 for the days too and fold the desktop panel without a search.
    void remindersOffStoreZeroAndZero()
    {
        fixture::Setup s;
        test::MessageRecorder messages;
        Desktop desktop;
        int searches = 0;
        // Takes the place of the real search for this test and counts its calls. A failed QCOMPARE
        // in the lambda returns from the lambda alone and skips the increment, so the count below
        // fails as well.
        core::registry().offer<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), [&](core::MainContext& c) {
            // The search sees the copies already changed.
            QCOMPARE(c.ust().Ust_Ile_dni, 7);
            ++searches;
        });
        {
            Window w(s.ctx, &desktop.window);
            // Ticking the box brings out the list of days. Its item 4 means 7 days, the number
            // that the row holds after the save.
            w.c<QCheckBox>("ch_przypom")->setChecked(true);
            QVERIFY(w.c<QComboBox>("cmb_dni")->isVisibleTo(&w.w));
            w.c<QComboBox>("cmb_dni")->setCurrentIndex(4);
            w.save();
        }
        QCOMPARE(searches, 1);
        QCOMPARE(sql::yesNo(s.local(QStringLiteral("Przypomnienia"))), -1);
        QCOMPARE(s.local(QStringLiteral("ile_dni")).toInt(), 7);
        QCOMPARE(s.ctx.ust().Ust_Przypomnienia, -1);
        {
            // Shown again as its item.
            Window w(s.ctx, &desktop.window);
            QVERIFY(w.c<QCheckBox>("ch_przypom")->isChecked());
            // The stored 7 has to be turned back into item 4; showing the number itself as an
            // index would pick another item.
            QCOMPARE(w.c<QComboBox>("cmb_dni")->currentIndex(), 4);
            w.c<QCheckBox>("ch_przypom")->setChecked(false);
            QVERIFY(!w.c<QComboBox>("cmb_dni")->isVisibleTo(&w.w));
            w.save();
        }
        // Still 1, so the save that switched reminders off did not search.
        QCOMPARE(searches, 1);
        QCOMPARE(s.local(QStringLiteral("Przypomnienia")).toInt(), 0);
        // The list still stood at 7 days when the box was cleared, so the 0 comes from the save
        // and not from the choice in the list.
        QCOMPARE(s.local(QStringLiteral("ile_dni")).toInt(), 0);
        QCOMPARE(s.ctx.ust().Ust_Przypomnienia, 0);
        QCOMPARE(s.ctx.ust().Ust_Ile_dni, 0);
        QCOMPARE(desktop.header->text(), QStringLiteral("Brak ustawionych przypomnień!"));
        QCOMPARE(desktop.panel->maximumHeight(), 17);
        QCOMPARE(desktop.button->text(), QStringLiteral("/\\"));
        QCOMPARE(desktop.button->toolTip(), QStringLiteral("Pokaż przypomnienia"));
    }

    // In the first two rows the other fields are filled, so the address alone is at fault and
    // nothing turns red. In the last two the address is good and blanks count as empty, so " " and
    // "  " are refused like "".
    void badMailAndEmptyFieldsSaveNothing_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("red");
        const QString badMail = QStringLiteral("Wpisany adres e-mail jest błędny");
        const QString empty = QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste");
        QTest::newRow("no at") << "osp.zolkiewka.pl" << "u" << "p" << "h" << "Wpisz adres..." << badMail << QStringList();
        QTest::newRow("no dot") << "osp@zolkiewka" << "u" << "p" << "h" << "Wpisz adres..." << badMail << QStringList();
        QTest::newRow("all three empty") << "osp@zolkiewka.pl" << "" << " " << "" << "Wypełnij pola..." << empty
                                         << QStringList{"user_name", "Password", "host"};
        QTest::newRow("server empty") << "osp@zolkiewka.pl" << "u" << "p" << "  " << "Wypełnij pola..." << empty
                                      << QStringList{"host"};
    }
    void badMailAndEmptyFieldsSaveNothing()
    {
        QFETCH(QString, mail);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, host);
        QFETCH(QStringList, red);
        fixture::Setup s;
        test::MessageRecorder messages;
        // Taken before the window is used, so the comparison at the end shows that a refused save
        // left the copies alone.
        const core::Ustawienia before = s.ctx.ust();
        Window w(s.ctx);
        w.type("mail", mail);
        w.type("user_name", user);
        w.type("Password", password);
        w.type("host", host);
        w.save();
        QCOMPARE(messages.messages().size(), 1);
        QTEST(messages.last().title, "title");
        QTEST(messages.last().text, "text");
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        // Goes through all three fields and not just the listed ones, so a field painted red
        // without cause fails too.
        for (const char* name : {"user_name", "Password", "host"}) {
            const bool painted = w.c<QLineEdit>(name)->palette().color(QPalette::Base) == QColor(Qt::red);
            QCOMPARE(painted, red.contains(QString::fromLatin1(name)));
        }
        QVERIFY(w.w.isVisible());
        QCOMPARE(s.localRows(), 0);
        QCOMPARE(s.ctx.ust().Ust_e_mail, before.Ust_e_mail);
        QVERIFY(!s.ctx.ust().Ust_jest_wiersz);
    }

    // An address made of blanks counts as none, and then user, password and server may stay empty.
    // The save goes through with the usual notice.
    void anEmptyMailSavesWithoutTheRest()
    {
        fixture::Setup s;
        test::MessageRecorder messages;
        Window w(s.ctx);
        w.type("mail", QStringLiteral("   "));
        w.save();
        QCOMPARE(messages.last().title, QStringLiteral("Uwaga..."));
        QCOMPARE(s.localRows(), 1);
    }

    void savingAColourKeepsThePassword()
    {
        // The account and the local row get different passwords, "konto" as plain text and a hash
        // of "lokalne", so a save that copied one over the other would be noticed.
        fixture::Setup s(QStringLiteral("konto"));
        test::MessageRecorder messages;
        test::ModalDriver modal;
        const QString stored = auth::hashPassword(QStringLiteral("lokalne"));
        try {
            sql::execute(s.ctx.Polacz(), QStringLiteral("INSERT INTO Ustawienia (id, czy_kolorowac_liste, kolor_listy, haslo, "
                                                        "Przypomnienia, ile_dni, Port_SMTP, Laduj_slowniki, "
                                                        "sprawdzaj_aktualizacje, Wyswietlaj_reklamy) "
                                                        "VALUES (1, 0, '0', :haslo, 0, 0, 587, 1, 0, 1)"),
                         {{QStringLiteral(":haslo"), stored}});
            core::Odczyt_Ustawien(s.ctx, nullptr);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QCOMPARE(s.ctx.ust().Ust_czy_kolorowac_liste, 0);
        // Reading the row has just put the local hash into the context. The account's value is put
        // back, so that the check after the save can tell the two apart.
        s.ctx.haslo = QStringLiteral("konto");
        {
            Window w(s.ctx);
            // The colour button is shown just while colouring is ticked.
            QVERIFY(!w.c<QPushButton>("zmien_kolor")->isVisibleTo(&w.w));
            w.c<QCheckBox>("ch_koloruj")->setChecked(true);
            QVERIFY(w.c<QPushButton>("zmien_kolor")->isVisibleTo(&w.w));
            // Has to be registered before the click, because the click opens the colour dialog and
            // does not return until it is closed.
            modal.expect(QStringLiteral("QColorDialog"), [](QDialog* d) {
                static_cast<QColorDialog*>(d)->setCurrentColor(QColor(0x12, 0x34, 0x56));
                d->accept();
            });
            w.c<QPushButton>("zmien_kolor")->click();
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            QCOMPARE(w.c<QLabel>("Panel_kolor")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
            w.save();
        }
        // Stored with blue first: red 12, green 34 and blue 56 become $00563412.
        QCOMPARE(s.local(QStringLiteral("kolor_listy")).toString(), QStringLiteral("$00563412"));
        QCOMPARE(sql::yesNo(s.local(QStringLiteral("czy_kolorowac_liste"))), -1);
        // All three places keep their password: the local row its hash, the account and the
        // context "konto".
        QCOMPARE(s.local(QStringLiteral("haslo")).toString(), stored);
        QCOMPARE(s.account(QStringLiteral("Haslo")).toString(), QStringLiteral("konto"));
        QCOMPARE(s.ctx.haslo, QStringLiteral("konto"));
        QCOMPARE(s.ctx.ust().Ust_kolor_listy, QColor(0x12, 0x34, 0x56));

        // Colouring off: "0" and every list unstriped at once.
        {
            Window w(s.ctx);
            QCOMPARE(w.c<QLabel>("Panel_kolor")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
            w.c<QCheckBox>("ch_koloruj")->setChecked(false);
            w.save();
        }
        QCOMPARE(s.local(QStringLiteral("kolor_listy")).toString(), QStringLiteral("0"));
        QCOMPARE(s.local(QStringLiteral("czy_kolorowac_liste")).toInt(), 0);
        QVERIFY(!s.ctx.listColouringOn());
        QCOMPARE(s.local(QStringLiteral("haslo")).toString(), stored);
    }

    // A save has to write the row first and change the copies after that. With the table gone the
    // write fails, and the context must go on showing what is really stored.
    void aFailedWriteLeavesTheCopies()
    {
        fixture::Setup s;
        test::MessageRecorder messages;
        Window w(s.ctx);
        try {
            // Dropped while the window is already open and filled, so the first thing to miss the
            // table is the save.
            sql::execute(s.ctx.Polacz(), QStringLiteral("DROP TABLE Ustawienia"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        w.type("port", QStringLiteral("2525"));
        w.save();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        // The window stays open with the typed values, the copies keep 587, and the cursor is
        // restored although the save was broken off.
        QVERIFY(w.w.isVisible());
        QCOMPARE(s.ctx.ust().Ust_Port_SMTP, 587);
        QVERIFY(!s.ctx.ust().Ust_jest_wiersz);
        QVERIFY(!QApplication::overrideCursor());
    }

    void thePasswordPagesMessages()
    {
        fixture::Setup s(QStringLiteral("konto"));
        test::MessageRecorder messages;
        Window w(s.ctx);
        // The stored password is never shown.
        QCOMPARE(w.c<QLineEdit>("has1")->text(), QString());
        QCOMPARE(w.c<QLineEdit>("has2")->text(), QString());
        // Opens the password page. Save and cancel of the whole window are disabled meanwhile, so
        // the page has to be left by its own buttons first.
        w.c<QPushButton>("ust_pas")->click();
        QCOMPARE(w.c<QStackedWidget>("PC1")->currentWidget()->objectName(), QStringLiteral("A_Pass"));
        QVERIFY(!w.c<QPushButton>("Zapisz")->isEnabled());
        QVERIFY(!w.c<QPushButton>("Anuluj")->isEnabled());
        QVERIFY(w.c<QLineEdit>("has1")->isEnabled());
        QCOMPARE(w.c<QLineEdit>("has1")->maxLength(), 25);

        // Blanks alone count as an empty password, and the message is the same as for an empty
        // field.
        w.type("has1", QStringLiteral("   "));
        w.c<QPushButton>("OK")->click();
        QCOMPARE(messages.last().title, QStringLiteral("Wpisz hasło..."));
        QCOMPARE(messages.last().text, QStringLiteral("Hasło nie może być puste"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);

        w.type("has1", QStringLiteral("Nowe-Hasło"));
        // Differs from the first field in letter case alone, which is enough to refuse it.
        w.type("has2", QStringLiteral("nowe-hasło"));
        w.c<QPushButton>("OK")->click();
        QCOMPARE(messages.last().title, QStringLiteral("Różne hasła..."));
        QCOMPARE(messages.last().text, QStringLiteral("Weryfikacja niepotwierdzona. Hasła różnią się od siebie"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        // One message for each of the two attempts. Both left the page open and neither wrote
        // anything: the account still has its old value and no local row was made.
        QCOMPARE(messages.messages().size(), 2);
        QCOMPARE(w.c<QStackedWidget>("PC1")->currentWidget()->objectName(), QStringLiteral("A_Pass"));
        QCOMPARE(s.account(QStringLiteral("Haslo")).toString(), QStringLiteral("konto"));
        QCOMPARE(s.localRows(), 0);

        // Going back returns to the first page, enables the save button again and clears what was
        // typed.
        w.c<QPushButton>("Cofnij")->click();
        QCOMPARE(w.c<QStackedWidget>("PC1")->currentWidget()->objectName(), QStringLiteral("A_Ustawienia"));
        QVERIFY(w.c<QPushButton>("Zapisz")->isEnabled());
        QCOMPARE(w.c<QLineEdit>("has1")->text(), QString());
    }

    // Setup without arguments gives an account with an empty password, and the context gets the
    // same empty value. The page then disables both fields, and OK can just answer that the
    // password is empty.
    void withoutAPasswordThePageCannotSetOne()
    {
        fixture::Setup s;
        test::MessageRecorder messages;
        Window w(s.ctx);
        w.c<QPushButton>("ust_pas")->click();
        QVERIFY(!w.c<QLineEdit>("has1")->isEnabled());
        QVERIFY(!w.c<QLineEdit>("has2")->isEnabled());
        w.c<QPushButton>("OK")->click();
        QCOMPARE(messages.last().text, QStringLiteral("Hasło nie może być puste"));
    }

    void aChangedPasswordIsTheOneTheNextLoginTakes()
    {
        fixture::Setup s(QStringLiteral("Stare-Hasło"));
        test::MessageRecorder messages;
        {
            Window w(s.ctx);
            w.c<QPushButton>("ust_pas")->click();
            w.type("has1", QStringLiteral("Nowe-Hasło"));
            w.type("has2", QStringLiteral("Nowe-Hasło"));
            // The page stores the password at once, without the window's own save. Success shows
            // no message; the sign of it is the return to the first page with the field cleared.
            w.c<QPushButton>("OK")->click();
            QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char(';'))));
            QCOMPARE(w.c<QStackedWidget>("PC1")->currentWidget()->objectName(), QStringLiteral("A_Ustawienia"));
            QVERIFY(w.c<QPushButton>("Zapisz")->isEnabled());
            QCOMPARE(w.c<QLineEdit>("has1")->text(), QString());
            // Leaving without a save keeps the new password: the page wrote it.
            w.c<QPushButton>("Anuluj")->click();
        }
        const QString account = s.account(QStringLiteral("Haslo")).toString();
        // On failure just the first 14 characters are printed, enough to see what kind of value it
        // is without putting the whole of it into the log.
        QVERIFY2(auth::isPasswordHash(account), qPrintable(account.left(14)));
        QVERIFY(!account.contains(QStringLiteral("Nowe")));
        // The account, the local row and the context hold one and the same hash, so each later
        // check has the same value to compare with, whichever of them it reads.
        QCOMPARE(s.local(QStringLiteral("haslo")).toString(), account);
        QCOMPARE(s.ctx.haslo, account);
        // The local table was empty before, so the page has made the row itself. The flag has to
        // say so, or the later save would try to insert a second row 1.
        QVERIFY(s.ctx.ust().Ust_jest_wiersz);

        try {
            // The new password is accepted and the old one refused, and so are two other
            // spellings. The one in capitals also turns ł into Ł, so case has to count beyond
            // ASCII.
            QVERIFY(core::checkLogin(s.ctx, QStringLiteral("Nowe-Hasło")).zgodne);
            QVERIFY(!core::checkLogin(s.ctx, QStringLiteral("Stare-Hasło")).zgodne);
            QVERIFY(!core::checkLogin(s.ctx, QStringLiteral("nowe-hasło")).zgodne);
            QVERIFY(!core::checkLogin(s.ctx, QStringLiteral("NOWE-HASŁO")).zgodne);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }

        // A later settings save keeps it.
        {
            Window w(s.ctx);
            // Changes something unrelated to the password and saves the row again; both stored
            // hashes have to come out unchanged.
            w.type("port", QStringLiteral("25"));
            w.save();
        }
        QCOMPARE(s.local(QStringLiteral("haslo")).toString(), account);
        QCOMPARE(s.account(QStringLiteral("Haslo")).toString(), account);
    }

    // Both rows work without a network: localhost is known to the machine itself, and names under
    // .invalid are reserved and never resolve.
    void theUpdateOptionProbesTheInternet_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("kept");
        QTest::newRow("resolves") << "localhost" << true;
        QTest::newRow("does not resolve") << "brak-sieci.invalid" << false;
    }
    void theUpdateOptionProbesTheInternet()
    {
        QFETCH(QString, host);
        QFETCH(bool, kept);
        fixture::Setup s;
        Installation inst = test::ScratchDatabase::instance().installation();
        // Written to the program folder before the window exists, so the probe started by the
        // click finds this host.
        inst.set(QStringLiteral("probe_host"), host);
        s.folder.writeInstallation(inst);
        core::Ustawienia u = s.ctx.ust();
        // The option starts switched off, so that the click below switches it on, which is the
        // change that starts the probe.
        u.Ust_sprawdzaj_aktualizacje = 0;
        s.ctx.setUstawienia(u);
        test::MessageRecorder messages;
        Window w(s.ctx);
        auto* box = w.c<QCheckBox>("ch_aktualizacje");
        QVERIFY(!box->isChecked());
        box->click();
        // The probe runs on after the click has returned. Saving is blocked until its answer is
        // known, since the tick may still be taken back.
        QVERIFY(!w.c<QPushButton>("Zapisz")->isEnabled());
        // The box is enabled again when the probe has ended, which makes it the signal to wait
        // for. A failed lookup may take a while, hence the long limit.
        QTRY_VERIFY_WITH_TIMEOUT(box->isEnabled(), 10000);
        QVERIFY(w.c<QPushButton>("Zapisz")->isEnabled());
        // A host that resolves keeps the tick and shows nothing; one that does not clears the tick
        // again and explains why in a single message.
        QCOMPARE(box->isChecked(), kept);
        QVERIFY(!QApplication::overrideCursor());
        if (kept) {
            QVERIFY(messages.isEmpty());
        } else {
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Brak Internetu..."));
            QCOMPARE(messages.last().text,
                     QStringLiteral("Nie możesz sprawdzać nowych aktualizacji. Nie masz połączenia z Internetem"));
            QCOMPARE(messages.last().icon, QMessageBox::Warning);
        }
        // Filling from the copies asks nothing.
        w.w.hide();
        // Showing the window again refills the boxes from the copies. Had that started a probe,
        // the box would be disabled during it, as it was after the click.
        w.w.show();
        QTest::qWait(50);
        QVERIFY(box->isEnabled());
    }

    // Calls the timer's slot by hand instead of waiting for it, so the colours can be read after
    // each tick. No events are processed between the calls, so the real timer does not add ticks
    // of its own.
    void openingAtTheRemindersGroupBlinksIt()
    {
        fixture::Setup s;
        core::TF_Ustawienia w(s.ctx, nullptr);
        auto* group = child<QGroupBox>(&w, "gr_przypom");
        auto* box = child<QCheckBox>(&w, "ch_przypom");
        w.licznik_migniec = 0;
        // Both fields are set before show(), because showing the window is what starts the
        // blinking for the chosen group.
        w.ktora_grupa = QStringLiteral("2");
        w.show();
        QVERIFY(w.Timer1()->isActive());
        QCOMPARE(w.Timer1()->interval(), 300);
        QList<QColor> seen;
        for (int tick = 0; tick < 7; ++tick) {
            w.Timer1Timer();
            seen << group->palette().color(QPalette::Window);
            if (tick == 0)
                QVERIFY(box->font().bold());
        }
        const QColor pink(255, 185, 185), white(255, 255, 255);
        // Ticks 1, 3 and 5 paint pink, 2, 4 and 6 white. The seventh leaves white, stops the timer
        // and takes the bold font off the box.
        QCOMPARE(seen, (QList<QColor>{pink, white, pink, white, pink, white, white}));
        QVERIFY(!w.Timer1()->isActive());
        QVERIFY(!box->font().bold());

        // A click on the box stops it at once; closing forgets the group.
        w.licznik_migniec = 0;
        // Blinking ended above, so the counter was set back to 0 and the timer is started again.
        // One tick puts it in the middle of a blink, and the click has to end it there.
        w.Timer1()->start();
        w.Timer1Timer();
        box->click();
        QVERIFY(!w.Timer1()->isActive());
        QVERIFY(!box->font().bold());
        w.reject();
        QVERIFY(w.ktora_grupa.isEmpty());
    }

    // One window is made at the start and has to serve each way of opening it. The test goes
    // through two menu actions and one numbered task and compares the pointers it meets.
    void theMainWindowOpensThePrecreatedWindow()
    {
        fixture::Setup s;
        test::ModalDriver modal;
        test::MessageRecorder messages;
        core::TForm1 main;
        // The global points at a local object, so it is set back to null at the end, before that
        // object goes.
        Form1 = &main;
        core::registry().createWindows(main.context(), &main);
        QWidget* made = core::registry().window(QStringLiteral("F_Ustawienia"));
        QVERIFY(qobject_cast<core::TF_Ustawienia*>(made));
        QCOMPARE(made->parentWidget(), static_cast<QWidget*>(&main));
        QWidget* seen[3] = {};
        // Three expectations are queued before anything is opened, since each opening blocks until
        // its callback closes the window. The index is captured by value because the callbacks run
        // after the loop has ended.
        for (int i = 0; i < 3; ++i)
            modal.expect(QStringLiteral("TF_Ustawienia"), [&seen, i](QDialog* d) {
                seen[i] = d;
                QCOMPARE(d->findChild<QStackedWidget*>(QStringLiteral("PC1"))->currentIndex(), 0);
                QCOMPARE(d->windowTitle(), QStringLiteral("Ustawienia..."));
                d->findChild<QPushButton*>(QStringLiteral("Anuluj"))->click();
            });
        main.findChild<QAction*>(QStringLiteral("Ustawienia1"))->trigger();
        main.findChild<QAction*>(QStringLiteral("ustawienia"))->trigger();
        main.Wykonaj_zadanie(12);
        // Shows that all three ways really opened a window; otherwise an unused expectation would
        // leave its entry in seen null.
        QVERIFY(modal.allUsed());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        // The same pointer three times means that no second window was made, and each opening
        // started again on the first page, as the callback checked.
        QCOMPARE(seen[0], made);
        QCOMPARE(seen[1], made);
        QCOMPARE(seen[2], made);
        QVERIFY(messages.isEmpty());
        Form1 = nullptr;
    }

    // The first try finds no help file in the program folder and shows a message. After the file
    // is written, F1 opens it, so the key and the button lead to the same page. The recorder takes
    // the call instead of the system.
    void theHelpPage()
    {
        fixture::Setup s;
        test::ShellRecorder shell;
        test::MessageRecorder messages;
        Window w(s.ctx);
        w.c<QPushButton>("pomoc")->click();
        QCOMPARE(messages.last().title, QStringLiteral("Brak aplikacji"));
        s.folder.writeFile(QStringLiteral("Help/Ustawienia.htm"), "<html></html>");
        QTest::keyClick(&w.w, Qt::Key_F1);
        // A count of 1 also shows that the first try did not call the shell at all.
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls().last().verb, QStringLiteral("open"));
        QVERIFY(shell.calls().last().target.endsWith(QStringLiteral("Help/Ustawienia.htm")));
    }
};

// Runs both classes and adds their failures, so a failure in one does not keep the other from
// running. C++ leaves open which operand of + is evaluated first, so neither class may rely on the
// other having run.
int runSettingsTests(int argc, char** argv)
{
    TstKolory kolory;
    TstUstawienia ustawienia;
    return QTest::qExec(&kolory, argc, argv) + QTest::qExec(&ustawienia, argc, argv);
}

#include "tst_ustawienia.moc"
