#pragma once
#include "budget/plans/lista_widok.h"

#include <QTest>
#include <QTreeWidget>

namespace vorn::test::demo {

// Where the clerk points at a row: its own text, below the band of its group's header and above
// the group's footer on the budget list.
inline QPoint rowText(QTreeWidget* list, QTreeWidgetItem* item)
{
    using budget::TListaBudzetowa;
    QRect r = list->visualItemRect(item);
    if (auto* plan = qobject_cast<TListaBudzetowa*>(list)) {
        if (!item->data(0, TListaBudzetowa::RolaNaglowek).toString().isEmpty())
            r.setTop(r.top() + plan->wysokoscNaglowka());
        if (!item->data(0, TListaBudzetowa::RolaStopka).toString().isEmpty())
            r.setBottom(r.bottom() - plan->wysokoscStopki());
    }
    return r.center();
}

// A row clicked where the clerk sees it, or double-clicked.
inline void clickRow(QTreeWidget* list, QTreeWidgetItem* item, bool twice = false)
{
    list->scrollToItem(item);
    list->setCurrentItem(item);
    const QPoint at = rowText(list, item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace vorn::test::demo
