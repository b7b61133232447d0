#include "main/core/Frm_Net_Error.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/net_test.h"
#include "platform/base/installation.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "ui_Frm_Net_Error.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QStyle>
#include <QTimer>

namespace vorn::core {
namespace {

void paint(QLabel* label, const QColor& colour, int pointSize, bool bold)
{
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

const QColor grey(128, 128, 128);
const QColor red(255, 0, 0);
const QColor green(0, 128, 0);

// Indexed by line - 1: identifier, local database, network database. The text is UTF-8 and has to
// be read as such.
const char* const errorTexts[3] = {
    "Nie zarejestrowano identyfikatora Jednostki OSP, a to oznacza że nie można wprowadzać, przeglądać żadnych "
    "informacji\r\nWpisz identyfikator Jednostki OSP!",
    "Wystąpił problem z połączeniem się do konfiguracji bazy Ardeno Orvana!\r\nPonowna instalacja Ardeno Orvana "
    "powinna naprawić problem",
    "Wystąpił problem z połączeniem się do sieciowej bazy Ardeno Orvana\r\nSprawdź czy masz poprawnie skonfigurowane "
    "połączenie z Internetem lub problem dotyczy: zapory ogniowej, programu antywirusowego, itp.",
};

} // namespace

TF_Net_Error::TF_Net_Error(MainContext& context, QWidget* parent)
    : QDialog(parent), ui(new Ui::TF_Net_Error), ctx(context)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    paint(ui->Panel1, red, ui->Panel1->font().pointSize(), true);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    ui->znacznik->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(size, size));
    for (int line = 1; line <= 3; ++line) {
        label("ok", line)->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(size, size));
        QLabel* error = label("blad", line);
        error->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
        // A QLabel has no clicked signal, so clicks on the error icons are caught in eventFilter.
        error->installEventFilter(this);
    }

    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setTimerType(Qt::PreciseTimer);
    // One timer serves all the pauses; next_ says which step follows. finish() clears it once the
    // run is over.
    connect(pause_, &QTimer::timeout, this, [this] {
        if (next_)
            (this->*next_)();
    });
    probe_ = new ServerProbe(this);
    connect(probe_, &ServerProbe::finished, this, [this](bool answered) { line3Answered(answered); });

    connect(ui->Test, &QPushButton::clicked, this, &TF_Net_Error::TestClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &TF_Net_Error::AnulujClick);
}

TF_Net_Error::~TF_Net_Error() { delete ui; }

QLineEdit* TF_Net_Error::czy_zamknac() const { return ui->czy_zamknac; }
QLabel* TF_Net_Error::Panel1() const { return ui->Panel1; }

// Finds a label by its object name: label("ok", 2) gives "ok2". Callers use the result without a
// test, so the form must keep et, ok and blad labels numbered 1 to 3.
QLabel* TF_Net_Error::label(const char* prefix, int line) const
{
    return findChild<QLabel*>(QString::fromLatin1(prefix) + QString::number(line));
}

// Holds one pending step. A second call before the timeout restarts the timer and replaces the
// step, so a step should schedule its successor once, as its last act.
void TF_Net_Error::after(int ms, void (TF_Net_Error::*step)())
{
    next_ = step;
    pause_->start(ms);
}

// The line under test is black at 10 points, the others grey at 8.
void TF_Net_Error::highlight(int line, bool on)
{
    paint(label("et", line), on ? QColor(Qt::black) : grey, on ? 10 : 8, false);
}

void TF_Net_Error::placeMarker(int line)
{
    // Row line - 1 of the grid, before the line's label.
    ui->layoutLines->addWidget(ui->znacznik, line - 1, 0);
}

void TF_Net_Error::showResult(int line, bool ok)
{
    label(ok ? "ok" : "blad", line)->show();
    if (!ok)
        ++failures_;
}

void TF_Net_Error::TestClick()
{
    if (running_)
        return;
    running_ = true;
    failures_ = 0;
    ui->Test->setEnabled(false);
    ui->Anuluj->setEnabled(false);
    ui->Panel1->setText(QStringLiteral("Testowanie..."));
    paint(ui->Panel1, red, ui->Panel1->font().pointSize(), true);
    testing_.emplace();
    // Clears the icons of an earlier run, as the test can be repeated in the same window.
    for (int line = 1; line <= 3; ++line) {
        label("ok", line)->hide();
        label("blad", line)->hide();
        highlight(line, false);
    }
    ui->znacznik->hide();
    placeMarker(1);
    after(800, &TF_Net_Error::line1);
}

void TF_Net_Error::line1()
{
    ui->znacznik->show();
    highlight(1, true);
    after(400, &TF_Net_Error::line1Check);
}

// The identifier just has to be present; its form is not checked here.
void TF_Net_Error::line1Check()
{
    showResult(1, !ctx.NIP_ID().isEmpty());
    after(400, &TF_Net_Error::line1Done);
}

void TF_Net_Error::line1Done()
{
    highlight(1, false);
    line2();
}

void TF_Net_Error::line2()
{
    placeMarker(2);
    highlight(2, true);
    // Runs at once, without a pause of its own, and the window waits until it returns.
    showResult(2, testLocalConnection(ctx));
    after(400, &TF_Net_Error::line2Done);
}

void TF_Net_Error::line2Done()
{
    highlight(2, false);
    line3();
}

void TF_Net_Error::line3()
{
    placeMarker(3);
    highlight(3, true);
    // The old connection is closed so that the result rests on a newly opened one, not on one left
    // over from before.
    closeSharedConnection(ctx);
    // Opening the connection would wait for a silent server with the whole program stopped; the
    // probe asks first and lets the window live meanwhile.
    probe_->start(Installation::current(), probeTimeLimitMs);
}

void TF_Net_Error::line3Answered(bool answered)
{
    // An answer that comes when no test is running must not add a failure or restart the steps.
    if (!running_)
        return;
    // With no answer the reopening is not tried: the line fails and the shared connection stays
    // closed.
    showResult(3, answered && reopenSharedConnection(ctx));
    ui->znacznik->hide();
    after(400, &TF_Net_Error::line3Done);
}

void TF_Net_Error::line3Done()
{
    highlight(3, false);
    finish();
}

// The last step of a run. It needs the complete failure count, and it opens the window for closing
// again.
void TF_Net_Error::finish()
{
    if (failures_ > 0) {
        ui->Panel1->setText(QStringLiteral("Nie wszytstkie testy wypadły pomyślnie!"));
        paint(ui->Panel1, red, ui->Panel1->font().pointSize(), true);
        // "1" makes AnulujClick ask about ending the program; "0" below lets the window close
        // without a question.
        ui->czy_zamknac->setText(QStringLiteral("1"));
    } else {
        ui->Panel1->setText(QStringLiteral("Wszytstkie testy wypadły pomyślnie..."));
        paint(ui->Panel1, green, ui->Panel1->font().pointSize(), true);
        ui->czy_zamknac->setText(QStringLiteral("0"));
    }
    testing_.reset();
    // Until this is false, AnulujClick refuses to close the window and TestClick refuses a new
    // run.
    running_ = false;
    next_ = nullptr;
    ui->Test->setEnabled(true);
    ui->Anuluj->setEnabled(true);
}

void TF_Net_Error::bladClick(int line)
{
    // Keeps line - 1 within the three texts.
    if (line < 1 || line > 3)
        return;
    ui::messageBox(this, QStringLiteral("Informacje o błędzie"), QString::fromUtf8(errorTexts[line - 1]),
                   QMessageBox::Information);
}

void TF_Net_Error::AnulujClick()
{
    // The disabled button does not stop Escape or a close from the system, which also arrive here.
    // Closing now would cut off a run whose steps are still pending.
    if (running_)
        return;
    // The value comes from the last finished test or, if none was run, from the caller of
    // showNetError.
    if (ui->czy_zamknac->text() == QLatin1String("1")) {
        if (ui::messageBox(this, QStringLiteral("Zamkniecie..."),
                           QStringLiteral("Nie można prawować z Ardeno Orvana bez poprawnego połączenia\r\n"
                                          "Czy chcesz zamknąć Ardeno Orvana?"),
                           QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        koniec_programu = true;
    }
    // Named with its class because this window's own reject() calls AnulujClick; the plain name
    // would recurse without end.
    QDialog::reject();
}

void TF_Net_Error::reject() { AnulujClick(); }

void TF_Net_Error::closeEvent(QCloseEvent* event)
{
    // The event is refused first, so that the window closes only if AnulujClick decides so.
    event->ignore();
    AnulujClick();
}

bool TF_Net_Error::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (int line = 1; line <= 3; ++line)
            if (watched == label("blad", line)) {
                bladClick(line);
                // The click is used up here and does not reach the label.
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

bool showNetError(MainContext& context, QWidget* owner, const QString& czy_zamknac, const QString& error)
{
    TF_Net_Error window(context, owner);
    // Set before the window opens, so that leaving without a test follows the caller's wish.
    window.czy_zamknac()->setText(czy_zamknac);
    if (!error.isEmpty())
        window.Panel1()->setText(QStringLiteral("Błąd: ") + error);
    ui::runModal(&window);
    // False tells the caller to carry on. True is returned even when there is no main window to
    // close.
    if (!window.koniec_programu)
        return false;
    // The main window's close ends the program, as its frame's close does.
    if (Form1)
        Form1->close();
    return true;
}

} // namespace vorn::core
