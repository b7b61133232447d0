#include "main/core/wyglad.h"

#include <QWidget>

namespace vorn::core {

void paintBase(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

void setFontStyle(QWidget* w, bool bold, bool underline)
{
    QFont f = w->font();
    f.setBold(bold);
    f.setUnderline(underline);
    w->setFont(f);
}

} // namespace vorn::core
