/*
 * Shows one vehicle's kit in a three-column list: the constructor prepares the columns and the
 * sort rules, and each fill replaces the rows and counts them again.
 */
#include "main/equipment/Frm_Sprzety_wyposarzenie.h"

#include "main/core/listrules.h"
#include "platform/ui/gridlines.h"

namespace vorn::equipment {

TF_Sprzety_wyposarzenie* F_Sprzety_wyposarzenie = nullptr;

TF_Sprzety_wyposarzenie::TF_Sprzety_wyposarzenie(core::MainContext& context, QWidget* owner) : QDialog(owner)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    F_Sprzety_wyposarzenie = this;
    Lista->setColumnWidth(0, 150);
    Lista->setColumnWidth(1, 100);
    Lista->setColumnWidth(2, 100);
    Lista->setSortingEnabled(false);
    ui::showGridLines(Lista);
    core::followListRules(Lista, context, sort);
}

TF_Sprzety_wyposarzenie::~TF_Sprzety_wyposarzenie()
{
    // A window made later may already have taken the pointer, so only its own address is cleared.
    if (F_Sprzety_wyposarzenie == this)
        F_Sprzety_wyposarzenie = nullptr;
}

void TF_Sprzety_wyposarzenie::fill(const QList<KitItem>& kit)
{
    Lista->setUpdatesEnabled(false);
    Lista->clear();
    // The tree given as parent owns the row, so the next clear frees it.
    for (const KitItem& k : kit)
        new QTreeWidgetItem(Lista, QStringList{k.Nazwa, k.Typ == Motorowy ? kindText(Motorowy) : kindText(Inny), k.Model});
    Lista->setUpdatesEnabled(true);
    StatusBar1->setText(QStringLiteral("W sumie: ") + QString::number(Lista->topLevelItemCount()));
}

} // namespace vorn::equipment
