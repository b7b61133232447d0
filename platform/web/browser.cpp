/*
 * Wraps one web engine view that is made on first use, and limits where it may go. navigate() and
 * the links inside a page pass the same web link test, while showPage() gets its own content
 * through by a permit that the page uses up once. loaded_ ties scripts to loads: it falls when a
 * load starts and rises when one ends, and scripts asked for in between wait in pending_ in the
 * order they came.
 */
#include "platform/web/browser.h"

#include "platform/web/links.h"

#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <unistd.h>

namespace vorn::web {
namespace {

const QUrl aboutBlank(QStringLiteral("about:blank"));

// Links inside a shown page obey the same rule as the program's own navigation.
class GuardedPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

    // The program's own page arrives as one data navigation of the main frame, allowed once.
    bool ownContentPending = false;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        // setHtml() reaches the page as a data: address, which the web link test below refuses.
        // The flag drops at once, so a later data: link in the page gets no such pass.
        if (ownContentPending && isMainFrame && url.scheme() == QLatin1String("data")) {
            ownContentPending = false;
            return true;
        }
        return url == aboutBlank || isWebLink(url.toString());
    }
};

void addFlag(QByteArray& flags, const char* flag)
{
    if (flags.contains(flag))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    flags += flag;
}

} // namespace

void prepareEngine()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray before = flags;
    if (geteuid() == 0)
        addFlag(flags, "--no-sandbox");
    // Without an application object there is no platform name to ask for, so the variable that
    // chooses the platform is read instead.
    const QByteArray platform =
        qGuiApp ? QGuiApplication::platformName().toLatin1() : qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen")
        addFlag(flags, "--disable-gpu");
    if (flags != before)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

Browser::Browser(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

Browser::~Browser() = default;

QWebEngineView* Browser::view()
{
    if (!view_) {
        // The engine takes its flags from the environment when it starts, so they must be set
        // before the view is made.
        prepareEngine();
        view_ = new QWebEngineView(this);
        view_->setObjectName(QStringLiteral("view"));
        view_->setPage(new GuardedPage(view_));
        layout()->addWidget(view_);
        connect(view_, &QWebEngineView::loadProgress, this, &Browser::progressChanged);
        connect(view_, &QWebEngineView::loadStarted, this, [this] { loaded_ = false; });
        // The outcome is ignored: a failed load releases the waiting scripts too. They are handed
        // over before documentComplete(), so a script its listener asks for comes after them.
        connect(view_, &QWebEngineView::loadFinished, this, [this](bool) {
            loaded_ = true;
            runPending();
            Q_EMIT documentComplete(view_->url());
        });
    }
    return view_;
}

bool Browser::navigate(const QString& address)
{
    const QUrl url = webLink(address);
    if (url.isEmpty())
        return false;
    view()->setUrl(url);
    return true;
}

void Browser::showPage(const QString& html, const QUrl& base)
{
    view();
    // Lowered here as well as on loadStarted, so a script asked for right after this call waits
    // for the new page.
    loaded_ = false;
    static_cast<GuardedPage*>(view_->page())->ownContentPending = true;
    view_->setHtml(html, base.isEmpty() || isWebLink(base.toString()) ? base : QUrl());
}

void Browser::runScript(const QString& script, std::function<void(const QVariant&)> done)
{
    pending_.append({script, std::move(done)});
    if (loaded_)
        runPending();
}

void Browser::runPending()
{
    while (!pending_.isEmpty() && view_) {
        auto [script, done] = pending_.takeFirst();
        if (done)
            view_->page()->runJavaScript(script, done);
        else
            view_->page()->runJavaScript(script);
    }
}

QString scriptLiteral(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\'': out += QStringLiteral("\\'"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        // Keeps a closing script tag within the text from ending the script element around the
        // literal.
        case '<': out += QStringLiteral("\\u003c"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

void Browser::blank()
{
    // Nothing to clear before the engine ever started.
    if (view_)
        view_->setUrl(aboutBlank);
}

void Browser::back()
{
    if (view_)
        view_->back();
}

QUrl Browser::address() const
{
    return view_ ? view_->url() : QUrl();
}

} // namespace vorn::web
