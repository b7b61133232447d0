#pragma once
// The deletion of a budget year: the account's entries and plan lines of the year in one unit of
// work, then the entries' documents, each only when it lies inside the document store.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace vorn::budget {

// Deletes the account's entries and then its plan lines of the year in one transaction and gives the
// document paths the deleted entries held (blank ones left out). step(n) runs after the read (1),
// the entries (2) and the plan lines (3); a failure anywhere rolls the whole year back.
QStringList usunRokBudzetu(QSqlDatabase db, int head, int rok, const std::function<void(int)>& step = {});

// The folder whose files a document delete may touch: <sciezkaSkan>/VORNB, resolved; "" without a
// document folder or when it does not exist.
QString magazynDokumentow(const QString& sciezkaSkan);

// Deletes the file at path when, after links and ".." are resolved, it is a file inside the store
// (magazynDokumentow). The path comes from the shared database, so anything else is left alone:
// blank paths, missing files, folders and files outside. True when a file was deleted.
bool usunDokumentZMagazynu(const QString& path, const QString& magazyn);

// Whether a document's file stands on the disk. A deletion asks it while the row is still locked and
// removes after its commit only a file that stood then: one missing then may be created under the
// freed name by another workstation's save before the removal, and is that entry's document.
bool dokumentNaDysku(const QString& path);

// The statements, for the index checks.
namespace statements {
extern const char* const skanyRoku;
extern const char* const usunWpisyRoku;
extern const char* const usunLinieRoku;
} // namespace statements

} // namespace vorn::budget
