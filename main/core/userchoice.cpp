#include "main/core/userchoice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

namespace vorn::core {

void onListChosen(QComboBox* list, std::function<void()> handler)
{
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    QObject::connect(list, &QComboBox::activated, list, [shared] { (*shared)(); });
    if (QLineEdit* text = list->lineEdit())
        QObject::connect(text, &QLineEdit::textEdited, list, [shared] { (*shared)(); });
}

void onNumberChanged(QSpinBox* field, std::function<void()> handler)
{
    // A step or a typed digit is the user's only while the field has the focus; a fill is not.
    QObject::connect(field, &QSpinBox::valueChanged, field, [field, handler = std::move(handler)] {
        if (field->hasFocus())
            handler();
    });
}

} // namespace vorn::core
