#pragma once
#include "platform/ui/waitcursor.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace Ui {
class TA_RSS;
}

class QTimer;

namespace vorn::net {
class AsyncCall;
struct Result;
}
namespace vorn::web {
class Browser;
}

namespace vorn::core {

class MainContext;

// The news page (page 8 of PC1): the association's feed listed by topic, a chosen topic shown in the
// page's browser or in the default one. The probe and the download run off the event loop; the page
// stays usable while they run.
class TA_RSS : public QWidget
{
    Q_OBJECT

public:
    explicit TA_RSS(MainContext& context, QWidget* parent = nullptr);
    ~TA_RSS() override;

    web::Browser* Web() const { return Web_; }
    QTimer* Timer_RSS() const { return Timer_RSS_; }

    // Menu "Kanał RSS" and task 26: probes the Internet, then loads the feed when the list is empty
    // and shows the page.
    void KanayRSS1Click();
    // "Odśwież": downloads the feed and lists it.
    void odswiez_kanalyClick();
    void Lista_RSSClick();
    void Timer_RSSTimer();
    void Pokaz_RSSClick();
    void ukryj_rssClick();
    void WebProgressChange(int percent);
    void WebDocumentComplete(const QUrl& address);
    void Cofnij_wwwClick();
    // "Idź do Pulpit".
    void ToolButton11Click();

    // Whether the probe host resolves; answers through done, on this page's thread.
    void net2(std::function<void(bool)> done);
    bool busy() const;

Q_SIGNALS:
    // The feed's download and listing ended; false when it failed.
    void feedLoaded(bool ok);
    // The probe ended and the page was shown, or the warning given.
    void opened(bool ok);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void probed(const net::Result& result);
    void feedDownloaded(const net::Result& result);
    void refuseLink();

    Ui::TA_RSS* ui;
    MainContext& ctx;
    web::Browser* Web_ = nullptr;
    QTimer* Timer_RSS_ = nullptr;
    net::AsyncCall* probe_ = nullptr;
    net::AsyncCall* download_ = nullptr;
    std::function<void(bool)> probeDone_;
    QString probeCaption_;
    // The hourglass from the feed's download until it has been listed: the download may end while a
    // message box is up.
    std::optional<ui::WaitCursor> downloading_;
};

} // namespace vorn::core
