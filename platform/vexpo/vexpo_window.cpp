#include "platform/vexpo/vexpo_window.h"

#include "platform/shell/printer.h"
#include "platform/shell/shell.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace vorn::vexpo {
namespace {
const QString title = QStringLiteral("Vexpo");

bool isPage(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}
} // namespace

VexpoWindow::VexpoWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Vexpo"));
    setWindowTitle(title);
    resize(900, 700);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("Strona"));
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &VexpoWindow::linkClicked);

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

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(drukuj_);
    buttons->addWidget(podglad_);
    buttons->addStretch();
    buttons->addWidget(zamknij_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addLayout(buttons);
}

VexpoWindow::~VexpoWindow() = default;

bool VexpoWindow::load(const QString& path)
{
    bool ok = false;
    const QString html = QFileInfo(path).isFile() ? shell::readHtmlFile(path, &ok) : QString();
    if (!ok) {
        ui::messageBox(this, title,
                       QStringLiteral("Nie można otworzyć pliku:\n%1\nPlik nie istnieje lub nie można go odczytać.")
                           .arg(QDir::toNativeSeparators(path)),
                       QMessageBox::Warning);
        return false;
    }
    file_ = QFileInfo(path).absoluteFilePath();
    // Pictures and links of the page are found beside it.
    browser_->setSearchPaths({QFileInfo(file_).absolutePath()});
    browser_->setHtml(html);
    const QString pageTitle = browser_->documentTitle().trimmed();
    setWindowTitle(title + QStringLiteral(" - ") + (pageTitle.isEmpty() ? QFileInfo(file_).fileName() : pageTitle));
    return true;
}

QPrinter& VexpoWindow::printer()
{
    if (!printer_)
        printer_ = shell::defaultPrinter();
    // Without an installed printer the dialog still offers printing to a PDF file.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void VexpoWindow::DrukujClick()
{
    QPrinter& target = printer();
    QPrintDialog dialog(&target, this);
    dialog.setObjectName(QStringLiteral("QPrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    if (ui::runModal(&dialog) != QDialog::Accepted)
        return;
    if (!shell::printDocument(*browser_->document(), target))
        ui::messageBox(this, title, QStringLiteral("Nie udało się wydrukować strony."), QMessageBox::Warning);
}

void VexpoWindow::PodgladClick()
{
    QPrintPreviewDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("QPrintPreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("Podgląd wydruku"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { browser_->document()->print(p); });
    ui::runModal(&dialog);
}

void VexpoWindow::linkClicked(const QUrl& url)
{
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
        url.scheme() == QLatin1String("mailto")) {
        shell::open(url.toString());
        return;
    }
    if (!url.scheme().isEmpty() && !url.isLocalFile())
        return;
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.path();
    if (target.isEmpty()) {
        browser_->scrollToAnchor(url.fragment());
        return;
    }
    const QString path = QDir(QFileInfo(file_).absolutePath()).absoluteFilePath(target);
    if (!isPage(path)) {
        shell::open(path);
        return;
    }
    if (load(path) && url.hasFragment())
        browser_->scrollToAnchor(url.fragment());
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
        QTimer::singleShot(0, window.get(), &VexpoWindow::DrukujClick);
    return window;
}

} // namespace vorn::vexpo
