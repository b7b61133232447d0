/*
 * Asks for one line of text in a modal box that starts with the caller's text; OK overwrites that
 * text, even with an empty answer, while cancelling leaves it untouched.
 */
#include "main/calendar/inputbox.h"

#include "platform/ui/modal.h"

#include <QInputDialog>

namespace vorn::calendar {

bool inputBox(QWidget* parent, const QString& title, const QString& prompt, QString& text)
{
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(text);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Anuluj"));
    if (ui::runModal(&box) != QDialog::Accepted)
        return false;
    text = box.textValue();
    return true;
}

} // namespace vorn::calendar
