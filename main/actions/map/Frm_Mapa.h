#pragma once
#include "ui_Frm_Mapa.h"

#include <QDialog>

class QTimer;

namespace vorn::actions {

// The map of chosen actions: one marker per address line, placed by the map service's geocoder in a
// page the program holds; the style and the layers are switched by script calls.
class TF_Mapa : public QDialog, public Ui::TF_Mapa
{
    Q_OBJECT

public:
    explicit TF_Mapa(QWidget* owner = nullptr);
    ~TF_Mapa() override;

    QTimer* Timer1 = nullptr;

    void FormActivate();
    void Timer1Timer();
    void PokazClick();
    void cmb_styleChange();
    void checkBoxClick(QCheckBox* box);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool activated_ = false;
};

extern TF_Mapa* F_Mapa;

// Shows the map of the address lines (address + "+" + town, one per action) modally.
void showMap(QWidget* owner, const QStringList& lines);

} // namespace vorn::actions
