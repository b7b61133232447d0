#pragma once
#include "main/core/listview.h"
#include "main/equipment/naprawy.h"
#include "ui_Frm_sprzet_naprawa.h"

#include <QDialog>
#include <optional>

class QTimer;

namespace vorn::core {
class MainContext;
}

namespace vorn::equipment {

// The repairs and services of one item: listed with their costs, looked at, deleted, exported. The
// commands that add or store an entry are hidden.
class TF_sprzet_naprawa : public QDialog, public Ui::TF_sprzet_naprawa
{
    Q_OBJECT

public:
    explicit TF_sprzet_naprawa(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_sprzet_naprawa() override;

    // Hidden parameter edits: flaga "0" new, "1" edit; id the entry; item its row; id_sprzet the item.
    QString flaga;
    QString id;
    QString item;
    QString id_sprzet;
    listview::SortState sort;
    QTimer* Timer1 = nullptr;

    void laduj_naprawy();
    void EdytujClick();
    void OKClick();
    void NowyClick();
    void UsunClick();
    void EksportClick();
    void AnulujClick();
    bool panelShown() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* selectedRow() const;
    void showStatus();
    void openPanel();
    void fillRow(QTreeWidgetItem& row, const Repair& r);
    // Moves a saved entry's row to where the list's order puts it; `order` is the log's ids in order.
    void placeRow(QTreeWidgetItem* row, const QList<int>& order);
    RepairEntry panelEntry(qint64 cost) const;

    core::MainContext& ctx_;
    // The stored guarantee day of the opened entry, when it had no guarantee.
    std::optional<QString> keptGuarantee_;
    // The opened entry as the panel showed it: its save writes only what differs.
    RepairEntry shown_;
    bool sortedByUser_ = false; // a header was clicked since the last load
};

extern TF_sprzet_naprawa* F_sprzet_naprawa;

// Opens the log of the unit's item modally, titled as its opener says.
void openRepairs(core::MainContext& context, QWidget* owner, int itemId, const QString& caption);

} // namespace vorn::equipment
