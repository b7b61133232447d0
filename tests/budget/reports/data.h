#pragma once
// The rows the statistics' and the reports' tests share, over the fixture's two accounts.
#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "platform/sql/query.h"
#include "tests/budget/core/fixture.h"
#include "tests/support/database.h"

#include <QLocale>
#include <QStringList>
#include <memory>

namespace vorn::test::budzet {

// Beside the fixture's lines: a zero plan with spending (group 3), an over-spent line (group 6), a
// year with entries and no plan (2020), the other account's line and entry in our year and group,
// and a subgroup description stored in the other encoding.
inline void fillStatistics()
{
    planLine(10, headId, 2018, 3, 3020, QStringLiteral("0.00"));
    entry(10, 10, headId, 2018, 3, 3020, QStringLiteral("50.00"));
    planLine(11, headId, 2018, 6, 6050, QStringLiteral("100.00"));
    entry(11, 11, headId, 2018, 6, 6050, QStringLiteral("120.00"));
    entry(12, 11, headId, 2018, 6, 6050, QStringLiteral("30.50"));
    entry(13, 0, headId, 2020, 4, 4210, QStringLiteral("70.00"));
    planLine(12, otherHead, 2018, 4, 4210, QStringLiteral("777.00"));
    entry(14, 12, otherHead, 2018, 4, 4210, QStringLiteral("5.00"));
    sql::execute(ScratchDatabase::instance().admin(),
                 QStringLiteral("UPDATE Budzet_Firmy SET Opis_PGrupa = :o WHERE id = 2"),
                 {{QStringLiteral(":o"), QStringLiteral("Paliwo \u00B6wiece")}});
}

// A context of account 7 in the year, its group list as the main window fills it.
inline std::unique_ptr<budget::BudgetContext> accountContext(const QString& connection, const QString& rok)
{
    auto ctx = std::make_unique<budget::BudgetContext>(nullptr, connection);
    ctx->Head_ID = QString::number(headId);
    ctx->setRok(rok);
    ctx->setNazwa(QStringLiteral("Gmina Zielona Łąka"));
    ctx->Logo_data = QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>");
    QStringList groups;
    for (const budget::Grupa& g : budget::czytajGrupy(ctx->Polacz()))
        groups << budget::grupaText(g);
    ctx->setLista(budget::Lista::Grupy, groups);
    return ctx;
}

} // namespace vorn::test::budzet
