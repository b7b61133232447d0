#pragma once
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QWidget;

namespace vorn::test::demo {

// What each field of a window shows, by its name: texts, list texts, numbers, days, ticks.
QMap<QString, QString> fieldsShown(QWidget* root);

// The fields whose shown value differs between two readings, as "field: "before" -> "after"".
QStringList fieldChanges(const QMap<QString, QString>& before, const QMap<QString, QString>& after);

// The editable lists that show a text and hold items, none equal to the text but for letter case:
// where the walk meant to offer the toolkit a case-insensitive match and the list holds none.
QStringList listsWithoutCaseVariant(QWidget* root);

// A user going through a window or page without changing anything: Tab from its first field round
// to it again (through its notes too), every list opened by a click on its arrow and closed with
// Escape, every calendar opened by its arrow and closed with Escape, every field's own right-click
// menu opened and closed with Escape, Return in every field (which presses no button and opens
// nothing unless the window gives it an act), then Shift+Tab from its last field round to it again.
// Returns what went wrong on the way (a Tab that never came round, a list that did not open, a
// button that Return pressed, the window gone); the window must be shown.
QStringList passThrough(QWidget* root);

// A user looking through a window's fields: every field's own right-click menu opened and closed
// with Escape, Tab and Shift+Tab out of every note (its text as it was), then Return in every field Tab reaches, which presses no button and opens no window
// or box, but in the fields that `acts` names as "window/field" (the window gives their Return an act
// of its own). Returns what went wrong.
QStringList menusAndReturns(QWidget* root, const QSet<QString>& acts);

// What a window's pass-through met: the pass's problems, the fields it changed, the editable lists
// that held no case variant, and whether its button was pressed.
struct Passed
{
    QStringList problems;
    QStringList changedFields;
    QStringList withoutVariant;
    bool pressed = false;
};

// A window or page gone through as a user who only looks (passThrough), a picture of it kept, then
// its button (found by name) clicked.
void goThroughAndPress(QWidget* root, const QString& button, Passed& out);

struct Shown;
// What a row's pass found wrong: the problems of the pass and of the walk, the lists named that held
// no case variant (the walk meant to offer one), the fields the pass changed. The windows and boxes
// the row showed go to the log.
QStringList passFaults(const QString& window, const Passed& passed, const Shown& shown, const QStringList& lists);

// A statement run through the administrator's connection, as a test prepares its data.
void adminExec(const QString& statement);

// A copy of the table's row that `where` finds, its columns then set as `set` says (a new id, a text
// in capitals): the row that puts a variant into a list the program fills from that table.
void copyRow(const QString& table, const QString& where, const QString& set);

// Every row a statement reads, column by column ("NULL" for a NULL), without the time of the last
// edit that each update writes anew: what a save that changes nothing must leave as it was. The
// administrator's connection to the shared database, or the local file at the path given.
QString rowsImage(const QString& statement);
QString localRowsImage(const QString& localFile, const QString& statement);

} // namespace vorn::test::demo
