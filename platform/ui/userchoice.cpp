#include "platform/ui/userchoice.h"

#include "platform/ui/menuacts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>

#include <memory>
#include <utility>

namespace vorn::ui {

void onListChosen(QComboBox* list, std::function<void()> handler)
{
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    QObject::connect(list, &QComboBox::activated, list, [shared] { (*shared)(); });
    if (QLineEdit* text = list->lineEdit())
        QObject::connect(text, &QLineEdit::textEdited, list, [shared] { (*shared)(); });
}

namespace {

// Marks the time the field handles an act of its user (a key, the wheel, a press on a step button, the
// repeat of a held one, a choice in its own menu): a change of its value then is the user's. A fill
// made meanwhile by the window (even one made while the field has the focus) comes outside those events.
class NumberActs : public QObject
{
public:
    NumberActs(QAbstractSpinBox* field, std::function<void()> handler)
        : QObject(field), field_(field), handler_(std::move(handler)), menu_(new FieldMenuActs(field))
    {
        field->installEventFilter(this);
        if (QLineEdit* edit = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            edit->installEventFilter(this);
    }

    // One act, one change heard: a fill the handler makes of the same field is not the user's.
    void changed()
    {
        if (std::exchange(acting_, false) || menu_->take())
            handler_();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::InputMethod:
            act();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The right button only opens the field's menu, whose choice is its own act.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
                act();
            break;
        case QEvent::Timer:
            // A step button held down steps again on the field's timer.
            if (QApplication::mouseButtons() & Qt::LeftButton)
                act();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void act()
    {
        acting_ = true;
        QTimer::singleShot(0, this, [this] { acting_ = false; });
    }

    QAbstractSpinBox* field_;
    std::function<void()> handler_;
    FieldMenuActs* menu_;
    bool acting_ = false;
};

} // namespace

void onNumberChanged(QSpinBox* field, std::function<void()> handler)
{
    auto* acts = new NumberActs(field, std::move(handler));
    QObject::connect(field, &QSpinBox::valueChanged, acts, [acts] { acts->changed(); });
}

void onNumberChanged(QDoubleSpinBox* field, std::function<void()> handler)
{
    auto* acts = new NumberActs(field, std::move(handler));
    QObject::connect(field, &QDoubleSpinBox::valueChanged, acts, [acts] { acts->changed(); });
}

} // namespace vorn::ui
