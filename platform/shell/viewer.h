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

// The help pages, page being a file name in the program folder's Help/ ("index.htm").
// Full form: the main window's help and the dictionaries; Short form: every other window.
enum class HelpForm { Full, Short };
void showHelp(const QString& page, HelpForm form, QWidget* parent = nullptr);

} // namespace vorn::shell
