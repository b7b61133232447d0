#include "platform/sql/error.h"

#include <QSqlError>

namespace vorn::sql {

DbError::DbError(const QString& text, const QString& nativeCode, const QString& statement)
    : std::runtime_error(text.toStdString()), text_(text), nativeCode_(nativeCode), statement_(statement)
{
}

DbError DbError::from(const QSqlError& error, const QString& statement)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Nieznany błąd bazy danych");
    return DbError(text, error.nativeErrorCode(), statement);
}

} // namespace vorn::sql
