/*
 * Gives tree lists their sorting, row stripes, type-ahead and lookup by id. A header click goes
 * through columnClick, which changes the shared SortState and lets sortItems rebuild the row
 * order. Stripes are worked out by a delegate that asks its source at each paint, so no row stores
 * a colour. Sorting compares Windows-1250 bytes, while compareCollated offers the Polish
 * alphabetical order separately.
 */
#include "main/core/listview.h"

#include "platform/text/cp1250.h"

#include <QCollator>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

namespace vorn::listview {
namespace {

// Only a to z are folded. Polish letters keep their own bytes, so "ł" and "Ł" stay different and
// both sort after "Z".
QByteArray folded(const QString& text)
{
    QByteArray bytes = text::toWindows1250(text);
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return bytes;
}

// A negative column, as in a state without a chosen column, reads as the first one.
QString columnText(const QTreeWidgetItem& item, int column) { return item.text(std::max(column, 0)); }

class StripeDelegate : public QStyledItemDelegate
{
public:
    StripeDelegate(ColouringSource source, QObject* parent)
        : QStyledItemDelegate(parent), source_(std::move(source))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // With colouring on, even rows get a brush too, in the palette's base colour; an invalid
        // colour leaves the item's own brush alone.
        const QColor c = rowBackground(index.row(), source_ ? source_() : Colouring{},
                                       option->palette.color(QPalette::Base));
        if (c.isValid())
            option->backgroundBrush = c;
    }

    // A list with grid lines has a style sheet on its items, and the sheet's painting leaves the row's
    // brush out: the stripe goes under the item first, the sheet's selection still paints over it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (opt.backgroundBrush.style() != Qt::NoBrush)
            painter->fillRect(opt.rect, opt.backgroundBrush);
        // The untouched option is passed on, since the base class fills in its own copy through
        // initStyleOption.
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    ColouringSource source_;
};

} // namespace

int compareTexts(const QString& a, const QString& b)
{
    const QByteArray x = folded(a);
    const QByteArray y = folded(b);
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Compared as unsigned bytes; as signed ones the Polish letters would come before "A".
        const int d = int(uchar(x[i])) - int(uchar(y[i]));
        if (d != 0)
            return d;
    }
    // When one text begins the other, the shorter comes first: "Ala" before "Alan".
    return int(x.size() - y.size());
}

// With sort_desc set the rows run upwards, from A to Z; when it is clear the operands swap and the
// order is reversed. Numbers are compared as text too, so upwards "10" comes before "9".
int compareItems(const QTreeWidgetItem& a, const QTreeWidgetItem& b, const SortState& state)
{
    const QString ta = columnText(a, state.index_column);
    const QString tb = columnText(b, state.index_column);
    return state.sort_desc ? compareTexts(ta, tb) : compareTexts(tb, ta);
}

int compareCollated(const QString& a, const QString& b)
{
    static const QCollator polish = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return polish.compare(a, b);
}

// The same item objects are taken out and put back, so pointers to them stay valid. The list's
// signals are blocked meanwhile, so its listeners do not see the selection come and go.
void sortItems(QTreeWidget* list, const SortState& state)
{
    if (!list)
        return;
    // Remembered before the rows are taken out, because removal loses both the current item and
    // the selection.
    QTreeWidgetItem* current = list->currentItem();
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    const bool blocked = list->blockSignals(true);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(list->topLevelItemCount());
    while (list->topLevelItemCount() > 0)
        rows.append(list->takeTopLevelItem(list->topLevelItemCount() - 1));
    // Rows were taken from the end, so this brings back the order shown before; the stable sort
    // then keeps rows with equal texts in that order.
    std::reverse(rows.begin(), rows.end());
    std::stable_sort(rows.begin(), rows.end(), [&state](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return compareItems(*a, *b, state) < 0;
    });
    list->addTopLevelItems(rows);
    // NoUpdate moves only the current item; the selection is restored on its own below.
    if (current)
        list->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    // The former state is put back, so a caller that had already blocked the signals keeps them
    // blocked.
    list->blockSignals(blocked);
    list->viewport()->update();
}

void columnClick(QTreeWidget* list, SortState& state, int column)
{
    // The direction flips on every click, also when another column is clicked than last time.
    state.sort_desc = !state.sort_desc;
    state.index_column = column;
    sortItems(list, state);
}

QColor rowBackground(int row, const Colouring& colouring, const QColor& windowColour)
{
    if (!colouring.on)
        return {};
    // Rows count from 0, so the second, fourth and so on take the stripe.
    return row % 2 == 1 ? colouring.colour : windowColour;
}

// Qt's own sorting is switched off so that only columnClick orders the rows. The connection holds
// a reference to state, which must outlive the list. Call it once per list: a second connection
// would flip the direction twice per click.
void followSorting(QTreeWidget* list, SortState& state)
{
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                     [list, &state](int column) { columnClick(list, state, column); });
}

void followColouring(QTreeWidget* list, ColouringSource source)
{
    list->setAlternatingRowColors(false);
    // The view does not own its delegate; the list as parent is what deletes it.
    list->setItemDelegate(new StripeDelegate(std::move(source), list));
}

// True means the key was in the range and is used up, even when no row matched; false leaves it to
// the caller. The range is in Windows-1250 codes, where "Ł" is 163.
bool typeAheadInList(QTreeWidget* list, int column, const QString& typed, int lowCode, int highCode)
{
    if (typed.size() != 1)
        return false;
    const int code = text::windows1250Code(typed.at(0).unicode());
    if (code < lowCode || code > highCode)
        return false;
    QStringList texts;
    texts.reserve(list->topLevelItemCount());
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    const int row = typeAheadRow(texts, typed, lowCode, highCode);
    if (row >= 0)
        showTypeAheadRow(list, list->topLevelItem(row));
    return true;
}

int typeAheadRow(const QStringList& texts, const QString& typed, int lowCode, int highCode)
{
    if (typed.size() != 1)
        return -1;
    const int code = text::windows1250Code(typed.at(0).unicode());
    if (code < lowCode || code > highCode)
        return -1;
    const QString letter = typed.toUpper();
    // The search starts at the top each time, so typing the same letter again finds the same row.
    for (int i = 0; i < texts.size(); ++i)
        if (texts.at(i).left(1).toUpper() == letter)
            return i;
    return -1;
}

void showTypeAheadRow(QTreeWidget* list, QTreeWidgetItem* item)
{
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    QScrollBar* bar = list->verticalScrollBar();
    // Steps back from the top edge so that rows before the found one show as well. The unit
    // follows the list's scroll mode, and the bar stops at its minimum near the start.
    bar->setValue(bar->value() - 50);
}

// The index is only a first guess: if the row there is missing or has another id in its first
// column, all top-level rows are searched, and null means that none has the id.
QTreeWidgetItem* rowWithId(QTreeWidget* list, int index, const QString& id)
{
    QTreeWidgetItem* item = list->topLevelItem(index);
    if (item && item->text(0) == id)
        return item;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == id)
            return list->topLevelItem(i);
    return nullptr;
}

} // namespace vorn::listview
