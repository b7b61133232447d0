#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace vorn::listview {

// Where a report list stands after its header clicks. The main window's pages share one; every
// record window keeps its own.
struct SortState
{
    bool sort_desc = false; // inverted on each click before sorting; true sorts ascending
    int index_column = 0;   // the last clicked column
};

// Every second row in the configured colour, while the setting is on.
struct Colouring
{
    bool on = false;
    QColor colour;
};
using ColouringSource = std::function<Colouring()>;

// The lists compare every column as text, on Windows-1250 codes with only a-z folded to upper case:
// Polish letters come after "Z" and keep their case, "10" comes before "9".
int compareTexts(const QString& a, const QString& b);
int compareItems(const QTreeWidgetItem& a, const QTreeWidgetItem& b, const SortState& state);
// The order the server's ORDER BY gives a name column: the Polish collation, letter case ignored. A
// row a window writes back takes its place among rows a load ordered so.
int compareCollated(const QString& a, const QString& b);

// Re-sorts all top-level rows by the state; the current and selected rows stay current and selected.
void sortItems(QTreeWidget* list, const SortState& state);
// A header click: invert the direction, remember the column, sort.
void columnClick(QTreeWidget* list, SortState& state, int column);

// The background of a row at this position, or an invalid colour for the list's own.
QColor rowBackground(int row, const Colouring& colouring, const QColor& windowColour);

// Header clicks of the list sort it with this state; the state must outlive the list.
void followSorting(QTreeWidget* list, SortState& state);
// The rows are striped by their current position, as the source says at paint time.
void followColouring(QTreeWidget* list, ColouringSource source);

// Type-ahead: the first of the texts whose first letter is the typed one, ignoring case, when the typed
// character's Windows-1250 code lies in lowCode..highCode; -1 otherwise.
int typeAheadRow(const QStringList& texts, const QString& typed, int lowCode, int highCode);
// Selects the row found by type-ahead and scrolls it to 50 pixels below the list's top.
void showTypeAheadRow(QTreeWidget* list, QTreeWidgetItem* item);
// A key typed in a register's list: a character in lowCode..highCode selects the first row whose text
// in `column` starts with it and is taken (true); any other key is left to the list (false).
bool typeAheadInList(QTreeWidget* list, int column, const QString& typed, int lowCode = 0x41,
                     int highCode = 0xBF);

// A card's row by its id (column 0): the row at `index` the card was opened at, or wherever an
// earlier save has moved it since; none when it has left the list.
QTreeWidgetItem* rowWithId(QTreeWidget* list, int index, const QString& id);

} // namespace vorn::listview
