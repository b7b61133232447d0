// VORNB_Update: brings the budget module VORN_Budzet up to the newest release.
#include "updater/runner.h"

int main(int argc, char** argv)
{
    return vorn::updater::runUpdater(argc, argv, vorn::updater::budgetModuleUpdater(), QStringLiteral("1.0.0.23"),
                                     QStringLiteral("VORNB Updates"));
}
