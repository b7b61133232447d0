// The login: the head account's password, the last login row, the forgotten-password request at a
// real SMTP peer, and the way out.
#include "fixture.h"
#include "main/core/Frm_Logowanie.h"
#include "main/core/logowanie.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/auth/password.h"
#include "platform/text/dates.h"
#include "tests.h"
#include "tests/support/peers.h"
#include "tests/support/seams.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vorn;

namespace {

// Compared letter for letter with the recorded message, so a change of wording in the login window
// has to be made here too.
const QString wrongTitle = QStringLiteral("Błędne hasło...");
const QString wrongText = QStringLiteral("Wpisano błędne hasło dostępu. Dostęp zabroniony");

// Drives the login window without a modal loop: show() returns at once, so a test can press keys
// and check the result step by step. Replacing zakonczProgram with a counter lets a test see
// whether the window asked for the program's end.
struct Login
{
    explicit Login(core::MainContext& ctx) : w(ctx, nullptr)
    {
        // The lambda holds this, which stays valid because the window is a member of the same
        // object and goes away with it.
        w.zakonczProgram = [this] { ++ended; };
        w.show();
    }
    ~Login() { w.hide(); }
    // Controls are found by object name and type; a renamed control gives a null pointer here, so
    // the names are part of what these tests depend on.
    QLineEdit* haslo() { return w.findChild<QLineEdit*>(QStringLiteral("haslo")); }
    QPushButton* button(const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // setText replaces what an earlier attempt left, so enter() can be called repeatedly on one
    // window. Return goes to the field itself and not to the OK button, which makes this the
    // keyboard way in.
    void enter(const QString& password)
    {
        haslo()->setText(password);
        QTest::keyClick(haslo(), Qt::Key_Return);
    }
    core::TF_Logowanie w;
    int ended = 0;
};

// Blocks the login row's date write on the server, as a lost privilege or a locked row would.
struct BlockedLoginWrite
{
    BlockedLoginWrite()
    {
        // The trigger looks at the date column alone, so an update that leaves the date as it was,
        // such as a rewrite of the password, still passes. In SQL <> gives NULL and not true when
        // either side is NULL, so the signal is raised only if both the old and the new date hold
        // a value.
        sql::execute(test::ScratchDatabase::instance().admin(),
                     QStringLiteral("CREATE TRIGGER blocked_login BEFORE UPDATE ON Jednostki_Head FOR EACH ROW BEGIN "
                                    "IF NEW.d_ost_log <> OLD.d_ost_log THEN SIGNAL SQLSTATE '45000' SET "
                                    "MESSAGE_TEXT = 'Zapis daty logowania zablokowany'; END IF; END"));
    }
    // Runs on an early return from a failed check as well, so the trigger does not stay behind in
    // the scratch database that other tests share. The exception is swallowed because one that
    // leaves a destructor ends the process.
    ~BlockedLoginWrite()
    {
        try {
            sql::execute(test::ScratchDatabase::instance().admin(), QStringLiteral("DROP TRIGGER IF EXISTS blocked_login"));
        } catch (...) {
        }
    }
};

// Asks the server for its day instead of using the local clock, which a test may have pinned and
// which may lie in another time zone.
QString serverDate()
{
    return text::dateText(sql::scalar(test::ScratchDatabase::instance().admin(), QStringLiteral("SELECT CURDATE()")).toDate());
}

} // namespace

// The SMTP peer is started once and serves the whole class, so its message list grows from test to
// test. Tests that look at mail therefore take the count first and read from that index instead of
// from 0.
class TstLogowanie : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::SmtpPeer> smtp_;

    // The maker's account at the peer, in this installation's settings.
    void makerAt(const test::ProgramFolder& folder, quint16 port) const
    {
        // Starts from the scratch database's own installation and changes just the mail settings,
        // so the connection settings stay as they were. The user and password must match those
        // given to the peer in initTestCase(). The port is a parameter so that a test can point
        // the same account at a port where nobody listens. Callers write this before they create
        // the window.
        Installation inst = test::ScratchDatabase::instance().installation();
        inst.set(QStringLiteral("maker_smtp_host"), test::Peer::host());
        inst.set(QStringLiteral("maker_smtp_port"), QString::number(port));
        inst.set(QStringLiteral("maker_smtp_user"), QStringLiteral("producent"));
        inst.set(QStringLiteral("maker_smtp_password"), QStringLiteral("Konto-Producenta-9"));
        inst.set(QStringLiteral("maker_mail_from"), QStringLiteral("ardeno@producent.example"));
        inst.set(QStringLiteral("maker_mail_to"), QStringLiteral("pomoc@producent.example"));
        inst.set(QStringLiteral("smtp_tls"), QStringLiteral("0"));
        folder.writeInstallation(inst);
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test. If the check here fails, the remaining tests
    // are not run, which keeps a peer that did not start from showing up as a series of timeouts.
    void initTestCase()
    {
        test::SmtpPeer::Setup setup;
        setup.user = QStringLiteral("producent");
        setup.password = QStringLiteral("Konto-Producenta-9");
        smtp_ = std::make_unique<test::SmtpPeer>(setup);
        QVERIFY2(smtp_->ok(), qPrintable(smtp_->error()));
    }
    // Called before each test function and again for each of its data rows. Clearing first means
    // that registration starts from an empty registry even if another class left entries in it.
    void init()
    {
        core::registry().clear();
        core::register_core();
    }
    void cleanup() { core::registry().clear(); }

    // The second row differs from the stored password in letter case alone, so a comparison that
    // ignores case would let it in. The third sends an empty field by Return, a way that does not
    // depend on the OK button being enabled.
    void aWrongPasswordIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("another password") << "Haslo-Gminy";
        QTest::newRow("another letter case") << "tajne-hasło-1";
        QTest::newRow("empty, by Enter") << "";
    }
    void aWrongPasswordIsRefused()
    {
        QFETCH(QString, typed);
        // The account holds a hash here, while the next test stores plain text, so both forms of a
        // stored password are covered.
        fixture::Setup s(auth::hashPassword(QStringLiteral("Tajne-Hasło-1")));
        test::MessageRecorder messages;
        Login login(s.ctx);
        QCOMPARE(login.w.windowTitle(), QStringLiteral("Logowanie..."));
        login.enter(typed);
        QCOMPARE(messages.messages().size(), 1);
        const ui::Message m = messages.last();
        QCOMPARE(m.box, ui::Message::Box::Komunikat);
        QCOMPARE(m.kind, 2);
        QCOMPARE(m.title, wrongTitle);
        QCOMPARE(m.text, wrongText);
        QVERIFY(login.w.isVisible());
        // The refused text stays in the field and is selected, so the next key typed replaces it.
        // For the empty row both sides are empty strings.
        QCOMPARE(login.haslo()->selectedText(), typed);
        // A refusal must leave no trace: no login date on the account and no passed login in the
        // context.
        QCOMPARE(s.account(QStringLiteral("d_ost_log")).toString(), QString());
        QVERIFY(!s.ctx.loginPassed);
        // Esc does not get past it either.
        QTest::keyClick(login.haslo(), Qt::Key_Escape);
        QVERIFY(login.w.isVisible());
    }

    void theRightPasswordRecordsTheLogin()
    {
        // A plain value, as the maker sets one by hand to reset a forgotten password.
        fixture::Setup s(QStringLiteral("Tajne-Hasło-1"));
        test::MessageRecorder messages;
        // A local day the server does not have: the server's date is the one stored.
        test::PinnedClock clock(QDateTime(QDate(2019, 2, 3), QTime(7, 8, 9)));
        Login login(s.ctx);
        QVERIFY(!login.button("OK")->isEnabled());
        // One character typed and deleted leaves the field empty again, but now after an edit. OK
        // has to be disabled in that state too, and the background turns to the warning colour.
        QTest::keyClicks(login.haslo(), QStringLiteral("x"));
        QTest::keyClick(login.haslo(), Qt::Key_Backspace);
        QVERIFY(!login.button("OK")->isEnabled());
        QCOMPARE(login.haslo()->palette().color(QPalette::Base), QColor(255, 213, 213));
        // keyClicks() passes characters on as Latin-1, which has no ł. The ASCII start goes this
        // way and the rest as key events that carry their own text: "Tajne-Has" + "ł" + "o" + "-"
        // + "1" gives "Tajne-Hasło-1".
        QTest::keyClicks(login.haslo(), QStringLiteral("Tajne-Has"));
        for (const QString ch : {QStringLiteral("ł"), QStringLiteral("o"), QStringLiteral("-"), QStringLiteral("1")})
            QTest::sendKeyEvent(QTest::Click, login.haslo(), Qt::Key_unknown, ch, Qt::NoModifier);
        QVERIFY(login.button("OK")->isEnabled());
        QCOMPARE(login.haslo()->palette().color(QPalette::Base), QColor(255, 255, 204));
        login.button("OK")->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char(';'))));
        QVERIFY(!login.w.isVisible());
        QCOMPARE(login.w.result(), int(QDialog::Accepted));
        QCOMPARE(login.ended, 0);
        QVERIFY(s.ctx.loginPassed); // typing the unit identifier may now mark the program connected
        // The two halves of the login stamp come from different clocks: the date from the server,
        // the time from the pinned local clock, hence exactly 07:08:09 below.
        QCOMPARE(s.account(QStringLiteral("d_ost_log")).toString(), serverDate());
        // Guards the test itself: if both clocks showed the same day, the comparison above could
        // not tell which of them was stored.
        QVERIFY(serverDate() != QStringLiteral("2019-02-03"));
        QCOMPARE(s.account(QStringLiteral("g_ost_log")).toString(), QStringLiteral("07:08:09"));
        // The plain value is now its hash, and still lets the user in.
        const QString stored = s.account(QStringLiteral("Haslo")).toString();
        QVERIFY(auth::isPasswordHash(stored));
        // The context has to follow the rewritten account value; otherwise it would go on holding
        // the plain text that the database no longer has.
        QCOMPARE(s.ctx.haslo, stored);
        QVERIFY(core::checkLogin(s.ctx, QStringLiteral("Tajne-Hasło-1")).zgodne);
    }

    void aFailedLoginWriteDoesNotKeepTheUserOut()
    {
        fixture::Setup s(auth::hashPassword(QStringLiteral("Tajne-Hasło-1")));
        test::MessageRecorder messages;
        try {
            // Declared before the window, so the window is destroyed first and the trigger is
            // dropped after it. Creating the trigger can throw, which is why the block sits in a
            // try: QFAIL then reports the error as a failed test.
            BlockedLoginWrite blocked;
            Login login(s.ctx);
            login.enter(QStringLiteral("Tajne-Hasło-1"));
            QCOMPARE(messages.messages().size(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
            QCOMPARE(messages.last().icon, QMessageBox::Critical);
            QVERIFY(messages.last().text.contains(QStringLiteral("Zapis daty logowania zablokowany")));
            QVERIFY(!login.w.isVisible());
            QCOMPARE(login.w.result(), int(QDialog::Accepted));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // Proves that the trigger really stopped the write; without this the test could pass on a
        // login that was recorded normally.
        QCOMPARE(s.account(QStringLiteral("d_ost_log")).toString(), QString());
    }

    // With false, Setup inserts no account row and leaves HEAD_ID unset, so the password in row 1
    // of the local settings decides. Case counts here as well: "Lokalne" is refused and "lokalne"
    // accepted.
    void withoutAnAccountTheLocalPasswordApplies()
    {
        fixture::Setup s(QString(), false);
        test::MessageRecorder messages;
        try {
            sql::execute(s.ctx.Polacz(), QStringLiteral("INSERT INTO Ustawienia (id, haslo) VALUES (1, 'lokalne')"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // Set by hand because Setup filled the context before the local row existed, and nothing
        // in this test reads the row into it.
        s.ctx.haslo = QStringLiteral("lokalne");
        {
            Login login(s.ctx);
            login.enter(QStringLiteral("Lokalne"));
            QCOMPARE(messages.last().title, wrongTitle);
            login.enter(QStringLiteral("lokalne"));
            // Still the one message of the refused attempt, so the second attempt raised none.
            QCOMPARE(messages.messages().size(), 1);
            QVERIFY(!login.w.isVisible());
        }
        // The plain local value is turned into a hash by the login, as an account's is, and the
        // login does not create an account row on the way.
        QVERIFY(auth::isPasswordHash(s.local(QStringLiteral("haslo")).toString()));
        QCOMPARE(vorn::sql::scalar(test::ScratchDatabase::instance().admin(),
                                   QStringLiteral("SELECT COUNT(*) FROM Jednostki_Head"))
                     .toInt(),
                 0);
    }

    void theForgottenPasswordRequestReachesTheMaker()
    {
        fixture::Setup s(QStringLiteral("Tajne-Hasło-1"));
        makerAt(s.folder, smtp_->port());
        test::MessageRecorder messages;
        // Index of the mail this test is about to cause; earlier tests may have left some at the
        // peer.
        const int before = smtp_->messages().size();
        Login login(s.ctx);
        login.button("Zapomnialem_hasla")->click();
        // The click returns while the mail is still being sent, so the override cursor is visible
        // here. The wait below runs the event loop until the second message, the result, follows
        // the question.
        QVERIFY(QApplication::overrideCursor());
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 2, 20000);
        QVERIFY(!QApplication::overrideCursor());
        const ui::Message asked = messages.messages().at(0);
        QCOMPARE(asked.title, QStringLiteral("Zapytanie..."));
        QCOMPARE(asked.text, QStringLiteral("Jeśli nie pamiętasz hasła? Do Producenta zostanie wysłana informacja... Potem po "
                                            "potwierdzeniu na adres e-mail: [gmina@zolkiewka.pl] zostanie przesłane Twoje "
                                            "hasło\r\nCzy kontynuować?"));
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(messages.last().title, QStringLiteral("Hasło wysłane..."));
        QCOMPARE(messages.last().text, QStringLiteral("Na adres e-mail: [gmina@zolkiewka.pl] po potwierdzeniu zostanie "
                                                      "wysałne Twoje hasło dostępu do Ardeno Orvana"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);

        QCOMPARE(smtp_->messages().size(), before + 1);
        QCOMPARE(smtp_->authLog().last(), QStringLiteral("LOGIN producent ok"));
        const QJsonObject envelope = smtp_->envelope(before);
        QCOMPARE(envelope.value(QStringLiteral("from")).toString(), QStringLiteral("ardeno@producent.example"));
        QCOMPARE(envelope.value(QStringLiteral("to")).toArray().toVariantList(),
                 QVariantList{QStringLiteral("pomoc@producent.example")});
        const QJsonObject mail = smtp_->parsed(before);
        QCOMPARE(mail.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Subject")).toString(),
                 QStringLiteral("Haslo Ardeno Orvana"));
        const QString body = mail.value(QStringLiteral("body")).toString();
        QVERIFY2(body.contains(QStringLiteral("Jednostka OSP: Gmina Żółkiewka")), qPrintable(body));
        QVERIFY(body.contains(QStringLiteral("Adres e-mail na ktore trzeba wyslac haslo: [gmina@zolkiewka.pl]")));
        QVERIFY(body.contains(QStringLiteral("HEAD_ID: [7]")));
        // No password in it: neither the stored one nor anything of the maker's account.
        const QByteArray raw = smtp_->messages().at(before);
        // The search runs over the raw mail, headers included. The pieces are plain ASCII because
        // a letter such as ł may be encoded in the raw bytes and then would not be found.
        for (const QByteArray& secret : {QByteArray("Tajne"), QByteArray("pbkdf2"), QByteArray("Konto-Producenta")})
            QVERIFY2(!raw.contains(secret), secret.constData());

        // A second request sends one body, not the first one again.
        login.button("Zapomnialem_hasla")->click();
        // Each request adds a question and a result, so two requests make 4 messages and two
        // mails.
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 4, 20000);
        QCOMPARE(smtp_->messages().size(), before + 2);
        const QString second = smtp_->parsed(before + 1).value(QStringLiteral("body")).toString();
        QCOMPARE(second, body);
        QCOMPARE(second.count(QStringLiteral("Jednostka OSP:")), 1);
    }

    void aFailedRequestSaysSo()
    {
        fixture::Setup s(QStringLiteral("Tajne-Hasło-1"));
        // Nothing listens on this port, so the connection itself fails and the question is
        // followed by the error message.
        makerAt(s.folder, test::unusedPort());
        test::MessageRecorder messages;
        Login login(s.ctx);
        login.button("Zapomnialem_hasla")->click();
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 2, 20000);
        QCOMPARE(messages.last().title, QStringLiteral("Nie wysłano e-mail"));
        QCOMPARE(messages.last().text, QStringLiteral("Wystąpiły błędy wysyłania e-mail. Hasło nie zostało wysłane..."));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        // After a failure the window has to be usable again: the button enabled for another try
        // and the cursor restored.
        QVERIFY(login.button("Zapomnialem_hasla")->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    void withoutAnAddressNoRequestGoes()
    {
        fixture::Setup s(QStringLiteral("Tajne-Hasło-1"));
        makerAt(s.folder, smtp_->port());
        core::UnitData unit = s.ctx.unit();
        // Blanks alone must count as no address. The peer is reachable in this test, so an
        // unchanged mail count means that nothing was sent, not that sending failed.
        unit.mail = QStringLiteral("   ");
        s.ctx.setUnitData(unit);
        test::MessageRecorder messages;
        const int before = smtp_->messages().size();
        Login login(s.ctx);
        login.button("Zapomnialem_hasla")->click();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Brak adresu e-mail"));
        QCOMPARE(messages.last().text,
                 QStringLiteral("Nie można wysłać prośby - Zapomniałem hasła. Brak adresu e-mail w oknie Jednostka OSP"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        // Gives a request that was started by mistake time to arrive before the count is compared.
        QTest::qWait(200);
        QVERIFY(!login.w.wysylanie());
        QCOMPARE(smtp_->messages().size(), before);
    }

    // The window is opened through the registry and blocks in its modal loop, so the driver's
    // callback does the clicking. The callback stores what it sees in locals, which are compared
    // after open() has returned.
    void anulujAsksAndEndsTheProgram()
    {
        fixture::Setup s(QStringLiteral("Tajne-Hasło-1"));
        test::MessageRecorder messages;
        test::ModalDriver modal;
        int ended = 0;
        // Starts at -1 so that a callback that never ran cannot pass for the expected 0.
        int endedAfterNo = -1;
        QString flaga;
        bool secondFieldShown = true;
        bool openAfterNo = false;
        QWidget* focusAfterNo = nullptr;
        QWidget* field = nullptr;
        modal.expect(QStringLiteral("TF_Logowanie"), [&](QDialog* d) {
            auto* login = qobject_cast<core::TF_Logowanie*>(d);
            flaga = login->flaga;
            field = d->findChild<QLineEdit*>(QStringLiteral("haslo"));
            secondFieldShown = d->findChild<QLineEdit*>(QStringLiteral("Haslo2"))->isVisible();
            login->zakonczProgram = [&ended] { ++ended; };
            auto* cancel = d->findChild<QPushButton*>(QStringLiteral("Anuluj"));
            // The first click is answered with No and must leave the window open with the focus in
            // the password field. The second takes the recorder's default answer and ends the
            // program.
            messages.answerNext(QMessageBox::No);
            cancel->click();
            openAfterNo = d->isVisible();
            focusAfterNo = d->focusWidget();
            endedAfterNo = ended;
            cancel->click();
            // The login closes on nothing else; never leave the test hanging in it.
            if (d->isVisible())
                d->done(QDialog::Rejected);
        });
        // Both flags start opposite to what is expected at the end, so the checks below show that
        // leaving changed them.
        s.ctx.czy_polaczono = true;
        s.ctx.start_przerwany = false;
        QVERIFY(core::registry().open(QStringLiteral("Logowanie"), s.ctx, nullptr));
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QCOMPARE(flaga, QStringLiteral("1"));
        QVERIFY(!secondFieldShown);
        QVERIFY(openAfterNo);
        QCOMPARE(focusAfterNo, field);
        QCOMPARE(endedAfterNo, 0);
        QCOMPARE(messages.messages().size(), 2);
        for (const ui::Message& m : messages.messages()) {
            QCOMPARE(m.title, QStringLiteral("Wyjście..."));
            QCOMPARE(m.text, QStringLiteral("Czy napewno chcesz wyjść z Ardeno Werdan?"));
            QCOMPARE(m.icon, QMessageBox::Warning);
            QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        QCOMPARE(ended, 1);
        QVERIFY(s.ctx.start_przerwany);
        QVERIFY(!s.ctx.czy_polaczono);
        QCOMPARE(s.account(QStringLiteral("d_ost_log")).toString(), QString());
    }

    // Builds the text alone, without a database or a window; the two connection names are never
    // opened. The password is put into the context so that its absence from the body means
    // something.
    void theRequestCarriesNoPassword()
    {
        core::MainContext ctx(nullptr, QStringLiteral("a"), QStringLiteral("b"));
        ctx.haslo = QStringLiteral("Tajne-Hasło-1");
        ctx.HEAD_ID = QStringLiteral("12");
        core::UnitData unit;
        unit.nazwa = QStringLiteral("OSP Psarskie");
        unit.mail = QStringLiteral("osp@psarskie.pl");
        ctx.setActiveUnit(QStringLiteral("7781234567"), unit);
        const QString body = core::forgottenPasswordBody(ctx);
        const QString dashes(35, QLatin1Char('-'));
        QCOMPARE(body, QStringLiteral("\nJednostka OSP: OSP Psarskie\nNIP_ID: [7781234567]\nHEAD_ID: [12]\n"
                                      "Adres e-mail na ktore trzeba wyslac haslo: [osp@psarskie.pl]\n") +
                           dashes + QStringLiteral("\nProsba o ustawienie nowego hasla dostepu do Ardeno Orvana\n") + dashes +
                           QStringLiteral("\n"));
        QVERIFY(!body.contains(ctx.haslo));
    }
};

// Returns the number of failed tests, which main() adds up. The peer belongs to the test object
// and ends with it here.
int runLoginTests(int argc, char** argv)
{
    TstLogowanie t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_logowanie.moc"
