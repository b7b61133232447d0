#include "platform/base/registry_names.h"

#include <QtGlobal>

namespace vorn {

bool registryStrict()
{
    static const bool strict = qEnvironmentVariableIntValue("VORN_REGISTRY_STRICT") != 0;
    return strict;
}

void registryMiss(const char* registry, const QString& kind, const QString& name, const char* why)
{
    if (registryStrict())
        qFatal("%s registry: %s \"%s\" %s", registry, qPrintable(kind), qPrintable(name), why);
    qWarning("%s registry: %s \"%s\" %s", registry, qPrintable(kind), qPrintable(name), why);
}

} // namespace vorn
