// The budget module's main window over the scratch database: the command line and the installation's
// key, a local file that cannot be read, the start loader for one of two accounts, the start page's
// chart, the dictionary page, the keys, the tree, the emptying of tmp_obj, the help and the indexes of
// the start's statements.
#include "budget/core/A_Pocz.h"
#include "budget/core/A_Slowniki.h"
#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/core/registry.h"
#include "fixture.h"
#include "platform/base/appdir.h"
#include "platform/shell/printer.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/loads.h"
#include "tests/support/pdf.h"

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TForm1;

namespace {

// Two tests compare this with the loading label of the start page. The comparison is of the whole
// text, so changing one letter in the window makes the locked rows fail, while the rows that
// expect no lock would still pass.
const QString lockedText =
    QStringLiteral("Muduł Ardeno Budżet nie może być uruchomiony poza środowiskiem Ardeno Werdan!");

// The texts come in index order, so comparing the result checks the order of the entries as well
// as their content. An empty combo gives an empty list.
QStringList items(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Searches column 0 at every depth for a caption equal to the given one, not merely containing it,
// and returns the first match. Without a match value(0) gives a null pointer, so a caller that
// goes straight on to text() relies on the caption being in the tree.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& caption)
{
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// Press and release go to the widget given, so a test picks where a key arrives without moving the
// focus first.
void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(w, Qt::Key(k), m);
}

} // namespace

// Each test builds its own BudgetFixture, sets files, keys, rows and expected dialogs on it, and
// then calls start() for the window. That order matters, because what is checked after start()
// depends on what was in place before it. A function ending in _data supplies the rows for the
// test of the same name. The registry and the default printer are shared by the whole process, so
// a test that changes them has to leave them as they were.
class TstBudgetStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The expected texts have decimal commas, as in 250,00. Setting the default locale once,
        // before any window exists, keeps code that formats with it independent of the machine's
        // settings.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        budget::registry().clear();
    }
    // Runs after each test and after each data row. The handlers that tests put into the registry
    // hold references to local variables of the test function, so they must be gone before
    // anything could call them again.
    void cleanup() { budget::registry().clear(); }

    // The columns describe three outcomes. A locked row expects the locked window and no message;
    // a row with a message expects an open ribbon but no database; a row with neither expects a
    // loaded account. An invalid QVariant stands for an installation without a key.
    void theCommandLineAndTheInstallationsKey_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QVariant>("installationKey");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("message");
        QTest::newRow("no argument") << QStringList{} << QVariant(headId) << true << QString();
        QTest::newRow("empty quotes") << QStringList{""} << QVariant(headId) << true << QString();
        // Blanks are not treated like empty quotes: they get past the lock and then end in a
        // message about the missing account, still without a connection.
        QTest::newRow("blanks") << QStringList{"   "} << QVariant(headId) << false
                                << QStringLiteral("Brak identyfikatora Gminy...");
        QTest::newRow("another account")
            << QStringList{QString::number(otherHead)} << QVariant(headId) << true << QString();
        QTest::newRow("no key installed")
            << QStringList{QString::number(headId)} << QVariant() << true << QString();
        QTest::newRow("the key's account")
            << QStringList{QString::number(headId)} << QVariant(headId) << false << QString();
    }
    void theCommandLineAndTheInstallationsKey()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QVariant, installationKey);
        QFETCH(bool, locked);
        QFETCH(QString, message);
        BudgetFixture fx;
        // The key has to be written before start(), since the lock is already judged by the time
        // start() returns.
        fx.setKey(installationKey);
        TForm1* w = fx.start(arguments);
        // Derived from the two columns so that they cannot contradict each other. For "blanks",
        // locked is false but the message is not empty, so served is false: the ribbon is enabled,
        // yet there is no connection, no name and no year. For "the key's account" it is true, and
        // the combo holds 2 years.
        const bool served = !locked && message.isEmpty();
        // Compares two booleans, so the row fails both when the lock text is missing and when it
        // appears in a window that should be open.
        QCOMPARE(w->A_Pocz()->et_ladowanie()->text() == lockedText, locked);
        QCOMPARE(w->Ribbon1()->isEnabled(), !locked);
        QCOMPARE(w->kategoriaRozwinieta(QStringLiteral("opcje")), !locked);
        QCOMPARE(w->kategoriaRozwinieta(QStringLiteral("gmina")), !locked);
        QCOMPARE(fx.connected(), served);
        QCOMPARE(w->nazwa()->text(), served ? QStringLiteral("Gmina Zielona Łąka") : QString());
        QCOMPARE(w->cmb_rok()->count(), served ? 2 : 0);
        if (message.isEmpty()) {
            QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'\n')));
        } else {
            QCOMPARE(fx.messages.messages().size(), 1);
            QCOMPARE(fx.messages.last().text, message);
        }
        if (locked) {
            // The window's keys keep their meaning: F5 draws an empty chart, still without the database.
            key(w->PC1(), Qt::Key_F5);
            // There are two blanks between "na" and "rok" because the year is put between them and
            // none is chosen. With 2018 chosen the same title reads "Budżet na 2018 rok".
            QCOMPARE(w->A_Pocz()->chartTitle(), QStringLiteral("Budżet na  rok"));
            QVERIFY(!fx.connected());
            QVERIFY(!w->A_Pocz()->Panel_podsumowanie()->isVisibleTo(w));
        }
    }

    // A local file SQLite cannot read holds no key the module could trust: the locked window, in the
    // module's own words, and the file left as it was.
    void aLocalFileThatCannotBeRead_data()
    {
        // The value picks the kind of damage and also ends the name of the saved screenshot, so
        // the two rows do not overwrite each other's picture.
        QTest::addColumn<QString>("trouble");
        QTest::newRow("a text file named VORN.db") << QStringLiteral("text");
        QTest::newRow("a file cut short") << QStringLiteral("cut");
    }
    void aLocalFileThatCannotBeRead()
    {
        QFETCH(QString, trouble);
        BudgetFixture fx;
        const QString own = fx.folder.localFile();
        // The damage is done after the fixture has set up its folder and before start(), so the
        // window meets the broken file on its first read.
        if (trouble == QLatin1String("text")) {
            fx.folder.writeFile(QStringLiteral("VORN.db"), "To nie jest baza danych, tylko zwykły tekst.\n");
        } else {
            // Half of the file, as a copy broken off on the way; the key was written into it whole.
            QFile file(own);
            // The first half stays in place, so this file still begins like a database, unlike the
            // text row, which fails from its first bytes.
            QVERIFY(file.resize(QFileInfo(own).size() / 2));
        }
        // Opens the file anew on each call, so the second call sees what is on disk then and not a
        // remembered copy.
        const auto bytes = [&own] {
            QFile f(own);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // Read before the window starts, so the comparison near the end covers the start itself
        // and everything the checks in between make the window do.
        const QByteArray before = bytes();
        TForm1* w = fx.start();
        QVERIFY(w);
        QVERIFY(!w->logowanie);
        QCOMPARE(w->A_Pocz()->et_ladowanie()->text(), lockedText);
        QVERIFY(w->A_Pocz()->et_ladowanie()->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(!w->Ribbon1()->isEnabled());
        QVERIFY(!w->kategoriaRozwinieta(QStringLiteral("opcje")));
        QVERIFY(!w->kategoriaRozwinieta(QStringLiteral("gmina")));
        QVERIFY(!fx.connected());
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'\n')));
        // Nothing in sight speaks the driver's language.
        static const QRegularExpression driver(
            QStringLiteral("\\b(database|malformed|driver|unable|error|sqlite|file|disk|image|not)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // Gathers the window's title and the labels and edits at any depth, hidden ones included.
        // Message boxes need no place in the list, since the check above has already found none.
        QStringList shown{w->windowTitle()};
        for (const QLabel* l : w->findChildren<QLabel*>())
            shown << l->text();
        for (const QLineEdit* e : w->findChildren<QLineEdit*>())
            shown << e->text();
        for (const QString& text : shown)
            QVERIFY2(!driver.match(text).hasMatch(), qPrintable(text));
        QCOMPARE(bytes(), before);
        test::saveGrab(w, QStringLiteral("budzet_start_") + trouble);
    }

    // Covers three loads of the same data: the one at the start, the one on returning from a modal
    // window, and one started by calling the timer's handler directly. The lists must come out the
    // same except for what was added in between.
    void theStartLoadsOneAccountsData()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        budget::BudgetContext& ctx = w->context();
        QCOMPARE(w->nazwa()->text(), QStringLiteral("Gmina Zielona Łąka"));
        // The years are in ascending order, and the last one becomes the current year without
        // anyone choosing it.
        QCOMPARE(items(w->cmb_rok()), (QStringList{"2017", "2018"}));
        QCOMPARE(w->cmb_rok()->currentText(), QStringLiteral("2018"));
        QCOMPARE(ctx.rok(), QStringLiteral("2018"));
        QCOMPARE(w->A_Pocz()->chartTitle(), QStringLiteral("Budżet na 2018 rok"));
        // An entry is the unit's identifier, an asterisk and its name. The expected order follows
        // the names, Górki before Zielona Łąka, which puts unitB ahead of unitA.
        const QStringList units{unitB + QStringLiteral("*OSP Górki"),
                                unitA + QStringLiteral("*OSP Zielona Łąka")};
        const QStringList purposes{"Paliwo", "Umundurowanie"};
        const QStringList vendors{"Hurtownia Strażak", "Orlen S.A."};
        QCOMPARE(ctx.Lista_jednostki(), units);
        QCOMPARE(ctx.Lista_przeznaczenie(), purposes);
        QCOMPARE(ctx.Lista_sprzedawcy(), vendors);
        QCOMPARE(ctx.Lista_Grupy().size(), 4);
        QCOMPARE(ctx.Lista_Grupy().first(), QStringLiteral("3 - Świadczenia na rzecz osób fizycznych"));

        // The user's year stays after a modal window of the module.
        w->cmb_rok()->setCurrentText(QStringLiteral("2017"));
        QCOMPARE(w->A_Pocz()->chartTitle(), QStringLiteral("Budżet na 2017 rok"));
        // The expectation must be registered before the action is triggered, because the dialog is
        // modal and has to be answered while it is open. The year was set to 2017 beforehand: a
        // reload that went back to the newest year would show up as 2018 afterwards.
        fx.modals.expect(QStringLiteral("TF_About"), [](QDialog* d) {
            if (const QString shots = qEnvironmentVariable("VORN_SCREENSHOTS"); !shots.isEmpty())
                d->grab().save(shots + QStringLiteral("/budzet_about.png"));
            d->accept();
        });
        w->action(QStringLiteral("O_programie"))->trigger();
        QTRY_VERIFY(fx.modals.allUsed());
        QVERIFY(test::waitForLoad(w)); // what the return to the window loads
        QCOMPARE(w->cmb_rok()->currentText(), QStringLiteral("2017"));
        QCOMPARE(w->A_Pocz()->chartTitle(), QStringLiteral("Budżet na 2017 rok"));

        // A second load leaves each value once; a purpose added meanwhile joins.
        entry(10, 2, headId, 2018, 4, 4210, QStringLiteral("1.00"), QStringLiteral("Opony"),
              QStringLiteral("Orlen S.A."));
        w->Timer1Timer();
        QCOMPARE(ctx.Lista_jednostki(), units);
        // The new entry brings an unknown purpose and a known vendor. "Opony" comes last although
        // it sorts before "Paliwo", so a reload appends the missing value and keeps the order
        // already there, and the vendors do not change.
        QCOMPARE(ctx.Lista_przeznaczenie(), (QStringList{"Paliwo", "Umundurowanie", "Opony"}));
        QCOMPARE(ctx.Lista_sprzedawcy(), vendors);
        QCOMPARE(ctx.Lista_Grupy().size(), 4);
        QCOMPARE(items(w->cmb_rok()), (QStringList{"2017", "2018"}));
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.texts().join(u'\n')));
    }

    // Walks one window through a year with plans and entries, a year without entries and a year
    // whose plan is 0, then starts a second window on an empty budget.
    void theStartPageShowsTheYearsFigures()
    {
        BudgetFixture fx;
        // The year 2020 comes from these two rows, a plan of 0 with 50.00 spent against it, and
        // they must exist before the window reads its years. Being the newest year, it would be
        // current at the start, so 2018 is chosen by hand below.
        planLine(20, headId, 2020, 4, 4210, QStringLiteral("0.00"));
        entry(20, 20, headId, 2020, 4, 4210, QStringLiteral("50.00"));
        TForm1* w = fx.start();
        budget::TA_Pocz* page = w->A_Pocz();
        // 600 + 400 planned, 150 + 100 spent in 2018; the other account's figures never count.
        w->cmb_rok()->setCurrentText(QStringLiteral("2018"));
        // 600 + 400 = 1000 is the whole and 150 + 100 = 250 is spent, so the share is 250 / 1000 =
        // 25,00%. The bar writes the whole as 100%, while the labels write 100,00%; both spellings
        // are compared as they stand.
        QCOMPARE(page->barLabels(),
                 (QStringList{"Całość - (1 000,00) - 100%", "Wykonano - (250,00) - 25,00%"}));
        QCOMPARE(page->barValues(), (QList<double>{1000.0, 250.0}));
        QCOMPARE(page->et_caly_budzet()->text(), QStringLiteral("1 000,00 (100,00%)"));
        QCOMPARE(page->et_wykonano_budzet()->text(), QStringLiteral("250,00 (25,00%)"));
        // The ribbon repeats the page's two figures with a word in front, so a change of year has
        // to reach both places.
        QCOMPARE(w->et_caly_budzet2()->text(), QStringLiteral("Budżet: 1 000,00 (100,00%)"));
        QCOMPARE(w->et_wykonano_budzet2()->text(), QStringLiteral("Wykonano: 250,00 (25,00%)"));
        QVERIFY(page->Chart1()->isVisibleTo(w));
        // No entries.
        w->cmb_rok()->setCurrentText(QStringLiteral("2017"));
        // 0 of 500 is a share of 0,00%, and the bar for the spent amount keeps its label although
        // it has no height.
        QCOMPARE(page->barLabels(), (QStringList{"Całość - (500,00) - 100%", "Wykonano - (0,00) - 0,00%"}));
        // A plan of 0.
        w->cmb_rok()->setCurrentText(QStringLiteral("2020"));
        // 50 divided by a plan of 0 has no result, so the share is shown as 0,00 while the amount
        // spent stays visible.
        QCOMPARE(page->et_wykonano_budzet()->text(), QStringLiteral("50,00 (0,00%)"));
        // The chart as the user sees it.
        const QImage picture = page->Chart1()->grab().toImage();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() >= 300);

        // An account without plans: no year, empty bars, and the edit refused.
        clearBudget();
        // From here on the checks go through w, because page still points into the window started
        // earlier.
        w = fx.start();
        QCOMPARE(w->cmb_rok()->count(), 0);
        QCOMPARE(w->A_Pocz()->chartTitle(), QStringLiteral("Budżet na  rok"));
        // With nothing planned the whole is labelled 0,00% and not 100%, unlike the years above
        // that had a plan.
        QCOMPARE(w->A_Pocz()->barLabels(),
                 (QStringList{"Całość - (0,00) - 0,00%", "Wykonano - (0,00) - 0,00%"}));
        QCOMPARE(w->A_Pocz()->barValues(), (QList<double>{0.0, 0.0}));
        w->action(QStringLiteral("Edytuj"))->trigger();
        QCOMPARE(fx.messages.last().title, QStringLiteral("Brak budżetu..."));
        QCOMPARE(fx.messages.last().text, QStringLiteral("Brak aktywnego budżetu na dany rok"));
    }

    // The year's figures, small, as large as the columns hold, and sums of them beyond: the ribbon's
    // Navigator and the start page's summary show each whole, at the window's size and at its smallest,
    // and the Navigator's place its longest text.
    void theYearsFiguresShowWhole_data()
    {
        // Plans and entries are lists of decimal texts with one row written for each element, so a
        // sum may grow beyond what a single amount holds. The last two columns are the ribbon's
        // labels in full.
        QTest::addColumn<QStringList>("plans");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("budzet");
        QTest::addColumn<QString>("wykonano");
        QTest::newRow("small figures") << QStringList{"1.00"} << QStringList{"0.50"}
                                       << QStringLiteral("Budżet: 1,00 (100,00%)")
                                       << QStringLiteral("Wykonano: 0,50 (50,00%)");
        // In the expected text only the last two groups of three digits are set apart, so twelve
        // digits read 999999 999 999.
        QTest::newRow("the largest amounts")
            << QStringList{"999999999999.99"} << QStringList{"999999999999.99"}
            << QStringLiteral("Budżet: 999999 999 999,99 (100,00%)")
            << QStringLiteral("Wykonano: 999999 999 999,99 (100,00%)");
        // The plans add up to 2 x 999999999999.99 = 1999999999999.98, and the extra 0.01 brings
        // the entries to 1999999999999.99. The share is then a trace above one hundred and still
        // rounds to 100,00%.
        QTest::newRow("sums beyond them")
            << QStringList{"999999999999.99", "999999999999.99"}
            << QStringList{"999999999999.99", "999999999999.99", "0.01"}
            << QStringLiteral("Budżet: 1999999 999 999,98 (100,00%)")
            << QStringLiteral("Wykonano: 1999999 999 999,99 (100,00%)");
    }
    void theYearsFiguresShowWhole()
    {
        QFETCH(QStringList, plans);
        QFETCH(QStringList, entries);
        QFETCH(QString, budzet);
        QFETCH(QString, wykonano);
        BudgetFixture fx;
        // The plan lines get different subgroups, 4210 for the first and 4300 for the second, and
        // identifiers from 20 upwards.
        for (int i = 0; i < plans.size(); ++i)
            planLine(20 + i, headId, 2021, 4, 4210 + 90 * i, plans[i]);
        for (int i = 0; i < entries.size(); ++i)
            entry(20 + i, 20, headId, 2021, 4, 4210, entries[i]);
        TForm1* w = fx.start();
        // 2021 is newer than the fixture's own years and therefore current without a choice, so
        // the labels can be read at once.
        QCOMPARE(w->cmb_rok()->currentText(), QStringLiteral("2021"));
        QCOMPARE(w->et_caly_budzet2()->text(), budzet);
        QCOMPARE(w->et_wykonano_budzet2()->text(), wykonano);
        // A maximised window would not take on the sizes requested below.
        w->showNormal();
        const QList<QLabel*> labels{w->et_caly_budzet2(), w->et_wykonano_budzet2(), w->A_Pocz()->et_caly_budzet(),
                                    w->A_Pocz()->et_wykonano_budzet()};
        // Wide enough for its text, and nothing around it cuts it off.
        const auto whole = [w](const QLabel* label) {
            QRect seen = label->rect();
            // Each step moves the rectangle into the parent's coordinates and cuts it to the
            // parent's area. A label 200 wide at x = 150 in a parent 300 wide keeps only 150, so
            // its size no longer equals the label's and it counts as cut off.
            for (const QWidget* child = label; child != w; child = child->parentWidget()) {
                seen.translate(child->pos());
                seen &= child->parentWidget()->rect();
            }
            return label->width() >= label->fontMetrics().horizontalAdvance(label->text()) &&
                   seen.size() == label->size();
        };
        for (const bool smallest : {false, true}) {
            // A window does not shrink below its minimum, so asking for 1 x 1 yields the smallest
            // size it allows, whatever that is on the machine.
            w->resize(smallest ? QSize(1, 1) : QSize(890, 675));
            // The layout settles once the window has handled its events.
            (void)QTest::qWaitFor([&] { return std::all_of(labels.begin(), labels.end(), whole); }, 2000);
            for (const QLabel* label : labels)
                QVERIFY2(whole(label), qPrintable(QStringLiteral("%1 at %2 x %3")
                                                      .arg(label->objectName())
                                                      .arg(w->width())
                                                      .arg(w->height())));
        }
        // The place beneath them, at its longest, fits its edit as well.
        w->action(QStringLiteral("Baza"))->trigger();
        QLineEdit* place = w->edt_nawigacja();
        QCOMPARE(place->text(), QStringLiteral("Jesteś w: Baza grup budżetowych"));
        // The option is filled by hand because QLineEdit keeps its own way of filling it
        // protected. initFrom() does not set the frame's width, and without lineWidth the style
        // would report more room for the text than the edit has.
        QStyleOptionFrame frame;
        frame.initFrom(place);
        frame.lineWidth = place->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, place);
        const int room = place->style()->subElementRect(QStyle::SE_LineEditContents, &frame, place).width() - 4;
        QVERIFY2(room >= place->fontMetrics().horizontalAdvance(place->text()), qPrintable(QString::number(room)));
    }

    // The extension is added only where it is missing: both names end as wykres.bmp, and the
    // second must not become wykres.bmp.bmp.
    void theChartIsSavedAndPrinted_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("name without extension") << "wykres"
                                                << "wykres.bmp";
        QTest::newRow("name with it") << "wykres.bmp"
                                      << "wykres.bmp";
    }
    void theChartIsSavedAndPrinted()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        BudgetFixture fx;
        TForm1* w = fx.start();
        QTemporaryDir dir;
        // Registered before the save is called, since the handler runs while the dialog is open. A
        // QCOMPARE that fails inside the lambda returns from the lambda only, so the dialog is
        // then not accepted.
        fx.modals.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Windows Bitmapa (*.bmp)")});
            dialog->selectFile(dir.filePath(chosen));
            d->accept();
        });
        w->A_Pocz()->ZapiszWykresClick();
        // The folder was empty, so comparing the complete listing also proves that no second file
        // was written under another name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QImage saved(dir.filePath(written), "BMP");
        QVERIFY(!saved.isNull());

        // Printed in landscape on the (PDF) printer; without a printer, its message.
        w->A_Pocz()->DrukujWykresClick();
        const QSizeF page = test::pdfPageSize(fx.printer.path());
        QVERIFY2(page.width() > page.height(), qPrintable(QStringLiteral("page %1 x %2").arg(page.width()).arg(page.height())));
        // Takes the PDF printer away. The machine may still have a printer of its own, and then
        // the next block is skipped, because the call would print a real page instead of showing
        // the message.
        shell::setDefaultPrinterPdf(QString());
        if (!shell::hasPrinter()) {
            w->A_Pocz()->DrukujWykresClick();
            QCOMPARE(fx.messages.last().title, QStringLiteral("Brak drukarki..."));
            QCOMPARE(fx.messages.last().text,
                     QStringLiteral("Nie można wydrukować. Nie masz zainstalowanej żadnej drukarki"));
            QCOMPARE(fx.messages.last().icon, QMessageBox::Warning);
        }
        // The default printer belongs to the whole process and not to this window, so the
        // fixture's PDF is put back after the test has removed it.
        shell::setDefaultPrinterPdf(fx.printer.path());
    }

    // One window is carried through all the steps, and later steps build on earlier ones: the
    // amount changed to 700 stays in the database, and the year is unset and the subgroup list
    // emptied only near the end.
    void theDictionaryPage()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        budget::TA_Slowniki* page = w->A_Slowniki();
        w->action(QStringLiteral("Baza"))->trigger();
        QCOMPARE(w->PC1()->currentIndex(), int(budget::A_Slowniki));
        QCOMPARE(w->edt_nawigacja()->text(), QStringLiteral("Jesteś w: Baza grup budżetowych"));
        QTreeWidget* groups = page->Lista_slownik_L();
        // The groups begin with 3, so index 1 is group 4, the one opened in the steps below.
        QCOMPARE(groups->topLevelItemCount(), 4);
        QCOMPARE(groups->topLevelItem(1)->text(0), QStringLiteral("4"));
        QCOMPARE(groups->topLevelItem(1)->text(1), QStringLiteral("Wydatki bieżące jednostek budżetowych"));

        // Opening group 4 shows its subgroups with 2018's amounts, striped.
        groups->setCurrentItem(groups->topLevelItem(1));
        // The click handler takes no item and works from the list's current one, so the current
        // item has to be set first.
        page->Lista_slownik_LClick();
        QVERIFY(page->rozwiniete());
        QCOMPARE(page->Panel_naglowek()->text(), QStringLiteral("4 - Wydatki bieżące jednostek budżetowych"));
        QTreeWidget* sub = page->Lista_slownik_P();
        // The number of subgroups depends on the dictionary's contents, so it is read and not
        // fixed. More than two rows are required so that the stripes below show both colours.
        const int n = sub->topLevelItemCount();
        QVERIFY(n > 2);
        QTreeWidgetItem* fuel = node(sub, QStringLiteral("4210"));
        QVERIFY(fuel);
        QCOMPARE(fuel->text(2), QStringLiteral("600,00"));
        QCOMPARE(node(sub, QStringLiteral("4300"))->text(2), QStringLiteral("400,00"));
        // A subgroup without a plan line shows a bare 0, while those with one show two decimals.
        // The status line then adds up 600 + 400 = 1 000,00.
        QCOMPARE(node(sub, QStringLiteral("4010"))->text(2), QStringLiteral("0"));
        QCOMPARE(page->StatusBar_slowniki()->text(),
                 QStringLiteral("Pozycji: [%1];  Kwota: [1 000,00]").arg(n));
        for (int i = 0; i < n; ++i)
            QCOMPARE(sub->topLevelItem(i)->background(1).color(),
                     i % 2 ? QColor(0xE4, 0xE4, 0xE4) : QColor(Qt::white));
        // The whole page as the user sees it fits the window's smallest screen.
        QVERIFY(w->minimumSizeHint().width() <= 1366 && w->minimumSizeHint().height() <= 740);

        // "Odśwież" reloads the list it was opened on.
        sql::execute(test::ScratchDatabase::instance().admin(),
                     QStringLiteral("UPDATE Budzet_Firmy SET Kwota = 700 WHERE id = 2"));
        page->OdswiezClick(sub);
        QCOMPARE(node(sub, QStringLiteral("4210"))->text(2), QStringLiteral("700,00"));
        // Here the text is altered in the widget alone, and reloading the groups must overwrite
        // it. The check after it shows that the subgroup list still has its rows when the other
        // list reloads.
        groups->topLevelItem(0)->setText(1, QStringLiteral("zmienione"));
        page->OdswiezClick(groups);
        QCOMPARE(groups->topLevelItem(0)->text(1), QStringLiteral("Świadczenia na rzecz osób fizycznych"));
        QCOMPARE(node(sub, QStringLiteral("4210"))->text(2), QStringLiteral("700,00"));

        // "Szczegóły..." hands the opened group and the chosen subgroup to the entries window.
        budget::SzczegolyPozycji seen;
        int calls = 0;
        // The handler stands in for the entries window and must be offered before the command
        // runs. It writes into seen and calls by reference, which is sound because cleanup()
        // empties the registry once the test ends.
        budget::registry().offer<budget::Szczegoly>(
            budget::names::Szczegoly_pozycji,
            [&](budget::BudgetContext&, QWidget* owner, const budget::SzczegolyPozycji& s) {
                QCOMPARE(owner, static_cast<QWidget*>(w));
                seen = s;
                ++calls;
            });
        groups->setCurrentItem(groups->topLevelItem(1));
        // The subgroup list has been reloaded since fuel was first looked up, and its old item may
        // be gone, so the pointer is fetched again before its text is used.
        sub->setCurrentItem(fuel = node(sub, QStringLiteral("4210")));
        page->SzczegolyClick();
        QCOMPARE(calls, 1);
        QCOMPARE(seen.Grupa, 4);
        QCOMPARE(seen.PGrupa, 4210);
        QCOMPARE(seen.caption, QStringLiteral("Szczegóły: 4 - 4210: ") + fuel->text(1));
        QCOMPARE(seen.Panel_Grupa, QStringLiteral("4 - Wydatki bieżące jednostek budżetowych"));
        QCOMPARE(seen.Panel_PGrupa, QStringLiteral("4210 - ") + fuel->text(1));
        // The caption and the panel are compared with this very text and would agree even if it
        // were empty, so its beginning is pinned here.
        QVERIFY(fuel->text(1).startsWith(QStringLiteral("Zakup materiałów i wyposażenia")));

        // The menu shows "Szczegóły..." on the subgroup list only.
        page->pokazMenu(groups, QPoint(0, 0));
        QStringList shown;
        for (QAction* a : page->menu()->actions())
            if (a->isVisible() && !a->isSeparator())
                shown << a->text();
        // An open popup would keep taking the input meant for the steps that follow.
        page->menu()->hide();
        QCOMPARE(shown, (QStringList{"Drukuj - Eksportuj listę", "Odśwież"}));

        // The export wizard gets a copy of the list and its title.
        fx.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text(),
                     QStringLiteral("Lista dostępnych grup budżetowych"));
            QCOMPARE(d->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"))->topLevelItemCount(), 4);
            d->reject();
        });
        page->DrukujClick(groups);
        QVERIFY(fx.modals.allUsed());

        // Without an active year the amounts are unknown; an empty list has nothing to print.
        w->cmb_rok()->setCurrentIndex(-1);
        groups->setCurrentItem(groups->topLevelItem(1));
        page->Lista_slownik_LClick();
        QCOMPARE(node(sub, QStringLiteral("4210"))->text(2), QStringLiteral("<Brak danych>"));
        // Only the widget is emptied, which is enough: the command judges by the rows on show and
        // ends in a message instead of opening the wizard.
        sub->clear();
        page->DrukujClick(sub);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Brak danych..."));
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("Nie mam czego drukować - eksportować. Lista jest pusta"));

        // Esc goes back to the start page; a second Esc asks the close question.
        key(sub, Qt::Key_Escape);
        QCOMPARE(w->PC1()->currentIndex(), int(budget::A_Pocz));
        QCOMPARE(w->edt_nawigacja()->text(), QStringLiteral("Jesteś w: Pulpit"));
        // The answer is queued before the key is pressed, because the question waits for it. The
        // answer 0 leaves the window open, as the last check confirms.
        fx.messages.answerNext(0);
        key(w->PC1(), Qt::Key_Escape);
        QCOMPARE(fx.messages.last().title, QStringLiteral("Zamknięcie..."));
        QCOMPARE(fx.messages.last().text, QStringLiteral("Czy na pewno chcesz zamknąć Ardeno Budżet?"));
        QCOMPARE(fx.messages.last().kind, 3);
        QVERIFY(w->isVisible());
    }

    void theTreeRunsTheCommandsAndEmptiesTmpObj()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        // Of these four files two lie directly in tmp_obj, one of them with a leading dot, one is
        // in a subfolder and one is beside the folder. Only the first two may be deleted, which
        // gives the [2] in the message; the subfolder stays together with its contents.
        fx.folder.writeFile(QStringLiteral("tmp_obj/report.htm"), "<html/>");
        fx.folder.writeFile(QStringLiteral("tmp_obj/.ukryty"), "x");
        fx.folder.writeFile(QStringLiteral("tmp_obj/folder/w_srodku.txt"), "x");
        fx.folder.writeFile(QStringLiteral("obok.txt"), "x");
        fx.messages.answerNext(QMessageBox::Yes);
        w->DrzewoClick(node(w->Drzewo(), QStringLiteral("Usuń pliki...")));
        QCOMPARE(fx.messages.messages().size(), 2);
        QCOMPARE(fx.messages.messages().first().title, QStringLiteral("Czyszczenie..."));
        QCOMPARE(fx.messages.last().title, QStringLiteral("Kompunikat..."));
        QCOMPARE(fx.messages.last().text,
                 QStringLiteral("Usunięto z powodzeniem: [2] zbędnych plików tymczasowych"));
        // QDir::Hidden is needed because a dot file left behind would otherwise be missing from
        // the listing on systems that hide such names.
        QCOMPARE(QDir(fx.folder.file(QStringLiteral("tmp_obj")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("folder")});
        QVERIFY(QFile::exists(fx.folder.file(QStringLiteral("tmp_obj/folder/w_srodku.txt"))));
        QVERIFY(QFile::exists(fx.folder.file(QStringLiteral("obok.txt"))));
        // Nothing left to delete: no count.
        fx.messages.clear();
        fx.messages.answerNext(QMessageBox::Yes);
        // Called directly this time, not through the tree. The question is still asked, so the one
        // message counted below is the question and no result follows it.
        w->UsunPlikiClick();
        QCOMPARE(fx.messages.messages().size(), 1);

        // The other nodes reach their commands; the group nodes do nothing.
        int opened = 0;
        // Both openers raise the same counter, so it must read 1 after the first node and 2 after
        // the second. An opener run by any node in between would spoil the second number.
        budget::registry().setOpener(budget::names::Kreator_raportow,
                                     [&](budget::BudgetContext&, QWidget*) { ++opened; });
        w->DrzewoClick(node(w->Drzewo(), QStringLiteral("Kreator raportów")));
        QCOMPARE(opened, 1);
        fx.messages.clear();
        w->DrzewoClick(node(w->Drzewo(), QStringLiteral("Wyślij SMS")));
        QCOMPARE(fx.messages.last().text, QStringLiteral("Funkcja SMS w czasie realizacji..."));
        QCOMPARE(fx.messages.last().title, QStringLiteral("Informacja"));
        fx.messages.clear();
        w->DrzewoClick(node(w->Drzewo(), QStringLiteral("Budżet")));
        QVERIFY(fx.messages.isEmpty());
        budget::registry().setOpener(budget::names::Kreator_statystyk,
                                     [&](budget::BudgetContext&, QWidget*) { ++opened; });
        w->DrzewoClick(node(w->Drzewo(), QStringLiteral("Kreator statystyk")));
        QCOMPARE(opened, 2);
        QVERIFY(fx.messages.isEmpty());

        // The tree search finds the first node holding the text, whatever its case.
        w->findChild<QLineEdit*>(QStringLiteral("tool_szukaj"))->setText(QStringLiteral("aktual"));
        // Calls the handler without a key event. What a real Return does, including where the
        // focus goes, is left to the next test.
        w->tool_szukajEnter();
        QCOMPARE(w->Drzewo()->currentItem()->text(0), QStringLiteral("Sprawdź aktualizacje"));
        // The edit is empty again and prompts; its text is never the prompt.
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("tool_szukaj"))->text(), QString());
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("tool_szukaj"))->placeholderText(),
                 QStringLiteral("Szukaj w drzewie..."));
    }

    // One Return in the tree search is one act: it chooses the first node holding the text and focuses
    // the tree, and runs nothing, neither that node nor one chosen before; a text found nowhere chooses
    // no node, so a Return on the tree then runs none either.
    void theTreeSearchsReturnRunsNothing_data()
    {
        // The rows cross two questions: whether the text occurs in the tree, and whether a node
        // was already current. The second matters because a node left current could be run by the
        // Return that was meant for the search.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("chosenBefore");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("found") << "statyst" << false << "Kreator statystyk";
        QTest::newRow("found, another node chosen before") << "statyst" << true << "Kreator statystyk";
        QTest::newRow("found nowhere") << "zzzz" << false << "";
        QTest::newRow("found nowhere, a node chosen before") << "zzzz" << true << "";
    }
    void theTreeSearchsReturnRunsNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, chosenBefore);
        QFETCH(QString, chosen);
        BudgetFixture fx;
        TForm1* w = fx.start();
        // A widget has the keyboard focus only in an active window, so the hasFocus() checks below
        // would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QStringList opened;
        // The name is captured by value because the list it comes from ends with the loop, while
        // the opener is called long afterwards.
        for (const QString& name : {budget::names::Kreator_raportow.name(), budget::names::Kreator_statystyk.name()})
            budget::registry().setOpener(name, [&opened, name](budget::BudgetContext&, QWidget*) { opened << name; });
        QTreeWidget* tree = w->Drzewo();
        if (chosenBefore) {
            QTreeWidgetItem* before = node(tree, QStringLiteral("Kreator raportów"));
            // Scrolling first brings the node's rectangle inside the viewport, where the simulated
            // click can hit it.
            tree->scrollToItem(before);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(before).center());
            QCOMPARE(opened, QStringList{budget::names::Kreator_raportow.name()});
            // The click itself has run the node, which the line above confirms. The list is
            // emptied so that it records only what happens from the search onwards.
            opened.clear();
        }
        auto* search = w->findChild<QLineEdit*>(QStringLiteral("tool_szukaj"));
        search->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, typed);
        QTest::keyClick(search, Qt::Key_Return);
        // The focus has already moved when the single Return is over, so the same key press could
        // have reached the tree too; the empty list of opened commands rules that out.
        QVERIFY(tree->hasFocus());
        QCOMPARE(tree->currentItem() ? tree->currentItem()->text(0) : QString(), chosen);
        QCOMPARE(opened, QStringList());
        QVERIFY(fx.messages.isEmpty());
        QVERIFY(fx.modals.shown().isEmpty());
        if (chosen.isEmpty()) {
            QVERIFY(tree->selectedItems().isEmpty());
            QTest::keyClick(tree, Qt::Key_Return);
            QCOMPARE(opened, QStringList());
        } else {
            // The user's own Return on the tree runs the node the search chose.
            QTest::keyClick(tree, Qt::Key_Return);
            // Both rows that find something end on this node, so the expected name is fixed. Where
            // another node was chosen before, this also shows that the search replaced it.
            QCOMPARE(opened, QStringList{budget::names::Kreator_statystyk.name()});
        }
    }

    // When the viewer is present it is started with the page; otherwise the desktop is asked to
    // open the page itself. A missing page is reported only if the viewer exists: with neither
    // there is no call and no box. An empty verb means that no call is expected.
    void theHelpPage_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("desktopOpens"); // the desktop has a program for web pages
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("box"); // the title of the box shown, or "" for none
        QTest::newRow("viewer and page") << true << true << true << "start" << "";
        QTest::newRow("viewer, no page") << true << false << true << "" << "Brak aplikacji...";
        QTest::newRow("page, no viewer") << false << true << true << "open" << "";
        QTest::newRow("page, no viewer, no program for it") << false << true << false << "open" << "Błąd otwierania...";
        QTest::newRow("neither") << false << false << true << "" << "";
    }
    void theHelpPage()
    {
        QFETCH(bool, viewer);
        QFETCH(bool, page);
        QFETCH(bool, desktopOpens);
        QFETCH(QString, verb);
        QFETCH(QString, box);
        BudgetFixture fx;
        // Present only in the rows with a viewer. It is kept to the end of the function so that it
        // still exists when F1 is pressed, and it is declared after fx so that it goes before the
        // folder it was created in.
        std::unique_ptr<test::StandInProgram> vexpo;
        if (viewer)
            vexpo = std::make_unique<test::StandInProgram>(fx.folder, QStringLiteral("Vexpo.exe"));
        if (page)
            fx.folder.writeFile(QStringLiteral("Help/budzet.htm"), "<html>Budżet</html>");
        // Both viewer rows have true here, so a refused start of the viewer is not among the
        // cases.
        fx.shell.setResult(desktopOpens);
        // An empty command line leaves the window locked, so this also shows that F1 works without
        // an account.
        TForm1* w = fx.start({});
        key(w->PC1(), Qt::Key_F1);
        const QString help = fx.folder.file(QStringLiteral("Help/budzet.htm"));
        QCOMPARE(fx.shell.calls().size(), verb.isEmpty() ? 0 : 1);
        if (!verb.isEmpty()) {
            QCOMPARE(fx.shell.calls().first().verb, verb);
            // The page travels differently in the two cases: as the viewer's argument, or as the
            // target that the desktop opens.
            if (viewer)
                QCOMPARE(fx.shell.calls().first().arguments, QStringList{help});
            else
                QCOMPARE(fx.shell.calls().first().target, help);
        }
        QCOMPARE(fx.messages.messages().size(), box.isEmpty() ? 0 : 1);
        if (box.isEmpty())
            return;
        QCOMPARE(fx.messages.last().title, box);
        // Two rows get this far. With the viewer the box reports the missing page; without it the
        // box reports that the desktop could not open the page, and it names the file.
        if (viewer) {
            QCOMPARE(fx.messages.last().kind, 1);
            QCOMPARE(fx.messages.last().text,
                     QStringLiteral("Nie mogę odszukać modułu pomocy na Twoim dysku\r\n"
                                    "Ponowna instalacja Ardeno Werdan powinna naprawić problem"));
        } else {
            QCOMPARE(fx.messages.last().icon, QMessageBox::Warning);
            QCOMPARE(fx.messages.last().text,
                     QStringLiteral("Nie udało się otworzyć pliku:\n%1\nSprawdź, czy jest zainstalowany program do "
                                    "plików tego typu.")
                         .arg(QDir::toNativeSeparators(help)));
        }
    }

    void theMainWindowFitsTheSmallScreen()
    {
        BudgetFixture fx;
        TForm1* w = fx.start();
        w->showNormal();
        w->resize(890, 675);
        // The minimum hint is what decides whether the window can be made small enough for the
        // screen, so it is checked rather than the size just requested.
        QVERIFY2(w->minimumSizeHint().width() <= 1366 && w->minimumSizeHint().height() <= 740,
                 qPrintable(QStringLiteral("%1 x %2")
                                .arg(w->minimumSizeHint().width())
                                .arg(w->minimumSizeHint().height())));
        // Pictures are taken only when the variable names a folder. The dictionary page is then
        // opened at group 4 so that both of its lists are filled in the picture.
        const QString shot = qEnvironmentVariable("VORN_SCREENSHOTS");
        if (!shot.isEmpty()) {
            w->grab().save(shot + QStringLiteral("/budzet_pulpit.png"));
            w->action(QStringLiteral("Baza"))->trigger();
            w->A_Slowniki()->Lista_slownik_L()->setCurrentItem(
                w->A_Slowniki()->Lista_slownik_L()->topLevelItem(1));
            w->A_Slowniki()->Lista_slownik_LClick();
            w->grab().save(shot + QStringLiteral("/budzet_slowniki.png"));
        }
    }

    // Asks the server how it would run each of the start's statements and compares the indexes it
    // names. The tables are filled first, because with a handful of rows a server may well prefer
    // reading the whole table.
    void theStartsStatementsUseTheirIndexes()
    {
        BudgetFixture fx;
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        // Adds 6000 plan lines over 300 accounts, 20 for each. For seq = 301 the row is id 1301,
        // account 1, year 2001, subgroup 4301. The identifiers begin at 1001, above those the
        // fixture uses.
        sql::execute(
            admin, QStringLiteral("INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Grupa, PGrupa, Kwota) "
                                  "SELECT 1000 + seq, seq % 300, 2000 + seq % 20, 4, 4000 + seq, 1 "
                                  "FROM seq_1_to_6000"));
        // As many entries, with 40 different purposes and vendors: seq = 301 gives account 1, P21
        // and S21. The repeats matter, since the purpose and vendor statements are to be served
        // from indexes on those columns.
        sql::execute(admin, QStringLiteral(
                                "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, "
                                "Rok_budzet, Przeznaczenie, Sprzedawca, Brutto) SELECT 1000 + seq, seq, seq, "
                                "seq % 300, 4, 4210, 2000 + seq % 20, CONCAT('P', seq % 40), "
                                "CONCAT('S', seq % 40), 1 FROM seq_1_to_6000"));
        // Refreshes the statistics the optimizer decides by; without it the choice could still
        // rest on the nearly empty tables.
        sql::execute(admin, QStringLiteral("ANALYZE TABLE Budzet_Firmy, Budzet_szcz, Budzet_PGrupy"));
        QSqlDatabase db = test::ScratchDatabase::instance().connect(QStringLiteral("fx_explain"));
        const QPair<QString, QVariant> head{QStringLiteral(":head"), headId};
        const QPair<QString, QVariant> rok{QStringLiteral(":rok"), 2018};
        // The statements are plain char strings. This conversion keeps them intact as long as they
        // contain no letters beyond Latin-1.
        const auto s = [](const char* statement) { return QString::fromLatin1(statement); };
        // The complete list is compared, so the statement must be served by this one index and
        // nothing else.
        QCOMPARE(test::explainKeys(db, s(budget::statements::lata), {head}),
                 QStringList{QStringLiteral("ix_budzet_firmy_head_rok_kody")});
        QCOMPARE(test::explainKeys(db, s(budget::statements::plan), {head, rok}),
                 QStringList{QStringLiteral("ix_budzet_firmy_head_rok_kody")});
        // Either index that begins with the account and the year serves the year's sum.
        const QStringList executed = test::explainKeys(db, s(budget::statements::wykonano), {head, rok});
        QVERIFY2(executed == QStringList{QStringLiteral("ix_budzet_szcz_head_rok_kody")} ||
                     executed == QStringList{QStringLiteral("ix_budzet_szcz_head_rok_nr")},
                 qPrintable(executed.join(u',')));
        QCOMPARE(test::explainKeys(db, s(budget::statements::przeznaczenie), {head}),
                 QStringList{QStringLiteral("ix_budzet_szcz_head_przeznaczenie")});
        QCOMPARE(test::explainKeys(db, s(budget::statements::sprzedawca), {head}),
                 QStringList{QStringLiteral("ix_budzet_szcz_head_sprzedawca")});
        QCOMPARE(test::explainKeys(db, s(budget::statements::jednostki), {head}),
                 QStringList{QStringLiteral("ix_jednostka_osp_head")});
        // The small dictionary may be read whole; the account's plan lines are found by their index.
        QCOMPARE(
            test::explainKeys(db, s(budget::statements::podgrupy), {head, rok, {QStringLiteral(":grupa"), 4}})
                .value(1),
            QStringLiteral("ix_budzet_firmy_head_rok_kody"));
        db.close();
        QSqlDatabase::removeDatabase(QStringLiteral("fx_explain"));
        // The scratch database outlives the fixture's window, so the thousands of rows are removed
        // here and cannot slow down or distort what runs on it afterwards.
        clearBudget();
    }
};

// Supplies main() with an application object and runs the private slots in the order they are
// declared. Because the class is declared in a .cpp file, its moc output has to be included below;
// without it the program would not link.
QTEST_MAIN(TstBudgetStart)
#include "tst_budget_start.moc"
