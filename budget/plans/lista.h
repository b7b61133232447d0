#pragma once
// What the budget list reads and how it judges a line: the statements of its five search modes, the
// checks of a typed value, the colours and the order of its rows. Every value is bound.

#include <QColor>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace vorn::budget {

// Which lines a load asks for: all of them, those whose subgroup description starts with a letter,
// or the search panel's mode (0..4), precision and value.
struct FiltrListy
{
    enum class Rodzaj { Wszystkie, Litera, Szukaj };
    Rodzaj rodzaj = Rodzaj::Wszystkie;
    QString litera;  // Litera
    int tryb = -1;   // Szukaj: 0 group code, 1 subgroup code, 2 description, 3 amount, 4 register number
    int precyzja = 0; // mode 2: 0 anywhere, 1 at the start, 2 at the end, 3 exactly; mode 3: = <= >= < >
    QString wartosc;
};

// One statement with its bound values.
struct ZapytanieListy
{
    QString sql;
    QList<QPair<QString, QVariant>> wartosci;
};

// The year's plan lines of the account, each with its entries' count and gross sum, ordered by group
// and subgroup, narrowed by the filter.
ZapytanieListy zapytanieListy(int head, int rok, const FiltrListy& filtr);

struct WierszListy
{
    int id = 0;
    int Grupa = 0;
    QString Opis_Grupa;  // repaired
    int PGrupa = 0;
    QString Opis_PGrupa; // repaired
    qint64 kwota = 0;    // grosze
    int pozycji = 0;     // entries of the line
    qint64 wykonano = 0; // their gross sum, grosze
};
QList<WierszListy> czytajListe(QSqlDatabase db, int head, int rok, const FiltrListy& filtr);

// A group's planned sum and its executed gross sum over the account's entries of the group and year.
struct FiguryGrupy
{
    qint64 plan = 0;
    qint64 wykonano = 0;
    double procent() const { return plan > 0 ? double(wykonano) / double(plan) * 100.0 : 0.0; }
};
QHash<int, FiguryGrupy> czytajFiguryGrup(QSqlDatabase db, int head, int rok);

// The statements, for the index checks.
namespace statements {
extern const char* const figuryGrupPlan;
extern const char* const figuryGrupWykonanie;
} // namespace statements

// Why a typed search value is refused ("" when it may be searched).
enum class BladWartosci { Brak, Calkowita, Kwota, ZaDuza };
// An amount reads as the entry window reads it (blanks between groups, a decimal comma or point).
BladWartosci sprawdzWartosc(int tryb, const QString& wartosc);
QString bladWartosciText(BladWartosci blad, int tryb = 0);

// The text colour of a plan line by its planned and executed amounts.
QColor kolorWiersza(qint64 plan, qint64 wykonano);

// A cell as a number when it reads as one (blanks, " %" and the decimal separator allowed).
std::optional<double> wartoscKomorki(const QString& text, const QLocale& locale = QLocale());
// Two cells by value where both are numbers, else as text ignoring case.
int porownajKomorki(const QString& a, const QString& b, const QLocale& locale = QLocale());

// The texts the list shows.
QString stopkaGrupy(const FiguryGrupy& g);
QString statusListy(const QString& rok, qint64 wykonano, qint64 plan);
// The export wizard's title: the search panel's mode and value while it is open, the year otherwise.
QString tytulEksportu(bool panelOtwarty, int tryb, const QString& wartosc, const QString& rok);

} // namespace vorn::budget
