// A field changes only by its user's own act: the wheel, the pickers' calendars, typed dates.
#include "platform/ui/daypick.h"
#include "platform/ui/programstart.h"
#include "tests/support/datepicker.h"
#include "tests/support/input.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorn;

namespace {

const QDate shownDay(2026, 5, 10);
const QDate noDay(1752, 9, 14); // a blank picker's minimum, which stands for no date

// The table's cells are edited with a list.
class ListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("cell"));
        list->addItems({QStringLiteral("Tak"), QStringLiteral("Nie"), QStringLiteral("Brak")});
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data().toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentIndex());
    }
};

// A card taller than its window, as the member card is: its fields in a scroll area, a table whose
// first cell holds a list editor, and a save button in a tool bar that takes no focus.
class Card : public QWidget
{
public:
    Card()
    {
        auto* outer = new QVBoxLayout(this);
        auto* bar = new QToolBar(this);
        save = new QToolButton(bar);
        save->setText(QStringLiteral("Zapisz"));
        bar->addWidget(save);
        outer->addWidget(bar);
        area = new QScrollArea(this);
        area->setWidgetResizable(true);
        outer->addWidget(area);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        first = new QLineEdit;
        first->setObjectName(QStringLiteral("first"));
        layout->addWidget(first);
        layout->addSpacing(500);

        list = new QComboBox;
        list->addItems({QStringLiteral("Członek czynny"), QStringLiteral("Członek honorowy"),
                        QStringLiteral("Członek wspierający")});
        list->setCurrentIndex(1);
        editable = new QComboBox;
        editable->setEditable(true);
        editable->addItems({QStringLiteral("Mężczyzna"), QStringLiteral("Kobieta"), QStringLiteral("Inna")});
        editable->setCurrentIndex(1);
        day = picker(shownDay);
        blank = picker(noDay);
        blank->setMinimumDate(noDay);
        blank->setSpecialValueText(QStringLiteral(" "));
        number = new QSpinBox;
        number->setRange(0, 10);
        number->setValue(5);
        decimal = new QDoubleSpinBox;
        decimal->setRange(0, 10);
        decimal->setValue(5.5);
        time = new QTimeEdit(QTime(10, 30));
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        stepped = new QDateEdit(shownDay);
        stepped->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        table = new QTableWidget(30, 1);
        table->setFixedHeight(120);
        table->setItemDelegate(new ListDelegate(table));
        for (int row = 0; row < table->rowCount(); ++row)
            table->setItem(row, 0, new QTableWidgetItem);
        table->item(editedRow, 0)->setData(Qt::DisplayRole, 1);
        table->openPersistentEditor(table->item(editedRow, 0));
        const QList<QWidget*> fields{list, editable, day, blank, number, decimal, time, stepped, table};
        const QStringList names{QStringLiteral("list"),    QStringLiteral("editable"), QStringLiteral("day"),     QStringLiteral("blank"),
                                QStringLiteral("number"),  QStringLiteral("decimal"), QStringLiteral("time"),
                                QStringLiteral("stepped"), QStringLiteral("table")};
        for (int i = 0; i < fields.size(); ++i) {
            fields[i]->setObjectName(names[i]);
            layout->addWidget(fields[i]);
        }
        layout->addSpacing(500);
        last = new QLineEdit;
        layout->addWidget(last);
        area->setWidget(content);
        resize(360, 300);
    }

    static constexpr int editedRow = 10;

    QComboBox* cell() const { return table->findChild<QComboBox*>(QStringLiteral("cell")); }

    // What every field shows.
    QStringList values() const
    {
        return {list->currentText(),  editable->currentText(), day->text(),      blank->text(),
                number->text(),       decimal->text(),  time->text(), stepped->text(),
                cell()->currentText(), day->date().toString(Qt::ISODate), blank->date().toString(Qt::ISODate)};
    }

    QWidget* field(const QString& name) const
    {
        if (name == QLatin1String("cell"))
            return cell();
        return findChild<QWidget*>(name);
    }

    QToolButton* save;
    QScrollArea* area;
    QLineEdit* first;
    QLineEdit* last;
    QComboBox* list;
    QComboBox* editable;
    QDateEdit* day;
    QDateEdit* blank;
    QSpinBox* number;
    QDoubleSpinBox* decimal;
    QTimeEdit* time;
    QDateEdit* stepped; // with step buttons in place of a calendar
    QTableWidget* table;

private:
    static QDateEdit* picker(const QDate& date)
    {
        auto* p = new QDateEdit;
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        p->setDate(date);
        return p;
    }
};

// The scroll bar of the scroll area or list around a widget.
QScrollBar* scrollBarAround(QWidget* widget)
{
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (auto* around = qobject_cast<QAbstractScrollArea*>(p))
            return around->verticalScrollBar();
    return nullptr;
}

} // namespace

class TstInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<Card> card;

    void showCard()
    {
        card = std::make_unique<Card>();
        card->show();
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
    }

    // Shows the field in the middle of the window, the area free to scroll either way.
    void bringIntoView(QWidget* field)
    {
        if (field == card->cell())
            card->table->scrollToItem(card->table->item(Card::editedRow, 0), QAbstractItemView::PositionAtCenter);
        card->area->ensureWidgetVisible(field == card->cell() ? card->table : field, 50, 100);
        QVERIFY(card->area->verticalScrollBar()->value() > 0);
        QVERIFY(card->area->verticalScrollBar()->value() < card->area->verticalScrollBar()->maximum());
    }

    static void fieldRows()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("list") << u"list"_qs;
        QTest::newRow("list that takes typing") << u"editable"_qs;
        QTest::newRow("date picker") << u"day"_qs;
        QTest::newRow("blank date picker") << u"blank"_qs;
        QTest::newRow("number") << u"number"_qs;
        QTest::newRow("decimal number") << u"decimal"_qs;
        QTest::newRow("time") << u"time"_qs;
        QTest::newRow("date with step buttons") << u"stepped"_qs;
        QTest::newRow("list in a table's cell") << u"cell"_qs;
    }

private Q_SLOTS:
    // The programs' own start installs the rules.
    void initTestCase() { ui::startWindows(); }

    void init() { showCard(); }
    void cleanup() { card.reset(); }

    // Over a field without the focus the wheel scrolls what is around it, both ways, and gives the
    // field neither a new value nor the focus.
    void theWheelScrollsPastAFieldWithoutFocus_data() { fieldRows(); }
    void theWheelScrollsPastAFieldWithoutFocus()
    {
        QFETCH(QString, name);
        QWidget* field = card->field(name);
        QVERIFY(field);
        card->first->setFocus();
        bringIntoView(field);
        const QStringList before = card->values();
        QScrollBar* around = scrollBarAround(field);
        for (int notches : {-1, 1}) {
            bringIntoView(field);
            const int scrolled = around->value();
            test::turnWheel(field, notches);
            QVERIFY2(notches < 0 ? around->value() > scrolled : around->value() < scrolled,
                     qPrintable(QStringLiteral("%1 -> %2").arg(scrolled).arg(around->value())));
            QCOMPARE(card->values(), before);
            QCOMPARE(QApplication::focusWidget(), card->first);
        }
    }

    // Once the user's click gives the field the focus, the wheel steps it and nothing scrolls.
    void theWheelStepsTheFieldWithFocus_data() { fieldRows(); }
    void theWheelStepsTheFieldWithFocus()
    {
        QFETCH(QString, name);
        QWidget* field = card->field(name);
        bringIntoView(field);
        test::clickInto(field);
        QVERIFY(field->hasFocus());
        const QStringList before = card->values();
        const int scrolled = card->area->verticalScrollBar()->value();
        test::turnWheel(field, 1);
        QVERIFY(card->values() != before);
        QCOMPARE(card->area->verticalScrollBar()->value(), scrolled);
    }

    // Tab gives the focus as a click does.
    void theWheelStepsAFieldTabbedInto()
    {
        bringIntoView(card->number);
        test::clickInto(card->decimal);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(card->number->hasFocus());
        test::turnWheel(card->number, -1);
        QCOMPARE(card->number->value(), 4);
    }

    // A calendar browsed (arrow keys, Page Down, the next-month button) and closed without a pick
    // leaves its picker as it was: no change told, a blank picker still blank, nothing reported.
    // The pickers without a watcher of their own show the rule the program's start installs.
    void aCalendarClosedUnpickedLeavesThePicker_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("watched");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<bool>("nextMonth");
        QTest::addColumn<int>("close");
        const QList<Qt::Key> arrows{Qt::Key_Left, Qt::Key_Left, Qt::Key_Up};
        const auto escape = int(test::Close::Escape);
        const auto outside = int(test::Close::ClickOutside);
        QTest::newRow("arrows, Escape") << u"day"_qs << true << arrows << false << escape;
        QTest::newRow("arrows, a click outside") << u"day"_qs << true << arrows << false << outside;
        QTest::newRow("Page Down, Escape") << u"day"_qs << true << QList<Qt::Key>{Qt::Key_PageDown} << false << escape;
        QTest::newRow("next month, a click outside") << u"day"_qs << true << QList<Qt::Key>{} << true << outside;
        const QList<Qt::Key> onwards{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down};
        QTest::newRow("blank, arrows, Escape") << u"blank"_qs << true << onwards << false << escape;
        QTest::newRow("blank, arrows, a click outside") << u"blank"_qs << true << onwards << false << outside;
        QTest::newRow("unwatched, arrows, Escape") << u"day"_qs << false << arrows << false << escape;
        QTest::newRow("unwatched, next month, a click outside") << u"day"_qs << false << arrows << true << outside;
        QTest::newRow("unwatched blank, arrows, a click outside") << u"blank"_qs << false << onwards << false << outside;
    }
    void aCalendarClosedUnpickedLeavesThePicker()
    {
        QFETCH(QString, name);
        QFETCH(bool, watched);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(bool, nextMonth);
        QFETCH(int, close);
        auto* picker = static_cast<QDateEdit*>(card->field(name));
        int picks = 0;
        if (watched)
            ui::onDayPicked(picker, [&] { ++picks; });
        bringIntoView(picker);
        const QStringList before = card->values();
        const QString shown = picker->text();
        QSignalSpy changes(picker, &QDateEdit::dateChanged);
        for (int twice = 0; twice < 2; ++twice) {
            test::browseCalendar(picker, keys);
            QCalendarWidget* calendar = picker->calendarWidget();
            if (nextMonth) {
                auto* button = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
                QVERIFY(button);
                QTest::mouseClick(button, Qt::LeftButton);
            }
            QVERIFY(calendar->selectedDate() != picker->date() || nextMonth);
            QCOMPARE(picker->text(), shown);
            test::closeCalendar(picker, test::Close(close));
            QCOMPARE(picker->text(), shown);
            QCOMPARE(card->values(), before);
            QCOMPARE(changes.count(), 0);
            QCOMPARE(picks, 0);
        }
    }

    // A day clicked or taken with Return, the day shown included, is set and reported once.
    void anAcceptedDayIsSetAndReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<int>("pick"); // -1: Return after the keys
        QTest::addColumn<QDate>("day");
        QTest::newRow("a day clicked") << u"day"_qs << QList<Qt::Key>{} << int(test::Pick::Click) << shownDay.addDays(3);
        QTest::newRow("the shown day clicked") << u"day"_qs << QList<Qt::Key>{} << int(test::Pick::Click) << shownDay;
        QTest::newRow("the shown day with Return") << u"day"_qs << QList<Qt::Key>{} << int(test::Pick::Return) << shownDay;
        QTest::newRow("a browsed day with Return")
            << u"day"_qs << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Down} << -1 << shownDay.addDays(8);
        QTest::newRow("blank, a day clicked") << u"blank"_qs << QList<Qt::Key>{} << int(test::Pick::Click) << shownDay;
    }
    void anAcceptedDayIsSetAndReported()
    {
        QFETCH(QString, name);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(int, pick);
        QFETCH(QDate, day);
        auto* picker = static_cast<QDateEdit*>(card->field(name));
        QList<QDate> picks;
        ui::onDayPicked(picker, [&] { picks.append(picker->date()); });
        bringIntoView(picker);
        if (pick < 0) {
            test::browseCalendar(picker, keys);
            QTest::keyClick(test::calendarDays(picker->calendarWidget()), Qt::Key_Return);
            QVERIFY(QTest::qWaitFor([&] { return !picker->calendarWidget()->isVisible(); }));
        } else {
            test::pickDay(picker, day, test::Pick(pick));
        }
        QCOMPARE(picker->date(), day);
        QCOMPARE(picks, QList<QDate>{day});
    }

    // A typed date counts once the field took it and the user leaves the field, confirms it, or
    // saves with a button that takes no focus; a refused key or a half typed date counts for nothing.
    void aTypedDateCountsOnlyOnceTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("leave");
        QTest::addColumn<QDate>("day"); // invalid: the picker keeps its day
        enum Leave { Tab, Return, Save, Click };
        QTest::newRow("a letter, Tab") << u"day"_qs << u"x"_qs << int(Tab) << QDate();
        QTest::newRow("a letter, the save") << u"day"_qs << u"x"_qs << int(Save) << QDate();
        QTest::newRow("blank, a letter, Tab") << u"blank"_qs << u"x"_qs << int(Tab) << QDate();
        QTest::newRow("blank, a letter, a click on another field") << u"blank"_qs << u"x"_qs << int(Click) << QDate();
        QTest::newRow("a date, Tab") << u"day"_qs << u"2026-03-04"_qs << int(Tab) << QDate(2026, 3, 4);
        QTest::newRow("a date, Return") << u"day"_qs << u"2026-03-04"_qs << int(Return) << QDate(2026, 3, 4);
        QTest::newRow("a date, the save") << u"day"_qs << u"2026-03-04"_qs << int(Save) << QDate(2026, 3, 4);
        QTest::newRow("the shown date, Tab") << u"day"_qs << shownDay.toString(Qt::ISODate) << int(Tab) << shownDay;
        // The picker makes a half typed date whole as it is left, or as the save is pressed.
        QTest::newRow("half a date, Tab") << u"day"_qs << u"2026-1"_qs << int(Tab) << QDate(2026, 1, 10);
        QTest::newRow("half a date, the save") << u"day"_qs << u"2026-1"_qs << int(Save) << QDate(2026, 1, 10);
        // A picker that shows no date takes no typed date, and its text stays whole.
        QTest::newRow("blank, Backspace, Tab") << u"blank"_qs << u"\b"_qs << int(Tab) << QDate();
        QTest::newRow("blank, a date, Tab") << u"blank"_qs << u"2026-03-04"_qs << int(Tab) << QDate();
        QTest::newRow("blank, a date, a click on another field") << u"blank"_qs << u"2026-03-04"_qs << int(Click) << QDate();
        QTest::newRow("a date, a click on another field") << u"day"_qs << u"2026-03-04"_qs << int(Click) << QDate(2026, 3, 4);
    }
    void aTypedDateCountsOnlyOnceTaken()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(int, leave);
        QFETCH(QDate, day);
        auto* picker = static_cast<QDateEdit*>(card->field(name));
        const QString shown = picker->text();
        const QDate before = picker->date();
        QList<QDate> picks;
        ui::onDayPicked(picker, [&] { picks.append(picker->date()); });
        QList<QDate> seenBySave;
        connect(card->save, &QToolButton::clicked, this, [&] { seenBySave = picks; });
        bringIntoView(picker);
        test::typeInto(picker, keys);
        if (leave == 0)
            test::tabOut(picker);
        else if (leave == 1)
            QTest::keyClick(picker, Qt::Key_Return);
        else if (leave == 2)
            test::clickAt(card->save);
        else
            test::clickInto(card->number);
        const QList<QDate> expected = day.isValid() ? QList<QDate>{day} : QList<QDate>{};
        QCOMPARE(picks, expected);
        if (leave == 2) {
            QCOMPARE(seenBySave, expected);
            QVERIFY(picker->hasFocus());
            test::tabOut(picker);
            QCOMPARE(picks, expected);
        }
        if (day.isValid()) {
            QCOMPARE(picker->date(), day);
        } else {
            QCOMPARE(picker->date(), before);
            QCOMPARE(picker->text(), shown);
        }
    }

    // A step the user gives the focused field is reported at once, so a save that follows at once
    // sees it; a step over a field without the focus is no step.
    void aStepIsReported_data()
    {
        QTest::addColumn<int>("key"); // 0: the wheel
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QDate>("day");
        QTest::newRow("Up") << int(Qt::Key_Up) << true << shownDay.addYears(1);
        QTest::newRow("Down") << int(Qt::Key_Down) << true << shownDay.addYears(-1);
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << true << shownDay.addYears(10);
        QTest::newRow("the wheel, focused") << 0 << true << shownDay.addYears(1);
        QTest::newRow("the wheel, unfocused") << 0 << false << QDate();
    }
    void aStepIsReported()
    {
        QFETCH(int, key);
        QFETCH(bool, focused);
        QFETCH(QDate, day);
        QDateEdit* picker = card->day;
        QList<QDate> picks;
        ui::onDayPicked(picker, [&] { picks.append(picker->date()); });
        bringIntoView(picker);
        if (focused)
            test::clickInto(picker); // into the year
        if (key)
            QTest::keyClick(picker, Qt::Key(key));
        else
            test::turnWheel(picker, 1);
        QCOMPARE(picks, day.isValid() ? QList<QDate>{day} : QList<QDate>{});
        QCOMPARE(picker->date(), day.isValid() ? day : shownDay);
        // Leaving the field adds nothing.
        if (focused)
            test::tabOut(picker);
        QCOMPARE(picks.size(), day.isValid() ? 1 : 0);
    }

    // A click on a step button is a step, and so is each repeat while the button is held down.
    void aStepButtonIsReported()
    {
        QDateEdit* picker = card->stepped;
        QList<QDate> picks;
        ui::onDayPicked(picker, [&] { picks.append(picker->date()); });
        QList<QDate> changes;
        connect(picker, &QDateEdit::dateChanged, this, [&](const QDate& d) { changes.append(d); });
        bringIntoView(picker);
        QStyleOptionSpinBox option;
        option.initFrom(picker);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        const QPoint up =
            picker->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, picker).center();
        test::clickAt(picker, up);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(picks, changes);
        QTest::mousePress(picker->window()->windowHandle(), Qt::LeftButton, {}, test::windowPoint(picker, up));
        QVERIFY(QTest::qWaitFor([&] { return changes.size() >= 4; }));
        QTest::mouseRelease(picker->window()->windowHandle(), Qt::LeftButton, {}, test::windowPoint(picker, up));
        QCOMPARE(picks, changes);
        QVERIFY(picker->date() > shownDay);
    }

    // The day's own digits typed over it count as the typed day; typed where the field refuses them
    // (at the start of a full section), they count for nothing.
    void theShownDaysDigitsTypedOverItCount()
    {
        QDateEdit* picker = card->day;
        int picks = 0;
        ui::onDayPicked(picker, [&] { ++picks; });
        bringIntoView(picker);
        test::clickInto(picker);
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(picks, 0);
        picker->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(picker, QString::number(shownDay.day()));
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(picks, 0);
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(picker, QString::number(shownDay.day()));
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(picks, 1);
        QCOMPARE(picker->date(), shownDay);
    }

    // Tab and Shift+Tab leave a picker that shows no date (Qt's own Tab would stay in it).
    void tabLeavesAPickerShowingNoDate()
    {
        bringIntoView(card->blank);
        test::clickInto(card->blank);
        QTest::keyClick(card->blank, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), card->number);
        test::clickInto(card->blank);
        QTest::keyClick(card->blank, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), card->day);
        QCOMPARE(card->blank->text(), u" "_qs);
        QCOMPARE(card->blank->date(), noDay);
    }

    // A fill is no pick, nor is leaving a field the user typed nothing into.
    void aFillIsNoPick_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("date picker") << u"day"_qs;
        QTest::newRow("blank date picker") << u"blank"_qs;
    }
    void aFillIsNoPick()
    {
        QFETCH(QString, name);
        auto* picker = static_cast<QDateEdit*>(card->field(name));
        int picks = 0;
        ui::onDayPicked(picker, [&] { ++picks; });
        bringIntoView(picker);
        picker->setDate(shownDay.addDays(1));
        test::clickInto(picker);
        picker->setDate(shownDay.addDays(2));
        QTest::keyClick(picker, Qt::Key_Return);
        test::tabOut(picker);
        QCOMPARE(picks, 0);
        QCOMPARE(picker->date(), shownDay.addDays(2));
    }
};

QTEST_MAIN(TstInput)
#include "tst_input.moc"
