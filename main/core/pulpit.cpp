#include "main/core/pulpit.h"
#include "main/core/names.h"

#include "main/core/Unit1.h"
#include "main/core/icons.h"
#include "ui_pulpit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vorn::core {
namespace {

// A statistic header's caption: whole in its own bold font where the quarter allows, in a smaller
// font when the window is narrower, elided only below the smallest.
void paintHeader(QLabel* header)
{
    QPainter p(header);
    QStyleOption option;
    option.initFrom(header);
    header->style()->drawPrimitive(QStyle::PE_Widget, &option, &p, header);
    const QRect area = header->contentsRect().adjusted(1, 0, -1, 0);
    QFont font = header->font();
    const qreal smallest = qMin<qreal>(7, font.pointSizeF());
    while (QFontMetrics(font).horizontalAdvance(header->text()) > area.width() && font.pointSizeF() - 0.5 >= smallest)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    p.setFont(font);
    p.setPen(header->palette().color(QPalette::WindowText));
    p.drawText(area, Qt::AlignCenter, QFontMetrics(font).elidedText(header->text(), Qt::ElideRight, area.width()));
}

} // namespace

TA_Pulpit::TA_Pulpit(QWidget* parent) : QWidget(parent), ui(new Ui::TA_Pulpit)
{
    ui->setupUi(this);
    ui->Panel_przyp_nag->setStyleSheet(QStringLiteral("background-color: gray; color: white; font-weight: bold;"));
    for (QLabel* header : {ui->Panel_mies_ilosc, ui->Panel_mies_godz, ui->Panel_rok_ilosc, ui->Panel_rok_godz})
        header->setStyleSheet(QStringLiteral("background: gray; color: white; font-weight: bold;"));
    // White panels under the grey headers; the figures navy bold at the panel's foot. Palette and
    // font, not a style sheet: the panels keep their frames and the labels hand their look on to no
    // one.
    for (QFrame* panel : {ui->pp1, ui->pp2, ui->pp3, ui->pp4}) {
        QPalette white = panel->palette();
        white.setColor(QPalette::Window, Qt::white);
        panel->setPalette(white);
        panel->setAutoFillBackground(true);
    }
    for (QLabel* figure : {ui->et_stat_m, ui->et_godz_m, ui->et_stat_r, ui->et_godz_r}) {
        QPalette navy = figure->palette();
        navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
        figure->setPalette(navy);
        QFont bold = figure->font();
        bold.setBold(true);
        figure->setFont(bold);
        figure->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }

    // A quarter of the page each, whatever their texts: equal stretch, and no say of their own in the
    // width, so a long caption never pushes the page (and the window) wider.
    for (QFrame* panel : {ui->pp1, ui->pp2, ui->pp3, ui->pp4}) {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHorizontalStretch(1);
        panel->setSizePolicy(policy);
    }
    for (int i = 0; i < 4; ++i)
        ui->layoutStatystyki->setStretch(i, 1);
    // Quarters of the page control's width itself: no side margins.
    const QMargins m = ui->layoutPulpit->contentsMargins();
    ui->layoutPulpit->setContentsMargins(0, m.top(), 0, m.bottom());

    // The reminder text takes what the first two columns leave; a docked bar may squeeze the list to
    // nothing while its header keeps its line.
    ui->Lista_przypom->setColumnWidth(0, 20);
    ui->Lista_przypom->setColumnWidth(1, 300);
    ui->Lista_przypom->header()->setStretchLastSection(true);
    ui->Lista_przypom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    ui->Panel_przyp_nag->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // one line, always
    // Open, the reminders fill the page below the statistics; docked, the bar sits at the bottom.
    ui->Panel_przypomnienia->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui->layoutPulpit->setStretchFactor(ui->Panel_przypomnienia, 1);
    ui->layoutPrzypomnienia->setStretchFactor(ui->Lista_przypom, 1);

    // Hovering the desktop paints the side column's captions back; the main window listens.
    setMouseTracking(true);

    // The statistics panels: pictures and year headers open the statistics, the menu refreshes them.
    for (QLabel* picture : {ui->Image6, ui->Image7})
        picture->setPixmap(icon(25).pixmap(32, 32));
    for (QLabel* picture : {ui->Image8, ui->Image9})
        picture->setPixmap(icon(15).pixmap(32, 32));
    for (QWidget* w : {ui->Image7, ui->Panel_rok_ilosc, ui->Image9, ui->Panel_rok_godz, ui->Panel_mies_ilosc,
                       ui->Panel_mies_godz})
        w->installEventFilter(this);
    connect(ui->animacja, &QToolButton::clicked, this, [this] { open(names::animacjaClick); });
    connect(ui->stat_godz_rok, &QToolButton::clicked, this, [this] { open(names::stat_godz_rokClick); });
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("Menu_stat"));
    QAction* refresh = menu->addAction(QStringLiteral("Odśwież statystyki"));
    refresh->setObjectName(QStringLiteral("Odwiestatystyk1"));
    connect(refresh, &QAction::triggered, this, [this] { open(names::Odwiestatystyk1Click); });
    for (QFrame* panel : {ui->pp1, ui->pp2, ui->pp3, ui->pp4}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, menu,
                [menu, panel](const QPoint& at) { menu->popup(panel->mapToGlobal(at)); });
    }
}

void TA_Pulpit::open(const Opener& opener)
{
    if (auto* form = qobject_cast<TForm1*>(window()))
        form->openWindow(opener);
}

bool TA_Pulpit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        for (QLabel* header : {ui->Panel_mies_ilosc, ui->Panel_mies_godz, ui->Panel_rok_ilosc, ui->Panel_rok_godz})
            if (watched == header) {
                paintHeader(header);
                return true;
            }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->Image7 || watched == ui->Panel_rok_ilosc) {
            open(names::Image7Click);
            return true;
        }
        if (watched == ui->Image9 || watched == ui->Panel_rok_godz) {
            open(names::stat_godz_rokClick);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TA_Pulpit::~TA_Pulpit() { delete ui; }

int reminderBarHeight(QWidget* mainWindow, int designHeight)
{
    QWidget* header = mainWindow ? mainWindow->findChild<QWidget*>(QStringLiteral("Panel_przyp_nag")) : nullptr;
    if (!header)
        return designHeight;
    header->ensurePolished(); // the style sheet's font
    return qMax(designHeight, header->minimumSizeHint().height());
}

} // namespace vorn::core
