// Circulars against aiosmtpd: one message per checked member with the attachment byte for byte and the
// chosen priority, Polish subject and text intact; a refused recipient between two good ones, a wrong
// password and a silent peer each get their lines while the others go on and the window stays
// responsive; the refusals before sending; who is listed; check marks across the attachment dialog;
// the opener's question without an SMTP password.
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/reports/Frm_Powiadomienia.h"
#include "main/reports/register_reports.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/loads.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/peers.h"

#include "report_files.h"

#include <QFileDialog>
#include <QJsonArray>
#include <QtTest>
#include <memory>

using namespace vorn;
using namespace vorn::reports;
using namespace reports_files;
using test::unitA;
using test::unitB;

namespace {

const QString senderAddress = QStringLiteral("osp@example.pl");
// Holds letters and a dash outside ASCII, so the subject matches at the peer only if the header
// was encoded and decoded without loss.
const QString subject = QStringLiteral("Zbiórka – ćwiczenia żółtej grupy");
const QString body = QStringLiteral("Druhowie,\nzbiórka w sobotę o 8:00.\nŻółw & Łoś");

// The address is a QVariant so that a row can hold NULL as well as a text of blanks.
void member(const QString& nip, int id, const QString& surname, const QString& name, const QVariant& mail)
{
    test::insertRow(QStringLiteral("Czlonkowie"), {{"id", id}, {"NIP_ID", nip}, {"Nazwisko", surname}, {"Imie", name}, {"e_mail", mail}});
}

// Of these seven rows the window should list four. Adamski has only blanks for an address, Bąk has
// NULL and Obcy belongs to unit B. Jan's address has a blank on each side, so the tests can tell
// the stored text from the trimmed one. The ids do not follow the surnames, so an order by id
// would show.
void fillMembers()
{
    test::ScratchDatabase::instance().clear({QStringLiteral("Czlonkowie")});
    member(unitA, 1, QStringLiteral("Kowalski"), QStringLiteral("Jan"), QStringLiteral(" jan@example.pl "));
    member(unitA, 2, QStringLiteral("Nowak"), QStringLiteral("Anna"), QStringLiteral("anna@example.pl"));
    member(unitA, 3, QStringLiteral("Zięba"), QStringLiteral("Ola"), QStringLiteral("ola@example.pl"));
    member(unitA, 5, QStringLiteral("Adamski"), QStringLiteral("Bez"), QStringLiteral("   "));
    member(unitA, 6, QStringLiteral("Bąk"), QStringLiteral("Brak"), QVariant());
    member(unitA, 7, QStringLiteral("Odmowa"), QStringLiteral("Olek"), QStringLiteral("odmowa@example.pl"));
    member(unitB, 4, QStringLiteral("Obcy"), QStringLiteral("Piotr"), QStringLiteral("obcy@example.pl"));
}

// The report puts this line after each member's result, so results stand at the even indexes: 0,
// 2, 4.
QString line35() { return QString(35, QLatin1Char('-')); }
// Takes the address as the report prints it, with any blanks around it kept.
QString sent(const QString& address) { return QStringLiteral("Poczta do: ") + address + QStringLiteral(" - Wysłana z powodzeniem"); }

} // namespace

// One UnitContext serves the whole class, while the member rows are refilled and the window
// dropped around each test. A test sets the mail account, opens the window, checks members, fills
// in the message and sends. It then compares the report's lines with what the local SMTP peer
// received.
class TestCirculars : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;
    // Declared after fx because members are destroyed in reverse order: the window is built on
    // fx->ctx and has to go first.
    std::unique_ptr<TF_Powiadomienia> w;

    // Changes a copy of the settings and puts it back whole, so fields not named here keep their
    // values. The tests call it before the window or the opener runs. The default password is the
    // one the peer expects; a different one makes the login fail, and an empty one makes the
    // opener ask about the settings.
    void useAccount(quint16 port, const QString& password = test::SmtpPeer::Setup().password)
    {
        core::Ustawienia u = fx->ctx.ust();
        u.Ust_e_mail = senderAddress;
        u.Ust_Host = test::Peer::host();
        u.Ust_Port_SMTP = port;
        u.Ust_User_Name = test::SmtpPeer::Setup().user;
        u.Ust_Password_SMTP = password;
        fx->ctx.setUstawienia(u);
    }

    TF_Powiadomienia* open()
    {
        w = std::make_unique<TF_Powiadomienia>(fx->ctx);
        w->show();
        // Polls until the list has rows. QTRY_VERIFY contains a plain return, which does not
        // compile in a function with a result, hence the lambda. After a timeout the failure is
        // recorded but the window is still returned.
        [&] { QTRY_VERIFY(w->Lista->topLevelItemCount() > 0); }();
        return w.get();
    }

    int row(const QString& address) const
    {
        for (int r = 0; r < w->Lista->topLevelItemCount(); ++r)
            if (w->Lista->topLevelItem(r)->text(2).trimmed() == address)
                return r;
        return -1;
    }

    // Each address has to be in the list already, since the row found is used without a test for
    // -1. Marks add to those set before.
    void check(const QStringList& addresses)
    {
        for (const QString& a : addresses)
            w->Lista->topLevelItem(row(a))->setCheckState(0, Qt::Checked);
    }

    // Leaving out the attachment empties its field, so no path remains from an earlier call.
    void write(const QString& s, const QString& text, const QString& attachment = QString())
    {
        w->Temat->setText(s);
        w->Memo_mail->setPlainText(text);
        w->Zal->setText(attachment);
    }

    // Presses "Wyślij" and waits for the report's last line.
    QStringList sendAndWait(int timeoutMs = 30000)
    {
        // The click only starts the circular. wait() then runs the event loop and counts only
        // signals that arrive while it waits, so the end has to come after click() has returned.
        QSignalSpy done(w.get(), &TF_Powiadomienia::circularFinished);
        w->SpeedButton1->click();
        // On a timeout the caller gets this one line in place of the report. Every caller expects
        // at least three lines, so its comparison fails, and where the whole list is compared the
        // reason is printed.
        if (!done.wait(timeoutMs))
            return {QStringLiteral("no end of the circular")};
        return w->mem->toPlainText().split(QLatin1Char('\n'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        fx = std::make_unique<test::UnitContext>();
        Installation inst = test::ScratchDatabase::instance().installation();
        // The setting is written into the test folder's installation once and holds for all tests
        // of the class.
        inst.set(QStringLiteral("smtp_tls"), QStringLiteral("0"));
        fx->folder.writeInstallation(inst);
        // The opener tests look up "Powiadomieniaemail1Click" in the registry, so the reports have
        // to be registered before them.
        register_reports();
    }

    // The messages are cleared because fx outlives a test, and several tests count exactly one
    // message.
    void init()
    {
        fillMembers();
        fx->messages.clear();
    }

    // Drops the window after each test, so none is left open on the rows that the next init()
    // replaces.
    void cleanup() { w.reset(); }

    void listsTheUnitsMembersWithAnAddress()
    {
        // Nothing is sent here, so the account may point to a port where no server listens.
        useAccount(test::unusedPort());
        open();
        QStringList rows;
        for (int r = 0; r < w->Lista->topLevelItemCount(); ++r) {
            QTreeWidgetItem* item = w->Lista->topLevelItem(r);
            QCOMPARE(item->checkState(0), Qt::Unchecked);
            rows << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2);
        }
        // The rows come by surname, and Jan's address keeps its blanks.
        QCOMPARE(rows, (QStringList{"|Kowalski Jan| jan@example.pl ", "|Nowak Anna|anna@example.pl",
                                    "|Odmowa Olek|odmowa@example.pl", "|Zięba Ola|ola@example.pl"}));
        QCOMPARE(w->cmb_prio->currentText(), QStringLiteral("Normalna"));
        w->Lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QVERIFY(w->Lista->topLevelItem(1)->font(1).bold());
        // -1 inverts the marks: row 1, just checked, loses its mark and bold type, while row 0
        // gains a mark.
        w->markAll(-1);
        QCOMPARE(w->Lista->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QCOMPARE(w->Lista->topLevelItem(0)->checkState(0), Qt::Checked);
        QVERIFY(!w->Lista->topLevelItem(1)->font(1).bold());
    }

    void threeMembersWithAnAttachmentAndPriority()
    {
        test::SmtpPeer peer({});
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        useAccount(peer.port());
        QByteArray bytes;
        // 7 and 256 have no common factor, so any 256 bytes in a row hold each value once, zero,
        // CR and LF included. For example, i = 37 gives 259 % 256 = 3. A transfer that treats the
        // file as text would change it.
        for (int i = 0; i < 3000; ++i)
            bytes.append(char(i * 7 % 256));
        fx->folder.writeFile(QStringLiteral("plan zbiórki.bin"), bytes);
        open();
        check({QStringLiteral("jan@example.pl"), QStringLiteral("anna@example.pl"), QStringLiteral("ola@example.pl")});
        write(subject, body, fx->folder.file(QStringLiteral("plan zbiórki.bin")));
        // The first entry stands for the highest priority and arrives as "1 (Highest)"; without
        // this line the window would send with "Normalna".
        w->cmb_prio->setCurrentIndex(0);
        const QStringList report = sendAndWait();
        // The report names Jan's address with its blanks, while the envelope checked below holds
        // it trimmed.
        QCOMPARE(report, (QStringList{sent(QStringLiteral(" jan@example.pl ")), line35(), sent(QStringLiteral("anna@example.pl")),
                                      line35(), sent(QStringLiteral("ola@example.pl")), line35(),
                                      QStringLiteral("KONIEC RAPORTU WYSYŁANIA")}));
        QCOMPARE(peer.messages().size(), 3);
        const QStringList to{"jan@example.pl", "anna@example.pl", "ola@example.pl"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(peer.envelope(i).value("to").toArray(), QJsonArray{to.at(i)});
            QCOMPARE(peer.envelope(i).value("from").toString(), senderAddress);
            const QJsonObject m = peer.parsed(i);
            QCOMPARE(m.value("headers").toObject().value("Subject").toString(), subject);
            QCOMPARE(m.value("headers").toObject().value("X-Priority").toString(), QStringLiteral("1 (Highest)"));
            // No read receipt was asked for, so the header that requests one has to be absent.
            QVERIFY(!m.value("headers").toObject().contains("Disposition-Notification-To"));
            // Mail lines end in CRLF and a final line break may be added on the way, so both are
            // evened out before comparing with the "\n" text.
            QCOMPARE(m.value("body").toString().trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), body);
            const QJsonArray attachments = m.value("attachments").toArray();
            QCOMPARE(attachments.size(), 1);
            QCOMPARE(attachments.at(0).toObject().value("filename").toString(), QStringLiteral("plan zbiórki.bin"));
            QCOMPARE(QByteArray::fromBase64(attachments.at(0).toObject().value("data").toString().toLatin1()), bytes);
        }
        // The send button works again once the last line of the report is written.
        QVERIFY(w->SpeedButton1->isEnabled());
    }

    // Anna and Ola are good and stand on either side of the refused member in the list, which
    // shows that a refusal stops neither the loop nor the session for the next one. The message
    // text is a single line break: it passes as text, whereas an empty one is refused.
    void aRefusedRecipientBetweenTwoGoodOnes()
    {
        test::SmtpPeer::Setup setup;
        setup.refuse = {QStringLiteral("odmowa@example.pl")};
        test::SmtpPeer peer(setup);
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        useAccount(peer.port());
        open();
        check({QStringLiteral("anna@example.pl"), QStringLiteral("odmowa@example.pl"), QStringLiteral("ola@example.pl")});
        // A vanished attachment: the messages go without it.
        write(QStringLiteral("Temat"), QStringLiteral("\n"), fx->folder.file(QStringLiteral("nie ma.txt")));
        const QStringList report = sendAndWait();
        QCOMPARE(report, (QStringList{sent(QStringLiteral("anna@example.pl")), line35(),
                                      QStringLiteral("Poczta do: odmowa@example.pl - Błąd Niewysłana - Serwer poczty odrzucił adres odbiorcy."),
                                      line35(), sent(QStringLiteral("ola@example.pl")), line35(),
                                      QStringLiteral("KONIEC RAPORTU WYSYŁANIA")}));
        QCOMPARE(peer.messages().size(), 2);
        // The refused member leaves no message at the peer, so index 1 is Ola's.
        QCOMPARE(peer.envelope(1).value("to").toArray(), QJsonArray{"ola@example.pl"});
        QVERIFY(peer.parsed(0).value("attachments").toArray().isEmpty());
    }

    void aWrongPasswordGivesALinePerMember()
    {
        test::SmtpPeer peer({});
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        useAccount(peer.port(), QStringLiteral("złe-hasło"));
        open();
        check({QStringLiteral("anna@example.pl"), QStringLiteral("ola@example.pl")});
        write(subject, body);
        const QStringList report = sendAndWait();
        // Two results, two dashed lines and the closing line make five, with the results at 0 and
        // 2.
        QCOMPARE(report.size(), 5);
        for (int i : {0, 2}) {
            QVERIFY2(report.at(i).contains(QStringLiteral(" - Błąd Niewysłana - ")), qPrintable(report.at(i)));
            // The error text may quote the server's answer, but the password must not reach the
            // report.
            QVERIFY(!report.at(i).contains(QStringLiteral("złe-hasło")));
        }
        QVERIFY(report.at(0).startsWith(QStringLiteral("Poczta do: anna@example.pl")));
        QVERIFY(report.at(2).startsWith(QStringLiteral("Poczta do: ola@example.pl")));
        QVERIFY(peer.messages().isEmpty());
        // One login per member: the first failure does not end the circular.
        QCOMPARE(peer.authLog().size(), 2);
    }

    // The peer accepts the connection but gives no answer, so only the timeouts can end the
    // sending. A timer on the same thread records its ticks meanwhile, and a blocked event loop
    // would show as a long gap between two of them.
    void aSilentPeerTimesOutWhileTheWindowResponds()
    {
        test::SilentPeer peer;
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        useAccount(peer.port());
        open();
        // Set after the window exists and before the click, to keep the wait short. Both limits
        // are lowered.
        w->mailOptions.connectTimeoutMs = 1500;
        w->mailOptions.transferTimeoutMs = 1500;
        check({QStringLiteral("anna@example.pl")});
        write(subject, body);
        QElapsedTimer clock;
        QList<qint64> ticks;
        QTimer heartbeat;
        heartbeat.setInterval(50);
        connect(&heartbeat, &QTimer::timeout, this, [&] { ticks << clock.elapsed(); });
        clock.start();
        heartbeat.start();
        const QStringList report = sendAndWait(20000);
        heartbeat.stop();
        QCOMPARE(report.size(), 3);
        QVERIFY2(report.at(0).startsWith(QStringLiteral("Poczta do: anna@example.pl - Błąd Niewysłana - ")), qPrintable(report.at(0)));
        // A wait of 1500 ms has room for about 30 ticks of 50 ms; half of them is enough, which
        // leaves slack for a slow machine.
        QVERIFY2(ticks.size() >= 15, qPrintable(QString::number(ticks.size())));
        qint64 gap = 0;
        for (qsizetype i = 1; i < ticks.size(); ++i)
            gap = qMax(gap, ticks.at(i) - ticks.at(i - 1));
        // A wait that blocked the window would leave a gap near 1500 ms, three times the limit.
        QVERIFY2(gap < 500, qPrintable(QStringLiteral("longest gap %1 ms").arg(gap)));
    }

    // Each row breaks a single rule and satisfies the other two, so the message can come only from
    // that rule. The subject row uses blanks instead of an empty text, which shows that the
    // subject is trimmed before the test.
    void refusalsBeforeSending_data()
    {
        QTest::addColumn<QString>("typedSubject");
        QTest::addColumn<QString>("typedBody");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("subject of blanks") << "   " << "treść" << true << "Wpisz tamat..."
                                            << "Pole: Temat wiadomości nie może być puste";
        QTest::newRow("no text") << "Temat" << "" << true << "Wpisz treść..." << "Nic nie wpisano w treści wiadomości";
        QTest::newRow("nobody checked") << "Temat" << "treść" << false << "Wybierz..."
                                        << "Nie zaznaczono żadnego członka do wysłania waidomości";
    }

    void refusalsBeforeSending()
    {
        QFETCH(QString, typedSubject);
        QFETCH(QString, typedBody);
        QFETCH(bool, checked);
        QFETCH(QString, title);
        QFETCH(QString, text);
        test::SmtpPeer peer({});
        QVERIFY2(peer.ok(), qPrintable(peer.error()));
        useAccount(peer.port());
        open();
        // An old report is planted so that the empty field checked below proves that the refused
        // click cleared it.
        w->mem->setPlainText(QStringLiteral("poprzedni raport"));
        if (checked)
            check({QStringLiteral("anna@example.pl")});
        write(typedSubject, typedBody);
        w->SpeedButton1->click();
        QCOMPARE(fx->messages.messages().size(), 1);
        QCOMPARE(fx->messages.last().title, title);
        QCOMPARE(fx->messages.last().text, text);
        QCOMPARE(fx->messages.last().icon, QMessageBox::Information);
        QVERIFY(!w->sending());
        QVERIFY(w->mem->toPlainText().isEmpty());
        // Gives a message sent by mistake time to reach the peer before its list is checked.
        QTest::qWait(200);
        QVERIFY(peer.messages().isEmpty());
    }

    void checkMarksStayAcrossTheAttachmentDialog()
    {
        useAccount(test::unusedPort());
        open();
        check({QStringLiteral("anna@example.pl"), QStringLiteral("ola@example.pl")});
        const QString file = fx->folder.file(QStringLiteral("VORN.db"));
        fx->modals.expect(QStringLiteral("QFileDialog"), [file](QDialog* d) {
            qobject_cast<QFileDialog*>(d)->selectFile(file);
            d->accept();
        });
        w->szukaj_zal->click();
        QCOMPARE(w->Zal->text(), file);
        // The second dialog is cancelled, and that empties the path chosen before instead of
        // keeping it.
        fx->modals.expect(QStringLiteral("QFileDialog"), [](QDialog* d) { d->reject(); });
        w->szukaj_zal->click();
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(", ")));
        QCOMPARE(w->Zal->text(), QString());
        QVERIFY(test::waitForLoad(w.get())); // a reload would come through the 100 ms timer
        QCOMPARE(w->Lista->topLevelItem(row(QStringLiteral("anna@example.pl")))->checkState(0), Qt::Checked);
        QCOMPARE(w->Lista->topLevelItem(row(QStringLiteral("ola@example.pl")))->checkState(0), Qt::Checked);
        // Jan was never marked; his row shows that the marks were kept as they were and not set
        // for everybody.
        QCOMPARE(w->Lista->topLevelItem(row(QStringLiteral("jan@example.pl")))->checkState(0), Qt::Unchecked);
    }

    void openerWithoutPasswordAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("settingsOpened");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void openerWithoutPasswordAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, settingsOpened);
        bool opened = false;
        // The list of shown dialogs grows through the whole class, so the test compares it with
        // its own starting count and not with zero.
        const qsizetype shown = fx->modals.shown().size();
        // Replaces the settings window with a flag, so "yes" can be checked without opening the
        // real dialog.
        core::registry().setOpener(QStringLiteral("Ustawienia_poczta"), [&opened](core::MainContext&, QWidget*) { opened = true; });
        useAccount(test::unusedPort(), QString());
        // The answer is queued beforehand because the question is asked inside open().
        fx->messages.answerNext(answer);
        core::registry().open(QStringLiteral("Powiadomieniaemail1Click"), fx->ctx, nullptr);
        QCOMPARE(fx->messages.messages().size(), 1);
        const ui::Message m = fx->messages.last();
        QCOMPARE(m.title, QStringLiteral("Ustawienia poczty..."));
        QCOMPARE(m.text, QStringLiteral("Aby powiadomienia e-mail były aktywne najpierw musisz zapisać dane poczty SMTP (poczta "
                                        "wychodząca)\r\nCzy uruchomić okno ustawień poczty?"));
        QCOMPARE(m.icon, QMessageBox::Warning);
        QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(opened, settingsOpened);
        // The circular window stays closed after either answer; "yes" leads only to the settings.
        QCOMPARE(fx->modals.shown().size(), shown);
    }

    void openerChecksConnectionAndUnit()
    {
        // The default password is set, so the question about missing SMTP data does not come in
        // the way.
        useAccount(test::unusedPort());
        expectOpener(*fx, QStringLiteral("Powiadomieniaemail1Click"), QStringLiteral("TF_Powiadomienia"));
    }

    void looksRight()
    {
        useAccount(test::unusedPort());
        open();
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("powiadomienia")));
        const QStringList problems = test::fitProblems(w.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }
};

// This class has its own program and main(), unlike the lists and the report wizard, which are
// started through a run function.
QTEST_MAIN(TestCirculars)
#include "tst_powiadomienia.moc"
