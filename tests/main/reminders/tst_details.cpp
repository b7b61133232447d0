// The details of a reminder row: the listed records and their days, the ids of the row only, the
// cards, the desktop refresh on close, and the examination referral with the father's name.
#include "fixture.h"
#include "main/core/printout.h"
#include "main/reminders/Frm_przypomnienia.h"
#include "main/reminders/przypomnienia.h"
#include "platform/shell/viewer.h"
#include "platform/ui/messages.h"
#include "tests.h"
#include "tests/support/database.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace vorn;
using namespace reminders_test;
using reminders::TF_przypomnienia;

namespace {

// The print date in this stamp is fixed text, so the byte comparison in referralBytes gives the
// same result on whatever day the tests run.
const QString logo = QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>");

// One details window with its context and the calls it makes. Members are destroyed in reverse
// order, so w goes first, while the context it was built with still exists; keep it last.
struct Details
{
    Details() { fx.ctx.Logo_data = logo; }
    // Hands the window its clause and kind before show() and returns after the load. A second call
    // destroys the window of the first, so a reference from an earlier call must not be used
    // afterwards.
    TF_przypomnienia& open(const QString& klauzula, const QString& typ)
    {
        w = std::make_unique<TF_przypomnienia>(fx.ctx);
        w->klauzula = klauzula;
        w->typ = typ;
        w->show();
        // show() starts Timer1 and the records are loaded when it fires. The wait runs the event
        // loop until then, for up to 30 seconds; a list read straight after show() would not be
        // loaded yet.
        QTest::qWaitFor([this] { return !w->Timer1->isActive(); }, 30000);
        return *w;
    }
    QString file() const { return fx.folder.file(QStringLiteral("tmp_obj/bad_lekarskie.htm")); }
    QByteArray printed() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Registered registered{true};
    test::UnitContext fx;
    std::unique_ptr<TF_przypomnienia> w;
};

// Adds a marked unit A member with the fields the referral prints. Group, father's name, surname
// and name are left to the caller, because the wording and the escaping depend on them.
void addExaminee(int id, const QString& group, const QString& father, const QString& surname = QStringLiteral("Nowak"),
                 const QString& name = QStringLiteral("Jan"))
{
    addMember(test::unitA, id, surname, name,
              {{QStringLiteral("Grupa"), group},
               {QStringLiteral("Imie_ojca"), father},
               {QStringLiteral("data_urodzenia"), QStringLiteral("1990-04-02")},
               {QStringLiteral("PESEL"), QStringLiteral("90040212345")},
               {QStringLiteral("Adres"), QStringLiteral("ul. Polna 3")},
               {QStringLiteral("Kod"), QStringLiteral("00-950")},
               {QStringLiteral("Miasto"), QStringLiteral("Zielona Łąka")},
               {QStringLiteral("Funkcja"), QStringLiteral("Ratownik")},
               {QStringLiteral("Data_badania_lekarskie"), test::fixtureDay(-2)},
               {QStringLiteral("Przypominaj_bad_lekarskie"), 1}});
}

} // namespace

// The cases share the database tables and reuse ids such as 1 and 2. That works because Qt Test
// runs init(), which empties the records, before each function and again before each data row.
class DetailsTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        clearRecords();
    }
    void cleanupTestCase() { clearRecords(); }

    // Kinds 0 and 5 are listed as persons, 2 and 4 as equipment, and the headers follow from that.
    // The text is compared exactly, so the trailing space of the permit text counts.
    void listsTheRowsRecords_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("text");
        QTest::newRow("medical") << "0" << QStringList{"Nazwisko", "Imię"} << "Badanie lekarskie";
        QTest::newRow("permit") << "5" << QStringList{"Nazwisko", "Imię"} << "Uprawnienia ds poj. specjalnych ";
        QTest::newRow("inspection") << "2" << QStringList{"Samochód - Sprzęt", "Model"} << "Przegląd techniczny sprzętu";
        QTest::newRow("OC") << "4" << QStringList{"Samochód - Sprzęt", "Model"} << "Ubezpieczenie OC sprzętu";
    }
    void listsTheRowsRecords()
    {
        QFETCH(QString, typ);
        QFETCH(QStringList, headers);
        QFETCH(QString, text);
        // The kind's entry supplies the date column, the flag column and whether its records are
        // members or items, so one test body covers the four kinds. The pointer is dereferenced at
        // once, so typ must be a known code.
        const reminders::Rodzaj& r = *reminders::rodzaj(typ.toInt());
        // Overdue, due today and still to come. Record i gets id i + 1, so a listed id finds its
        // offset at offsets[id - 1]: id 3 has offsets[2], which is 5.
        const int offsets[] = {-3, 0, 5};
        for (int i = 0; i < 3; ++i) {
            const test::Columns due{{QString::fromLatin1(r.data), test::fixtureDay(offsets[i])},
                                    {QString::fromLatin1(r.flaga), 1}};
            r.czlonek() ? addMember(test::unitA, i + 1, QStringLiteral("Nowak%1").arg(i), QStringLiteral("Jan"), due)
                        : addItem(test::unitA, i + 1, QStringLiteral("GBA %1").arg(i), QStringLiteral("Star"), due);
        }
        // Changed to no date since the desktop listed it; another unit's id in the list is not shown.
        const test::Columns none{{QString::fromLatin1(r.data), QStringLiteral("")}, {QString::fromLatin1(r.flaga), 1}};
        r.czlonek() ? addMember(test::unitA, 4, QStringLiteral("Nowak3"), QStringLiteral("Jan"), none)
                    : addItem(test::unitA, 4, QStringLiteral("GBA 3"), QStringLiteral("Star"), none);
        // Id 9 exists in unit B both as a member and as an item, because typ decides which of them
        // is read. The clause below names it, so its absence shows that the unit is filtered as
        // well as the ids.
        addMember(test::unitB, 9, QStringLiteral("Obcy"), QStringLiteral("Jan"));
        addItem(test::unitB, 9, QStringLiteral("Obcy"), QStringLiteral("Star"));

        Details d;
        TF_przypomnienia& w = d.open(QStringLiteral("IN (1,2,3,4,9)"), typ);
        QCOMPARE(w.Lista->headerItem()->text(1), headers[0]);
        QCOMPARE(w.Lista->headerItem()->text(2), headers[1]);
        QStringList ids = column(w.Lista, 0);
        ids.sort();
        QCOMPARE(ids, (QStringList{"1", "2", "3", "4"}));
        for (int i = 0; i < w.Lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = w.Lista->topLevelItem(i);
            const int id = item->text(0).toInt();
            QCOMPARE(item->text(3), text);
            // Days are counted from the fixture day and are negative when overdue: id 1 shows -3,
            // id 2 shows 0. The record with an empty date stays listed with both cells empty, not
            // with a count of 0.
            QCOMPARE(item->text(4), id == 4 ? QString() : test::fixtureDay(offsets[id - 1]));
            QCOMPARE(item->text(5), id == 4 ? QString() : QString::number(offsets[id - 1]));
        }
        QCOMPARE(w.et_wpisow->text(), QStringLiteral("Wpisów: 4"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty())
            w.grab().save(out + QStringLiteral("/przypomnienia-%1.png").arg(typ));
    }

    // The clause has to be exactly IN with a bracketed list of plain numbers. Otherwise no rows
    // are listed: IN (1) OR 1=1 is not cut back to its valid start, which would give 1.
    void onlyTheRowsIds_data()
    {
        QTest::addColumn<QString>("klauzula");
        QTest::addColumn<int>("rows");
        QTest::newRow("ids") << "IN (1,2)" << 2;
        QTest::newRow("more than asked") << "IN (1) OR 1=1" << 0;
        QTest::newRow("no brackets") << "1,2" << 0;
        QTest::newRow("empty list") << "IN ()" << 0;
        QTest::newRow("text") << "IN ('1')" << 0;
    }
    void onlyTheRowsIds()
    {
        QFETCH(QString, klauzula);
        QFETCH(int, rows);
        // Three members exist while the good clause asks for two, which tells the outcomes apart:
        // 2 when the ids are honoured, 3 when a condition such as 1=1 reaches the query, 0 when
        // the clause is refused.
        for (int id : {1, 2, 3})
            addMember(test::unitA, id, QStringLiteral("Nowak"), QStringLiteral("Jan"));
        Details d;
        QCOMPARE(d.open(klauzula, QStringLiteral("0")).Lista->topLevelItemCount(), rows);
    }

    // Closing the window refreshes the desktop if a card was opened from it and leaves it alone
    // otherwise. Each block has its own Details, so calls from one block don't add to the next.
    void cardsAndTheRefreshOnClose()
    {
        for (int id : {1, 2})
            addMember(test::unitA, id, QStringLiteral("Nowak"), QStringLiteral("Jan"));
        addItem(test::unitA, 7, QStringLiteral("GBA"), QStringLiteral("Star"));
        {
            // Closed without a card: no refresh.
            Details d;
            d.open(QStringLiteral("IN (1)"), QStringLiteral("0")).Zamknij->click();
            QCOMPARE(d.registered.calls.refreshes, 0);
        }
        {
            // One row: "Pokaż" waits for a selection, Enter on the list uses the row unselected.
            Details d;
            TF_przypomnienia& w = d.open(QStringLiteral("IN (1)"), QStringLiteral("0"));
            QVERIFY(w.Lista->selectedItems().isEmpty());
            QVERIFY(!w.Pokaz->isEnabled());
            // A single row needs no selection for the key, although the button stays disabled. The
            // entry recorded for a member card is the id, a space and -1.
            QTest::keyClick(w.Lista, Qt::Key_Return);
            QCOMPARE(d.registered.calls.members, QStringList{"1 -1"});
            QVERIFY(w.Timer1->isActive()); // back from the card it loads again
            QTest::qWaitFor([&] { return !w.Timer1->isActive(); }, 30000);
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(d.registered.calls.refreshes, 1);
        }
        {
            // Several rows and none selected: nothing; a selected row opens its card.
            Details d;
            TF_przypomnienia& w = d.open(QStringLiteral("IN (1,2)"), QStringLiteral("1"));
            QVERIFY(!w.Pokaz->isEnabled());
            // Called directly because click() on a disabled button does nothing, and the handler
            // itself has to cope with several rows and no selection.
            w.PokazClick();
            QVERIFY(d.registered.calls.members.isEmpty());
            w.Lista->setCurrentItem(w.Lista->topLevelItem(1));
            QVERIFY(w.Pokaz->isEnabled());
            QTest::keyClick(w.Lista, Qt::Key_Return);
            QCOMPARE(d.registered.calls.members, QStringList{w.Lista->topLevelItem(1)->text(0) + " -1"});
            w.Zamknij->click();
            QCOMPARE(d.registered.calls.refreshes, 1);
        }
        {
            Details d;
            // An item kind opens the item card, recorded by id alone in a list of its own.
            d.open(QStringLiteral("IN (7)"), QStringLiteral("2")).PokazClick();
            QCOMPARE(d.registered.calls.items, QStringList{"7"});
        }
    }

    // The load's hourglass ends when its timer has loaded, even while a message box is up, and the box
    // leaves no hourglass behind; closing the window before its load leaves none either.
    void aBoxOverThePendingLoadLeavesNoHourglass()
    {
        addMember(test::unitA, 1, QStringLiteral("Nowak"), QStringLiteral("Jan"));
        Details d;
        // Built by hand and not through open(), which returns after the load; this test needs the
        // window while Timer1 is still running.
        d.w = std::make_unique<TF_przypomnienia>(d.fx.ctx);
        TF_przypomnienia& w = *d.w;
        w.klauzula = QStringLiteral("IN (1)");
        w.typ = QStringLiteral("0");
        w.show();
        QVERIFY(w.Timer1->isActive());
        QVERIFY(QApplication::overrideCursor() != nullptr);
        bool loadedUnderTheBox = false;
        // The wait in the callback runs the event loop while the box is still unanswered, so
        // Timer1 can fire there. The flag then proves that the load did not have to wait for the
        // answer.
        d.fx.messages.answerNext(int(QMessageBox::Ok), [&] {
            loadedUnderTheBox = QTest::qWaitFor([&] { return !w.Timer1->isActive(); }, 30000);
        });
        ui::messageBox(&w, QStringLiteral("Komunikat..."), QStringLiteral("Inne okno"), QMessageBox::Information);
        QVERIFY(loadedUnderTheBox);
        QCOMPARE(w.Lista->topLevelItemCount(), 1);
        QVERIFY(QApplication::overrideCursor() == nullptr);

        // Back from a card the load waits again; the window closed meanwhile takes its hourglass away.
        w.FormActivate();
        QVERIFY(w.Timer1->isActive());
        QVERIFY(QApplication::overrideCursor() != nullptr);
        // Destroys the window with Timer1 still running. The load that would have taken the cursor
        // down no longer comes, so the window's own end has to do it.
        d.w.reset();
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void printRefusedForOtherKinds()
    {
        addMember(test::unitA, 1, QStringLiteral("Nowak"), QStringLiteral("Jan"),
                  {{QStringLiteral("Data_bad_przycholog"), test::fixtureDay(1)}});
        addMember(test::unitA, 2, QStringLiteral("Lis"), QStringLiteral("Jan"));
        Details d;
        TF_przypomnienia& w = d.open(QStringLiteral("IN (1)"), QStringLiteral("1"));
        w.Drukuj->click();
        QCOMPARE(d.fx.messages.messages().size(), 1);
        QCOMPARE(d.fx.messages.last().title, QStringLiteral("Komunikat..."));
        QCOMPARE(d.fx.messages.last().text, QStringLiteral("Wydruk dostępny tylko dla Badań lekarskich"));
        QCOMPARE(d.fx.messages.last().icon, QMessageBox::Information);
        QVERIFY(!QFile::exists(d.file()));
        QVERIFY(d.fx.shell.calls().isEmpty());

        // Several medical rows and none selected: nothing at all.
        TF_przypomnienia& w2 = d.open(QStringLiteral("IN (1,2)"), QStringLiteral("0"));
        w2.DrukujClick();
        // The messages belong to the context and outlive the first window, so a size of 1 means
        // that this second attempt added none.
        QCOMPARE(d.fx.messages.messages().size(), 1);
        QVERIFY(!QFile::exists(d.file()));
    }

    void referralBytes()
    {
        addExaminee(1, QStringLiteral("Mężczyzna"), QStringLiteral("Marek"));
        Details d;
        // A program of this name in the test folder makes the page go to the viewer, recorded as
        // start; without it the file is sent with print, as referralForms expects. It has to be in
        // place before the click.
        const test::StandInProgram viewer(d.fx.folder, QStringLiteral("Vexpo.exe"));
        // With unit data loaded the page has the table with the unit's name and address; without
        // it a dotted line and a stamp caption are printed.
        d.fx.ctx.czy_dane_jednostki = true;
        d.open(QStringLiteral("IN (1)"), QStringLiteral("0"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        d.w->Drukuj->click();
        const QString nbsp4 = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
        // The entries are joined with line breaks further down. Adjacent string literals merge
        // into a single entry, so the commas decide where a line ends, and a lost comma would join
        // two lines.
        const QStringList lines{
            core::printoutHead(logo),
            "<table width=\"70%\" border=0>",
            "<tr height=3><td width=\"20%\"><font size=1><b><i>Jednostka:</i></b></font></td><td width=\"80%\"><font "
            "size=1><b>OSP Zielona Łąka</b></font></td></tr>",
            "<tr height=3><td width=\"20%\"><font size=1><b><i>Adres:</i></b></font></td><td width=\"80%\"><font "
            "size=1><b>ul. Leśna 2</b></font></td></tr>",
            "<tr height=3><td width=\"20%\"><font size=1><b><i>Miejscowość:</i></b></font></td><td width=\"80%\"><font "
            "size=1><b>Zielona Łąka</b></font></td></tr>",
            "</table><br>",
            "<div align=center><font size=4><b>Skierowanie na okresowe badania lekarskie członka Ochotniczej Straży "
            "Pożarnej<br>",
            "biorącego bezpośredni udział w działaniach ratowniczych</b></font></div><br><br><br><br>",
            "<div align=left><font size=3>" + nbsp4 +
                "Na podstawie § 4 Rozporządzenia Ministra Zdrowia z dnia 30 listopada 2009 roku w sprawie<br>",
            "przeprowadzania okresowych bezpłatnych badań lekarskich członka ochotniczej straży pożarnej<br>",
            "biorącego bezpośredni udział w działaniach ratowniczych (Dz. U. 2009 Nr 210 poz. 1627), kieruję</font></div>",
            "<div align=center><table width=\"90%\" border=0>",
            "<tr><td width=\"40%\"><font size=3>Pana:</font></td><td width=\"60%\"><font size=3><b>Nowak "
            "Jan</b></font></td></tr>",
            "<tr><td width=\"40%\"><font size=3>Syn: </font></td><td width=\"60%\"><font size=3><b>Marka urodzonego "
            "dnia: 1990-04-02</b></font></td></tr>",
            "<tr><td width=\"40%\"><font size=3>Zamieszkałego w: </font></td><td width=\"60%\"><font size=3><b>ul. Polna "
            "3, 00-950 Zielona Łąka</b></font></td></tr>",
            "<tr><td width=\"40%\"><font size=3>Posiadającego numer PESEL: </font></td><td width=\"60%\"><font "
            "size=3><b>90040212345</b></font></td></tr>",
            "</table></div>",
            "<div align=left><font size=3>na okresowe badania lekarskie, których celem jest stwierdzenie zdolności osoby "
            "do bezpośredniego udziału<br>",
            "w działaniach ratowniczych polegających na walce z pożarami, klęskami żywiołowymi oraz innymi miejscowymi "
            "zagrożeniami przy pomocy specjalistycznego sprzętu, w tym również sprzętu ochrony dróg oddechowych.<br>",
            nbsp4 + "Dodatkowo celem okresowych badań lekarskich jest stwierdzenie zdolności osoby do udziału w "
                    "szkoleniach ratowniczych, zawodach sportowych, zawodach sportowo-pożarniczych oraz ćwiczeniach "
                    "ratowniczych.</font></div><br>",
            "<font size=3>Pan: <b>Nowak Jan</b> jest członkiem <b>OSP Zielona Łąka</b></font><br>",
            "<font size=3>w której pełni funkcję: <b>Ratownik</b> i z powodu udziału w działaniach ratowniczych "
            "polegających na walce z pożarami,<br>",
            "klęskami żywiołowymi oraz innymi miejscowymi zagrożeniami narażony jest na czynniki szkodliwe i "
            "niebezpieczne dla zdrowia wynikające ze specyfiki tych działań.</font>",
            QStringLiteral("<br>").repeated(18),
            "<table width=\"100%\" border=0><tr><td width=\"50%\" align=center><font size=1>" + QString(67, '.') +
                "<br>(miejscowość i data)</font></td><td width=\"50%\" align=center><font size=1>" + QString(67, '.') +
                "<br>(podpis i pieczęć)</font></td></tr></table>",
        };
        // The file is windows-1250, where a Polish letter such as Ł takes one byte, against two in
        // UTF-8. join() puts CR LF between the entries, so the one that ends the last line is
        // added by hand.
        QStringEncoder cp1250("windows-1250");
        const QByteArray expected = cp1250.encode(lines.join("\r\n") + "\r\n");
        QCOMPARE(d.printed(), expected);
        QCOMPARE(d.fx.shell.calls().size(), 1);
        QCOMPARE(d.fx.shell.calls().first().verb, QStringLiteral("start"));
        QCOMPARE(d.fx.shell.calls().first().target, shell::vexpoProgram());
        QCOMPARE(d.fx.shell.calls().first().arguments, (QStringList{d.file(), "1"}));
        QCOMPARE(d.w->dane.nazwa, QStringLiteral("Nowak Jan"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The group picks the grammatical gender of the labels: Chłopiec gives the male forms,
    // Dziewczyna and Kobieta the female ones. The absent lists are needed because a page that
    // printed both forms would pass without them.
    void referralForms_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("unitLoaded");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString stamp = QStringLiteral("(pieczęć nagłówkowa podmiotu kierującego na badanie)");
        const QString dots84 = QString(84, '.');
        QTest::newRow("boy, no unit data")
            << "Chłopiec" << false
            << QStringList{"Pana:", "Syn: ", "Zamieszkałego w: ", "Posiadającego numer PESEL: ", "Pan: <b>",
                           "<br><br><br><br>\r\n<div align=left><font size=1>" + dots84 + "</font></div>", stamp}
            << QStringList{"Jednostka:", "Panią:", "Córka: "};
        QTest::newRow("girl, no unit data")
            << "Dziewczyna" << false
            << QStringList{"Panią:", "Córka: ", "Zamieszkała w: ", "Posiadająca numer PESEL: ", "Pani: <b>", stamp,
                           " urodzonego dnia: "}
            << QStringList{"Jednostka:", "Pana:", "Syn: "};
        QTest::newRow("woman, unit data")
            << "Kobieta" << true << QStringList{"Panią:", "Jednostka:"} << QStringList{stamp, "Pana:"};
    }
    void referralForms()
    {
        QFETCH(QString, group);
        QFETCH(bool, unitLoaded);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The surname carries an opening tag and an ampersand. They have to reach the page as
        // entities, as the checks below spell out, or the tag would change the look of the text
        // after it.
        addExaminee(1, group, QStringLiteral("Jan"), QStringLiteral("Nowak <i>&"), QStringLiteral("Anna"));
        Details d;
        d.fx.ctx.czy_dane_jednostki = unitLoaded;
        d.open(QStringLiteral("IN (1)"), QStringLiteral("0")).Drukuj->click();
        const QString page = QStringDecoder("windows-1250").decode(d.printed());
        for (const QString& s : present)
            QVERIFY2(page.contains(s), qPrintable(s));
        for (const QString& s : absent)
            QVERIFY2(!page.contains(s), qPrintable(s));
        QVERIFY(page.contains("<b>Nowak &lt;i&gt;&amp; Anna</b>"));
        QVERIFY(!page.contains("<i>&"));
        QVERIFY(page.contains("<b>Jana urodzonego dnia: 1990-04-02</b>"));
        // Without Vexpo the file goes to the printer.
        QCOMPARE(d.fx.shell.calls().size(), 1);
        QCOMPARE(d.fx.shell.calls().first().verb, QStringLiteral("print"));
    }

    // The member card's rule, as the referral prints it.
    void fathersName_data()
    {
        // The name is put into the genitive: Zbigniew, Józef and Andrzej add an a, while Marek
        // also loses its e and becomes Marka. A name that is empty or made of spaces prints as a
        // dash.
        QTest::addColumn<QString>("father");
        QTest::addColumn<QString>("printed");
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("blank") << "   " << "-";
        QTest::newRow("Zbigniew") << "Zbigniew" << "Zbigniewa";
        QTest::newRow("Józef") << "Józef" << "Józefa";
        QTest::newRow("Marek") << "Marek" << "Marka";
        QTest::newRow("Andrzej") << "Andrzej" << "Andrzeja";
    }
    void fathersName()
    {
        QFETCH(QString, father);
        QFETCH(QString, printed);
        addExaminee(1, QStringLiteral("Mężczyzna"), father);
        Details d;
        d.open(QStringLiteral("IN (1)"), QStringLiteral("0")).Drukuj->click();
        const QString page = QStringDecoder("windows-1250").decode(d.printed());
        // The match runs from the opening bold tag to the birth date, so a name with something
        // extra before or after it does not pass.
        QVERIFY2(page.contains("<b>" + printed + " urodzonego dnia: 1990-04-02</b>"), qPrintable(page));
    }

    // The list is loaded first and the member deleted behind it, so the print has to look the
    // member up again and can't rely on the row still shown. It ends in one message, with no file
    // and no program started.
    void memberGoneBeforePrinting()
    {
        addExaminee(1, QStringLiteral("Mężczyzna"), QStringLiteral("Jan"));
        Details d;
        const test::StandInProgram viewer(d.fx.folder, QStringLiteral("Vexpo.exe"));
        TF_przypomnienia& w = d.open(QStringLiteral("IN (1)"), QStringLiteral("0"));
        test::ScratchDatabase::instance().clear({QStringLiteral("Czlonkowie")});
        w.Drukuj->click();
        QCOMPARE(d.fx.messages.messages().size(), 1);
        QCOMPARE(d.fx.messages.last().icon, QMessageBox::Information);
        QCOMPARE(d.fx.messages.last().text, QStringLiteral("Wybrany członek OSP został usunięty z bazy"));
        QVERIFY(!QFile::exists(d.file()));
        QVERIFY(d.fx.shell.calls().isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

// Returns Qt Test's result: 0 when no test failed, another value otherwise. The moc file is
// included below because a class with Q_OBJECT is declared in this source file.
int runDetailsTests(int argc, char** argv)
{
    DetailsTests t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_details.moc"
