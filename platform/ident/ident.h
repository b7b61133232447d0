#pragma once
#include <QString>

namespace vorn::ident {

// A tax number: exactly ten ASCII digits whose check digit is right. Dashes, blanks or letters make it false.
bool W_NIP(const QString& digits);

// A personal number: exactly eleven ASCII digits with the right control digit and a real birth date
// (the month carries the century: +80 for 1800s, +0 for 1900s, +20, +40, +60 for 2000s to 2200s).
bool W_PESEL(const QString& digits);

} // namespace vorn::ident
