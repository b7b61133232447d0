// VORN_Update: brings the main program Ardeno_R up to the newest release.
#include "updater/runner.h"

int main(int argc, char** argv)
{
    return vorn::updater::runUpdater(argc, argv, vorn::updater::mainProgramUpdater(), QStringLiteral("1.0.0.21"),
                                     QStringLiteral("VORN Updates"));
}
