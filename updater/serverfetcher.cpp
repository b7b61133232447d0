#include "updater/serverfetcher.h"

#include "platform/base/installation.h"

namespace vorn::updater {
namespace {
class Unavailable : public Fetcher
{
public:
    QString open(const QString&, QString*, const std::atomic_bool&) override { return text(); }
    QString fetch(const QString&, const QString&, const std::atomic_bool&, const Progress&) override { return text(); }
    static QString text() { return QStringLiteral("Brak połączenia z serwerem aktualizacji"); }
};
} // namespace

std::unique_ptr<Fetcher> serverFetcher(const Installation&) { return std::make_unique<Unavailable>(); }

bool internetReachable(const Installation&) { return false; }

} // namespace vorn::updater
