/*
 * Shows an error in a box without a parent; what() must hold UTF-8 to read correctly.
 */
#include "platform/ui/guarded.h"

#include "platform/ui/messages.h"

namespace vorn::ui {

void showDefaultError(const std::exception& error)
{
    messageBox(nullptr, applicationTitle(), QString::fromUtf8(error.what()), QMessageBox::Critical,
               QMessageBox::Ok);
}

} // namespace vorn::ui
