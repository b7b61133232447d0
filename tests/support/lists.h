#pragma once
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

namespace vorn::test {

// A click on the list's arrow, the list brought into view first, as the user opens it.
inline void clickArrow(QComboBox* list)
{
    for (QWidget* p = list->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(list);
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list);
    QTest::mouseClick(list, Qt::LeftButton, {}, arrow.isValid() ? arrow.center() : QPoint(list->width() - 6, list->height() / 2));
}

// Opens the list's drop-down through its arrow, as the user does, moves the highlight to the item
// (as the arrow keys would) and chooses it with Return. The list's window must be shown.
inline void chooseItem(QComboBox* list, int row)
{
    QVERIFY2(row >= 0 && row < list->count(), qPrintable(list->objectName()));
    clickArrow(list);
    QAbstractItemView* view = list->view();
    QVERIFY(QTest::qWaitFor([&] { return view->isVisible(); }));
    view->setCurrentIndex(list->model()->index(row, list->modelColumn(), list->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !view->isVisible(); }));
}

// Opens the list by a click on its arrow and closes it with Escape, choosing nothing. An empty list
// drops nothing down.
inline void openAndClose(QComboBox* list)
{
    clickArrow(list);
    QAbstractItemView* view = list->view();
    if (list->count() == 0) {
        QTest::qWait(50);
        QVERIFY2(!view->isVisible(), qPrintable(list->objectName()));
        return;
    }
    QVERIFY2(QTest::qWaitFor([&] { return view->isVisible(); }), qPrintable(list->objectName()));
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !view->isVisible(); }));
}

// Opens the list by its arrow and clicks the item of this text in its drop-down.
inline void clickItem(QComboBox* list, const QString& text)
{
    const int row = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(row >= 0, qPrintable(list->objectName() + QLatin1String(": ") + text));
    clickArrow(list);
    QAbstractItemView* view = list->view();
    QVERIFY(QTest::qWaitFor([&] { return view->isVisible(); }));
    const QModelIndex index = list->model()->index(row, list->modelColumn(), list->rootModelIndex());
    view->scrollTo(index);
    // A release right after the press that opened the list is taken as that press's own.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseMove(view->viewport(), view->visualRect(index).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QVERIFY(QTest::qWaitFor([&] { return !view->isVisible(); }));
}

inline void chooseItem(QComboBox* list, const QString& text)
{
    const int row = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(row >= 0, qPrintable(list->objectName() + QLatin1String(": ") + text));
    chooseItem(list, row);
}

// Clicks into a text field (a line edit, an editable list's text, a number field), selects what it
// holds and types the text over it, one key at a time (Polish letters too); an empty text deletes it.
inline void typeText(QWidget* field, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (auto* list = qobject_cast<QComboBox*>(field))
        edit = list->lineEdit();
    else if (qobject_cast<QAbstractSpinBox*>(field))
        edit = field->findChild<QLineEdit*>();
    QVERIFY2(edit, qPrintable(field->objectName()));
    // The user's click into a window makes it the active one, where the field takes the focus.
    if (QWidget* window = field->window(); !window->isActiveWindow()) {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    for (QWidget* p = edit->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(edit);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace vorn::test
