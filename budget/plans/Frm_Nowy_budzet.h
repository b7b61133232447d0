#pragma once
#include "budget/plans/plan.h"
#include "ui_Frm_Nowy_budzet.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QMenu;
class QTableWidget;
class QTimer;

namespace vorn::budget {

class BudgetContext;

// "Nowy budżet": the plan of a new year from the subgroup dictionary, or the amounts of the active
// year, in three steps: the year, the amounts per group, the summary from which the plan is saved.
class TF_Nowy_budzet : public QDialog, public Ui::TF_Nowy_budzet
{
    Q_OBJECT

public:
    // cmb_rok: the main window's year list, which a saved new year joins (null: none to follow).
    TF_Nowy_budzet(BudgetContext& context, QWidget* owner, QComboBox* cmb_rok = nullptr);

    int flaga = 0; // 0 a new plan, 1 the active year's amounts

    QTimer* Timer1 = nullptr;
    QList<int> Lista_ID1, Lista_ID2, Lista_ID3;
    bool blad_liczby = false;

    void FormActivate();
    void rokChange();
    void DalejClick();
    void CofnijClick();
    void ZapiszClick();
    void RozwinClick();
    void ZwinClick();
    void zerowanieClick(QTableWidget* list);
    void Timer1Timer();

    void Laduj_Listy();
    void Laduj_Listy_Edit();
    void Laduj_Drzewo();

    QTableWidget* lista(int k) const;
    QGroupBox* panel(int k) const;
    QList<int>& ids(int k);
    QMenu* menu() const { return menu_; }
    int stronaIndex() const { return PC->currentIndex(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pokazStrone(int index);
    // The panel's rows, with the ids of stored lines.
    void wpiszWiersze(int k, const QList<WierszPlanu>& rows);
    void przeliczPanel(int k);
    void ustawPanele();
    QList<GrupaPlanu> grupyPlanu() const;
    QStringList lata() const;
    void dodajRok(const QString& year);

    BudgetContext& ctx;
    QComboBox* cmb_rok_;
    QMenu* menu_ = nullptr;
    QTableWidget* menuList_ = nullptr;
    QString cap_g[3];
    int grup_ = 0; // groups of the dictionary the panels show (at most three)
    bool zaladowane_ = false;
    bool za_duza_ = false; // the summary found an amount too large for its column
    bool activated_ = false;
    QChar sep_;
};

// The routine behind the main window's "Nowy budżet" and "Edytuj budżet".
void Nowy_budzet(BudgetContext& context, QWidget* owner, int flaga);

} // namespace vorn::budget
