#include "platform/vexpo/vexpo_window.h"

#include "platform/shell/printer.h"
#include "platform/shell/shell.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"
#include "platform/vexpo/pages.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>
#include <utility>

namespace vorn::vexpo {
namespace {
const QString title = QStringLiteral("Vexpo");
constexpr int layoutTimeoutMs = 60000;

bool isPage(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

bool sameFile(const QUrl& url, const QString& file)
{
    return url.isLocalFile() && !file.isEmpty() && QFileInfo(url.toLocalFile()).absoluteFilePath() == file;
}
} // namespace

// The page leaves the shown file only by the user's hand: a click on a link, also one that asks for a
// new window, comes to the window, which opens it as it opens any page, and Back and Forward step
// through the pages shown before once the window has found the page still there. The engine itself
// only draws what the window sends it to, the shown file, first or again (and a link in it to
// itself); whatever a page starts by itself (a refresh, a redirect, a form, a frame) goes nowhere, as
// the printouts carry text users typed.
class ViewerPage : public QWebEnginePage
{
public:
    struct Window
    {
        std::function<QString()> shownFile;
        std::function<void()> drawing; // the shown file is being drawn anew
        std::function<void(const QUrl&)> link;
        std::function<bool(const QUrl&)> step; // to a page of the history: whether it can be shown
    };
    ViewerPage(QObject* parent, Window window) : QWebEnginePage(parent), window_(std::move(window)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame)
            return false;
        if (type == NavigationTypeBackForward)
            return window_.step(url);
        if (sameFile(url, window_.shownFile()) &&
            (type == NavigationTypeTyped || type == NavigationTypeReload ||
             type == NavigationTypeLinkClicked)) {
            window_.drawing();
            return true;
        }
        if (type == NavigationTypeLinkClicked)
            handOver(url);
        return false;
    }

    // A link that asks for a new window ("target=_blank") leads the engine into the page made here,
    // which only passes the link's address on.
    QWebEnginePage* createWindow(WebWindowType) override { return new NewWindowLink(this); }

private:
    class NewWindowLink : public QWebEnginePage
    {
    public:
        explicit NewWindowLink(ViewerPage* viewer) : QWebEnginePage(viewer->profile(), viewer), viewer_(viewer) {}

    protected:
        bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
        {
            if (isMainFrame && type == NavigationTypeLinkClicked)
                viewer_->handOver(url);
            deleteLater();
            return false;
        }

    private:
        ViewerPage* viewer_;
    };

    // Out of the engine's call first: opening a page navigates again.
    void handOver(const QUrl& url)
    {
        QMetaObject::invokeMethod(
            this, [this, url] { window_.link(url); }, Qt::QueuedConnection);
    }

    Window window_;
};

VexpoWindow::VexpoWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Vexpo"));
    setWindowTitle(title);
    resize(900, 700);

    drukuj_ = new QPushButton(QStringLiteral("Drukuj"), this);
    drukuj_->setObjectName(QStringLiteral("Drukuj"));
    drukuj_->setToolTip(QStringLiteral("Drukuj stronę [Ctrl+P]"));
    podglad_ = new QPushButton(QStringLiteral("Podgląd wydruku"), this);
    podglad_->setObjectName(QStringLiteral("Podglad_wydruku"));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setObjectName(QStringLiteral("Zamknij"));
    connect(drukuj_, &QPushButton::clicked, this, &VexpoWindow::DrukujClick);
    connect(podglad_, &QPushButton::clicked, this, &VexpoWindow::PodgladClick);
    connect(zamknij_, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &VexpoWindow::DrukujClick);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, &VexpoWindow::reload);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(drukuj_);
    buttons->addWidget(podglad_);
    buttons->addStretch();
    buttons->addWidget(zamknij_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
}

VexpoWindow::~VexpoWindow()
{
    // The page goes before the window's own parts, so none of its last signals reaches them.
    delete view_;
}

void VexpoWindow::makeView()
{
    // Made with the first page: a page that cannot be read starts no engine.
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("Strona"));
    page_ = new ViewerPage(view_, {[this] { return file_; },
                                   [this] {
                                       // The pages laid out before are not the page drawn now.
                                       shown_ = false;
                                       ++drawings_;
                                       pages_ = {};
                                   },
                                   [this](const QUrl& url) { linkClicked(url); },
                                   [this](const QUrl& url) { return historyStep(url); }});
    view_->setPage(page_);
    // The engine's own menu offers, in English, commands that do nothing here.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &VexpoWindow::showMenu);
    QWebEngineSettings* settings = page_->settings();
    // Some printouts carry what users typed without escaping: nothing in a page runs.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    connect(page_, &QWebEnginePage::loadingChanged, this, &VexpoWindow::loadingChanged);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    QTimer::singleShot(0, this, [this] {
                        engineFailed(QStringLiteral("Przeglądarka stron przestała działać."));
                    });
            });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, view_, 1);
    view_->setFocus();
}

bool VexpoWindow::readable(const QString& path, bool later)
{
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        return true;
    const auto tell = [this, path] {
        ui::messageBox(this, title,
                       QStringLiteral("Nie można otworzyć pliku:\n%1\nPlik nie istnieje lub nie można go odczytać.")
                           .arg(QDir::toNativeSeparators(path)),
                       QMessageBox::Warning);
    };
    if (later)
        QTimer::singleShot(0, this, tell);
    else
        tell();
    return false;
}

void VexpoWindow::adopt(const QString& path)
{
    file_ = QFileInfo(path).absoluteFilePath();
    shown_ = false;
    pages_ = {};
    setWindowTitle(title + QStringLiteral(" - ") + QFileInfo(file_).fileName());
}

bool VexpoWindow::load(const QString& path, const QString& fragment)
{
    if (!readable(path))
        return false;
    adopt(path);
    if (!view_)
        makeView();
    // The engine reads the file itself, as a browser opens it: its charset, its pictures and its
    // links beside it.
    QUrl url = QUrl::fromLocalFile(file_);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    view_->setUrl(url);
    return true;
}

void VexpoWindow::loadingChanged(const QWebEngineLoadingInfo& info)
{
    if (failed_ || !sameFile(info.url(), file_))
        return;
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        const QString reason = QStringLiteral("Przeglądarka stron nie wczytała strony (%1).").arg(info.errorString());
        QTimer::singleShot(0, this, [this, reason] { engineFailed(reason); });
        return;
    }
    // Stopped, the engine keeps the page as it stands.
    if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
        info.status() != QWebEngineLoadingInfo::LoadStoppedStatus)
        return;
    shown_ = true;
    const QString pageTitle = view_->title().trimmed();
    const bool untitled = pageTitle.isEmpty() || pageTitle == QFileInfo(file_).fileName() ||
                          pageTitle.startsWith(QLatin1String("file:"));
    setWindowTitle(title + QStringLiteral(" - ") + (untitled ? QFileInfo(file_).fileName() : pageTitle));
    if (const auto command = std::exchange(pending_, nullptr))
        QTimer::singleShot(0, this, command);
    Q_EMIT pageShown();
}

void VexpoWindow::engineFailed(const QString& reason)
{
    if (failed_)
        return;
    failed_ = true;
    shown_ = false;
    pending_ = nullptr;
    pages_ = {};
    drukuj_->setEnabled(false);
    podglad_->setEnabled(false);
    const auto answer = ui::messageBox(
        this, title,
        QStringLiteral("%1\nStrony nie można pokazać:\n%2\n\nCzy wydrukować ją przez system na drukarce domyślnej?")
            .arg(reason, QDir::toNativeSeparators(file_)),
        QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes && !shell::print(file_))
        ui::messageBox(this, title, QStringLiteral("Nie udało się wydrukować strony."), QMessageBox::Warning);
    close();
}

bool VexpoWindow::deferUntilShown(void (VexpoWindow::*command)())
{
    if (shown_)
        return false;
    if (!failed_)
        pending_ = command;
    return true;
}

QByteArray VexpoWindow::pagesFor(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QPageRanges ranges = printer.pageRanges();
    if (!pages_.pdf.isEmpty() && pages_.layout == layout && pages_.ranges == ranges)
        return pages_.pdf;
    if (!shown_ || busy_)
        return {};
    busy_ = true;
    const int drawing = drawings_;
    ui::WaitCursor wait;
    // The engine answers later, maybe after this call has given up waiting.
    struct Answer
    {
        QByteArray pdf;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    page_->printToPdf(
        [answer, loop = QPointer<QEventLoop>(&loop)](const QByteArray& pdf) {
            answer->pdf = pdf;
            answer->done = true;
            if (loop)
                loop->quit();
        },
        layout, ranges);
    if (!answer->done) {
        QTimer::singleShot(layoutTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    busy_ = false;
    if (drawing != drawings_)
        return {}; // drawn again while it was laid out
    pages_ = {layout, ranges, answer->pdf};
    return answer->pdf;
}

QPrinter& VexpoWindow::printer()
{
    if (printer_)
        return *printer_;
    printer_ = shell::defaultPrinter();
    // Without an installed printer the dialog still offers printing to a PDF file.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A browser's own margins, so no edge of the page is lost on a printer; the print dialog and the
    // preview's page setup still change them.
    printer_->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return *printer_;
}

void VexpoWindow::DrukujClick()
{
    if (deferUntilShown(&VexpoWindow::DrukujClick) || busy_)
        return;
    QPrinter& target = printer();
    QPrintDialog dialog(&target, this);
    dialog.setObjectName(QStringLiteral("QPrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    if (ui::runModal(&dialog) != QDialog::Accepted)
        return;
    if (!printPages(pagesFor(target), target))
        ui::messageBox(this, title, QStringLiteral("Nie udało się wydrukować strony."), QMessageBox::Warning);
}

void VexpoWindow::PodgladClick()
{
    if (deferUntilShown(&VexpoWindow::PodgladClick) || busy_)
        return;
    QPrinter& target = printer();
    pagesFor(target); // laid out before the preview opens, so it draws them at once
    QPrintPreviewDialog dialog(&target, this);
    dialog.setObjectName(QStringLiteral("QPrintPreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("Podgląd wydruku"));
    // Also the preview's own print; a change of paper in the preview lays the page out again.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        if (!printPages(pagesFor(*p), *p))
            ui::messageBox(this, title, QStringLiteral("Nie udało się wydrukować strony."), QMessageBox::Warning);
    });
    ui::runModal(&dialog);
}

void VexpoWindow::linkClicked(const QUrl& url)
{
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
        url.scheme() == QLatin1String("mailto")) {
        shell::open(url.toString());
        return;
    }
    if (!url.isLocalFile())
        return;
    const QString path = url.toLocalFile();
    if (!isPage(path)) {
        shell::open(path);
        return;
    }
    load(path, url.fragment());
}

bool VexpoWindow::historyStep(const QUrl& url)
{
    // The history holds only the pages shown here; at one removed since the view stays where it is.
    // The engine waits for the answer, so the message comes after it.
    if (!url.isLocalFile() || !readable(url.toLocalFile(), true))
        return false;
    adopt(url.toLocalFile());
    ++drawings_;
    return true;
}

void VexpoWindow::reload()
{
    // As a browser reads the file again, so a printout written anew shows as it stands now.
    if (view_ && !failed_ && readable(file_))
        view_->reload();
}

void VexpoWindow::showMenu(const QPoint& at)
{
    auto* menu = new QMenu(view_);
    menu->setObjectName(QStringLiteral("menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString& name, const QString& text, bool enabled, auto command) {
        QAction* action = menu->addAction(text, command);
        action->setObjectName(name);
        action->setEnabled(enabled);
    };
    // What the engine's own menu offered of use here: a copy of the selected text and of a link's
    // address, as the engine copies them (Ctrl+C copies the selection too).
    if (const QWebEngineContextMenuRequest* request = view_->lastContextMenuRequest()) {
        if (!request->selectedText().isEmpty())
            add(QStringLiteral("Kopiuj"), QStringLiteral("Kopiuj"), true,
                [this] { page_->triggerAction(QWebEnginePage::Copy); });
        if (request->linkUrl().isValid())
            add(QStringLiteral("KopiujAdres"), QStringLiteral("Kopiuj adres odnośnika"), true,
                [this] { page_->triggerAction(QWebEnginePage::CopyLinkToClipboard); });
        if (!menu->isEmpty())
            menu->addSeparator();
    }
    add(QStringLiteral("Wstecz"), QStringLiteral("Wstecz"), view_->history()->canGoBack(), [this] { view_->back(); });
    add(QStringLiteral("Dalej"), QStringLiteral("Dalej"), view_->history()->canGoForward(),
        [this] { view_->forward(); });
    add(QStringLiteral("Odswiez"), QStringLiteral("Odśwież"), true, [this] { reload(); });
    menu->popup(view_->mapToGlobal(at));
}

std::unique_ptr<VexpoWindow> openFromArguments(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.first().trimmed().isEmpty()) {
        ui::messageBox(nullptr, title,
                       QStringLiteral("Nie wskazano pliku do wyświetlenia.\nVexpo pokazuje i drukuje strony "
                                      "przygotowane przez Ardeno."),
                       QMessageBox::Warning);
        return nullptr;
    }
    auto window = std::make_unique<VexpoWindow>();
    if (!window->load(arguments.first()))
        return nullptr;
    window->show();
    if (arguments.value(1) == QLatin1String("1"))
        window->DrukujClick(); // as soon as the page is drawn
    return window;
}

} // namespace vorn::vexpo
