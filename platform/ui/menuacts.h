#pragma once
#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

namespace vorn::ui {

// A field's own right-click menu (paste, cut, undo, delete, a step up or down) as its user's act.
// The field runs the menu while it handles the ContextMenu event, in an event loop of the menu's
// own, and applies the chosen item while the menu handles the user's click or key, or (a step)
// once the menu has closed, before that event is done. This watcher delivers the event to the
// field itself, so it knows those moments exactly; a change made by anything else while the menu
// stands open (a timer of the window) falls outside them.
class FieldMenuActs : public QObject
{
public:
    explicit FieldMenuActs(QWidget* field);

    // Whether the field's menu applies its user's choice now. One choice is one act: the first
    // change it makes is the user's, a fill that a handler makes in answer is not.
    bool take();

    // Whether the change of the choice being applied now was already heard.
    bool heard() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool applying() const;
    void begin();
    bool deliver(QObject* to, QEvent* event, int& depth);
    void follow(QMenu* menu);

    QWidget* field_;
    int inFieldMenu_ = 0;
    int menuInput_ = 0;
    QPointer<QMenu> menu_;
    bool taken_ = false;
};

} // namespace vorn::ui
