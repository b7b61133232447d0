#pragma once

namespace vorn::records {

// The unit records' entries in the registry: the member card made at start (window 2), its openers
// for an existing and a new member. Ardeno_R calls it once, after register_core().
void register_records();

} // namespace vorn::records
