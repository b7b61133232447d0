#pragma once
// The document store of the entries: <folder>/VORNB/<year>/<Grupa>_<PGrupa>/<name>. Files are
// copied in by a save, opened through the shell and deleted only inside the store.

#include <QString>

class QWidget;

namespace vorn::budget {

// <folder>/VORNB as the entries' paths name it (the deletes resolve it: magazynDokumentow).
QString sciezkaMagazynu(const QString& sciezkaSkan);
// Where a document of an entry goes: the plain name, or id + "_" + name when the plain one is taken.
QString celDokumentu(const QString& sciezkaSkan, int rok, int grupa, int pgrupa, const QString& plik, int id);

// Copies the file into the store for the entry; the target, or "" when the copy failed.
QString skopiujDokument(const QString& sciezkaSkan, const QString& zrodlo, const QString& plik, int rok,
                        int grupa, int pgrupa, int id);

// Deletes a stored document; a path outside the store or a missing file is left alone.
bool usunDokument(const QString& sciezkaSkan, const QString& path);

// Whether the desktop has a program for the file's type.
bool maProgramDla(const QString& path);

// Opens a stored document through the shell, with the messages of a missing file, of no program for
// its type and of a failed start.
void otworzDokument(QWidget* parent, const QString& path);

} // namespace vorn::budget
