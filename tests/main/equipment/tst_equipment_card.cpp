// The equipment card offscreen over two units of the scratch database: each kind opened from the page
// and by id, its labels, buttons and expiry labels, the print that saves a changed card first (its
// checks, its failure, what it keeps, the stored row it shows after), the kit window and the first
// look of both windows.
#include "main/core/context.h"
#include "main/core/printout.h"
#include "main/core/registry.h"
#include "main/equipment/A_Sprzet.h"
#include "main/equipment/Frm_Nowy_sprzet.h"
#include "main/equipment/Frm_Sprzety_wyposarzenie.h"
#include "main/equipment/register_equipment.h"
#include "platform/sql/error.h"
#include "platform/text/cp1250.h"
#include "platform/ui/inputrules.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/fieldmenu.h"
#include "tests/support/input.h"
#include "tests/support/fit.h"
#include "tests/support/lists.h"
#include "tests/support/nopick.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/textfields.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include "helpers.h"

#include <QtTest>

using namespace vorn;
using equipment_test::exec;
using equipment_test::fetch;
using equipment::TF_Nowy_sprzet;
using test::fixtureDay;
using test::unitA;
using test::unitB;

namespace {


// Unit A: a vehicle (1) with two mounted items (2, 3) and a motor item without insurance date or
// fuel kind (4); unit B: an item with unit A's vehicle text (5).
void addItems()
{
    const QString star = QStringLiteral("Star 244 - KR 1234");
    test::insertRow(QStringLiteral("Sprzety"),
                    {{"NIP_ID", unitA}, {"id", 1}, {"Typ", 0}, {"Nazwa", "Star 244"}, {"Model", "GBA"},
                     {"Nr_rejestracyjny", "KR 1234"}, {"Nr_urzadzenia", "301-21"}, {"Stan", "W użyciu"},
                     {"Rodzaj_paliwa", "Olej napędowy"}, {"Norma_zuzycia", "30"}, {"Przeglad_do", fixtureDay(-1)},
                     {"Przypominaj_przeglad", 1}, {"OC_do", fixtureDay(30)}, {"Przypominaj_OC", 0},
                     {"Data_produkcji", "1990-05-01"}, {"Uwagi", "Stary\r\nale jary"}});
    test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", unitA}, {"id", 2}, {"Typ", 1}, {"Nazwa", "Pompa"},
                                               {"Model", "PO-5"}, {"Samochod", star}, {"Stan", "W użyciu"}});
    test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", unitA}, {"id", 3}, {"Typ", 2}, {"Nazwa", "Drabina"},
                                               {"Model", "D3"}, {"Samochod", star}, {"Stan", "Złomowany"}});
    test::insertRow(QStringLiteral("Sprzety"),
                    {{"NIP_ID", unitA}, {"id", 4}, {"Typ", 1}, {"Nazwa", "Agregat"}, {"Stan", "Wycofany"},
                     {"OC_do", QVariant()}, {"Rodzaj_paliwa", ""}, {"Przeglad_do", fixtureDay(0)},
                     {"Przypominaj_przeglad", 1}, {"Przypominaj_OC", 1}, {"Samochod", QVariant()}});
    test::insertRow(QStringLiteral("Sprzety"),
                    {{"NIP_ID", unitB}, {"id", 5}, {"Typ", 1}, {"Nazwa", "Obca pompa"}, {"Samochod", star}});
}

QVariantMap item(int id)
{
    return test::selectRow(QStringLiteral("SELECT * FROM Sprzety WHERE id = :id"), {{":id", id}});
}

// What the card shows of a column another installation may write while it is open.
QString cardShows(const TF_Nowy_sprzet& card, const QString& column)
{
    if (column == QLatin1String("OC_do"))
        return card.OC_do->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (column == QLatin1String("Rodzaj_paliwa"))
        return card.cmb_paliwo->currentText();
    if (column == QLatin1String("Nazwa"))
        return card.Nazwa->text();
    if (column == QLatin1String("Norma_zuzycia"))
        return card.Norma_paliwa->text();
    if (column == QLatin1String("Uwagi"))
        return card.Uwagi->toPlainText();
    return QStringLiteral("<no field for %1>").arg(column);
}

QString fileText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return text::fromWindows1250(f.readAll());
}

} // namespace

class TstEquipmentCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;
    std::unique_ptr<equipment::A_Sprzet> page;

    QString printout() const { return fx->folder.file(QStringLiteral("tmp_obj/sprzet.htm")); }
    std::unique_ptr<TF_Nowy_sprzet> open(int id, const QString& listItem = QStringLiteral("-1"))
    {
        auto card = std::make_unique<TF_Nowy_sprzet>(fx->ctx);
        if (!card->Laduj_sprzet(id, listItem))
            return nullptr;
        card->show();
        return card;
    }

private Q_SLOTS:
    // The fields follow the program's own rules of the user's acts.
    void initTestCase() { ui::installInputRules(); }

    void init()
    {
        test::ScratchDatabase::instance().clear({QStringLiteral("Sprzety"), QStringLiteral("Sprzety_szcz")});
        addItems();
        fx = std::make_unique<test::UnitContext>(QStringLiteral("card"));
        page = std::make_unique<equipment::A_Sprzet>(fx->ctx);
        page->Zaladuj_sprzet(3);
        core::registry().clear();
        equipment::register_equipment();
    }
    void cleanup()
    {
        page.reset();
        fx.reset();
        core::registry().clear();
    }

    void labelsByKind_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("rej");
        QTest::addColumn<QString>("urz");
        QTest::addColumn<bool>("mountable");
        QTest::addColumn<bool>("kit");
        QTest::addColumn<QString>("kind");
        QTest::newRow("vehicle") << 1 << "Nr rejestracyjny *" << "Nr urządzenia / Nr operacyjny" << false << true << "Samochód";
        QTest::newRow("motor") << 2 << "Nr rejestracyjny" << "Nr urządzenia / seryjny" << true << false << "Sprzęt motorowy";
        QTest::newRow("other") << 3 << "Nr rejestracyjny" << "Nr urządzenia / seryjny" << true << false << "Inny sprzęt";
    }
    // Opened from the page's row or by id, the card shows the same item the same way.
    void labelsByKind()
    {
        QFETCH(int, id);
        for (const QString& listItem : {QString::number(id - 1), QStringLiteral("-1")}) {
            auto card = open(id, listItem);
            QVERIFY(card);
            QCOMPARE(card->flaga, QStringLiteral("1"));
            QCOMPARE(card->windowTitle(), QStringLiteral("Podgląd sprzęu..."));
            QCOMPARE(card->Panel_caption->text(), QStringLiteral("Podgląd: ") + card->Nazwa->text());
            QCOMPARE(card->et_nr_rejestracyjny->text(), fetch<QString>("rej"));
            QCOMPARE(card->et_nr_urzadzenia->text(), fetch<QString>("urz"));
            QCOMPARE(card->ch1->isEnabled(), fetch<bool>("mountable"));
            QCOMPARE(card->wyposarzenie->isVisible(), fetch<bool>("kit"));
            QCOMPARE(card->cmb_typ->currentText(), fetch<QString>("kind"));
            QVERIFY(!card->cmb_typ->isEnabled());
            QVERIFY(card->Drukuj->isEnabled() && card->Tankowania->isEnabled() && card->drukuj2->isEnabled());
            QVERIFY(!card->Zapisz->isVisible() && !card->Nowy->isVisible());
            QVERIFY(!card->czy_zmieniono);
        }
    }

    void fields()
    {
        auto card = open(1);
        QCOMPARE(card->Nazwa->text(), QStringLiteral("Star 244"));
        QCOMPARE(card->cmb_status->currentText(), QStringLiteral("W użyciu"));
        QCOMPARE(card->cmb_paliwo->currentText(), QStringLiteral("Olej napędowy"));
        QCOMPARE(card->Norma_paliwa->text(), QStringLiteral("30"));
        QCOMPARE(card->Uwagi->toPlainText(), QStringLiteral("Stary\nale jary"));
        QVERIFY(card->Ost_edycja->text().isEmpty());
        QVERIFY(!card->ch1->isChecked());
        auto mounted = open(3);
        QVERIFY(mounted->ch1->isChecked());
        QCOMPARE(mounted->samochod->text(), QStringLiteral("Star 244 - KR 1234"));
        QCOMPARE(mounted->cmb_status->currentText(), QStringLiteral("Złomowany"));
        QCOMPARE(mounted->cmb_samochod->count(), 1);
    }

    void goneItem()
    {
        QVERIFY(!open(5)); // unit B's
        QCOMPARE(fx->messages.last().title, QStringLiteral("Brak danych..."));
    }

    void expiryOnAndOff()
    {
        auto on = open(1);
        QCOMPARE(on->et_dni->text(), QStringLiteral("Przegląd wygasł [-1] dni"));
        QCOMPARE(on->et_OC->text(), QStringLiteral("Ubezpieczenie OC za: 30 dni"));
        QCOMPARE(on->Przypominaj_przeglad->text(), QStringLiteral("<- Przypominaj - TAK"));
        QCOMPARE(on->przypominaj_OC->text(), QStringLiteral("<- Przypominaj - NIE"));
        test::pickDay(on->przeglad_do, test::fixtureNow.date().addDays(30));
        QCOMPARE(on->et_dni->text(), QStringLiteral("Przegląd za: 30 dni"));
        QVERIFY(on->czy_zmieniono);

        auto today = open(4);
        QCOMPARE(today->et_dni->text(), QStringLiteral("Przegląd za: 0 dni"));
        // No insurance date: today offered, its day count from it.
        QCOMPARE(today->OC_do->date(), test::fixtureNow.date());
        QCOMPARE(today->et_OC->text(), QStringLiteral("Ubezpieczenie OC za: 0 dni"));

        fx->setReminders(false);
        auto off = open(1);
        QCOMPARE(off->et_dni->text(), QString());
        QCOMPARE(off->Przypominaj_przeglad->text(), QStringLiteral("Nie ustawiono..."));
        QCOMPARE(off->przypominaj_OC->text(), QStringLiteral("Nie ustawiono..."));
        test::pickDay(off->OC_do, test::fixtureNow.date());
        QCOMPARE(off->et_OC->text(), QStringLiteral("Nie ustawiono funkcji przypominania..."));
    }

    // With reminders off, the day a picker already shows picked in its calendar (the insurance day
    // offered for an item without one, a stored inspection day) tells its label as any other day does.
    void remindersOffTheShownDayPicked_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("pick");
        QTest::newRow("offered insurance day clicked") << 4 << "OC_do" << "et_OC" << int(test::Pick::Click);
        QTest::newRow("offered insurance day with Return") << 4 << "OC_do" << "et_OC" << int(test::Pick::Return);
        QTest::newRow("stored inspection day clicked") << 1 << "przeglad_do" << "et_dni" << int(test::Pick::Click);
    }
    void remindersOffTheShownDayPicked()
    {
        fx->setReminders(false);
        auto card = open(fetch<int>("item"));
        auto* picker = card->findChild<QDateEdit*>(fetch<QString>("picker"));
        auto* label = card->findChild<QLabel*>(fetch<QString>("label"));
        const QDate shown = picker->date();
        test::pickDay(picker, shown, test::Pick(fetch<int>("pick")));
        QCOMPARE(picker->date(), shown);
        QCOMPARE(label->text(), QStringLiteral("Nie ustawiono funkcji przypominania..."));
        QVERIFY(card->czy_zmieniono);
    }

    // An unchanged card prints without writing; the file carries the card as shown.
    void printUnchanged()
    {
        auto card = open(1);
        card->DrukujClick();
        QVERIFY(item(1).value(QStringLiteral("Ost_Edit")).isNull());
        const QString page_ = fileText(printout());
        QVERIFY(page_.contains(QStringLiteral("<b>Star 244</b>")));
        QVERIFY(page_.contains(QStringLiteral("W sumie sprzętów: 2")));
        QVERIFY(page_.contains(QStringLiteral("Stary<br>ale jary")));
        // The insurance reminder reads "NIE": its stored date does not print.
        QVERIFY(!page_.contains(fixtureDay(30)));
        QVERIFY(page_.contains(QStringLiteral("Ubezpieczenie OC:</td><td class=\"b1\" width=\"55%\"><b>Brak danych</b>")));
        QVERIFY(fx->shell.calls().size() == 1);
    }

    // A status change is saved by the print with the pinned moment and rewrites the page's row; a card
    // opened by id rewrites none.
    void printSavesChange()
    {
        auto card = open(2, QStringLiteral("2"));
        QCOMPARE(page->Lista_sprzet->topLevelItem(2)->text(1), QStringLiteral("Pompa"));
        test::typeText(card->cmb_status, QStringLiteral("Wycofany"));
        card->DrukujClick();
        QCOMPARE(item(2).value(QStringLiteral("Stan")).toString(), QStringLiteral("Wycofany"));
        QCOMPARE(item(2).value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
        QCOMPARE(page->Lista_sprzet->topLevelItem(2)->text(10), QStringLiteral("Wycofany"));
        QCOMPARE(page->Lista_sprzet->topLevelItem(2)->text(3), QStringLiteral("Sprzęt motorowy"));
        QVERIFY(fileText(printout()).contains(QStringLiteral("<b>Wycofany</b>")));
        QVERIFY(!card->czy_zmieniono);

        auto byId = open(3);
        test::typeText(byId->cmb_status, QStringLiteral("Wycofany"));
        byId->DrukujClick();
        QCOMPARE(item(3).value(QStringLiteral("Stan")).toString(), QStringLiteral("Wycofany"));
        QCOMPARE(page->Lista_sprzet->topLevelItem(1)->text(10), QStringLiteral("Złomowany"));
    }

    // A print-save keeps what the card did not show as chosen: no insurance date, no fuel kind,
    // and, with reminders off, the stored reminder flags.
    void printSaveKeeps()
    {
        fx->setReminders(false);
        auto card = open(4);
        test::typeText(card->Ilosc, QStringLiteral("3"));
        card->DrukujClick();
        const QVariantMap row = item(4);
        QCOMPARE(row.value(QStringLiteral("ilosc")).toInt(), 3);
        QCOMPARE(row.value(QStringLiteral("OC_do")).toString(), QString());
        QCOMPARE(row.value(QStringLiteral("Rodzaj_paliwa")).toString(), QString());
        QCOMPARE(row.value(QStringLiteral("Przypominaj_przeglad")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("Przypominaj_OC")).toInt(), 1);
        QVERIFY(fileText(printout()).contains(QStringLiteral("<b>Brak danych</b>")));
    }

    // A change made before the kit window is still saved by the print after it.
    void changeSurvivesKit()
    {
        auto card = open(1);
        test::typeText(card->cmb_status, QStringLiteral("Wycofany"));
        fx->modals.expect(QStringLiteral("TF_Sprzety_wyposarzenie"), [](QDialog* d) { d->reject(); });
        card->wyposarzenieClick();
        QVERIFY(fx->modals.allUsed());
        QVERIFY(card->czy_zmieniono);
        card->DrukujClick();
        QCOMPARE(item(1).value(QStringLiteral("Stan")).toString(), QStringLiteral("Wycofany"));
    }

    void emptiedStatusStopsPrint()
    {
        auto card = open(1);
        test::typeText(card->cmb_status, QStringLiteral("  "));
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {}, card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        QCOMPARE(fx->messages.last().text, QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste"));
        QVERIFY(!QFile::exists(printout()));
        QCOMPARE(item(1).value(QStringLiteral("Stan")).toString(), QStringLiteral("W użyciu"));
        QVERIFY(card->czy_zmieniono);
        // Entering the marked field gives it its normal colour back.
        const QColor normal = QApplication::palette(card->cmb_status).color(QPalette::Base);
        QCOMPARE(card->cmb_status->palette().color(QPalette::Base), QColor(Qt::red));
        card->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        card->cmb_status->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([&] { return card->cmb_status->palette().color(QPalette::Base) == normal; }, 30000));
        QCOMPARE(card->cmb_status->lineEdit()->palette().color(QPalette::Base), normal);
    }

    void failedSaveStopsPrint_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("repair"); // undoes the fault
        QTest::addColumn<QString>("error");
        QTest::newRow("server refuses") << "CREATE TRIGGER fail_update BEFORE UPDATE ON Sprzety FOR EACH ROW "
                                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zapis zablokowany'"
                                        << "DROP TRIGGER fail_update" << "Zapis zablokowany";
        QTest::newRow("row deleted meanwhile") << "DELETE FROM Sprzety WHERE id = 1" << QString()
                                               << "Wybrany sprzęt został usunięty z bazy";
    }
    // A print whose save fails shows the save's error and no printout: values that were not stored
    // never pass for the record. The card keeps its values and its flag.
    void failedSaveStopsPrint()
    {
        auto card = open(1);
        test::typeText(card->cmb_status, QStringLiteral("Wycofany"));
        exec(fetch<QString>("fault"));
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                          card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        if (!fetch<QString>("repair").isEmpty())
            exec(fetch<QString>("repair"));
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błąd zapisu..."));
        QVERIFY(fx->messages.last().text.startsWith(QStringLiteral("Błąd zapisu!\r\n")));
        QVERIFY(fx->messages.last().text.contains(fetch<QString>("error")));
        QVERIFY(!QFile::exists(printout()));
        QVERIFY(fx->shell.calls().isEmpty());
        QVERIFY(card->isVisible());
        QVERIFY(card->czy_zmieniono);
        QCOMPARE(card->cmb_status->currentText(), QStringLiteral("Wycofany"));
        QCOMPARE(test::countRows(QStringLiteral("Sprzety"), QStringLiteral("id = 1 AND Stan = 'Wycofany'")), 0);
    }

    // The save command failing on the server keeps the card open with its values and its flag.
    void failedSaveKeepsCard()
    {
        exec(QStringLiteral("CREATE TRIGGER fail_insert BEFORE INSERT ON Sprzety FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zapis zablokowany'"));
        TF_Nowy_sprzet card(fx->ctx);
        card.Nowy_sprzet(2);
        card.show();
        card.Nazwa->setText(QStringLiteral("Piła"));
        card.ZapiszClick();
        exec(QStringLiteral("DROP TRIGGER fail_insert"));
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błąd zapisu..."));
        QVERIFY(card.isVisible());
        QCOMPARE(card.result(), int(QDialog::Rejected));
        QCOMPARE(card.Nazwa->text(), QStringLiteral("Piła"));
        QVERIFY(card.czy_zmieniono);
        QCOMPARE(test::countRows(QStringLiteral("Sprzety"), QStringLiteral("Nazwa = 'Piła'")), 0);
    }

    void printShowsStored_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");   // another installation's, while the card is open
        QTest::addColumn<QString>("printed"); // how the printout shows it
        QTest::addColumn<QString>("later");   // its change after the print
        QTest::newRow("insurance date") << "OC_do" << fixtureDay(60)
                                        << "<b>" + fixtureDay(60) +
                                               " <font size=1>Ubezpieczenie OC za: 60 dni</font></b>"
                                        << fixtureDay(90);
        QTest::newRow("fuel kind") << "Rodzaj_paliwa" << "Benzyna PB95" << "<b>Benzyna PB95</b>" << "Gaz LPG";
        QTest::newRow("name, read-only") << "Nazwa" << "Star 266" << "<b>Star 266</b>" << "Jelcz 005";
        QTest::newRow("fuel norm, read-only") << "Norma_zuzycia" << "32,5" << "<b>32,5</b>" << "28";
        QTest::newRow("notes, read-only") << "Uwagi" << "Po remoncie" << "<br><b>Uwagi</b><br>\r\nPo remoncie"
                                          << "Na sprzedaż";
    }
    // Another installation writes a column while the card is open; the user changes only the status
    // and prints. The save writes the status alone, and the card, its page row and the printout show
    // the row as stored. A second print with nothing changed writes nothing: the other
    // installation's later change stands.
    void printShowsStored()
    {
        const QString column = fetch<QString>("column");
        const QString value = fetch<QString>("value");
        // The insurance date prints only under its reminder's "TAK".
        if (column == QLatin1String("OC_do"))
            exec(QStringLiteral("UPDATE Sprzety SET Przypominaj_OC = 1 WHERE id = 1"));
        auto card = open(1, QStringLiteral("3"));
        QCOMPARE(page->Lista_sprzet->topLevelItem(3)->text(1), QStringLiteral("Star 244"));
        exec(QStringLiteral("UPDATE Sprzety SET %1 = '%2' WHERE id = 1").arg(column, value));
        test::typeText(card->cmb_status, QStringLiteral("Wycofany"));
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                          card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));

        const QVariantMap row = item(1);
        QCOMPARE(row.value(QStringLiteral("Stan")).toString(), QStringLiteral("Wycofany"));
        QCOMPARE(row.value(column).toString(), value);
        QCOMPARE(row.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
        const QString printed = fileText(printout());
        QVERIFY2(printed.contains(fetch<QString>("printed")), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("<b>Wycofany</b>")));
        QCOMPARE(cardShows(*card, column), value);
        QCOMPARE(card->cmb_status->currentText(), QStringLiteral("Wycofany"));
        QCOMPARE(card->Ost_edycja->text(), QStringLiteral("Ostatnia edycja: 2026-06-15 09:30:05 "));
        QCOMPARE(page->Lista_sprzet->topLevelItem(3)->text(1), row.value(QStringLiteral("Nazwa")).toString());
        QVERIFY(!card->czy_zmieniono);
        if (column == QLatin1String("Nazwa")) {
            QCOMPARE(card->Panel_caption->text(), QStringLiteral("Podgląd: Star 266"));
            card->resize(739, 424);
            QCoreApplication::processEvents();
            QVERIFY(test::saveGrab(card.get(), QStringLiteral("equipment_card_saved")));
        }

        exec(QStringLiteral("UPDATE Sprzety SET %1 = '%2', Ost_Edit = '2026-06-16 08:00:00' WHERE id = 1")
                 .arg(column, fetch<QString>("later")));
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                          card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        const QVariantMap after = item(1);
        QCOMPARE(after.value(column).toString(), fetch<QString>("later"));
        QCOMPARE(after.value(QStringLiteral("Stan")).toString(), QStringLiteral("Wycofany"));
        QCOMPARE(after.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-16 08:00:00"));
        QCOMPARE(fx->shell.calls().size(), 2);
        QVERIFY(fx->messages.isEmpty());
    }

    // An item without an insurance date offers today. The user chooses that very day in the calendar
    // and prints: the row holds it and the printout shows it. Left alone, or with its calendar browsed
    // and closed unpicked, or a letter typed that the field refuses and Tab, a print of another change
    // stores no date and prints none, and a date another installation wrote meanwhile stands.
    void anOfferedInsuranceDayIsStoredOncePicked_data()
    {
        QTest::addColumn<int>("pick"); // a test::Pick, or -1: the status changed instead
        QTest::addColumn<int>("unpicked"); // a test::NoPick done before the status changes, or -1
        QTest::addColumn<QString>("meanwhile"); // another installation's OC_do while the card is open
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        const QString today = "<b>" + fixtureDay(0) + " <font size=1>Ubezpieczenie OC za: 0 dni</font></b>";
        const QString none = QStringLiteral("<b>Brak danych</b>");
        QTest::newRow("today clicked") << int(test::Pick::Click) << -1 << QString() << fixtureDay(0) << today;
        QTest::newRow("today with Return") << int(test::Pick::Return) << -1 << QString() << fixtureDay(0) << today;
        QTest::newRow("not picked") << -1 << -1 << QString() << QString() << none;
        QTest::newRow("not picked, dated elsewhere")
            << -1 << -1 << fixtureDay(40) << fixtureDay(40)
            << "<b>" + fixtureDay(40) + " <font size=1>Ubezpieczenie OC za: 40 dni</font></b>";
        for (test::NoPick how : {test::NoPick::BrowsedEscape, test::NoPick::BrowsedClickOutside, test::NoPick::LetterTab})
            QTest::addRow("not picked, %s", test::noPickName(how)) << -1 << int(how) << QString() << QString() << none;
    }
    void anOfferedInsuranceDayIsStoredOncePicked()
    {
        const int pick = fetch<int>("pick");
        const int unpicked = fetch<int>("unpicked");
        const QString meanwhile = fetch<QString>("meanwhile");
        auto card = open(4);
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QCOMPARE(card->OC_do->date(), test::fixtureNow.date());
        QCOMPARE(card->et_OC->text(), QStringLiteral("Ubezpieczenie OC za: 0 dni"));
        if (!meanwhile.isEmpty())
            exec(QStringLiteral("UPDATE Sprzety SET OC_do = '%1' WHERE id = 4").arg(meanwhile));
        if (unpicked >= 0) {
            test::leaveUnpicked(card->OC_do, test::NoPick(unpicked));
            QCOMPARE(card->OC_do->date(), test::fixtureNow.date());
            QVERIFY(!card->czy_zmieniono);
        }
        if (pick >= 0) {
            test::pickDay(card->OC_do, test::fixtureNow.date(), test::Pick(pick));
            QCOMPARE(card->OC_do->date(), test::fixtureNow.date());
        } else {
            test::typeText(card->cmb_status, QStringLiteral("W użyciu"));
        }
        QVERIFY(card->czy_zmieniono);
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                          card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(QLatin1Char('|'))));
        const QVariantMap row = item(4);
        QCOMPARE(row.value(QStringLiteral("OC_do")).toString(), fetch<QString>("stored"));
        QCOMPARE(row.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
        const QString printed = fileText(printout());
        QVERIFY2(printed.contains(QStringLiteral("Ubezpieczenie OC:</td><td class=\"b1\" width=\"55%\">") +
                                  fetch<QString>("printed")),
                 qPrintable(printed));
        QCOMPARE(fx->shell.calls().size(), 1);
        if (pick == int(test::Pick::Return))
            QVERIFY(test::saveGrab(card.get(), QStringLiteral("equipment_card_insurance_picked")));
        if (unpicked == int(test::NoPick::LetterTab))
            QVERIFY(test::saveGrab(card.get(), QStringLiteral("equipment_card_insurance_unpicked")));
    }

    void remindersOffLabelsAfterThePrint_data()
    {
        QTest::addColumn<QString>("picker"); // the date the user changes, "" none
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("printed");
        const QString notSet = QStringLiteral("Nie ustawiono funkcji przypominania...");
        QTest::newRow("inspection date") << "przeglad_do" << "et_dni" << notSet
                                         << "<b>2030-01-01 <font size=1>" + notSet + "</font></b>";
        // With reminders off the insurance row reads "Brak danych" whatever date is picked.
        QTest::newRow("insurance date") << "OC_do" << "et_OC" << notSet
                                        << "Ubezpieczenie OC:</td><td class=\"b1\" width=\"55%\"><b>Brak danych</b>";
        QTest::newRow("no date changed") << "" << "et_dni" << ""
                                         << "<b>" + fixtureDay(-1) + " <font size=1></font></b>";
    }
    // With reminders off, the card printed after a change says after its save what it said before:
    // a changed date's label reads "Nie ustawiono funkcji przypominania...", an untouched one is empty
    // as on opening, the panels read "Nie ustawiono..."; the printout's inspection row says the same.
    void remindersOffLabelsAfterThePrint()
    {
        const QString picker = fetch<QString>("picker");
        fx->setReminders(false);
        auto card = open(1);
        test::typeText(card->cmb_status, QStringLiteral("Wycofany"));
        if (!picker.isEmpty())
            test::pickDay(card->findChild<QDateEdit*>(picker), QDate(2030, 1, 1));
        auto* label = card->findChild<QLabel*>(fetch<QString>("label"));
        QCOMPARE(label->text(), fetch<QString>("shown"));
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                          card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        QVERIFY(fx->messages.isEmpty());
        QCOMPARE(item(1).value(QStringLiteral("Stan")).toString(), QStringLiteral("Wycofany"));
        QCOMPARE(label->text(), fetch<QString>("shown"));
        QCOMPARE(card->Przypominaj_przeglad->text(), QStringLiteral("Nie ustawiono..."));
        QCOMPARE(card->przypominaj_OC->text(), QStringLiteral("Nie ustawiono..."));
        const QString printed = fileText(printout());
        QVERIFY2(printed.contains(fetch<QString>("printed")), qPrintable(printed));
        if (picker == QLatin1String("przeglad_do")) {
            card->resize(739, 424);
            QCoreApplication::processEvents();
            QVERIFY(test::saveGrab(card.get(), QStringLiteral("equipment_card_reminders_off_saved")));
        }
    }

    // One character more than Stan holds stops in the field: the print stores the status cut to the
    // column, and no server's message reaches a box.
    void aStatusLongerThanItsColumn()
    {
        auto card = open(1);
        test::typeText(card->cmb_status, QString());
        const QString kept = test::typeInto(card->cmb_status, 101, QLatin1Char('s'));
        QCOMPARE(kept.size(), 100);
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                          card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(item(1).value(QStringLiteral("Stan")).toString(), QString(100, QLatin1Char('s')));
        QVERIFY(QFile::exists(printout()));
    }

    void aSecondSaveWritesOnlyWhatChangedSinceTheFirst_data()
    {
        QTest::addColumn<QString>("column"); // written by the first save, then by the other installation
        QTest::addColumn<QString>("theirs");
        QTest::newRow("status") << "Stan" << "W naprawie";
        QTest::newRow("quantity") << "ilosc" << "7";
        QTest::newRow("production date") << "Data_produkcji" << "1999-09-09";
        QTest::newRow("inspection date") << "Przeglad_do" << "2031-01-01";
        QTest::newRow("fuel kind") << "Rodzaj_paliwa" << "Gaz LPG";
        QTest::newRow("insurance date") << "OC_do" << "2032-01-01";
        QTest::newRow("mounting") << "Samochod" << "Star 244 - KR 1234";
    }
    // The card printed twice while open: between the prints another installation writes the column
    // the first print's save wrote, and the user changes another. The second save writes only what
    // changed since the first, so the other installation's value stands.
    void aSecondSaveWritesOnlyWhatChangedSinceTheFirst()
    {
        const QString column = fetch<QString>("column");
        const QString theirs = fetch<QString>("theirs");
        auto card = open(3);
        const QMap<QString, std::function<void()>> change{
            {QStringLiteral("Stan"), [&] { test::typeText(card->cmb_status, QStringLiteral("Wycofany")); }},
            {QStringLiteral("ilosc"), [&] { test::typeText(card->Ilosc, QStringLiteral("5")); }},
            {QStringLiteral("Data_produkcji"), [&] { test::pickDay(card->Data_prod, QDate(2001, 2, 3)); }},
            {QStringLiteral("Przeglad_do"), [&] { test::pickDay(card->przeglad_do, QDate(2030, 1, 1)); }},
            {QStringLiteral("Rodzaj_paliwa"),
             [&] { test::chooseItem(card->cmb_paliwo, QStringLiteral("Benzyna PB95")); }},
            {QStringLiteral("OC_do"), [&] { test::pickDay(card->OC_do, QDate(2031, 5, 6)); }},
            {QStringLiteral("Samochod"), [&] { card->ch1->click(); }}};
        const auto print = [&] {
            QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                              card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        };
        change.value(column)();
        print();
        QVERIFY(item(3).value(column).toString() != theirs);
        exec(QStringLiteral("UPDATE Sprzety SET %1 = '%2' WHERE id = 3").arg(column, theirs));
        const QString mine = column == QLatin1String("ilosc") ? QStringLiteral("Stan") : QStringLiteral("ilosc");
        if (mine == QLatin1String("ilosc"))
            test::typeText(card->Ilosc, QStringLiteral("9"));
        else
            test::typeText(card->cmb_status, QStringLiteral("Sprawny"));
        print();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(QLatin1Char('|'))));
        const QVariantMap row = item(3);
        QCOMPARE(row.value(column).toString(), theirs);
        QCOMPARE(row.value(mine).toString(), mine == QLatin1String("ilosc") ? QStringLiteral("9") : QStringLiteral("Sprawny"));
        QCOMPARE(fx->shell.calls().size(), 2);
    }

    void aStoredValueTheCardDoesNotWriteStopsNoPrint_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("field"); // the one field the user changes
        QTest::addColumn<QString>("column");
        // Another program stored a vehicle with the norm "abc" and no registration number (7), an
        // item of a kind the card does not know, without a name, mounted on that vehicle (8), and a
        // vehicle with a norm and a blank registration number (9).
        const struct
        {
            int id;
            const char* field;
            const char* column;
        } rows[] = {{7, "przeglad_do", "Przeglad_do"},  {7, "OC_do", "OC_do"},           {7, "Data_prod", "Data_produkcji"},
                    {7, "cmb_status", "Stan"},          {7, "Ilosc", "ilosc"},           {7, "cmb_paliwo", "Rodzaj_paliwa"},
                    {8, "przeglad_do", "Przeglad_do"},  {8, "cmb_status", "Stan"},       {8, "ch1", "Samochod"},
                    {9, "przeglad_do", "Przeglad_do"}};
        for (const auto& r : rows)
            QTest::addRow("%s, item %d", r.column, r.id) << r.id << QString::fromLatin1(r.field) << QString::fromLatin1(r.column);
    }
    // The print saves what this user changed whatever the stored values the card shows read-only and
    // never writes: no box, the changed field stored alone, every other column as stored, and the
    // printout follows.
    void aStoredValueTheCardDoesNotWriteStopsNoPrint()
    {
        const int id = fetch<int>("id");
        const QString field = fetch<QString>("field");
        const QString column = fetch<QString>("column");
        try {
            test::insertRow(QStringLiteral("Sprzety"),
                            {{"NIP_ID", unitA}, {"id", 7}, {"Typ", 0}, {"Nazwa", "GBA 2,5/16"}, {"Norma_zuzycia", "abc"},
                             {"Nr_rejestracyjny", ""}, {"Stan", "W użyciu"}, {"Rodzaj_paliwa", "Olej napędowy"},
                             {"Przeglad_do", fixtureDay(12)}, {"OC_do", fixtureDay(170)}, {"Data_produkcji", "2011-10-01"},
                             {"ilosc", 1}});
            test::insertRow(QStringLiteral("Sprzety"),
                            {{"NIP_ID", unitA}, {"id", 8}, {"Typ", 7}, {"Nazwa", ""}, {"Norma_zuzycia", ""},
                             {"Stan", "W użyciu"}, {"Samochod", "GBA 2,5/16 - "}, {"Przeglad_do", fixtureDay(12)}});
            test::insertRow(QStringLiteral("Sprzety"),
                            {{"NIP_ID", unitA}, {"id", 9}, {"Typ", 0}, {"Nazwa", "GLBA"}, {"Norma_zuzycia", "14,2"},
                             {"Nr_rejestracyjny", "  "}, {"Stan", "W użyciu"}, {"Przeglad_do", fixtureDay(140)}});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        const QVariantMap before = item(id);
        auto card = open(id);
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        const QDate day = test::fixtureNow.date().addDays(400);
        if (auto* picker = card->findChild<QDateEdit*>(field)) {
            test::pickDay(picker, day);
        } else if (field == QLatin1String("cmb_status")) {
            QTest::mouseClick(card->cmb_status->lineEdit(), Qt::LeftButton);
            QTest::keyClick(card->cmb_status->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(card->cmb_status->lineEdit(), QStringLiteral("Wycofany"));
        } else if (field == QLatin1String("Ilosc")) {
            card->Ilosc->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card->Ilosc, Qt::Key_Up);
        } else if (field == QLatin1String("cmb_paliwo")) {
            card->cmb_paliwo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card->cmb_paliwo, Qt::Key_Down);
        } else {
            QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                              card->ch1->mapTo(card.get(), QPoint(8, card->ch1->height() / 2)));
        }
        QVERIFY(card->czy_zmieniono);
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                          card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(QLatin1Char('|'))));
        const QVariantMap row = item(id);
        const QMap<QString, QString> expected{{QStringLiteral("Przeglad_do"), day.toString(Qt::ISODate)},
                                              {QStringLiteral("OC_do"), day.toString(Qt::ISODate)},
                                              {QStringLiteral("Data_produkcji"), day.toString(Qt::ISODate)},
                                              {QStringLiteral("Stan"), QStringLiteral("Wycofany")},
                                              {QStringLiteral("ilosc"), QStringLiteral("2")},
                                              {QStringLiteral("Rodzaj_paliwa"), QStringLiteral("Gaz LPG")},
                                              {QStringLiteral("Samochod"), QString()}};
        QCOMPARE(row.value(column).toString(), expected.value(column));
        QCOMPARE(row.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
        for (auto c = before.cbegin(); c != before.cend(); ++c)
            if (c.key() != column && c.key() != QLatin1String("Ost_Edit"))
                QVERIFY2(row.value(c.key()) == c.value(), qPrintable(c.key() + QStringLiteral(": ") + row.value(c.key()).toString()));
        QCOMPARE(row.value(QStringLiteral("Norma_zuzycia")).toString(), before.value(QStringLiteral("Norma_zuzycia")).toString());
        const QString printed = fileText(printout());
        QVERIFY2(printed.contains(QStringLiteral("Norma zużycia paliwa:</td><td class=\"b1\" width=\"55%\"><b>") +
                                  before.value(QStringLiteral("Norma_zuzycia")).toString() + QStringLiteral("</b>")),
                 qPrintable(printed));
        QCOMPARE(fx->shell.calls().size(), 1);
        if (id == 7 && column == QLatin1String("Przeglad_do"))
            QVERIFY(test::saveGrab(card.get(), QStringLiteral("equipment_card_stored_norm_abc_printed")));
    }

    // Taken off its vehicle, an item prints with no vehicle, whatever its field still holds.
    void unmountedPrintsNoVehicle()
    {
        auto card = open(3);
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {}, card->ch1->mapTo(card.get(), QPoint(8, card->ch1->height() / 2)));
        QVERIFY(!card->ch1->isChecked());
        QCOMPARE(card->samochod->text(), QStringLiteral("Star 244 - KR 1234"));
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {}, card->Drukuj->mapTo(card.get(), card->Drukuj->rect().center()));
        QCOMPARE(item(3).value(QStringLiteral("Samochod")).toString(), QString());
        const QString page_ = fileText(printout());
        QVERIFY(page_.contains(QStringLiteral("Przypisany do:</td><td class=\"b1\" width=\"55%\"><b></b></td>")));
        QVERIFY(!page_.contains(QStringLiteral("Star 244 - KR 1234")));
    }

    // A click on the vehicle field drops the vehicle list at once.
    void vehicleListDropsOnClick()
    {
        auto card = open(3);
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                          card->samochod->mapTo(card.get(), card->samochod->rect().center()));
        QVERIFY(QTest::qWaitFor([&] { return card->cmb_samochod->view()->isVisible(); }, 30000));
        QVERIFY(card->samochod->isHidden());
        card->cmb_samochod->hidePopup();
    }

    // A right click on it opens the field's own menu, and no list comes up beside it.
    void vehicleFieldRightClickOpensItsOwnMenu()
    {
        auto card = open(3);
        bool menuUp = false;
        bool listUp = true;
        test::chooseInFieldMenu(card->samochod, test::MenuItem::Undo, [&] {
            menuUp = true;
            listUp = card->cmb_samochod->view()->isVisible();
        });
        QVERIFY(menuUp);
        QVERIFY(!listUp);
        QVERIFY(!card->cmb_samochod->view()->isVisible());
        QCOMPARE(card->samochod->text(), QStringLiteral("Star 244 - KR 1234"));
    }

    // Stored dates that are no dates stay as stored through a print-save.
    void unreadableDatesKept()
    {
        exec(QStringLiteral("UPDATE Sprzety SET Data_produkcji = 'stary', Przeglad_do = '31.02' WHERE id = 2"));
        auto card = open(2);
        test::typeText(card->cmb_status, QStringLiteral("Wycofany"));
        card->DrukujClick();
        const QVariantMap row = item(2);
        QCOMPARE(row.value(QStringLiteral("Stan")).toString(), QStringLiteral("Wycofany"));
        QCOMPARE(row.value(QStringLiteral("Data_produkcji")).toString(), QStringLiteral("stary"));
        QCOMPARE(row.value(QStringLiteral("Przeglad_do")).toString(), QStringLiteral("31.02"));
    }

    void cancelDiscards()
    {
        auto card = open(1);
        test::typeText(card->cmb_status, QStringLiteral("Wycofany"));
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {}, card->Anuluj->mapTo(card.get(), card->Anuluj->rect().center()));
        QVERIFY(!card->czy_zmieniono);
        QCOMPARE(item(1).value(QStringLiteral("Stan")).toString(), QStringLiteral("W użyciu"));
    }

    // The kit: none gives the message and no window; two items with their count; Model sorted twice
    // reverses the rows.
    void kitWindow()
    {
        auto lone = open(4);
        lone->Nazwa->setText(QStringLiteral("Agregat"));
        lone->wyposarzenieClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Nie zarejestrowano żadnego sprzętu na samochodzie: [Agregat]"));
        QVERIFY(fx->modals.shown().isEmpty());

        auto card = open(1);
        QStringList models;
        fx->modals.expect(QStringLiteral("TF_Sprzety_wyposarzenie"), [&](QDialog* d) {
            auto* w = static_cast<equipment::TF_Sprzety_wyposarzenie*>(d);
            QCOMPARE(w->windowTitle(), QStringLiteral("Wyposarzenie samochodu: [Star 244]"));
            QCOMPARE(w->StatusBar1->text(), QStringLiteral("W sumie: 2"));
            w->Lista->header()->sectionClicked(2);
            models << w->Lista->topLevelItem(0)->text(2) + w->Lista->topLevelItem(1)->text(2);
            w->Lista->header()->sectionClicked(2);
            models << w->Lista->topLevelItem(0)->text(2) + w->Lista->topLevelItem(1)->text(2);
            QCOMPARE(w->Lista->topLevelItem(0)->text(1), QStringLiteral("Sprzęt motorowy"));
            d->reject();
        });
        card->wyposarzenieClick();
        QCOMPARE(models, (QStringList{"D3PO-5", "PO-5D3"}));
    }

    // The quantity changed through its own menu is the user's change: the print stores it first.
    void aQuantityPastedIsStoredByThePrint()
    {
        auto card = open(4);
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        QGuiApplication::clipboard()->setText(QStringLiteral("25"));
        test::clickInto(card->Ilosc);
        QTest::keyClick(card->Ilosc, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(test::chooseInFieldMenu(card->Ilosc, test::MenuItem::Paste));
        QCOMPARE(card->Ilosc->value(), 25);
        test::clickAt(card->Drukuj);
        QCOMPARE(item(4).value(QStringLiteral("ilosc")).toInt(), 25);
        QVERIFY(!item(4).value(QStringLiteral("Ost_Edit")).isNull());
        QVERIFY(fileText(printout()).contains(QStringLiteral("<b>25</b>")));
    }

    // A status completed by the list and left by Tab is the status as the list spells it.
    void aCompletedStatusIsTheListsItem()
    {
        auto card = open(4);
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        test::clickInto(card->cmb_status);
        card->cmb_status->lineEdit()->selectAll();
        test::typeText(card->cmb_status, QStringLiteral("w"));
        QCOMPARE(card->cmb_status->lineEdit()->text(), QStringLiteral("w użyciu"));
        QTest::keyClick(card->cmb_status, Qt::Key_Tab);
        QCOMPARE(card->cmb_status->currentText(), QStringLiteral("W użyciu"));
        test::clickAt(card->Drukuj);
        QCOMPARE(item(4).value(QStringLiteral("Stan")).toString(), QStringLiteral("W użyciu"));
    }

    // Return in a field of a vehicle's card presses no button: no kit window, no help, no save.
    void returnInAFieldPressesNoButton_data()
    {
        QTest::addColumn<QString>("field");
        for (const char* field : {"cmb_status", "Ilosc", "Data_prod", "przeglad_do", "OC_do", "Norma_paliwa"})
            QTest::newRow(field) << QString::fromLatin1(field);
    }
    void returnInAFieldPressesNoButton()
    {
        QFETCH(QString, field);
        auto card = open(1);
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        QVERIFY(card->wyposarzenie->isVisible());
        auto* w = card->findChild<QWidget*>(field);
        QVERIFY(w);
        test::clickInto(w);
        QVERIFY(w->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(card->isVisible());
        QVERIFY(fx->modals.shown().isEmpty());
        QVERIFY(fx->shell.calls().isEmpty());
        QVERIFY(fx->messages.isEmpty());
        QVERIFY(item(1).value(QStringLiteral("Ost_Edit")).isNull());
    }

    // Opened by id through the registry, with no row of the page to write back.
    void serviceById()
    {
        fx->modals.expect(QStringLiteral("TF_Nowy_sprzet"), [](QDialog* d) {
            auto* card = static_cast<TF_Nowy_sprzet*>(d);
            QCOMPARE(card->Item, QStringLiteral("-1"));
            QCOMPARE(card->Nazwa->text(), QStringLiteral("Drabina"));
            d->reject();
        });
        QVERIFY((core::registry().call<void(core::MainContext&, QWidget*, int)>(QStringLiteral("edytuj_sprzetClick"),
                                                                                 fx->ctx, nullptr, 3)));
        QVERIFY(fx->modals.allUsed());
    }

    // The sub-windows get what the card shows.
    void subWindows()
    {
        QString caption;
        equipment::FuelLogItem fuel;
        core::registry().offer<void(core::MainContext&, QWidget*, int, const QString&)>(
            QStringLiteral("TF_sprzet_naprawa"), [&](core::MainContext&, QWidget*, int, const QString& c) { caption = c; });
        core::registry().offer<void(core::MainContext&, QWidget*, const equipment::FuelLogItem&)>(
            QStringLiteral("TF_Tankowania_sp"), [&](core::MainContext&, QWidget*, const equipment::FuelLogItem& f) { fuel = f; });
        auto card = open(1);
        card->drukuj2Click();
        QCOMPARE(caption, QStringLiteral("Szczegóły sprzętu: [Star 244 - GBA]"));
        card->TankowaniaClick();
        QCOMPARE((QStringList{QString::number(fuel.id), fuel.typ, fuel.norma, fuel.nazwa, fuel.model, fuel.nrRejestracyjny}),
                 (QStringList{"1", "0", "30", "Star 244", "GBA", "KR 1234"}));
    }

    // A new card (the hidden commands): the id over all units, the insert and its checks.
    void newItem()
    {
        TF_Nowy_sprzet card(fx->ctx);
        card.Nowy_sprzet(2);
        card.show();
        QCOMPARE(card.id, QStringLiteral("6"));
        QCOMPARE(card.windowTitle(), QStringLiteral("Nowy sprzęt..."));
        QCOMPARE(card.cmb_status->currentText(), QStringLiteral("W użyciu"));
        QVERIFY(!card.Drukuj->isEnabled());
        card.Nazwa->setText(QStringLiteral("Piła"));
        card.Norma_paliwa->setText(QStringLiteral("x"));
        card.ZapiszClick();
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błędne dane..."));
        card.Norma_paliwa->setText(QString());
        card.ZapiszClick();
        const QVariantMap row = item(6);
        QCOMPARE(row.value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Piła"));
        QCOMPARE(row.value(QStringLiteral("Typ")).toInt(), 2);
        QCOMPARE(row.value(QStringLiteral("Norma_zuzycia")).toString(), QStringLiteral("0"));
        QCOMPARE(page->Lista_sprzet->topLevelItemCount(), 5);
    }

    // The status the user gives a new item, chosen from its list or typed, stays when the card is
    // shown again, and the save stores it.
    void newItemKeepsItsStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("typed");
        QTest::newRow("chosen") << "Złomowany" << false;
        QTest::newRow("typed") << "W naprawie" << true;
    }
    void newItemKeepsItsStatus()
    {
        const QString status = fetch<QString>("status");
        TF_Nowy_sprzet card(fx->ctx);
        card.Nowy_sprzet(2);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.cmb_status->currentText(), QStringLiteral("W użyciu"));
        if (fetch<bool>("typed"))
            test::typeText(card.cmb_status, status);
        else
            test::chooseItem(card.cmb_status, status);
        QCOMPARE(card.cmb_status->currentText(), status);
        card.hide();
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.cmb_status->currentText(), status);
        card.Nazwa->setText(QStringLiteral("Piła")); // the hidden new-item command's own field
        card.ZapiszClick();
        QCOMPARE(item(6).value(QStringLiteral("Stan")).toString(), status);
    }

    // Both windows are drawn white, as their forms give them, wherever no control lies.
    void drawnWhite_data()
    {
        QTest::addColumn<bool>("kit");
        QTest::newRow("equipment card") << false;
        QTest::newRow("vehicle kit") << true;
    }
    void drawnWhite()
    {
        QFETCH(bool, kit);
        std::unique_ptr<QWidget> window;
        if (kit) {
            auto w = std::make_unique<equipment::TF_Sprzety_wyposarzenie>(fx->ctx);
            w->fill({{QStringLiteral("Pompa"), QStringLiteral("PO-5"), 1}});
            w->show();
            window = std::move(w);
        } else {
            window = open(1);
        }
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList problems = test::backgroundProblems(window.get(), Qt::white);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void look()
    {
        auto card = open(1);
        card->resize(739, 424);
        QCoreApplication::processEvents();
        QVERIFY(card->minimumSizeHint().width() <= 1366 && card->minimumSizeHint().height() <= 740);
        QVERIFY(test::saveGrab(card.get(), QStringLiteral("equipment_card")));
        equipment::TF_Sprzety_wyposarzenie kit(fx->ctx);
        kit.fill({{QStringLiteral("Pompa"), QStringLiteral("PO-5"), 1}, {QStringLiteral("Drabina"), QStringLiteral("D3"), 2}});
        kit.Lista->setCurrentItem(kit.Lista->topLevelItem(0));
        QVERIFY(test::saveGrab(&kit, QStringLiteral("equipment_kit")));
    }
};

QTEST_MAIN(TstEquipmentCard)
#include "tst_equipment_card.moc"
