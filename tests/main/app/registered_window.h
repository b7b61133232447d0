#pragma once
// The main window of Ardeno_R with every register the program's main.cpp calls.
#include "app_registers.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "tests/support/main/unit_context.h"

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
