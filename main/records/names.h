#pragma once
#include "main/core/registry.h"

// What the members library asks of itself through the registry: the card reaches its page's list
// and its printouts without linking the page.
namespace vorn::records {
struct MemberListRow;
class TF_Nowy_czlonek;
} // namespace vorn::records

namespace vorn::records::names {
inline const core::Routine<void(int, const MemberListRow&)> Aktualizuj_wiersz_czlonka{"Aktualizuj_wiersz_czlonka"};
inline const core::Routine<int(const MemberListRow&)> Dodaj_wiersz_czlonka{"Dodaj_wiersz_czlonka"};
inline const core::Opener Odswiez_czlonekClick{"Odswiez_czlonekClick"};
inline const core::Routine<void(TF_Nowy_czlonek&, const QString&)> Laduj_Inne{"Laduj_Inne"};
inline const core::Routine<void(TF_Nowy_czlonek&)> Generuj_Raport{"Generuj_Raport"};
inline const core::Routine<void(TF_Nowy_czlonek&)> drukuj_skierowanie{"drukuj_skierowanie"};
} // namespace vorn::records::names
