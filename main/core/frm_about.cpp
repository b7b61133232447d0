/*
 * Shows the about box and cuts the build number and the update menu's caption out of its label
 * texts. The text functions take plain strings, so they work without an open dialog.
 */
#include "main/core/frm_about.h"

#include "main/core/icons.h"
#include "platform/ui/modal.h"
#include "ui_frm_about.h"

namespace vorn::core {

TF_about::TF_about(QWidget* parent) : QDialog(parent), ui(new Ui::TF_about)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(284, 411);
    ui->Image3->setPixmap(icon(27).pixmap(64, 64));
    connect(ui->Button1, &QPushButton::clicked, this, &TF_about::Button1Click);
}

TF_about::~TF_about() { delete ui; }

QLabel* TF_about::wwww() const { return ui->wwww; }

QLabel* TF_about::Label2() const { return ui->Label2; }

void TF_about::Button1Click() { accept(); }

QString buildText(const QString& label2)
{
    QString s = label2;
    return s.remove(QStringLiteral("(Build)"));
}

int buildNumber(const QString& label2)
{
    // "(Build) Kompilacja : 1739" becomes " Kompilacja : 1739", then " 1739", and trimmed 1739.
    // Text that is no number gives 0.
    QString s = buildText(label2);
    return s.remove(QStringLiteral("Kompilacja : ")).trimmed().toInt();
}

QString updatesCaption(const QString& wwww, const QString& label2)
{
    // No blank is added before the build: it comes from label2, which buildText leaves untrimmed.
    return QStringLiteral("Aktualizacje: ") + QStringLiteral("Twoja ") + wwww + buildText(label2);
}

void showAbout(QWidget* owner)
{
    TF_about about(owner);
    ui::runModal(&about);
}

} // namespace vorn::core
