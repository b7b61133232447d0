#include "main/core/pulpit.h"

#include "main/core/Unit1.h"
#include "main/core/icons.h"
#include "ui_pulpit.h"

#include <QMenu>
#include <QMouseEvent>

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

    // The statistics panels: pictures and year headers open the statistics, the menu refreshes them.
    for (QLabel* picture : {ui->Image6, ui->Image7})
        picture->setPixmap(icon(25).pixmap(32, 32));
    for (QLabel* picture : {ui->Image8, ui->Image9})
        picture->setPixmap(icon(15).pixmap(32, 32));
    for (QWidget* w : {ui->Image7, ui->Panel_rok_ilosc, ui->Image9, ui->Panel_rok_godz})
        w->installEventFilter(this);
    connect(ui->animacja, &QToolButton::clicked, this, [this] { open(QStringLiteral("animacjaClick")); });
    connect(ui->stat_godz_rok, &QToolButton::clicked, this, [this] { open(QStringLiteral("stat_godz_rokClick")); });
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Menu_stat"));
    QAction* refresh = menu->addAction(QStringLiteral("Odśwież statystyki"));
    refresh->setObjectName(QStringLiteral("Odwiestatystyk1"));
    connect(refresh, &QAction::triggered, this, [this] { open(QStringLiteral("Odwiestatystyk1Click")); });
    for (QFrame* panel : {ui->pp1, ui->pp2, ui->pp3, ui->pp4}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, menu,
                [menu, panel](const QPoint& at) { menu->popup(panel->mapToGlobal(at)); });
    }
}

void TA_Pulpit::open(const QString& opener)
{
    if (auto* form = qobject_cast<TForm1*>(window()))
        form->openWindow(opener);
}

bool TA_Pulpit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->Image7 || watched == ui->Panel_rok_ilosc) {
            open(QStringLiteral("Image7Click"));
            return true;
        }
        if (watched == ui->Image9 || watched == ui->Panel_rok_godz) {
            open(QStringLiteral("stat_godz_rokClick"));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TA_Pulpit::~TA_Pulpit() { delete ui; }

} // namespace vorn::core
