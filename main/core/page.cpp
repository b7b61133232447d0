#include "main/core/page.h"

#include "listtools/Frm_SearchLV.h"
#include "main/core/Unit1.h"
#include "platform/ui/messages.h"

#include <QTreeWidget>

namespace vorn::core {

TForm1* mainWindowOf(const QWidget* page)
{
    if (auto* main = qobject_cast<TForm1*>(page->window()))
        return main;
    return Form1;
}

void setMainStatus(const QWidget* page, int panel, const QString& text)
{
    if (TForm1* main = mainWindowOf(page))
        main->setStatusPanel(panel, text);
}

void searchListPhrase(QWidget* page, QTreeWidget& list, const QString& phrase, const QString& prompt,
                      const QString& emptyMessage)
{
    if (phrase == prompt || phrase.trimmed().isEmpty())
        return;
    if (list.topLevelItemCount() == 0) {
        ui::messageBox(page, QStringLiteral("Brak danych..."), emptyMessage, QMessageBox::Information);
        return;
    }
    listtools::showPhraseSearch(page->window(), list, phrase);
}

} // namespace vorn::core
