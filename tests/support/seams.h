#pragma once
#include "platform/shell/shell.h"
#include "platform/ui/messages.h"

#include <QDateTime>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QDialog;

namespace vorn::test {

// Records every message box and answers it: queued answers first, then yes / OK.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    // For Okno_Komunikatu 1 confirms and 0 refuses; for the standard box a QMessageBox button.
    void answerNext(int answer) { answers_.enqueue({answer, {}}); }
    // The same, with what happens elsewhere while that box is up (another installation's change).
    void answerNext(int answer, std::function<void()> meanwhile) { answers_.enqueue({answer, std::move(meanwhile)}); }
    const QList<ui::Message>& messages() const { return messages_; }
    QStringList texts() const;
    bool isEmpty() const { return messages_.isEmpty(); }
    ui::Message last() const { return messages_.isEmpty() ? ui::Message{} : messages_.last(); }
    void clear() { messages_.clear(); }

private:
    struct Answer
    {
        int answer;
        std::function<void()> meanwhile;
    };
    QList<ui::Message> messages_;
    QQueue<Answer> answers_;
};

// Drives the modal windows the code shows, in the order the test expects them.
class ModalDriver
{
public:
    using Step = std::function<void(QDialog*)>;
    ModalDriver();
    ~ModalDriver();

    // The next dialog shown must carry this objectName; the step drives it and closes it.
    void expect(const QString& objectName, Step step);
    QStringList shown() const { return shown_; }
    // Dialogs that came unexpected or that a step left open (each was closed with reject(), or with
    // done() when it refuses reject()).
    QStringList problems() const { return problems_; }
    bool allUsed() const { return steps_.isEmpty(); }

private:
    QQueue<QPair<QString, Step>> steps_;
    QStringList shown_;
    QStringList problems_;
};

// Records "open", "print" and program starts instead of performing them. With printThrough set,
// "print" runs for real (on the PDF printer of a PdfPrinter).
class ShellRecorder
{
public:
    ShellRecorder();
    ~ShellRecorder();

    const QList<shell::Call>& calls() const { return calls_; }
    void setResult(bool ok) { result_ = ok; }
    void setPrintThrough(bool on) { printThrough_ = on; }
    void clear() { calls_.clear(); }

private:
    QList<shell::Call> calls_;
    bool result_ = true;
    bool printThrough_ = false;
};

// The default printer becomes a PDF file in a temporary folder.
class PdfPrinter
{
public:
    PdfPrinter();
    ~PdfPrinter();
    QString path() const { return dir_.path() + QStringLiteral("/printout.pdf"); }
    // The PDF's text, through pdftotext; empty when nothing was printed.
    QString text() const;

private:
    QTemporaryDir dir_;
};

// Pins today() and now() while it lives.
class PinnedClock
{
public:
    explicit PinnedClock(const QDateTime& moment);
    ~PinnedClock();
    void set(const QDateTime& moment);
};

} // namespace vorn::test
