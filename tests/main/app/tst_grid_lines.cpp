// The lists drawn with lines between their cells, each on its page or in its window as the program
// opens it: the lines show below the rows and between the cells, the row the user clicks shows in the
// highlight colour with its text readable on it, the other rows keep the list's ground, and a list
// that stripes its rows still shows the stripes.
#include "registered_window.h"
#include "listtools/Frm_SearchLV.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/calendar/Frm_Kalendarium_fraza.h"
#include "main/core/Frm_Kody_pocztowe.h"
#include "main/core/Unit1.h"
#include "main/core/listrules.h"
#include "main/core/Frm_Slowniki.h"
#include "main/equipment/Frm_Sprzety_wyposarzenie.h"
#include "main/equipment/Frm_Tankowania_sp.h"
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "main/equipment/sprzet.h"
#include "main/records/Frm_Akcje_rozne.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "main/reminders/Frm_Wsz_powiadomeinia.h"
#include "main/reminders/Frm_przypomnienia.h"
#include "main/reminders/przypomnienia.h"
#include "main/reports/Frm_Global_Statystyki.h"
#include "main/reports/Frm_Powiadomienia.h"
#include "main/reports/Frm_Raporty.h"
#include "main/statistics/Frm_Akcje_animacja.h"
#include "main/statistics/Frm_Statystyki.h"
#include "platform/ui/gridlines.h"
#include "tests/support/gridlines.h"
#include "tests/support/loads.h"

#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <tuple>

using namespace vorn;

namespace {

using test::Opener;
using test::window;

// Opens the page of the list in the main window, the window to look at.
Opener page(core::Strona index)
{
    // The index is captured by value, so the closure outlives this call. It runs only when the
    // test body calls it with the main window, not while the rows are being built.
    return [index](core::TForm1* form) -> QWidget* {
        form->PC1()->setCurrentIndex(index);
        return form;
    };
}

} // namespace

// QtTest keeps each data column in a QVariant-like store, so the opener type has to be known to
// Qt's meta-type system before addColumn and QFETCH use it. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Opener)

class TestGridLines : public QObject, test::RegisteredWindow
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each data row, so every list is checked in a newly shown main
    // window and no row sees the page or selection another left behind. If the check here fails,
    // the test body is not run for that row.
    void init()
    {
        prepareContext();
        QVERIFY(showMainWindow(false, QSize(1366, 740)));
    }

    // Runs after a failed row too, so one list's failure does not leave its main window open for
    // the next.
    void cleanup() { closeMainWindow(); }

    // QtTest calls this once, before the first init(), when this test has no main window yet. That
    // is why each row carries a function taking the form instead of a widget. Values must be
    // streamed in the order of the columns below.
    void theClickedRowStaysReadable_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("listName");
        // Chooses the ground expected under the rows that are not clicked: the context's list
        // colour when true, the list's own palette base when false.
        QTest::addColumn<bool>("striped");
        QTest::addColumn<QColor>("line");
        const QColor grid = ui::gridLineColour;

        QTest::newRow("members page") << page(core::A_czlonek) << QStringLiteral("lista_czlonek") << true << grid;
        QTest::newRow("actions page") << page(core::A_Akcje) << QStringLiteral("Lista_akcji") << true << grid;
        QTest::newRow("equipment page") << page(core::A_Sprzet) << QStringLiteral("Lista_sprzet") << true << grid;
        QTest::newRow("competitions page") << page(core::A_Zawody) << QStringLiteral("Lista_zawody") << true << grid;
        QTest::newRow("templates page") << page(core::A_Szablony) << QStringLiteral("Lista_szablony") << true << grid;
        // This row and the next open the same kind of card, each in its own run. Only the object
        // name decides which of its lists is checked.
        QTest::newRow("action card, participants")
            << window<actions::TF_Nowa_Akcja>() << QStringLiteral("Lista_uczestnik") << true << grid;
        QTest::newRow("action card, equipment")
            << window<actions::TF_Nowa_Akcja>() << QStringLiteral("Lista_sprzety") << true << grid;
        QTest::newRow("postal codes") << window<core::TF_Kody_pocztowe>() << QStringLiteral("lista") << true << grid;
        QTest::newRow("calendar phrase search")
            << window<calendar::TF_Kalendarium_fraza>() << QStringLiteral("Lista") << false << grid;
        QTest::newRow("training-level report")
            << Opener([](core::TForm1* form) -> QWidget* {
                   // The helper returns a function, which is called at once with the form. The
                   // report window is then at hand for the radio button to be clicked before the
                   // test looks at the list.
                   auto* w = window<reports::TF_Raporty>()(form);
                   auto* level = w->findChild<QRadioButton*>(QStringLiteral("r5"));
                   QTest::mouseClick(level, Qt::LeftButton, {}, level->rect().center());
                   return w;
               })
            << QStringLiteral("Lista") << false << grid;
        // The line colour of this row is spelled out as 192, 192, 192 instead of taken from the
        // shared constant, so a change to that constant leaves this expectation as it is.
        QTest::newRow("list phrase search")
            << Opener([](core::TForm1* form) -> QWidget* {
                   // A caller's list where every column holds the phrase, so the search shows its list.
                   auto* searched = new QTreeWidget(form);
                   searched->setColumnCount(3);
                   // Constructing the item with the tree as its parent also appends it as a
                   // top-level row and gives the tree ownership.
                   new QTreeWidgetItem(searched, {QStringLiteral("Ala"), QStringLiteral("Ala"), QStringLiteral("Ala")});
                   auto* w = new listtools::TF_SearchLV(form);
                   w->setAttribute(Qt::WA_DeleteOnClose);
                   // The list to search and the phrase are both set before show(), and no search
                   // button is pressed afterwards.
                   w->LV_List = searched;
                   w->fraza->setText(QStringLiteral("Ala"));
                   w->show();
                   return w;
               })
            << QStringLiteral("Lista") << false << QColor(0xc0, 0xc0, 0xc0);

        QTest::newRow("member and equipment picker")
            << Opener([](core::TForm1* form) -> QWidget* {
                   // The participants of an action card, the list the picker adds to.
                   auto* target = new QTreeWidget(form);
                   // This tree belongs to the main window. The test searches below the picker for
                   // its list, so it cannot pick up this one by mistake.
                   target->setColumnCount(6);
                   auto* w = new records::TF_Akcje_rozne(form->context(), form, target);
                   w->setAttribute(Qt::WA_DeleteOnClose);
                   w->flaga = QStringLiteral("U");
                   w->show();
                   return w;
               })
            << QStringLiteral("Lista") << false << grid;
        QTest::newRow("reminder details")
            << Opener([](core::TForm1* form) -> QWidget* {
                   auto* w = new reminders::TF_przypomnienia(form->context(), form);
                   w->setAttribute(Qt::WA_DeleteOnClose);
                   w->klauzula = QStringLiteral("IN (1)");
                   // The kind is held as text, so the enum value is turned into its decimal
                   // digits. Clause and kind are both in place before the window is shown.
                   w->typ = QString::number(reminders::Lekarskie);
                   w->show();
                   return w;
               })
            << QStringLiteral("Lista") << true << grid;
        QTest::newRow("all notifications")
            << window<reminders::TF_Wsz_powiadomeinia>() << QStringLiteral("Lista") << false << grid;
        QTest::newRow("report wizard, members to choose")
            << Opener([](core::TForm1* form) -> QWidget* {
                   auto* w = window<reports::TF_Raporty>()(form);
                   // A radio button takes the click on its mark and caption only.
                   for (const char* name : {"r1", "r_wybr_prac"}) {
                       auto* option = w->findChild<QRadioButton*>(QString::fromLatin1(name));
                       // The point is 8 pixels from the left edge at half the height, so a button
                       // 20 pixels high is clicked at (8, 10), however far the widget stretches
                       // beyond its caption.
                       QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
                   }
                   // The kind chosen (its members enabled), or nothing to look at.
                   return w->findChild<QPushButton*>(QStringLiteral("Dalej"))->isEnabled() ? w : nullptr;
               })
            << QStringLiteral("Lista_prac") << false << grid;
        QTest::newRow("statistics over all units")
            << window<reports::TF_Global_Statystyki>() << QStringLiteral("Lista") << false << grid;
        QTest::newRow("statistics, action kinds")
            << window<statistics::TF_Statystyki>() << QStringLiteral("Lista_akcje_typ") << false << grid;
        QTest::newRow("statistics, places")
            << window<statistics::TF_Statystyki>() << QStringLiteral("Lista") << false << grid;
        QTest::newRow("yearly bars, actions of a month")
            << window<statistics::TF_Akcje_Animacja>() << QStringLiteral("Lista") << false << grid;
        QTest::newRow("e-mail circulars")
            << window<reports::TF_Powiadomienia>() << QStringLiteral("Lista") << false << grid;
        QTest::newRow("dictionaries")
            << Opener([](core::TForm1* form) -> QWidget* {
                   auto* w = new core::TF_Slowniki(form->context(), form);
                   w->setAttribute(Qt::WA_DeleteOnClose);
                   w->Typ = QStringLiteral("S");
                   w->show();
                   return w;
               })
            << QStringLiteral("Lista") << true << grid;
        QTest::newRow("member card, sub-list")
            << window<records::TF_Nowy_czlonek>() << QStringLiteral("Lista_inne") << true << grid;
        QTest::newRow("vehicle kit")
            << window<equipment::TF_Sprzety_wyposarzenie>() << QStringLiteral("Lista") << true << grid;
        // Both rows share one opener, which captures nothing. The tuple supplies what differs: the
        // history list expects stripes, the road card list the plain ground.
        for (const auto& [name, list, striped] :
             {std::tuple{"fuel log, history", "Lista_h", true}, std::tuple{"fuel log, road card", "Lista_roz", false}})
            QTest::newRow(name) << Opener([](core::TForm1* form) -> QWidget* {
                auto* w = new equipment::TF_Tankowania_sp(form->context(), form);
                w->setAttribute(Qt::WA_DeleteOnClose);
                equipment::FuelLogItem item;
                item.id = 1;
                item.typ = QStringLiteral("0");
                item.nazwa = QStringLiteral("GBA");
                w->fill(item);
                w->show();
                return w;
            }) << QString::fromLatin1(list) << striped << grid;
        QTest::newRow("repairs log")
            << Opener([](core::TForm1* form) -> QWidget* {
                   auto* w = new equipment::TF_sprzet_naprawa(form->context(), form);
                   w->setAttribute(Qt::WA_DeleteOnClose);
                   w->id_sprzet = QStringLiteral("1");
                   w->show();
                   return w;
               })
            << QStringLiteral("Lista") << true << grid;
    }

    void theClickedRowStaysReadable()
    {
        QFETCH(Opener, open);
        QFETCH(QString, listName);
        QFETCH(bool, striped);
        QFETCH(QColor, line);

        // An opener may return null when its window did not reach the wanted state, as the report
        // wizard's does while its button "Dalej" is disabled. The row then fails here, before the
        // pointer is used.
        QWidget* shown = open(form);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY(test::waitForLoad(shown)); // the window's own first load runs first
        // The search goes through all descendants. For the page rows it starts at the main window,
        // so the name has to identify the list there and not just on its page.
        auto* list = shown->findChild<QTreeWidget*>(listName);
        QVERIFY(list);
        test::grid::bringIntoSight(list);

        const listview::Colouring colouring = core::listColouring(form->context());
        // Checked for unstriped lists as well. With colouring off, the colour expected of the
        // striped ones would mean nothing.
        QVERIFY(colouring.on);
        test::grid::checkClickedRow(list, line, striped ? colouring.colour : list->palette().color(QPalette::Base));
        // Pictures are saved only when the variable names a folder, which must already exist, and
        // a failed save does not fail the test. Each run of characters outside a-z in the row's
        // name becomes one underscore: "fuel log, road card" gives grid_fuel_log_road_card.png.
        // Names differing only in such characters would overwrite each other's picture.
        if (const QString dir = qEnvironmentVariable("VORN_GRAB_DIR"); !dir.isEmpty())
            shown->grab().save(dir + QStringLiteral("/grid_%1.png")
                                         .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("_"))));
    }
};

// Stands in place of QTEST_MAIN. The moc output is included after it because a class with Q_OBJECT
// is defined in this source file and not in a header.
int main(int argc, char** argv) { return test::runWithBrowser<TestGridLines>(argc, argv); }
#include "tst_grid_lines.moc"
