#include "main/core/register_core.h"
#include "main/core/names.h"

#include "main/core/Frm_Archiwa.h"
#include "main/core/Frm_Kody_pocztowe.h"
#include "main/core/Frm_Logowanie.h"
#include "main/core/Frm_Ustawienia.h"
#include "main/core/Frm_NIP_ID.h"
#include "main/core/Frm_Net_Error.h"
#include "main/core/Frm_Slowniki.h"
#include "main/core/context.h"
#include "main/core/Frm_kompresja_pl.h"
#include "main/core/Unit1.h"
#include "main/core/Frm_Jednostka.h"
#include "main/core/Frm_Jednostki_OSP.h"
#include "main/core/Frm_Message.h"
#include "main/core/frm_about.h"
#include "main/core/nawigacja.h"
#include "main/core/import_bazy.h"
#include "main/core/polacz.h"
#include "main/core/polecenia.h"
#include "main/core/pulpit.h"
#include "main/core/registry.h"
#include "main/core/start.h"
#include "platform/base/appdir.h"
#include "platform/base/installation.h"
#include "platform/ui/messages.h"
#include "platform/shell/shell.h"
#include "platform/shell/viewer.h"

#include <QFileInfo>

namespace vorn::core {

void register_core()
{
    Registry& r = registry();
    r.setOpener(names::Oprogramie1Click, [](MainContext&, QWidget* owner) { showAbout(owner); });
    r.setOpener(names::Pomoc2Click, [](MainContext&, QWidget* owner) {
        shell::showHelp(QStringLiteral("index.htm"), shell::HelpForm::Full, owner);
    });
    // The postal codes; their menu item lies in the hidden dictionaries menu.
    r.setOpener(names::Kodypocztowe1Click,
                [](MainContext& ctx, QWidget* owner) { showKodyPocztowe(ctx, owner); });

    // Settings: made third at start, opened plain or at the reminders ("2") or mail ("3") group.
    r.addWindow(3, names::F_Ustawienia,
                [](MainContext& ctx, QWidget* owner) -> QWidget* { return new TF_Ustawienia(ctx, owner); });
    const auto settingsAt = [](const QString& group) {
        return [group](MainContext& ctx, QWidget* owner) {
            if (auto* w = qobject_cast<TF_Ustawienia*>(registry().window(names::F_Ustawienia)))
                return w->pokaz(group);
            TF_Ustawienia w(ctx, owner);
            w.pokaz(group);
        };
    };
    r.setOpener(names::Ustawienia1Click, settingsAt(QString()));
    r.setTask(12, settingsAt(QString()));
    r.setOpener(names::Ustawienia_przypomnienia, settingsAt(QStringLiteral("2")));
    r.setOpener(names::Ustawienia_poczta, settingsAt(QStringLiteral("3")));
    r.offer(names::Odczyt_Ustawien, Odczyt_Ustawien);
    // The login, when the start finds a program password set.
    r.setOpener(names::Logowanie, showLogin);

    // The start sequence, the connecting page it reports on, and the desktop it ends on.
    r.offer(names::Timer1Timer, start::Timer1Timer);
    r.setPage(A_Polacz, [](MainContext&, QWidget* parent) -> QWidget* { return new TA_Polacz(parent); });
    r.setPage(A_Pulpit, [](MainContext&, QWidget* parent) -> QWidget* { return new TA_Pulpit(parent); });
    r.setOpener(names::raportyClick, [](MainContext&, QWidget* owner) {
        if (auto* form = qobject_cast<TForm1*>(owner ? owner->window() : nullptr))
            form->raportyClick();
    });
    // The "Idź do Pulpit" buttons of the pages.
    r.setOpener(names::Cofnij_Pulpit1Click, [](MainContext&, QWidget* owner) {
        if (auto* form = qobject_cast<TForm1*>(owner ? owner->window() : nullptr))
            form->nawigacja()->Cofnij_Pulpit1Click();
    });

    // The dictionaries (their menu is hidden), the unit identifier (hidden too) and the connection test.
    const std::pair<const Opener*, const char*> dictionaries[] = {{&names::RodzajeInterwencji1Click, "A"},
                                                                  {&names::RodzajeCzonkw1Click, "S"},
                                                                  {&names::RodzajeSzkole1Click, "SZ"},
                                                                  {&names::RodzajeOdznacze1Click, "O"}};
    for (const auto& [opener, typ] : dictionaries)
        r.setOpener(*opener, [typ = QString::fromLatin1(typ)](MainContext& ctx, QWidget* owner) {
            if (ctx.czy_polaczono)
                showSlowniki(ctx, owner, typ);
        });
    r.setOpener(names::IDJednostkiOSP1Click, [](MainContext& ctx, QWidget* owner) { showNipId(ctx, owner); });
    r.setOpener(names::estypoczenia1Click,
                [](MainContext& ctx, QWidget* owner) { showNetError(ctx, owner, QStringLiteral("0")); });
    // The update check, started by the program's start; the maker's update page.
    r.offer(names::Sprawdz_aktualizacje, [](TForm1& form) { form.startUpdateCheck(); });
    r.setOpener(names::New_aktualizacjeClick,
                [](MainContext&, QWidget* owner) { openWebSetting(QStringLiteral("www_updates"), owner); });

    // The database send: made at start, though its command shows a window of its own.
    r.addWindow(5, names::F_kompresja_pl,
                [](MainContext& context, QWidget* owner) -> QWidget* { return new TF_kompresja_pl(context, owner); });
    r.setOpener(names::analiza_bazyClick, analiza_bazyClick);

    // The head account, the unit choice (made at start, sixth) and the maker's message.
    r.setOpener(names::JednostkaOSP1Click, JednostkaOSP1Click);
    r.setOpener(names::zmien_jednostkeClick, pokazJednostkiOSP);
    r.setOpener(names::Timer_MessageTimer, [](MainContext&, QWidget* owner) { Timer_MessageTimer(owner); });
    r.addWindow(6, names::F_Jednostki_OSP, [](MainContext& context, QWidget* owner) -> QWidget* {
        F_Jednostki_OSP = new TF_Jednostki_OSP(context, owner);
        return F_Jednostki_OSP;
    });
    // The year archive.
    r.setOpener(names::Zmierok1Click, Zmierok1Click);

    // The helper programs beside the executable; the remote help answers for itself when missing.
    const std::pair<const Opener*, const char*> helpers[] = {
        {&names::Vixel1Click, "Vixel"}, {&names::Vomex1Click, "Vomex"}, {&names::Vlens1Click, "Vlens"}};
    for (const auto& [opener, name] : helpers)
        r.setOpener(*opener, [name](MainContext&, QWidget*) { startSibling(QString::fromLatin1(name), {}, reinstallText); });
    r.setOpener(names::ZdalnapomocTeamViewer1Click, [](MainContext&, QWidget*) {
        startSibling(QStringLiteral("TeamVieweret_pl.exe"), {},
                     QStringLiteral("Twoja wersja instalacyjna nie posiada modułu Zdalna pomoc\r\nPonowna instalacja "
                                    "Ardeno powinna naprawić problem"));
    });
    r.setOpener(names::Naprawbaz1Click, Naprawbaz1Click);
    r.setOpener(names::terminarzClick, [](MainContext& ctx, QWidget* owner) {
        if (unitReady(ctx, owner))
            registry().call(names::TF_Kalendarium, ctx, owner);
    });
    r.setOpener(names::PolskiZwizekOSP1Click,
                [](MainContext&, QWidget* owner) { openWebSetting(QStringLiteral("www_association"), owner); });
    r.setOpener(names::Stonaaplikacji1Click,
                [](MainContext&, QWidget* owner) { openWebSetting(QStringLiteral("www_program"), owner); });
    r.setOpener(names::Oczytymczasowepliki1Click, Oczytymczasowepliki1Click);
    r.setOpener(names::VORN_ImportClick, VORN_ImportClick);

    // The budget module (task 31, tool button and menu): its own program for the head account, which
    // keeps running beside this one. No account gives an empty argument: the module then stays locked.
    r.setOpener(names::BudzetClick, [](MainContext& ctx, QWidget*) {
        const QString program = programExecutable(QStringLiteral("VORN_Budzet.exe"));
        if (QFileInfo(program).isFile() && shell::start(program, {ctx.HEAD_ID}))
            return;
        ui::Okno_Komunikatu(QStringLiteral("Brak aplikacji..."),
                            QStringLiteral("Nie mogę odszukać aplikacji: Ardeno Budżet na Twoim dysku\r\n"
                                           "Ponowna instalacja Ardeno powinna naprawić problem"),
                            1);
    });
}

} // namespace vorn::core
