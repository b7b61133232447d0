#include "tests/support/fit.h"

#include <QAbstractButton>
#include <QDir>
#include <QPixmap>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

namespace vorn::test {
namespace {

QString sizeText(QSize s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); }

bool fits(QSize inner, QSize outer) { return inner.width() <= outer.width() && inner.height() <= outer.height(); }

// Whether the whole button is in sight: not cut off by any parent up to the window. Inside a scroll
// area the button only has to lie within the scrolled content, since the user scrolls to it; the
// scroll area itself must then be in sight.
bool wholeInSight(const QWidget* widget, const QWidget* window)
{
    QRect whole(QPoint(0, 0), widget->size());
    QRect visible = whole;
    const QWidget* child = widget;
    for (const QWidget* parent = widget->parentWidget(); parent && child != window; parent = parent->parentWidget()) {
        whole.translate(child->pos());
        visible.translate(child->pos());
        const auto* scroll = qobject_cast<const QScrollArea*>(parent->parentWidget());
        if (scroll && parent == scroll->viewport()) {
            if (visible != whole)
                return false;
            whole = visible = QRect(QPoint(0, 0), parent->size());
        } else {
            visible &= QRect(QPoint(0, 0), parent->size());
        }
        child = parent;
    }
    return visible == whole;
}

} // namespace

QStringList fitProblems(const QWidget* window, QSize screen)
{
    QStringList problems;
    const QString name = window->objectName();
    if (!fits(window->size(), screen))
        problems << QStringLiteral("%1 is %2, larger than the screen %3")
                        .arg(name, sizeText(window->size()), sizeText(screen));
    if (const QLayout* layout = window->layout()) {
        const QSize minimum = layout->totalMinimumSize();
        if (!fits(minimum, window->size()))
            problems << QStringLiteral("%1: its layout needs %2, the window is %3")
                            .arg(name, sizeText(minimum), sizeText(window->size()));
        if (!fits(minimum, screen))
            problems << QStringLiteral("%1: its layout needs %2, more than the screen %3")
                            .arg(name, sizeText(minimum), sizeText(screen));
    }
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons) {
        const QString buttonName = button->objectName();
        if (buttonName.isEmpty() || buttonName.startsWith(QLatin1String("qt_")) || !button->isVisibleTo(window))
            continue;
        if (!wholeInSight(button, window))
            problems << QStringLiteral("%1: the button %2 is not wholly in sight").arg(name, buttonName);
    }
    return problems;
}

bool saveGrab(QWidget* widget, const QString& name)
{
    const QPixmap shot = widget->grab();
    if (shot.isNull())
        return false;
    const QString folder = qEnvironmentVariable("VORN_GRAB_DIR");
    return folder.isEmpty() || shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace vorn::test
