#include "main/core/register_core.h"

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
    r.setOpener(QStringLiteral("Oprogramie1Click"), [](MainContext&, QWidget* owner) { showAbout(owner); });
    r.setOpener(QStringLiteral("Pomoc2Click"), [](MainContext&, QWidget* owner) {
        shell::showHelp(QStringLiteral("index.htm"), shell::HelpForm::Full, owner);
    });
    // The postal codes; their menu item lies in the hidden dictionaries menu.
    r.setOpener(QStringLiteral("Kodypocztowe1Click"),
                [](MainContext& ctx, QWidget* owner) { showKodyPocztowe(ctx, owner); });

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
    r.setOpener(QStringLiteral("raportyClick"), [](MainContext&, QWidget* owner) {
        if (auto* form = qobject_cast<TForm1*>(owner ? owner->window() : nullptr))
            form->raportyClick();
    });
    // The "Idź do Pulpit" buttons of the pages.
    r.setOpener(QStringLiteral("Cofnij_Pulpit1Click"), [](MainContext&, QWidget* owner) {
        if (auto* form = qobject_cast<TForm1*>(owner ? owner->window() : nullptr))
            form->nawigacja()->Cofnij_Pulpit1Click();
    });

    // The dictionaries (their menu is hidden), the unit identifier (hidden too) and the connection test.
    const std::pair<const char*, const char*> dictionaries[] = {{"RodzajeInterwencji1Click", "A"},
                                                                {"RodzajeCzonkw1Click", "S"},
                                                                {"RodzajeSzkole1Click", "SZ"},
                                                                {"RodzajeOdznacze1Click", "O"}};
    for (const auto& [opener, typ] : dictionaries)
        r.setOpener(QString::fromLatin1(opener), [typ = QString::fromLatin1(typ)](MainContext& ctx, QWidget* owner) {
            if (ctx.czy_polaczono)
                showSlowniki(ctx, owner, typ);
        });
    r.setOpener(QStringLiteral("IDJednostkiOSP1Click"), [](MainContext& ctx, QWidget* owner) { showNipId(ctx, owner); });
    r.setOpener(QStringLiteral("estypoczenia1Click"),
                [](MainContext& ctx, QWidget* owner) { showNetError(ctx, owner, QStringLiteral("0")); });
    // The update check, started by the program's start; the maker's update page.
    r.offer<void(TForm1&)>(QStringLiteral("Sprawdz_aktualizacje"), [](TForm1& form) { form.startUpdateCheck(); });
    r.setOpener(QStringLiteral("New_aktualizacjeClick"),
                [](MainContext&, QWidget* owner) { openWebSetting(QStringLiteral("www_updates"), owner); });

    // The database send: made at start, though its command shows a window of its own.
    r.addWindow(5, QStringLiteral("F_kompresja_pl"),
                [](MainContext& context, QWidget* owner) -> QWidget* { return new TF_kompresja_pl(context, owner); });
    r.setOpener(QStringLiteral("analiza_bazyClick"), analiza_bazyClick);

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
    // The year archive.
    r.setOpener(QStringLiteral("Zmierok1Click"), Zmierok1Click);

    // The helper programs beside the executable; the remote help answers for itself when missing.
    for (const char* name : {"Vixel", "Vomex", "Vlens"})
        r.setOpener(QString::fromLatin1(name) + QStringLiteral("1Click"),
                    [name](MainContext&, QWidget*) { startSibling(QString::fromLatin1(name), {}, reinstallText); });
    r.setOpener(QStringLiteral("ZdalnapomocTeamViewer1Click"), [](MainContext&, QWidget*) {
        startSibling(QStringLiteral("TeamVieweret_pl.exe"), {},
                     QStringLiteral("Twoja wersja instalacyjna nie posiada modułu Zdalna pomoc\r\nPonowna instalacja "
                                    "Ardeno powinna naprawić problem"));
    });
    r.setOpener(QStringLiteral("Naprawbaz1Click"), Naprawbaz1Click);
    // The calendar, once its window is offered.
    r.setOpener(QStringLiteral("terminarzClick"), [](MainContext& ctx, QWidget* owner) {
        if (registry().hasRoutine(QStringLiteral("TF_Kalendarium")) && unitReady(ctx, owner))
            registry().call<void(MainContext&, QWidget*)>(QStringLiteral("TF_Kalendarium"), ctx, owner);
    });
    r.setOpener(QStringLiteral("PolskiZwizekOSP1Click"),
                [](MainContext&, QWidget* owner) { openWebSetting(QStringLiteral("www_association"), owner); });
    r.setOpener(QStringLiteral("Stonaaplikacji1Click"),
                [](MainContext&, QWidget* owner) { openWebSetting(QStringLiteral("www_program"), owner); });
    r.setOpener(QStringLiteral("Oczytymczasowepliki1Click"), Oczytymczasowepliki1Click);
    r.setOpener(QStringLiteral("VORN_ImportClick"), VORN_ImportClick);

    // The budget module (task 31, tool button and menu): its own program for the head account, which
    // keeps running beside this one. No account gives an empty argument: the module then stays locked.
    r.setOpener(QStringLiteral("BudzetClick"), [](MainContext& ctx, QWidget*) {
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
