#pragma once
#include <QString>

#include <functional>
#include <vector>

namespace vorn {

// A name that code asks a registry for, with the check that the registry offers it the way the
// caller expects. Every name constant adds itself to its registry's list as the program starts, so
// one test can register every library and see that each name asked for is offered.
template <class Registry> struct AskedName
{
    QString kind; // "routine", "opener", "window"
    QString name;
    std::function<bool(const Registry&)> offered;
};

template <class Registry> std::vector<AskedName<Registry>>& askedNames()
{
    static std::vector<AskedName<Registry>> all;
    return all;
}

// A routine's name together with its signature: the library that offers it and every caller use
// this one constant, so neither the spelling nor the signature can drift apart.
template <class Registry, class Sig> class RoutineName
{
public:
    using Signature = Sig;
    explicit RoutineName(const char* name) : name_(QString::fromLatin1(name))
    {
        askedNames<Registry>().push_back(
            {QStringLiteral("routine"), name_, [n = name_](const Registry& r) { return r.template offers<Sig>(n); }});
    }
    const QString& name() const { return name_; }

private:
    QString name_;
};

// A window opener's (or command's) name.
template <class Registry> class OpenerName
{
public:
    explicit OpenerName(const char* name) : name_(QString::fromLatin1(name))
    {
        askedNames<Registry>().push_back(
            {QStringLiteral("opener"), name_, [n = name_](const Registry& r) { return r.hasOpener(n); }});
    }
    const QString& name() const { return name_; }
    operator const QString&() const { return name_; }

private:
    QString name_;
};

// What a registry does with a name nobody offered: it is logged, and in a test run over a registry
// that holds every library it stops the run with the name (platform/base/registry_complete.h).
void registryMiss(const char* registry, const QString& kind, const QString& name, const char* why);
bool registryStrict();

} // namespace vorn
