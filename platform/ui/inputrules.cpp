#include "platform/ui/inputrules.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWidget>

#include <utility>

namespace vorn::ui {
namespace {

// The fields a wheel would otherwise step while only the pointer is over them.
bool isField(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// Qt gives a field whose policy is WheelFocus the focus before the wheel event reaches anything.
void takeFocusOnlyByClickOrTab(QWidget* field)
{
    if (field->focusPolicy() == Qt::WheelFocus)
        field->setFocusPolicy(Qt::StrongFocus);
}

// A date picker whose minimum stands for "no date" shows its special text there. Qt 6.4 takes no date
// typed over that text, yet lets the keys spoil it (" x", or nothing after Backspace), and Tab never
// leaves such a picker: it moves to a section the text does not have. So a blank picker refuses typed
// keys (the calendar or a step gives it a day), and Tab moves the focus on as in any other field.
bool showsNoDate(const QObject* watched)
{
    auto* picker = qobject_cast<const QDateTimeEdit*>(watched);
    return picker && !picker->specialValueText().isEmpty() && picker->dateTime() == picker->minimumDateTime();
}

bool spoilsText(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Cut) ||
        key->matches(QKeySequence::Paste))
        return true;
    const QString typed = key->text();
    return !typed.isEmpty() && typed.at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Tab and Shift+Tab as a plain widget takes them: the parent passes the focus on (up to its window).
struct FocusPasser : QWidget
{
    static bool passOn(QWidget* field, const QKeyEvent* key)
    {
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool backwards = key->key() == Qt::Key_Backtab ||
                               (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (key->key() != Qt::Key_Tab && !backwards)
            return false;
        if (QWidget* parent = field->parentWidget())
            (parent->*(&FocusPasser::focusNextPrevChild))(!backwards);
        return true;
    }
};

// The field a watched object is, or is a part of (the line edit inside a list or a picker).
QWidget* fieldOf(QObject* watched)
{
    if (isField(watched))
        return static_cast<QWidget*>(watched);
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && isField(widget->parentWidget()))
        return widget->parentWidget();
    return nullptr;
}

// Whether the focus its window holds now was given by the user: a click, a key, or Tab into it while the
// window is active. The first focus of a window that opens comes from Qt (with Tab's reason, before the
// window is active) and is not the user's, so a list focused so does not take the wheel.
const char* const focusGiven = "vorn_focus_given";

// A list's cell editor opens on the user's click or key in the list and gets the focus from it.
bool isCellEditor(const QWidget* field)
{
    for (const QWidget* w = field->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

bool byUser(const QWidget* field, const QFocusEvent* event)
{
    const Qt::FocusReason why = event->reason();
    return field->isActiveWindow() &&
           (why == Qt::MouseFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
            why == Qt::ShortcutFocusReason || (why == Qt::OtherFocusReason && isCellEditor(field)));
}

void followFocus(QWidget* field, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        field->setProperty(focusGiven, true);
        break;
    case QEvent::FocusIn: {
        // The window coming back or the field's own drop-down closing hands back the focus it had.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            field->setProperty(focusGiven, byUser(field, static_cast<QFocusEvent*>(event)));
        break;
    }
    case QEvent::FocusOut:
        if (byUser(field, static_cast<QFocusEvent*>(event)))
            field->setProperty(focusGiven, false);
        break;
    default:
        break;
    }
}

bool takesWheel(const QWidget* field)
{
    return field->hasFocus() && field->property(focusGiven).toBool();
}

// An editable list's text when its editing ends (Tab, a click elsewhere, Return). Qt looks the text up
// among the items without regard to letter case, makes the item found current, so that its text
// replaces the user's, and reports it as activated; Return also adds a text found nowhere as a new
// item. Both of Qt's connections give way to this one: only a text the user typed, found among the
// items exactly as typed, makes that item current and is reported as chosen; anything else leaves the
// list as it is. The list's completion keeps the case of the letters typed ("osp k" becomes
// "osp kraków"): a completion accepted is the item as the list spells it.
class ListText : public QObject
{
public:
    explicit ListText(QComboBox* list) : QObject(list), list_(list) { setObjectName(name()); }

    static QString name() { return QStringLiteral("vorn_list_text"); }

    static void keep(QComboBox* list)
    {
        QLineEdit* edit = list->lineEdit();
        if (!edit)
            return;
        auto* rule = list->findChild<ListText*>(name(), Qt::FindDirectChildrenOnly);
        if (!rule)
            rule = new ListText(list);
        rule->follow(edit);
    }

    // Return with nothing typed since the list was last left: Qt's inline completion would put its
    // last completion (another item's text) over a text shown whole and selected, as Tab into the list
    // leaves it. Nothing selected, the text stays.
    static void confirming(QComboBox* list)
    {
        auto* rule = list->findChild<ListText*>(name(), Qt::FindDirectChildrenOnly);
        if (rule && rule->edit_ && !rule->typed_)
            rule->edit_->deselect();
    }

private:
    void follow(QLineEdit* edit)
    {
        if (edit == edit_)
            return;
        edit_ = edit;
        typed_ = false;
        QObject::disconnect(edit, SIGNAL(editingFinished()), list_, SLOT(_q_editingFinished()));
        QObject::disconnect(edit, SIGNAL(returnPressed()), list_, SLOT(_q_returnPressed()));
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            typed_ = true;
            typedText_ = text;
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit == edit_ && std::exchange(typed_, false))
                takeTyped();
        });
    }

    // The text the list holds now, a completion of the typed letters taken as its item spells it.
    QString itemOrTyped() const
    {
        const QString text = edit_->text();
        const QCompleter* completer = list_->completer();
        if (text == typedText_ || !completer)
            return text;
        const QString completion = completer->currentCompletion();
        return text.compare(completion, Qt::CaseInsensitive) == 0 ? completion : text;
    }

    void takeTyped()
    {
        const QString text = itemOrTyped();
        if (text.isEmpty())
            return;
        const int found = list_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found < 0)
            return;
        if (edit_->text() != text)
            edit_->setText(text);
        if (found == list_->currentIndex())
            return;
        list_->setCurrentIndex(found);
        Q_EMIT list_->activated(found);
        Q_EMIT list_->textActivated(text);
    }

    QComboBox* list_;
    QLineEdit* edit_ = nullptr;
    bool typed_ = false;
    QString typedText_;
};

// Return in a date, time or number field: the field reads its text (a half-typed one made whole or put
// back) before the window's own filter, which sees the key after the application's, acts on it, so the
// window uses the value the field shows.
bool isConfirmKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QComboBox* editableListOf(QObject* watched)
{
    auto* list = qobject_cast<QComboBox*>(watched);
    if (!list)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            list = qobject_cast<QComboBox*>(edit->parentWidget());
    return list && list->lineEdit() ? list : nullptr;
}

QAbstractSpinBox* spinFieldOf(QObject* watched)
{
    if (auto* field = qobject_cast<QAbstractSpinBox*>(watched))
        return field;
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
        return qobject_cast<QAbstractSpinBox*>(edit->parentWidget());
    return nullptr;
}

// The toolkit's own dialogs (a message box, the input box, the file and colour dialogs) keep their
// default button: Return answers them as it always does.
bool isToolkitDialog(const QWidget* window)
{
    return window && (qobject_cast<const QMessageBox*>(window) || qobject_cast<const QInputDialog*>(window) ||
                      qobject_cast<const QFileDialog*>(window) || qobject_cast<const QColorDialog*>(window) ||
                      qobject_cast<const QFontDialog*>(window) || qobject_cast<const QProgressDialog*>(window));
}

// A dialog makes its first button that may be a default (every button of a dialog, by the toolkit's
// rule) the one Return in any field presses, and a button once focused stays that default. Our
// windows have no default button, also none a form names: Return in a field does what the field
// does, and a button is pressed by its user (a click, Space, or Return while it has the focus).
void noDefault(QPushButton* button)
{
    if (isToolkitDialog(button->window()))
        return;
    if (button->autoDefault())
        button->setAutoDefault(false);
    if (button->isDefault())
        button->setDefault(false);
}

bool pressesFocusedButton(QObject* watched, const QKeyEvent* key)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || button->autoDefault() || isToolkitDialog(button->window()))
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || mods != Qt::NoModifier)
        return false;
    if (button->isEnabled())
        button->click();
    return true;
}

// A note moves the focus on with Tab and Shift+Tab as any field does; it takes no tab character.
void tabLeavesNote(QObject* object)
{
    if (auto* note = qobject_cast<QPlainTextEdit*>(object))
        note->setTabChangesFocus(true);
    else if (auto* text = qobject_cast<QTextEdit*>(object))
        text->setTabChangesFocus(true);
}

// Month and day names in Polish whatever the machine's locale; the fields themselves keep reading and
// writing dates as they do.
void speakPolish(QCalendarWidget* calendar)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    if (calendar->locale() != polish)
        calendar->setLocale(polish);
}

class InputRules : public QObject
{
public:
    explicit InputRules(QObject* parent) : QObject(parent) { setObjectName(name()); }

    static QString name() { return QStringLiteral("vorn_input_rules"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (QWidget* field = fieldOf(watched))
            followFocus(field, event);
        switch (event->type()) {
        case QEvent::Polish:
            if (isField(watched))
                takeFocusOnlyByClickOrTab(static_cast<QWidget*>(watched));
            if (auto* calendar = qobject_cast<QCalendarWidget*>(watched))
                speakPolish(calendar);
            if (auto* button = qobject_cast<QPushButton*>(watched))
                noDefault(button);
            tabLeavesNote(watched);
            break;
        case QEvent::FocusIn:
            if (auto* list = qobject_cast<QComboBox*>(watched))
                ListText::keep(list);
            break;
        case QEvent::Wheel:
            // Ignored and taken as handled: Qt hands a window system's wheel on to the parent, the
            // field never sees it.
            if (isField(watched) && !takesWheel(static_cast<QWidget*>(watched))) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (pressesFocusedButton(watched, static_cast<QKeyEvent*>(event)))
                return true;
            if (isConfirmKey(event)) {
                if (QAbstractSpinBox* field = spinFieldOf(watched); field && field->hasFocus())
                    field->interpretText();
                if (QComboBox* list = editableListOf(watched))
                    ListText::confirming(list);
            }
            if (showsNoDate(watched)) {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (spoilsText(key) || FocusPasser::passOn(static_cast<QWidget*>(watched), key))
                    return true;
            }
            break;
        case QEvent::Show:
            if (auto* calendar = qobject_cast<QCalendarWidget*>(watched)) {
                keepDayUntilAccepted(calendar);
                speakPolish(calendar);
            }
            if (auto* list = qobject_cast<QComboBox*>(watched))
                ListText::keep(list);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void installInputRules()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(InputRules::name(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new InputRules(app));
    // Fields already polished saw no Polish of ours.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (isField(widget))
            takeFocusOnlyByClickOrTab(widget);
        if (auto* list = qobject_cast<QComboBox*>(widget))
            ListText::keep(list);
        if (auto* calendar = qobject_cast<QCalendarWidget*>(widget))
            speakPolish(calendar);
        if (auto* button = qobject_cast<QPushButton*>(widget))
            noDefault(button);
        tabLeavesNote(widget);
    }
}

void keepDayUntilAccepted(QCalendarWidget* calendar)
{
    // The popup of a date picker (Qt's private QCalendarPopup) sets the picker's day on every change of
    // the calendar's selection, so that browsing moves the picker, and marks itself so that closing does
    // not put the old day back. Without that connection the picker takes only an accepted day (the
    // popup's own clicked and activated connections), and a close unpicked puts back the day it showed.
    QObject* popup = calendar->parent();
    if (popup && popup->inherits("QCalendarPopup"))
        QObject::disconnect(calendar, SIGNAL(selectionChanged()), popup, SLOT(dateSelectionChanged()));
}

} // namespace vorn::ui
