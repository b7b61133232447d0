/*
 * Small helpers shared by the report dialogs: common key handling and the colouring of a pair of
 * radio buttons.
 */
#include "main/reports/okna.h"

#include "platform/ui/textcolour.h"

#include <QDialog>
#include <QKeyEvent>
#include <QRadioButton>

namespace vorn::reports {

bool dialogKey(QDialog* dialog, QKeyEvent* event, const std::function<void()>& help)
{
    if (event->key() == Qt::Key_Escape) {
        dialog->reject();
        return true;
    }
    // Without a help function F1 is reported as not taken, so the caller can pass it to the base
    // class.
    if (event->key() == Qt::Key_F1 && help) {
        help();
        return true;
    }
    return false;
}

void colourChoice(QRadioButton* chosen, QRadioButton* other, const QColor& colour)
{
    ui::setTextColour(chosen, colour, {QPalette::WindowText});
    ui::setTextColour(other, Qt::black, {QPalette::WindowText});
}

} // namespace vorn::reports
