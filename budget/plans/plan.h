#pragma once
// A year's plan: its lines per budget group as the wizard edits them (a key "code - description" and
// the amount as typed), the checks of the year and the amounts, and the two saves, each one unit of
// work. Money in grosze.

#include "platform/text/numbers.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vorn::budget {

struct WierszPlanu
{
    QString klucz;   // subgroup code + " - " + description
    QString wartosc; // the amount as typed
    int id = 0;      // the stored line (edit)
    std::optional<qint64> zapisana; // the line's amount as the edit read it (grosze)
};

// One group of the plan: its entry of the group list ("code - description") and its rows.
struct GrupaPlanu
{
    QString grupa;
    QList<WierszPlanu> wiersze;
};

// A key split at its first " - ": the code and the description as it stands (hyphens inside kept).
struct Klucz
{
    bool ok = false;
    int kod = 0;
    QString opis;
};
Klucz rozdzielKlucz(const QString& key);

// The year field's checks, in the wizard's order.
enum class BladRoku { Brak, Pusty, Dlugosc, Duplikat };
BladRoku sprawdzRok(const QString& rok, bool nowy, const QStringList& lata);
QString bladRokuText(BladRoku blad, const QString& rok);
// The newest year plus one, or the current year without any.
QString proponowanyRok(const QStringList& lata, const QDate& today);

// The server's decimal text of an amount ("-12.05"), exact to the grosz.
QString kwotaSql(qint64 grosze);

// An amount as the plan takes it: blanks removed, the decimal separator only (a point where the
// separator is a comma is refused, as is an empty text), at most twelve whole digits.
std::optional<qint64> kwotaPlanu(const QString& text, QChar separator);
// How a typed amount stands: one the plan takes, a number too large for its column, or no amount.
text::NumberFit ocenaKwotyPlanu(const QString& text, QChar separator);
// What the summary says of amounts too large for their column.
QString kwotaPlanuZaDuza(QChar separator);
// A panel's sum while typing: each value with "." read as the separator; values that are no amount
// count nothing.
qint64 sumaPanelu(const QStringList& values, QChar separator);
// The panel's caption with its sum.
QString podpisPanelu(const QString& base, qint64 suma);
// A stored amount as the edit shows it: no grouping, the separator, no trailing zeros ("600", "12,5").
QString kwotaEdycji(qint64 grosze, QChar separator);

// The subgroups of a group as new rows ("code - description", "0"), in code order.
QList<WierszPlanu> czytajPodgrupyPlanu(QSqlDatabase db, int grupa);
// The stored lines of one group of the account's year, with their ids, in subgroup order.
QList<WierszPlanu> czytajPlanGrupy(QSqlDatabase db, int head, int rok, int grupa);

// A save that failed: the group being written (1..3; 0 for an edit) and the error's text.
class BladZapisuPlanu : public std::runtime_error
{
public:
    BladZapisuPlanu(int grupa, const QString& text)
        : std::runtime_error(text.toStdString()), grupa_(grupa), text_(text)
    {
    }
    int grupa() const { return grupa_; }
    QString text() const { return text_; }

private:
    int grupa_;
    QString text_;
};

// Stores the year's plan in one unit of work, ids by nextId inside it: every row of every group
// becomes a line; a group without rows stores none. A year that already has lines is refused.
// progress(group, row) runs before each insert. On failure nothing stays and BladZapisuPlanu names the
// group.
void zapiszNowyPlan(QSqlDatabase db, int head, int rok, const QString& dataRej, const QList<GrupaPlanu>& grupy,
                    QChar separator, const std::function<void(int, int)>& progress = {});
// Stores, by id and in one unit of work, the amounts of the account's lines that differ from what the
// edit read: a line left as read keeps what another workstation stored meanwhile. A changed line that
// is gone fails the whole save.
void zapiszEdycjePlanu(QSqlDatabase db, int head, const QList<GrupaPlanu>& grupy, QChar separator);

namespace statements {
extern const char* const planGrupy;
} // namespace statements

} // namespace vorn::budget
