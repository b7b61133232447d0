// The start of Ardeno_R as the user meets it, every register as the program's main.cpp registers
// them, over the scratch database. A start that stops before the account's password opens nothing of
// the account, whatever the user presses; "Zmień" runs it again, which asks for that password, and a
// run that gets through leaves the program that a first successful start leaves.
#include "app_registers.h"
#include "registered_window.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/import_bazy.h"
#include "main/core/registry.h"
#include "main/core/start.h"
#include "platform/auth/password.h"
#include "platform/sql/migrate.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/main/unit_context.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace vorn;

namespace {

const QString accountPassword = QStringLiteral("Straż-2026");
// The account another installation's local file names, with its own password and unit.
const int otherHeadId = 8;
const QString otherPassword = QStringLiteral("Druga-Gmina-8");
const QString otherUnit = QStringLiteral("7740001454");
const QString otherUnitName = QStringLiteral("OSP Nowa Wieś");
const QString caption = QStringLiteral("Ardeno Werdan 3.0");

// Windows a command may show before the account is open: none of them reads or writes the account,
// its units or its settings.
// The database send and the import's file choice mend or replace the local file.
const QStringList windowsWithoutTheAccount{QStringLiteral("TF_about"), QStringLiteral("TF_Imieniny_edit"),
                                           QStringLiteral("TF_Net_Error"), QStringLiteral("TF_kompresja_pl"),
                                           QStringLiteral("QFileDialog")};

// Typed key by key, as the user types.
void typeKeys(QLineEdit* edit, const QString& text)
{
    edit->clear();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The rows of one statement on the program folder's local file, each as "column=value" lines.
QStringList localRows(const test::ProgramFolder& folder, const QString& statement)
{
    QStringList rows;
    const QString name = QStringLiteral("states_local");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder.localFile());
        if (db.open()) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                rows << QStringLiteral("failed: ") + statement;
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
                rows << cells.join(QLatin1Char(';'));
            }
            db.close();
        } else {
            rows << QStringLiteral("no local file");
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

void local(const QString& file, const QString& statement)
{
    const QString name = QStringLiteral("states_local");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        sql::execute(db, statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QStringList sharedRows(const QString& statement)
{
    QStringList rows;
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    if (!q.exec(statement))
        return {QStringLiteral("failed: ") + statement};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
        rows << cells.join(QLatin1Char(';'));
    }
    return rows;
}

// What the account's windows read and write: the account, its units and years, the local settings
// and key.
QStringList accountRows(const test::ProgramFolder& folder)
{
    return sharedRows(QStringLiteral("SELECT * FROM Jednostki_Head ORDER BY id")) +
           sharedRows(QStringLiteral("SELECT * FROM Jednostka_OSP ORDER BY NIP_ID")) +
           sharedRows(QStringLiteral("SELECT * FROM Archiwa ORDER BY id")) +
           localRows(folder, QStringLiteral("SELECT * FROM Ustawienia")) +
           localRows(folder, QStringLiteral("SELECT * FROM VORN_Key"));
}

// The head account's table goes away for a moment of server trouble, and comes back.
void accountTable(bool away)
{
    QSqlQuery(test::ScratchDatabase::instance().admin())
        .exec(away ? QStringLiteral("RENAME TABLE Jednostki_Head TO Jednostki_Head_away")
                   : QStringLiteral("RENAME TABLE Jednostki_Head_away TO Jednostki_Head"));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another installation's local file, sound, in that folder: its key names the other account, which
// the shared database holds with its password and its unit.
QString anotherInstallation(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("inna.db"));
    sql::createOrUpgradeLocalFile(path);
    local(path, QStringLiteral("UPDATE VORN_Key SET HEAD_ID = %1 WHERE id = 1").arg(otherHeadId));
    local(path, QStringLiteral("INSERT INTO Ustawienia (id, Przypomnienia, ile_dni) VALUES (1, 0, 7)"));
    test::insertRow(QStringLiteral("Jednostki_Head"), {{QStringLiteral("id"), otherHeadId},
                                                       {QStringLiteral("Head_ID"), otherHeadId},
                                                       {QStringLiteral("Nazwa"), QStringLiteral("Gmina Nowa Wieś")},
                                                       {QStringLiteral("Haslo"), auth::hashPassword(otherPassword)}});
    test::insertRow(QStringLiteral("Jednostka_OSP"), {{QStringLiteral("NIP_ID"), otherUnit},
                                                      {QStringLiteral("HEAD_ID"), otherHeadId},
                                                      {QStringLiteral("Nazwa"), otherUnitName}});
    return path;
}

// Writes larger than this many bytes fail while it lives, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

// Whether each command of the menus and the tool bar and each control of the side column is on, as
// the window shows it.
void addStates(QMap<QString, QString>& states, const QString& name, const QAction* a)
{
    states.insert(name, QStringLiteral("enabled=%1 visible=%2").arg(a->isEnabled()).arg(a->isVisible()));
}

void addMenuStates(QMap<QString, QString>& states, const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        if (QMenu* menu = a->menu()) {
            addStates(states, menu->objectName(), a);
            addMenuStates(states, menu->actions());
        } else {
            addStates(states, a->objectName(), a);
        }
    }
}

QMap<QString, QString> commandStates(core::TForm1* form)
{
    QMap<QString, QString> states;
    addMenuStates(states, form->menuBar()->actions());
    addMenuStates(states, form->Menu_raport()->actions());
    auto* tools = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    for (QAction* a : tools->actions())
        addStates(states, tools->widgetForAction(a) == form->et_rok() ? QStringLiteral("et_rok") : a->objectName(), a);
    auto* side = form->findChild<QWidget*>(QStringLiteral("Panel_L"));
    for (QWidget* w : side->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        states.insert(w->objectName(), QStringLiteral("hidden=%1").arg(w->isHidden()));
    return states;
}

} // namespace

class TestStartStates : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;
    QPointer<core::TForm1> form;

    template <class T> T* find(const char* name) const { return form->findChild<T*>(QString::fromLatin1(name)); }

    // Makes the program's main window as main.cpp does, shows it and waits until its start has run;
    // the commands as the window is made are kept for a comparison.
    bool startProgram(QMap<QString, QString>& designStates)
    {
        core::registry().clear();
        registerArdenoR();
        form = new core::TForm1();
        Form1 = form;
        core::registry().createWindows(form->context(), form);
        designStates = commandStates(form);
        form->resize(974, 633);
        form->show();
        QElapsedTimer t;
        t.start();
        while (form && !(form->context().start_przerwany && !form->Timer1()->isActive()) && t.elapsed() < 20000)
            QTest::qWait(20);
        QTest::qWait(50);
        return form && form->context().start_przerwany;
    }

    // A click as the user gives it, through the window system.
    void press(QWidget* target)
    {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, target->mapTo(form, target->rect().center()));
    }

    // The menu bar's menu opened by its title, the entry chosen in it (through its sub-menu when it
    // lies in one). False when the menu or the entry cannot be reached.
    bool chooseFromMenuBar(QAction* title, const QList<QAction*>& path)
    {
        QMenuBar* bar = form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        bool reached = menu->isVisible();
        for (int i = 0; reached && i < path.size(); ++i) {
            QAction* entry = path[i];
            reached = entry->isVisible() && entry->isEnabled();
            if (!reached)
                break;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
            if (entry->menu()) {
                menu = entry->menu();
                reached = QTest::qWaitFor([menu] { return menu->isVisible(); }, 30000);
            }
        }
        for (QMenu* open : form->findChildren<QMenu*>())
            if (open->isVisible())
                open->close();
        QTest::qWait(20);
        return reached;
    }

    // Every entry of a menu, those of its sub-menus by the way to them.
    static void entries(QMenu* menu, QList<QAction*> way, QList<QList<QAction*>>& out)
    {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            if (a->menu())
                entries(a->menu(), way + QList<QAction*>{a}, out);
            else
                out << way + QList<QAction*>{a};
        }
    }

    // Everything the window offers pressed the way the user presses it: each menu entry through its
    // menu, each tool button and the report drop-down, the side column with its labels, the status
    // bar, the keys. After each, the program is still on its connecting page.
    void pressEveryCommand(QStringList& pressed)
    {
        for (QAction* title : form->menuBar()->actions()) {
            if (!title->menu() || !title->isVisible())
                continue;
            QList<QList<QAction*>> ways;
            entries(title->menu(), {}, ways);
            for (const QList<QAction*>& way : ways) {
                // The close question is refused; the other questions answered as they come.
                if (way.last()->objectName() == QLatin1String("Zamknij1"))
                    fx->messages.answerNext(0);
                if (chooseFromMenuBar(title, way))
                    pressed << way.last()->objectName();
                QVERIFY2(form, qPrintable(way.last()->objectName()));
                QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));
            }
        }
        auto* tools = find<QToolBar>("ToolBar1");
        for (QAction* a : tools->actions()) {
            QWidget* button = tools->widgetForAction(a);
            if (!button || !button->isVisible())
                continue;
            if (a->objectName() == QLatin1String("Zamknij2"))
                fx->messages.answerNext(0);
            QTest::mouseClick(button, Qt::LeftButton);
            if (button->isEnabled())
                pressed << (a->objectName().isEmpty() ? button->objectName() : a->objectName());
            QVERIFY2(form, qPrintable(button->objectName()));
            if (form->Menu_raport()->isVisible()) {
                QMenu* drop = form->Menu_raport();
                const QList<QAction*> reports = drop->actions();
                drop->close();
                for (QAction* report : reports) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    QTRY_VERIFY(drop->isVisible());
                    QTest::mouseClick(drop, Qt::LeftButton, {}, drop->actionGeometry(report).center());
                    pressed << report->objectName();
                    drop->close();
                }
            }
            QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));
        }
        for (const char* name : {"p1", "p2", "p3", "P5", "p4", "Panel_wsz", "et_OSP", "et_lic", "Panel4"}) {
            QWidget* target = find<QWidget>(name);
            if (!target->isVisible())
                continue;
            press(target);
            pressed << QString::fromLatin1(name);
            auto* options = find<QTreeWidget>("lista_menu");
            for (int i = 0; options->isVisible() && i < options->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = options->topLevelItem(i);
                QTest::mouseClick(options->viewport(), Qt::LeftButton, {}, options->visualItemRect(item).center());
                pressed << item->text(1);
            }
            QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));
        }
        QTest::mouseDClick(form->statusBar(), Qt::LeftButton);
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                             std::pair{Qt::Key_Z, Qt::ControlModifier}}) {
            QTest::keyClick(form.data(), key, modifiers);
            QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));
        }
    }

    // The account's rows and the installation's key pointing at it, with its password.
    void registerAccount()
    {
        sql::execute(test::ScratchDatabase::instance().admin(), QStringLiteral("UPDATE Jednostki_Head SET Haslo = :h WHERE id = :id"),
                     {{QStringLiteral(":h"), auth::hashPassword(accountPassword)}, {QStringLiteral(":id"), test::headId}});
        local(fx->folder.localFile(), QStringLiteral("UPDATE VORN_Key SET HEAD_ID = %1 WHERE id = 1").arg(test::headId));
        // A local password too, which the settings window's password page would write to the account.
        local(fx->folder.localFile(), QStringLiteral("INSERT INTO Ustawienia (id, haslo, Przypomnienia, ile_dni) VALUES (1, 'lokalne', 0, 7)"));
    }

    // The login: wrong passwords refused, the account's own let in; then the unit chosen.
    void expectLoginAndUnitChoice(QStringList& refusals,
                                  const QStringList& wrong = {QStringLiteral("lokalne"), QStringLiteral("straż-2026")},
                                  const QString& right = accountPassword, const QString& unit = test::unitA,
                                  QStringList* offered = nullptr)
    {
        fx->modals.expect(QStringLiteral("TF_Logowanie"), [this, &refusals, wrong, right](QDialog* d) {
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("haslo"));
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("OK"));
            for (const QString& typed : wrong) {
                typeKeys(edit, typed);
                const int before = int(fx->messages.messages().size());
                ok->click();
                QVERIFY(d->isVisible());
                if (fx->messages.messages().size() > before)
                    refusals << fx->messages.last().title;
            }
            typeKeys(edit, right);
            ok->click();
        });
        fx->modals.expect(QStringLiteral("TF_Jednostki_OSP"), [unit, offered](QDialog* d) {
            auto* list = d->findChild<QTreeWidget*>(QStringLiteral("Lista"));
            QTRY_VERIFY(list->topLevelItemCount() > 0);
            for (int i = 0; offered && i < list->topLevelItemCount(); ++i)
                *offered << list->topLevelItem(i)->text(0);
            const QList<QTreeWidgetItem*> found = list->findItems(unit, Qt::MatchExactly, 0);
            QVERIFY(!found.isEmpty());
            list->setCurrentItem(found.first());
            d->findChild<QPushButton*>(QStringLiteral("Zaloguj"))->click();
        });
    }

    // What a start that got through shows: the desktop of the unit, every command back, no error mark.
    void checkStartedProgram(const QMap<QString, QString>& designStates, const QString& unit = test::unitA,
                             const QString& unitName = QStringLiteral("OSP Zielona Łąka"))
    {
        core::MainContext& ctx = form->context();
        QVERIFY(ctx.czy_polaczono);
        QVERIFY(ctx.loginPassed);
        QCOMPARE(ctx.NIP_ID(), unit);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_Pulpit));
        QCOMPARE(form->Panel_Head()->text(), QStringLiteral("     ") + unitName);
        const QMap<QString, QString> now = commandStates(form);
        for (auto it = designStates.cbegin(); it != designStates.cend(); ++it)
            QVERIFY2(now.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ") + now.value(it.key()) + QStringLiteral(" instead of ") + it.value()));
    }

    // "Importuj bazę Ardeno" chosen from the menu bar, that file picked.
    void importThroughTheMenu(const QString& chosen)
    {
        fx->modals.expect(QStringLiteral("QFileDialog"), [chosen](QDialog* d) {
            qobject_cast<QFileDialog*>(d)->selectFile(chosen);
            d->accept();
        });
        QVERIFY(chooseFromMenuBar(find<QMenu>("Administracja1")->menuAction(), {find<QAction>("VORN_Import")}));
        QVERIFY(fx->modals.allUsed());
    }

    // A program started with unit A whose local file holds one template; its bytes as they were then.
    QByteArray startWithATemplate(QMap<QString, QString>& design)
    {
        registerAccount();
        const QString own = fx->folder.localFile();
        local(own, QStringLiteral("INSERT INTO Szablony (Nazwa_pliku, Opis) VALUES ('wezwanie.rtf', 'Wezwanie na zbiórkę')"));
        fx->folder.writeFile(QStringLiteral("Szablony/wezwanie.rtf"), "{\\rtf1 Wezwanie}");
        QStringList refusals;
        expectLoginAndUnitChoice(refusals);
        if (!startProgram(design))
            return {};
        if (!fx->modals.allUsed())
            return {};
        return bytesOf(own);
    }

    // The templates page, chosen from the menu bar and read afresh, lists the old file's template.
    void checkTemplatesOfTheOldFile()
    {
        QVERIFY(chooseFromMenuBar(find<QMenu>("Raporty1")->menuAction(), {find<QAction>("Szblonydokumentw1")}));
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_Szablony));
        auto* templates = find<QTreeWidget>("Lista_szablony");
        templates->clear();
        QTest::mouseClick(find<QWidget>("Odswiez_szablon"), Qt::LeftButton);
        QCOMPARE(templates->topLevelItemCount(), 1);
        QCOMPARE(templates->topLevelItem(0)->text(1), QStringLiteral("Wezwanie na zbiórkę"));
    }

    // "Zmień" is the unit choice of the account, as before an import: no start, no login.
    void checkZmienChoosesAUnit()
    {
        fx->modals.expect(QStringLiteral("TF_Jednostki_OSP"), [](QDialog* d) { d->reject(); });
        press(find<QWidget>("zmien_jednostke"));
        QVERIFY(fx->modals.allUsed());
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
    }

    // A side-column task and a tool button, pressed: the head account and the settings open.
    void checkCommandsWork()
    {
        QString accountName;
        fx->modals.expect(QStringLiteral("TF_Jednostka"), [&accountName](QDialog* d) {
            accountName = d->findChild<QLineEdit*>(QStringLiteral("nazwa"))->text();
            d->reject();
        });
        press(find<QWidget>("p1"));
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_czlonek));
        auto* options = find<QTreeWidget>("lista_menu");
        QVERIFY(options->isVisible());
        const QList<QTreeWidgetItem*> task = options->findItems(QStringLiteral("Jednostka OSP"), Qt::MatchExactly, 1);
        QCOMPARE(task.size(), 1);
        QTest::mouseClick(options->viewport(), Qt::LeftButton, {}, options->visualItemRect(task.first()).center());
        QCOMPARE(accountName, QStringLiteral("Gmina Zielona Łąka"));

        bool settingsShown = false;
        fx->modals.expect(QStringLiteral("TF_Ustawienia"), [&settingsShown](QDialog* d) {
            settingsShown = true;
            d->reject();
        });
        auto* tools = find<QToolBar>("ToolBar1");
        QTest::mouseClick(tools->widgetForAction(find<QAction>("ustawienia")), Qt::LeftButton);
        QVERIFY(settingsShown);
        QVERIFY(fx->modals.allUsed());
    }

private Q_SLOTS:
    void init()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        fx = std::make_unique<test::UnitContext>();
    }

    void cleanup()
    {
        delete form.data();
        core::registry().clear();
        fx.reset();
        accountTable(false);
    }

    void aStoppedStartOpensNothingOfTheAccount()
    {
        registerAccount();
        accountTable(true);
        QMap<QString, QString> design;
        QVERIFY(startProgram(design));
        core::MainContext& ctx = form->context();
        // The account could not be read: its message, and the start stopped before the login.
        QCOMPARE(fx->messages.messages().size(), 1);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błąd zapytania..."));
        QVERIFY(fx->modals.shown().isEmpty());
        QVERIFY(!ctx.czy_polaczono);
        QVERIFY(!ctx.loginPassed);
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));
        // The connecting page says the start stopped, in the message's words.
        auto* line = find<QLabel>("Label1");
        QVERIFY2(line->text().startsWith(QStringLiteral("Wystąpił niespodziewany błąd: \n")), qPrintable(line->text()));
        QVERIFY(line->text().contains(QStringLiteral("Jednostki_Head")));
        QVERIFY(line->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(!find<QWidget>("GroupBox1")->isVisible());
        test::saveGrab(form, QStringLiteral("stopped_start"));

        // The trouble passes; whatever is pressed now opens nothing of the account.
        accountTable(false);
        const QStringList rows = accountRows(fx->folder);
        fx->messages.clear();
        QStringList pressed;
        pressEveryCommand(pressed);
        QVERIFY2(form, "a command ended the program");
        // The commands that stay were pressed, and the one that closes was refused.
        for (const char* name : {"Oprogramie1", "Pomoc2", "estypoczenia1", "EdytorImieninKalendarium1", "Zamknij2"})
            QVERIFY2(pressed.contains(QString::fromLatin1(name)), name);
        for (const QString& shown : fx->modals.shown())
            QVERIFY2(windowsWithoutTheAccount.contains(shown), qPrintable(shown));
        // Those windows came up: the menus' entries were chosen for real.
        for (const QString& shown : windowsWithoutTheAccount)
            QVERIFY2(fx->modals.shown().contains(shown), qPrintable(shown));
        for (const ui::Message& m : fx->messages.messages())
            QVERIFY2(m.icon != QMessageBox::Critical && !m.text.contains(QStringLiteral("Budżet")), qPrintable(m.text));
        for (const shell::Call& call : fx->shell.calls())
            QVERIFY2(!call.target.contains(QStringLiteral("VORN_Budzet")), qPrintable(call.target));
        QCOMPARE(accountRows(fx->folder), rows);
        QVERIFY(!ctx.czy_polaczono);
        QVERIFY(!ctx.hasActiveUnit());

        // "Zmień" runs the start again: it asks for the account's password, and only that one lets in.
        QStringList refusals;
        expectLoginAndUnitChoice(refusals);
        const qsizetype problems = fx->modals.problems().size();
        press(find<QWidget>("zmien_jednostke"));
        QVERIFY(fx->modals.allUsed());
        QCOMPARE(fx->modals.problems().size(), problems);
        QCOMPARE(refusals, (QStringList{QStringLiteral("Błędne hasło..."), QStringLiteral("Błędne hasło...")}));
        checkStartedProgram(design);
        test::saveGrab(form, QStringLiteral("started_again"));
        checkCommandsWork();
    }

    void aFailedConnectionThenAZmienThatConnects()
    {
        registerAccount();
        const Installation right = test::ScratchDatabase::instance().installation();
        Installation wrong = right;
        wrong.set(QStringLiteral("db_password"), QStringLiteral("to-nie-jest-haslo"));
        fx->folder.writeInstallation(wrong);
        QMap<QString, QString> design;
        QVERIFY(startProgram(design));
        QCOMPARE(form->context().stan_startu, 3);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Problem z połączeniem..."));
        QCOMPARE(form->windowTitle(), caption + core::start::bladPolaczeniaTytulu);
        QVERIFY(!find<QWidget>("p1")->isVisible());
        QVERIFY(!find<QAction>("Jednostka")->isEnabled());
        test::saveGrab(form, QStringLiteral("failed_connection"));

        // The server takes the program's password again; "Zmień" connects, asks, and lets in.
        fx->folder.writeInstallation(right);
        QStringList refusals;
        expectLoginAndUnitChoice(refusals);
        fx->messages.clear();
        press(find<QWidget>("zmien_jednostke"));
        QVERIFY(fx->modals.allUsed());
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        QCOMPARE(fx->messages.texts().filter(QStringLiteral("połączeniem")), QStringList());
        checkStartedProgram(design);
        test::saveGrab(form, QStringLiteral("connected_again"));
        checkCommandsWork();
    }

    void aStartStoppedByTheFileOrTheAccountKeepsItsMends_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("the key row missing") << QStringLiteral("key");
        QTest::newRow("the settings unreadable") << QStringLiteral("settings");
        QTest::newRow("a local file that is no database") << QStringLiteral("garbage");
        QTest::newRow("the account unreadable") << QStringLiteral("account");
    }
    void aStartStoppedByTheFileOrTheAccountKeepsItsMends()
    {
        QFETCH(QString, stop);
        registerAccount();
        const QString own = fx->folder.localFile();
        if (stop == QLatin1String("key"))
            local(own, QStringLiteral("DELETE FROM VORN_Key"));
        else if (stop == QLatin1String("settings"))
            local(own, QStringLiteral("DROP TABLE Ustawienia"));
        else if (stop == QLatin1String("garbage"))
            fx->folder.writeFile(QStringLiteral("VORN.db"), "To nie jest baza danych, tylko zwykły tekst.\n");
        else
            accountTable(true);
        QMap<QString, QString> design;
        QVERIFY(startProgram(design));
        core::MainContext& ctx = form->context();
        QCOMPARE(fx->messages.messages().size(), 1);
        QVERIFY(fx->modals.shown().isEmpty());
        QVERIFY(!ctx.czy_polaczono);
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));
        if (stop == QLatin1String("key"))
            test::saveGrab(form, QStringLiteral("stopped_by_the_key_row"));
        // The trouble of the server passes; the account the program will open is the imported file's.
        accountTable(false);

        // The menu bar offers the administration menu with what mends or replaces the local file.
        QAction* administration = find<QMenu>("Administracja1")->menuAction();
        fx->modals.expect(QStringLiteral("TF_kompresja_pl"), [](QDialog* d) { d->reject(); });
        fx->messages.answerNext(QMessageBox::No);
        for (const char* name : {"Naprawbaz1", "Wylijbazdoanalizy1", "Oczytymczasowepliki1"})
            QVERIFY2(chooseFromMenuBar(administration, {find<QAction>(name)}), name);
        QVERIFY(fx->modals.allUsed());
        QVERIFY(fx->messages.texts().contains(QStringLiteral("Czy chcesz aby Ardeno Werdan wyczyścił niepotrzebne pliki tymczasowe?")));
        // Its entries of the account and its settings, and the other commands of the account, stay off.
        for (const char* name : {"Ustawienia1", "wszystkie_przypomnienia", "Zmierok1"})
            QVERIFY2(!chooseFromMenuBar(administration, {find<QAction>(name)}), name);
        for (const char* name : {"Plik1", "Raporty1"})
            QVERIFY2(!chooseFromMenuBar(find<QMenu>(name)->menuAction(), {}), name);
        for (const char* name : {"Budzet", "Budzet1", "Jednostka", "ustawienia", "Zarzad", "terminarz", "czas_pracy",
                                 "raporty", "KanayRSS1"})
            QVERIFY2(!find<QAction>(name)->isEnabled(), name);
        QVERIFY(!form->et_rok()->isEnabled());
        QVERIFY(fx->modals.shown() == QStringList{QStringLiteral("TF_kompresja_pl")});

        // Another installation's file is imported; it takes effect when "Zmień" runs the start again.
        QTemporaryDir elsewhere;
        const QString chosen = anotherInstallation(elsewhere);
        importThroughTheMenu(chosen);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Powodzenie importu..."));
        QCOMPARE(bytesOf(own), bytesOf(chosen));
        QVERIFY(!ctx.czy_polaczono);
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));

        // The login asks the imported account's password: the old account's is refused.
        QStringList refusals;
        expectLoginAndUnitChoice(refusals, {accountPassword, QStringLiteral("lokalne")}, otherPassword, otherUnit);
        fx->messages.clear();
        press(find<QWidget>("zmien_jednostke"));
        QVERIFY(fx->modals.allUsed());
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        QCOMPARE(refusals, (QStringList{QStringLiteral("Błędne hasło..."), QStringLiteral("Błędne hasło...")}));
        QCOMPARE(ctx.HEAD_ID, QString::number(otherHeadId));
        checkStartedProgram(design, otherUnit, otherUnitName);
    }

    void aFailedImportLeavesTheProgramAsItWas_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("title");
        QTest::newRow("a damaged file") << QStringLiteral("damaged") << QStringLiteral("Błąd połączenia...");
        QTest::newRow("no room for the new file") << QStringLiteral("room") << QStringLiteral("Nie powodzenie importu...");
    }
    void aFailedImportLeavesTheProgramAsItWas()
    {
        QFETCH(QString, trouble);
        QFETCH(QString, title);
        QMap<QString, QString> design;
        const QByteArray ownBefore = startWithATemplate(design);
        QVERIFY(!ownBefore.isEmpty());
        checkStartedProgram(design);

        QTemporaryDir elsewhere;
        const QString chosen = anotherInstallation(elsewhere);
        if (trouble == QLatin1String("damaged")) {
            // Its first page, with the names of its tables, reads; the pages behind it are overwritten.
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            QVERIFY(size > 8192);
            file.seek(4096);
            file.write(QByteArray(int(size - 4096), 'Z'));
        } else {
            // The new file is larger than what may still be written.
            local(chosen, QStringLiteral("CREATE TABLE Zapas (dane BLOB)"));
            local(chosen, QStringLiteral("INSERT INTO Zapas VALUES (zeroblob(3000000))"));
        }
        fx->messages.clear();
        {
            // Room for the safety copy of the old file, none for the new one.
            std::optional<FileSizeLimit> limit;
            if (trouble == QLatin1String("room")) {
                QVERIFY(QFileInfo(chosen).size() > 2 * ownBefore.size());
                limit.emplace(rlim_t(ownBefore.size() + QFileInfo(chosen).size()) / 2);
            }
            importThroughTheMenu(chosen);
        }
        QCOMPARE(fx->messages.messages().size(), 1);
        QCOMPARE(fx->messages.last().title, title);
        QCOMPARE(bytesOf(fx->folder.localFile()), ownBefore);

        // The program goes on as it was: the same unit, every command as after its start.
        checkStartedProgram(design);
        checkTemplatesOfTheOldFile();
        QCOMPARE(fx->messages.messages().size(), 1);
        checkZmienChoosesAUnit();
    }

    void aReopenOfTheImportedFileThatFails_data()
    {
        QTest::addColumn<int>("failures");
        QTest::newRow("the old file opens again") << 1;
        QTest::newRow("neither file opens") << 2;
    }
    void aReopenOfTheImportedFileThatFails()
    {
        QFETCH(int, failures);
        QMap<QString, QString> design;
        const QByteArray ownBefore = startWithATemplate(design);
        QVERIFY(!ownBefore.isEmpty());
        QTemporaryDir elsewhere;
        const QString chosen = anotherInstallation(elsewhere);
        // The local file's open fails that many times, as it fails at a start.
        int failed = 0;
        const auto reopen = [&] {
            if (failed < failures) {
                ++failed;
                core::start::bladBazyLokalnej(*form);
                return false;
            }
            return core::start::Polaczenie_do_bazy_JET(*form);
        };
        fx->messages.clear();
        QCOMPARE(core::importWithMessages(form->context(), form, chosen, reopen),
                 failures == 1 ? core::ImportResult::ReopenFailed : core::ImportResult::NothingOpen);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Nie powodzenie importu..."));
        QCOMPARE(bytesOf(fx->folder.localFile()), ownBefore);
        QCOMPARE(bytesOf(fx->folder.file(QStringLiteral("VORN_Backup.db"))), ownBefore);
        if (failures == 1) {
            checkStartedProgram(design);
            checkTemplatesOfTheOldFile();
            checkZmienChoosesAUnit();
            return;
        }
        // Without a file open the program stops on its connecting page; "Zmień" runs the start again,
        // which opens the old file and asks the account's password, then its unit.
        core::MainContext& ctx = form->context();
        QVERIFY(!ctx.czy_polaczono);
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));
        QCOMPARE(form->windowTitle(), caption + core::start::bladPolaczeniaTytulu);
        test::saveGrab(form, QStringLiteral("import_left_no_file"));
        QStringList refusals;
        expectLoginAndUnitChoice(refusals, {QStringLiteral("lokalne")});
        press(find<QWidget>("zmien_jednostke"));
        QVERIFY(fx->modals.allUsed());
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        QCOMPARE(refusals, QStringList{QStringLiteral("Błędne hasło...")});
        checkStartedProgram(design);
        checkTemplatesOfTheOldFile();
    }

    // A local file the driver cannot read is told as a failed connection, in the program's words.
    void aLocalFileThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("a text file named VORN.db") << QStringLiteral("text");
        QTest::newRow("a file cut short") << QStringLiteral("cut");
        QTest::newRow("a file another program holds locked") << QStringLiteral("locked");
    }
    void aLocalFileThatCannotBeRead()
    {
        QFETCH(QString, trouble);
        registerAccount();
        const QString own = fx->folder.localFile();
        const QString holder = QStringLiteral("states_holder");
        const auto letGo = [&holder] {
            if (!QSqlDatabase::contains(holder))
                return;
            {
                QSqlDatabase db = QSqlDatabase::database(holder, false);
                if (db.isValid())
                    db.close();
            }
            QSqlDatabase::removeDatabase(holder);
        };
        const auto atTheEnd = qScopeGuard(letGo);
        if (trouble == QLatin1String("text")) {
            fx->folder.writeFile(QStringLiteral("VORN.db"), "To nie jest baza danych, tylko zwykły tekst.\n");
        } else if (trouble == QLatin1String("cut")) {
            // Half of the file, as a copy broken off on the way.
            QFile file(own);
            QVERIFY(file.resize(QFileInfo(own).size() / 2));
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
            db.setDatabaseName(own);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        QMap<QString, QString> design;
        QVERIFY(startProgram(design));
        core::MainContext& ctx = form->context();
        QCOMPARE(ctx.stan_startu, 2);
        QVERIFY(!ctx.czy_polaczono);
        QVERIFY(fx->modals.shown().isEmpty());
        QCOMPARE(form->PC1()->currentIndex(), int(core::A_Polacz));
        QCOMPARE(form->windowTitle(), caption + QStringLiteral(" - BŁĄD Połączenia do bazy!"));
        auto* line = find<QLabel>("Label1");
        QCOMPARE(line->text(), QStringLiteral("BŁĄD! Nie udało się połączyć z bazą danych..."));
        QVERIFY(line->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(!find<QWidget>("GroupBox1")->isVisible());
        QVERIFY(!find<QWidget>("p1")->isVisible());
        // One box, the program's own; none of the driver's words.
        QCOMPARE(fx->messages.messages().size(), 1);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Uszkodzona Instalacja..."));
        QCOMPARE(fx->messages.last().text,
                 QStringLiteral("Wystąpił problem z połączeniem się do konfiguracji bazy Ardeno Werdan!\r\n"
                                "Ponowna instalacja Ardeno Orvana powinna naprawić problem"));
        QCOMPARE(fx->messages.last().kind, 2);
        for (const QString& english : {QStringLiteral("database"), QStringLiteral("malformed"), QStringLiteral("locked")}) {
            QVERIFY2(!line->text().contains(english, Qt::CaseInsensitive), qPrintable(line->text()));
            QVERIFY2(!form->windowTitle().contains(english, Qt::CaseInsensitive), qPrintable(form->windowTitle()));
        }
        test::saveGrab(form, QStringLiteral("unreadable_local_file_") + trouble);

        // The repair and the import stay in reach; the account's commands stay off.
        QAction* administration = find<QMenu>("Administracja1")->menuAction();
        QVERIFY(administration->isEnabled());
        QCOMPARE(find<QAction>("VORN_Import")->text(), QStringLiteral("Importuj bazę Ardeno"));
        QVERIFY(find<QAction>("VORN_Import")->isEnabled());
        QVERIFY(find<QAction>("Naprawbaz1")->isEnabled());
        for (const char* name : {"Plik1", "Raporty1"})
            QVERIFY2(!chooseFromMenuBar(find<QMenu>(name)->menuAction(), {}), name);
        for (const char* name : {"Budzet", "Budzet1", "Jednostka", "ustawienia", "Ustawienia1", "IDJednostkiOSP1"})
            QVERIFY2(!find<QAction>(name)->isEnabled(), name);

        // The other program lets go; another installation's file, imported through the menu, opens
        // with the start "Zmień" runs: its account's password, then its unit.
        letGo();
        QTemporaryDir elsewhere;
        const QString chosen = anotherInstallation(elsewhere);
        importThroughTheMenu(chosen);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Powodzenie importu..."));
        QCOMPARE(bytesOf(own), bytesOf(chosen));
        QStringList refusals;
        expectLoginAndUnitChoice(refusals, {accountPassword}, otherPassword, otherUnit);
        fx->messages.clear();
        press(find<QWidget>("zmien_jednostke"));
        QVERIFY(fx->modals.allUsed());
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        QCOMPARE(refusals, QStringList{QStringLiteral("Błędne hasło...")});
        checkStartedProgram(design, otherUnit, otherUnitName);
    }

    // A start run again over another account's file offers that account's units, not the list the
    // unit choice kept from the start before.
    void aStartRunAgainOffersTheUnitsOfTheAccountItReads()
    {
        QMap<QString, QString> design;
        QVERIFY(!startWithATemplate(design).isEmpty());
        checkStartedProgram(design);

        // An import that leaves no file open stops the program as a start that could not open it.
        QTemporaryDir elsewhere;
        const QString chosen = anotherInstallation(elsewhere);
        const auto reopen = [this] {
            core::start::bladBazyLokalnej(*form);
            return false;
        };
        QCOMPARE(core::importWithMessages(form->context(), form, chosen, reopen), core::ImportResult::NothingOpen);
        QVERIFY(!form->context().czy_polaczono);
        QCOMPARE(form->windowTitle(), caption + QStringLiteral(" - BŁĄD Połączenia do bazy!"));

        // The other installation's file imported again through the menu, as the user mends it.
        importThroughTheMenu(chosen);
        QCOMPARE(fx->messages.last().title, QStringLiteral("Powodzenie importu..."));
        QStringList refusals;
        QStringList offered;
        expectLoginAndUnitChoice(refusals, {accountPassword}, otherPassword, otherUnit, &offered);
        press(find<QWidget>("zmien_jednostke"));
        QVERIFY(fx->modals.allUsed());
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        QCOMPARE(refusals, QStringList{QStringLiteral("Błędne hasło...")});
        QCOMPARE(offered, QStringList{otherUnit});
        checkStartedProgram(design, otherUnit, otherUnitName);
    }
};

int main(int argc, char** argv) { return test::runWithBrowser<TestStartStates>(argc, argv); }

#include "tst_start_states.moc"
