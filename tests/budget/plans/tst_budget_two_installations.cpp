// Two installations on one database, in the budget module: every window that updates a stored row is
// opened as the clerk opens it; while it is open a second installation changes one column the window
// can change, and the clerk changes another and saves by the button. Both values stand, and every
// other column is as it was. Each column is changed alone in its own row, so a column dropped from an
// update fails here; a save with nothing changed writes nothing. The amounts an entry derives are
// computed from the row as it stands at the save, and figures whose sum does not fit are refused.
#include "budget/core/Unit1.h"
#include "budget/plans/Frm_Nowy_budzet.h"
#include "budget/plans/plan.h"
#include "budget/plans/register_plans.h"
#include "budget/plans/wpis.h"
#include "entry_support.h"
#include "platform/ui/messages.h"
#include "tests/support/datepicker.h"

#include <functional>
#include <QDateEdit>
#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Nowy_budzet;
using budget::TF_Nowy_Podbudzet;

namespace {

void click(QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

// A column the window can change, of the row `id`: the text the row holds after the change (as the
// server gives it), how the clerk makes it, and the columns that go with it when either installation
// makes it (a group change brings its subgroup and plan line).
struct Column
{
    QString name;
    int id = 1;
    QString value;
    std::function<void(QWidget*)> change;
    QMap<QString, QString> also;
};

using Edit = std::function<void(QWidget*)>;

struct Window
{
    QString name;
    QString table;
    QString key; // the rows the window edits
    QStringList derived;
    std::function<void()> seed;
    // Opens the window as the clerk does, calls edit with it open, and saves by the window's button.
    std::function<void(EntrySetup&, const Edit&)> run;
    QList<Column> columns;
};

QString cell(int id, const QString& column)
{
    return QString::number(id) + QLatin1Char(':') + column;
}

QMap<QString, QString> readRows(const Window& w)
{
    QMap<QString, QString> rows;
    QSqlQuery q(adminDb());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision); // amounts as the server writes them: "100.00"
    if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(w.table, w.key)))
        return {};
    while (q.next()) {
        const QSqlRecord r = q.record();
        const int id = q.value(QStringLiteral("id")).toInt();
        for (int i = 0; i < r.count(); ++i)
            rows.insert(cell(id, r.fieldName(i)), q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
    }
    return rows;
}

// The other installation's write, straight to the server.
void write(const Window& w, int id, const QString& column, const QString& value)
{
    QSqlQuery q(adminDb());
    q.prepare(QStringLiteral("UPDATE %1 SET %2 = :v WHERE id = :id").arg(w.table, column));
    q.bindValue(QStringLiteral(":v"), value);
    q.bindValue(QStringLiteral(":id"), id);
    QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(column + QLatin1Char(' ') + q.lastError().text()));
}

TF_Nowy_Podbudzet* entryWindow(QWidget* w)
{
    return qobject_cast<TF_Nowy_Podbudzet*>(w);
}

// Picks an item of a combo box by its code, as the clerk picks it, and runs its choice.
void choose(QComboBox* combo, int code)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(QString::number(code) + QStringLiteral(" - "))) {
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no item %1").arg(code)));
}

const QString storedDocument = QStringLiteral("/magazyn/inny/faktura.pdf");

// Entry 1 of line 4210 with every field filled; 500,00 of the line are left to it. Group 6 has a line
// of the year too, so the group may change.
void seedEntry()
{
    sql::execute(adminDb(),
                 QStringLiteral("UPDATE Budzet_szcz SET Data_rej = '2018-01-02', Data_sprzedazy = '07.03.2018', "
                                "Data_platnosci = '21.03.2018', Data_wystawienia = '06.03.2018', Jednostka = "
                                "'OSP Zielona', Czlonek = 'Nowak Piotr', Przeznaczenie = 'Paliwo', Sprzedawca = "
                                "'Orlen', Faktura = 'FV/A', Netto = 100, Vat = '23', Ilosc = 1, JM = 'szt.', "
                                "Dotacja = 5, Wart_VAT = 23, Brutto = 123, Skan = :s WHERE id = 1"),
                 {{QStringLiteral(":s"), storedDocument}});
    planLine(5, headId, 2018, 6, 6060, QStringLiteral("5000.00"));
}

// The entries window of line 4210 as the budget list hands it over, entry 1 chosen and "Edytuj"
// pressed; in the entry window the edit, then the save button.
void runEntry(EntrySetup& s, const Edit& edit, const QString& button)
{
    editEntryOne(
        s,
        [&](TF_Nowy_Podbudzet* f) {
            edit(f);
            click(f->findChild<QPushButton*>(button));
        },
        click);
}

Window entryWindowCase(const QString& button)
{
    Window w;
    w.name = QStringLiteral("entry, ") + button;
    w.table = QStringLiteral("Budzet_szcz");
    w.key = QStringLiteral("id = 1");
    w.derived = {QStringLiteral("id_b"), QStringLiteral("Wart_VAT"), QStringLiteral("Brutto")};
    w.seed = seedEntry;
    w.run = [button](EntrySetup& s, const Edit& edit) { runEntry(s, edit, button); };
    const auto text = [](QLineEdit* (*field)(TF_Nowy_Podbudzet*), const QString& typed) {
        return [field, typed](QWidget* d) { field(entryWindow(d))->setText(typed); };
    };
    const auto combo = [](QComboBox* (*field)(TF_Nowy_Podbudzet*), const QString& typed) {
        return [field, typed](QWidget* d) { field(entryWindow(d))->setCurrentText(typed); };
    };
    const auto date = [](QDateEdit* (*field)(TF_Nowy_Podbudzet*), QDate day) {
        // Chosen in the calendar as the clerk chooses it: a day set by code is no pick.
        return [field, day](QWidget* d) { test::pickDay(field(entryWindow(d)), day); };
    };
    w.columns = {
        {QStringLiteral("Grupa"), 1, QStringLiteral("6"),
         [](QWidget* d) {
             choose(entryWindow(d)->ui->cmb_grupa, 6);
             choose(entryWindow(d)->ui->cmb_PGrupa, 6060);
         },
         {{QStringLiteral("PGrupa"), QStringLiteral("6060")}, {QStringLiteral("id_b"), QStringLiteral("5")}}},
        {QStringLiteral("Faktura"), 1, QStringLiteral("FV/B"), text([](TF_Nowy_Podbudzet* f) { return f->ui->Faktura_Nr; }, QStringLiteral("FV/B"))},
        {QStringLiteral("Sprzedawca"), 1, QStringLiteral("Sklep Nowy"),
         combo([](TF_Nowy_Podbudzet* f) { return f->ui->cmb_sprzedawca; }, QStringLiteral("Sklep Nowy"))},
        {QStringLiteral("Data_platnosci"), 1, QStringLiteral("28.04.2018"),
         date([](TF_Nowy_Podbudzet* f) { return f->ui->Data_plat; }, QDate(2018, 4, 28))},
        {QStringLiteral("Data_sprzedazy"), 1, QStringLiteral("05.04.2018"),
         date([](TF_Nowy_Podbudzet* f) { return f->ui->Data_sp; }, QDate(2018, 4, 5))},
        {QStringLiteral("Data_wystawienia"), 1, QStringLiteral("03.04.2018"),
         date([](TF_Nowy_Podbudzet* f) { return f->ui->Data_wystawienia; }, QDate(2018, 4, 3))},
        {QStringLiteral("Jednostka"), 1, QStringLiteral("OSP Borowa"),
         combo([](TF_Nowy_Podbudzet* f) { return f->ui->cmb_jednostki; }, QStringLiteral("OSP Borowa"))},
        {QStringLiteral("Czlonek"), 1, QStringLiteral("Kowalski Jan"),
         combo([](TF_Nowy_Podbudzet* f) { return f->ui->cmb_prac; }, QStringLiteral("Kowalski Jan"))},
        {QStringLiteral("PGrupa"), 1, QStringLiteral("4300"),
         [](QWidget* d) { choose(entryWindow(d)->ui->cmb_PGrupa, 4300); },
         {{QStringLiteral("id_b"), QStringLiteral("3")}}},
        {QStringLiteral("Przeznaczenie"), 1, QStringLiteral("Opony"),
         combo([](TF_Nowy_Podbudzet* f) { return f->ui->cmb_sprzet; }, QStringLiteral("Opony"))},
        {QStringLiteral("Netto"), 1, QStringLiteral("200.00"), text([](TF_Nowy_Podbudzet* f) { return f->ui->Netto; }, QStringLiteral("200,00"))},
        {QStringLiteral("Vat"), 1, QStringLiteral("8"), text([](TF_Nowy_Podbudzet* f) { return f->ui->VAT; }, QStringLiteral("8"))},
        {QStringLiteral("Ilosc"), 1, QStringLiteral("2"), [](QWidget* d) { entryWindow(d)->ui->Ilosc->setValue(2); }},
        {QStringLiteral("JM"), 1, QStringLiteral("kpl."), text([](TF_Nowy_Podbudzet* f) { return f->ui->JM; }, QStringLiteral("kpl."))},
        {QStringLiteral("Dotacja"), 1, QStringLiteral("7.50"), text([](TF_Nowy_Podbudzet* f) { return f->ui->Dotacja; }, QStringLiteral("7,50"))},
        // "Usuń plik", answered yes: the document goes at once, then the save.
        {QStringLiteral("Skan"), 1, QStringLiteral(""), [](QWidget* d) { click(entryWindow(d)->ui->Button1); }},
    };
    return w;
}

// The plan's cell of a subgroup, in the wizard.
QTableWidgetItem* planCell(TF_Nowy_budzet& w, int pgrupa)
{
    for (int k = 1; k <= 3; ++k)
        for (int r = 0; r < w.lista(k)->rowCount(); ++r)
            if (budget::rozdzielKlucz(w.lista(k)->item(r, 0)->text()).kod == pgrupa)
                return w.lista(k)->item(r, 1);
    return nullptr;
}

// "Edytuj budżet" of the main window's ribbon: the year's amounts, then "Dalej" and "Zapisz".
Window planWindowCase()
{
    Window w;
    w.name = QStringLiteral("plan");
    w.table = QStringLiteral("Budzet_Firmy");
    w.key = QStringLiteral("Head_ID = 7 AND Rok_budzet = 2018");
    w.seed = [] {};
    w.run = [](EntrySetup& s, const Edit& edit) {
        budget::TForm1* main = s.fx.start();
        QCOMPARE(main->context().rok(), QStringLiteral("2018"));
        bool opened = false;
        s.fx.modals.expect(QStringLiteral("TF_Nowy_budzet"), [&](QDialog* d) {
            opened = true;
            auto* plan = static_cast<TF_Nowy_budzet*>(d);
            QVERIFY(QTest::qWaitFor([&] { return plan->stronaIndex() == 1; }, 5000));
            edit(d);
            click(plan->Dalej);
            click(plan->Zapisz);
        });
        main->action(QStringLiteral("Edytuj"))->trigger();
        QVERIFY(opened);
        QVERIFY2(s.fx.modals.problems().isEmpty(), qPrintable(s.fx.modals.problems().join(u'\n')));
    };
    const auto amount = [](int pgrupa, const QString& typed) {
        return [pgrupa, typed](QWidget* d) {
            QTableWidgetItem* c = planCell(*static_cast<TF_Nowy_budzet*>(d), pgrupa);
            QVERIFY(c);
            c->setText(typed);
        };
    };
    w.columns = {{QStringLiteral("Kwota"), 2, QStringLiteral("650.00"), amount(4210, QStringLiteral("650"))},
                 {QStringLiteral("Kwota"), 3, QStringLiteral("450.50"), amount(4300, QStringLiteral("450,50"))}};
    return w;
}

QList<Window> allWindows()
{
    return {entryWindowCase(QStringLiteral("Zapisz")), entryWindowCase(QStringLiteral("Nowa")), planWindowCase()};
}

// The only message a save may bring here: the question of "Usuń plik".
void noMessagesBut(const vorn::test::MessageRecorder& messages, const QString& allowed = QString())
{
    for (const ui::Message& m : messages.messages())
        QVERIFY2(!allowed.isEmpty() && m.title == allowed, qPrintable(m.title + QStringLiteral(": ") + m.text));
}

// The entry window as a clerk opens it for entry 1, for the tests of its amounts.
void editEntry(EntrySetup& s, const std::function<void(TF_Nowy_Podbudzet*)>& edit, const QString& button)
{
    runEntry(s, [&](QWidget* d) { edit(entryWindow(d)); }, button);
}

} // namespace

Q_DECLARE_METATYPE(Window)

class TstBudgetTwoInstallations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        usePolishLocale();
        budget::register_plans();
    }

    void aSaveWritesOnlyWhatItsClerkChanged_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<int>("mine");   // the column the clerk changes, -1 for none
        QTest::addColumn<int>("theirs"); // the column the other installation changes, -1 for none
        for (const Window& w : allWindows()) {
            const int n = int(w.columns.size());
            for (int i = 0; i < n; ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2 %3").arg(w.name, w.columns.at(i).name).arg(w.columns.at(i).id)))
                    << w << i << (n > 1 ? (i + 1) % n : -1);
            QTest::newRow(qPrintable(w.name + QStringLiteral(": nothing changed"))) << w << -1 << 0;
        }
    }
    void aSaveWritesOnlyWhatItsClerkChanged()
    {
        QFETCH(Window, window);
        QFETCH(int, mine);
        QFETCH(int, theirs);
        EntrySetup s;
        window.seed();
        QMap<QString, QString> expected = readRows(window);
        QVERIFY2(!expected.isEmpty(), "the seed holds the window's rows");
        const auto expect = [&](const Column& c) {
            expected[cell(c.id, c.name)] = c.value;
            for (auto it = c.also.cbegin(); it != c.also.cend(); ++it)
                expected[cell(c.id, it.key())] = it.value();
        };
        bool edited = false;
        window.run(s, [&](QWidget* open) {
            edited = true;
            if (theirs >= 0) {
                const Column& c = window.columns.at(theirs);
                write(window, c.id, c.name, c.value);
                for (auto it = c.also.cbegin(); it != c.also.cend(); ++it)
                    write(window, c.id, it.key(), it.value());
                expect(c);
            }
            if (mine >= 0) {
                const Column& c = window.columns.at(mine);
                c.change(open);
                expect(c);
            }
        });
        QVERIFY2(edited, "the window opened");
        noMessagesBut(s.fx.messages, QStringLiteral("Usunięcie..."));
        const QMap<QString, QString> after = readRows(window);
        QCOMPARE(after.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // The columns a change derives are checked below; with nothing changed, nothing moves.
            const QString column = it.key().section(QLatin1Char(':'), 1);
            if (mine >= 0 && window.derived.contains(column) && !window.columns.at(mine).also.contains(column))
                continue;
            QVERIFY2(after.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: '%2', expected '%3'").arg(it.key(), after.value(it.key()), it.value())));
        }
    }

    // The VAT value and the gross amount an edit stores come from the row as it stands at the save
    // with this clerk's change applied; an edit that changes no figure leaves them as the row holds
    // them. The plan check compares that gross amount: 500,00 of the line are left to entry 1.
    void theAmountsComeFromTheRowAsItStands_data()
    {
        QTest::addColumn<QString>("theirs"); // "column=value,..." written by the other installation
        QTest::addColumn<QString>("field");  // the clerk's field and text
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("wartVat");
        QTest::addColumn<QString>("brutto");
        QTest::newRow("their rate, my net amount")
            << "Vat=8" << "Netto" << "200" << "Zapisz" << "16.00" << "216.00";
        QTest::newRow("their net amount, my quantity")
            << "Netto=200" << "Ilosc" << "2" << "Zapisz" << "92.00" << "492.00";
        QTest::newRow("their quantity, my rate")
            << "Ilosc=2" << "VAT" << "8" << "Nowa" << "16.00" << "216.00";
        QTest::newRow("their figures, my invoice number")
            << "Netto=200,Wart_VAT=46,Brutto=246" << "Faktura_Nr" << "FV/B" << "Zapisz" << "46.00" << "246.00";
        QTest::newRow("their quantity, my rate reaching the line")
            << "Ilosc=4" << "VAT" << "25" << "Zapisz" << "100.00" << "500.00";
        QTest::newRow("their quantity and rate, my net amount over the line")
            << "Ilosc=4,Vat=25" << "Netto" << "100,01" << "Nowa" << "" << "";
    }
    void theAmountsComeFromTheRowAsItStands()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, wartVat);
        QFETCH(QString, brutto);
        EntrySetup s;
        seedEntry();
        const Window table = entryWindowCase(button);
        QString before;
        editEntry(
            s,
            [&](TF_Nowy_Podbudzet* f) {
                for (const QString& pair : theirs.split(u','))
                    write(table, 1, pair.section(u'=', 0, 0), pair.section(u'=', 1));
                before = readRows(table).values().join(u'|');
                if (field == QLatin1String("Ilosc"))
                    f->ui->Ilosc->setValue(typed.toInt());
                else
                    f->findChild<QLineEdit*>(field)->setText(typed);
            },
            button);
        if (brutto.isEmpty()) {
            QCOMPARE(s.fx.messages.messages().size(), 1);
            QCOMPARE(s.fx.messages.last().title, QStringLiteral("Budzet przekroczony..."));
            QVERIFY2(s.fx.messages.last().text.contains(QStringLiteral("wartość brutto wynosi: [500,05 zł]")),
                     qPrintable(s.fx.messages.last().text));
            QCOMPARE(readRows(table).values().join(u'|'), before);
            return;
        }
        noMessagesBut(s.fx.messages);
        const QMap<QString, QString> row = readRows(table);
        QCOMPARE(row.value(cell(1, QStringLiteral("Wart_VAT"))), wartVat);
        QCOMPARE(row.value(cell(1, QStringLiteral("Brutto"))), brutto);
    }

    // Figures whose VAT value or gross amount does not fit (a 64-bit product, or more than the
    // columns hold) are refused at the save with the window's message, the fields marked, nothing
    // stored; the largest amount that fits is stored to the grosz.
    void figuresThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<int>("ilosc");
        QTest::addColumn<QString>("dotacja");
        QTest::addColumn<QString>("theirs"); // the other installation's quantity meanwhile (edit)
        QTest::addColumn<QString>("stored"); // the gross stored; empty: refused
        QTest::newRow("new, a rate past 64 bits") << false << "10000000" << "999999999" << 1000 << "" << "" << "";
        QTest::newRow("new, an amount past 64 bits") << false << "999999999999999" << "23" << 1000 << "" << "" << "";
        QTest::newRow("new, a gross past the column") << false << "999999999999,99" << "1" << 1 << "" << "" << "";
        QTest::newRow("new, a subsidy past the column") << false << "10" << "0" << 1 << "1000000000000" << "" << "";
        // More digits than grosze can count are a number too large all the same, not "no number".
        QTest::newRow("new, a net amount of sixteen digits") << false << "1234567890123456"
                                                             << "23" << 1 << ""
                                                             << ""
                                                             << "";
        QTest::newRow("new, a subsidy of sixteen digits") << false << "10"
                                                          << "0" << 1 << "1234567890123456"
                                                          << ""
                                                          << "";
        QTest::newRow("edit, a net amount of forty digits")
            << true << QString(40, QLatin1Char('9')) << "23" << 1 << ""
            << ""
            << "";
        QTest::newRow("new, the largest gross") << false << "999999999999,99" << "0" << 1 << "" << ""
                                                << "999999999999.99";
        QTest::newRow("edit, a rate past 64 bits") << true << "10000000" << "999999999" << 1000 << "" << "" << "";
        QTest::newRow("edit, fits alone, not with their quantity")
            << true << "1000" << "999999999" << 1 << "" << "1000" << "";
    }
    void figuresThatDoNotFitAreRefused()
    {
        QFETCH(bool, edit);
        QFETCH(QString, netto);
        QFETCH(QString, vat);
        QFETCH(int, ilosc);
        QFETCH(QString, dotacja);
        QFETCH(QString, theirs);
        QFETCH(QString, stored);
        ContextFlags flags;
        flags.przekroczenie = true;
        EntrySetup s(QStringLiteral("2018"), flags);
        seedEntry();
        const Window table = entryWindowCase(QStringLiteral("Zapisz"));
        const int entries = countEntries();
        QString rowBefore;
        QString wartShown, bruttoShown;
        QColor nettoBase, dotacjaBase;
        bool open = false;
        const auto type = [&](TF_Nowy_Podbudzet* f) {
            f->ui->Faktura_Nr->setText(QStringLiteral("FV/Z"));
            f->ui->VAT->setText(vat);
            f->ui->Ilosc->setValue(ilosc);
            f->ui->Netto->setText(netto);
            f->ui->Dotacja->setText(dotacja);
            if (!theirs.isEmpty())
                write(table, 1, QStringLiteral("Ilosc"), theirs);
            rowBefore = readRows(table).values().join(u'|');
            wartShown = f->ui->wart_VAT->text();
            bruttoShown = f->ui->brutto->text();
        };
        if (edit) {
            editEntry(
                s,
                [&](TF_Nowy_Podbudzet* f) {
                    type(f);
                    click(f->ui->Zapisz);
                    open = f->isVisible();
                    nettoBase = f->ui->Netto->palette().color(QPalette::Base);
                    dotacjaBase = f->ui->Dotacja->palette().color(QPalette::Base);
                    if (open && theirs.isEmpty()) {
                        f->resize(f->minimumSize().expandedTo(QSize(670, 630)));
                        f->grab().save(QDir::tempPath() + QStringLiteral("/budget_entry_too_large.png"));
                    }
                },
                QStringLiteral("Anuluj"));
        } else {
            auto f = newEntry(s.ctx);
            QVERIFY(chooseSubgroup(*f, 4210));
            type(f.get());
            click(f->ui->Zapisz);
            open = f->isVisible();
            nettoBase = f->ui->Netto->palette().color(QPalette::Base);
            dotacjaBase = f->ui->Dotacja->palette().color(QPalette::Base);
        }
        if (!stored.isEmpty()) {
            noMessagesBut(s.fx.messages);
            QCOMPARE(entryValue(QStringLiteral("FV/Z"), QStringLiteral("Brutto")), stored);
            return;
        }
        QVERIFY(open);
        QCOMPARE(s.fx.messages.messages().size(), 1);
        const ui::Message m = s.fx.messages.last();
        QCOMPARE(m.title, QStringLiteral("Za duża kwota..."));
        QCOMPARE(m.icon, QMessageBox::Warning);
        QCOMPARE(m.text, QStringLiteral("Za duża kwota: netto, wartość VAT, brutto i dotacja pozycji mogą wynosić "
                                        "najwyżej 999\u00A0999\u00A0999\u00A0999,99 zł.\nPopraw kwotę netto, stawkę VAT, ilość lub "
                                        "dotację."));
        if (theirs.isEmpty()) {
            // The window shows no wrapped-around sum while typing, and marks what to mend.
            QCOMPARE(bruttoShown, dotacja.isEmpty() ? QString() : bruttoShown);
            QCOMPARE(wartShown, dotacja.isEmpty() ? QString() : wartShown);
            QCOMPARE(dotacja.isEmpty() ? nettoBase : dotacjaBase, QColor(0xFF, 0x80, 0x80));
        }
        QCOMPARE(countEntries(), entries);
        QCOMPARE(countEntries(QStringLiteral("Faktura = 'FV/Z'")), 0);
        QCOMPARE(readRows(table).values().join(u'|'), rowBefore);
    }
};

QTEST_MAIN(TstBudgetTwoInstallations)
#include "tst_budget_two_installations.moc"
