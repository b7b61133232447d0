#pragma once
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace vorn::test::demo {

// Loads the demonstration that scripts/run writes (scripts/demo/) into the scratch database, as
// the server's administrator does it there, its settings into the program folder's local file, and
// the help pages into the program folder as the set-up copies them.
void loadDemonstration(const ProgramFolder& folder);

// The web pages an installation names, which the menus open; scripts/run leaves them unset.
inline const QString associationPage = QStringLiteral("https://zwiazek.osp.example/");
inline const QString programPage = QStringLiteral("https://ardeno.example/");
inline const QString updatesPage = QStringLiteral("https://ardeno.example/aktualizacje");

// A program folder with the demonstration loaded, the web pages named, and the shell and printer
// seams a walk needs.
struct Demonstration
{
    Demonstration();
    ProgramFolder folder;
    ShellRecorder shell;
    PdfPrinter printer;
};

// What one command showed: the message boxes (title, then text), the windows it opened with the
// rows of their lists, and whatever went wrong on the way.
struct Shown
{
    QStringList messageTitles;
    QStringList messages;
    QStringList windows;
    // Windows and pages that list something but showed not one row.
    QStringList emptyLists;
    // What the command asked the shell for: documents opened or printed, programs started.
    QList<shell::Call> started;
    // What else it changed in sight on the main window (the side column, the ribbon).
    QStringList changes;
    QStringList problems;
    bool nothing() const
    {
        return messages.isEmpty() && windows.isEmpty() && started.isEmpty() && changes.isEmpty();
    }
};

// Walks commands as a user does: every message box is recorded and answered as a cautious user
// does (no, cancel, OK); every window a command opens, modal or not, is looked at once its load
// has run and closed with Esc, or else its cancel button.
class Walker
{
public:
    // The shell calls reach the recorder; each command sees only its own.
    explicit Walker(ShellRecorder& shell);
    ~Walker();
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    // Runs the command; windows already open before it (the main window) are left alone.
    Shown run(const std::function<void()>& command);
    // A dialog of that name is handed to the driver, as a user works in it, instead of being only
    // looked at; whatever the driver leaves open is then closed as any other. An empty driver
    // takes the name back.
    void drive(const QString& dialogName, std::function<void(QDialog*)> driver);
    // Every window and page looked at is also worked as a user looks through its fields
    // (menusAndReturns): their own menus opened and closed, Tab out of its notes, Return in each but
    // the fields `returnActs` names as "window/field"; what went wrong is the command's problem.
    void workEveryField(QSet<QString> returnActs);
    // What the command running now has shown so far (a driver reads the boxes a step raised).
    const Shown& shownSoFar() const { return current_; }
    // What the walker at work has shown so far, for a pass that runs inside one of its commands; null
    // when none is at work.
    static const Shown* runningShown();
    // Rows of the visible lists of a window or page: -1 when it has no list.
    static int listedRows(QWidget* window);
    // Lets timers and queued loads run: the time a user waits, then until no shown window has a
    // load to come.
    static void settle(int ms = 300);
    // A page the command left its main window on: it is looked at like a window, and worked as one
    // when every field is.
    void lookAtPage(Shown& shown, QWidget* page);
    static void keepPicture(QWidget* window, const QString& name);
    // A picture of the main window as a 1366 x 768 screen shows it, when the variable names a file.
    static void saveShot(QWidget* window, const char* variable);

private:
    void lookAt(QWidget* window, const QString& name);
    void closeDialog(QDialog* dialog);
    QStringList workFields(QWidget* root, const QString& name);
    ShellRecorder& shell_;
    QHash<QString, std::function<void(QDialog*)>> drivers_;
    Shown current_;
    int depth_ = 0;
    bool working_ = false;
    bool inFields_ = false;
    QSet<QString> returnActs_;
};

// The table a walk compares against: the message boxes a command raises by its own behaviour, by
// title, what it hands to the shell, the windows allowed to list nothing on the demonstration, and
// the few commands that show nothing at all here.
struct Expected
{
    QHash<QString, QStringList> messages;
    // Each shell call in turn, as "verb target" matched whole by a regular expression; a file
    // opened or printed must also exist and hold something.
    QHash<QString, QStringList> starts;
    // Commands that show nothing here by their own behaviour, each with its reason. Any other
    // command that shows no window, page, message box, program or document is a fault.
    QHash<QString, QString> showNothing;
    // Boxes that depend on the machine (no Internet here, a network elsewhere): allowed, not required.
    QHash<QString, QStringList> mayShow;
    QSet<QString> emptyAllowed;
};

// One row as text, column by column in the order the statement gives them ("NULL" for a NULL), read
// through the administrator's connection: what a save that changes nothing must leave as it was.
QString rowImage(const QString& statement, const QList<QPair<QString, QVariant>>& values = {});

// The differences between what a command showed and what the table expects, as readable lines.
QStringList differences(const QString& command, const Shown& shown, const Expected& expected);
// The same, after a line in the test's log of what the command showed.
QStringList report(const QString& command, const Shown& shown, const Expected& expected);

// The start's windows answered as the demonstration's user answers them: the login with the
// password "demo", then the one unit chosen. Anything else the start shows goes into `problems`.
void answerTheStart(QDialog* dialog, QStringList& problems);

} // namespace vorn::test::demo
