#pragma once
// The main window of Ardeno_R with every register the program's main.cpp calls.
#include "app_registers.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/web/browser.h"
#include "tests/support/main/unit_context.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSize>
#include <QTest>
#include <functional>
#include <memory>

// Registers everything anew and makes the window, its context as the start leaves it (the start
// sequence has its own tests): unit A active, working year 2026.
inline vorn::core::TForm1* registeredMainWindow()
{
    vorn::core::registry().clear();
    registerArdenoR();
    auto* form = new vorn::core::TForm1();
    Form1 = form;
    form->context().start_przerwany = true;
    vorn::test::UnitContext::prepare(form->context());
    return form;
}

namespace vorn::test {

// Opens what a test looks at as the user reaches it and returns it.
using Opener = std::function<QWidget*(core::TForm1*)>;

// A window of ours over the main window, shown, freed as it closes.
template <class Window> Opener window()
{
    return [](core::TForm1* form) -> QWidget* {
        auto* w = new Window(form->context(), form);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    };
}

// A test's registered main window over the fixture of every window test. The test class takes it as
// a base: prepareContext(), then the test's rows, then showMainWindow(); closeMainWindow() at the end.
struct RegisteredWindow
{
    std::unique_ptr<UnitContext> fx;
    QPointer<core::TForm1> form;

    // The fixture, with the session's runtime folder the windows' web engine asks for.
    void prepareContext()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        fx = std::make_unique<UnitContext>();
    }

    // With startWindows, the windows the registry makes at the start are made too; a size given
    // is the window's before it is shown.
    [[nodiscard]] bool showMainWindow(bool startWindows, QSize size = {})
    {
        form = registeredMainWindow();
        if (startWindows)
            core::registry().createWindows(form->context(), form);
        if (size.isValid())
            form->resize(size);
        form->show();
        return QTest::qWaitForWindowExposed(form);
    }

    void closeMainWindow()
    {
        delete form.data();
        core::registry().clear();
        fx.reset();
    }
};

// The main() of a test whose window holds the news page's browser: the engine is prepared before the
// application, as the program prepares it.
template <class Test> int runWithBrowser(int argc, char** argv)
{
    web::prepareEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace vorn::test
