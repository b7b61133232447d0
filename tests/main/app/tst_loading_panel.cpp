// The main window's loading panel as each list page's loader shows it, every register as the program
// registers it: it stands over the page being filled (its top half the window's height less its own,
// 30 pixels right of the side column, as wide as the pages less 60), with the loader's caption, and
// goes when the load ends.
#include "registered_window.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "tests/support/main/unit_context.h"

#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <optional>

using namespace vorn;

namespace {

// What the panel showed while a loader painted it.
struct Seen
{
    QString caption;
    QRect geometry;
    int windowHeight = 0;
    QRect pages;    // PC1 in the window
    int sideRight = 0; // the side column's right edge in the window
    int statusTop = 0;
    QImage picture;
};

} // namespace

class TestLoadingPanel : public QObject, test::RegisteredWindow
{
    Q_OBJECT
    std::optional<Seen> seen;

    QWidget* panel() const { return form->Panel_Progress(); }

    // The first paint of the panel in a load: where it stands, and a picture of the window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != panel() || event->type() != QEvent::Paint || !panel()->isVisible() || seen)
            return false;
        Seen s;
        s.caption = panel()->findChild<QLabel*>()->text();
        s.geometry = panel()->geometry();
        s.windowHeight = form->height();
        s.pages = QRect(form->PC1()->mapTo(form, QPoint(0, 0)), form->PC1()->size());
        QWidget* side = form->findChild<QWidget*>(QStringLiteral("Panel_L"));
        s.sideRight = side->mapTo(form, QPoint(side->width(), 0)).x();
        s.statusTop = form->statusBar()->mapTo(form, QPoint(0, 0)).y();
        seen = s;
        // The loader lets waiting events run once its panel stands: the window is looked at then.
        QTimer::singleShot(0, this, [this] {
            if (panel()->isVisible() && seen)
                seen->picture = form->grab().toImage();
        });
        return false;
    }

    // A click as the user gives it, through the window system.
    void press(const char* name)
    {
        auto* target = form->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY(target);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, target->mapTo(form, target->rect().center()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        prepareContext();
        using test::insertRow;
        insertRow(QStringLiteral("Czlonkowie"), {{"NIP_ID", test::unitA}, {"id", 1}, {"Nazwisko", "Adamski"},
                                                 {"Imie", "Adam"}, {"Rodzaj", "Czynny"}, {"Rok", 2020}});
        insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", test::unitA}, {"id", 1}, {"Nazwa", "Jelcz"}, {"Typ", 0},
                                              {"Model", "GBA"}, {"Stan", "W użyciu"}});
        insertRow(QStringLiteral("Akcje"), {{"NIP_ID", test::unitA}, {"id", 1}, {"Rok", "2026"},
                                            {"Nr_ewidencyjny_akcji", "A/1/2026"}, {"Data_wyjazdu", "2026-03-10"},
                                            {"Data_przyjazdu", "2026-03-10"}, {"Rodzaj_akcji", "Pożar"}});
        insertRow(QStringLiteral("Zawody"), {{"NIP_ID", test::unitA}, {"id", 1}, {"Rok", "2026"},
                                             {"Data_zawodow", "2026-05-01"}, {"Miejsce", "I"}});
        QVERIFY(showMainWindow(true, {974, 633}));
        panel()->installEventFilter(this);
    }

    void cleanupTestCase() { closeMainWindow(); }

    void theLoadersPanelStandsOverThePage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::newRow("members") << "p1" << 0 << "Ładowanie Listy członków. Czekaj..." << int(core::A_czlonek);
        QTest::newRow("actions") << "p2" << 0 << "Ładowanie Akcji - wyjazdów. Proszę czekać..." << int(core::A_Akcje);
        QTest::newRow("competitions") << "P5" << 0 << "Ładowanie współzawodnictw. Proszę czekać..." << int(core::A_Zawody);
        QTest::newRow("equipment") << "p3" << 0 << "Ładowanie sprzętów. Proszę czekać..." << int(core::A_Sprzet);
        QTest::newRow("templates") << "" << 16 << "Ładowanie szablonów. Proszę czekać..." << int(core::A_Szablony);
    }
    void theLoadersPanelStandsOverThePage()
    {
        QFETCH(QString, button);
        QFETCH(int, task);
        QFETCH(QString, caption);
        QFETCH(int, page);
        seen.reset();
        if (button.isEmpty())
            form->Wykonaj_zadanie(task);
        else
            press(button.toLatin1().constData());
        QTRY_COMPARE(form->PC1()->currentIndex(), page);
        QVERIFY(seen);
        const Seen& s = *seen;
        QCOMPARE(s.caption, caption);
        QCOMPARE(s.geometry.top(), s.windowHeight / 2 - s.geometry.height());
        QCOMPARE(s.geometry.left(), s.sideRight + 30);
        QCOMPARE(s.geometry.width(), s.pages.width() - 60);
        // Over the page, above the status bar, with room for its caption and bar.
        QVERIFY(s.pages.contains(s.geometry));
        QVERIFY(s.geometry.bottom() < s.statusTop);
        QVERIFY(s.geometry.height() >= panel()->minimumSizeHint().height());
        QVERIFY(!s.picture.isNull());
        const QByteArray folder = qgetenv("VORN_GRAB_DIR");
        if (!folder.isEmpty())
            s.picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/loading_") + QString::fromLatin1(QTest::currentDataTag()) +
                           QStringLiteral(".png"));
        QVERIFY(panel()->isHidden());
        // Back to the desktop for the next page.
        QTest::keyClick(form.data(), Qt::Key_Escape);
    }
};

int main(int argc, char** argv) { return test::runWithBrowser<TestLoadingPanel>(argc, argv); }

#include "tst_loading_panel.moc"
