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

// Focus that goes to a popup of the field's own (its list, its calendar, a menu) or to another window
// comes back; the field is still the one being worked.
bool passing(const QEvent* event)
{
    const Qt::FocusReason why = static_cast<const QFocusEvent*>(event)->reason();
    return why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason;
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
        // Any focus shades a field not yet shaded, also the first one its window gives it as it opens
        // (which comes as the window's activation).
        if (event->type() == QEvent::FocusIn && !shaded_) {
            shaded_ = true;
            before_ = field_->palette().color(QPalette::Base);
            paintBase(field_, focused_);
        } else if (event->type() == QEvent::FocusOut && !passing(event) && shaded_) {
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
