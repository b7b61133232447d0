#include "tests/support/folder.h"

#include "platform/base/appdir.h"
#include "platform/sql/migrate.h"
#include "tests/support/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorn::test {

ProgramFolder::ProgramFolder(bool withLocalFile)
{
    previousHome_ = qgetenv("ARDENO_HOME");
    QDir(dir_.path()).mkpath(QStringLiteral("tmp_obj"));
    if (withLocalFile)
        sql::createOrUpgradeLocalFile(localFile());
    writeInstallation(ScratchDatabase::instance().installation());
    qputenv("ARDENO_HOME", dir_.path().toUtf8());
    QDir().mkpath(programs());
    previousSiblings_ = siblingFolder();
    setSiblingFolder(programs());
}

ProgramFolder::~ProgramFolder()
{
    // Runs before dir_ is destroyed, so nothing points at the folder by the time it is deleted.
    setSiblingFolder(previousSiblings_);
    if (previousHome_.isEmpty())
        qunsetenv("ARDENO_HOME");
    else
        qputenv("ARDENO_HOME", previousHome_);
}

void ProgramFolder::writeInstallation(const Installation& settings) const
{
    writeFile(QStringLiteral("Instalacja.dat"), settings.toText().toUtf8());
    QFile::setPermissions(file(QStringLiteral("Instalacja.dat")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void ProgramFolder::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString target = file(relative);
    // Missing parents are made first, since QFile creates none: "a/b.txt" makes "a". A failed open
    // writes nothing and reports nothing.
    QDir().mkpath(QFileInfo(target).path());
    QFile f(target);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

StandInProgram::StandInProgram(const ProgramFolder& folder, const QString& windowsName, const QByteArray& script)
    : path_(programExecutable(windowsName))
{
    // Where the programs look for it, and that only inside the folder's own programs: a stand-in
    // made under another folder, or none, would land beside the test binaries.
    if (QFileInfo(path_).path() != folder.programs())
        qFatal("A stand-in %s outside its program folder's programs", qPrintable(path_));
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(script);
    // Closing flushes the buffered script, so it is whole before it becomes executable.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

StandInProgram::~StandInProgram()
{
    QFile::remove(path_);
}

} // namespace vorn::test
