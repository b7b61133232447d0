#pragma once
#include "ui_Frm_Chart_opcje.h"

#include <QDialog>
#include <QPointer>

namespace vorn::charts {
class ChartTools;
}

namespace vorn::statistics {

// "Modeluj wykres": turns and deepens the shade of whichever chart it is given; made at start, shown
// beside the modal statistics window without being modal itself.
class TF_Chart_opcje : public QDialog, public Ui::TF_Chart_opcje
{
    Q_OBJECT

public:
    explicit TF_Chart_opcje(QWidget* owner = nullptr);

    QPointer<charts::ChartTools> wykres_modelowany;

    // Shows the options for the chart of a window that may be running modally.
    void pokazPrzy(QWidget* okno);

    void FormActivate();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void ZamknijClick() { close(); }

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vorn::statistics

extern vorn::statistics::TF_Chart_opcje* F_Chart_opcje;
