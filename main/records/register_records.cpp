#include "main/records/register_records.h"

#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "platform/ui/modal.h"

namespace vorn::records {

void register_records()
{
    core::Registry& r = core::registry();
    r.addWindow(2, QStringLiteral("F_Nowy_czlonek"),
                [](core::MainContext& context, QWidget* owner) -> QWidget* {
                    F_Nowy_czlonek = new TF_Nowy_czlonek(context, owner);
                    return F_Nowy_czlonek;
                });
    // An existing member by id, with the members list's row to write back ("" or "-1": none).
    r.offer<void(core::MainContext&, int, const QString&)>(
        QStringLiteral("Edytuj_czlonka"), [](core::MainContext&, int memberId, const QString& listItem) {
            if (F_Nowy_czlonek && F_Nowy_czlonek->Edytuj_czlonka(memberId, listItem))
                ui::runModal(F_Nowy_czlonek);
        });
    r.setOpener(QStringLiteral("Nowyczonek1Click"), [](core::MainContext&, QWidget*) {
        if (!F_Nowy_czlonek)
            return;
        F_Nowy_czlonek->Nowyczonek1Click();
        ui::runModal(F_Nowy_czlonek);
    });
}

} // namespace vorn::records
