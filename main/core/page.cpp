/*
 * Gives register pages their shared behaviour: reaching the main window, styling the phrase edit,
 * running the phrase search and showing load progress. setMainStatus builds on mainWindowOf, so a
 * page can report without knowing who hosts it.
 */
#include "main/core/page.h"

#include "listtools/Frm_SearchLV.h"
#include "main/core/Unit1.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

namespace vorn::core {

TForm1* mainWindowOf(const QWidget* page)
{
    // window() returns the page itself when it has no parent; the cast then fails and the global
    // Form1, possibly null, is used.
    if (auto* main = qobject_cast<TForm1*>(page->window()))
        return main;
    return Form1;
}

void setMainStatus(const QWidget* page, int panel, const QString& text)
{
    if (TForm1* main = mainWindowOf(page))
        main->setStatusPanel(panel, text);
}

namespace {

const QColor searchCream(0xff, 0xfb, 0xf0);

} // namespace

void makeSearchEdit(QLineEdit* edit)
{
    ui::paintBase(edit, searchCream);
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::PlaceholderText, Qt::gray);
    edit->setPalette(p);
    edit->clear();
    ui::setSearchPrompt(edit, podpowiedzSzukania);
    // Left by its user, it is empty again and shows its prompt.
    ui::onEnterLeave(edit, {}, [edit] { edit->clear(); });
}

void searchListPhrase(QWidget* page, QTreeWidget& list, const QString& phrase, const QString& emptyMessage)
{
    if (phrase.trimmed().isEmpty())
        return;
    if (list.topLevelItemCount() == 0) {
        ui::messageBox(page, QStringLiteral("Brak danych..."), emptyMessage, QMessageBox::Information);
        return;
    }
    listtools::showPhraseSearch(page->window(), list, phrase);
}

void showLoadProgress(QProgressBar* bar, int read, int found)
{
    // Moving the bar at every row would slow a long load for nothing to see.
    constexpr int step = 64;
    if (!bar)
        return;
    // With a minimum of 0, a maximum of 0 would turn the bar into Qt's busy indicator, so 1 is the
    // least.
    if (read == 1)
        bar->setMaximum(qMax(1, found));
    // For 200 rows the bar moves at 64, 128 and 192.
    if (read % step == 0)
        bar->setValue(read);
}

} // namespace vorn::core
