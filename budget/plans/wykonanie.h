#pragma once
#include <QSqlDatabase>

namespace vorn::budget {

class BudgetContext;

// How far one plan line is spent: its entries, executed gross sum, percent of the plan and what is
// left. Money in grosze.
struct FiguryPozycji
{
    int pozycji = 0;
    qint64 wykonano = 0;
    double procent = 0;
    qint64 saldo = 0;
};

// The figures of plan line `id` planned at `kwota` grosze, from its entries.
FiguryPozycji figuryPozycji(QSqlDatabase db, int id, qint64 kwota);
// The same computed from a line's count and sum already read (lists that aggregate in one statement).
FiguryPozycji figuryPozycji(int pozycji, qint64 wykonano, qint64 kwota);

// figuryPozycji over the context's connection, left in global_pozycji, global_wykonano,
// global_procent and global_saldo, where the list, the statistics and the reports read them.
void Dodaj_szczeguly_Budzet(BudgetContext& context, int id, qint64 kwota);

} // namespace vorn::budget
