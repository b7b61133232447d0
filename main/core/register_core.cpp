#include "main/core/register_core.h"

#include "main/core/Frm_kompresja_pl.h"
#include "main/core/Unit1.h"
#include "main/core/frm_about.h"
#include "main/core/registry.h"
#include "platform/base/installation.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"

namespace vorn::core {

void register_core()
{
    Registry& r = registry();
    r.setOpener(QStringLiteral("Oprogramie1Click"), [](MainContext&, QWidget* owner) { showAbout(owner); });
    r.setOpener(QStringLiteral("Pomoc2Click"), [](MainContext&, QWidget* owner) {
        shell::showHelp(QStringLiteral("index.htm"), shell::HelpForm::Full, owner);
    });

    // The update check, started by the program's start; the maker's update page.
    r.offer<void(TForm1&)>(QStringLiteral("Sprawdz_aktualizacje"), [](TForm1& form) { form.startUpdateCheck(); });
    r.setOpener(QStringLiteral("New_aktualizacjeClick"), [](MainContext&, QWidget*) {
        const QString page = Installation::current().value(QStringLiteral("www_updates"));
        if (!page.isEmpty())
            shell::open(page);
    });

    // The database send: made at start, though its command shows a window of its own.
    r.addWindow(5, QStringLiteral("F_kompresja_pl"),
                [](MainContext& context, QWidget* owner) -> QWidget* { return new TF_kompresja_pl(context, owner); });
    r.setOpener(QStringLiteral("analiza_bazyClick"), analiza_bazyClick);
}

} // namespace vorn::core
