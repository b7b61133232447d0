/*
 * Restyles widgets by copying their palette or font, changing the copy and setting it back, and
 * filters the keys of a dialog.
 */
#include "main/calendar/looks.h"

#include "platform/ui/textcolour.h"

#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace vorn::calendar {

void paint(QWidget* w, const QColor& text, const QColor& background)
{
    if (text.isValid())
        ui::setTextColour(w, text, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
    // Copied only after setTextColour has run, so that writing the palette back below keeps the
    // new text colour.
    QPalette p = w->palette();
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::Base, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

void setBold(QWidget* w, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

void whiteWindow(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

bool dialogKey(QDialog* dialog, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        dialog->reject();
        return true;
    // Reported as taken though nothing happens, so the caller skips QDialog's own handling, which
    // would click the default button.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace vorn::calendar
