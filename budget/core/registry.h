#pragma once
#include <functional>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QString>

#include "platform/base/registry_names.h"

class QWidget;

namespace vorn::budget {

class BudgetContext;

// A window opener or a command: runs with the context, the calling window as owner.
using Command = std::function<void(BudgetContext& context, QWidget* owner)>;
// A page of the main window's page control, made into its parent.
using PageFactory = std::function<QWidget*(BudgetContext& context, QWidget* parent)>;

// Pages of PC1.
enum Strona { A_Pocz = 0, A_Slowniki = 1, A_Lista = 2 };
inline constexpr int stronCount = 3;

// The main window's arguments to the entries window of one subgroup (dictionary page, "Szczegóły...").
struct SzczegolyPozycji
{
    int Grupa = 0;
    int PGrupa = 0;
    QString caption;      // "Szczegóły: " + group + " - " + subgroup + ": " + description
    QString Panel_Grupa;  // group code + " - " + group description
    QString Panel_PGrupa; // subgroup code + " - " + subgroup description
};

// The cells of one order register as texts: the title, the two caption bars and a row per entry from
// sheet row 6 (column 4 stays empty).
struct RejestrZamowien
{
    struct Wiersz
    {
        int lp = 0;
        QString przeznaczenie; // column 2
        QString netto;         // columns 3 and 6
        QString sprzedawca;    // column 5
        QString brutto;        // column 7
        QString data;          // column 8
    };
    QString tytul;    // cell 1, 1
    QString grupa;    // cell 2, 1
    QString podgrupa; // cell 3, 1
    QList<Wiersz> wiersze;
};

using NowyBudzet = void(BudgetContext&, QWidget*, int);
using Szczegoly = void(BudgetContext&, QWidget*, const SzczegolyPozycji&);
using NowyWpis = void(BudgetContext&, QWidget*, const QString&);
using Rejestr = void(BudgetContext&, QWidget*, const RejestrZamowien&);

class Registry;
template <class Sig> using Routine = RoutineName<Registry, Sig>;
using Opener = OpenerName<Registry>;

// The names the later libraries of the module fill and the main window calls: one constant serves
// the caller and the library that offers it.
namespace names {
// Openers (Command).
inline const Opener Lista_budzetowa{"Lista_budzetowa"}; // the budget list page
inline const Opener Szukaj{"Szukaj"};                   // "Szukaj..." (Ctrl+S)
inline const Opener Nowa_pozycja{"Nowa_pozycja"};       // a new entry (F2 on the list)
inline const Opener Odswiez_liste{"Odswiez_liste"};     // F5 on the list page
inline const Opener Usun_budzet{"Usun_budzet"};         // deletion of a year
inline const Opener Kreator_statystyk{"Kreator_statystyk"};
inline const Opener Kreator_raportow{"Kreator_raportow"};
// Routines.
inline const Routine<NowyBudzet> Nowy_budzet{"Nowy_budzet"};
inline const Routine<Szczegoly> Szczegoly_pozycji{"Szczegoly_pozycji"};
// The entry form for a new entry, its group preset from "code - description" (empty: none).
inline const Routine<NowyWpis> Nowy_wpis{"Nowy_wpis"};
// Fills the order register from its template and opens it; shows its own messages.
inline const Routine<Rejestr> Rejestr_zamowien{"Rejestr_zamowien"};
} // namespace names

// What one library of the module offers another without linking to it: openers by name, the main
// window's pages and shared routines. Each library fills its entries once; asking for a name nobody
// offered is a fault of the program: it is reported, and stops a test run.
class Registry : public RoutineTable<Registry>
{
public:
    Registry() : RoutineTable("Budget") {}

    void setOpener(const QString& name, Command command) { openers_.insert(name, std::move(command)); }
    bool hasOpener(const QString& name) const { return openers_.contains(name); }
    bool open(const QString& name, BudgetContext& context, QWidget* owner) const;

    void setPage(int index, PageFactory factory) { pages_.insert(index, std::move(factory)); }
    PageFactory page(int index) const { return pages_.value(index); }

    // Forgets every entry (tests).
    void clear();

private:
    QHash<QString, Command> openers_;
    QHash<int, PageFactory> pages_;
};

// The module's one registry.
Registry& registry();

} // namespace vorn::budget
