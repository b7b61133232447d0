#include "platform/ui/fieldlook.h"
#include "platform/ui/textcolour.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

namespace vorn::ui {

void paintBase(QWidget* field, const QColor& colour)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, colour);
    field->setPalette(p);
    if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
        paintBase(list->lineEdit(), colour);
    // A note's page is drawn by its viewport, which under a window's style sheet no longer takes the
    // note's palette.
    if (auto* note = qobject_cast<QAbstractScrollArea*>(field))
        paintBase(note->viewport(), colour);
}

namespace {

// The field holds its window's focus: the window's focus widget is the field, inside it (a list's
// editable text), or the widget the field hands its focus to.
bool holdsWindowFocus(const QWidget* field)
{
    const QWidget* focus = field->window()->focusWidget();
    if (!focus)
        return false;
    const QWidget* proxy = field;
    while (proxy->focusProxy())
        proxy = proxy->focusProxy();
    return focus == field || focus == proxy || field->isAncestorOf(focus);
}

class FieldFocus;

// Every field that acts on being entered or left, judged again whenever the focus moves. A window's
// focus widget stays where it was while a box, a menu, a popup of the field's own or another window
// has the application's focus, so no reason of a single focus event has to be read.
class FocusTracker : public QObject
{
public:
    static FocusTracker& instance()
    {
        if (!tracker())
            tracker() = new FocusTracker;
        return *tracker();
    }
    // None once the application is gone: fields freed after it have nothing to leave.
    static FocusTracker* existing() { return tracker(); }

    void add(FieldFocus* f) { fields_.append(f); }
    void remove(FieldFocus* f) { fields_.removeAll(f); }
    void judge();

private:
    FocusTracker() : QObject(qApp)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusTracker::judge);
    }

    static QPointer<FocusTracker>& tracker()
    {
        static QPointer<FocusTracker> t;
        return t;
    }
    bool actOnce(bool leaving);

    QList<FieldFocus*> fields_;
    bool judging_ = false;
};

class FieldFocus : public QObject
{
public:
    FieldFocus(QWidget* field, std::function<void()> entered, std::function<void()> left)
        : QObject(field), field_(field), entered_(std::move(entered)), left_(std::move(left))
    {
        FocusTracker::instance().add(this);
        field->installEventFilter(this);
    }
    ~FieldFocus() override
    {
        if (FocusTracker* tracker = FocusTracker::existing())
            tracker->remove(this);
    }

    // A window hidden is done with, not left: its own closing puts its fields' looks back, and the
    // field holding its focus when it shows again is entered anew. Its fields get the hide once the
    // window no longer counts as visible; a page hidden in a visible window is left as the focus moves.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == field_ && event->type() == QEvent::Hide && !field_->window()->isVisible())
            in_ = false;
        return false;
    }

    QWidget* field_;
    std::function<void()> entered_;
    std::function<void()> left_;
    bool in_ = false;
};

// Runs the first action due, leaving or entering; an action may move the focus, show a box or close
// a window, so every further judgement starts again from what then stands.
bool FocusTracker::actOnce(bool leaving)
{
    for (FieldFocus* f : fields_) {
        if (f->in_ != leaving || !f->field_->window()->isVisible())
            continue;
        if (holdsWindowFocus(f->field_) == leaving)
            continue;
        f->in_ = !leaving;
        const std::function<void()> action = leaving ? f->left_ : f->entered_;
        if (action)
            action();
        return true;
    }
    return false;
}

void FocusTracker::judge()
{
    // A move of the focus while an action runs (its box opening and closing) is judged once it ends.
    if (judging_)
        return;
    judging_ = true;
    while (actOnce(true) || actOnce(false)) {
    }
    judging_ = false;
}

class FocusShade : public QObject
{
public:
    FocusShade(QWidget* field, const QColor& focused) : QObject(field), field_(field), focused_(focused)
    {
        onEnterLeave(
            field,
            [this] {
                // Entered anew in a window shown again that still draws the shade: the colour to put
                // back is the one from before, not the shade.
                const QColor now = field_->palette().color(QPalette::Base);
                if (!shaded_ || now != focused_)
                    before_ = now;
                shaded_ = true;
                paintBase(field_, focused_);
            },
            [this] {
                shaded_ = false;
                paintBase(field_, before_);
            });
    }

private:
    QWidget* field_;
    QColor focused_;
    QColor before_;
    bool shaded_ = false;
};

class SearchPrompt : public QObject
{
public:
    SearchPrompt(QLineEdit* edit, const QString& prompt) : QObject(edit), edit_(edit), prompt_(prompt)
    {
        edit->setPlaceholderText(prompt_);
        onEnterLeave(
            edit, [this] { edit_->setPlaceholderText(QString()); }, [this] { edit_->setPlaceholderText(prompt_); });
    }

private:
    QLineEdit* edit_;
    QString prompt_;
};

} // namespace

void onEnterLeave(QWidget* field, std::function<void()> entered, std::function<void()> left)
{
    new FieldFocus(field, std::move(entered), std::move(left));
}

void shadeWhileFocused(QWidget* field, const QColor& focused)
{
    new FocusShade(field, focused);
}

void colourLabelWhileFocused(QWidget* field, QWidget* label, const QColor& entered, const QColor& left)
{
    onEnterLeave(
        field, [label, entered] { setTextColour(label, entered); }, [label, left] { setTextColour(label, left); });
}

void setSearchPrompt(QLineEdit* edit, const QString& prompt)
{
    new SearchPrompt(edit, prompt);
}

void refillList(QComboBox* list, const QStringList& items)
{
    const QSignalBlocker block(list);
    const bool none = list->currentIndex() < 0;
    const QString shown = list->currentText();
    list->clear();
    list->addItems(items);
    const int same = none ? -1 : list->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(same);
    if (list->isEditable())
        list->setEditText(shown);
}

} // namespace vorn::ui
