#pragma once
#include <QString>

class QWidget;

namespace vorn::shell {

// The HTML viewer Vexpo, beside the running executable.
QString vexpoProgram();
bool vexpoPresent();

// Hands a printout to Vexpo with its path (and "1" for the printouts that ask for the print dialog);
// without Vexpo the file goes straight to the default printer.
void showPrintout(const QString& htmlPath, bool withPrintArgument = false);

// A file the program wrote for its user (an export, a register, a printout), or one of its help pages,
// handed to the desktop's "open" or "print". The desktop may have no program or printer for it: the
// user is then told so, with the path where the file lies. False when it could not be handed over.
bool openWrittenFile(const QString& path, QWidget* parent = nullptr);
bool printWrittenFile(const QString& path, QWidget* parent = nullptr);

// The help pages, page being a file name in the program folder's Help/ ("index.htm").
// Full form: the main window's help and the dictionaries; Short form: every other window.
enum class HelpForm { Full, Short };
void showHelp(const QString& page, HelpForm form, QWidget* parent = nullptr);

} // namespace vorn::shell
