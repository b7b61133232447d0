// The message window, the standard box, the default error box and the modal seam.
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/textlimit.h"
#include "platform/ui/translations.h"
#include "platform/ui/waitcursor.h"
#include "tests/support/seams.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>
#include <stdexcept>

using namespace vorn;

namespace {
// Closes the next real message box with the button of the given caption and reports what it showed.
struct BoxSeen
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList captions;
    // Stays empty when the box has no default button.
    QString defaultCaption;
};

// Must be called before the box is opened, because the call that opens it blocks until it is
// closed. The zero timer then fires inside the box's own event loop. The caller's BoxSeen has to
// outlive that moment, since only its pointer is kept.
void pressWhenShown(const QString& caption, BoxSeen* seen)
{
    QTimer::singleShot(0, [caption, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No message box is up yet, so try again on the next turn of the event loop.
        if (!box) {
            pressWhenShown(caption, seen);
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen->captions << b->text();
        // The order of buttons depends on the platform's style; sorted captions can be compared
        // with a fixed list.
        seen->captions.sort();
        if (box->defaultButton())
            seen->defaultCaption = box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) {
                b->click();
                return;
            }
        // No button has that caption. Closing the box anyway lets the blocked call return, so the
        // test fails on a comparison instead of hanging.
        box->reject();
    });
}
} // namespace

// Boxes are tested in two ways: a MessageRecorder answers in place of the user and keeps what was
// asked, or a real box comes up and a zero timer presses its button. Qt Test runs the slots in the
// order they are declared, which matters for the last one, as it installs translations for the
// whole application.
class TstUi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A multi-line editor stops at its column as a line edit does: typed, pasted or set text beyond
    // the limit is dropped, what was there before stays, and the cursor stays where the user typed.
    void multiLineEditorStopsAtItsColumn_data()
    {
        // Counted in UTF-16 units, as QString counts: two emoji fill a limit of 4. A 0 here or in
        // maxBytes means that this limit does not apply, so each row tests one limit alone.
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursorAt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // Four of five characters are taken, so only the x of xyz finds room.
        QTest::newRow("typed at the end") << 5 << 0 << u"abcd"_qs << 4 << u"xyz"_qs << u"abcdx"_qs;
        // The one free place goes to the X at the cursor; cd behind it is kept and moves along.
        QTest::newRow("pasted in the middle") << 5 << 0 << u"abcd"_qs << 2 << u"XYZ"_qs << u"abXcd"_qs;
        QTest::newRow("fits whole") << 5 << 0 << u"ab"_qs << 2 << u"cde"_qs << u"abcde"_qs;
        // Polish letters take two bytes each in the column.
        QTest::newRow("bytes of Polish letters") << 0 << 7 << u"ab"_qs << 2 << u"ąęść"_qs << u"abąę"_qs;
        // ab takes 2 bytes and each break 2 more, which makes 6; nothing is left for cd.
        QTest::newRow("a line break is stored as CR LF") << 0 << 6 << u"ab"_qs << 2 << u"\n\ncd"_qs << u"ab\n\n"_qs;
        // The emoji needs 4 bytes in UTF-8 and only 3 are free, so it is dropped whole.
        QTest::newRow("an emoji is never split") << 0 << 5 << u"ab"_qs << 2 << u"\U0001F692"_qs << u"ab"_qs;
        // A full note ending in emoji: only the pasted text goes, and no half of an emoji stays.
        QTest::newRow("pasted between two emoji") << 4 << 0 << u"\U0001F692\U0001F692"_qs << 2 << u"x"_qs
                                                  << u"\U0001F692\U0001F692"_qs;
        QTest::newRow("pasted before an emoji") << 4 << 0 << u"ab\U0001F692"_qs << 2 << u"x"_qs << u"ab\U0001F692"_qs;
        // Two emoji of 4 bytes each fill the 8 bytes exactly.
        QTest::newRow("pasted between two emoji, bytes") << 0 << 8 << u"\U0001F692\U0001F692"_qs << 2 << u"x"_qs
                                                         << u"\U0001F692\U0001F692"_qs;
        // One unit is free and the emoji needs two. The x alone would fit, but it comes after the
        // emoji: what is kept of a paste is its beginning, never a later piece.
        QTest::newRow("an emoji pasted before a letter") << 4 << 0 << u"abc"_qs << 0 << u"\U0001F692x"_qs << u"abc"_qs;
    }
    void multiLineEditorStopsAtItsColumn()
    {
        QFETCH(int, maxChars);
        QFETCH(int, maxBytes);
        QFETCH(QString, before);
        QFETCH(int, cursorAt);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QPlainTextEdit editor;
        editor.setPlainText(before);
        // Set after the text, so each row starts from an editor already filled within its limit.
        ui::limitText(&editor, maxChars, maxBytes);
        QTextCursor cursor = editor.textCursor();
        // Positions count UTF-16 units too, so 2 lies exactly between the two emoji.
        cursor.setPosition(cursorAt);
        editor.setTextCursor(cursor);
        editor.insertPlainText(typed);
        QCOMPARE(editor.toPlainText(), after);
        QVERIFY(editor.textCursor().position() <= after.size());
    }
    // Covers both orders: a limit that is there before the text is set, and one put on an editor
    // that already holds too long a text, which is cut at once.
    void textSetByTheProgramIsCutToo()
    {
        QPlainTextEdit editor;
        ui::limitText(&editor, 3);
        editor.setPlainText(u"Zażółć"_qs);
        QCOMPARE(editor.toPlainText(), u"Zaż"_qs);
        QPlainTextEdit stored;
        stored.setPlainText(u"Zażółć"_qs);
        ui::limitText(&stored, 4);
        QCOMPARE(stored.toPlainText(), u"Zażó"_qs);
    }
    // The icon alone does not tell a question: kinds 1 and 4 both show the warning icon, but only
    // 4 offers Yes and No.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("question");
        QTest::newRow("0 information") << 0 << int(QMessageBox::Information) << false;
        QTest::newRow("1 warning") << 1 << int(QMessageBox::Warning) << false;
        QTest::newRow("2 error") << 2 << int(QMessageBox::Critical) << false;
        QTest::newRow("3 close question") << 3 << int(QMessageBox::Question) << true;
        QTest::newRow("4 delete question") << 4 << int(QMessageBox::Warning) << true;
        QTest::newRow("5 other question") << 5 << int(QMessageBox::Question) << true;
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        QFETCH(bool, question);
        test::MessageRecorder messages;
        const QString text = QStringLiteral("Czy usunąć wpis?\r\nDrugi wiersz");

        messages.answerNext(1);
        const int confirmed = ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."), text, kind);
        messages.answerNext(0);
        const int refused = ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."), text, kind);
        // Neither 1 nor 0. It has to come back as 0, so that an unexpected answer never counts as
        // a confirmation.
        messages.answerNext(7);
        const int odd = ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."), text, kind);

        QCOMPARE(messages.messages().size(), 3);
        // The three calls had the same title, text and kind, so looking at the first is enough.
        const ui::Message m = messages.messages().first();
        QCOMPARE(m.box, ui::Message::Box::Komunikat);
        QCOMPARE(m.kind, kind);
        QCOMPARE(m.title, QStringLiteral("Usunięcie..."));
        // The CR LF inside the text has to arrive unchanged.
        QCOMPARE(m.text, text);
        QCOMPARE(int(m.icon), icon);
        QCOMPARE(m.buttons, question ? QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)
                                     : QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(confirmed, 1);
        QCOMPARE(refused, 0);
        QCOMPARE(odd, 0);
    }

    // Without the seam the real box comes up: Polish buttons, No as the safe default, Yes gives 1.
    void realQuestionBox_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("Tak") << QStringLiteral("Tak") << 1;
        QTest::newRow("Nie") << QStringLiteral("Nie") << 0;
    }
    void realQuestionBox()
    {
        QFETCH(QString, press);
        QFETCH(int, result);
        BoxSeen seen;
        // Armed first, since the next call returns only when the box has been closed.
        pressWhenShown(press, &seen);
        const int answer = ui::Okno_Komunikatu(QStringLiteral("Zamknięcie..."),
                                               QStringLiteral("Czy napewno chcesz zamknąć Ardeno Werdan?"), 3);
        QCOMPARE(answer, result);
        QCOMPARE(seen.title, QStringLiteral("Zamknięcie..."));
        QCOMPARE(seen.text, QStringLiteral("Czy napewno chcesz zamknąć Ardeno Werdan?"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        // In sorted order, as pressWhenShown() leaves them. The Polish captions do not come from
        // installPolishTranslations(), which this class calls only in its last test.
        QCOMPARE(seen.captions, (QStringList{QStringLiteral("Nie"), QStringLiteral("Tak")}));
        QCOMPARE(seen.defaultCaption, QStringLiteral("Nie"));
    }

    void realInformationBox()
    {
        BoxSeen seen;
        pressWhenShown(QStringLiteral("OK"), &seen);
        // A box with only an OK button answers 1, the same as Yes in a question.
        QCOMPARE(ui::Okno_Komunikatu(QStringLiteral("Brak danych"), QStringLiteral("Nic nie znaleziono"), 0), 1);
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.captions, QStringList{QStringLiteral("OK")});
    }

    void standardBox()
    {
        test::MessageRecorder messages;
        // For the standard box the answer is the button itself, not the 1 or 0 of Okno_Komunikatu.
        messages.answerNext(QMessageBox::No);
        const auto answer = ui::messageBox(nullptr, QStringLiteral("Zapytanie..."), QStringLiteral("Czy kontynuować?"),
                                           QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(answer, QMessageBox::No);
        const ui::Message m = messages.last();
        QCOMPARE(m.box, ui::Message::Box::Standard);
        // The standard box has no kind number; -1 cannot be mistaken for one of the kinds 0 to 5.
        QCOMPARE(m.kind, -1);
        QCOMPARE(m.title, QStringLiteral("Zapytanie..."));
        QCOMPARE(m.icon, QMessageBox::Question);
        QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));

        BoxSeen seen;
        pressWhenShown(QStringLiteral("Tak"), &seen);
        // The real box answers the button pressed.
        ui::setMessageHandler({});
        // The recorder is still in scope, so the box is real only because the handler was emptied
        // just before. Pressing the Polish caption Tak must give the standard value Yes.
        QCOMPARE(ui::messageBox(nullptr, QStringLiteral("Usunięcie"), QStringLiteral("Usunąć?"), QMessageBox::Warning,
                                QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::Yes);
        QCOMPARE(seen.icon, QMessageBox::Warning);
    }

    // A box comes with the normal cursor whoever set the hourglass; after it the hourglass of work still
    // running returns, and that of work that ended while the box was up does not.
    void aBoxLiftsTheHourglass_data()
    {
        QTest::addColumn<bool>("raw");           // set by setOverrideCursor, not by a WaitCursor
        QTest::addColumn<bool>("endsMeanwhile"); // the work's hourglass ends while the box is up
        QTest::addColumn<bool>("standard");      // the standard box, not Okno_Komunikatu
        QTest::newRow("work goes on after the message window") << false << false << false;
        QTest::newRow("work goes on after the standard box") << false << false << true;
        QTest::newRow("work ended while the box was up") << false << true << false;
        QTest::newRow("a cursor set by hand") << true << false << true;
    }
    // Qt keeps override cursors on a stack. The test puts two on it, opens a box, looks at the
    // cursor while the box is being answered, and afterwards counts what is left by taking the
    // stack apart.
    void aBoxLiftsTheHourglass()
    {
        QFETCH(bool, raw);
        QFETCH(bool, endsMeanwhile);
        QFETCH(bool, standard);
        test::MessageRecorder messages;
        std::optional<ui::WaitCursor> work;
        if (raw)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            work.emplace();
        // Set after the work's cursor, so work that ends during the box is not the topmost entry;
        // its hourglass has to go while this one stays.
        const ui::WaitCursor outer; // an hourglass from further up, still standing after the box
        bool hourglassAtTheBox = true;
        // The callback runs while the box waits for its answer, which is where a user would see
        // the cursor and where work could end.
        messages.answerNext(int(QMessageBox::Ok), [&] {
            hourglassAtTheBox = QApplication::overrideCursor() != nullptr;
            if (endsMeanwhile)
                work.reset();
        });
        if (standard)
            ui::messageBox(nullptr, QStringLiteral("Brak danych..."), QStringLiteral("Nic"), QMessageBox::Information);
        else
            ui::Okno_Komunikatu(QStringLiteral("Brak danych..."), QStringLiteral("Nic"), 0);
        QVERIFY(!hourglassAtTheBox);
        int hourglasses = 0;
        // The stack can be counted only by popping it, and each entry must have come back as an
        // hourglass.
        for (; QApplication::overrideCursor(); ++hourglasses) {
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QApplication::restoreOverrideCursor();
        }
        // Two were set: the work's, or the raw one, and outer. If the work ended during the box,
        // only outer is left.
        QCOMPARE(hourglasses, endsMeanwhile ? 1 : 2);
        // Puts back what the count removed, so that outer and work find their cursors on the stack
        // when they end with the test.
        for (int i = 0; i < hourglasses; ++i)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor set by hand has no owner to remove it. Without this it would stay for the
        // following tests.
        if (raw)
            QApplication::restoreOverrideCursor();
    }

    // Work that ends later than its command (a timer, a network call) holds its cursor as an optional
    // member and resets it when done. Reset while a real box is up, it is gone after the box, whatever its
    // shape, and the cursors of work still running stay, each with its own shape.
    void aCursorEndedAsynchronouslyUnderABoxStaysGone_data()
    {
        QTest::addColumn<int>("shape");            // of the work that ends while the box is up
        // With -1 the ending work is the only one, and no cursor may be left after the box.
        QTest::addColumn<int>("running");          // shape of a cursor still held after the box, -1 none
        QTest::addColumn<bool>("runningUnderneath"); // that cursor was set before the ending one
        QTest::newRow("an hourglass reset from a timer") << int(Qt::WaitCursor) << -1 << false;
        QTest::newRow("a busy cursor reset from a timer") << int(Qt::BusyCursor) << -1 << false;
        QTest::newRow("busy ended, an hourglass underneath stays") << int(Qt::BusyCursor) << int(Qt::WaitCursor) << true;
        QTest::newRow("busy ended, an hourglass above stays") << int(Qt::BusyCursor) << int(Qt::WaitCursor) << false;
        QTest::newRow("hourglass ended, a busy cursor underneath stays") << int(Qt::WaitCursor) << int(Qt::BusyCursor) << true;
    }
    void aCursorEndedAsynchronouslyUnderABoxStaysGone()
    {
        QFETCH(int, shape);
        QFETCH(int, running);
        QFETCH(bool, runningUnderneath);
        ui::setMessageHandler({}); // a real box with its own event loop
        // The cursor that keeps running is created before or after the work's own, and this order
        // alone decides which of them lies on top of the stack.
        std::optional<ui::WaitCursor> still;
        if (running >= 0 && runningUnderneath)
            still.emplace(Qt::CursorShape(running));
        std::optional<ui::WaitCursor> work(std::in_place, Qt::CursorShape(shape));
        if (running >= 0 && !runningUnderneath)
            still.emplace(Qt::CursorShape(running));
        // The topmost cursor shows. Busy work over a running hourglass shows busy; with the
        // hourglass set later, the hourglass shows.
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CursorShape(running >= 0 && !runningUnderneath ? running : shape));

        QTimer finishing; // the work's own end, as a load timer or a finished network call brings it
        finishing.setSingleShot(true);
        connect(&finishing, &QTimer::timeout, this, [&] { work.reset(); });
        bool boxSeen = false;
        bool cursorAtTheBox = true;
        // Polls from inside the box's event loop. It is a std::function because it has to name
        // itself to be scheduled again. It captures locals by reference, which holds because it
        // stops rescheduling once it has clicked, before the box call returns.
        std::function<void()> closeWhenDone = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The first time the box is seen, the cursor is noted and the work's timer started, so
            // the work cannot end before the box is up. The flag keeps this from happening twice.
            if (box && !boxSeen) {
                boxSeen = true;
                cursorAtTheBox = QApplication::overrideCursor() != nullptr;
                finishing.start(0);
            }
            // OK is pressed only once the work has let go of its cursor, which guarantees that it
            // ended under the open box.
            if (box && !work) {
                box->button(QMessageBox::Ok)->click();
                return;
            }
            // Reached while there is no box yet and also while the box waits for the work to end.
            QTimer::singleShot(0, closeWhenDone);
        };
        QTimer::singleShot(0, closeWhenDone);
        QCOMPARE(ui::messageBox(nullptr, QStringLiteral("Brak danych..."), QStringLiteral("Nic"), QMessageBox::Information),
                 QMessageBox::Ok);
        QVERIFY(boxSeen);
        QVERIFY(!cursorAtTheBox);
        QVERIFY(!work);

        // Nothing else was running, so a cursor found here would be the ended work's, wrongly
        // brought back by the box.
        if (running < 0) {
            QVERIFY(QApplication::overrideCursor() == nullptr);
            return;
        }
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CursorShape(running));
        // Once the remaining cursor ends too, the stack must be empty; an entry left over from the
        // ended work would show up here.
        still.reset();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A command that throws is cut off at that point, its error text appears in one box, and
    // guarded() returns false.
    void guardedStopsTheCommandAndShowsTheError()
    {
        test::MessageRecorder messages;
        int steps = 0;
        const bool ok = ui::guarded([&] {
            ++steps;
            throw std::runtime_error("Błąd zapytania: tabela nie istnieje");
            // Never reached; a count of 1 afterwards shows that the command stopped at the throw.
            ++steps;
        });
        QVERIFY(!ok);
        QCOMPARE(steps, 1);
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
        // The exception carries UTF-8 bytes, so the Polish letters prove that they are decoded as
        // such.
        QCOMPARE(messages.last().text, QStringLiteral("Błąd zapytania: tabela nie istnieje"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);

        // A command that does not throw gives true and adds no message: the count stays at 1.
        QVERIFY(ui::guarded([&] { ++steps; }));
        QCOMPARE(steps, 2);
        QCOMPARE(messages.messages().size(), 1);
    }

    void fileDialogThroughTheModalSeam()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("wykaz.html"));
        {
            test::ModalDriver driver;
            // Expectations are queued before the dialogs open and used in order, the first for
            // saving and the second for opening.
            driver.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
                auto* dialog = qobject_cast<QFileDialog*>(d);
                QVERIFY(dialog);
                QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
                // The file is never created, so accepting the dialog raises no question about
                // overwriting.
                dialog->selectFile(file);
                d->accept();
            });
            driver.expect(QStringLiteral("QFileDialog"), [](QDialog* d) { d->reject(); });
            QCOMPARE(ui::getSaveFileName(nullptr, QStringLiteral("Zapisz jako"), dir.path()), file);
            // A cancelled dialog gives an empty name, which is how a caller recognises it.
            QCOMPARE(ui::getOpenFileName(nullptr, QStringLiteral("Otwórz"), dir.path()), QString());
            QVERIFY(driver.allUsed());
            QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(u'\n')));
        }
    }

    // Last: Qt's own dialogs speak Polish from here on.
    void qtDialogsInPolish()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pl.qm")))
            QSKIP("Qt's Polish translations are not installed");
        ui::installPolishTranslations();
        // translate() returns the source text when it finds no translation, so without the
        // installed file this would still read Cancel.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
    }
};

// Creates a full QApplication, which the widgets and override cursors used here need.
QTEST_MAIN(TstUi)
#include "tst_ui.moc"
