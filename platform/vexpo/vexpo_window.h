#pragma once
#include <QByteArray>
#include <QPageLayout>
#include <QPageRanges>
#include <QStringList>
#include <QWidget>
#include <memory>

class QPoint;
class QPrinter;
class QPushButton;
class QUrl;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace vorn::vexpo {

class ViewerPage;

// The viewer of the printouts and help pages: one HTML page drawn by the web engine as a browser
// draws the file, with print and print preview of the engine's own pages.
class VexpoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit VexpoWindow(QWidget* parent = nullptr);
    ~VexpoWindow() override;

    // Starts drawing the page, decoded by the charset it declares (UTF-8 when it declares none);
    // pageShown() follows once it is drawn. A page that cannot be read gives a message, false, and
    // leaves the window as it was. Where the engine fails the user is told so and offered the
    // system's print of the file, and the window closes.
    bool load(const QString& path, const QString& fragment = QString());
    QString currentFile() const { return file_; }
    bool isShown() const { return shown_; }
    // Null until the first page is loaded.
    QWebEngineView* view() const { return view_; }

    // The shown page laid out by the engine on the printer's paper and page range, as a PDF; empty
    // when the engine gave nothing.
    QByteArray pagesFor(const QPrinter& printer);

public Q_SLOTS:
    // Both wait for the page when it is still being drawn.
    void DrukujClick();
    void PodgladClick();
    // The shown file read and drawn again (F5 and the menu's "Odśwież").
    void reload();

Q_SIGNALS:
    void pageShown();

private:
    void makeView();
    // Whether the file can be read; otherwise the user is told so, at once or once back in the event loop.
    bool readable(const QString& path, bool later = false);
    // The file becomes the shown one, still to be drawn.
    void adopt(const QString& path);
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void linkClicked(const QUrl& url);
    bool historyStep(const QUrl& url);
    void showMenu(const QPoint& at);
    void engineFailed(const QString& reason);
    bool deferUntilShown(void (VexpoWindow::*command)());
    QPrinter& printer();

    ViewerPage* page_ = nullptr;
    QWebEngineView* view_ = nullptr;
    QPushButton* drukuj_ = nullptr;
    QPushButton* podglad_ = nullptr;
    QPushButton* zamknij_ = nullptr;
    QString file_;
    bool shown_ = false;
    bool failed_ = false;
    bool busy_ = false;
    int drawings_ = 0; // loads of the page the engine started
    void (VexpoWindow::*pending_)() = nullptr;
    std::unique_ptr<QPrinter> printer_; // kept, so the choices of one print dialog hold for the next

    // The engine's pages of the page as shown now, for the last paper asked for.
    struct Pages
    {
        QPageLayout layout;
        QPageRanges ranges;
        QByteArray pdf;
    };
    Pages pages_;
};

// The program's command line without the program name: the page's path, then optionally "1", which
// opens the print dialog as soon as the page is shown. Null, after a message, when there is no page.
std::unique_ptr<VexpoWindow> openFromArguments(const QStringList& arguments);

} // namespace vorn::vexpo
