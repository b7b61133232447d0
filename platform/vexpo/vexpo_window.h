#pragma once
#include <QStringList>
#include <QWidget>
#include <memory>

class QPrinter;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace vorn::vexpo {

// The viewer of the printouts and help pages: one HTML page, with print and print preview.
class VexpoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit VexpoWindow(QWidget* parent = nullptr);
    ~VexpoWindow() override;

    // Shows the page, decoded by its own charset. A page that cannot be read gives a message and
    // leaves the window as it was.
    bool load(const QString& path);
    QString currentFile() const { return file_; }
    QTextBrowser* browser() const { return browser_; }

public Q_SLOTS:
    void DrukujClick();
    void PodgladClick();

private:
    void linkClicked(const QUrl& url);
    QPrinter& printer();

    QTextBrowser* browser_ = nullptr;
    QPushButton* drukuj_ = nullptr;
    QPushButton* podglad_ = nullptr;
    QPushButton* zamknij_ = nullptr;
    QString file_;
    std::unique_ptr<QPrinter> printer_; // kept, so the choices of one print dialog hold for the next
};

// The program's command line without the program name: the page's path, then optionally "1", which
// opens the print dialog as soon as the page is shown. Null, after a message, when there is no page.
std::unique_ptr<VexpoWindow> openFromArguments(const QStringList& arguments);

} // namespace vorn::vexpo
