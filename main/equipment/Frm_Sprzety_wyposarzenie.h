#pragma once
#include "main/core/listview.h"
#include "main/equipment/sprzet.h"
#include "ui_Frm_Sprzety_wyposarzenie.h"

#include <QDialog>

namespace vorn::core {
class MainContext;
}

namespace vorn::equipment {

// The kit mounted on one vehicle; it only shows. Its sort is its own, not the main window's.
class TF_Sprzety_wyposarzenie : public QDialog, public Ui::TF_Sprzety_wyposarzenie
{
    Q_OBJECT

public:
    explicit TF_Sprzety_wyposarzenie(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Sprzety_wyposarzenie() override;

    // One row per item: name, kind word, model; the count below.
    void fill(const QList<KitItem>& kit);

    listview::SortState sort;
};

extern TF_Sprzety_wyposarzenie* F_Sprzety_wyposarzenie;

} // namespace vorn::equipment
