/*
 * Enters the news page's factory and commands in the registry before any page exists. The factory
 * remembers the page it builds, and the commands look it up each time they run, so without a page
 * they do nothing.
 */
#include "main/core/news/register_news.h"
#include "main/core/names.h"

#include "main/core/Unit1.h"
#include "main/core/news/A_RSS.h"
#include "main/core/registry.h"
#include "platform/web/browser.h"

#include <QPointer>

namespace vorn::core {
namespace {

// The page the main window made; none before it, or after it is gone.
QPointer<TA_RSS>& newsPage()
{
    static QPointer<TA_RSS> page;
    return page;
}

} // namespace

void register_news()
{
    Registry& r = registry();
    r.setPage(A_RSS, [](MainContext& context, QWidget* parent) -> QWidget* {
        auto* page = new TA_RSS(context, parent);
        newsPage() = page;
        return page;
    });
    // The context argument goes unused, because the page keeps the one it was built with.
    const Command open = [](MainContext&, QWidget*) {
        if (TA_RSS* page = newsPage())
            page->KanayRSS1Click();
    };
    r.setOpener(names::KanayRSS1Click, open);
    r.setTask(26, open);
    r.offer(names::odswiez_kanalyClick, [] {
        if (TA_RSS* page = newsPage())
            page->odswiez_kanalyClick();
    });
    r.offer(names::Web_about_blank, [] {
        if (TA_RSS* page = newsPage())
            page->Web()->blank();
    });
}

} // namespace vorn::core
