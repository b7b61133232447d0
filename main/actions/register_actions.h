#pragma once

namespace vorn::actions {

// The actions page, its loader, the action card's openers and the dispatcher's action tasks.
void register_actions();

} // namespace vorn::actions
