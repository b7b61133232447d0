#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The update list file, one format for the two programs' update checks and the two updaters.
// On the update server it lies in the program's folder ("/vorn_werdan/vorn_update.dat",
// "/vorn_budzet/vornb_update.dat"). The updaters and the programs' checks, which run while other
// programs of the folder run theirs, each fetch it into a copy of their own (newListCopy) in their
// own folder. Every reader deletes its copy when done with it.
// A reader's own copy stays behind only when its process is killed.
//
// Plain 8-bit text (Windows-1250); a line ends at CR LF or at a lone LF.
//   line 1:   the build number of the newest release, or "BRAK" when no release is offered;
//   line 2..: one file name a line, as it lies in the server folder and as it is written on disk,
//             used as read (no trimming).
// A line reading exactly "BRAK" at any position means no update, whatever came before it.
namespace vorn::updatelist {

// A new empty file for one check's copy of the list, beside basePath and named after it with a
// unique part before its extension ("tmpb.dat" gives "tmpb_Ab12Cd.dat"), so checks running at once
// never read or delete each other's copy. Empty when the folder cannot be written; refused then
// gets the name of the copy that could not be made.
QString newListCopy(const QString& basePath, QString* refused = nullptr);

// What the programs' own checks make of line 1.
enum class Offer {
    Empty,     // no line at all: the checks offer no update for it
    NoUpdate,  // "BRAK", or a build not above the running one
    Newer,     // a build above the running one
    NotANumber // an error for the check
};
Offer firstLine(const QByteArray& bytes, int runningBuild);

// What the updaters read of the whole file.
struct Reading
{
    bool noUpdate = false; // the answer "BRAK"
    QStringList names;     // the file names of the release, in file order, as read
    QString error;         // a line 1 that is no number; names read so far stay
};
Reading read(const QByteArray& bytes, int runningBuild);

// A name the updaters may request and write: a bare file name, without a folder part of either kind,
// a drive, or the name of the current or parent folder.
bool isPlainFileName(const QString& name);

// Help pages and their pictures (".jpg", ".htm", ".html", by the lower-cased name) go to the Help
// folder; every other file to the program folder.
bool belongsInHelp(const QString& name);

} // namespace vorn::updatelist
