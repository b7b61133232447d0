#pragma once
#include <QString>

namespace vorn {

// The folder that holds the programs' data: ARDENO_HOME when set, else the running executable's folder.
// Always without a trailing separator.
QString programFolder();

// A file or folder inside the program folder ("VORN.db", "tmp_obj", "Help/index.htm").
QString programPath(const QString& relative);

// The platform's file name of a program named in its Windows form ("Vexpo.exe" or "Vexpo"),
// found beside the running executable.
QString programExecutable(const QString& windowsName);

} // namespace vorn
