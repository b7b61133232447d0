/*
 * Converts yes/no columns between their stored form and -1 or 0, and probes whether a database can
 * be read.
 */
#include "platform/sql/local.h"

#include <QSqlQuery>

namespace vorn::sql {

int yesNo(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return 0;
    const QString text = stored.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return -1;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v != 0 ? -1 : 0;
}

int yesNoValue(bool on) { return on ? -1 : 0; }

bool readableAsDatabase(QSqlDatabase db)
{
    QSqlQuery check(db);
    return check.exec(QStringLiteral("PRAGMA quick_check")) && check.next() &&
           check.value(0).toString() == QLatin1String("ok");
}

} // namespace vorn::sql
