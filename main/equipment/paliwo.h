#pragma once
#include "main/core/context.h"
#include "main/core/printout.h"
#include "main/equipment/sprzet.h"

#include <functional>
#include <optional>

namespace vorn::equipment {

// The fuel log's arithmetic is single precision, every operand and intermediate result a float.

// A typed number: blanks removed, decimal comma or point; nothing for a text that is no number.
// typedValue keeps it as typed (for what is stored), singleValue in single precision.
std::optional<double> typedValue(const QString& typed);
std::optional<float> singleValue(const QString& typed);
// A norm the computation needs: a blank one counts 0, as the norms' save stores it; a text that is
// no number stops it with an error naming the field.
float normNumber(const QString& typed, const QString& field);

// The item's norms as the window's edits hold them.
struct FuelNorms
{
    bool vehicle = true;
    QString rozruch;     // litres per start
    QString urzadzenie;  // vehicle: litres per hour of the special device
    QString czasPracy;   // other kinds: litres per hour of work
    QString postoj;      // litres per hour of idle work
    QString norma;       // vehicle: litres per 100 km
    QString workNorm() const { return vehicle ? urzadzenie : czasPracy; }
};

// The four lines of a settlement: starts, work minutes, idle minutes, kilometres.
enum class Line { Starts, Work, Idle, Km };
struct LineValue
{
    QString text;          // "" for a blank input, "Błędna wartość..." for one that is no number
    bool error = false;
    float litres = 0;
    bool tooLarge = false; // a number whose litres single precision cannot hold (an error too)
};
LineValue settlementLine(Line line, const QString& input, const FuelNorms& norms);
// The settlement's sum from the lines as shown, blanks and errors left out.
float settlementSum(const QStringList& shownLines);
// The sum as edt_calosc shows it: green when the previous state covers it, else red with "-".
struct SumText
{
    QString text;
    bool covered = true;
};
SumText settlementSumText(float previousState, float sum);
QString litresText(float litres); // "#####0.00"
// The state after a fuelling and after a settlement.
float fuelledState(float state, float litres);
float settledState(float previousState, float sum);

// --- The norms page ------------------------------------------------------------------------------

struct StoredNorms
{
    QString Rozruch;
    QString Urzadzenie_lub_praca;
    QString Praca_na_postoju;
    QString Norma_zuzycia;
    bool isNull[4] = {true, true, true, true};
};
// The item's norms by kind ("0" the vehicle's columns, any other the equipment's).
StoredNorms readNorms(QSqlDatabase db, const QString& nip, int id, const QString& typ);
// The first check of the norms save that fails, as its message names the field; empty when all pass.
// The work norm is checked for every kind but "0". Only a norm the save writes is checked: one
// another program stored wrong or left empty stops no save of another.
QString normsProblem(const QString& typ, const FuelNorms& norms,
                     const core::WrittenColumns& written = core::WrittenColumns::everything());
// The norms as the save stores them: trimmed, the idle norm "0" when blank.
FuelNorms storedNorms(const FuelNorms& typed);
// The norms, by kind, that differ as stored from what the window showed after its read (`shown`):
// what the save writes.
sql::Changes normChanges(const QString& typ, const FuelNorms& shown, const FuelNorms& typed);
// Writes by kind, as storedNorms gives them, the norms that differ from what the window showed after
// its read (`shown`); nothing when none does. Returns the norms the edits are to show: a written one
// as stored, another as typed. Throws DbError when the unit no longer has the item.
FuelNorms saveNorms(QSqlDatabase db, const QString& nip, int id, const QString& typ, const FuelNorms& shown,
                    const FuelNorms& typed);

// The fuel state and the newest fuelling.
struct FuelState
{
    float state = 0;
    bool hasFuelling = false;
    QString lastDate;
    QString lastTaker; // "Brak danych..." when none is stored
};
FuelState readFuelState(QSqlDatabase db, const QString& nip, int id);
QString fuelStateStatement();
QString newestFuellingStatement();
QString stateText(float state); // "########0.0"

// The saves of the two pages that stay disabled; each writes its row and the new state in one unit,
// and returns that state. The state is taken inside the unit from what the database holds then (the
// fuel state as the window reads it), never from the window's copy, so another installation's
// fuellings and settlements count. A fuelling's litres are stored as typed; only the new state is a
// single-precision sum. An item gone meanwhile throws DbError, and then nothing is written.
float saveFuelling(QSqlDatabase db, const QString& nip, int id, const QString& date, const QString& invoice,
                   const QString& taker, double litres, const QString& rok);
// The four inputs as typed, never through single precision; only the lines and the sum are.
struct SettlementInput
{
    double km = 0;
    double starts = 0;
    double work = 0;
    double idle = 0;
};
float saveSettlement(QSqlDatabase db, const QString& nip, int id, int typ, const QString& date,
                     const SettlementInput& input, float sum, const QString& rok);

// --- History -------------------------------------------------------------------------------------

struct Fuelling
{
    int id = 0;
    QString Data;
    QString Nr_faktury;
    QString Kto_pobral;
    double Ilosc = 0;
};
QString historyStatement();
// A stored day as the lists show it: normalised, or as stored when it matches no layout.
QString listDate(const QString& stored);
// The litres of a fuelling with the stored value's own digits, decimal comma.
QString storedLitres(double litres);
QList<Fuelling> readHistory(QSqlDatabase db, const QString& nip, int id, const QString& from, const QString& to);
QString fuellingDeleteStatement();
void deleteFuelling(QSqlDatabase db, const QString& nip, int rowId);

// --- Road card and settlement search -------------------------------------------------------------

struct Settlement
{
    int id = 0;
    QString Data;
    int typ = 0;
    double km = 0;
    double starts = 0;
    double work = 0;
    double idle = 0;
};
QString settlementsStatement();
QList<Settlement> readSettlements(QSqlDatabase db, const QString& nip, int id, const QString& from, const QString& to);
QStringList balanceStatements();

// The running values of one road card.
struct RoadCardFigures
{
    float opening = 0;
    float taken = 0;
    float km = 0;
    float work = 0;
    float starts = 0;
    float idle = 0;
    float allTime = 0;
};
// `settlementRead` hears of each settlement of the period summed: its number from 1 and the count.
RoadCardFigures readRoadCard(QSqlDatabase db, const QString& nip, int id, const QString& from, const QString& to,
                             const std::function<void(int done, int count)>& settlementRead = {});

struct RoadCardInput
{
    FuelLogItem item;
    FuelNorms norms;
    QString from;
    QString to;
    bool unitHeader = false;
    core::UnitData unit;
    bool periodOnly = true; // ch_total_paliwo
};
// The page "tankowania_raport.htm" holds. A norm that is no number throws.
core::Printout roadCardPage(const QString& logoData, const RoadCardInput& input, const RoadCardFigures& figures);

// The settlement search's columns and a row's cells, by kind.
QStringList settlementColumns(bool vehicle);
QStringList settlementCells(const Settlement& s, bool vehicle);

} // namespace vorn::equipment
