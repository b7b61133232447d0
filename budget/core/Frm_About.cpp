/*
 * Shows the about dialog and reads the program's build number from its label. obecnaWersja makes a
 * dialog that is not shown, takes the text of et_wersja and lets buildFromLabel cut the number
 * out, so the label's wording and the cut must change together.
 */
#include "budget/core/Frm_About.h"

#include "ui_Frm_About.h"

#include <QGraphicsDropShadowEffect>
#include <QStyle>

namespace vorn::budget {

TF_About::TF_About(QWidget* parent) : QDialog(parent), ui(new Ui::TF_About)
{
    ui->setupUi(this);
    // The name in black over its silver shadow, one pixel right and below.
    auto* shadow = new QGraphicsDropShadowEffect(ui->et_nazwa);
    shadow->setColor(QColor(192, 192, 192));
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(0);
    ui->et_nazwa->setGraphicsEffect(shadow);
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
    // A label of 19 characters or fewer gives an empty string, not an error.
    return label.mid(19).trimmed();
}

QString obecnaWersja()
{
    TF_About about;
    return buildFromLabel(about.et_wersja()->text());
}

} // namespace vorn::budget
