#pragma once

namespace vorn {

// Marks a registry ("Main" or "Budget") as holding every library, as the program's main.cpp registers
// them: from then on, in a test run (VORN_REGISTRY_STRICT set, as the test command sets it), a name
// asked for and not offered stops the run with the name. A test that builds only part of the program
// leaves it unmarked, and a miss there is only logged; the registry's clear() unmarks it.
void setRegistryComplete(const char* registry, bool complete);

} // namespace vorn
