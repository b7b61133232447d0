#pragma once
#include <QDebug>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <any>
#include <type_traits>
#include <functional>
#include <map>

#include "platform/base/registry_names.h"

class QWidget;

namespace vorn::core {

class MainContext;

// A dispatcher task or a window opener: runs with the context, the calling window as owner.
using Command = std::function<void(MainContext& context, QWidget* owner)>;
// A page of the main window's page control, made into its parent.
using PageFactory = std::function<QWidget*(MainContext& context, QWidget* parent)>;
// A window made once at program start and kept for the whole run.
using WindowFactory = std::function<QWidget*(MainContext& context, QWidget* owner)>;

class Registry;

// The names code asks the registry for: a routine's name carries its signature (main/core/names.h
// and a library's own names.h hold them).
template <class Sig> using Routine = RoutineName<Registry, Sig>;
using Opener = OpenerName<Registry>;

// A window made at start, asked for by name.
class WindowName
{
public:
    explicit WindowName(const char* name);
    const QString& name() const { return name_; }
    operator const QString&() const { return name_; }

private:
    QString name_;
};

// What one part of the program offers another without linking to it: task numbers, window openers
// by name, the main window's pages, the windows made at start, and shared routines (page loaders
// such as "Zaladuj_czlonkow", "Szukaj_przypomnien", "Zaladuj_szablony", ...). Each library fills its
// entries once, in its register_<library>(). Asking for a name nobody offered is a fault of the
// program: it is reported, and stops a test run (platform/base/registry_names.h).
class Registry
{
public:
    void setTask(int number, Command command);
    bool hasTask(int number) const;
    bool runTask(int number, MainContext& context, QWidget* owner) const;

    void setOpener(const QString& name, Command command);
    bool hasOpener(const QString& name) const;
    bool open(const QString& name, MainContext& context, QWidget* owner) const;

    void setPage(int index, PageFactory factory);
    PageFactory page(int index) const;

    // Made in the order given (the member card 2, the settings 3, ...), after the main window. A name
    // registered again replaces its earlier factory.
    void addWindow(int order, const QString& name, WindowFactory factory);
    void createWindows(MainContext& context, QWidget* owner);
    // The window made at start; null before createWindows() has made it.
    QWidget* window(const QString& name) const;
    bool hasWindow(const QString& name) const;

    // Routines are typed by their signature: the caller asks with the same one it was offered with.
    template <class Sig> void offer(const Routine<Sig>& name, std::type_identity_t<std::function<Sig>> routine)
    {
        offer<Sig>(name.name(), std::move(routine));
    }
    template <class Sig> void offer(const QString& name, std::function<Sig> routine)
    {
        routines_[name] = std::any(std::move(routine));
    }
    template <class Sig> std::function<Sig> routine(const Routine<Sig>& name) const { return routine<Sig>(name.name()); }
    template <class Sig> std::function<Sig> routine(const QString& name) const
    {
        const auto it = routines_.constFind(name);
        if (it == routines_.constEnd()) {
            registryMiss("Main", QStringLiteral("routine"), name, "is not offered");
            return {};
        }
        if (const auto* f = std::any_cast<std::function<Sig>>(&*it))
            return *f;
        registryMiss("Main", QStringLiteral("routine"), name, "was offered with another signature");
        return {};
    }
    // Runs the routine; false when none is offered under that name.
    template <class Sig, class... Args> bool call(const Routine<Sig>& name, Args&&... args) const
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

    // What is registered, in no particular order (the check that opens every window).
    QList<int> taskNumbers() const { return tasks_.keys(); }
    QStringList openerNames() const { return openers_.keys(); }
    QList<int> pageIndices() const { return pages_.keys(); }
    QStringList windowNames() const;

    // Forgets every entry (tests).
    void clear();

private:
    struct Precreated
    {
        QString name;
        WindowFactory factory;
    };
    QHash<int, Command> tasks_;
    QHash<QString, Command> openers_;
    QHash<int, PageFactory> pages_;
    std::multimap<int, Precreated> windowFactories_;
    QHash<QString, QPointer<QWidget>> windows_;
    QHash<QString, std::any> routines_;
};

// The program's one registry.
Registry& registry();

} // namespace vorn::core
