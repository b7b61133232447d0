#include "platform/sql/ids.h"

#include "platform/sql/error.h"
#include "platform/sql/query.h"

#include <QRegularExpression>

namespace vorn::sql {

QString checkedIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("Nieprawidłowa nazwa tabeli: ") + name);
    return name;
}

int nextId(QSqlDatabase db, const QString& table)
{
    const QVariant maks =
        scalar(std::move(db), QStringLiteral("SELECT MAX(id) AS maks FROM ") + checkedIdentifier(table));
    return maks.isNull() ? 1 : maks.toInt() + 1;
}

} // namespace vorn::sql
