#include "main/core/register_core.h"

#include "main/core/Frm_Jednostka.h"
#include "main/core/Frm_Jednostki_OSP.h"
#include "main/core/Frm_Message.h"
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

    // The head account, the unit choice (made at start, sixth) and the maker's message.
    r.setOpener(QStringLiteral("JednostkaOSP1Click"), JednostkaOSP1Click);
    r.setOpener(QStringLiteral("zmien_jednostkeClick"), pokazJednostkiOSP);
    r.offer<void(MainContext&, QWidget*)>(QStringLiteral("JednostkaOSP1Click"), JednostkaOSP1Click);
    r.offer<void(MainContext&, QWidget*)>(QStringLiteral("F_Jednostki_OSP"), pokazJednostkiOSP);
    r.setOpener(QStringLiteral("Timer_MessageTimer"), [](MainContext&, QWidget* owner) { Timer_MessageTimer(owner); });
    r.addWindow(6, QStringLiteral("F_Jednostki_OSP"), [](MainContext& context, QWidget* owner) -> QWidget* {
        F_Jednostki_OSP = new TF_Jednostki_OSP(context, owner);
        return F_Jednostki_OSP;
    });
}

} // namespace vorn::core
