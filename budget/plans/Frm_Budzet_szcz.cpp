/*
 * Shows the entries of one budget line in a modal dialog and lets the user edit, delete, print or
 * export them. Szczegoly_pozycji opens the dialog, showing it starts Timer1 through FormActivate,
 * and the timer's handler reads the entries into the list. After that the list's cells are the
 * dialog's data: commands read the entry id, amount and document path back from columns 0, 6 and
 * 9. Editing and the list export end with another FormActivate, so the list is read again, while
 * deletion removes its row and recomputes the total in place. The order register is built from the
 * rows as they stand in the list.
 */
#include "budget/plans/Frm_Budzet_szcz.h"

#include "budget/core/context.h"
#include "budget/core/daty.h"
#include "budget/core/Unit1.h"
#include "budget/plans/dokumenty.h"
#include "budget/plans/Frm_Nowy_Podbudzet.h"
#include "budget/plans/wpis.h"
#include "budget/plans/wpisy.h"
#include "listtools/Frm_Export.h"
#include "platform/base/appdir.h"
#include "platform/base/clock.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QMenu>
#include <QTimer>

namespace vorn::budget {

namespace {

// A list row that sorts numbers, amounts and dates by value.
class WierszWpisowListy : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Sorting goes through this operator, so both texts of the sort column are compared by
    // porownajWpisy with the budget's date format. A plain text comparison would put "10" before
    // "9".
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item that is in no tree has no sort column, so column 0 is used.
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        return porownajWpisy(c, text(c), other.text(c), budgetDateFormat()) < 0;
    }
};

} // namespace

TF_Budzet_szcz::TF_Budzet_szcz(BudgetContext& context, QWidget* owner, const SzczegolyPozycji& pozycja)
    : QDialog(owner), ui(new Ui::TF_Budzet_szcz), ctx(context), pozycja_(pozycja)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle(pozycja.caption);
    ui->Grupa->setText(QString::number(pozycja.Grupa));
    ui->PGrupa->setText(QString::number(pozycja.PGrupa));
    ui->Panel_Grupa->setText(pozycja.Panel_Grupa);
    ui->Panel_PGrupa->setText(pozycja.Panel_PGrupa);
    // The loading page stays in front until Timer1Timer has filled the list and switches to the
    // list page.
    ui->PC1->setCurrentWidget(ui->Tab_ladowanie);

    QTreeWidget* l = ui->Lista;
    // The id column stays a sliver; number and date wide enough for their texts in the larger fonts here.
    const int widths[] = {1, 85, 40, 200, 110, 80, 80, 190, 220, 0};
    // This must come before the widths are set: the header raises narrower sections to its
    // minimum, so the id column could not shrink to 1 pixel.
    l->header()->setMinimumSectionSize(1);
    for (int c = 0; c < 10; ++c)
        l->setColumnWidth(c, widths[c]);
    // Column 9 holds the path of the entry's scanned document. It is hidden from the user, but
    // dokumentClick reads it.
    l->setColumnHidden(9, true);
    l->header()->setStretchLastSection(false);
    // The purpose takes what the other columns leave.
    l->header()->setSectionResizeMode(7, QHeaderView::Stretch);
    l->header()->setSectionsClickable(true);
    l->header()->setSortIndicatorShown(false);
    // Odd rows light grey, in the order shown, under the grid lines.
    l->setStyleSheet(ui::gridLineSheet() + QStringLiteral(
        " QTreeWidget#Lista { background: white; alternate-background-color: rgb(230, 230, 230); }"));
    l->installEventFilter(this);

    ui->cmb_mies->addItems(miesiaceRejestru());
    ui->cmb_mies->setCurrentIndex(-1);
    // The years are copied from the main window only when that window works on this same context.
    // Otherwise the context's own year, if it has one, is the single choice.
    if (Form1 && &Form1->context() == &ctx) {
        for (int i = 0; i < Form1->cmb_rok()->count(); ++i)
            ui->cmb_lata->addItem(Form1->cmb_rok()->itemText(i));
        ui->cmb_lata->setCurrentIndex(Form1->cmb_rok()->currentIndex());
    } else if (!ctx.rok().isEmpty()) {
        ui->cmb_lata->addItem(ctx.rok());
        ui->cmb_lata->setCurrentIndex(0);
    }

    // The load waits 300 ms, which lets the dialog paint its loading page first. Starting a
    // running timer restarts it, so several requests in quick succession end in one load.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::guarded([this] { Timer1Timer(); }); });

    // Wraps a member function for connect so that it runs inside ui::guarded. The returned lambda
    // takes no arguments, so the same wrapper fits signals that pass a checked flag or an item.
    const auto g = [this](auto f) { return [this, f] { ui::guarded([this, f] { (this->*f)(); }); }; };
    connect(ui->Edytuj, &QToolButton::clicked, this, g(&TF_Budzet_szcz::EdytujClick));
    connect(ui->dokument, &QToolButton::clicked, this, g(&TF_Budzet_szcz::dokumentClick));
    connect(ui->export_rejestr, &QToolButton::clicked, this, g(&TF_Budzet_szcz::export_rejestrClick));
    connect(ui->Drukuj, &QToolButton::clicked, this, g(&TF_Budzet_szcz::DrukujClick));
    connect(ui->Usun, &QToolButton::clicked, this, g(&TF_Budzet_szcz::UsunClick));
    // reject() ends in done(), so closing by this button also puts the register panel away.
    connect(ui->Zamknij, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->r_wsz, &QRadioButton::clicked, this, g(&TF_Budzet_szcz::r_wszClick));
    connect(ui->r_mies, &QRadioButton::clicked, this, g(&TF_Budzet_szcz::r_miesClick));
    connect(ui->Eksportuj, &QPushButton::clicked, this, g(&TF_Budzet_szcz::EksportujClick));
    connect(ui->Anuluj_rejestr, &QPushButton::clicked, this, g(&TF_Budzet_szcz::Anuluj_rejestrClick));
    connect(l, &QTreeWidget::itemDoubleClicked, this, g(&TF_Budzet_szcz::EdytujClick));
    connect(l, &QTreeWidget::itemSelectionChanged, this, &TF_Budzet_szcz::ListaClick);
    connect(l->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListaColumnClick(c); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* edit = PopupMenu1->addAction(QStringLiteral("Edytuj [Enter]"));
    QAction* doc = PopupMenu1->addAction(QStringLiteral("Pokaż dokument"));
    QAction* del = PopupMenu1->addAction(QStringLiteral("Usuń pozycję [Del]"));
    edit->setObjectName(QStringLiteral("Edytuj1"));
    doc->setObjectName(QStringLiteral("Pokazdokument1"));
    del->setObjectName(QStringLiteral("Usun1"));
    connect(edit, &QAction::triggered, this, g(&TF_Budzet_szcz::EdytujClick));
    connect(doc, &QAction::triggered, this, g(&TF_Budzet_szcz::dokumentClick));
    connect(del, &QAction::triggered, this, g(&TF_Budzet_szcz::UsunClick));
    connect(l, &QWidget::customContextMenuRequested, this, &TF_Budzet_szcz::PopupMenu1Popup);
}

// The widgets are children of the dialog and go with it; ui only holds the pointers to them and
// has to be deleted separately.
TF_Budzet_szcz::~TF_Budzet_szcz()
{
    delete ui;
}

void TF_Budzet_szcz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Asks for a reload and returns at once. The old rows stay in the list until the timer fires, so
// callers must not expect fresh data right after this call.
void TF_Budzet_szcz::FormActivate()
{
    Timer1->start();
}

void TF_Budzet_szcz::done(int result)
{
    Anuluj_rejestrClick();
    QDialog::done(result);
}

// Handles Delete and Enter while the list has the focus. Returning true stops the key there;
// otherwise Enter could travel on to the dialog and press its default button.
bool TF_Budzet_szcz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            ui::guarded([this] { UsunClick(); });
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { EdytujClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Loading ------------------------------------------------------------------------------------

void TF_Budzet_szcz::Timer1Timer()
{
    Timer1->stop();
    QTreeWidget* l = ui->Lista;
    ui->Pasek->setValue(0);
    QList<WierszWpisu> rows;
    qint64 sum = 0;
    {
        // Painting is off while the list is emptied and filled, so the user sees one change
        // instead of a row at a time. The guard's block ends before the status and buttons are
        // updated.
        l->setUpdatesEnabled(false);
        // A read that fails leaves the list drawn, emptied, as its error shows.
        const auto resume = qScopeGuard([l] { l->setUpdatesEnabled(true); });
        l->clear();
        // The group and subgroup codes are read back from the labels the constructor filled, so
        // those labels must keep plain numbers.
        rows = czytajWpisyLinii(ctx.Polacz(), ctx.headId(), ctx.rok(), ui->Grupa->text().toInt(),
                                ui->PGrupa->text().toInt(), budgetDateText(clock::today()), ctx.Format_Daty);
        for (const WierszWpisu& w : rows) {
            // Giving the tree as parent appends the item and hands over its ownership; the next
            // clear() deletes it.
            auto* item = new WierszWpisowListy(l);
            // The order here fixes the column numbers used throughout the dialog, for example 0
            // for the id, 6 for the gross amount and 9 for the scan. Moving a text means changing
            // those reads too.
            const QString texts[] = {w.id,        w.nr,     w.rok,           w.jednostka,  w.faktura,
                                     w.dataKupna, w.brutto, w.przeznaczenie, w.sprzedawca, w.skan};
            for (int c = 0; c < 10; ++c)
                item->setText(c, texts[c]);
            for (int c : {1, 2, 5})
                item->setTextAlignment(c, Qt::AlignCenter);
            item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
            sum += w.bruttoGrosze;
        }
    }
    ui->Pasek->setValue(0);
    // Each load sets the register's year back to the one chosen in the main window, replacing a
    // year picked in the panel.
    if (ui->cmb_lata->count() > 0 && Form1 && &Form1->context() == &ctx)
        ui->cmb_lata->setCurrentIndex(Form1->cmb_rok()->currentIndex());
    ui->StatusBar1->setText(statusWczytania(int(rows.size()), sum));
    const bool any = !rows.isEmpty();
    // With rows present the buttons are enabled even before anything is selected, because
    // wiersz(true) accepts the only row of a one-row list.
    ui->Edytuj->setEnabled(any);
    ui->dokument->setEnabled(any);
    ui->Usun->setEnabled(any);
    ui->PC1->setCurrentWidget(ui->Tab_lista);
}

// Gives the row a command works on: the first selected one, or, with oneRow set, the only row in
// the list. With several rows and no selection it returns null and the callers do nothing.
QTreeWidgetItem* TF_Budzet_szcz::wiersz(bool oneRow) const
{
    QTreeWidget* l = ui->Lista;
    const QList<QTreeWidgetItem*> selected = l->selectedItems();
    if (!selected.isEmpty())
        return selected.first();
    if (oneRow && l->topLevelItemCount() == 1)
        return l->topLevelItem(0);
    return nullptr;
}

void TF_Budzet_szcz::ListaClick()
{
    const bool row = !ui->Lista->selectedItems().isEmpty();
    ui->Edytuj->setEnabled(row);
    ui->dokument->setEnabled(row);
    ui->Usun->setEnabled(row);
}

void TF_Budzet_szcz::PopupMenu1Popup(const QPoint& at)
{
    const bool row = !ui->Lista->selectedItems().isEmpty();
    for (QAction* a : PopupMenu1->actions())
        a->setEnabled(row);
    PopupMenu1->popup(ui->Lista->viewport()->mapToGlobal(at));
}

// One direction flag serves all columns and flips on every click. If a click on column 1 sorted
// ascending, the next click sorts descending, even when it is on column 6.
void TF_Budzet_szcz::ListaColumnClick(int column)
{
    sort_desc = !sort_desc;
    index_column = column;
    ui->Lista->sortItems(column, sort_desc ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// ---- Commands -----------------------------------------------------------------------------------

void TF_Budzet_szcz::EdytujClick()
{
    QTreeWidgetItem* row = wiersz(true);
    if (!row)
        return;
    ui::WaitCursor wait;
    // The entry is read again by its id because the list may be older than the database, and the
    // entry may have been deleted since.
    const std::optional<Wpis> w = czytajWpis(ctx.Polacz(), ctx.headId(), row->text(0).toInt());
    if (!w) {
        wait.release();
        ui::messageBox(this, QStringLiteral("Brak pozycji..."),
                       QStringLiteral("Tej pozycji nie ma już w budżecie. Lista zostanie odświeżona."),
                       QMessageBox::Information);
        FormActivate();
        return;
    }
    // The edit dialog receives the list itself and the row's position in it. The reload is
    // therefore requested only after the dialog has closed, whether or not anything was changed.
    TF_Nowy_Podbudzet f(ctx, this);
    f.otworzDoEdycji(*w, ui->Lista->indexOfTopLevelItem(row), ui->Lista, ui->Panel_Grupa->text(),
                     ui->Panel_PGrupa->text());
    wait.release();
    ui::runModal(&f);
    FormActivate();
}

void TF_Budzet_szcz::UsunClick()
{
    // Deletion needs a real selection; a lone unselected row is not taken.
    QTreeWidgetItem* row = wiersz(false);
    if (!row)
        return;
    // The question names the entry by columns 1 and 2, such as "12\2024". Any answer other than 1
    // leaves everything as it was.
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."),
                            QStringLiteral("Czy na pewno chcesz usunąć pozycję: ") + row->text(1) +
                                QLatin1Char('\\') + row->text(2) + QLatin1Char('?'),
                            4) != 1)
        return;
    ui::WaitCursor wait;
    // The database comes first: if this throws, the row is still in the list. Deleting the item
    // afterwards also takes it out of the tree, so row must not be used below.
    usunWpis(ctx.Polacz(), ctx.headId(), row->text(0).toInt(), ctx.sciezka_skan());
    delete row;
    qint64 sum = 0;
    QTreeWidget* l = ui->Lista;
    // The loaded records are not kept, so the total is rebuilt from the amounts shown in column 6.
    // A text that cannot be read as an amount counts as 0.
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        sum += czytajKwote(l->topLevelItem(i)->text(6)).value_or(0);
    ui->StatusBar1->setText(statusPoUsunieciu(l->topLevelItemCount(), sum));
    ListaClick();
    odswiezStatystyke(ctx);
}

void TF_Budzet_szcz::dokumentClick()
{
    QTreeWidgetItem* row = wiersz(true);
    if (!row)
        return;
    ui::WaitCursor wait;
    const QString path = row->text(9);
    wait.release();
    // A path of blanks counts as no document.
    if (path.trimmed().isEmpty()) {
        ui::messageBox(
            this, QStringLiteral("Brak dokumentu..."),
            QStringLiteral("Na daną pozycję nie zarejestrowano żadengo dokumentu w formie elektronicznej"),
            QMessageBox::Information);
        return;
    }
    otworzDokument(this, path);
}

void TF_Budzet_szcz::DrukujClick()
{
    if (ui->Lista->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie mam czego drukować - eksportować. Lista jest pusta"),
                       QMessageBox::Information);
        return;
    }
    listtools::showExportWizard(this, windowTitle(), *ui->Lista, listtools::Program::Budget);
    FormActivate();
}

// ---- The order register -------------------------------------------------------------------------

void TF_Budzet_szcz::export_rejestrClick()
{
    // The button works as a switch. Its checked state is set in every branch so that it always
    // matches whether the panel is open, including when the template is missing and the panel
    // stays closed.
    if (ui->Panel_rejestr->isVisible()) {
        ui->export_rejestr->setChecked(false);
        ui->Panel_rejestr->hide();
        return;
    }
    if (QFileInfo(programPath(QStringLiteral("Rejestr_zamowien.xls"))).isFile()) {
        ui->export_rejestr->setChecked(true);
        ui->Panel_rejestr->show();
        return;
    }
    ui->export_rejestr->setChecked(false);
    ui::messageBox(this, QStringLiteral("Brak szabnlonu..."),
                   QStringLiteral("Nie możesz eksportować rejestru zamówień. Brak szablonu eksportu na Twoim "
                                  "dysku\nPobierz aktualizacje Ardeno Budżet"),
                   QMessageBox::Warning);
}

void TF_Budzet_szcz::r_wszClick()
{
    ui->cmb_mies->hide();
    ui->et_rok->hide();
    ui->cmb_lata->hide();
}

void TF_Budzet_szcz::r_miesClick()
{
    ui->et_rok->show();
    ui->cmb_lata->show();
    // A month chosen earlier is kept; only an empty choice gets the current month. Months count
    // from 1 and the box from 0, so March, 3, becomes index 2.
    if (ui->cmb_mies->currentIndex() < 0)
        ui->cmb_mies->setCurrentIndex(clock::today().month() - 1);
    ui->cmb_mies->show();
}

void TF_Budzet_szcz::Anuluj_rejestrClick()
{
    ui->Panel_rejestr->hide();
    ui->export_rejestr->setChecked(false);
}

// Fills the members Netto and platnosc for one entry. They are cleared first, so a read that
// throws leaves 0 and an empty text, not the values of the previous entry.
void TF_Budzet_szcz::Get_Netto(const QString& id)
{
    Netto = 0;
    platnosc.clear();
    const NettoWpisu n = budget::Get_Netto(ctx.Polacz(), ctx.headId(), id);
    Netto = n.netto;
    platnosc = n.platnosc;
}

void TF_Budzet_szcz::EksportujClick()
{
    ui::WaitCursor wait;
    QTreeWidget* l = ui->Lista;
    QList<WierszRejestru> rows;
    // Copies the rows in the order shown, so the user's sorting carries over: id, purpose, seller,
    // purchase date and gross amount.
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = l->topLevelItem(i);
        rows.append({it->text(0), it->text(7), it->text(8), it->text(5), it->text(6)});
    }
    // Index 2 gives month 3. Without the month option the value is 0.
    const int month = ui->r_mies->isChecked() ? ui->cmb_mies->currentIndex() + 1 : 0;
    ui->Pasek2->setRange(0, int(rows.size()));
    ui->Pasek2->setValue(0);
    ui->Pasek2->show();
    int done = 0;
    // Called back by zbudujRejestr for an entry's net amount; the bar advances once per call.
    // Processing events lets it repaint while clicks and keys are held back. Timers can still fire
    // here, which is why the work runs on the copied rows and not on list items.
    const auto getNetto = [this, &done](const QString& id) {
        ui->Pasek2->setValue(++done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        Get_Netto(id);
        return NettoWpisu{Netto, platnosc};
    };
    RejestrZamowien r;
    try {
        r = zbudujRejestr(rows, month == 0 ? 0 : qMax(month, 1), ui->cmb_lata->currentText(),
                          ui->Panel_Grupa->text(), ui->Panel_PGrupa->text(), getNetto, budgetDateFormat());
    } catch (...) {
        // The bar is put away before the error travels on, so a failed export does not leave it on
        // the panel.
        ui->Pasek2->setValue(0);
        ui->Pasek2->hide();
        throw;
    }
    ui->Pasek2->setValue(0);
    ui->Pasek2->hide();
    wait.release();
    // The finished register goes to the handler registered under this name; a false result brings
    // up the message.
    if (!registry().call(names::Rejestr_zamowien, ctx, this, r))
        ui::Okno_Komunikatu(QStringLiteral("Brak MS Excel..."),
                            QStringLiteral("Nie można wyeksportować rejestru zamówień!\nBrak zainstalowanej "
                                           "aplikacji Microsoft Excel"),
                            2);
}

// The dialog lives on the stack and runModal returns only once it is closed, so the caller waits
// here.
void Szczegoly_pozycji(BudgetContext& context, QWidget* owner, const SzczegolyPozycji& pozycja)
{
    TF_Budzet_szcz f(context, owner, pozycja);
    ui::runModal(&f);
}

} // namespace vorn::budget
