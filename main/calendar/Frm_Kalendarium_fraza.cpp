/*
 * Lists the notes a search found and lets the user open one's month in the calendar or delete it
 * from the database. Wypelnij stores the month number in column 0 and the date in column 1, and
 * PokazClick and usun_notatkeClick read the chosen row back from those columns, so the column
 * order binds all three. Both actions reach the calendar window through the global F_Kalendarium
 * and skip that step when it is null. Buttons, menu entries, double clicks and the list's own keys
 * all end in these two methods, run through ui::guarded.
 */
#include "main/calendar/Frm_Kalendarium_fraza.h"
#include "main/core/names.h"

#include "main/calendar/Frm_Kalendarium.h"
#include "main/calendar/looks.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace vorn::calendar {

TF_Kalendarium_fraza* F_Kalendarium_fraza = nullptr;

TF_Kalendarium_fraza::TF_Kalendarium_fraza(core::MainContext& context, QWidget* parent)
    : QDialog(parent), ctx(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    whiteWindow(this);
    QFont bold = Pokaz->font();
    bold.setBold(true);
    Pokaz->setFont(bold);
    QFont list = Lista->font();
    list.setPixelSize(13);
    Lista->setFont(list);
    const int widths[] = {1, 90, 100, 420};
    // The id column is there for the code, not for the eye.
    Lista->header()->setMinimumSectionSize(1);
    for (int c = 0; c < 4; ++c)
        Lista->setColumnWidth(c, widths[c]);
    ui::showGridLines(Lista);
    Lista->installEventFilter(this);

    menu = new QMenu(this);
    Pokaz1 = menu->addAction(QStringLiteral("Pokaż w Kalendarium"));
    Pokaz1->setObjectName(QStringLiteral("Pokaz1"));
    menu->addSeparator();
    usun_notatke = menu->addAction(QStringLiteral("Usuń notatkę [Del]"));
    usun_notatke->setObjectName(QStringLiteral("usun_notatke"));

    // The inner lambda takes no arguments, so one wrapper fits signals that carry a flag, an item
    // or a column: Qt drops what the slot does not take.
    const auto run = [](auto handler) { return [handler] { ui::guarded(handler); }; };
    connect(Pokaz, &QPushButton::clicked, this, run([this] { PokazClick(); }));
    connect(Pokaz1, &QAction::triggered, this, run([this] { PokazClick(); }));
    connect(usun_notatke, &QAction::triggered, this, run([this] { usun_notatkeClick(); }));
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, run([this] { PokazClick(); }));
    // The point comes in viewport coordinates, as a scroll area reports it; mapping it from Lista
    // itself would misplace the menu by the header's height.
    connect(Lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu->popup(Lista->viewport()->mapToGlobal(at)); });
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
}

TF_Kalendarium_fraza::~TF_Kalendarium_fraza()
{
    // The test keeps a late destruction of one window from clearing the pointer to another.
    if (F_Kalendarium_fraza == this)
        F_Kalendarium_fraza = nullptr;
}

void TF_Kalendarium_fraza::Wypelnij(const QList<Note>& notes)
{
    Lista->setUpdatesEnabled(false);
    for (const Note& n : notes) {
        // "2024-03-15" gives "03", so column 0 holds "3"; text without a month there gives 0 and
        // an empty month name.
        const int month = n.Data.mid(5, 2).toInt();
        new QTreeWidgetItem(Lista, {QString::number(month), n.Data, foundMonthName(month), n.Notatka});
    }
    Lista->setUpdatesEnabled(true);
    et->setText(QStringLiteral("Wyszukano: ") + QString::number(Lista->topLevelItemCount()) + QStringLiteral(" pozycji"));
}

void TF_Kalendarium_fraza::PokazClick()
{
    // A single row needs no selection; with more rows, no selection means nothing happens and the
    // dialog stays open.
    QTreeWidgetItem* row = Lista->topLevelItemCount() == 1 ? Lista->topLevelItem(0) : nullptr;
    if (!row) {
        const QList<QTreeWidgetItem*> selected = Lista->selectedItems();
        if (selected.isEmpty())
            return;
        row = selected.first();
    }
    if (TF_Kalendarium* calendar = F_Kalendarium) {
        // The list of months counts from 0, so month 3 selects row 2. The row is set before the
        // click handler is called.
        calendar->cmb_miesiace->setCurrentRow(row->text(0).toInt() - 1);
        calendar->cmb_miesiaceClick();
    }
    accept();
}

void TF_Kalendarium_fraza::usun_notatkeClick()
{
    const QList<QTreeWidgetItem*> selected = Lista->selectedItems();
    if (selected.isEmpty())
        return;
    if (ui::messageBox(this, QStringLiteral("Usunięcie notatki..."), QStringLiteral("Czy napewno chcesz na stałe usunąć notatkę?"),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    ui::WaitCursor wait;
    QTreeWidgetItem* row = selected.first();
    const QString date = row->text(1);
    // The database goes first: if this throws, the calendar and the row here stay as they were.
    deleteNote(ctx.Polacz_mysql(), ctx.NIP_ID(), date);
    if (TF_Kalendarium* calendar = F_Kalendarium)
        calendar->forgetNote(date);
    delete row;
    core::registry().call(core::names::Szukaj_przypomnien, ctx);
    wait.release();
    // The dialog closes once its last row is gone.
    if (Lista->topLevelItemCount() == 0)
        accept();
}

void TF_Kalendarium_fraza::keyPressEvent(QKeyEvent* event)
{
    if (!dialogKey(this, event))
        QDialog::keyPressEvent(event);
}

bool TF_Kalendarium_fraza::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { PokazClick(); });
            // Taking the key here keeps Return from going on to the dialog, where it would press
            // the default button.
            return true;
        }
        if (key == Qt::Key_Delete) {
            ui::guarded([this] { usun_notatkeClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorn::calendar
