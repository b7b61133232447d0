/*
 * Drives a window with synthesized keys and clicks and gathers what went wrong as lines of text.
 * passThrough chains the stages: Tab round the fields, lists, calendars and menus opened and
 * closed, Return in the fields, Shift+Tab back. goThroughAndPress puts a reading of the fields
 * before and after that pass and then presses a button; passFaults turns the outcome into faults.
 * A stage may close the window, so a QPointer to the root is tested between stages. The row
 * functions use the scratch database or a local SQLite file and end the run when a statement
 * fails.
 */
#include "tests/demo/passthrough.h"

#include "tests/demo/walk.h"

#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/fieldmenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace vorn::test::demo {
namespace {

// A widget without an object name goes by its class name, so a message about it still names
// something.
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A field's own name, not one of the parts Qt builds inside a list or a number field.
bool ownField(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The root counts as inside itself, and a null widget is inside nothing, so the result of
// focusWidget() can be passed in as it comes.
bool inside(const QWidget* root, const QWidget* w)
{
    return w && (w == root || root->isAncestorOf(w));
}

// A widget with a focus proxy is left out because Qt hands its focus to the proxy: it would be
// expected on the round and never be seen holding the focus. Visibility is asked relative to the
// window, which leaves out the fields of tab pages that are not in front.
bool takesTab(const QWidget* root, const QWidget* w)
{
    return inside(root, w) && w != root && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root->window()) &&
           w->isEnabled() && !w->focusProxy();
}

// The fields Tab goes through, in the window's own order.
QList<QWidget*> tabOrder(QWidget* root)
{
    // Qt's focus chain is a ring through the whole window, so the loop starts at the window and
    // ends when it comes back to it. Fields outside the root are passed over without breaking the
    // order of the others.
    QList<QWidget*> out;
    QWidget* w = root->window();
    do {
        w = w->nextInFocusChain();
        if (takesTab(root, w) && !out.contains(w))
            out << w;
    } while (w && w != root->window());
    return out;
}

// The result as text that two readings can be compared by: a row with a = 1 and b null becomes
// "a=1, b=NULL", one line for each row. NULL is spelled out so that it differs from an empty
// string, and Ost_Edit is left out, so a change in that column alone gives the same image. Rows
// keep the order the statement returns them in; a statement for several rows needs its own ORDER
// BY to compare reliably.
QString imageOf(QSqlDatabase db, const QString& statement)
{
    QSqlQuery q(db);
    if (!q.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            if (r.fieldName(i) != QLatin1String("Ost_Edit"))
                cells << r.fieldName(i) + QLatin1Char('=') + (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        rows << cells.join(QStringLiteral(", "));
    }
    // No rows gives a text of its own, so a missing row cannot be taken for a row with empty
    // cells.
    return rows.isEmpty() ? QStringLiteral("(no row)") : rows.join(QLatin1Char('\n'));
}

// The window the user works in, active again once a popup of it has closed.
void activate(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // The outcome of the wait is not looked at: after a second the walk goes on, and a focus that
    // is really missing shows up in the stage that needs it.
    QTest::qWaitForWindowActive(window, 1000);
    QApplication::processEvents();
}

void scrollTo(QWidget* w)
{
    // The climb does not stop at the first scroll area, since one may lie inside another and each
    // has to bring the field into its own view.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w);
}

// One Tab or Shift+Tab as the user presses it in the field that has the focus, a note's too.
void step(QWidget* focus, bool forward)
{
    if (forward)
        QTest::keyClick(focus, Qt::Key_Tab);
    else
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
}

// The field the focus is in: a table whose cells Tab goes through, for the cell's editor too.
QWidget* fieldOf(QWidget* w)
{
    // The test on tabKeyNavigation matters: a view without it lets Tab go on to the next field, so
    // it needs no allowance for its cells and the widget itself is returned.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(p); view && view->tabKeyNavigation() && view->model())
            return view;
    return w;
}

// How many Tabs a field may keep: a date's sections, a table's cells (Tab there goes round its cells).
int tabsKept(QWidget* field)
{
    // Two rounds of the cells and two Tabs to spare: a table of 3 rows and 4 columns may keep 2 *
    // 3 * 4 + 2 = 26 Tabs before goRound moves on.
    if (auto* view = qobject_cast<QAbstractItemView*>(field); view && view->tabKeyNavigation() && view->model())
        return 2 * view->model()->rowCount() * view->model()->columnCount() + 2;
    return 8;
}

// Tab (or Shift+Tab) from the field round the window until the focus comes back to it or leaves the
// page; a field that the round never reached is named.
void goRound(QWidget* root, QWidget* from, bool forward, QStringList& problems)
{
    // The key presses run the program's own handlers, which may delete the window; the guard turns
    // null then, and the plain pointers to its fields must not be followed any more.
    const QPointer<QWidget> guard(root);
    const QList<QWidget*> fields = tabOrder(root);
    // The starting field counts as visited from the outset, since the round begins in it and would
    // otherwise name it as never reached.
    QSet<QWidget*> visited{from};
    QStringList path;
    activate(root->window());
    from->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    QApplication::processEvents();
    bool round = false;
    int stayed = 0;
    bool left = false; // a date's first Tabs go through its own sections
    const bool trace = qEnvironmentVariableIsSet("VORN_WALK_TRACE");
    // The limit only ends a round that keeps wandering among some of the fields without closing;
    // such a round is reported below with its last steps.
    for (int i = 0; i < 400; ++i) {
        // Two widgets are kept apart here: the key goes to the one that really has the focus,
        // perhaps the editor of a cell, while progress is judged by the field around it. Without
        // that, each new cell editor would pass for a new field.
        QWidget* const typing = QApplication::focusWidget();
        QWidget* focus = typing ? fieldOf(typing) : nullptr;
        if (!focus) {
            problems << QStringLiteral("%1 from %2: the focus was lost after %3 steps (%4), the active window %5")
                            .arg(forward ? "Tab" : "Shift+Tab", nameOf(from))
                            .arg(i)
                            .arg(path.join(QStringLiteral(", ")),
                                 QApplication::activeWindow() ? nameOf(QApplication::activeWindow()) : QStringLiteral("none"));
            return;
        }
        const QMap<QString, QString> shownBefore = trace ? fieldsShown(root) : QMap<QString, QString>{};
        step(typing, forward);
        QApplication::processEvents();
        if (!guard) {
            problems << QStringLiteral("the window closed under %1").arg(forward ? "Tab" : "Shift+Tab");
            return;
        }
        if (trace)
            if (const QStringList changed = fieldChanges(shownBefore, fieldsShown(root)); !changed.isEmpty())
                qInfo("%s in %s changed %s", forward ? "Tab" : "Shift+Tab", qPrintable(nameOf(typing)),
                      qPrintable(changed.join(QStringLiteral("; "))));
        QWidget* now = QApplication::focusWidget() ? fieldOf(QApplication::focusWidget()) : nullptr;
        // A date goes through its sections under Tab before it leaves, a table through its cells.
        stayed = now == focus ? stayed + 1 : 0;
        // The count is of Tabs in a row that left the focus in the same field. With an allowance
        // of 8, the ninth one gives the field up; any move to another field sets the count back to
        // 0.
        if (stayed > tabsKept(focus)) {
            stayed = 0;
            // A field that keeps the focus under Tab: named, and left as a click on the next one would.
            // A table's Tab goes round its cells by the toolkit's own rule: the user clicks on.
            if (!qobject_cast<QAbstractItemView*>(focus))
                problems << QStringLiteral("%1 does not leave %2").arg(forward ? "Tab" : "Shift+Tab", nameOf(focus));
            QWidget* w = focus;
            // Looks along the chain for the next field that takes Tab anywhere in the window, not
            // just under the root. Children of the stuck field are skipped, because moving to one
            // of them would land in the same field again.
            do
                w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
            while (w && w != focus && (!takesTab(root->window(), w) || focus->isAncestorOf(w)));
            // There is no other field to go on to, so the round ends here, and the check for
            // unreached fields is not made.
            if (!w || w == focus)
                return;
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            QApplication::processEvents();
            now = QApplication::focusWidget() ? fieldOf(QApplication::focusWidget()) : nullptr;
        }
        // Coming back to the start only counts once the focus has been elsewhere. If the start is
        // a date, its first Tabs move between day, month and year with the focus still in it, and
        // the round would otherwise close on the first step.
        left = left || now != from;
        // Three ways to end: back at the start, out of the root into another part of the window,
        // or at a field seen before when at least as many fields were visited as the tab order
        // held. The last covers a ring that closes without passing the start again.
        if ((left && now == from) || !inside(root, now) || (visited.contains(now) && visited.size() >= fields.size())) {
            round = true;
            break;
        }
        visited.insert(now);
        path << nameOf(now);
    }
    // Only the last 12 steps are printed, which is where the repeating part shows after a path of
    // up to 400.
    if (!round)
        problems << QStringLiteral("%1 never came round to %2, the last steps: %3")
                        .arg(forward ? "Tab" : "Shift+Tab", nameOf(from), path.mid(qMax(0, int(path.size()) - 12)).join(QStringLiteral(", ")));
    // A field hidden by a handler during the round is not expected to have been reached, so
    // visibility is asked again now. The guard comes before the field is touched.
    for (QWidget* f : fields)
        if (!visited.contains(f) && guard && f->isVisibleTo(root->window()))
            problems << QStringLiteral("%1 never reached %2").arg(forward ? "Tab" : "Shift+Tab", nameOf(f));
}

// The place to click is asked from the style, because the arrow's position differs between styles
// and with the list being editable. If the style gives no valid rectangle, a point 6 pixels from
// the right edge at half height is used: (114, 12) in a field of 120 by 24.
QPoint arrowOf(QWidget* field, bool editable)
{
    QStyleOptionComboBox option;
    option.initFrom(field);
    option.editable = editable;
    option.subControls = QStyle::SC_All;
    const QRect arrow = field->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, field);
    return arrow.isValid() ? arrow.center() : QPoint(field->width() - 6, field->height() / 2);
}

// Opens the list by its arrow and closes it with Escape, so that no item is picked. An editable
// list clicked elsewhere would only put the cursor in its text.
void openAndClose(QComboBox* list, QStringList& problems)
{
    scrollTo(list);
    QTest::mouseClick(list, Qt::LeftButton, {}, arrowOf(list, list->isEditable()));
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitFor([&] { return view->isVisible(); }, 2000)) {
        // An empty list may stay shut without complaint; it has nothing to show.
        if (list->count() > 0)
            problems << QStringLiteral("the list %1 did not open").arg(nameOf(list));
        return;
    }
    QTest::keyClick(view, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !view->isVisible(); }, 2000))
        problems << QStringLiteral("the list %1 did not close with Escape").arg(nameOf(list));
    // The popup took the activation, and the next key or click is meant for the window again.
    activate(list->window());
}

void openAndClose(QDateEdit* picker, QStringList& problems)
{
    scrollTo(picker);
    QCalendarWidget* calendar = openCalendar(picker);
    if (!calendar) {
        problems << QStringLiteral("the calendar of %1 did not open").arg(nameOf(picker));
        return;
    }
    QAbstractItemView* days = calendarDays(calendar);
    // Escape goes to the grid of days where there is one, and otherwise to the calendar itself.
    QTest::keyClick(days ? static_cast<QWidget*>(days) : calendar, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !calendar->isVisible(); }, 2000))
        problems << QStringLiteral("the calendar of %1 did not close with Escape").arg(nameOf(picker));
    activate(picker->window());
}

// The widget a right click on a field reaches, where the field has a menu of its own.
QWidget* menuTarget(QWidget* w)
{
    if (!ownField(w) || !w->isVisible() || !w->isEnabled())
        return nullptr;
    QWidget* target = nullptr;
    // A list that is not editable has no line edit, so the target stays null and the list is
    // passed over.
    if (auto* list = qobject_cast<QComboBox*>(w))
        target = list->lineEdit();
    else if (qobject_cast<QAbstractSpinBox*>(w))
        target = w;
    else if (qobject_cast<QLineEdit*>(w))
        target = w;
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        target = plain->viewport();
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        target = rich->viewport();
    if (!target || target->contextMenuPolicy() == Qt::NoContextMenu || target->contextMenuPolicy() == Qt::PreventContextMenu)
        return nullptr;
    return target;
}

// The field's own right-click menu opened by a right click and closed with Escape, nothing taken.
void openAndCloseMenu(QWidget* field, QWidget* target, QStringList& problems)
{
    scrollTo(field);
    if (!withFieldMenu(target, [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); }))
        problems << QStringLiteral("the menu of %1 did not open, or did not close with Escape").arg(nameOf(field));
    // A popup still open would take the following clicks in place of the window, so it is closed
    // even when the menu has already been reported.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    activate(field->window());
}

// Every field in sight, opened and closed as `open` does it.
void openEach(QWidget* root, QStringList& problems, const std::function<void(QWidget*)>& open)
{
    // The children are gathered before the first one is opened, since opening a field may add or
    // remove others while the loop runs. Those removed turn null in their QPointer and are
    // skipped; those added later are not visited.
    const QPointer<QWidget> guard(root);
    // A field the window replaced on the way (a list refilled by another one's pick) is gone from it.
    QList<QPointer<QWidget>> all;
    for (QWidget* w : root->findChildren<QWidget*>())
        all << w;
    for (QWidget* w : all) {
        if (!guard)
            return;
        if (!w || !w->isVisibleTo(root->window()) || !w->isEnabled())
            continue;
        open(w);
        if (!guard)
            problems << QStringLiteral("the window closed as %1 was opened").arg(nameOf(w));
    }
}

// Every list and calendar in sight, opened and closed.
void openEveryList(QWidget* root, QStringList& problems)
{
    const bool trace = qEnvironmentVariableIsSet("VORN_WALK_TRACE");
    openEach(root, problems, [&](QWidget* w) {
        if (trace && (qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w)))
            qInfo("opening %s", qPrintable(nameOf(w)));
        // The casts decide what is opened, so the widgets openEach passes in that are neither a
        // list nor a date are left alone. A date without a calendar popup, or one that is read
        // only, has nothing to open.
        if (auto* list = qobject_cast<QComboBox*>(w))
            openAndClose(list, problems);
        else if (auto* picker = qobject_cast<QDateEdit*>(w); picker && picker->calendarPopup() && !picker->isReadOnly())
            openAndClose(picker, problems);
    });
}

// Every field's own menu in sight, opened and closed.
void openEveryMenu(QWidget* root, QStringList& problems)
{
    const bool trace = qEnvironmentVariableIsSet("VORN_WALK_TRACE");
    openEach(root, problems, [&](QWidget* w) {
        if (QWidget* target = menuTarget(w)) {
            if (trace)
                qInfo("the menu of %s", qPrintable(nameOf(w)));
            openAndCloseMenu(w, target, problems);
        }
    });
}

// Tooltips and menus are left out, as they may come and go by themselves and would be taken for
// windows opened by Return.
QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && !qobject_cast<QMenu*>(w))
            out.insert(w);
    return out;
}

// Return pressed in every field Tab reaches, as its user presses it there: it presses no button,
// opens no window and raises no box, and the window stays, but in the fields `acts` names.
void returnInEveryField(QWidget* root, const QSet<QString>& acts, QStringList& problems)
{
    // Each field is judged by comparing what was there before Return with what is there after it:
    // buttons clicked, windows and boxes recorded by the running walk, and top-level windows in
    // sight. The fields in `acts` are given as "window/field", both as nameOf gives them.
    const QPointer<QWidget> guard(root);
    QWidget* window = root->window();
    QStringList pressed;
    QList<QMetaObject::Connection> heard;
    // Every button of the whole window is listened to, not only those under the root, because a
    // default button often lies outside the part being walked. The name is copied into the
    // handler, so it can be reported after the button is gone.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        heard << QObject::connect(b, &QAbstractButton::clicked, [&pressed, name = nameOf(b)] { pressed << name; });
    // The pointer may be null when no walk is running; then only the clicks and the windows still
    // in sight can be noticed.
    const Shown* shown = Walker::runningShown();
    QList<QPointer<QWidget>> fields;
    for (QWidget* f : tabOrder(root))
        fields << f;
    for (const QPointer<QWidget>& field : fields) {
        if (!guard)
            break;
        // A button's Return presses it, a note's types a new line: the user's own act in each.
        if (!field || !field->isVisible() || !field->isEnabled() || qobject_cast<QPushButton*>(field.data()) ||
            qobject_cast<QToolButton*>(field.data()) || qobject_cast<QPlainTextEdit*>(field.data()) ||
            qobject_cast<QTextEdit*>(field.data()) || acts.contains(nameOf(window) + QLatin1Char('/') + nameOf(field)))
            continue;
        // The walk's records only grow at the end, so the counts taken now mark where the new
        // entries begin: with 2 windows before and 3 after, mid(2) names just the third.
        const qsizetype windows = shown ? shown->windows.size() : 0;
        const qsizetype boxes = shown ? shown->messages.size() : 0;
        const QSet<QWidget*> before = shownWindows();
        activate(window);
        scrollTo(field);
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QWidget* typing = QApplication::focusWidget();
        // The field did not take the focus, so Return would land in another one and be blamed on
        // this one.
        if (!inside(field, typing))
            continue;
        // Cleared after the focus has moved, so that only clicks caused by this Return are
        // counted.
        pressed.clear();
        QTest::keyClick(typing, Qt::Key_Return);
        // A modal window the Return opens is looked at before the key returns; this lets an act the
        // window queued for the next turn of the event loop run too.
        QTest::qWait(20);
        const QString where = QStringLiteral("Return in ") + nameOf(field);
        if (!pressed.isEmpty())
            problems << where + QStringLiteral(" pressed ") + pressed.join(QStringLiteral(", "));
        if (shown && shown->windows.size() > windows)
            problems << where + QStringLiteral(" opened ") + shown->windows.mid(windows).join(QStringLiteral(", "));
        if (shown && shown->messages.size() > boxes)
            problems << where + QStringLiteral(" raised ") + shown->messages.mid(boxes).join(QStringLiteral(" | "));
        for (QWidget* w : shownWindows())
            if (!before.contains(w)) {
                problems << where + QStringLiteral(" opened ") + nameOf(w);
                // A window left open would take the activation from the next field and spoil its
                // test.
                w->close();
            }
        if (!guard)
            problems << QStringLiteral("the window closed under ") + where;
    }
    // The handlers write to the local list `pressed`, so they must be cut off before it goes out
    // of scope.
    for (const QMetaObject::Connection& c : heard)
        QObject::disconnect(c);
}

// Tab and Shift+Tab pressed in every note in sight: the focus moves on and the note stays as it was.
void tabOutOfEveryNote(QWidget* root, QStringList& problems)
{
    // The cast in the last line relies on the filter below, which lets through nothing but the two
    // kinds of text field.
    const auto textOf = [](QWidget* note) {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(note))
            return plain->toPlainText();
        return static_cast<QTextEdit*>(note)->toPlainText();
    };
    openEach(root, problems, [&](QWidget* note) {
        if (!ownField(note) || !(qobject_cast<QPlainTextEdit*>(note) || qobject_cast<QTextEdit*>(note)) ||
            !(note->focusPolicy() & Qt::TabFocus))
            return;
        // Read once, before either key: both directions are compared with the text as it was at
        // first.
        const QString text = textOf(note);
        for (const bool forward : {true, false}) {
            activate(note->window());
            scrollTo(note);
            note->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            QApplication::processEvents();
            // Checked before the key as well as after it: a note that never got the focus would
            // otherwise look as if Tab had left it.
            if (!inside(note, QApplication::focusWidget()))
                continue;
            step(QApplication::focusWidget(), forward);
            QApplication::processEvents();
            if (inside(note, QApplication::focusWidget()))
                problems << QStringLiteral("%1 does not leave the note %2").arg(forward ? "Tab" : "Shift+Tab", nameOf(note));
            if (textOf(note) != text)
                problems << QStringLiteral("%1 changed the note %2").arg(forward ? "Tab" : "Shift+Tab", nameOf(note));
        }
    });
}

} // namespace

// The shorter pass, without lists, calendars or the rounds of Tab. Unlike passThrough, it lets the
// caller name fields where Return is meant to act. The stages run in a fixed order, and each later
// one is dropped if the window has closed.
QStringList menusAndReturns(QWidget* root, const QSet<QString>& acts)
{
    QStringList problems;
    const QPointer<QWidget> guard(root);
    openEveryMenu(root, problems);
    if (guard)
        tabOutOfEveryNote(root, problems);
    if (guard)
        returnInEveryField(root, acts, problems);
    return problems;
}

void adminExec(const QString& statement)
{
    QSqlQuery q(ScratchDatabase::instance().admin());
    if (!q.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
}

// Copies rows through a temporary table, so that no column has to be named except those in `set`.
// That text must give the copies a new key wherever the table demands a unique one, or the INSERT
// fails and ends the run; it applies to every copied row alike, so `where` should then pick a
// single row. A temporary table belongs to its connection, so all four statements must go through
// the same one, and the last frees the name for the next call.
void copyRow(const QString& table, const QString& where, const QString& set)
{
    adminExec(QStringLiteral("CREATE TEMPORARY TABLE walk_copy AS SELECT * FROM %1 WHERE %2").arg(table, where));
    adminExec(QStringLiteral("UPDATE walk_copy SET ") + set);
    adminExec(QStringLiteral("INSERT INTO %1 SELECT * FROM walk_copy").arg(table));
    adminExec(QStringLiteral("DROP TEMPORARY TABLE walk_copy"));
}

QString rowsImage(const QString& statement)
{
    return imageOf(ScratchDatabase::instance().admin(), statement);
}

// Opened read only, so the reading cannot change the file and a wrong path fails here where SQLite
// would otherwise create an empty database.
QString localRowsImage(const QString& localFile, const QString& statement)
{
    const QString connection = QStringLiteral("walk_local_read");
    QString out;
    {
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        local.setDatabaseName(localFile);
        local.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!local.open())
            qFatal("cannot read the local file %s", qPrintable(localFile));
        out = imageOf(local, statement);
        local.close();
    }
    // Qt wants no QSqlDatabase or query left on a connection when it is removed, which is why the
    // handle lives in the block above and only the text comes out of it.
    QSqlDatabase::removeDatabase(connection);
    return out;
}

// The map is keyed by object name, not by pointer, so a field rebuilt under the same name can
// still be compared. If two fields share a name, the one found last is kept. The inner editors of
// lists and number fields fail ownField and do not appear a second time.
QMap<QString, QString> fieldsShown(QWidget* root)
{
    QMap<QString, QString> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!ownField(w))
            continue;
        QString shown;
        if (auto* list = qobject_cast<QComboBox*>(w))
            shown = list->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            shown = edit->text();
        else if (auto* picker = qobject_cast<QDateTimeEdit*>(w))
            shown = picker->text();
        else if (auto* number = qobject_cast<QAbstractSpinBox*>(w))
            shown = number->text();
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            shown = box->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked");
        else if (auto* option = qobject_cast<QRadioButton*>(w))
            shown = option->isChecked() ? QStringLiteral("chosen") : QStringLiteral("not chosen");
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            shown = plain->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(w))
            shown = rich->toPlainText();
        else
            continue;
        out.insert(w->objectName(), shown);
    }
    return out;
}

// Only fields present in both readings are compared, so one that appeared or vanished in between
// is not a change. A field "x" going from 1 to 2 gives: x: "1" -> "2".
QStringList fieldChanges(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList out;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (after.contains(it.key()) && after.value(it.key()) != it.value())
            out << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(it.key(), it.value(), after.value(it.key()));
    return out;
}

// Names the editable lists whose current text has no twin differing only in case. With the text
// "Abc", an item "ABC" is such a twin, while "Abc" itself is not. Lists that are empty or show no
// text are not named. Each line starts with the list's name and a space, which passFaults relies
// on.
QStringList listsWithoutCaseVariant(QWidget* root)
{
    QStringList out;
    for (QComboBox* list : root->findChildren<QComboBox*>()) {
        const QString text = list->currentText();
        if (!list->isEditable() || text.isEmpty() || !ownField(list))
            continue;
        bool found = false;
        for (int i = 0; i < list->count() && !found; ++i)
            found = list->itemText(i) != text && list->itemText(i).compare(text, Qt::CaseInsensitive) == 0;
        if (!found && list->count() > 0)
            out << QStringLiteral("%1 \"%2\" (%3 items)").arg(list->objectName(), text).arg(list->count());
    }
    return out;
}

QStringList passThrough(QWidget* root)
{
    QStringList problems;
    const QPointer<QWidget> guard(root);
    QWidget* window = root->window();
    const QList<QWidget*> fields = tabOrder(root);
    if (fields.isEmpty())
        return problems << QStringLiteral("no field takes Tab");
    // With VORN_WALK_TRACE set, the fields each stage of the pass changed go to the log.
    const bool trace = qEnvironmentVariableIsSet("VORN_WALK_TRACE");
    // Each stage is compared with this first reading and not with the stage before, so a field
    // changed under Tab is logged again after every later stage.
    const QMap<QString, QString> start = trace ? fieldsShown(root) : QMap<QString, QString>{};
    const auto stage = [&](const char* name) {
        if (trace && guard)
            qInfo("after %s: %s", name, qPrintable(fieldChanges(start, fieldsShown(root)).join(QStringLiteral("; "))));
    };
    goRound(root, fields.first(), true, problems);
    if (!guard)
        return problems;
    stage("Tab");

    // The lists and calendars of every page of the window's tabs, each page shown by a click on its tab.
    openEveryList(root, problems);
    openEveryMenu(root, problems);
    // The page in front has just been done through the root; the others were hidden then and
    // passed over. Each is therefore brought forward and walked by itself.
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        if (!guard)
            return problems;
        if (!tabs->isVisibleTo(window))
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            QApplication::processEvents();
            // The handlers may refuse the change of page or close the window, so the page is
            // walked only if it really came to the front.
            if (guard && tabs->currentIndex() == i) {
                openEveryList(tabs->widget(i), problems);
                openEveryMenu(tabs->widget(i), problems);
            }
        }
        // The page shown at first is put back, so that the stages after this one meet the same
        // fields as the first round did.
        if (guard && tabs->currentIndex() != shown)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(shown).center());
    }
    if (!guard)
        return problems;
    stage("the lists and menus");
    // No field is excused here: a Return that does anything is reported.
    returnInEveryField(root, {}, problems);
    if (!guard)
        return problems;
    stage("Return");
    // The order is read afresh, because the lists and Return may have replaced or hidden fields
    // since the first round. Going backwards starts from the last one.
    const QList<QWidget*> back = tabOrder(root);
    if (!back.isEmpty())
        goRound(root, back.last(), false, problems);
    stage("Shift+Tab");
    return problems;
}

// The two readings of the fields enclose the pass but not the press, so changedFields holds what
// merely walking through did. `pressed` is set only if the window survived and the button was
// found.
void goThroughAndPress(QWidget* root, const QString& button, Passed& out)
{
    Walker::settle(200);
    const QMap<QString, QString> before = fieldsShown(root);
    // Taken before the pass, while the lists still show the text the window opened with.
    out.withoutVariant << listsWithoutCaseVariant(root);
    const QPointer<QWidget> guard(root);
    out.problems << passThrough(root);
    if (!guard) {
        out.problems << QStringLiteral("the window closed on the way");
        return;
    }
    out.changedFields << fieldChanges(before, fieldsShown(root));
    Walker::keepPicture(root->window(), QStringLiteral("passed_") + root->objectName());
    QAbstractButton* b = root->findChild<QAbstractButton*>(button);
    if (!b) {
        out.problems << QStringLiteral("no button ") + button;
        return;
    }
    // A button out of sight in this edition is pressed all the same: it must store the row as read.
    if (b->isVisible() && b->isEnabled())
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    else
        b->click();
    out.pressed = true;
    // The press may have closed the window, so nothing of the root is used from here on.
    Walker::settle(300);
}

// An empty result means the pass was clean. Lists without a case variant are only logged, unless
// the caller named them in `lists` as ones meant to have it.
QStringList passFaults(const QString& window, const Passed& passed, const Shown& shown, const QStringList& lists)
{
    qInfo("%s: %s [%s]", qPrintable(window), qPrintable(shown.windows.join(QStringLiteral(", "))),
          qPrintable(shown.messages.join(QStringLiteral(" | "))));
    if (!passed.withoutVariant.isEmpty())
        qInfo("lists with no case variant: %s", qPrintable(passed.withoutVariant.join(QStringLiteral("; "))));
    QStringList faults = passed.problems + shown.problems;
    for (const QString& list : lists)
        for (const QString& w : passed.withoutVariant)
            if (w.startsWith(list + QLatin1Char(' ')))
                faults << QStringLiteral("the walk meant to offer a variant: ") + w;
    if (!passed.changedFields.isEmpty())
        faults << QStringLiteral("the fields changed: ") + passed.changedFields.join(QStringLiteral("; "));
    return faults;
}

} // namespace vorn::test::demo
