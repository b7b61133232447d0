#include "platform/ui/inputrules.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWheelEvent>
#include <QWidget>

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

class InputRules : public QObject
{
public:
    explicit InputRules(QObject* parent) : QObject(parent) { setObjectName(name()); }

    static QString name() { return QStringLiteral("vorn_input_rules"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (isField(watched))
                takeFocusOnlyByClickOrTab(static_cast<QWidget*>(watched));
            break;
        case QEvent::Wheel:
            // Ignored and taken as handled: Qt hands a window system's wheel on to the parent, the
            // field never sees it.
            if (isField(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (showsNoDate(watched)) {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (spoilsText(key) || FocusPasser::passOn(static_cast<QWidget*>(watched), key))
                    return true;
            }
            break;
        case QEvent::Show:
            if (auto* calendar = qobject_cast<QCalendarWidget*>(watched))
                keepDayUntilAccepted(calendar);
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
    for (QWidget* widget : QApplication::allWidgets())
        if (isField(widget))
            takeFocusOnlyByClickOrTab(widget);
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
