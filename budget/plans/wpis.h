#pragma once
// One budget entry (a row of Budzet_szcz): its amounts, its register number, the plan check and its
// save, and the entry card. Every statement filters by the account and binds every value.

#include "platform/sql/changes.h"
#include "platform/text/numbers.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::budget {

// The VAT rate as typed: a whole number is that many percent, "zw" (any case) 0, other text the
// number its leading digits make (0 without any). Every digit the column holds counts: a rate too
// large for the figures is told so by them, never cut short.
qint64 stawkaVat(const QString& vat);

// The largest amount the entry's money columns hold, in grosze (DECIMAL(14,2)).
inline constexpr qint64 najwiekszaKwota = text::largestColumnCents;
bool kwotaMiesciSie(qint64 grosze);
// What the entry window says of figures whose VAT value or gross amount does not fit.
QString kwotaZaDuza();

// VAT value and gross amount of an entry, in grosze, rounded half away from zero; none when the net
// amount or either result does not fit the columns (a huge rate or amount, however large).
struct KwotyWpisu
{
    qint64 wartVat = 0;
    qint64 brutto = 0;
};
std::optional<KwotyWpisu> obliczKwoty(qint64 netto, qint64 stawka, int ilosc);
// From the typed texts; none when the net amount is not a number or the figures do not fit.
std::optional<KwotyWpisu> obliczKwoty(const QString& netto, const QString& vat, int ilosc);

// An amount as typed: spaces removed; none when it is not a number.
std::optional<qint64> czytajKwote(const QString& text);

// A row of Budzet_szcz, money in grosze, dates as stored texts.
struct Wpis
{
    int id = 0;
    int id_b = 0;
    int Nr_Ewidencji = 0;
    int Head_ID = 0;
    int Grupa = 0;
    int PGrupa = 0;
    int Rok_budzet = 0;
    QString Data_rej;
    QString Data_sprzedazy;
    QString Data_platnosci;
    QString Jednostka;
    QString Czlonek;
    QString Przeznaczenie;
    QString Sprzedawca;
    QString Faktura;
    qint64 Netto = 0;
    QString Vat;
    int Ilosc = 1;
    QString JM;
    qint64 Dotacja = 0;
    qint64 Wart_VAT = 0;
    qint64 Brutto = 0;
    QString Skan;
    QString Data_wystawienia;
};

// The widths of the text columns of Budzet_szcz, in characters: the entry form takes no more.
namespace szerokosc {
inline constexpr int Jednostka = 300;
inline constexpr int Czlonek = 200;
inline constexpr int Przeznaczenie = 200;
inline constexpr int Sprzedawca = 300;
inline constexpr int Faktura = 50;
inline constexpr int Vat = 10;
inline constexpr int JM = 20;
inline constexpr int Skan = 1000;
} // namespace szerokosc

// What a change of an entry that another workstation deleted meanwhile says.
QString pozycjaUsunieta();

// The stored entry of the account, none when it is gone; with lock its row stays locked until the
// transaction ends.
std::optional<Wpis> czytajWpis(QSqlDatabase db, int head, int id, bool lock = false);

// The fields of an edit whose value differs between what its window showed after the read and what
// it holds now, as their columns bind them.
sql::Changes zmianyWpisu(const Wpis& odczytany, const Wpis& teraz);

// A plan line of the account's year and what its entries other than `bezWpisu` spent of it.
struct LiniaPlanu
{
    int id = 0;
    qint64 kwota = 0;
    qint64 wykonano = 0;
    qint64 saldo() const { return kwota - wykonano; }
};
// With lock the line's row stays locked until the transaction ends, so two saves against one line
// take turns.
std::optional<LiniaPlanu> czytajLiniePlanu(QSqlDatabase db, int head, int rok, int grupa, int pgrupa,
                                           int bezWpisu = 0, bool lock = false);

// The next automatic register number of the account's year.
int nastepnyNumer(QSqlDatabase db, int head, int rok);
// Whether the account's year has an entry of this register number.
bool numerZajety(QSqlDatabase db, int head, int rok, int nr);

// Members of a unit ("Nazwisko Imie Imie2"), and the names of the unit's issued equipment.
QStringList czytajCzlonkow(QSqlDatabase db, const QString& nip);
QStringList czytajWyposazenie(QSqlDatabase db, const QString& nip);

// What the document step of a save gets: the document folder, the chosen file and its name.
struct DokumentDoZapisu
{
    QString sciezkaSkan; // the document folder
    QString zrodlo;      // the chosen file
    QString plik;        // its name
};

// A save: the entry gathered from the window; id 0 and Nr_Ewidencji 0 (automatic) for a new one.
// Its Wart_VAT and Brutto are not read: the save computes them.
struct ZapisWpisu
{
    Wpis wpis;
    // An edit: the entry as its window showed it right after the read. Only the fields that differ
    // from it are written, over what the row holds by then.
    Wpis odczytany;
    bool nowy = true;
    bool autoNumer = true;
    bool przekroczenie = false; // the settings allow exceeding a plan line
    bool sprawdzPlan = true;
    bool zapiszSkan = true; // edit: a document chosen may be stored (the entry had none)
    std::optional<DokumentDoZapisu> dokument; // a file to copy into the store
};

struct WynikZapisu
{
    enum class Stan { Zapisano, NumerZajety, Przekroczony, BrakLinii, KwotaZaDuza, SciezkaZaDluga };
    Stan stan = Stan::Zapisano;
    int id = 0;
    int id_b = 0;
    int Nr_Ewidencji = 0;
    qint64 saldo = 0;           // the remaining amount the check compared against
    QString Skan;               // what the row holds now; SciezkaZaDluga: the path the copy would get
    bool kopiaNieudana = false; // the document could not be copied; Skan stays empty
    qint64 brutto = 0;          // the gross amount the check compared (an edit: the row's, changes applied)
    bool zapisano = false;      // a row was written (an edit without change writes none)
    Wpis wpis;                  // the row as it stands after the save (BrakLinii: as it would)
};

// Writes the entry in one unit of work: the plan line locked, the register number checked or given,
// the plan checked, the id read and the document copied just before the row is written. An edit
// writes only the fields its clerk changed, with the plan line of its group and subgroup and the VAT
// value and gross amount computed from what the row holds with those changes applied; nothing when
// nothing changed. An id or an automatic number another workstation took meanwhile runs it again. A
// failed write removes the copy it made and throws DbError.
WynikZapisu zapiszWpis(QSqlDatabase db, const ZapisWpisu& zapis);

// The test seam of the save: runs inside the unit of work, just before the row is written.
void setBeforeEntryWrite(std::function<void()> hook);

// The entry card as the printout shows it.
struct KartaWpisu
{
    QString nazwa; // the account
    QString Logo_data;
    QString nr;
    QString rok;
    QString grupa;
    QString podgrupa;
    QString jednostka;
    QString czlonek;
    QString przeznaczenie;
    QString sprzedawca;
    QString faktura;
    QString dataFaktury;
    QString dataPlatnosci;
    QString netto;
    QString vat;
    QString ilosc;
    QString jm;
    QString dotacja;
    QString wartVat;
    QString brutto;
};
QString kartaHtml(const KartaWpisu& karta);
// The file's bytes: Windows-1250, CR LF, texts escaped.
QByteArray kartaBytes(const KartaWpisu& karta);
// "Rep_" + number + "_" + year + ".htm", a plain name whatever the number holds.
QString kartaFileName(const QString& nr, const QString& rok);

namespace statements {
extern const char* const liniaPlanu;
extern const char* const wykonanoLinii;
extern const char* const nastepnyNumer;
extern const char* const numerZajety;
extern const char* const czlonkowie;
extern const char* const wyposazenie;
extern const char* const skanZajety;
} // namespace statements

} // namespace vorn::budget
