#pragma once
#include "tests/support/main/unit_context.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTreeWidget;

namespace vorn::core {
class TForm1;
}

namespace reminders_test {

using namespace vorn;

// Empties the members, the equipment and the notes.
void clearRecords();
// A member of the unit; the other columns as given (due dates, flags, Grupa, ...).
void addMember(const QString& nip, int id, const QString& surname, const QString& name,
               const test::Columns& more = {});
void addItem(const QString& nip, int id, const QString& name, const QString& model, const test::Columns& more = {});
void addNote(const QString& nip, const QString& date, const QString& text, int remind = 1);

// The texts of one column of a list, top to bottom.
QStringList column(const QTreeWidget* list, int c);

// What the stand-ins of the other registers saw.
struct Calls
{
    QStringList members;   // "id item"
    QStringList items;     // "id"
    QStringList notes;     // dates
    int refreshes = 0;     // Odwieprzypomnienia1Click
    int settings = 0;      // Ustawienia_przypomnienia
};

// The registry with the reminders, the core's desktop page and stand-ins for the member card, the
// equipment card, the note editor and (on request) the desktop refresh; emptied when it goes.
class Registered
{
public:
    explicit Registered(bool standInRefresh = false);
    ~Registered();
    Calls calls;
};

// The main window with the reminders' desktop, unit A active.
class Desktop
{
public:
    Desktop();
    ~Desktop();
    core::MainContext& ctx() const;
    QTreeWidget* list() const;
    QString header() const;
    QString status() const;
    bool expanded() const;

    test::ProgramFolder folder;
    test::PinnedClock clock{test::fixtureNow};
    test::MessageRecorder messages;
    test::ModalDriver modals;
    test::ShellRecorder shell;
    Registered registered;
    QPointer<core::TForm1> w;
};

} // namespace reminders_test
