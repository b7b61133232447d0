/*
 * Offers showMap in the registry under TF_Mapa, so that callers can open the map without including
 * its window.
 */
#include "main/actions/map/register_map.h"
#include "main/core/names.h"

#include "main/actions/map/Frm_Mapa.h"
#include "main/core/registry.h"

namespace vorn::actions {

void register_map()
{
    core::registry().offer(
        core::names::TF_Mapa,
        [](core::MainContext&, QWidget* owner, const QStringList& lines) { showMap(owner, lines); });
}

} // namespace vorn::actions
