#pragma once
#include "platform/base/installation.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>


namespace vorn::test {

// A temporary program folder for one test: VORN.db from the local migrations, Instalacja.dat for
// the scratch database, tmp_obj/, and ARDENO_HOME pointing at it while it lives. Its sub-folder
// "programs" is where the sibling programs are looked for meanwhile: apart from the data folder, as
// the build's bin/ is apart from var/app/, and apart from every other test's.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withLocalFile = true);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
    QString localFile() const { return file(QStringLiteral("VORN.db")); }
    QString programs() const { return file(QStringLiteral("programs")); }
    // Rewrites Instalacja.dat with these settings.
    void writeInstallation(const Installation& settings) const;
    void writeFile(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
    QString previousSiblings_;
};

// A stand-in sibling program (a script that exits at once) in a program folder's programs, where the
// programs look for it while that folder lives; removed with the stand-in.
class StandInProgram
{
public:
    StandInProgram(const ProgramFolder& folder, const QString& windowsName,
                   const QByteArray& script = "#!/bin/sh\nexit 0\n");
    ~StandInProgram();
    StandInProgram(const StandInProgram&) = delete;
    StandInProgram& operator=(const StandInProgram&) = delete;

    QString path() const { return path_; }

private:
    QString path_;
};

} // namespace vorn::test
