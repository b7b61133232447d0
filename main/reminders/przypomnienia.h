#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vorn::reminders {

// The reminder kinds by their code, which travels between the windows as text ("3" is unused).
enum Kod { Lekarskie = 0, Psychologiczne = 1, Przeglad = 2, OC = 4, Uprawnienia = 5, Notatka = 6 };

// A record kind: where its rows live and how each window names it.
struct Rodzaj
{
    int kod;
    const char* tabela;
    const char* data;   // due date column
    const char* flaga;  // the row is reminded of when this is 1
    const char* nazwa1; // Nazwisko / Nazwa
    const char* nazwa2; // Imie / Model
    const char* tytul;  // the desktop's column 1
    int ikona;          // the desktop's icon
    const char* tekst;  // the details window's column 3
    int ikonaSzczegolow;
    const char* tekstWszystkich; // the list of all notifications
    int ikonaWszystkich;
    bool czlonek() const { return kod == Lekarskie || kod == Psychologiczne || kod == Uprawnienia; }
};

// The record kinds in the desktop's order: medical, psychological, permit, inspection, OC (the notes
// come between inspection and OC there, see szukajPrzypomnien).
const QList<Rodzaj>& rodzaje();
const Rodzaj* rodzaj(int kod);

inline const QString tytulNotatek = QStringLiteral("Kalendarium - Terminarz");
inline constexpr int ikonaNotatek = 59;

// The kind code of a desktop row's column 1 (lower-cased title); -1 for the notes or an unknown title.
int kodTytulu(const QString& tytul);

// Whole days from today to a "yyyy-mm-dd" date (negative once passed); none for an empty or
// unreadable date. The one count of the desktop, the details and all notifications.
std::optional<int> dniDo(const QString& data, const QDate& dzis);
// The days as the lists show them: "-5" once passed, "0" today, "" without a date.
QString dniTekst(std::optional<int> dni);

// Column 2 of a record kind's row: n records, N the day window.
QString komunikatMinelo(int kod, int n);
QString komunikatNadchodzi(int kod, int n, int ileDni);

// One row of the desktop list.
struct WierszPulpitu
{
    QString in;    // "IN (3,1,7)", or the note's date
    QString tytul; // column 1
    int ikona = -1;
    QString tresc; // column 2
    bool up = false; // "TAK": expired, or today's note
};

// The statement of a record kind on the desktop; dni is the bound today minus the due date.
QString zapytaniePulpitu(const Rodzaj& r);
inline const QString zapytanieNotatekPulpitu =
    QStringLiteral("SELECT Notatka, Priorytet, Data FROM Kalendarium WHERE NIP_ID = :nip AND Czy_przypominaj = 1");

// The desktop's search: the kinds in their order, each appending its rows to out as soon as it is
// read, so a failing statement (DbError) leaves the rows found before it.
void szukajPrzypomnien(QSqlDatabase db, const QString& nip, int ileDni, const QDate& dzis,
                       QList<WierszPulpitu>& out);

// "IN (1,2,3)" into its ids; empty for any other text.
QList<int> idsKlauzuli(const QString& klauzula);

// A row of the details window.
struct WierszSzczegolow
{
    int id = 0;
    QString nazwa1, nazwa2, data;
    std::optional<int> dni;
};
// The statement of the kind's records with ile ids, bound :id0, :id1, ...
QString zapytanieSzczegolow(const Rodzaj& r, int ile);
// The records of the kind with those ids, in the server's order; DbError on failure, with the rows
// read so far in out.
void zaladujSzczegoly(QSqlDatabase db, const QString& nip, const Rodzaj& r, const QList<int>& ids,
                      const QDate& dzis, QList<WierszSzczegolow>& out);

// An entry of the list of all notifications.
struct Wpis
{
    int id = -1; // -1 for a note
    int typ = 0;
    std::optional<int> dni;
    QString opis_typu;
    QString nazwa_poz;
    QString data_terminu;
};
QString zapytanieWszystkich(int kod);
// Every marked record of the unit, kinds 0, 1, 2, 4, 5, 6 in turn, each in its order; appended to out
// kind by kind. progress (may be empty) gets (row, rows) for each row.
void zaladujWszystkie(QSqlDatabase db, const QString& nip, const QDate& dzis, QList<Wpis>& out,
                      const std::function<void(int, int)>& progress = {});
int ikonaWpisu(int typ);

// The member data the referral prints.
struct DaneCzlonka
{
    QString nazwa;      // Nazwisko + blank + Imie
    QString imie_ojca;  // as stored
    QString urodzony;
    QString adres;
    QString miasto;     // Kod + blank + Miasto
    QString pesel;
    QString funkcja;
    QChar plec;         // 'M' or 'K'
};
inline const QString zapytanieDanychCzlonka =
    QStringLiteral("SELECT Imie, Nazwisko, data_urodzenia, Imie_ojca, PESEL, Adres, Kod, Miasto, "
                   "Funkcja, Grupa FROM Czlonkowie WHERE NIP_ID = :nip AND id = :id");
// Reads one member of the unit; none when the row is gone.
std::optional<DaneCzlonka> zaladujDaneCzlonka(QSqlDatabase db, const QString& nip, int id);

// The unit's head of the referral.
struct DaneJednostki
{
    bool wczytane = false; // czy_dane_jednostki
    QString nazwa, adres, miasto;
};
// The lines of bad_lekarskie.htm after its head, as the file holds them; the father's name in the
// genitive as the member card's referral puts it.
QStringList skierowanie(const DaneCzlonka& c, const DaneJednostki& j);

} // namespace vorn::reminders
