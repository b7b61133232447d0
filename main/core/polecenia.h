#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace vorn::core {

class MainContext;

// The main window's own small commands.

// The condition of the commands that work on the active unit: connected, and a unit active (else the
// warning "Zaloguj się...").
bool unitReady(MainContext& context, QWidget* owner);

// A helper program beside the executable, started without a shell; when it is not there or does not
// start, the "Brak aplikacji..." message with the text given.
void startSibling(const QString& windowsName, const QStringList& arguments, const QString& missingText);
inline const QString reinstallText =
    QStringLiteral("Nie mogę odszukać aplikacji na Twoim dysku\r\nPonowna instalacja Ardeno powinna naprawić problem");

// Compacts the local database file: VACUUM over the local connection, then tells in the message
// window that the file was compacted, or why it could not be.
void Naprawbaz1Click(MainContext& context, QWidget* owner);

// Opens the web page kept in the installation's setting: http and https only, nothing when empty.
void openWebSetting(const QString& key, QWidget* owner);

// Deletes the files of tmp_obj (never its folders, never what a link points to); gives how many went.
int clearTemporaryFiles(const QString& folder);
void Oczytymczasowepliki1Click(MainContext& context, QWidget* owner);

} // namespace vorn::core
