/*
 * Keeps the repair log of an item in Sprzety_szcz and moves costs between typed text, whole grosze
 * and the decimal text the statements bind. Costs travel as qint64 grosze, so sums and comparisons
 * stay exact. An edit needs two entries, the one the panel showed and the one it holds now; their
 * differences become the UPDATE, and the item's log is read again before the unit of work ends.
 * Changes and deletions address a row by NIP_ID together with its id, so they stay within one
 * unit.
 */
#include "main/equipment/naprawy.h"

#include "platform/sql/changes.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"

namespace vorn::equipment {

QString costText(qint64 grosze)
{
    return text::formatCents(QStringLiteral("# ### ##0.00"), grosze);
}

QString repairsStatus(const QList<qint64>& costs)
{
    qint64 total = 0;
    for (qint64 c : costs)
        total += c;
    return QStringLiteral("Wpisów: ") + QString::number(costs.size()) + QStringLiteral(" / Koszt: ") + costText(total);
}

// Only plain spaces are dropped, so "1 250" is read as "1250"; a text left empty answers 0 before
// any parsing. The column check comes after the parsing, and both failures give the same empty
// answer.
std::optional<qint64> costValue(const QString& typed)
{
    QString t = typed;
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return 0;
    const std::optional<qint64> cents = text::readCents(t);
    if (cents && !text::fitsMoneyColumn(*cents))
        return std::nullopt;
    return cents;
}

namespace {
// The sign is taken off first because -5 / 100 is 0 in whole numbers and would lose the minus. The
// remainder is padded to two digits: -1205 gives "-", "12" and "05", so "-12.05".
QString money(qint64 grosze)
{
    // DECIMAL text, exact: no detour through a floating-point value.
    const qint64 a = grosze < 0 ? -grosze : grosze;
    return (grosze < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}
} // namespace

void insertRepair(QSqlDatabase db, const QString& nip, int itemId, const RepairEntry& e, const QDate& today)
{
    sql::unitOfWork(db, [&] {
        sql::execute(db,
                     QStringLiteral("INSERT INTO Sprzety_szcz (NIP_ID, id_sprzet, Data_rej, Rodzaj, Koszt, Czy_gwarancja, "
                                    "Data_gwarancji, Notatka, Rok) VALUES (:nip, :id, :Data_rej, :Rodzaj, :Koszt, :gw, "
                                    ":Data_gwarancji, :Notatka, :Rok)"),
                     {{QStringLiteral(":nip"), nip},
                      {QStringLiteral(":id"), itemId},
                      {QStringLiteral(":Data_rej"), e.Data_rej},
                      {QStringLiteral(":Rodzaj"), e.Rodzaj},
                      {QStringLiteral(":Koszt"), money(e.kosztGrosze)},
                      {QStringLiteral(":gw"), e.gwarancja ? 1 : 0},
                      {QStringLiteral(":Data_gwarancji"), e.Data_gwarancji},
                      {QStringLiteral(":Notatka"), e.Notatka},
                      {QStringLiteral(":Rok"), text::dateText(today).left(4)}});
    });
}

SavedRepair updateRepair(QSqlDatabase db, const QString& nip, int itemId, int entryId, const RepairEntry& shown,
                         const RepairEntry& e)
{
    sql::Changes changes;
    changes.field(QStringLiteral("Rodzaj"), shown.Rodzaj, e.Rodzaj)
        .field(QStringLiteral("Koszt"), money(shown.kosztGrosze), money(e.kosztGrosze))
        .field(QStringLiteral("Czy_gwarancja"), shown.gwarancja ? 1 : 0, e.gwarancja ? 1 : 0)
        .field(QStringLiteral("Data_gwarancji"), shown.Data_gwarancji, e.Data_gwarancji)
        .field(QStringLiteral("Notatka"), shown.Notatka, e.Notatka)
        .field(QStringLiteral("Data_rej"), shown.Data_rej, e.Data_rej);
    const QString key = QStringLiteral("NIP_ID = :nip AND id = :id");
    const QString gone = QStringLiteral("Wybrany wpis naprawy - serwisu został usunięty z bazy");
    return sql::unitOfWork(db, [&] {
        changes.updateRow(db, QStringLiteral("Sprzety_szcz"), key,
                          {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), entryId}}, gone);
        // The list's own read, so the row shows the entry exactly as a reload would, in its place.
        SavedRepair saved;
        bool found = false;
        // The loop runs on past the match because the answer needs the ids of all the item's
        // entries.
        for (const Repair& r : readRepairs(db, nip, itemId)) {
            saved.order << r.id;
            if (r.id == entryId) {
                saved.entry = r;
                found = true;
            }
        }
        // An entry of the unit that belongs to another item passes the UPDATE's key but is missing
        // here; the throw then ends the unit of work as a failure.
        if (!found)
            throw sql::DbError(gone);
        return saved;
    });
}

QString repairDeleteStatement()
{
    return QStringLiteral("DELETE FROM Sprzety_szcz WHERE NIP_ID = :nip AND id = :id");
}

void deleteRepair(QSqlDatabase db, const QString& nip, int entryId)
{
    sql::execute(std::move(db), repairDeleteStatement(), {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), entryId}});
}

} // namespace vorn::equipment
