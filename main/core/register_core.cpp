#include "main/core/register_core.h"

#include "main/core/Frm_Logowanie.h"
#include "main/core/Frm_Ustawienia.h"
#include "main/core/Unit1.h"
#include "main/core/frm_about.h"
#include "main/core/nawigacja.h"
#include "main/core/polacz.h"
#include "main/core/pulpit.h"
#include "main/core/registry.h"
#include "main/core/start.h"
#include "platform/shell/viewer.h"

namespace vorn::core {

void register_core()
{
    Registry& r = registry();
    r.setOpener(QStringLiteral("Oprogramie1Click"), [](MainContext&, QWidget* owner) { showAbout(owner); });
    r.setOpener(QStringLiteral("Pomoc2Click"), [](MainContext&, QWidget* owner) {
        shell::showHelp(QStringLiteral("index.htm"), shell::HelpForm::Full, owner);
    });

    // Settings: made third at start, opened plain or at the reminders ("2") or mail ("3") group.
    r.addWindow(3, QStringLiteral("F_Ustawienia"),
                [](MainContext& ctx, QWidget* owner) -> QWidget* { return new TF_Ustawienia(ctx, owner); });
    const auto settingsAt = [](const QString& group) {
        return [group](MainContext& ctx, QWidget* owner) {
            if (auto* w = qobject_cast<TF_Ustawienia*>(registry().window(QStringLiteral("F_Ustawienia"))))
                return w->pokaz(group);
            TF_Ustawienia w(ctx, owner);
            w.pokaz(group);
        };
    };
    r.setOpener(QStringLiteral("Ustawienia1Click"), settingsAt(QString()));
    r.setTask(12, settingsAt(QString()));
    r.setOpener(QStringLiteral("Ustawienia_przypomnienia"), settingsAt(QStringLiteral("2")));
    r.setOpener(QStringLiteral("Ustawienia_poczta"), settingsAt(QStringLiteral("3")));
    r.offer<void(MainContext&, QWidget*)>(QStringLiteral("Odczyt_Ustawien"), Odczyt_Ustawien);
    // The login, when the start finds a program password set.
    r.setOpener(QStringLiteral("Logowanie"), showLogin);

    // The start sequence, the connecting page it reports on, and the desktop it ends on.
    r.offer<void(TForm1&)>(QStringLiteral("Timer1Timer"), start::Timer1Timer);
    r.setPage(A_Polacz, [](MainContext&, QWidget* parent) -> QWidget* { return new TA_Polacz(parent); });
    r.setPage(A_Pulpit, [](MainContext&, QWidget* parent) -> QWidget* { return new TA_Pulpit(parent); });
    // The "Idź do Pulpit" buttons of the pages.
    r.setOpener(QStringLiteral("Cofnij_Pulpit1Click"), [](MainContext&, QWidget* owner) {
        if (auto* form = qobject_cast<TForm1*>(owner ? owner->window() : nullptr))
            form->nawigacja()->Cofnij_Pulpit1Click();
    });
}

} // namespace vorn::core
