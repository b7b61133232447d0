/*
 * Builds the connecting page from its form and hands out its labels and bars as pointers, so that
 * other code can drive them directly. The widgets belong to the page, so the pointers hold only
 * while it lives. pokazStan sets text and colour together, so neither can lag behind the other.
 */
#include "main/core/polacz.h"

#include "ui_polacz.h"

namespace vorn::core {

TA_Polacz::TA_Polacz(QWidget* parent) : QWidget(parent), ui(new Ui::TA_Polacz)
{
    ui->setupUi(this);
    ui->GroupBox1->setMaximumWidth(520);
    ui->GroupBox1->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
}

TA_Polacz::~TA_Polacz() { delete ui; }

QLabel* TA_Polacz::Label1() const { return ui->Label1; }
QGroupBox* TA_Polacz::GroupBox1() const { return ui->GroupBox1; }
QProgressBar* TA_Polacz::Pasek() const { return ui->Pasek; }
QProgressBar* TA_Polacz::Pasek2() const { return ui->Pasek2; }
QLabel* TA_Polacz::et_akcja() const { return ui->et_akcja; }
QLabel* TA_Polacz::et_akcja2() const { return ui->et_akcja2; }

void TA_Polacz::pokazStan(const QString& text, bool ok)
{
    ui->Label1->setText(text);
    ui->Label1->setStyleSheet(ok ? QStringLiteral("color: green; font-weight: bold;")
                                 : QStringLiteral("color: red; font-weight: bold;"));
}

} // namespace vorn::core
