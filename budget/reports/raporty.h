#pragma once
// The budget reports as bytes: a group's plan lines with their execution, or a subgroup's entries.
// Statements filter by the account, the year, the group (and the subgroup); all values bound.

#include "budget/reports/statystyki.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::budget {

// One entry of a subgroup's report, texts as stored.
struct WpisRaportu
{
    int Nr_Ewidencji = 0;
    int Rok_budzet = 0;
    QString Jednostka;
    QString Faktura;
    QString Data_sprzedazy;
    qint64 Brutto = 0; // grosze
    QString Sprzedawca;
    QString Przeznaczenie;
};
// The year's entries of the account in the group and subgroup, by register number.
QList<WpisRaportu> wpisyPodgrupy(QSqlDatabase db, int head, const QString& rok, int grupa, int pgrupa);

// The page head, one line: the declared code page, the style, the program line and the date line.
QString glowaRaportu(const QString& logoData);

// The lines of a group report (each a line of the file). The group's text as the list shows it
// ("code - description"); every text from the database is escaped.
QStringList raportGrupy(const QString& logoData, const QString& nazwa, const QString& grupa,
                        const QList<PozycjaGrupy>& pozycje);
// The lines of a subgroup report.
QStringList raportPodgrupy(const QString& logoData, const QString& nazwa, const QString& grupa,
                           const QString& podgrupa, const QList<WpisRaportu>& wpisy);

// The file's bytes: each line ended by CR LF, Windows-1250 as the head declares.
QByteArray bajtyRaportu(const QStringList& lines);

// "1Raport_" + group (+ "_" + subgroup) + "_" + year + ending; the subgroup empty for a group report.
QString nazwaRaportu(const QString& prefix, const QString& grupa, const QString& pgrupa, const QString& rok,
                     const QString& ending);
// Deletes the earlier reports of the group (and subgroup) and year in the folder: "Raport_" and
// "1Raport_", ".htm" and ".doc".
void usunPoprzednieRaporty(const QString& folder, const QString& grupa, const QString& pgrupa, const QString& rok);
// Writes the bytes to the folder under the name; gives the path. Throws std::runtime_error with the
// reason when the file cannot be written.
QString zapiszRaport(const QString& folder, const QString& name, const QByteArray& bytes);

// The subgroup list of a group: "Wszystkie Podgrupy", then "code - description" in code order.
QStringList podgrupyRaportu(QSqlDatabase db, int head, int grupa);

namespace statements {
extern const char* const wpisyPodgrupy;
} // namespace statements

} // namespace vorn::budget
