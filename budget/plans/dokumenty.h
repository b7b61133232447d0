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

// Copies the file into the store for the entry, under the plain name while no file of it is there,
// else under the entry's own name, whose file it replaces. The path is checked against dlugosc (the
// column that keeps it) right before it is copied to; a file of the plain name stored meanwhile by
// another workstation is left as it is and the copy takes the entry's own name, checked in its turn.
KopiaDokumentu skopiujDokument(const QString& sciezkaSkan, const QString& zrodlo, const QString& plik,
                               int rok, int grupa, int pgrupa, int id, int dlugosc);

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
