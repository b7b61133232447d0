#pragma once
#include "ui_Frm_SearchLV.h"

#include <QDialog>

class QTimer;
class QTreeWidget;

namespace vorn::listtools {

// "Szukam frazy...": looks for the phrase in every column of the caller's list, lists the columns
// where it occurs, and on "Zastosuj" keeps only the rows that hold it in the chosen column.
class TF_SearchLV : public QDialog, public Ui::TF_SearchLV
{
    Q_OBJECT
public:
    explicit TF_SearchLV(QWidget* owner);
    ~TF_SearchLV() override;

    QTreeWidget* LV_List = nullptr; // the caller's list, searched and thinned in place; not owned
    QTimer* Timer1 = nullptr;

    void FormActivate();
    void Timer1Timer();
    void Znajdz();
    void AnulujClick();
    void ListaDblClick();

    // How many rows pass between two turns of the event loop.
    static constexpr int kPumpEvery = 50;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void Zastosuj();

    bool zatrzymaj = false;
    bool activated_ = false;
};

extern TF_SearchLV* F_SearchLV;

// The search command of a list (the caller has checked the phrase and the rows): turns on multiple
// selection of `list` and shows the search for `phrase` over it.
void showPhraseSearch(QWidget* owner, QTreeWidget& list, const QString& phrase);

} // namespace vorn::listtools
