#pragma once
#include <QString>

namespace vorn::core {

// The father's first name in the genitive, as the referrals print it ("Syn: Jana"); "-" for none.
// Every referral of the program takes it from here.
QString dopelniacz(const QString& imie);

} // namespace vorn::core
