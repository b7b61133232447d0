#pragma once
#include "platform/base/installation.h"

#include <QString>
#include <QTemporaryDir>

namespace vorn::test {

// A temporary program folder for one test: VORN.db from the local migrations, Instalacja.dat for
// the scratch database, tmp_obj/, and ARDENO_HOME pointing at it while it lives.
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
    // Rewrites Instalacja.dat with these settings.
    void writeInstallation(const Installation& settings) const;
    void writeFile(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
};

} // namespace vorn::test
