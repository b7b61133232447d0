#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace vorn::core {

class MainContext;

enum class ImportResult { SameFile, CannotOpen, NotOurs, Imported, ReopenFailed };

// Takes another local database file of this system in place of VORN.db. The chosen file is only read;
// the current one is kept as VORN_Backup.db until the new one opened. reopen opens the local file
// again (false when it failed); after a failed reopen the safety copy goes back and is opened.
ImportResult importDatabase(MainContext& context, const QString& chosen, const std::function<bool()>& reopen);

// "Importuj bazę Ardeno": the file choice, the import and its messages.
void VORN_ImportClick(MainContext& context, QWidget* owner);

} // namespace vorn::core
