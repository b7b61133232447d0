#pragma once
#include <QSize>
#include <QString>

namespace vorn::updater {

// The constants that make the one updater source into VORN_Update or VORNB_Update.
struct Profile
{
    enum class Target { MainProgram, BudgetModule };
    Target target;
    QString targetImage;      // the target's program in its Windows form
    QString serverFolder;     // the release's folder on the update server
    QString listFile;         // the update list file on the server
    QString captionBefore;    // the window caption until the command line has been read
    QString captionPrefix;    // the caption after it, before the build and "]"
    QString title;            // the title line Label1
    QString installCaption;   // the caption while installing, before the count and "]"
    bool probesInternet;      // the Internet probe before a run
    bool keepsLog;            // the run log Memo1
    QSize clientArea;

    bool isBudget() const { return target == Target::BudgetModule; }
};

// VORN_Update: brings the main program Ardeno_R up to the newest release.
const Profile& mainProgramUpdater();
// VORNB_Update: the same for the budget module VORN_Budzet.
const Profile& budgetModuleUpdater();

} // namespace vorn::updater
