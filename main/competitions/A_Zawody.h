#pragma once
#include "main/competitions/zawody.h"
#include "main/core/listview.h"
#include "ui_A_Zawody.h"

#include <QWidget>
#include <optional>

class QAction;
class QMenu;
class QProgressBar;

namespace vorn::core {
class MainContext;
class TForm1;
} // namespace vorn::core

namespace vorn::competitions {

// The competitions page of the main window: the unit's competitions of the working year or of a
// period, the card, the phrase search, the export and the delete.
class A_Zawody : public QWidget, public Ui::A_Zawody
{
    Q_OBJECT

public:
    explicit A_Zawody(core::MainContext& context, QWidget* parent = nullptr);
    ~A_Zawody() override;

    QMenu* Menu_zawody = nullptr;
    QAction* Nowe1 = nullptr;
    QAction* Podglad1 = nullptr;
    QAction* Filtruj1 = nullptr;
    QAction* SkrotyInfo1 = nullptr;
    QAction* Usun1 = nullptr;

    // Loads the list by the chosen filter; the progress panel shows only for the main window's bar.
    // A failure shows the connection test and keeps the rows read so far.
    void Zaladuj_Zawody(QProgressBar* progress);
    void odswiez_zawodyClick();
    void edytuj_zawodyClick();
    void nowe_zawodyClick();
    void usun_zawodyClick();
    void r_zawody_wszClick();
    void r_zawody_wg_datClick();
    void znajdz_zawodyEnter();
    void SkrotyInfo1Click();
    void Menu_zawodyPopup();
    void Cofnij_Pulpit1Click();
    // The unit choice empties the list.
    void Wyczysc_Lista_zawody();
    int count() const;
    ZawodyFilter filter() const;
    // What a row of the list shows, as the card is filled from it.
    static ZawodyRow wiersz(const QTreeWidgetItem& item);

    // The card's write-back: a saved competition's row, and a new competition's row, each put in its
    // place in the list's order; gives where it stands then.
    int Aktualizuj_wiersz(int index, const ZawodyRow& row);
    int Dodaj_wiersz(const ZawodyRow& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* selectedRow() const;
    void setStatus(int panel, const QString& text) const;
    core::TForm1* mainWindow() const;
    int naMiejsce(QTreeWidgetItem* item);

    core::MainContext& ctx_;
    std::optional<listview::SortState> headerSort_; // the list's order since a header click
};

// The page made by the main window, while it lives.
A_Zawody* zawodyPage();

} // namespace vorn::competitions
