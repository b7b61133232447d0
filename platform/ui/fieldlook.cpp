#include "platform/ui/fieldlook.h"

#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>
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
}

namespace {

// The field is still the one its window works in: the focus it lost went to a popup of its own (its
// list, its calendar, a menu) or to another window, and comes back to it. Qt tells such a loss by no
// one reason (an opening list's popup takes the focus twice, once for no named reason).
bool stillWorked(const QWidget* field)
{
    const QWidget* focus = field->window()->focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

class FocusShade : public QObject
{
public:
    FocusShade(QWidget* field, const QColor& focused) : QObject(field), field_(field), focused_(focused)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != field_)
            return false;
        if (event->type() == QEvent::FocusIn && !shaded_) {
            shaded_ = true;
            before_ = field_->palette().color(QPalette::Base);
            paintBase(field_, focused_);
        } else if (event->type() == QEvent::FocusOut && shaded_ && leftField(field_)) {
            // Qt tells the loss once the focus stands where it went.
            shaded_ = false;
            paintBase(field_, before_);
        }
        return false;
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
        edit->installEventFilter(this);
        edit->setPlaceholderText(edit->hasFocus() ? QString() : prompt_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_)
            return false;
        if (event->type() == QEvent::FocusIn)
            edit_->setPlaceholderText(QString());
        else if (event->type() == QEvent::FocusOut && !edit_->hasFocus())
            edit_->setPlaceholderText(prompt_);
        return false;
    }

private:
    QLineEdit* edit_;
    QString prompt_;
};

} // namespace

bool leftField(const QWidget* field)
{
    return !field->hasFocus() && !stillWorked(field);
}

void shadeWhileFocused(QWidget* field, const QColor& focused)
{
    new FocusShade(field, focused);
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
