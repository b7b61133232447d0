// Fields shaded while their user works in them, each in its window as the program opens it: clicked
// into, the field takes its shade and its label turns blue; its own menu opened over it keeps both;
// left for another field, the field gets its ground back and the label its black. The cards' labels
// stay blue while their field's own list, calendar or menu is open. Colours are read as drawn.
#include "registered_window.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/competitions/A_Zarzad.h"
#include "main/competitions/Frm_Zawody.h"
#include "main/core/Frm_Logowanie.h"
#include "main/core/Frm_NIP_ID.h"
#include "main/core/Frm_Ustawienia.h"
#include "main/core/Unit1.h"
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "main/reports/Frm_Powiadomienia.h"
#include "tests/support/datepicker.h"
#include "tests/support/drawn.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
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

// The action card as "Nowa akcja" opens it, for a new action.
QWidget* newAction(core::TForm1* form)
{
    auto* w = new actions::TF_Nowa_Akcja(form->context(), form);
    w->flaga = QStringLiteral("0");
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

const QColor entry(255, 255, 204);

QColor ground(QWidget* field)
{
    return test::drawnGround(field);
}

// The label's text colour as drawn, told as black, blue or as the colour drawn.
QColor textOf(QWidget* label)
{
    const QColor ink = test::drawnInk(label);
    for (const QColor known : {QColor(Qt::black), QColor(Qt::blue)})
        if (test::inkIs(ink, known))
            return known;
    return ink;
}

// The label that names the field on its card.
QLabel* labelOf(QWidget* field)
{
    for (QLabel* l : field->window()->findChildren<QLabel*>())
        if (l->buddy() == field)
            return l;
    return nullptr;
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

    // A card's field clicked into: its label turns blue (and an edit takes its shade); the field's own
    // drop-down, calendar or menu opened over it keeps both until it closes, and its user leaving the
    // field for another gives the label its black back.
    void aCardsLabelStaysBlueWhileItsFieldsOwnPopupIsOpen_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("other"); // the field clicked into to leave it
        QTest::addColumn<bool>("shaded");   // an edit shaded while worked
        const Opener competition = window<competitions::TF_Zawody>();
        const Opener action(newAction);
        QTest::newRow("competition, level: its drop-down") << competition << "cmb_szczebel" << "miejsce" << false;
        QTest::newRow("competition, date: its calendar") << competition << "Data" << "miejsce" << false;
        QTest::newRow("competition, place: its menu") << competition << "miejsce" << "cmb_szczebel" << true;
        QTest::newRow("action, kind: its drop-down") << action << "cmb_Interwencje" << "Adres" << false;
        QTest::newRow("action, address: its menu") << action << "Adres" << "cmb_Interwencje" << true;
    }
    void aCardsLabelStaysBlueWhileItsFieldsOwnPopupIsOpen()
    {
        QFETCH(Opener, open);
        QFETCH(QString, field);
        QFETCH(QString, other);
        QFETCH(bool, shaded);
        QWidget* w = open(form);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        activate(w);
        auto* f = w->findChild<QWidget*>(field);
        auto* next = w->findChild<QWidget*>(other);
        QVERIFY(f && next);
        QLabel* label = labelOf(f);
        QVERIFY(label);
        const QColor before = ground(f);
        test::clickInto(f);
        QTRY_VERIFY(f->hasFocus() || f->isAncestorOf(QApplication::focusWidget()));
        const auto worked = [&] {
            QCOMPARE(textOf(label), QColor(Qt::blue));
            if (shaded)
                QCOMPARE(ground(f), entry);
        };
        worked();
        if (auto* list = qobject_cast<QComboBox*>(f)) {
            test::clickArrow(list);
            QTRY_VERIFY(list->view()->isVisible());
            worked();
            QTest::keyClick(list->view(), Qt::Key_Escape);
            QTRY_VERIFY(!list->view()->isVisible());
        } else if (auto* picker = qobject_cast<QDateEdit*>(f)) {
            QVERIFY(test::openCalendar(picker));
            worked();
            test::closeCalendar(picker, test::Close::Escape);
        } else {
            QMenu* menu = test::openOwnMenu(f);
            QVERIFY(menu);
            worked();
            test::closeMenu(menu);
        }
        worked();
        test::clickInto(next);
        QTRY_VERIFY(!f->hasFocus());
        QCOMPARE(textOf(label), QColor(Qt::black));
        if (shaded)
            QCOMPARE(ground(f), before);
    }
};

QTEST_MAIN(TestFocusShading)
#include "tst_focus_shading.moc"
