/*
 * Gives widgets their text colour, font style and letter bar look, through the palette, the font
 * and a style sheet.
 */
#include "main/core/wyglad.h"

#include "platform/ui/textcolour.h"

#include <QAbstractItemView>
#include <QWidget>

namespace vorn::core {

void setTextColour(QWidget* w, const QColor& colour)
{
    ui::setTextColour(w, colour, {QPalette::WindowText});
}

void setFontStyle(QWidget* w, bool bold, bool underline)
{
    QFont f = w->font();
    f.setBold(bold);
    f.setUnderline(underline);
    w->setFont(f);
}

void letterBar(QAbstractItemView* bar)
{
    setFontStyle(bar, true);
    bar->setMouseTracking(true);
    // An item view gets its mouse events on the viewport, so hover and cursor are set there and
    // not on the bar.
    bar->viewport()->setAttribute(Qt::WA_Hover);
    bar->viewport()->setCursor(Qt::PointingHandCursor);
    bar->setStyleSheet(QStringLiteral("QAbstractItemView::item:hover { background-color: #CCE8FF; color: navy; }"));
}

} // namespace vorn::core
