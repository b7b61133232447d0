#pragma once

namespace vorn::actions {

// The map window, as the routine "TF_Mapa" that the actions page and the cards call.
void register_map();

} // namespace vorn::actions
