/*
 * Fills a scratch database, a local SQLite file and a help folder with demonstration data, then
 * runs application commands and compares what they show with what is expected. The Walker's
 * process-wide message and modal handlers record and answer boxes and dialogs while a command is
 * still running inside run(). Once the command returns, run() examines and closes the windows it
 * left open. Both paths write to current_, which run() resets at its start and returns as a Shown.
 * report() logs that result and returns the mismatches found by differences(), an empty list
 * meaning agreement.
 */
#include "tests/demo/walk.h"

#include "tests/demo/passthrough.h"

#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "tests/support/database.h"
#include "tests/support/loads.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace vorn::test::demo {
namespace {

// An empty VORN_SOURCE_DIR counts as unset, so the path compiled in is used in both cases.
QString sourceFile(const QString& relative)
{
    const QString root = qEnvironmentVariable("VORN_SOURCE_DIR");
    return QDir(root.isEmpty() ? QStringLiteral(VORN_DEMO_SOURCE_DIR) : root).filePath(relative);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// The rows a list widget holds, whatever its kind.
int rowsOf(QAbstractItemView* view)
{
    // Only top-level tree items count: two parents with five children each give 2. A view without
    // a model gives 0.
    if (auto* tree = qobject_cast<QTreeWidget*>(view))
        return tree->topLevelItemCount();
    if (auto* list = qobject_cast<QListWidget*>(view))
        return list->count();
    if (auto* table = qobject_cast<QTableWidget*>(view))
        return table->rowCount();
    return view->model() ? view->model()->rowCount() : 0;
}

// The class name fallback is what makes the comparisons with "QFileDialog" and "QColorDialog" work
// for dialogs that carry no object name.
QString nameOf(QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Set by the latest Walker constructed, so that the static runningShown() can reach the result
// being filled.
Walker* working = nullptr;

} // namespace

void loadDemonstration(const ProgramFolder& folder)
{
    // The shared part through the mariadb client, as scripts/run sends it.
    QByteArray statements = readAll(sourceFile(QStringLiteral("scripts/demo/account.sql")));
    // The client stops at the first failing statement, so an error in unit.sql means COMMIT is not
    // reached and the open transaction is rolled back on disconnect. account.sql runs before the
    // transaction and has no such cover.
    statements += "\nSTART TRANSACTION;\n" + readAll(sourceFile(QStringLiteral("scripts/demo/unit.sql"))) + "\nCOMMIT;\n";
    QProcess client;
    // --no-defaults has to come first for the client to honour it; it keeps option files on the
    // machine from altering the connection.
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                  QStringLiteral("--socket=") + qEnvironmentVariable("VORN_TEST_DB_SOCKET"),
                  QStringLiteral("-u") + qEnvironmentVariable("VORN_TEST_DB_ADMIN", QStringLiteral("root")),
                  ScratchDatabase::instance().name()});
    client.write(statements);
    // End of input is what lets the client finish; with the channel open it would wait for more
    // statements until the 60 seconds ran out.
    client.closeWriteChannel();
    if (!client.waitForFinished(60000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        qFatal("the demonstration did not load: %s", client.readAllStandardError().constData());

    // The local file's settings, statement by statement.
    const QString connection = QStringLiteral("demo_local_fill");
    {
        // The inner scope destroys the connection handle and its queries before removeDatabase(),
        // which Qt requires to release the connection properly.
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        local.setDatabaseName(folder.localFile());
        if (!local.open())
            qFatal("cannot open the local file");
        QString text = QString::fromUtf8(readAll(sourceFile(QStringLiteral("scripts/demo/local.sql"))));
        // Comments go before the split, so a semicolon inside one does not cut a statement. The
        // split knows nothing of quoting: local.sql must keep semicolons and double hyphens out of
        // its string literals.
        text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        for (const QString& statement : text.split(QLatin1Char(';'))) {
            // The text after the last semicolon is usually just a line break: "a; b;\n" splits
            // into three pieces, the third blank.
            if (statement.trimmed().isEmpty())
                continue;
            QSqlQuery q(local);
            if (!q.exec(statement))
                qFatal("local settings: %s", qPrintable(q.lastError().text()));
        }
        local.close();
    }
    QSqlDatabase::removeDatabase(connection);

    // The help pages, as scripts/run copies them beside the programs.
    const QDir help(sourceFile(QStringLiteral("help")));
    for (const QString& page : help.entryList(QDir::Files))
        folder.writeFile(QStringLiteral("Help/") + page, readAll(help.filePath(page)));
}

Demonstration::Demonstration()
{
    loadDemonstration(folder);
    // The three page settings replace those of the scratch database in this local object, which
    // must be complete before it is written to the folder.
    Installation settings = ScratchDatabase::instance().installation();
    settings.set(QStringLiteral("www_association"), associationPage);
    settings.set(QStringLiteral("www_program"), programPage);
    settings.set(QStringLiteral("www_updates"), updatesPage);
    folder.writeInstallation(settings);
}

Walker::Walker(ShellRecorder& shell)
    : shell_(shell)
{
    working = this;
    // Titles are kept apart from the full texts because differences() compares titles alone and
    // uses the texts for its report.
    ui::setMessageHandler([this](const ui::Message& m) {
        current_.messageTitles << m.title;
        current_.messages << m.title + QStringLiteral(": ") + m.text.simplified();
        if (m.box == ui::Message::Box::Komunikat)
            return 0;
        // The first refusing button offered is the answer, so a box with Yes, No and Cancel gets
        // No. A box with none of the three gets Ok.
        for (const QMessageBox::StandardButton b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Abort})
            if (m.buttons & b)
                return int(b);
        return int(QMessageBox::Ok);
    });
    // Runs while the command waits for the dialog's result. A dialog opened from here enters the
    // handler again, and depth_ counts that nesting.
    ui::setModalHandler([this](QDialog* dialog) {
        ++depth_;
        lookAt(dialog, nameOf(dialog));
        const QPointer<QDialog> d(dialog);
        // The driver comes after lookAt(), so the record shows the dialog before the driver
        // changes it. A driver may close or even delete the dialog, hence the guarded pointer in
        // the next check.
        if (const auto driver = drivers_.constFind(nameOf(dialog)); driver != drivers_.constEnd())
            (*driver)(dialog);
        if (d && d->isVisible())
            closeDialog(d);
        --depth_;
    });
}

Walker::~Walker()
{
    // A later Walker may already have taken the pointer. The handlers capture this and must not
    // outlive the object.
    if (working == this)
        working = nullptr;
    ui::setModalHandler({});
    ui::setMessageHandler({});
}

// Null when no Walker exists. The pointed-to record is live: the next run() empties it.
const Shown* Walker::runningShown()
{
    return working ? &working->current_ : nullptr;
}

void Walker::workEveryField(QSet<QString> returnActs)
{
    working_ = true;
    returnActs_ = std::move(returnActs);
}

// The name must be what nameOf() yields for the dialog. A second driver for the same name replaces
// the first, and an empty function removes it.
void Walker::drive(const QString& dialogName, std::function<void(QDialog*)> driver)
{
    if (driver)
        drivers_.insert(dialogName, std::move(driver));
    else
        drivers_.remove(dialogName);
}

// The fixed wait lets timers start their loads before waitForLoads() looks for them. A load that
// does not finish gives a warning, not a failure. The final passes deliver events that earlier
// ones queued.
void Walker::settle(int ms)
{
    QTest::qWait(ms);
    if (!waitForLoads())
        qWarning("still loading: %s", qPrintable(pendingLoads().join(QStringLiteral(", "))));
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Returns -1 when no list is visible and 0 when the visible lists are all empty; callers report
// only 0. A list of 3 rows beside an empty table gives 3, so the table goes unreported.
int Walker::listedRows(QWidget* window)
{
    int rows = -1;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // Only what the user sees: a list on a hidden tab or page is not shown yet.
        if (!view->isVisibleTo(window) || qobject_cast<QMenu*>(view->parentWidget()))
            continue;
        // Combo box and calendar views are input controls. Counting them would hide an empty list:
        // a combo popup with 12 entries would turn 0 into 12.
        if (view->inherits("QComboBoxListView") || view->inherits("QCalendarView") || view->inherits("QCompleter"))
            continue;
        rows = qMax(rows, 0) + rowsOf(view);
    }
    return rows;
}

void Walker::keepPicture(QWidget* window, const QString& name)
{
    // Every window the walk opens, as pictures to look at, when the variable names a folder.
    static int n = 0;
    const QString folder = qEnvironmentVariable("VORN_DEMO_PICTURES");
    // The counter is padded to three digits, as in 007_Name.png, so files sort in the order taken.
    // The folder must exist, since saving does not create it.
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(++n, 3, 10, QLatin1Char('0')).arg(name)));
}

// Writes to the caller's Shown, not to current_, and does not settle first, so the page must
// already have loaded. The page needs an object name, as there is no class name fallback here.
void Walker::lookAtPage(Shown& shown, QWidget* page)
{
    keepPicture(page->window(), page->objectName());
    shown.windows << page->objectName();
    if (listedRows(page) == 0)
        shown.emptyLists << page->objectName();
    shown.problems << workFields(page, page->objectName());
}

void Walker::saveShot(QWidget* window, const char* variable)
{
    const QString shot = qEnvironmentVariable(variable);
    if (shot.isEmpty())
        return;
    // A maximised window would not keep the requested size, so it is restored first; settling then
    // lets the layout follow before the grab.
    window->showNormal();
    window->resize(1366, 768);
    settle(300);
    window->grab().save(shot);
}

void Walker::lookAt(QWidget* window, const QString& name)
{
    // A window loads on activation through a timer: the time a user waits, and the load itself.
    settle(500);
    // Recorded before the fields are worked, so a dialog opened by a Return appears after the
    // window it came from.
    current_.windows << name;
    keepPicture(window, name);
    if (listedRows(window) == 0)
        current_.emptyLists << name;
    if (name != QLatin1String("QFileDialog") && name != QLatin1String("QColorDialog"))
        current_.problems << workFields(window, name);
}

QStringList Walker::workFields(QWidget* root, const QString& name)
{
    // Not a window that a Return there opened: that is the Return's fault, told as such.
    if (!working_ || inFields_)
        return {};
    // Must be set before the call below: a dialog opened there comes back through the modal
    // handler and lookAt() to this method.
    inFields_ = true;
    QStringList out;
    for (const QString& problem : menusAndReturns(root, returnActs_))
        out << name + QStringLiteral(": ") + problem;
    inFields_ = false;
    return out;
}

// Tries Esc, then a cancel button, then force. The guarded pointer is tested again after each
// settle, since closing may delete the dialog.
void Walker::closeDialog(QDialog* dialog)
{
    const QPointer<QDialog> d(dialog);
    const QString name = nameOf(dialog);
    if (name == QLatin1String("QFileDialog") || name == QLatin1String("QColorDialog")) {
        dialog->reject();
        return;
    }
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle(100);
    if (d && d->isVisible()) {
        // Anchored at the start only, so a longer caption such as "Anuluj zmiany" matches too. The
        // object name is tried as well, which covers buttons without text.
        static const QRegularExpression cancel(QStringLiteral("^(Anuluj|Zamknij|Wyjdź|Cancel|Koniec)"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (b->isVisibleTo(d) && b->isEnabled() &&
                (cancel.match(b->text().remove(QLatin1Char('&')).trimmed()).hasMatch() ||
                 cancel.match(b->objectName()).hasMatch())) {
                b->click();
                settle(100);
                // The click may have destroyed the dialog and the remaining buttons in the list.
                break;
            }
        }
    }
    if (d && d->isVisible()) {
        current_.problems << name + QStringLiteral(" closed neither with Esc nor with a cancel button");
        // The qualified call skips a done() override that might refuse, so the command waiting on
        // the dialog can return.
        d->QDialog::done(QDialog::Rejected);
    }
}

Shown Walker::run(const std::function<void()>& command)
{
    current_ = Shown{};
    shell_.clear();
    // Holds visible windows only, so a window that existed hidden and was shown by the command
    // counts as new.
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            before.insert(w);
    command();
    settle();
    // Windows the command left open beside the main window; a menu it dropped down is left to the
    // walk, which runs its entries.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || before.contains(w) || w->windowType() == Qt::ToolTip)
            continue;
        if (qobject_cast<QMenu*>(w)) {
            current_.windows << QStringLiteral("menu ") + nameOf(w);
            continue;
        }
        const QPointer<QWidget> window(w);
        lookAt(w, nameOf(w));
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            closeDialog(dialog);
            continue;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        settle(100);
        if (window && window->isVisible()) {
            window->close();
            settle(100);
        }
    }
    // Read last, so that shell calls made while windows were being closed are included.
    current_.started = shell_.calls();
    return current_;
}

namespace {

QString callText(const shell::Call& call)
{
    QStringList parts{call.verb, call.target};
    parts << call.arguments;
    return parts.join(QLatin1Char(' '));
}

// A file the call hands over (a path, or a file address); empty for a web address.
QString fileOf(const shell::Call& call)
{
    // A file address is turned into a path and an absolute path is taken as it is; a relative
    // target gives an empty result, like a web address.
    const QUrl url(call.target);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (QDir::isAbsolutePath(call.target))
        return call.target;
    return {};
}

} // namespace

// Describes the first row only, so the statement should single out one row. NULL stays unquoted to
// differ from an empty string: id='7', note=NULL, name=''.
QString rowImage(const QString& statement, const QList<QPair<QString, QVariant>>& values)
{
    QSqlQuery q(ScratchDatabase::instance().admin());
    if (!q.prepare(statement))
        qFatal("row image: %s", qPrintable(q.lastError().text()));
    for (const auto& [name, value] : values)
        q.bindValue(name, value);
    if (!q.exec())
        qFatal("row image: %s", qPrintable(q.lastError().text()));
    if (!q.next())
        return QStringLiteral("(no row)");
    QStringList cells;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        cells << r.fieldName(i) + QLatin1Char('=') + (q.isNull(i) ? QStringLiteral("NULL") : QLatin1Char('\'') + q.value(i).toString() + QLatin1Char('\''));
    return cells.join(QStringLiteral(", "));
}

QStringList differences(const QString& command, const Shown& shown, const Expected& expected)
{
    QStringList out;
    QStringList calls;
    for (const shell::Call& call : shown.started)
        calls << callText(call);
    // A command without an entry yields an empty list here, so it is expected to start nothing;
    // the same holds for messages below.
    const QStringList wantCalls = expected.starts.value(command);
    bool callsMatch = calls.size() == wantCalls.size();
    // Calls are compared in order, and each pattern must cover the whole text: "start calc" does
    // not accept "start calculator". The size check above keeps at(i) in range.
    for (int i = 0; callsMatch && i < calls.size(); ++i)
        callsMatch = QRegularExpression(QRegularExpression::anchoredPattern(wantCalls.at(i))).match(calls.at(i)).hasMatch();
    if (!callsMatch)
        out << QStringLiteral("%1: shell calls [%2], expected [%3]")
                   .arg(command, calls.join(QStringLiteral(" | ")), wantCalls.join(QStringLiteral(" | ")));
    for (const shell::Call& call : shown.started) {
        if (call.verb == QLatin1String("start"))
            continue;
        const QString file = fileOf(call);
        // QFileInfo gives size 0 for a missing file, so one test covers both cases.
        if (!file.isEmpty() && QFileInfo(file).size() <= 0)
            out << QStringLiteral("%1: %2 of %3, which is missing or empty").arg(command, call.verb, file);
    }
    // The entry's value is the reason for showing nothing. The check works both ways, so an entry
    // that no longer holds is reported too.
    const auto quiet = expected.showNothing.constFind(command);
    if (shown.nothing() && quiet == expected.showNothing.constEnd())
        out << QStringLiteral("%1: showed nothing (no window, page, message box, program or document)").arg(command);
    if (!shown.nothing() && quiet != expected.showNothing.constEnd())
        out << QStringLiteral("%1: listed as showing nothing (%2), yet it showed something").arg(command, *quiet);
    const QStringList want = expected.messages.value(command);
    QStringList titles = shown.messageTitles;
    // Optional titles are removed from what was seen, not from what is wanted, so a title belongs
    // in mayShow or messages, not both. Order and repeats of the rest count.
    for (const QString& optional : expected.mayShow.value(command))
        titles.removeAll(optional);
    if (titles != want)
        out << QStringLiteral("%1: message boxes [%2], expected [%3]")
                   .arg(command, shown.messages.join(QStringLiteral(" | ")), want.join(QStringLiteral(" | ")));
    for (const QString& w : shown.emptyLists)
        if (!expected.emptyAllowed.contains(w))
            out << QStringLiteral("%1: %2 lists no demonstration row").arg(command, w);
    for (const QString& p : shown.problems)
        out << command + QStringLiteral(": ") + p;
    return out;
}

} // namespace vorn::test::demo

namespace vorn::test::demo {

QStringList report(const QString& command, const Shown& shown, const Expected& expected)
{
    const QString boxes = shown.messages.isEmpty() ? QString()
                                                   : QStringLiteral(" [") + shown.messages.join(QStringLiteral(" | ")) +
                                                         QLatin1Char(']');
    QStringList seen = shown.windows;
    for (const shell::Call& call : shown.started)
        seen << callText(call);
    seen << shown.changes;
    qInfo("%s: %s%s", qPrintable(command), qPrintable(seen.join(QStringLiteral(", "))), qPrintable(boxes));
    return differences(command, shown, expected);
}

void answerTheStart(QDialog* dialog, QStringList& problems)
{
    const QString name = dialog->objectName();
    if (name == QLatin1String("TF_Logowanie")) {
        dialog->findChild<QLineEdit*>(QStringLiteral("haslo"))->setText(QStringLiteral("demo"));
        dialog->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    } else if (name == QLatin1String("TF_Jednostki_OSP")) {
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Lista"));
        // The list fills while events are processed, so it is polled for up to 10 seconds before
        // an item is taken.
        if (!QTest::qWaitFor([list] { return list->topLevelItemCount() > 0; }, 10000)) {
            problems << QStringLiteral("the unit list stayed empty");
        } else {
            list->setCurrentItem(list->topLevelItem(0));
            // Current item and selection are separate states in Qt; both are set before the click.
            list->topLevelItem(0)->setSelected(true);
            dialog->findChild<QPushButton*>(QStringLiteral("Zaloguj"))->click();
        }
    } else {
        problems << QStringLiteral("unexpected window at the start: ") + name;
    }
    // Also reached by an unexpected window, which can therefore add two problems. Rejecting it
    // keeps the start from waiting on an open dialog.
    if (dialog->isVisible()) {
        problems << name + QStringLiteral(" stayed open");
        dialog->reject();
    }
}

} // namespace vorn::test::demo
