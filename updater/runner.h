#pragma once
#include "updater/profile.h"

namespace vorn::updater {
// The updater program for one profile: its window until a run or the user ends it.
int runUpdater(int argc, char** argv, const Profile& profile, const QString& version, const QString& description);
} // namespace vorn::updater
