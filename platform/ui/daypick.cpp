#include "platform/ui/daypick.h"

#include "platform/ui/inputrules.h"
#include "platform/ui/menuacts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QValidator>

#include <utility>

namespace vorn::ui {
namespace {

bool isStepKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// Whether the object is the picker or one of its parts, its calendar's popup included (a window of
// its own, so QWidget::isAncestorOf would not see it).
bool isPartOf(const QObject* object, const QObject* picker)
{
    for (; object; object = object->parent())
        if (object == picker)
            return true;
    return false;
}

// Return in the field confirms what was typed. A window that acts on that Return itself (its own key
// filter on the picker) sees it after the application's filters, so the date counts before the window
// reads it.
bool confirms(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Another control acted on while a typed date waits for its field to be left: a tool button that
// takes no focus, a shortcut. The date counts before that control acts.
class OtherControls : public QObject
{
public:
    OtherControls(const QObject* picker, std::function<void()> act, QObject* parent)
        : QObject(parent), picker_(picker), act_(std::move(act))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut ||
            (event->type() == QEvent::MouseButtonPress && !isPartOf(watched, picker_)) ||
            (event->type() == QEvent::KeyPress && confirms(static_cast<QKeyEvent*>(event)) &&
             isPartOf(watched, picker_)))
            act_();
        return false;
    }

private:
    const QObject* picker_;
    std::function<void()> act_;
};

// The calendar is made only when the user opens it (a press or a key on the picker), so a card
// that fills many pickers makes none.
class PickWatcher : public QObject
{
public:
    explicit PickWatcher(QDateEdit* picker) : QObject(picker), picker_(picker), menu_(new FieldMenuActs(picker))
    {
        setObjectName(name());
        picker->installEventFilter(this);
        connect(picker, &QDateEdit::editingFinished, this, &PickWatcher::takeTypedDate);
        connect(picker, &QDateEdit::dateChanged, this, [this] {
            if (std::exchange(stepping_, false) || menu_->take())
                report();
        });
        // The user's keys changed the text (a key the field refuses changes none), or a cut or paste
        // did: the date the picker holds once the user leaves the field or confirms it is typed. A
        // whole date pasted through the field's menu was heard as it came.
        edit_ = picker->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        if (edit_)
            connect(edit_, &QLineEdit::textEdited, this, [this] {
                if (!menu_->heard())
                    waitForLeave(true);
            });
        if (QCalendarWidget* existing = picker->findChild<QCalendarWidget*>())
            hook(existing);
    }

    // Found by name: without a meta-object of its own, a cast would take any child for it.
    static PickWatcher* of(QDateEdit* picker)
    {
        if (QObject* w = picker->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly))
            return static_cast<PickWatcher*>(w);
        return new PickWatcher(picker);
    }

    static QString name() { return QStringLiteral("vorn_pick_watcher"); }

    void add(std::function<void()> handler) { handlers_.append(std::move(handler)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != picker_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            hookCalendar();
            // The right button only opens the field's menu, whose step is its own act.
            stepButtonDown_ = static_cast<QMouseEvent*>(event)->button() != Qt::RightButton &&
                              onStepButton(static_cast<QMouseEvent*>(event)->position().toPoint());
            markStep(stepButtonDown_);
            break;
        case QEvent::MouseButtonRelease:
            stepButtonDown_ = false;
            break;
        case QEvent::Timer:
            // A step button held down steps again on the picker's timer.
            markStep(stepButtonDown_ && (QApplication::mouseButtons() & Qt::LeftButton));
            break;
        case QEvent::KeyPress: {
            hookCalendar();
            const auto* key = static_cast<QKeyEvent*>(event);
            markStep(isStepKey(key->key()) && !(key->modifiers() & Qt::AltModifier));
            const QString typed = key->text();
            if (edit_ && !typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isSpace() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && takes(typed))
                waitForLeave(true);
            break;
        }
        case QEvent::Wheel:
            markStep(picker_->hasFocus());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void hookCalendar()
    {
        if (!calendar_ && picker_->calendarPopup())
            hook(picker_->calendarWidget());
    }

    void hook(QCalendarWidget* calendar)
    {
        calendar_ = calendar;
        keepDayUntilAccepted(calendar_);
        // Connected after the popup's own connections, so the picker holds the day when these run.
        connect(calendar_, &QCalendarWidget::clicked, this, &PickWatcher::report);
        connect(calendar_, &QCalendarWidget::activated, this, &PickWatcher::report);
    }

    bool onStepButton(const QPoint& at) const
    {
        if (picker_->calendarPopup() || picker_->buttonSymbols() == QAbstractSpinBox::NoButtons)
            return false;
        QStyleOptionSpinBox option;
        option.initFrom(picker_);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        const QStyle::SubControl hit =
            picker_->style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, at, picker_);
        return hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown;
    }

    // The picker steps while it handles the event: the change it tells then is the user's. A step
    // that changes nothing (at the end of the range) tells none, and the mark goes once the event
    // is done.
    void markStep(bool step)
    {
        if (!step)
            return;
        stepping_ = true;
        QTimer::singleShot(0, this, [this] { stepping_ = false; });
    }

    // Whether the field takes a typed character, asked before the field has it: the text it would
    // make, where the cursor stands or over the selection, goes through the field's own check. A
    // digit typed over the same digit changes no text, so the text alone would not tell.
    bool takes(const QString& typed) const
    {
        QString text = edit_->text();
        int at = edit_->cursorPosition();
        if (edit_->hasSelectedText()) {
            at = edit_->selectionStart();
            text.remove(at, edit_->selectionLength());
        }
        text.insert(at, typed);
        at += typed.size();
        return static_cast<const QAbstractSpinBox*>(picker_)->validate(text, at) != QValidator::Invalid;
    }

    // The picker has read its text as it does when left (a text half typed made whole or put back).
    void takeTypedDate()
    {
        if (!typedPending_)
            return;
        waitForLeave(false);
        const bool blank = !picker_->specialValueText().isEmpty() && picker_->date() == picker_->minimumDate();
        if (picker_->date().isValid() && !blank)
            report();
    }

    // Another control acts while the user is still in the field: the picker reads its text as it would
    // when left, and the typed date counts before that control acts.
    void takeTypedDateBeforeAnotherControl()
    {
        if (!typedPending_)
            return;
        picker_->interpretText();
        takeTypedDate();
    }

    void waitForLeave(bool waiting)
    {
        typedPending_ = waiting;
        watchOtherControls(waiting);
    }

    // The application's filter is there only while a typed date may wait.
    void watchOtherControls(bool on)
    {
        if (on == watchingOtherControls_)
            return;
        watchingOtherControls_ = on;
        if (!otherControls_)
            otherControls_ = new OtherControls(picker_, [this] { takeTypedDateBeforeAnotherControl(); }, this);
        if (on)
            qApp->installEventFilter(otherControls_);
        else
            qApp->removeEventFilter(otherControls_);
    }

    void report()
    {
        waitForLeave(false);
        stepping_ = false;
        for (const std::function<void()>& handler : std::as_const(handlers_))
            handler();
    }

    QDateEdit* picker_;
    QCalendarWidget* calendar_ = nullptr;
    FieldMenuActs* menu_;
    QLineEdit* edit_ = nullptr;
    bool typedPending_ = false;
    bool stepping_ = false;
    bool stepButtonDown_ = false;
    OtherControls* otherControls_ = nullptr;
    bool watchingOtherControls_ = false;
    QList<std::function<void()>> handlers_;
};

} // namespace

void onDayPicked(QDateEdit* picker, std::function<void()> handler)
{
    PickWatcher::of(picker)->add(std::move(handler));
}

} // namespace vorn::ui
