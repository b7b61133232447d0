#include "main/records/register_records.h"
#include "main/core/names.h"
#include "main/records/names.h"

#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/records/A_czlonek.h"
#include "main/records/Frm_Akcje_rozne.h"
#include "main/records/akcje_rozne.h"
#include "main/records/czlonek_druk.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "platform/ui/modal.h"

#include <QStackedWidget>

namespace vorn::records {
namespace {

// Task 1 and the members button: the list loaded once, then the page with its count.
void showMembers(core::MainContext&, QWidget*)
{
    A_czlonek* page = membersPage();
    core::TForm1* main = Form1;
    if (!page)
        return;
    if (page->count() == 0)
        page->Zaladuj_wszystkich(main ? main->Progress() : nullptr, true);
    if (main) {
        main->PC1()->setCurrentIndex(core::A_czlonek);
        main->setStatusPanel(1, QStringLiteral("Jesteś w: Lista członków OSP"));
        main->setStatusPanel(2, QStringLiteral("Zapisanych Członków: ") + QString::number(page->count()));
    }
}

} // namespace

void register_records()
{
    core::Registry& r = core::registry();
    r.addWindow(2, core::names::F_Nowy_czlonek,
                [](core::MainContext& context, QWidget* owner) -> QWidget* {
                    F_Nowy_czlonek = new TF_Nowy_czlonek(context, owner);
                    return F_Nowy_czlonek;
                });
    // An existing member by id, with the members list's row to write back ("" or "-1": none).
    r.offer(
        core::names::Edytuj_czlonka, [](core::MainContext&, int memberId, const QString& listItem) {
            if (F_Nowy_czlonek && F_Nowy_czlonek->Edytuj_czlonka(memberId, listItem))
                ui::runModal(F_Nowy_czlonek);
        });
    r.setOpener(core::names::Nowyczonek1Click, [](core::MainContext&, QWidget*) {
        if (!F_Nowy_czlonek)
            return;
        F_Nowy_czlonek->Nowyczonek1Click();
        ui::runModal(F_Nowy_czlonek);
    });

    // The members page, its loader and the card's write-back into it.
    r.setPage(core::A_czlonek, [](core::MainContext& context, QWidget* parent) -> QWidget* {
        return new A_czlonek(context, parent);
    });
    r.offer(core::names::Wyczysc_lista_czlonek, [](core::MainContext&) {
        if (A_czlonek* page = membersPage())
            page->Wyczysc_lista_czlonek();
    });
    r.offer(core::names::Zaladuj_czlonkow, [](QProgressBar* progress, bool show) {
        if (A_czlonek* page = membersPage())
            page->Zaladuj_wszystkich(progress, show);
    });
    r.offer(names::Aktualizuj_wiersz_czlonka,
                                             [](int index, const MemberListRow& row) {
                                                 if (A_czlonek* page = membersPage())
                                                     page->Aktualizuj_wiersz_czlonka(index, row);
                                             });
    r.offer(names::Dodaj_wiersz_czlonka, [](const MemberListRow& row) {
        A_czlonek* page = membersPage();
        return page ? page->Dodaj_wiersz_czlonka(row) : -1;
    });
    r.setOpener(names::Odswiez_czlonekClick, [](core::MainContext&, QWidget*) {
        if (A_czlonek* page = membersPage())
            page->Odswiez_czlonekClick();
    });
    // The card's second tab and its two printouts.
    r.offer(
        names::Laduj_Inne, [](TF_Nowy_czlonek& card, const QString& typ) { card.Laduj_Inne(typ); });
    r.offer(names::Generuj_Raport, Generuj_Raport);
    r.offer(names::drukuj_skierowanie, drukuj_skierowanie);
    // The picker of the action and competition cards: the target's listed ids are not offered, the
    // ticked rows are appended to it; gives how many were added.
    r.offer(
        core::names::TF_Akcje_rozne,
        [](core::MainContext& context, QWidget* owner, const QString& flaga, QTreeWidget* target) {
            if (!target)
                return 0;
            TF_Akcje_rozne picker(context, owner, target);
            picker.flaga = flaga;
            picker.excluded = listedIds(*target);
            ui::runModal(&picker);
            return picker.added();
        });
    r.setTask(1, showMembers);
    r.setOpener(core::names::drukuj_czlonkowClick,
                [](core::MainContext&, QWidget* owner) { drukujListeStrony(owner); });
}

} // namespace vorn::records
