#pragma once
// Small helpers the settlement, summary and circular tests share.
#include "platform/base/appdir.h"
#include "platform/office/office.h"
#include "platform/shell/shell.h"
#include "platform/text/cp1250.h"
#include "tests/support/seams.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace reports_files {

inline QString tmpObj(const QString& name) { return vorn::programPath(QStringLiteral("tmp_obj/") + name); }

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A written page as text (its bytes are Windows-1250).
inline QString pageText(const QString& name) { return vorn::text::fromWindows1250(fileBytes(tmpObj(name))); }

// "verb target" of each shell call.
inline QStringList callsOf(const vorn::test::ShellRecorder& shell)
{
    QStringList out;
    for (const vorn::shell::Call& c : shell.calls())
        out << c.verb + QLatin1Char(' ') + c.target;
    return out;
}

// Whether LibreOffice Writer runs here; the probe is asked again after a test pointed it elsewhere.
inline bool writerRuns()
{
    vorn::office::setProgram(QString());
    return vorn::office::support().word;
}

} // namespace reports_files
