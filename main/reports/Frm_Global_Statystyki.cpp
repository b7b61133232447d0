/*
 * Counts one chosen kind of record for each unit of the head account and shows the counts in a
 * list that can be printed or exported. FormCreate() loads the years and the units once, rClick()
 * fits the year field to the chosen option, and GenerujClick() asks the database for one count per
 * unit. The names and NIP numbers sit in two parallel lists filled together, and the counting
 * relies on their equal order.
 */
#include "main/reports/Frm_Global_Statystyki.h"

#include "main/core/context.h"
#include "listtools/Frm_Export.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>

namespace vorn::reports {

TF_Global_Statystyki* F_Global_Statystyki = nullptr;

TF_Global_Statystyki::TF_Global_Statystyki(core::MainContext& context, QWidget* owner) : QDialog(owner), ctx_(context)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // A fixed window, as its users know it; it grows only where its contents would otherwise be clipped.
    setFixedSize(QSize(340, 432).expandedTo(minimumSizeHint()));
    Lista->header()->resizeSection(0, 210);
    Lista->header()->resizeSection(1, 100);
    ui::showGridLines(Lista);
    PopupMenu1 = new QMenu(this);
    DrukujEksportuj1 = PopupMenu1->addAction(QStringLiteral("Drukuj / Eksportuj"));
    for (QRadioButton* option : {r1, r2, r3, r4})
        connect(option, &QRadioButton::clicked, this, [this, option] { rClick(option); });
    connect(Generuj, &QPushButton::clicked, this, [this] { ui::guarded([this] { GenerujClick(); }); });
    connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(DrukujEksportuj1, &QAction::triggered, this, [this] { ui::guarded([this] { DrukujEksportuj1Click(); }); });
    connect(Lista, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Lista->viewport()->mapToGlobal(at)); });
    FormCreate();
}

TF_Global_Statystyki::~TF_Global_Statystyki()
{
    // Clears the global only if it points to this window, so closing one does not drop the pointer
    // to another.
    if (F_Global_Statystyki == this)
        F_Global_Statystyki = nullptr;
}

void TF_Global_Statystyki::FormCreate()
{
    QStringList years = ctx_.Lista_lat();
    years.removeDuplicates();
    years.sort();
    cmb_rok->addItems(years);
    // Added after the sort, so it stays last, below the years.
    cmb_rok->addItem(QStringLiteral("Ignoruj"));
    const int working = cmb_rok->findText(ctx_.rok_roboczy());
    // findText gives -1 when the working year is not in the list; the first entry is taken then,
    // which is the earliest year, or "Ignoruj" if there are no years.
    cmb_rok->setCurrentIndex(working >= 0 ? working : 0);
    ui::WaitCursor wait;
    ui::guarded([&] {
        for (const AccountUnit& unit : accountUnits(ctx_.Polacz_mysql(), ctx_.HEAD_ID)) {
            // Both appends belong together: index i has to mean the same unit in either list.
            Lista_nazw.append(unit.nazwa);
            Lista_NIP.append(unit.NIP_ID);
        }
    });
}

void TF_Global_Statystyki::rClick(QRadioButton* option)
{
    Generuj->setEnabled(true);
    const bool byYear = option == r1 || option == r4;
    if (byYear) {
        // Adding a widget that is already in the grid moves it, so one label and one combo box
        // serve both options. For r1 they land in rows 0 and 1, for r4 in rows 2 and 3.
        auto* grid = static_cast<QGridLayout*>(GroupBox1->layout());
        const int row = option == r1 ? 1 : 3;
        grid->addWidget(et_rok, row - 1, 1);
        grid->addWidget(cmb_rok, row, 1);
    }
    cmb_rok->setVisible(byYear);
    et_rok->setVisible(byYear);
}

void TF_Global_Statystyki::GenerujClick()
{
    Licznik what = Licznik::Akcje;
    if (r4->isChecked())
        what = Licznik::Zawody;
    else if (r2->isChecked())
        what = Licznik::Czlonkowie;
    else if (r3->isChecked())
        what = Licznik::Sprzety;
    else if (!r1->isChecked())
        return;
    // An empty year stands for "Ignoruj" when it is passed to countRows.
    const QString year = cmb_rok->currentText() == QLatin1String("Ignoruj") ? QString() : cmb_rok->currentText();
    ui::WaitCursor wait;
    Lista->setUpdatesEnabled(false);
    // A count that fails leaves the rows counted before it, drawn: what the list shows is what it prints.
    const auto resume = qScopeGuard([this] { Lista->setUpdatesEnabled(true); });
    Lista->clear();
    const auto addRow = [this](const QString& caption, const QString& count) {
        auto* item = new QTreeWidgetItem(Lista, QStringList{caption, count});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    };
    // The number of units comes first, so three units make four rows.
    addRow(QStringLiteral("Statystyka dotyczy jednostek"), QString::number(Lista_nazw.size()));
    // The count is fetched before addRow creates the item. If the third of five units fails, the
    // list keeps the heading row and two units, with no half-filled row.
    for (qsizetype i = 0; i < Lista_NIP.size(); ++i)
        addRow(Lista_nazw.at(i),
               countPrefix(what) + QString::number(countRows(ctx_.Polacz_mysql(), what, Lista_NIP.at(i), year)));
}

void TF_Global_Statystyki::DrukujEksportuj1Click()
{
    if (Lista->topLevelItemCount() == 0) {
        ui::messageBox(this, QStringLiteral("Brak danych..."),
                       QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta"), QMessageBox::Information);
        return;
    }
    // The export gets the list widget itself, hence the rows on display and not a new count.
    listtools::showExportWizard(this, QStringLiteral("Statystyka Jednostek OSP"), *Lista);
}

void TF_Global_Statystyki::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vorn::reports
