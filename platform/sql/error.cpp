#include "platform/sql/error.h"

#include <QSqlError>
#include <QStringDecoder>

namespace vorn::sql {

DbError::DbError(const QString& text, const QString& nativeCode, const QString& statement)
    : std::runtime_error(text.toStdString()), text_(text), nativeCode_(nativeCode), statement_(statement)
{
}

namespace {
// The MariaDB driver hands the server's UTF-8 message over as Latin-1 ("SkÅadki"); a text that is
// all 8-bit and valid UTF-8 is decoded again.
QString repairedServerText(const QString& text)
{
    bool eightBit = false;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return text;
        eightBit = eightBit || c.unicode() > 0x7F;
    }
    if (!eightBit)
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text.toLatin1());
    return utf8.hasError() ? text : decoded;
}
} // namespace

DbError DbError::from(const QSqlError& error, const QString& statement)
{
    QString text = repairedServerText(error.databaseText().trimmed());
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Nieznany błąd bazy danych");
    return DbError(text, error.nativeErrorCode(), statement);
}

} // namespace vorn::sql
