// The main program losing the shared server and finding it again, every register as the program
// registers it: the main window's connection goes through a relay to the suite's server, which the
// test cuts (connections dropped, new ones refused) and restores. Whatever failed while the server
// was away shows the server's own words and works on its next try, without a restart.
#include "main/core/context.h"
#include "main/core/printout.h"
#include "main/core/Unit1.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "platform/text/cp1250.h"
#include "registered_window.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/relay.h"
#include "tests/support/lists.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;

namespace {

const int memberId = 7;
const QStringList subLists{QStringLiteral("Czlonek_Wyposazenie"), QStringLiteral("Czlonek_Szkolenia"),
                           QStringLiteral("Czlonek_Odznaczenia"), QStringLiteral("Czlonek_Skladki")};

// Unit A: a member with a row in each sub-list and an examination due in five days, a vehicle, an
// action of the working year and a competition.
void writeUnit()
{
    using test::insertRow;
    const QString a = test::unitA;
    insertRow(QStringLiteral("Czlonkowie"), {{"NIP_ID", a},
                                             {"id", memberId},
                                             {"Nazwisko", "Kowalski"},
                                             {"Imie", "Jan"},
                                             {"Rodzaj", "Czynny"},
                                             {"Grupa", "Mężczyzna"},
                                             {"Funkcja", "Strażak"},
                                             {"Data_rozpoczecia_sluzby", "2010-05-01"},
                                             {"Data_badania_lekarskie", test::fixtureDay(5)},
                                             {"Przypominaj_bad_lekarskie", 1},
                                             {"Rok", 2010}});
    insertRow(subLists[0], {{"NIP_ID", a}, {"id_czlonek", memberId}, {"Nazwa", "Hełm"}, {"Ilosc", 1}});
    insertRow(subLists[1], {{"NIP_ID", a}, {"id_czlonek", memberId}, {"Typ_szkolenia", "Kurs KPP"}});
    insertRow(subLists[2], {{"NIP_ID", a}, {"id_czlonek", memberId}, {"Typ_odznaczenia", "ZŁOTY MEDAL"}});
    insertRow(subLists[3],
              {{"NIP_ID", a}, {"id_czlonek", memberId}, {"Typ", "Składka roczna"}, {"Kwota", "12.50"}});
    insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", a},
                                          {"id", 1},
                                          {"Nazwa", "Jelcz GBA"},
                                          {"Typ", 0},
                                          {"Model", "GBA"},
                                          {"Stan", "W użyciu"}});
    insertRow(QStringLiteral("Akcje"), {{"NIP_ID", a},
                                        {"id", 1},
                                        {"Rok", "2026"},
                                        {"Nr_ewidencyjny_akcji", "A/1/2026"},
                                        {"Data_wyjazdu", "2026-03-10"},
                                        {"Data_przyjazdu", "2026-03-10"},
                                        {"Rodzaj_akcji", "Pożar"},
                                        {"Miasto", "Kraków"},
                                        {"Dowodca", "Kowalski"}});
    insertRow(QStringLiteral("Zawody"), {{"NIP_ID", a},
                                         {"id", 1},
                                         {"Rok", "2026"},
                                         {"Data_zawodow", "2026-05-01"},
                                         {"Miejsce", "Zawody gminne"},
                                         {"Miasto_zawodow", "Kraków"}});
}

QStringList cells(const QTreeWidget* list)
{
    QStringList out;
    for (int r = 0; list && r < list->topLevelItemCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->topLevelItem(r)->text(c);
    return out;
}

QString memberColumn(const char* column)
{
    return test::selectRow(QStringLiteral("SELECT %1 AS v FROM Czlonkowie WHERE NIP_ID = :nip AND id = :id")
                               .arg(QLatin1String(column)),
                           {{QStringLiteral(":nip"), test::unitA}, {QStringLiteral(":id"), memberId}})
        .value(QStringLiteral("v"))
        .toString();
}

QString printedSheet()
{
    QFile f(core::printoutPath(QStringLiteral("czlonek_rep.htm")));
    return f.open(QIODevice::ReadOnly) ? text::fromWindows1250(f.readAll()) : QString();
}

} // namespace

class TestOutage : public QObject, test::RegisteredWindow
{
    Q_OBJECT

    std::unique_ptr<test::TcpRelay> relay;

    template <class T> T* find(const char* name) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qWarning("no %s", name);
        return w;
    }

    // A click as the user gives it, through the window system.
    static void press(QWidget* window, QWidget* button)
    {
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(window, button->rect().center()));
    }
    void press(const char* name) { press(form, find<QWidget>(name)); }

    // Every box shown while the server was away gives the server's own words.
    void expectServerBoxes()
    {
        const QStringList texts = fx->messages.texts();
        QVERIFY2(!texts.isEmpty(), "nothing told the user that the server was away");
        for (const QString& t : texts) {
            QVERIFY2(t.contains(QLatin1String("Can't connect to server")), qPrintable(t));
            QVERIFY2(!t.contains(QLatin1String("Nieznany")), qPrintable(t));
        }
    }

    // What the user sees of one load, started as the user starts it: a button pressed or a menu entry
    // chosen, then the list or the label it fills. The unit choice is read in its window, closed
    // again with the active unit kept.
    QStringList load(const QString& control, const QString& shown)
    {
        QStringList seen;
        if (control == QLatin1String("zmien_jednostke"))
            fx->modals.expect(QStringLiteral("TF_Jednostki_OSP"), [&](QDialog* d) {
                auto* list = d->findChild<QTreeWidget*>(shown);
                QVERIFY(QTest::qWaitFor(
                    [&] { return list->topLevelItemCount() > 0 || !fx->messages.isEmpty(); }, 5000));
                seen = cells(list);
                press(d, d->findChild<QPushButton*>(QStringLiteral("Anuluj")));
            });
        auto* label = form->findChild<QLabel*>(shown);
        if (label)
            label->clear();
        if (auto* action = form->findChild<QAction*>(control))
            action->trigger();
        else
            press(qPrintable(control));
        if (label)
            return {label->text()};
        if (auto* list = form->findChild<QTreeWidget*>(shown); list && seen.isEmpty())
            return cells(list);
        return seen;
    }

private Q_SLOTS:
    void initTestCase()
    {
        prepareContext();
        writeUnit();
        relay = std::make_unique<test::TcpRelay>();
        QVERIFY2(relay->ok(), qPrintable(relay->error()));
        fx->folder.writeInstallation(relay->installation());
        QVERIFY(showMainWindow(true, {974, 633}));
        QCOMPARE(form->context().Polacz_mysql().port(), int(relay->port()));
    }

    void cleanupTestCase()
    {
        closeMainWindow();
        relay.reset();
    }

    void init() { fx->messages.clear(); }
    void cleanup()
    {
        relay->restore();
        QVERIFY(fx->modals.problems().isEmpty());
    }

    // A load while the server is away fails with the server's words and shows nothing, its list
    // drawing again; once it is back, the same load lists the unit's rows. A list page says so in the
    // connection test window, which the user leaves once the server is back and its test passed; the
    // desktop and the unit choice in a message box.
    void aLoadWhileTheServerIsAwayWorksOnceItIsBack_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("connectionTest");
        QTest::addColumn<QString>("drawn"); // the list the load fills, drawing again after a failure
        QTest::newRow("members page") << "p1"
                                      << "lista_czlonek"
                                      << "Kowalski" << true << "lista_czlonek";
        QTest::newRow("actions page") << "p2"
                                      << "Lista_akcji"
                                      << "A/1/2026" << true << "Lista_akcji";
        QTest::newRow("equipment page") << "p3"
                                        << "Lista_sprzet"
                                        << "Jelcz GBA" << true << "Lista_sprzet";
        QTest::newRow("competitions page") << "P5"
                                           << "Lista_zawody"
                                           << "Zawody gminne" << true << "Lista_zawody";
        QTest::newRow("desktop figures") << "Odwiestatystyk1"
                                         << "et_stat_r"
                                         << "Wyjazdów: 1" << false << "";
        QTest::newRow("desktop reminders") << "Odwieprzypomnienia1"
                                           << "Panel_przyp_nag"
                                           << "Przypomnień: 1" << false << "Lista_przypom";
        QTest::newRow("unit choice") << "zmien_jednostke"
                                     << "Lista" << test::unitB << false << "";
    }
    void aLoadWhileTheServerIsAwayWorksOnceItIsBack()
    {
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QFETCH(bool, connectionTest);
        QFETCH(QString, drawn);
        relay->cut();
        QString header;
        if (connectionTest)
            fx->modals.expect(QStringLiteral("TF_Net_Error"), [&](QDialog* d) {
                header = d->findChild<QLabel*>(QStringLiteral("Panel1"))->text();
                relay->restore();
                auto* anuluj = d->findChild<QPushButton*>(QStringLiteral("Anuluj"));
                press(d, d->findChild<QPushButton*>(QStringLiteral("Test")));
                QVERIFY(QTest::qWaitFor([anuluj] { return anuluj->isEnabled(); }, 20000));
                QCOMPARE(d->findChild<QLabel*>(QStringLiteral("Panel1"))->text(),
                         QStringLiteral("Wszytstkie testy wypadły pomyślnie..."));
                press(d, anuluj);
            });
        QVERIFY(!load(control, shown).contains(expected));
        if (!drawn.isEmpty()) {
            auto* list = form->findChild<QTreeWidget*>(drawn);
            QVERIFY(list);
            QVERIFY2(list->updatesEnabled(), qPrintable(drawn));
        }
        if (connectionTest) {
            QVERIFY(fx->modals.allUsed());
            QVERIFY2(header.startsWith(QStringLiteral("Błąd: Can't connect to server")), qPrintable(header));
            QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
        } else {
            expectServerBoxes();
        }

        relay->restore();
        fx->messages.clear();
        const QStringList seen = load(control, shown);
        QVERIFY2(seen.contains(expected), qPrintable(seen.join(u'|')));
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
    }

    // The member card's saves while the server is away fail, keep the change and leave the row as it
    // was; once the server is back, the same card's next try stores the change once, with the
    // member's sub-lists as they were.
    void theCardsNextSaveStoresTheChangeOnceTheServerIsBack_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("triesWhileAway");
        QTest::newRow("Drukuj") << QStringLiteral("Drukuj") << 1;
        QTest::newRow("Drukuj twice while away") << QStringLiteral("Drukuj") << 2;
        QTest::newRow("Inne...") << QStringLiteral("Inne_ust") << 1;
    }
    void theCardsNextSaveStoresTheChangeOnceTheServerIsBack()
    {
        QFETCH(QString, trigger);
        QFETCH(int, triesWhileAway);
        const QString before = memberColumn("Rodzaj");
        QString chosen;

        auto* page = find<QWidget>("A_czlonek");
        QVERIFY(page);
        press("p1");
        auto* list = find<QTreeWidget>("lista_czlonek");
        const QList<QTreeWidgetItem*> rows = list->findItems(QString::number(memberId), Qt::MatchExactly, 0);
        QVERIFY(!rows.isEmpty());
        list->setCurrentItem(rows.first());

        fx->modals.expect(QStringLiteral("TF_Nowy_czlonek"), [&](QDialog* d) {
            auto* card = qobject_cast<records::TF_Nowy_czlonek*>(d);
            QVERIFY(card);
            QVERIFY(QTest::qWaitForWindowExposed(card));
            auto* button = card->findChild<QPushButton*>(trigger);
            const auto tryIt = [&] {
                if (card->PageControl1->currentIndex() == 1)
                    press(card, card->OK2); // "Cofnij" to the first tab, as before a second "Inne..."
                QFile::remove(core::printoutPath(QStringLiteral("czlonek_rep.htm")));
                press(card, button);
            };
            const int next = (card->cmb_rodzaj->currentIndex() + 1) % card->cmb_rodzaj->count();
            chosen = card->cmb_rodzaj->itemText(next);
            test::chooseItem(card->cmb_rodzaj, next);
            QVERIFY(card->czy_zmieniono);

            relay->cut();
            for (int i = 0; i < triesWhileAway; ++i)
                tryIt();
            expectServerBoxes();
            QVERIFY(card->czy_zmieniono);
            QCOMPARE(memberColumn("Rodzaj"), before);
            QCOMPARE(printedSheet(), QString());

            relay->restore();
            fx->messages.clear();
            tryIt();
            QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(u'\n')));
            QVERIFY(!card->czy_zmieniono);
            if (trigger == QLatin1String("Drukuj")) {
                const QString sheet = printedSheet();
                for (const char* name : {"Hełm", "Kurs KPP", "ZŁOTY MEDAL", "Składka roczna"})
                    QVERIFY2(sheet.contains(QString::fromUtf8(name)), name);
            } else {
                press(card, card->wyposazenie);
                QVERIFY(cells(card->Lista_inne).contains(QStringLiteral("Hełm")));
                press(card, card->OK2);
            }
            press(card, card->Anuluj);
        });
        press(form, page->findChild<QToolButton*>(QStringLiteral("Edytuj_czlonka2")));
        QVERIFY(fx->modals.allUsed());

        QCOMPARE(memberColumn("Rodzaj"), chosen);
        QCOMPARE(test::countRows(QStringLiteral("Czlonkowie"), QStringLiteral("id = :id"),
                                 {{QStringLiteral(":id"), memberId}}),
                 1);
        for (const QString& table : subLists)
            QCOMPARE(test::countRows(table, QStringLiteral("id_czlonek = :id"),
                                     {{QStringLiteral(":id"), memberId}}),
                     1);
        QCOMPARE(find<QTreeWidget>("lista_czlonek")
                     ->findItems(QString::number(memberId), Qt::MatchExactly, 0)
                     .value(0)
                     ->text(4),
                 chosen);
    }
};

QTEST_MAIN(TestOutage)
#include "tst_outage.moc"
