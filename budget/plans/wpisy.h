#pragma once
// The entries of one plan line as their window lists them, their deletion and the order register
// built from the list.

#include "budget/core/registry.h"

#include <functional>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::budget {

class BudgetContext;

// One row of the entries list, its texts as the columns show them.
struct WierszWpisu
{
    QString id;
    QString nr;
    QString rok;
    QString jednostka; // repaired
    QString faktura;
    QString dataKupna; // normalised to today's layout
    QString brutto;    // "# ### ##0.00"
    QString przeznaczenie;
    QString sprzedawca; // repaired
    QString skan;
    qint64 bruttoGrosze = 0;
};

// The account's entries of a subgroup in a year, by register number. todayText is today as this
// computer prints it (the date normaliser's layout).
QList<WierszWpisu> czytajWpisyLinii(QSqlDatabase db, int head, const QString& rok, int grupa, int pgrupa,
                                    const QString& todayText, QString& Format_Daty);

// "Pozycji: [n];  Brutto: [sum]" after a load, "Pozycji: [n].  W sumie: [sum]" after a delete.
QString statusWczytania(int count, qint64 sum);
QString statusPoUsunieciu(int count, qint64 sum);

// Deletes the account's entry; the document its row holds as it is deleted goes too, once that is
// committed, when it lies inside the store.
void usunWpis(QSqlDatabase db, int head, int id, const QString& sciezkaSkan);

// What taking the document off an entry found.
struct UsuniecieSkanu
{
    enum class Stan { Usunieto, BezDokumentu, InnyDokument };
    Stan stan = Stan::Usunieto;
    QString skan; // the document the row held (Usunieto) or holds (InnyDokument)
};
// Takes the document its window showed (`pokazany`) off the account's entry: the row is read locked
// and its column emptied in one unit of work, and the file goes once that is committed, when it lies
// inside the store. A row that meanwhile holds no document, or another one, is left as it is, and so
// is that document's file. Throws DbError when the entry is gone.
UsuniecieSkanu usunSkan(QSqlDatabase db, int head, int id, const QString& pokazany, const QString& sciezkaSkan);
// What the entry window says when the row holds another document than it showed.
QString innyDokument(const QString& skan);

// The test seam of both: runs inside their unit of work, after the row was read (1) and after it was
// written (2), then after the commit, before the file goes (3).
void setInsideEntryDelete(std::function<void(int step)> hook);

// The entry's net amount (grosze) and stored payment date, for the register.
struct NettoWpisu
{
    qint64 netto = 0;
    QString platnosc;
};
NettoWpisu Get_Netto(QSqlDatabase db, int head, const QString& id);

// The months as the register's month list shows them; index + 1 is the month.
const QStringList& miesiaceRejestru();

// A list row as the register reads it.
struct WierszRejestru
{
    QString id;
    QString przeznaczenie;
    QString sprzedawca;
    QString dataKupna;
    QString brutto;
};
// The register of the rows in the order given: all of them (month 0), or those whose purchase date
// (in dateFormat) falls in the month of the year. Throws when a date of the month variant is not a date.
RejestrZamowien zbudujRejestr(const QList<WierszRejestru>& rows, int month, const QString& rok,
                              const QString& panelGrupa, const QString& panelPGrupa,
                              const std::function<NettoWpisu(const QString& id)>& getNetto,
                              const QString& dateFormat);

// How two cells of a column of the entries list compare: numbers, amounts and dates by value, the rest
// as text regardless of case; below 0 when a comes first.
int porownajWpisy(int column, const QString& a, const QString& b, const QString& dateFormat);

// The start page follows a saved or deleted entry.
void odswiezStatystyke(BudgetContext& context);

namespace statements {
extern const char* const wpisyLinii;
} // namespace statements

} // namespace vorn::budget
