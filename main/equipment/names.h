#pragma once
#include "main/core/registry.h"

// What the equipment library asks of itself through the registry: the page and the card open the
// fuel log and the repairs log.
namespace vorn::equipment {
struct FuelLogItem;
}

namespace vorn::equipment::names {
inline const core::Routine<void(core::MainContext&, QWidget*, int, const QString&)> TF_sprzet_naprawa{
    "TF_sprzet_naprawa"};
inline const core::Routine<void(core::MainContext&, QWidget*, const FuelLogItem&)> TF_Tankowania_sp{
    "TF_Tankowania_sp"};
} // namespace vorn::equipment::names
