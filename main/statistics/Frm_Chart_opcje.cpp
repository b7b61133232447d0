#include "main/statistics/Frm_Chart_opcje.h"

#include "platform/charts/charttools.h"

#include <QScreen>
#include <QWindow>

vorn::statistics::TF_Chart_opcje* F_Chart_opcje = nullptr;

namespace vorn::statistics {

TF_Chart_opcje::TF_Chart_opcje(QWidget* owner) : QDialog(owner)
{
    setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(153, 130);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TF_Chart_opcje::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TF_Chart_opcje::ScrollBar2Change);
    connect(Zamknij, &QPushButton::clicked, this, &TF_Chart_opcje::ZamknijClick);
}

void TF_Chart_opcje::pokazPrzy(QWidget* okno)
{
    // Qt refuses input to every window outside a running modal one, except to the modal window's
    // transient children: the options become one while they serve that window, and stay this one
    // window of the run.
    if (okno) {
        okno->window()->winId();
        winId();
        windowHandle()->setTransientParent(okno->window()->windowHandle());
    }
    show();
    raise();
    activateWindow();
}

void TF_Chart_opcje::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TF_Chart_opcje::FormActivate()
{
    Label1->setText(QStringLiteral("Rotacja..."));
    if (const QScreen* s = screen())
        move(1, s->geometry().height() / 2 - height());
}

void TF_Chart_opcje::ScrollBar1Change()
{
    if (wykres_modelowany)
        wykres_modelowany->setRotation(ScrollBar1->value());
}

void TF_Chart_opcje::ScrollBar2Change()
{
    if (wykres_modelowany)
        wykres_modelowany->setDepth(ScrollBar2->value());
}

} // namespace vorn::statistics
