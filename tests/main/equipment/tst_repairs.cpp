// The repairs log offscreen over two units: its order and guarantee columns, the status with exact
// costs, the delete confirmed and declined, the hidden save's checks, the row an edit shows as stored,
// Esc and the commands without a selection.
#include "main/core/context.h"
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "main/equipment/naprawy.h"
#include "platform/ui/inputrules.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/input.h"
#include "tests/support/main/unit_context.h"

#include "helpers.h"

#include <QHeaderView>
#include <QtTest>

using namespace vorn;
using equipment_test::exec;
using equipment_test::fetch;
using equipment::TF_sprzet_naprawa;
using test::unitA;
using test::unitB;

namespace {

void addRepair(const QString& nip, int item, const QString& rodzaj, const QString& data, const QString& koszt,
               int gw = 0, const QString& gwDo = QStringLiteral("2030-01-01"))
{
    test::insertRow(QStringLiteral("Sprzety_szcz"), {{"NIP_ID", nip},
                                                    {"id_sprzet", item},
                                                    {"Rodzaj", rodzaj},
                                                    {"Data_rej", data},
                                                    {"Koszt", koszt},
                                                    {"Czy_gwarancja", gw},
                                                    {"Data_gwarancji", gwDo},
                                                    {"Notatka", "nota"}});
}

// The list's column of an entry's field.
int cellOf(const QString& field)
{
    static const QMap<QString, int> cells{{QStringLiteral("Rodzaj"), 1}, {QStringLiteral("Data_rej"), 2},
                                          {QStringLiteral("Koszt"), 3},  {QStringLiteral("Czy_gwarancja"), 4},
                                          {QStringLiteral("Notatka"), 6}};
    return cells.value(field, -1);
}

// The user's change of a field in the open panel, typed as the list shows it.
void typeInto(TF_sprzet_naprawa& w, const QString& field, const QString& shown)
{
    if (field == QLatin1String("Rodzaj"))
        w.Rodzaj->setText(shown);
    else if (field == QLatin1String("Koszt"))
        w.koszt->setText(shown);
    else if (field == QLatin1String("Notatka"))
        w.Memo1->setPlainText(shown);
    else if (field == QLatin1String("Data_rej"))
        w.Data_zd->setDate(QDate::fromString(shown, Qt::ISODate));
    else
        QFAIL(qPrintable(QStringLiteral("no field for %1").arg(field)));
}

// A click as the user gives it, through the window the widget lies in.
void click(QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

QStringList column(const QTreeWidget* list, int c)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

} // namespace

class TstRepairs : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;
    std::unique_ptr<TF_sprzet_naprawa> w;

    void openLog(int item)
    {
        w = std::make_unique<TF_sprzet_naprawa>(fx->ctx);
        w->id_sprzet = QString::number(item);
        w->show();
        QVERIFY(QTest::qWaitFor([this] { return !w->Timer1->isActive(); }, 30000));
    }

    // The entry of unit A's item 1, with a guarantee, opened in the panel by Return on its row.
    void openEntry()
    {
        addRepair(unitA, 1, QStringLiteral("Przegląd"), QStringLiteral("2026-02-01"), QStringLiteral("10.00"), 1,
                  QStringLiteral("2026-12-31"));
        openLog(1);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        QTest::keyClick(w->Lista, Qt::Key_Return);
        QVERIFY(w->panelShown());
    }

private Q_SLOTS:
    // The fields follow the program's own rules of the user's acts.
    void initTestCase() { ui::installInputRules(); }

    void init()
    {
        test::ScratchDatabase::instance().clear({QStringLiteral("Sprzety_szcz")});
        fx = std::make_unique<test::UnitContext>(QStringLiteral("rep"));
    }
    void cleanup()
    {
        w.reset();
        fx.reset();
    }

    void costs_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("number");
        QTest::addColumn<qint64>("grosze");
        QTest::newRow("blank") << "  " << true << qint64(0);
        QTest::newRow("grouped") << "1 234,50" << true << qint64(123450);
        QTest::newRow("point") << "12.5" << true << qint64(1250);
        QTest::newRow("letters") << "dużo" << false << qint64(0);
        // Koszt holds twelve digits before the comma: a larger cost is refused, not sent.
        QTest::newRow("the largest cost") << "999 999 999 999,99" << true << qint64(99'999'999'999'999);
        QTest::newRow("beyond the column") << "1 000 000 000 000" << false << qint64(0);
    }
    void costs()
    {
        QFETCH(QString, typed);
        const std::optional<qint64> v = equipment::costValue(typed);
        QCOMPARE(v.has_value(), fetch<bool>("number"));
        if (v)
            QCOMPARE(*v, fetch<qint64>("grosze"));
    }

    // Ordered by day, then kind; the guarantee shown only where it holds; other items and units left out.
    void listAndStatus()
    {
        addRepair(unitA, 1, QStringLiteral("Wymiana opon"), QStringLiteral("2026-03-01"), QStringLiteral("1234.50"), 1,
                  QStringLiteral("2027-03-01"));
        addRepair(unitA, 1, QStringLiteral("Przegląd"), QStringLiteral("2026-03-01"), QStringLiteral("100.00"), 0);
        addRepair(unitA, 1, QStringLiteral("Akumulator"), QStringLiteral("2026-04-01"), QStringLiteral("1234567.89"), 0);
        addRepair(unitA, 2, QStringLiteral("Inny sprzęt"), QStringLiteral("2026-01-01"), QStringLiteral("5.00"));
        addRepair(unitB, 1, QStringLiteral("Obca jednostka"), QStringLiteral("2026-01-01"), QStringLiteral("5.00"));
        openLog(1);
        QCOMPARE(column(w->Lista, 1), (QStringList{"Przegląd", "Wymiana opon", "Akumulator"}));
        QCOMPARE(column(w->Lista, 3), (QStringList{"100,00", "1 234,50", "1 234 567,89"}));
        QCOMPARE(column(w->Lista, 4), (QStringList{"NIE", "TAK", "NIE"}));
        QCOMPARE(column(w->Lista, 5), (QStringList{"-", "2027-03-01", "-"}));
        // Exact: a single-precision sum would end in ",88".
        QCOMPARE(w->StatusBar1->text(), QStringLiteral("Wpisów: 3 / Koszt: 1 235 902,39"));
    }

    void empty()
    {
        openLog(7);
        QCOMPARE(w->StatusBar1->text(), QStringLiteral("Wpisów: 0 / Koszt: 0,00"));
        w->EksportClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"));
        // Nothing selected: the commands do nothing.
        w->EdytujClick();
        w->UsunClick();
        QVERIFY(!w->panelShown());
        QCOMPARE(fx->messages.messages().size(), 1);
    }

    void deleteConfirmedAndDeclined()
    {
        addRepair(unitA, 1, QStringLiteral("A"), QStringLiteral("2026-01-01"), QStringLiteral("1000.00"));
        addRepair(unitA, 1, QStringLiteral("B"), QStringLiteral("2026-01-02"), QStringLiteral("500.25"));
        openLog(1);
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        fx->messages.answerNext(0);
        w->UsunClick();
        QCOMPARE(w->Lista->topLevelItemCount(), 2);
        QCOMPARE(w->StatusBar1->text(), QStringLiteral("Wpisów: 2 / Koszt: 1 500,25"));
        fx->messages.answerNext(1);
        w->UsunClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Czy napewno czcesz na stałe usunąć wpis?"));
        QCOMPARE(test::countRows(QStringLiteral("Sprzety_szcz")), 1);
        QCOMPARE(w->StatusBar1->text(), QStringLiteral("Wpisów: 1 / Koszt: 500,25"));
    }

    // The hidden save: the kind is required, a cost that is no number is refused, a new entry reloads
    // the list with the status; an edit rewrites its row.
    void hiddenSave()
    {
        openLog(1);
        w->NowyClick();
        QVERIFY(w->panelShown());
        QVERIFY(!w->Lista->isEnabled());
        w->OKClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Pole: [Rodzaj...] nie może być puste"));
        w->Rodzaj->setText(QStringLiteral("Naprawa pompy"));
        w->koszt->setText(QStringLiteral("sto"));
        w->OKClick();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Wpisano błędną nienumeryczną warość w polu [Koszt]"));
        QCOMPARE(test::countRows(QStringLiteral("Sprzety_szcz")), 0);
        w->koszt->setText(QStringLiteral("1 200,5"));
        w->OKClick();
        QVERIFY(!w->panelShown());
        const QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Sprzety_szcz"));
        QCOMPARE(row.value(QStringLiteral("NIP_ID")).toString(), unitA);
        QCOMPARE(row.value(QStringLiteral("Koszt")).toDouble(), 1200.5);
        QCOMPARE(row.value(QStringLiteral("Rok")).toString(), QStringLiteral("2026"));
        QCOMPARE(w->StatusBar1->text(), QStringLiteral("Wpisów: 1 / Koszt: 1 200,50"));

        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        w->EdytujClick();
        QCOMPARE(w->koszt->text(), QStringLiteral("1 200,50"));
        w->koszt->setText(QString());
        w->OKClick();
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Koszt FROM Sprzety_szcz")).value("Koszt").toDouble(), 0.0);
        QCOMPARE(w->StatusBar1->text(), QStringLiteral("Wpisów: 1 / Koszt: 0,00"));
    }

    // A cost its column cannot hold is refused as too large, the entry neither added nor changed; the
    // largest it holds is stored to the grosz.
    void aCostTooLargeIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a trillion") << "1 000 000 000 000,00";
        QTest::newRow("past what grosze count") << "12 345 678 901 234 567 890";
    }
    void aCostTooLargeIsRefused()
    {
        const QString tooLarge =
            QStringLiteral("Wartość w polu [Koszt] jest zbyt duża (największa to 999\u00A0999\u00A0999\u00A0999,99)");
        addRepair(unitA, 1, QStringLiteral("Przegląd"), QStringLiteral("2026-03-01"), QStringLiteral("100.00"));
        openLog(1);
        const QVariantMap before = test::selectRow(QStringLiteral("SELECT * FROM Sprzety_szcz"));
        w->NowyClick();
        w->Rodzaj->setText(QStringLiteral("Naprawa pompy"));
        w->koszt->setText(fetch<QString>("typed"));
        w->OK->click();
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błędne dane..."));
        QCOMPARE(fx->messages.last().text, tooLarge);
        QVERIFY(w->panelShown());
        QCOMPARE(test::countRows(QStringLiteral("Sprzety_szcz")), 1);
        w->AnulujClick();

        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        w->EdytujClick();
        w->koszt->setText(fetch<QString>("typed"));
        w->OK->click();
        QCOMPARE(fx->messages.messages().size(), 2);
        QCOMPARE(fx->messages.last().text, tooLarge);
        QCOMPARE(test::selectRow(QStringLiteral("SELECT * FROM Sprzety_szcz")), before);
        w->koszt->setText(QStringLiteral("999 999 999 999,99"));
        w->OK->click();
        QCOMPARE(fx->messages.messages().size(), 2);
        QCOMPARE(test::selectRow(QStringLiteral("SELECT CAST(Koszt AS CHAR) AS k FROM Sprzety_szcz")).value("k").toString(),
                 QStringLiteral("999999999999.99"));
        // The list's own mask groups the last seven digits only.
        QCOMPARE(w->Lista->topLevelItem(0)->text(3), QStringLiteral("999999 999 999,99"));
    }

    void editShowsStored_data()
    {
        // Each change: its column, how the list shows it, how the row holds it.
        QTest::addColumn<QStringList>("other"); // another installation's, while the entry is open
        QTest::addColumn<QStringList>("mine");  // the user's, saved
        QTest::addColumn<QStringList>("third"); // the user's second edit of the row
        const QStringList kind{"Rodzaj", "Wymiana pompy", "Wymiana pompy"};
        const QStringList cost{"Koszt", "350,25", "350.25"};
        const QStringList note{"Notatka", "Po gwarancji", "Po gwarancji"};
        const QStringList day{"Data_rej", "2026-04-02", "2026-04-02"};
        const QStringList guarantee{"Czy_gwarancja", "TAK", "1"};
        QTest::newRow("note, then kind, then cost") << note << kind << cost;
        QTest::newRow("cost, then note, then kind") << cost << note << kind;
        QTest::newRow("registration day, then cost, then note") << day << cost << note;
        QTest::newRow("kind, then registration day, then cost") << kind << day << cost;
        QTest::newRow("guarantee, then kind, then note") << guarantee << kind << note;
    }
    // Another installation changes a column of the entry being edited; the user changes another and
    // saves. The list row shows the entry as stored, both changes, and a second edit of the row
    // starting from it keeps the other installation's value in the row and in the list.
    void editShowsStored()
    {
        const QStringList other = fetch<QStringList>("other");
        const QStringList mine = fetch<QStringList>("mine");
        const QStringList third = fetch<QStringList>("third");
        addRepair(unitA, 1, QStringLiteral("Przegląd"), QStringLiteral("2026-02-01"), QStringLiteral("10.00"));
        const QString statement = QStringLiteral("SELECT * FROM Sprzety_szcz");
        openLog(1);
        QTreeWidgetItem* row = w->Lista->topLevelItem(0);
        w->Lista->setCurrentItem(row);
        w->EdytujClick();
        exec(QStringLiteral("UPDATE Sprzety_szcz SET %1 = '%2'").arg(other.at(0), other.at(2)));
        typeInto(*w, mine.at(0), mine.at(1));
        w->OKClick();
        QVERIFY(fx->messages.isEmpty());
        QVERIFY(!w->panelShown());
        QVariantMap stored = test::selectRow(statement);
        QCOMPARE(stored.value(other.at(0)).toString(), other.at(2));
        QCOMPARE(stored.value(mine.at(0)).toString(), mine.at(2));
        QCOMPARE(w->Lista->topLevelItem(0), row);
        QCOMPARE(row->text(cellOf(other.at(0))), other.at(1));
        QCOMPARE(row->text(cellOf(mine.at(0))), mine.at(1));

        w->Lista->setCurrentItem(row);
        w->EdytujClick();
        typeInto(*w, third.at(0), third.at(1));
        w->OKClick();
        QVERIFY(fx->messages.isEmpty());
        stored = test::selectRow(statement);
        QCOMPARE(stored.value(other.at(0)).toString(), other.at(2));
        QCOMPARE(stored.value(mine.at(0)).toString(), mine.at(2));
        QCOMPARE(stored.value(third.at(0)).toString(), third.at(2));
        QCOMPARE(row->text(cellOf(other.at(0))), other.at(1));
        QCOMPARE(row->text(cellOf(mine.at(0))), mine.at(1));
        QCOMPARE(row->text(cellOf(third.at(0))), third.at(1));
    }

    void aStoredEmptyKindStopsNoSave_data()
    {
        QTest::addColumn<QStringList>("mine"); // the column the user changes, as typed, as stored
        QTest::newRow("cost") << QStringList{"Koszt", "350,25", "350.25"};
        QTest::newRow("note") << QStringList{"Notatka", "Po gwarancji", "Po gwarancji"};
        QTest::newRow("registration day") << QStringList{"Data_rej", "2026-04-02", "2026-04-02"};
    }
    // An entry another program stored without its kind: the user changes another field and saves (the
    // hidden save).
    // No box: the change is stored, the kind stays empty. (A kind the user empties is refused, as the
    // hidden save's test shows.)
    void aStoredEmptyKindStopsNoSave()
    {
        const QStringList mine = fetch<QStringList>("mine");
        addRepair(unitA, 1, QString(QLatin1Char(' ')), QStringLiteral("2026-02-01"), QStringLiteral("10.00"));
        const QVariantMap before = test::selectRow(QStringLiteral("SELECT * FROM Sprzety_szcz"));
        openLog(1);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        click(w->Edytuj);
        QVERIFY(w->panelShown());
        QCoreApplication::processEvents();
        typeInto(*w, mine.at(0), mine.at(1));
        // "OK" is not shown in this edition; its command is the hidden save the other tests run.
        w->OK->click();
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(QLatin1Char('|'))));
        QVERIFY(!w->panelShown());
        const QVariantMap row = test::selectRow(QStringLiteral("SELECT * FROM Sprzety_szcz"));
        QCOMPARE(row.value(mine.at(0)).toString(), mine.at(2));
        for (auto c = before.cbegin(); c != before.cend(); ++c)
            if (c.key() != mine.at(0))
                QVERIFY2(row.value(c.key()) == c.value(), qPrintable(c.key()));
    }

    void anEntryWithoutAGuaranteeKeepsItsDay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("afterAGuarantee");
        QTest::newRow("no day") << QStringLiteral("") << false;
        QTest::newRow("a day of its own") << "2030-01-01" << false;
        QTest::newRow("opened after an entry under guarantee") << QStringLiteral("") << true;
    }
    // An entry without a guarantee, opened and stored as it stands, keeps the guarantee day it held:
    // neither the day the log opened nor the last entry's guarantee.
    void anEntryWithoutAGuaranteeKeepsItsDay()
    {
        const QString stored = fetch<QString>("stored");
        addRepair(unitA, 1, QStringLiteral("Przegląd"), QStringLiteral("2026-02-01"), QStringLiteral("10.00"), 0, stored);
        addRepair(unitA, 1, QStringLiteral("Opony"), QStringLiteral("2026-03-01"), QStringLiteral("20.00"), 1,
                  QStringLiteral("2027-03-01"));
        const QString statement = QStringLiteral("SELECT * FROM Sprzety_szcz WHERE Rodzaj = 'Przegląd'");
        const QVariantMap before = test::selectRow(statement);
        openLog(1);
        QCOMPARE(w->Lista->topLevelItem(0)->text(1), QStringLiteral("Przegląd"));
        if (fetch<bool>("afterAGuarantee")) {
            w->Lista->setCurrentItem(w->Lista->topLevelItem(1));
            w->EdytujClick();
            w->AnulujClick();
        }
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        w->EdytujClick();
        QVERIFY(!w->ch1->isChecked());
        w->OKClick();
        QVERIFY(fx->messages.isEmpty());
        QCOMPARE(test::selectRow(statement), before);
        // Ticked, the box offers today, not the last entry's guarantee, and the entry takes it.
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        w->EdytujClick();
        w->ch1->click();
        QVERIFY(w->Data_gw->isVisibleTo(w.get()));
        QCOMPARE(w->Data_gw->date(), test::fixtureNow.date());
        w->OKClick();
        QCOMPARE(test::selectRow(statement).value(QStringLiteral("Data_gwarancji")).toString(), test::fixtureDay(0));
        QCOMPARE(test::selectRow(statement).value(QStringLiteral("Czy_gwarancja")).toInt(), 1);
        // A day picked is the day stored.
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        w->EdytujClick();
        w->Data_gw->setDate(QDate(2028, 5, 6));
        w->OKClick();
        QCOMPARE(test::selectRow(statement).value(QStringLiteral("Data_gwarancji")).toString(), QStringLiteral("2028-05-06"));
    }

    // An edited entry's row takes its place in the log's order, by day then kind, or in the column the
    // user sorted by; it stays the selected row.
    void anEditedRowTakesItsPlace_data()
    {
        QTest::addColumn<int>("sortedBy"); // the header clicked first, -1 none
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("a later day") << -1 << 0 << "Data_rej" << "2026-02-15" << QStringList{"Beta", "Alfa", "Gamma"};
        QTest::newRow("an earlier day") << -1 << 2 << "Data_rej" << "2025-12-01" << QStringList{"Gamma", "Alfa", "Beta"};
        QTest::newRow("a day it shares, then by kind")
            << -1 << 0 << "Data_rej" << "2026-03-01" << QStringList{"Beta", "Alfa", "Gamma"};
        QTest::newRow("a new kind within its day") << -1 << 1 << "Rodzaj" << "Zeta" << QStringList{"Alfa", "Zeta", "Gamma"};
        QTest::newRow("the user's sort by cost") << 3 << 0 << "Koszt" << "25,00" << QStringList{"Beta", "Alfa", "Gamma"};
    }
    void anEditedRowTakesItsPlace()
    {
        const int sortedBy = fetch<int>("sortedBy");
        const int row = fetch<int>("row");
        addRepair(unitA, 1, QStringLiteral("Alfa"), QStringLiteral("2026-01-01"), QStringLiteral("10.00"));
        addRepair(unitA, 1, QStringLiteral("Beta"), QStringLiteral("2026-02-01"), QStringLiteral("20.00"));
        addRepair(unitA, 1, QStringLiteral("Gamma"), QStringLiteral("2026-03-01"), QStringLiteral("30.00"));
        openLog(1);
        QCOMPARE(column(w->Lista, 1), QStringList({"Alfa", "Beta", "Gamma"}));
        if (sortedBy >= 0) {
            QHeaderView* header = w->Lista->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(sortedBy) + 5, header->height() / 2));
        }
        QTreeWidgetItem* edited = w->Lista->topLevelItem(row);
        w->Lista->setCurrentItem(edited);
        w->EdytujClick();
        typeInto(*w, fetch<QString>("field"), fetch<QString>("shown"));
        w->OKClick();
        QVERIFY(fx->messages.isEmpty());
        QCOMPARE(column(w->Lista, 1), fetch<QStringList>("order"));
        QCOMPARE(w->Lista->currentItem(), edited);
        QVERIFY(edited->isSelected());
        // The next edit opens the row where it stands now.
        w->EdytujClick();
        QCOMPARE(w->item, QString::number(w->Lista->indexOfTopLevelItem(edited)));
        QCOMPARE(w->Rodzaj->text(), edited->text(1));
    }

    // Back from the export wizard the log loads again, so an entry written meanwhile shows.
    void reloadsAfterExport()
    {
        addRepair(unitA, 1, QStringLiteral("A"), QStringLiteral("2026-01-01"), QStringLiteral("1.00"));
        openLog(1);
        addRepair(unitA, 1, QStringLiteral("B"), QStringLiteral("2026-01-02"), QStringLiteral("2.00"));
        fx->modals.expect(QStringLiteral("TF_Export"), [](QDialog* d) { d->reject(); });
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, w->Eksport->mapTo(w.get(), w->Eksport->rect().center()));
        QVERIFY(fx->modals.allUsed());
        QVERIFY(QTest::qWaitFor([this] { return w->Lista->topLevelItemCount() == 2; }, 30000));
        QCOMPARE(w->StatusBar1->text(), QStringLiteral("Wpisów: 2 / Koszt: 3,00"));
    }

    void unreadableDays_data()
    {
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QString>("guarantee");
        QTest::addColumn<QString>("message");
        QTest::newRow("registration day") << "wczoraj" << "2030-01-01" << "'wczoraj' nie jest poprawną datą";
        QTest::newRow("guarantee day") << "2026-01-01" << "do końca" << "'do końca' nie jest poprawną datą";
    }
    // An entry whose day cannot be read is not shown with another day: the error, and no panel.
    void unreadableDays()
    {
        addRepair(unitA, 1, QStringLiteral("A"), fetch<QString>("registered"), QStringLiteral("1.00"), 1, fetch<QString>("guarantee"));
        openLog(1);
        const QDate before = w->Data_zd->date();
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        QTest::keyClick(w->Lista, Qt::Key_Return);
        QCOMPARE(fx->messages.last().text, fetch<QString>("message"));
        QVERIFY(!w->panelShown());
        QVERIFY(w->Lista->isEnabled());
        QCOMPARE(w->Data_zd->date(), before);
    }

    void look()
    {
        addRepair(unitA, 1, QStringLiteral("Wymiana opon"), QStringLiteral("2026-03-01"), QStringLiteral("1234.50"), 1);
        openLog(1);
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        w->EdytujClick();
        QCoreApplication::processEvents();
        QVERIFY(w->minimumSizeHint().width() <= 1366 && w->minimumSizeHint().height() <= 740);
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("equipment_repairs")));
        w->AnulujClick();
        addRepair(unitA, 1, QStringLiteral("Przegląd"), QStringLiteral("2026-04-01"), QStringLiteral("100.00"), 0);
        w->laduj_naprawy();
        w->Lista->setCurrentItem(w->Lista->topLevelItem(1));
        QCoreApplication::processEvents();
        QVERIFY(test::saveGrab(w.get(), QStringLiteral("equipment_repairs_list")));
    }

    // Return in a field of the opened entry presses no button: the panel stays open with what was
    // typed, and the stored entry is as it was.
    void returnInAFieldSavesNothing_data()
    {
        QTest::addColumn<QString>("field");
        for (const char* field : {"Rodzaj", "koszt", "Data_zd", "Data_gw"})
            QTest::newRow(field) << QString::fromLatin1(field);
    }
    void returnInAFieldSavesNothing()
    {
        QFETCH(QString, field);
        openEntry();
        const QString statement = QStringLiteral("SELECT * FROM Sprzety_szcz");
        const QVariantMap before = test::selectRow(statement);
        auto* w_ = w->findChild<QWidget*>(field);
        QVERIFY(w_);
        test::clickInto(w_);
        QVERIFY(w_->hasFocus());
        if (auto* edit = qobject_cast<QLineEdit*>(w_))
            QTest::keyClicks(edit, QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w->panelShown());
        QCOMPARE(test::selectRow(statement), before);
        QCOMPARE(w->Lista->topLevelItem(0)->text(1), QStringLiteral("Przegląd"));
        QVERIFY(fx->messages.isEmpty());
        QVERIFY(fx->modals.shown().isEmpty());
    }

    // Tab and Shift+Tab take the focus out of the entry's note to the next and the previous field;
    // the note keeps its text.
    void tabLeavesTheNote_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("next");
        QTest::newRow("Tab") << false << "Anuluj";
        QTest::newRow("Shift+Tab") << true << "Data_gw";
    }
    void tabLeavesTheNote()
    {
        QFETCH(bool, backwards);
        QFETCH(QString, next);
        openEntry();
        test::clickInto(w->Memo1);
        QVERIFY(w->Memo1->hasFocus());
        QTest::keyClick(w->Memo1, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(!w->Memo1->hasFocus());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("nota"));
    }

    // Esc closes the entry panel first and the window only on the second press.
    void escTwice()
    {
        addRepair(unitA, 1, QStringLiteral("A"), QStringLiteral("2026-01-01"), QStringLiteral("1.00"), 1,
                  QStringLiteral("2026-12-31"));
        openLog(1);
        w->Lista->setCurrentItem(w->Lista->topLevelItem(0));
        QTest::keyClick(w->Lista, Qt::Key_Return);
        QVERIFY(w->panelShown());
        QVERIFY(w->ch1->isChecked());
        QCOMPARE(w->Data_gw->date(), QDate(2026, 12, 31));
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->panelShown());
        QVERIFY(w->isVisible());
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TstRepairs)
#include "tst_repairs.moc"
