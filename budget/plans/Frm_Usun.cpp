#include "budget/plans/Frm_Usun.h"

#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "budget/plans/usun.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Usun.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

namespace vorn::budget {

namespace {

// The main window the dialog serves: its owner, else the module's one main window.
TForm1* glowneOkno(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TForm1*>(w))
            return form;
    return Form1;
}

// The year leaves the main window's year list; the newest remaining one becomes active and the start
// page follows (nothing selected once the last year is gone).
void usunRokZListy(TForm1* form, const QString& year)
{
    QComboBox* lata = form->cmb_rok();
    const QString before = lata->currentText();
    {
        const QSignalBlocker block(lata);
        const int index = lata->findText(year);
        if (index >= 0)
            lata->removeItem(index);
        lata->setCurrentIndex(lata->count() - 1);
    }
    if (lata->currentText() != before)
        form->cmb_rokChange();
}

} // namespace

TF_Usun::TF_Usun(BudgetContext& context, QWidget* parent) : QDialog(parent), ui(new Ui::TF_Usun), ctx(context)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The bar keeps its place while hidden, so the fixed window does not jump when it shows.
    QSizePolicy bar = ui->Pasek->sizePolicy();
    bar.setRetainSizeWhenHidden(true);
    ui->Pasek->setSizePolicy(bar);
    ui->Pasek->hide();
    // A fixed dialog with no size of its own given: the size its contents ask for.
    setFixedSize(sizeHint().expandedTo(minimumSizeHint()));
    connect(ui->cmb, &QComboBox::currentIndexChanged, this, [this] { cmbChange(); });
    connect(ui->usun, &QPushButton::clicked, this, [this] { usunClick(); });
    connect(ui->Anuluj, &QPushButton::clicked, this, [this] { AnulujClick(); });
}

TF_Usun::~TF_Usun()
{
    delete ui;
}

QComboBox* TF_Usun::cmb() const { return ui->cmb; }
QPushButton* TF_Usun::usun() const { return ui->usun; }
QPushButton* TF_Usun::Anuluj() const { return ui->Anuluj; }
QProgressBar* TF_Usun::Pasek() const { return ui->Pasek; }

void TF_Usun::cmbChange()
{
    ui->usun->setEnabled(ui->cmb->currentIndex() >= 0);
}

void TF_Usun::AnulujClick()
{
    reject();
}

void TF_Usun::keyPressEvent(QKeyEvent* event)
{
    FormKeyPress(event);
}

void TF_Usun::FormKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        AnulujClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Usun::usunClick()
{
    const QString year = ui->cmb->currentText();
    if (ui->cmb->currentIndex() < 0 || year.isEmpty())
        return;
    if (ui::Okno_Komunikatu(QStringLiteral("Usunięcie..."),
                            QStringLiteral("Czy na pewno chcesz usunąć bezpowrotnie dane budżetowe z roku: [") +
                                year + QStringLiteral("]?"),
                            4) != 1)
        return;
    const bool done = ui::guarded([&] {
        ui::WaitCursor wait;
        ui->Pasek->setRange(0, 3);
        ui->Pasek->setValue(0);
        ui->Pasek->show();
        // Only the database steps are one transaction: a file deleted first could not come back when
        // a later step fails, so the files go once the rows are gone for good.
        const QStringList dokumenty =
            usunRokBudzetu(ctx.Polacz(), ctx.headId(), year.toInt(), [this](int step) {
                ui->Pasek->setValue(step);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        const QString magazyn = magazynDokumentow(ctx.sciezka_skan());
        for (const QString& path : dokumenty)
            usunDokumentZMagazynu(path, magazyn);
        if (TForm1* form = glowneOkno(parentWidget()))
            usunRokZListy(form, year);
        wait.release();
        ui::messageBox(this, QStringLiteral("Usunięto..."),
                       QStringLiteral("Usunięto dane budżetowe za rok: [") + year +
                           QStringLiteral("] z powodzeniem"),
                       QMessageBox::Information);
    });
    ui->Pasek->setValue(0);
    ui->Pasek->hide();
    if (done)
        accept();
}

void Usun_budzet(BudgetContext& context, QWidget* owner)
{
    TF_Usun dialog(context, owner);
    const TForm1* form = glowneOkno(owner);
    QStringList lata;
    if (form) {
        for (int i = 0; i < form->cmb_rok()->count(); ++i)
            lata << form->cmb_rok()->itemText(i);
    } else {
        lata = czytajLata(context.Polacz(), context.headId());
    }
    {
        const QSignalBlocker block(dialog.cmb());
        dialog.cmb()->addItems(lata);
        dialog.cmb()->setCurrentIndex(-1);
    }
    dialog.cmbChange();
    ui::runModal(&dialog);
}

} // namespace vorn::budget
