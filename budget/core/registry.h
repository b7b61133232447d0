#pragma once
#include <any>
#include <functional>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QString>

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

// The names the later libraries of the module fill. The main window calls them; a name nobody
// registered does nothing.
namespace names {
// Openers (Command).
inline const QString Lista_budzetowa = QStringLiteral("Lista_budzetowa"); // the budget list page
inline const QString Szukaj = QStringLiteral("Szukaj");                   // "Szukaj..." (Ctrl+S)
inline const QString Nowa_pozycja = QStringLiteral("Nowa_pozycja");       // a new entry (F2 on the list)
inline const QString Odswiez_liste = QStringLiteral("Odswiez_liste");     // F5 on the list page
inline const QString Usun_budzet = QStringLiteral("Usun_budzet");         // deletion of a year
inline const QString Kreator_statystyk = QStringLiteral("Kreator_statystyk");
inline const QString Kreator_raportow = QStringLiteral("Kreator_raportow");
// Routines.
inline const QString Nowy_budzet = QStringLiteral("Nowy_budzet"); // void(BudgetContext&, QWidget*, int flaga)
inline const QString Szczegoly_pozycji =
    QStringLiteral("Szczegoly_pozycji"); // void(BudgetContext&, QWidget*, const SzczegolyPozycji&)
// The entry form for a new entry, its group preset from "code - description" (empty: none).
inline const QString Nowy_wpis = QStringLiteral("Nowy_wpis"); // void(BudgetContext&, QWidget*, const QString&)
// Fills the order register from its template and opens it; shows its own messages.
inline const QString Rejestr_zamowien =
    QStringLiteral("Rejestr_zamowien"); // void(BudgetContext&, QWidget*, const RejestrZamowien&)
} // namespace names

using NowyBudzet = void(BudgetContext&, QWidget*, int);
using Szczegoly = void(BudgetContext&, QWidget*, const SzczegolyPozycji&);
using NowyWpis = void(BudgetContext&, QWidget*, const QString&);
using Rejestr = void(BudgetContext&, QWidget*, const RejestrZamowien&);

// What one library of the module offers another without linking to it: openers by name, the main
// window's pages and shared routines. Each library fills its entries once; asking for a name nobody
// registered does nothing.
class Registry
{
public:
    void setOpener(const QString& name, Command command) { openers_.insert(name, std::move(command)); }
    bool hasOpener(const QString& name) const { return openers_.contains(name); }
    bool open(const QString& name, BudgetContext& context, QWidget* owner) const;

    void setPage(int index, PageFactory factory) { pages_.insert(index, std::move(factory)); }
    PageFactory page(int index) const { return pages_.value(index); }

    // Routines are typed by their signature: the caller asks with the one they were offered with.
    template <class Sig> void offer(const QString& name, std::function<Sig> routine)
    {
        routines_[name] = std::any(std::move(routine));
    }
    template <class Sig> std::function<Sig> routine(const QString& name) const
    {
        const auto it = routines_.constFind(name);
        if (it == routines_.constEnd())
            return {};
        if (const auto* f = std::any_cast<std::function<Sig>>(&*it))
            return *f;
        qWarning() << "Routine" << name << "was offered with another signature";
        return {};
    }
    template <class Sig, class... Args> bool call(const QString& name, Args&&... args) const
    {
        const std::function<Sig> f = routine<Sig>(name);
        if (!f)
            return false;
        f(std::forward<Args>(args)...);
        return true;
    }
    // Forgets every entry (tests).
    void clear();

private:
    QHash<QString, Command> openers_;
    QHash<int, PageFactory> pages_;
    QHash<QString, std::any> routines_;
};

// The module's one registry.
Registry& registry();

} // namespace vorn::budget
