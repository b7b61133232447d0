/*
 * Puts the equipment page, its loaders, the card, the repairs and the fuel log into the program's
 * registry, so that other code reaches them by key. The handlers that need the page ask
 * equipmentPage() when they are called and do nothing when it returns null, so registering needs
 * no page yet. The tool button's menu takes the same way to the page, then has the navigation run
 * its panel command.
 */
#include "main/equipment/register_equipment.h"
#include "main/core/names.h"
#include "main/equipment/names.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/nawigacja.h"
#include "main/core/registry.h"
#include "main/equipment/A_Sprzet.h"
#include "main/equipment/Frm_Nowy_sprzet.h"
#include "main/equipment/Frm_Tankowania_sp.h"
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "platform/ui/guarded.h"

#include <QCursor>
#include <QMenu>

namespace vorn::equipment {
namespace {

// The tool button "Sprzęt": its menu loads one kind, then runs the category panel's command.
void sprzetClick(core::MainContext& context, QWidget* owner)
{
    // The menu is looked up by object name in the owner's window, so a later click there reuses it
    // and its actions are not connected a second time.
    QWidget* host = owner ? owner->window() : nullptr;
    auto* menu = host ? host->findChild<QMenu*>(QStringLiteral("menu_sprzet")) : nullptr;
    if (!menu) {
        menu = new QMenu(host);
        menu->setObjectName(QStringLiteral("menu_sprzet"));
        const QString texts[] = {QStringLiteral("Samochody - lista"), QStringLiteral("Sprzęt - lista"),
                                 QStringLiteral("Inne - lista")};
        // The position in `texts` is the kind handed to Zaladuj_sprzet, so the entries cannot be
        // reordered alone.
        for (int typ = 0; typ < 3; ++typ) {
            QAction* a = menu->addAction(texts[typ]);
            // `typ` is copied because the loop variable is gone when the action fires; `context`
            // is held by reference and must outlive the menu.
            QObject::connect(a, &QAction::triggered, menu, [&context, typ] {
                ui::guarded([&] {
                    // Read at each trigger, since the menu stays in place while the connection may
                    // come and go.
                    if (!context.czy_polaczono)
                        return;
                    if (A_Sprzet* page = equipmentPage())
                        page->Zaladuj_sprzet(typ);
                    if (Form1 && Form1->nawigacja())
                        Form1->nawigacja()->p3Click();
                });
            });
        }
    }
    menu->popup(QCursor::pos());
}

} // namespace

void register_equipment()
{
    core::Registry& r = core::registry();
    r.setPage(core::A_Sprzet, [](core::MainContext& context, QWidget* parent) -> QWidget* {
        return new A_Sprzet(context, parent);
    });
    r.offer(core::names::Zaladuj_sprzet, [](core::MainContext&, int typ) {
        if (A_Sprzet* page = equipmentPage())
            page->Zaladuj_sprzet(typ);
    });
    r.offer(core::names::Wyczysc_Lista_sprzet, [](core::MainContext&) {
        if (A_Sprzet* page = equipmentPage())
            page->Wyczysc_Lista_sprzet();
    });
    // An existing item by id, for the action card and the reminders: no row of the page's list.
    r.offer(
        core::names::edytuj_sprzetClick, [](core::MainContext& context, QWidget* owner, int itemId) {
            openEquipmentCard(context, owner, itemId, QStringLiteral("-1"));
        });
    r.setTask(7, [](core::MainContext&, QWidget*) {
        if (A_Sprzet* page = equipmentPage())
            page->Nowy_sprzetClick();
    });
    r.setOpener(core::names::sprzetClick, sprzetClick);
    r.offer(names::TF_sprzet_naprawa, openRepairs);
    r.offer(names::TF_Tankowania_sp, openFuelLog);
}

} // namespace vorn::equipment
