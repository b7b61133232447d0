/*
 * Works out the folder of the programs' data and that of the sibling programs, which move
 * independently: the environment variable shifts only the first, the override only the second.
 * Both are computed anew on each call.
 */
#include "platform/base/appdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vorn {

namespace {
QString& siblingOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    const QString home = qEnvironmentVariable("ARDENO_HOME");
    QString folder = !home.isEmpty() ? home : QCoreApplication::applicationDirPath();
    folder = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return folder;
}

QString programPath(const QString& relative)
{
    return programFolder() + QLatin1Char('/') + relative;
}

QString siblingFolder()
{
    const QString& chosen = siblingOverride();
    return QDir::cleanPath(chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen);
}

void setSiblingFolder(const QString& folder)
{
    siblingOverride() = QDir::fromNativeSeparators(folder);
}

QString programExecutable(const QString& windowsName)
{
    // A folder in the name is dropped and the ending cut in any letter case: "bin/Vexpo.EXE" gives
    // "Vexpo".
    QString name = QFileInfo(windowsName).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return siblingFolder() + QLatin1Char('/') + name;
}

} // namespace vorn
