// The budget statistics over the scratch database and two accounts: the three views as list and
// chart, the order of the subgroup view's checks, the chart's tools (marks, shade, zoom, bitmap,
// landscape print, no printer), the list's export, the keys, the opener, the fit and the indexes.
#include "budget/core/registry.h"
#include "budget/reports/Frm_Statystyki.h"
#include "budget/reports/register_budget_reports.h"
#include "budget/reports/statystyki.h"
#include "data.h"
#include "listtools/Frm_Export.h"
#include "platform/charts/charttools.h"
#include "platform/shell/printer.h"
#include "tests/support/charts.h"
#include "tests/support/fit.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Statystyki;

namespace {

// Flattens the top-level items into one string per row, cells joined by a bar, so a whole table
// compares in one step and a failure prints the row that differs. Child items are not visited.
QStringList rows(const QTreeWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(r)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

// The loop runs over the tree's column count rather than an expected number, so a column left over
// from an earlier statistic shows up as an extra entry.
QStringList headers(const QTreeWidget* list)
{
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << list->headerItem()->text(c);
    return out;
}

// A null set gives an empty list, because the loop condition tests the pointer before it asks for
// the count.
QList<double> values(const QBarSet* set)
{
    QList<double> out;
    for (int i = 0; set && i < set->count(); ++i)
        out << set->at(i);
    return out;
}

// Reads the texts in list order and ignores the current index, so comparing the result checks
// order and duplicates as well as content.
QStringList items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

} // namespace

// The tests share one scratch database and one context, while each test builds its own window. A
// test that adds rows, renames a table or changes the default printer must undo that with a scope
// guard, since later tests count rows and messages exactly and a failed check returns early.
class TstBudgetStatistics : public QObject
{
    Q_OBJECT

    std::unique_ptr<BudgetFixture> fx;
    // Declared after the fixture, so it is destroyed before it, the same order that
    // cleanupTestCase follows.
    std::unique_ptr<budget::BudgetContext> ctx;

    // The caller owns the window, which goes at the end of the test. It is shown here because
    // tests check isVisible and send it key presses.
    std::unique_ptr<TF_Statystyki> window()
    {
        auto w = std::make_unique<TF_Statystyki>(*ctx);
        w->show();
        return w;
    }

    // The subgroup view of the group at that index of the list.
    static void subgroups(TF_Statystyki& w, int group)
    {
        // The click must come first: opening the group page leaves the combo box filled with no
        // group chosen, so there is nothing to select before it. With the fixture's data index 0
        // is group 3, 1 is group 4, 2 is group 6 and 3 is group 8.
        w.wg_grup->click();
        w.cmb_grupa->setCurrentIndex(group);
        w.generuj->click();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A default locale reaches only the QLocale objects made after it is set, so it comes
        // before the fixture, the context and the windows.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        fx = std::make_unique<BudgetFixture>();
        // The rows go in before the context is opened on the account and on 2018, the year the
        // window later offers as its current one.
        fillStatistics();
        ctx = accountContext(QStringLiteral("fx_stat"), QStringLiteral("2018"));
    }
    void cleanupTestCase()
    {
        ctx.reset();
        fx.reset();
    }
    // Runs before each test function and each data row. Many checks compare the whole message
    // list, so a message left by the previous case would fail the next.
    void init() { fx->messages.clear(); }

    // A group of -1 means the named button builds the view with one click. From 0 up it is an
    // index in the group list, and the test goes through subgroups() without using the button
    // name. The values of a row must follow the order of the addColumn calls.
    void viewsSetPlanBesideExecution_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("axis");
        QTest::addColumn<QList<double>>("plan");
        QTest::addColumn<QList<double>>("done");
        // The year views share a four-column layout; a group's plan lines add the task and the
        // balance, which is plan minus execution.
        const QStringList yearColumns{QStringLiteral("Grupa"), QStringLiteral("Budżet"), QStringLiteral("Wykonano"),
                                      QStringLiteral("(%) wykonania")};
        const QStringList lineColumns{QStringLiteral("Klasyfikacja"), QStringLiteral("Zadanie"),
                                      QStringLiteral("Budżet"),       QStringLiteral("Wykonano"),
                                      QStringLiteral("Saldo"),        QStringLiteral("(%) wykonania")};
        // A zero plan shows 0 %, spending over the plan more than 100 %; the other account's line
        // and entry in the same year and group count nowhere.
        QTest::newRow("groups of the year")
            << "wsz_grupy" << -1 << "Statystyka wszystkich grup budżetowych - 2018" << yearColumns
            << QStringList{"3|0,00|50,00|0,00 %", "4|1 000,00|250,00|25,00 %", "6|100,00|150,50|150,50 %"}
            << "Grupy budżetowe: 3, 4, 6, "
            << "Statystyka wszystkich grup budżetowych - 2018"
            << QStringList{"00,00", "1 000,00", "100,00"} << QList<double>{0, 1000, 100}
            << QList<double>{50, 250, 150.5};
        // The year of entries without a plan (2020) is no column; the other account's 2019 neither.
        QTest::newRow("all years")
            << "stat_lata" << -1 << "Statystyka ogólna na przełomie lat"
            << QStringList{QStringLiteral("Rok"), QStringLiteral("Budżet"), QStringLiteral("Wykonano"),
                           QStringLiteral("(%) wykonania")}
            << QStringList{"2017|500,00|0,00|0,00 %", "2018|1 100,00|450,50|40,95 %"}
            << "Lata budżetowe: 2017, 2018, "
            << "Statystyka ogólna na przełomie lat" << QStringList{"500,00", "1 100,00"}
            << QList<double>{500, 1100} << QList<double>{0, 450.5};
        QTest::newRow("plan lines of a group")
            << "wg_grup" << 1 << "Statystyka grup i podgrup budżetowych - 2018" << lineColumns
            << QStringList{"4210|Paliwo świece|600,00|250,00|350,00|41,67 %", "4300|podgrupa|400,00|0,00|400,00|0,00 %"}
            << "Grupa [4]: 4210, 4300, "
            << "Grupa [4]" << QStringList{"600,00", "400,00"} << QList<double>{600, 400}
            << QList<double>{250, 0};
        // The balance may go below zero and the share is not capped: 100 - 150,50 = -50,50, and
        // 150,50 / 100 = 150,50 %.
        QTest::newRow("an over-spent line")
            << "wg_grup" << 2 << "Statystyka grup i podgrup budżetowych - 2018" << lineColumns
            << QStringList{"6050|podgrupa|100,00|150,50|-50,50|150,50 %"} << "Grupa [6]: 6050, "
            << "Grupa [6]" << QStringList{"100,00"} << QList<double>{100} << QList<double>{150.5};
        // With nothing planned there is no share to divide, so the 50,00 spent still reads 0,00 %.
        // The chart's axis writes the zero plan as 00,00 while the list writes 0,00.
        QTest::newRow("a zero plan line")
            << "wg_grup" << 0 << "Statystyka grup i podgrup budżetowych - 2018" << lineColumns
            << QStringList{"3020|podgrupa|0,00|50,00|-50,00|0,00 %"} << "Grupa [3]: 3020, "
            << "Grupa [3]" << QStringList{"00,00"} << QList<double>{0} << QList<double>{50};
        // The group can be chosen although it has no plan lines in the year. The headings, the
        // chart title and both bar sets are still made, just without rows or points.
        QTest::newRow("a group without plan lines")
            << "wg_grup" << 3 << "Statystyka grup i podgrup budżetowych - 2018" << lineColumns << QStringList{}
            << "Grupa [8]: "
            << "Grupa [8]" << QStringList{} << QList<double>{} << QList<double>{};
    }
    void viewsSetPlanBesideExecution()
    {
        QFETCH(QString, button);
        QFETCH(int, group);
        QFETCH(QString, naglowek);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, list);
        QFETCH(QString, panel);
        QFETCH(QString, title);
        QFETCH(QStringList, axis);
        QFETCH(QList<double>, plan);
        QFETCH(QList<double>, done);
        auto w = window();
        // The texts before any click are checked too, so the later ones are known to come from the
        // build.
        QCOMPARE(w->Panel4->text(), QStringLiteral("Grupy budżetowe: "));
        QCOMPARE(w->Wykres->chart()->title(), QStringLiteral("Statystyka"));
        // The button is found by its object name, so that name has to equal the text in the data
        // row.
        if (group < 0) {
            w->findChild<QPushButton*>(button)->click();
        } else {
            subgroups(*w, group);
            QCOMPARE(w->panel_grupy->text(), naglowek);
        }
        // Messages are checked before the contents, so a failed build reports its own text instead
        // of an empty list.
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
        // This heading is also what the export wizard shows. In the subgroup view it differs from
        // the chart's title, which names the group alone.
        QCOMPARE(w->naglowek, naglowek);
        QCOMPARE(headers(w->Lista), columns);
        QCOMPARE(rows(w->Lista), list);
        QCOMPARE(w->Panel4->text(), panel);
        QCOMPARE(w->Wykres->chart()->title(), title);
        // The axis names a column by its planned amount, not by its code. The codes stand in the
        // panel text in the same order, so in the year view the third label, 100,00, belongs to
        // group 6.
        QCOMPARE(w->etykietyOsi(), axis);
        QBarSeries* series = w->serie();
        QVERIFY(series);
        // The order of the two sets is fixed, plan at 0 and execution at 1; the checks on label,
        // colour and values below depend on it.
        QCOMPARE(series->count(), 2);
        QCOMPARE(series->barSets().at(0)->label(), QStringLiteral("Planowany budżet"));
        QCOMPARE(series->barSets().at(1)->label(), QStringLiteral("Wykonanie budżetu"));
        QCOMPARE(series->barSets().at(0)->color(), QColor(Qt::red));
        QVERIFY(series->barSets().at(1)->color() != QColor(Qt::red));
        QCOMPARE(values(series->barSets().at(0)), plan);
        QCOMPARE(values(series->barSets().at(1)), done);
        // The list page with the tool bar, only the export usable there.
        QCOMPARE(w->PC1->currentWidget(), w->A_Lista);
        // There is one tool bar for both pages, and it is moved to the page being shown.
        QCOMPARE(w->ToolBar1->parentWidget(), w->A_Lista);
        QVERIFY(w->eksport->isEnabled());
        for (QWidget* tool : std::initializer_list<QWidget*>{w->zoom, w->unzoom, w->reset, w->Zapisz, w->Drukuj,
                                                             w->wiev_3d, w->etykiety})
            QVERIFY2(!tool->isEnabled(), qPrintable(tool->objectName()));
        // The button names the page it leads to, not the one in view.
        QCOMPARE(w->wykres_lista->text(), QStringLiteral("Wykres"));
        QCOMPARE(w->wykres_lista->toolTip(), QStringLiteral("Pokaż wykres"));
        QCOMPARE(w->Pasek->value(), 0);
    }

    // Another statistic replaces the last one's rows, columns and points.
    void aNewStatisticReplacesTheLast()
    {
        // Goes from six columns to four on purpose: a build that did not reset the list would
        // leave two old columns behind.
        auto w = window();
        subgroups(*w, 1);
        QCOMPARE(w->Lista->columnCount(), 6);
        w->ToolButton1->click();
        QCOMPARE(w->PC1->currentWidget(), w->A_Pocz);
        w->stat_lata->click();
        QCOMPARE(w->Lista->columnCount(), 4);
        QCOMPARE(w->Lista->topLevelItemCount(), 2);
        // One series and two axes show that the earlier chart parts were taken out before the new
        // ones were added.
        QCOMPARE(w->Wykres->chart()->series().size(), 1);
        QCOMPARE(w->Wykres->chart()->axes().size(), 2);
    }

    void theToggleCarriesTheToolbarAndTheTools()
    {
        auto w = window();
        w->wsz_grupy->click();
        w->wykres_lista->click();
        QCOMPARE(w->PC1->currentWidget(), w->A_Wykres);
        QCOMPARE(w->ToolBar1->parentWidget(), w->A_Wykres);
        // Qt hides a widget when it gets a new parent, so the tool bar has to be shown again after
        // each move.
        QVERIFY(w->ToolBar1->isVisible());
        QVERIFY(!w->eksport->isEnabled());
        for (QWidget* tool : std::initializer_list<QWidget*>{w->zoom, w->unzoom, w->reset, w->Zapisz, w->Drukuj,
                                                             w->wiev_3d, w->etykiety})
            QVERIFY2(tool->isEnabled(), qPrintable(tool->objectName()));
        QCOMPARE(w->wykres_lista->text(), QStringLiteral("Lista"));
        QCOMPARE(w->wykres_lista->toolTip(), QStringLiteral("Pokaż listę"));

        // Marks read as the points are labelled; "3D" is the shade, both on at start.
        QApplication::processEvents();
        // Pending layout and paint events have run by now, so the marks are those of the visible
        // chart. 00,00 is the zero plan of group 3.
        const QStringList marks = w->narzedzia->markTexts();
        for (const QString& mark : {QStringLiteral("1 000,00"), QStringLiteral("250,00"), QStringLiteral("150,50"),
                                    QStringLiteral("00,00")})
            QVERIFY2(marks.contains(mark), qPrintable(marks.join(u',')));
        QVERIFY(w->narzedzia->is3D());
        w->etykiety->click();
        QVERIFY(w->narzedzia->markTexts().isEmpty());
        w->wiev_3d->click();
        QVERIFY(!w->narzedzia->is3D());
        // Zooming in and zooming out both count as zoomed, because each leaves the full view;
        // reset is what returns to it. That is why the reset stands between the two clicks.
        w->zoom->click();
        QVERIFY(w->narzedzia->zoomed());
        w->reset->click();
        QVERIFY(!w->narzedzia->zoomed());
        w->unzoom->click();
        QVERIFY(w->narzedzia->zoomed());

        // The way back must undo the page, the tool bar's parent and the enabled state of the
        // tools together.
        w->wykres_lista->click();
        QCOMPARE(w->PC1->currentWidget(), w->A_Lista);
        QCOMPARE(w->ToolBar1->parentWidget(), w->A_Lista);
        QVERIFY(w->eksport->isEnabled());
        QVERIFY(!w->zoom->isEnabled());
    }

    // "Generuj..." asks for the year before the group, and goes back to the start page for it.
    void theSubgroupViewChecksTheYearFirst()
    {
        auto w = window();
        w->wg_grup->click();
        QCOMPARE(w->PC1->currentWidget(), w->A_grupy);
        QCOMPARE(items(w->cmb_grupa), ctx->Lista_Grupy());
        // No group is chosen in advance, so the user has to pick one before the view can be built.
        QCOMPARE(w->cmb_grupa->currentIndex(), -1);
        // The year is cleared after the group page has opened, since opening that page without a
        // year is refused. This reaches the check made by the build button itself.
        w->cmb_rok->setCurrentIndex(-1);
        w->cmb_grupa->setCurrentIndex(1);
        w->generuj->click();
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Wybierz z listy rok budżetowy")});
        QCOMPARE(fx->messages.last().title, QStringLiteral("Wybierz..."));
        QCOMPARE(fx->messages.last().icon, QMessageBox::Information);
        QCOMPARE(w->PC1->currentWidget(), w->A_Pocz);
        // The refused build has added nothing to the list.
        QCOMPARE(w->Lista->topLevelItemCount(), 0);

        fx->messages.clear();
        // The year is put back first, so the missing group is the one thing left to ask for.
        w->cmb_rok->setCurrentIndex(w->cmb_rok->findText(QStringLiteral("2018")));
        w->wg_grup->click();
        w->cmb_grupa->setCurrentIndex(-1);
        w->generuj->click();
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Wybierz z listy grupę budżetową")});
        // The window stays on this page because the group list is here, unlike the year, which is
        // chosen on the start page.
        QCOMPARE(w->PC1->currentWidget(), w->A_grupy);
        // The list is filled once.
        w->ToolButton9->click();
        w->wg_grup->click();
        // This is the third opening of the page; filling the list again each time would have
        // tripled the count.
        QCOMPARE(w->cmb_grupa->count(), ctx->Lista_Grupy().size());
    }

    void theYearViewsNeedAYear_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("asks");
        QTest::newRow("groups") << "wsz_grupy" << true;
        QTest::newRow("subgroups") << "wg_grup" << true;
        // This view spans the years, so it builds without a chosen one.
        QTest::newRow("all years") << "stat_lata" << false;
    }
    void theYearViewsNeedAYear()
    {
        QFETCH(QString, button);
        QFETCH(bool, asks);
        auto w = window();
        // The window starts with the context's year selected, so it has to be cleared to reach the
        // question.
        w->cmb_rok->setCurrentIndex(-1);
        w->findChild<QPushButton*>(button)->click();
        if (asks) {
            QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Wybierz z listy rok budżetowy")});
            QCOMPARE(w->PC1->currentWidget(), w->A_Pocz);
        } else {
            QVERIFY(fx->messages.isEmpty());
            QCOMPARE(w->Lista->topLevelItemCount(), 2);
        }
    }

    void theExportTakesTheListOrSaysItIsEmpty()
    {
        auto w = window();
        subgroups(*w, 3); // no plan lines in group 8
        w->eksport->click();
        QCOMPARE(fx->messages.texts(),
                 QStringList{QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta")});
        QCOMPARE(fx->messages.last().title, QStringLiteral("Brak danych..."));
        QVERIFY(fx->modals.shown().isEmpty());

        // Cleared so that the check at the end sees only what the second export reports.
        fx->messages.clear();
        w->ToolButton1->click();
        w->wsz_grupy->click();
        // A failed QCOMPARE in the handler returns from the lambda alone. The flag then stays
        // false and the check after the click fails as well, as it does when the wizard never
        // opens.
        bool seen = false;
        // The handler is registered before the click, because the wizard opens and is answered
        // while the click is still running.
        fx->modals.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            auto* wizard = static_cast<listtools::TF_Export*>(d);
            QCOMPARE(wizard->naglowek->text(), QStringLiteral("Statystyka wszystkich grup budżetowych - 2018"));
            QCOMPARE(rows(wizard->tmp_lista_export), rows(w->Lista));
            QCOMPARE(headers(wizard->tmp_lista_export), headers(w->Lista));
            seen = true;
            d->reject();
        });
        w->eksport->click();
        QVERIFY(seen);
        QVERIFY(fx->messages.isEmpty());
        // The wizard was given a copy of the rows; cancelling it leaves the window's own three in
        // place.
        QCOMPARE(w->Lista->topLevelItemCount(), 3);
    }

    // An empty second column means the save is expected to fail.
    void theChartIsSavedAsABitmap_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no ending") << "wykres" << "wykres.bmp";
        QTest::newRow("already .bmp") << "wykres.bmp" << "wykres.bmp";
        // The ending is recognised whatever its case, and the name is kept as typed.
        QTest::newRow("capitals") << "WYKRES.BMP" << "WYKRES.BMP";
        // A different ending is not replaced; .bmp is put after it.
        QTest::newRow("another ending") << "wykres.png" << "wykres.png.bmp";
        QTest::newRow("a folder in the way") << "zajety" << "";
    }
    void theChartIsSavedAsABitmap()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // The folder carries the name the file gets once .bmp is added, so the file cannot be
        // created there.
        if (written.isEmpty())
            QDir(dir.path()).mkdir(chosen + QStringLiteral(".bmp"));
        auto w = window();
        w->wsz_grupy->click();
        w->wykres_lista->click();
        fx->modals.expect(QStringLiteral("QFileDialog"), [&](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(dialog->nameFilters().join(u';').contains(QStringLiteral("*.bmp")));
            dialog->selectFile(dir.filePath(chosen));
            d->accept();
        });
        w->Zapisz->click();
        QVERIFY(fx->modals.allUsed());
        if (written.isEmpty()) {
            // The message names the path actually tried, with the added ending, not the one chosen
            // in the dialog.
            QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("Nie można zapisać wykresu w pliku: ") +
                                                       dir.filePath(chosen + QStringLiteral(".bmp"))});
            QCOMPARE(fx->messages.last().title, QStringLiteral("Błąd zapisu..."));
            return;
        }
        QVERIFY(fx->messages.isEmpty());
        // Comparing the whole directory shows that exactly one file was written, so no second file
        // stands beside it under the name as chosen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QFile f(dir.filePath(written));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A BMP file begins with the letters BM, so this checks the format itself and not just the
        // file's name.
        QCOMPARE(f.read(2), QByteArray("BM"));
    }

    void theChartPrintsInLandscape()
    {
        auto w = window();
        w->stat_lata->click();
        w->wykres_lista->click();
        w->Drukuj->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
        QProcess info;
        // The print goes to the fixture's PDF file, whose page size is read with pdfinfo. That
        // tool has to be installed: if it cannot start, the wait below returns false and the test
        // fails.
        info.start(QStringLiteral("pdfinfo"), {fx->printer.path()});
        QVERIFY(info.waitForFinished(10000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(out);
        QVERIFY2(size.hasMatch(), qPrintable(out));
        QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), qPrintable(out));
    }

    void withoutAPrinterTheChartSaysSo()
    {
        shell::setDefaultPrinterPdf(QString());
        // Gives the PDF printer back to the later tests, also when the skip below leaves the test
        // early.
        const auto restore = qScopeGuard([this] { shell::setDefaultPrinterPdf(fx->printer.path()); });
        if (shell::hasPrinter())
            QSKIP("this machine has a printer");
        auto w = window();
        w->wsz_grupy->click();
        w->wykres_lista->click();
        w->Drukuj->click();
        QCOMPARE(fx->messages.texts(),
                 QStringList{QStringLiteral("Nie można wydrukować. Nie masz zainstalowanej żadnej drukarki")});
        QCOMPARE(fx->messages.last().title, QStringLiteral("Brak drukarki..."));
        QCOMPARE(fx->messages.last().icon, QMessageBox::Warning);
    }

    // The error's own text; the window stays, the last statistic's rows gone with the build.
    void aDatabaseErrorStopsTheBuild()
    {
        auto w = window();
        // Builds a statistic first, so the empty list at the end shows that the old rows were
        // removed and not that there were none.
        w->wsz_grupy->click();
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        // Renaming the table makes the query on the entries fail while the plan table can still be
        // read. The guard renames it back before the window is destroyed, on a failed check too.
        sql::execute(admin, QStringLiteral("RENAME TABLE Budzet_szcz TO Budzet_szcz_away"));
        const auto restore = qScopeGuard(
            [&] { sql::execute(admin, QStringLiteral("RENAME TABLE Budzet_szcz_away TO Budzet_szcz")); });
        w->ToolButton1->click();
        w->stat_lata->click();
        // One message only: the build stops at the first error instead of going on to further
        // statements.
        QCOMPARE(fx->messages.messages().size(), 1);
        QVERIFY2(fx->messages.last().text.contains(QStringLiteral("Budzet_szcz")), qPrintable(fx->messages.last().text));
        QCOMPARE(fx->messages.last().icon, QMessageBox::Critical);
        QVERIFY(w->isVisible());
        QCOMPARE(w->Lista->topLevelItemCount(), 0);
        QCOMPARE(w->PC1->currentWidget(), w->A_Pocz);
    }

    // Escape on the list page and on the group page returns to the start page; on the start page
    // it closes the window.
    void escapeGoesBackThenCloses()
    {
        auto w = window();
        w->wsz_grupy->click();
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(w->PC1->currentWidget(), w->A_Pocz);
        QVERIFY(w->isVisible());
        w->wg_grup->click();
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QCOMPARE(w->PC1->currentWidget(), w->A_Pocz);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void theOpenerShowsTheAccountsYears()
    {
        // The registry is shared by the process, so it is emptied first and the opener found below
        // comes from this registration.
        budget::registry().clear();
        budget::register_budget_reports();
        bool seen = false;
        fx->modals.expect(QStringLiteral("TF_Statystyki"), [&](QDialog* d) {
            auto* w = static_cast<TF_Statystyki*>(d);
            // Only years in which this account has plan lines are offered: 2020 has entries but no
            // plan, and 2019 belongs to the other account.
            QCOMPARE(items(w->cmb_rok), (QStringList{QStringLiteral("2017"), QStringLiteral("2018")}));
            QCOMPARE(w->cmb_rok->currentText(), QStringLiteral("2018"));
            QCOMPARE(w->PC1->currentWidget(), w->A_Pocz);
            seen = true;
            d->reject();
        });
        // The call returns after the handler has rejected the dialog, so the flag can be checked
        // right away.
        QVERIFY(budget::registry().open(budget::names::Kreator_statystyk, *ctx, nullptr));
        QVERIFY(seen);
    }

    // Plans and spendings as large as the columns hold (and sums beyond them): on the chart page no
    // value mark lies over another or leaves the chart, every one of them is shown, and the axis names
    // each column by its plan's whole text.
    void largeAmountsStayReadableInTheChart_data()
    {
        // The lines added below lie in groups 3, 4 and 6, which makes three columns for the year;
        // four of them are in group 4, which makes four columns for that group.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("columns");
        QTest::newRow("groups of the year") << "wsz_grupy" << 3;
        QTest::newRow("plan lines of a group") << "wg_grup" << 4;
    }
    void largeAmountsStayReadableInTheChart()
    {
        QFETCH(QString, button);
        QFETCH(int, columns);
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        // The ids 30 to 39 are kept for this test. The guard is set before the first insert, so
        // rows are removed even if the filling stops halfway.
        const auto restore = qScopeGuard([&] {
            sql::execute(admin, QStringLiteral("DELETE FROM Budzet_Firmy WHERE id BETWEEN 30 AND 39"));
            sql::execute(admin, QStringLiteral("DELETE FROM Budzet_szcz WHERE id BETWEEN 30 AND 39"));
        });
        // The four lines of group 4 add up to 3 999 999 999 999,96, a sum larger than any single
        // plan line.
        const QList<std::pair<int, int>> lines{{3, 3020}, {4, 4010}, {4, 4210}, {4, 4300}, {4, 4410}, {6, 6050}};
        for (int i = 0; i < lines.size(); ++i) {
            planLine(30 + i, headId, 2021, lines[i].first, lines[i].second, QStringLiteral("999999999999.99"));
            // Each entry belongs to the plan line with the same id. The amounts fall by
            // 111111111111 a step, from 999999999999.99 to 444444444444.99, so the bars differ in
            // height and the marks do not line up by chance.
            entry(30 + i, 30 + i, headId, 2021, lines[i].first, lines[i].second,
                  QString::number(999999999999.99 - i * 111111111111.0, 'f', 2));
        }
        // The window is built after the inserts, so that 2021 is among its years.
        auto w = window();
        w->cmb_rok->setCurrentIndex(w->cmb_rok->findText(QStringLiteral("2021")));
        if (button == QLatin1String("wg_grup"))
            subgroups(*w, 1);
        else
            w->findChild<QPushButton*>(button)->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
        w->wykres_lista->click();
        QCOMPARE(w->PC1->currentWidget(), w->A_Wykres);
        // Without a horizontal axis value(0) is null, the cast passes the null on and the next
        // check catches it.
        auto* axis = qobject_cast<QBarCategoryAxis*>(w->Wykres->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->count(), columns);
        QVERIFY2(axis->categories().join(u' ').contains(QStringLiteral("999999 999 999,99")),
                 qPrintable(axis->categories().join(u'|')));
        const QStringList problems =
            test::markProblems(*w->Wykres) + test::axisLabelProblems(*w->Wykres, axis->categories());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Each column has a plan mark and an execution mark, so six are expected for the year and
        // eight for the group. A mark dropped to avoid an overlap would lower the count.
        QCOMPARE(test::markBoxes(*w->Wykres).size(), 2 * columns);
        test::saveGrab(w.get(), QStringLiteral("budzet_statystyki_kwoty_%1").arg(button));
    }

    void theWindowFitsTheSmallScreen()
    {
        auto w = window();
        // Sizes are settled only once the window is on the screen, so the fit is not measured
        // before that.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QString shot = qEnvironmentVariable("VORN_SCREENSHOTS");
        // The pages are start, group choice, list and chart. Each step goes on from the page
        // before, so the order cannot be changed.
        for (int page = 0; page < 4; ++page) {
            if (page == 1)
                w->wg_grup->click();
            if (page == 2) {
                w->cmb_grupa->setCurrentIndex(1);
                w->generuj->click();
            }
            if (page == 3)
                w->wykres_lista->click();
            QApplication::processEvents();
            const QStringList problems = test::fitProblems(w.get());
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            // Pictures are saved only when the environment variable names a folder.
            if (!shot.isEmpty())
                w->grab().save(shot + QStringLiteral("/budzet_statystyki_%1.png").arg(page));
        }
    }

    void theStatementsUseTheirIndexes()
    {
        QSqlDatabase admin = test::ScratchDatabase::instance().admin();
        // On a nearly empty table the optimizer may prefer a full scan, so 6000 rows are added, 20
        // for each of 300 account numbers. The sequence table is a MariaDB feature. The new ids
        // start at 1001, which lets the cleanup find them.
        sql::execute(admin, QStringLiteral("INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Grupa, PGrupa, Kwota) "
                                           "SELECT 1000 + seq, seq % 300, 2000 + seq % 20, seq % 9, 4000 + seq, 1 "
                                           "FROM seq_1_to_6000"));
        // Each entry points to the plan line with its own id, giving the join in the subgroup
        // statement realistic partners.
        sql::execute(admin, QStringLiteral("INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, "
                                           "Rok_budzet, Brutto) SELECT 1000 + seq, 1000 + seq, seq, seq % 300, "
                                           "seq % 9, 4000 + seq, 2000 + seq % 20, 1 FROM seq_1_to_6000"));
        // Refreshes the table statistics, so the optimizer plans for the filled tables.
        sql::execute(admin, QStringLiteral("ANALYZE TABLE Budzet_Firmy, Budzet_szcz"));
        const auto restore = qScopeGuard([&] {
            sql::execute(admin, QStringLiteral("DELETE FROM Budzet_Firmy WHERE id >= 1000"));
            sql::execute(admin, QStringLiteral("DELETE FROM Budzet_szcz WHERE id >= 1000"));
        });
        // The plans are asked for on the context's connection, while the filling used the
        // administrator's.
        QSqlDatabase db = ctx->Polacz();
        const QPair<QString, QVariant> head{QStringLiteral(":head"), headId};
        const QPair<QString, QVariant> rok{QStringLiteral(":rok"), 2018};
        const QPair<QString, QVariant> grupa{QStringLiteral(":grupa"), 4};
        const auto s = [](const char* statement) { return QString::fromLatin1(statement); };
        using namespace budget::statements;
        const QStringList firmy{QStringLiteral("ix_budzet_firmy_head_rok_kody")};
        const QStringList szcz{QStringLiteral("ix_budzet_szcz_head_rok_kody")};
        // The whole list of keys is compared, so a different index or an additional table access
        // fails the check.
        QCOMPARE(test::explainKeys(db, s(planGrup), {head, rok}), firmy);
        QCOMPARE(test::explainKeys(db, s(planLat), {head}), firmy);
        QCOMPARE(test::explainKeys(db, s(wykonanieGrup), {head, rok}), szcz);
        // Either index that begins with the account serves the years' sums.
        const QStringList years = test::explainKeys(db, s(wykonanieLat), {head});
        QVERIFY2(years == szcz || years == QStringList{QStringLiteral("ix_budzet_szcz_head_rok_nr")},
                 qPrintable(years.join(u',')));
        // Two keys are expected because two tables are read: the plan lines by account, year and
        // group, then the entries of each line through its id.
        QCOMPARE(test::explainKeys(db, s(budget::statements::pozycjeGrupy), {head, rok, grupa}),
                 (QStringList{QStringLiteral("ix_budzet_firmy_head_rok_kody"), QStringLiteral("ix_budzet_szcz_id_b")}));
    }
};

// Starts a QApplication and runs the slots. The moc output is included after it because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstBudgetStatistics)
#include "tst_budget_statistics.moc"
