#include "tests/support/fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace vorn::test {
namespace {

QString sizeText(QSize s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); }

bool fits(QSize inner, QSize outer) { return inner.width() <= outer.width() && inner.height() <= outer.height(); }

// Whether all of `whole` (in the widget's own coordinates) is in sight: inside the widget and not cut
// off by any parent up to the window. Inside a scroll area the part only has to lie within the
// scrolled content (or, in a list, within the viewport's child), since the user scrolls to it; the
// scroll area itself must then be in sight.
bool wholeInSight(const QWidget* widget, const QWidget* window, QRect whole)
{
    QRect visible = whole & widget->rect();
    const QWidget* child = widget;
    for (const QWidget* parent = widget->parentWidget(); parent && child != window; parent = parent->parentWidget()) {
        whole.translate(child->pos());
        visible.translate(child->pos());
        const auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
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

bool wholeInSight(const QWidget* widget, const QWidget* window)
{
    return wholeInSight(widget, window, widget->rect());
}

// Qt's own parts of a compound control (a spin box's edit, a calendar's buttons, a tab bar's arrows):
// the control lays them out itself.
bool partOfQtControl(const QWidget* widget, const QWidget* window)
{
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QLineEdit*>(p) || qobject_cast<const QAbstractSlider*>(p) ||
            qobject_cast<const QAbstractButton*>(p))
            return true;
    return false;
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// Where a problem was seen: the window's name, and the page or size it was seen at.
struct Seen
{
    const QWidget* window;
    QString where;
    QStringList* problems;

    void add(const QString& problem) const { *problems << nameOf(window) + where + QStringLiteral(": ") + problem; }
};

// Where a control draws its text, and whether the room it has holds it.
struct Drawn
{
    QString text;
    QRect rect;  // in the control's coordinates, as large as the text needs
    QSize needs; // what the text needs
    QSize has;   // the room the control gives it
    bool fits = true;
};

QSize textSize(const QWidget* control, const QString& text)
{
    return control->fontMetrics().size(Qt::TextShowMnemonic, text);
}

std::optional<Drawn> labelText(const QLabel* label)
{
    if (label->text().isEmpty())
        return {}; // a picture, or nothing
    // The label's own measure of its text: the whole line, or wrapped into the width it has.
    QSize needs = label->minimumSizeHint();
    if (label->wordWrap())
        needs.setHeight(label->heightForWidth(label->width()));
    const QRect rect = QStyle::alignedRect(label->layoutDirection(), label->alignment(), needs, label->rect());
    return Drawn{label->text(), rect, needs, label->size(), fits(needs, label->size())};
}

// The style's view of a button as it draws it: its text and icon.
QStyleOptionButton buttonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

std::optional<Drawn> pushButtonText(const QPushButton* button)
{
    if (button->text().isEmpty())
        return {};
    QStyleOptionButton option = buttonOption(button);
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    const QStyle* style = button->style();
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QSize needs = textSize(button, button->text());
    if (!button->icon().isNull())
        needs = QSize(needs.width() + button->iconSize().width() + 4, qMax(needs.height(), button->iconSize().height()));
    if (button->menu())
        needs.rwidth() += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    const QRect rect = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, needs, contents);
    return Drawn{button->text(), rect, needs, contents.size(), needs.width() <= contents.width()};
}

std::optional<Drawn> indicatorButtonText(const QAbstractButton* button, QStyle::SubElement contentsElement)
{
    if (button->text().isEmpty())
        return {};
    const QStyleOptionButton option = buttonOption(button);
    const QRect contents = button->style()->subElementRect(contentsElement, &option, button);
    const QSize text = textSize(button, button->text());
    const int left = contents.left() + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    const QRect rect(left, contents.center().y() - text.height() / 2, text.width(), text.height());
    return Drawn{button->text(), rect, QSize(rect.right() + 1, text.height()), button->size()};
}

std::optional<Drawn> toolButtonText(const QToolButton* button)
{
    if (button->text().isEmpty())
        return {};
    const QStyle* style = button->style();
    Qt::ToolButtonStyle shows = button->toolButtonStyle();
    if (shows == Qt::ToolButtonFollowStyle)
        shows = Qt::ToolButtonStyle(style->styleHint(QStyle::SH_ToolButtonStyle, nullptr, button));
    const QSize icon = button->icon().isNull() ? QSize() : button->icon().actualSize(button->iconSize());
    if (icon.isEmpty())
        shows = Qt::ToolButtonTextOnly;
    if (shows == Qt::ToolButtonIconOnly || button->arrowType() != Qt::NoArrow)
        return {};
    const QSize text = textSize(button, button->text());
    QSize needs = text;
    if (shows == Qt::ToolButtonTextBesideIcon)
        needs = QSize(icon.width() + 4 + text.width(), qMax(icon.height(), text.height()));
    else if (shows == Qt::ToolButtonTextUnderIcon)
        needs = QSize(qMax(icon.width(), text.width()), icon.height() + 4 + text.height());
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    QRect room = button->rect().adjusted(frame, frame, -frame, -frame);
    if (button->popupMode() == QToolButton::MenuButtonPopup)
        room.setRight(room.right() - style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button));
    const QRect rect = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, needs, room);
    return Drawn{button->text(), rect, needs, room.size(), fits(needs, room.size())};
}

// The room the style gives a group box's title (and its check box).
QRect titleRect(const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!group->title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (group->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QStyle* style = group->style();
    QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    if (group->isCheckable())
        title |= style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, group);
    return title;
}

std::optional<Drawn> groupTitle(const QGroupBox* group)
{
    if (group->title().isEmpty())
        return {};
    // The style makes the title's room as wide as its text; the group box must hold that room.
    const QRect title = titleRect(group);
    return Drawn{group->title(), title, title.size(), (title & group->rect()).size()};
}

std::optional<Drawn> drawnText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return labelText(label);
    if (const auto* push = qobject_cast<const QPushButton*>(w))
        return pushButtonText(push);
    if (const auto* check = qobject_cast<const QCheckBox*>(w))
        return indicatorButtonText(check, QStyle::SE_CheckBoxContents);
    if (const auto* radio = qobject_cast<const QRadioButton*>(w))
        return indicatorButtonText(radio, QStyle::SE_RadioButtonContents);
    if (const auto* tool = qobject_cast<const QToolButton*>(w))
        return toolButtonText(tool);
    if (const auto* group = qobject_cast<const QGroupBox*>(w))
        return groupTitle(group);
    return {};
}

// Whether a control disabled on its own draws its text otherwise than it would enabled: colours
// given to its text must leave the disabled look to the style.
bool looksDisabled(QWidget* control, const QRect& text)
{
    const QRect area = text & control->rect();
    const QImage disabled = control->grab(area).toImage();
    control->setEnabled(true);
    const QImage enabled = control->grab(area).toImage();
    control->setEnabled(false);
    return disabled != enabled;
}

void checkText(QWidget* control, const Seen& seen)
{
    const std::optional<Drawn> drawn = drawnText(control);
    if (!drawn)
        return;
    if (!drawn->fits)
        seen.add(QStringLiteral("%1 \"%2\" needs %3 for its text, it has %4")
                     .arg(nameOf(control), drawn->text, sizeText(drawn->needs), sizeText(drawn->has)));
    else if (!wholeInSight(control, seen.window, drawn->rect))
        seen.add(QStringLiteral("%1 \"%2\" is cut off by what holds it").arg(nameOf(control), drawn->text));
    const QWidget* parent = control->parentWidget();
    if (!control->isEnabled() && (!parent || parent->isEnabled()) && !looksDisabled(control, drawn->rect))
        seen.add(QStringLiteral("%1 \"%2\" is disabled and draws its text as if enabled").arg(nameOf(control), drawn->text));
}

void checkGroupCover(const QGroupBox* group, const Seen& seen)
{
    if (group->title().isEmpty())
        return;
    const QRect title = titleRect(group);
    for (const QObject* o : group->children()) {
        const auto* child = qobject_cast<const QWidget*>(o);
        if (child && !child->isWindow() && child->isVisibleTo(seen.window) && !partOfQtControl(child, seen.window) &&
            child->geometry().intersects(title))
            seen.add(QStringLiteral("%1 lies over the title of %2").arg(nameOf(child), nameOf(group)));
    }
}

// Containers whose children Qt places itself, never over one another.
bool placesItsOwnChildren(const QWidget* parent)
{
    return qobject_cast<const QAbstractScrollArea*>(parent) || qobject_cast<const QTabWidget*>(parent) ||
           qobject_cast<const QStackedWidget*>(parent);
}

void checkOverlaps(const QWidget* parent, const Seen& seen)
{
    if (placesItsOwnChildren(parent) || parent->objectName().startsWith(QLatin1String("qt_")))
        return;
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children()) {
        const auto* child = qobject_cast<const QWidget*>(o);
        if (child && !child->isWindow() && child->isVisibleTo(seen.window) && !partOfQtControl(child, seen.window) &&
            !child->size().isEmpty())
            shown << child;
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                seen.add(QStringLiteral("%1 and %2 lie over one another").arg(nameOf(shown[i]), nameOf(shown[j])));
}

// Every text and overlap below `scope` that is in sight now.
void checkShown(QWidget* scope, const Seen& seen)
{
    QList<QWidget*> widgets{scope};
    widgets << scope->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        if (w->isWindow() && w != seen.window)
            continue;
        if ((w != seen.window && !w->isVisibleTo(seen.window)) || partOfQtControl(w, seen.window))
            continue;
        checkText(w, seen);
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            checkGroupCover(group, seen);
        checkOverlaps(w, seen);
    }
}

bool isPageControl(const QWidget* w) { return qobject_cast<const QTabWidget*>(w) || qobject_cast<const QStackedWidget*>(w); }

// The tab and page controls in sight below `scope`, leaving out those on another one's pages.
QList<QWidget*> pageControls(QWidget* scope, const QWidget* window)
{
    QList<QWidget*> found;
    for (QObject* o : scope->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(window))
            continue;
        if (isPageControl(w))
            found << w;
        else
            found << pageControls(w, window);
    }
    return found;
}

int pageCount(const QWidget* control)
{
    if (const auto* tabs = qobject_cast<const QTabWidget*>(control))
        return tabs->count();
    return static_cast<const QStackedWidget*>(control)->count();
}

int currentPage(const QWidget* control)
{
    if (const auto* tabs = qobject_cast<const QTabWidget*>(control))
        return tabs->currentIndex();
    return static_cast<const QStackedWidget*>(control)->currentIndex();
}

QWidget* page(QWidget* control, int index)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(control))
        return tabs->widget(index);
    return static_cast<QStackedWidget*>(control)->widget(index);
}

// Lays out what waits for it, as the event loop would before the user sees the window: a text or
// font just changed asks for its room only through a posted request.
void settleLayouts()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Shows a page as its user would reach it, its signals held, so the window does no work on the way.
void showPage(QWidget* control, int index)
{
    {
        const QSignalBlocker hold(control);
        if (auto* tabs = qobject_cast<QTabWidget*>(control))
            tabs->setCurrentIndex(index);
        else
            static_cast<QStackedWidget*>(control)->setCurrentIndex(index);
    }
    settleLayouts();
}

// What one look at the window is given: where it looks (the window, or a page just shown) and how
// that state is named in what it reports.
using Look = std::function<void(QWidget* scope, const QString& where)>;

// Each page of each page control below `scope` in turn, the shown one left to the caller, nested
// ones within.
void visitPages(QWidget* scope, const QWidget* window, const QString& where, const QList<const QWidget*>& ownPages,
                const Look& look)
{
    for (QWidget* control : pageControls(scope, window)) {
        const int current = currentPage(control);
        const auto* tabs = qobject_cast<const QTabWidget*>(control);
        const bool walk = !ownPages.contains(control);
        for (int i = 0; i < pageCount(control); ++i) {
            if (i != current && (!walk || (tabs && !tabs->isTabVisible(i))))
                continue;
            QWidget* shown = page(control, i);
            QString onPage = where;
            if (i != current) {
                showPage(control, i);
                const QString pageName = shown->objectName().isEmpty() ? QString::number(i + 1) : shown->objectName();
                onPage += QStringLiteral(" (page %1 of %2)").arg(pageName, nameOf(control));
                look(shown, onPage);
            }
            visitPages(shown, window, onPage, ownPages, look);
        }
        if (currentPage(control) != current)
            showPage(control, current);
    }
}

// The window as it is, each of its pages, and the same again at the smallest size a user can give
// it (what its minimum allows, no larger than it is now); the window is left as it was.
void visitStates(QWidget* window, const QList<const QWidget*>& ownPages, const Look& look)
{
    const auto atThisSize = [&](const QString& where) {
        settleLayouts();
        look(window, where);
        visitPages(window, window, where, ownPages, look);
    };
    atThisSize(QString());
    if (!window->isWindow())
        return;
    const QSize start = window->size();
    const QSize smallest = window->minimumSize().expandedTo(QSize(1, 1)).boundedTo(start);
    if (smallest == start)
        return;
    window->resize(smallest);
    if (window->size() == smallest)
        atThisSize(QStringLiteral(" at its smallest size %1").arg(sizeText(smallest)));
    window->resize(start);
    settleLayouts();
}

// What is wrong with the whole window at its present size.
void checkWindow(QWidget* window, QSize screen, const Seen& seen)
{
    if (const QLayout* layout = window->layout()) {
        const QSize minimum = layout->totalMinimumSize();
        if (!fits(minimum, window->size()))
            seen.add(QStringLiteral("its layout needs %1, the window is %2").arg(sizeText(minimum), sizeText(window->size())));
        if (!fits(minimum, screen))
            seen.add(QStringLiteral("its layout needs %1, more than the screen %2").arg(sizeText(minimum), sizeText(screen)));
    }
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons) {
        const QString buttonName = button->objectName();
        if (buttonName.isEmpty() || buttonName.startsWith(QLatin1String("qt_")) || !button->isVisibleTo(window))
            continue;
        if (!wholeInSight(button, window))
            seen.add(QStringLiteral("the button %1 is not wholly in sight").arg(buttonName));
    }
}

} // namespace

QStringList fitProblems(QWidget* window, QSize screen, const QList<const QWidget*>& ownPages)
{
    QStringList problems;
    if (!fits(window->size(), screen))
        Seen{window, QString(), &problems}.add(
            QStringLiteral("it is %1, larger than the screen %2").arg(sizeText(window->size()), sizeText(screen)));
    visitStates(window, ownPages, [&](QWidget* scope, const QString& where) {
        const Seen seen{window, where, &problems};
        if (scope == window)
            checkWindow(window, screen, seen);
        checkShown(scope, seen);
    });
    problems.removeDuplicates();
    return problems;
}

void saveGrabs(QWidget* window, const QString& name, const QList<const QWidget*>& ownPages)
{
    if (qEnvironmentVariable("VORN_GRAB_DIR").isEmpty())
        return;
    visitStates(window, ownPages, [&](QWidget*, const QString& where) {
        QString file = (name + where).simplified();
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
        saveGrab(window, file);
    });
}

bool saveGrab(QWidget* widget, const QString& name)
{
    const QPixmap shot = widget->grab();
    if (shot.isNull())
        return false;
    const QString folder = qEnvironmentVariable("VORN_GRAB_DIR");
    return folder.isEmpty() || shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

namespace {

// A widget that draws nothing of its own: the window, a plain container, a scroll area or its viewport.
bool drawsNothing(const QWidget* w)
{
    return qobject_cast<const QScrollArea*>(w) || qobject_cast<const QScrollArea*>(w->parentWidget()) ||
           QByteArrayView(w->metaObject()->className()) == "QWidget" || w->isWindow();
}

// A label lets its window's background show around its text, inside its frame, unless it fills
// itself or has a look of its own.
bool showsThrough(const QWidget* w, const QPoint& at)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->autoFillBackground() || !label->styleSheet().isEmpty() || !label->pixmap().isNull() ||
        Qt::mightBeRichText(label->text()))
        return false;
    const QRect inside = label->contentsRect().adjusted(1, 1, -1, -1);
    const QRect text = label->fontMetrics().boundingRect(inside, int(label->alignment()), label->text());
    return inside.contains(at) && !text.adjusted(-3, -3, 3, 3).contains(at);
}

} // namespace

QStringList backgroundProblems(QWidget* window, const QColor& colour)
{
    constexpr int step = 6;
    const QImage image = window->grab().toImage();
    const qreal scale = image.width() / qreal(qMax(1, window->width()));
    int looked = 0;
    QStringList wrong;
    for (int y = step / 2; y < window->height(); y += step)
        for (int x = step / 2; x < window->width(); x += step) {
            const QWidget* under = window->childAt(x, y);
            if (under && !drawsNothing(under) && !showsThrough(under, under->mapFrom(window, QPoint(x, y))))
                continue;
            // Inside a group box, a frame or any control the background is theirs.
            bool open = true;
            for (const QWidget* w = under ? under->parentWidget() : nullptr; w && w != window && open; w = w->parentWidget())
                open = drawsNothing(w);
            if (!open)
                continue;
            ++looked;
            const QColor drawn = image.pixelColor(int(x * scale), int(y * scale));
            if (drawn != colour)
                wrong << QStringLiteral("(%1,%2) under %3 is %4")
                             .arg(x)
                             .arg(y)
                             .arg(under ? under->objectName() : window->objectName(), drawn.name());
        }
    QStringList problems;
    // A window whose controls cover it all shows too little background to judge.
    if (looked < 20)
        problems << QStringLiteral("only %1 points of background to look at").arg(looked);
    if (!wrong.isEmpty())
        problems << QStringLiteral("%1 of %2 background points are not %3, first: ")
                            .arg(wrong.size())
                            .arg(looked)
                            .arg(colour.name()) +
                        wrong.mid(0, 6).join(QStringLiteral("; "));
    return problems;
}

} // namespace vorn::test
