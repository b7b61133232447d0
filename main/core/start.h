#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::core {

class MainContext;
class TForm1;
struct UnitData;

namespace start {

// The messages of the two failed start states.
inline const QString brakBazyTytul = QStringLiteral("Uszkodzona Instalacja...");
inline const QString brakBazyTekst = QStringLiteral(
    "Wystąpił problem z połączeniem się do konfiguracji bazy Ardeno Werdan!\r\n"
    "Ponowna instalacja Ardeno Orvana powinna naprawić problem");
inline const QString brakSieciTytul = QStringLiteral("Problem z połączeniem...");
inline const QString brakSieciTekst = QStringLiteral(
    "Wystąpił problem z połączeniem się do sieciowej bazy Ardeno Werdan\r\n"
    "Sprawdź czy masz poprawnie skonfigurowane połączenie z Internetem lub problem dotyczy: zapory "
    "ogniowej, programu antywirusowego, itp.");
inline const QString bladPolaczeniaTytulu = QStringLiteral(" - BŁĄD Połączenia do bazy!");

// The start sequence, run once by the main window's start timer: both databases, the settings, the
// account and the dictionaries, the login, the unit choice, the working year and the update check,
// ending in one of the four start states.
void Timer1Timer(TForm1& form);

// Open the local file and the shared database, showing the outcome on the connecting page; on a
// failure the commands that need the databases are switched off. Also used by the import of
// another local file.
bool Polaczenie_do_bazy_JET(TForm1& form);
bool Polaczenie_do_MySQL(TForm1& form);
// The local file could not be opened or read: start state 2, its red line, the commands of the account
// and the side column off; the administration menu stays for the mends of the file.
void bladBazyLokalnej(TForm1& form);

// Loads the head account and the dictionaries, step by step on the connecting page. The key row is
// read outside its error guard: without it the start stops with the database layer's error. False
// when the account's row could not be read (an error, not a missing row): its password is unknown.
bool Ladowanie_danych(TForm1& form);

// The message of start state 2 or 3 (nothing for the others).
void komunikatStanu(int stan_startu);

// The head account's row of the shared database: the account's data and its password.
struct KontoGlowne
{
    QString nazwa, adres, kod, miasto, mail, NIP, Wojewodztwo, haslo;
};
// HEAD_ID of the local key row as decimal text, "" when it holds none. Throws DbError, also when the
// key row is missing.
QString headIdOfKey(QSqlDatabase local);
// The account with that id; none when it has no row (a row without a name is returned).
std::optional<KontoGlowne> readHeadAccount(QSqlDatabase shared, const QString& headId);
// The member kinds (each once, in the server's order) and the action kinds of the dictionaries.
QStringList readMemberKinds(QSqlDatabase shared);
QStringList readActionKinds(QSqlDatabase shared);

// The active unit's working year: registered in Archiwa when the unit has no row for it, and listed
// once in Lista_lat either way. Throws DbError.
void zapiszRokRoboczy(MainContext& context);
namespace statements {
QString workingYear(); // binds :NIP_ID and :Rok
}

} // namespace start
} // namespace vorn::core
