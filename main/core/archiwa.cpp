/*
 * Lists the years recorded for a unit and deletes one of them across the tables that hold yearly
 * data. The deletion runs a fixed list of statements whose order matters, all with the same unit
 * and year.
 */
#include "main/core/archiwa.h"

#include "platform/sql/query.h"
#include "platform/sql/transaction.h"

namespace vorn::core {

QString statements::archiveYears() { return QStringLiteral("SELECT Rok FROM Archiwa WHERE NIP_ID = :nip ORDER BY id"); }

QStringList archiveYears(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, statements::archiveYears());
    q.bind(QStringLiteral(":nip"), nip).exec();
    QStringList years;
    while (q.next()) {
        const QString year = q.text(0);
        // Rows 2023, 2024, 2023 give 2023, 2024: the first occurrence sets the place.
        if (!years.contains(year))
            years << year;
    }
    return years;
}

const QStringList& yearDeletions()
{
    static const QStringList statements = [] {
        // These joins take the year from the parent row, so they must run before Zawody and Akcje
        // are emptied; afterwards they would find no parent and leave the participants behind.
        QStringList s{
            QStringLiteral("DELETE c FROM Zawody_czlonkowie c JOIN Zawody p ON p.id = c.ID_zaw AND p.NIP_ID = c.NIP_ID "
                           "WHERE c.NIP_ID = :nip AND p.Rok = :rok"),
            QStringLiteral("DELETE c FROM Akcje_czlonkowie c JOIN Akcje p ON p.id = c.id_akcji AND p.NIP_ID = c.NIP_ID "
                           "WHERE c.NIP_ID = :nip AND p.Rok = :rok"),
            QStringLiteral("DELETE c FROM Akcje_sprzety c JOIN Akcje p ON p.id = c.id_akcji AND p.NIP_ID = c.NIP_ID "
                           "WHERE c.NIP_ID = :nip AND p.Rok = :rok"),
        };
        // The child tables come again here, by their own Rok, which also catches rows whose parent
        // is gone or has another year.
        for (const char* table : {"Zawody_czlonkowie", "Zawody", "Kalendarium", "Czlonek_Odznaczenia", "Czlonek_Skladki",
                                  "Czlonek_Szkolenia", "Czlonek_Wyposazenie", "Sprzety_szcz", "Sprzety_rozliczenia",
                                  "Sprzety_Tankowania", "Akcje_czlonkowie", "Akcje_sprzety", "Akcje", "Archiwa"})
            s << QStringLiteral("DELETE FROM %1 WHERE NIP_ID = :nip AND Rok = :rok").arg(QLatin1String(table));
        return s;
    }();
    return statements;
}

void deleteYear(QSqlDatabase db, const QString& nip, const QString& year)
{
    // The transaction spans the whole list, so a failure at a late table also brings back the rows
    // already deleted from earlier ones.
    sql::unitOfWork(db, [&] {
        for (const QString& statement : yearDeletions())
            sql::execute(db, statement, {{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}});
    });
}

} // namespace vorn::core
