/*
 * Fills the shared registry with openers, callbacks that receive the main context and an owner
 * widget and bring up a report or statistics window. Two openers are written out here: they check
 * the context first, build the window, publish it in a global pointer and run it modally. The
 * remaining three names are bound to functions declared in the window headers.
 */
#include "main/reports/register_reports.h"
#include "main/core/names.h"

#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/reports/Frm_Global_Statystyki.h"
#include "main/reports/Frm_Powiadomienia.h"
#include "main/reports/Frm_Raporty.h"
#include "main/reports/Frm_Rozliczenie_czasu.h"
#include "main/reports/Frm_Zestawienie_roczne.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/waitcursor.h"

#include <memory>

namespace vorn::reports {

void register_reports()
{
    core::Registry& r = core::registry();
    r.setOpener(core::names::rap_miesClick, [](core::MainContext& context, QWidget* owner) {
        if (!context.czy_polaczono)
            return;
        if (!context.hasActiveUnit()) {
            ui::messageBox(owner, QStringLiteral("Zaloguj się..."),
                           QStringLiteral("Musisz polączyć się z którąś Jednostką OSP"), QMessageBox::Warning);
            return;
        }
        // The wait cursor covers the construction alone; it is released before the modal run,
        // which would otherwise show it until the window closes.
        ui::WaitCursor wait;
        auto window = std::make_unique<TF_Raporty>(context, owner);
        F_Raporty = window.get();
        wait.release();
        ui::runModal(window.get());
    });
    // Needs no active unit: it compares every unit of the account.
    r.setOpener(core::names::Statystykiglobalne2Click, [](core::MainContext& context, QWidget* owner) {
        if (!context.czy_polaczono)
            return;
        auto window = std::make_unique<TF_Global_Statystyki>(context, owner);
        F_Global_Statystyki = window.get();
        ui::runModal(window.get());
    });
    r.setOpener(core::names::czas_pracyClick, showRozliczenieCzasu);
    r.setOpener(core::names::ZestawienieClick, showZestawienieRoczne);
    r.setOpener(core::names::Powiadomieniaemail1Click, showPowiadomienia);
}

} // namespace vorn::reports
