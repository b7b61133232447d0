/*
 * Brings the program's main window up inside a test and waits for its unit to become active,
 * noting each failed wait and going on, so the caller gets the full list of complaints. The modal
 * handler is set before the registers and the window are made, so that dialogs of the start go to
 * answerTheStart.
 */
#include "tests/demo/ardeno_start.h"

#include "app_registers.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/ui/modal.h"
#include "platform/ui/programstart.h"
#include "tests/demo/walk.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/seams.h"

#include <QDir>
#include <QTest>

namespace vorn::test::demo {

QStringList startArdenoR(QPointer<core::TForm1>& form)
{
    qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
    // The program's own rules for its windows, as its main() installs them.
    static const bool started = (ui::startWindows(), true);
    Q_UNUSED(started);
    QStringList problems;
    MessageRecorder startMessages;
    ui::setModalHandler([&](QDialog* d) { answerTheStart(d, problems); });
    core::registry().clear();
    registerArdenoR();
    form = new core::TForm1();
    Form1 = form;
    core::registry().createWindows(form->context(), form);
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        problems << QStringLiteral("the main window was never shown");
    const core::MainContext& ctx = form->context();
    if (!QTest::qWaitFor([&] { return ctx.start_przerwany && ctx.czy_polaczono && ctx.hasActiveUnit(); }, 30000))
        problems << QStringLiteral("the start ended without an active unit");
    Walker::settle(500);
    // The handler holds a reference to the local list of problems, so it must be gone before this
    // function returns.
    ui::setModalHandler({});
    problems << startMessages.texts();
    return problems;
}

} // namespace vorn::test::demo
