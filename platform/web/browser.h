#pragma once
#include <QList>
#include <QPair>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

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
    // Shows a page the program holds, as if it came from base (an http or https origin, or empty for
    // none); the scripts it names load from the web as any page's do.
    void showPage(const QString& html, const QUrl& base = QUrl());
    // Runs a script in the shown page; calls wait until the page has loaded, then run in order. The
    // result, if asked for, comes back to done.
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});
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
    void runPending();

    QWebEngineView* view_ = nullptr;
    bool loaded_ = false;
    QList<QPair<QString, std::function<void(const QVariant&)>>> pending_;
};

// A text as a script's string literal: quotes, backslashes, line breaks and the like escaped, so it
// reaches the script as it stands.
QString scriptLiteral(const QString& text);

} // namespace vorn::web
