#pragma once
#include <QHash>
#include <QString>

#include <any>
#include <functional>
#include <type_traits>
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

// A registry's shared routines, typed by their signature: the caller asks with the one they were
// offered with. label names the registry in the report of a miss.
template <class Registry> class RoutineTable
{
public:
    explicit RoutineTable(const char* label) : label_(label) {}

    template <class Sig>
    void offer(const RoutineName<Registry, Sig>& name, std::type_identity_t<std::function<Sig>> routine)
    {
        offer<Sig>(name.name(), std::move(routine));
    }
    template <class Sig> void offer(const QString& name, std::function<Sig> routine)
    {
        routines_[name] = std::any(std::move(routine));
    }
    template <class Sig> std::function<Sig> routine(const RoutineName<Registry, Sig>& name) const
    {
        return routine<Sig>(name.name());
    }
    template <class Sig> std::function<Sig> routine(const QString& name) const
    {
        const auto it = routines_.constFind(name);
        if (it == routines_.constEnd()) {
            registryMiss(label_, QStringLiteral("routine"), name, "is not offered");
            return {};
        }
        if (const auto* f = std::any_cast<std::function<Sig>>(&*it))
            return *f;
        registryMiss(label_, QStringLiteral("routine"), name, "was offered with another signature");
        return {};
    }
    // Runs the routine; false when none is offered under that name.
    template <class Sig, class... Args> bool call(const RoutineName<Registry, Sig>& name, Args&&... args) const
    {
        return call<Sig>(name.name(), std::forward<Args>(args)...);
    }
    template <class Sig, class... Args> bool call(const QString& name, Args&&... args) const
    {
        const std::function<Sig> f = routine<Sig>(name);
        if (!f)
            return false;
        f(std::forward<Args>(args)...);
        return true;
    }
    // Whether a routine is offered with exactly this signature (the check of every name asked for).
    template <class Sig> bool offers(const QString& name) const
    {
        const auto it = routines_.constFind(name);
        return it != routines_.constEnd() && it->type() == typeid(std::function<Sig>);
    }
    bool hasRoutine(const QString& name) const { return routines_.contains(name); }

protected:
    void clearRoutines() { routines_.clear(); }

private:
    const char* label_;
    QHash<QString, std::any> routines_;
};

} // namespace vorn
