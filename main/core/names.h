#pragma once
#include "main/core/registry.h"

class QProgressBar;
class QTreeWidget;

// The names one part of the main program asks the registry for and another offers: the caller and
// the offering library use these constants, so one spelling and one signature serve both. Names
// that one library asks only of itself live in that library's own names.h.
namespace vorn::core {
class TForm1;
}

namespace vorn::core::names {

// Offered by main/core.
inline const Opener Oprogramie1Click{"Oprogramie1Click"};
inline const Opener Pomoc2Click{"Pomoc2Click"};
inline const Opener Kodypocztowe1Click{"Kodypocztowe1Click"};
inline const Opener Ustawienia1Click{"Ustawienia1Click"};
inline const Opener Ustawienia_przypomnienia{"Ustawienia_przypomnienia"}; // the settings at the reminders page
inline const Opener Ustawienia_poczta{"Ustawienia_poczta"};               // the settings at the mail page
inline const Opener Logowanie{"Logowanie"};
inline const Opener raportyClick{"raportyClick"};
inline const Opener Cofnij_Pulpit1Click{"Cofnij_Pulpit1Click"};
inline const Opener RodzajeInterwencji1Click{"RodzajeInterwencji1Click"};
inline const Opener RodzajeCzonkw1Click{"RodzajeCzonkw1Click"};
inline const Opener RodzajeSzkole1Click{"RodzajeSzkole1Click"};
inline const Opener RodzajeOdznacze1Click{"RodzajeOdznacze1Click"};
inline const Opener IDJednostkiOSP1Click{"IDJednostkiOSP1Click"};
inline const Opener estypoczenia1Click{"estypoczenia1Click"};
inline const Opener New_aktualizacjeClick{"New_aktualizacjeClick"};
inline const Opener analiza_bazyClick{"analiza_bazyClick"};
inline const Opener JednostkaOSP1Click{"JednostkaOSP1Click"};
inline const Opener zmien_jednostkeClick{"zmien_jednostkeClick"};
inline const Opener Timer_MessageTimer{"Timer_MessageTimer"};
inline const Opener Zmierok1Click{"Zmierok1Click"};
inline const Opener Vixel1Click{"Vixel1Click"};
inline const Opener Vomex1Click{"Vomex1Click"};
inline const Opener Vlens1Click{"Vlens1Click"};
inline const Opener ZdalnapomocTeamViewer1Click{"ZdalnapomocTeamViewer1Click"};
inline const Opener Naprawbaz1Click{"Naprawbaz1Click"};
inline const Opener terminarzClick{"terminarzClick"};
inline const Opener PolskiZwizekOSP1Click{"PolskiZwizekOSP1Click"};
inline const Opener Stonaaplikacji1Click{"Stonaaplikacji1Click"};
inline const Opener Oczytymczasowepliki1Click{"Oczytymczasowepliki1Click"};
inline const Opener VORN_ImportClick{"VORN_ImportClick"};
inline const Opener BudzetClick{"BudzetClick"};
inline const Routine<void(MainContext&, QWidget*)> Odczyt_Ustawien{"Odczyt_Ustawien"};
inline const Routine<void(TForm1&)> Timer1Timer{"Timer1Timer"};
inline const Routine<void(TForm1&)> Sprawdz_aktualizacje{"Sprawdz_aktualizacje"};
inline const WindowName F_Ustawienia{"F_Ustawienia"};
inline const WindowName F_kompresja_pl{"F_kompresja_pl"};
inline const WindowName F_Jednostki_OSP{"F_Jednostki_OSP"};

// Offered by main/core/news.
inline const Opener KanayRSS1Click{"KanayRSS1Click"};
inline const Routine<void()> odswiez_kanalyClick{"odswiez_kanalyClick"};
inline const Routine<void()> Web_about_blank{"Web_about_blank"}; // the news page's browser to about:blank

// Offered by main/records.
inline const WindowName F_Nowy_czlonek{"F_Nowy_czlonek"};
// An existing member by id, with the members list's row to write back ("" or "-1": none).
inline const Routine<void(MainContext&, int, const QString&)> Edytuj_czlonka{"Edytuj_czlonka"};
inline const Opener Nowyczonek1Click{"Nowyczonek1Click"};
inline const Opener drukuj_czlonkowClick{"drukuj_czlonkowClick"}; // the print wizard of the shown page
inline const Routine<void(QProgressBar*, bool)> Zaladuj_czlonkow{"Zaladuj_czlonkow"};
inline const Routine<void(MainContext&)> Wyczysc_lista_czlonek{"Wyczysc_lista_czlonek"};
// The picker of the action and competition cards: appends the ticked rows, gives how many.
inline const Routine<int(MainContext&, QWidget*, const QString&, QTreeWidget*)> TF_Akcje_rozne{"TF_Akcje_rozne"};

// Offered by main/equipment.
inline const Opener sprzetClick{"sprzetClick"};
inline const Routine<void(MainContext&, QWidget*, int)> edytuj_sprzetClick{"edytuj_sprzetClick"};
inline const Routine<void(MainContext&, int)> Zaladuj_sprzet{"Zaladuj_sprzet"};
inline const Routine<void(MainContext&)> Wyczysc_Lista_sprzet{"Wyczysc_Lista_sprzet"};

// Offered by main/actions and main/actions/map.
inline const Opener Nowa_Akcja{"Nowa_Akcja"};
inline const Routine<void(MainContext&, QProgressBar*)> Zaladuj_Akcje{"Zaladuj_Akcje"};
inline const Routine<void(MainContext&)> Wyczysc_Lista_akcji{"Wyczysc_Lista_akcji"};
// A stored action by id, with the kind, event place and town of the row that opens it.
inline const Routine<void(MainContext&, QWidget*, int, const QString&, const QString&, const QString&)> TF_Nowa_Akcja{
    "TF_Nowa_Akcja"};
inline const Routine<void(MainContext&, QWidget*, const QStringList&)> TF_Mapa{"TF_Mapa"};

// Offered by main/competitions.
inline const Opener nowe_zawodyClick{"nowe_zawodyClick"};
inline const Opener ZarzadClick{"ZarzadClick"};
inline const Routine<void(MainContext&)> odswiez_zawodyClick{"odswiez_zawodyClick"};
inline const Routine<void(MainContext&)> Wyczysc_Lista_zawody{"Wyczysc_Lista_zawody"};
inline const Routine<void(MainContext&, QProgressBar*)> Zaladuj_Zawody{"Zaladuj_Zawody"};

// Offered by main/calendar.
inline const Routine<void(MainContext&, QWidget*)> TF_Kalendarium{"TF_Kalendarium"};
inline const Routine<void(MainContext&, QWidget*, const QString&)> TF_Nowa_notatka{"TF_Nowa_notatka"};
inline const Opener EdytorImieninKalendarium1Click{"EdytorImieninKalendarium1Click"};
inline const Routine<void(MainContext&, QProgressBar*)> Zaladuj_szablony{"Zaladuj_szablony"};
inline const Routine<void(MainContext&)> Odswiez_szablonClick{"Odswiez_szablonClick"};
inline const Opener Szblonydokumentw1Click{"Szblonydokumentw1Click"};

// Offered by main/reports.
inline const Opener rap_miesClick{"rap_miesClick"};
inline const Opener Statystykiglobalne2Click{"Statystykiglobalne2Click"};
inline const Opener czas_pracyClick{"czas_pracyClick"};
inline const Opener ZestawienieClick{"ZestawienieClick"};
inline const Opener Powiadomieniaemail1Click{"Powiadomieniaemail1Click"};

// Offered by main/statistics.
inline const WindowName F_Chart_opcje{"F_Chart_opcje"};
inline const Routine<void(MainContext&)> Laduj_Statystyke_wyjazdow{"Laduj_Statystyke_wyjazdow"};
inline const Opener Odwiestatystyk1Click{"Odwiestatystyk1Click"};
inline const Opener StatystykiClick{"StatystykiClick"};
inline const Opener stat_godz_rokClick{"stat_godz_rokClick"};
// The yearly bars: the desktop picture and header, their "?", the actions page's "Wykres" and both
// "Zestawienie roczne [Akcje]" entries.
inline const Opener Image7Click{"Image7Click"};
inline const Opener animacjaClick{"animacjaClick"};
inline const Opener Zestawienieroczneakcji1Click{"Zestawienieroczneakcji1Click"};
inline const Opener ZestawienieroczneAkcje1Click{"ZestawienieroczneAkcje1Click"};
// The trip statistics of one member ("CZ") or item ("SP"), by id, with its caption.
inline const Routine<void(MainContext&, QWidget*, const QString&, int, const QString&)> TF_Sprzet_statystyki{
    "TF_Sprzet_statystyki"};

// Offered by main/reminders.
inline const Routine<void(MainContext&)> Szukaj_przypomnien{"Szukaj_przypomnien"};
inline const Opener Odwieprzypomnienia1Click{"Odwieprzypomnienia1Click"};
inline const Opener PowiadomieniaClick{"PowiadomieniaClick"};

} // namespace vorn::core::names
