#pragma once
#include <QAbstractItemView>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

namespace vorn::test {

// The colour a shown list paints beside an item's text while the mouse rests on that item, the
// mouse moved there through the window as the user moves it; without withMouse, the mouse rests
// away from the list. The list's window must be shown.
inline QColor itemGround(QAbstractItemView* list, const QModelIndex& index, bool withMouse)
{
    QWidget* window = list->window();
    const QRect item = list->visualRect(index);
    const QPoint onItem = list->viewport()->mapTo(window, item.center());
    QTest::mouseMove(window->windowHandle(), withMouse ? onItem : QPoint(window->width() - 2, window->height() - 2));
    QCoreApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    return shot.pixelColor(item.right() - 1, item.center().y());
}

} // namespace vorn::test
