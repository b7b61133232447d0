/*
 * Turns a plan line's entry count and gross sum into its execution figures. One overload does the
 * arithmetic, another feeds it from the database, and the last function publishes the outcome in
 * the shared context.
 */
#include "budget/plans/wykonanie.h"

#include "budget/core/context.h"
#include "platform/sql/query.h"

namespace vorn::budget {

FiguryPozycji figuryPozycji(int pozycji, qint64 wykonano, qint64 kwota)
{
    FiguryPozycji out;
    out.saldo = kwota;
    if (pozycji <= 0)
        return out;
    out.pozycji = pozycji;
    out.wykonano = wykonano;
    // A plan of zero or less gives 0 percent, which avoids a division by zero; 5000 spent of 20000
    // gives 25.0 and leaves 15000.
    out.procent = kwota > 0 ? double(wykonano) / double(kwota) * 100.0 : 0.0;
    out.saldo = kwota - wykonano;
    return out;
}

FiguryPozycji figuryPozycji(QSqlDatabase db, int id, qint64 kwota)
{
    sql::Query q(db, QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(Brutto), 0) * 100 AS SIGNED) "
                                    "FROM Budzet_szcz WHERE id_b = :id"));
    q.bind(QStringLiteral(":id"), id).exec();
    if (!q.next())
        return figuryPozycji(0, 0, kwota);
    return figuryPozycji(q.value(0).toInt(), q.value(1).toLongLong(), kwota);
}

void Dodaj_szczeguly_Budzet(BudgetContext& context, int id, qint64 kwota)
{
    // Zeroed before the query, so an exception from it cannot leave the previous line's figures
    // behind.
    context.global_pozycji = 0;
    context.global_wykonano = 0;
    context.global_procent = 0;
    context.global_saldo = 0;
    const FiguryPozycji f = figuryPozycji(context.Polacz(), id, kwota);
    context.global_pozycji = f.pozycji;
    context.global_wykonano = f.wykonano;
    context.global_procent = f.procent;
    context.global_saldo = f.saldo;
}

} // namespace vorn::budget
