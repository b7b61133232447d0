// Lists, numbers and shaded fields as a user works them: leaving a list chooses nothing, a completion
// taken chooses its item, a list opened from a shaded field leaves the program running, a search edit
// keeps its phrase, a field's own menu is its user's act, Return confirms a typed value before the
// window acts on it and presses no button, Tab leaves a note, and calendars speak Polish.
#include "platform/ui/daypick.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/programstart.h"
#include "platform/ui/userchoice.h"
#include "tests/support/datepicker.h"
#include "tests/support/drawn.h"
#include "tests/support/fieldmenu.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorn;

namespace {

const QString upper = QStringLiteral("JAŚMINOWO");
const QString stored = QStringLiteral("Jaśminowo");
const QString other = QStringLiteral("Kaczeńcowo");
const QColor shade(255, 255, 200);

// A window acting on Return in its own fields, as the road card's searches do: what it read then.
class ReturnWatcher : public QObject
{
public:
    std::function<void()> onReturn;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onReturn)
                onReturn();
        }
        return false;
    }
};

class Card : public QWidget
{
public:
    Card()
    {
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        town = new QComboBox(this);
        town->setEditable(true);
        town->addItems({upper, stored, other});
        search = new QLineEdit(this);
        number = new QSpinBox(this);
        number->setRange(0, 1000);
        number->setValue(12);
        day = new QDateEdit(QDate(2026, 5, 10), this);
        day->setCalendarPopup(true);
        day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        blank = new QDateEdit(this);
        blank->setCalendarPopup(true);
        blank->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        blank->setMinimumDate(QDate(1752, 9, 14));
        blank->setSpecialValueText(QStringLiteral(" "));
        blank->setDate(blank->minimumDate());
        last = new QLineEdit(this);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(town), static_cast<QWidget*>(search),
                           static_cast<QWidget*>(number), static_cast<QWidget*>(day), static_cast<QWidget*>(blank),
                           static_cast<QWidget*>(last)})
            layout->addWidget(w);
        resize(300, 320);
    }

    QLineEdit* first;
    QComboBox* town;
    QLineEdit* search;
    QSpinBox* number;
    QDateEdit* day;
    QDateEdit* blank;
    QLineEdit* last;
};

// A dialog of the program's: its fields, then its buttons, the first of which Qt would make the
// default.
class Dialog : public QDialog
{
public:
    Dialog()
    {
        auto* layout = new QVBoxLayout(this);
        text = new QLineEdit(this);
        number = new QSpinBox(this);
        day = new QDateEdit(QDate(2026, 5, 10), this);
        list = new QComboBox(this);
        list->setEditable(true);
        list->addItems({stored, other});
        note = new QPlainTextEdit(QStringLiteral("Uwagi"), this);
        richNote = new QTextEdit(QStringLiteral("Opis"), this);
        document = new QPushButton(QStringLiteral("Dokument"), this);
        save = new QPushButton(QStringLiteral("Zapisz"), this);
        fields = {text, number, day, list, note, richNote};
        for (QWidget* w : fields)
            layout->addWidget(w);
        layout->addWidget(document);
        layout->addWidget(save);
        connect(document, &QPushButton::clicked, this, [this] { pressed << document->text(); });
        connect(save, &QPushButton::clicked, this, [this] { pressed << save->text(); });
    }

    QWidget* field(const QString& name) const
    {
        for (QWidget* w : fields)
            if (QString::fromLatin1(w->metaObject()->className()) == name)
                return w;
        return nullptr;
    }

    QLineEdit* text;
    QSpinBox* number;
    QDateEdit* day;
    QComboBox* list;
    QPlainTextEdit* note;
    QTextEdit* richNote;
    QPushButton* document;
    QPushButton* save;
    QList<QWidget*> fields;
    QStringList pressed;
};

} // namespace

class TstFields : public QObject
{
    Q_OBJECT

    std::unique_ptr<Card> card;
    QStringList heard_; // what the card's fields heard of their entering and leaving

    void show()
    {
        card->show();
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
    }

private Q_SLOTS:
    void initTestCase() { ui::startWindows(); }
    void init()
    {
        heard_.clear();
        card = std::make_unique<Card>();
    }
    void cleanup() { card.reset(); }

    // The list shows the stored town, its item current, none (a list filled without choosing) or
    // another (a text set over a list whose fill made its first item current); entered by a click or
    // by Tab (which selects the whole text), leaving it however the user does keeps its text and item,
    // and no window hears a choice. Return over the selected text would otherwise take the list's
    // last completion, the current item's text.
    void leavingAListChoosesNothing_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<QString>("how");
        const std::pair<int, const char*> states[] = {
            {1, "its item current"}, {-1, "no item current"}, {0, "another item current"}};
        for (const auto& [current, state] : states)
            for (const bool byTab : {false, true})
                for (const char* how : {"Tab", "Shift+Tab", "click elsewhere", "Return"})
                    QTest::addRow("%s, entered by %s, left by %s", state, byTab ? "Tab" : "a click", how)
                        << current << byTab << QString::fromLatin1(how);
    }
    void leavingAListChoosesNothing()
    {
        QFETCH(int, current);
        QFETCH(bool, byTab);
        QFETCH(QString, how);
        QComboBox* town = card->town;
        town->setCurrentIndex(current);
        town->setEditText(stored);
        int chosen = 0;
        ui::onListChosen(town, [&] { ++chosen; });
        QSignalSpy activated(town, &QComboBox::activated);
        show();
        if (byTab) {
            test::clickInto(card->first);
            QTest::keyClick(card->first, Qt::Key_Tab);
            QCOMPARE(town->lineEdit()->selectedText(), stored);
        } else {
            test::clickInto(town);
        }
        QVERIFY(town->hasFocus());
        if (how == QLatin1String("Tab"))
            QTest::keyClick(town, Qt::Key_Tab);
        else if (how == QLatin1String("Shift+Tab"))
            QTest::keyClick(town, Qt::Key_Tab, Qt::ShiftModifier);
        else if (how == QLatin1String("click elsewhere"))
            test::clickInto(card->last);
        else
            QTest::keyClick(town, Qt::Key_Return);
        if (how != QLatin1String("Return"))
            QVERIFY(!town->hasFocus());
        QCOMPARE(town->currentText(), stored);
        QCOMPARE(town->currentIndex(), current);
        QCOMPARE(town->count(), 3);
        QCOMPARE(activated.count(), 0);
        QCOMPARE(chosen, 0);
    }

    // A town typed exactly as an item stands chooses that item when the list is left; one typed in
    // other letters stays as typed, and no text typed becomes a new item.
    void aTypedTextChoosesOnlyItsOwnItem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("item");
        QTest::newRow("an item as it stands") << other << 2;
        QTest::newRow("an item in capitals") << QStringLiteral("KACZEŃCOWO") << -1;
        QTest::newRow("a new town") << QStringLiteral("Nowa Wieś") << -1;
    }
    void aTypedTextChoosesOnlyItsOwnItem()
    {
        QFETCH(QString, typed);
        QFETCH(int, item);
        QComboBox* town = card->town;
        town->setCurrentIndex(-1);
        town->setEditText(stored);
        int chosen = 0;
        ui::onListChosen(town, [&] { ++chosen; });
        QSignalSpy activated(town, &QComboBox::activated);
        show();
        test::typeText(town, typed);
        QVERIFY(chosen > 0);
        QTest::keyClick(town->lineEdit(), Qt::Key_Return);
        QTest::keyClick(town, Qt::Key_Tab);
        QCOMPARE(town->currentText(), typed);
        QCOMPARE(town->currentIndex(), item);
        QCOMPARE(town->count(), 3);
        QCOMPARE(activated.count(), item < 0 ? 0 : 1);
    }

    // An item clicked in the drop-down is the user's choice.
    void anItemChosenInTheDropDownIsHeard()
    {
        QComboBox* town = card->town;
        town->setCurrentIndex(1);
        int chosen = 0;
        ui::onListChosen(town, [&] { ++chosen; });
        show();
        test::chooseItem(town, other);
        QCOMPARE(town->currentText(), other);
        QCOMPARE(chosen, 1);
    }

    // A shaded list whose drop-down takes the focus as it opens: the program goes on, the list keeps
    // its shade while its drop-down is open and gets its colour back once its user leaves it.
    void aShadedListOpensAndCloses_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("list that takes typing") << true;
        QTest::newRow("list") << false;
    }
    void aShadedListOpensAndCloses()
    {
        QFETCH(bool, editable);
        QComboBox* town = card->town;
        town->setEditable(editable);
        town->setCurrentIndex(1);
        const QColor before = town->palette().color(QPalette::Base);
        ui::shadeWhileFocused(town, shade);
        show();
        test::clickInto(town);
        QCOMPARE(town->palette().color(QPalette::Base), shade);
        for (int round = 0; round < 3; ++round) {
            QStyleOptionComboBox option;
            option.initFrom(town);
            option.editable = editable;
            const QRect arrow =
                town->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, town);
            QTest::mouseClick(town, Qt::LeftButton, {}, arrow.center());
            QVERIFY(QTest::qWaitFor([&] { return town->view()->isVisible(); }));
            QCOMPARE(town->palette().color(QPalette::Base), shade);
            QTest::keyClick(town->view(), Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([&] { return !town->view()->isVisible(); }));
            town->grab();
        }
        test::chooseItem(town, other);
        QCOMPARE(town->currentText(), other);
        QTest::keyClick(town, Qt::Key_Tab);
        QVERIFY(!town->hasFocus());
        QTRY_COMPARE(town->palette().color(QPalette::Base), before);
    }

    // A field is left only when its user moves its window's focus to another field of that window: a
    // box, its own menu, list or calendar take the focus for a while and give it back with no leaving
    // and no entering. A window given the focus back at another field (clicked into behind a box)
    // leaves the first one then. Every leaving comes before the entering of the next field, and the
    // shade drawn follows.
    void aFieldIsLeftOnlyForAnotherField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("heard");
        const QStringList stays;
        const QStringList leaves{"out first", "in last"};
        QTest::newRow("a box up and gone") << "first" << "box" << stays;
        QTest::newRow("its own menu") << "first" << "menu" << stays;
        QTest::newRow("a list's own drop-down") << "town" << "list" << stays;
        QTest::newRow("a picker's own calendar") << "day" << "calendar" << stays;
        QTest::newRow("Shift+Tab to another field") << "last" << "Shift+Tab" << QStringList{"out last", "in blank"};
        QTest::newRow("a click into another field") << "first" << "click" << leaves;
        QTest::newRow("a click into another field behind a box") << "first" << "click behind a box" << leaves;
    }
    void aFieldIsLeftOnlyForAnotherField()
    {
        QFETCH(QString, field);
        QFETCH(QString, how);
        QFETCH(QStringList, heard);
        QStringList& events = heard_;
        QHash<QString, QWidget*> fields{{"first", card->first}, {"town", card->town}, {"day", card->day},
                                        {"blank", card->blank}, {"last", card->last}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            const QString name = it.key();
            ui::shadeWhileFocused(it.value(), shade);
            ui::onEnterLeave(
                it.value(), [this, name] { heard_ << QStringLiteral("in ") + name; },
                [this, name] { heard_ << QStringLiteral("out ") + name; });
        }
        QWidget* f = fields.value(field);
        const QColor before = test::drawnGround(f);
        QVERIFY(before != shade);
        show();
        test::clickInto(f);
        QTRY_VERIFY(f->hasFocus());
        QCOMPARE(events.value(events.size() - 1), QStringLiteral("in ") + field);
        events.clear();
        QCOMPARE(test::drawnGround(f), shade);
        if (how == QLatin1String("box")) {
            test::anotherWindowUp(f, [&] { QCOMPARE(test::drawnGround(f), shade); });
        } else if (how == QLatin1String("menu")) {
            QMenu* menu = test::openOwnMenu(f);
            QVERIFY(menu);
            QCOMPARE(test::drawnGround(f), shade);
            test::closeMenu(menu);
        } else if (how == QLatin1String("list")) {
            QStyleOptionComboBox option;
            option.initFrom(card->town);
            option.editable = true;
            const QRect arrow = card->town->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                    QStyle::SC_ComboBoxArrow, card->town);
            QTest::mouseClick(card->town, Qt::LeftButton, {}, arrow.center());
            QTRY_VERIFY(card->town->view()->isVisible());
            QCOMPARE(test::drawnGround(f), shade);
            QTest::keyClick(card->town->view(), Qt::Key_Escape);
            QTRY_VERIFY(!card->town->view()->isVisible());
        } else if (how == QLatin1String("calendar")) {
            QVERIFY(test::openCalendar(card->day));
            QCOMPARE(test::drawnGround(f), shade);
            test::closeCalendar(card->day, test::Close::Escape);
        } else if (how == QLatin1String("Shift+Tab")) {
            QTest::keyClick(f, Qt::Key_Tab, Qt::ShiftModifier);
        } else if (how == QLatin1String("click")) {
            test::clickInto(card->last);
        } else {
            test::anotherWindowUp(f, [&] { card->last->setFocus(Qt::MouseFocusReason); });
        }
        QCOMPARE(events, heard);
        const bool left = !heard.isEmpty();
        QTRY_COMPARE(f->hasFocus(), !left);
        QCOMPARE(test::drawnGround(f), left ? before : shade);
        if (left)
            QCOMPARE(test::drawnGround(fields.value(heard.last().mid(3))), shade);
    }

    // A window hidden and shown again (a card kept between openings): hiding leaves no field, and the
    // field holding the focus as it shows is entered anew, shaded; left afterwards, it gets back the
    // colour it had before it was first entered, not the shade it still drew when the window went.
    void aWindowShownAgainEntersItsFocusedField()
    {
        for (auto* f : {card->first, card->last}) {
            const QString name = f == card->first ? QStringLiteral("first") : QStringLiteral("last");
            ui::shadeWhileFocused(f, shade);
            ui::onEnterLeave(
                f, [this, name] { heard_ << QStringLiteral("in ") + name; },
                [this, name] { heard_ << QStringLiteral("out ") + name; });
        }
        const QColor before = test::drawnGround(card->first);
        QVERIFY(before != shade);
        show();
        test::clickInto(card->first);
        QTRY_VERIFY(card->first->hasFocus());
        QCOMPARE(heard_, QStringList{"in first"});
        heard_.clear();
        card->hide();
        QTRY_VERIFY(!card->isVisible());
        QCOMPARE(heard_, QStringList());
        card->show();
        QApplication::setActiveWindow(card.get());
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        QTRY_VERIFY(card->first->hasFocus());
        QCOMPARE(heard_, QStringList{"in first"});
        QCOMPARE(test::drawnGround(card->first), shade);
        heard_.clear();
        test::clickInto(card->last);
        QTRY_VERIFY(card->last->hasFocus());
        QCOMPARE(heard_, QStringList({"out first", "in last"}));
        QCOMPARE(test::drawnGround(card->first), before);
        QCOMPARE(test::drawnGround(card->last), shade);
    }

    // A phrase typed into a search edit stays across a change of window; the prompt shows only while
    // the edit is empty and unfocused, and is never its text.
    void aSearchEditKeepsItsPhrase()
    {
        const QString prompt = QStringLiteral("Szukaj...");
        ui::setSearchPrompt(card->search, prompt);
        show();
        QCOMPARE(card->search->text(), QString());
        QCOMPARE(card->search->placeholderText(), prompt);
        test::typeText(card->search, QStringLiteral("Kowal"));
        QWidget box;
        box.show();
        QApplication::setActiveWindow(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(card->search->text(), QStringLiteral("Kowal"));
        QApplication::setActiveWindow(card.get());
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        QCOMPARE(card->search->text(), QStringLiteral("Kowal"));
        card->search->selectAll();
        card->search->insert(QStringLiteral("Nowak"));
        QCOMPARE(card->search->text(), QStringLiteral("Nowak"));
        test::typeText(card->search, QString());
        QVERIFY(card->search->placeholderText().isEmpty());
        QTest::keyClick(card->search, Qt::Key_Tab);
        QCOMPARE(card->search->text(), QString());
        QCOMPARE(card->search->placeholderText(), prompt);
    }

    // A fill keeps what the list shows and tells no window: no current item stays none, the same
    // item stays current.
    void aFillChoosesNothing_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("after");
        QTest::newRow("no item current") << -1 << stored << -1;
        QTest::newRow("an item current") << 1 << stored << 0;
        QTest::newRow("an item gone from the fill") << 2 << other << -1;
    }
    void aFillChoosesNothing()
    {
        QFETCH(int, current);
        QFETCH(QString, shown);
        QFETCH(int, after);
        QComboBox* town = card->town;
        town->setCurrentIndex(current);
        town->setEditText(shown);
        int chosen = 0;
        ui::onListChosen(town, [&] { ++chosen; });
        QSignalSpy changes(town, &QComboBox::currentIndexChanged);
        show();
        ui::refillList(town, {stored, upper});
        QCOMPARE(town->currentIndex(), after);
        QCOMPARE(town->currentText(), shown);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(chosen, 0);
    }

    // A number the window fills, also while its field has the focus, is not the user's; typed or
    // stepped, it is.
    void aNumberIsHeardOnlyFromItsUser()
    {
        QSpinBox* number = card->number;
        int heard = 0;
        ui::onNumberChanged(number, [&] { ++heard; });
        show();
        number->setValue(13);
        test::clickInto(number);
        number->setValue(14);
        QTest::qWait(20);
        number->setValue(15);
        QCOMPARE(heard, 0);
        QTest::keyClick(number, Qt::Key_Up);
        QCOMPARE(number->value(), 16);
        QCOMPARE(heard, 1);
        test::typeInto(number, QStringLiteral("40"));
        QVERIFY(heard >= 2);
        QCOMPARE(number->value(), 40);
    }

    // A change through the field's own menu is its user's, heard as a typed one, once; a fill the
    // window makes while the menu stands open is not.
    void aChangeThroughTheFieldsMenuIsHeard_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("fillWhileOpen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a number pasted") << "number" << int(test::MenuItem::Paste) << false << "40";
        QTest::newRow("a number stepped up, filled while the menu is open")
            << "number" << int(test::MenuItem::StepUp) << true << "31";
        QTest::newRow("a number stepped up") << "number" << int(test::MenuItem::StepUp) << false << "13";
        QTest::newRow("a number stepped down") << "number" << int(test::MenuItem::StepDown) << false << "11";
        QTest::newRow("a number's paste undone") << "number" << int(test::MenuItem::Undo) << false << "12";
        QTest::newRow("a date pasted") << "date" << int(test::MenuItem::Paste) << false << "2026-06-01";
        QTest::newRow("a date stepped up") << "date" << int(test::MenuItem::StepUp) << false << "2027-05-10";
        QTest::newRow("a date stepped down, filled while the menu is open")
            << "date" << int(test::MenuItem::StepDown) << true << "2025-05-10";
    }
    void aChangeThroughTheFieldsMenuIsHeard()
    {
        QFETCH(QString, field);
        QFETCH(int, item);
        QFETCH(bool, fillWhileOpen);
        QFETCH(QString, shown);
        const bool number = field == QLatin1String("number");
        QAbstractSpinBox* spin = number ? static_cast<QAbstractSpinBox*>(card->number) : card->day;
        int heard = 0;
        QString heardValue;
        // The card goes before what its handlers write to, also when a check fails.
        const auto closeCard = qScopeGuard([this] { card.reset(); });
        if (number)
            ui::onNumberChanged(card->number, [&, spin] { ++heard, heardValue = spin->text(); });
        else
            ui::onDayPicked(card->day, [&, spin] { ++heard, heardValue = spin->text(); });
        show();
        QGuiApplication::clipboard()->setText(number ? QStringLiteral("40") : QStringLiteral("2026-06-01"));
        test::clickInto(spin);
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        if (item == int(test::MenuItem::Undo)) {
            QVERIFY(test::chooseInFieldMenu(spin, test::MenuItem::Paste));
            QCOMPARE(spin->text(), QStringLiteral("40"));
            heard = 0;
        }
        QTest::qWait(20);
        const auto fill = [&] {
            if (number)
                card->number->setValue(30);
            else
                card->day->setDate(QDate(2026, 5, 12));
        };
        QVERIFY(test::chooseInFieldMenu(spin, test::MenuItem(item), fillWhileOpen ? std::function<void()>(fill)
                                                                                   : std::function<void()>()));
        if (fillWhileOpen && item == int(test::MenuItem::StepDown))
            shown = QStringLiteral("2025-05-12");
        QCOMPARE(spin->text(), shown);
        QCOMPARE(heard, 1);
        QCOMPARE(heardValue, shown);
    }

    // A list's completion of the typed letters, taken by Tab or a click elsewhere, is its item as the
    // list spells it, and chosen; the letters typed alone choose nothing.
    void aCompletionTakenChoosesItsItem_data()
    {
        QTest::addColumn<bool>("keepCompletion");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("item");
        for (const char* how : {"Tab", "click elsewhere"}) {
            QTest::addRow("completed, %s", how) << true << how << other << 2;
            QTest::addRow("completion deleted, %s", how) << false << how << "kacz" << -1;
        }
    }
    void aCompletionTakenChoosesItsItem()
    {
        QFETCH(bool, keepCompletion);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(int, item);
        QComboBox* town = card->town;
        town->setCurrentIndex(-1);
        town->setEditText(QString());
        int chosen = 0;
        ui::onListChosen(town, [&] { ++chosen; });
        show();
        test::typeText(town, QStringLiteral("kacz"));
        QCOMPARE(town->lineEdit()->text(), QStringLiteral("kaczeńcowo"));
        if (!keepCompletion)
            QTest::keyClick(town->lineEdit(), Qt::Key_Delete);
        chosen = 0;
        if (how == QLatin1String("Tab"))
            QTest::keyClick(town, Qt::Key_Tab);
        else
            test::clickInto(card->last);
        QVERIFY(!town->hasFocus());
        QCOMPARE(town->currentText(), shown);
        QCOMPARE(town->currentIndex(), item);
        QCOMPARE(chosen, item < 0 ? 0 : 1);
    }

    // Return in a field of a dialog presses no button; a button is pressed by Return only while its
    // user gave it the focus. The toolkit's message box still answers Return with its own default.
    void returnInAFieldPressesNoButton_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("formDefault");
        for (const bool named : {false, true})
            for (const char* field : {"QLineEdit", "QSpinBox", "QDateEdit", "QComboBox"})
                QTest::addRow("%s%s", field, named ? ", a default named by the form" : "")
                    << QString::fromLatin1(field) << named;
    }
    void returnInAFieldPressesNoButton()
    {
        QFETCH(QString, field);
        QFETCH(bool, formDefault);
        Dialog dialog;
        dialog.save->setDefault(formDefault);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget* w = dialog.field(field);
        QVERIFY(w);
        test::clickInto(w);
        QVERIFY(w->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.pressed, QStringList());
        QVERIFY(!dialog.document->isDefault());
        QVERIFY(!dialog.save->isDefault());
        // The user's own button: tabbed to, and Return.
        for (int field = 0; field < 10 && QApplication::focusWidget() != dialog.save; ++field)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.save);
        QTest::keyClick(dialog.save, Qt::Key_Return);
        QCOMPARE(dialog.pressed, QStringList{QStringLiteral("Zapisz")});
        // Having had the focus, it is no default afterwards.
        test::clickInto(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.pressed, QStringList{QStringLiteral("Zapisz")});

        QMessageBox box(QMessageBox::Question, QStringLiteral("Pytanie"), QStringLiteral("Usunąć?"),
                        QMessageBox::Yes | QMessageBox::No, &dialog);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key_Return);
        QTRY_VERIFY(!box.isVisible());
        QCOMPARE(box.standardButton(box.clickedButton()), QMessageBox::Yes);
    }

    // Tab and Shift+Tab move on from a note as from any field; the note keeps its text.
    void tabMovesOnFromANote_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("backwards");
        for (const char* field : {"QPlainTextEdit", "QTextEdit"})
            for (const bool back : {false, true})
                QTest::addRow("%s, %s", field, back ? "Shift+Tab" : "Tab") << QString::fromLatin1(field) << back;
    }
    void tabMovesOnFromANote()
    {
        QFETCH(QString, field);
        QFETCH(bool, backwards);
        Dialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget* note = dialog.field(field);
        test::clickInto(note);
        QVERIFY(note->hasFocus());
        const QString before = field == QLatin1String("QTextEdit") ? dialog.richNote->toPlainText()
                                                                   : dialog.note->toPlainText();
        QTest::keyClick(note, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(!note->hasFocus());
        QWidget* expected = backwards ? (note == dialog.note ? static_cast<QWidget*>(dialog.list) : dialog.note)
                                      : (note == dialog.note ? static_cast<QWidget*>(dialog.richNote)
                                                             : dialog.document);
        QCOMPARE(QApplication::focusWidget(), expected);
        QCOMPARE(field == QLatin1String("QTextEdit") ? dialog.richNote->toPlainText() : dialog.note->toPlainText(),
                 before);
    }

    // Return in a field the window acts on: the window reads the value the field then shows, a typed
    // date already the user's pick, a half typed one made whole.
    void returnConfirmsATypedValueBeforeTheWindowActs_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a whole date") << QStringLiteral("2026-06-01") << QStringLiteral("2026-06-01");
        QTest::newRow("half a date") << QStringLiteral("2026-1") << QStringLiteral("2026-01-10");
    }
    void returnConfirmsATypedValueBeforeTheWindowActs()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QDate pickedBeforeWindow;
        QString textBeforeWindow;
        QDate picked;
        ui::onDayPicked(card->day, [&] { picked = card->day->date(); });
        ReturnWatcher window;
        window.onReturn = [&] {
            pickedBeforeWindow = picked;
            textBeforeWindow = card->day->date().toString(QStringLiteral("yyyy-MM-dd"));
        };
        card->day->installEventFilter(&window);
        show();
        test::typeInto(card->day, keys);
        QTest::keyClick(card->day, Qt::Key_Return);
        QCOMPARE(card->day->text(), shown);
        QCOMPARE(textBeforeWindow, shown);
        QCOMPARE(pickedBeforeWindow.toString(QStringLiteral("yyyy-MM-dd")), shown);
    }

    // A number typed and confirmed: the window reads it.
    void returnConfirmsATypedNumberBeforeTheWindowActs()
    {
        int beforeWindow = -1;
        ReturnWatcher window;
        window.onReturn = [&] { beforeWindow = card->number->value(); };
        card->number->installEventFilter(&window);
        show();
        test::typeInto(card->number, QStringLiteral("7"));
        QTest::keyClick(card->number, Qt::Key_Return);
        QCOMPARE(beforeWindow, 7);
        QCOMPARE(card->number->text(), QStringLiteral("7"));
    }

    // Keys typed into a picker that shows no date never show in it, not even before it is left.
    void aBlankPickerShowsNoTypedKey_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("a letter") << QStringLiteral(" x");
        QTest::newRow("a whole date") << QStringLiteral("20260304");
    }
    void aBlankPickerShowsNoTypedKey()
    {
        QFETCH(QString, keys);
        QDateEdit* blank = card->blank;
        show();
        test::clickInto(blank);
        for (const QChar key : keys) {
            QTest::keyClicks(blank, QString(key));
            QCOMPARE(blank->text(), QStringLiteral(" "));
            QCOMPARE(blank->date(), blank->minimumDate());
        }
        QTest::keyClick(blank, Qt::Key_Tab);
        QCOMPARE(blank->text(), QStringLiteral(" "));
    }

    // The calendar names the month and the days in Polish under any locale of the machine; the
    // picker writes its date as before.
    void theCalendarSpeaksPolish()
    {
        const QLocale before;
        QLocale::setDefault(QLocale::c());
        card = std::make_unique<Card>();
        show();
        QCalendarWidget* calendar = test::openCalendar(card->day);
        QVERIFY(calendar);
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("maj"));
        auto* days = test::calendarDays(calendar);
        QVERIFY(days);
        QStringList heads;
        for (int column = 0; column < days->model()->columnCount(); ++column)
            heads << days->model()->index(0, column).data().toString();
        QCOMPARE(heads.join(QLatin1Char(' ')), QStringLiteral("pon. wt. śr. czw. pt. sob. niedz."));
        test::closeCalendar(card->day, test::Close::Escape);
        QCOMPARE(card->day->text(), QStringLiteral("2026-05-10"));
        QLocale::setDefault(before);
    }
};

QTEST_MAIN(TstFields)
#include "tst_fields.moc"
