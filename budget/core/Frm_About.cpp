#include "budget/core/Frm_About.h"

#include "ui_Frm_About.h"

#include <QStyle>

namespace vorn::budget {

TF_About::TF_About(QWidget* parent) : QDialog(parent), ui(new Ui::TF_About)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(48, 48));
    connect(ui->Button1, &QPushButton::clicked, this, &TF_About::Button1Click);
}

TF_About::~TF_About()
{
    delete ui;
}

QLabel* TF_About::et_wersja() const
{
    return ui->et_wersja;
}

void TF_About::Button1Click()
{
    accept();
}

QString buildFromLabel(const QString& label)
{
    return label.mid(19).trimmed();
}

QString obecnaWersja()
{
    TF_About about;
    return buildFromLabel(about.et_wersja()->text());
}

} // namespace vorn::budget
