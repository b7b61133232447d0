// The entry window over rows another program stored: a stored value its clerk leaves as it was never
// blocks the save of another field, while what the clerk changes is still checked; and the entry's
// card prints only the dates the row holds.
#include "budget/plans/wpis.h"
#include "entry_support.h"
#include "platform/text/cp1250.h"
#include "tests/support/fit.h"

#include <QFile>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Nowy_Podbudzet;

namespace {

void storeInEntryOne(const QString& assignments)
{
    if (!assignments.isEmpty())
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET ") + assignments +
                                    QStringLiteral(" WHERE id = 1"));
}

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Replaces a field's text as the clerk does: a click into it, all of it chosen, the new text typed.
void retype(QLineEdit* field, const QString& text)
{
    click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

} // namespace

class TstBudgetEntryStored : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { usePolishLocale(); }

    // Another program's row: the clerk changes one field and saves. A stored value left as it was
    // passes with the row; what the clerk changes is checked as ever, and a refusal writes nothing.
    void aStoredValueLeftAsItWasNeverBlocksASave_data()
    {
        QTest::addColumn<QString>("stored");    // what another program stored in entry 1
        QTest::addColumn<bool>("dropSubgroup"); // subgroup 4210 gone from the dictionary meanwhile
        QTest::addColumn<QString>("field");     // the field the clerk retypes
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // the message's title; empty: saved
        const QString amounts =
            QStringLiteral("Netto = 999999999999.99, Vat = '900', Wart_VAT = 0, Brutto = 0");
        QTest::newRow("an empty invoice number") << "Faktura = ''" << false << "JM"
                                                 << "kg"
                                                 << "";
        QTest::newRow("an empty rate") << "Vat = ''" << false << "JM"
                                       << "kg"
                                       << "";
        QTest::newRow("a subgroup gone from the dictionary") << "" << true << "JM"
                                                             << "kg"
                                                             << "";
        QTest::newRow("figures that no longer fit") << amounts << false << "JM"
                                                    << "kg"
                                                    << "";
        QTest::newRow("a subsidy typed beside figures that no longer fit") << amounts << false << "Dotacja"
                                                                           << "12,5"
                                                                           << "";
        QTest::newRow("the clerk empties the invoice number") << "" << false << "Faktura_Nr"
                                                              << ""
                                                              << "Wypełnij pola...";
        QTest::newRow("the clerk empties a stored rate") << "Vat = '23'" << false << "VAT"
                                                         << ""
                                                         << "Wypełnij pola...";
        QTest::newRow("the clerk types a rate the figures do not fit")
            << "Netto = 999999999999.99, Vat = '0'" << false << "VAT"
            << "900"
            << "Za duża kwota...";
    }
    void aStoredValueLeftAsItWasNeverBlocksASave()
    {
        QFETCH(QString, stored);
        QFETCH(bool, dropSubgroup);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        ContextFlags flags;
        flags.przekroczenie = true;
        EntrySetup s(QStringLiteral("2018"), flags);
        storeInEntryOne(QStringLiteral("Faktura = 'FV/33/R', Vat = '23', Netto = 100, JM = 'szt.'"));
        storeInEntryOne(stored);
        QString dictionary;
        if (dropSubgroup) {
            dictionary =
                sql::scalar(adminDb(), QStringLiteral("SELECT Opis FROM Budzet_PGrupy WHERE Kod = 4210"))
                    .toString();
            sql::execute(adminDb(), QStringLiteral("DELETE FROM Budzet_PGrupy WHERE Kod = 4210"));
        }
        const auto restore = qScopeGuard([&] {
            if (dropSubgroup)
                sql::execute(
                    adminDb(),
                    QStringLiteral("INSERT INTO Budzet_PGrupy (Kod, Opis, id_grupy) VALUES (4210, :o, 4)"),
                    {{QStringLiteral(":o"), dictionary}});
        });
        QMap<QString, QString> expected = entryColumns();
        bool open = false;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            if (dropSubgroup)
                QCOMPARE(f->ui->cmb_PGrupa->currentIndex(), -1);
            retype(f->findChild<QLineEdit*>(field), typed);
            click(f->ui->Zapisz);
            open = f->isVisible();
            if (open)
                test::saveGrab(f, QStringLiteral("wpis_") +
                                      QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        });
        if (!refusal.isEmpty()) {
            QVERIFY(open);
            QCOMPARE(s.fx.messages.messages().size(), 1);
            QCOMPARE(s.fx.messages.last().title, refusal);
            QCOMPARE(entryColumns(), expected);
            return;
        }
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QVERIFY(!open);
        if (field == QLatin1String("JM")) {
            expected[QStringLiteral("JM")] = typed;
        } else {
            // A subsidy changes no figure of the entry.
            expected[QStringLiteral("Dotacja")] = QStringLiteral("12.50");
        }
        QCOMPARE(entryColumns(), expected);
    }

    // A stored quantity outside the field's 1 to 1000 is shown as stored, and a net amount changed
    // beside it is figured from it, as the save figures it: the window shows what the row then holds.
    // A quantity its clerk steps is one of the field's own.
    void aStoredQuantityOutsideTheFieldIsShownAndFiguredAsStored_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("act"); // "Netto": 10 typed as the net amount; a key: the quantity stepped
        QTest::addColumn<int>("ilosc");   // shown and stored after
        QTest::addColumn<QString>("brutto");
        QTest::newRow("above, the net amount changed") << 1500 << "Netto" << 1500 << "18450.00";
        QTest::newRow("zero, the net amount changed") << 0 << "Netto" << 0 << "0.00";
        QTest::newRow("the largest, the net amount changed") << 1000 << "Netto" << 1000 << "12300.00";
        QTest::newRow("above, stepped down") << 1500 << "Down" << 1000 << "123000.00";
        QTest::newRow("zero, stepped up") << 0 << "Up" << 1 << "123.00";
    }
    void aStoredQuantityOutsideTheFieldIsShownAndFiguredAsStored()
    {
        QFETCH(int, stored);
        QFETCH(QString, act);
        QFETCH(int, ilosc);
        QFETCH(QString, brutto);
        ContextFlags flags;
        flags.przekroczenie = true;
        EntrySetup s(QStringLiteral("2018"), flags);
        storeInEntryOne(QStringLiteral("Faktura = 'FV/33/R', Vat = '23', Netto = 100, Ilosc = %1").arg(stored));
        QMap<QString, QString> expected = entryColumns();
        int shownBefore = -1, shownAfter = -1;
        QString bruttoShown;
        bool closed = false;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            shownBefore = f->ui->Ilosc->value();
            if (act == QLatin1String("Netto")) {
                retype(f->ui->Netto, QStringLiteral("10"));
            } else {
                click(f->ui->Ilosc);
                QTest::keyClick(f->ui->Ilosc, act == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Down);
            }
            shownAfter = f->ui->Ilosc->value();
            bruttoShown = f->ui->brutto->text().remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
            click(f->ui->Zapisz);
            closed = !f->isVisible();
        });
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QVERIFY(closed);
        QCOMPARE(shownBefore, stored);
        QCOMPARE(shownAfter, ilosc);
        QCOMPARE(bruttoShown, brutto);
        if (act == QLatin1String("Netto"))
            expected[QStringLiteral("Netto")] = QStringLiteral("10.00");
        expected[QStringLiteral("Ilosc")] = QString::number(ilosc);
        expected[QStringLiteral("Brutto")] = brutto;
        const QMap<QString, QString> now = entryColumns();
        expected[QStringLiteral("Wart_VAT")] = now.value(QStringLiteral("Wart_VAT"));
        QCOMPARE(now, expected);
    }

    // An entry whose plan line is gone, changed and saved: the refusal names the subgroup the row
    // holds, also when that subgroup is gone from the dictionary, and nothing is written.
    void aMissingPlanLineNamesTheRowsSubgroup_data()
    {
        QTest::addColumn<bool>("dropSubgroup");
        QTest::newRow("the subgroup in the dictionary") << false;
        QTest::newRow("the subgroup gone from the dictionary") << true;
    }
    void aMissingPlanLineNamesTheRowsSubgroup()
    {
        QFETCH(bool, dropSubgroup);
        EntrySetup s;
        storeInEntryOne(QStringLiteral("Faktura = 'FV/33/R', Vat = '23', Netto = 100"));
        sql::execute(adminDb(), QStringLiteral("DELETE FROM Budzet_Firmy WHERE id = 2"));
        const QString dictionary =
            sql::scalar(adminDb(), QStringLiteral("SELECT Opis FROM Budzet_PGrupy WHERE Kod = 4210")).toString();
        if (dropSubgroup)
            sql::execute(adminDb(), QStringLiteral("DELETE FROM Budzet_PGrupy WHERE Kod = 4210"));
        const auto restore = qScopeGuard([&] {
            if (dropSubgroup)
                sql::execute(adminDb(),
                             QStringLiteral("INSERT INTO Budzet_PGrupy (Kod, Opis, id_grupy) VALUES (4210, :o, 4)"),
                             {{QStringLiteral(":o"), dictionary}});
        });
        const QMap<QString, QString> before = entryColumns();
        bool open = false;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            retype(f->ui->Netto, QStringLiteral("90"));
            click(f->ui->Zapisz);
            open = f->isVisible();
        });
        QVERIFY(open);
        QCOMPARE(s.fx.messages.messages().size(), 1);
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Brak pozycji w planie..."));
        QCOMPARE(s.fx.messages.last().text,
                 QStringLiteral("Podgrupa 4210 nie ma pozycji w planie budżetu na rok 2018.\nWybierz inną podgrupę "
                                "albo dodaj ją do planu budżetu."));
        QCOMPARE(entryColumns(), before);
    }

    // The card shows a date only where the row holds one; a day the picker only offers for a stored
    // text that is no date (or none) is printed as nothing.
    void theCardPrintsOnlyTheDatesTheRowHolds_data()
    {
        QTest::addColumn<QString>("sale");    // Data_sprzedazy as stored
        QTest::addColumn<QString>("payment"); // Data_platnosci as stored
        QTest::addColumn<QString>("invoiceShown");
        QTest::addColumn<QString>("paymentShown");
        QTest::newRow("no day and no date") << "2026-02-30"
                                            << "abc"
                                            << ""
                                            << "";
        QTest::newRow("a day and none") << "07.03.2018"
                                        << ""
                                        << "07.03.2018"
                                        << "";
        QTest::newRow("days in the other layout") << "2018-03-07"
                                                  << "2018-03-21"
                                                  << "07.03.2018"
                                                  << "21.03.2018";
    }
    void theCardPrintsOnlyTheDatesTheRowHolds()
    {
        QFETCH(QString, sale);
        QFETCH(QString, payment);
        QFETCH(QString, invoiceShown);
        QFETCH(QString, paymentShown);
        EntrySetup s;
        sql::execute(
            adminDb(),
            QStringLiteral("UPDATE Budzet_szcz SET Data_sprzedazy = :s, Data_platnosci = :p WHERE id = 1"),
            {{QStringLiteral(":s"), sale}, {QStringLiteral(":p"), payment}});
        const QMap<QString, QString> before = entryColumns();
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            // Today is offered where the row holds no day.
            if (invoiceShown.isEmpty())
                QCOMPARE(f->ui->Data_sp->date(), QDate(2026, 6, 15));
            click(f->ui->drukuj_raport);
        });
        QFile file(s.fx.folder.file(QStringLiteral("tmp_obj/Rep_1_2018.htm")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = text::fromWindows1250(file.readAll());
        QVERIFY2(page.contains(cardRow(QStringLiteral("Data faktury:"), invoiceShown)), qPrintable(page));
        QVERIFY2(page.contains(cardRow(QStringLiteral("Data płatności:"), paymentShown)), qPrintable(page));
        QVERIFY(!page.contains(QStringLiteral("15.06.2026")));
        QCOMPARE(s.fx.shell.calls().size(), 1);
        QCOMPARE(entryColumns(), before);
    }
};

QTEST_MAIN(TstBudgetEntryStored)
#include "tst_budget_entry_stored.moc"
