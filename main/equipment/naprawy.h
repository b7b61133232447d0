#pragma once
#include "main/equipment/sprzet.h"

#include <optional>

namespace vorn::equipment {

// The repairs log's status: "Wpisów: n / Koszt: x", the costs summed exactly.
QString repairsStatus(const QList<qint64>& costs);
// A typed cost in grosze: blanks removed, a blank cost is 0; nothing for a text that is no number or
// a number the cost's column cannot hold (twelve digits before the comma).
std::optional<qint64> costValue(const QString& typed);
// The cost as the list shows it, "# ### ##0.00".
QString costText(qint64 grosze);

// One entry as the hidden save writes it.
struct RepairEntry
{
    QString Rodzaj;
    qint64 kosztGrosze = 0;
    bool gwarancja = false;
    QString Data_gwarancji;
    QString Data_rej;
    QString Notatka;
};
// Inserts an entry of the unit's item; Rok is the calendar year of `today`. Throws DbError.
void insertRepair(QSqlDatabase db, const QString& nip, int itemId, const RepairEntry& entry, const QDate& today);
// What an entry's save answers: the entry as the item's log holds it then, and the ids of the item's
// entries in the log's order, so its row can take its place among them.
struct SavedRepair
{
    Repair entry;
    QList<int> order;
};
// Writes over the unit's entry with this id the values that differ from what the panel showed when
// the entry was opened (`shown`); nothing when none does. Answers the log as it stands then, read in
// the same unit of work, with what another installation changed in the other columns. Throws DbError;
// also when the unit no longer has the entry.
SavedRepair updateRepair(QSqlDatabase db, const QString& nip, int itemId, int entryId, const RepairEntry& shown,
                         const RepairEntry& entry);
QString repairDeleteStatement();
void deleteRepair(QSqlDatabase db, const QString& nip, int entryId);

} // namespace vorn::equipment
