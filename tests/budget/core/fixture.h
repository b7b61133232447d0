#pragma once
#include "budget/core/Unit1.h"
#include "budget/core/context.h"
#include "budget/core/registry.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace vorn::test::budzet {

// Two head accounts on the scratch database: ours (7, the installation's key) with units A and B,
// plans for 2017 and 2018 and entries; another (9) with a plan and entries of its own.
inline constexpr int headId = 7;
inline constexpr int otherHead = 9;
inline const QString unitA = QStringLiteral("5260250274");
inline const QString unitB = QStringLiteral("1234563218");
inline const QDateTime fixtureNow = QDateTime(QDate(2026, 6, 15), QTime(9, 30, 5));
inline const QString connectionName = QStringLiteral("fx_budzet");

// One line of Budzet_Firmy; the amount as the server reads it ("1000.00").
void planLine(int id, int head, int year, int grupa, int pgrupa, const QString& kwota);
// One entry of Budzet_szcz against plan line id_b.
void entry(int id, int id_b, int head, int year, int grupa, int pgrupa, const QString& brutto,
           const QString& przeznaczenie = QString(), const QString& sprzedawca = QString());
// Empties the plan lines and entries.
void clearBudget();
// Our plan line 4 - 4210 of 2018 (two entries), as the list opens its entries.
budget::SzczegolyPozycji fuelLine();

// A context of account 7 in the year as the main window leaves it after its start: the account's
// name, the groups, the units and the suggestions, default settings with the flags given.
struct ContextFlags
{
    bool przekroczenie = false; // a plan line may be exceeded
    bool autoNumer = true;      // register numbers are given automatically
    QString sciezkaSkan;        // the document folder
};
void fillContext(budget::BudgetContext& context, const QString& rok, const ContextFlags& flags = {});

// What every window test of the module starts from: the program folder with the key naming account
// 7, the seams, the pinned clock, and both accounts written.
class BudgetFixture
{
public:
    BudgetFixture();
    ~BudgetFixture();
    BudgetFixture(const BudgetFixture&) = delete;
    BudgetFixture& operator=(const BudgetFixture&) = delete;

    // The key of the installation (a null value: none).
    void setKey(const QVariant& head) const;
    // A main window for this command line, shown; with an account it waits until the start has loaded.
    budget::TForm1* start(const QStringList& arguments = {QString::number(headId)});
    budget::TForm1* window() const { return window_; }
    // Whether the module holds a connection to the shared database.
    static bool connected();

    ProgramFolder folder;
    PinnedClock clock{fixtureNow};
    MessageRecorder messages;
    ModalDriver modals;
    ShellRecorder shell;
    PdfPrinter printer;

private:
    QPointer<budget::TForm1> window_;
};

} // namespace vorn::test::budzet
