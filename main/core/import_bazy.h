#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace vorn::core {

class MainContext;

// ReopenFailed: the new file did not open and the old one is back and open (or, without an old one,
// none is); NothingOpen: the old one did not open again either, and no local file is open.
enum class ImportResult { SameFile, CannotOpen, NotOurs, Imported, ReopenFailed, NothingOpen };

// Takes another local database file of this system in place of VORN.db. The chosen file is only read,
// and refused when damaged; the current one is kept as VORN_Backup.db until the new one opened. reopen
// opens the local file again (false when it failed); after a failed reopen the safety copy goes back
// and is opened.
ImportResult importDatabase(MainContext& context, const QString& chosen, const std::function<bool()>& reopen);

// The import of a chosen file with its messages; over the main window, the window goes on as it was
// when the old file is back, or stops as a start without its file when none could be opened.
ImportResult importWithMessages(MainContext& context, QWidget* owner, const QString& chosen,
                                const std::function<bool()>& reopen);

// "Importuj bazę Ardeno": the file choice, then the import with its messages.
void VORN_ImportClick(MainContext& context, QWidget* owner);

} // namespace vorn::core
