#pragma once
#include <QCheckBox>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

namespace vorn::test {

// A click on the box itself, through its window as the user gives it: a wide check box takes no
// click beside its caption. A box inside a scroll area is scrolled into sight first, as the user
// scrolls to reach it. The box's window must be shown.
inline void clickCheckBox(QCheckBox* box)
{
    for (QWidget* p = box->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(box);
    QStyleOptionButton option;
    option.initFrom(box);
    const QPoint at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    QTest::mouseClick(box->window()->windowHandle(), Qt::LeftButton, {}, box->mapTo(box->window(), at));
}

} // namespace vorn::test
