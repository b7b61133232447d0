// Every save that rewrites a row the window read: when another installation deleted that row after
// the window read it, the save pressed as a user presses it shows the window's error text, no success,
// and nothing is inserted or changed. The windows run as the program registers them.
#include "app_registers.h"
#include "main/competitions/A_Zawody.h"
#include "main/competitions/Frm_Zawody.h"
#include "main/core/Frm_Slowniki.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/equipment/Frm_Nowy_sprzet.h"
#include "main/equipment/Frm_Tankowania_sp.h"
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "main/equipment/paliwo.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/lists.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

using namespace vorn;
using test::unitA;

namespace {

// Each data row names a save, the DELETE that removes its row and the exact error text expected.
// The test seeds the tables, registers the program's windows and runs the named save with a
// callback; the save calls it after its edit and just before pressing the button. The callback
// deletes the row and takes a snapshot, and a second snapshot after the save must equal it. This
// list drives both the seeding and the snapshots, so a table missing from it is neither cleared
// nor compared.
const QStringList tables{QStringLiteral("Sprzety"),      QStringLiteral("Sprzety_Tankowania"),
                         QStringLiteral("Sprzety_rozliczenia"), QStringLiteral("Sprzety_szcz"),
                         QStringLiteral("Czlonkowie"),   QStringLiteral("Akcje"),
                         QStringLiteral("Zawody"),       QStringLiteral("Rodzaje_straz")};

// Plays the other installation, through the scratch database's admin connection. A DELETE that
// matches no row still succeeds here, so the ids in the data rows must be the ones seed() writes.
void exec(const QString& statement)
{
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    QVERIFY2(q.exec(statement), qPrintable(statement));
}

// Every row of the tables a save could touch, to compare before and after it.
QStringList snapshot()
{
    // Each row becomes one line, the table's name, a colon and the values joined by bars. The
    // order by id makes two snapshots comparable line by line, and an inserted, changed or missing
    // row makes them differ.
    QStringList rows;
    for (const QString& t : tables) {
        QSqlQuery q(test::ScratchDatabase::instance().admin());
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(t));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << t + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// A click as the user gives it, through the window the widget lies in.
void click(QWidget* widget)
{
    // The window system delivers the click to whatever lies at that point, so a hidden or disabled
    // button does not answer, just as for a user. The saves that need such a control call its
    // handler instead.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

void seed()
{
    // Starts each data row from the same state. Sprzety_Tankowania and Sprzety_rozliczenia stay
    // empty, so a single line added by a fuelling or settlement save shows up in the snapshot.
    test::ScratchDatabase::instance().clear(tables);
    test::insertRow(QStringLiteral("Sprzety"),
                    {{"NIP_ID", unitA}, {"id", 1}, {"Typ", 0}, {"Nazwa", "Star"}, {"Model", "GBA"},
                     {"Nr_rejestracyjny", "KR 1"}, {"Nr_urzadzenia", "301"}, {"Norma_zuzycia", "30"},
                     {"Stan", "W użyciu"}, {"Rozruch_samochod", "0,5"}, {"Urzadzenie_specjalne", "20"},
                     {"Praca_na_postoju", "4"}});
    // Belongs to vehicle 1 through id_sprzet. Its cost of 100.00 is what the repair save later
    // looks for in the list as "100,00".
    test::insertRow(QStringLiteral("Sprzety_szcz"), {{"NIP_ID", unitA}, {"id", 5}, {"id_sprzet", 1}, {"Rodzaj", "Przegląd"},
                                                     {"Data_rej", "2026-03-01"}, {"Koszt", "100.00"}, {"Rok", "2026"}});
    test::insertRow(QStringLiteral("Czlonkowie"),
                    {{"NIP_ID", unitA}, {"id", 7}, {"Nazwisko", "Kowalski"}, {"Imie", "Jan"}, {"Rodzaj", "Czynny"},
                     {"Grupa", "Mężczyzna"}, {"Funkcja", "Strażak"}, {"data_urodzenia", "1980-04-02"},
                     {"Data_rozpoczecia_sluzby", "2010-05-01"}, {"Data_rej", "2010-05-01"}, {"Rok", 2010}});
    // The totals agree with the times: from 10:00 to 12:30 is 2 hours and 30 minutes.
    test::insertRow(QStringLiteral("Akcje"),
                    {{"NIP_ID", unitA}, {"id", 3}, {"Rok", "2026"}, {"Rodzaj_akcji", "Pożar"}, {"Lokalizacja", "Stodoła"},
                     {"Miasto", "ZIELONA ŁĄKA"}, {"Data_wyjazdu", "2026-06-01"}, {"Godz_wyjazdu", "10:00"},
                     {"Data_przyjazdu", "2026-06-01"}, {"Godz_przyjazdu", "12:30"}, {"Suma_Godzin", 2},
                     {"Suma_Minut", 30}});
    test::insertRow(QStringLiteral("Zawody"),
                    {{"NIP_ID", unitA}, {"id", 4}, {"Rok", "2026"}, {"Data_rej", "2026-01-02"}, {"Miasto_zawodow", "Kraków"},
                     {"Data_zawodow", "2026-05-10"}, {"Szczebel", "Gminne"}, {"Grupa", "Czynny"}, {"SUMA_czasow", "0.00"},
                     {"P_karne", 0}});
    // The dictionary row carries no NIP_ID, unlike the other seeded rows.
    test::insertRow(QStringLiteral("Rodzaje_straz"), {{"id", 9}, {"Rodzaj", "Wspierający"}});
}

equipment::FuelLogItem vehicle()
{
    // The fuel window is filled from this item, so its values repeat the seeded vehicle: id 1,
    // type 0, norm 30, name, model, registration and device number. Change them here and in seed()
    // together.
    return {1, "0", "30", "Star", "GBA", "KR 1", "301", QString(), false};
}

using Drive = std::function<void(test::UnitContext&, const std::function<void()>& deleteRow)>;

// Each save: it opens its window, makes its change, lets the row go, and presses the save.
const QMap<QString, Drive>& saves()
{
    // Built once and looked up by name, so the keys must match the first column of the data rows.
    // An unknown name gives an empty function, and calling it throws, which the test reports as a
    // failure. Windows made inside a save live on its stack and are gone before the messages and
    // the snapshots are checked.
    static const QMap<QString, Drive> all{
        {QStringLiteral("fuel norms"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             equipment::TF_Tankowania_sp w(fx.ctx);
             w.fill(vehicle());
             w.show();
             // Differs from the seeded "0,5", so there is a real change to save.
             w.Rozruch->setText(QStringLiteral("0,7"));
             gone();
             click(w.Zapisz);
         }},
        {QStringLiteral("fuelling"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             equipment::TF_Tankowania_sp w(fx.ctx);
             w.fill(vehicle());
             w.show();
             w.P_TClick(); // its option is disabled in this edition
             w.ilosc->setText(QStringLiteral("12,5"));
             // The row that goes is the vehicle, not a fuelling. The save has to notice that its
             // vehicle is missing and add nothing for it.
             gone();
             click(w.Zapisz_tan);
         }},
        {QStringLiteral("settlement"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             equipment::TF_Tankowania_sp w(fx.ctx);
             w.fill(vehicle());
             w.show();
             w.P_NClick(); // its option is disabled in this edition
             w.tan1->setText(QStringLiteral("2"));
             // Here too the vehicle is deleted, and no settlement may be written for it.
             gone();
             click(w.Zapisz_tankowanie);
         }},
        {QStringLiteral("equipment card"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             equipment::TF_Nowy_sprzet card(fx.ctx);
             // Loads the seeded vehicle by its id while the row still exists; the card then works
             // from what it has read.
             QVERIFY(card.Laduj_sprzet(1, QStringLiteral("-1")));
             card.show();
             test::typeText(card.cmb_status, QStringLiteral("Wycofany"));
             gone();
             // The button named Drukuj is the one that saves here, as on the member, action and
             // competition cards.
             click(card.Drukuj);
         }},
        {QStringLiteral("repair"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             equipment::TF_sprzet_naprawa w(fx.ctx);
             w.id_sprzet = QStringLiteral("1");
             w.show();
             // The list is filled only when the window's timer has done its work, so row 0 cannot
             // be taken before the timer stops. Leaving early on a failure means the callback
             // never runs.
             QVERIFY(QTest::qWaitFor([&] { return !w.Timer1->isActive(); }, 30000));
             // The entry must be current before EdytujClick, which works on the chosen row.
             w.Lista->setCurrentItem(w.Lista->topLevelItem(0));
             w.EdytujClick();
             w.koszt->setText(QStringLiteral("250"));
             gone();
             w.OK->click(); // hidden in this edition, so pressed through its handler
             // After the refused save the list still shows the seeded cost, not the 250 typed
             // above.
             QCOMPARE(w.Lista->topLevelItem(0)->text(3), QStringLiteral("100,00"));
         }},
        {QStringLiteral("member card"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             records::TF_Nowy_czlonek card(fx.ctx);
             QVERIFY(card.Edytuj_czlonka(7, QStringLiteral("-1")));
             card.show();
             // Moves the member from the seeded "Czynny" to another kind, so the save has
             // something to write.
             test::typeText(card.cmb_rodzaj, QStringLiteral("Honorowy"));
             gone();
             click(card.Drukuj);
         }},
        {QStringLiteral("action card"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             // The whole edit runs inside this handler, set up before the card opens, because the
             // call that opens it returns only once the card is closed.
             fx.modals.expect(QStringLiteral("TF_Nowa_Akcja"), [&](QDialog* d) {
                 auto* card = qobject_cast<actions::TF_Nowa_Akcja*>(d);
                 QVERIFY(card);
                 // The card goes on loading after it is shown; the edit waits until this group is
                 // in sight.
                 QTRY_VERIFY(card->grupa_sprzet->isVisible());
                 test::typeText(card->cmb_Interwencje, QStringLiteral("Ćwiczenia"));
                 gone();
                 click(card->Drukuj);
                 // A refused save leaves the card open, and the modal call below would then never
                 // return.
                 if (card->isVisible())
                     card->reject();
             });
             // Opens the card by name as the program does. The template arguments have to repeat
             // the signature it was registered with, and the values are those of the seeded action
             // 3.
             core::registry().call<void(core::MainContext&, QWidget*, int, const QString&, const QString&,
                                        const QString&)>(QStringLiteral("TF_Nowa_Akcja"), fx.ctx, nullptr, 3,
                                                         QStringLiteral("Pożar"), QStringLiteral("Stodoła"),
                                                         QStringLiteral("ZIELONA ŁĄKA"));
             // Fails if the call never showed the card, in which case nothing above was tested.
             QVERIFY(fx.modals.allUsed());
         }},
        {QStringLiteral("competition card"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             competitions::A_Zawody page(fx.ctx);
             // The card takes its data from a row of the page's list, so the page is loaded first
             // and the row is read before the deletion.
             page.Zaladuj_Zawody(nullptr);
             QTreeWidgetItem* row = page.Lista_zawody->topLevelItem(0);
             QVERIFY(row);
             competitions::TF_Zawody card(fx.ctx);
             card.Wczytaj(competitions::A_Zawody::wiersz(*row), 0);
             card.show();
             test::typeText(card.miasto, QStringLiteral("Tarnów"));
             gone();
             click(card.Drukuj);
         }},
        {QStringLiteral("dictionary entry"),
         [](test::UnitContext& fx, const std::function<void()>& gone) {
             core::TF_Slowniki w(fx.ctx);
             // Set before show, because the window loads the dictionary this letter selects, the
             // one kept in Rodzaje_straz.
             w.Typ = QStringLiteral("S");
             w.show();
             // The entries can be searched once the result page has replaced the one shown while
             // loading.
             QTRY_VERIFY(w.findChild<QStackedWidget*>(QStringLiteral("PageControl1"))->currentWidget()->objectName() ==
                         QLatin1String("A_Wynik"));
             const QList<QTreeWidgetItem*> rows = w.Lista()->findItems(QStringLiteral("Wspierający"), Qt::MatchExactly, 1);
             QCOMPARE(rows.size(), 1);
             w.Lista()->setCurrentItem(rows.first());
             w.EdytujClick();
             w.Edit1()->setText(QStringLiteral("Wspierający członek"));
             gone();
             click(w.findChild<QPushButton*>(QStringLiteral("OK")));
             // The new wording must not reach the list either, or the user would take it for
             // saved.
             QVERIFY(w.Lista()->findItems(QStringLiteral("Wspierający członek"), Qt::MatchExactly, 1).isEmpty());
         }},
    };
    return all;
}

} // namespace

class TestVanishedRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gives the run a runtime folder even where no login session has set one.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }

    void aSaveOnAGoneRowSaysSo_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("deleteRow");
        QTest::addColumn<QString>("error"); // in the window's own error form
        // Four saves lose the same vehicle and share one sentence; the equipment card puts its own
        // heading in front of it.
        const QString item = QStringLiteral("DELETE FROM Sprzety WHERE id = 1");
        const QString itemGone = QStringLiteral("Wybrany sprzęt został usunięty z bazy");
        QTest::newRow("fuel norms") << "fuel norms" << item << itemGone;
        QTest::newRow("fuelling") << "fuelling" << item << itemGone;
        QTest::newRow("settlement") << "settlement" << item << itemGone;
        QTest::newRow("equipment card") << "equipment card" << item << "Błąd zapisu!\r\n" + itemGone;
        // Only the repair entry goes; the vehicle it belongs to stays.
        QTest::newRow("repair") << "repair" << "DELETE FROM Sprzety_szcz WHERE id = 5"
                                << "Wybrany wpis naprawy - serwisu został usunięty z bazy";
        // Texts are compared whole, so the separator counts: the member card has a space after the
        // heading where the other cards have a line break.
        QTest::newRow("member card") << "member card" << "DELETE FROM Czlonkowie WHERE id = 7"
                                     << "Błąd zapisu! Wybrany członek OSP został usunięty z bazy";
        QTest::newRow("action card") << "action card" << "DELETE FROM Akcje WHERE id = 3"
                                     << "Błąd zapisu!\r\nAkcja - wyjazd nie istnieje już w bazie danych (została usunięta)";
        QTest::newRow("competition card") << "competition card" << "DELETE FROM Zawody WHERE id = 4"
                                          << "Błąd zapisu!\r\nWybrane zawody zostały usunięte z bazy";
        QTest::newRow("dictionary entry") << "dictionary entry" << "DELETE FROM Rodzaje_straz WHERE id = 9"
                                          << "Wybrany element słownika został usunięty z bazy";
    }
    void aSaveOnAGoneRowSaysSo()
    {
        QFETCH(QString, save);
        QFETCH(QString, deleteRow);
        QFETCH(QString, error);
        seed();
        test::UnitContext fx(QStringLiteral("gone"));
        // The registry is shared by the whole process. It is emptied before registering, so
        // nothing is left from the previous data row, and emptied again on both ways out below.
        core::registry().clear();
        registerArdenoR();
        QStringList afterDelete;
        try {
            saves().value(save)(fx, [&] {
                exec(deleteRow);
                // Taken between the deletion and the click, so this state already lacks the row
                // and any difference later comes from the save.
                afterDelete = snapshot();
            });
        } catch (const std::exception& e) {
            core::registry().clear();
            // QFAIL returns from the test, so the registry has to be cleared before it.
            QFAIL(e.what());
        }
        core::registry().clear();
        // Empty means the callback never ran, because the save gave up on the way. After a real
        // deletion the seeded rows of the other tables are still there.
        QVERIFY(!afterDelete.isEmpty());
        const QStringList texts = fx.messages.texts();
        // "powodzeniem" is the word that marks a success message; one such text fails the row even
        // if the error was shown as well.
        for (const QString& t : texts)
            QVERIFY2(!t.contains(QLatin1String("powodzeniem")), qPrintable(t));
        // One message has to equal the expected text in full; other messages may stand beside it.
        QVERIFY2(texts.contains(error), qPrintable(texts.join(QLatin1Char('|'))));
        // Catches a save that reports the error and still writes, for instance by inserting the
        // deleted row again.
        QCOMPARE(snapshot(), afterDelete);
    }
};

// The application object must exist before the first window is made, and the result of qExec, zero
// when all passes, becomes the exit code.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestVanishedRows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vanished_rows.moc"
