#pragma once
// The document store of the entries: <folder>/VORNB/<year>/<Grupa>_<PGrupa>/<name>. Files are
// copied in by a save, opened through the shell and deleted only inside the store.

#include <functional>
#include <QString>

class QWidget;

namespace vorn::budget {

// <folder>/VORNB as the entries' paths name it (the deletes resolve it: magazynDokumentow).
QString sciezkaMagazynu(const QString& sciezkaSkan);
// The file name of a stored document as the entry window shows it; "" for none.
QString nazwaDokumentu(const QString& skan);
// The names a document of an entry may have in the store: the chosen file's name, and the entry's
// id, "_" and that name for when a file of the plain name is there already.
struct CeleDokumentu
{
    QString zwykly;
    QString zajety;
};
CeleDokumentu celeDokumentu(const QString& sciezkaSkan, int rok, int grupa, int pgrupa, const QString& plik,
                            int id);

struct KopiaDokumentu
{
    enum class Stan { Skopiowano, ZaDluga, Nieudana };
    Stan stan = Stan::Nieudana;
    QString cel; // Skopiowano: the copy; ZaDluga: the path the copy would have had
};

// Copies the file into the store for the entry under a name that no file and no row holds: the plain
// name, else the entry's id, "_" and the name, else (a file or a row holds that too: another
// workstation's copy whose row is not committed yet, or one left behind) the id, "_", a number, "_"
// and the name. Each file is created exclusively, so no copy replaces another's file and the copy it
// gives back is its caller's own; a name that `nazwana` (a row names the path) finds taken is given
// up again. Each path is checked against dlugosc (the column that keeps it) before it is tried.
KopiaDokumentu skopiujDokument(const QString& sciezkaSkan, const QString& zrodlo, const QString& plik,
                               int rok, int grupa, int pgrupa, int id, int dlugosc,
                               const std::function<bool(const QString&)>& nazwana);

// The test seam of the copy: runs with the path just before the file is copied to it.
void setBeforeDocumentCopy(std::function<void(const QString&)> hook);

// Deletes a stored document; a path outside the store or a missing file is left alone.
bool usunDokument(const QString& sciezkaSkan, const QString& path);

// Whether the desktop has a program for the file's type.
bool maProgramDla(const QString& path);

// Opens a stored document through the shell, with the messages of a missing file, of no program for
// its type and of a failed start.
void otworzDokument(QWidget* parent, const QString& path);

} // namespace vorn::budget
