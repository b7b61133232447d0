// The database send against aiosmtpd with AUTH LOGIN: the blanked copy in one zlib stream, the mail
// the maker receives, the window's states and messages, a failed and a repeated try, and a send
// closed while it runs.
#include "main/core/Frm_kompresja_pl.h"
#include "main/core/UtilityPasZlib.h"
#include "main/core/context.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "main/core/wysylka_bazy.h"
#include "platform/base/installation.h"
#include "platform/sql/connection.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"
#include "tests/support/input.h"
#include "tests/support/peers.h"
#include "tests/support/seams.h"
#include "update_tests.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <zlib.h>

using namespace vorn;

namespace {

// The account pair that the SMTP peer accepts: the login log must read "LOGIN vorn ok" after a
// send with it.
const QString smtpUser = QStringLiteral("vorn");
// The letter outside ASCII takes the login through text encoding too. The password is also
// searched for in the copy, since it must not travel with it.
const QString smtpPassword = QStringLiteral("Tajne-Hasło-1");

// What the local file keeps: the secrets now and the ones they replaced.
const QString programPassword = QStringLiteral("Haslo-Programu-77");
const QString settingsSmtpPassword = QStringLiteral("Smtp-Sekret-99");
// The old and new secrets end in different digits. "Haslo-Programu-77" is therefore not a
// substring of "Stare-Haslo-Programu-55", and each hit in secretsIn names exactly one value.
const QString oldProgramPassword = QStringLiteral("Stare-Haslo-Programu-55");
const QString oldSmtpPassword = QStringLiteral("Stary-Smtp-Sekret-44");

// The envelope must carry these two addresses, not the unit's own mail, which appears only in the
// body.
const QString makerFrom = QStringLiteral("ardeno@osp.example.pl");
const QString makerTo = QStringLiteral("analiza@producent.example.pl");

// The inflated bytes; ok is false when the stream is not one whole zlib stream.
QByteArray inflate(const QByteArray& packed, bool* ok)
{
    *ok = false;
    // Zero-initialised because inflateInit reads the input and allocator fields; null allocators
    // select zlib's defaults.
    z_stream s{};
    if (inflateInit(&s) != Z_OK)
        return {};
    // zlib declares the input pointer without const but only reads through it, so the cast does
    // not let packed be changed.
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    // zlib counts input in a 32-bit uInt, so the whole stream has to be smaller than 4 GiB to be
    // given in one piece.
    s.avail_in = uInt(packed.size());
    QByteArray out;
    char buffer[65536];
    int rc = Z_OK;
    // Each round gets the whole buffer again: 150000 inflated bytes come out as 65536, 65536 and
    // 18928. A cut stream ends the loop too, because zlib returns Z_BUF_ERROR once it can make no
    // progress. After the loop, the end code alone is not enough for ok: bytes left behind the
    // stream also make it false.
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(buffer);
        s.avail_out = sizeof buffer;
        // The function being defined hides zlib's of the same name in ordinary lookup; zlib's is
        // found through its z_stream argument, whose type lives in the global namespace.
        rc = inflate(&s, Z_NO_FLUSH);
        // avail_out is what zlib left unused, so the difference is what this round wrote, also
        // when the round ended in an error.
        out.append(buffer, qsizetype(sizeof buffer - s.avail_out));
    }
    *ok = rc == Z_STREAM_END && s.avail_in == 0;
    // Comes after ok is worked out from s, and frees what inflateInit allocated whether the stream
    // was good or bad.
    inflateEnd(&s);
    return out;
}

// A file that can't be opened and an empty one both give an empty array, so callers need a further
// check to tell them apart.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Secrets in the forms they could take in the file.
QStringList secretsIn(const QByteArray& bytes)
{
    QStringList found;
    // Each secret is tried as UTF-8 and as UTF-16 in the machine's byte order. smtpPassword has 13
    // characters: 14 bytes in the first form, 26 in the second. A secret present in both forms is
    // listed once.
    for (const QString& s : {programPassword, settingsSmtpPassword, oldProgramPassword, oldSmtpPassword, smtpPassword})
        if (bytes.contains(s.toUtf8()) || bytes.contains(QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2)))
            found << s;
    return found;
}

// The settings row with its secrets, written over older ones so that the file keeps their traces.
void seedSettings(const QString& localFile)
{
    const QString name = QStringLiteral("seed_settings");
    {
        // The handle lives in its own block so that it is gone before the connection is closed by
        // name; Qt treats a connection as in use while a QSqlDatabase for it exists.
        QSqlDatabase db = sql::openLocal(localFile, name);
        // With secure_delete on, SQLite overwrites deleted content with zeros. The setting belongs
        // to the connection, so it must precede the UPDATE on this same one.
        sql::execute(db, QStringLiteral("PRAGMA secure_delete = OFF"));
        sql::execute(db, QStringLiteral("INSERT INTO Ustawienia (id, haslo, Port_SMTP, e_mail, User_Name, Password_SMTP, "
                                        "Host, sprawdzaj_aktualizacje) VALUES (1, :h, 587, :m, :u, :p, :host, 1)"),
                     {{QStringLiteral(":h"), oldProgramPassword},
                      {QStringLiteral(":m"), QStringLiteral("osp@psarskie.pl")},
                      {QStringLiteral(":u"), QStringLiteral("osp.psarskie")},
                      {QStringLiteral(":p"), oldSmtpPassword},
                      {QStringLiteral(":host"), QStringLiteral("smtp.psarskie.pl")}});
        // Only the two passwords change; Host, User_Name and e_mail keep their first values, which
        // the received copy is later checked against.
        sql::execute(db, QStringLiteral("UPDATE Ustawienia SET haslo = :h, Password_SMTP = :p WHERE id = 1"),
                     {{QStringLiteral(":h"), programPassword}, {QStringLiteral(":p"), settingsSmtpPassword}});
    }
    sql::closeConnection(name);
}

// A program folder with an installation, a seeded local file and a context with an active unit.
// The defaults describe a send that succeeds; the parameters let a test spoil the password or take
// away the unit's mail.
struct Fixture
{
    // Declared before ctx, so the folder exists when the context is built and outlives it.
    test::ProgramFolder folder;
    core::MainContext ctx{nullptr, QStringLiteral("send_local"), QStringLiteral("send_shared")};

    Fixture(quint16 smtpPort, const QString& makerPassword = smtpPassword, const QString& unitMail = QStringLiteral("osp@psarskie.pl"))
    {
        writeInstallation(makerPassword);
        seedSettings(folder.localFile());
        core::UnitData unit;
        unit.nazwa = QStringLiteral("OSP Psarskie");
        unit.mail = unitMail;
        ctx.setActiveUnit(QStringLiteral("1234563218"), unit);
        core::Ustawienia settings;
        // The seeded row says 587, while the context gets the peer's port. The window is expected
        // to show the context's value, and the send must go there.
        settings.Ust_Port_SMTP = smtpPort;
        ctx.setUstawienia(settings);
    }
    // Kept apart from the constructor so that a test can change the account between two tries. The
    // retry test keeps its window open over such a change, so it needs the new password to be
    // picked up by the next send.
    void writeInstallation(const QString& makerPassword, const QString& host = test::Peer::host()) const
    {
        Installation inst = test::ScratchDatabase::instance().installation();
        inst.set(QStringLiteral("maker_smtp_host"), host);
        inst.set(QStringLiteral("maker_smtp_user"), smtpUser);
        inst.set(QStringLiteral("maker_smtp_password"), makerPassword);
        inst.set(QStringLiteral("maker_mail_from"), makerFrom);
        inst.set(QStringLiteral("maker_mail_to"), makerTo);
        inst.set(QStringLiteral("smtp_tls"), QStringLiteral("0"));
        folder.writeInstallation(inst);
    }
    // The two intermediate files of a send: both are gone after a success, both stay after a
    // refused login.
    QString copy() const { return folder.file(core::analysisCopyName); }
    QString pack() const { return folder.file(core::analysisPackName); }
};

// These helpers need an existing object name of the right class. findChild gives null otherwise,
// and the callers use the pointer without a test.
QLabel* label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name)); }
QString state(QWidget* w, const char* name) { return label(w, name)->text(); }
QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }

// The unit name is fixed to the one Fixture sets. address is the unit's mail, or its name when the
// mail is empty. Line ends are plain \n, so callers convert the received body from \r\n first.
QString expectedBody(const QString& folder, const QString& address)
{
    return QStringLiteral("Sprawdzenie bazy danych Ardeno\n\nFirma: OSP Psarskie\nLokalizacja bazy: [") +
           QDir::toNativeSeparators(folder) + QStringLiteral("]\nPrzeslac naprawiona baze na adres: [") + address +
           QLatin1Char(']');
}

} // namespace

// One SMTP peer is started for the whole run and its list of messages grows from test to test.
// Tests that read mail therefore note the count before sending and use it as the index of the new
// message.
class TstDatabaseSend : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::SmtpPeer> smtp_;

    // A window shown and activated over the fixture's context.
    static std::unique_ptr<core::TF_kompresja_pl> shown(Fixture& f)
    {
        auto w = std::make_unique<core::TF_kompresja_pl>(f.ctx);
        w->show();
        // QTRY_COMPARE leaves the enclosing function with a bare return when it fails, which a
        // function returning a pointer can't do; the lambda takes that return. The unit's name in
        // the field shows that the window has filled itself in.
        [&] { QTRY_COMPARE(edit(w.get(), "firma")->text(), f.ctx.unit().nazwa); }();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        smtp_ = std::make_unique<test::SmtpPeer>(test::SmtpPeer::Setup());
        // A failure here makes Qt Test skip the test functions, as none of them is run after a
        // failed initTestCase.
        QVERIFY2(smtp_->ok(), qPrintable(smtp_->error()));
    }

    void init()
    {
        // Cleared first, so that each test, and each data row, begins with just the registrations
        // of register_core.
        core::registry().clear();
        core::register_core();
    }
    void cleanup() { core::registry().clear(); }

    void theMakerReceivesABlankedCopy()
    {
        Fixture f(smtp_->port());
        test::MessageRecorder messages;
        // Read after the fixture has seeded the file and before the send, so the comparison at the
        // end covers all that the send could change.
        const QByteArray original = readFile(f.folder.localFile());
        const int before = smtp_->messages().size();
        auto w = shown(f);
        QCOMPARE(w->windowTitle(), QStringLiteral("Wyślij bazę do analizy..."));
        QCOMPARE(w->flaga, QStringLiteral("0"));
        QCOMPARE(edit(w.get(), "port")->text(), QString::number(smtp_->port()));
        for (const char* et : {"et1", "et2", "et3"})
            QCOMPARE(state(w.get(), et), QStringLiteral("Oczekiwanie..."));

        // click() calls the handler directly, so the states below are those in which it returned,
        // before the test turns the event loop again.
        button(w.get(), "Wyslij")->click();
        // The copy and the compression are done; the mail is on its way and the window responds.
        QCOMPARE(state(w.get(), "et1"), QStringLiteral("Wykonywanie zadania..."));
        QCOMPARE(state(w.get(), "et2"), QStringLiteral("OK"));
        QCOMPARE(state(w.get(), "et3"), QStringLiteral("Wykonywanie zadania..."));
        QVERIFY(!button(w.get(), "Wyslij")->isEnabled());
        // Waiting turns the event loop, in which the send finishes. The recorder takes the message
        // box, so no box has to be closed by hand.
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 1, 20000);
        QCOMPARE(messages.last().title, QStringLiteral("Wysłano bazę..."));
        QCOMPARE(messages.last().text, QStringLiteral("Wysłano bazę do analizy z powodzeniem"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);
        QCOMPARE(state(w.get(), "et3"), QStringLiteral("OK"));
        QVERIFY(label(w.get(), "et3")->styleSheet().contains(QStringLiteral("green")));
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(!w->isVisible());
        QVERIFY(!QFile::exists(f.copy()));
        QVERIFY(!QFile::exists(f.pack()));

        // One mail to the maker, from the installation's sender, under the unit's name.
        QCOMPARE(smtp_->messages().size(), before + 1);
        QCOMPARE(smtp_->authLog().last(), QStringLiteral("LOGIN vorn ok"));
        // Indexes start at zero, so the count taken before the send is the position of the new
        // mail.
        const QJsonObject envelope = smtp_->envelope(before);
        QCOMPARE(envelope.value(QStringLiteral("from")).toString(), makerFrom);
        QCOMPARE(envelope.value(QStringLiteral("to")).toArray().toVariantList(), QVariantList{makerTo});
        const QJsonObject m = smtp_->parsed(before);
        // Checked first because missing JSON keys read as empty strings, which would make the
        // later failures misleading.
        QVERIFY2(!m.isEmpty(), "the received message could not be parsed");
        QCOMPARE(m.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Subject")).toString(),
                 QStringLiteral("OSP Psarskie"));
        QCOMPARE(m.value(QStringLiteral("body")).toString().replace(QLatin1String("\r\n"), QLatin1String("\n")),
                 expectedBody(f.folder.path(), QStringLiteral("osp@psarskie.pl")));
        const QJsonArray attachments = m.value(QStringLiteral("attachments")).toArray();
        QCOMPARE(attachments.size(), 1);
        const QJsonObject attachment = attachments.at(0).toObject();
        QCOMPARE(attachment.value(QStringLiteral("filename")).toString(), QStringLiteral("VORN_back.db.zip"));

        // One zlib stream at the best level, holding a sound copy of the local file...
        const QByteArray packed = QByteArray::fromBase64(attachment.value(QStringLiteral("data")).toString().toLatin1());
        // Despite the .zip in its name, the attachment is a bare zlib stream: it starts with the
        // zlib header for the best level and not with a ZIP archive's "PK".
        QCOMPARE(packed.left(2), QByteArray("\x78\xDA"));
        bool ok = false;
        const QByteArray copy = inflate(packed, &ok);
        QVERIFY(ok);
        QVERIFY(copy.startsWith("SQLite format 3"));
        // ... in which no secret is left, though the local file itself keeps them.
        QVERIFY(secretsIn(original).contains(programPassword));
        // These hits prove that the search finds secrets stored the way SQLite stores them;
        // without them an empty result for the copy would prove nothing.
        QVERIFY(secretsIn(original).contains(settingsSmtpPassword));
        QVERIFY2(secretsIn(copy).isEmpty(), qPrintable(secretsIn(copy).join(QLatin1Char(','))));
        // Byte for byte: the blanking is done on the copy, and the user's own file must not
        // change.
        QCOMPARE(readFile(f.folder.localFile()), original);

        QTemporaryDir dir;
        const QString received = dir.filePath(QStringLiteral("received.db"));
        QFile out(received);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(copy);
        // Closing flushes the bytes to disk before SQLite opens the same path.
        out.close();
        const QString name = QStringLiteral("received_copy");
        // Qt Test does not expect exceptions to leave a test function, so a database error is
        // turned into an ordinary failure. The handles also end with this block, before the
        // connection is closed.
        try {
            QSqlDatabase db = sql::openLocal(received, name);
            QCOMPARE(sql::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            sql::Query q(db, QStringLiteral("SELECT haslo, Password_SMTP, Host, User_Name, e_mail FROM Ustawienia WHERE id = 1"));
            q.exec();
            QVERIFY(q.next());
            // Qt compares a null and an empty string as equal, so either form of a blanked
            // password passes.
            QCOMPARE(q.text(0), QString());
            QCOMPARE(q.text(1), QString());
            // The blanking touches only the two passwords: the rest of the settings row must
            // arrive as seeded.
            QCOMPARE(q.text(2), QStringLiteral("smtp.psarskie.pl"));
            QCOMPARE(q.text(3), QStringLiteral("osp.psarskie"));
            QCOMPARE(q.text(4), QStringLiteral("osp@psarskie.pl"));
            // The row counts show that the copy carries the other tables' data as well, not just a
            // readable settings row.
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Imieniny")).toInt(), 366);
            QCOMPARE(sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Kody_pocztowe")).toInt(), 12);
        } catch (const std::exception& e) {
            sql::closeConnection(name);
            QFAIL(e.what());
        }
        sql::closeConnection(name);
    }

    void aFailedSendStaysOpenAndTheRetryCarriesTheDataOnce()
    {
        // The unit has no e-mail address: its name stands in the brackets.
        Fixture f(smtp_->port(), QStringLiteral("Złe-Hasło-2"), QString());
        test::MessageRecorder messages;
        const int before = smtp_->messages().size();
        auto w = shown(f);

        // A port no server can have fails at once.
        edit(w.get(), "port")->setText(QStringLiteral("70000"));
        // 70000 is above 65535, the highest TCP port, so the failure is already visible when
        // click() returns and needs no waiting.
        button(w.get(), "Wyslij")->click();
        QCOMPARE(state(w.get(), "et3"), QStringLiteral("BŁĄD - Kompresja"));
        QVERIFY(label(w.get(), "et3")->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(button(w.get(), "Wyslij")->isEnabled());

        // The login refused: red, the window stays, both files stay.
        edit(w.get(), "port")->setText(QString::number(smtp_->port()));
        // The same window is used again, so the red error state of the first try has to give way
        // to the running one.
        button(w.get(), "Wyslij")->click();
        QCOMPARE(state(w.get(), "et3"), QStringLiteral("Wykonywanie zadania..."));
        // A failed send brings no message, so the end of the send itself is awaited here.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isSending(), 20000);
        QCOMPARE(state(w.get(), "et3"), QStringLiteral("BŁĄD - Kompresja"));
        QVERIFY(label(w.get(), "et3")->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(w->isVisible());
        QVERIFY(messages.isEmpty());
        QVERIFY(QFile::exists(f.copy()));
        QVERIFY(QFile::exists(f.pack()));
        QCOMPARE(smtp_->messages().size(), before);
        // The peer did see a login, so this failure comes from the refused account and not from
        // the connection.
        QVERIFY(smtp_->authLog().last().endsWith(QLatin1String(" bad")));

        // Another try with the right account: the body carries its data lines once.
        f.writeInstallation(smtpPassword);
        button(w.get(), "Wyslij")->click();
        QTRY_COMPARE_WITH_TIMEOUT(messages.messages().size(), 1, 20000);
        QCOMPARE(messages.last().title, QStringLiteral("Wysłano bazę..."));
        QCOMPARE(smtp_->messages().size(), before + 1);
        const QString body = smtp_->parsed(before).value(QStringLiteral("body")).toString().replace(
            QLatin1String("\r\n"), QLatin1String("\n"));
        // The whole body is compared. This is the third try in one window, so lines added to a
        // kept body would show here as repeated "Firma:" lines.
        QCOMPARE(body, expectedBody(f.folder.path(), QStringLiteral("OSP Psarskie")));
        QVERIFY(!QFile::exists(f.pack()));
    }

    void withoutAUnitNothingIsCopied()
    {
        Fixture f(smtp_->port());
        f.ctx.setUnitData(core::UnitData());
        test::MessageRecorder messages;
        // shown() is not used: it waits for the unit's name, which is empty here and would match
        // at once. The port field tells instead when the window is filled in.
        auto w = std::make_unique<core::TF_kompresja_pl>(f.ctx);
        w->show();
        QTRY_COMPARE(edit(w.get(), "port")->text(), QString::number(smtp_->port()));
        button(w.get(), "Wyslij")->click();
        // No waiting is needed, since the warning comes within the click.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Brak OSP..."));
        QCOMPARE(messages.last().text,
                 QStringLiteral("Musisz najpierw zarejestrować Jendostkę OSP, potem można wysłać bazę do analizy"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        // The first step still waits, so the check for a unit comes before any copying.
        QCOMPARE(state(w.get(), "et1"), QStringLiteral("Oczekiwanie..."));
        QVERIFY(!QFile::exists(f.copy()));
        QVERIFY(!QFile::exists(f.pack()));
    }

    void thePortIsCleanedWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Blanks are dropped wherever they stand: " 5 87" becomes 587. Text with no number in it,
        // or no text, falls back to 587, while "25 25" gives 2525 and shows that the result is not
        // simply the default.
        QTest::newRow("blank between digits") << " 5 87" << "587";
        QTest::newRow("not a number") << "abc" << "587";
        QTest::newRow("empty") << "" << "587";
        QTest::newRow("another port") << "25 25" << "2525";
    }

    void thePortIsCleanedWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The rule is checked on the function alone first, then through the window's field.
        QCOMPARE(core::cleanPort(typed), kept);
        Fixture f(2525);
        auto w = shown(f);
        QLineEdit* port = edit(w.get(), "port");
        // The field starts at 2525, the very value one row expects; clearing it makes sure that
        // the result comes from what is typed.
        port->clear();
        port->setFocus();
        QTest::keyClicks(port, typed);
        // Tab moves the focus on, and leaving the field is what sets off the cleaning.
        QTest::keyClick(port, Qt::Key_Tab);
        QCOMPARE(port->text(), kept);
    }

    // Another window over this one (a box, another program) is no leaving of the port: what its user
    // half typed stays as typed, and is cleaned once the user moves on with Tab.
    void aHalfTypedPortStaysWhileAnotherWindowIsUp()
    {
        Fixture f(2525);
        auto w = shown(f);
        QApplication::setActiveWindow(w.get());
        // Qt reports no focus widget while the application has no active window, so the focus
        // checks below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QLineEdit* port = edit(w.get(), "port");
        test::clickInto(port);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(port));
        // Selects the old 2525, so that the typing replaces it.
        QTest::keyClick(port, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(port, QStringLiteral("5 8"));
        // The check runs while the other window is up; the same text is checked again once the
        // focus is back.
        test::anotherWindowUp(port, [&] { QCOMPARE(port->text(), QStringLiteral("5 8")); });
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(port));
        QCOMPARE(port->text(), QStringLiteral("5 8"));
        QTest::keyClick(port, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != port);
        QCOMPARE(port->text(), QStringLiteral("58"));
    }

    void closingWhileTheMailHangsEndsIt()
    {
        test::SilentPeer silent;
        QVERIFY2(silent.ok(), qPrintable(silent.error()));
        Fixture f(silent.port());
        test::MessageRecorder messages;
        auto w = shown(f);
        // Taken before the click, so that the wait below is met only by the connection of this
        // send.
        const int taken = silent.connections();
        button(w.get(), "Wyslij")->click();
        QVERIFY(w->isSending());
        // The window keeps answering while the server, which has the connection, says nothing.
        QTRY_VERIFY_WITH_TIMEOUT(silent.connections() > taken, 20000);
        // The wait turns the event loop for 1.5 seconds, enough to show that the send is still
        // hanging and has not ended by itself.
        QTest::qWait(1500);
        QVERIFY(w->isSending());
        QCOMPARE(state(w.get(), "et3"), QStringLiteral("Wykonywanie zadania..."));
        QElapsedTimer clock;
        clock.start();
        button(w.get(), "Anuluj")->click();
        QVERIFY(!w->isVisible());
        // The window hides at once but the send may take a little longer to end, hence a wait. The
        // limit of 2 seconds keeps out an ending that just sits through a long network timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isSending(), 2000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(messages.isEmpty());
        // The window is destroyed first, so the cursor check also covers a busy cursor that would
        // outlive it.
        w.reset();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void theLevelsAndAnEmptyFile_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("header");
        // The top two bits of the second byte give a coarse level: 0 for 0x01, 2 for 0x9C, 3 for
        // 0xDA. None and Fastest share the value 0, so the header can't tell them apart.
        QTest::newRow("none") << int(core::ZlibLevel::None) << QByteArray("\x78\x01");
        QTest::newRow("fastest") << int(core::ZlibLevel::Fastest) << QByteArray("\x78\x01");
        QTest::newRow("default") << int(core::ZlibLevel::Default) << QByteArray("\x78\x9C");
        QTest::newRow("best") << int(core::ZlibLevel::Best) << QByteArray("\x78\xDA");
    }

    void theLevelsAndAnEmptyFile()
    {
        QFETCH(int, level);
        QFETCH(QByteArray, header);
        QTemporaryDir dir;
        // 15 characters are 18 bytes in UTF-8, so this makes 36000 very repetitive bytes.
        const QByteArray text = QStringLiteral("Żółta drabina, ").toUtf8().repeated(2000);
        // The empty content goes first and must still give a whole stream with its header. The
        // second round then writes over the target left by the first.
        for (const QByteArray& content : {QByteArray(), text}) {
            const QString source = dir.filePath(QStringLiteral("source"));
            const QString target = dir.filePath(QStringLiteral("target.zip"));
            QFile s(source);
            QVERIFY(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
            s.write(content);
            s.close();
            try {
                core::UtilityPasZlib(source, target, core::ZlibLevel(level));
            } catch (const std::exception& e) {
                QFAIL(e.what());
            }
            const QByteArray packed = readFile(target);
            QCOMPARE(packed.left(2), header);
            bool ok = false;
            QCOMPARE(inflate(packed, &ok), content);
            QVERIFY(ok);
        }
        // A missing source must throw, and the check after it makes sure that no empty target is
        // left behind.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 core::UtilityPasZlib(dir.filePath(QStringLiteral("missing")),
                                                      dir.filePath(QStringLiteral("x.zip")), core::ZlibLevel(level)));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.zip"))));
    }

    void theCommandMakesItsOwnWindow()
    {
        test::ProgramFolder folder;
        core::MainContext ctx(nullptr, QStringLiteral("cmd_local"), QStringLiteral("cmd_shared"));
        QWidget owner;
        // Creates the registered windows in advance, among them one of the class that the command
        // opens.
        core::registry().createWindows(ctx, &owner);
        auto* precreated = qobject_cast<core::TF_kompresja_pl*>(core::registry().window(QStringLiteral("F_kompresja_pl")));
        QVERIFY(precreated);
        QVERIFY(!precreated->isVisible());

        test::ModalDriver modal;
        QString flaga;
        bool own = false;
        // Set up before open(), which returns only after the modal window has closed. The handler
        // just notes what it sees and cancels; the checks follow once the call is back.
        modal.expect(QStringLiteral("TF_kompresja_pl"), [&](QDialog* d) {
            auto* w = qobject_cast<core::TF_kompresja_pl*>(d);
            // The command must not reuse the window made in advance, so the pointers have to
            // differ.
            own = w && w != precreated;
            flaga = w ? w->flaga : QString();
            button(d, "Anuluj")->click();
        });
        QVERIFY(core::registry().open(QStringLiteral("analiza_bazyClick"), ctx, &owner));
        QVERIFY(modal.allUsed());
        QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
        QVERIFY(own);
        QCOMPARE(flaga, QStringLiteral("0"));
        // Deleted while the context and the owner still live. A QObject with a parent leaves it
        // when it dies, so the owner would not delete it again.
        delete precreated;
    }

    void helpAndEscape()
    {
        Fixture f(2525);
        // The help page is in place before either way of asking for it is tried.
        f.folder.writeFile(QStringLiteral("Help/Baza.htm"), "<p>Baza</p>");
        test::ShellRecorder shell;
        auto w = shown(f);
        QTest::keyClick(w.get(), Qt::Key_F1);
        w->findChild<QToolButton*>(QStringLiteral("pomoc"))->click();
        // F1 and the button make one call each, and both must open the same page.
        QCOMPARE(shell.calls().size(), 2);
        for (const shell::Call& call : shell.calls()) {
            QCOMPARE(call.verb, QStringLiteral("open"));
            QCOMPARE(call.target, f.folder.file(QStringLiteral("Help/Baza.htm")));
        }
        // Escape has to end the dialog as a refusal, in contrast to a successful send, which ends
        // it as accepted.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }
};

// Needs an application object made by the caller, since the tests show widgets. The result is zero
// only when all the tests pass.
int runDatabaseSendTests(int argc, char** argv)
{
    TstDatabaseSend t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_database_send.moc"
