#include "main/core/register_core.h"

#include "main/core/Frm_Kody_pocztowe.h"
#include "main/core/frm_about.h"
#include "main/core/registry.h"
#include "platform/shell/viewer.h"

namespace vorn::core {

void register_core()
{
    Registry& r = registry();
    r.setOpener(QStringLiteral("Oprogramie1Click"), [](MainContext&, QWidget* owner) { showAbout(owner); });
    r.setOpener(QStringLiteral("Pomoc2Click"), [](MainContext&, QWidget* owner) {
        shell::showHelp(QStringLiteral("index.htm"), shell::HelpForm::Full, owner);
    });
    // The postal codes; their menu item lies in the hidden dictionaries menu.
    r.setOpener(QStringLiteral("Kodypocztowe1Click"),
                [](MainContext& ctx, QWidget* owner) { showKodyPocztowe(ctx, owner); });
}

} // namespace vorn::core
