/*
 * Shows a check-box list of rows read from the database for one mode and copies the ticked ones
 * into a tree widget that belongs to the caller. The caller sets flaga and excluded between
 * construction and showing, because the show event starts the read with them. The check state of
 * column 0 is the selection itself: the box, a double click and the context menu all change it,
 * and itemChanged then sets the row's font. Wstaw goes through the ticked rows, leaves out those
 * Nie_MA refuses, counts the others in added_ and accepts the dialog.
 */
#include "main/records/Frm_Akcje_rozne.h"

#include "main/core/context.h"
#include "main/records/akcje_rozne.h"
#include "platform/text/cp1250.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/waitcursor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace vorn::records {
namespace {

// The second value Nie_MA compares, by mode: function, birth date or registration number.
QString secondValue(const QString& flaga, const QTreeWidgetItem* row)
{
    // Column 0 holds the check box, so each index is one above the cell's place in the row as it
    // was read: text(4) is element 3 of a row from readPickerRows.
    if (flaga == QLatin1String("U"))
        return row->text(4);
    if (flaga == QLatin1String("U2"))
        return row->text(3);
    return row->text(5);
}

} // namespace

TF_Akcje_rozne::TF_Akcje_rozne(core::MainContext& context, QWidget* owner, QTreeWidget* target)
    : QDialog(owner), ctx_(context), target_(target)
{
    setupUi(this);
    Lista->setAllColumnsShowFocus(true);
    // Columns of width 1 and 0 carry the id and the father's name, not meant to be read.
    Lista->header()->setMinimumSectionSize(0);
    Lista->header()->setStretchLastSection(false);
    ui::showGridLines(Lista);
    listview::followSorting(Lista, sort_);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The connected lambda copies fn and the window pointer, since this helper's own parameters
    // are gone by the time the user picks a menu entry.
    const auto item = [this](const char* name, const QString& text, void (TF_Akcje_rozne::*fn)()) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, fn] { ui::guarded([&] { (this->*fn)(); }); });
    };
    item("Zaznacz_wszystkich", QStringLiteral("Zaznacz wszystkich"), &TF_Akcje_rozne::Zaznacz_wszystkichClick);
    item("Odznacz_wszystkich", QStringLiteral("Odznacz wszystkich"), &TF_Akcje_rozne::Odznacz_wszystkichClick);
    PopupMenu1->addSeparator();
    item("Odwroc_zaznaczenie", QStringLiteral("Odwróć zaznaczenie"), &TF_Akcje_rozne::Odwroc_zaznaczenieClick);
    connect(Lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Lista->viewport()->mapToGlobal(at)); });

    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* row) {
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // setFont raises itemChanged as well. Changes of other columns leave at the first test, and a
    // row whose column 1 already has the right weight leaves at the second; without them each font
    // change would start the loop again.
    connect(Lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (column != 0)
            return;
        const bool bold = row->checkState(0) == Qt::Checked;
        if (row->font(1).bold() == bold)
            return;
        for (int c = 0; c < Lista->columnCount(); ++c) {
            QFont f = row->font(c);
            f.setBold(bold);
            row->setFont(c, f);
        }
    });
    connect(Wstaw, &QPushButton::clicked, this, [this] { ui::guarded([this] { WstawClick(); }); });
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    Lista->installEventFilter(this);
}

void TF_Akcje_rozne::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window
    // returns. Reading the rows again then would throw away the ticks made so far.
    if (!event->spontaneous())
        ui::guarded([this] { FormActivate(); });
}

void TF_Akcje_rozne::FormActivate()
{
    ui::WaitCursor wait;
    const PickerMode mode = pickerModeOf(flaga);
    pan->setText(mode == PickerMode::Members ? QStringLiteral("Elementy akcji: Nowy uczestnik")
                                             : QStringLiteral("Elementy akcji: Nowy sprzęt"));
    Lista->setUpdatesEnabled(false);
    // The list is drawn again however the read ends.
    struct Updates
    {
        QTreeWidget* list;
        ~Updates() { list->setUpdatesEnabled(true); }
    } updates{Lista};
    Lista->clear();
    const QList<PickerColumn> columns = pickerColumns(mode);
    QStringList captions;
    for (const PickerColumn& c : columns)
        captions << c.caption;
    Lista->setColumnCount(int(columns.size()));
    Lista->setHeaderLabels(captions);
    for (int c = 0; c < columns.size(); ++c)
        Lista->setColumnWidth(c, columns[c].width);
    // Zero is written before the read, so a read that throws leaves a count that agrees with the
    // empty list.
    et_ilosc->setText(pickerCountText(mode, 0));
    const QList<QStringList> rows = readPickerRows(ctx_.Polacz_mysql(), ctx_.NIP_ID(), mode, excluded);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QStringList& r : rows) {
        auto* row = new QTreeWidgetItem(QStringList{QString()} + r);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        items.append(row);
    }
    Lista->addTopLevelItems(items);
    et_ilosc->setText(pickerCountText(mode, int(rows.size())));
}

void TF_Akcje_rozne::WstawClick()
{
    ui::WaitCursor wait;
    // Without a target list nothing is copied, yet the dialog still closes as accepted.
    if (target_) {
        for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = Lista->topLevelItem(i);
            if (row->checkState(0) != Qt::Checked)
                continue;
            QStringList values;
            for (int c = 1; c < Lista->columnCount(); ++c)
                values << row->text(c);
            const QStringList cells = insertedCells(flaga, values);
            // The target is passed as it stands at this moment, with the rows this loop has
            // already put in it, so two equal ticked rows are compared with each other too.
            if (cells.isEmpty() || !Nie_MA(*target_, row->text(2), secondValue(flaga, row), flaga))
                continue;
            new QTreeWidgetItem(target_, QStringList{QString()} + cells);
            ++added_;
        }
    }
    accept();
}

void TF_Akcje_rozne::tickAll(Qt::CheckState (*state)(Qt::CheckState))
{
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = Lista->topLevelItem(i);
        row->setCheckState(0, state(row->checkState(0)));
    }
}

void TF_Akcje_rozne::Zaznacz_wszystkichClick()
{
    tickAll([](Qt::CheckState) { return Qt::Checked; });
}

void TF_Akcje_rozne::Odznacz_wszystkichClick()
{
    tickAll([](Qt::CheckState) { return Qt::Unchecked; });
}

void TF_Akcje_rozne::Odwroc_zaznaczenieClick()
{
    tickAll([](Qt::CheckState s) { return s == Qt::Checked ? Qt::Unchecked : Qt::Checked; });
}

// True means the key is consumed, even when no row matches. The code range decides: k is 0x6B and
// is searched for in column 2, while a blank is 0x20, gives false and reaches the list, where it
// can still toggle the box of the current row.
bool TF_Akcje_rozne::typeAhead(const QString& typed)
{
    if (typed.size() != 1)
        return false;
    const int code = text::windows1250Code(typed.at(0).unicode());
    if (code < 0x41 || code > 0xBF)
        return false;
    QStringList names;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i)
        names << Lista->topLevelItem(i)->text(2);
    const int row = listview::typeAheadRow(names, typed, 0x41, 0xBF);
    if (row >= 0)
        listview::showTypeAheadRow(Lista, Lista->topLevelItem(row));
    return true;
}

bool TF_Akcje_rozne::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && typeAhead(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vorn::records
