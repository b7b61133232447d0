#pragma once
#include "ui_Frm_Raporty.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace vorn::ui {
class WaitCursor;
}

namespace vorn::budget {

class BudgetContext;

// "Kreator raportów...": the report of a group's plan lines or of a subgroup's entries in a year,
// shown through Vexpo (or printed), or as a Word document.
class TF_Raporty : public QDialog, public Ui::TF_Raporty
{
    Q_OBJECT

public:
    explicit TF_Raporty(BudgetContext& context, QWidget* owner = nullptr);
    ~TF_Raporty() override;

    QString Grupa;  // the chosen group's code
    QString PGrupa; // the chosen subgroup's code, empty for all subgroups
    QString plik;   // the HTML file written
    QString plik2;  // the Word document's path
    bool czy_word = false;
    QStringList Memo1; // the report's lines

    void cmb_grupaChange();
    void cmb_PGrupaChange();
    void SpeedButton1Click();
    void ms_wordClick();
    // Writes the report file; true when one was written.
    bool Generuj_raport();

private:
    bool wyborKompletny();
    void doWorda();

    BudgetContext& ctx_;
    ui::WaitCursor* kursor_ = nullptr; // the report's hourglass, given back before a message
};

} // namespace vorn::budget
