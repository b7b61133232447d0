/*
 * Decides which addresses count as web links; isWebLink() only asks whether webLink() gave an
 * empty result, so the two cannot disagree.
 */
#include "platform/web/links.h"

namespace vorn::web {

QUrl webLink(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    return url;
}

bool isWebLink(const QString& address)
{
    return !webLink(address).isEmpty();
}

} // namespace vorn::web
