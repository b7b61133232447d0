#pragma once
// The windows that update a row of the shared database, each with every column its user can
// change, for the test of two installations on one database.
#include "tests/support/main/unit_context.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace vorn::test::two {

// One column a window can change, and how its user changes it.
struct Column
{
    QString name;  // the column of the row
    QString value; // what the row holds after the user's change is saved (as read back as text)
    // Makes the change through the window's own control, as the user makes it.
    std::function<void(QWidget* window)> change;
};

// Opens the window as its user does, with the row read; calls `edit` on the open window; then
// presses the save as its user does and closes the window.
using Run = std::function<void(UnitContext& fx, const std::function<void(QWidget* window)>& edit)>;

struct Window
{
    QString name;
    QString table;            // the row's table
    QString key;              // the row, as a constant condition ("NIP_ID = '...' AND id = 7")
    QStringList derived;      // columns the save writes beside the changed ones (Ost_Edit, counts)
    std::function<void()> seed; // the rows the window reads, after the tables were emptied
    QStringList tables;       // the tables `seed` fills, emptied first
    Run run;
    QList<Column> columns;    // every column the window can change
};

// Each register's windows, in its own file.
QList<Window> memberWindows();
QList<Window> equipmentWindows();
QList<Window> actionAndCompetitionWindows();
QList<Window> coreWindows();

// A click as the user gives it, through the window the widget lies in.
void click(QWidget* widget);

} // namespace vorn::test::two
