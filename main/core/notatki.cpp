/*
 * Converts note line ends both ways. Storing first turns CR LF into LF, so that no existing CR
 * gets doubled.
 */
#include "main/core/notatki.h"

namespace vorn::core {

QString notesValue(const QString& plainText)
{
    QString s = plainText;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString notesText(const QString& stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

} // namespace vorn::core
