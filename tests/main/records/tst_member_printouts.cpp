// The member sheet and the referral as the card writes and hands them over, byte for byte for a member
// with all four lists and one with none.
#include "main/core/context.h"
#include "main/core/printout.h"
#include "main/records/czlonek_druk.h"
#include "platform/shell/viewer.h"
#include "platform/sql/query.h"
#include "platform/text/cp1250.h"
#include "sublists_fixture.h"
#include "sublists_tests.h"
#include "tests/support/database.h"
#include "tests/support/datepicker.h"
#include "tests/support/lists.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

using namespace vorn;

namespace {

// Prints from an open member card and compares the written page with one assembled here from small
// builders for the head, the data blocks, the list tables and the referral text. Each test starts
// from freshly written members, changes rows or context where it needs to, opens the card, clicks
// a print button, and then reads back the file and the recorded shell calls. The builders return
// lines that are joined only at the end, so line ends are part of what is compared. A file that
// cannot be opened reads as empty bytes, which makes a missing page fail the comparison.
QByteArray fileBytes(const QString& name)
{
    QFile f(core::printoutPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts CR LF between the lines and after the last one. An element that already ends in CR LF
// therefore produces an empty line in the page, which several callers rely on.
QString page(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The logo follows the credit line directly, with no line break between them, and one empty line
// closes the head. The charset named here has to agree with the encoding the file is compared in.
QString head(const QString& logo)
{
    return QStringLiteral("<html>\r\n<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">\r\n"
                          "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid "
                          "black; border-collapse: collapse;} --></STYLE></HEAD>\r\n"
                          "<body><div align=right><font size=1 color=gray><i>Ardeno Werdan v2.8</i></font></div>") +
           logo + QStringLiteral("\r\n\r\n");
}

// The sheet's pieces, as a reader of the page source finds them.
QString heading(const QString& title)
{
    return QStringLiteral("<font size=2 color=gray><b><i>") + title + QStringLiteral("</i></b></font><br>");
}
// The indent is a number of non-breaking spaces, so 2 puts "&nbsp;&nbsp;" before the label. Label
// and value go in as they are: an expected value must already carry its entities and inner tags.
QString dataRow(int indent, const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td width=30%><font size=3>") + QStringLiteral("&nbsp;").repeated(indent) + label +
           QStringLiteral("</font></td><td width=70%><b>") + value + QStringLiteral("</b></td></tr>");
}
QStringList block(const QString& title, int indent, const QList<QPair<QString, QString>>& rows)
{
    QStringList out{heading(title), QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0>")};
    for (const auto& [label, value] : rows)
        out << dataRow(indent, label, value);
    // The CR LF inside this element adds to the one page() appends, which leaves an empty line
    // after each block.
    out << QStringLiteral("</table><br>\r\n");
    return out;
}
// Columns as "caption width" with a trailing "*" for a centred one.
QStringList table(const QString& title, const QStringList& columns, const QList<QStringList>& rows, const QString& summary)
{
    QString header = QStringLiteral("<tr bgcolor=\"#CECECE\">");
    QList<bool> centred;
    for (const QString& c : columns) {
        // For "LP 5%*" the star is noted and cut off, the part after the last space gives the
        // width "5%" and the rest gives the caption "LP". Captions may contain spaces themselves:
        // "Typ - Nazwa składki 30%" still splits into the caption and "30%".
        const bool middle = c.endsWith(QLatin1Char('*'));
        centred << middle;
        const QString spec = middle ? c.chopped(1) : c;
        header += QStringLiteral("<td width=") + spec.section(QLatin1Char(' '), -1) +
                  (middle ? QStringLiteral(" class=b1 align=center>") : QStringLiteral(" class=b1>")) +
                  QStringLiteral("<font size=2><b>") + spec.section(QLatin1Char(' '), 0, -2) +
                  QStringLiteral("</b></font></td>");
    }
    QStringList out{heading(title), QStringLiteral("<table width=100% border=1 cellspacing=0 cellpadding=2 class=b1>"),
                    header + QStringLiteral("</tr>")};
    for (int r = 0; r < rows.size(); ++r) {
        QString line = QStringLiteral("<tr>");
        // The running number is put in front here, counted from 1, so a row passed in has one cell
        // fewer than there are columns. Each cell looks up its column's alignment by position, so
        // a row must not be longer than that.
        const QStringList cells = QStringList{QString::number(r + 1)} + rows[r];
        for (int c = 0; c < cells.size(); ++c)
            line += (centred[c] ? QStringLiteral("<td class=b1 align=center>") : QStringLiteral("<td class=b1>")) +
                    QStringLiteral("<font size=2>") + cells[c] + QStringLiteral("</font></td>");
        out << line + QStringLiteral("</tr>");
    }
    // The first element ends in its own CR LF, so an empty line separates the table from its
    // summary.
    out << QStringLiteral("</table>\r\n") << QStringLiteral("<font size=1><b><i>") + summary + QStringLiteral("</i></b></font><br>");
    return out;
}

// How a two-line note must appear: the line break as a tag, and the angle brackets and the
// ampersand as entities. The first row of each of the four lists carries it, so every list is
// checked for escaping.
const QString notesHtml = QStringLiteral("Linia 1<br>Linia &lt;2&gt; &amp; 3");

// Builds the whole referral below its heading. The flag picks the feminine or masculine form in
// the five table labels and in the sentence after the table; everything else is the same for both.
// The arguments are inserted without escaping, so they must be given as the HTML that is expected.
QString referralBody(bool woman, const QString& name, const QString& born, const QString& father,
                     const QString& home, const QString& pesel, const QString& unit, const QString& function)
{
    return page({
        QStringLiteral("<div align=center><b><font size=4>Skierowanie na okresowe badania lekarskie członka "
                       "Ochotniczej Straży Pożarnej<br>"),
        QStringLiteral("biorącego bezpośredni udział w działaniach ratowniczych</font></b></div><br><br><br><br>"),
        QStringLiteral("<font size=3>&nbsp;&nbsp;&nbsp;&nbsp;Na podstawie § 4 Rozporządzenia Ministra Zdrowia z dnia "
                       "30 listopada 2009 roku w sprawie<br>"),
        QStringLiteral("przeprowadzania okresowych bezpłatnych badań lekarskich członka ochotniczej straży pożarnej<br>"),
        QStringLiteral("biorącego bezpośredni udział w działaniach ratowniczych (Dz. U. 2009 Nr 210 poz. 1627), "
                       "kieruję</font><br>"),
        QStringLiteral("<div align=center><table width=90% border=0>"),
        QStringLiteral("<tr><td width=40%><font size=3>") + (woman ? "Panią:" : "Pana:") +
            QStringLiteral("</font></td><td width=60%><font size=3><b>") + name + QStringLiteral("</b></font></td></tr>"),
        QStringLiteral("<tr><td width=40%><font size=3>") + (woman ? "Urodzoną dnia: " : "Urodzonego dnia: ") +
            QStringLiteral("</font></td><td width=60%><font size=3><b>") + born + QStringLiteral("</b></font></td></tr>"),
        QStringLiteral("<tr><td width=40%><font size=3>") + (woman ? "Córka: " : "Syn: ") +
            QStringLiteral("</font></td><td width=60%><font size=3><b>") + father + QStringLiteral("</b></font></td></tr>"),
        QStringLiteral("<tr><td width=40%><font size=3>") + (woman ? "Zamieszkała w: " : "Zamieszkały w: ") +
            QStringLiteral("</font></td><td width=60%><font size=3><b>") + home + QStringLiteral("</b></font></td></tr>"),
        QStringLiteral("<tr><td width=40%><font size=3>") +
            (woman ? "Posiadająca numer PESEL: " : "Posiadający numer PESEL: ") +
            QStringLiteral("</font></td><td width=60%><font size=3><b>") + pesel + QStringLiteral("</b></font></td></tr>"),
        QStringLiteral("</div></table><br>"),
        QStringLiteral("<font size=3>na okresowe badania lekarskie, których celem jest stwierdzenie zdolności osoby do "
                       "bezpośredniego udziału w działaniach ratowniczych polegających na walce z pożarami,<br>"),
        QStringLiteral("klęskami żywiołowymi oraz innymi miejscowymi zagrożeniami przy pomocy specjalistycznego sprzętu, "
                       "w tym również sprzętu ochrony dróg oddechowych.<br>"),
        QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;Dodatkowo celem okresowych badań lekarskich jest stwierdzenie zdolności "
                       "osoby do udziału w szkoleniach ratowniczych, zawodach sportowych, zawodach sportowo-pożarniczych "
                       "oraz ćwiczeniach ratowniczych.<br></font>"),
        QStringLiteral("<br><font size=3>") + (woman ? "Pani: " : "Pan: ") + QStringLiteral("<b>") + name +
            QStringLiteral("</b> jest członkiem <b>") + unit + QStringLiteral("</b>"),
        QStringLiteral("w której pełni funkcję: <b>") + function +
            QStringLiteral("</b> i z powodu udziału w działaniach ratowniczych"),
        QStringLiteral("polegających na walce z pożarami, klęskami żywiołowymi oraz innymi miejscowymi zagrożeniami "
                       "narażony jest na czynniki szkodliwe i niebezpieczne dla zdrowia wynikające ze specyfiki tych "
                       "działań.</font>"),
        "<br>", "<br>", "<br>", "<br>", "<br>", "<br>", "<br>", "<br>", "<br>", "<br>", "<br>",
        QStringLiteral("<div align=center><table width=100% border=0>"),
        QStringLiteral("<tr><td width=50% align=center><font size=1>..............................................</font>"
                       "</td><td width=50% align=center><font size=1>..............................................</font>"
                       "</td></tr>"),
        QStringLiteral("<tr><td width=50% align=center><font size=1>(miejscowość i data)</font></td>"
                       "<td width=50% align=center><font size=1>(podpis i pieczęć)</font></td></tr>"),
        QStringLiteral("</table></div>"),
    });
}

} // namespace

class TstMemberPrintouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row too, so a test may update or delete member 7 without the next one
    // noticing.
    void init() { sublists::writeMembers(); }

    // The full case: every block, the optional service rows and all four lists in one page. The
    // texts for age and length of service are taken from the card's own labels, so the test proves
    // that the sheet repeats the card and does not check how those texts are worked out. The day
    // counts are literal and rest on a current day of 2026-06-15: 2026-07-15 is 30 days away.
    void theSheetOfAMemberWithAllLists()
    {
        try {
            sublists::Card card;
            QVERIFY(card.open(7));
            card->Drukuj->click();
            // An error message would mean that the print stopped early; checking this first names
            // the cause before the long page comparison fails.
            QVERIFY(card.u.messages.isEmpty());
            const QString expected =
                head(card.u.ctx.Logo_data) +
                page(QStringList{QStringLiteral("<div align=left><b><i><h3><u>Dane osobowe członka OSP</u></h3></i></b></div><br>\r\n")} +
                     block("Dane osobowe...", 2,
                           {{"Nazwisko:", "Kowalski"},
                            {"Imię:", "Jan"},
                            {"Drugie imię:", "Paweł"},
                            {"Imię ojca:", "Marek"},
                            {"Rodzaj:", "Czynny"},
                            {"Grupa:", "Mężczyzna"},
                            {"Urodzony dnia:", "1980-04-02&nbsp;&nbsp;-&nbsp<i><font size=2>" + card->et_wiek->text() + "</font></i>"},
                            {"Miejsce urodzenia:", "Kraków"},
                            {"PESEL:", "80040212345"},
                            {"NIP:", "526-025-02-74"},
                            {"Nr. Seria Dowodu osobistego:", "ABC123456"}}) +
                     block("Dane kontaktowe...", 6,
                           {{"Adres:", "ul. Polna 1 &lt;A&gt; &amp; B"},
                            {"Miejscowość:", "30-001&nbsp;Kraków"},
                            {"Telefon kom.:", "600100200"},
                            {"Telefon stac.:", "12 6000000"},
                            {"e-mail:", "jan@example.pl"}}) +
                     block("Dane służbowe...", 6,
                           {{"Rozpoczęcie służby:", "2010-05-01&nbsp;&nbsp;-&nbsp;<i><font size=2>" + card->et_staz->text() + "</font></i>"},
                            {"Funkcja w OSP:", "Strażak"},
                            {"Badania lekarskie:", "2027-01-10&nbsp;&nbsp;<i>Bad. Lekarskie za: 209 dni</i>"},
                            {"Badania psychologiczne:", "2027-02-20&nbsp;&nbsp;<i>Bad. Psychologiczne za: 250 dni</i>"},
                            {"Kategorie Prawa jazdy:", "B, C"},
                            {"Uprawnienia do pojazdów uprzywilejowanych:", "2026-07-15&nbsp;&nbsp;<i>Uprawnienie wygasa za: 30 dni</i>"},
                            {"Nr zaświadczenia:", "Z/12"}}) +
                     QStringList{"<br><hr>"} +
                     table("Wyposażenie osobiste...", {"LP 5%*", "Nazwa 30%", "Ilość 5%*", "Data 10%*", "Uwagi 50%"},
                           {{"Buty specjalne", "2", "2020-01-15", notesHtml}, {"Hełm", "1", "2021-03-01", "Rozmiar L"}},
                           "W sumie: 2") +
                     table("Szkolenia...", {"LP 5%*", "Typ szkolenia 35%", "Data 10%*", "Uwagi 50%"},
                           {{"Kurs KPP", "2012-02-01", notesHtml}, {"Szkolenie podstawowe", "2015-06-01", ""}},
                           "W sumie szkoleń: 2") +
                     table("Odznaczenia i nagrody...", {"LP 5%*", "Odznaczenie - nagroda 35%", "Data 10%*", "Uwagi 50%"},
                           {{"ZŁOTY MEDAL", "2016-05-03", notesHtml}, {"BRĄZOWY MEDAL", "2018-05-03", ""}},
                           "W sumie odznaczeń, nagród: 2") +
                     table("Składki...", {"LP 5%*", "Typ - Nazwa składki 30%", "Kwota 10%*", "Data 10%*", "Uwagi 45%"},
                           {{"Darowizna", "98 765,43", "2023-12-01", notesHtml},
                            {"Składka roczna", "1 234,56", "2024-01-10", ""},
                            {"Wpisowe", "0,01", "2025-02-01", ""}},
                           "W sumie składek: 3&nbsp;&nbsp;&nbsp;Kwota: 100 000,00") +
                     QStringList{"</body>", "</html>"});
            const QByteArray bytes = fileBytes(QStringLiteral("czlonek_rep.htm"));
            // The decoded text is compared first because a mismatch is then readable. The
            // comparison of bytes after it makes sure that the file also has the exact encoding,
            // which decoding alone could hide.
            QCOMPARE(text::fromWindows1250(bytes), expected);
            QCOMPARE(bytes, text::toWindows1250(expected));
            // Without the viewer the page goes to the printer.
            QCOMPARE(card.u.shell.calls().size(), 1);
            QCOMPARE(card.u.shell.calls().first().verb, QStringLiteral("print"));
            QCOMPARE(card.u.shell.calls().first().target, core::printoutPath(QStringLiteral("czlonek_rep.htm")));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The sparse case. Empty fields keep their rows, and unfilled masked fields print their blanks
    // and dashes, as the PESEL, the NIP and the postal code show. The rows for the psychological
    // exam and the entitlement are missing altogether, and with no lists the page closes right
    // after the rule, without empty tables or summaries. The medical exam ended one day before the
    // current day, which gives the expired wording with -1.
    void theSheetOfAMemberWithoutLists()
    {
        try {
            sublists::Card card;
            QVERIFY(card.open(8));
            card->Drukuj->click();
            const QString expected =
                head(card.u.ctx.Logo_data) +
                page(QStringList{QStringLiteral("<div align=left><b><i><h3><u>Dane osobowe członka OSP</u></h3></i></b></div><br>\r\n")} +
                     block("Dane osobowe...", 2,
                           {{"Nazwisko:", "Nowak"},
                            {"Imię:", "Anna"},
                            {"Drugie imię:", ""},
                            {"Imię ojca:", ""},
                            {"Rodzaj:", "Czynny"},
                            {"Grupa:", "Kobieta"},
                            {"Urodzony dnia:", "1990-11-30&nbsp;&nbsp;-&nbsp<i><font size=2>" + card->et_wiek->text() + "</font></i>"},
                            {"Miejsce urodzenia:", ""},
                            {"PESEL:", "           "},
                            {"NIP:", "   -   -  -  "},
                            {"Nr. Seria Dowodu osobistego:", ""}}) +
                     block("Dane kontaktowe...", 6,
                           {{"Adres:", ""},
                            {"Miejscowość:", "  -   &nbsp;"},
                            {"Telefon kom.:", ""},
                            {"Telefon stac.:", ""},
                            {"e-mail:", ""}}) +
                     block("Dane służbowe...", 6,
                           {{"Rozpoczęcie służby:", "2020-01-01&nbsp;&nbsp;-&nbsp;<i><font size=2>" + card->et_staz->text() + "</font></i>"},
                            {"Funkcja w OSP:", "Kierowca"},
                            {"Badania lekarskie:", "2026-06-14&nbsp;&nbsp;<i>Wygasłe Bad. Lekarskie [-1] dni</i>"},
                            {"Kategorie Prawa jazdy:", ""}}) +
                     QStringList{"<br><hr>", "</body>", "</html>"});
            // Comparing the decoded text is enough here, since the first test already compares the
            // bytes.
            QCOMPARE(text::fromWindows1250(fileBytes(QStringLiteral("czlonek_rep.htm"))), expected);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theServiceRowsFollowTheCard_data()
    {
        QTest::addColumn<int>("psychologicalReminder");
        QTest::addColumn<bool>("remindersOn");
        QTest::addColumn<int>("entitlement");
        QTest::addColumn<bool>("psychologicalRow");
        QTest::newRow("reminded, entitled") << 1 << true << 1 << true;
        // The member's own reminder flag is 0 while reminders in general are on, so the row must
        // depend on the member. The next data row turns this round: the flag is 1 and the general
        // setting is off.
        QTest::newRow("not reminded, not entitled") << 0 << true << 0 << false;
        // Only the psychological row disappears. The entitlement rows stay, so they must not
        // depend on the reminder setting.
        QTest::newRow("reminders off") << 1 << false << 1 << false;
    }
    void theServiceRowsFollowTheCard()
    {
        QFETCH(int, psychologicalReminder);
        QFETCH(bool, remindersOn);
        QFETCH(int, entitlement);
        QFETCH(bool, psychologicalRow);
        try {
            // Written before the card is opened, because the card takes its values from the row
            // when it opens.
            sql::execute(test::ScratchDatabase::instance().admin(),
                         QStringLiteral("UPDATE Czlonkowie SET Przypominaj_bad_psycholog = :p, ma_uprawnienia = :m WHERE id = 7"),
                         {{":p", psychologicalReminder}, {":m", entitlement}});
            sublists::Card card;
            card.u.setReminders(remindersOn);
            QVERIFY(card.open(7));
            // Builds the page from the open card in memory, without a click, so neither a file nor
            // a shell call is involved. The logo is left empty because only the service rows
            // matter here.
            const records::MemberSheet sheet = records::sheetOfCard(card.get());
            const QString text = records::memberSheetPage(QString(), sheet, {}).text();
            QCOMPARE(text.contains(QStringLiteral("Badania psychologiczne:")), psychologicalRow);
            // The date of the entitlement and the certificate number stand or fall together with
            // the one flag.
            QCOMPARE(text.contains(QStringLiteral("Uprawnienia do pojazdów uprzywilejowanych:")), entitlement == 1);
            QCOMPARE(text.contains(QStringLiteral("Nr zaświadczenia:")), entitlement == 1);
            // Without the entitlement the driving categories end the service block.
            if (entitlement == 0)
                QVERIFY(text.contains(dataRow(6, "Kategorie Prawa jazdy:", "B, C") + "\r\n</table><br>"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theReferralByGroup_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("woman");
        QTest::newRow("man") << "Mężczyzna" << false;
        QTest::newRow("woman") << "Kobieta" << true;
        QTest::newRow("boy") << "Chłopiec" << false;
        QTest::newRow("girl") << "Dziewczyna" << true;
        // A group that is none of the four known ones gets the masculine wording and not an error.
        QTest::newRow("unknown group") << "Inna" << false;
    }
    void theReferralByGroup()
    {
        QFETCH(QString, group);
        QFETCH(bool, woman);
        try {
            // The group is set in the row itself, so even a value outside the four groups reaches
            // the card.
            sql::execute(test::ScratchDatabase::instance().admin(),
                         QStringLiteral("UPDATE Czlonkowie SET Grupa = :g WHERE id = 7"), {{":g", group}});
            sublists::Card card;
            const test::StandInProgram viewer(card.u.folder, QStringLiteral("Vexpo.exe"));
            // With this set, the page opens with the unit's name, address and town. Without it,
            // the page has a dotted line for a stamp instead.
            card.u.ctx.czy_dane_jednostki = true;
            QVERIFY(card.open(7));
            card->drukuj_skierowanie->click();
            QVERIFY(card.u.messages.isEmpty());
            // The referral prints the father's name in the genitive: the same member has "Marek"
            // on the sheet and "Marka" here, after the word for son or daughter. The surname comes
            // before the first name, and the home joins the address, the postal code and the town.
            const QString expected =
                head(card.u.ctx.Logo_data) +
                page({"<table width=70% border=0>",
                      "<tr><td width=20%><font size=1><b><i>Jednostka:</i></b></font></td><td width=80%><font size=1>"
                      "<b>OSP Zielona Łąka</b></font></td></tr>",
                      "<tr><td width=20%><font size=1><b><i>Adres:</i></b></font></td><td width=80%><font size=1>"
                      "<b>ul. Leśna 2</b></font></td></tr>",
                      "<tr><td width=20%><font size=1><b><i>Miejscowość:</i></b></font></td><td width=80%><font size=1>"
                      "<b>Zielona Łąka</b></font></td></tr>",
                      "</table><br>"}) +
                referralBody(woman, "Kowalski&nbsp;Jan", "1980-04-02", "Marka", "ul. Polna 1 &lt;A&gt; &amp; B, 30-001&nbsp;Kraków",
                             "80040212345", "OSP Zielona Łąka", "Strażak");
            const QByteArray bytes = fileBytes(QStringLiteral("bad_lekarskie.htm"));
            QCOMPARE(text::fromWindows1250(bytes), expected);
            QCOMPARE(bytes, text::toWindows1250(expected));
            // The viewer gets the path and "1" for its print dialog; nothing is saved.
            QCOMPARE(card.u.shell.calls().size(), 1);
            const shell::Call call = card.u.shell.calls().first();
            QCOMPARE(call.verb, QStringLiteral("start"));
            QCOMPARE(call.target, shell::vexpoProgram());
            // The extra "1" belongs to the referral only; the sheet is passed to the same viewer
            // with its path and nothing else.
            QCOMPARE(call.arguments, (QStringList{core::printoutPath(QStringLiteral("bad_lekarskie.htm")), "1"}));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theReferralWithoutUnitData()
    {
        try {
            sublists::Card card;
            card.u.ctx.czy_dane_jednostki = false;
            // Clears the unit data as well as the flag, so the sentence about membership is
            // expected with an empty unit name between its tags.
            card.u.ctx.setUnitData(core::UnitData{});
            QVERIFY(card.open(8));
            card->drukuj_skierowanie->click();
            // Shows what missing values turn into: a father without a name becomes "-", and an
            // empty address with an unfilled postal code leaves the comma, the blank mask and the
            // non-breaking space. Nothing is left out or shortened.
            const QString expected =
                head(card.u.ctx.Logo_data) +
                page({"<br>", "<br>", "<br>", "<br>",
                      "<font size=1>............................................................</font><br>",
                      "<font size=1>(pieczęć nagłówkowa podmiotu kierującego na badanie)</font><br>"}) +
                referralBody(true, "Nowak&nbsp;Anna", "1990-11-30", "-", ",   -   &nbsp;", "           ", "", "Kierowca");
            QCOMPARE(text::fromWindows1250(fileBytes(QStringLiteral("bad_lekarskie.htm"))), expected);
            QCOMPARE(card.u.shell.calls().size(), 1);
            QCOMPARE(card.u.shell.calls().first().verb, QStringLiteral("print"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // With the viewer present the sheet is opened through it, but without the argument for the
    // print dialog that the referral passes. The single-element list makes any further argument a
    // failure.
    void theSheetGoesToTheViewerAlone()
    {
        try {
            sublists::Card card;
            const test::StandInProgram viewer(card.u.folder, QStringLiteral("Vexpo.exe"));
            QVERIFY(card.open(8));
            card->Drukuj->click();
            QCOMPARE(card.u.shell.calls().size(), 1);
            const shell::Call call = card.u.shell.calls().first();
            QCOMPARE(call.verb, QStringLiteral("start"));
            QCOMPARE(call.arguments, QStringList{core::printoutPath(QStringLiteral("czlonek_rep.htm"))});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Another installation changes a column while the card is open; the user changes only the kind and
    // prints. The save writes the kind alone, and the card and its sheet show the row as stored, the
    // other installation's value beside the user's. A second print with nothing changed writes
    // nothing, so a later change of the other installation stands.
    void aPrintAfterASaveShowsTheRowAsStored_data()
    {
        // The database column and the card's control are given separately because their names can
        // differ, as Data_badania_lekarskie and Data_bad_lekarskie do.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("field"); // the card's control that shows it
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sheetRow");
        QTest::addColumn<QString>("later");
        // From 2026-06-15 to 2030-01-01 there are 1296 days. The wording is not the one the first
        // sheet has for 209 days, "lekarskie" being in lower case here, so the expected text has
        // to be chosen together with the date.
        QTest::newRow("medical exam date")
            << "Data_badania_lekarskie" << "Data_bad_lekarskie" << "2030-01-01"
            << dataRow(6, "Badania lekarskie:", "2030-01-01&nbsp;&nbsp;<i>Bad. lekarskie za: 1296 dni</i>")
            << "2031-02-03";
        // 2028-03-01 lies 625 days ahead and gets the plural wording, while the first sheet has
        // the singular for 30 days.
        QTest::newRow("entitlement date")
            << "D_uprawnienia" << "D_uprawnienia" << "2028-03-01"
            << dataRow(6, "Uprawnienia do pojazdów uprzywilejowanych:",
                       "2028-03-01&nbsp;&nbsp;<i>Uprawnienia wygasną za: 625 dni</i>")
            << "2031-02-03";
        // Columns the card only shows.
        QTest::newRow("function") << "Funkcja" << "funkcja" << "Naczelnik"
                                  << dataRow(6, "Funkcja w OSP:", "Naczelnik") << "Prezes";
        QTest::newRow("e-mail") << "e_mail" << "e_mail" << "jan.nowy@example.pl"
                                << dataRow(6, "e-mail:", "jan.nowy@example.pl") << "jan@example.com";
    }
    // Plays two writers against one row. The card opens, the other writer changes one column, the
    // user changes the kind and prints; then the other writer changes the column again and the
    // user prints without an edit. The rows with a date go one step further and put back the
    // original day. After each print the row is read anew and compared.
    void aPrintAfterASaveShowsTheRowAsStored()
    {
        QFETCH(QString, column);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, sheetRow);
        QFETCH(QString, later);
        const auto row = [] {
            return test::selectRow(QStringLiteral("SELECT * FROM Czlonkowie WHERE NIP_ID = :n AND id = 7"),
                                   {{QStringLiteral(":n"), test::unitA}});
        };
        // The column name is put into the statement text because a bound parameter can stand only
        // for a value. Ost_Edit is passed separately, so each call decides which edit moment the
        // row shows afterwards.
        const auto otherInstallation = [&](const QString& v, const QVariant& ostEdit) {
            sql::execute(test::ScratchDatabase::instance().admin(),
                         QStringLiteral("UPDATE Czlonkowie SET %1 = :v, Ost_Edit = :e WHERE id = 7").arg(column),
                         {{":v", v}, {":e", ostEdit}});
        };
        try {
            sublists::Card card;
            QVERIFY(card.open(7));
            // The lookup goes by object name, so the data column "field" must match the control's
            // name exactly, including its case.
            QWidget* shown = card->findChild<QWidget*>(field);
            QVERIFY(shown);
            const auto onCard = [shown] {
                // Reads back either kind of control as text in the form the database uses for
                // dates. A data row for a control that is neither a date edit nor a line edit
                // would need a branch of its own here.
                if (const auto* date = qobject_cast<const QDateEdit*>(shown))
                    return date->date().toString(QStringLiteral("yyyy-MM-dd"));
                return qobject_cast<const QLineEdit*>(shown)->text();
            };
            const QString seeded = onCard();
            // If the seeded value already equalled the new one, the checks after the print would
            // pass without the card having taken anything over.
            QVERIFY(seeded != value);
            // Leaves Ost_Edit as NULL, so the edit moment found after the print can only come from
            // the card's own save.
            otherInstallation(value, QVariant());
            const int kind = card->cmb_rodzaj->findText(QStringLiteral("Honorowy"));
            QVERIFY(kind >= 0);
            test::chooseItem(card->cmb_rodzaj, kind);
            // The choice must mark the card as changed, since the print saves first only when
            // there is something to save.
            QVERIFY(card->czy_zmieniono);
            sublists::click(card->Drukuj);
            QVERIFY2(card.u.messages.isEmpty(), qPrintable(card.u.messages.texts().join(QLatin1Char('|'))));

            QVariantMap stored = row();
            QCOMPARE(stored.value(QStringLiteral("Rodzaj")).toString(), QStringLiteral("Honorowy"));
            // The card still showed the seeded value when it saved. Finding the other writer's
            // value here proves that the save did not send back the columns the user had left
            // alone.
            QCOMPARE(stored.value(column).toString(), value);
            QCOMPARE(stored.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
            const QString sheet = text::fromWindows1250(fileBytes(QStringLiteral("czlonek_rep.htm")));
            // The sheet must be made after the row is read back; one built from the values shown
            // before the save would still print the seeded value.
            QVERIFY2(sheet.contains(sheetRow), qPrintable(sheetRow));
            QVERIFY(sheet.contains(dataRow(2, "Rodzaj:", "Honorowy")));
            QCOMPARE(card.u.shell.calls().size(), 1);
            // The card as stored, and no edit of the user's left pending.
            QCOMPARE(onCard(), value);
            QCOMPARE(card->cmb_rodzaj->currentText(), QStringLiteral("Honorowy"));
            QCOMPARE(card->Ost_Edycja->text(), QStringLiteral("Ostatnia edycja: 2026-06-15 09:30:05 "));
            QVERIFY(!card->czy_zmieniono);
            // Runs only when VORN_GRAB names a folder, and then only for one data row, so the
            // single picture is not overwritten. Events are processed after scrolling so that the
            // card is painted in its new position. None of the checks depend on it.
            if (!qEnvironmentVariableIsEmpty("VORN_GRAB") && column == QLatin1String("Data_badania_lekarskie")) {
                card->Przewijanie->ensureWidgetVisible(card->Data_bad_lekarskie);
                QCoreApplication::processEvents();
                card->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/card-after-save.png"));
            }

            // The edit moment is deliberately earlier than the one the card would write. If the
            // second print saved anything, Ost_Edit would return to 2026-06-15 09:30:05 and the
            // comparison of the whole row would fail.
            otherInstallation(later, QStringLiteral("2026-06-14 08:00:00"));
            stored = row();
            sublists::click(card->Drukuj);
            QVERIFY(card.u.messages.isEmpty());
            // The unchanged card still prints: the save is skipped, not the sheet.
            QCOMPARE(card.u.shell.calls().size(), 2);
            QCOMPARE(row(), stored); // not even Ost_Edit

            // The card's next save compares with the row as the first one stored it: a date the user
            // puts back to what it held before is a change, and is written.
            if (auto* picker = qobject_cast<QDateEdit*>(shown)) {
                // For the medical exam the row was opened with 2027-01-10, the card now shows
                // 2030-01-01 and the row holds 2031-02-03. Picking 2027-01-10 equals the value at
                // opening, so a card that still compared with that first state would see no change
                // and write nothing.
                test::pickDay(picker, QDate::fromString(seeded, QStringLiteral("yyyy-MM-dd")));
                sublists::click(card->Drukuj);
                QVERIFY(card.u.messages.isEmpty());
                QCOMPARE(row().value(column).toString(), seeded);
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A ticked entitlement without its date offers today. The user chooses that very day in the
    // calendar and prints: the row holds it and the sheet prints it. Left alone, a print of another
    // change stores no date, and the sheet prints the row as for a member without one.
    void anOfferedEntitlementDayIsStoredOncePicked_data()
    {
        QTest::addColumn<int>("pick"); // a test::Pick, or -1: the kind changed instead
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        // The day offered is the current day, so the remaining time is 0 days and still counts as
        // valid, not as expired.
        const QString today = QStringLiteral("2026-06-15&nbsp;&nbsp;<i>Uprawnienie wygasa za: 0 dni</i>");
        QTest::newRow("today clicked") << int(test::Pick::Click) << "2026-06-15" << today;
        QTest::newRow("today with Return") << int(test::Pick::Return) << "2026-06-15" << today;
        // The offered day must not slip into the row just because the card shows it: the stored
        // date stays empty, and the sheet keeps the row's label with an empty remark.
        QTest::newRow("not picked") << -1 << QString() << QStringLiteral("&nbsp;&nbsp;<i></i>");
    }
    void anOfferedEntitlementDayIsStoredOncePicked()
    {
        QFETCH(int, pick);
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        try {
            // Empties the date alone and leaves the entitlement ticked, which is the state in
            // which the card offers a day of its own.
            sql::execute(test::ScratchDatabase::instance().admin(),
                         QStringLiteral("UPDATE Czlonkowie SET D_uprawnienia = '' WHERE id = 7"));
            sublists::Card card;
            QVERIFY(card.open(7));
            // Waits until the card is really on screen before the test starts to operate its
            // controls.
            QVERIFY(QTest::qWaitForWindowExposed(&card.get()));
            QVERIFY(card->ch_prawo_jazdy->isChecked());
            // The control already shows the current day although the row holds none, so what is
            // displayed does not tell whether a date was chosen.
            QCOMPARE(card->D_uprawnienia->date(), QDate(2026, 6, 15));
            if (pick >= 0) {
                // Picking the day that is already shown leaves the date as it was, and a date edit
                // reports only a date that differs. The card therefore has to notice the act of
                // picking, which the check of czy_zmieniono below confirms.
                test::pickDay(card->D_uprawnienia, QDate(2026, 6, 15), test::Pick(pick));
                QCOMPARE(card->D_uprawnienia->date(), QDate(2026, 6, 15));
            } else {
                // Another field is changed so that a save takes place at all; without it the print
                // would write nothing and the empty date would prove little.
                test::chooseItem(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            }
            QVERIFY(card->czy_zmieniono);
            sublists::click(card->Drukuj);
            QVERIFY2(card.u.messages.isEmpty(), qPrintable(card.u.messages.texts().join(QLatin1Char('|'))));
            const QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Czlonkowie WHERE NIP_ID = :n AND id = 7"),
                                                    {{QStringLiteral(":n"), test::unitA}});
            QCOMPARE(row.value(QStringLiteral("D_uprawnienia")).toString(), stored);
            // The tick is kept in all three cases, so an entitlement without a date is a valid
            // stored state and is not cleared by the save.
            QCOMPARE(row.value(QStringLiteral("ma_uprawnienia")).toInt(), 1);
            QCOMPARE(row.value(QStringLiteral("Ost_Edit")).toString(), QStringLiteral("2026-06-15 09:30:05"));
            const QString sheet = text::fromWindows1250(fileBytes(QStringLiteral("czlonek_rep.htm")));
            const QString sheetRow = dataRow(6, "Uprawnienia do pojazdów uprzywilejowanych:", printed);
            // On failure the whole sheet is printed, since the expected row alone would not show
            // what was written in its place.
            QVERIFY2(sheet.contains(sheetRow), qPrintable(sheet));
            QCOMPARE(card.u.shell.calls().size(), 1);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A change the database refuses is reported, and no sheet is made of values that were not stored.
    void aFailedSaveBeforeTheSheetPrintsNothing()
    {
        try {
            sublists::Card card;
            QVERIFY(card.open(7));
            // There must be a pending change, or the print would skip the save and never meet the
            // refusal.
            test::chooseItem(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            QVERIFY(card->czy_zmieniono);
            // The row is removed only after the card has read it, so the save aims at a member
            // that is gone. Deleting it earlier would make the opening fail and not the save.
            sql::execute(test::ScratchDatabase::instance().admin(), QStringLiteral("DELETE FROM Czlonkowie WHERE id = 7"));
            card->Drukuj->click();
            // Exactly one message: the refusal is reported once, and giving up the print adds no
            // second report.
            QCOMPARE(card.u.messages.messages().size(), 1);
            QCOMPARE(card.u.messages.last().title, QStringLiteral("Błąd zapisu edycji rekordu"));
            // The save has to come before the file is written. This check counts on no sheet from
            // an earlier test lying at the same path.
            QVERIFY(!QFile::exists(core::printoutPath(QStringLiteral("czlonek_rep.htm"))));
            QCOMPARE(card.u.shell.calls().size(), 0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
};

// Gives the runner one entry point for this class and passes on the result of QtTest, which is 0
// when no test failed.
int runPrintoutTests(int argc, char** argv)
{
    TstMemberPrintouts t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_member_printouts.moc"
