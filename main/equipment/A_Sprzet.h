#pragma once
#include "main/core/listview.h"
#include "main/equipment/sprzet.h"
#include "ui_A_Sprzet.h"

#include <QWidget>
#include <optional>

class QAction;
class QMenu;

namespace vorn::core {
class MainContext;
class TForm1;
} // namespace vorn::core

namespace vorn::equipment {

// The equipment page of the main window: the unit's items, all, of one kind or from one letter, the
// card, fuel log, repairs and statistics of the selected row, the phrase search, the export and
// the delete.
class A_Sprzet : public QWidget, public Ui::A_Sprzet
{
    Q_OBJECT

public:
    explicit A_Sprzet(core::MainContext& context, QWidget* parent = nullptr);
    ~A_Sprzet() override;


    // The argument of the last load; empty before the first.
    QString id_sprzet;

    QMenu* Menu_sprzet2 = nullptr;
    QAction* Nowy1 = nullptr;
    QAction* Edytuj_sprzet2 = nullptr;
    QAction* Naprawy1 = nullptr;
    QAction* stat_sprzet = nullptr;
    QAction* Tankowania = nullptr;
    QAction* odswiez_sprzet2 = nullptr;
    QMenu* pokaz_sp = nullptr;
    QAction* pokaz_sp_samochody = nullptr;
    QAction* pokaz_sp_sprzet = nullptr;
    QAction* pokaz_sp_inny = nullptr;
    QAction* Usun_sprzet2 = nullptr;

    // 0, 1, 2 one kind, 3 all, 4 the letter selected in Lista_alf_sp. A failure shows the
    // connection test; the rows read so far stay.
    void Zaladuj_sprzet(int typ);
    int count() const;
    void Wyczysc_Lista_sprzet();

    void odswiez_sprzetClick();
    void Lista_alf_spClick();
    void edytuj_sprzetClick();
    void Usun_sprzetClick();
    void TankowaniaClick();
    void Naprawy1Click();
    void stat_sprzetClick();
    void Nowy_sprzetClick();
    void eksport_sprzetClick();
    void Menu_sprzet2Popup();
    void znajdz_sprzetEnter();
    // A key in the list; true when it was consumed.
    bool Lista_sprzetKeyPress(int key, const QString& text);

    // The card's write-back: a saved item's row (only while the page is shown), a new item's row;
    // each moves to its place in the list's order. Both give the row's index then (-1: none).
    int Aktualizuj_wiersz(int index, const ListRow& row);
    int Dodaj_wiersz(const ListRow& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* selectedRow() const;
    // Moves a row written back by the card to its place in the list's order; gives its index.
    int naMiejsce(QTreeWidgetItem* item);
    void setStatus(int panel, const QString& text) const;
    core::TForm1* mainWindow() const;

    core::MainContext& ctx_;
    std::optional<listview::SortState> headerSort_; // the list's order since a header click
};

// One row of Lista_sprzet as its columns lay it out, with its kind's icon.
void fillRow(QTreeWidgetItem& item, const ListRow& row, const QIcon& icon);

// The page made by the main window, while it lives.
A_Sprzet* equipmentPage();

} // namespace vorn::equipment
