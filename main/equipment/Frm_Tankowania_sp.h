#pragma once
#include "main/core/listview.h"
#include "main/equipment/paliwo.h"
#include "ui_Frm_Tankowania_sp.h"

#include <QDialog>
#include <QHash>

namespace vorn::core {
class MainContext;
}

namespace vorn::equipment {

// The fuel log of one item: its norms, the fuelling history, the road card and the settlement
// search; the fuelling and new-settlement pages are built but their options stay disabled.
class TF_Tankowania_sp : public QDialog, public Ui::TF_Tankowania_sp
{
    Q_OBJECT

public:
    explicit TF_Tankowania_sp(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Tankowania_sp() override;

    // Page indices of PC.
    enum Page { A_Pocz = 0, A_Tankowania, A_Raporty, A_historia, A_Nowe_roz };

    // Hidden parameter edits.
    QString id;
    QString typ;
    QString nazwa_sprzetu;
    QString model;
    QString nr_rej;
    float suma_zuzycia = 0;
    bool czy_zmieniono = false;
    listview::SortState sort;

    // The opener's steps: norms read, captions, kind, the fuel state and the newest fuelling.
    void fill(const FuelLogItem& item);
    QString itemTitle() const;
    FuelNorms norms() const;

    void FormActivate();
    void ZapiszClick();
    void P_HClick();
    void P_rClick();
    void P_TClick();
    void P_NClick();
    void CofnijClick();
    void Szukaj_hClick();
    void Usupozycj1Click();
    void Drukuj_HClick();
    void Zapisz_tanClick();
    void Zapisz_tankowanieClick();
    void odswierzClick();
    void Szukaj_rClick();
    void szukaj_rozliczenClick();
    void export_rapClick();
    void cmbChange(int index);
    void pomocClick();
    // Leaving an input of the new settlement computes its line and the sum.
    void tanExit(int line);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int page, QLabel* bold);
    // A field's label as its user enters and leaves it; leaving an input computes its line.
    void fieldEntered(QWidget* w);
    void fieldLeft(QWidget* w);
    bool checkNormsFilled();
    // The period of one page, as its own two pickers show it; says so when it is inverted.
    bool periodValid(QDateEdit* first, QDateEdit* last);
    void normEdited();

    core::MainContext& ctx_;
    FuelLogItem item_;
    bool filling_ = false;
    // The norms as the edits showed them after the read (or the last save): only what differs is saved.
    FuelNorms shownNorms_;
    QHash<QWidget*, QLabel*> labels_; // the coloured fields and their labels
};

extern TF_Tankowania_sp* F_Tankowania_sp;

// The opener of both the card and the page.
void openFuelLog(core::MainContext& context, QWidget* owner, const FuelLogItem& item);

} // namespace vorn::equipment
