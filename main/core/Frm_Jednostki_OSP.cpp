/*
 * Lets the user choose which of the head account's units is the active one. Showing the window
 * with an empty list starts a short timer, which loads the units behind a progress panel; a list
 * that already has rows is kept until it is refreshed or cleared. Choosing a row reads that unit
 * from the database and applies it to the shared context only once the read has succeeded.
 * Accepting and cancelling both end in done(), which also completes the main window's year label.
 */
#include "main/core/Frm_Jednostki_OSP.h"
#include "main/core/names.h"

#include "main/core/context.h"
#include "main/core/Frm_Message.h"
#include "main/core/icons.h"
#include "main/core/jednostki_osp.h"
#include "main/core/listrules.h"
#include "main/core/registry.h"
#include "main/core/Unit1.h"
#include "platform/base/clock.h"
#include "platform/text/dates.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Jednostki_OSP.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Points to the kept window, if there is one. The destructor resets it only for that very window,
// so a temporary one going away leaves it intact.
vorn::core::TF_Jednostki_OSP* F_Jednostki_OSP = nullptr;

namespace vorn::core {

TF_Jednostki_OSP::TF_Jednostki_OSP(MainContext& context, QWidget* parent)
    : QDialog(parent), ui(new Ui::TF_Jednostki_OSP), ctx(context)
{
    ui->setupUi(this);
    // Only the minimise icon: no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);

    QTreeWidget* list = ui->Lista;
    list->setColumnWidth(0, 20);
    list->setColumnWidth(1, 300);
    list->setColumnWidth(2, 130);
    list->setColumnWidth(3, 280);
    list->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    followListRules(list, ctx, sort_);

    status_ = new QLabel(unitCountText(0), ui->StatusBar1);
    status_->setObjectName(QStringLiteral("StatusBar1_0"));
    status_->setAlignment(Qt::AlignCenter);
    ui->StatusBar1->addWidget(status_, 1);

    // The panel belongs to no layout: it floats over the list, and showPan gives it its place each
    // time.
    Pan_ = new QFrame(this);
    Pan_->setObjectName(QStringLiteral("Pan"));
    Pan_->setStyleSheet(QStringLiteral("QFrame#Pan { background: gray; } QLabel { color: white; font-size: 16px; }"));
    auto* panLayout = new QVBoxLayout(Pan_);
    auto* panText = new QLabel(QStringLiteral("Ładowanie Jednostek OSP. Proszę czekać..."), Pan_);
    panText->setAlignment(Qt::AlignCenter);
    panLayout->addWidget(panText);
    Pasek_ = new QProgressBar(Pan_);
    Pasek_->setObjectName(QStringLiteral("Pasek"));
    Pasek_->setTextVisible(false);
    Pasek_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: white; }"));
    panLayout->addWidget(Pasek_);
    Pan_->hide();

    PopupMenu1_ = new QMenu(this);
    PopupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    polacz_ = PopupMenu1_->addAction(QStringLiteral("Połącz do Jednostki"), this, &TF_Jednostki_OSP::ZalogujClick);
    polacz_->setObjectName(QStringLiteral("Polaczdo1"));
    PopupMenu1_->addSeparator();
    // The refresh reads the database, so it runs inside guarded here and on the button, keeping a
    // failure from escaping the handler.
    QAction* odswiez = PopupMenu1_->addAction(QStringLiteral("Odśwież listę"), this,
                                              [this] { ui::guarded([this] { Zaladuj_liste(); }); });
    odswiez->setObjectName(QStringLiteral("Odswiez1"));

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // One shot per showing: the 300 ms let the window appear before the load blocks it.
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(300);
    connect(Timer1_, &QTimer::timeout, this, &TF_Jednostki_OSP::Timer1Timer);

    connect(ui->Odswiez2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Zaladuj_liste(); }); });
    connect(ui->Zaloguj, &QPushButton::clicked, this, &TF_Jednostki_OSP::ZalogujClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &TF_Jednostki_OSP::AnulujClick);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &TF_Jednostki_OSP::followSelection);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { ZalogujClick(); });
    connect(list, &QWidget::customContextMenuRequested, this, &TF_Jednostki_OSP::showPopup);
}

TF_Jednostki_OSP::~TF_Jednostki_OSP()
{
    if (F_Jednostki_OSP == this)
        F_Jednostki_OSP = nullptr;
    delete ui;
}

QTreeWidget* TF_Jednostki_OSP::Lista() const { return ui->Lista; }

void TF_Jednostki_OSP::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TF_Jednostki_OSP::FormActivate()
{
    status_->setText(unitCountText(ui->Lista->topLevelItemCount()));
    followSelection();
    // Only an empty list is loaded by itself. After a failed load the list is empty too, so the
    // next showing tries again.
    if (ui->Lista->topLevelItemCount() == 0)
        Timer1_->start();
}

void TF_Jednostki_OSP::followSelection()
{
    // The button and the menu entry are switched together, so neither offers to connect without a
    // selected row.
    const bool selected = !ui->Lista->selectedItems().isEmpty();
    ui->Zaloguj->setEnabled(selected);
    polacz_->setEnabled(selected);
}

void TF_Jednostki_OSP::showPopup(const QPoint& at)
{
    followSelection();
    PopupMenu1_->popup(ui->Lista->viewport()->mapToGlobal(at));
}

void TF_Jednostki_OSP::showPan(bool on)
{
    if (on) {
        // The panel takes two thirds of the width and is centred: a window of 900 by 500 gives w =
        // 600 at x = 150, y = 210.
        const int w = width() * 2 / 3;
        const int h = 80;
        Pan_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        Pan_->raise();
    }
    Pan_->setVisible(on);
}

void TF_Jednostki_OSP::Timer1Timer()
{
    ui::WaitCursor wait;
    Timer1_->stop();
    showPan(true);
    // Lets the panel be painted before the load holds up the event loop. User input is left
    // waiting, so no click can start another action in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ui::guarded([this] { Zaladuj_liste(); });
    showPan(false);
    // A message file being named starts the main window's message timer, after the load is over.
    // With another kind of parent nothing happens.
    if (!plikKomunikatu().isEmpty())
        if (auto* main = qobject_cast<TForm1*>(parentWidget()))
            main->Timer_Message()->start();
}

void TF_Jednostki_OSP::Zaladuj_liste()
{
    // Without a known head account the method returns before touching the list, so the present
    // rows stay.
    if (!headAccountKnown(ctx.HEAD_ID))
        return;
    ui::WaitCursor wait;
    showPan(true);
    // Whatever happens, the panel goes and the bar is back at the start.
    const auto done = qScopeGuard([this] {
        Pasek_->setValue(0);
        showPan(false);
    });
    QTreeWidget* list = ui->Lista;
    list->setUpdatesEnabled(false);
    // Emptied before the read: if that throws, no old rows remain, and the scope guard still hides
    // the panel.
    list->clear();
    list->setUpdatesEnabled(true);

    const QList<UnitRow> rows = readUnits(ctx.Polacz_mysql(), ctx.HEAD_ID);
    // The maximum counts the rows read, not the rows listed, and the bar jumps to it once the list
    // is filled.
    Pasek_->setMaximum(int(rows.size()));
    const QList<UnitRow> listed = listedUnits(rows);
    list->setUpdatesEnabled(false);
    for (const UnitRow& r : listed) {
        auto* item = new QTreeWidgetItem(list);
        // Column 0 carries the unit's key and column 1 its name; ZalogujClick reads both back by
        // these numbers, so the columns must not be reordered on one side alone.
        item->setText(0, r.NIP_ID);
        item->setIcon(0, icon(27));
        item->setText(1, r.Nazwa);
        item->setText(2, r.NIP);
        item->setTextAlignment(2, Qt::AlignCenter);
        item->setText(3, r.Kod + QLatin1Char(' ') + r.Miasto);
    }
    list->setUpdatesEnabled(true);
    Pasek_->setValue(int(rows.size()));

    setWindowTitle(QStringLiteral("Wybierz jednostkę do połączenia..."));
    status_->setText(unitCountText(list->topLevelItemCount()));
    followSelection();
}

void TF_Jednostki_OSP::Wyczysc_liste()
{
    // An empty list is what makes FormActivate start the timer, so clearing is enough to have the
    // units read again.
    ui->Lista->clear();
    setWindowTitle(QStringLiteral("Zarejestrowane Jednostki OSP"));
    status_->setText(unitCountText(0));
    followSelection();
}

void TF_Jednostki_OSP::ZalogujClick()
{
    const QList<QTreeWidgetItem*> selected = ui->Lista->selectedItems();
    // Double clicks and the menu arrive here as well as the button, so the selection is checked
    // again.
    if (selected.isEmpty())
        return;
    const QString nipId = selected.first()->text(0);
    const QString name = selected.first()->text(1).trimmed();
    // Choosing the unit already active only gives a message; the window stays open for another
    // choice.
    if (nipId == ctx.NIP_ID()) {
        ui::messageBox(this, QStringLiteral("Komunikat..."), QStringLiteral("Jesteś już zalogowany do Jednostki: ") + name,
                       QMessageBox::Information);
        return;
    }
    // The unit is read whole before anything of the active one changes.
    std::optional<UnitChoice> choice;
    bool read = false;
    {
        ui::WaitCursor wait;
        // The block ends the wait cursor before a box can appear. The two outcomes stay apart:
        // read is false when the call failed, while an empty choice after a good read means the
        // unit was not found.
        read = ui::guarded([&] { choice = readUnitChoice(ctx.Polacz_mysql(), nipId, ctx.HEAD_ID, ctx.unit().Wojewodztwo); });
    }
    if (!read)
        return;
    if (!choice) {
        ui::messageBox(this, QStringLiteral("Komunikat..."),
                       QStringLiteral("Nie odnaleziono Jednostki: ") + name +
                           QStringLiteral("\r\nOdśwież listę Jednostek OSP"),
                       QMessageBox::Warning);
        return;
    }
    // From here the context holds the new unit, and accept() closes the window through done().
    applyUnitChoice(ctx, *choice);
    accept();
}

void TF_Jednostki_OSP::AnulujClick()
{
    if (!ctx.unit().nazwa.trimmed().isEmpty()) {
        // Calls done() directly, since reject() leads back to this method and would call it
        // without end.
        done(Rejected);
        return;
    }
    const auto answer = ui::messageBox(
        this, QStringLiteral("Wyłącznie..."),
        QStringLiteral("Nie można pracować w Ardeno Werdan bez połączenia z jakąś Jednostką!\r\n"
                       "Czy chcesz uruchomić tylko Pulpit Ardeno Werdan bez możliwości edycji danych?"),
        QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
    // Yes closes the window with no unit active; any other answer keeps it open.
    if (answer == QMessageBox::Yes)
        done(Rejected);
}

void TF_Jednostki_OSP::reject()
{
    // Esc asks as the cancel button does.
    AnulujClick();
}

void TF_Jednostki_OSP::done(int result)
{
    // Fills in the current year only when the label still has its bare "Rok: ", so a year already
    // shown is kept. It relies on the date text starting with the four-digit year.
    if (auto* main = qobject_cast<TForm1*>(parentWidget()))
        if (main->et_rok()->text() == QLatin1String("Rok: "))
            main->et_rok()->setText(QStringLiteral("Rok: ") + text::dateText(clock::today()).left(4));
    QDialog::done(result);
}

void pokazJednostkiOSP(MainContext& context, QWidget* owner)
{
    // The cast gives null when no such window is registered. The temporary window then starts with
    // an empty list and loads it through the timer.
    if (auto* kept = qobject_cast<TF_Jednostki_OSP*>(registry().window(names::F_Jednostki_OSP))) {
        ui::runModal(kept);
        return;
    }
    TF_Jednostki_OSP once(context, owner);
    ui::runModal(&once);
}

} // namespace vorn::core
