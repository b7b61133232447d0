// The unit identifier typed by hand: only a unit of the installation's account is taken, stored
// without its dashes; every refusal keeps the key row and the context as they were.
#include "dicts_tests.h"
#include "main/core/Frm_NIP_ID.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/nip_id.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QtTest>

using namespace vorn;

namespace {

// Account 7 owns the unit 1234563218; account 8 owns 5260250274; 7770001111 is valid but no unit.
void seedUnits()
{
    // The scratch database is shared by the test classes, so both tables are emptied before rows
    // with fixed keys go in.
    test::ScratchDatabase::instance().clear({QStringLiteral("Jednostka_OSP"), QStringLiteral("Jednostki_Head")});
    QSqlDatabase db = test::ScratchDatabase::instance().admin();
    // The context built below carries account 7. Account 8 exists so that a valid, registered
    // number can still be refused for belonging to someone else.
    sql::execute(db, QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa) VALUES (7, 7, 'Gmina Testowa'), "
                                    "(8, 8, 'Gmina Sąsiednia')"));
    sql::execute(db, QStringLiteral("INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID, Nazwa) VALUES "
                                    "('1234563218', 7, 'OSP Łąka'), ('5260250274', 8, 'OSP Obca')"));
}

// The state each test starts from: an installation of account 7 with unit data, a working year and
// a list of years already set, but no unit identifier. Tests build a fresh one, so an identifier
// stored by one data row is not there for the next.
struct Program
{
    // Declared before ctx, so it is constructed first and destroyed last: the context lives wholly
    // within the folder's lifetime.
    test::ProgramFolder folder;
    core::MainContext ctx;
    Program()
    {
        ctx.openLocal();
        ctx.openShared();
        // Matches the HEAD_ID of 1234563218 in the seeded rows. Tests that need a refusal by
        // account change this value or type the number of account 8.
        ctx.HEAD_ID = QStringLiteral("7");
        // The name, the year and the list of years set here are compared again after the dialog
        // has closed, to show that they were left alone.
        ctx.setUnitData({QStringLiteral("Gmina Testowa"), QStringLiteral("Rynek 1"), QStringLiteral("Łąka"),
                         QStringLiteral("00-001"), QString(), QString(), QString()});
        ctx.setRok_roboczy(QStringLiteral("2024"));
        ctx.setLista(core::Lista::lat, {QStringLiteral("2023"), QStringLiteral("2024")});
    }
    QString keyRow() const
    {
        // Reads the table and not the context, so a test can tell a stored identifier from one
        // held in memory. A NULL column gives an empty string, which equals QString() in QCOMPARE.
        return sql::scalar(ctx.Polacz(), QStringLiteral("SELECT NIP_ID FROM VORN_Key WHERE id = 1")).toString();
    }
};

} // namespace

// Drives the identifier window in two ways. The modal tests register a handler first, then open
// the window through showNipId or the registry, and the handler fills it in and closes it. The
// others build the window on the stack, show it and call OKClick or click the button, with no
// modal loop. Results are read from the recorded messages, from the key row and from the context,
// because the identifier has to reach both places or neither.
class TstNipId : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // An exception that left a test slot would end the whole run, so it becomes an ordinary
        // failure. A failure here makes Qt skip the remaining tests of the class, which would mean
        // little without the units.
        try {
            seedUnits();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void typedIdentifier_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::addColumn<QString>("message"); // empty: accepted
        // Takes 123-456-32-18 to the ten digits 1234563218, the form in which the unit stands in
        // the table.
        QTest::newRow("dashes removed") << "123-456-32-18" << "1234563218" << "";
        QTest::newRow("blanks around") << " 1234563218 " << "1234563218" << "";
        QTest::newRow("empty") << "" << "" << "Identyfikator Jednostki OSP nie może być pusty";
        QTest::newRow("blanks only") << "   " << "" << "Identyfikator Jednostki OSP nie może być pusty";
        QTest::newRow("dashes only") << "---" << "" << "Identyfikator Jednostki OSP nie może być pusty";
        // Without dashes this leaves eight digits, and the length has a message of its own, unlike
        // the four rows that follow.
        QTest::newRow("too short") << "123-456-32" << "" << "Identyfikator Jednostki OSP jest Błędny";
        // This row and the next three expect the same text, so the message alone does not tell
        // which check refused the entry.
        QTest::newRow("wrong check digit") << "123-456-78-90" << "" << "Wpisano błędny Numer ID!";
        // Ten characters long, so it passes the length check and is refused by a later one.
        QTest::newRow("letters") << "12345ABCDE" << "" << "Wpisano błędny Numer ID!";
        // The number is in the table, but under account 8, while the context belongs to account 7.
        QTest::newRow("unit of another account") << "526-025-02-74" << "" << "Wpisano błędny Numer ID!";
        QTest::newRow("valid, no such unit") << "7770001111" << "" << "Wpisano błędny Numer ID!";
    }
    void typedIdentifier()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        try {
            Program p;
            test::MessageRecorder messages;
            test::ModalDriver modal;
            // Both flags are set inside the handler and read after showNipId has returned, when
            // the dialog can no longer be asked.
            bool stillOpen = false;
            bool focusBack = false;
            // Registered before showNipId is called, since that call does not return until the
            // dialog has been closed.
            modal.expect(QStringLiteral("TF_NIP_ID"), [&](QDialog* d) {
                auto* w = static_cast<core::TF_NIP_ID*>(d);
                QCOMPARE(w->windowTitle(), QStringLiteral("Indentyfikator Jednostki OSP"));
                w->NIP()->setText(typed);
                // click() runs the button's handler before it returns, so the state read next is
                // already the outcome of the check.
                w->findChild<QPushButton*>(QStringLiteral("OK"))->click();
                stillOpen = w->isVisible();
                // focusWidget() names the dialog's own focus child even when the window is not the
                // active one, so the result does not depend on the desktop's focus.
                focusBack = w->focusWidget() == w->NIP();
                // A refused entry leaves the dialog open, and without this click showNipId would
                // not return.
                if (stillOpen)
                    w->findChild<QPushButton*>(QStringLiteral("Anuluj"))->click();
            });
            core::showNipId(p.ctx, nullptr);
            // Checked before the flags: stillOpen starts as false, which is also what an accepted
            // entry expects, so a handler that never ran could pass for a success.
            QVERIFY2(modal.problems().isEmpty(), qPrintable(modal.problems().join(QLatin1Char(';'))));
            if (message.isEmpty()) {
                QVERIFY(messages.isEmpty());
                QVERIFY(!stillOpen);
                // The table and the context are compared separately, as either could be updated
                // without the other.
                QCOMPARE(p.keyRow(), stored);
                QCOMPARE(p.ctx.NIP_ID(), stored);
            } else {
                // Comparing the whole list also demands that there was exactly one message.
                QCOMPARE(messages.texts(), QStringList{message});
                QCOMPARE(messages.last().title, QStringLiteral("Błędny ID"));
                QCOMPARE(messages.last().icon, QMessageBox::Critical);
                QVERIFY(stillOpen);
                QVERIFY(focusBack);
                // The program started without an identifier, so empty values here mean that the
                // refusal wrote nothing.
                QCOMPARE(p.keyRow(), QString());
                QCOMPARE(p.ctx.NIP_ID(), QString());
            }
            // Nothing else of the context changes.
            QCOMPARE(p.ctx.unit().nazwa, QStringLiteral("Gmina Testowa"));
            QCOMPARE(p.ctx.rok_roboczy(), QStringLiteral("2024"));
            QCOMPARE(p.ctx.Lista_lat(), (QStringList{"2023", "2024"}));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theFieldShowsTheActiveIdentifierInCapitals()
    {
        try {
            Program p;
            // The present unit data is handed back unchanged, so the identifier is all that
            // differs when the window is built.
            p.ctx.setActiveUnit(QStringLiteral("1234563218"), p.ctx.unit());
            core::TF_NIP_ID w(p.ctx);
            w.show();
            QCOMPARE(w.NIP()->text(), QStringLiteral("1234563218"));
            w.NIP()->clear();
            // Sent as key events, the way a user types, so the field's own treatment of input
            // applies: 12ab has to read 12AB.
            QTest::keyClicks(w.NIP(), QStringLiteral("12ab"));
            QCOMPARE(w.NIP()->text(), QStringLiteral("12AB"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void connectedOnlyAfterTheLogin_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<bool>("connected");
        // The identifier is accepted in both rows; the login decides just the connected flag.
        QTest::newRow("login passed") << true << true;
        QTest::newRow("no login in this run") << false << false;
    }
    void connectedOnlyAfterTheLogin()
    {
        QFETCH(bool, login);
        QFETCH(bool, connected);
        try {
            Program p;
            test::MessageRecorder messages;
            core::setLoginPassed(p.ctx, login);
            QCOMPARE(core::loginPassed(p.ctx), login);
            // Shown without a modal loop, so the test can call OKClick itself and then go on.
            core::TF_NIP_ID w(p.ctx);
            w.show();
            w.NIP()->setText(QStringLiteral("123-456-32-18"));
            w.OKClick();
            QVERIFY(messages.isEmpty());
            // Stored with or without the login, which keeps the two effects of a confirmed entry
            // apart.
            QCOMPARE(p.ctx.NIP_ID(), QStringLiteral("1234563218"));
            QCOMPARE(p.ctx.czy_polaczono, connected);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void onlyTheIdentifierChangesInTheMainWindow()
    {
        try {
            // The main window brings its own context, so the Program helper is not used and the
            // same setup is repeated below on that context.
            test::ProgramFolder folder;
            test::MessageRecorder messages;
            // The QPointer turns null if the window is destroyed elsewhere, and the delete in the
            // guard then does nothing.
            QPointer<core::TForm1> w = new core::TForm1();
            Form1 = w;
            // Runs on every way out, including the early return of a failed QCOMPARE, so the
            // global Form1 does not keep pointing at a deleted window.
            const auto gone = qScopeGuard([&] {
                delete w.data();
                Form1 = nullptr;
            });
            core::MainContext& ctx = w->context();
            ctx.openLocal();
            ctx.openShared();
            ctx.HEAD_ID = QStringLiteral("7");
            ctx.setUnitData({QStringLiteral("Gmina Testowa"), QStringLiteral("Rynek 1"), QStringLiteral("Łąka"),
                             QStringLiteral("00-001"), QString(), QString(), QString()});
            core::setLoginPassed(ctx, true);
            auto* name = w->findChild<QLabel*>(QStringLiteral("et_OSP"));
            const QString nameBefore = name->text();
            // The unit data is set, but no identifier is active yet, and the banner says so.
            QCOMPARE(w->Panel_Head()->text(), core::noUnitBanner);

            // Declared after the guard and so destroyed before the guard deletes the main window
            // passed to it here.
            core::TF_NIP_ID d(ctx, w);
            d.show();
            d.NIP()->setText(QStringLiteral("123-456-32-18"));
            QPushButton* ok = d.findChild<QPushButton*>(QStringLiteral("OK"));
            // The click goes through the native window, which exists only after show(), so the
            // button's centre is converted to window coordinates first.
            QTest::mouseClick(ok->window()->windowHandle(), Qt::LeftButton, {}, ok->mapTo(ok->window(), ok->rect().center()));
            QVERIFY(messages.isEmpty());
            QVERIFY(!d.isVisible());
            QCOMPARE(ctx.NIP_ID(), QStringLiteral("1234563218"));
            QVERIFY(ctx.czy_polaczono);
            // The banner and the name read as before: no unit's data came with the identifier.
            QCOMPARE(w->Panel_Head()->text(), core::noUnitBanner);
            QCOMPARE(name->text(), nameBefore);
            QCOMPARE(ctx.unit().nazwa, QStringLiteral("Gmina Testowa"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void anAccountlessInstallationTakesNoUnit()
    {
        try {
            Program p;
            // The number belongs to a seeded unit, so the missing account is the one reason left
            // to refuse it.
            p.ctx.HEAD_ID.clear();
            test::MessageRecorder messages;
            core::TF_NIP_ID w(p.ctx);
            w.show();
            w.NIP()->setText(QStringLiteral("1234563218"));
            w.OKClick();
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Wpisano błędny Numer ID!")});
            QCOMPARE(p.keyRow(), QString());
            QVERIFY(w.isVisible());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void aMissingKeyRowIsAnErrorNotASuccess()
    {
        try {
            Program p;
            // An UPDATE that matches no row is not an error in SQL, so the save has to notice by
            // other means that nothing was written.
            sql::execute(p.ctx.Polacz(), QStringLiteral("DELETE FROM VORN_Key"));
            test::MessageRecorder messages;
            core::TF_NIP_ID w(p.ctx);
            w.show();
            w.NIP()->setText(QStringLiteral("1234563218"));
            w.OKClick();
            QCOMPARE(messages.messages().size(), 1);
            // The title differs from the one for a mistyped identifier: this is a failed save, not
            // a refused entry.
            QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
            // The context must not hold an identifier that the table does not have.
            QCOMPARE(p.ctx.NIP_ID(), QString());
            QVERIFY(w.isVisible());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theOpener()
    {
        // The registry is global. It is emptied before and after, so openers registered by other
        // tests do not mix with these.
        core::registry().clear();
        core::register_core();
        {
            Program p;
            test::ModalDriver modal;
            modal.expect(QStringLiteral("TF_NIP_ID"), [](QDialog* d) {
                d->findChild<QPushButton*>(QStringLiteral("Anuluj"))->click();
            });
            QVERIFY(core::registry().open(QStringLiteral("IDJednostkiOSP1Click"), p.ctx, nullptr));
            // Without this check the test would also pass if the opener returned true and showed
            // nothing.
            QVERIFY(modal.allUsed());
            QVERIFY(modal.problems().isEmpty());
        }
        core::registry().clear();
    }
};

int runNipIdTests(int argc, char** argv)
{
    // qExec returns the number of failed tests, so 0 means that this class passed.
    TstNipId t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_nip_id.moc"
