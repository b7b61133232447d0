// The seams every window test relies on: modal windows driven by objectName, file and colour
// dialogs, the shell recorder, the PDF printer and the pinned clock.
#include "platform/base/clock.h"
#include "platform/shell/printer.h"
#include "platform/shell/shell.h"
#include "platform/text/html.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "tests/support/seams.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorn;

namespace {
// A dialog whose button opens a second modal dialog, as record cards open pickers.
struct Card : QDialog
{
    QLineEdit* name = new QLineEdit(this);
    QPushButton* more = new QPushButton(QStringLiteral("Więcej"), this);
    // Stays empty unless the picker is accepted, so a test can tell a choice from a cancelled
    // picker.
    QString fromPicker;
    Card()
    {
        // ModalDriver matches dialogs by objectName and the steps find the widgets by theirs, so
        // these names must agree with the ones used in the tests.
        setObjectName(QStringLiteral("F_Karta"));
        name->setObjectName(QStringLiteral("nazwa"));
        more->setObjectName(QStringLiteral("wiecej"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(name);
        layout->addWidget(more);
        // The picker lives on the stack, so its text must be read here, after runModal() returns
        // and before the lambda ends.
        connect(more, &QPushButton::clicked, this, [this] {
            QDialog picker(this);
            picker.setObjectName(QStringLiteral("F_Wybor"));
            auto* edit = new QLineEdit(&picker);
            edit->setObjectName(QStringLiteral("wybor"));
            if (ui::runModal(&picker) == QDialog::Accepted)
                fromPicker = edit->text();
        });
    }
};
} // namespace

// The test doubles are locals of each slot, so their handlers are removed before the next slot
// runs.
class TstSeams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The two dialogs nest. The step for F_Karta clicks the button, the click runs its lambda at
    // once, and runModal() in there enters the driver again with the step for F_Wybor. Only when
    // the picker has closed does the first step go on to accept the card. Both steps must
    // therefore be queued before the card is shown.
    void modalWindowsAreDrivenInOrder()
    {
        test::ModalDriver modals;
        modals.expect(QStringLiteral("F_Karta"), [](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("nazwa"))->setText(QStringLiteral("Łukasz"));
            d->findChild<QPushButton*>(QStringLiteral("wiecej"))->click();
            d->accept();
        });
        modals.expect(QStringLiteral("F_Wybor"), [](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("wybor"))->setText(QStringLiteral("Żuraw"));
            d->accept();
        });
        Card card;
        QCOMPARE(ui::runModal(&card), int(QDialog::Accepted));
        QCOMPARE(card.name->text(), QStringLiteral("Łukasz"));
        QCOMPARE(card.fromPicker, QStringLiteral("Żuraw"));
        // Names are noted when a dialog arrives, so the outer card comes first although it closes
        // last.
        QCOMPARE(modals.shown(), (QStringList{QStringLiteral("F_Karta"), QStringLiteral("F_Wybor")}));
        QVERIFY(modals.problems().isEmpty());
        QVERIFY(modals.allUsed());
    }

    void unexpectedOrLeftOpenDialogsAreClosedAndReported()
    {
        test::ModalDriver modals;
        // The step does nothing, so the card is still open when it returns and the driver has to
        // reject it.
        modals.expect(QStringLiteral("F_Karta"), [](QDialog*) {});
        Card card;
        QCOMPARE(ui::runModal(&card), int(QDialog::Rejected));
        QDialog other;
        other.setObjectName(QStringLiteral("F_Inne"));
        // The queue is empty by now, so this dialog matches no step and is rejected at once
        // instead of blocking the test.
        QCOMPARE(ui::runModal(&other), int(QDialog::Rejected));
        QCOMPARE(modals.problems(),
                 (QStringList{QStringLiteral("dialog left open F_Karta"), QStringLiteral("unexpected dialog F_Inne")}));
    }

    void fileAndColourDialogsPassThroughTheSeam()
    {
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("zdjęcie.jpg"));
        // Creates an empty file, so the file dialog has something real to select.
        QFile(chosen).open(QIODevice::WriteOnly);
        test::ModalDriver modals;
        modals.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            // On failure QVERIFY returns from this lambda only; the driver then finds the dialog
            // still open and closes it.
            QVERIFY(fd);
            fd->selectFile(chosen);
            // QFileDialog declares accept() protected while it is public in QDialog; the call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(fd)->accept();
        });
        // The second file dialog is cancelled, which must give an empty path although the folder
        // holds a file.
        modals.expect(QStringLiteral("QFileDialog"), [](QDialog* d) { d->reject(); });
        modals.expect(QStringLiteral("QColorDialog"), [](QDialog* d) {
            qobject_cast<QColorDialog*>(d)->setCurrentColor(QColor(240, 240, 240));
            d->accept();
        });
        QCOMPARE(ui::getOpenFileName(nullptr, QStringLiteral("Wybierz"), dir.path()), chosen);
        QCOMPARE(ui::getOpenFileName(nullptr, QStringLiteral("Wybierz"), dir.path()), QString());
        // Starts from red, so grey can only come from the colour set in the dialog.
        QCOMPARE(ui::getColor(Qt::red, nullptr), QColor(240, 240, 240));
        QVERIFY(modals.problems().isEmpty());
    }

    void messagesAreRecordedAndAnswered()
    {
        test::MessageRecorder messages;
        // One answer for three boxes: the first takes the queued 0, and the other two get the
        // defaults, 1 for Okno_Komunikatu and Yes for the standard box that offers it.
        messages.answerNext(0);
        QCOMPARE(ui::Okno_Komunikatu(QStringLiteral("Zamknięcie..."), QStringLiteral("Czy?"), 3), 0);
        QCOMPARE(ui::Okno_Komunikatu(QStringLiteral("Zamknięcie..."), QStringLiteral("Czy?"), 3), 1);
        QCOMPARE(ui::messageBox(nullptr, QStringLiteral("Usunięcie..."), QStringLiteral("Usunąć?"), QMessageBox::Warning,
                                QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::Yes);
        QCOMPARE(messages.messages().size(), 3);
        // The 3 passed as the last argument above must arrive in the recorded message as its kind.
        QCOMPARE(messages.messages().at(0).kind, 3);
        QCOMPARE(messages.last().box, ui::Message::Box::Standard);
    }

    void shellCallsAreRecordedAndPrintsReachThePdfPrinter()
    {
        test::ShellRecorder shell;
        test::PdfPrinter printer;
        // The recorder answers true without starting anything, so the program need not exist. The
        // space in the first argument shows that arguments stay separate items and are not joined
        // into one command line.
        QVERIFY(shell::start(QStringLiteral("/opt/ardeno/Vexpo"), {QStringLiteral("/tmp/a b.htm"), QStringLiteral("1")}));
        QVERIFY(shell::open(QStringLiteral("https://example.org")));
        QCOMPARE(shell.calls().size(), 2);
        QCOMPARE(shell.calls().at(0).verb, QStringLiteral("start"));
        QCOMPARE(shell.calls().at(0).arguments, (QStringList{QStringLiteral("/tmp/a b.htm"), QStringLiteral("1")}));

        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("wydruk.htm"));
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The Polish letters pass through htmlFileBytes(), the page file, the PDF and pdftotext,
        // so an encoding mistake at one of these steps makes the comparison below fail.
        f.write(text::htmlFileBytes(QStringLiteral(
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\"></head>"
            "<body>Zażółć gęślą jaźń</body></html>")));
        // Closed before printing, so the bytes are written out by the time the page is read.
        f.close();
        // Until this is set a print is only recorded and no PDF appears, which would leave
        // printer.text() empty.
        shell.setPrintThrough(true);
        QVERIFY(shell::print(page));
        // Looks for the sentence within the text, since pdftotext may add line and page breaks
        // around it; on failure the whole text is shown.
        QVERIFY2(printer.text().contains(QStringLiteral("Zażółć gęślą jaźń")), qPrintable(printer.text()));
    }

    void clockIsPinnedWhileTheFixtureLives()
    {
        {
            // The inner block ends the pin before the last check. Moving from the last second of
            // 2026 to the first moment of 2027 shows that set() replaces the pinned moment while
            // the same object lives.
            test::PinnedClock pinned(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
            QCOMPARE(clock::today(), QDate(2026, 12, 31));
            pinned.set(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
            QCOMPARE(clock::today().year(), 2027);
        }
        QCOMPARE(clock::today(), QDate::currentDate());
    }
};

// Creates the QApplication that the dialogs need, then runs the slots in the order they are
// declared.
QTEST_MAIN(TstSeams)
#include "tst_seams.moc"
