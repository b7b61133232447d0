// The templates page inside the main window: only rows whose file lies in the folder are listed,
// with both status texts; adding copies under a free name (the folder made when missing, a failed
// copy reported), deleting takes the row's own file only, opening reports both failures. Also the
// calendar command's window, whose year choice the main window follows.
#include "main/calendar/A_Szablony.h"
#include "main/calendar/Frm_Kalendarium.h"
#include "main/calendar/register_calendar.h"
#include "main/calendar/szablony.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "notes_fixture.h"
#include "platform/sql/query.h"
#include "tests.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace vorn;
using namespace calendar_test;
using calendar::A_Szablony;

namespace {

// Makes the missing parent folders, then replaces whatever the file held. QVERIFY returns from
// this helper only: a file that cannot be opened marks the test as failed, but the caller still
// runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The desktop's associations of these tests: plain text has a program, nothing else has one. The
// types themselves still come from the system's type database.
class Desktop
{
public:
    Desktop()
    {
        // Looked up before the variables below are changed, since the search follows XDG_DATA_HOME
        // and XDG_DATA_DIRS and would afterwards see only the temporary folders.
        const QString types = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                     QStandardPaths::LocateDirectory);
        // Each variable is pointed at a folder of its own name under dir_, so the associations of
        // the account that runs the tests cannot change a result.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            // qgetenv gives a null array for a variable that is not set and an empty one for a
            // variable set to nothing. The destructor relies on that difference.
            saved_.append({name, qgetenv(name)});
            qputenv(name, (dir_.path() + QLatin1Char('/') + QString::fromLatin1(name)).toUtf8());
        }
        // Plain text is the one type listed. The PDF case of open_data depends on there being no
        // entry for it.
        writeFile(dir_.path() + QStringLiteral("/XDG_CONFIG_HOME/mimeapps.list"),
                  "[Default Applications]\ntext/plain=edytor.desktop\n");
        QDir().mkpath(dir_.path() + QStringLiteral("/XDG_DATA_DIRS"));
        // The system's type database is linked into the new data folder, so files are still
        // recognised by type. Where none was found, the link is left out.
        if (!types.isEmpty())
            QFile::link(types, dir_.path() + QStringLiteral("/XDG_DATA_DIRS/mime"));
    }
    // A null value means the variable was not set before, so it is removed again instead of being
    // left empty. This body runs before dir_ is destroyed, so the variables stop naming the folder
    // before it goes.
    ~Desktop()
    {
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    QTemporaryDir dir_;
    QList<QPair<const char*, QByteArray>> saved_;
};

// The main window with the calendar's entries, started, unit A active.
class Window
{
public:
    // The registry is emptied first, so entries of an earlier test cannot answer here, and the
    // calendar's entries are in it before the main window is built. The unit is prepared only
    // after the wait for the start.
    Window()
    {
        core::registry().clear();
        calendar::register_calendar();
        w = new core::TForm1();
        Form1 = w;
        w->resize(1000, 700);
        w->show();
        // Runs the event loop for up to five seconds until the flag is set. A timeout only warns:
        // the test goes on and fails at its own checks.
        if (!QTest::qWaitFor([this] { return w->context().start_przerwany; }, 5000))
            qWarning("The main window did not start");
        test::UnitContext::prepare(w->context());
        page = calendar::templatesPage();
    }
    // The window goes first, while the registry still has its entries and the recorders declared
    // below still exist.
    ~Window()
    {
        delete w.data();
        core::registry().clear();
    }
    core::MainContext& ctx() const { return w->context(); }
    QString status(int panel) const { return w->statusPanel(panel)->text(); }
    // Texts come in the order shown, top to bottom. Column 1 holds the description and column 2
    // the file name.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < page->Lista_szablony->topLevelItemCount(); ++i)
            texts << page->Lista_szablony->topLevelItem(i)->text(c);
        return texts;
    }
    // With no match the current row stays as it was. With two equal descriptions the last one ends
    // up selected, as the loop does not stop at the first.
    void select(const QString& description) const
    {
        for (int i = 0; i < page->Lista_szablony->topLevelItemCount(); ++i)
            if (page->Lista_szablony->topLevelItem(i)->text(1) == description)
                page->Lista_szablony->setCurrentItem(page->Lista_szablony->topLevelItem(i));
    }
    // Writes the table row alone. No file is made and the page is not told, so a test has to write
    // the file and refresh before the row can show up.
    void addRow(const QString& name, const QString& description) const
    {
        sql::execute(ctx().Polacz(), QStringLiteral("INSERT INTO Szablony (Nazwa_pliku, Opis) VALUES (:n, :o)"),
                     {{QStringLiteral(":n"), name}, {QStringLiteral(":o"), description}});
    }
    // Counts the whole table, so rows the page leaves out for want of a file are included.
    int rows() const
    {
        return sql::scalar(ctx().Polacz(), QStringLiteral("SELECT COUNT(*) FROM Szablony")).toInt();
    }
    QString inFolder(const QString& name) const { return folder.file(QStringLiteral("Szablony/") + name); }
    // Adds through "Nowy..." with the file chosen and the description typed (null: cancelled).
    void add(const QString& file, const QString& description)
    {
        // The answers are queued before the click, because the dialogs are modal and the click
        // handler returns only once they have been closed.
        modals.expect(QStringLiteral("QFileDialog"), [file](QDialog* d) {
            if (file.isNull()) {
                d->reject();
                return;
            }
            qobject_cast<QFileDialog*>(d)->selectFile(file);
            d->accept();
        });
        // A cancelled file dialog ends the adding, so no description is asked for and an answer
        // queued for it would be left over.
        if (!file.isNull())
            modals.expect(QStringLiteral("InputBox"), [description](QDialog* d) {
                auto* box = qobject_cast<QInputDialog*>(d);
                QCOMPARE(box->windowTitle(), QStringLiteral("Wpisz opis..."));
                // Null and empty differ here: QString() cancels the box, while "" accepts it with
                // nothing typed.
                if (description.isNull()) {
                    d->reject();
                    return;
                }
                box->setTextValue(description);
                d->accept();
            });
        page->nowy_szablonClick();
    }

    // The folder, clock and recorders are members declared ahead of w. They are in place before
    // the constructor's body builds the main window, and they are destroyed only after the
    // destructor's body has deleted it.
    test::ProgramFolder folder;
    test::PinnedClock clock{test::fixtureNow};
    test::MessageRecorder messages;
    test::ModalDriver modals;
    test::ShellRecorder shell;
    QPointer<core::TForm1> w;
    A_Szablony* page = nullptr;
};

} // namespace

class TemplateTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desktop> desktop;

private Q_SLOTS:
    // One Desktop serves every test of the class. cleanupTestCase resets it, so the environment is
    // restored as soon as the last test is done.
    void initTestCase() { desktop = std::make_unique<Desktop>(); }
    void cleanupTestCase() { desktop.reset(); }

    // Of the four rows two may be listed. "zaginiony.doc" has no file at all, and "../poza.txt"
    // has one, but beside the folder and not in it.
    void listsRowsWithFiles()
    {
        Window win;
        QVERIFY(win.page);
        win.addRow(QStringLiteral("regulamin.txt"), QStringLiteral("Zeta regulamin"));
        win.addRow(QStringLiteral("wniosek.pdf"), QStringLiteral("Alfa wniosek"));
        win.addRow(QStringLiteral("zaginiony.doc"), QStringLiteral("Beta zaginiony"));
        win.addRow(QStringLiteral("../poza.txt"), QStringLiteral("Gamma poza"));
        writeFile(win.inFolder(QStringLiteral("regulamin.txt")), "Regulamin");
        writeFile(win.inFolder(QStringLiteral("wniosek.pdf")), "%PDF-1.4\n");
        writeFile(win.folder.file(QStringLiteral("poza.txt")), "poza");

        QVERIFY(core::registry().call<void(core::MainContext&, QProgressBar*)>(
            QStringLiteral("Zaladuj_szablony"), win.ctx(), win.w->Progress()));
        // Zeta was inserted before Alfa, so this order shows that the list is sorted by
        // description and not by the order of adding.
        QCOMPARE(win.column(1), (QStringList{"Alfa wniosek", "Zeta regulamin"}));
        QCOMPARE(win.column(2), (QStringList{"wniosek.pdf", "regulamin.txt"}));
        // Loading and refreshing each write their own status text, compared letter for letter,
        // spelling included. The refresh's text is checked further down.
        QCOMPARE(win.status(2), QStringLiteral("Szablonów - dokumantów: 2"));
        QVERIFY(win.w->Panel_Progress()->isHidden());
        QCOMPARE(win.w->Progress()->value(), 0);
        // Rows without a usable file are only left out of the list. Loading must not delete them
        // from the table.
        QCOMPARE(win.rows(), 4);

        // Another page is brought to the front first. Otherwise the check of the current page
        // below would pass even if the command did not switch to the templates.
        win.w->PC1()->setCurrentIndex(core::A_Pulpit);
        QVERIFY(core::registry().call<void(core::MainContext&)>(QStringLiteral("Odswiez_szablonClick"), win.ctx()));
        QCOMPARE(win.status(2), QStringLiteral("Zapisanych dokumentów - szablonów: 2"));
        QCOMPARE(win.w->PC1()->currentIndex(), int(core::A_Szablony));
        // An override cursor belongs to the whole application, so one left behind by the refresh
        // would stay over every window.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // With VORN_GRAB_DIR set, a picture of the window is saved there. Without it nothing is
        // written, and the result of the test is the same either way.
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            win.w->grab().save(out + QStringLiteral("/szablony.png"));
    }

    void addTemplate_data()
    {
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("added");
        // The description of this row is never used, as add() queues no input box when no file is
        // chosen.
        QTest::newRow("file dialog cancelled") << false << "" << false;
        QTest::newRow("description cancelled") << true << QString() << false;
        QTest::newRow("empty description") << true << "" << false;
        // Three spaces count as a description and only an empty text is refused. The test compares
        // the listed text with these same spaces, so trimming them would fail it.
        QTest::newRow("blank description") << true << "   " << true;
        QTest::newRow("description") << true << "Protokół zebrania" << true;
    }
    void addTemplate()
    {
        QFETCH(bool, chooseFile);
        QFETCH(QString, description);
        QFETCH(bool, added);
        Window win;
        QTemporaryDir source;
        const QString file = source.path() + QStringLiteral("/protokol.odt");
        writeFile(file, "treść protokołu");
        win.add(chooseFile ? file : QString(), description);
        QVERIFY2(win.modals.problems().isEmpty(), qPrintable(win.modals.problems().join(u'\n')));
        // Cancelling either dialog, or leaving the description empty, ends quietly: no message is
        // shown in any of the five cases.
        QVERIFY(win.messages.isEmpty());
        QCOMPARE(win.rows(), added ? 1 : 0);
        // Checked together with the row count, so that a refused description leaves neither a row
        // without a file nor a file without a row.
        QCOMPARE(QFileInfo::exists(win.inFolder(QStringLiteral("protokol.odt"))), added);
        QCOMPARE(win.column(1), added ? QStringList{description} : QStringList());
        if (added)
            QCOMPARE(win.status(2), QStringLiteral("Zapisanych dokumentów - szablonów: 1"));
    }

    // Two files of one name: the second copy takes " (2)", both are listed, a delete takes only its
    // own file; a file already lying in the folder adds no row and no file.
    void sameNamePair()
    {
        Window win;
        QTemporaryDir first, second;
        writeFile(first.path() + QStringLiteral("/plan.doc"), "pierwszy");
        writeFile(second.path() + QStringLiteral("/plan.doc"), "drugi");
        win.add(first.path() + QStringLiteral("/plan.doc"), QStringLiteral("Plan A"));
        win.add(second.path() + QStringLiteral("/plan.doc"), QStringLiteral("Plan B"));
        QCOMPARE(win.column(2), (QStringList{"plan.doc", "plan (2).doc"}));
        // The name alone would not show which file was copied. The content proves that "plan
        // (2).doc" came from the second folder and is not a second copy of the first.
        QFile copy(win.inFolder(QStringLiteral("plan (2).doc")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("drugi"));

        // The file chosen is the one already in the templates folder. It must be reported as a
        // failed copy and must not become "plan (3).doc".
        win.add(win.inFolder(QStringLiteral("plan.doc")), QStringLiteral("Plan C"));
        QCOMPARE(win.messages.texts(),
                 QStringList{"Nie udało się skopiować pliku do folderu Szablony. Szablon nie został dodany"});
        win.messages.clear();
        QCOMPARE(win.rows(), 2);
        QCOMPARE(win.column(2), (QStringList{"plan.doc", "plan (2).doc"}));
        // entryList sorts by name, and a space comes before a dot, so "plan (2).doc" stands first
        // here although the page lists it second.
        QCOMPARE(QDir(win.folder.file(QStringLiteral("Szablony"))).entryList({QStringLiteral("plan*")}, QDir::Files),
                 (QStringList{"plan (2).doc", "plan.doc"}));

        win.select(QStringLiteral("Plan A"));
        // The answer is set before the click, since the question is asked and answered inside it.
        // 1 confirms, as the rows of deleteAnswer show.
        win.messages.answerNext(1);
        win.page->Usun_szablonClick();
        QCOMPARE(win.messages.last().title, QStringLiteral("Usunięcie..."));
        QCOMPARE(win.messages.last().text, QStringLiteral("Czy napewno czcesz na stałe usunąć Szablon?"));
        QCOMPARE(win.messages.last().kind, 4);
        QVERIFY(!QFileInfo::exists(win.inFolder(QStringLiteral("plan.doc"))));
        QVERIFY(QFileInfo::exists(win.inFolder(QStringLiteral("plan (2).doc"))));
        QCOMPARE(win.status(2), QStringLiteral("Zapisanych dokumentów - szablonów: 1"));
        // The refresh reads the table again, so the row must be gone from there and not just from
        // the screen.
        win.page->Odswiez_szablonClick();
        QCOMPARE(win.column(1), QStringList{"Plan B"});
    }

    void deleteAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("confirmed") << 1 << true;
        QTest::newRow("refused") << 0 << false;
    }
    // The table row, the file and the list entry have to go together or stay together. The list is
    // counted without another refresh, so the deletion itself must have updated it.
    void deleteAnswer()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        Window win;
        win.addRow(QStringLiteral("wzor.rtf"), QStringLiteral("Wzór"));
        writeFile(win.inFolder(QStringLiteral("wzor.rtf")), "{\\rtf1}");
        // The row was inserted behind the page's back and cannot be selected until the list has
        // been read again.
        win.page->Odswiez_szablonClick();
        win.select(QStringLiteral("Wzór"));
        win.messages.answerNext(answer);
        win.page->Usun_szablonClick();
        QCOMPARE(win.rows(), deleted ? 0 : 1);
        QCOMPARE(QFileInfo::exists(win.inFolder(QStringLiteral("wzor.rtf"))), !deleted);
        QCOMPARE(win.page->count(), deleted ? 0 : 1);
    }

    // A row naming a file outside the folder never takes that file with it.
    void rowOutsideTheFolder()
    {
        Window win;
        win.addRow(QStringLiteral("../poza.txt"), QStringLiteral("Poza"));
        writeFile(win.folder.file(QStringLiteral("poza.txt")), "poza");
        const int id = sql::scalar(win.ctx().Polacz(), QStringLiteral("SELECT id FROM Szablony")).toInt();
        // Called directly, because the page does not list such a row and so offers nothing to
        // select. The row goes, while the file beside the folder must remain.
        calendar::deleteTemplate(win.ctx().Polacz(), id, QStringLiteral("../poza.txt"));
        QCOMPARE(win.rows(), 0);
        QVERIFY(QFileInfo::exists(win.folder.file(QStringLiteral("poza.txt"))));
    }

    void missingFolderIsMade()
    {
        Window win;
        // Removed after the window has started, so that the folder can only come back through the
        // adding itself.
        QDir(win.folder.file(QStringLiteral("Szablony"))).removeRecursively();
        QTemporaryDir source;
        writeFile(source.path() + QStringLiteral("/lista.xls"), "xls");
        win.add(source.path() + QStringLiteral("/lista.xls"), QStringLiteral("Lista obecności"));
        QVERIFY(QFileInfo::exists(win.inFolder(QStringLiteral("lista.xls"))));
        QCOMPARE(win.column(1), QStringList{"Lista obecności"});
    }

    void failedCopyAddsNothing()
    {
        Window win;
        QDir(win.folder.file(QStringLiteral("Szablony"))).removeRecursively();
        // A plain file of the folder's name stops the folder from being made, whatever rights the
        // test runs with.
        writeFile(win.folder.file(QStringLiteral("Szablony")), "a file where the folder should be");
        QTemporaryDir source;
        writeFile(source.path() + QStringLiteral("/lista.xls"), "xls");
        win.add(source.path() + QStringLiteral("/lista.xls"), QStringLiteral("Lista obecności"));
        QCOMPARE(win.messages.texts(),
                 QStringList{"Nie udało się skopiować pliku do folderu Szablony. Szablon nie został dodany"});
        // The description was given and accepted, yet the failed copy must leave no row that names
        // a file which is not there.
        QCOMPARE(win.rows(), 0);
    }

    // An empty title means that no message is expected. "asked" tells whether the shell is called:
    // with no program for the type the page stops before it, and when the desktop fails the call
    // was made and answered false.
    void open_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shellAnswers");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("asked");
        QTest::newRow("opened") << "regulamin.txt" << QByteArray("Regulamin") << true << "" << true;
        QTest::newRow("no program for the type") << "wniosek.pdf" << QByteArray("%PDF-1.4\n") << true
                                                 << "Brak aplikacji..." << false;
        QTest::newRow("the desktop fails") << "regulamin.txt" << QByteArray("Regulamin") << false
                                           << "Błąd uruchomienia..." << true;
    }
    void open()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shellAnswers);
        QFETCH(QString, title);
        QFETCH(bool, asked);
        Window win;
        win.addRow(file, QStringLiteral("Dokument"));
        writeFile(win.inFolder(file), bytes);
        win.page->Odswiez_szablonClick();
        win.shell.setResult(shellAnswers);
        win.select(QStringLiteral("Dokument"));
        win.page->otworz_szablonClick();
        // With no message a null string is compared with the row's "", which QString treats as
        // equal.
        QCOMPARE(win.messages.isEmpty() ? QString() : win.messages.last().title, title);
        QCOMPARE(win.shell.calls().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(win.shell.calls().first().verb, QStringLiteral("open"));
            // Canonical paths resolve links and dots, so two spellings of one file compare equal.
            QCOMPARE(QFileInfo(win.shell.calls().first().target).canonicalFilePath(),
                     QFileInfo(win.inFolder(file)).canonicalFilePath());
        }
    }

    // The calendar command's window: today in its caption, today's names, and a year choice that the
    // main window's year label and status panel follow.
    void calendarFromTheMainWindow()
    {
        Window win;
        addTwoUnitsNotes();
        // A failed check inside the lambda returns from the lambda only. This flag is set after
        // the last of them, so it stays false if one fails or if the window never opens.
        bool driven = false;
        win.modals.expect(QStringLiteral("TF_Kalendarium"), [&](QDialog* d) {
            auto* w = qobject_cast<calendar::TF_Kalendarium*>(d);
            QVERIFY(w);
            QCOMPARE(calendar::F_Kalendarium, w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Terminarz - Kalendarium [Dzisiaj: 2026-06-15]"));
            QCOMPARE(w->wazne->text(), QStringLiteral("Imieniny - 2026-06-15"));
            // findText gives -1 when the year is not offered, so 2025 must be among the years of
            // the notes just added. The handler is then called outright, and the test does not
            // depend on which signal would run it.
            w->cmb_rok->setCurrentIndex(w->cmb_rok->findText(QStringLiteral("2025")));
            w->cmb_rokChange();
            driven = true;
            d->reject();
        });
        QVERIFY(core::registry().call<void(core::MainContext&, QWidget*)>(QStringLiteral("TF_Kalendarium"), win.ctx(),
                                                                          win.w.data()));
        QVERIFY(driven);
        // The global pointer equals the window while it is open and must be null once it has
        // closed, or later code would reach a window that is gone.
        QVERIFY(calendar::F_Kalendarium == nullptr);
        QCOMPARE(win.ctx().rok_roboczy(), QStringLiteral("2025"));
        QCOMPARE(win.w->et_rok()->text(), QStringLiteral("Rok: 2025"));
        QCOMPARE(win.status(0), QStringLiteral("Rok: 2025"));
        clearNotes();
    }
};

int runTemplateTests(int argc, char** argv)
{
    TemplateTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_szablony.moc"
