#pragma once
// A list drawn with grid lines as the user sees it: four rows of names put in, the third clicked, and
// a picture of the viewport read for the line between the cells, the clicked row's highlight with its
// text readable on it, and the other rows' ground (plain, or striped on the second and fourth).
#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

namespace vorn::test::grid {

// A list on a page of a stack or in a hidden panel is brought up, as its window brings it up once it
// has rows to show.
inline void bringIntoSight(QWidget* list)
{
    for (QWidget* w = list; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
        if (!w->isVisible())
            w->setVisible(true);
    }
}

// A cell as far as it lies inside the viewport.
inline QRect cellRect(const QTreeWidget* list, int row, int column)
{
    const QRect line = list->visualItemRect(list->topLevelItem(row));
    const QRect span(list->header()->sectionViewportPosition(column), line.top(), list->columnWidth(column), line.height());
    return list->isColumnHidden(column) ? QRect() : line.intersected(span).intersected(list->viewport()->rect());
}

// The widest cell in sight: it has room for the ground beside a short text.
inline int widestColumn(const QTreeWidget* list)
{
    int best = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        if (cellRect(list, 0, c).width() > cellRect(list, 0, best).width())
            best = c;
    return best;
}

inline int distance(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The colour farthest from the ground inside the cell, its edges (the grid lines) left out.
inline QColor farthestFrom(const QImage& shot, QRect cell, const QColor& ground)
{
    QColor far = ground;
    cell.adjust(2, 2, -3, -3);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (distance(shot.pixelColor(x, y), ground) > distance(far, ground))
                far = shot.pixelColor(x, y);
    return far;
}

// The four rows put in, the third clicked in its widest cell, the picture read. `stripe` is the
// ground of the second and fourth rows; `line` the colour of the grid lines.
inline void checkClickedRow(QTreeWidget* list, const QColor& line, const QColor& stripe)
{
    list->clear();
    if (list->columnCount() < 2) {
        list->setColumnCount(2);
        list->setColumnWidth(1, 200);
    }
    for (const QString& name : {QStringLiteral("Adamski"), QStringLiteral("Nowak"), QStringLiteral("Lis"),
                                QStringLiteral("Zieliński")}) {
        auto* row = new QTreeWidgetItem(list);
        for (int c = 0; c < list->columnCount(); ++c)
            row->setText(c, name);
    }
    const int column = widestColumn(list);
    QTreeWidgetItem* chosen = list->topLevelItem(2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellRect(list, 2, column).center());
    QCoreApplication::processEvents();
    QCOMPARE(list->topLevelItemCount(), 4);
    QVERIFY(chosen->isSelected());

    const QImage shot = list->viewport()->grab().toImage();
    // The ground beside the text, clear of the cell's grid line.
    const auto ground = [&](int row) {
        const QRect cell = cellRect(list, row, column);
        return shot.pixelColor(cell.right() - 4, cell.center().y());
    };
    const QColor highlight = list->palette().color(QPalette::Highlight);
    // The current cell's focus frame tints the highlight a shade.
    QVERIFY2(distance(ground(2), highlight) < 12, qPrintable(ground(2).name()));
    QVERIFY2(distance(farthestFrom(shot, cellRect(list, 2, column), highlight), highlight) > 150,
             qPrintable(farthestFrom(shot, cellRect(list, 2, column), highlight).name()));

    QCOMPARE(ground(0).name(), list->palette().color(QPalette::Base).name());
    QCOMPARE(ground(1).name(), stripe.name());
    QCOMPARE(ground(3).name(), stripe.name());

    // The line below a row and the one at the right edge of a cell, both in the grid's colour.
    const QRect first = cellRect(list, 0, column);
    QCOMPARE(shot.pixelColor(first.center().x(), first.bottom()).name(), line.name());
    int edges = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        const QRect cell = cellRect(list, 0, c);
        const int x = list->header()->sectionViewportPosition(c) + list->columnWidth(c) - 1;
        if (cell.isEmpty() || x != cell.right())
            continue; // hidden, or its edge out of sight
        QCOMPARE(shot.pixelColor(x, first.center().y()).name(), line.name());
        ++edges;
    }
    QVERIFY(edges > 0);
}

} // namespace vorn::test::grid
