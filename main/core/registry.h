#pragma once
#include <QDebug>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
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
class Registry : public RoutineTable<Registry>
{
public:
    Registry() : RoutineTable("Main") {}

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
};

// The program's one registry.
Registry& registry();

} // namespace vorn::core
