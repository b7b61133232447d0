#pragma once
#include "main/reports/raporty.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::reports {

// The unit's name, street address and town above a printout.
struct UnitBlock
{
    QString nazwa;
    QString adres;
    QString miasto;
};

// The printout's body lines of a report as the list shows it (kinds 1 to 4 and 6); kind 6 reads the
// participants and equipment of each action again. Every text from the list and the database is
// escaped. Throws DbError.
QStringList reportBody(int kind, const QList<ReportRow>& rows, const QString& title,
                       const std::optional<UnitBlock>& unit, QSqlDatabase db, const QString& nip);

} // namespace vorn::reports
