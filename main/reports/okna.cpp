#include "main/reports/okna.h"


#include <QDialog>
#include <QKeyEvent>

namespace vorn::reports {

bool dialogKey(QDialog* dialog, QKeyEvent* event, const std::function<void()>& help)
{
    if (event->key() == Qt::Key_Escape) {
        dialog->reject();
        return true;
    }
    if (event->key() == Qt::Key_F1 && help) {
        help();
        return true;
    }
    return false;
}

} // namespace vorn::reports
