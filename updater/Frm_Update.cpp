/*
 * Updates a program from a small window: stops it, fetches the list of files, installs what the
 * list names and starts the program again. Control runs from OKClick through listArrived and
 * Instaluj to installed; the slow parts run in a worker thread, and inWorker brings each result
 * back to the window's thread. The worker reaches the widgets only through post, and the window
 * asks it to stop only through stop_. While running_ is set a cancel is just a request; once
 * ended_ is set the window may close.
 */
#include "updater/Frm_Update.h"

#include "ui_Frm_Update.h"

#include "platform/base/appdir.h"
#include "platform/base/installation.h"
#include "platform/proc/proc.h"
#include "platform/shell/shell.h"
#include "platform/ui/messages.h"
#include "updater/installer.h"
#include "updater/serverfetcher.h"
#include "updater/updatelist.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <limits>

using namespace vorn;
using updater::Profile;

namespace {
// Answer of Odczyt_danych when the list holds nothing newer; listArrived compares against it.
const QLatin1String kNoUpdate("BRAK");
}

// FormCreate comes last because it writes to the widgets and may disable OK. An empty fetchers is
// replaced by the server's own; a given one is kept and called once for each run.
TForm1::TForm1(const Profile& profile, const QStringList& arguments, FetcherFactory fetchers, QWidget* parent)
    : QWidget(parent)
    , profile_(profile)
    , ui(std::make_unique<Ui::TForm1>())
    , fetchers_(std::move(fetchers))
{
    ui->setupUi(this);
    // No close box: the window ends through its buttons only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(profile_.captionBefore);
    ui->Label1->setText(profile_.title);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    ui->GroupBox1->setVisible(profile_.keepsLog);
    // The client area is the starting size; where the texts need more, the window grows to them.
    setFixedSize(profile_.clientArea.expandedTo(minimumSizeHint()));
    if (!fetchers_)
        fetchers_ = [] { return updater::serverFetcher(Installation::current()); };
    net2 = [] { return updater::internetReachable(Installation::current()); };
    connect(ui->OK, &QPushButton::clicked, this, &TForm1::OKClick);
    connect(ui->Anuluj, &QPushButton::clicked, this, &TForm1::AnulujClick);
    FormCreate(arguments);
}

// The worker's job uses this and the raw fetcher pointer, so the thread has to end before the
// members go. The list copy is removed after the wait, when no transfer can still be writing it.
TForm1::~TForm1()
{
    stop_ = true;
    if (worker_)
        worker_->wait();
    removeListCopy();
    setBusy(false);
}

// Reads the arguments in one of two orders: build and start parameter for a budget profile, folder
// and build for the others. The given folder is joined to names as it stands, so it needs its
// closing slash: C:/App/ gives C:/App/Help/.
void TForm1::FormCreate(const QStringList& arguments)
{
    QPalette bar = ui->Pasek->palette();
    bar.setColor(QPalette::Highlight, QColor(128, 0, 128));
    ui->Pasek->setPalette(bar);
    lista_plikow.clear();

    // The emptied folder_programu is what blocks the rest: OKClick starts no run without it, and
    // restartTarget starts no program.
    auto refuse = [this] {
        folder_programu.clear();
        folder_pomocy.clear();
        parametr_startu.clear();
        wersja_programu = 0;
        setStatus(QStringLiteral("Błędny parametr. Aktualizacja niemożliwa!"), Qt::red);
        ui->OK->setEnabled(false);
    };
    if (arguments.isEmpty()) {
        refuse();
        return;
    }
    // A build that is no whole number leaves the updater as without arguments: it cannot know
    // whether a release is newer.
    bool ok = true;
    if (profile_.isBudget()) {
        const QString own = programFolder() + QLatin1Char('/');
        folder_programu = own;
        folder_pomocy = own + QStringLiteral("Help/");
        parametr_startu = arguments.value(1).trimmed();
        wersja_programu = arguments.at(0).trimmed().toInt(&ok);
        if (!ok) {
            refuse();
            return;
        }
        setWindowTitle(profile_.captionPrefix + QString::number(wersja_programu) + QLatin1Char(']'));
    } else {
        // Without a folder the files would land wherever the updater happens to run.
        if (arguments.at(0).isEmpty()) {
            refuse();
            return;
        }
        folder_programu = arguments.at(0);
        folder_pomocy = arguments.at(0) + QStringLiteral("Help/");
        const QString build = arguments.value(1).trimmed();
        // An absent build is accepted here, while the budget branch refuses it: wersja_programu
        // keeps its value and the caption shows 1.
        if (!build.isEmpty()) {
            wersja_programu = build.toInt(&ok);
            if (!ok) {
                refuse();
                return;
            }
            setWindowTitle(profile_.captionPrefix + QString::number(wersja_programu) + QLatin1Char(']'));
        } else {
            setWindowTitle(profile_.captionPrefix + QStringLiteral("1]"));
        }
    }
    setStatus(QStringLiteral("Oczekiwanie..."), Qt::black);
}

QString TForm1::listCopyPath() const { return listCopy_; }

void TForm1::OKClick()
{
    if (running_ || ended_ || folder_programu.isEmpty())
        return;
    // No run has begun yet, so AnulujClick ends the updater at once instead of asking for a stop.
    if (profile_.probesInternet && !net2()) {
        AnulujClick();
        return;
    }
    setBusy(true);
    if (profile_.keepsLog)
        ui->Memo1->clear();
    ui->OK->setEnabled(false);
    running_ = true;
    stop_ = false;
    // The window owns the fetcher and the jobs hold only a raw pointer to it, so it may be reset
    // only after the job using it has finished.
    fetcher_ = fetchers_();

    const QString image = profile_.targetImage;
    const QString folder = folder_programu;
    const QString serverFolder = profile_.serverFolder;
    const QString listFile = profile_.listFile;
    // A copy of this run's own: the other updater, or the programs' own checks, may be fetching
    // their lists into the same folder at the same time.
    QString refused;
    // On failure the path is empty and refused goes into the message. The job reports it before
    // stopping the target, so it takes the same way to failed as a transfer error.
    listCopy_ = updatelist::newListCopy(programPath(QStringLiteral("tmp.dat")), &refused);
    const QString copy = listCopy_;
    updater::Fetcher* fetcher = fetcher_.get();
    inWorker(
        [=, this]() -> QString {
            if (copy.isEmpty())
                return QStringLiteral("Nie można zapisać pliku %1").arg(refused);
            zabij_proces(image, folder);
            post([this] {
                setStatus(QStringLiteral("Łączenie do serwera. Czekaj..."), Qt::black);
                log(QStringLiteral("Nawiązywanie połączenia z serwerem..."));
            });
            QString current;
            QString error = fetcher->open(serverFolder, &current, stop_);
            if (!error.isEmpty())
                return error;
            // The step runs later in the window's thread, while the job goes on, so current is
            // captured by value.
            post([this, current] {
                log(QStringLiteral("Połączono do serwera z powodzeniem"));
                ui->CurrentDirEdit->setText(current);
                log(QStringLiteral("Odczyt danych plików do aktualizacji"));
                log(QStringLiteral("Zakończono odczyt plików"));
            });
            error = fetcher->fetch(listFile, copy, stop_, [this](qint64 n, qint64) { FTPWork(n); });
            FTPWorkEnd();
            return error;
        },
        [this](const QString& error) { listArrived(error); });
    // Once the target is stopped and the server is being asked, a transfer can be stopped.
    ui->Anuluj->setEnabled(true);
}

void TForm1::listArrived(const QString& fetchError)
{
    // Tested before the error, since a stopped transfer may return one too and would then be shown
    // as a failure.
    if (stop_)
        return cancelRun();
    if (!fetchError.isEmpty())
        return failed(fetchError);
    QString error;
    const QString answer = Odczyt_danych(listCopyPath(), &error);
    if (!error.isEmpty())
        return failed(error);
    if (answer != kNoUpdate) {
        setWindowTitle(profile_.installCaption + QString::number(ilosc_plikow) + QLatin1Char(']'));
        log(QStringLiteral("Ściąganie aktualizacji"));
        Instaluj();
        return;
    }
    // The one outcome that leaves the window open. With running_ cleared, the next click on Anuluj
    // starts the target again and closes.
    log(QStringLiteral("Brak nowych aktualizacji"));
    setStatus(QStringLiteral("Brak nowych aktualizacji..."), Qt::black);
    removeListCopy();
    fetcher_.reset();
    running_ = false;
    ui->OK->setEnabled(false);
    ui->Anuluj->setEnabled(true);
    setBusy(false);
}

// Fills lista_plikow and ilosc_plikow from the list. The result is empty both for a failed read
// and for files to install, so the caller must look at error first.
QString TForm1::Odczyt_danych(const QString& path, QString* error)
{
    QFile file(path);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Nie można odczytać pliku %1").arg(path);
        return {};
    }
    bytes = file.readAll();
    file.close();
    const updatelist::Reading reading = updatelist::read(bytes, wersja_programu);
    lista_plikow = reading.names;
    ilosc_plikow = static_cast<int>(lista_plikow.size());
    if (error)
        *error = reading.error;
    return reading.noUpdate ? QString(kNoUpdate) : QString();
}

void TForm1::Instaluj()
{
    const updater::InstallFolders folders{profile_.serverFolder, folder_programu, folder_pomocy};
    const QStringList names = lista_plikow;
    updater::Fetcher* fetcher = fetcher_.get();
    // A job returns only its error text, so the cancelled flag travels beside it. It is written
    // before the thread finishes and read after.
    auto cancelled = std::make_shared<bool>(false);
    inWorker(
        [=, this]() -> QString {
            updater::InstallEvents events;
            events.status = [this](const QString& text) { post([this, text] { setStatus(text, Qt::black); }); };
            events.fileStarts = [this](qint64 size) {
                // Reset at once in the worker, so that a bar refresh still waiting from the
                // previous file does not draw its old position.
                position_ = 0;
                post([this, size] {
                    ui->Pasek->setValue(0);
                    // The bar counts in int: a file of 3000000000 bytes gets the maximum
                    // 2147483647, and a negative size becomes 0.
                    ui->Pasek->setMaximum(static_cast<int>(std::clamp<qint64>(size, 0, std::numeric_limits<int>::max())));
                });
            };
            events.progress = [this](qint64 n) { FTPWork(n); };
            events.fileEnds = [this] { FTPWorkEnd(); };
            const updater::InstallResult r = updater::install(*fetcher, names, folders, stop_, events);
            *cancelled = r.cancelled;
            return r.error;
        },
        [this, cancelled](const QString& error) { installed(error, *cancelled); });
}

void TForm1::installed(const QString& error, bool cancelled)
{
    // A stop requested after the last file was installed also counts as a cancel; cancelRun then
    // goes through the same removal, restart and end.
    if (cancelled || stop_)
        return cancelRun();
    if (!error.isEmpty())
        return failed(error);
    removeListCopy();
    restartTarget();
    endUpdater();
}

void TForm1::FTPWork(qint64 count)
{
    // A transfer reports far more often than the window repaints: the bar takes the latest
    // position a few times a second, so the last one before a pause always shows.
    position_ = count;
    // Only the first report queues a refresh. If 1000, 2000 and 3000 arrive within its 40 ms, the
    // last two are just stored and the bar shows 3000.
    if (positionQueued_.exchange(true))
        return;
    post([this] {
        QTimer::singleShot(40, this, [this] {
            // Cleared before the position is read: a report coming in between then queues a new
            // refresh and is not lost.
            positionQueued_ = false;
            ui->Pasek->setValue(static_cast<int>(std::clamp<qint64>(position_.load(), 0, ui->Pasek->maximum())));
        });
    });
}

void TForm1::FTPWorkEnd()
{
    position_ = 0;
    post([this] { ui->Pasek->setValue(0); });
}

// Ends the updater after the message without starting the target, unlike a cancel. The wait cursor
// goes first, so the message is shown with the normal one.
void TForm1::failed(const QString& error)
{
    removeListCopy();
    log(QStringLiteral("Błąd połączenia z serwerem: [") + error + QLatin1Char(']'));
    setBusy(false);
    ui::messageBox(this, QStringLiteral("Błąd połączenia!"), error, QMessageBox::Critical, QMessageBox::Ok);
    fetcher_.reset();
    running_ = false;
    endUpdater();
}

// running_ must be false before AnulujClick, which would otherwise only ask for a stop again and
// leave the window open.
void TForm1::cancelRun()
{
    fetcher_.reset();
    running_ = false;
    setBusy(false);
    AnulujClick();
}

// During a run this only sets the request; listArrived or installed sees it when the job returns
// and comes back here through cancelRun.
void TForm1::AnulujClick()
{
    if (ended_)
        return;
    if (running_) {
        // The run puts the previous files back and then ends as a cancel does.
        stop_ = true;
        ui->Anuluj->setEnabled(false);
        return;
    }
    removeListCopy();
    restartTarget();
    endUpdater();
}

// Only the file name of the executable is taken and put behind folder_programu, so the copy in the
// updated folder is started.
void TForm1::restartTarget()
{
    if (folder_programu.isEmpty())
        return;
    const QString program = folder_programu + QFileInfo(programExecutable(profile_.targetImage)).fileName();
    QStringList arguments;
    if (profile_.isBudget())
        arguments << parametr_startu;
    shell::start(program, arguments);
}

// Forgetting the path makes a second call do nothing, as when the destructor follows a finished
// run.
void TForm1::removeListCopy()
{
    if (!listCopy_.isEmpty())
        QFile::remove(listCopy_);
    listCopy_.clear();
}

// ended_ is set before close, because closeEvent refuses as long as it is false.
void TForm1::endUpdater()
{
    ended_ = true;
    setBusy(false);
    close();
    Q_EMIT ended();
}

// Close requests can still come from the keyboard or the system without a close box; they are
// ignored until the updater has ended.
void TForm1::closeEvent(QCloseEvent* event)
{
    if (ended_)
        event->accept();
    else
        event->ignore();
}

void TForm1::log(const QString& text)
{
    if (!profile_.keepsLog)
        return;
    ui->Memo1->append(text);
    ui->Memo1->setAlignment(Qt::AlignCenter);
}

void TForm1::setStatus(const QString& text, const QColor& color)
{
    ui->Akcja->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
    ui->Akcja->setText(text);
}

// Qt stacks override cursors, so each one set needs exactly one restore. busyCursor_ keeps the
// count even when failed, endUpdater and the destructor all ask for false.
void TForm1::setBusy(bool busy)
{
    if (busy == busyCursor_)
        return;
    busyCursor_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Returns before the step has run. Steps run in the window's thread in the order posted, and those
// still waiting when the window is destroyed are dropped.
void TForm1::post(std::function<void()> step)
{
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

// Runs job in a new thread and then done in the window's thread with its answer. Steps the job
// posted were queued before the thread finished, so they run before done.
void TForm1::inWorker(std::function<QString()> job, std::function<void(const QString&)> done)
{
    auto answer = std::make_shared<QString>();
    QThread* thread = QThread::create([job = std::move(job), answer] { *answer = job(); });
    worker_ = thread;
    connect(thread, &QThread::finished, this, [this, thread, answer, done = std::move(done)] {
        // Cleared before done is called, as done may start the next job and put a new thread into
        // worker_: listArrived does so through Instaluj.
        if (worker_ == thread)
            worker_ = nullptr;
        thread->deleteLater();
        done(*answer);
    });
    thread->start();
}
