/*
 * Paints group headers and footers as bands inside the rows of one flat tree, instead of giving
 * them items of their own. The delegate's size hint reserves the height, drawRow fills it and
 * naNaglowku hit-tests it, so the three have to agree on the same two height methods and the same
 * roles of column 0. A left click on a header band goes out as a signal with the group code and
 * changes nothing in the list itself.
 */
#include "budget/plans/lista_widok.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace vorn::budget {

namespace {

// Rows that open or close a group are taller by their header or footer.
class Pasma : public QStyledItemDelegate
{
public:
    explicit Pasma(TListaBudzetowa* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The roles sit on column 0, while the hint may be asked for any column of the row.
        const QModelIndex first = index.siblingAtColumn(0);
        const bool head = !first.data(TListaBudzetowa::RolaNaglowek).toString().isEmpty();
        // A collapsed row is its header and nothing more: the header height replaces the cell
        // height and a footer gets no room, which matches what drawRow paints.
        if (head && first.data(TListaBudzetowa::RolaZwinieta).toBool())
            return {s.width(), list_->wysokoscNaglowka()};
        if (head)
            s.rheight() += list_->wysokoscNaglowka();
        if (!first.data(TListaBudzetowa::RolaStopka).toString().isEmpty())
            s.rheight() += list_->wysokoscStopki();
        return s;
    }

private:
    TListaBudzetowa* list_;
};

} // namespace

TListaBudzetowa::TListaBudzetowa(QWidget* parent) : QTreeWidget(parent)
{
    // The list owns the delegate as its QObject parent; setItemDelegate takes no ownership.
    setItemDelegate(new Pasma(this));
    setUniformRowHeights(false);
}

int TListaBudzetowa::wysokoscNaglowka() const
{
    return 2 * fontMetrics().height() + 8;
}

int TListaBudzetowa::wysokoscStopki() const
{
    return fontMetrics().height() + 6;
}

void TListaBudzetowa::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QModelIndex first = index.siblingAtColumn(0);
    const QString head = first.data(RolaNaglowek).toString();
    const QString foot = first.data(RolaStopka).toString();
    const bool collapsed = !head.isEmpty() && first.data(RolaZwinieta).toBool();
    const int hh = head.isEmpty() ? 0 : wysokoscNaglowka();
    const int fh = foot.isEmpty() || collapsed ? 0 : wysokoscStopki();
    const int width = viewport()->width();
    QRect row = option.rect;
    if (hh > 0) {
        const QRect band(0, row.top(), width, hh);
        painter->save();
        painter->fillRect(band, QColor(0xEE, 0xF2, 0xF8));
        painter->setPen(QColor(0x1F, 0x3F, 0x7F));
        QFont bold = font();
        bold.setBold(true);
        painter->setFont(bold);
        const int line = fontMetrics().height();
        const QString arrow = collapsed ? QStringLiteral("\u25B8 ") : QStringLiteral("\u25BE ");
        painter->drawText(QRect(6, band.top() + 3, width - 12, line), Qt::AlignLeft | Qt::AlignVCenter,
                          arrow + head);
        painter->setFont(font());
        painter->setPen(QColor(0x40, 0x40, 0x40));
        painter->drawText(QRect(22, band.top() + 3 + line, width - 28, line), Qt::AlignLeft | Qt::AlignVCenter,
                          first.data(RolaPodtytul).toString());
        painter->setPen(QColor(0x1F, 0x3F, 0x7F));
        painter->drawLine(4, band.bottom(), width - 4, band.bottom());
        painter->restore();
    }
    if (collapsed)
        return;
    QStyleOptionViewItem o(option);
    // With a font height of 16 the header takes 40 and the footer 22, so a cell height of 20 makes
    // a row of 82 and the cells keep the 20 between the bands.
    o.rect = row.adjusted(0, hh, 0, -fh);
    QTreeWidget::drawRow(painter, o, index);
    if (fh > 0) {
        // QRect::bottom() is top + height - 1, hence the + 1 that ends the band on the row's last
        // pixel.
        const QRect band(0, row.bottom() - fh + 1, width, fh);
        painter->save();
        painter->setPen(QColor(0x40, 0x40, 0x40));
        painter->drawText(band, Qt::AlignCenter, foot);
        painter->restore();
    }
}

bool TListaBudzetowa::naNaglowku(const QPoint& pos, int* grupa) const
{
    QTreeWidgetItem* item = itemAt(pos);
    if (!item || item->data(0, RolaNaglowek).toString().isEmpty())
        return false;
    // Both values are viewport coordinates. With a header of 40, offsets 0 to 39 hit it and 40 is
    // already the cells.
    if (pos.y() - visualItemRect(item).top() >= wysokoscNaglowka())
        return false;
    *grupa = item->data(0, RolaGrupa).toInt();
    return true;
}

void TListaBudzetowa::mousePressEvent(QMouseEvent* event)
{
    int grupa = 0;
    if (event->button() == Qt::LeftButton && naNaglowku(event->position().toPoint(), &grupa)) {
        Q_EMIT naglowekKlikniety(grupa);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TListaBudzetowa::mouseDoubleClickEvent(QMouseEvent* event)
{
    int grupa = 0;
    // The second press of a double click arrives here; it is swallowed on a header so that the row
    // beneath does not count as double-clicked.
    if (naNaglowku(event->position().toPoint(), &grupa)) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

} // namespace vorn::budget
