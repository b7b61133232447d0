#pragma once
#include "main/core/printout.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::reports {

// The settled period: a month of the working year or a range of departure days, both ends included.
struct SettlementPeriod
{
    bool month = true;
    int monthNo = 1;   // 1..12
    QString year;      // the working year
    QDate d1;
    QDate d2;

    // The first and last departure day as "yyyy-mm-dd".
    QString from() const;
    QString to() const;
    // What the page's "W przedziale" line shows: "MARZEC 2026" or "2026-03-01 2026-03-31".
    QString caption() const;
};

// "STYCZEŃ" .. "GRUDZIEŃ".
QStringList monthNames();

// The kinds of the unit's actions in the period, trimmed, each once whatever its letter case, in
// the server's order of the stored kinds.
QStringList settlementKinds(QSqlDatabase db, const QString& nip, const SettlementPeriod& period);

// One member's time in the period's actions.
struct SettlementEntry
{
    int memberId = 0;
    int count = 0;
    int hours = 0;
    int minutes = 0; // 0..59
    QString name;    // the name stored on the action
    QString birth;   // the member's birth date, trimmed; empty when unset
    QString father;  // the member's father's name, trimmed; empty when unset
};

// Every member of the active unit who took part in its actions of the period, by member id, in the
// order of the stored names. With kinds, only actions of those kinds count (compared without regard
// to letter case). Participants whose member row is gone are left out. Throws DbError.
QList<SettlementEntry> settle(QSqlDatabase db, const QString& nip, const SettlementPeriod& period,
                              const std::optional<QStringList>& kinds = std::nullopt);

// The statements of the two readers (the index checks run them under EXPLAIN): the kinds, and the
// settlement with as many bound kinds :k0, :k1, ... as given (-1: every kind). Bound: :nip, :d1, :d2.
QString settlementKindsStatement();
QString settlementStatement(int kindCount);

// An hourly rate as typed: digits with at most one decimal comma, held exactly.
struct Rate
{
    qint64 units = 0; // the digits without the comma
    int scale = 0;    // decimals after the comma
};
enum class RateProblem { None, Blank, NotNumber, NotPositive, TooLarge };
// Reads the rate field; a point, blanks inside or an exponent are no number here, and a rate takes
// at most seven whole digits and six decimals.
RateProblem readRate(const QString& text, Rate* rate);
// What the field says of a rate beyond the largest it takes.
QString rateTooLargeText();
// rate × (60·hours + minutes) / 60 in grosze, rounded half up once.
qint64 payCents(const Rate& rate, int hours, int minutes);

// What the page carries besides the entries.
struct SettlementPage
{
    QString logoData;
    std::optional<QStringList> unit; // name, address, "postal-code town"
    QString period;                  // the caption of the period
    std::optional<Rate> rate;        // with "Dodaj ekwiwalent"
    bool summary = true;
    QString comment;                 // trimmed; empty for none
};
core::Printout settlementPage(const QList<SettlementEntry>& entries, const SettlementPage& page);

// roz_kwota.dat in the program folder: the rate's line, or empty when the file is missing.
QString readRateFile();
void writeRateFile(const QString& rate);

} // namespace vorn::reports
