#pragma once
// What every test of the settings and the login stands on: a program folder with its local file, the
// scratch database with one head account, and a context connected to both.
#include "main/core/context.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"
#include "tests/support/folder.h"

#include <QVariant>
#include <memory>

namespace fixture {

inline const int headId = 7;

// One installation: its folder, its account row (password as given, stored as it stands) and the
// context a started program would hold.
struct Setup
{
    explicit Setup(const QString& accountPassword = QString(), bool withAccount = true)
    {
        vorn::test::ScratchDatabase::instance().clear({QStringLiteral("Jednostki_Head"), QStringLiteral("Jednostka_OSP")});
        if (withAccount) {
            vorn::sql::execute(vorn::test::ScratchDatabase::instance().admin(),
                               QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa, e_mail, Haslo) "
                                              "VALUES (:id, :id, :nazwa, :mail, :haslo)"),
                               {{QStringLiteral(":id"), headId},
                                {QStringLiteral(":nazwa"), QStringLiteral("Gmina Żółkiewka")},
                                {QStringLiteral(":mail"), QStringLiteral("gmina@zolkiewka.pl")},
                                {QStringLiteral(":haslo"), accountPassword}});
            ctx.HEAD_ID = QString::number(headId);
        }
        ctx.openLocal();
        ctx.openShared();
        ctx.haslo = accountPassword;
        vorn::core::UnitData unit;
        unit.nazwa = QStringLiteral("Gmina Żółkiewka");
        unit.mail = QStringLiteral("gmina@zolkiewka.pl");
        ctx.setUnitData(unit);
        ctx.czy_polaczono = true;
    }

    QVariant account(const QString& column) const
    {
        return vorn::sql::scalar(vorn::test::ScratchDatabase::instance().admin(),
                                 QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Jednostki_Head WHERE id = :id"),
                                 {{QStringLiteral(":id"), headId}});
    }
    QVariant local(const QString& column) const
    {
        return vorn::sql::scalar(ctx.Polacz(), QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Ustawienia WHERE id = 1"));
    }
    int localRows() const
    {
        return vorn::sql::scalar(ctx.Polacz(), QStringLiteral("SELECT COUNT(*) FROM Ustawienia")).toInt();
    }

    vorn::test::ProgramFolder folder;
    vorn::core::MainContext ctx{nullptr, QStringLiteral("Polacz_ust"), QStringLiteral("Polacz_mysql_ust")};
};

} // namespace fixture
