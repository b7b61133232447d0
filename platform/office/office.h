#pragma once
#include <QString>

// LibreOffice headless stands in for Word and Excel: documents are written as files and converted.
namespace vorn::office {

// What the installed suite can make.
struct Support
{
    bool word = false; // Word 97 documents (Writer)
    bool excel = false; // Excel 97 workbooks (Calc)
};

// The soffice program; empty means soffice on PATH. Tests point it at a missing or a stand-in
// program. Setting it forgets the probe's answer.
void setProgram(const QString& program);
QString program();

// Probes once per run, off the GUI thread, whether soffice runs and which parts are installed.
void startProbe();
bool probeFinished();
// The probe's answer; waits for a probe still running while the event loop keeps running.
Support support();

// A private profile folder of this run (soffice hangs without one), as the value of
// -env:UserInstallation. Each call with a new slot name gives a separate profile.
QString profileArgument(const QString& slot);

} // namespace vorn::office
