/*
 * Writes and reads rows of the scratch database for tests, and builds the account state that
 * window tests start from. The UnitContext constructor first writes the head account and its two
 * units, then prepare() opens the context's connections and fills in the login, year, active unit,
 * lists and reminders. prepare() writes no rows, so a context made elsewhere needs them in the
 * database already. Failed statements in the row helpers come out as sql::DbError.
 */
#include "tests/support/main/unit_context.h"

#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vorn::test {

void insertRow(const QString& table, const Columns& columns)
{
    QStringList names, params;
    for (const auto& c : columns) {
        names << c.first;
        // Placeholders take the column's own name: id and Nazwa give "(id,Nazwa) VALUES
        // (:id,:Nazwa)". Table and column names go in as text, since SQL can bind values only.
        params << QLatin1Char(':') + c.first;
    }
    QSqlQuery q(ScratchDatabase::instance().admin());
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    for (const auto& c : columns)
        q.bindValue(QLatin1Char(':') + c.first, c.second);
    if (!q.exec())
        throw sql::DbError::from(q.lastError());
}

QVariantMap selectRow(const QString& statement, const Columns& values)
{
    QSqlQuery q(ScratchDatabase::instance().admin());
    q.prepare(statement);
    // Here the name is bound as given, so the caller writes it with its colon, as in ":id";
    // insertRow adds the colon itself.
    for (const auto& v : values)
        q.bindValue(v.first, v.second);
    if (!q.exec())
        throw sql::DbError::from(q.lastError());
    QVariantMap m;
    if (!q.next())
        return m;
    const QSqlRecord r = q.record();
    // Qt may return a NULL column as a typed null that still counts as valid. Storing a plain
    // QVariant() lets a test tell NULL by isValid(). Two columns of the same name leave only the
    // later one in the map.
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), q.isNull(i) ? QVariant() : q.value(i));
    return m;
}

int countRows(const QString& table, const QString& where, const Columns& values)
{
    const QString statement = QStringLiteral("SELECT COUNT(*) AS n FROM ") + table
                              + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    // The alias gives the count a fixed key in the map. COUNT(*) yields a row even when nothing
    // matches, so that case reads as 0.
    return selectRow(statement, values).value(QStringLiteral("n")).toInt();
}

namespace {

void writeAccount()
{
    ScratchDatabase& db = ScratchDatabase::instance();
    // These are the tables filled below; clearing them first keeps rows of an earlier context from
    // mixing with the new ones.
    db.clear({QStringLiteral("Jednostki_Head"), QStringLiteral("Jednostka_OSP"), QStringLiteral("Archiwa")});
    insertRow(QStringLiteral("Jednostki_Head"),
              {{QStringLiteral("id"), headId},
               {QStringLiteral("Head_ID"), headId},
               {QStringLiteral("Nazwa"), QStringLiteral("Gmina Zielona Łąka")},
               {QStringLiteral("Adres"), QStringLiteral("ul. Polna 1")},
               {QStringLiteral("Kod"), QStringLiteral("00-001")},
               {QStringLiteral("Miasto"), QStringLiteral("Zielona Łąka")},
               {QStringLiteral("NIP"), QStringLiteral("526-025-02-74")},
               {QStringLiteral("e_mail"), QStringLiteral("gmina@example.pl")}});
    const QList<QPair<QString, QString>> units{{unitA, QStringLiteral("OSP Zielona Łąka")},
                                               {unitB, QStringLiteral("OSP Górki")}};
    for (const auto& [nip, name] : units) {
        insertRow(QStringLiteral("Jednostka_OSP"), {{QStringLiteral("NIP_ID"), nip},
                                                   {QStringLiteral("HEAD_ID"), headId},
                                                   {QStringLiteral("Nazwa"), name},
                                                   {QStringLiteral("Adres"), QStringLiteral("ul. Leśna 2")},
                                                   {QStringLiteral("Kod"), QStringLiteral("00-001")},
                                                   {QStringLiteral("Miasto"), QStringLiteral("Zielona Łąka")},
                                                   {QStringLiteral("e_mail"), QStringLiteral("osp@example.pl")}});
        // The year matches the working year that prepare() sets; change the two together.
        insertRow(QStringLiteral("Archiwa"), {{QStringLiteral("Rok"), QStringLiteral("2026")},
                                             {QStringLiteral("NIP_ID"), nip}});
    }
}

} // namespace

UnitContext::UnitContext(const QString& connectionPrefix)
    : ctx(nullptr, connectionPrefix + QStringLiteral("_local"), connectionPrefix + QStringLiteral("_shared"))
{
    // The account is in the database before the context opens its connections and makes unit A
    // active.
    writeAccount();
    prepare(ctx);
}

// The body runs before the members are destroyed, so the connections close while the program
// folder and the seams still stand.
UnitContext::~UnitContext() { ctx.closeConnections(); }

void UnitContext::prepare(core::MainContext& ctx)
{
    ctx.openLocal();
    ctx.openShared();
    ctx.HEAD_ID = QString::number(headId);
    ctx.czy_polaczono = true;
    ctx.loginPassed = true;
    ctx.setRok_roboczy(QStringLiteral("2026"));
    // Repeats by hand what writeAccount() stores for unit A; a change to one needs the same change
    // in the other.
    core::UnitData unit;
    unit.nazwa = QStringLiteral("OSP Zielona Łąka");
    unit.adres = QStringLiteral("ul. Leśna 2");
    unit.miasto = QStringLiteral("Zielona Łąka");
    unit.kod = QStringLiteral("00-001");
    unit.mail = QStringLiteral("osp@example.pl");
    ctx.setActiveUnit(unitA, unit);
    ctx.setLista(core::Lista::rodzaje_straz,
                 {QStringLiteral("Czynny"), QStringLiteral("Honorowy"), QStringLiteral("MDP")});
    ctx.setLista(core::Lista::rodzaje_akcji,
                 {QStringLiteral("Pożar"), QStringLiteral("Miejscowe zagrożenie"), QStringLiteral("Ćwiczenia")});
    ctx.setLista(core::Lista::lat, {QStringLiteral("2026")});
    setReminders(ctx, true);
}

void UnitContext::setReminders(core::MainContext& ctx, bool on, int days)
{
    // Works on a copy of the settings and puts it back whole, so the fields not named here keep
    // their values. On with 14 days stores -1 and 14; off stores 0 and 0, whatever days says.
    core::Ustawienia u = ctx.ust();
    u.Ust_jest_wiersz = true;
    u.Ust_Przypomnienia = on ? -1 : 0;
    u.Ust_Ile_dni = on ? days : 0;
    ctx.setUstawienia(u);
}

} // namespace vorn::test
