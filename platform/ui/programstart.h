#pragma once
#include <QString>

namespace vorn::ui {

// The start every program of the folder shares, in two steps around its QApplication.

// Before the QApplication is made: whether a display can be reached. Where none can, Qt would end
// the program with an English text and a core dump, so this writes "<program>: <message>" in Polish
// on the error output and the program ends with 1.
bool requireDisplay(int argc, char** argv, const QString& program, const QString& message = {});

// Once the QApplication stands: the Polish translations and the rules every window of the program
// follows (installInputRules), so no window can forget them.
void startWindows();

} // namespace vorn::ui
