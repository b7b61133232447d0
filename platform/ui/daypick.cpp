#include "platform/ui/daypick.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QList>

#include <utility>

namespace vorn::ui {
namespace {

// The calendar is made only when the user opens it (a press or a key on the picker), so a card
// that fills many pickers makes none.
class PickWatcher : public QObject
{
public:
    explicit PickWatcher(QDateEdit* picker) : QObject(picker), picker_(picker)
    {
        setObjectName(name());
        picker->installEventFilter(this);
        connect(picker, &QDateEdit::editingFinished, this, [this] {
            if (std::exchange(typed_, false))
                report();
        });
        if (QCalendarWidget* existing = picker->findChild<QCalendarWidget*>())
            hook(existing);
    }

    // Found by name: without a meta-object of its own, a cast would take any child for it.
    static PickWatcher* of(QDateEdit* picker)
    {
        if (QObject* w = picker->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly))
            return static_cast<PickWatcher*>(w);
        return new PickWatcher(picker);
    }

    static QString name() { return QStringLiteral("vorn_pick_watcher"); }

    void add(std::function<void()> handler) { handlers_.append(std::move(handler)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched != picker_ || (type != QEvent::MouseButtonPress && type != QEvent::KeyPress))
            return false;
        if (!calendar_ && picker_->calendarPopup())
            hook(picker_->calendarWidget());
        if (type == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace())
                typed_ = true;
        }
        return false;
    }

private:
    void hook(QCalendarWidget* calendar)
    {
        calendar_ = calendar;
        // Connected after the popup's own connections, so the picker holds the day when these run.
        connect(calendar_, &QCalendarWidget::clicked, this, &PickWatcher::report);
        connect(calendar_, &QCalendarWidget::activated, this, &PickWatcher::report);
    }

    void report()
    {
        typed_ = false;
        for (const std::function<void()>& handler : std::as_const(handlers_))
            handler();
    }

    QDateEdit* picker_;
    QCalendarWidget* calendar_ = nullptr;
    bool typed_ = false;
    QList<std::function<void()>> handlers_;
};

} // namespace

void onDayPicked(QDateEdit* picker, std::function<void()> handler)
{
    PickWatcher::of(picker)->add(std::move(handler));
}

} // namespace vorn::ui
