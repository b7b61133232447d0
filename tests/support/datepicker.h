#pragma once
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

namespace vorn::test {

// How the user chooses a day in a picker's calendar.
enum class Pick { Click, Return };

// Opens the picker's calendar through its drop-down arrow, as the user does, moves the calendar's
// selection to the day (as the arrow keys would) and chooses it with a click on its cell or Return.
// The picker's window must be shown. The day may be the one the picker already shows.
inline void pickDay(QDateEdit* picker, const QDate& day, Pick how = Pick::Click)
{
    for (QWidget* p = picker->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(picker);
    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker);
    QTest::mouseClick(picker, Qt::LeftButton, {}, arrow.isValid() ? arrow.center()
                                                                   : QPoint(picker->width() - 6, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    QVERIFY(QTest::qWaitFor([&] { return calendar->isVisible(); }));
    calendar->setSelectedDate(day);
    if (how == Pick::Return) {
        auto* view = calendar->findChild<QAbstractItemView*>();
        QTest::keyClick(view ? static_cast<QWidget*>(view) : calendar, Qt::Key_Return);
    } else {
        auto* view = calendar->findChild<QAbstractItemView*>();
        QVERIFY(view);
        const QPoint at = view->visualRect(view->currentIndex()).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    QVERIFY(QTest::qWaitFor([&] { return !calendar->isVisible(); }));
}

} // namespace vorn::test
