/*
 * Passes open, print and start requests to the desktop, offering each one first to a single
 * process-wide handler. An answer from the handler becomes the result and nothing else runs;
 * without a handler or an answer the request goes on for real.
 */
#include "platform/shell/shell.h"

#include "platform/shell/associations.h"
#include "platform/shell/printer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vorn::shell {
namespace {
Handler& handlerSlot()
{
    static Handler h;
    return h;
}

// The empty handler is tested first because calling an empty std::function throws.
std::optional<bool> intercept(const Call& call)
{
    if (!handlerSlot())
        return std::nullopt;
    return handlerSlot()(call);
}
} // namespace

void setHandler(Handler handler) { handlerSlot() = std::move(handler); }

bool open(const QString& fileOrUrl)
{
    if (auto handled = intercept({QStringLiteral("open"), fileOrUrl, {}}))
        return *handled;
    // Whatever does not exist as a file is taken for an address and skips the association check,
    // which needs a file.
    if (!QFileInfo::exists(fileOrUrl))
        return QDesktopServices::openUrl(QUrl(fileOrUrl));
    // The desktop's opener starts even where no program takes the file's type, and fails unseen.
    return hasDefaultApplication(fileOrUrl) && QDesktopServices::openUrl(QUrl::fromLocalFile(fileOrUrl));
}

QString mailtoLink(const QString& address)
{
    // As a path, "a?cc=b" becomes "mailto:a%3Fcc=b".
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    return url.toString(QUrl::FullyEncoded);
}

bool print(const QString& htmlFile)
{
    if (auto handled = intercept({QStringLiteral("print"), htmlFile, {}}))
        return *handled;
    return printHtmlFile(htmlFile);
}

bool start(const QString& program, const QStringList& arguments)
{
    if (auto handled = intercept({QStringLiteral("start"), program, arguments}))
        return *handled;
    return QProcess::startDetached(program, arguments);
}

} // namespace vorn::shell
