/*
 * Lists an OLE file's streams through a short Python script that prints one per line, the parts of
 * a nested name joined by slashes; a run that prints nothing gives an empty list.
 */
#include "tests/support/olefile.h"

#include <QProcess>

namespace vorn::test {

QStringList oleStreams(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, olefile\n"
                            "o = olefile.OleFileIO(sys.argv[1])\n"
                            "print('\\n'.join('/'.join(s) for s in o.listdir()))\n"),
             path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace vorn::test
