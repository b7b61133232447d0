#pragma once
#include "budget/core/registry.h"
#include "ui_Frm_Budzet_szcz.h"

#include <QDialog>
#include <QString>

class QMenu;
class QTimer;
class QTreeWidgetItem;

namespace vorn::budget {

class BudgetContext;

// The entries of one plan line: edit, document, delete, print or export, and the order register.
class TF_Budzet_szcz : public QDialog
{
    Q_OBJECT

public:
    TF_Budzet_szcz(BudgetContext& context, QWidget* owner, const SzczegolyPozycji& pozycja);
    ~TF_Budzet_szcz() override;

    Ui::TF_Budzet_szcz* ui;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    int index_column = 0;
    bool sort_desc = false;
    qint64 Netto = 0; // grosze of the entry last read for the register
    QString platnosc;

    void FormActivate();
    void Timer1Timer();
    void EdytujClick();
    void UsunClick();
    void dokumentClick();
    void DrukujClick();
    void ListaColumnClick(int column);
    void ListaClick();
    void export_rejestrClick();
    void r_wszClick();
    void r_miesClick();
    void EksportujClick();
    void Anuluj_rejestrClick();
    void Get_Netto(const QString& id);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected row; with oneRow, the only row when none is selected.
    QTreeWidgetItem* wiersz(bool oneRow) const;
    void PopupMenu1Popup(const QPoint& at);

    BudgetContext& ctx;
    SzczegolyPozycji pozycja_;
};

// Opens the entries window of a subgroup (the routine the main window calls).
void Szczegoly_pozycji(BudgetContext& context, QWidget* owner, const SzczegolyPozycji& pozycja);

} // namespace vorn::budget
