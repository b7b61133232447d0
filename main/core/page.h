#pragma once
#include <QString>

class QLineEdit;
class QProgressBar;
class QTreeWidget;
class QWidget;

namespace vorn::core {

class TForm1;

// The search edits of the list pages and the grey hint they show until typed in.
inline const QString podpowiedzSzukania = QStringLiteral("Znajdź na liście [Ctrl+z]");

// What every register page asks of the main window it is shown in: the window itself (the program's
// one while the page stands alone, as in tests) and its status bar.
TForm1* mainWindowOf(const QWidget* page);
// Sets a panel of that window's status bar; nothing without a main window.
void setMainStatus(const QWidget* page, int panel, const QString& text);

// A page's phrase edit: cream, the typed phrase black, the prompt grey while the edit is empty and
// has no focus. Leaving it (Tab, a click elsewhere) puts the prompt back, whatever was typed; a
// change of window on the way (a message box, the edit's own menu, another program) is no leaving,
// and the phrase stays. The edit's text is never the prompt.
void makeSearchEdit(QLineEdit* edit);

// Enter in a page's phrase edit: blanks search nothing; an empty list gets `emptyMessage`
// ("Brak danych..."); otherwise the phrase search runs over the list.
void searchListPhrase(QWidget* page, QTreeWidget& list, const QString& phrase, const QString& emptyMessage);

// A list page's load, after its `read`-th row of the `found` the query holds: the first row sets the
// bar's maximum to `found` (whatever an earlier, larger load left there), every 64th moves it on.
// Nothing without a bar.
void showLoadProgress(QProgressBar* bar, int read, int found);

} // namespace vorn::core
