/*
 * Keeps tables of callbacks keyed by number or name, so that one library can start another's
 * commands and windows without linking to it. The entries are registered first; createWindows()
 * then runs the window factories in ascending order and keeps guarded pointers, which window()
 * hands out. A missing opener or window is reported through registryMiss, a missing task only by a
 * false result.
 */
#include "main/core/registry.h"
#include "platform/base/registry_complete.h"

#include <QWidget>

namespace vorn::core {

// The check captures a copy of the name, not this object, so it does not depend on the
// WindowName's lifetime.
WindowName::WindowName(const char* name) : name_(QString::fromLatin1(name))
{
    askedNames<Registry>().push_back(
        {QStringLiteral("window"), name_, [n = name_](const Registry& r) { return r.hasWindow(n); }});
}

Registry& registry()
{
    static Registry r;
    return r;
}

void Registry::setTask(int number, Command command) { tasks_.insert(number, std::move(command)); }

bool Registry::hasTask(int number) const { return tasks_.contains(number); }

bool Registry::runTask(int number, MainContext& context, QWidget* owner) const
{
    const auto it = tasks_.constFind(number);
    // An empty Command counts as missing, since calling one would throw; hasTask() still answers
    // true for it.
    if (it == tasks_.constEnd() || !*it)
        return false;
    const Command command = *it; // the task may register or clear entries while it runs
    command(context, owner);
    return true;
}

void Registry::setOpener(const QString& name, Command command) { openers_.insert(name, std::move(command)); }

bool Registry::hasOpener(const QString& name) const { return openers_.contains(name); }

bool Registry::open(const QString& name, MainContext& context, QWidget* owner) const
{
    const auto it = openers_.constFind(name);
    if (it == openers_.constEnd() || !*it) {
        registryMiss("Main", QStringLiteral("opener"), name, "is not offered");
        return false;
    }
    const Command command = *it;
    command(context, owner);
    return true;
}

void Registry::setPage(int index, PageFactory factory) { pages_.insert(index, std::move(factory)); }

PageFactory Registry::page(int index) const { return pages_.value(index); }

void Registry::addWindow(int order, const QString& name, WindowFactory factory)
{
    // One window per name: a later registration (a test's stand-in) takes the place of the earlier.
    for (auto it = windowFactories_.begin(); it != windowFactories_.end();)
        it = it->second.name == name ? windowFactories_.erase(it) : std::next(it);
    // Equal orders keep their registration order: with A at 2, B at 3 and C at 2, the windows are
    // made A, C, B.
    windowFactories_.emplace(order, Precreated{name, std::move(factory)});
}

void Registry::createWindows(MainContext& context, QWidget* owner)
{
    for (const auto& [order, entry] : windowFactories_) {
        Q_UNUSED(order);
        // The guarded pointer turns null when its widget is destroyed, so a later call makes a
        // lost window again but keeps a live one, even if its factory was replaced.
        if (windows_.value(entry.name))
            continue;
        if (QWidget* w = entry.factory(context, owner))
            windows_.insert(entry.name, w);
    }
}

QWidget* Registry::window(const QString& name) const
{
    if (!hasWindow(name))
        registryMiss("Main", QStringLiteral("window"), name, "is not registered");
    return windows_.value(name);
}

bool Registry::hasWindow(const QString& name) const
{
    for (const auto& [order, entry] : windowFactories_) {
        Q_UNUSED(order);
        if (entry.name == name)
            return true;
    }
    return false;
}

QStringList Registry::windowNames() const
{
    QStringList names;
    for (const auto& [order, entry] : windowFactories_) {
        Q_UNUSED(order);
        names << entry.name;
    }
    return names;
}

void Registry::clear()
{
    tasks_.clear();
    openers_.clear();
    pages_.clear();
    windowFactories_.clear();
    // Drops the pointers only; the widgets themselves are not deleted.
    windows_.clear();
    clearRoutines();
    setRegistryComplete("Main", false);
}

} // namespace vorn::core
