// The "Idź do Pulpit" button of every page of Ardeno_R, every register as the program registers it:
// its caption beside its icon, read from the page, and a click on it brings the desktop back.
#include "registered_window.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "tests/support/fit.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace vorn;

// The rows share one window, made once with the registry's start windows and sized to
// test::smallScreen. Each row switches the main page control to its page, checks the button there
// and clicks it, which leaves the desktop showing for the next row.
class TestDesktopButtons : public QObject, test::RegisteredWindow
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        prepareContext();
        QVERIFY(showMainWindow(true, test::smallScreen));
    }
    void cleanupTestCase() { closeMainWindow(); }

    void captionAndClick_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        const QString caption = QStringLiteral("Idź do Pulpit");
        QTest::newRow("board") << int(core::A_Zarzad) << "ToolButton6" << caption;
        QTest::newRow("members") << int(core::A_czlonek) << "Cofnij_Pulpit1" << caption;
        QTest::newRow("equipment") << int(core::A_Sprzet) << "ToolButton15" << caption;
        // The actions page spells it its own way.
        QTest::newRow("actions") << int(core::A_Akcje) << "ToolButton17" << QStringLiteral("Idż do Pulpit");
        QTest::newRow("templates") << int(core::A_Szablony) << "ToolButton5" << caption;
        QTest::newRow("competitions") << int(core::A_Zawody) << "ToolButton22" << caption;
        QTest::newRow("news") << int(core::A_RSS) << "ToolButton11" << caption;
    }
    void captionAndClick()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        form->PC1()->setCurrentIndex(page);
        // The button is looked for only below the page now showing, so a button of the same name
        // on another page cannot satisfy the row.
        QWidget* shown = form->PC1()->currentWidget();
        // Events posted by the page change are handled before the button's visibility and width
        // are read and its centre is used for the click.
        QCoreApplication::processEvents();
        auto* b = shown->findChild<QToolButton*>(button);
        QVERIFY2(b, qPrintable(shown->objectName()));
        QVERIFY(b->isVisible());
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY(!b->icon().isNull());
        // Room for the whole caption beside the icon.
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(QString::number(b->width())));
        if (const QString shots = qEnvironmentVariable("VORN_GRAB"); !shots.isEmpty())
            b->parentWidget()->grab().save(shots + QStringLiteral("/pulpit_") + button + QStringLiteral(".png"));

        // The click goes to the main window at the button's centre, mapped into the window's
        // coordinates, and not to the button itself. A widget lying over the button would take it,
        // and the page would not change.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, b->mapTo(form, b->rect().center()));
        QTRY_COMPARE(form->PC1()->currentIndex(), int(core::A_Pulpit));
        // Only the page index is waited for. The status text is compared at once, so it has to be
        // in place when the index is seen to change.
        QCOMPARE(form->statusPanel(1)->text(), QStringLiteral("Jesteś w: PULPIT"));
    }
};

int main(int argc, char** argv) { return test::runWithBrowser<TestDesktopButtons>(argc, argv); }
#include "tst_desktop_buttons.moc"
