#pragma once
#include <array>
#include <optional>
#include <QByteArray>
#include <QString>

namespace vorn::budget {

// Positions of the settings flags.
enum UstBajt {
    UstSkan = 0,      // a document folder is set (not stored: line 1 decides it)
    UstPrzekroczenie, // a new entry may exceed what is left of its plan line
    UstGrupowanie,    // the budget list is grouped by group code
    UstSzukaj,        // default search mode of the budget list, 0..4
    UstWstega,        // the ribbon shows its tabs
    UstDrzewo,        // the navigation tree starts expanded
    UstAktualizacje,  // an update check runs at start
    UstAutoNumer,     // the entry form proposes the next register number
};

// The settings of Budzet_Ust.dat beside the program: the document folder and the eight flags.
struct UstawieniaBudzetu
{
    std::array<int, 8> Ust{0, 0, 1, 1, 1, 1, 1, 1};
    QString sciezka_skan; // empty: none
};

inline const QString settingsFileName = QStringLiteral("Budzet_Ust.dat");

// Eight CR LF lines in UTF-8: the folder or "0", then flags 1 to 7.
QByteArray settingsFileBytes(const UstawieniaBudzetu& values);
// The file's lines; a line 2 to 8 that is missing, not a whole number or out of its range takes
// its default.
UstawieniaBudzetu parseSettingsFile(const QByteArray& bytes);

// The file's values; none when there is no file or it cannot be read.
std::optional<UstawieniaBudzetu> readSettingsFile(const QString& path);

// Writes the file in one piece; the error's text when it could not be written.
QString writeSettingsFile(const QString& path, const UstawieniaBudzetu& values);

} // namespace vorn::budget
