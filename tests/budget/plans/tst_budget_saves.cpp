// What every save of an existing row in the budget module owes its user, over MariaDB: a row another
// workstation deleted after the window read it is reported in the window's own error form, with no
// success shown and nothing written; and the amounts typed are stored to the grosz.
#include "budget/core/Unit1.h"
#include "budget/core/registry.h"
#include "budget/plans/Frm_Budzet_szcz.h"
#include "budget/plans/Frm_Nowy_budzet.h"
#include "budget/plans/register_plans.h"
#include "budget/core/daty.h"
#include "budget/plans/wpis.h"
#include "entry_support.h"
#include "platform/ui/messages.h"
#include "tests/support/datepicker.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Budzet_szcz;
using budget::TF_Nowy_budzet;
using budget::TF_Nowy_Podbudzet;

namespace {

// Every row of both budget tables, every column: what "nothing written" compares.
QString snapshot()
{
    QStringList rows;
    for (const char* table : {"Budzet_Firmy", "Budzet_szcz"}) {
        QSqlQuery q(adminDb());
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)));
        while (q.next()) {
            QStringList cells{QLatin1String(table)};
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.value(c).toString();
            rows << cells.join(u'|');
        }
    }
    return rows.join(u'\n');
}

void deleteRow(const QString& table, int id)
{
    sql::execute(adminDb(), QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = :id"),
                 {{QStringLiteral(":id"), id}});
}

QString amount(int planLineId)
{
    return sql::scalar(adminDb(), QStringLiteral("SELECT CAST(Kwota AS CHAR) FROM Budzet_Firmy WHERE id = :id"),
                       {{QStringLiteral(":id"), planLineId}})
        .toString();
}

// The wizard's value cell of a subgroup's line.
QTableWidgetItem* planCell(TF_Nowy_budzet& w, int pgrupa)
{
    for (int k = 1; k <= 3; ++k)
        for (int r = 0; r < w.lista(k)->rowCount(); ++r)
            if (budget::rozdzielKlucz(w.lista(k)->item(r, 0)->text()).kod == pgrupa)
                return w.lista(k)->item(r, 1);
    return nullptr;
}

bool planLoaded(TF_Nowy_budzet& w)
{
    return QTest::qWaitFor([&] { return w.stronaIndex() == 1; }, 5000);
}

// The wizard's last steps as the clerk takes them: on to the summary, then "Zapisz".
void savePlan(TF_Nowy_budzet& w)
{
    w.Dalej->click();
    w.Zapisz->click();
}

const QString entryGone = QStringLiteral("Pozycja została w międzyczasie usunięta z budżetu");

} // namespace

class TstBudgetSaves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        usePolishLocale();
        budget::register_plans();
    }

    // Two installations edit one year's plan; each changes a different line and saves. Both changes
    // stand: a save writes only the lines its clerk changed.
    void twoInstallationsEditingOnePlanKeepBothChanges()
    {
        EntrySetup s;
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_Firmy SET Kwota = 42000 WHERE id = 2"));
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_Firmy SET Kwota = 15000 WHERE id = 3"));
        budget::TForm1* main = s.fx.start();
        QCOMPARE(main->context().rok(), QStringLiteral("2018"));
        bool secondClosed = false;
        s.fx.modals.expect(QStringLiteral("TF_Nowy_budzet"), [&](QDialog* d) {
            auto* first = static_cast<TF_Nowy_budzet*>(d);
            QVERIFY(planLoaded(*first));
            // The second installation, its own connection, opens the same plan meanwhile.
            TF_Nowy_budzet second(s.ctx, nullptr, nullptr);
            second.flaga = 1;
            second.show();
            QVERIFY(planLoaded(second));
            QCOMPARE(planCell(second, 4210)->text(), QStringLiteral("42000"));

            planCell(*first, 4210)->setText(QStringLiteral("50000,00"));
            savePlan(*first);
            QVERIFY(!first->isVisible());
            QCOMPARE(amount(2), QStringLiteral("50000.00"));

            planCell(second, 4300)->setText(QStringLiteral("16000,50"));
            savePlan(second);
            secondClosed = !second.isVisible();
        });
        main->action(QStringLiteral("Edytuj"))->trigger();
        QVERIFY(s.fx.modals.allUsed());
        QVERIFY2(s.fx.modals.problems().isEmpty(), qPrintable(s.fx.modals.problems().join(u'\n')));
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        QVERIFY(secondClosed);
        QCOMPARE(amount(2), QStringLiteral("50000.00"));
        QCOMPARE(amount(3), QStringLiteral("16000.50"));
        QCOMPARE(amount(1), QStringLiteral("500.00"));
    }

    // An amount typed back to what was read is no change either; a line changed elsewhere to what this
    // clerk typed is simply found so.
    void aLineLeftAsReadIsNotWritten()
    {
        EntrySetup s;
        TF_Nowy_budzet w(s.ctx, nullptr, nullptr);
        w.flaga = 1;
        w.show();
        QVERIFY(planLoaded(w));
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_Firmy SET Kwota = 650 WHERE id = 2"));
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_Firmy SET Kwota = 450 WHERE id = 3"));
        planCell(w, 4210)->setText(QStringLiteral("600,00")); // as read
        planCell(w, 4300)->setText(QStringLiteral("450"));    // as the other workstation stored it
        savePlan(w);
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        QVERIFY(!w.isVisible());
        QCOMPARE(amount(2), QStringLiteral("650.00"));
        QCOMPARE(amount(3), QStringLiteral("450.00"));
    }

    // Each save that changes a stored row, the row deleted by another workstation after the window
    // read it, the save pressed as the clerk presses it: the window's error text, no success shown,
    // nothing inserted or changed.
    void aRowDeletedMeanwhileIsReportedAndNothingIsWritten_data()
    {
        QTest::addColumn<QString>("save");
        QTest::newRow("entry, Zapisz") << "Zapisz";
        QTest::newRow("entry, Nowa pozycja") << "Nowa";
        QTest::newRow("entry, Usuń plik") << "Button1";
        QTest::newRow("plan, Zapisz") << "plan";
    }
    void aRowDeletedMeanwhileIsReportedAndNothingIsWritten()
    {
        QFETCH(QString, save);
        QTemporaryDir store;
        ContextFlags flags;
        flags.sciezkaSkan = store.path();
        flags.przekroczenie = true;
        EntrySetup s(QStringLiteral("2018"), flags);
        const QString document = store.path() + QStringLiteral("/VORNB/2018/4_4210/faktura.pdf");
        QDir().mkpath(QFileInfo(document).path());
        {
            QFile f(document);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("%PDF") > 0);
        }
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Vat = '23', Netto = 100, Faktura = 'FV/A', "
                                               "Skan = :s WHERE id = 1"),
                     {{QStringLiteral(":s"), document}});

        QString before;
        if (save == QLatin1String("plan")) {
            budget::TForm1* main = s.fx.start();
            bool open = false;
            s.fx.modals.expect(QStringLiteral("TF_Nowy_budzet"), [&](QDialog* d) {
                auto* w = static_cast<TF_Nowy_budzet*>(d);
                QVERIFY(planLoaded(*w));
                planCell(*w, 4210)->setText(QStringLiteral("700"));
                planCell(*w, 4300)->setText(QStringLiteral("450"));
                deleteRow(QStringLiteral("Budzet_Firmy"), 3);
                before = snapshot();
                savePlan(*w);
                open = w->isVisible();
                w->reject();
            });
            main->action(QStringLiteral("Edytuj"))->trigger();
            QVERIFY(s.fx.modals.allUsed());
            QVERIFY(open);
            QCOMPARE(s.fx.messages.messages().size(), 1);
            const ui::Message m = s.fx.messages.last();
            QCOMPARE(m.title, ui::applicationTitle());
            QCOMPARE(m.icon, QMessageBox::Critical);
            QVERIFY2(m.text.startsWith(QStringLiteral("Pozycja planu 4300 - ")) &&
                         m.text.endsWith(QStringLiteral(" została w międzyczasie usunięta z budżetu")),
                     qPrintable(m.text));
            QCOMPARE(snapshot(), before);
            QCOMPARE(amount(2), QStringLiteral("600.00"));
            return;
        }

        TF_Budzet_szcz list(s.ctx, nullptr, szczegoly4210());
        list.show();
        QTRY_COMPARE(list.ui->PC1->currentWidget(), list.ui->Tab_lista);
        QTreeWidgetItem* row = list.ui->Lista->topLevelItem(0);
        QCOMPARE(row->text(0), QStringLiteral("1"));
        list.ui->Lista->setCurrentItem(row);
        const QStringList rowBefore = [row] {
            QStringList t;
            for (int c = 0; c < row->columnCount(); ++c)
                t << row->text(c);
            return t;
        }();
        bool open = false;
        QStringList rowAfter;
        QString shownDocument;
        s.fx.modals.expect(QStringLiteral("TF_Nowy_Podbudzet"), [&](QDialog* d) {
            auto* f = qobject_cast<TF_Nowy_Podbudzet*>(d);
            if (save != QLatin1String("Button1"))
                f->ui->Faktura_Nr->setText(QStringLiteral("FV/B"));
            deleteRow(QStringLiteral("Budzet_szcz"), 1);
            before = snapshot();
            s.fx.messages.clear();
            f->findChild<QPushButton*>(save)->click();
            open = f->isVisible() && f->result() == 0;
            for (int c = 0; c < row->columnCount(); ++c)
                rowAfter << row->text(c);
            shownDocument = f->ui->skan_plik_zrodlo->text();
            QCOMPARE(f->flaga, QStringLiteral("1")); // not turned into a new entry
            f->reject();
        });
        list.ui->Edytuj->click();
        QVERIFY(s.fx.modals.allUsed());
        QVERIFY(open);
        QCOMPARE(rowAfter, rowBefore);
        QCOMPARE(snapshot(), before);
        QVERIFY(QFileInfo::exists(document));
        const QList<ui::Message> shown = s.fx.messages.messages();
        if (save == QLatin1String("Button1")) {
            // The question, then the default error box; the document stays shown.
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown.at(0).title, QStringLiteral("Usunięcie..."));
            QCOMPARE(shown.at(1).title, ui::applicationTitle());
            QCOMPARE(shown.at(1).icon, QMessageBox::Critical);
            QCOMPARE(shown.at(1).text, entryGone);
            QCOMPARE(shownDocument, QStringLiteral("faktura.pdf"));
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.at(0).box, ui::Message::Box::Komunikat);
            QCOMPARE(shown.at(0).kind, 2);
            QCOMPARE(shown.at(0).title, QStringLiteral("Błąd zapisu..."));
            QCOMPARE(shown.at(0).text, QStringLiteral("Błąd zapisu do bazy!\n") + entryGone +
                                           QStringLiteral("\nOperacja zapisu została przerwana"));
        }
    }

    // An edit of an entry with no document leaves the document column alone: one attached meanwhile
    // by another workstation stays, and the list shows it.
    void anEditWithoutADocumentKeepsOneAttachedMeanwhile()
    {
        EntrySetup s;
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Vat = '23', Faktura = 'FV/A' WHERE id = 1"));
        TF_Budzet_szcz list(s.ctx, nullptr, szczegoly4210());
        list.show();
        QTRY_COMPARE(list.ui->PC1->currentWidget(), list.ui->Tab_lista);
        list.ui->Lista->setCurrentItem(list.ui->Lista->topLevelItem(0));
        const QString attached = QStringLiteral("/magazyn/VORNB/2018/4_4210/inna.pdf");
        QString listed;
        s.fx.modals.expect(QStringLiteral("TF_Nowy_Podbudzet"), [&](QDialog* d) {
            auto* f = qobject_cast<TF_Nowy_Podbudzet*>(d);
            QVERIFY(!f->Jest_skan_edycja);
            sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Skan = :s WHERE id = 1"),
                         {{QStringLiteral(":s"), attached}});
            f->ui->Faktura_Nr->setText(QStringLiteral("FV/C"));
            f->ui->Zapisz->click();
            listed = list.ui->Lista->topLevelItem(0)->text(9);
        });
        list.ui->Edytuj->click();
        QVERIFY(s.fx.modals.allUsed());
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        QCOMPARE(entryValue(QStringLiteral("FV/C"), QStringLiteral("Skan")), attached);
        QCOMPARE(listed, attached);
    }

    // A stored date goes back as stored when the clerk changes something else: one its picker cannot
    // show (empty, or no date), and one that another computer wrote in its own layout; a date picked
    // replaces it, in this computer's layout.
    void aStoredDateIsKeptUnlessPicked_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QDate>("shown"); // what the pickers show of a date (none: not looked at)
        QTest::addColumn<int>("calendar"); // the day shown chosen in each calendar (-1: not opened)
        QTest::newRow("empty") << "" << false << "" << QDate() << -1;
        QTest::newRow("no date") << "brak" << false << "brak" << QDate() << -1;
        QTest::newRow("no such day") << "31.02.2018" << false << "31.02.2018" << QDate() << -1;
        QTest::newRow("empty, picked") << "" << true << "05.04.2018" << QDate() << -1;
        QTest::newRow("no date, picked") << "brak" << true << "05.04.2018" << QDate() << -1;
        QTest::newRow("a date, untouched") << "07.03.2018" << false << "07.03.2018" << QDate(2018, 3, 7) << -1;
        QTest::newRow("year first, untouched") << "2018-03-07" << false << "2018-03-07" << QDate(2018, 3, 7) << -1;
        QTest::newRow("day first with hyphens, untouched")
            << "07-03-2018" << false << "07-03-2018" << QDate(2018, 3, 7) << -1;
        QTest::newRow("year first, picked") << "2018-03-07" << true << "05.04.2018" << QDate(2018, 3, 7) << -1;
        // The day offered for an empty date, chosen as it stands, is the clerk's date.
        const QDate day = fixtureNow.date();
        const QString today = budget::budgetDateText(day);
        QTest::newRow("empty, today clicked") << "" << false << today << day << int(test::Pick::Click);
        QTest::newRow("no date, today with Return")
            << "brak" << false << today << day << int(test::Pick::Return);
        QTest::newRow("a date, its own day clicked")
            << "07-03-2018" << false << "07.03.2018" << QDate(2018, 3, 7) << int(test::Pick::Click);
    }
    void aStoredDateIsKeptUnlessPicked()
    {
        QFETCH(QString, stored);
        QFETCH(bool, picked);
        QFETCH(QString, saved);
        QFETCH(QDate, shown);
        QFETCH(int, calendar);
        EntrySetup s;
        sql::execute(adminDb(),
                     QStringLiteral("UPDATE Budzet_szcz SET Vat = '23', Faktura = 'FV/A', Data_sprzedazy = :d, "
                                    "Data_platnosci = :d, Data_wystawienia = :d WHERE id = 1"),
                     {{QStringLiteral(":d"), stored}});
        TF_Budzet_szcz list(s.ctx, nullptr, szczegoly4210());
        list.show();
        QTRY_COMPARE(list.ui->PC1->currentWidget(), list.ui->Tab_lista);
        list.ui->Lista->setCurrentItem(list.ui->Lista->topLevelItem(0));
        s.fx.modals.expect(QStringLiteral("TF_Nowy_Podbudzet"), [&](QDialog* d) {
            auto* f = qobject_cast<TF_Nowy_Podbudzet*>(d);
            if (shown.isValid())
                for (QDateEdit* picker : {f->ui->Data_sp, f->ui->Data_plat, f->ui->Data_wystawienia})
                    QCOMPARE(picker->date(), shown);
            f->ui->Faktura_Nr->setText(QStringLiteral("FV/D"));
            // A day set by the window (a fill) is no pick: only the clerk's own choice in the calendar is.
            if (picked)
                for (QDateEdit* picker : {f->ui->Data_sp, f->ui->Data_plat, f->ui->Data_wystawienia})
                    test::pickDay(picker, QDate(2018, 4, 5));
            if (calendar >= 0)
                for (QDateEdit* picker : {f->ui->Data_sp, f->ui->Data_plat, f->ui->Data_wystawienia})
                    test::pickDay(picker, picker->date(), test::Pick(calendar));
            f->ui->Zapisz->click();
        });
        list.ui->Edytuj->click();
        QVERIFY(s.fx.modals.allUsed());
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        for (const char* column : {"Data_sprzedazy", "Data_platnosci", "Data_wystawienia"})
            QCOMPARE(entryValue(QStringLiteral("FV/D"), QLatin1String(column)), saved);
    }

    // Amounts beyond what single precision holds, typed into the entry and the plan, stored to the
    // grosz as typed.
    void typedAmountsAreStoredAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("cents above a hundred thousand") << "123 456,78" << "123456.78";
        QTest::newRow("beyond 2^24") << "16777217" << "16777217.00";
        QTest::newRow("nine digits and cents") << "123 456 789,01" << "123456789.01";
        QTest::newRow("a small fraction") << "0,07" << "0.07";
    }
    void typedAmountsAreStoredAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ContextFlags flags;
        flags.przekroczenie = true;
        EntrySetup s(QStringLiteral("2018"), flags);

        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, 4210));
        typeInvoice(*f, QStringLiteral("FV/K"), typed, QStringLiteral("0"));
        f->ui->Dotacja->setText(typed);
        f->ui->Zapisz->click();
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        for (const char* column : {"Netto", "Dotacja", "Brutto"})
            QCOMPARE(entryValue(QStringLiteral("FV/K"), QLatin1String(column)), stored);

        TF_Nowy_budzet edit(s.ctx, nullptr, nullptr);
        edit.flaga = 1;
        edit.show();
        QVERIFY(planLoaded(edit));
        planCell(edit, 4300)->setText(typed);
        savePlan(edit);
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        QCOMPARE(amount(3), stored);

        TF_Nowy_budzet plan(s.ctx, nullptr, nullptr);
        plan.show();
        plan.rok->setText(QStringLiteral("2030"));
        plan.Dalej->click();
        planCell(plan, 4210)->setText(typed);
        savePlan(plan);
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
        QCOMPARE(sql::scalar(adminDb(), QStringLiteral("SELECT CAST(Kwota AS CHAR) FROM Budzet_Firmy WHERE "
                                                       "Head_ID = 7 AND Rok_budzet = 2030 AND PGrupa = 4210"))
                     .toString(),
                 stored);
    }
};

QTEST_MAIN(TstBudgetSaves)
#include "tst_budget_saves.moc"
