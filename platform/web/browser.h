#pragma once
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace vorn::web {

// Chromium's switches this machine needs: no sandbox when running as root, no GPU on the offscreen
// platform. Runs by itself before the first browser is made; a test may call it before QApplication.
void prepareEngine();

// The embedded web browser: shows web pages (http and https) and about:blank, and refuses to go
// anywhere else, whether asked by the program or by a link inside a page. The engine starts on the
// first navigation, so a page that holds a browser costs nothing until it is used.
class Browser : public QWidget
{
    Q_OBJECT

public:
    explicit Browser(QWidget* parent = nullptr);
    ~Browser() override;

    // Loads a web link; false, and nothing loaded, for any other address.
    bool navigate(const QString& address);
    void blank();
    // One page back; nothing when there is none.
    void back();
    // The address shown now (empty before the first navigation).
    QUrl address() const;
    // Made on first use.
    QWebEngineView* view();

Q_SIGNALS:
    void progressChanged(int percent);
    void documentComplete(const QUrl& address);

private:
    QWebEngineView* view_ = nullptr;
};

} // namespace vorn::web
