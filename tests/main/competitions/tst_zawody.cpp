// The competition card over the scratch database: the sum of times, what a print writes (the row,
// its new participants, nothing when unchanged), a failed save that writes nothing and keeps the
// card's rows, the stale group, the participants' commands, the hidden save's checks, and the
// printout byte for byte.
#include "main/competitions/A_Zawody.h"
#include "main/competitions/Frm_Zawody.h"
#include "main/competitions/zawody.h"
#include "main/core/formats.h"
#include "main/core/printout.h"
#include "main/core/registry.h"
#include "platform/text/numbers.h"
#include "tests.h"
#include "tests/main/competitions/common.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/fit.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"
#include "tests/support/nopick.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <tuple>

using namespace vorn;
using namespace vorn::competitions;

namespace {

// The expected start of the printed page, kept as one literal because the comparison is byte for
// byte: the CRLF line ends, the mixed-case tags and the blank line after the date all count. The
// print date in it must match the date handed to core::logoData in printoutByteForByte, 15 June
// 2026.
const QString head = QStringLiteral(
    "<html>\r\n"
    "<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">\r\n"
    "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid black; "
    "border-collapse: collapse;} --></STYLE></HEAD>\r\n"
    "<body><div align=right><font size=1 color=gray><i>Ardeno Werdan v2.8</i></font></div>"
    "<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>\r\n\r\n");

// Turns expected text into the bytes the printout file holds, since the page declares
// windows-1250. Comparing bytes rather than decoded strings also catches a letter written in the
// wrong encoding.
QByteArray cp1250(const QString& s)
{
    // The encoding is looked up by name because QStringConverter has no enum value for it, so the
    // lookup depends on the converters the Qt build offers.
    QStringEncoder encoder("windows-1250");
    // encode() returns a proxy that refers to the encoder and does its work when converted. The
    // QByteArray return type forces that conversion here, while the local encoder still exists.
    return encoder.encode(s);
}

// One label and value line of the main table. The value goes in as it is, so a caller must pass
// text that is already escaped, such as "&lt;Dolna&gt;" for "<Dolna>".
QString infoRow(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td width=35% class=\"b1\"><font size=3>") + label +
           QStringLiteral("</font></td><td width=65% class=\"b1\"><font size=3><b>") + value +
           QStringLiteral("</b></font></td></tr>\r\n");
}

// The card over unit A's competitions of 2026, opened as the page opens it, with its own page for
// the write-back; the member card and the picker are stand-ins that record what they got.
class Card
{
public:
    // Loading the page here reads the competitions from the database, so a test must write the
    // rows it wants listed before it builds a Card. What it writes afterwards stands for another
    // installation's work that neither the page nor the card has seen.
    Card()
    {
        core::registry().clear();
        core::registry().offer<void(core::MainContext&, int, const QString&)>(
            QStringLiteral("Edytuj_czlonka"),
            [this](core::MainContext&, int id, const QString& item) { shownMembers << qMakePair(id, item); });
        core::registry().offer<int(core::MainContext&, QWidget*, const QString&, QTreeWidget*)>(
            QStringLiteral("TF_Akcje_rozne"),
            [this](core::MainContext&, QWidget*, const QString& flaga, QTreeWidget* target) {
                pickerMode = flaga;
                for (const QStringList& r : picked)
                    new QTreeWidgetItem(target, r);
                return int(picked.size());
            });
        page = std::make_unique<A_Zawody>(fx.ctx);
        page->Zaladuj_Zawody(nullptr);
    }
    // The order matters: the card goes before the page whose row it updates, and the registry is
    // cleared last. The offered handlers capture this, so they must be gone before the lists they
    // write to are destroyed.
    ~Card()
    {
        card.reset();
        page.reset();
        core::registry().clear();
    }
    // Finds the page's row by the id text in column 0 and loads a card from it; returns null when
    // the page does not list the id. The Card keeps ownership, so a second call destroys the card
    // returned earlier and a test must not use the old pointer after it.
    TF_Zawody* open(int id)
    {
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < page->Lista_zawody->topLevelItemCount(); ++i)
            if (page->Lista_zawody->topLevelItem(i)->text(0) == QString::number(id))
                item = page->Lista_zawody->topLevelItem(i);
        if (!item)
            return nullptr;
        card = std::make_unique<TF_Zawody>(fx.ctx);
        // The card gets the row's values and also its position in the page's list, which ties a
        // later save to the row it has to update.
        card->Wczytaj(A_Zawody::wiersz(*item), page->Lista_zawody->indexOfTopLevelItem(item));
        card->show();
        return card.get();
    }
    // Searches the list anew on each call instead of keeping a pointer, so it finds the row after
    // a save has moved it or the page has been reloaded. Returns null when the id is not listed.
    QTreeWidgetItem* pageRow(int id) const
    {
        for (int i = 0; i < page->Lista_zawody->topLevelItemCount(); ++i)
            if (page->Lista_zawody->topLevelItem(i)->text(0) == QString::number(id))
                return page->Lista_zawody->topLevelItem(i);
        return nullptr;
    }
    // Reads each byte as one Latin-1 character although the file is windows-1250, so most Polish
    // letters come out as other signs. Tests therefore search for pieces without them, such as
    // "cka Ewa" for "Łęcka Ewa"; "ó" has the same code in both sets and may be searched for.
    QString printed() const { return QString::fromLatin1(ct::readAll(fx.folder.file(QStringLiteral("tmp_obj/zawody.htm")))); }
    // Counts the print commands recorded by the fake shell for the competition printout alone. The
    // comparison yields a bool, which adds 1 for a match and 0 otherwise.
    int prints() const
    {
        int n = 0;
        for (const shell::Call& c : fx.shell.calls())
            n += c.verb == QLatin1String("print") && c.target.endsWith(QLatin1String("tmp_obj/zawody.htm"));
        return n;
    }

    // Declared first so that the context exists before the page and the card that are built on it,
    // and is destroyed after them.
    test::UnitContext fx;
    std::unique_ptr<A_Zawody> page;
    std::unique_ptr<TF_Zawody> card;
    QList<QPair<int, QString>> shownMembers;
    QList<QStringList> picked;
    QString pickerMode;
};

using ct::click;

// The stored row by column name, read straight from the database and not through the card or the
// page, so a test sees what was really written.
QVariantMap zawody(int id)
{
    return test::selectRow(QStringLiteral("SELECT * FROM Zawody WHERE id = :id"), {{QStringLiteral(":id"), id}});
}

// Counts the stored participants of a competition; where is a further SQL condition joined with
// AND. The count does not filter by unit, so a test that cares about the unit has to name NIP_ID
// itself.
int participants(int id, const QString& where = QString())
{
    return test::countRows(QStringLiteral("Zawody_czlonkowie"),
                           QStringLiteral("ID_zaw = :id") + (where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                           {{QStringLiteral(":id"), id}});
}

} // namespace

// Qt Test runs init() before each test function and again before each of its data rows, so every
// case starts from the same two competitions and may change or delete them freely.
class TstZawody : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Competition 4 of unit A is the one most cases open. They count on the values ct::Z gives it
    // unasked: Kraków, level Gminny, 10 May 2026, relay 1,45, drill 2,30 and 5 penalty points,
    // which make the sum 9,15.
    void init()
    {
        ct::clearAll();
        ct::addMember(11, ct::unitA, QStringLiteral("Nowak"), QStringLiteral("Jan"), QStringLiteral("1990-01-01"));
        ct::addMember(12, ct::unitA, QStringLiteral("Łęcka"), QStringLiteral("Ewa"), QStringLiteral("1995-02-03"));
        ct::Z z{4};
        // Stored with a CRLF so that openingShowsTheRow can check how the line break reaches the
        // remarks field.
        z.uwagi = QStringLiteral("Pierwsza linia\r\nDruga");
        ct::addZawody(z);
        ct::addUczestnik(ct::unitA, 4, 11, QStringLiteral("Nowak Jan"), QStringLiteral("1990-01-01"), QStringLiteral("2026"));
        // Unit B's competition under a higher id, and a participant of it under the same member id.
        ct::Z b{9};
        b.nip = ct::unitB;
        ct::addZawody(b);
        ct::addUczestnik(ct::unitB, 9, 11, QStringLiteral("Obcy Jan"), QStringLiteral("1980-01-01"));
    }
    // Runs once after the last case, so the rows of that case do not stay behind in the shared
    // scratch database.
    void cleanupTestCase() { ct::clearAll(); }

    // Times are written as minutes, a separator and two digits of seconds, and the penalty adds
    // whole minutes. shown is the sum the card displays before the calculation, which one case has
    // to keep.
    void sumOfTimes_data()
    {
        QTest::addColumn<bool>("sztafeta");
        QTest::addColumn<QString>("sztafetaText");
        QTest::addColumn<bool>("bojowe");
        QTest::addColumn<QString>("bojoweText");
        QTest::addColumn<QString>("karne");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sum");
        QTest::newRow("relay alone") << true << "1,05" << false << "" << "0" << "0" << "1,05";
        // 1 min 45 s and 2 min 30 s give 3 min 75 s; sixty of the seconds carry into the minutes,
        // which makes 4,15.
        QTest::newRow("both, carried") << true << "1,45" << true << "2,30" << "0" << "0" << "4,15";
        QTest::newRow("both, with penalty") << true << "1,45" << true << "2,30" << "5" << "0" << "9,15";
        QTest::newRow("sixty seconds") << true << "0,60" << false << "" << "" << "0" << "1,00";
        // Guards against adding the times as decimal numbers: 1,59 + 1,59 would be 3,18 that way,
        // while 118 seconds over 2 minutes are 3,58.
        QTest::newRow("seconds add as seconds") << true << "1,59" << true << "1,59" << "0" << "0" << "3,58";
        QTest::newRow("relay and drill carried") << true << "1,59" << true << "0,02" << "" << "0" << "2,01";
        // A point is accepted as the separator as well, and a single digit after it is read as
        // tens: 2.5 is 2 min 50 s, so with one penalty point the result is 3,50.
        QTest::newRow("drill alone, point") << false << "" << true << "2.5" << "1" << "0" << "3,50";
        // With both boxes ticked an unreadable time counts as zero, so only the 3 penalty points
        // remain. With a single box ticked the rule differs, as the case "single unreadable keeps"
        // shows.
        QTest::newRow("both unreadable, penalty") << true << "abc" << true << "" << "3" << "0" << "3,00";
        QTest::newRow("one unreadable of two") << true << "x" << true << "0,75" << "" << "0" << "1,15";
        // The only ticked time cannot be read, so there is nothing to calculate from: the
        // displayed 7,20 stays and the 5 penalty points are not added to it.
        QTest::newRow("single unreadable keeps") << true << "x" << false << "" << "5" << "7,20" << "7,20";
        // Without a ticked box the result is a plain "0", not "0,00": the texts in the fields, the
        // penalty and the earlier sum are all ignored.
        QTest::newRow("none ticked ignores penalty") << false << "1,00" << false << "2,00" << "5" << "4,00" << "0";
        QTest::newRow("penalty not a number") << true << "1,10" << false << "" << "dwa" << "0" << "1,10";
        QTest::newRow("zero time gets the penalty") << true << "0" << false << "" << "2" << "0" << "2,00";
    }
    void sumOfTimes()
    {
        QFETCH(bool, sztafeta);
        QFETCH(QString, sztafetaText);
        QFETCH(bool, bojowe);
        QFETCH(QString, bojoweText);
        QFETCH(QString, karne);
        QFETCH(QString, shown);
        QFETCH(QString, sum);
        // The braces fill the argument by position, so the order of the values here must follow
        // the order of the struct's fields.
        QCOMPARE(Oblicz_czasy({sztafeta, sztafetaText, bojowe, bojoweText, karne, shown}), sum);
    }

    // The second row leaves the participants and the remarks empty and so checks that their
    // headings and tables vanish altogether rather than being printed empty.
    void printoutByteForByte_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("participants and remarks") << true;
        QTest::newRow("neither") << false;
    }
    // Builds the sheet by hand, without database or card, and compares the whole output with a
    // literal page. A change of a single space, attribute or line end in the printout fails here.
    void printoutByteForByte()
    {
        QFETCH(bool, full);
        // The drill time is never filled in, which is what makes its line read "Brak danych" in
        // the expected page.
        ZawodyArkusz a;
        a.data = QStringLiteral("2026-05-10");
        // Holds the characters HTML reserves, to check that they are escaped exactly once in the
        // main table; the participants and the remarks below do the same for their own parts.
        a.miasto = QStringLiteral("Łąka <Dolna> & Górna");
        a.szczebel = QStringLiteral("Wojewódzki");
        a.grupa = QStringLiteral("MDP");
        a.miejsce = QStringLiteral("I");
        a.sztafeta = QStringLiteral("1,45");
        a.karne = QStringLiteral("5");
        a.suma = QStringLiteral("6,45");
        if (full) {
            // The second participant has no Id, as one not yet saved, and is still numbered 2 on
            // the page: the LP column counts the rows and does not print the Id.
            a.uczestnicy = {{QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("Nowak <Jan>"), QStringLiteral("1990-01-01")},
                            {QString(), QStringLiteral("12"), QStringLiteral("Łęcka & Ewa"), QStringLiteral("1995-02-03")}};
            // The line break inside the remarks has to come out as "<br>", while the "<" and ">"
            // typed by the user are escaped.
            a.uwagi = QStringLiteral("Wynik <dobry>\nDruga & ostatnia");
        }
        QString expected = head;
        expected += QStringLiteral("<div align=left><b><i><h3><u>Współzawodnictwo - Zawody</u></h3></i></b></div>\r\n"
                                   "<b><i><font size=2 color=gray>Główne informacje...</font></i></b><br>\r\n"
                                   "<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=85% "
                                   "class=\"b1\">\r\n");
        expected += infoRow(QStringLiteral("Data zawodów:"), QStringLiteral("2026-05-10"));
        expected += infoRow(QStringLiteral("Miejsce:"), QStringLiteral("Łąka &lt;Dolna&gt; &amp; Górna"));
        expected += infoRow(QStringLiteral("Szczebel:"), QStringLiteral("Wojewódzki"));
        expected += infoRow(QStringLiteral("Grupa - Drużyna:"), QStringLiteral("MDP"));
        expected += infoRow(QStringLiteral("Zajęte miejsce:"), QStringLiteral("I"));
        expected += infoRow(QStringLiteral("Sztafeta - Uzyskany czas:"), QStringLiteral("1,45"));
        expected += infoRow(QStringLiteral("Ćwiczenia bojowe - Uzyskany czas:"), QStringLiteral("Brak danych"));
        expected += infoRow(QStringLiteral("Punkty karne:"), QStringLiteral("5"));
        expected += infoRow(QStringLiteral("Całkowity czas:"), QStringLiteral("6,45"));
        expected += QStringLiteral("</table><br>\r\n");
        if (full)
            expected += QStringLiteral(
                "<p><b><i><font size=2 color=gray>Uczestnicy zawodów</font></i></b><br>\r\n"
                "<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=70% class=\"b1\">\r\n"
                "<tr bgcolor=\"#E6E6E6\"><td class=\"b1\"><font size=3><b>LP</b></font></td><td class=\"b1\"><font "
                "size=3><b>Nazwisko imię</b></font></td><td class=\"b1\"><font size=3><b>Urodzony(a)</b></font></td></tr>\r\n"
                "<tr><td class=\"b1\"><font size=3>1</font></td><td class=\"b1\"><font size=3>Nowak &lt;Jan&gt;</font>"
                "</td><td class=\"b1\"><font size=3>1990-01-01</font></td></tr>\r\n"
                "<tr><td class=\"b1\"><font size=3>2</font></td><td class=\"b1\"><font size=3>Łęcka &amp; Ewa</font>"
                "</td><td class=\"b1\"><font size=3>1995-02-03</font></td></tr>\r\n"
                "</table><br>\r\n"
                "<p><b><i><font size=2 color=gray>Uwagi</font></i></b><br>\r\n"
                "<font size=2>Wynik &lt;dobry&gt;<br>Druga &amp; ostatnia</font>\r\n");
        expected += QStringLiteral("</body>\r\n</html>\r\n");
        // The date is passed in rather than taken from the clock, so the "Wydrukowano" line in
        // head stays the same on whatever day the test runs.
        QCOMPARE(zawodyPrintout(core::logoData(QDate(2026, 6, 15)), a).bytes(), cp1250(expected));
    }

    // Also checks that filling the fields from the row does not count as an edit: if loading set
    // czy_zmieniono, every print of a freshly opened card would save.
    void openingShowsTheRow()
    {
        Card c;
        TF_Zawody* card = c.open(4);
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Podgląd..."));
        QVERIFY(card->Drukuj->isEnabled());
        QCOMPARE(card->Data->date(), QDate(2026, 5, 10));
        QCOMPARE(card->miasto->currentText(), QStringLiteral("Kraków"));
        // isVisible() is true only while the window itself is shown, which is why open() calls
        // show() before it returns the card.
        QVERIFY(card->r_sztafeta->isChecked() && card->edt_sztafeta->isVisible());
        QCOMPARE(card->edt_sztafeta->text(), QStringLiteral("1,45"));
        QCOMPARE(card->suma_czasow->text(), QStringLiteral("9,15"));
        // The text widget normalises line breaks, so the stored CRLF comes back as a single
        // newline.
        QCOMPARE(card->Uwagi->toPlainText(), QStringLiteral("Pierwsza linia\nDruga"));
        QCOMPARE(ct::column(card->Lista, 2), QStringList{QStringLiteral("Nowak Jan")});
        QCOMPARE(card->GroupBox3->title(), QStringLiteral(" Uczestników: [1]"));
        QVERIFY(!card->czy_zmieniono);
    }

    void printingUnchangedWritesNothing()
    {
        Card c;
        TF_Zawody* card = c.open(4);
        // Changed after the card was loaded, so the card still holds the old place. Had the print
        // saved the card's values anyway, this text would be overwritten.
        exec(QStringLiteral("UPDATE Zawody SET Miejsce = 'zmienione obok' WHERE id = 4"));
        card->Drukuj->click();
        QCOMPARE(zawody(4).value(QStringLiteral("Miejsce")).toString(), QStringLiteral("zmienione obok"));
        QCOMPARE(participants(4), 1);
        QCOMPARE(c.prints(), 1);
        // The printout is made even though nothing was saved, and the search text stops before the
        // "ó" of Kraków.
        QVERIFY(c.printed().contains(QStringLiteral("<b>Krak")));
        QVERIFY(c.fx.messages.isEmpty());
    }

    // Follows one card through three prints: the first stores two changed fields and a new
    // participant, the second has nothing new to write, and the third stores a level changed once
    // more. The page's row and the shell's print count are checked along the way.
    void printingAfterAChangeSavesEachTime()
    {
        Card c;
        c.picked = {{QString(), QStringLiteral("12"), QStringLiteral("Łęcka Ewa"), QStringLiteral("1995-02-03")}};
        TF_Zawody* card = c.open(4);
        test::chooseItem(card->cmb_szczebel, QStringLiteral("Powiatowy"));
        test::typeText(card->miasto, QStringLiteral("Wieliczka"));
        card->nowy_uczestnik2->trigger();
        QCOMPARE(c.pickerMode, QStringLiteral("U2"));
        QVERIFY(card->czy_zmieniono);
        card->Drukuj->click();
        QVERIFY(c.fx.messages.isEmpty());
        QVariantMap row = zawody(4);
        QCOMPARE(row.value(QStringLiteral("Szczebel")).toString(), QStringLiteral("Powiatowy"));
        QCOMPARE(row.value(QStringLiteral("Miasto_zawodow")).toString(), QStringLiteral("Wieliczka"));
        // Neither the times nor the penalty were touched, so the sum stays 1,45 + 2,30 + 5 minutes
        // = 9,15.
        QCOMPARE(row.value(QStringLiteral("SUMA_czasow")).toDouble(), 9.15);
        QCOMPARE(row.value(QStringLiteral("Rok")).toString(), QStringLiteral("2026"));
        // The new participant is stored with the competition's year and comes back with its Id.
        QCOMPARE(participants(4, QStringLiteral("id_czlonek = 12 AND Rok = '2026' AND NIP_ID = '5260250274'")), 1);
        // The picker left this Id empty. The card must take over the Id given by the database, or
        // the next print would take the participant for a new one and store it again.
        QVERIFY(!card->Lista->topLevelItem(1)->text(0).isEmpty());
        // The page's row follows the card.
        QCOMPARE(c.pageRow(4)->text(2), QStringLiteral("Powiatowy"));
        QCOMPARE(c.pageRow(4)->text(9), QStringLiteral("Wieliczka"));
        QVERIFY(c.printed().contains(QStringLiteral("cka Ewa")));
        // The flag stays set: a second print saves again, writing only what changed since the first,
        // so another installation's level set meanwhile stands; the participant is not stored again.
        QVERIFY(card->czy_zmieniono);
        exec(QStringLiteral("UPDATE Zawody SET Szczebel = 'obok' WHERE id = 4"));
        card->Drukuj->click();
        QCOMPARE(zawody(4).value(QStringLiteral("Szczebel")).toString(), QStringLiteral("obok"));
        QCOMPARE(zawody(4).value(QStringLiteral("Miasto_zawodow")).toString(), QStringLiteral("Wieliczka"));
        QCOMPARE(participants(4), 2);
        QCOMPARE(c.prints(), 2);
        // A level chosen again is written again.
        test::chooseItem(card->cmb_szczebel, QStringLiteral("Krajowy"));
        card->Drukuj->click();
        QCOMPARE(zawody(4).value(QStringLiteral("Szczebel")).toString(), QStringLiteral("Krajowy"));
        QCOMPARE(c.prints(), 3);
        // Unit B's row under its own id stays as it was.
        QCOMPARE(zawody(9).value(QStringLiteral("Szczebel")).toString(), QStringLiteral("Gminny"));
    }

    // A competition whose row holds no date (an empty text or one that is no date): the picker offers
    // today. A print after a change of the level writes nothing into the date, and a date another
    // installation wrote meanwhile stands; today picked in the calendar (a click, or Return), the only
    // change, is stored. A print with nothing changed writes nothing. The page's row and the printout
    // show the date as the row holds it.
    void aDateTheRowDoesNotHold_data()
    {
        // The columns describe who does what between opening and printing; after is the date the
        // database must hold at the end. The column stores text, so it can hold an empty string or
        // "wczoraj".
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("theirs"); // what another installation writes meanwhile, or none
        QTest::addColumn<bool>("level");     // the user changes the level
        // One number carries three kinds of step: -1 for none, 0 and up for a test::Pick, and -10
        // and below for a test::NoPick. The two ranges cannot meet, because -10 - n never rises
        // above -10.
        QTest::addColumn<int>("pick");       // how the user picks today, or -1
        QTest::addColumn<QString>("after");
        QTest::newRow("empty, level changed") << "" << "" << true << -1 << "";
        QTest::newRow("empty, nothing changed") << "" << "" << false << -1 << "";
        QTest::newRow("no date, level changed") << "wczoraj" << "" << true << -1 << "wczoraj";
        QTest::newRow("empty, theirs written meanwhile, level changed")
            << "" << "2026-05-20" << true << -1 << "2026-05-20";
        QTest::newRow("empty, today clicked") << "" << "" << false << int(test::Pick::Click) << "2026-06-15";
        QTest::newRow("empty, today with Return") << "" << "" << false << int(test::Pick::Return) << "2026-06-15";
        QTest::newRow("no date, today clicked") << "wczoraj" << "" << false << int(test::Pick::Click) << "2026-06-15";
        // The calendar browsed and closed unpicked, or a letter the field refuses and Tab, picks no day.
        for (test::NoPick how : {test::NoPick::BrowsedEscape, test::NoPick::BrowsedClickOutside, test::NoPick::LetterTab}) {
            // The NoPick value n is packed as -10 - n and unpacked with the same formula: n = 2
            // gives -12, and -10 - (-12) gives 2 again.
            QTest::addRow("empty, %s, level changed", test::noPickName(how)) << "" << "" << true << -10 - int(how) << "";
            QTest::addRow("stored, %s, level changed", test::noPickName(how))
                << "2026-05-11" << "" << true << -10 - int(how) << "2026-05-11";
        }
    }
    void aDateTheRowDoesNotHold()
    {
        QFETCH(QString, stored);
        QFETCH(QString, theirs);
        QFETCH(bool, level);
        QFETCH(int, pick); // from -10 down: -10 - a test::NoPick
        QFETCH(QString, after);
        exec(QStringLiteral("UPDATE Zawody SET Data_zawodow = '%1' WHERE id = 4").arg(stored));
        Card c;
        TF_Zawody* card = c.open(4);
        QVERIFY(QTest::qWaitForWindowExposed(card));
        // What the picker should show: the stored date if it parses as an ISO date, otherwise 15
        // June 2026, the day these tests expect as today. "wczoraj" and the empty text both take
        // the second way.
        const QDate shown = QDate::fromString(stored, Qt::ISODate).isValid() ? QDate::fromString(stored, Qt::ISODate)
                                                                             : QDate(2026, 6, 15);
        QCOMPARE(card->Data->date(), shown);
        if (!theirs.isEmpty())
            exec(QStringLiteral("UPDATE Zawody SET Data_zawodow = '%1' WHERE id = 4").arg(theirs));
        // Checked before the level is touched, since the level sets the flag by itself and would
        // hide an edit wrongly reported by the date field.
        if (pick <= -10) {
            test::leaveUnpicked(card->Data, test::NoPick(-10 - pick));
            QCOMPARE(card->Data->date(), shown);
            QVERIFY(!card->czy_zmieniono);
        }
        if (level)
            test::chooseItem(card->cmb_szczebel, QStringLiteral("Powiatowy"));
        // In the cases that pick a day, the picker already displays 15 June 2026. Choosing the
        // same day again must still count as a change, because the row itself does not hold that
        // date.
        if (pick >= 0)
            test::pickDay(card->Data, QDate(2026, 6, 15), test::Pick(pick));
        test::saveGrab(card, QStringLiteral("F_Zawody_date_") +
                                 QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        click(card->Drukuj);
        QVERIFY2(c.fx.messages.isEmpty(), qPrintable(c.fx.messages.texts().join(QLatin1Char('|'))));
        const QVariantMap row = zawody(4);
        QCOMPARE(row.value(QStringLiteral("Data_zawodow")).toString(), after);
        QCOMPARE(row.value(QStringLiteral("Szczebel")).toString(),
                 level ? QStringLiteral("Powiatowy") : QStringLiteral("Gminny"));
        // Reads as (theirs is empty or level) ? after : stored. A save brings the page's row up to
        // what the database holds, while without one the row would still show the date it was
        // loaded with.
        QCOMPARE(c.pageRow(4)->text(1), theirs.isEmpty() || level ? after : stored);
        // The whole cell is matched with its closing tag, so an empty after requires an empty cell
        // and is not satisfied by any text. The "ó" of the label survives the Latin-1 reading.
        QVERIFY2(c.printed().contains(QStringLiteral("Data zawodów:</font></td><td width=65% class=\"b1\"><font size=3><b>") +
                                      after + QStringLiteral("</b>")),
                 qPrintable(c.printed()));
    }

    // The print's save puts the page's row in its place in the list's order: by the date as loaded, or
    // by the column a header click sorted; the card follows its row, so its next save writes there.
    void theSavedRowTakesItsPlace_data()
    {
        // Each case gives the ids in list order after the first and after the second save. The
        // starting order is 4, 5, 6 in both.
        QTest::addColumn<int>("sortColumn"); // -1 for the load's order
        QTest::addColumn<QStringList>("afterFirst");
        QTest::addColumn<QStringList>("afterSecond");
        // On 20 June competition 4 falls between 5 (1 June) and 6 (1 July), giving 5, 4, 6; moved
        // to 1 May it is first again.
        QTest::newRow("as loaded") << -1 << QStringList{"5", "4", "6"} << QStringList{"4", "5", "6"};
        // "Elżbietów" sorts after "Czarna" and "Dęby", so competition 4 goes last; "Anin" brings
        // it back to the front.
        QTest::newRow("by town, after a header click") << 9 << QStringList{"5", "6", "4"} << QStringList{"4", "5", "6"};
    }
    void theSavedRowTakesItsPlace()
    {
        QFETCH(int, sortColumn);
        QFETCH(QStringList, afterFirst);
        QFETCH(QStringList, afterSecond);
        // With "Bory" before "Czarna" and "Dęby" the order by town equals the order by date, so
        // both cases start from the same list and can share their checks.
        exec(QStringLiteral("UPDATE Zawody SET Miasto_zawodow = 'Bory' WHERE id = 4"));
        for (const auto& [id, day, town] : {std::tuple{5, "2026-06-01", "Czarna"}, std::tuple{6, "2026-07-01", "Dęby"}}) {
            ct::Z z{id};
            z.data = QString::fromUtf8(day);
            z.miasto = QString::fromUtf8(town);
            ct::addZawody(z);
        }
        Card c;
        QCOMPARE(ct::column(c.page->Lista_zawody, 0), (QStringList{"4", "5", "6"}));
        // Emits the header's signal directly, which reaches the page's sort handler without
        // needing the position of the column on screen.
        if (sortColumn >= 0)
            Q_EMIT c.page->Lista_zawody->header()->sectionClicked(sortColumn);
        QCOMPARE(ct::column(c.page->Lista_zawody, 0), (QStringList{"4", "5", "6"}));
        c.page->Lista_zawody->setCurrentItem(c.pageRow(4));
        TF_Zawody* card = c.open(4);
        test::pickDay(card->Data, QDate(2026, 6, 20));
        test::typeText(card->miasto, QStringLiteral("Elżbietów"));
        click(card->Drukuj);
        QCOMPARE(ct::column(c.page->Lista_zawody, 0), afterFirst);
        // An item taken out of a QTreeWidget and put back loses its place as current and selected
        // item, so both are checked: after the save the user must still stand on the same
        // competition.
        QCOMPARE(c.page->Lista_zawody->currentItem(), c.pageRow(4));
        QCOMPARE(c.page->Lista_zawody->selectedItems(), QList<QTreeWidgetItem*>{c.pageRow(4)});
        // The second save shows whether the card followed its row. It was opened at position 0,
        // where competition 5 stands after the first save; with the old position the card would
        // now overwrite that row.
        test::pickDay(card->Data, QDate(2026, 5, 1));
        test::typeText(card->miasto, QStringLiteral("Anin"));
        click(card->Drukuj);
        QVERIFY(c.fx.messages.isEmpty());
        QCOMPARE(ct::column(c.page->Lista_zawody, 0), afterSecond);
        // Whole columns are compared rather than one cell, which also proves that the rows of
        // competitions 5 and 6 were left as they were.
        QCOMPARE(ct::column(c.page->Lista_zawody, 9), (QStringList{"Anin", "Czarna", "Dęby"}));
        QCOMPARE(ct::column(c.page->Lista_zawody, 1), (QStringList{"2026-05-01", "2026-06-01", "2026-07-01"}));
    }

    // Moved by its print to a day other competitions hold, the row stands among them by its id, as a
    // load of the page then orders it: before a later competition of that day, after an earlier one.
    void aMovedRowStandsAmongItsDayAsLoaded_data()
    {
        // The competitions around number 4 are 2 (1 April), 3 and 6 (both 1 June) and 8 (1 July).
        // On 1 June it must land between 3 and 6, on 1 July before 8, and on 1 April after 2.
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("a day of lower and higher ids") << "2026-06-01" << QStringList{"2", "3", "4", "6", "8"};
        QTest::newRow("a day of a higher id") << "2026-07-01" << QStringList{"2", "3", "6", "4", "8"};
        QTest::newRow("a day of a lower id") << "2026-04-01" << QStringList{"2", "4", "3", "6", "8"};
    }
    void aMovedRowStandsAmongItsDayAsLoaded()
    {
        QFETCH(QString, day);
        QFETCH(QStringList, order);
        for (const auto& [id, date] : {std::pair{2, "2026-04-01"}, std::pair{3, "2026-06-01"}, std::pair{6, "2026-06-01"},
                                       std::pair{8, "2026-07-01"}}) {
            ct::Z z{id};
            z.data = QString::fromLatin1(date);
            ct::addZawody(z);
        }
        // Puts competition 4 on the earliest day, so it starts at the top of the list and each
        // case has to move it down.
        exec(QStringLiteral("UPDATE Zawody SET Data_zawodow = '2026-03-01' WHERE id = 4"));
        Card c;
        QCOMPARE(ct::column(c.page->Lista_zawody, 0), (QStringList{"4", "2", "3", "6", "8"}));
        c.page->Lista_zawody->setCurrentItem(c.pageRow(4));
        TF_Zawody* card = c.open(4);
        QVERIFY(QTest::qWaitForWindowExposed(card));
        test::pickDay(card->Data, QDate::fromString(day, Qt::ISODate));
        click(card->Drukuj);
        QVERIFY2(c.fx.messages.isEmpty(), qPrintable(c.fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(zawody(4).value(QStringLiteral("Data_zawodow")).toString(), day);
        QCOMPARE(ct::column(c.page->Lista_zawody, 0), order);
        QCOMPARE(c.page->Lista_zawody->currentItem(), c.pageRow(4));
        // The reload takes its order from the database query. Getting the same list again proves
        // that the row was inserted where the query would put it, so nothing jumps at the next
        // load.
        c.page->Zaladuj_Zawody(nullptr);
        QCOMPARE(ct::column(c.page->Lista_zawody, 0), order);
    }

    // Unticking hides the relay field and empties it, and the sum is worked out again at once,
    // before any save.
    void untickingTheRelay()
    {
        Card c;
        TF_Zawody* card = c.open(4);
        card->r_sztafeta->click();
        QVERIFY(!card->edt_sztafeta->isVisible());
        QCOMPARE(card->edt_sztafeta->text(), QString());
        QVERIFY(card->czy_zmieniono);
        // 2,30 alone with 5 penalty points.
        QCOMPARE(card->suma_czasow->text(), QStringLiteral("7,30"));
        card->Drukuj->click();
        const QVariantMap row = zawody(4);
        QCOMPARE(row.value(QStringLiteral("Czy_sztafeta")).toInt(), 0);
        // A time that does not apply is stored as 1 with the flag 0, so the flag and not the
        // number tells whether there is a time. The 1 must not enter the sum: 2,30 and 5 points
        // stay 7,30.
        QCOMPARE(row.value(QStringLiteral("Czas_sztafeta")).toDouble(), 1.0);
        QCOMPARE(row.value(QStringLiteral("SUMA_czasow")).toDouble(), 7.3);
        QCOMPARE(c.pageRow(4)->text(5), QStringLiteral("Nie dotyczy"));
        QVERIFY(c.printed().contains(QStringLiteral("<b>Brak danych</b>")));
        // Reloaded, the page shows it the same way and the card opens with the box unticked.
        c.page->Zaladuj_Zawody(nullptr);
        QCOMPARE(c.pageRow(4)->text(5), QStringLiteral("Nie dotyczy"));
        // Opening again destroys the first card, so from here on only the new pointer may be used.
        TF_Zawody* again = c.open(4);
        QVERIFY(!again->r_sztafeta->isChecked() && !again->edt_sztafeta->isVisible());
    }

    // A stored competition with no relay (drill) time holds the placeholder 1 under an unticked box.
    // Ticking the box makes its empty time part of the row: the print and the hidden save refuse it,
    // with the level changed beside it or with the tick alone, and nothing is written or printed.
    // Unticking a stored time stores the flag 0 with the time 1, and the sum of what stays.
    void aTickedBoxMakesItsTimeApply_data()
    {
        // The first four rows run twice, through the visible print and through the hidden save,
        // because both have to refuse the same input with the same message. suma matters only to
        // the two accepted cases at the end.
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("stored"); // the box's time is stored (ticked) before
        QTest::addColumn<bool>("level");  // the level is changed beside it
        QTest::addColumn<bool>("print");  // "Drukuj", else the hidden save
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("suma"); // the page shows after an accepted print
        const QString relay = QStringLiteral("Pole: [Czas sztafety] musi być liczbą rzeczywistą");
        const QString drill = QStringLiteral("Pole: [Czas ćwiczeń bojowych] musi być liczbą rzeczywistą");
        for (bool print : {true, false}) {
            const char* how = print ? "print" : "save";
            QTest::addRow("relay ticked, level changed, %s", how) << "r_sztafeta" << false << true << print << relay << "";
            QTest::addRow("relay ticked alone, %s", how) << "r_sztafeta" << false << false << print << relay << "";
            QTest::addRow("drill ticked, level changed, %s", how) << "r_bojowe" << false << true << print << drill << "";
            QTest::addRow("drill ticked alone, %s", how) << "r_bojowe" << false << false << print << drill << "";
        }
        // 2,30 and 5 penalty points; 1,45 and 5.
        QTest::newRow("relay unticked") << "r_sztafeta" << true << false << true << "" << "7,30";
        QTest::newRow("drill unticked, level changed") << "r_bojowe" << true << true << true << "" << "6,45";
    }
    void aTickedBoxMakesItsTimeApply()
    {
        QFETCH(QString, box);
        QFETCH(bool, stored);
        QFETCH(bool, level);
        QFETCH(bool, print);
        QFETCH(QString, message);
        QFETCH(QString, suma);
        const bool relay = box == QLatin1String("r_sztafeta");
        const QString flag = relay ? QStringLiteral("Czy_sztafeta") : QStringLiteral("Czy_bojowe");
        const QString time = relay ? QStringLiteral("Czas_sztafeta") : QStringLiteral("Czas_bojowe");
        // Gives the row the stored form of a missing time. It must run before the card is built,
        // and before the row is copied for the later comparison.
        if (!stored)
            exec(QStringLiteral("UPDATE Zawody SET %1 = 0, %2 = 1 WHERE id = 4").arg(flag, time));
        const QVariantMap before = zawody(4);
        Card c;
        TF_Zawody* card = c.open(4);
        QVERIFY(QTest::qWaitForWindowExposed(card));
        auto* tick = card->findChild<QCheckBox*>(box);
        QLineEdit* edit = relay ? card->edt_sztafeta : card->edt_bojowe;
        QCOMPARE(tick->isChecked(), stored);
        QCOMPARE(edit->isVisible(), stored);
        click(tick);
        QCOMPARE(tick->isChecked(), !stored);
        QCOMPARE(edit->isVisible(), !stored);
        // The field is empty after either click: unticking clears it, and ticking must not bring
        // up the stored 1 as if it were a real time.
        QCOMPARE(edit->text(), QString());
        if (level)
            test::chooseItem(card->cmb_szczebel, QStringLiteral("Powiatowy"));
        if (print)
            click(card->Drukuj);
        else
            card->ZapiszClick();
        const QVariantMap row = zawody(4);
        if (!message.isEmpty()) {
            QCOMPARE(c.fx.messages.texts(), QStringList{message});
            QCOMPARE(c.fx.messages.last().title, QStringLiteral("Błędne dane..."));
            QCOMPARE(c.fx.messages.last().icon, QMessageBox::Warning);
            // Besides the message, the refusal leads the user to the field at fault.
            QCOMPARE(card->focusWidget(), edit);
            QCOMPARE(c.prints(), 0);
            QVERIFY(card->isVisible());
            // Compares every column with the copy taken before, so a refused save may not store
            // even the level that was validly changed beside the tick.
            QCOMPARE(row, before);
            QCOMPARE(c.pageRow(4)->text(relay ? 5 : 6), QStringLiteral("Nie dotyczy"));
            test::saveGrab(card, QStringLiteral("F_Zawody_refused_") + box);
            return;
        }
        QVERIFY2(c.fx.messages.isEmpty(), qPrintable(c.fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(c.prints(), 1);
        QCOMPARE(row.value(flag).toInt(), 0);
        QCOMPARE(row.value(time).toDouble(), 1.0);
        QCOMPARE(row.value(QStringLiteral("SUMA_czasow")).toDouble(), QString(suma).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        QCOMPARE(row.value(QStringLiteral("Szczebel")).toString(), level ? QStringLiteral("Powiatowy") : QStringLiteral("Gminny"));
        QCOMPARE(c.pageRow(4)->text(relay ? 5 : 6), QStringLiteral("Nie dotyczy"));
        QCOMPARE(c.pageRow(4)->text(8), suma);
    }

    // The town list holds the competition's town and the same but for letter case. The user passes
    // through the town (a click in and out, or Tab either way), chooses nothing and prints, while
    // another installation writes another town: the card keeps showing its own, writes nothing, and
    // the other installation's town stands.
    void passingThroughTheTownChoosesNothing_data()
    {
        // The three ways of entering and leaving the field without choosing; each of them could
        // make an editable combo box match its text against the list and settle on another entry.
        QTest::addColumn<QString>("how");
        QTest::newRow("clicked into and out") << "click";
        QTest::newRow("Tab") << "tab";
        QTest::newRow("Shift+Tab") << "backtab";
    }
    void passingThroughTheTownChoosesNothing()
    {
        QFETCH(QString, how);
        ct::Z z{401};
        z.miasto = QStringLiteral("Jaśminowo");
        z.data = QStringLiteral("2026-05-12");
        ct::addZawody(z);
        Card c;
        // Set before the card opens, so that the card fills its town list from these two. The
        // capitalised one comes first on purpose: a search that ignores case would stop there and
        // change the town.
        c.fx.ctx.setLista(core::Lista::miast, {QStringLiteral("JAŚMINOWO"), QStringLiteral("Jaśminowo")});
        TF_Zawody* card = c.open(401);
        QVERIFY(QTest::qWaitForWindowExposed(card));
        QCOMPARE(card->miasto->count(), 2);
        QCOMPARE(card->miasto->currentText(), QStringLiteral("Jaśminowo"));
        if (how == QLatin1String("click")) {
            test::clickInto(card->miasto);
            QVERIFY(card->miasto->hasFocus());
            test::clickInto(card->miejsce);
            QVERIFY(card->miejsce->hasFocus());
        } else {
            // From the field beside the town, into it and out of it with the same key.
            const Qt::KeyboardModifiers back = how == QLatin1String("tab") ? Qt::ShiftModifier : Qt::NoModifier;
            // For "tab" the test steps back out of the town with Shift+Tab and then goes forward
            // through it; for "backtab" the directions are swapped. Each key goes to the widget
            // that has the focus at that moment, so the card's own tab order is used.
            const Qt::KeyboardModifiers on = how == QLatin1String("tab") ? Qt::NoModifier : Qt::ShiftModifier;
            test::clickInto(card->miasto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back);
            QVERIFY(!card->miasto->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, on);
            QVERIFY(card->miasto->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, on);
            QVERIFY(!card->miasto->hasFocus());
        }
        QCOMPARE(card->miasto->currentText(), QStringLiteral("Jaśminowo"));
        QVERIFY(!card->czy_zmieniono);
        // Written while the card is open. If passing through the field had counted as a change,
        // the print would replace this town with the card's own.
        exec(QStringLiteral("UPDATE Zawody SET Miasto_zawodow = 'Kaczeńcowo' WHERE id = 401"));
        click(card->Drukuj);
        QVERIFY2(c.fx.messages.isEmpty(), qPrintable(c.fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(c.prints(), 1);
        QCOMPARE(zawody(401).value(QStringLiteral("Miasto_zawodow")).toString(), QStringLiteral("Kaczeńcowo"));
        QCOMPARE(card->miasto->currentText(), QStringLiteral("Jaśminowo"));
        // Searches the raw bytes for an encoded row instead of using printed(), because the "ś" in
        // the town would not survive the Latin-1 reading.
        QVERIFY(ct::readAll(c.fx.folder.file(QStringLiteral("tmp_obj/zawody.htm")))
                    .contains(cp1250(infoRow(QStringLiteral("Miejsce:"), QStringLiteral("Jaśminowo")))));
        test::saveGrab(card, QStringLiteral("F_Zawody_town_passed_") + how);
    }

    // The competition's row and its participants have to be saved as one unit. The participant's
    // insert is made to fail, and the changed level must then not stay behind in the database, on
    // the page or in a printout.
    void aFailedSaveWritesNothingAndKeepsTheCard()
    {
        Card c;
        c.picked = {{QString(), QStringLiteral("12"), QStringLiteral("Łęcka Ewa"), QStringLiteral("1995-02-03")}};
        TF_Zawody* card = c.open(4);
        test::chooseItem(card->cmb_szczebel, QStringLiteral("Krajowy"));
        card->nowy_uczestnik2->trigger();
        {
            // Blocks inserts into the participants' table for as long as this object lives, which
            // is why the failing part has a block of its own.
            ct::Failure failure(QStringLiteral("BEFORE INSERT"), QStringLiteral("Zawody_czlonkowie"));
            card->Drukuj->click();
            QCOMPARE(c.fx.messages.messages().size(), 1);
            QCOMPARE(c.fx.messages.last().title, QStringLiteral("Błąd zapisu..."));
            QVERIFY(c.fx.messages.last().text.startsWith(QStringLiteral("Błąd zapisu!\r\n")));
            QVERIFY(c.fx.messages.last().text.contains(QStringLiteral("Zapis zablokowany")));
            QCOMPARE(c.fx.messages.last().icon, QMessageBox::Critical);
            QCOMPARE(zawody(4).value(QStringLiteral("Szczebel")).toString(), QStringLiteral("Gminny"));
            QCOMPARE(participants(4), 1);
            QCOMPARE(c.pageRow(4)->text(2), QStringLiteral("Gminny"));
            // The unsaved participant stays unsaved on the card, the flag set; nothing is printed.
            QCOMPARE(card->Lista->topLevelItemCount(), 2);
            // The Id is still empty, so the card goes on treating the participant as unsaved and
            // the later save can store it.
            QCOMPARE(card->Lista->topLevelItem(1)->text(0), QString());
            QVERIFY(card->czy_zmieniono);
            QCOMPARE(c.prints(), 0);
            // The hidden save fails the same way and leaves the card open.
            c.fx.messages.clear();
            // ZapiszClick() closes the card when it succeeds, so the card still being visible
            // shows that the failure was noticed.
            card->ZapiszClick();
            QCOMPARE(c.fx.messages.messages().size(), 1);
            QVERIFY(card->isVisible());
        }
        // Once the failure is gone the same card saves all of it.
        card->ZapiszClick();
        QCOMPARE(zawody(4).value(QStringLiteral("Szczebel")).toString(), QStringLiteral("Krajowy"));
        QCOMPARE(participants(4), 2);
        QVERIFY(!card->isVisible());
    }

    // While the card is open another installation changes the times, the penalty or the counters, and
    // beside them the place and the group, and deletes a participant; the user changes the level, or
    // unticks the relay, and prints. The sum stored is that of the row's times and penalty with the
    // user's change applied; the counters stay as the row holds them. Times larger than the card's
    // check allows, their sum beyond its column, stop nothing: no box, the times this user did not
    // change and the sum stay as stored. The card and its printout show the row as stored, and a
    // second print after another change of the group writes nothing: the card's baseline is the row
    // as stored.
    void derivedFromTheRow_data()
    {
        // The SET text is put into an UPDATE as it stands and, depending on before, runs ahead of
        // the card's opening or behind its back. The remaining columns describe the row, the card
        // and the printout after the print.
        QTest::addColumn<QString>("other");  // the other installation's SET
        QTest::addColumn<bool>("untick");    // the user unticks the relay, else changes the level
        QTest::addColumn<double>("suma");
        QTest::addColumn<int>("czySztafeta");
        QTest::addColumn<int>("czyBojowe");
        QTest::addColumn<QString>("counters"); // M K C D afterwards
        QTest::addColumn<QString>("karne");    // the penalty the card shows
        QTest::addColumn<QString>("times");    // the relay and drill times afterwards
        QTest::addColumn<bool>("before");      // the other installation wrote before the card opened
        // 1,45 and 2,30 give 4,15, and the row's 10 penalty points make 14,15. The card was opened
        // with 5 points, so a sum worked out from its own fields would be 9,15.
        QTest::newRow("penalty, level changed") << QStringLiteral("P_karne = 10") << false << 14.15 << 1 << 1
                                                << QStringLiteral("3 2 1 4") << QStringLiteral("10") << "1.45 2.30" << false;
        QTest::newRow("penalty, relay unticked") << QStringLiteral("P_karne = 10") << true << 12.30 << 0 << 1
                                                 << QStringLiteral("3 2 1 4") << QStringLiteral("10") << "1.00 2.30" << false;
        // The other installation removed the drill, so only 1,45 and the 5 points count: 6,45. The
        // card's old drill time of 2,30 must neither enter the sum nor return to the row.
        QTest::newRow("drill untold, level changed") << QStringLiteral("Czy_bojowe = 0, Czas_bojowe = 1") << false
                                                     << 6.45 << 1 << 0 << QStringLiteral("3 2 1 4") << QStringLiteral("5")
                                                     << "1.45 1.00" << false;
        // The user drops the relay while the other side drops the drill. No time is left, so the
        // sum is 0 and the 5 penalty points are not counted.
        QTest::newRow("drill untold, relay unticked") << QStringLiteral("Czy_bojowe = 0, Czas_bojowe = 1") << true
                                                      << 0.0 << 0 << 0 << QStringLiteral("3 2 1 4") << QStringLiteral("5")
                                                      << "1.00 1.00" << false;
        QTest::newRow("counters, level changed") << QStringLiteral("M = 7, K = 0, C = 9, D = 2") << false << 9.15 << 1
                                                 << 1 << QStringLiteral("7 0 9 2") << QStringLiteral("5") << "1.45 2.30" << false;
        // The stored sum is not what these times would add up to, which makes it visible that it
        // is kept as it is and not calculated anew.
        const QString overLimit =
            QStringLiteral("Czas_sztafeta = 999999.59, Czas_bojowe = 999999.59, SUMA_czasow = 999999.99");
        QTest::newRow("times over the limit, level changed") << overLimit << false << 999999.99 << 1 << 1
                                                             << QStringLiteral("3 2 1 4") << QStringLiteral("5")
                                                             << "999999.59 999999.59" << false;
        QTest::newRow("times over the limit stored before, level changed")
            << overLimit << false << 999999.99 << 1 << 1 << QStringLiteral("3 2 1 4") << QStringLiteral("5")
            << "999999.59 999999.59" << true;
        // Here the user's change does affect the times, yet the drill alone is still too large:
        // the relay is stored as 1 with flag 0, while the stored sum stays.
        QTest::newRow("times over the limit, relay unticked") << overLimit << true << 999999.99 << 0 << 1
                                                              << QStringLiteral("3 2 1 4") << QStringLiteral("5")
                                                              << "1.00 999999.59" << false;
    }
    void derivedFromTheRow()
    {
        QFETCH(QString, other);
        QFETCH(bool, untick);
        QFETCH(double, suma);
        QFETCH(int, czySztafeta);
        QFETCH(int, czyBojowe);
        QFETCH(QString, counters);
        QFETCH(QString, karne);
        QFETCH(QString, times);
        QFETCH(bool, before);
        exec(QStringLiteral("UPDATE Zawody SET M = 3, K = 2, C = 1, D = 4 WHERE id = 4"));
        // A second participant, present when the card opens and deleted by the other installation
        // before the print, so the card has to drop a row it has already shown.
        ct::addUczestnik(ct::unitA, 4, 12, QStringLiteral("Łęcka Ewa"), QStringLiteral("1995-02-03"), QStringLiteral("2026"));
        if (before)
            exec(QStringLiteral("UPDATE Zawody SET %1 WHERE id = 4").arg(other));
        Card c;
        TF_Zawody* card = c.open(4);
        QCOMPARE(card->Lista->topLevelItemCount(), 2);
        if (!before)
            exec(QStringLiteral("UPDATE Zawody SET %1 WHERE id = 4").arg(other));
        exec(QStringLiteral("UPDATE Zawody SET Miejsce = 'II', Grupa = 'Oldboje' WHERE id = 4"));
        exec(QStringLiteral("DELETE FROM Zawody_czlonkowie WHERE ID_zaw = 4 AND id_czlonek = 12"));
        if (untick)
            click(card->r_sztafeta);
        else
            test::chooseItem(card->cmb_szczebel, QStringLiteral("Powiatowy"));
        click(card->Drukuj);
        QVERIFY2(c.fx.messages.isEmpty(), qPrintable(c.fx.messages.texts().join(QLatin1Char('|'))));
        const QString sum = text::formatNumber(QStringLiteral("#0.00"), suma);
        // The printout file holds what the row holds (its Windows-1250 letters aside).
        const QString printed = c.printed();
        // Looks for a label together with its whole value cell. The labels passed in are the tails
        // behind the last Polish letter, such as "kowity czas:" for "Całkowity czas:", because of
        // how printed() reads the file.
        const auto printedRow = [&](const QString& label, const QString& value) {
            return printed.contains(label + QStringLiteral("</font></td><td width=65% class=\"b1\"><font size=3><b>") +
                                    value + QStringLiteral("</b>"));
        };
        QVERIFY2(printedRow(QStringLiteral("kowity czas:"), sum), qPrintable(printed));
        QVERIFY(printedRow(QStringLiteral("Punkty karne:"), karne));
        QVERIFY(printedRow(QStringLiteral("te miejsce:"), QStringLiteral("II")));
        QVERIFY(printed.contains(QStringLiteral("<font size=3><b>Oldboje</b>")));
        QVERIFY(!printed.contains(QStringLiteral("cka Ewa")));
        QCOMPARE(card->suma_czasow->text(), sum);
        QCOMPARE(card->P_karne->text(), karne);
        QCOMPARE(card->r_sztafeta->isChecked(), czySztafeta == 1);
        QCOMPARE(card->r_bojowe->isChecked(), czyBojowe == 1);
        // isVisibleTo() asks whether the field would show within the card, so the answer does not
        // depend on the state of the window itself.
        QCOMPARE(card->edt_bojowe->isVisibleTo(card), czyBojowe == 1);
        QCOMPARE(card->miejsce->text(), QStringLiteral("II"));
        QCOMPARE(card->cmb_grupa->currentText(), QStringLiteral("Oldboje"));
        QCOMPARE(ct::column(card->Lista, 2), QStringList{QStringLiteral("Nowak Jan")});
        QCOMPARE(card->GroupBox3->title(), QStringLiteral(" Uczestników: [1]"));
        // Pictures of the card are written only when the environment names a directory for them;
        // an ordinary run skips this.
        if (qEnvironmentVariableIsSet("VORN_GRAB_DIR"))
            card->grab().save(qEnvironmentVariable("VORN_GRAB_DIR") + QStringLiteral("/F_Zawody_saved_") +
                              QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
                              QStringLiteral(".png"));
        // The user changes nothing between the two prints. If the card compared itself with the
        // values from its opening instead of the row it stored last, it could write the old group
        // over this one.
        exec(QStringLiteral("UPDATE Zawody SET Grupa = 'Weterani' WHERE id = 4"));
        click(card->Drukuj);
        QVERIFY(c.fx.messages.isEmpty());
        QCOMPARE(zawody(4).value(QStringLiteral("Grupa")).toString(), QStringLiteral("Weterani"));
        const QVariantMap row = zawody(4);
        QCOMPARE(row.value(QStringLiteral("Szczebel")).toString(), untick ? QStringLiteral("Gminny") : QStringLiteral("Powiatowy"));
        QCOMPARE(row.value(QStringLiteral("SUMA_czasow")).toDouble(), suma);
        QCOMPARE(row.value(QStringLiteral("Czy_sztafeta")).toInt(), czySztafeta);
        QCOMPARE(row.value(QStringLiteral("Czy_bojowe")).toInt(), czyBojowe);
        // Both times are formatted with two decimals and joined, so one text per data row covers
        // them and tiny differences in the stored doubles do not matter.
        QCOMPARE(QString::number(row.value(QStringLiteral("Czas_sztafeta")).toDouble(), 'f', 2) + QLatin1Char(' ') +
                     QString::number(row.value(QStringLiteral("Czas_bojowe")).toDouble(), 'f', 2),
                 times);
        QCOMPARE(QStringList({row.value(QStringLiteral("M")).toString(), row.value(QStringLiteral("K")).toString(),
                              row.value(QStringLiteral("C")).toString(), row.value(QStringLiteral("D")).toString()})
                     .join(QLatin1Char(' ')),
                 counters);
        // The page's row shows the sum stored.
        QCOMPARE(c.pageRow(4)->text(8), sum);
        QCOMPARE(c.prints(), 2);
    }

    // A print whose save fails shows the save's error and no printout: the competition deleted
    // meanwhile.
    void aPrintWhoseSaveFailsPrintsNothing()
    {
        Card c;
        TF_Zawody* card = c.open(4);
        test::chooseItem(card->cmb_grupa, QStringLiteral("Honorowy"));
        // The row disappears between the user's change and the print, so the save's update finds
        // nothing to change and has to report that instead of passing as a success.
        exec(QStringLiteral("DELETE FROM Zawody WHERE id = 4"));
        click(card->Drukuj);
        QCOMPARE(c.fx.messages.messages().size(), 1);
        QCOMPARE(c.fx.messages.last().title, QStringLiteral("Błąd zapisu..."));
        QCOMPARE(c.fx.messages.last().text,
                 QStringLiteral("Błąd zapisu!\r\nWybrane zawody zostały usunięte z bazy"));
        QCOMPARE(c.prints(), 0);
        // Checks the file as well as the shell: not only was no print started, no printout was
        // written either.
        QVERIFY(c.printed().isEmpty());
        QVERIFY(card->isVisible());
        // The failed save must not bring the competition back by inserting it again.
        QCOMPARE(test::countRows(QStringLiteral("Zawody"), QStringLiteral("id = 4")), 0);
    }

    // Only the date is changed, so the group must come through the save as the row held it, and
    // the combo box must show it rather than fall back to another entry.
    void aStaleGroupIsKept()
    {
        ct::Z z{5};
        z.grupa = QStringLiteral("Oldboje");
        ct::addZawody(z);
        Card c;
        TF_Zawody* card = c.open(5);
        QCOMPARE(card->cmb_grupa->currentText(), QStringLiteral("Oldboje"));
        test::pickDay(card->Data, QDate(2026, 5, 11));
        card->Drukuj->click();
        const QVariantMap row = zawody(5);
        QCOMPARE(row.value(QStringLiteral("Grupa")).toString(), QStringLiteral("Oldboje"));
        QCOMPARE(row.value(QStringLiteral("Data_zawodow")).toString(), QStringLiteral("2026-05-11"));
    }

    // Covers both kinds of list row: the stored participant, whose deletion goes to the database
    // at once and does not wait for a save, and the one just picked, which exists only on the
    // card.
    void deletingParticipants()
    {
        Card c;
        c.picked = {{QString(), QStringLiteral("12"), QStringLiteral("Łęcka Ewa"), QStringLiteral("1995-02-03")}};
        TF_Zawody* card = c.open(4);
        card->nowy_uczestnik2->trigger();
        // Adding the participant set the flag. It is reset by hand so that the later checks show
        // what the deletion itself does to it.
        card->czy_zmieniono = false;
        // "No" keeps it.
        card->Lista->setCurrentItem(card->Lista->topLevelItem(0));
        c.fx.messages.answerNext(QMessageBox::No);
        QTest::keyClick(card->Lista, Qt::Key_Delete);
        QCOMPARE(card->Lista->topLevelItemCount(), 2);
        QCOMPARE(c.fx.messages.last().text, QStringLiteral("Czy napewno czcesz na stałe usunąć uczestnika: Nowak Jan?"));
        QCOMPARE(c.fx.messages.last().title, QStringLiteral("Usunięcie..."));
        QVERIFY(!card->czy_zmieniono);
        // A stored one leaves the database at once.
        QTest::keyClick(card->Lista, Qt::Key_Delete);
        QCOMPARE(participants(4), 0);
        QCOMPARE(ct::column(card->Lista, 2), QStringList{QStringLiteral("Łęcka Ewa")});
        // The title counts the rows on the card, so the participant not yet saved is included.
        QCOMPARE(card->GroupBox3->title(), QStringLiteral(" Uczestników: [1]"));
        QVERIFY(card->czy_zmieniono);
        // An unsaved one only leaves the list; unit B's participant stays.
        card->Lista->setCurrentItem(card->Lista->topLevelItem(0));
        QTest::keyClick(card->Lista, Qt::Key_Delete);
        QCOMPARE(card->Lista->topLevelItemCount(), 0);
        QCOMPARE(card->GroupBox3->title(), QStringLiteral(" Uczestników: [0]"));
        // This participant has the same member id, 11, as the one deleted from competition 4. A
        // delete that went by the member alone would have removed it too.
        QCOMPARE(participants(9), 1);
        // The popup offers the row commands only for a selected row.
        card->Menu_uczestnikPopup();
        QVERIFY(!card->edit_uczestnik->isEnabled() && !card->Usun_uczestnik2->isEnabled());
    }

    // Each row spoils one field and leaves the other two valid, so the single message expected
    // belongs to that field.
    void theHiddenSavesChecks_data()
    {
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("relay");
        QTest::addColumn<QString>("drill");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("town empty") << "  " << "1,45" << "2,30" << "Wypełnij pola..."
                                    << "Pola zaznaczone na czerwono nie mogą być puste";
        QTest::newRow("relay no number") << "Kraków" << "szybko" << "2,30" << "Błędne dane..."
                                         << "Pole: [Czas sztafety] musi być liczbą rzeczywistą";
        QTest::newRow("drill empty") << "Kraków" << "1,45" << "" << "Błędne dane..."
                                     << "Pole: [Czas ćwiczeń bojowych] musi być liczbą rzeczywistą";
    }
    void theHiddenSavesChecks()
    {
        QFETCH(QString, town);
        QFETCH(QString, relay);
        QFETCH(QString, drill);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Card c;
        TF_Zawody* card = c.open(4);
        // Folds the top panel first, so that the end of the test can tell whether the save opened
        // it again for the town field that lies in it.
        card->Ukryj1Click();
        QVERIFY(!card->Panel_glowne->isVisible());
        test::typeText(card->miasto, town);
        card->edt_sztafeta->setText(relay);
        card->edt_bojowe->setText(drill);
        card->ZapiszClick();
        QCOMPARE(c.fx.messages.messages().size(), 1);
        QCOMPARE(c.fx.messages.last().title, title);
        QCOMPARE(c.fx.messages.last().text, text);
        QCOMPARE(c.fx.messages.last().icon, QMessageBox::Warning);
        QVERIFY(card->isVisible());
        QCOMPARE(zawody(4).value(QStringLiteral("Miasto_zawodow")).toString(), QStringLiteral("Kraków"));
        // The save unfolds the top panel for an empty town; the print checks alike.
        QCOMPARE(card->Panel_glowne->isVisible(), town.trimmed().isEmpty());
        card->Drukuj->click();
        QCOMPARE(c.fx.messages.messages().size(), 2);
        QCOMPARE(c.prints(), 0);
    }

    // For the level and the group the test replaces value by what the combo box shows after the
    // key press, so the entries given here only fill the column.
    void aStoredEmptyTownStopsNoPrint_data()
    {
        QTest::addColumn<QString>("field"); // the one the user changes, "" none
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value"); // as stored after the print
        QTest::newRow("level") << "cmb_szczebel" << "Szczebel" << "Powiatowy";
        QTest::newRow("group") << "cmb_grupa" << "Grupa" << "";
        QTest::newRow("date") << "Data" << "Data_zawodow" << "2026-05-12";
        QTest::newRow("relay unticked") << "r_sztafeta" << "Czy_sztafeta" << "0";
        QTest::newRow("nothing changed") << "" << "" << "";
    }
    // Another program stored a competition without its town: the user changes another field and
    // prints, or prints unchanged. No box: the change alone is stored, the town stays empty.
    void aStoredEmptyTownStopsNoPrint()
    {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, value);
        ct::Z z{5};
        z.miasto = QStringLiteral("");
        // A database that rejects the empty town makes the helper throw. Catching it here turns
        // the exception into a normal failure that carries the database's own text.
        try {
            ct::addZawody(z);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        const QVariantMap before = zawody(5);
        Card c;
        TF_Zawody* card = c.open(5);
        QVERIFY(card);
        QVERIFY(QTest::qWaitForWindowExposed(card));
        if (field == QLatin1String("Data")) {
            test::pickDay(card->Data, QDate::fromString(value, Qt::ISODate));
        } else if (field == QLatin1String("r_sztafeta")) {
            click(card->r_sztafeta);
        } else if (!field.isEmpty()) {
            auto* combo = card->findChild<QComboBox*>(field);
            combo->setFocus(Qt::TabFocusReason);
            // Down selects the next entry of the list, whatever that is; the test reads the text
            // back and makes sure that it differs from the stored one, as otherwise the print
            // would have nothing to save.
            QTest::keyClick(combo, Qt::Key_Down);
            value = combo->currentText();
            QVERIFY(value != before.value(column).toString());
        }
        QCOMPARE(card->czy_zmieniono, !field.isEmpty());
        click(card->Drukuj);
        QVERIFY2(c.fx.messages.isEmpty(), qPrintable(c.fx.messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(c.prints(), 1);
        const QVariantMap row = zawody(5);
        QCOMPARE(row.value(QStringLiteral("Miasto_zawodow")).toString(), QString());
        if (!field.isEmpty())
            QCOMPARE(row.value(column).toString(), value);
        // Every other column must be equal to its value before the print. The sum and the relay
        // time are exempt because unticking the relay changes both along with its flag.
        for (auto col = before.cbegin(); col != before.cend(); ++col)
            if (col.key() != column && !QStringList{"SUMA_czasow", "Czas_sztafeta", "Ost_Edit"}.contains(col.key()))
                QVERIFY2(row.value(col.key()) == col.value(), qPrintable(col.key()));
    }

    // The number shown on a new card is only a proposal. The final id is settled when the card is
    // saved, so two installations can prepare a competition at the same time without one
    // overwriting the other.
    void aNewCompetitionTakesItsIdWhenSaved()
    {
        Card c;
        // Built without open() and Wczytaj(), which is what makes it a new competition. It is
        // declared after c, so it is destroyed before the context it uses.
        auto card = std::make_unique<TF_Zawody>(c.fx.ctx);
        card->show();
        QCOMPARE(card->windowTitle(), QStringLiteral("Nowe zawody"));
        QVERIFY(!card->Drukuj->isEnabled());
        // One above the highest stored id, 9, which belongs to unit B: the ids run across all
        // units.
        QCOMPARE(card->id, QStringLiteral("10"));
        // Another installation takes that id meanwhile.
        ct::Z other{10};
        other.nip = ct::unitB;
        ct::addZawody(other);
        test::typeText(card->miasto, QStringLiteral("Skawina"));
        card->ZapiszClick();
        QVERIFY(c.fx.messages.isEmpty());
        // Number 10 was taken in the meantime, so the save moves on to 11. The values checked
        // below, except the town and the unit, are the defaults of an untouched new card.
        const QVariantMap row = zawody(11);
        QCOMPARE(row.value(QStringLiteral("NIP_ID")).toString(), ct::unitA);
        QCOMPARE(row.value(QStringLiteral("Rok")).toString(), QStringLiteral("2026"));
        QCOMPARE(row.value(QStringLiteral("Data_rej")).toString(), QStringLiteral("2026-06-15"));
        QCOMPARE(row.value(QStringLiteral("Data_zawodow")).toString(), QStringLiteral("2026-06-15"));
        QCOMPARE(row.value(QStringLiteral("Szczebel")).toString(), QStringLiteral("Gminny"));
        QCOMPARE(row.value(QStringLiteral("Grupa")).toString(), QStringLiteral("Czynny"));
        QCOMPARE(row.value(QStringLiteral("Czy_sztafeta")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("P_karne")).toInt(), 0);
        // The hidden save reloads the page, which now lists it.
        QVERIFY(c.pageRow(11));
        QVERIFY(!card->isVisible());
    }

    void participantDetails()
    {
        // No member 77 exists, since init() adds only 11 and 12. The name stored with the
        // participant is therefore all that is left, and the message has to use it.
        ct::addUczestnik(ct::unitA, 4, 77, QStringLiteral("Usunięty Adam"), QStringLiteral("1970-01-01"));
        Card c;
        TF_Zawody* card = c.open(4);
        // Changed before the member card is called up, so that the rest of the test can show that
        // the edit outlives the detour and is stored by the print at the end.
        test::chooseItem(card->cmb_szczebel, 2);
        card->Lista->setCurrentItem(card->Lista->topLevelItem(0));
        card->Menu_uczestnikPopup();
        QVERIFY(card->edit_uczestnik->isEnabled());
        card->edit_uczestnik->trigger();
        QCOMPARE(c.shownMembers, (QList<QPair<int, QString>>{{11, QString()}}));
        // The child window's return keeps the change.
        QVERIFY(card->czy_zmieniono);
        // A member deleted meanwhile: a message, no member card.
        card->Lista->setCurrentItem(card->Lista->topLevelItem(1));
        card->edit_uczestnik->trigger();
        // Still 1 from the first participant: for the deleted member the handler was not called.
        QCOMPARE(c.shownMembers.size(), 1);
        QCOMPARE(c.fx.messages.messages().size(), 1);
        QCOMPARE(c.fx.messages.last().title, QStringLiteral("Usunięty wpis"));
        QVERIFY(c.fx.messages.last().text.contains(QStringLiteral("Usunięty Adam")));
        card->Drukuj->click();
        QCOMPARE(zawody(4).value(QStringLiteral("Szczebel")).toString(), QStringLiteral("Wojewódzki"));
    }

    // Asks the database for its plan and compares the index it chose. A renamed index, or a query
    // rewritten so that the index no longer fits, fails here before it shows up as slowness.
    void explainFindsIndexes()
    {
        // The optimiser picks an index only when it pays, so the tables need some bulk. Every
        // third row goes to unit A, 100 of the 300, and the years run from 2020 to 2026 with days
        // from 1 to 28, which keeps each date valid.
        for (int i = 0; i < 300; ++i) {
            ct::Z z{100 + i};
            z.nip = i % 3 ? ct::unitB : ct::unitA;
            z.rok = QString::number(2020 + i % 7);
            z.data = QStringLiteral("%1-03-%2").arg(2020 + i % 7).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
            ct::addZawody(z);
            ct::addUczestnik(z.nip, z.id, 11, QStringLiteral("Nowak Jan"), QStringLiteral("1990-01-01"));
        }
        // Brings the table statistics up to date after the inserts, since the optimiser chooses by
        // them and could otherwise plan for the nearly empty tables of init().
        exec(QStringLiteral("ANALYZE TABLE Zawody, Zawody_czlonkowie"));
        // The filter is filled by position: whether to go by period, the year, then the first and
        // last day. Going by year leaves the days empty, and going by period leaves the year
        // empty.
        const Statement year = zawodyQuery(ct::unitA, {false, QStringLiteral("2024"), {}, {}});
        const Statement period = zawodyQuery(ct::unitA, {true, {}, QStringLiteral("2022-01-01"), QStringLiteral("2023-12-31")});
        const Statement day = zawodyQuery(ct::unitA, {true, {}, QStringLiteral("2022-03-05"), QStringLiteral("2022-03-05")});
        // Returns the first index of the plan, or an empty text when none was used. The comparison
        // below then fails with a readable message instead of reading past an empty list.
        const auto keys = [](const Statement& s) {
            const QStringList found = vorn::test::explainKeys(ct::admin(), s.text, s.values);
            return found.isEmpty() ? QString() : found.first();
        };
        QCOMPARE(keys(year), QStringLiteral("ix_zawody_nip_rok_data"));
        // Only the beginning of the name is required for a period: the optimiser may choose among
        // the indexes that start with the unit, and any of these will do.
        QVERIFY2(keys(period).startsWith(QStringLiteral("ix_zawody_nip")), qPrintable(keys(period)));
        QVERIFY2(keys(day).startsWith(QStringLiteral("ix_zawody_nip")), qPrintable(keys(day)));
        // Competition 103 comes from i = 3, which is divisible by three and so belongs to unit A,
        // matching the unit in the query.
        QCOMPARE(test::explainKeys(ct::admin(), participantsQuery(),
                                   {{QStringLiteral(":NIP_ID"), ct::unitA}, {QStringLiteral(":id"), 103}}),
                 QStringList{QStringLiteral("ix_zawody_czlonkowie_zawody")});
    }

private:
    static void exec(const QString& s) { ct::exec(s); }
};

// Entry point for the common test program. qExec() returns the number of failed tests, so 0 means
// success. The class has Q_OBJECT inside a .cpp file, which is why the generated .moc is included
// after it.
int runZawodyTests(int argc, char** argv)
{
    TstZawody t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_zawody.moc"
