/*
 * Keeps the set of registries marked complete and reports a name that a registry could not supply,
 * as a warning or as a fatal stop.
 */
#include "platform/base/registry_names.h"
#include "platform/base/registry_complete.h"

#include <QSet>
#include <QtGlobal>

namespace vorn {
namespace {
QSet<QByteArray>& completeRegistries()
{
    // Created at first use, so a call during program start finds it ready.
    static QSet<QByteArray> all;
    return all;
}

bool registryStrict()
{
    // Read once, so a later change of the variable has no effect.
    static const bool strict = qEnvironmentVariableIntValue("VORN_REGISTRY_STRICT") != 0;
    return strict;
}
} // namespace

void setRegistryComplete(const char* registry, bool complete)
{
    if (complete)
        completeRegistries().insert(QByteArray(registry));
    else
        completeRegistries().remove(QByteArray(registry));
}

void registryMiss(const char* registry, const QString& kind, const QString& name, const char* why)
{
    if (registryStrict() && completeRegistries().contains(QByteArray(registry)))
        qFatal("%s registry: %s \"%s\" %s", registry, qPrintable(kind), qPrintable(name), why);
    qWarning("%s registry: %s \"%s\" %s", registry, qPrintable(kind), qPrintable(name), why);
}

} // namespace vorn
