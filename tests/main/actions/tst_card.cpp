// The action card over two units of the scratch database: the duration, the required fields, the
// printout, a vanished action, edits kept across the windows it opens, the print's save and the
// deletes of its rows.
#include "main/core/context.h"
#include "main/core/printout.h"
#include "platform/shell/shell.h"
#include "platform/text/html.h"
#include "platform/ui/guarded.h"
#include "tests/main/actions/fixture.h"
#include "tests/main/actions/tests.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/fit.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"
#include "tests/support/nopick.h"
#include "tests/support/textfields.h"

#include <QFile>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QtTest>
#include <functional>
#include <memory>

using namespace vorn;
using actions::TF_Nowa_Akcja;
using namespace fixture;

namespace {

QByteArray printout()
{
    QFile f(core::printoutPath(QStringLiteral("akcja_rep.htm")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The printout as text, to look for what it shows.
QString printedText()
{
    QStringDecoder decoder("windows-1250");
    return decoder.decode(printout());
}

// A line of the printout's table of basic data.
QString printedRow(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td width=30% ><font size=3>&nbsp;&nbsp;") + label +
           QStringLiteral("</font></td><td width=75% ><font size=3><b>") + value + QStringLiteral("</b></font></td></tr>");
}

// A click as the user gives it, through the window the widget lies in.
void click(QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

int prints(const test::UnitContext& unit)
{
    int n = 0;
    for (const shell::Call& c : unit.shell.calls())
        n += (c.target + c.arguments.join(QLatin1Char(' '))).contains(QLatin1String("akcja_rep.htm"));
    return n;
}

// Runs a statement as another installation does, on a connection of its own.
void asOther(const std::function<void(QSqlDatabase)>& work)
{
    {
        QSqlDatabase db = test::ScratchDatabase::instance().connect(QStringLiteral("other"));
        work(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

} // namespace

class TstCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { clearActions(); }
    void cleanupTestCase() { clearActions(); }

    // The card at its starting size, its buttons outside the scrolled groups, fits the screen.
    void fitsTheScreen()
    {
        Actions w;
        addAction(1);
        addParticipant(1, 5, QStringLiteral("Nowak Jan"));
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QCOMPARE(card.size(), QSize(775, 617));
            const QSize least = card.minimumSizeHint();
            QVERIFY(least.width() <= 1366 && least.height() <= 740);
            QVERIFY(!card.scrollArea->isAncestorOf(card.Drukuj));
            QVERIFY(card.scrollArea->isAncestorOf(card.GroupBox1));
            if (qEnvironmentVariableIsSet("VORN_GRAB_DIR"))
                card.grab().save(qEnvironmentVariable("VORN_GRAB_DIR") + QStringLiteral("/F_Nowa_Akcja.png"));
        });
    }

    // The card is drawn white, as its form gives it, around its scrolled groups as well as under them.
    void drawnWhite()
    {
        Actions w;
        addAction(1);
        QStringList problems{QStringLiteral("the card did not open")};
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QCoreApplication::processEvents();
            problems = test::backgroundProblems(&card, Qt::white);
        });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void duration_data()
    {
        QTest::addColumn<QString>("departureDay");
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("arrivalDay");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<bool>("error");
        QTest::newRow("across midnight") << "2026-03-10" << "23:30" << "2026-03-11" << "00:45" << "1" << "15" << false;
        QTest::newRow("exactly one hour") << "2026-03-10" << "10:00" << "2026-03-10" << "11:00" << "1" << "0" << false;
        QTest::newRow("arrival equal") << "2026-03-10" << "10:00" << "2026-03-10" << "10:00" << "0" << "0" << false;
        QTest::newRow("arrival earlier") << "2026-03-10" << "10:00" << "2026-03-09" << "12:00" << "0" << "0" << false;
        QTest::newRow("over two years") << "2025-12-31" << "22:00" << "2026-12-31" << "22:01" << "8760" << "1" << false;
        QTest::newRow("empty arrival time") << "2026-03-10" << "10:00" << "2026-03-10" << "  :  " << "7" << "7" << false;
        QTest::newRow("impossible time") << "2026-03-10" << "25:70" << "2026-03-10" << "11:00" << "7" << "7" << true;
    }
    // The duration the card shows for its four fields; a field that cannot count keeps what it shows.
    void duration()
    {
        QFETCH(QString, departureDay);
        QFETCH(QString, departure);
        QFETCH(QString, arrivalDay);
        QFETCH(QString, arrival);
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(bool, error);
        Actions w;
        addAction(1);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            card.godz->setText(QStringLiteral("7"));
            card.min->setText(QStringLiteral("7"));
            card.godz_wyjazdu->setText(departure);
            card.godz_przyjazdu->setText(arrival);
            for (QDateEdit* picker : {card.D_wyjazd, card.D_przyjazd})
                picker->blockSignals(true);
            test::pickDay(card.D_wyjazd, QDate::fromString(departureDay, Qt::ISODate));
            test::pickDay(card.D_przyjazd, QDate::fromString(arrivalDay, Qt::ISODate));
            for (QDateEdit* picker : {card.D_wyjazd, card.D_przyjazd})
                picker->blockSignals(false);
            w.unit.messages.clear();
            ui::guarded([&] { card.Oblicz_godziny(); });
            QCOMPARE(card.godz->text(), hours);
            QCOMPARE(card.min->text(), minutes);
            QCOMPARE(w.unit.messages.messages().size(), error ? 1 : 0);
            if (error)
                QVERIFY(w.unit.messages.last().text.contains(QStringLiteral("25:70")));
        });
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("kind") << "cmb_Interwencje";
        QTest::newRow("town") << "miejsce";
    }
    // A required field the user empties: marked red, the warning, no save and no printout. (The event
    // place and the times are read-only on a stored action's card; a new action's are checked as the
    // new-action test shows.)
    void requiredFields()
    {
        QFETCH(QString, field);
        Actions w;
        addAction(1);
        const QVariantMap before = action(1);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            card.cmb_czlonkowie->setEditText(QStringLiteral("Lis Marek"));
            auto* combo = card.findChild<QComboBox*>(field);
            click(combo->lineEdit());
            QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(combo->lineEdit(), QStringLiteral("  "));
            w.unit.messages.clear();
            click(card.Drukuj);
            QVERIFY(card.markedMissing(card.findChild<QWidget*>(field)));
            QCOMPARE(w.unit.messages.texts(), QStringList{QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste")});
            QCOMPARE(w.unit.messages.last().title, QStringLiteral("Wypełnij pola..."));
        });
        QCOMPARE(action(1), before);
        QVERIFY(printout().isEmpty());
        QVERIFY(w.unit.shell.calls().isEmpty());
    }

    void aStoredEmptyFieldStopsNoPrint_data()
    {
        QTest::addColumn<QString>("column"); // another program stored it empty
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");  // the one the user changes
        QTest::addColumn<QString>("changed");
        QTest::newRow("event place, the commander changed") << "Lokalizacja" << " " << "Dowodca" << "Lis Marek";
        QTest::newRow("departure time, the town changed") << "Godz_wyjazdu" << "  :  " << "Miasto" << "GORKI";
        QTest::newRow("arrival time, the commander changed") << "Godz_przyjazdu" << "" << "Dowodca" << "Lis Marek";
        QTest::newRow("kind, the town changed") << "Rodzaj_akcji" << "" << "Miasto" << "GORKI";
        QTest::newRow("town, the commander changed") << "Miasto" << "" << "Dowodca" << "Lis Marek";
        QTest::newRow("event place, nothing changed") << "Lokalizacja" << "" << "" << "";
    }
    // A stored action whose required field another program left empty: the user changes another
    // field and prints, or prints unchanged. No box: the change alone is stored, the empty field
    // stays as stored, the duration stays as stored while a moment is missing, and the printout
    // follows.
    void aStoredEmptyFieldStopsNoPrint()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(QString, changed);
        Actions w;
        addAction(1, {{column, stored}, {QStringLiteral("Suma_Godzin"), 1}, {QStringLiteral("Suma_Minut"), 35}});
        w.page->Zaladuj_Akcje(nullptr);
        const QVariantMap before = action(1);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            if (!field.isEmpty()) {
                QComboBox* combo = field == QLatin1String("Dowodca") ? card.cmb_czlonkowie : card.miejsce;
                click(combo->lineEdit());
                QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(combo->lineEdit(), field == QLatin1String("Miasto") ? QStringLiteral("Gorki") : changed);
            }
            click(card.Drukuj);
            QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(prints(w.unit), 1);
        });
        const QVariantMap row = action(1);
        if (field.isEmpty()) {
            QCOMPARE(row, before);
            return;
        }
        QCOMPARE(row.value(field).toString(), changed);
        QCOMPARE(row.value(column).toString(), stored);
        // 10:00 to 11:30 when both moments stand.
        QCOMPARE(row.value(QStringLiteral("Suma_Godzin")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("Suma_Minut")).toInt(), column.startsWith(QLatin1String("Godz")) ? 35 : 30);
        for (auto c = before.cbegin(); c != before.cend(); ++c)
            if (c.key() != field && !QStringList{"Suma_Minut", "Ost_Edit"}.contains(c.key()))
                QVERIFY2(row.value(c.key()) == c.value(), qPrintable(c.key() + QStringLiteral(": ") + row.value(c.key()).toString()));
    }

    // A stored action whose departure (arrival) time another program left empty: a day the user picks
    // for that moment makes its time part of what the print stores, so the print refuses it as an
    // empty time, marks the time and writes and prints nothing. A day picked for the other moment
    // stores that day alone, the empty time and the duration as stored.
    void aDayPickedNeedsItsTime_data()
    {
        QTest::addColumn<QString>("column"); // stored empty
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("picker"); // the day the user picks
        QTest::addColumn<bool>("refused");
        QTest::newRow("departure day, its time empty") << "Godz_wyjazdu" << "" << "D_wyjazd" << true;
        QTest::newRow("departure day, its time blank") << "Godz_wyjazdu" << "  :  " << "D_wyjazd" << true;
        QTest::newRow("arrival day, its time empty") << "Godz_przyjazdu" << "" << "D_przyjazd" << true;
        QTest::newRow("arrival day, the departure time empty") << "Godz_wyjazdu" << "" << "D_przyjazd" << false;
        QTest::newRow("departure day, the arrival time blank") << "Godz_przyjazdu" << "  :  " << "D_wyjazd" << false;
    }
    void aDayPickedNeedsItsTime()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, picker);
        QFETCH(bool, refused);
        Actions w;
        addAction(1, {{column, stored}, {QStringLiteral("Suma_Godzin"), 1}, {QStringLiteral("Suma_Minut"), 35}});
        w.page->Zaladuj_Akcje(nullptr);
        const QVariantMap before = action(1);
        const QString dayColumn = picker == QLatin1String("D_wyjazd") ? QStringLiteral("Data_wyjazdu")
                                                                      : QStringLiteral("Data_przyjazdu");
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QVERIFY(w.unit.messages.isEmpty());
            test::pickDay(card.findChild<QDateEdit*>(picker), QDate(2026, 3, 11));
            click(card.Drukuj);
            QLineEdit* time = column == QLatin1String("Godz_wyjazdu") ? card.godz_wyjazdu : card.godz_przyjazdu;
            if (refused) {
                QCOMPARE(w.unit.messages.texts(), QStringList{QStringLiteral("Pola zaznaczone na czerwono nie mogą być puste")});
                QCOMPARE(w.unit.messages.last().title, QStringLiteral("Wypełnij pola..."));
                QVERIFY(card.markedMissing(time));
                QCOMPARE(prints(w.unit), 0);
                test::saveGrab(&card, QStringLiteral("F_Nowa_Akcja_day_without_time_") + picker);
            } else {
                QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
                QVERIFY(!card.markedMissing(time));
                QCOMPARE(prints(w.unit), 1);
            }
            QCOMPARE(time->text(), stored);
        });
        const QVariantMap row = action(1);
        if (refused) {
            QCOMPARE(row, before);
            return;
        }
        QCOMPARE(row.value(dayColumn).toString(), QStringLiteral("2026-03-11"));
        QCOMPARE(row.value(column).toString(), stored);
        QCOMPARE(row.value(QStringLiteral("Suma_Godzin")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("Suma_Minut")).toInt(), 35);
    }

    // Leaving a time field the user typed nothing into leaves it as stored: a stored time that is no
    // time of day is neither emptied nor reported again, the duration stays as shown, and the print
    // after a change of the commander shows the time as stored.
    void passingThroughAStoredTime_data()
    {
        QTest::addColumn<QString>("stored"); // the departure time
        QTest::addColumn<bool>("byTab");
        QTest::newRow("letters, clicked through") << "ab:cd" << false;
        QTest::newRow("letters, left by Tab") << "ab:cd" << true;
        QTest::newRow("no time of day, clicked through") << "25:70" << false;
        QTest::newRow("no time of day, left by Tab") << "25:70" << true;
    }
    void passingThroughAStoredTime()
    {
        QFETCH(QString, stored);
        QFETCH(bool, byTab);
        Actions w;
        addAction(1, {{QStringLiteral("Godz_wyjazdu"), stored}, {QStringLiteral("Suma_Godzin"), 4},
                      {QStringLiteral("Suma_Minut"), 5}});
        w.page->Zaladuj_Akcje(nullptr);
        const QVariantMap before = action(1);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            // The load reported the time it cannot count from, once.
            QCOMPARE(w.unit.messages.messages().size(), 1);
            const int loadMessages = 1;
            QCOMPARE(card.godz->text(), QStringLiteral("4"));
            QCOMPARE(card.min->text(), QStringLiteral("5"));
            if (byTab) {
                card.godz_wyjazdu->setFocus(Qt::TabFocusReason);
                QVERIFY(card.godz_wyjazdu->hasFocus());
                QTest::keyClick(card.godz_wyjazdu, Qt::Key_Tab);
            } else {
                test::clickInto(card.godz_wyjazdu);
                QVERIFY(card.godz_wyjazdu->hasFocus());
                test::clickInto(card.Adres);
            }
            QVERIFY(!card.godz_wyjazdu->hasFocus());
            QCOMPARE(card.godz_wyjazdu->text(), stored);
            QCOMPARE(card.godz->text(), QStringLiteral("4"));
            QCOMPARE(card.min->text(), QStringLiteral("5"));
            QCOMPARE(w.unit.messages.messages().size(), loadMessages);
            QVERIFY(!card.czy_zmieniono);
            test::typeText(card.cmb_czlonkowie, QStringLiteral("Lis Marek"));
            click(card.Drukuj);
            QCOMPARE(w.unit.messages.messages().size(), loadMessages);
            QCOMPARE(prints(w.unit), 1);
            QCOMPARE(card.godz_wyjazdu->text(), stored);
        });
        QVERIFY(printedText().contains(printedRow(QStringLiteral("Data, godz wyjazdu: :"),
                                                  QStringLiteral("2026-03-10&nbsp;&nbsp;&nbsp;") + stored)));
        const QVariantMap row = action(1);
        QCOMPARE(row.value(QStringLiteral("Dowodca")).toString(), QStringLiteral("Lis Marek"));
        for (const char* c : {"Godz_wyjazdu", "Godz_przyjazdu", "Suma_Godzin", "Suma_Minut"})
            QCOMPARE(row.value(QString::fromLatin1(c)), before.value(QString::fromLatin1(c)));
    }

    // The printout as the file holds it: the card's values escaped, in Windows-1250, CR LF.
    void printoutBytes()
    {
        Actions w;
        addAction(1, {{QStringLiteral("Nr_ewidencyjny_akcji"), QStringLiteral("  12/2026 ")},
                      {QStringLiteral("Rodzaj_akcji"), QStringLiteral("Pożar")},
                      {QStringLiteral("Lokalizacja"), QStringLiteral("Stodoła <A&B>")},
                      {QStringLiteral("Adres_zdarzenia"), QStringLiteral("ul. Źródlana 3 & 4")},
                      {QStringLiteral("Dowodca"), QStringLiteral("Żak Łucja")}});
        addParticipant(1, 5, QStringLiteral("Ślusarz <Jan>"));
        addEquipment(1, 9, QStringLiteral("GBA & Star"));
        w.open(1, [&](TF_Nowa_Akcja& card) { card.DrukujClick(); });
        const QString nb = QStringLiteral("&nbsp;").repeated(26);
        const auto row = [](const QString& label, const QString& value) {
            return QStringLiteral("<tr><td width=30% ><font size=3>&nbsp;&nbsp;") + label +
                   QStringLiteral("</font></td><td width=75% ><font size=3><b>") + value +
                   QStringLiteral("</b></font></td></tr>\r\n");
        };
        const QString expected =
            QStringLiteral("<html>\r\n<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">\r\n"
                           "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid "
                           "black; border-collapse: collapse;} --></STYLE></HEAD>\r\n<body><div align=right><font size=1 "
                           "color=gray><i>Ardeno Werdan v2.8</i></font></div>") +
            w.ctx().Logo_data +
            QStringLiteral("\r\n\r\n"
                           "<div align=left><b><h3><u>Akcja - Wyjazd w dniu: 2026-03-10</u></h3></b></div><br>\r\n"
                           "<b><i><font size=2 color=gray>Dane podstawowe...</font></i></b><br>\r\n"
                           "<table border=0 cellpadding=0 cellspacing=0 width=80% align=center>\r\n") +
            row(QStringLiteral("Nr ewidencyjny akcji:"), QStringLiteral("12/2026")) +
            row(QStringLiteral("Rodzaj akcji:"), QStringLiteral("Pożar")) +
            row(QStringLiteral("Miejsce zdarzenia:"), QStringLiteral("Stodoła &lt;A&amp;B&gt;")) +
            row(QStringLiteral("Miejscowość:"), QStringLiteral("ZIELONA ŁĄKA")) +
            row(QStringLiteral("Adres zdarzenia:"), QStringLiteral("ul. Źródlana 3 &amp; 4")) +
            row(QStringLiteral("Data, godz wyjazdu: :"), QStringLiteral("2026-03-10&nbsp;&nbsp;&nbsp;10:00")) +
            row(QStringLiteral("Data, godz przyjazdu: :"), QStringLiteral("2026-03-10&nbsp;&nbsp;&nbsp;11:30")) +
            row(QStringLiteral("Dowódca:"), QStringLiteral("Żak Łucja")) +
            row(QStringLiteral("Czas trwania akcji:"), QStringLiteral("1 godz 30 min")) +
            QStringLiteral("</table><br>\r\n"
                           "<b><i><font size=2 color=gray>Uczestnicy akcji...</font></i></b><br>\r\n"
                           "<table border=0 cellpadding=0 cellspacing=0 width=80% align=center class=\"b1\">\r\n"
                           "<tr bgcolor=\"#CECECE\"><td class=\"b1\" width=5%>LP</td><td class=\"b1\" width=45%>Nazwisko "
                           "Imię</td><td class=\"b1\" width=10% align=center>Urodzony(a)</td><td class=\"b1\" width=45% "
                           "align=center>Funkcja</td></tr>\r\n"
                           "<tr><td class=\"b1\">1</td><td class=\"b1\">Ślusarz &lt;Jan&gt;</td><td class=\"b1\" "
                           "align=center>1980-01-02</td><td class=\"b1\" align=center>Strażak</td></tr>\r\n"
                           "</table>\r\n<div align=right><font size=1>W sumie uczestników: 1") +
            nb +
            QStringLiteral("</font></div><br>\r\n"
                           "<br><b><i><font size=2 color=gray>Lista wykorzystanych sprzętów...</font></i></b><br>\r\n"
                           "<table border=0 cellpadding=0 cellspacing=0 width=80% align=center class=\"b1\">\r\n"
                           "<tr bgcolor=\"#CECECE\"><td class=\"b1\" width=5%>LP</td><td class=\"b1\" width=30%>Nazwa "
                           "sprzętu</td><td class=\"b1\" width=25% align=center>Typ sprzętu</td><td class=\"b1\" width=20% "
                           "align=center>Model</td><td class=\"b1\" width=20% align=center>Nr rejestracyjny</td></tr>\r\n"
                           "<tr><td class=\"b1\">1</td><td class=\"b1\">GBA &amp; Star</td><td class=\"b1\" "
                           "align=center>Samochód</td><td class=\"b1\" align=center>Star 266</td><td class=\"b1\" "
                           "align=center>KR 123</td></tr>\r\n"
                           "</table>\r\n<div align=right><font size=1>W sumie sprzętów: 1") +
            nb + QStringLiteral("</font></div><br>\r\n</body>\r\n</html>\r\n");
        QCOMPARE(printout(), text::htmlFileBytes(expected));
        QCOMPARE(w.unit.shell.calls().size(), 1);
        QCOMPARE(w.unit.shell.calls().first().verb, QStringLiteral("print"));
    }

    // Without participants, register number or address their rows are left out.
    void printoutWithoutOptionalParts()
    {
        Actions w;
        addAction(1, {{QStringLiteral("Adres_zdarzenia"), QStringLiteral("   ")}});
        w.open(1, [&](TF_Nowa_Akcja& card) { card.DrukujClick(); });
        const QByteArray bytes = printout();
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains("Nr ewidencyjny"));
        QVERIFY(!bytes.contains("Adres zdarzenia"));
        QVERIFY(!bytes.contains("Uczestnicy akcji"));
        QVERIFY(!bytes.contains("Lista wykorzystanych"));
        QVERIFY(bytes.contains("</table><br>\r\n<br>\r\n</body>\r\n</html>\r\n"));
    }

    // An action deleted meanwhile: what the opener gave and nothing else. Printed unchanged it prints
    // that, with no box (a print writes nothing then, so nothing is checked); printed after a change
    // it says the action is gone and prints nothing.
    void vanishedAction()
    {
        Actions w;
        addAction(1);
        w.page->Zaladuj_Akcje(nullptr);
        test::ScratchDatabase::instance().clear({QStringLiteral("Akcje")});
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QCOMPARE(card.cmb_Interwencje->currentText(), QStringLiteral("Pożar"));
            QCOMPARE(card.miejsce_zd->text(), QStringLiteral("Stodoła"));
            QCOMPARE(card.miejsce->currentText(), QStringLiteral("ZIELONA ŁĄKA"));
            QCOMPARE(card.godz_wyjazdu->text(), actions::emptyTime);
            QCOMPARE(card.godz->text(), QString());
            QCOMPARE(card.Ost_Edycja->text(), QString());
            QCOMPARE(card.Uwagi->toPlainText(), QString());
            QCOMPARE(card.Lista_uczestnik->topLevelItemCount(), 0);
            QCOMPARE(card.Lista_sprzety->topLevelItemCount(), 0);
            click(card.Drukuj);
            QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(prints(w.unit), 1);
            QVERIFY(printedText().contains(printedRow(QStringLiteral("Miejsce zdarzenia:"), QStringLiteral("Stodoła"))));
            test::typeText(card.cmb_czlonkowie, QStringLiteral("Lis Marek"));
            click(card.Drukuj);
            QCOMPARE(w.unit.messages.last().title, QStringLiteral("Błąd zapisu edycji rekordu"));
            QVERIFY(w.unit.messages.last().text.contains(QStringLiteral("została usunięta")));
            QCOMPARE(prints(w.unit), 1);
        });
        QCOMPARE(test::countRows(QStringLiteral("Akcje")), 0);
    }

    // Edits and added rows stay across the member card, the equipment card and the picker; the print
    // then stores them, and a second print does not store the rows again.
    void editsKeptAcrossWindows()
    {
        Actions w;
        addAction(1, {{QStringLiteral("Uwagi"), QStringLiteral("  Zgłoszenie telefoniczne ")}});
        addParticipant(1, 5, QStringLiteral("Nowak Jan"));
        const int equipmentRow = addEquipment(1, 9, QStringLiteral("GBA"));
        w.pick = {{QStringLiteral("6"), QStringLiteral("Kowalska Anna"), QStringLiteral("1990-05-05"),
                   QStringLiteral("Kierowca"), QStringLiteral("Piotr")}};
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QCOMPARE(card.Uwagi->toPlainText(), QStringLiteral("Zgłoszenie telefoniczne"));
            QVERIFY(!card.czy_zmieniono);
            test::typeText(card.cmb_Interwencje, QStringLiteral("Ćwiczenia"));
            card.Lista_uczestnik->setCurrentItem(card.Lista_uczestnik->topLevelItem(0));
            card.szczegoly_uczestnikaClick();
            card.Lista_sprzety->setCurrentItem(card.Lista_sprzety->topLevelItem(0));
            card.szczegoly_sprzetuClick();
            card.nowy_uczestnikClick();
            QCOMPARE(card.cmb_Interwencje->currentText(), QStringLiteral("Ćwiczenia"));
            QCOMPARE(column(card.Lista_uczestnik, 2), (QStringList{QStringLiteral("Nowak Jan"), QStringLiteral("Kowalska Anna")}));
            QCOMPARE(card.GroupBox2->title(), QStringLiteral(" Uczestnicy akcji: [2]"));
            QVERIFY(card.czy_zmieniono);
            card.DrukujClick();
            card.DrukujClick();
        });
        QCOMPARE(w.calls, (QStringList{QStringLiteral("Edytuj_czlonka 5 ''"),
                                       QStringLiteral("edytuj_sprzetClick 9 TF_Nowa_Akcja"), QStringLiteral("picker U")}));
        QCOMPARE(action(1).value(QStringLiteral("Rodzaj_akcji")).toString(), QStringLiteral("Ćwiczenia"));
        QCOMPARE(action(1).value(QStringLiteral("Uczestnikow")).toInt(), 2);
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("id_akcji = 1")), 2);
        const QVariantMap added = test::selectRow(
            QStringLiteral("SELECT * FROM Akcje_czlonkowie WHERE id_czlonek = 6"));
        QCOMPARE(added.value(QStringLiteral("NIP_ID")).toString(), unitA);
        QCOMPARE(added.value(QStringLiteral("Imie_ojca")).toString(), QStringLiteral("Piotr"));
        QCOMPARE(added.value(QStringLiteral("Rok")).toString(), QStringLiteral("2026"));
        QCOMPARE(added.value(QStringLiteral("Data_rej")).toString(), QStringLiteral("2026-06-15"));
        QCOMPARE(test::countRows(QStringLiteral("Akcje_sprzety"), QStringLiteral("id = :id"),
                                 {{QStringLiteral(":id"), equipmentRow}}),
                 1);
        QCOMPARE(action(1).value(QStringLiteral("Uwagi")).toString(), QStringLiteral("  Zgłoszenie telefoniczne "));
    }

    // A print without a change writes nothing; after a change only the stored columns and the list
    // row it came from (none when it came from no row).
    void printSave_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("fromList");
        QTest::newRow("unchanged") << false << true;
        QTest::newRow("changed, from the list") << true << true;
        QTest::newRow("changed, from no list row") << true << false;
    }
    void printSave()
    {
        QFETCH(bool, changed);
        QFETCH(bool, fromList);
        Actions w;
        addAction(1, {{QStringLiteral("Nr_ewidencyjny_akcji"), QStringLiteral("7/26")}});
        addAction(2, {{QStringLiteral("NIP_ID"), unitB}});
        w.page->Zaladuj_Akcje(nullptr);
        const QVariantMap before = action(1);
        const QVariantMap other = action(2);
        const QStringList rowBefore = [&] {
            QStringList cells;
            for (int c = 0; c < 11; ++c)
                cells << w.listRow(1)->text(c);
            return cells;
        }();
        w.open(
            1,
            [&](TF_Nowa_Akcja& card) {
                if (changed) {
                    test::typeText(card.miejsce, QStringLiteral("Górki"));
                    test::pickDay(card.D_przyjazd, QDate(2026, 3, 11));
                }
                card.DrukujClick();
            },
            fromList);
        QVariantMap after = action(1);
        QCOMPARE(action(2), other);
        QTreeWidgetItem* row = w.listRow(1);
        if (!changed) {
            QCOMPARE(after, before);
            return;
        }
        QCOMPARE(after.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
        QCOMPARE(after.value(QStringLiteral("Miasto")).toString(), QStringLiteral("GÓRKI"));
        QCOMPARE(after.value(QStringLiteral("Data_przyjazdu")).toString(), QStringLiteral("2026-03-11"));
        QCOMPARE(after.value(QStringLiteral("Suma_Godzin")).toInt(), 25);
        QCOMPARE(after.value(QStringLiteral("Suma_Minut")).toInt(), 30);
        for (const char* kept : {"Rok", "Data_rej", "Nr_ewidencyjny_akcji", "Uwagi", "NIP_ID", "Lokalizacja"})
            QCOMPARE(after.value(QLatin1String(kept)), before.value(QLatin1String(kept)));
        if (!fromList) {
            for (int c = 0; c < 11; ++c)
                QCOMPARE(row->text(c), rowBefore.at(c));
            return;
        }
        QCOMPARE(row->text(0), QStringLiteral("1"));
        QCOMPARE(row->text(2), QStringLiteral("7/26"));
        QCOMPARE(row->text(4), QStringLiteral("2026-03-11; 11:30"));
        QCOMPARE(row->text(5), QStringLiteral("Godz.:25 Min.:30"));
        QCOMPARE(row->text(7), QStringLiteral("GÓRKI"));
        QCOMPARE(row->data(1, actions::imageIndexRole).toInt(), 61);
    }

    // While the card is open another installation deletes a participant or an item, or moves the
    // arrival; the user changes only the kind and prints. The counts and the duration stored are those
    // of the rows as they stand then, the commander the other one set stays, and the page's row, the
    // card and its printout show them. A second print after a third change by the other installation
    // writes nothing: the card's baseline is the row as stored.
    void countsAndDurationFromTheRows_data()
    {
        QTest::addColumn<QString>("other"); // what the other installation does
        QTest::addColumn<int>("uczestnikow");
        QTest::addColumn<int>("sprzetow");
        QTest::addColumn<int>("godz");
        QTest::addColumn<int>("min");
        QTest::newRow("participant deleted by its card") << QStringLiteral("participant card") << 2 << 2 << 1 << 30;
        QTest::newRow("participant row deleted bare") << QStringLiteral("participant bare") << 2 << 2 << 1 << 30;
        QTest::newRow("equipment deleted by its card") << QStringLiteral("equipment card") << 3 << 1 << 1 << 30;
        QTest::newRow("equipment row deleted bare") << QStringLiteral("equipment bare") << 3 << 1 << 1 << 30;
        QTest::newRow("arrival moved") << QStringLiteral("arrival") << 3 << 2 << 3 << 15;
    }
    void countsAndDurationFromTheRows()
    {
        QFETCH(QString, other);
        QFETCH(int, uczestnikow);
        QFETCH(int, sprzetow);
        QFETCH(int, godz);
        QFETCH(int, min);
        Actions w;
        addAction(1, {{QStringLiteral("Uczestnikow"), 3}, {QStringLiteral("Sprzetow"), 2}});
        const int participant = addParticipant(1, 5, QStringLiteral("Nowak Jan"));
        addParticipant(1, 6, QStringLiteral("Kowalska Anna"));
        addParticipant(1, 7, QStringLiteral("Lis Marek"));
        const int item = addEquipment(1, 9, QStringLiteral("GBA"));
        addEquipment(1, 10, QStringLiteral("Pompa"));
        // Another unit's rows under the same action id count for nothing.
        addParticipant(1, 8, QStringLiteral("Obca Ewa"), unitB);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QCOMPARE(card.Lista_uczestnik->topLevelItemCount(), 3);
            asOther([&](QSqlDatabase db) {
                if (other == QLatin1String("participant card"))
                    actions::deleteParticipant(db, unitA, 1, participant);
                else if (other == QLatin1String("equipment card"))
                    actions::deleteEquipment(db, unitA, 1, item);
                else if (other == QLatin1String("participant bare"))
                    QSqlQuery(db).exec(QStringLiteral("DELETE FROM Akcje_czlonkowie WHERE id = %1").arg(participant));
                else if (other == QLatin1String("equipment bare"))
                    QSqlQuery(db).exec(QStringLiteral("DELETE FROM Akcje_sprzety WHERE id = %1").arg(item));
                else
                    QSqlQuery(db).exec(QStringLiteral("UPDATE Akcje SET Godz_przyjazdu = '13:15' WHERE id = 1"));
                QSqlQuery(db).exec(QStringLiteral("UPDATE Akcje SET Dowodca = 'Lis Marek' WHERE id = 1"));
            });
            test::chooseItem(card.cmb_Interwencje, QStringLiteral("Ćwiczenia"));
            click(card.Drukuj);
            QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
            const QString arrival = godz == 3 ? QStringLiteral("13:15") : QStringLiteral("11:30");
            const QString page = printedText();
            QVERIFY2(page.contains(printedRow(QStringLiteral("Czas trwania akcji:"),
                                              QStringLiteral("%1 godz %2 min").arg(godz).arg(min))),
                     qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("W sumie uczestników: %1&nbsp;").arg(uczestnikow)));
            QVERIFY(page.contains(QStringLiteral("W sumie sprzętów: %1&nbsp;").arg(sprzetow)));
            QVERIFY(page.contains(printedRow(QStringLiteral("Data, godz przyjazdu: :"),
                                             QStringLiteral("2026-03-10&nbsp;&nbsp;&nbsp;") + arrival)));
            QVERIFY(page.contains(printedRow(QStringLiteral("Dowódca:"), QStringLiteral("Lis Marek"))));
            QCOMPARE(page.contains(QStringLiteral("Nowak Jan")), !other.startsWith(QLatin1String("participant")));
            QCOMPARE(card.godz->text(), QString::number(godz));
            QCOMPARE(card.min->text(), QString::number(min));
            QCOMPARE(card.godz_przyjazdu->text(), arrival);
            QCOMPARE(card.cmb_czlonkowie->currentText(), QStringLiteral("Lis Marek"));
            QCOMPARE(card.Lista_uczestnik->topLevelItemCount(), uczestnikow);
            QCOMPARE(card.Lista_sprzety->topLevelItemCount(), sprzetow);
            QCOMPARE(card.GroupBox2->title(), QStringLiteral(" Uczestnicy akcji: [%1]").arg(uczestnikow));
            QCOMPARE(card.grupa_sprzet->title(), QStringLiteral("  Sprzęt : [%1]").arg(sprzetow));
            QCOMPARE(card.Ost_Edycja->text(), QStringLiteral("Ostatnia edycja: 2026-06-15 09:30:05 "));
            if (qEnvironmentVariableIsSet("VORN_GRAB_DIR"))
                card.grab().save(qEnvironmentVariable("VORN_GRAB_DIR") + QStringLiteral("/F_Nowa_Akcja_saved_") +
                                 QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                 QStringLiteral(".png"));
            asOther([](QSqlDatabase db) {
                QSqlQuery(db).exec(QStringLiteral("UPDATE Akcje SET Dowodca = 'Żak Łucja' WHERE id = 1"));
            });
            click(card.Drukuj);
            QVERIFY(w.unit.messages.isEmpty());
        });
        const QVariantMap row = action(1);
        QCOMPARE(row.value(QStringLiteral("Rodzaj_akcji")).toString(), QStringLiteral("Ćwiczenia"));
        QCOMPARE(row.value(QStringLiteral("Dowodca")).toString(), QStringLiteral("Żak Łucja"));
        QCOMPARE(row.value(QStringLiteral("Uczestnikow")).toInt(), uczestnikow);
        QCOMPARE(row.value(QStringLiteral("Uczestnikow")).toInt(),
                 test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("id_akcji = 1 AND NIP_ID = :n"),
                                 {{QStringLiteral(":n"), unitA}}));
        QCOMPARE(row.value(QStringLiteral("Sprzetow")).toInt(), sprzetow);
        QCOMPARE(row.value(QStringLiteral("Sprzetow")).toInt(),
                 test::countRows(QStringLiteral("Akcje_sprzety"), QStringLiteral("id_akcji = 1")));
        QCOMPARE(row.value(QStringLiteral("Suma_Godzin")).toInt(), godz);
        QCOMPARE(row.value(QStringLiteral("Suma_Minut")).toInt(), min);
        QCOMPARE(row.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
        QTreeWidgetItem* listed = w.listRow(1);
        QCOMPARE(listed->text(actions::A_Akcje::ColUczestnikow), QString::number(uczestnikow));
        QCOMPARE(listed->text(actions::A_Akcje::ColSprzetow), QString::number(sprzetow));
        QCOMPARE(listed->text(actions::A_Akcje::ColCzas),
                 QStringLiteral("Godz.:%1 Min.:%2").arg(godz).arg(min));
    }

    // While the card is open another installation moves one of the action's moments and this user moves
    // another day and prints: the duration stored is that of the times as stored with this user's
    // change, and the other installation's value stands; the page's row and the card show the same.
    void durationFromTheStoredMoments_data()
    {
        QTest::addColumn<QString>("theirs"); // the column the other installation sets
        QTest::addColumn<QString>("theirValue");
        QTest::addColumn<bool>("departure"); // this user moves the departure day, else the arrival's
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("godz");
        QTest::addColumn<int>("min");
        QTest::newRow("their departure time, my arrival day")
            << "Godz_wyjazdu" << "08:45" << false << QDate(2026, 3, 11) << 26 << 45;
        QTest::newRow("their arrival time, my departure day")
            << "Godz_przyjazdu" << "12:10" << true << QDate(2026, 3, 9) << 26 << 10;
        QTest::newRow("their departure day, my arrival day")
            << "Data_wyjazdu" << "2026-03-09" << false << QDate(2026, 3, 11) << 49 << 30;
        QTest::newRow("their departure time, my arrival day before it")
            << "Godz_wyjazdu" << "12:00" << false << QDate(2026, 3, 9) << 0 << 0;
    }
    void durationFromTheStoredMoments()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, theirValue);
        QFETCH(bool, departure);
        QFETCH(QDate, day);
        QFETCH(int, godz);
        QFETCH(int, min);
        Actions w;
        addAction(1);
        const QString mine = departure ? QStringLiteral("Data_wyjazdu") : QStringLiteral("Data_przyjazdu");
        w.open(1, [&](TF_Nowa_Akcja& card) {
            asOther([&](QSqlDatabase db) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("UPDATE Akcje SET %1 = :v WHERE id = 1").arg(theirs));
                q.bindValue(QStringLiteral(":v"), theirValue);
                q.exec();
            });
            test::pickDay(departure ? card.D_wyjazd : card.D_przyjazd, day);
            click(card.Drukuj);
            QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(card.godz->text(), QString::number(godz));
            QCOMPARE(card.min->text(), QString::number(min));
            QVERIFY(printedText().contains(printedRow(QStringLiteral("Czas trwania akcji:"),
                                                      QStringLiteral("%1 godz %2 min").arg(godz).arg(min))));
        });
        const QVariantMap row = action(1);
        QCOMPARE(row.value(theirs).toString(), theirValue);
        QCOMPARE(row.value(mine).toString(), day.toString(Qt::ISODate));
        QCOMPARE(row.value(QStringLiteral("Suma_Godzin")).toInt(), godz);
        QCOMPARE(row.value(QStringLiteral("Suma_Minut")).toInt(), min);
        QCOMPARE(w.listRow(1)->text(actions::A_Akcje::ColCzas), QStringLiteral("Godz.:%1 Min.:%2").arg(godz).arg(min));
    }

    // A stored action without one of its days (an empty text or one that is no date): the picker
    // offers today and the card the duration as stored. The user changes only the kind and prints:
    // the day stays as stored and so does the duration; a day another installation writes meanwhile
    // stands, and the duration is that of the moments as stored. The calendar browsed with the arrow
    // keys and closed with Escape or a click outside, or a letter typed that the field refuses and
    // Tab, sets no day there, nor on a stored one. A day picked in the calendar (a click, or Return on
    // the offered day), the only change, is stored with the duration of the moments as stored. A
    // print with nothing changed writes nothing. The card, its printout and the page's row show what
    // the row holds.
    void aDayTheRowDoesNotHold_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("theirs"); // the day another installation writes, or none
        QTest::addColumn<bool>("kind");      // the user changes the kind
        QTest::addColumn<int>("pick");       // how the user picks the day, -1 not at all, from -10 down: -10 - a test::NoPick
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("godzMin");
        const int click = int(test::Pick::Click);
        QTest::newRow("arrival empty") << "Data_przyjazdu" << "" << "" << true << -1 << "" << "1 35";
        QTest::newRow("arrival no date") << "Data_przyjazdu" << "wczoraj" << "" << true << -1 << "wczoraj" << "1 35";
        QTest::newRow("departure empty") << "Data_wyjazdu" << "" << "" << true << -1 << "" << "1 35";
        QTest::newRow("arrival empty, nothing changed") << "Data_przyjazdu" << "" << "" << false << -1 << "" << "1 35";
        QTest::newRow("arrival empty, theirs written meanwhile")
            << "Data_przyjazdu" << "" << "2026-03-11" << true << -1 << "2026-03-11" << "25 30";
        QTest::newRow("departure no date, theirs written meanwhile")
            << "Data_wyjazdu" << "wczoraj" << "2026-03-09" << true << -1 << "2026-03-09" << "25 30";
        QTest::newRow("arrival empty, today clicked")
            << "Data_przyjazdu" << "" << "" << false << click << "2026-06-15" << "2329 30";
        QTest::newRow("arrival empty, today with Return")
            << "Data_przyjazdu" << "" << "" << false << int(test::Pick::Return) << "2026-06-15" << "2329 30";
        QTest::newRow("departure no date, today clicked")
            << "Data_wyjazdu" << "wczoraj" << "" << false << click << "2026-06-15" << "0 0";
        QTest::newRow("arrival empty, another day clicked")
            << "Data_przyjazdu" << "" << "" << false << click << "2026-03-11" << "25 30";
        // The arrival's calendar browsed and closed unpicked, or a letter the field refuses and Tab,
        // before the kind changes: no day is set, on an empty arrival or a stored one.
        for (test::NoPick how : {test::NoPick::BrowsedEscape, test::NoPick::BrowsedClickOutside, test::NoPick::LetterTab}) {
            QTest::addRow("arrival empty, %s", test::noPickName(how))
                << "Data_przyjazdu" << "" << "" << true << -10 - int(how) << "" << "1 35";
            QTest::addRow("arrival stored, %s", test::noPickName(how))
                << "Data_przyjazdu" << "2026-03-10" << "" << true << -10 - int(how) << "2026-03-10" << "1 30";
        }
    }
    void aDayTheRowDoesNotHold()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, theirs);
        QFETCH(bool, kind);
        QFETCH(int, pick);
        QFETCH(QString, after);
        QFETCH(QString, godzMin);
        const QString godz = godzMin.section(QLatin1Char(' '), 0, 0);
        const QString min = godzMin.section(QLatin1Char(' '), 1, 1);
        const bool arrival = column == QLatin1String("Data_przyjazdu");
        const bool saved = kind || pick >= 0;
        const QDate day = QDate::fromString(after, Qt::ISODate);
        const QString time = arrival ? QStringLiteral("11:30") : QStringLiteral("10:00");
        Actions w;
        // The moments count 1 h 30 min; the duration stored is another program's.
        addAction(1, {{column, stored}, {QStringLiteral("Suma_Godzin"), 1}, {QStringLiteral("Suma_Minut"), 35}});
        w.page->Zaladuj_Akcje(nullptr);
        const QDate storedDay = QDate::fromString(stored, Qt::ISODate);
        const QDate shown = storedDay.isValid() ? storedDay : QDate(2026, 6, 15);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QDateEdit* picker = arrival ? card.D_przyjazd : card.D_wyjazd;
            QCOMPARE(picker->date(), shown);
            // Counted from the moments where both are stored, else as stored.
            QCOMPARE(card.godz->text(), QStringLiteral("1"));
            QCOMPARE(card.min->text(), storedDay.isValid() ? QStringLiteral("30") : QStringLiteral("35"));
            if (!theirs.isEmpty())
                asOther([&](QSqlDatabase db) {
                    QSqlQuery q(db);
                    q.prepare(QStringLiteral("UPDATE Akcje SET %1 = :v WHERE id = 1").arg(column));
                    q.bindValue(QStringLiteral(":v"), theirs);
                    q.exec();
                });
            if (pick <= -10) {
                test::leaveUnpicked(picker, test::NoPick(-10 - pick));
                QCOMPARE(picker->date(), shown);
            }
            if (kind)
                test::chooseItem(card.cmb_Interwencje, QStringLiteral("Ćwiczenia"));
            if (pick >= 0)
                test::pickDay(picker, day, test::Pick(pick));
            QCOMPARE(card.czy_zmieniono, saved);
            click(card.Drukuj);
            QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(card.godz->text(), godz);
            QCOMPARE(card.min->text(), min);
            const QString page = printedText();
            QVERIFY2(page.contains(printedRow(arrival ? QStringLiteral("Data, godz przyjazdu: :")
                                                      : QStringLiteral("Data, godz wyjazdu: :"),
                                              (day.isValid() ? after : QString()) + QStringLiteral("&nbsp;&nbsp;&nbsp;") +
                                                  time)),
                     qPrintable(page));
            QVERIFY(page.contains(printedRow(QStringLiteral("Czas trwania akcji:"),
                                             godz + QStringLiteral(" godz ") + min + QStringLiteral(" min"))));
            // Shown as the row holds it: a day of the row's, or today only offered again.
            QCOMPARE(picker->date(), day.isValid() ? day : shown);
            test::saveGrab(&card, QStringLiteral("F_Nowa_Akcja_day_") +
                                      QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        });
        const QVariantMap row = action(1);
        QCOMPARE(row.value(column).toString(), after);
        QCOMPARE(row.value(QStringLiteral("Rodzaj_akcji")).toString(),
                 kind ? QStringLiteral("Ćwiczenia") : QStringLiteral("Pożar"));
        QCOMPARE(row.value(QStringLiteral("Ost_Edit")).isValid(), saved);
        QCOMPARE(row.value(QStringLiteral("Suma_Godzin")).toString(), godz);
        QCOMPARE(row.value(QStringLiteral("Suma_Minut")).toString(), min);
        if (!saved)
            return;
        QTreeWidgetItem* listed = w.listRow(1);
        QCOMPARE(listed->text(actions::A_Akcje::ColCzas), QStringLiteral("Godz.:") + godz + QStringLiteral(" Min.:") + min);
        QCOMPARE(listed->text(arrival ? actions::A_Akcje::ColPrzyjazd : actions::A_Akcje::ColWyjazd),
                 (day.isValid() ? after : QString()) + QStringLiteral("; ") + time);
    }

    // Times another program stored with seconds (VARCHAR(8) holds them) read as their hours and
    // minutes: the card opens with no box and the duration of those moments. The user changes one
    // field and prints: that field and the duration of the moments as stored are written, the two
    // times stay as stored, and the card, its printout and the page's row show the same.
    void aStoredTimeWithSeconds_data()
    {
        QTest::addColumn<QString>("departure");
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("field"); // the one the user changes
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value"); // as stored after the print
        QTest::addColumn<int>("godz");
        QTest::addColumn<int>("min");
        QTest::newRow("kind") << "07:55:00" << "08:15" << "cmb_Interwencje" << "Rodzaj_akcji" << "" << 0 << 20;
        QTest::newRow("town") << "07:55:00" << "08:15" << "miejsce" << "Miasto" << "GORKI" << 0 << 20;
        QTest::newRow("commander") << "07:55:00" << "08:15" << "cmb_czlonkowie" << "Dowodca" << "Lis Marek" << 0 << 20;
        QTest::newRow("departure day") << "07:55:00" << "08:15" << "D_wyjazd" << "Data_wyjazdu" << "2026-03-09" << 24 << 20;
        QTest::newRow("arrival day") << "07:55:00" << "08:15" << "D_przyjazd" << "Data_przyjazdu" << "2026-03-11" << 24
                                     << 20;
        QTest::newRow("seconds in both") << "07:55:59" << "08:15:01" << "cmb_Interwencje" << "Rodzaj_akcji" << "" << 0 << 20;
        QTest::newRow("a one-digit hour") << "7:55:00" << "08:15:30" << "cmb_Interwencje" << "Rodzaj_akcji" << "" << 0
                                          << 20;
    }
    void aStoredTimeWithSeconds()
    {
        QFETCH(QString, departure);
        QFETCH(QString, arrival);
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(int, godz);
        QFETCH(int, min);
        Actions w;
        // The duration stored is another program's: the moments count 0 h 20 min.
        addAction(1, {{QStringLiteral("Godz_wyjazdu"), departure},
                      {QStringLiteral("Godz_przyjazdu"), arrival},
                      {QStringLiteral("Suma_Godzin"), 1},
                      {QStringLiteral("Suma_Minut"), 35}});
        w.page->Zaladuj_Akcje(nullptr);
        const QVariantMap before = action(1);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(card.godz->text(), QStringLiteral("0"));
            QCOMPARE(card.min->text(), QStringLiteral("20"));
            QVERIFY(!card.czy_zmieniono);
            if (auto* picker = card.findChild<QDateEdit*>(field)) {
                test::pickDay(picker, QDate::fromString(value, Qt::ISODate));
            } else if (field == QLatin1String("cmb_Interwencje")) {
                // The next kind of the list, with the arrow key.
                card.cmb_Interwencje->setFocus(Qt::TabFocusReason);
                QTest::keyClick(card.cmb_Interwencje, Qt::Key_Down);
                value = card.cmb_Interwencje->currentText();
                QVERIFY(value != before.value(QStringLiteral("Rodzaj_akcji")).toString());
            } else {
                auto* combo = card.findChild<QComboBox*>(field);
                click(combo->lineEdit());
                QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(combo->lineEdit(), field == QLatin1String("miejsce") ? QStringLiteral("Gorki") : value);
            }
            QVERIFY(card.czy_zmieniono);
            // Leaving a time field, as a click elsewhere does, reads it the same way.
            card.godz_wyjazdu->setFocus(Qt::TabFocusReason);
            click(card.Drukuj);
            QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(card.godz->text(), QString::number(godz));
            QCOMPARE(card.min->text(), QString::number(min));
            QCOMPARE(card.godz_wyjazdu->text(), departure);
            QCOMPARE(card.godz_przyjazdu->text(), arrival);
            QVERIFY(printedText().contains(printedRow(QStringLiteral("Czas trwania akcji:"),
                                                      QStringLiteral("%1 godz %2 min").arg(godz).arg(min))));
            if (QTest::currentDataTag() == QByteArray("kind"))
                test::saveGrab(&card, QStringLiteral("F_Nowa_Akcja_time_with_seconds"));
        });
        const QVariantMap row = action(1);
        QCOMPARE(row.value(column).toString(), value);
        QCOMPARE(row.value(QStringLiteral("Suma_Godzin")).toInt(), godz);
        QCOMPARE(row.value(QStringLiteral("Suma_Minut")).toInt(), min);
        QCOMPARE(row.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
        for (auto c = before.cbegin(); c != before.cend(); ++c)
            if (c.key() != column && !QStringList{"Suma_Godzin", "Suma_Minut", "Ost_Edit"}.contains(c.key()))
                QVERIFY2(row.value(c.key()) == c.value(), qPrintable(c.key() + QStringLiteral(": ") + row.value(c.key()).toString()));
        QCOMPARE(w.listRow(1)->text(actions::A_Akcje::ColCzas), QStringLiteral("Godz.:%1 Min.:%2").arg(godz).arg(min));
    }

    // Every text field of the card a user types into holds what its column holds and not a character
    // more, and the print's save stores it whole.
    void fieldsStopAtTheirColumns_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::newRow("cmb_Interwencje") << "cmb_Interwencje" << "Rodzaj_akcji";
        QTest::newRow("miejsce") << "miejsce" << "Miasto";
        QTest::newRow("cmb_czlonkowie") << "cmb_czlonkowie" << "Dowodca";
    }
    void fieldsStopAtTheirColumns()
    {
        QFETCH(QString, field);
        QFETCH(QString, column);
        const QSqlDatabase db = test::ScratchDatabase::instance().admin();
        const int length = test::columnLength(db, QStringLiteral("Akcje"), column);
        Actions w;
        addAction(1);
        w.open(1, [&](TF_Nowa_Akcja& card) {
            const QStringList problems =
                test::textFieldProblems(card.findChild<QWidget*>(field), db, QStringLiteral("Akcje"), column);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            click(card.Drukuj);
            QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
        });
        // The town is stored in upper case.
        const QChar letter = column == QLatin1String("Miasto") ? QLatin1Char('X') : QLatin1Char('x');
        QCOMPARE(action(1).value(column).toString(), QString(length, letter));
    }

    // Texts the card takes from elsewhere: a town of the list longer than the column stops at it; a
    // town whose upper case outgrows the column, and a picked row's cell its column cannot hold, are
    // refused in Polish before anything is written. A stored town the user left alone stops nothing.
    void textsFromElsewhere_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("refusal"); // empty when stored
        QTest::newRow("a listed town longer than the column") << "listed town" << "";
        QTest::newRow("a town whose upper case outgrows the column")
            << "upper case" << "Pole: [Miejscowość] może mieć najwyżej 100 znaków";
        QTest::newRow("a picked participant's name") << "participant" << "Pole: [Nazwisko Imię] może mieć najwyżej 100 znaków";
        QTest::newRow("a picked item's registration number")
            << "equipment" << "Pole: [Nr rejestracyjny] może mieć najwyżej 30 znaków";
        // Another program left it in lower case; this user changes only the kind.
        QTest::newRow("a stored town whose upper case outgrows the column, left alone") << "stored town" << "";
    }
    void textsFromElsewhere()
    {
        QFETCH(QString, what);
        QFETCH(QString, refusal);
        Actions w;
        const QString storedTown(100, QChar(u'ß'));
        addAction(1, what == QLatin1String("stored town") ? Columns{{QStringLiteral("Miasto"), storedTown}} : Columns{});
        const QVariantMap before = action(1);
        const QString longTown = QStringLiteral("Wola ") + QString(145, QChar(u'ł'));
        w.ctx().setLista(core::Lista::miast, {QStringLiteral("Górki"), longTown});
        w.open(1, [&](TF_Nowa_Akcja& card) {
            if (what == QLatin1String("listed town")) {
                test::chooseItem(card.miejsce, longTown);
            } else if (what == QLatin1String("upper case")) {
                test::typeText(card.miejsce, QString(100, QChar(u'ß')));
            } else if (what == QLatin1String("stored town")) {
                test::chooseItem(card.cmb_Interwencje, QStringLiteral("Ćwiczenia"));
            } else if (what == QLatin1String("participant")) {
                w.pick = {{QStringLiteral("6"), QString(101, QLatin1Char('N')), QStringLiteral("1990-05-05"),
                           QStringLiteral("Kierowca"), QString()}};
                card.nowy_uczestnikClick();
            } else {
                w.pick = {{QStringLiteral("9"), QStringLiteral("GBA"), QStringLiteral("Samochód"), QStringLiteral("Star"),
                           QString(31, QLatin1Char('K'))}};
                card.Nowy_sprzetClick();
            }
            click(card.Drukuj);
            if (refusal.isEmpty()) {
                QVERIFY2(w.unit.messages.isEmpty(), qPrintable(w.unit.messages.texts().join(QLatin1Char('|'))));
                return;
            }
            QCOMPARE(w.unit.messages.messages().size(), 1);
            QCOMPARE(w.unit.messages.last().title, QStringLiteral("Błąd zapisu edycji rekordu"));
            QVERIFY2(w.unit.messages.last().text.startsWith(QStringLiteral("Błąd zapisu!\r\n") + refusal),
                     qPrintable(w.unit.messages.last().text));
            QCOMPARE(prints(w.unit), 0);
        });
        if (what == QLatin1String("stored town")) {
            QCOMPARE(action(1).value(QStringLiteral("Miasto")).toString(), storedTown);
            QCOMPARE(action(1).value(QStringLiteral("Rodzaj_akcji")).toString(), QStringLiteral("Ćwiczenia"));
            return;
        }
        if (refusal.isEmpty()) {
            QCOMPARE(action(1).value(QStringLiteral("Miasto")).toString(), longTown.left(100).toUpper());
            return;
        }
        QCOMPARE(action(1), before);
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie")), 0);
        QCOMPARE(test::countRows(QStringLiteral("Akcje_sprzety")), 0);
    }

    // The print's save puts the page's row in its place in the list's order: by departure as loaded, or
    // by the column a header click sorted; the card follows its row, so its next save writes there.
    void theSavedRowTakesItsPlace_data()
    {
        QTest::addColumn<int>("sortColumn"); // -1 for the load's order
        QTest::addColumn<QStringList>("afterFirst");
        QTest::addColumn<QStringList>("afterSecond");
        QTest::newRow("as loaded") << -1 << QStringList{"2", "1", "3"} << QStringList{"1", "2", "3"};
        QTest::newRow("by town, after a header click")
            << int(actions::A_Akcje::ColMiasto) << QStringList{"2", "3", "1"} << QStringList{"1", "2", "3"};
    }
    void theSavedRowTakesItsPlace()
    {
        QFETCH(int, sortColumn);
        QFETCH(QStringList, afterFirst);
        QFETCH(QStringList, afterSecond);
        Actions w;
        addAction(1, {{QStringLiteral("Miasto"), QStringLiteral("BORY")}});
        addAction(2, {{QStringLiteral("Miasto"), QStringLiteral("CZARNA")}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-04-01")}});
        addAction(3, {{QStringLiteral("Miasto"), QStringLiteral("DĘBY")}, {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-05-01")}});
        w.page->Zaladuj_Akcje(nullptr);
        QTreeWidget* list = w.page->Lista_akcji;
        QCOMPARE(column(list, 0), (QStringList{"1", "2", "3"}));
        if (sortColumn >= 0)
            Q_EMIT list->header()->sectionClicked(sortColumn);
        QCOMPARE(column(list, 0), (QStringList{"1", "2", "3"}));
        w.open(1, [&](TF_Nowa_Akcja& card) {
            test::pickDay(card.D_wyjazd, QDate(2026, 4, 15));
            test::typeText(card.miejsce, QStringLiteral("Elżbietów"));
            click(card.Drukuj);
            QCOMPARE(column(list, 0), afterFirst);
            QCOMPARE(list->currentItem(), w.listRow(1));
            QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem*>{w.listRow(1)});
            test::pickDay(card.D_wyjazd, QDate(2026, 3, 1));
            test::typeText(card.miejsce, QStringLiteral("Anin"));
            click(card.Drukuj);
            QVERIFY(w.unit.messages.isEmpty());
        });
        QCOMPARE(column(list, 0), afterSecond);
        QCOMPARE(column(list, actions::A_Akcje::ColMiasto), (QStringList{"ANIN", "CZARNA", "DĘBY"}));
        QCOMPARE(column(list, actions::A_Akcje::ColWyjazd),
                 (QStringList{"2026-03-01; 10:00", "2026-04-01; 10:00", "2026-05-01; 10:00"}));
    }

    // A participant added through the picker with no field changed: the print stores the row, and
    // beside it the counts and the moment, while the other installation's kind stands.
    void rowsAddedAlone()
    {
        Actions w;
        addAction(1, {{QStringLiteral("Uczestnikow"), 1}});
        addParticipant(1, 5, QStringLiteral("Nowak Jan"));
        w.pick = {{QStringLiteral("6"), QStringLiteral("Kowalska Anna"), QStringLiteral("1990-05-05"),
                   QStringLiteral("Kierowca"), QString()}};
        w.open(1, [&](TF_Nowa_Akcja& card) {
            card.nowy_uczestnikClick();
            asOther([](QSqlDatabase db) {
                QSqlQuery(db).exec(QStringLiteral("UPDATE Akcje SET Rodzaj_akcji = 'Ćwiczenia' WHERE id = 1"));
            });
            click(card.Drukuj);
            QVERIFY(w.unit.messages.isEmpty());
        });
        const QVariantMap row = action(1);
        QCOMPARE(row.value(QStringLiteral("Uczestnikow")).toInt(), 2);
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("id_akcji = 1")), 2);
        QCOMPARE(row.value(QStringLiteral("Rodzaj_akcji")).toString(), QStringLiteral("Ćwiczenia"));
        QCOMPARE(row.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
    }

    // A print whose save fails shows the save's error and no printout: the action deleted meanwhile,
    // or the server refusing the update.
    void aPrintWhoseSaveFailsPrintsNothing_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the action deleted meanwhile") << true;
        QTest::newRow("the update refused") << false;
    }
    void aPrintWhoseSaveFailsPrintsNothing()
    {
        QFETCH(bool, deleted);
        Actions w;
        addAction(1);
        QFile::remove(core::printoutPath(QStringLiteral("akcja_rep.htm")));
        w.open(1, [&](TF_Nowa_Akcja& card) {
            test::typeText(card.cmb_czlonkowie, QStringLiteral("Kowalska Anna"));
            std::unique_ptr<Failure> failure;
            if (deleted)
                test::ScratchDatabase::instance().clear({QStringLiteral("Akcje")});
            else
                failure = std::make_unique<Failure>(QStringLiteral("Akcje"), QStringLiteral("UPDATE"));
            click(card.Drukuj);
            QCOMPARE(w.unit.messages.messages().size(), 1);
            QCOMPARE(w.unit.messages.last().title, QStringLiteral("Błąd zapisu edycji rekordu"));
            QVERIFY(w.unit.messages.last().text.startsWith(QStringLiteral("Błąd zapisu!\r\n")));
            QVERIFY2(w.unit.messages.last().text.contains(deleted ? QStringLiteral("została usunięta")
                                                                  : QStringLiteral("Awaria zapisu")),
                     qPrintable(w.unit.messages.last().text));
            QCOMPARE(prints(w.unit), 0);
            QVERIFY(printout().isEmpty());
            QVERIFY(card.isVisible());
        });
        if (!deleted)
            QCOMPARE(action(1).value(QStringLiteral("Dowodca")).toString(), QStringLiteral("Nowak Jan"));
    }

    // Del of a stored row deletes it with the action's count at once, the page's count cell follows;
    // an added row only leaves the list; a failed delete changes nothing and keeps the row.
    // A stored participant (equipment) row deleted on the card: the action's count follows at once in
    // the database and in the page's row, whether the card was opened from the page or, as the yearly
    // bars open it, with no row of the page's.
    void aDeleteCountsOnThePage_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<bool>("equipment");
        QTest::newRow("participant, from the page") << true << false;
        QTest::newRow("participant, from elsewhere") << false << false;
        QTest::newRow("equipment, from elsewhere") << false << true;
    }
    void aDeleteCountsOnThePage()
    {
        QFETCH(bool, fromList);
        QFETCH(bool, equipment);
        Actions w;
        addAction(1, {{QStringLiteral("Uczestnikow"), 2}, {QStringLiteral("Sprzetow"), 1}});
        addAction(2, {{QStringLiteral("Uczestnikow"), 2}, {QStringLiteral("Sprzetow"), 1}});
        addParticipant(1, 5, QStringLiteral("Nowak Jan"));
        addParticipant(1, 6, QStringLiteral("Kowalska Anna"));
        addEquipment(1, 9, QStringLiteral("GBA"));
        w.page->Zaladuj_Akcje(nullptr);
        const int cell = equipment ? actions::A_Akcje::ColSprzetow : actions::A_Akcje::ColUczestnikow;
        QCOMPARE(w.listRow(1)->text(cell), equipment ? QStringLiteral("1") : QStringLiteral("2"));
        w.open(1, [&](TF_Nowa_Akcja& card) {
            QTreeWidget* list = equipment ? card.Lista_sprzety : card.Lista_uczestnik;
            list->setCurrentItem(list->topLevelItem(0));
            QTest::keyClick(list, Qt::Key_Delete);
            QCOMPARE(list->topLevelItemCount(), equipment ? 0 : 1);
        }, fromList);
        const QString left = equipment ? QStringLiteral("0") : QStringLiteral("1");
        QCOMPARE(action(1).value(equipment ? QStringLiteral("Sprzetow") : QStringLiteral("Uczestnikow")).toString(), left);
        QCOMPARE(w.listRow(1)->text(cell), left);
        // The other action's row keeps its count.
        QCOMPARE(w.listRow(2)->text(cell), equipment ? QStringLiteral("1") : QStringLiteral("2"));
    }

    void deleteRows()
    {
        Actions w;
        addAction(1, {{QStringLiteral("Uczestnikow"), 2}, {QStringLiteral("Sprzetow"), 1}});
        const int kept = addParticipant(1, 5, QStringLiteral("Nowak Jan"));
        addParticipant(1, 6, QStringLiteral("Kowalska Anna"));
        addEquipment(1, 9, QStringLiteral("GBA"));
        addParticipant(1, 6, QStringLiteral("Obca Ewa"), unitB);
        w.pick = {{QStringLiteral("8"), QStringLiteral("Lis Marek"), QString(), QString(), QString()}};
        w.open(1, [&](TF_Nowa_Akcja& card) {
            const auto del = [&](QTreeWidget* list, int row) {
                list->setCurrentItem(list->topLevelItem(row));
                QTest::keyClick(list, Qt::Key_Delete);
            };
            del(card.Lista_uczestnik, 1);
            QCOMPARE(w.unit.messages.last().text,
                     QStringLiteral("Czy napewno czcesz na stałe usunąć uczestnika akcji: Kowalska Anna?"));
            QCOMPARE(column(card.Lista_uczestnik, 2), QStringList{QStringLiteral("Nowak Jan")});
            QCOMPARE(action(1).value(QStringLiteral("Uczestnikow")).toInt(), 1);
            QCOMPARE(w.listRow(1)->text(9), QStringLiteral("1"));

            card.nowy_uczestnikClick();
            del(card.Lista_uczestnik, 1);
            QCOMPARE(column(card.Lista_uczestnik, 2), QStringList{QStringLiteral("Nowak Jan")});
            QCOMPARE(card.GroupBox2->title(), QStringLiteral(" Uczestnicy akcji: [1]"));

            w.unit.messages.answerNext(QMessageBox::No);
            del(card.Lista_sprzety, 0);
            QCOMPARE(card.Lista_sprzety->topLevelItemCount(), 1);
            {
                Failure failure(QStringLiteral("Akcje"), QStringLiteral("UPDATE"));
                del(card.Lista_sprzety, 0);
                QVERIFY(w.unit.messages.last().text.contains(QStringLiteral("Awaria zapisu")));
                QCOMPARE(card.Lista_sprzety->topLevelItemCount(), 1);
                QCOMPARE(test::countRows(QStringLiteral("Akcje_sprzety")), 1);
            }
            del(card.Lista_sprzety, 0);
            QCOMPARE(card.grupa_sprzet->title(), QStringLiteral("  Sprzęt : [0]"));
        });
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("NIP_ID = :n"),
                                 {{QStringLiteral(":n"), unitA}}),
                 1);
        QCOMPARE(test::selectRow(QStringLiteral("SELECT id FROM Akcje_czlonkowie WHERE NIP_ID = :n"),
                                 {{QStringLiteral(":n"), unitA}})
                     .value(QStringLiteral("id"))
                     .toInt(),
                 kept);
        QCOMPARE(test::countRows(QStringLiteral("Akcje_czlonkowie"), QStringLiteral("NIP_ID = :n"),
                                 {{QStringLiteral(":n"), unitB}}),
                 1);
        QCOMPARE(action(1).value(QStringLiteral("Sprzetow")).toInt(), 0);
        QCOMPARE(w.listRow(1)->text(10), QStringLiteral("0"));
    }
};

int runCardTests(int argc, char** argv)
{
    TstCard t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_card.moc"
