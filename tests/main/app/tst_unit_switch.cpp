// A unit switch in the running main window, every register as the program registers it: after
// "Zmień" to another unit, every page lists that unit's rows only, and the action card's commander
// list offers its names only.
#include "registered_window.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "tests/support/main/unit_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;

namespace {

// Two units are written into the same five tables before the main window opens, and the window
// starts on the first of them. A page helper brings its page up in the window and reads the
// widgets it finds there by object name; the commander helper reads them from a modal card. The
// test makes a full round of the pages, changes the unit through the modal unit choice and makes
// the same round again, so data kept from before the change shows as a mismatch. The window and
// the fixture behind it are shared by the helpers, so initTestCase must have run first.
struct Unit
{
    QString nip;
    // The same number serves as the id in four tables; 100 and 200 keep the two units' rows apart.
    int base; // ids of this unit's rows start here
    QString surname;
    QString name;
    QString vehicle;
    QString actionNumber;
    QString competition;
    QString prezes;
};

// No text is shared by the two units, so one leftover row is enough to fail a comparison. The
// action number needs its slash and the competition its leading "Zawody": the page readers pick
// their cells by these.
const Unit first{test::unitA, 100, QStringLiteral("Adamski"), QStringLiteral("Adam"), QStringLiteral("Jelcz A"),
                 QStringLiteral("A/1/2026"), QStringLiteral("Zawody A"), QStringLiteral("Prezes A")};
const Unit second{test::unitB, 200, QStringLiteral("Bednarz"), QStringLiteral("Bogdan"), QStringLiteral("Star B"),
                  QStringLiteral("B/1/2026"), QStringLiteral("Zawody B"), QStringLiteral("Prezes B")};

// Writes one row to each table, tied to the unit by NIP_ID. The town is built from the surname,
// "Adamski" giving "Adamskiowo", so that a town can be traced back to its unit at the end of the
// test.
void writeUnit(const Unit& u)
{
    using test::insertRow;
    insertRow(QStringLiteral("Czlonkowie"), {{"NIP_ID", u.nip}, {"id", u.base}, {"Nazwisko", u.surname},
                                             {"Imie", u.name}, {"Rodzaj", "Czynny"}, {"Miasto", u.surname + "owo"},
                                             {"Rok", 2020}});
    insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", u.nip}, {"id", u.base}, {"Nazwa", u.vehicle}, {"Typ", 0},
                                          {"Model", "GBA"}, {"Stan", "W użyciu"}});
    insertRow(QStringLiteral("Akcje"), {{"NIP_ID", u.nip}, {"id", u.base}, {"Rok", "2026"},
                                        {"Nr_ewidencyjny_akcji", u.actionNumber}, {"Data_wyjazdu", "2026-03-10"},
                                        {"Data_przyjazdu", "2026-03-10"}, {"Rodzaj_akcji", "Pożar"},
                                        {"Miasto", u.surname + "owo"}, {"Dowodca", u.surname}});
    insertRow(QStringLiteral("Zawody"), {{"NIP_ID", u.nip}, {"id", u.base}, {"Rok", "2026"},
                                         {"Data_zawodow", "2026-05-01"}, {"Miejsce", u.competition},
                                         {"Miasto_zawodow", u.surname + "owo"}});
    insertRow(QStringLiteral("Zarzad"), {{"NIP_ID", u.nip}, {"Prezes", u.prezes}, {"Naczelnik", "Naczelnik"}});
}

// A null list gives an empty result, so a missing widget fails in the caller's comparison instead
// of crashing here.
QStringList column(const QTreeWidget* list, int c)
{
    QStringList cells;
    for (int r = 0; list && r < list->topLevelItemCount(); ++r)
        cells << list->topLevelItem(r)->text(c);
    return cells;
}

} // namespace

class TestUnitSwitch : public QObject, test::RegisteredWindow
{
    Q_OBJECT

    template <class T> T* find(const char* name) const
    {
        // The search covers everything below the main window. A name that is not found gives null
        // and a warning in the log, which explains the failed comparison that follows.
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qWarning("no %s", name);
        return w;
    }

    // A click as the user gives it, through the window system.
    void press(const char* buttonName)
    {
        QWidget* button = find<QWidget>(buttonName);
        QVERIFY(button);
        // The click goes to the native window, so the button's centre is first mapped to the
        // form's coordinates.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, button->mapTo(form, button->rect().center()));
    }

    // What each page lists, visited as the user visits them.
    QStringList members()
    {
        press("p1");
        return column(find<QTreeWidget>("lista_czlonek"), 1);
    }
    QStringList actions()
    {
        press("p2");
        // Takes any cell with a slash, so the test does not depend on which column holds the
        // number. That works because no other value seeded for an action has one; the dates are
        // written with hyphens.
        const auto* list = find<QTreeWidget>("Lista_akcji");
        QStringList numbers;
        for (int r = 0; list && r < list->topLevelItemCount(); ++r)
            for (int c = 0; c < list->columnCount(); ++c)
                if (list->topLevelItem(r)->text(c).contains(QLatin1Char('/')))
                    numbers << list->topLevelItem(r)->text(c);
        return numbers;
    }
    QStringList equipment()
    {
        press("p3");
        return column(find<QTreeWidget>("Lista_sprzet"), 1);
    }
    QStringList competitions()
    {
        press("P5");
        // Found by its prefix in whatever column it stands, as the action numbers are found by
        // their slash.
        const auto* list = find<QTreeWidget>("Lista_zawody");
        QStringList names;
        for (int r = 0; list && r < list->topLevelItemCount(); ++r)
            for (int c = 0; c < list->columnCount(); ++c)
                if (list->topLevelItem(r)->text(c).startsWith(QStringLiteral("Zawody")))
                    names << list->topLevelItem(r)->text(c);
        return names;
    }
    QString board()
    {
        // The board is reached by its task number, not by a page button, and the field is read
        // once the task has returned.
        form->Wykonaj_zadanie(2);
        return find<QLineEdit>("Prezes")->text();
    }
    // The commander list of a new action card, opened from the actions page's "Nowa".
    QStringList commanders()
    {
        QStringList names;
        // The answer must be in place before the task runs, because the card is modal: it is read
        // and rejected inside the call below. By the time that call returns, names is filled and
        // nothing was saved. If no card opens, names stays empty and the comparison fails.
        fx->modals.expect(QStringLiteral("TF_Nowa_Akcja"), [&names](QDialog* d) {
            auto* combo = d->findChild<QComboBox*>(QStringLiteral("cmb_czlonkowie"));
            for (int i = 0; combo && i < combo->count(); ++i)
                names << combo->itemText(i);
            d->reject();
        });
        form->Wykonaj_zadanie(4);
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The context comes first, since the rows need its database. Both units are stored before
        // the window opens, so a page that ignored the unit would already list two rows in the
        // first round.
        prepareContext();
        writeUnit(first);
        writeUnit(second);
        QVERIFY(showMainWindow(true, {974, 633}));
    }

    void cleanupTestCase() { closeMainWindow(); }

    void everyPageFollowsTheChosenUnit()
    {
        // This round is more than a check of the start: it loads every page with the first unit's
        // data, which the change of unit then has to replace.
        const QString firstMember = first.surname;
        QCOMPARE(members(), QStringList{firstMember});
        QCOMPARE(actions(), QStringList{first.actionNumber});
        QCOMPARE(equipment(), QStringList{first.vehicle});
        QCOMPARE(competitions(), QStringList{first.competition});
        QCOMPARE(board(), first.prezes);
        QCOMPARE(commanders(), QStringList{first.surname + QLatin1Char(' ') + first.name});

        // "Zmień", then the second unit chosen in the unit choice.
        fx->modals.expect(QStringLiteral("TF_Jednostki_OSP"), [](QDialog* d) {
            auto* list = d->findChild<QTreeWidget*>(QStringLiteral("Lista"));
            // The list may fill after the dialog appears, so the wait runs until both units can be
            // there.
            QTRY_VERIFY(list->topLevelItemCount() > 1);
            // Column 0 is matched exactly against the unit's number, and that row is made current
            // before the button is pressed.
            const QList<QTreeWidgetItem*> found = list->findItems(second.nip, Qt::MatchExactly, 0);
            QVERIFY(!found.isEmpty());
            list->setCurrentItem(found.first());
            d->findChild<QPushButton*>(QStringLiteral("Zaloguj"))->click();
        });
        press("zmien_jednostke");
        QVERIFY2(fx->modals.allUsed(), "the unit choice was not shown");
        QVERIFY(fx->modals.problems().isEmpty());
        QCOMPARE(form->context().NIP_ID(), second.nip);

        QCOMPARE(members(), QStringList{second.surname});
        QCOMPARE(actions(), QStringList{second.actionNumber});
        QCOMPARE(equipment(), QStringList{second.vehicle});
        QCOMPARE(competitions(), QStringList{second.competition});
        QCOMPARE(board(), second.prezes);
        QCOMPARE(commanders(), QStringList{second.surname + QLatin1Char(' ') + second.name});
        // "Adamskiowo" came from the first unit's rows, so the context's town list must have been
        // rebuilt too.
        QVERIFY(!form->context().Lista_miast().contains(first.surname + QStringLiteral("owo")));
        // Asked again because the second round opened another action card after the earlier check.
        QVERIFY(fx->modals.problems().isEmpty());
    }
};

QTEST_MAIN(TestUnitSwitch)
#include "tst_unit_switch.moc"
