#pragma once
#include "main/reports/raporty.h"
#include "ui_Frm_Raporty.h"

#include <QDialog>

class QAction;
class QMenu;
class QRadioButton;

namespace vorn::core {
class MainContext;
}

namespace vorn::reports {

// The report wizard "Kreator raportów...": the first page chooses the kind, the period and the
// members, the second shows the report to export or print. Its year list is the program's working year.
class TF_Raporty : public QDialog, public Ui::TF_Raporty
{
    Q_OBJECT

public:
    explicit TF_Raporty(core::MainContext& context, QWidget* owner = nullptr);
    ~TF_Raporty() override;

    QMenu* menu_prac = nullptr;
    QAction* Zaznaczwszystkich1 = nullptr;
    QAction* Odznaczwszystkich1 = nullptr;
    QAction* Odwrzaznaczenie1 = nullptr;
    QAction* Odswiezliste1 = nullptr;
    QMenu* Menu = nullptr;
    QAction* Eksportuj1 = nullptr;
    QAction* Drukuj1 = nullptr;

    // The chosen kind (1..6), 0 before one is chosen.
    int kind() const { return kind_; }
    // What the report list holds: caption and sub-items per item.
    QList<ReportRow> shownRows() const;

    void FormActivate();
    void rClick(int kind);
    void r_wszClick();
    void r_datyClick();
    void r_wsz_pracClick();
    void r_wybr_pracClick();
    void Odswiezliste1Click();
    void markAll(int how); // 1 check, 0 uncheck, -1 invert
    void Lista_pracDblClick();
    void DalejClick();
    void Zaladuj_raport(const ReportChoice& choice);
    void EksportClick();
    void DrukujClick();
    void cmbChange();
    void CofnijClick();
    void pomocClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void setMembersEnabled(bool on);
    void colourCaptions(QRadioButton* chosen, QRadioButton* other);
    void markBold(QTreeWidgetItem* item);

    core::MainContext& ctx_;
    int kind_ = 0;
    int loadedKind_ = 0;
};

// The wizard while it is open.
extern TF_Raporty* F_Raporty;

} // namespace vorn::reports
