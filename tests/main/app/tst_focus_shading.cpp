// Fields shaded while their user works in them, each in its window as the program opens it: clicked
// into, the field takes its shade and its label turns blue; its own menu opened over it keeps both;
// left for another field, the field gets its ground back and the label its black.
#include "registered_window.h"
#include "main/competitions/A_Zarzad.h"
#include "main/core/Frm_Logowanie.h"
#include "main/core/Frm_NIP_ID.h"
#include "main/core/Frm_Ustawienia.h"
#include "main/core/Unit1.h"
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "main/reports/Frm_Powiadomienia.h"
#include "tests/support/input.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QtTest>
#include <functional>

using namespace vorn;

namespace {

using test::Opener;
using test::window;

Opener page(core::Strona index)
{
    return [index](core::TForm1* form) -> QWidget* {
        form->PC1()->setCurrentIndex(index);
        return form->PC1()->widget(index);
    };
}

// The repairs log with its panel opened for a new repair, as its "Nowy" button opens it.
QWidget* newRepair(core::TForm1* form)
{
    QWidget* w = window<equipment::TF_sprzet_naprawa>()(form);
    w->findChild<QAbstractButton*>(QStringLiteral("Nowy"))->click();
    return w;
}

const QColor entry(255, 255, 204);

QColor ground(const QWidget* field)
{
    return field->palette().color(QPalette::Base);
}

QColor textOf(const QWidget* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestFocusShading : public QObject, test::RegisteredWindow
{
    Q_OBJECT

    // Gives the window of the field the activation, as the user's click into it does.
    static void activate(QWidget* field)
    {
        QWidget* window = field->window();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private Q_SLOTS:
    void init()
    {
        prepareContext();
        QVERIFY(showMainWindow(false, QSize(1366, 740)));
    }

    void cleanup() { closeMainWindow(); }

    void aFieldShadedWhileWorked_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label"); // empty: none follows the field
        QTest::addColumn<QString>("other"); // the field clicked into to leave it; empty: left by Tab
        QTest::addColumn<bool>("memo");     // shaded in the colour of hints
        QTest::newRow("unit ID window, NIP") << window<core::TF_NIP_ID>() << "NIP" << "" << "" << false;
        QTest::newRow("mail window, subject") << window<reports::TF_Powiadomienia>() << "Temat" << "Label_temat" << "Zal" << false;
        QTest::newRow("mail window, attachment") << window<reports::TF_Powiadomienia>() << "Zal" << "Label_zal" << "Temat" << false;
        QTest::newRow("mail window, text") << window<reports::TF_Powiadomienia>() << "Memo_mail" << "Label1" << "Temat" << true;
        QTest::newRow("login, password") << window<core::TF_Logowanie>() << "haslo" << "" << "" << false;
        QTest::newRow("settings, port") << window<core::TF_Ustawienia>() << "port" << "" << "mail" << false;
        QTest::newRow("repairs, kind") << Opener(newRepair) << "Rodzaj" << "" << "koszt" << false;
        QTest::newRow("repairs, cost") << Opener(newRepair) << "koszt" << "" << "Rodzaj" << false;
        QTest::newRow("repairs, notes") << Opener(newRepair) << "Memo1" << "" << "Rodzaj" << true;
        QTest::newRow("board, chairman") << page(core::A_Zarzad) << "Prezes" << "et_Prezes" << "wcPrezes" << false;
        QTest::newRow("board, notes") << page(core::A_Zarzad) << "memo_zarzad" << "" << "Prezes" << true;
    }
    void aFieldShadedWhileWorked()
    {
        QFETCH(Opener, open);
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, other);
        QFETCH(bool, memo);
        QWidget* w = open(form);
        QVERIFY(QTest::qWaitForWindowExposed(w->window()));
        auto* f = w->findChild<QWidget*>(field);
        auto* next = other.isEmpty() ? nullptr : w->findChild<QWidget*>(other);
        QLabel* l = label.isEmpty() ? nullptr : w->findChild<QLabel*>(label);
        QVERIFY(f && (other.isEmpty() || next) && (label.isEmpty() || l));
        const QColor shade = memo ? QApplication::palette().color(QPalette::ToolTipBase) : entry;
        // The field's own ground, which it has unless it holds the focus.
        const QColor before = QApplication::palette(f).color(QPalette::Base);
        QVERIFY(before != shade);
        activate(f);
        QCOMPARE(ground(f), f->hasFocus() ? shade : before);

        test::clickInto(f);
        QTRY_VERIFY(f->hasFocus());
        QCOMPARE(ground(f), shade);
        if (l)
            QCOMPARE(textOf(l), QColor(Qt::blue));

        // The field's own menu over it, then Escape.
        QWidget* target = f->focusProxy() ? f->focusProxy() : f;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(f))
            target = area->viewport();
        const QPoint at(10, 10);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &menuEvent);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(ground(f), shade);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        activate(f);
        QTRY_VERIFY(f->hasFocus());
        QCOMPARE(ground(f), shade);

        if (next)
            test::clickInto(next);
        else
            QTest::keyClick(f, Qt::Key_Tab);
        QTRY_VERIFY(!f->hasFocus());
        QCOMPARE(ground(f), before);
        if (l)
            QCOMPARE(textOf(l), QColor(Qt::black));
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
            w->window()->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/shade_") +
                                     QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                     QStringLiteral(".png"));
    }
};

QTEST_MAIN(TestFocusShading)
#include "tst_focus_shading.moc"
