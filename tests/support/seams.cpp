/*
 * Puts test doubles into the program's hooks for message boxes, modal dialogs, shell calls, the
 * default printer and the clock. A constructor installs a handler or value, and the matching
 * destructor clears it rather than bringing back an earlier one, so two objects of one kind should
 * not overlap. The handlers capture this and write to its lists, and answers or steps queued by
 * the test beforehand decide what each box or dialog gets.
 */
#include "tests/support/seams.h"

#include "platform/base/clock.h"
#include "platform/shell/printer.h"
#include "platform/ui/modal.h"

#include <QDialog>
#include <QFile>
#include <QProcess>

namespace vorn::test {

MessageRecorder::MessageRecorder()
{
    ui::setMessageHandler([this](const ui::Message& m) {
        messages_.append(m);
        if (!answers_.isEmpty()) {
            // Taken off the queue before meanwhile() runs, so a message box raised in there gets
            // the following answer, not this one again.
            const Answer next = answers_.dequeue();
            if (next.meanwhile)
                next.meanwhile();
            return next.answer;
        }
        if (m.box == ui::Message::Box::Komunikat)
            return 1;
        if (m.buttons & QMessageBox::Yes)
            return int(QMessageBox::Yes);
        // Also the answer for a box that offers neither Yes nor OK; queue one for such a box.
        return int(QMessageBox::Ok);
    });
}

MessageRecorder::~MessageRecorder() { ui::setMessageHandler({}); }

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const ui::Message& m : messages_)
        out << m.text;
    return out;
}

ModalDriver::ModalDriver()
{
    ui::setModalHandler([this](QDialog* dialog) {
        const QString name = dialog->objectName();
        shown_ << name;
        // A window that refuses reject (a login, a registration) is still closed, so the test goes on.
        const auto close = [](QDialog* d) {
            d->reject();
            if (d->isVisible())
                d->done(QDialog::Rejected);
        };
        // A dialog with the wrong name leaves the expected step at the head, so a later dialog can
        // still match it, and allUsed() stays false if none does.
        if (steps_.isEmpty() || steps_.head().first != name) {
            problems_ << QStringLiteral("unexpected dialog ") + name;
            close(dialog);
            return;
        }
        // Dequeued before it runs, because a step may open a nested dialog, which enters this
        // handler again and must find its own step at the head.
        const Step step = steps_.dequeue().second;
        step(dialog);
        if (dialog->isVisible()) {
            problems_ << QStringLiteral("dialog left open ") + name;
            close(dialog);
        }
    });
}

ModalDriver::~ModalDriver() { ui::setModalHandler({}); }

void ModalDriver::expect(const QString& objectName, Step step) { steps_.enqueue({objectName, std::move(step)}); }

ShellRecorder::ShellRecorder()
{
    shell::setHandler([this](const shell::Call& call) -> std::optional<bool> {
        calls_.append(call);
        if (call.verb == QLatin1String("print") && printThrough_)
            return std::nullopt;
        return result_;
    });
}

ShellRecorder::~ShellRecorder() { shell::setHandler({}); }

PdfPrinter::PdfPrinter() { shell::setDefaultPrinterPdf(path()); }
PdfPrinter::~PdfPrinter() { shell::setDefaultPrinterPdf(QString()); }

QString PdfPrinter::text() const
{
    if (!QFile::exists(path()))
        return {};
    QProcess p;
    // The last "-" sends the text to standard output, and the UTF-8 option matches fromUtf8()
    // below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path(), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

PinnedClock::PinnedClock(const QDateTime& moment) { clock::setNow(moment); }
PinnedClock::~PinnedClock() { clock::reset(); }
void PinnedClock::set(const QDateTime& moment) { clock::setNow(moment); }

} // namespace vorn::test
