#pragma once
#include "tests/support/main/unit_context.h"

namespace reports_test {

// Two units' members, sub-lists and actions for the reports:
// unit A: 1 "Kowalski Jan", 2 "Nowak Anna", 3 "Kowalski Jan" (a namesake), rows of a removed member 9;
// unit B: member 4 "Obcy Piotr" with rows of the same year, and a participant under A's action id.
void fillReports();

} // namespace reports_test
