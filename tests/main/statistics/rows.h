#pragma once
#include "tests/support/main/unit_context.h"

#include <QString>

namespace rows {

// Empties the actions, their participations and the competitions.
void clear();
// An action as the action card writes it; columns not given take those of an action of unit A in
// 2026 (a fire in Zielona Łąka on 2026-03-10, 1 h 0 min).
void action(int id, const vorn::test::Columns& columns = {});
void competition(int id, const QString& date, const QString& nip = vorn::test::unitA);
void participation(const QString& table, int who, int actionId, const QString& year,
                   const QString& nip = vorn::test::unitA);
void year(const QString& year, const QString& nip = vorn::test::unitA);

} // namespace rows
