#pragma once
// What the entry tests share: a context of account 7 over the fixture, the entry window filled as a
// user fills it, and the rows read back.

#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "budget/plans/Frm_Budzet_szcz.h"
#include "budget/plans/Frm_Nowy_Podbudzet.h"
#include "platform/sql/query.h"
#include "tests/budget/core/fixture.h"
#include "tests/support/database.h"

#include <functional>
#include <memory>
#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>

namespace vorn::test::budzet {

// The day-first layout of a Polish computer, with a decimal comma.
inline void usePolishLocale()
{
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
}

struct EntrySetup
{
    explicit EntrySetup(const QString& rok = QStringLiteral("2018"), const ContextFlags& flags = {},
                        const QString& connection = QStringLiteral("fx_entry"))
        : ctx(nullptr, connection)
    {
        fillContext(ctx, rok, flags);
    }
    BudgetFixture fx;
    budget::BudgetContext ctx;
};

// The group list's item of a code ("4 - Wydatki ...").
inline QString groupItem(const budget::BudgetContext& ctx, int code)
{
    for (const QString& g : ctx.Lista_Grupy())
        if (g.startsWith(QString::number(code) + QStringLiteral(" - ")))
            return g;
    return {};
}

// A new entry's window, shown, its group preset as the budget list does.
inline std::unique_ptr<budget::TF_Nowy_Podbudzet> newEntry(budget::BudgetContext& ctx, int grupa = 4)
{
    auto f = std::make_unique<budget::TF_Nowy_Podbudzet>(ctx, nullptr);
    f->otworzNowy(grupa ? groupItem(ctx, grupa) : QString());
    f->show();
    return f;
}

// Picks the subgroup by code as the user does.
inline bool chooseSubgroup(budget::TF_Nowy_Podbudzet& f, int pgrupa)
{
    QComboBox* c = f.ui->cmb_PGrupa;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(QString::number(pgrupa) + QStringLiteral(" - "))) {
            c->setCurrentIndex(i);
            f.cmb_PGrupaChange();
            return true;
        }
    return false;
}

// Types the invoice: number, net amount, rate and quantity.
inline void typeInvoice(budget::TF_Nowy_Podbudzet& f, const QString& faktura, const QString& netto,
                        const QString& vat = QStringLiteral("0"), int ilosc = 1)
{
    f.ui->Faktura_Nr->setText(faktura);
    f.ui->VAT->setText(vat);
    f.ui->Ilosc->setValue(ilosc);
    f.ui->Netto->setText(netto);
}

// The entries window's line 4/4210, as the budget list hands it over.
inline budget::SzczegolyPozycji szczegoly4210()
{
    budget::SzczegolyPozycji p;
    p.Grupa = 4;
    p.PGrupa = 4210;
    p.Panel_Grupa = QStringLiteral("4 - Wydatki");
    p.Panel_PGrupa = QStringLiteral("4210 - Zakup");
    p.caption = QStringLiteral("Szczegóły: 4 - 4210: Zakup");
    return p;
}

// The entries window of line 4210 as the budget list hands it over, entry 1 chosen and "Edytuj"
// pressed (by `press`, or a plain click); `work` runs in the entry window it opens, which is closed
// after it when it is still open.
inline void editEntryOne(EntrySetup& s, const std::function<void(budget::TF_Nowy_Podbudzet*)>& work,
                         const std::function<void(QWidget*)>& press = {})
{
    budget::TF_Budzet_szcz list(s.ctx, nullptr, szczegoly4210());
    list.show();
    QVERIFY(QTest::qWaitFor([&] { return list.ui->PC1->currentWidget() == list.ui->Tab_lista; }, 5000));
    QTreeWidgetItem* row = list.ui->Lista->topLevelItem(0);
    QVERIFY(row && row->text(0) == QLatin1String("1"));
    list.ui->Lista->setCurrentItem(row);
    bool opened = false;
    s.fx.modals.expect(QStringLiteral("TF_Nowy_Podbudzet"), [&](QDialog* d) {
        opened = true;
        QVERIFY(QTest::qWaitForWindowExposed(d));
        work(qobject_cast<budget::TF_Nowy_Podbudzet*>(d));
        if (d->isVisible())
            d->reject();
    });
    if (press)
        press(list.ui->Edytuj);
    else
        list.ui->Edytuj->click();
    QVERIFY(opened);
    QVERIFY2(s.fx.modals.problems().isEmpty(), qPrintable(s.fx.modals.problems().join(u'\n')));
}

inline QSqlDatabase adminDb()
{
    return ScratchDatabase::instance().admin();
}

inline int countEntries(const QString& where = QStringLiteral("1 = 1"))
{
    return sql::scalar(adminDb(), QStringLiteral("SELECT COUNT(*) FROM Budzet_szcz WHERE ") + where).toInt();
}

// One column of the entry with this invoice number, as text.
inline QString entryValue(const QString& faktura, const QString& column)
{
    return sql::scalar(
               adminDb(),
               QStringLiteral("SELECT CAST(") + column +
                   QStringLiteral(" AS CHAR) FROM Budzet_szcz WHERE Faktura = :f ORDER BY id DESC LIMIT 1"),
               {{QStringLiteral(":f"), faktura}})
        .toString();
}

// Every column of an entry, as the server gives them ("100.00" for an amount).
inline QMap<QString, QString> entryColumns(int id = 1)
{
    QSqlQuery q(adminDb());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QMap<QString, QString> row;
    q.prepare(QStringLiteral("SELECT * FROM Budzet_szcz WHERE id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return row;
    for (int c = 0; c < q.record().count(); ++c)
        row.insert(q.record().fieldName(c), q.value(c).toString());
    return row;
}

// One row of the entry card's table, as the page holds it.
inline QString cardRow(const QString& label, const QString& value)
{
    return label + QStringLiteral("</font></td><td class=\"b1\" width=60%>&nbsp;<font size=2><b>") + value +
           QStringLiteral("</b></font></td>");
}

} // namespace vorn::test::budzet
