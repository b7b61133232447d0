#pragma once
#include "main/actions/akcje_lista.h"
#include "main/core/listview.h"
#include "ui_A_Akcje.h"

#include <QWidget>
#include <optional>

class QAction;
class QListWidgetItem;
class QMenu;
class QProgressBar;

namespace vorn::core {
class MainContext;
class TForm1;
} // namespace vorn::core

namespace vorn::actions {

// The image-list index a row's kind shows, kept beside its icon.
inline constexpr int imageIndexRole = Qt::UserRole + 1;

// The actions page of the main window: the unit's actions of the working year or of a period, their
// filters, the footer's count and time, the card, the delete, search and export, and the list of
// actions chosen for the map.
class A_Akcje : public QWidget, public Ui::A_Akcje
{
    Q_OBJECT

public:
    enum Column {
        ColId,
        ColRodzaj,
        ColNr,
        ColWyjazd,
        ColPrzyjazd,
        ColCzas,
        ColMiejsce,
        ColMiasto,
        ColAdres,
        ColUczestnikow,
        ColSprzetow
    };
    // The map list holds no more rows than this.
    static constexpr int mapLimit = 12;

    explicit A_Akcje(core::MainContext& context, QWidget* parent = nullptr);
    ~A_Akcje() override;


    QMenu* Menu_Akcje = nullptr;
    QAction* Nowy1 = nullptr;
    QAction* Podglad1 = nullptr;
    QAction* Dodaj_do_mapy = nullptr;
    QAction* multi2 = nullptr;
    QAction* Odswiez1 = nullptr;
    QAction* Usun1 = nullptr;
    QMenu* Menu_Mapa_down = nullptr;
    QAction* multi = nullptr;
    QAction* Lista_wybranych = nullptr;
    QAction* Pokaz_na_mapie = nullptr;
    QMenu* Menu_mapa2 = nullptr;
    QAction* Pokaz_na_mapie2 = nullptr;
    QAction* Usun_z_mapy = nullptr;
    QAction* Zamknij2 = nullptr;

    // Reloads the list with the page's filters; the main window's progress bar shows the loading panel.
    void Zaladuj_Akcje(QProgressBar* pasek);
    int count() const;
    void Wyczysc_Lista_akcji();

    void Lista_alf_akcjeClick(QListWidgetItem* item);
    void edytuj_akcjaClick();
    void usun_akcjaClick();
    void eksport_akcjaClick();
    void szczegoly_akcjiClick();
    void znajdz_akcjeEnter();
    void r_akcje_wszClick();
    void r_akcje_datyClick();
    void Menu_AkcjePopup();
    // A key in the list; true when it was consumed.
    bool Lista_akcjiKeyPress(int key, const QString& text);

    // The map's selection.
    void MapaClick();
    void multiClick();
    void Lista_wybranychClick();
    void Dodaj_do_mapyClick();
    void Pokaz_mapeClick();
    void Usun_z_mapyClick();
    void Zamknij_mapaClick();
    // One line per action of the map list: its address, "+" and its town.
    QStringList mapAddresses() const;

    // The card's write-back: a stored action's row and a new action's row, each put in its place in
    // the list's order (giving where it stands then), and a count cell.
    int Aktualizuj_wiersz_akcji(int index, const ActionListRow& row);
    int Dodaj_wiersz_akcji(const ActionListRow& row);
    // The count cell of the action's row, wherever the card that changed it was opened from.
    void Ustaw_liczbe(int actionId, Column column, int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The kind filter from the context's action kinds, keeping what it shows.
    void fillKinds();
    void load(QProgressBar* pasek, bool showPanel, const ActionQuery& query);
    PageFilter filter() const;
    QTreeWidgetItem* selectedRow() const;
    void setStatus(int panel, const QString& text) const;
    void showMapCount();
    void showMapPanel(int height);
    core::TForm1* mainWindow() const;
    int naMiejsce(QTreeWidgetItem* item);

    core::MainContext& ctx_;
    std::optional<listview::SortState> headerSort_; // the list's order since a header click
    bool multi_ = false; // the map's multi-selection
};

// The actions page made by the main window, while it lives.
A_Akcje* actionsPage();

} // namespace vorn::actions
