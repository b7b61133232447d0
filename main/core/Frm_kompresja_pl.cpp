/*
 * Runs the dialog that copies the local database, compresses the copy and mails the result.
 * WyslijClick does the copy and the compression in the UI thread, then wyslij_mail hands the
 * transfer to smtp_, whose finished signal brings the outcome to mailSent. The hourglass switched
 * on in WyslijClick therefore outlives that method and is taken off by a failed step, by mailSent
 * or by FormClose. Accepting and rejecting both pass through done, which cancels a running
 * transfer first.
 */
#include "main/core/Frm_kompresja_pl.h"

#include "main/core/UtilityPasZlib.h"
#include "main/core/context.h"
#include "main/core/wysylka_bazy.h"
#include "platform/base/appdir.h"
#include "platform/base/installation.h"
#include "platform/net/async.h"
#include "platform/shell/viewer.h"
#include "platform/ui/fieldlook.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "ui_Frm_kompresja_pl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <exception>

namespace vorn::core {
namespace {
const char* const navy = "navy";
const char* const green = "green";
const char* const red = "red";
} // namespace

TF_kompresja_pl::TF_kompresja_pl(MainContext& context, QWidget* parent)
    : QDialog(parent), ui(new Ui::TF_kompresja_pl), ctx(context), smtp_(new net::AsyncCall(this))
{
    ui->setupUi(this);
    // A fixed border without a system menu.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The form's own size hint wins only where it is larger: a hint of 350 x 200 gives a window of
    // 399 x 200.
    setFixedSize(sizeHint().expandedTo(QSize(399, 174)));
    connect(ui->Wyslij, &QPushButton::clicked, this, &TF_kompresja_pl::WyslijClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &TF_kompresja_pl::AnulujClick);
    connect(ui->pomoc, &QToolButton::clicked, this, &TF_kompresja_pl::pomocClick);
    // Cleaned only when its user moves on to another field: a box or another program over the window
    // leaves a half-typed port as it stands.
    ui::onEnterLeave(ui->port, {}, [this] { portExit(); });
    connect(smtp_, &net::AsyncCall::finished, this, &TF_kompresja_pl::mailSent);
}

TF_kompresja_pl::~TF_kompresja_pl()
{
    // The override cursor belongs to the whole application, so a window destroyed while busy would
    // leave the hourglass over the others. When busy_ is already false this does nothing.
    busy(false);
    delete ui;
}

bool TF_kompresja_pl::isSending() const { return smtp_->isRunning(); }

// Only the first show queues FormActivate, so hiding and showing the window again keeps a port the
// user has typed. The zero timer lets the show finish before the fields are filled.
void TF_kompresja_pl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, &TF_kompresja_pl::FormActivate);
    }
}

void TF_kompresja_pl::FormActivate()
{
    ui->port->setText(QString::number(ctx.ust().Ust_Port_SMTP));
    ui->PageControl1->setCurrentWidget(ui->A_Normal);
    ui->firma->setText(ctx.unit().nazwa);
    ui->firma->setStyleSheet(QStringLiteral("color: black; font-weight: normal;"));
    ui->Wyslij->setEnabled(true);
}

void TF_kompresja_pl::portExit() { ui->port->setText(cleanPort(ui->port->text())); }

void TF_kompresja_pl::setState(QLabel* label, const QString& text, const char* colour)
{
    label->setText(text);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colour)));
}

// Override cursors form a stack, so each push needs exactly one pop. The comparison with busy_
// keeps that pairing: after a successful mail both mailSent and FormClose call busy(false), and
// only the first call pops.
void TF_kompresja_pl::busy(bool on)
{
    if (on == busy_)
        return;
    busy_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TF_kompresja_pl::WyslijClick()
{
    if (isSending())
        return;
    // The name is trimmed for the test, so one made of spaces counts as missing. It also goes into
    // the mail, and no file is written before this check passes.
    if (ui->firma->text().trimmed().isEmpty()) {
        ui::messageBox(this, QStringLiteral("Brak OSP..."),
                       QStringLiteral("Musisz najpierw zarejestrować Jendostkę OSP, potem można wysłać bazę do analizy"),
                       QMessageBox::Warning);
        ui->firma->setFocus();
        return;
    }
    busy(true);
    const QString copy = programPath(analysisCopyName);
    const QString pack = programPath(analysisPackName);

    setState(ui->et1, QStringLiteral("Wykonywanie zadania..."), navy);
    bool packed = true;
    try {
        makeAnalysisCopy(programPath(QStringLiteral("VORN.db")), copy);
    } catch (const std::exception&) {
        packed = false; // with no copy there is nothing to compress: the next step says so
    }

    setState(ui->et2, QStringLiteral("Wykonywanie zadania..."), navy);
    if (packed) {
        try {
            UtilityPasZlib(copy, pack, ZlibLevel::Best);
        } catch (const std::exception&) {
            packed = false;
        }
    }
    if (!packed) {
        setState(ui->et2, QStringLiteral("BŁĄD - Kompresja"), red);
        busy(false);
        return;
    }
    setState(ui->et2, QStringLiteral("OK"), green);

    setState(ui->et3, QStringLiteral("Wykonywanie zadania..."), navy);
    // False means that no answer will come to mailSent, so the hourglass has to go here. On true
    // it stays until the transfer ends.
    if (!wyslij_mail(pack)) {
        setState(ui->et3, QStringLiteral("BŁĄD - Kompresja"), red);
        busy(false);
    }
}

bool TF_kompresja_pl::wyslij_mail(const QString& path)
{
    const Installation inst = Installation::current();
    net::SmtpEndpoint endpoint;
    if (!analysisEndpoint(inst, ui->port->text(), &endpoint))
        return false;
    // Built from the window's own lines each time, so a second try carries the data lines once.
    const QString body = analysisMailBody(Memo1, ui->firma->text(), QDir::toNativeSeparators(programFolder()),
                                          ctx.unit().mail);
    const net::Mail mail = analysisMail(inst, ui->firma->text(), body, path);
    ui->Wyslij->setEnabled(false);
    // The lambda outlives this method, so endpoint and mail are captured by value. The stop flag
    // handed in by AsyncCall goes into the options, which is how cancel reaches a transfer under
    // way.
    return smtp_->start([endpoint, mail](std::atomic<bool>* stop) {
        net::Options options;
        options.stop = stop;
        return net::sendMail(endpoint, mail, options);
    });
}

void TF_kompresja_pl::mailSent(const net::Result& result)
{
    // Button and hourglass are restored before the outcome is looked at, so a failed mail leaves
    // the window ready for another try.
    ui->Wyslij->setEnabled(true);
    busy(false);
    if (result.failure == net::Failure::Stopped)
        return; // the window was closed
    if (!result.ok()) {
        setState(ui->et3, QStringLiteral("BŁĄD - Kompresja"), red);
        return;
    }
    setState(ui->et3, QStringLiteral("OK"), green);
    QFile::remove(programPath(analysisCopyName));
    QFile::remove(programPath(analysisPackName));
    ui::messageBox(this, QStringLiteral("Wysłano bazę..."), QStringLiteral("Wysłano bazę do analizy z powodzeniem"),
                   QMessageBox::Information);
    accept();
}

void TF_kompresja_pl::pomocClick() { shell::showHelp(QStringLiteral("Baza.htm"), shell::HelpForm::Short, this); }

void TF_kompresja_pl::AnulujClick() { reject(); }

// Reached through done, however the dialog ends. It also runs after a successful mail, when the
// transfer is over and busy is already off.
void TF_kompresja_pl::FormClose()
{
    // A mail on its way ends at once.
    smtp_->cancel();
    busy(false);
    ui->Wyslij->setEnabled(true);
}

void TF_kompresja_pl::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TF_kompresja_pl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        pomocClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        AnulujClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void analiza_bazyClick(MainContext& context, QWidget* owner)
{
    // The window lives on the stack, so it is destroyed when runModal returns. It keeps only a
    // reference to context, which must outlive the call.
    TF_kompresja_pl window(context, owner);
    window.flaga = QStringLiteral("0");
    ui::runModal(&window);
}

} // namespace vorn::core
