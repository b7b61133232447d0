// The entry window over MariaDB with two accounts: VAT and gross, register numbers per account and
// year, the plan check of both buttons in both modes, an edit on a line over its plan, failed writes, "Nowa pozycja", two workstations
// saving at once, the members of a unit and the entry card.
#include "budget/plans/wpis.h"
#include "entry_support.h"
#include "platform/base/appdir.h"
#include "platform/sql/error.h"
#include "platform/text/cp1250.h"

#include <atomic>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <thread>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Nowy_Podbudzet;
using vorn::test::ScratchDatabase;

namespace {

// Line 2 (4/4210 in 2018) plans 600,00 and its two entries spent 250,00: 350,00 are left.
constexpr int line4210 = 4210;

// Takes the newest message, so the action just before it must have reported one; last() on an
// empty list is not allowed. Tests that expect silence check isEmpty() instead.
QString lastText(const BudgetFixture& fx)
{
    return fx.messages.last().text;
}

// Every column of an entry, as the server gives them.
QString entryRow(int id)
{
    // Reads over the admin connection instead of the window's own, so what it returns is what the
    // server has stored and not what the form holds.
    QSqlQuery q(adminDb());
    q.prepare(QStringLiteral("SELECT * FROM Budzet_szcz WHERE id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    // A failed query and an unknown id both give a null string, which no stored entry can give,
    // since a row that is found yields at least its id cell.
    if (!q.exec() || !q.next())
        return {};
    // Each cell is written as name=value and the cells are joined by a bar. A test can therefore
    // swap one column in the text, as in "Faktura=FV/33/R|", and compare the rest of the row
    // unchanged.
    QStringList cells;
    for (int c = 0; c < q.record().count(); ++c)
        cells << q.record().fieldName(c) + QLatin1Char('=') + q.value(c).toString();
    return cells.join(u'|');
}

} // namespace

// The tests that touch the database each build their own setup and rely on the same starting
// point: four entries in the table, 5 as the next id, and 4 as the next register number of the
// account in 2018. Adding an entry to the fixture shifts these figures in many of the checks
// below.
class TstBudgetEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The amounts expected below are written the Polish way, with
    // a comma before the grosze and a blank between thousands.
    void initTestCase() { usePolishLocale(); }
    // Runs after each test and each data row, also when a check failed and left the test early.
    // The hook is global and one test gives it a lambda that refers to a local counter, so a hook
    // left in place would reach the next test with a dangling reference.
    void cleanup() { budget::setBeforeEntryWrite({}); }

    void vatAndGrossFollowTheTypedFigures_data()
    {
        // Inputs come first: net price, VAT rate as typed and quantity. The last two columns are
        // the texts the window must then show for the VAT amount and the gross amount.
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<int>("ilosc");
        QTest::addColumn<QString>("wartVat");
        QTest::addColumn<QString>("brutto");
        // VAT is taken on the net price times the quantity: 100 x 2 = 200, 23 % of it is 46,00,
        // and the gross is 246,00.
        QTest::newRow("23 % of two") << "100"
                                     << "23" << 2 << "46,00"
                                     << "246,00";
        // A rate without digits counts as zero, so the gross is just price times quantity: 100 x 2
        // = 200,00. The next two rows show that neither the case nor the particular letters
        // matter.
        QTest::newRow("exempt") << "100"
                                << "zw" << 2 << "0,00"
                                << "200,00";
        QTest::newRow("exempt, capitals") << "100"
                                          << "ZW" << 2 << "0,00"
                                          << "200,00";
        QTest::newRow("letters only") << "100"
                                      << "abc" << 1 << "0,00"
                                      << "100,00";
        // The digits of the rate are used and the sign is passed over: 8 % of 100 gives 8,00.
        QTest::newRow("percent sign") << "100"
                                      << "8%" << 1 << "8,00"
                                      << "108,00";
        // 23 % of 100,50 is 23,115, which becomes 23,12. The gross adds the rounded VAT, 100,50 +
        // 23,12 = 123,62, so the three amounts on the form always agree.
        QTest::newRow("half a grosz rounds up") << "100,50"
                                                << "23" << 1 << "23,12"
                                                << "123,62";
        // Blanks inside the amount and around the rate are dropped before the calculation: 1000 x
        // 3 = 3000, VAT 690,00, gross 3 690,00.
        QTest::newRow("blanks removed") << "1 000,00"
                                        << " 23 " << 3 << "690,00"
                                        << "3 690,00";
        // 123456,78 x 1000 is 123 456 780,00, and 23 % of that is 28 395 059,40. The row would
        // show up lost grosze if the amounts went through a type of too little precision.
        QTest::newRow("large, exact") << "123456,78"
                                      << "23" << 1000 << "28 395 059,40"
                                      << "151 851 839,40";
        // Every digit of the rate counts: ten digits are not cut to nine.
        QTest::newRow("a rate of ten digits") << "0,01"
                                              << "9999999999" << 1 << "1 000 000,00"
                                              << "1 000 000,01";
        // A net amount that can't be read leaves both results empty instead of zero. The empty
        // gross also sends this row into the save check at the end of the test.
        QTest::newRow("not a number") << "12a"
                                      << "23" << 1 << ""
                                      << "";
    }
    void vatAndGrossFollowTheTypedFigures()
    {
        QFETCH(QString, netto);
        QFETCH(QString, vat);
        QFETCH(int, ilosc);
        QFETCH(QString, wartVat);
        QFETCH(QString, brutto);
        EntrySetup s;
        auto f = newEntry(s.ctx);
        // The helper types into the fields of the form, and the results are read back without a
        // save, so the window has to recalculate as the figures change.
        typeInvoice(*f, QStringLiteral("FV"), netto, vat, ilosc);
        QCOMPARE(f->ui->wart_VAT->text(), wartVat);
        QCOMPARE(f->ui->brutto->text(), brutto);
        // The blanks are gone from the field itself and not just from the calculation, which the
        // row with "1 000,00" proves.
        QVERIFY(!f->ui->Netto->text().contains(QLatin1Char(' ')));
        if (brutto.isEmpty()) {
            // At the save the net amount is marked and nothing is stored.
            QVERIFY(chooseSubgroup(*f, line4210));
            // The subgroup is chosen first so that the save gets as far as the net amount, and the
            // entries are counted before the click so that the comparison does not depend on the
            // fixture.
            const int before = countEntries();
            f->ui->Zapisz->click();
            QCOMPARE(fx(s).messages.last().title, QStringLiteral("Wypełnij pola..."));
            // The faulty field is recognised by the background colour in its palette, so a change
            // of that colour in the window has to be made here too.
            QCOMPARE(f->ui->Netto->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
            QCOMPARE(countEntries(), before);
        }
    }

    void registerNumbersCountPerAccountAndYear()
    {
        // 2018 holds numbers 1 to 3 of ours; the other account's 2019 holds 4; 2017 holds none.
        for (const auto& [rok, expected] :
             {std::pair{QStringLiteral("2018"), 4}, {QStringLiteral("2017"), 1}}) {
            // Each pass works in its own budget year: 2018 continues after number 3 and gives 4,
            // while 2017 has no entries and begins at 1.
            EntrySetup s(rok);
            auto f = newEntry(s.ctx);
            // With automatic numbering the window shows a word in place of a number and locks the
            // field. The number is first known after the save, so it is read from the stored row
            // below.
            QCOMPARE(f->ui->nr_ewidencji->text(), QStringLiteral("Automatycznie"));
            QVERIFY(f->ui->nr_ewidencji->isReadOnly());
            QVERIFY(chooseSubgroup(*f, line4210));
            typeInvoice(*f, QStringLiteral("FV/") + rok, QStringLiteral("10"));
            f->ui->Zapisz->click();
            // The message texts are passed to the check, so a refused save shows its reason in the
            // test log instead of a bare "false".
            QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
            QCOMPARE(f->result(), int(QDialog::Accepted));
            QCOMPARE(entryValue(QStringLiteral("FV/") + rok, QStringLiteral("Nr_Ewidencji")).toInt(),
                     expected);
            QCOMPARE(entryValue(QStringLiteral("FV/") + rok, QStringLiteral("Rok_budzet")), rok);
            // The entry must land on the account the setup opened, number 7, as the table holds
            // another account's entries as well.
            QCOMPARE(entryValue(QStringLiteral("FV/") + rok, QStringLiteral("Head_ID")), QStringLiteral("7"));
        }
    }

    void aManualNumberIsRefusedOnlyInItsYear_data()
    {
        // Year, number typed by hand, and whether the save goes through. Number 2 is refused in
        // 2018 but free in 2017, and 4 is free although the other account has used it: a number is
        // unique per account and year together.
        QTest::addColumn<QString>("rok");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<bool>("stored");
        QTest::newRow("taken in 2018") << "2018"
                                       << "2" << false;
        QTest::newRow("free in 2018") << "2018"
                                      << "17" << true;
        QTest::newRow("taken in 2018, free in 2017") << "2017"
                                                     << "2" << true;
        QTest::newRow("the other account's number") << "2018"
                                                    << "4" << true;
    }
    void aManualNumberIsRefusedOnlyInItsYear()
    {
        QFETCH(QString, rok);
        QFETCH(QString, nr);
        QFETCH(bool, stored);
        ContextFlags flags;
        // Manual numbering has to be set before the setup is built, since the window takes its
        // starting state from it: box unticked, number field empty and open for typing.
        flags.autoNumer = false;
        EntrySetup s(rok, flags);
        auto f = newEntry(s.ctx);
        QVERIFY(!f->ui->ch_auto->isChecked());
        QVERIFY(f->ui->nr_ewidencji->text().isEmpty());
        QVERIFY(!f->ui->nr_ewidencji->isReadOnly());
        QVERIFY(chooseSubgroup(*f, line4210));
        typeInvoice(*f, QStringLiteral("FV/R"), QStringLiteral("10"));
        // An empty number is a faulty field.
        f->ui->Zapisz->click();
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Wypełnij pola..."));
        // The same window is used again after the refusal, so the first click must have left the
        // form usable with its other fields still filled.
        f->ui->nr_ewidencji->setText(nr);
        // Drops the message about the empty number; without this the check for silence after a
        // successful save would fail on the old message.
        s.fx.messages.clear();
        f->ui->Zapisz->click();
        QCOMPARE(countEntries(QStringLiteral("Faktura = 'FV/R'")), stored ? 1 : 0);
        if (stored) {
            QCOMPARE(entryValue(QStringLiteral("FV/R"), QStringLiteral("Nr_Ewidencji")), nr);
            QVERIFY(s.fx.messages.isEmpty());
        } else {
            QCOMPARE(s.fx.messages.last().title, QStringLiteral("Zmień Numer..."));
            // The year can be written out in the expected text because the one refused row of the
            // table belongs to 2018.
            QCOMPARE(
                lastText(s.fx),
                QStringLiteral("Wpisany Numer ewidencyjny jest już zarejestrowany w budżecie na rok: 2018"));
            // A refusal keeps the window open with the typed invoice number, so the user just
            // changes the register number and saves again.
            QVERIFY(f->isVisible());
            QCOMPARE(f->ui->Faktura_Nr->text(), QStringLiteral("FV/R"));
        }
    }

    // 350,00 are left of the line; an edit of entry 1 (150,00) may reach 500,00. Both buttons check
    // a new entry; of an edited one only "Nowa pozycja" checks, "Zapisz" stores it as corrected.
    void thePlanCheckOfEachButtonInEachMode_data()
    {
        // Every combination of button and mode is tried at the exact limit and one grosz above it,
        // which pins down that an amount equal to what is left is still accepted.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("netto");
        QTest::addColumn<bool>("stored");
        // The strings are the object names of the two buttons; the test finds the button by this
        // name, so renaming it in the form breaks the lookup.
        for (const char* button : {"Zapisz", "Nowa"}) {
            const QByteArray b(button);
            const bool checksEdit = b == "Nowa";
            QTest::newRow((b + ", new, equal").constData())
                << false << QString::fromLatin1(button) << "350,00" << true;
            QTest::newRow((b + ", new, a grosz over").constData())
                << false << QString::fromLatin1(button) << "350,01" << false;
            QTest::newRow((b + ", edit, equal").constData())
                << true << QString::fromLatin1(button) << "500,00" << true;
            // The one case where the buttons differ: at 500,01 an edit is stored by "Zapisz"
            // (expected true) and refused by "Nowa" (expected false).
            QTest::newRow((b + ", edit, a grosz over").constData())
                << true << QString::fromLatin1(button) << "500,01" << !checksEdit;
        }
    }
    void thePlanCheckOfEachButtonInEachMode()
    {
        QFETCH(bool, edit);
        QFETCH(QString, button);
        QFETCH(QString, netto);
        QFETCH(bool, stored);
        EntrySetup s;
        std::unique_ptr<TF_Nowy_Podbudzet> f;
        if (edit) {
            f = std::make_unique<TF_Nowy_Podbudzet>(s.ctx, nullptr);
            // An edit starts from the stored entry, read for this account by its id. The result is
            // dereferenced at once, so entry 1 has to exist in the fixture.
            f->otworzDoEdycji(*budget::czytajWpis(s.ctx.Polacz(), headId, 1), -1, nullptr,
                              groupItem(s.ctx, 4), QStringLiteral("4210 - x"));
            f->show();
            // An edited entry gets its own amount back: 350,00 left on the line plus the 150,00 it
            // already holds makes 500,00.
            QCOMPARE(f->ui->Max_budzet->text(), QStringLiteral("500,00"));
            // A zero rate makes gross equal to net, so the typed net amount is the very figure
            // compared with the plan.
            f->ui->VAT->setText(QStringLiteral("0"));
            f->ui->Faktura_Nr->setText(QStringLiteral("FV/P"));
            f->ui->Netto->setText(netto);
        } else {
            f = newEntry(s.ctx);
            QVERIFY(chooseSubgroup(*f, line4210));
            QCOMPARE(f->ui->edt_budzet->text(), QStringLiteral("600,00"));
            QCOMPARE(f->ui->Max_budzet->text(), QStringLiteral("350,00"));
            // The helper's default rate adds no VAT and its default quantity is one, so here too
            // the net amount is the gross amount.
            typeInvoice(*f, QStringLiteral("FV/P"), netto);
        }
        f->findChild<QPushButton*>(button)->click();
        QCOMPARE(countEntries(QStringLiteral("Faktura = 'FV/P'")), stored ? 1 : 0);
        // Only a new entry that was stored adds a row to the four of the fixture. An edit rewrites
        // its own row, and a second row for it would be caught here.
        QCOMPARE(countEntries(), 4 + (stored && !edit ? 1 : 0));
        if (stored) {
            QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
            // The database gives the amount with a decimal point, "350.00", whereas the form takes
            // it with a comma, hence the swap.
            QCOMPARE(entryValue(QStringLiteral("FV/P"), QStringLiteral("Brutto")),
                     QString(netto).replace(u',', u'.'));
        } else {
            QCOMPARE(s.fx.messages.last().title, QStringLiteral("Budzet przekroczony..."));
            const QString left = edit ? QStringLiteral("500,00") : QStringLiteral("350,00");
            // The whole text is compared letter by letter. The difference is what is left minus
            // the gross, 350,00 - 350,01 or 500,00 - 500,01, so it is -0,01 in both modes.
            QCOMPARE(lastText(s.fx),
                     QStringLiteral(
                         "Masz ustawioną opcję: Możliwość przekroczenia budżetu na NIE, natomiast wartość "
                         "brutto wynosi: [") +
                         netto + QStringLiteral(" zł] przekaracza budżet\nSzczegóły:\nDostępny budżet: ") +
                         left + QStringLiteral(" zł\nRóżnica: -0,01 zł"));
            QVERIFY(f->isVisible());
            // The amount refused stays in the field as typed, ready to be corrected.
            QCOMPARE(f->ui->Netto->text(), netto);
        }
    }

    // Entry 1 (150,00) of line 4210, whose plan is 600,00, is left 100,00 by what happened since it
    // was booked: another installation, whose settings allow exceeding, booked 400,00 on the line, or
    // the plan was lowered to 200,00. Exceeding is not allowed here. Opened by "Edytuj" with only its
    // invoice number corrected, "Zapisz" stores the correction without a word; "Nowa pozycja" checks
    // the entry against what is left to it and stores nothing.
    void anEditOnALineOverItsPlan_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("stored");
        // Both causes lead to the same figure. Booked elsewhere: 600 - 250 - 400 = -50, plus the
        // entry's own 150 gives 100. Plan lowered: 200 - 250 = -50, plus 150 gives 100 again. One
        // expected message therefore serves both.
        const QPair<const char*, QString> causes[] = {
            {"booked elsewhere", QStringLiteral("INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, "
                                                "PGrupa, Rok_budzet, Faktura, Brutto) VALUES (5, 2, 5, 7, 4, "
                                                "4210, 2018, 'FV/INNA', 400)")},
            {"plan lowered", QStringLiteral("UPDATE Budzet_Firmy SET Kwota = 200 WHERE id = 2")}};
        for (const auto& [cause, statement] : causes) {
            QTest::newRow((QByteArray(cause) + ", Zapisz").constData()) << statement << "Zapisz" << true;
            QTest::newRow((QByteArray(cause) + ", Nowa").constData()) << statement << "Nowa" << false;
        }
    }
    void anEditOnALineOverItsPlan()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, button);
        QFETCH(bool, stored);
        EntrySetup s;
        // Gives entry 1 a complete and consistent set of values: 150 net, rate 0, quantity 1,
        // gross 150. Saving the form then reproduces each of them, and the invoice number is the
        // single column that may differ afterwards.
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Faktura = 'FV/33/R', Sprzedawca = 'Warsztat', "
                                               "Netto = 150, Vat = '0', Ilosc = 1, JM = 'usł.', Wart_VAT = 0, "
                                               "Brutto = 150 WHERE id = 1"));
        // The snapshot is taken after the row has been filled and before the window opens, so it
        // is the reference both for the one allowed change and for no change at all.
        const QString before = entryRow(1);
        bool closed = false;
        // The callback works on the window while it is open. Whether the click closed it is noted
        // inside, because the window pointer is meant for use within the callback only.
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            QCOMPARE(f->ui->Faktura_Nr->text(), QStringLiteral("FV/33/R"));
            // The change is made after the window has read its figures and before the click. The
            // check can arrive at 100,00 only by reading the plan and the entries again at the
            // save.
            sql::execute(adminDb(), meanwhile);
            f->ui->Faktura_Nr->setText(QStringLiteral("FV/33/R/K"));
            f->findChild<QPushButton*>(button)->click();
            closed = !f->isVisible();
        });
        if (stored) {
            QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
            QVERIFY(closed);
            // The closing bar in the search text ties the replacement to the complete value of the
            // column. All other columns must be the same as before, including those the window
            // does not show.
            QCOMPARE(entryRow(1), QString(before).replace(QStringLiteral("Faktura=FV/33/R|"),
                                                          QStringLiteral("Faktura=FV/33/R/K|")));
        } else {
            // Exactly one message: the refusal must not be followed by a second one about a failed
            // save.
            QCOMPARE(s.fx.messages.messages().size(), 1);
            QCOMPARE(s.fx.messages.last().title, QStringLiteral("Budzet przekroczony..."));
            // 100,00 available minus 150,00 gross gives -50,00. The entry is measured by its whole
            // amount although its amount was not altered.
            QCOMPARE(lastText(s.fx),
                     QStringLiteral("Masz ustawioną opcję: Możliwość przekroczenia budżetu na NIE, natomiast wartość "
                                    "brutto wynosi: [150,00 zł] przekaracza budżet\nSzczegóły:\nDostępny budżet: "
                                    "100,00 zł\nRóżnica: -50,00 zł"));
            QVERIFY(!closed);
            QCOMPARE(entryRow(1), before);
        }
    }

    void exceedingAllowedStoresOverThePlan()
    {
        ContextFlags flags;
        // The same line has 350,00 left, so 9999,99 would be refused without this flag. With it
        // the save goes through and the amount is stored in full.
        flags.przekroczenie = true;
        EntrySetup s(QStringLiteral("2018"), flags);
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, line4210));
        typeInvoice(*f, QStringLiteral("FV/X"), QStringLiteral("9999,99"));
        f->ui->Zapisz->click();
        QCOMPARE(entryValue(QStringLiteral("FV/X"), QStringLiteral("Brutto")), QStringLiteral("9999.99"));
    }

    void theStoredRowHoldsWhatWasTyped()
    {
        EntrySetup s;
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, line4210));
        // The string is given as UTF-8 bytes so that the sign does not depend on how the source
        // file is read. Byte B1 is "±" in Windows-1250 and "ą" in ISO 8859-2, which is why the one
        // stands in for the other in text read with the wrong code page.
        f->ui->cmb_jednostki->setCurrentText(QString::fromUtf8("OSP \xC2\xB1ka")); // "±" repaired to "ą"
        f->ui->cmb_prac->setCurrentText(QStringLiteral("Kowalski Jan"));
        f->ui->cmb_sprzet->setCurrentText(QStringLiteral("Paliwo - olej napędowy"));
        f->ui->cmb_sprzedawca->setCurrentText(QStringLiteral("Orlen S.A."));
        f->ui->Data_sp->setDate(QDate(2018, 3, 7));
        f->ui->Data_plat->setDate(QDate(2018, 3, 21));
        f->ui->Data_wystawienia->setDate(QDate(2018, 3, 6));
        f->ui->JM->setText(QStringLiteral("l"));
        // 1,50 x 100 = 150,00, VAT 34,50, gross 184,50. That is below the 350,00 left, so the plan
        // check does not interfere.
        typeInvoice(*f, QStringLiteral("FV/T"), QStringLiteral("1,50"), QStringLiteral("23"), 100);
        // The subsidy field is left empty in the form, yet the row is expected to hold 0.00: an
        // empty amount is stored as zero and not as null.
        QCOMPARE(f->ui->Dotacja->text(), QString());
        f->ui->Zapisz->click();
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        // The values belong to the column names below by position, so an entry added to one list
        // needs its partner at the same place in the other. The three typed dates are stored as
        // day.month.year, while the registration date, which the test does not type, comes back in
        // ISO order.
        const QStringList expected{"2",
                                   "4",
                                   "4210",
                                   "2018",
                                   "2026-06-15",
                                   "07.03.2018",
                                   "21.03.2018",
                                   "06.03.2018",
                                   "OSP ąka",
                                   "Kowalski Jan",
                                   "Paliwo - olej napędowy",
                                   "Orlen S.A.",
                                   "1.50",
                                   "23",
                                   "100",
                                   "l",
                                   "0.00",
                                   "34.50",
                                   "184.50",
                                   ""};
        const QStringList columns{"id_b",           "Grupa",
                                  "PGrupa",         "Rok_budzet",
                                  "Data_rej",       "Data_sprzedazy",
                                  "Data_platnosci", "Data_wystawienia",
                                  "Jednostka",      "Czlonek",
                                  "Przeznaczenie",  "Sprzedawca",
                                  "Netto",          "Vat",
                                  "Ilosc",          "JM",
                                  "Dotacja",        "Wart_VAT",
                                  "Brutto",         "Skan"};
        for (int i = 0; i < columns.size(); ++i)
            QCOMPARE(entryValue(QStringLiteral("FV/T"), columns.at(i)), expected.at(i));
        // The new row gets the id after the highest one of the fixture, 4 + 1 = 5.
        QCOMPARE(entryValue(QStringLiteral("FV/T"), QStringLiteral("id")), QStringLiteral("5"));
    }

    // A text longer than its column, pasted into a field, is cut to the column's width (in
    // characters, Polish letters too) and saved so; typing stops there as well.
    void aPastedTextIsCutToItsColumn()
    {
        EntrySetup s;
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, line4210));
        // Invoice number and rate are only placeholders here; the loop below overwrites both by
        // pasting. The net amount of 10 stays and is used for the VAT check at the end.
        typeInvoice(*f, QString(), QStringLiteral("10"), QStringLiteral("0"));
        struct Field
        {
            QLineEdit* edit;
            const char* column;
            int width;
            QString text;
        };
        // Each text is meant to be longer than its column. Several consist of Polish letters,
        // which take two bytes each in UTF-8, so a cut counted in bytes would leave half the
        // characters and fail the comparison.
        const Field fields[] = {
            {f->ui->cmb_jednostki->lineEdit(), "Jednostka", budget::szerokosc::Jednostka, QString(400, u'J')},
            {f->ui->cmb_prac->lineEdit(), "Czlonek", budget::szerokosc::Czlonek, QString(250, u'ł')},
            {f->ui->cmb_sprzet->lineEdit(), "Przeznaczenie", budget::szerokosc::Przeznaczenie, QString(260, u'ą')},
            {f->ui->cmb_sprzedawca->lineEdit(), "Sprzedawca", budget::szerokosc::Sprzedawca, QString(400, u'ż')},
            {f->ui->Faktura_Nr, "Faktura", budget::szerokosc::Faktura, QStringLiteral("FV/") + QString(80, u'9')},
            {f->ui->VAT, "Vat", budget::szerokosc::Vat, QStringLiteral("23") + QString(30, u'x')},
            {f->ui->JM, "JM", budget::szerokosc::JM, QString(40, u'm')},
        };
        for (const Field& field : fields) {
            // The text goes through the clipboard and a real Ctrl+V, the way a user would bring it
            // in. The field is emptied first so that the pasted text alone fills it, and it needs
            // the focus for the key to have its usual effect.
            QGuiApplication::clipboard()->setText(field.text);
            field.edit->clear();
            field.edit->setFocus();
            QTest::keyClick(field.edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field.edit->text(), field.text.left(field.width));
            // Typing at the end adds nothing more.
            QTest::keyClick(field.edit, Qt::Key_A);
            QCOMPARE(field.edit->text().size(), field.width);
        }
        f->ui->Zapisz->click();
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        // Index 4 is the invoice number in the list above; moving that element means changing the
        // index. The shortened number is what the stored row is found by.
        const QString faktura = fields[4].text.left(budget::szerokosc::Faktura);
        for (const Field& field : fields)
            QCOMPARE(entryValue(faktura, QString::fromLatin1(field.column)), field.text.left(field.width));
        // The rate field now holds "23" followed by letters. The digits still count, so 23 % of 10
        // gives 2.30.
        QCOMPARE(entryValue(faktura, QStringLiteral("Wart_VAT")), QStringLiteral("2.30"));
    }

    // What a saved entry brings to the purposes and vendors is offered by the next entry, in the same
    // window after "Nowa" and in a new one, once whatever its case.
    void aSavedEntrysPurposeAndVendorAreOfferedNext()
    {
        EntrySetup s;
        // The number of vendors is noted before the first save, so the later checks count
        // additions without relying on what the fixture offers.
        const qsizetype vendors = s.ctx.Lista_sprzedawcy().size();
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, line4210));
        f->ui->cmb_sprzet->setCurrentText(QStringLiteral("Opony zimowe"));
        f->ui->cmb_sprzedawca->setCurrentText(QStringLiteral("Sklep Nowy"));
        typeInvoice(*f, QStringLiteral("FV/P1"), QStringLiteral("10"));
        // "Nowa" stores the entry and leaves the window open, which makes it possible to check the
        // refreshed lists in the same window.
        f->ui->Nowa->click();
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        // The name has to arrive in two places: in the lists of the context, from which later
        // windows are filled, and in the boxes of the window that is already open.
        QVERIFY(s.ctx.Lista_przeznaczenie().contains(QStringLiteral("Opony zimowe")));
        QVERIFY(s.ctx.Lista_sprzedawcy().contains(QStringLiteral("Sklep Nowy")));
        QVERIFY(f->ui->cmb_sprzet->findText(QStringLiteral("Opony zimowe"), Qt::MatchExactly) >= 0);
        QVERIFY(f->ui->cmb_sprzedawca->findText(QStringLiteral("Sklep Nowy"), Qt::MatchExactly) >= 0);
        QCOMPARE(f->ui->cmb_sprzedawca->currentText(), QStringLiteral("Sklep Nowy"));
        // The same vendor in capitals counts as known. After the second save the list has grown by
        // one and not by two, and the first spelling is the one kept.
        f->ui->cmb_sprzedawca->setCurrentText(QStringLiteral("SKLEP NOWY"));
        typeInvoice(*f, QStringLiteral("FV/P2"), QStringLiteral("10"));
        f->ui->Zapisz->click();
        QCOMPARE(s.ctx.Lista_sprzedawcy().size(), vendors + 1);
        auto next = newEntry(s.ctx);
        QCOMPARE(next->ui->cmb_sprzedawca->count(), int(vendors + 1));
        QVERIFY(next->ui->cmb_sprzedawca->findText(QStringLiteral("Sklep Nowy"), Qt::MatchExactly) >= 0);
        QVERIFY(next->ui->cmb_sprzet->findText(QStringLiteral("Opony zimowe"), Qt::MatchExactly) >= 0);
    }

    void anUnchangedEditWritesNothing()
    {
        EntrySetup s;
        // A rate is put into the stored row so that opening the entry fills a field that normally
        // triggers a recalculation. Filling the form by code must not count as a change by the
        // user.
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Vat = '23' WHERE id = 1"));
        int writes = 0;
        // The hook is called before an entry is written, so the counter shows a write attempt even
        // if the row would have ended up with the same values.
        budget::setBeforeEntryWrite([&writes] { ++writes; });
        TF_Nowy_Podbudzet f(s.ctx, nullptr);
        f.otworzDoEdycji(*budget::czytajWpis(s.ctx.Polacz(), headId, 1), -1, nullptr, groupItem(s.ctx, 4),
                         QStringLiteral("4210 - x"));
        f.show();
        // The change mark is checked after the window is shown, as showing it could also set off
        // field handlers.
        QVERIFY(!f.zmiana_edycja_budzet);
        QCOMPARE(f.windowTitle(), QStringLiteral("Edycja pozycji..."));
        // An entry that exists can be printed, and its register number can't be switched to
        // automatic any more.
        QVERIFY(f.ui->drukuj_raport->isEnabled());
        QVERIFY(!f.ui->ch_auto->isEnabled());
        f.ui->Zapisz->click();
        // The window closes as accepted although nothing was written: for the caller an unchanged
        // edit is a normal success.
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(writes, 0);
        QVERIFY(s.fx.messages.isEmpty());
    }

    void aFailedWriteKeepsTheWindowWithEverythingTyped_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Zapisz") << "Zapisz";
        QTest::newRow("Nowa pozycja") << "Nowa";
    }
    void aFailedWriteKeepsTheWindowWithEverythingTyped()
    {
        QFETCH(QString, button);
        EntrySetup s;
        // The hook throws the same error type as a failing database call, so the window goes
        // through its real error handling while the server itself stays intact.
        budget::setBeforeEntryWrite(
            [] { throw sql::DbError(QStringLiteral("Zapis wstrzymany przez test")); });
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, line4210));
        typeInvoice(*f, QStringLiteral("FV/E"), QStringLiteral("12,34"), QStringLiteral("23"), 2);
        f->findChild<QPushButton*>(button)->click();
        // No row may be left from the attempt, neither a complete one nor a partial one.
        QCOMPARE(countEntries(), 4);
        const ui::Message m = s.fx.messages.last();
        QCOMPARE(m.box, ui::Message::Box::Komunikat);
        QCOMPARE(m.kind, 2);
        QCOMPARE(m.title, QStringLiteral("Błąd zapisu..."));
        QCOMPARE(m.text,
                 QStringLiteral("Błąd zapisu do bazy!\nZapis wstrzymany przez test\nOperacja zapisu została "
                                "przerwana"));
        QVERIFY(f->isVisible());
        // A result of 0 together with a visible window means the dialog has not been closed as
        // accepted. Both buttons must behave alike here, although "Nowa" normally clears the form
        // after a save.
        QCOMPARE(f->result(), 0);
        QCOMPARE(f->ui->Faktura_Nr->text(), QStringLiteral("FV/E"));
        QCOMPARE(f->ui->Netto->text(), QStringLiteral("12,34"));
        QCOMPARE(f->ui->Ilosc->value(), 2);
        // The field still shows the word and no number, so the failed attempt has not tied the
        // form to a number it did not get.
        QCOMPARE(f->ui->nr_ewidencji->text(), QStringLiteral("Automatycznie"));
        // The next try, the fault gone, stores it once.
        budget::setBeforeEntryWrite({});
        f->findChild<QPushButton*>(button)->click();
        QCOMPARE(countEntries(), 5);
        // The number is 4, directly after the fixture's 3: the failed attempt left no gap in the
        // register.
        QCOMPARE(entryValue(QStringLiteral("FV/E"), QStringLiteral("Nr_Ewidencji")), QStringLiteral("4"));
    }

    void aSubgroupWithoutPlanLineIsRefusedByName()
    {
        EntrySetup s;
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, 4220)); // no plan line in 2018
        // Without a plan line both amounts stay empty. A zero would look like a plan that has been
        // used up, which is a different situation with a different message.
        QVERIFY(f->ui->edt_budzet->text().isEmpty());
        QVERIFY(f->ui->Max_budzet->text().isEmpty());
        typeInvoice(*f, QStringLiteral("FV/N"), QStringLiteral("1"));
        f->ui->Zapisz->click();
        QCOMPARE(countEntries(), 4);
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Brak pozycji w planie..."));
        // The message has to name the subgroup and the year, since together they tell the user
        // which line is absent from the plan.
        QVERIFY(lastText(s.fx).contains(QStringLiteral("Podgrupa 4220")));
        QVERIFY(lastText(s.fx).contains(QStringLiteral("2018")));
        QVERIFY(f->isVisible());
    }

    void groupAndSubgroupAreRequired()
    {
        EntrySetup s;
        // Zero presets no group, unlike the default used by the other tests, so the first thing
        // the save finds lacking is the group.
        auto f = newEntry(s.ctx, 0);
        f->ui->Zapisz->click();
        QCOMPARE(lastText(s.fx), QStringLiteral("Wybierz z listy grupę budżetową"));
        // Makes sure the list is not left open, as an open popup would take the input meant for
        // the next steps.
        f->ui->cmb_grupa->hidePopup();
        f->ui->cmb_grupa->setCurrentIndex(1);
        // The index is set by code, so the handler is called by hand to bring the subgroups of the
        // chosen group into the form.
        f->cmb_grupaChange();
        // The second refusal is tested with the other button, which shows that "Nowa" makes the
        // same check of the required fields before it stores.
        f->ui->Nowa->click();
        QCOMPARE(lastText(s.fx), QStringLiteral("Wybierz z listy podgrupę budżetową"));
        f->ui->cmb_PGrupa->hidePopup();
        QCOMPARE(countEntries(), 4);
    }

    // A group whose description holds " - " is preset and edited by its code.
    void hyphenatedDescriptionsPresetByCode()
    {
        EntrySetup s;
        planLine(10, headId, 2018, 6, 6060, QStringLiteral("1000.00"));
        auto f = newEntry(s.ctx, 6);
        // The text holds the separator twice, once after the code and once inside the description.
        // The code is the part before the first one; a split at the last one would give neither
        // the code nor the right description.
        QCOMPARE(f->ui->cmb_grupa->currentText(),
                 QStringLiteral("6 - Wydatki majątkowe - inwestycje i zakupy inwestycyjne"));
        QCOMPARE(f->ui->Panel1->text(), f->ui->cmb_grupa->currentText());
        QVERIFY(chooseSubgroup(*f, 6060));
        QCOMPARE(f->Global_grupa, QStringLiteral("6"));
        QCOMPARE(f->Global_PGrupa, QStringLiteral("6060"));
        QCOMPARE(f->ui->Max_budzet->text(), QStringLiteral("1 000,00"));
        typeInvoice(*f, QStringLiteral("FV/H"), QStringLiteral("100"));
        f->ui->Zapisz->click();
        QCOMPARE(entryValue(QStringLiteral("FV/H"), QStringLiteral("id_b")), QStringLiteral("10"));
    }

    void nowaPozycjaStartsTheNextEntryOfTheLine()
    {
        EntrySetup s;
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, line4210));
        f->ui->cmb_sprzedawca->setCurrentText(QStringLiteral("Hurtownia"));
        f->ui->JM->setText(QStringLiteral("kpl."));
        f->ui->Dotacja->setText(QStringLiteral("5"));
        // 300,00 at a rate of 0 uses up most of the 350,00 left on the line and leaves 50,00 for
        // the entry that follows.
        typeInvoice(*f, QStringLiteral("FV/1"), QStringLiteral("300"), QStringLiteral("0"), 1);
        f->ui->Nowa->click();
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        QVERIFY(f->isVisible());
        // The window is back in the state of a new entry: mode "0", no id and the title of a new
        // item. An id left over would let the next save overwrite the entry just stored.
        QCOMPARE(f->flaga, QStringLiteral("0"));
        QVERIFY(f->ID.isEmpty());
        QCOMPARE(f->windowTitle(), QStringLiteral("Nowa pozycja"));
        QCOMPARE(f->ui->nr_ewidencji->text(), QStringLiteral("Automatycznie"));
        // What belongs to a single invoice is cleared: number, net and gross. The rate goes back
        // to 23, although 0 was typed, and the quantity to 1.
        QVERIFY(f->ui->Faktura_Nr->text().isEmpty());
        QVERIFY(f->ui->Netto->text().isEmpty());
        QVERIFY(f->ui->brutto->text().isEmpty());
        QCOMPARE(f->ui->VAT->text(), QStringLiteral("23"));
        QCOMPARE(f->ui->Ilosc->value(), 1);
        // What tends to repeat from one entry to the next is kept: vendor, unit of measure,
        // subsidy and subgroup.
        QCOMPARE(f->ui->cmb_sprzedawca->currentText(), QStringLiteral("Hurtownia"));
        QCOMPARE(f->ui->JM->text(), QStringLiteral("kpl."));
        QCOMPARE(f->ui->Dotacja->text(), QStringLiteral("5"));
        QVERIFY(f->ui->cmb_PGrupa->currentText().startsWith(QStringLiteral("4210")));
        // What is left now, and the next save checked against it.
        QCOMPARE(f->ui->Max_budzet->text(), QStringLiteral("50,00"));
        // One grosz above the new remainder is refused, so the check counts the entry saved a
        // moment ago from the same window.
        typeInvoice(*f, QStringLiteral("FV/2"), QStringLiteral("50,01"), QStringLiteral("0"));
        f->ui->Zapisz->click();
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Budzet przekroczony..."));
        // The refused entry is corrected in place and 50,00, exactly what is left, is accepted.
        f->ui->Netto->setText(QStringLiteral("50"));
        f->ui->Zapisz->click();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // Numbers 4 and 5 and ids 5 and 6 follow each other directly: the refused attempt between
        // the two saves used up neither.
        QCOMPARE(entryValue(QStringLiteral("FV/1"), QStringLiteral("Nr_Ewidencji")), QStringLiteral("4"));
        QCOMPARE(entryValue(QStringLiteral("FV/2"), QStringLiteral("Nr_Ewidencji")), QStringLiteral("5"));
        QCOMPARE(entryValue(QStringLiteral("FV/1"), QStringLiteral("id")), QStringLiteral("5"));
        QCOMPARE(entryValue(QStringLiteral("FV/2"), QStringLiteral("id")), QStringLiteral("6"));
        // The subsidy was typed once, for the first entry, and is stored with the second one too.
        QCOMPARE(entryValue(QStringLiteral("FV/2"), QStringLiteral("Dotacja")), QStringLiteral("5.00"));
    }

    // Two workstations save at once: against one line they take turns and never exceed it together;
    // against two lines they get distinct ids and consecutive numbers.
    void twoConnectionsSavingAtOnce_data()
    {
        QTest::addColumn<int>("secondLine");
        QTest::addColumn<int>("stored");
        // Ten saves of 50,00 compete for 350,00, and 350 / 50 = 7 fit. With two lines each gets
        // five saves, 250,00 in all, which stays within the plan.
        QTest::newRow("one line, 7 of 10 fit") << line4210 << 7;
        QTest::newRow("two lines, all fit") << 4300 << 10;
    }
    void twoConnectionsSavingAtOnce()
    {
        QFETCH(int, secondLine);
        QFETCH(int, stored);
        BudgetFixture fx;
        // Both threads count here, hence the atomics. The threads just record what happened, and
        // the checks are made in the main thread after both have ended.
        std::atomic<int> refused{0};
        std::atomic<int> failed{0};
        std::atomic<bool> go{false};
        const auto workstation = [&](int n, int pgrupa) {
            const QString name = QStringLiteral("fx_ws%1").arg(n);
            {
                // A Qt database connection may be used only in the thread that created it, so each
                // workstation opens its own under its own name. The inner block ends the life of
                // this handle before removeDatabase, which warns and may break the connection
                // while a handle still exists.
                QSqlDatabase db = ScratchDatabase::instance().connect(name);
                // Both threads wait here until they are connected or released together; without
                // the common start one could finish its five saves before the other had begun.
                while (!go)
                    std::this_thread::yield();
                for (int i = 0; i < 5; ++i) {
                    budget::ZapisWpisu z;
                    z.wpis.Head_ID = headId;
                    z.wpis.Rok_budzet = 2018;
                    z.wpis.Grupa = 4;
                    z.wpis.PGrupa = pgrupa;
                    z.wpis.Faktura = QStringLiteral("WS%1/%2").arg(n).arg(i);
                    // Amounts are whole grosze, so 5000 is 50,00. Net and gross are set directly,
                    // as no form is there to calculate them.
                    z.wpis.Netto = z.wpis.Brutto = 5000;
                    try {
                        // A refusal comes back as a state, while a database fault is thrown. They
                        // are counted apart, because a deadlock or duplicate key must not pass for
                        // a full plan.
                        if (budget::zapiszWpis(db, z).stan != budget::WynikZapisu::Stan::Zapisano)
                            ++refused;
                    } catch (const sql::DbError& e) {
                        qWarning("%s", qPrintable(e.text()));
                        ++failed;
                    }
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        };
        std::thread a(workstation, 1, line4210), b(workstation, 2, secondLine);
        // Released after both threads have been created, so neither gains the time it takes to
        // start the other.
        go = true;
        a.join();
        b.join();
        QCOMPARE(failed.load(), 0);
        QCOMPARE(refused.load(), 10 - stored);
        QCOMPARE(countEntries(QStringLiteral("Faktura LIKE 'WS%'")), stored);
        // Counts distinct ids over the whole table: the four of the fixture plus one for each
        // stored entry. Two entries sharing an id would lower the figure.
        QCOMPARE(sql::scalar(adminDb(), QStringLiteral("SELECT COUNT(DISTINCT id) FROM Budzet_szcz")).toInt(),
                 4 + stored);
        // Lowest number, highest number and count of different ones in one text: "4-10-7" for
        // seven stored, "4-13-10" for ten. The three together rule out both gaps and duplicates,
        // whichever workstation got which number.
        QCOMPARE(sql::scalar(adminDb(),
                             QStringLiteral("SELECT CONCAT(MIN(Nr_Ewidencji), '-', MAX(Nr_Ewidencji), '-', "
                                            "COUNT(DISTINCT Nr_Ewidencji)) FROM Budzet_szcz WHERE Faktura "
                                            "LIKE 'WS%'"))
                     .toString(),
                 QStringLiteral("4-%1-%2").arg(3 + stored).arg(stored));
        // The line had 250,00 spent. With seven more entries it reaches 600,00 exactly; in the
        // two-line case it gets five and stops at 500,00.
        QVERIFY(
            sql::scalar(adminDb(), QStringLiteral("SELECT SUM(Brutto) FROM Budzet_szcz WHERE Head_ID = 7 AND "
                                                  "Rok_budzet = 2018 AND PGrupa = 4210"))
                .toDouble() <= 600.0);
    }

    void aUnitBringsItsMembersAndItsEquipment()
    {
        EntrySetup s;
        // Both tables are emptied so that the lists below hold only what this test inserts.
        ScratchDatabase::instance().clear(
            {QStringLiteral("Czlonkowie"), QStringLiteral("Czlonek_Wyposazenie")});
        const auto member = [](int id, const QString& nip, const QString& surname, const QString& name,
                               const QVariant& name2) {
            sql::execute(
                adminDb(),
                QStringLiteral("INSERT INTO Czlonkowie (id, NIP_ID, Nazwisko, Imie, Imie2) VALUES (:id, :n, "
                               ":s, :i, :i2)"),
                {{QStringLiteral(":id"), id},
                 {QStringLiteral(":n"), nip},
                 {QStringLiteral(":s"), surname},
                 {QStringLiteral(":i"), name},
                 {QStringLiteral(":i2"), name2}});
        };
        // Members and equipment are inserted out of alphabetical order, and the lists are expected
        // sorted. The member without a second name has a null there, which must leave no trailing
        // blank after "Nowak Piotr".
        member(1, unitA, QStringLiteral("Nowak"), QStringLiteral("Piotr"), QVariant());
        member(2, unitA, QStringLiteral("Kowalski"), QStringLiteral("Jan"), QStringLiteral("Maria"));
        member(3, unitB, QStringLiteral("Obcy"), QStringLiteral("Adam"), QVariant());
        // All three items carry the same member id and differ by unit, so a lookup by member alone
        // would wrongly bring in the item of the other unit.
        for (const auto& [nip, item] : {std::pair{unitA, QStringLiteral("Hełm")},
                                        {unitA, QStringLiteral("Buty")},
                                        {unitB, QStringLiteral("Toporek")}})
            sql::execute(
                adminDb(),
                QStringLiteral(
                    "INSERT INTO Czlonek_Wyposazenie (NIP_ID, id_czlonek, Nazwa) VALUES (:n, 1, :x)"),
                {{QStringLiteral(":n"), nip}, {QStringLiteral(":x"), item}});
        // No purposes suggested yet: the unit's equipment fills the list.
        s.ctx.setLista(budget::Lista::przeznaczenie, {});
        auto f = newEntry(s.ctx);
        // The list of unit keys runs parallel to the items of the box: the position of a key is
        // the index of its unit in the box. Sorting one without the other would pair units with
        // the wrong members.
        const int a = int(f->Lista_NIP_ID.indexOf(unitA));
        QVERIFY(a >= 0);
        QCOMPARE(f->ui->cmb_jednostki->itemText(a), QStringLiteral("OSP Zielona Łąka"));
        f->ui->cmb_jednostki->setCurrentIndex(a);
        f->cmb_jednostkiChange();
        QStringList members, purposes;
        for (int i = 0; i < f->ui->cmb_prac->count(); ++i)
            members << f->ui->cmb_prac->itemText(i);
        for (int i = 0; i < f->ui->cmb_sprzet->count(); ++i)
            purposes << f->ui->cmb_sprzet->itemText(i);
        QCOMPARE(members, QStringList({"Kowalski Jan Maria", "Nowak Piotr"}));
        QCOMPARE(purposes, QStringList({"Buty", "Hełm"}));
        // Another unit: its members; the purposes stay as they are.
        const int b = int(f->Lista_NIP_ID.indexOf(unitB));
        f->ui->cmb_jednostki->setCurrentIndex(b);
        f->cmb_jednostkiChange();
        // The members of the first unit have been replaced and not added to, so one name is left.
        // The purposes still number two, as the list is no longer empty when the second unit is
        // chosen.
        QCOMPARE(f->ui->cmb_prac->count(), 1);
        QCOMPARE(f->ui->cmb_prac->itemText(0), QStringLiteral("Obcy Adam"));
        QCOMPARE(f->ui->cmb_sprzet->count(), 2);
        // A saved purpose picked from the equipment joins the suggestions, and the list holds it once.
        QVERIFY(chooseSubgroup(*f, line4210));
        f->ui->cmb_sprzet->setCurrentIndex(f->ui->cmb_sprzet->findText(QStringLiteral("Hełm")));
        typeInvoice(*f, QStringLiteral("FV/W1"), QStringLiteral("10"));
        f->ui->Nowa->click();
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        // The suggestions in the context were empty and now hold just the saved purpose. The box
        // keeps both items of the equipment, and the saved one is not entered a second time.
        QCOMPARE(s.ctx.Lista_przeznaczenie(), QStringList{QStringLiteral("Hełm")});
        purposes.clear();
        for (int i = 0; i < f->ui->cmb_sprzet->count(); ++i)
            purposes << f->ui->cmb_sprzet->itemText(i);
        QCOMPARE(purposes, QStringList({"Buty", "Hełm"}));
    }

    void theCardIsWindows1250WithCrLfAndEscaped()
    {
        budget::KartaWpisu k;
        // The name mixes characters that have a meaning in HTML with Polish letters, so escaping
        // and encoding are both tested on one value.
        k.nazwa = QStringLiteral("Gmina <Łąka> & Co");
        k.Logo_data = QStringLiteral("<div>L</div>");
        k.nr = QStringLiteral("12");
        k.rok = QStringLiteral("2018");
        k.grupa = QStringLiteral("4 - Wydatki");
        k.sprzedawca = QStringLiteral("Sklep \"Żuraw\" Жук");
        k.netto = QStringLiteral("1 000,00");
        k.vat = QStringLiteral("23");
        const QByteArray bytes = budget::kartaBytes(k);
        QVERIFY(bytes.startsWith("<html>\r\n<head><meta http-equiv=\"Content-type\" "
                                 "content=\"text/html;charset=windows-1250\">\r\n"));
        QVERIFY(bytes.endsWith("</body></html>\r\n"));
        // As many line feeds as CR LF pairs means that no line ends with a bare line feed.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count("<meta"), 1);
        // The literal is split after \xBF because the following "e" is a hexadecimal digit and
        // would be read as part of the escape. BF is "ż" in Windows-1250. The logo markup appears
        // unescaped, as it is HTML already.
        QVERIFY(bytes.contains("Ardeno Bud\xBF"
                               "et v1.2</i></font></div><div>L</div><br>"));
        // A3 is "Ł" and B9 is "ą" in Windows-1250, while the angle brackets and the ampersand have
        // become entities.
        QVERIFY(bytes.contains("<b>Gmina &lt;\xA3\xB9ka&gt; &amp; Co</b>"));
        QVERIFY(bytes.contains(" Nr ewidencyjny:&nbsp;12\\2018"));
        // Cyrillic letters have no place in Windows-1250, so they are written as numeric
        // references, such as 1046 for the first one, instead of being lost as question marks.
        QVERIFY(bytes.contains("Sklep &quot;\xAFuraw&quot; &#1046;&#1091;&#1082;"));
        QVERIFY(bytes.contains(
            "Kwota netto:</font></td><td class=\"b1\" width=60%>&nbsp;<font size=2><b>1 000,00&nbsp;z\xB3"));
        QVERIFY(bytes.contains("<b>23&nbsp;%</b>"));
        QCOMPARE(
            bytes.count("<table border=0 align=center cellpadding=0 cellspacing=0 width=100% class=\"b1\">"),
            3);
        QCOMPARE(bytes.count("<tr>"), 16);
        // The slash in the number becomes an underscore, so "../7" can't lead out of the folder:
        // the result is a plain file name.
        QCOMPARE(budget::kartaFileName(QStringLiteral("../7"), QStringLiteral("2018")),
                 QStringLiteral("Rep_.._7_2018.htm"));
    }

    void theCardGoesToVexpoOrToThePrinter_data()
    {
        QTest::addColumn<bool>("vexpo");
        QTest::newRow("Vexpo") << true;
        QTest::newRow("printer") << false;
    }
    void theCardGoesToVexpoOrToThePrinter()
    {
        QFETCH(bool, vexpo);
        EntrySetup s;
        std::unique_ptr<test::StandInProgram> viewer;
        if (vexpo)
            viewer = std::make_unique<test::StandInProgram>(s.fx.folder, QStringLiteral("Vexpo.exe"));
        TF_Nowy_Podbudzet f(s.ctx, nullptr);
        f.otworzDoEdycji(*budget::czytajWpis(s.ctx.Polacz(), headId, 1), -1, nullptr, groupItem(s.ctx, 4),
                         QStringLiteral("4210 - Zakup"));
        f.show();
        f.ui->drukuj_raport->click();
        // The file name is built from the register number and the year of the entry, here 1 and
        // 2018.
        const QString path = s.fx.folder.file(QStringLiteral("tmp_obj/Rep_1_2018.htm"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is decoded from Windows-1250 first, so the Polish letters can be compared as
        // ordinary text.
        const QString page = text::fromWindows1250(file.readAll());
        QVERIFY(page.contains(QStringLiteral("Gmina Zielona Łąka")));
        QVERIFY(page.contains(QStringLiteral("<b>4210 - Zakup</b>")));
        QVERIFY(page.contains(QStringLiteral("<b>150,00&nbsp;zł</b>")));
        // One click leads to one call of the shell; the card must not be both shown and printed.
        // The fixture records the call, so the test starts no real program.
        QCOMPARE(s.fx.shell.calls().size(), 1);
        const shell::Call call = s.fx.shell.calls().first();
        if (vexpo) {
            QCOMPARE(call.verb, QStringLiteral("start"));
            QCOMPARE(call.target, viewer->path());
            // The viewer gets two arguments, the path of the card first. On the way to the printer
            // the file itself is the target.
            QCOMPARE(call.arguments, QStringList({path, QStringLiteral("1")}));
        } else {
            QCOMPARE(call.verb, QStringLiteral("print"));
            QCOMPARE(call.target, path);
        }
    }

    void theWindowFitsTheScreen()
    {
        EntrySetup s;
        auto f = newEntry(s.ctx);
        // The minimum size is checked as well as the actual one: a window whose minimum exceeds
        // the limit could not be made to fit by resizing.
        QVERIFY(f->minimumSizeHint().width() <= 1366 && f->minimumSizeHint().height() <= 740);
        QVERIFY(f->width() <= 1366 && f->height() <= 740);
        QVERIFY(f->width() >= 670 && f->height() >= 630);
        for (QPushButton* b : {f->ui->Zapisz, f->ui->Nowa, f->ui->Anuluj, f->ui->drukuj_raport}) {
            QVERIFY(b->isVisible());
            // A button can count as visible and still lie outside the window, so its rectangle is
            // converted to the window's coordinates and must lie fully inside.
            QVERIFY(f->rect().contains(QRect(b->mapTo(f.get(), QPoint(0, 0)), b->size())));
        }
        // Lets the event loop run so that pending layout work is done; the scroll bar's state is
        // not settled before that.
        QTest::qWait(50);
        // Everything shows at the starting size, without scrolling.
        QVERIFY(!f->ui->scrollArea->verticalScrollBar()->isVisible());
        // Saves a picture of the window when the variable names a folder. It serves for viewing
        // only and has no influence on the result of the test.
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB_DIR"))
            f->grab().save(qEnvironmentVariable("VORN_GRAB_DIR") + QStringLiteral("/TF_Nowy_Podbudzet.png"));
    }

private:
    static BudgetFixture& fx(EntrySetup& s) { return s.fx; }
};

// Supplies main() with an application object, which the widgets need. As the class is declared in
// a .cpp file, its moc output has to be included below.
QTEST_MAIN(TstBudgetEntry)
#include "tst_budget_entry.moc"
