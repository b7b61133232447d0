#pragma once

namespace vorn::equipment {

// The equipment page, its loaders, the card and the vehicle kit, into the program's registry. Runs
// after the records, whose picker and list print it uses.
void register_equipment();

} // namespace vorn::equipment
