#pragma once
#include <QString>

namespace vorn {

// The folder that holds the programs' data: ARDENO_HOME when set, else the running executable's folder.
// Always without a trailing separator.
QString programFolder();

// A file or folder inside the program folder ("VORN.db", "tmp_obj", "Help/index.htm").
QString programPath(const QString& relative);

// The folder where the sibling programs (Vexpo, VORN_Budzet, the updaters) are looked for: the running
// executable's folder, unless setSiblingFolder() named another.
QString siblingFolder();

// Tests point this at a folder of their own, so the stand-in programs one test writes are never seen or
// removed by another running beside it. An empty folder restores the executable's folder.
void setSiblingFolder(const QString& folder);

// The platform's file name of a program named in its Windows form ("Vexpo.exe" or "Vexpo"),
// found in siblingFolder().
QString programExecutable(const QString& windowsName);

} // namespace vorn
