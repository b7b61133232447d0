#include "main/core/zapis_wiersza.h"

#include "main/core/terminy.h"
#include "platform/sql/error.h"
#include "platform/text/dates.h"

namespace vorn::core {

bool rowStands(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition, sql::Bindings key)
{
    if (changed > 0)
        return true;
    return sql::scalar(db, QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + keyCondition, key)
        .isValid();
}

void requireRow(QSqlDatabase db, int changed, const QString& table, const QString& keyCondition, sql::Bindings key,
                const QString& gone)
{
    if (!rowStands(db, changed, table, keyCondition, key))
        throw sql::DbError(gone);
}

QString pickedOrStoredDate(const QDateEdit* picker, const QString& stored)
{
    const QDate picked = pickerDate(picker);
    if (!picked.isValid() && !dateFromText(stored).isValid())
        return stored;
    return text::dateText(picked);
}

} // namespace vorn::core
