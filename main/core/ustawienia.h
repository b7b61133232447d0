#pragma once
#include "main/core/context.h"

#include <QColor>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QWidget;

namespace vorn::core {

// The reminder periods of the settings window's list, by item: 60, 45, 30, 14 and 7 days.
int daysOfItem(int item);
// The item of a period; -1 for a period the list does not hold.
int itemOfDays(int days);

// What the local settings row gives at start: the copies and the local program password as stored.
struct OdczytUstawien
{
    Ustawienia ust;
    QString haslo;
};

// Reads row 1 of Ustawienia. Without a row the copies keep their defaults. A value no reader can use
// (a colour text that is no colour, an empty reminder flag) takes the value of a missing row rather
// than stopping the start. Throws DbError when the file cannot be read.
OdczytUstawien readSettings(QSqlDatabase local);

// The start's settings read: the row into the context's copies and its password, and the desktop's
// reminder header when reminders are off. Offered to the start sequence as "Odczyt_Ustawien".
void Odczyt_Ustawien(MainContext& context, QWidget* mainWindow);

// The desktop's reminder header and panel while reminders are off ("Brak ustawionych
// przypomnień!", the panel folded to a bar of that height), or grey while they are on. Does
// nothing where the desktop has no such controls.
void showRemindersOff(QWidget* mainWindow, int barHeight);
void showRemindersOn(QWidget* mainWindow);

// The settings window's controls, gathered for the checks and the save.
struct UstawieniaForm
{
    bool koloruj = false;
    QColor kolor;
    bool przypomnienia = false;
    int dniItem = 2;
    QString port;
    QString mail;
    QString user_name;
    QString host;
    QString Password;
    bool slowniki = false;
    bool aktualizacje = false;
    bool flash = false;
};

// The checks of a save, in their order; the first one that fails stops it.
struct SprawdzenieUstawien
{
    enum class Wynik { Dobrze, Port, Mail, Puste };
    Wynik wynik = Wynik::Dobrze;
    QStringList puste; // objectNames of the required fields left blank
};
SprawdzenieUstawien checkSettings(const UstawieniaForm& form);

// The port as typed, when it is one (an integer from 1 to 65535).
bool readPort(const QString& text, int* port);

// The copies a save gives; windowColour is the list colour's copy while colouring is off.
Ustawienia settingsFromForm(const UstawieniaForm& form, const QColor& windowColour);

// Writes row 1 from the copies: an update when it exists, else an insert with id 1 and an empty
// password. The stored program password is never touched here.
void writeSettingsRow(QSqlDatabase local, const Ustawienia& settings);

// The password page: the new password's hash into the active head account's Jednostki_Head.Haslo
// (when an account is registered) and into the local row (inserted from the copies when missing).
// Returns the stored hash. Throws DbError; the head account's column is written first.
QString writeProgramPassword(MainContext& context, const QString& password);

} // namespace vorn::core
