#pragma once
#include <QString>

namespace vorn::shell {

// Whether the desktop has a program for the file's type (its associations and its applications'
// declared types), so the shell's "open" would reach one.
bool hasDefaultApplication(const QString& path);

} // namespace vorn::shell
