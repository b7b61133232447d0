#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;

namespace vorn::listtools {

// Which program carries the component: the two builds differ in a few texts and the wizard's start.
enum class Program { Main, Budget };

struct ListColumn
{
    enum class Align { Left, Right, Center };
    QString caption;
    Align align = Align::Left;
    int width = 0; // pixels; 0 for a hidden column
};

// A report list as the writers read it: the columns, and per row one text per column.
struct ListSnapshot
{
    QList<ListColumn> columns;
    QList<QStringList> rows;

    QString cell(qsizetype row, qsizetype column) const { return rows.at(row).value(column); }
};

// The header's alignment stands for the column's alignment.
ListSnapshot snapshot(const QTreeWidget& list);

// Replaces the columns and then the shown items of `to` with copies of those of `from`.
void copyListView(const QTreeWidget& from, QTreeWidget& to);

} // namespace vorn::listtools
