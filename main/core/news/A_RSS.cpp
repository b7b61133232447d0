/*
 * Runs the news page, a topic list and a browser. Opening the page starts a host lookup; its
 * result comes back through probed() to the callback net2() stored, which starts a download if the
 * list is empty and brings the page to the front. The download writes a file that feedDownloaded()
 * reads back, parses and lists. A click on a topic takes the address from the list's second column
 * and may start the timer that rolls the list up. The panel's maximum height is the state shared
 * by rolling up and showing.
 */
#include "main/core/news/A_RSS.h"
#include "main/core/names.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/icons.h"
#include "main/core/news/rss.h"
#include "main/core/registry.h"
#include "platform/base/installation.h"
#include "platform/net/async.h"
#include "platform/shell/shell.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"
#include "platform/web/browser.h"
#include "platform/web/links.h"
#include "ui_A_RSS.h"

#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace vorn::core {

TA_RSS::TA_RSS(MainContext& context, QWidget* parent) : QWidget(parent), ui(new Ui::TA_RSS), ctx(context)
{
    ui->setupUi(this);

    Web_ = new web::Browser(ui->Panel_web);
    Web_->setObjectName(QStringLiteral("Web"));
    ui->Panel_web->layout()->addWidget(Web_);

    ui->ToolButton11->setIcon(core::icon(42));
    // The topics take the list's width; their links stay out of sight in a 1 px column, below the
    // style's least section size.
    QHeaderView* header = ui->Lista_RSS->header();
    header->setMinimumSectionSize(1);
    header->setStretchLastSection(false);
    ui->Lista_RSS->setColumnWidth(1, 1);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    ui->Lista_RSS->setMouseTracking(true); // hot tracking
    ui->Lista_RSS->setStyleSheet(QStringLiteral("QTreeWidget::item:hover { color: blue; text-decoration: underline; }"));
    // Mouse events of a scroll area go to its viewport, so a filter on the list itself would not
    // see the clicks.
    ui->Lista_RSS->viewport()->installEventFilter(this);
    // The topic list takes a third of the height it shares with the browser, by stretch; rolling it
    // up lowers its maximum height by steps, showing it lifts the maximum again.
    QSizePolicy listPolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The Ignored policy leaves the size hints out, so the stretches alone divide the height: of
    // 600 px the list gets 200 and the browser 400.
    listPolicy.setVerticalStretch(1);
    ui->Panel_RSS_g->setSizePolicy(listPolicy);
    QSizePolicy webPolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    webPolicy.setVerticalStretch(2);
    ui->Panel_web->setSizePolicy(webPolicy);

    Timer_RSS_ = new QTimer(this);
    Timer_RSS_->setObjectName(QStringLiteral("Timer_RSS"));
    Timer_RSS_->setInterval(50);
    probe_ = new net::AsyncCall(this);
    download_ = new net::AsyncCall(this);

    connect(Timer_RSS_, &QTimer::timeout, this, &TA_RSS::Timer_RSSTimer);
    connect(probe_, &net::AsyncCall::finished, this, &TA_RSS::probed);
    connect(download_, &net::AsyncCall::finished, this, &TA_RSS::feedDownloaded);
    connect(ui->odswiez_kanaly, &QToolButton::clicked, this, [this] { ui::guarded([this] { odswiez_kanalyClick(); }); });
    connect(ui->Pokaz_RSS, &QToolButton::clicked, this, &TA_RSS::Pokaz_RSSClick);
    connect(ui->ukryj_rss, &QToolButton::clicked, this, &TA_RSS::ukryj_rssClick);
    connect(ui->Cofnij_www, &QToolButton::clicked, this, &TA_RSS::Cofnij_wwwClick);
    connect(ui->ToolButton11, &QToolButton::clicked, this, [this] { ui::guarded([this] { ToolButton11Click(); }); });
    connect(Web_, &web::Browser::progressChanged, this, &TA_RSS::WebProgressChange);
    connect(Web_, &web::Browser::documentComplete, this, &TA_RSS::WebDocumentComplete);
}

TA_RSS::~TA_RSS()
{
    // The calls end (and never report) before the page's controls go.
    delete probe_;
    delete download_;
    // The page may go in mid-download, when feedDownloaded() will no longer come to release the
    // hourglass.
    downloading_.reset();
    delete ui;
}

bool TA_RSS::busy() const
{
    return probe_->isRunning() || download_->isRunning();
}

void TA_RSS::net2(std::function<void(bool)> done)
{
    // A second call is dropped and its done is not called. Letting it through would save the
    // "checking" text as the caption to restore and replace the callback still waiting.
    if (probe_->isRunning())
        return;
    const QString host = Installation::current().value(QStringLiteral("probe_host")).trimmed();
    if (Form1) {
        probeCaption_ = Form1->windowTitle();
        Form1->setStatusPanel(2, QStringLiteral("Sprawdzanie połączenia z Internetem..."));
        Form1->setWindowTitle(QStringLiteral("Sprawdzanie połączenia z Internetem..."));
    }
    probeDone_ = std::move(done);
    // The host is captured by value, since the lookup runs off the page's thread and must not
    // reach into the page.
    probe_->start([host](std::atomic<bool>*) {
        net::Result r;
        r.value = net::resolves(host);
        return r;
    });
}

void TA_RSS::probed(const net::Result& result)
{
    if (Form1) {
        Form1->setWindowTitle(probeCaption_);
        Form1->setStatusPanel(2, QString());
    }
    // The member is emptied before the call, so done may itself start a new probe without losing
    // the callback that probe stores.
    if (const auto done = std::exchange(probeDone_, {}))
        done(result.ok() && result.value.toBool());
}

void TA_RSS::KanayRSS1Click()
{
    // While a probe or a download runs the request is ignored, and opened is not emitted for it.
    if (busy())
        return;
    net2([this](bool online) {
        if (!online) {
            ui::messageBox(this, QStringLiteral("Brak sieci Internet"),
                           QStringLiteral("Kanały RSS niedostępne! Nie wykryto połączenia z Internetem"),
                           QMessageBox::Warning);
            Q_EMIT opened(false);
            return;
        }
        {
            // This hourglass covers just the block and is gone before opened is emitted; a
            // download started here keeps its own in downloading_. The page is shown without
            // waiting for that download, so opened can come before feedLoaded.
            const ui::WaitCursor wait;
            ui::guarded([this] {
                if (ui->Lista_RSS->topLevelItemCount() == 0) {
                    Web_->blank();
                    odswiez_kanalyClick();
                }
                // Under 30 px the panel counts as rolled up, here and in the other handlers.
                if (ui->Panel_RSS_g->height() < 30)
                    Pokaz_RSSClick();
                if (auto* pc1 = qobject_cast<QStackedWidget*>(parentWidget()))
                    pc1->setCurrentWidget(this);
            });
        }
        Q_EMIT opened(true);
    });
}

void TA_RSS::odswiez_kanalyClick()
{
    if (download_->isRunning())
        return;
    if (!downloading_)
        downloading_.emplace();
    // Painting stays off from here until feedDownloaded() turns it on again, on success and
    // failure alike.
    ui->Lista_RSS->setUpdatesEnabled(false);
    ui->Lista_RSS->clear();
    const QString file = news::feedFile();
    // With the old copy gone, a file found by feedDownloaded() cannot be left from an earlier
    // download.
    QFile::remove(file);
    const QString address = news::feedAddress(Installation::current());
    download_->start([address, file](std::atomic<bool>* stop) {
        net::Options options;
        options.stop = stop;
        return net::httpDownload(address, file, options);
    });
}

void TA_RSS::feedDownloaded(const net::Result& result)
{
    // Two things can fail, the download and the reading of its file; both end in the same message
    // and feedLoaded(false), with the list left empty.
    QByteArray bytes;
    bool ok = result.ok();
    if (ok) {
        QFile file(news::feedFile());
        ok = file.open(QIODevice::ReadOnly);
        if (ok)
            bytes = file.readAll();
    }
    if (ok) {
        // The list owns each item through the parent argument. The link goes into column 1, where
        // Lista_RSSClick() looks for it.
        for (const news::RssItem& item : news::parseFeed(news::decodeFeed(bytes)))
            new QTreeWidgetItem(ui->Lista_RSS, {item.tytul, item.link});
    }
    // Painting and cursor are restored before the error box, which would otherwise stand under an
    // hourglass over a frozen list.
    ui->Lista_RSS->setUpdatesEnabled(true);
    downloading_.reset();
    if (!ok) {
        ui::showDefaultError(std::runtime_error("Unable to connect to the Internet, make sure you are connected!"));
        Q_EMIT feedLoaded(false);
        return;
    }
    if (ui->Panel_RSS_g->height() < 30)
        Pokaz_RSSClick();
    Q_EMIT feedLoaded(true);
}

void TA_RSS::refuseLink()
{
    ui::messageBox(this, QStringLiteral("Kanał RSS"),
                   QStringLiteral("Ten temat nie prowadzi do strony WWW (http lub https) i nie zostanie otwarty."),
                   QMessageBox::Warning);
}

void TA_RSS::Lista_RSSClick()
{
    const QList<QTreeWidgetItem*> selected = ui->Lista_RSS->selectedItems();
    if (!selected.isEmpty()) {
        // An empty link means the text was refused as a web address.
        const QUrl link = web::webLink(selected.first()->text(1));
        if (ui->ch_IE->isChecked()) {
            if (link.isEmpty())
                refuseLink();
            else
                shell::open(link.toString());
            // Returns before the automatic hiding, so the list stays open when the topic goes to
            // the default browser.
            return;
        }
        if (link.isEmpty())
            refuseLink();
        else
            Web_->navigate(link.toString());
    }
    // Reached also by a click with nothing selected and after a refused link: the list then rolls
    // up all the same.
    if (ui->ch_autoukrywanie->isChecked())
        Timer_RSS_->start();
}

void TA_RSS::Timer_RSSTimer()
{
    // Each tick takes 20 px off. From 200 px ten ticks bring the panel to 0, and the eleventh
    // finds it at 5 px or less, stops the timer and enables the show button: about 550 ms at 50 ms
    // a tick.
    const int h = ui->Panel_RSS_g->height();
    if (h > 5) {
        ui->Panel_RSS_g->setMaximumHeight(qMax(0, h - 20));
        return;
    }
    Timer_RSS_->stop();
    ui->Pokaz_RSS->setEnabled(true);
}

void TA_RSS::Pokaz_RSSClick()
{
    // The timer must stop first, or its next tick would lower the maximum again.
    Timer_RSS_->stop();
    ui->Panel_RSS_g->setMaximumHeight(QWIDGETSIZE_MAX);
    ui->Pokaz_RSS->setEnabled(false);
}

void TA_RSS::ukryj_rssClick()
{
    // The button's checked state is the wanted one: checked rolls the list up and turns automatic
    // hiding on, unchecked does the reverse. A panel already on the right side of 30 px is left as
    // it is.
    if (ui->ukryj_rss->isChecked()) {
        ui->ch_autoukrywanie->setChecked(true);
        ui->Pokaz_RSS->setEnabled(true);
        if (ui->Panel_RSS_g->height() > 30)
            Timer_RSS_->start();
    } else {
        ui->ch_autoukrywanie->setChecked(false);
        if (ui->Panel_RSS_g->height() < 30)
            Pokaz_RSSClick();
    }
}

void TA_RSS::WebProgressChange(int percent)
{
    ui->Pasek_web->setValue(percent);
}

void TA_RSS::WebDocumentComplete(const QUrl& address)
{
    ui->Panel_RSS->setText(QStringLiteral("Adres RSS: [") + address.toString() + QStringLiteral("]"));
}

void TA_RSS::Cofnij_wwwClick()
{
    Web_->back();
}

void TA_RSS::ToolButton11Click()
{
    Web_->blank();
    QWidget* owner = Form1 ? static_cast<QWidget*>(Form1) : window();
    if (registry().open(names::Cofnij_Pulpit1Click, ctx, owner))
        return;
    // Until the desktop's own return is registered, the page at least goes back to it.
    if (auto* pc1 = qobject_cast<QStackedWidget*>(parentWidget()))
        pc1->setCurrentIndex(A_Pulpit);
}

bool TA_RSS::eventFilter(QObject* watched, QEvent* event)
{
    // The list's click, on the rows and on its empty part alike, once the press has selected.
    if (watched == ui->Lista_RSS->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ui::guarded([this] { Lista_RSSClick(); });
    // The click is not swallowed, so the list still handles the release itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace vorn::core
