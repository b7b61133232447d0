#pragma once
#include "main/core/terminy.h"
#include "main/equipment/sprzet.h"
#include "ui_Frm_Nowy_sprzet.h"

#include <QDialog>
#include <QHash>

namespace vorn::core {
class MainContext;
}

namespace vorn::equipment {

// The equipment card: one item of the active unit, made by its opener and freed after. It gathers
// its controls into an Equipment, has it saved by the record's functions, prints it and leads to the
// item's fuel log, repairs, statistics and kit.
class TF_Nowy_sprzet : public QDialog, public Ui::TF_Nowy_sprzet
{
    Q_OBJECT

public:
    explicit TF_Nowy_sprzet(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Nowy_sprzet() override;

    // Hidden parameter edits: flaga "0" a new item, "1" an existing one; id the item id; Item the
    // row of the page's list ("" or "-1": none).
    QString flaga = QStringLiteral("0");
    QString id;
    QString Item;
    bool czy_zmieniono = false;

    // Fills the card with the unit's item, read by id. An item the unit no longer has gets a
    // message; false then, and the card is not to be shown.
    bool Laduj_sprzet(int itemId, const QString& listItem);
    // A new card: flaga "0", the kind of the last load preselected (-1 none).
    void Nowy_sprzet(int kind);
    // cmb_samochod gets the unit's vehicles once.
    void fillVehicles();

    Equipment gather() const;
    CardView view() const;

    // Inserts or updates the card's item and brings the page's list up to date; a failure shows
    // the save message and keeps the modified flag. True when saved.
    bool Zapisz_sprzet();
    // The checks of the save command: the norm, then the required fields, each only where the save
    // writes the field (every field of a new item, the changed ones of an existing one). True when
    // they pass.
    bool checkNorm();
    bool checkRequired();
    core::WrittenColumns written() const;

    void FormActivate();

    void ZapiszClick();
    void DrukujClick();
    void NowyClick();
    void AnulujClick();
    void drukuj2Click();
    void StatystykiClick();
    void TankowaniaClick();
    void wyposarzenieClick();
    void pomocClick();
    void Ukryj1Click();
    void Ukryj2Click();
    void cmb_typChange(int index);

    core::Reminder reminderShown(const QLabel* panel) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    // Fills the card from the item's row as read, or (refill) as its save left it; no edit of the
    // user's.
    void showItem(const Equipment& e, bool refill = false);
    void changed();
    void setKindLabels(int typ);
    void setReminder(QLabel* panel, core::Reminder state);
    void showExpiry(QLabel* label, Expiry which, const QDateEdit* picker);
    void dateChanged(QLabel* label, Expiry which, const QDateEdit* picker);
    void remindersOffLabels();
    void readNextId();
    void writeBack(const Equipment& saved, bool inserted);
    void setGroupFolded(QWidget* content, QToolButton* button, bool folded);
    void paintCaption(QWidget* w, const QColor& colour);
    // A field's caption and colour as its user enters and leaves it; the vehicle's edit gives way to
    // its list while entered.
    void fieldEntered(QWidget* w);
    void fieldLeft(QWidget* w);
    void mountTicked(bool ticked);
    void showVehicleList();
    void hideVehicleList();
    QString pickerText(const QDateEdit* picker) const;
    void afterSubWindow();

    core::MainContext& ctx_;
    Equipment stored_;
    // The card's values as it showed them after its read (or its last save): a save writes only the
    // columns whose value differs from them.
    Equipment shown_;
    int fuelShown_ = 0; // the fuel item the load selected; kept as stored until another is picked
    bool loading_ = false;
    bool ocOffered_ = false; // OC_do shows today for an item without an insurance date
    QHash<QWidget*, QLabel*> captions_;
    QHash<const QLabel*, core::Reminder> reminders_;
};

extern TF_Nowy_sprzet* F_Nowy_sprzet;

// The card of the unit's item by id, as the action card and the reminders open it: made with the
// owner, filled from the database, shown modally and freed. An item gone from the unit opens none.
void openEquipmentCard(core::MainContext& context, QWidget* owner, int itemId, const QString& listItem);
// The card of a new item (the page's new-item command).
void openNewEquipmentCard(core::MainContext& context, QWidget* owner, int kind);

} // namespace vorn::equipment
