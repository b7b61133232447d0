#pragma once
#include "main/core/listview.h"
#include "main/reminders/przypomnienia.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Wsz_powiadomeinia.h"

#include <QDialog>
#include <QList>
#include <optional>

class QLabel;
class QMenu;
class QTimer;

namespace vorn::core {
class MainContext;
}

namespace vorn::reminders {

// Every record of the unit marked for reminding, whatever its date, filtered by a tree of kinds.
class TF_Wsz_powiadomeinia : public QDialog, public Ui::TF_Wsz_powiadomeinia
{
    Q_OBJECT

public:
    explicit TF_Wsz_powiadomeinia(core::MainContext& context, QWidget* parent = nullptr);
    ~TF_Wsz_powiadomeinia() override;

    QList<Wpis> badania; // what the tree filters, kept while the window is open
    QLabel* et_wpisow = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;

    void FormActivate();
    void Laduj_przypomnienia();
    void Zaladuj_liste_drzewo(int kod);
    void drzewoClick();
    void ListaDblClick();
    void Odwiewszystko1Click();
    void FormClose();
    // The tree's node "Wszystkie".
    QTreeWidgetItem* wezelWszystkie() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dodajWiersz(const Wpis& w);
    void pokazLicznik();
    void Timer1Timer();

    core::MainContext& ctx_;
    listview::SortState sort_;
    bool shown_ = false;
    std::optional<ui::WaitCursor> loading_; // from FormActivate until Timer1 has loaded
};

extern TF_Wsz_powiadomeinia* F_Wsz_powiadomeinia;

// The main window's command: nothing without a connection, the no-unit warning without a unit.
void PowiadomieniaClick(core::MainContext& context, QWidget* owner);

} // namespace vorn::reminders
