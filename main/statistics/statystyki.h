#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorn::statistics {

// Hours and minutes of work, minutes below 60 once carried.
struct Czas
{
    int godz = 0;
    int min = 0;
    // Every full 60 minutes become an hour.
    static Czas carried(qint64 hours, qint64 minutes);
    // Decimal hours for the charts: 5 h 7 min is 5 + 7/60.
    double decimal() const { return godz + min / 60.0; }
};

// One panel pair of the desktop: departures and time of work.
struct Wyjazdy
{
    int ilosc = 0;
    Czas czas;
    QString iloscText() const; // "Wyjazdów: n"
    QString czasText() const;  // "h godz; m min"
};

// The unit's departures whose departure date lies in the month (1..12) of the year, or in the whole
// year when month is 0. Actions without a departure date count nowhere.
Wyjazdy wyjazdy(QSqlDatabase db, const QString& nip, const QString& year, int month = 0);

// The unit's years from the archive, in the order they were registered, each once.
QStringList lataJednostki(QSqlDatabase db, const QString& nip);

// Twelve values, January first.
using Miesiace = QList<double>;
QString rzymski(int month); // "I" .. "XII"

// Statistic 1: actions by month of departure in the year.
Miesiace akcjeMiesiecznie(QSqlDatabase db, const QString& nip, const QString& year);
struct Ilosc
{
    QString nazwa;
    int ilosc = 0;
};
// Statistic 1's list: the kinds of the year's actions, each once, the most frequent first.
QList<Ilosc> rodzajeAkcji(QSqlDatabase db, const QString& nip, const QString& year);
// Statistic 2: decimal hours by month.
Miesiace godzinyMiesiecznie(QSqlDatabase db, const QString& nip, const QString& year);
// Statistic 3: competitions by month of their date.
Miesiace zawodyMiesiecznie(QSqlDatabase db, const QString& nip, const QString& year);
// Statistic 4: towns of the year's actions, trimmed, counted by exact text, in the order first met
// going down the alphabet.
QList<Ilosc> miejscowosci(QSqlDatabase db, const QString& nip, const QString& year);
// Statistic 5: per registered year of the actions (actions without a year left out).
struct Rocznie
{
    QString rok;
    int akcje = 0;
    double godziny = 0;
    int zawody = 0;
};
QList<Rocznie> wedlugLat(QSqlDatabase db, const QString& nip);

// The yearly bars: actions per month of the year, January first.
QList<int> akcjeWMiesiacach(QSqlDatabase db, const QString& nip, const QString& year);
// A bar's final height in pixels: 4 + 10 k, the first not below 300 * count / largest (rounded), and
// at least one step for a month with actions.
int wysokoscSlupka(int count, int largest);

struct AkcjaMiesiaca
{
    QString id, data, rodzaj, miejsce, adres, miasto, godz, minut, uczestnikow, sprzetow;
};
QList<AkcjaMiesiaca> akcjeMiesiaca(QSqlDatabase db, const QString& nip, const QString& year, int month);

// Trips of one item ("SP") or member (anything else).
struct Udzial
{
    int id_akcji = 0;
    int rok = 0;
    QString typ; // the action's kind, "!" when the action is missing in that year
};
struct Wyjazdy_roczne
{
    QString rok;
    int ilosc = 0;
};
struct StatystykaWyjazdow
{
    QList<Udzial> udzialy;             // by year, then action id
    QList<Wyjazdy_roczne> lata;        // by year
    QList<Ilosc> typy;                 // first 29 characters of the kind, in order of first appearance
    int suma = 0;
};
StatystykaWyjazdow statystykaWyjazdow(QSqlDatabase db, const QString& nip, const QString& typ, int id);

// The tree's icon index for an action kind (compared in lower case).
int ikonaRodzaju(const QString& kind);

struct SzczegolyAkcji
{
    QString rodzaj, miejsce, dowodca, czas, adres, miasto, uczestnikow, sprzetow;
};
// The action with that id in that year; throws DbError, or std::runtime_error when there is none.
SzczegolyAkcji szczegolyAkcji(QSqlDatabase db, const QString& nip, int id, const QString& year);

// The statements above by name ("wyjazdy_rok", "slupki", "udzialy_SP", ...), for the index checks.
QString statementText(const QString& name);

} // namespace vorn::statistics
