/*
 * Searches the postal codes, lists the matches and adds new ones. A search has two stages: OKClick
 * reads the whole result into doDodania_, then a timer calls dodajPorcje, which moves it into the
 * list in short slices so that the window keeps answering. Both stages end in koniecSzukania,
 * which puts the shared search state back and emits wyszukano. Adding a code runs apart from this,
 * on Panel2: the fields are checked, the code is brought to one form, and it is stored if the
 * table lacks it.
 */
#include "main/core/Frm_Kody_pocztowe.h"

#include "main/core/context.h"
#include "listtools/Frm_Export.h"
#include "main/core/listrules.h"
#include "platform/ui/gridlines.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Kody_pocztowe.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>

namespace vorn::core {
namespace {

// How long one slice of a search may keep the window from answering.
constexpr int sliceMs = 15;

void info(QWidget* parent, const QString& title, const QString& text)
{
    ui::messageBox(parent, title, text, QMessageBox::Information);
}

} // namespace

TF_Kody_pocztowe::TF_Kody_pocztowe(MainContext& context, QWidget* parent)
    : QDialog(parent), ui(new Ui::TF_Kody_pocztowe), ctx(context)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    ui->cmb->setCurrentIndex(1);
    ui->lista->setColumnWidth(0, 100);
    ui->lista->setColumnWidth(1, 500);
    ui::showGridLines(ui->lista);
    listview::followColouring(ui->lista, [this] { return listColouring(ctx); });
    ui->pasek->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: rgb(128, 0, 128); }"));
    setStyleSheet(QStringLiteral("QLineEdit:focus, QComboBox:focus { background: rgb(255, 255, 204); }"));

    porcje_ = new QTimer(this);
    // A zero interval fires as soon as the event loop has nothing else waiting, so clicks on STOP
    // are handled between two slices.
    porcje_->setInterval(0);
    connect(porcje_, &QTimer::timeout, this, [this] { ui::guarded([this] { dodajPorcje(); }); });

    connect(ui->OK, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKClick(); }); });
    connect(ui->edit, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { OKClick(); }); });
    connect(ui->stop, &QPushButton::clicked, this, &TF_Kody_pocztowe::stopClick);
    connect(ui->OK2, &QPushButton::clicked, this, [this] { ui::guarded([this] { OK2Click(); }); });
    connect(ui->anuluj, &QPushButton::clicked, this, &TF_Kody_pocztowe::anulujClick);
    connect(ui->Nowy_kod, &QAction::triggered, this, &TF_Kody_pocztowe::NowyKodClick);
    connect(ui->Drukuj_eksportuj, &QAction::triggered, this, [this] { ui::guarded([this] { DrukujEksportujClick(); }); });
    connect(ui->cmb, &QComboBox::currentIndexChanged, ui->edit, [this] { ui->edit->setFocus(); });
    connect(ui->lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(ui->Nowy_kod);
        menu.addSeparator();
        menu.addAction(ui->Drukuj_eksportuj);
        menu.exec(ui->lista->viewport()->mapToGlobal(at));
    });
    // Mouse presses in a list go to its viewport, not to the list widget itself, so the filter has
    // to sit there.
    ui->lista->viewport()->installEventFilter(this);
}

TF_Kody_pocztowe::~TF_Kody_pocztowe()
{
    // The timer is a child object and outlives this body, so it is stopped before the ui that its
    // slices write to is deleted.
    porcje_->stop();
    searching_.reset();
    delete ui;
}

QTreeWidget* TF_Kody_pocztowe::lista() const
{
    return ui->lista;
}

void TF_Kody_pocztowe::OKClick()
{
    // A new search replaces one still running.
    porcje_->stop();
    // The replaced search does not pass through koniecSzukania, so it emits no wyszukano of its
    // own. Its busy cursor is kept and carried on by the new search.
    doDodania_.clear();
    stop_ = false;
    ui->stop->show();
    if (!searching_)
        searching_.emplace(Qt::BusyCursor);
    // Painting stays off until koniecSzukania turns it on again, so the rows appear together when
    // the search ends or is stopped.
    ui->lista->setUpdatesEnabled(false);
    ui->lista->clear();
    // Covers the two early ways out: an exception from the query and an empty result. Without it
    // the list would stay frozen and the busy cursor would remain.
    auto cleanUp = qScopeGuard([this] { koniecSzukania(); });

    // Index 0 searches by code; every other index searches by town, which is also the choice set
    // in the constructor.
    const PoleKodu pole = ui->cmb->currentIndex() == 0 ? PoleKodu::Kod : PoleKodu::Miasto;
    doDodania_ = szukajKodow(ctx.Polacz(), pole, ui->edit->text(), ui->ch1->isChecked());
    dodano_ = 0;
    if (doDodania_.isEmpty())
        return;
    ui->pasek->setMaximum(int(doDodania_.size()));
    ui->pasek->setValue(0);
    // From here the timer owns the search, and the last slice does the cleaning up. Left armed,
    // the guard would empty doDodania_ before the first slice.
    cleanUp.dismiss();
    porcje_->start();
}

void TF_Kody_pocztowe::dodajPorcje()
{
    QElapsedTimer slice;
    slice.start();
    // The time is checked before each row, so a slice may overrun by the cost of one row. With
    // 1000 matches and 300 added in the first slice, dodano_ is 300 and the next slice goes on
    // from there.
    while (dodano_ < doDodania_.size() && !stop_ && slice.elapsed() < sliceMs) {
        const KodPocztowy& kod = doDodania_.at(dodano_++);
        // The list takes ownership of the row; clear() in the next search deletes it.
        new QTreeWidgetItem(ui->lista, {kod.Kod, kod.Miasto});
        ui->pasek->setValue(int(dodano_));
    }
    // Tested again after the loop because running out of time also leaves it, and then the timer
    // must go on.
    if (stop_ || dodano_ >= doDodania_.size())
        koniecSzukania();
}

void TF_Kody_pocztowe::stopClick()
{
    // Sets the flag and leaves the work to the next slice, which adds no row and goes straight to
    // koniecSzukania.
    stop_ = true;
}

// The common end of a search, whether complete, stopped, empty or failed. Rows already in the list
// stay there.
void TF_Kody_pocztowe::koniecSzukania()
{
    porcje_->stop();
    doDodania_.clear();
    dodano_ = 0;
    ui->lista->setUpdatesEnabled(true);
    ui->pasek->setValue(0);
    ui->stop->hide();
    searching_.reset();
    Q_EMIT wyszukano();
}

void TF_Kody_pocztowe::NowyKodClick()
{
    ui->Panel2->show();
    ui->e_kod->setFocus();
}

void TF_Kody_pocztowe::anulujClick()
{
    ui->Panel2->hide();
}

void TF_Kody_pocztowe::OK2Click()
{
    if (ui->e_kod->text().trimmed().isEmpty()) {
        info(this, QStringLiteral("Wpisz kod..."), QStringLiteral("Pole: Kod pocztowy nie może być puste"));
        ui->e_kod->setFocus();
        return;
    }
    if (ui->miasto->text().trimmed().isEmpty()) {
        info(this, QStringLiteral("Wpisz miejscowość..."), QStringLiteral("Pole: Miejscowość nie może być puste"));
        ui->miasto->setFocus();
        return;
    }
    // "12345" and "12-345" are one code.
    const QString kod = normalizujKod(ui->e_kod->text());
    // Declared outside the block so that the message box opens after the wait cursor is gone.
    bool duplikat = false;
    {
        const ui::WaitCursor wait;
        duplikat = kodIstnieje(ctx.Polacz(), kod);
        if (!duplikat) {
            // The panel is hidden last: if dodajKod throws, it stays open with the normalised code
            // and the town still in its fields.
            ui->e_kod->setText(kod);
            dodajKod(ctx.Polacz(), kod, ui->miasto->text().trimmed());
            ui->Panel2->hide();
        }
    }
    if (duplikat) {
        info(this, QStringLiteral("Duplikat kodu..."), QStringLiteral("W bazie jest już zarejestrowany taki kod pocztowy"));
        ui->e_kod->setFocus();
    }
}

void TF_Kody_pocztowe::DrukujEksportujClick()
{
    if (ui->lista->topLevelItemCount() == 0) {
        info(this, QStringLiteral("Brak danych..."), QStringLiteral("Nie mam czego drukować. Lista kodów pocztowych jest pusta"));
        return;
    }
    listtools::showExportWizard(this, QStringLiteral("Lista - Kody pocztowe"), *ui->lista);
}

bool TF_Kody_pocztowe::eventFilter(QObject* watched, QEvent* event)
{
    // A press in the list puts the adding panel away. The event is still passed on, so the row
    // gets selected as usual.
    if (watched == ui->lista->viewport() && event->type() == QEvent::MouseButtonPress)
        ui->Panel2->hide();
    return QDialog::eventFilter(watched, event);
}

void showKodyPocztowe(MainContext& context, QWidget* owner)
{
    TF_Kody_pocztowe w(context, owner);
    ui::runModal(&w);
}

} // namespace vorn::core
