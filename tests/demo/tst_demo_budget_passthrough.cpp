// VORN_Budzet over the demonstration, every window that stores a row gone through as a clerk who only
// looks: Tab round every field and Shift+Tab back, every list and calendar opened by its arrow and
// closed with Escape, nothing typed or chosen, then its own save button. Each editable list holds,
// beside the text the entry stores, an item equal to it but for letter case (the table that fills
// the list carries it), which the toolkit would take for a choice as the list is left. Every row the
// window stores must stay as it was, and the module must live.
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/ustawienia.h"
#include "budget_registers.h"
#include "tests/demo/budget_rows.h"
#include "platform/base/appdir.h"
#include "platform/ui/programstart.h"
#include "tests/demo/passthrough.h"
#include "tests/demo/walk.h"
#include "tests/support/database.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace vorn;
using test::demo::Shown;
using test::demo::Walker;
using test::demo::adminExec;
using test::demo::copyRow;
using test::demo::rowsImage;

namespace {

// The demonstration's plan line of medical examinations and its one entry, invoice M/12 of the
// member Nowicka Katarzyna.
const QString examinations = QStringLiteral("4280");
const QString examinationEntry = QStringLiteral("606");

// The columns of the budget list: the subgroup's code.
constexpr int subgroupColumn = 3;

QString settingsFile()
{
    QFile file(programPath(budget::settingsFileName));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no file)");
}

void clickRow(QTreeWidget* list, QTreeWidgetItem* item, bool twice)
{
    test::demo::clickRow(list, item, twice);
    Walker::settle(200);
}

QTreeWidgetItem* rowWith(QTreeWidget* list, int column, const QString& text)
{
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(column) == text)
            return list->topLevelItem(i);
    return nullptr;
}

} // namespace

class TestDemoBudgetPassThrough : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::demo::Demonstration> demonstration;
    std::unique_ptr<Walker> walker;
    QPointer<budget::TForm1> form;

    // What the current row's pass-through met.
    test::demo::Passed passed;

    std::function<void(QDialog*)> through(const QString& save)
    {
        return [this, save](QDialog* d) { test::demo::goThroughAndPress(d, save, passed); };
    }

    // The budget list of the working year, refreshed, with the examinations' line selected by a click.
    QTreeWidget* examinationsLine()
    {
        form->action(QStringLiteral("Lista"))->trigger();
        Walker::settle(300);
        form->findChild<QPushButton*>(QStringLiteral("Odswiez"))->click();
        Walker::settle(300);
        auto* list = form->findChild<QTreeWidget*>(QStringLiteral("Lista_budzety"));
        QTreeWidgetItem* line = rowWith(list, subgroupColumn, examinations);
        if (!line) {
            passed.problems << QStringLiteral("the budget list shows no line ") + examinations;
            return nullptr;
        }
        clickRow(list, line, false);
        return list;
    }

    struct Case
    {
        QStringList rows;           // statements whose rows must stay as they were
        bool settings = false;      // the module's settings file must stay as it was
        std::function<void()> open; // what the clerk does, the drivers set
        QStringList lists;          // the editable lists that must offer the case variant
        QStringList boxes;          // the titles of the boxes the save raises by its own behaviour
    };

    Case caseOf(const QString& name)
    {
        const QStringList account{QStringLiteral("SELECT * FROM Budzet_szcz WHERE Head_ID = 1 ORDER BY id"),
                                  QStringLiteral("SELECT * FROM Budzet_Firmy WHERE Head_ID = 1 ORDER BY id")};
        if (name == QLatin1String("entry"))
            // The line's entries window opened by a double click, the entry chosen and "Edytuj" pressed.
            return {account, false,
                    [this] {
                        walker->drive(QStringLiteral("TF_Budzet_szcz"), [this](QDialog* entries) {
                            Walker::settle(300);
                            auto* rows = entries->findChild<QTreeWidget*>(QStringLiteral("Lista"));
                            QTreeWidgetItem* row = rowWith(rows, 0, examinationEntry);
                            if (!row) {
                                passed.problems << QStringLiteral("the entries window does not list ") + examinationEntry;
                                return;
                            }
                            clickRow(rows, row, false);
                            auto* edit = entries->findChild<QToolButton*>(QStringLiteral("Edytuj"));
                            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
                            Walker::settle(300);
                        });
                        walker->drive(QStringLiteral("TF_Nowy_Podbudzet"), through(QStringLiteral("Zapisz")));
                        if (QTreeWidget* list = examinationsLine())
                            clickRow(list, list->currentItem(), true);
                    },
                    {QStringLiteral("cmb_jednostki"), QStringLiteral("cmb_sprzet"), QStringLiteral("cmb_sprzedawca")},
                    {}};
        if (name == QLatin1String("new entry"))
            return {account, false,
                    [this] {
                        walker->drive(QStringLiteral("TF_Nowy_Podbudzet"), through(QStringLiteral("Zapisz")));
                        if (examinationsLine()) {
                            auto* button = form->findChild<QWidget*>(QStringLiteral("A_Lista"))->findChild<QAbstractButton*>(QStringLiteral("Nowa"));
                            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                        }
                    },
                    // The line presets the group only: the save asks for the subgroup, and stores nothing.
                    {}, {QStringLiteral("Wybierz...")}};
        if (name == QLatin1String("plan"))
            // "Edytuj budżet": the amounts' page gone through, on to the summary, gone through, saved.
            return {{account.at(1), QStringLiteral("SELECT * FROM Budzet_PGrupy ORDER BY id")}, false,
                    [this] {
                        walker->drive(QStringLiteral("TF_Nowy_budzet"), [this](QDialog* wizard) {
                            Walker::settle(300);
                            test::demo::goThroughAndPress(wizard, QStringLiteral("Dalej"), passed);
                            if (!passed.pressed)
                                return;
                            passed.pressed = false;
                            test::demo::goThroughAndPress(wizard, QStringLiteral("Zapisz"), passed);
                        });
                        form->action(QStringLiteral("Edytuj"))->trigger();
                    },
                    {}, {}};
        if (name == QLatin1String("settings"))
            return {{}, true,
                    [this] {
                        walker->drive(QStringLiteral("TF_Ustawienia"), through(QStringLiteral("Zapisz")));
                        form->action(QStringLiteral("Ustawienia_aplikacji"))->trigger();
                    },
                    {}, {}};
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        ui::startWindows(); // the rules of every window, as the module's main() installs them
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        demonstration = std::make_unique<test::demo::Demonstration>();
        // Beside each text the entry stores an item equal to it but for letter case, in what fills each
        // list: the account's units, and the purposes and vendors of its entries (an entry of a year
        // without a plan, read first, so the list's one item of the two is the variant); the member
        // in capitals among the unit's members.
        copyRow(QStringLiteral("Jednostka_OSP"), QStringLiteral("NIP_ID = '1234563218'"),
                QStringLiteral("NIP_ID = '9999999999', Nazwa = UPPER(Nazwa)"));
        copyRow(QStringLiteral("Budzet_szcz"), QStringLiteral("id = ") + examinationEntry,
                QStringLiteral("id = 1, Rok_budzet = Rok_budzet - 30, Przeznaczenie = UPPER(Przeznaczenie), "
                               "Sprzedawca = UPPER(Sprzedawca)"));
        copyRow(QStringLiteral("Czlonkowie"), QStringLiteral("id = 104"),
                QStringLiteral("id = 9104, Nazwisko = UPPER(Nazwisko), Imie = UPPER(Imie), PESEL = ''"));
        registerBudzet(); // as the module's main() registers its libraries

        // Ardeno_R starts the module with the account's HEAD_ID.
        form = new budget::TForm1({QStringLiteral("1")});
        Form1 = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QTRY_VERIFY_WITH_TIMEOUT(form->cmb_rok()->count() > 0 && form->Pasek()->isHidden(), 30000);
        Walker::settle(500);
        walker = std::make_unique<Walker>(demonstration->shell);
    }

    void cleanupTestCase()
    {
        walker.reset();
        delete form.data();
    }

    void aWindowGoneThroughKeepsItsRows_data()
    {
        QTest::addColumn<QString>("window");
        // The new entry last: a crash as its lists open (a shading that frees the style an opening
        // list draws with) would end the run.
        for (const char* name : {"entry", "plan", "settings", "new entry"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aWindowGoneThroughKeepsItsRows()
    {
        QFETCH(QString, window);
        QVERIFY(form);
        const Case c = caseOf(window);
        QVERIFY2(c.open, qPrintable(window));
        QStringList before;
        for (const QString& s : c.rows)
            before << rowsImage(s);
        const QString settingsBefore = settingsFile();
        passed = {};

        const Shown shown = walker->run(c.open);
        walker.reset(); // no driver of this row stays
        walker = std::make_unique<Walker>(demonstration->shell);
        QVERIFY2(form, "the module's main window is gone");
        form->PulpitClick();
        Walker::settle(100);

        QVERIFY2(passed.pressed, qPrintable(QStringLiteral("not saved; shown: ") + shown.windows.join(QStringLiteral(", ")) +
                                            QLatin1Char(' ') + (passed.problems + shown.problems).join(QStringLiteral("; "))));
        QCOMPARE(shown.messageTitles.join(QLatin1Char('|')), c.boxes.join(QLatin1Char('|')));
        QStringList faults = test::demo::passFaults(window, passed, shown, c.lists);
        for (int i = 0; i < c.rows.size(); ++i)
            if (const QString now = rowsImage(c.rows.at(i)); now != before.at(i))
                faults << QStringLiteral("before %1\nafter  %2").arg(before.at(i), now);
        if (c.settings && settingsFile() != settingsBefore)
            faults << QStringLiteral("the settings file: before %1, after %2").arg(settingsBefore, settingsFile());
        for (const QString& f : faults)
            qWarning("%s: %s", qPrintable(window), qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestDemoBudgetPassThrough)
#include "tst_demo_budget_passthrough.moc"
