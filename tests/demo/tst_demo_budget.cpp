// VORN_Budzet started as Ardeno_R starts it for the demonstration's head account: its desktop shows
// the working year's plan and what was spent, and every ribbon command, every entry of its menu and
// every option of its tree is run through its widget, found at run time. Each window it opens is
// looked at and closed with Esc or its cancel button; a message box is allowed only where the command
// raises it by its own behaviour (the table below). Then every budget entry is opened from the budget
// list as the clerk opens it and shows what is stored, and an entry and the plan saved unchanged keep
// their rows.
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget_registers.h"
#include "tests/demo/budget_rows.h"
#include "tests/demo/walk.h"
#include "platform/ui/inputrules.h"
#include "tests/support/database.h"
#include "tests/support/lists.h"
#include "tests/support/seams.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace vorn;
using test::demo::Expected;
using test::demo::Shown;
using test::demo::Walker;

namespace {

Expected expectedOnTheDemonstration()
{
    Expected e;
    // Closing asks first; the walk says no.
    e.messages.insert(QStringLiteral("menu Zamknij"), {QStringLiteral("Zamknięcie...")});
    // Clearing the temporary files asks first.
    for (const char* name : {"ribbon Usun_pliki", "tree Usuń pliki..."})
        e.messages.insert(QString::fromUtf8(name), {QStringLiteral("Czyszczenie...")});
    // The updater is a program beside the module, not beside a test binary.
    for (const char* name : {"ribbon Sprawdz_aktualizacje", "tree Sprawdź aktualizacje"})
        e.messages.insert(QString::fromUtf8(name), {QStringLiteral("Brak aplikacji...")});
    // Help without the viewer beside the module: its page in the desktop's program for it.
    for (const char* name : {"ribbon Pomoc", "tree Pomoc"})
        e.starts.insert(QString::fromLatin1(name), {QStringLiteral("open (file://)?/.*/Help/budzet\\.htm")});
    // Text messages are not offered.
    for (const char* name : {"ribbon Wyslij_SMS", "ribbon Status_SMS", "tree Wyślij SMS", "tree Status-przedłuż SMS"})
        e.messages.insert(QString::fromUtf8(name), {QStringLiteral("Informacja")});
    return e;
}

QString digits(const QString& text)
{
    QString out = text;
    return out.remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

const QString head = QStringLiteral("1");

// Rows of a statement on the administrator's connection, each as its column values in text.
QList<QStringList> rowsOf(const QString& statement)
{
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    if (!q.exec(statement))
        qFatal("%s", qPrintable(statement));
    QList<QStringList> out;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << q.value(c).toString();
        out << cells;
    }
    return out;
}

// An amount as a field shows it, as the database writes it: "48 780,49" and "48780.49" alike.
QString plainAmount(const QString& shown)
{
    QString t = shown;
    t.remove(QLatin1Char(' ')).remove(QChar(0xA0)).replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// A stored date text, year first or day first, with "-" or ".".
QDate storedDate(const QString& text)
{
    for (const char* format : {"yyyy-MM-dd", "yyyy.MM.dd", "dd-MM-yyyy", "dd.MM.yyyy"})
        if (const QDate d = QDate::fromString(text.trimmed(), QLatin1String(format)); d.isValid())
            return d;
    return {};
}

void doubleClick(QTreeWidget* list, QTreeWidgetItem* item)
{
    test::demo::clickRow(list, item, true);
}

// A row of a list whose first column holds this text.
QTreeWidgetItem* rowWithId(QTreeWidget* list, const QString& id)
{
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == id)
            return list->topLevelItem(i);
    return nullptr;
}

// A letter typed at the end of an edit and taken back: the window counts itself changed, the
// values are as read.
void changeAndTakeBack(QLineEdit* edit)
{
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

// The plan lines of the year the list page shows (their columns: id, group code, its description,
// subgroup code and description, entries, spent, percent, balance, plan).
enum ListColumn { LGrupa = 3, LPoz = 5, LWykonano = 6, LSaldo = 8, LBudzet = 9 };

} // namespace

class TestDemoBudget : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::demo::Demonstration> demonstration;
    std::unique_ptr<Walker> walker;
    QPointer<budget::TForm1> form;
    Expected expected = expectedOnTheDemonstration();

    QStringList walk(const QString& label, const std::function<void()>& command)
    {
        const bool ribbon = form->ribbonTabsVisible();
        Shown shown = walker->run(command);
        if (!form)
            return {label + QStringLiteral(": the main window closed")};
        if (form->ribbonTabsVisible() != ribbon)
            shown.changes << (ribbon ? QStringLiteral("the ribbon's tabs hidden") : QStringLiteral("the ribbon's tabs shown"));
        // A command that shows one of the window's pages: it lists the demonstration's rows.
        if (form->PC1()->currentIndex() != 0) {
            walker->lookAtPage(shown, form->PC1()->currentWidget());
            form->PC1()->setCurrentIndex(0);
        }
        return test::demo::report(label, shown, expected);
    }

    // The plan's figures as the desktop and the ribbon show them.
    QStringList planFigures() const
    {
        QStringList out;
        for (const char* name :
             {"et_caly_budzet", "et_wykonano_budzet", "et_caly_budzet2", "et_wykonano_budzet2"}) {
            auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
            out << QString::fromLatin1(name) + QStringLiteral(": ") +
                       (label ? label->text() : QStringLiteral("(no label)"));
        }
        return out;
    }

    // The year chosen in the ribbon's list as the clerk chooses it, and the budget list brought up
    // and refreshed for it (the list keeps its rows until it is refreshed); the boxes on the way.
    QTreeWidget* listOfYear(const QString& year, QStringList& faults)
    {
        QComboBox* years = form->cmb_rok();
        if (years->findText(year) < 0) {
            faults << QStringLiteral("the year list offers no ") + year;
            return nullptr;
        }
        const Shown shown = walker->run([&] {
            years->setCurrentIndex(years->findText(year));
            Walker::settle(300);
            form->action(QStringLiteral("Lista"))->trigger();
            Walker::settle(300);
            form->findChild<QPushButton*>(QStringLiteral("Odswiez"))->click();
        });
        for (const QString& m : shown.messages + shown.problems)
            faults << year + QStringLiteral(": ") + m;
        auto* list = form->findChild<QTreeWidget*>(QStringLiteral("Lista_budzety"));
        if (list && list->topLevelItemCount() == 0)
            faults << year + QStringLiteral(": the budget list shows no plan line");
        return list;
    }

    // A plan line's entries window opened from the budget list by a double click on its row, handed
    // to the driver; what it showed.
    Shown openLine(QTreeWidget* list, QTreeWidgetItem* line, const std::function<void(QDialog*)>& driver)
    {
        walker->drive(QStringLiteral("TF_Budzet_szcz"), [driver](QDialog* d) {
            QTRY_VERIFY_WITH_TIMEOUT(d->findChild<QTreeWidget*>(QStringLiteral("Lista"))->isVisible(), 5000);
            driver(d);
        });
        const Shown shown = walker->run([&] { doubleClick(list, line); });
        walker->drive(QStringLiteral("TF_Budzet_szcz"), {});
        return shown;
    }

    // An entry's row of the entries window double-clicked, the entry window it opens handed to the
    // driver; the list is loaded anew once the window closes.
    static void openEntry(QDialog* entries, const QString& id, Walker& walker,
                          const std::function<void(QDialog*)>& driver)
    {
        auto* list = entries->findChild<QTreeWidget*>(QStringLiteral("Lista"));
        QTreeWidgetItem* row = rowWithId(list, id);
        if (!row)
            return;
        walker.drive(QStringLiteral("TF_Nowy_Podbudzet"), driver);
        doubleClick(list, row);
        Walker::settle(500);
        walker.drive(QStringLiteral("TF_Nowy_Podbudzet"), {});
    }

    // The stored entry: what its window must show, by field, read from the row.
    struct StoredEntry
    {
        QString id, rok, pgrupa;
        QList<QPair<QString, QString>> fields; // field, stored value as the field shows it
        QList<QPair<QString, QDate>> dates;
    };
    static QList<StoredEntry> storedEntries()
    {
        QList<StoredEntry> out;
        const QList<QStringList> rows = rowsOf(
            QStringLiteral(
                "SELECT s.id, s.Rok_budzet, s.PGrupa, s.Nr_Ewidencji, s.Faktura, CAST(s.Netto AS CHAR), "
                "s.Vat, s.Ilosc, CAST(s.Wart_VAT AS CHAR), CAST(s.Brutto AS CHAR), CAST(s.Dotacja AS CHAR), "
                "s.JM, s.Czlonek, s.Przeznaczenie, s.Sprzedawca, s.Jednostka, s.Data_sprzedazy, "
                "s.Data_platnosci, s.Data_wystawienia, CAST(f.Kwota AS CHAR), "
                "(SELECT CAST(f.Kwota - COALESCE(SUM(o.Brutto), 0) AS CHAR) FROM Budzet_szcz o "
                "WHERE o.id_b = s.id_b AND o.id <> s.id) "
                "FROM Budzet_szcz s JOIN Budzet_Firmy f ON f.id = s.id_b WHERE s.Head_ID = ") +
            head + QStringLiteral(" ORDER BY s.Rok_budzet, s.Nr_Ewidencji"));
        const char* const names[] = {"nr_ewidencji", "Faktura_Nr",     "Netto",        "VAT", "Ilosc",
                                     "wart_VAT",     "brutto",         "Dotacja",      "JM",  "cmb_prac",
                                     "cmb_sprzet",   "cmb_sprzedawca", "cmb_jednostki"};
        for (const QStringList& r : rows) {
            StoredEntry e{r.at(0), r.at(1), r.at(2), {}, {}};
            for (int i = 0; i < int(std::size(names)); ++i)
                e.fields.append({QString::fromLatin1(names[i]), r.at(3 + i)});
            e.fields.append({QStringLiteral("rok_"), r.at(1)});
            e.fields.append({QStringLiteral("edt_budzet"), r.at(19)});
            e.fields.append({QStringLiteral("Max_budzet"), r.at(20)});
            e.dates = {{QStringLiteral("Data_sp"), storedDate(r.at(16))},
                       {QStringLiteral("Data_plat"), storedDate(r.at(17))},
                       {QStringLiteral("Data_wystawienia"), storedDate(r.at(18))}};
            out << e;
        }
        return out;
    }

    // What the entry window shows where it differs from the stored entry, field by field.
    static QStringList notAsStored(QDialog* window, const StoredEntry& e)
    {
        static const QSet<QString> amounts{QStringLiteral("Netto"),      QStringLiteral("wart_VAT"),
                                           QStringLiteral("brutto"),     QStringLiteral("Dotacja"),
                                           QStringLiteral("edt_budzet"), QStringLiteral("Max_budzet")};
        QStringList out;
        for (const auto& [name, stored] : e.fields) {
            QString shown;
            if (auto* edit = window->findChild<QLineEdit*>(name);
                edit && !qobject_cast<QComboBox*>(edit->parentWidget()))
                shown = edit->text();
            else if (auto* combo = window->findChild<QComboBox*>(name))
                shown = combo->currentText();
            else if (auto* spin = window->findChild<QSpinBox*>(name))
                shown = QString::number(spin->value());
            else
                shown = QStringLiteral("(no field)");
            if ((amounts.contains(name) ? plainAmount(shown) : shown) != stored)
                out << QStringLiteral("%1 shows \"%2\", stored \"%3\"").arg(name, shown, stored);
        }
        for (const auto& [name, stored] : e.dates) {
            auto* picker = window->findChild<QDateEdit*>(name);
            if (!picker || picker->date() != stored)
                out << QStringLiteral("%1 shows %2, stored %3")
                           .arg(name,
                                picker ? picker->date().toString(Qt::ISODate) : QStringLiteral("(no field)"),
                                stored.toString(Qt::ISODate));
        }
        auto* subgroup = window->findChild<QComboBox*>(QStringLiteral("cmb_PGrupa"));
        if (!subgroup || !subgroup->currentText().startsWith(e.pgrupa + QStringLiteral(" - ")))
            out << QStringLiteral("cmb_PGrupa shows \"%1\", stored %2")
                       .arg(subgroup ? subgroup->currentText() : QString(), e.pgrupa);
        return out;
    }

    // Every stored entry of the account as the columns hold it: what opening and closing leave alone.
    static QString allEntries()
    {
        QStringList out;
        for (const QStringList& r : rowsOf(QStringLiteral("SELECT * FROM Budzet_szcz WHERE Head_ID = ") +
                                           head + QStringLiteral(" ORDER BY id")))
            out << r.join(QLatin1Char('|'));
        return out.join(QLatin1Char('\n'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        // A Polish clerk's computer: its short date day first, its decimal comma.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        demonstration = std::make_unique<test::demo::Demonstration>();
        registerBudzet(); // as the module's main() registers its libraries
        ui::installInputRules(); // as the module's start installs them

        auto startMessages = std::make_unique<test::MessageRecorder>();
        // Ardeno_R starts the module with the account's HEAD_ID, the one the installation's key names.
        form = new budget::TForm1({QStringLiteral("1")});
        Form1 = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* year = form->findChild<QComboBox*>(QStringLiteral("cmb_rok"));
        QTRY_VERIFY_WITH_TIMEOUT(year->count() > 0 && form->Pasek()->isHidden(), 30000);
        Walker::settle(500);
        QVERIFY2(startMessages->isEmpty(), qPrintable(startMessages->texts().join(QLatin1Char('\n'))));
        startMessages.reset(); // before the walk's own recorder takes the seam
        walker = std::make_unique<Walker>(demonstration->shell);
        // Return on the budget list shows the line's details, on a plan line's list of entries it
        // edits the chosen entry.
        walker->workEveryField({QStringLiteral("TForm1/Lista_budzety"), QStringLiteral("TF_Budzet_szcz/Lista")});
    }

    void cleanupTestCase()
    {
        walker.reset();
        delete form.data();
    }

    void desktopShowsTheWorkingYearsBudget()
    {
        QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("cmb_rok"))->currentText(),
                 QString::number(QDate::currentDate().year()));
        QCOMPARE(form->nazwa()->text(), QStringLiteral("Urząd Gminy Jaśminowo"));
        // 223 100,00 planned; 77 249,23 spent, whatever the locale's separators.
        const QString plan = form->findChild<QLabel*>(QStringLiteral("et_caly_budzet"))->text();
        const QString spent = form->findChild<QLabel*>(QStringLiteral("et_wykonano_budzet"))->text();
        QVERIFY2(digits(plan).startsWith(QStringLiteral("22310000")), qPrintable(plan));
        QVERIFY2(digits(spent).startsWith(QStringLiteral("7724923")), qPrintable(spent));
        Walker::saveShot(form, "VORN_DEMO_BUDGET_SHOT");
    }

    void ribbonCommands()
    {
        QStringList faults;
        QSet<QAction*> walked;
        for (QToolButton* b : form->findChild<QWidget*>(QStringLiteral("Ribbon1"))->findChildren<QToolButton*>()) {
            QAction* a = b->defaultAction();
            if (!a || walked.contains(a) || !a->isVisible() || !a->isEnabled())
                continue;
            walked.insert(a);
            faults << walk(QStringLiteral("ribbon ") + a->objectName(), [a] { a->trigger(); });
        }
        QVERIFY2(walked.size() > 8, "the ribbon offered too few commands");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void menuCommands()
    {
        QStringList faults;
        for (QAction* top : form->menuBar()->actions()) {
            if (!top->menu() || !top->isEnabled())
                continue;
            for (QAction* a : top->menu()->actions()) {
                if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
                    continue;
                faults << walk(QStringLiteral("menu ") + a->objectName(), [a] { a->trigger(); });
            }
        }
        // The ribbon's own toggle is a command like the others; it is left as the walk found it.
        if (QAction* ribbon = form->findChild<QAction*>(QStringLiteral("Ukryj_wstege")); ribbon && !form->ribbonTabsVisible())
            ribbon->trigger();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void treeOptions()
    {
        QStringList faults;
        QTreeWidget* tree = form->Drzewo();
        tree->expandAll();
        QList<QTreeWidgetItem*> leaves;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() == 0)
                leaves << *it;
        QVERIFY(leaves.size() > 8);
        for (QTreeWidgetItem* item : leaves) {
            const QString text = item->text(0);
            faults << walk(QStringLiteral("tree ") + text, [tree, item] {
                tree->expandAll();
                tree->scrollToItem(item);
                tree->setCurrentItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            });
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every entry of the account, of every year it holds, opened as the clerk opens it: the year
    // chosen, the budget list refreshed, the plan line's row double-clicked and in its entries
    // window the entry's row; the window shows the entry as stored and raises no box. Opening and
    // closing them leaves every row as it was.
    void everyEntryOpensAsStored()
    {
        const QString before = allEntries();
        const QList<StoredEntry> stored = storedEntries();
        QVERIFY(stored.size() >= 10);
        QStringList years;
        for (const StoredEntry& e : stored)
            if (!years.contains(e.rok))
                years << e.rok;
        const QString working = form->cmb_rok()->currentText();

        QStringList faults;
        QStringList opened;
        for (const QString& year : years) {
            QTreeWidget* list = listOfYear(year, faults);
            if (!list)
                continue;
            QList<QTreeWidgetItem*> lines;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(LPoz) != QLatin1String("0"))
                    lines << list->topLevelItem(i);
            for (QTreeWidgetItem* line : lines) {
                const QString label = year + QLatin1Char(' ') + line->text(LGrupa);
                QList<StoredEntry> ofLine;
                for (const StoredEntry& e : stored)
                    if (e.rok == year && e.pgrupa == line->text(LGrupa))
                        ofLine << e;
                const Shown shown = openLine(list, line, [&](QDialog* entries) {
                    const int listed =
                        entries->findChild<QTreeWidget*>(QStringLiteral("Lista"))->topLevelItemCount();
                    if (listed != ofLine.size())
                        faults << label + QStringLiteral(": the entries window lists %1 entries, stored %2")
                                              .arg(listed)
                                              .arg(ofLine.size());
                    for (const StoredEntry& e : ofLine) {
                        bool open = false;
                        openEntry(entries, e.id, *walker, [&](QDialog* window) {
                            open = true;
                            for (const QString& d : notAsStored(window, e))
                                faults << label + QStringLiteral(" entry ") + e.id + QStringLiteral(": ") + d;
                        });
                        if (!open)
                            faults << label + QStringLiteral(" entry ") + e.id +
                                          QStringLiteral(": its window did not open");
                        else
                            opened << e.id;
                    }
                });
                if (!shown.windows.contains(QStringLiteral("TF_Budzet_szcz")))
                    faults << label + QStringLiteral(": the entries window did not open");
                for (const QString& m : shown.messages + shown.problems)
                    faults << label + QStringLiteral(": ") + m;
            }
        }
        QStringList all;
        for (const StoredEntry& e : stored)
            all << e.id;
        listOfYear(working, faults);
        form->PulpitClick();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        opened.sort();
        all.sort();
        QCOMPARE(opened, all);
        QCOMPARE(allEntries(), before);
    }

    // One entry opened as the clerk opens it, changed and changed back, and saved: its row holds what
    // it held, column by column, and the plan's figures stand as they stood.
    void anEntrySavedUnchangedKeepsItsRow()
    {
        // The fuel of the spring: a member, a quantity, and a VAT that rounds to the grosz.
        const QList<QStringList> found = rowsOf(
            QStringLiteral("SELECT id, Rok_budzet, PGrupa FROM Budzet_szcz WHERE Head_ID = ") + head +
            QStringLiteral(" AND Czlonek <> '' AND Ilosc > 1 AND Vat = '23' ORDER BY Nr_Ewidencji LIMIT 1"));
        QCOMPARE(found.size(), 1);
        const QString id = found.first().at(0), year = found.first().at(1), pgrupa = found.first().at(2);
        const QString statement = QStringLiteral("SELECT * FROM Budzet_szcz WHERE id = :id");
        const QString before = test::demo::rowImage(statement, {{QStringLiteral(":id"), id}});
        form->PulpitClick();
        Walker::settle(300);
        const QStringList figures = planFigures();

        QStringList faults;
        QTreeWidget* list = listOfYear(year, faults);
        QVERIFY2(list, qPrintable(faults.join(QLatin1Char('\n'))));
        QTreeWidgetItem* line = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(LGrupa) == pgrupa)
                line = list->topLevelItem(i);
        QVERIFY(line);
        const QStringList lineBefore{line->text(LPoz), line->text(LWykonano), line->text(LSaldo),
                                     line->text(LBudzet)};
        bool saved = false;
        QStringList boxes;
        const Shown shown = openLine(list, line, [&](QDialog* entries) {
            openEntry(entries, id, *walker, [&](QDialog* window) {
                changeAndTakeBack(window->findChild<QLineEdit*>(QStringLiteral("Faktura_Nr")));
                window->findChild<QPushButton*>(QStringLiteral("Zapisz"))->click();
                Walker::settle(300);
                saved = !window->isVisible() && window->result() == QDialog::Accepted;
                boxes = walker->shownSoFar().messages;
            });
        });
        QVERIFY2(shown.messages.isEmpty() && shown.problems.isEmpty(),
                 qPrintable((shown.messages + shown.problems).join(QLatin1Char('\n'))));
        QVERIFY2(saved, qPrintable(boxes.join(QLatin1Char('\n'))));
        QCOMPARE(test::demo::rowImage(statement, {{QStringLiteral(":id"), id}}), before);

        listOfYear(year, faults);
        line = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(LGrupa) == pgrupa)
                line = list->topLevelItem(i);
        QVERIFY(line);
        QCOMPARE(
            (QStringList{line->text(LPoz), line->text(LWykonano), line->text(LSaldo), line->text(LBudzet)}),
            lineBefore);
        form->PulpitClick();
        Walker::settle(300);
        QCOMPARE(planFigures(), figures);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // "Edytuj budżet" from the ribbon: the wizard shows every plan line of the working year with its
    // amount as stored, and saved unchanged (an amount changed and changed back) it leaves every plan
    // line and the subgroup dictionary as they were, and the desktop's figures too.
    void thePlanSavedUnchangedKeepsItsLines()
    {
        const QString year = form->cmb_rok()->currentText();
        const auto planRows = [&] {
            QStringList out;
            for (const QStringList& r : rowsOf(QStringLiteral("SELECT * FROM Budzet_Firmy WHERE Head_ID = ") +
                                               head + QStringLiteral(" ORDER BY id")))
                out << r.join(QLatin1Char('|'));
            for (const QStringList& r : rowsOf(QStringLiteral("SELECT * FROM Budzet_PGrupy ORDER BY id")))
                out << r.join(QLatin1Char('|'));
            return out;
        };
        const QStringList before = planRows();
        QMap<QString, QString> amounts; // subgroup code -> stored plan amount
        for (const QStringList& r :
             rowsOf(QStringLiteral("SELECT PGrupa, CAST(Kwota AS CHAR) FROM Budzet_Firmy WHERE Head_ID = ") +
                    head + QStringLiteral(" AND Rok_budzet = ") + year))
            amounts.insert(r.at(0), r.at(1));
        QVERIFY(amounts.size() >= 8);
        form->PulpitClick();
        Walker::settle(300);
        const QStringList figures = planFigures();

        QMap<QString, QString> shownAmounts;
        bool saved = false;
        walker->drive(QStringLiteral("TF_Nowy_budzet"), [&](QDialog* wizard) {
            auto* pages = wizard->findChild<QStackedWidget*>(QStringLiteral("PC"));
            QTRY_COMPARE_WITH_TIMEOUT(pages->currentIndex(), 1, 5000);
            QTableWidgetItem* first = nullptr;
            for (const char* name : {"Lista_G1", "Lista_G2", "Lista_G3"}) {
                auto* table = wizard->findChild<QTableWidget*>(QString::fromLatin1(name));
                for (int r = 0; r < table->rowCount(); ++r) {
                    const QString key = table->item(r, 0)->text();
                    shownAmounts.insert(key.left(key.indexOf(QStringLiteral(" - "))),
                                        plainAmount(table->item(r, 1)->text()));
                    if (!first)
                        first = table->item(r, 1);
                }
            }
            QVERIFY(first);
            const QString read = first->text();
            first->setText(read + QStringLiteral("1"));
            first->setText(read);
            wizard->findChild<QPushButton*>(QStringLiteral("Dalej"))->click();
            wizard->findChild<QPushButton*>(QStringLiteral("Zapisz"))->click();
            Walker::settle(300);
            saved = !wizard->isVisible() && wizard->result() == QDialog::Accepted;
        });
        const Shown shown = walker->run([&] { form->action(QStringLiteral("Edytuj"))->trigger(); });
        walker->drive(QStringLiteral("TF_Nowy_budzet"), {});
        QVERIFY2(shown.messages.isEmpty() && shown.problems.isEmpty(),
                 qPrintable((shown.messages + shown.problems).join(QLatin1Char('\n'))));
        QVERIFY(saved);
        // Stored with two decimals, shown without the zeros after the separator.
        for (auto it = amounts.begin(); it != amounts.end(); ++it) {
            QString plain = *it;
            while (plain.contains(QLatin1Char('.')) &&
                   (plain.endsWith(QLatin1Char('0')) || plain.endsWith(QLatin1Char('.'))))
                plain.chop(1);
            *it = plain;
        }
        QCOMPARE(shownAmounts, amounts);
        QCOMPARE(planRows(), before);
        form->PulpitClick();
        Walker::settle(300);
        QCOMPARE(planFigures(), figures);
    }

    // The plan line of a subgroup on the working year's budget list, selected by a click.
    QTreeWidgetItem* lineOf(QTreeWidget* list, const QString& pgrupa)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(LGrupa) == pgrupa) {
                QTreeWidgetItem* line = list->topLevelItem(i);
                list->scrollToItem(line);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, test::demo::rowText(list, line));
                return line;
            }
        return nullptr;
    }

    // "Lista budżetowa", line 4280, "Nowa": every list of the new entry is opened by a click on its
    // arrow and closed, and the module lives on; a unit clicked in its list is shown and stored.
    void aNewEntrysListsOpenAndTheUnitClickedIsStored()
    {
        QStringList faults;
        const QString year = form->cmb_rok()->currentText();
        QTreeWidget* list = listOfYear(year, faults);
        QVERIFY2(list, qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(lineOf(list, QStringLiteral("4280")));
        const int before = rowsOf(QStringLiteral("SELECT id FROM Budzet_szcz")).size();
        QStringList opened;
        QString unit, shownUnit, shownMember;
        bool saved = false;
        walker->drive(QStringLiteral("TF_Nowy_Podbudzet"), [&](QDialog* window) {
            QVERIFY(QTest::qWaitForWindowActive(window));
            for (QComboBox* c : window->findChildren<QComboBox*>()) {
                if (!c->isVisible())
                    continue;
                test::openAndClose(c);
                opened << c->objectName();
            }
            auto* units = window->findChild<QComboBox*>(QStringLiteral("cmb_jednostki"));
            auto* members = window->findChild<QComboBox*>(QStringLiteral("cmb_prac"));
            QVERIFY(units->count() > 0);
            unit = units->itemText(0);
            test::clickItem(units, unit);
            shownUnit = units->currentText();
            shownMember = members->currentText();
            QVERIFY2(members->count() > 0, "the unit's members are offered");
            auto* subgroups = window->findChild<QComboBox*>(QStringLiteral("cmb_PGrupa"));
            for (int i = 0; i < subgroups->count(); ++i)
                if (subgroups->itemText(i).startsWith(QStringLiteral("4280 - ")))
                    test::clickItem(subgroups, subgroups->itemText(i));
            test::typeText(window->findChild<QLineEdit*>(QStringLiteral("Faktura_Nr")), QStringLiteral("BL/7"));
            test::typeText(window->findChild<QLineEdit*>(QStringLiteral("Netto")), QStringLiteral("10"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Zapisz")), Qt::LeftButton);
            Walker::settle(300);
            saved = !window->isVisible() && window->result() == QDialog::Accepted;
        });
        const Shown shown = walker->run([&] {
            QTest::mouseClick(form->PC1()->currentWidget()->findChild<QPushButton*>(QStringLiteral("Nowa")),
                              Qt::LeftButton);
        });
        walker->drive(QStringLiteral("TF_Nowy_Podbudzet"), {});
        QVERIFY2(form, "the module ended");
        QVERIFY2(shown.windows.contains(QStringLiteral("TF_Nowy_Podbudzet")), "the entry window did not open");
        QCOMPARE(opened, (QStringList{"cmb_grupa", "cmb_PGrupa", "cmb_jednostki", "cmb_prac", "cmb_sprzet",
                                      "cmb_sprzedawca"}));
        QVERIFY2(shown.messages.isEmpty() && shown.problems.isEmpty(),
                 qPrintable((shown.messages + shown.problems).join(QLatin1Char('\n'))));
        QCOMPARE(shownUnit, unit);
        QCOMPARE(shownMember, QString());
        QVERIFY(saved);
        QCOMPARE(rowsOf(QStringLiteral("SELECT id FROM Budzet_szcz")).size(), before + 1);
        QCOMPARE(rowsOf(QStringLiteral("SELECT Jednostka, Czlonek, PGrupa, CAST(Netto AS CHAR) FROM Budzet_szcz "
                                       "WHERE Faktura = 'BL/7'")),
                 (QList<QStringList>{{unit, QString(), QStringLiteral("4280"), QStringLiteral("10.00")}}));
        QSqlQuery(test::ScratchDatabase::instance().admin())
            .exec(QStringLiteral("DELETE FROM Budzet_szcz WHERE Faktura = 'BL/7'"));
        form->PulpitClick();
    }

    // The entry M/12 of member "Nowicka Katarzyna", "Edytuj": Tab through every field and Shift+Tab
    // back, typing nothing, "Zapisz": the row exactly as it was, its member kept.
    void anEntryPassedThroughWithTabKeepsItsRow()
    {
        const QList<QStringList> found =
            rowsOf(QStringLiteral("SELECT id, Rok_budzet, Czlonek FROM Budzet_szcz WHERE Faktura = 'M/12'"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().at(2), QStringLiteral("Nowicka Katarzyna"));
        const QString id = found.first().at(0);
        const QString statement = QStringLiteral("SELECT * FROM Budzet_szcz WHERE id = :id");
        const QString before = test::demo::rowImage(statement, {{QStringLiteral(":id"), id}});
        QStringList faults;
        QTreeWidget* list = listOfYear(found.first().at(1), faults);
        QVERIFY2(list, qPrintable(faults.join(QLatin1Char('\n'))));
        QTreeWidgetItem* line = lineOf(list, QStringLiteral("4280"));
        QVERIFY(line);
        QStringList passed;
        QString member;
        bool closed = false;
        const Shown shown = openLine(list, line, [&](QDialog* entries) {
            auto* rows = entries->findChild<QTreeWidget*>(QStringLiteral("Lista"));
            QTreeWidgetItem* row = rowWithId(rows, id);
            QVERIFY(row);
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(row).center());
            walker->drive(QStringLiteral("TF_Nowy_Podbudzet"), [&](QDialog* window) {
                QVERIFY(QTest::qWaitForWindowActive(window));
                QWidget* first = QApplication::focusWidget();
                QVERIFY(first);
                for (int i = 0; i < 60; ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    passed << QApplication::focusWidget()->objectName();
                    if (QApplication::focusWidget() == first)
                        break;
                }
                for (int i = 0; i < passed.size(); ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                QCOMPARE(QApplication::focusWidget(), first);
                member = window->findChild<QComboBox*>(QStringLiteral("cmb_prac"))->currentText();
                QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Zapisz")), Qt::LeftButton);
                Walker::settle(300);
                closed = !window->isVisible();
            });
            QTest::mouseClick(entries->findChild<QToolButton*>(QStringLiteral("Edytuj")), Qt::LeftButton);
            Walker::settle(500);
            walker->drive(QStringLiteral("TF_Nowy_Podbudzet"), {});
        });
        QVERIFY2(shown.messages.isEmpty() && shown.problems.isEmpty(),
                 qPrintable((shown.messages + shown.problems).join(QLatin1Char('\n'))));
        for (const char* name : {"cmb_jednostki", "cmb_prac", "cmb_sprzet", "cmb_sprzedawca", "Netto", "Ilosc"})
            QVERIFY2(passed.contains(QString::fromLatin1(name)), qPrintable(passed.join(QLatin1Char(' '))));
        QCOMPARE(member, QStringLiteral("Nowicka Katarzyna"));
        QVERIFY(closed);
        QCOMPARE(test::demo::rowImage(statement, {{QStringLiteral(":id"), id}}), before);
        form->PulpitClick();
    }
};

QTEST_MAIN(TestDemoBudget)
#include "tst_demo_budget.moc"
