// The desktop's four figures of departures and time, and the refresh command's year headers.
#include "main/core/Unit1.h"
#include "main/core/pulpit.h"
#include "main/core/registry.h"
#include "main/statistics/pulpit_statystyki.h"
#include "rows.h"
#include "tests.h"
#include "tests/support/fit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

using namespace vorn;

namespace {

// Looks the label up by object name at any depth below the page and returns its text. The result
// of findChild is used at once, so a label with that name must exist on the page.
QString label(QWidget& page, const char* name)
{
    return page.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// The main window with its desktop page, its start stopped before a unit is chosen, shown on the
// desktop at the window's design size.
class Desktop
{
public:
    Desktop()
    {
        // The page factory is registered before the window is created, so it is there whenever the
        // window asks for its desktop page.
        core::registry().setPage(core::A_Pulpit,
                                 [](core::MainContext&, QWidget* parent) -> QWidget* { return new core::TA_Pulpit(parent); });
        w = new core::TForm1();
        w->show();
    }
    ~Desktop()
    {
        // The window goes before the registry is emptied, so nothing it holds can still look for
        // an entry that has been cleared. Deleting a null pointer does nothing, which covers a
        // window already gone.
        delete w.data();
        core::registry().clear();
    }
    // Returns false instead of failing by itself, because QVERIFY returns without a value and
    // cannot stand in a bool function. Callers wrap the call in QVERIFY and must do so before they
    // touch the page.
    bool ready()
    {
        // The second wait starts only once the window is exposed. It runs the event loop for up to
        // 5000 ms, until the context says that the start was broken off.
        if (!QTest::qWaitForWindowExposed(w) || !QTest::qWaitFor([&] { return w->context().start_przerwany; }, 5000))
            return false;
        // A maximized or full-screen window must return to its normal state first, or the size set
        // next would not be the one it is shown at.
        w->showNormal();
        w->resize(974, 633);
        w->PC1()->setCurrentIndex(core::A_Pulpit);
        return true;
    }
    QWidget* page() const { return w->PC1()->widget(core::A_Pulpit); }

    // A guarded pointer: it turns null if the window is destroyed elsewhere, so the destructor
    // cannot delete it twice.
    QPointer<core::TForm1> w;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the test of the same name, which then runs once for each row.
class TstFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so every case can number its actions from 1 again.
    void init() { rows::clear(); }

    // Each action: "date hours minutes"; today is 2026-06-15. Unit B's June action never counts.
    void monthAndYear_data()
    {
        QTest::addColumn<QString>("workingYear");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("monthCount");
        QTest::addColumn<QString>("monthTime");
        QTest::addColumn<QString>("yearCount");
        QTest::addColumn<QString>("yearTime");
        QTest::newRow("none") << "2026" << QStringList{} << "Wyjazdów: 0" << "0 godz; 0 min" << "Wyjazdów: 0"
                              << "0 godz; 0 min";
        // The minutes carry into hours: 30 + 30 gives 1 hour 0 minutes for June, and 60 + 165 =
        // 225 minutes gives 3 hours 45 minutes for the year. The action of 20 June counts although
        // today is the 15th, so the whole month is taken.
        QTest::newRow("two half-hour actions")
            << "2026" << QStringList{"2026-06-03 0 30", "2026-06-20 0 30", "2026-02-01 2 45"} << "Wyjazdów: 2"
            << "1 godz; 0 min" << "Wyjazdów: 3" << "3 godz; 45 min";
        // Same date and same time under different ids: both must count, 75 + 75 = 150 minutes.
        // Merging equal rows would show one departure.
        QTest::newRow("two identical") << "2026" << QStringList{"2026-06-05 1 15", "2026-06-05 1 15"} << "Wyjazdów: 2"
                                       << "2 godz; 30 min" << "Wyjazdów: 2" << "2 godz; 30 min";
        // The month is today's June, but in the working year 2025. The action dated 2026-06-03 is
        // stored with Rok 2025 as well and still counts in neither figure, so the departure date
        // decides, not Rok. The year has 2 h 0 min + 0 h 50 min.
        QTest::newRow("current month of another working year")
            << "2025" << QStringList{"2025-06-02 2 0", "2026-06-03 1 0", "2025-01-09 0 50"} << "Wyjazdów: 1"
            << "2 godz; 0 min" << "Wyjazdów: 2" << "2 godz; 50 min";
        // The leading space matters: " 3 0" splits into an empty date, "3" and "0". Such an action
        // is left out of the month and of the year, although its Rok is the working year.
        QTest::newRow("no departure date") << "2026" << QStringList{" 3 0", "2026-03-01 1 10"} << "Wyjazdów: 0"
                                           << "0 godz; 0 min" << "Wyjazdów: 1" << "1 godz; 10 min";
    }
    void monthAndYear()
    {
        QFETCH(QString, workingYear);
        QFETCH(QStringList, actions);
        test::UnitContext fx;
        fx.ctx.setRok_roboczy(workingYear);
        int id = 1;
        for (const QString& a : actions) {
            const QStringList parts = a.split(QLatin1Char(' '));
            // Rok is the working year for every action, whatever its date says, which lets a row
            // tell the two apart.
            rows::action(id++, {{QStringLiteral("Data_wyjazdu"), parts[0]},
                                {QStringLiteral("Rok"), workingYear},
                                {QStringLiteral("Suma_Godzin"), parts[1].toInt()},
                                {QStringLiteral("Suma_Minut"), parts[2].toInt()}});
        }
        // Unit B has a June action in 2025 and in 2026, so one of them would fall into the month
        // for either working year if the unit were not filtered. Ids 100 and 101 keep clear of the
        // running ids.
        rows::action(100, {{QStringLiteral("NIP_ID"), test::unitB}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-06-01")}});
        rows::action(101, {{QStringLiteral("NIP_ID"), test::unitB}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2025-06-01")}});
        core::TA_Pulpit page;
        statistics::Laduj_Statystyke_wyjazdow(fx.ctx, &page);
        QTEST(label(page, "et_stat_m"), "monthCount");
        QTEST(label(page, "et_godz_m"), "monthTime");
        QTEST(label(page, "et_stat_r"), "yearCount");
        QTEST(label(page, "et_godz_r"), "yearTime");
    }

    void refreshSetsTheYearHeadersOnly()
    {
        test::UnitContext fx;
        fx.ctx.setRok_roboczy(QStringLiteral("2025"));
        rows::action(1, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2025-04-01")}});
        core::TA_Pulpit page;
        // A text set beforehand makes a change visible: the refresh must leave the month's header
        // exactly as it stands here.
        page.findChild<QLabel*>(QStringLiteral("Panel_mies_ilosc"))->setText(QStringLiteral("Wyjazdy - CZERWIEC"));
        statistics::Odwiestatystyk1Click(fx.ctx, &page);
        QCOMPARE(label(page, "Panel_rok_ilosc"), QStringLiteral("Wyjazdy - 2025"));
        QCOMPARE(label(page, "Panel_rok_godz"), QStringLiteral("Czas pracy - 2025"));
        QCOMPARE(label(page, "Panel_mies_ilosc"), QStringLiteral("Wyjazdy - CZERWIEC"));
        // The refresh reloads the figures too: the one action of April 2025 appears in the year's
        // count.
        QCOMPARE(label(page, "et_stat_r"), QStringLiteral("Wyjazdów: 1"));
    }

    // At the main window's design size the December headers stand whole in their own font; a narrower
    // window shrinks the font before anything is cut.
    void headersWholeAtTheDesignSize_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("month");
        QTest::newRow("GRUDZIEŃ") << QDate(2026, 12, 1) << "GRUDZIEŃ";
    }
    void headersWholeAtTheDesignSize()
    {
        QFETCH(QDate, today);
        QFETCH(QString, month);
        test::UnitContext fx;
        // The main window writes the headers of the month it starts in.
        fx.clock.set(QDateTime(today, QTime(9, 0)));
        // Declared after fx, so it is destroyed first and the window never outlives the context
        // and clock set up there.
        Desktop desktop;
        QVERIFY(desktop.ready());
        core::TForm1* w = desktop.w;
        const QString year = QString::number(today.year());
        const std::pair<const char*, QString> headers[] = {{"Panel_mies_ilosc", QStringLiteral("Wyjazdy - ") + month},
                                                           {"Panel_mies_godz", QStringLiteral("Czas pracy - ") + month},
                                                           {"Panel_rok_ilosc", QStringLiteral("Wyjazdy - ") + year},
                                                           {"Panel_rok_godz", QStringLiteral("Czas pracy - ") + year}};
        // Lets the pending resize and page change reach the layout, so the labels are measured at
        // their final width.
        QCoreApplication::processEvents();
        // A layout may refuse a size below its minimum. Without this check the widths could be
        // measured in a larger window and prove nothing about the design size.
        QCOMPARE(w->size(), QSize(974, 633));
        for (const auto& [name, text] : headers) {
            const QLabel* header = w->findChild<QLabel*>(QString::fromLatin1(name));
            QCOMPARE(header->text(), text);
            // The text must fit with at least 2 pixels to spare. On failure the message gives the
            // width that was available.
            QVERIFY2(header->fontMetrics().horizontalAdvance(text) <= header->contentsRect().width() - 2,
                     qPrintable(text + QStringLiteral(" in %1 px").arg(header->contentsRect().width())));
        }
        // Pictures are saved when the variable names a directory, one at the design size and one
        // 760 pixels wide. No check depends on them.
        const QString out = qEnvironmentVariable("VORN_GRAB");
        if (!out.isEmpty()) {
            w->grab().save(out + QStringLiteral("/pulpit.png"));
            w->resize(760, 633);
            QCoreApplication::processEvents();
            w->grab().save(out + QStringLiteral("/pulpit-waski.png"));
        }
    }

    // The desktop's statistics as a user sees them: the group " Statystyka " holding four white
    // panels, grey headers, and each figure navy bold at the panel's foot.
    void theStatisticsGroupAsDrawn()
    {
        test::UnitContext fx;
        rows::action(1, {{QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-06-03")},
                         {QStringLiteral("Suma_Godzin"), 2},
                         {QStringLiteral("Suma_Minut"), 5}});
        Desktop desktop;
        QVERIFY(desktop.ready());
        core::TForm1* w = desktop.w;
        // The window has a context of its own, apart from fx.ctx, so that one must be prepared
        // before the figures are read through it.
        test::UnitContext::prepare(w->context());
        QWidget* page = desktop.page();
        statistics::Laduj_Statystyke_wyjazdow(w->context(), page);
        QCoreApplication::processEvents();
        QVERIFY(test::saveGrab(w, QStringLiteral("pulpit_statystyka")));

        auto* group = page->findChild<QGroupBox*>(QStringLiteral("Grupa_Info"));
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral(" Statystyka "));
        const QColor navy(0, 0, 128);
        // Object names of the panel, its header and its figure, in that order.
        const std::tuple<const char*, const char*, const char*> panels[] = {
            {"pp1", "Panel_mies_ilosc", "et_stat_m"},
            {"pp2", "Panel_mies_godz", "et_godz_m"},
            {"pp3", "Panel_rok_ilosc", "et_stat_r"},
            {"pp4", "Panel_rok_godz", "et_godz_r"}};
        for (const auto& [panelName, headerName, figureName] : panels) {
            auto* panel = page->findChild<QFrame*>(QString::fromLatin1(panelName));
            auto* figure = page->findChild<QLabel*>(QString::fromLatin1(figureName));
            QVERIFY(panel && figure);
            QVERIFY(group->isAncestorOf(panel));
            QVERIFY(panel->isAncestorOf(figure));
            // White inside the frame, grey under the header.
            const QImage shot = panel->grab().toImage();
            QCOMPARE(shot.pixelColor(4, shot.height() / 2), QColor(Qt::white));
            auto* header = panel->findChild<QLabel*>(QString::fromLatin1(headerName));
            QVERIFY(header);
            const QImage top = header->grab().toImage();
            QCOMPARE(top.pixelColor(1, top.height() / 2), QColor(128, 128, 128));
            // The figure: navy, bold, the panel's last line.
            QCOMPARE(figure->palette().color(QPalette::WindowText), navy);
            QVERIFY(figure->font().bold());
            QVERIFY(figure->alignment() & Qt::AlignBottom);
            // Every other visible label in the panel must end above the figure's top edge. Hidden
            // labels are passed over, since their geometry says nothing about what is seen.
            for (QLabel* other : panel->findChildren<QLabel*>())
                if (other != figure && other->isVisible())
                    QVERIFY2(other->geometry().bottom() < figure->geometry().top(), figureName);
            QVERIFY(panel->contentsRect().bottom() - figure->geometry().bottom() <= 12);
            // And drawn so: its text's pixels are navy.
            const QImage text = figure->grab().toImage();
            // Each exact match adds 1. Smoothed letter edges have mixed colours and do not count,
            // so the test asks for just over 10 pixels rather than a share of the text.
            int navyPixels = 0;
            for (int y = 0; y < text.height(); ++y)
                for (int x = 0; x < text.width(); ++x)
                    navyPixels += text.pixelColor(x, y) == navy;
            QVERIFY2(navyPixels > 10, figureName);
        }
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("et_stat_m"))->text(), QStringLiteral("Wyjazdów: 1"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("et_godz_r"))->text(), QStringLiteral("2 godz; 5 min"));
    }
};

// Returns the result of qExec, the number of failed tests, so 0 means that all passed.
int runFigureTests(int argc, char** argv)
{
    TstFigures t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_figures.moc"
