#pragma once
#include <QString>

namespace vorn::budget {

// Names and descriptions that reached the database in another encoding than they were read in:
// UTF-8 read as Windows-1250, ISO-8859-2 read as Windows-1250, and the quotes of a word processor
// or an HTML page. The longer forms go first, since the single leftovers (Ä, Ĺ) begin them.
QString Zmien_znaki(const QString& s);

// Only the six ISO-8859-2 letters read as Windows-1250 (± ¶ Ľ ˇ ¦ ¬): the unit names of the entries.
QString Popraw_polskie_znaki(const QString& s);

} // namespace vorn::budget
