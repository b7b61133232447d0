#pragma once
#include "main/core/listview.h"
#include "main/records/czlonek.h"
#include "main/records/czlonkowie_lista.h"
#include "ui_A_czlonek.h"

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

namespace vorn::records {

// The image-list index a row's surname shows (69 man, 70 woman), kept beside its icon.
inline constexpr int imageIndexRole = Qt::UserRole + 1;

// The members page of the main window: the unit's members, their filters, the letter bar, the
// phrase search, the export, the member card and the delete.
class A_czlonek : public QWidget, public Ui::A_czlonek
{
    Q_OBJECT

public:
    explicit A_czlonek(core::MainContext& context, QWidget* parent = nullptr);
    ~A_czlonek() override;

    // The text the search edit shows while it is not in use.

    QMenu* menu_czlonek = nullptr;
    QAction* Nowyczonek1 = nullptr;
    QAction* Edytuj_czlonka = nullptr;
    QAction* stat_czlonek = nullptr;
    QAction* Odwie1 = nullptr;
    QAction* wyslij_mail_czlonek = nullptr;
    QAction* usun_czlonka2 = nullptr;

    // Runs the query and rebuilds the list, Lista_nazwisk and Lista_miast. A failure shows the
    // connection test; the list is left empty then.
    void Zaladuj_czlonkow(QProgressBar* progress, bool showProgress, const MemberQuery& query);
    // All members of the unit, ordered by surname: the loader the navigation calls.
    void Zaladuj_wszystkich(QProgressBar* progress, bool showProgress);
    int count() const;
    // Empties the list and the names and towns it gave the context (the unit changes).
    void Wyczysc_lista_czlonek();

    void Odswiez_czlonekClick();
    void Szukaj_czlonekClick();
    void cmb_filtr_czlonekChange();
    void cmb_plecChange();
    void Label3Click();
    void Lista_alfabetClick(QListWidgetItem* item);
    void Edytuj_czlonkaClick();
    void usun_czlonekClick();
    void wyslij_mail_czlonekClick();
    void stat_czlonekClick();
    void drukuj_czlonkowClick();
    void Cofnij_Pulpit1Click();
    void lista_czlonekClick();
    void menu_czlonekPopup();
    // Enter in the search edit.
    void znajdz_czlonekEnter();
    // A key in the list; true when it was consumed.
    bool lista_czlonekKeyPress(int key, const QString& text);

    // The member card's write-back: a saved member's row, and a new member's row (its index).
    void Aktualizuj_wiersz_czlonka(int index, const MemberListRow& row);
    int Dodaj_wiersz_czlonka(const MemberListRow& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* selectedRow() const;
    // Moves a row written back by the card to its place in the list's order; gives its index.
    int naMiejsce(QTreeWidgetItem* item);
    void arrangeValueControls();
    void hideValueControls();
    void setStatus(int panel, const QString& text) const;
    void showCount() const;
    QProgressBar* progressBar() const;
    core::TForm1* mainWindow() const;

    core::MainContext& ctx_;
    bool byFirstName_ = false;                       // the last load's order
    std::optional<listview::SortState> headerSort_; // the list's order since a header click
};

// The main window's list print ("Eksportuj" of the list pages): the list of the page PC1 shows,
// handed to the export wizard under its header; an empty list only gets the message.
void drukujListeStrony(QWidget* owner);

// The members page made by the main window, while it lives.
A_czlonek* membersPage();

} // namespace vorn::records
