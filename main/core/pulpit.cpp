#include "main/core/pulpit.h"

#include "ui_pulpit.h"

namespace vorn::core {

TA_Pulpit::TA_Pulpit(QWidget* parent) : QWidget(parent), ui(new Ui::TA_Pulpit)
{
    ui->setupUi(this);
    ui->Panel_przyp_nag->setStyleSheet(QStringLiteral("background-color: gray; color: white; font-weight: bold;"));
    for (QLabel* header : {ui->Panel_mies_ilosc, ui->Panel_mies_godz, ui->Panel_rok_ilosc, ui->Panel_rok_godz})
        header->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold;"));
    ui->Lista_przypom->setColumnWidth(0, 20);
    ui->Lista_przypom->setColumnWidth(1, 300);
    // Hovering the desktop paints the side column's captions back; the main window listens.
    setMouseTracking(true);
}

TA_Pulpit::~TA_Pulpit() { delete ui; }

} // namespace vorn::core
