/*
 * Reads the entries of one plan line for a list, deletes an entry or just its document, builds the
 * order register and compares list cells for sorting. Amounts stay whole grosze until kwotaText
 * makes them text. Both deletions follow one order: lock the row with czytajWpis, change it inside
 * sql::unitOfWork, and remove the file only after the commit. They share one hook, which krok
 * calls with the step reached.
 */
#include "budget/plans/wpisy.h"

#include "budget/core/context.h"
#include "budget/core/daty.h"
#include "budget/core/kwoty.h"
#include "budget/core/Unit1.h"
#include "budget/core/znaki.h"
#include "budget/plans/dokumenty.h"
#include "budget/plans/usun.h"
#include "budget/plans/wpis.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"

#include <QDate>
#include <stdexcept>

namespace vorn::budget {

namespace statements {
// czytajWpisyLinii reads these columns by position, so a change in their order must be made there
// too. Multiplying by 100 before the cast brings Brutto over as whole grosze: 12.34 arrives as
// 1234.
const char* const wpisyLinii =
    "SELECT id, Nr_Ewidencji, Rok_budzet, Jednostka, Przeznaczenie, Sprzedawca, Faktura, Data_sprzedazy, "
    "CAST(Brutto * 100 AS SIGNED), Skan FROM Budzet_szcz WHERE Head_ID = :head AND Rok_budzet = :rok "
    "AND Grupa = :grupa AND PGrupa = :pgrupa ORDER BY Nr_Ewidencji";
} // namespace statements

// A year text that is not a number binds as 0, so the query then looks for rows of year 0 instead
// of failing.
QList<WierszWpisu> czytajWpisyLinii(QSqlDatabase db, int head, const QString& rok, int grupa, int pgrupa,
                                    const QString& todayText, QString& Format_Daty)
{
    sql::Query q(db, QString::fromLatin1(statements::wpisyLinii));
    q.bind({{QStringLiteral(":head"), head},
            {QStringLiteral(":rok"), rok.trimmed().toInt()},
            {QStringLiteral(":grupa"), grupa},
            {QStringLiteral(":pgrupa"), pgrupa}})
        .exec();
    QList<WierszWpisu> out;
    while (q.next()) {
        WierszWpisu w;
        w.id = q.text(0);
        w.nr = q.text(1);
        w.rok = q.text(2);
        w.jednostka = Popraw_polskie_znaki(q.text(3));
        w.przeznaczenie = q.text(4);
        w.sprzedawca = Popraw_polskie_znaki(q.text(5));
        w.faktura = q.text(6);
        w.dataKupna = Normalizuj_date(q.text(7), todayText, Format_Daty);
        // The number is kept beside its text so that sums need not parse formatted amounts.
        w.bruttoGrosze = q.value(8).toLongLong();
        w.brutto = kwotaText(w.bruttoGrosze);
        w.skan = q.text(9);
        out.append(w);
    }
    return out;
}

QString statusWczytania(int count, qint64 sum)
{
    return QStringLiteral("Pozycji: [%1];  Brutto: [%2]").arg(count).arg(kwotaText(sum));
}

QString statusPoUsunieciu(int count, qint64 sum)
{
    return QStringLiteral("Pozycji: [%1].  W sumie: [%2]").arg(count).arg(kwotaText(sum));
}

namespace {

// The hook lives in a function-local static, so it is constructed on first use and does not depend
// on the initialization order of other files.
std::function<void(int)>& insideDelete()
{
    static std::function<void(int)> hook;
    return hook;
}

// Step 1 comes after the locked read, 2 after the write but before the commit, 3 after the commit
// and before the file is removed. Without a hook it does nothing.
void krok(int step)
{
    if (insideDelete())
        insideDelete()(step);
}

} // namespace

// An empty function switches the hook off again.
void setInsideEntryDelete(std::function<void(int step)> hook)
{
    insideDelete() = std::move(hook);
}

// An entry that is already gone raises no error here: the path stays empty and no file is touched.
// usunSkan throws in the same case.
void usunWpis(QSqlDatabase db, int head, int id, const QString& sciezkaSkan)
{
    // The document is the one the row holds as it is deleted: the list's copy of its path may name a
    // file that another workstation meanwhile freed and gave to another entry. The row stays locked
    // until the commit, so no one gives its document a new owner in between.
    const QString skan = sql::unitOfWork(db, [&] {
        const std::optional<Wpis> stored = czytajWpis(db, head, id, true);
        const QString plik = stored && dokumentNaDysku(stored->Skan) ? stored->Skan : QString();
        krok(1);
        sql::execute(db, QStringLiteral("DELETE FROM Budzet_szcz WHERE id = :id AND Head_ID = :head"),
                     {{QStringLiteral(":id"), id}, {QStringLiteral(":head"), head}});
        krok(2);
        return plik;
    });
    krok(3);
    // Only now: a file deleted before a commit that failed could not come back.
    if (!skan.isEmpty())
        usunDokument(sciezkaSkan, skan);
}

// Clears the document of an entry only while the row still holds the path the caller showed,
// passed as pokazany. Otherwise the row and the files stay as they are, and the result says
// whether the row has no document or a different one.
UsuniecieSkanu usunSkan(QSqlDatabase db, int head, int id, const QString& pokazany, const QString& sciezkaSkan)
{
    using Stan = UsuniecieSkanu::Stan;
    // Set inside the unit of work but used after it, because the file may go only once the cleared
    // column is committed.
    bool plik = false;
    const UsuniecieSkanu out = sql::unitOfWork(db, [&]() -> UsuniecieSkanu {
        const std::optional<Wpis> stored = czytajWpis(db, head, id, true);
        if (!stored)
            throw sql::DbError(pozycjaUsunieta());
        krok(1);
        if (stored->Skan.isEmpty())
            return {Stan::BezDokumentu, QString()};
        // If the window showed a.pdf and the row now holds b.pdf, the result carries b.pdf, which
        // innyDokument can name to the user.
        if (stored->Skan != pokazany)
            return {Stan::InnyDokument, stored->Skan};
        // When this is false the column is still cleared, but usunDokument is not called.
        plik = dokumentNaDysku(stored->Skan);
        sql::execute(db, QStringLiteral("UPDATE Budzet_szcz SET Skan = '' WHERE id = :id AND Head_ID = :head"),
                     {{QStringLiteral(":id"), id}, {QStringLiteral(":head"), head}});
        krok(2);
        return {Stan::Usunieto, stored->Skan};
    });
    krok(3);
    if (out.stan == Stan::Usunieto && plik)
        usunDokument(sciezkaSkan, out.skan);
    return out;
}

QString innyDokument(const QString& skan)
{
    return QStringLiteral("W międzyczasie na innym stanowisku przypisano tej pozycji inny dokument: ") +
           nazwaDokumentu(skan) + QStringLiteral("\nNie usunięto żadnego pliku.");
}

// When no row matches, the result keeps the defaults of NettoWpisu. An id text that is not a
// number is looked up as 0.
NettoWpisu Get_Netto(QSqlDatabase db, int head, const QString& id)
{
    NettoWpisu out;
    sql::Query q(db, QStringLiteral("SELECT CAST(Netto * 100 AS SIGNED), Data_platnosci FROM Budzet_szcz "
                                    "WHERE id = :id AND Head_ID = :head"));
    q.bind({{QStringLiteral(":id"), id.toInt()}, {QStringLiteral(":head"), head}}).exec();
    if (q.next()) {
        out.netto = q.value(0).toLongLong();
        out.platnosc = q.text(1);
    }
    return out;
}

const QStringList& miesiaceRejestru()
{
    static const QStringList months{
        QStringLiteral("STYCZEŃ"),     QStringLiteral("LUTY"),     QStringLiteral("MARZEC"),
        QStringLiteral("KWIECIEŃ"),    QStringLiteral("MAJ"),      QStringLiteral("CZERWIEC"),
        QStringLiteral("LIPIEC"),      QStringLiteral("SIERPIEŃ"), QStringLiteral("WRZESIEŃ"),
        QStringLiteral("PAŹDZIERNIK"), QStringLiteral("LISTOPAD"), QStringLiteral("GRUDZIEŃ")};
    return months;
}

// Month 0 means the whole year: the rows are then taken as given, with no date parsed or checked.
// Months 1 to 12 keep only the rows whose purchase date falls in that month of rok.
RejestrZamowien zbudujRejestr(const QList<WierszRejestru>& rows, int month, const QString& rok,
                              const QString& panelGrupa, const QString& panelPGrupa,
                              const std::function<NettoWpisu(const QString& id)>& getNetto,
                              const QString& dateFormat)
{
    RejestrZamowien r;
    const QString head = QStringLiteral("Rejestr zamówień o wartości do kwoty 10 000 euro za okres: ");
    // The month list starts at index 0, so month 1 takes STYCZEŃ. An index outside the list gives
    // an empty name, not a crash.
    r.tytul = month == 0 ? head + QStringLiteral("Rok ") + rok
                         : head + miesiaceRejestru().value(month - 1) + QLatin1Char(' ') + rok;
    r.grupa = panelGrupa;
    r.podgrupa = panelPGrupa;
    int lp = 1;
    for (const WierszRejestru& row : rows) {
        if (month != 0) {
            const QDate d = QDate::fromString(row.dataKupna.trimmed(), dateFormat);
            // One unreadable date ends the whole register with an exception, so a row is not
            // silently left out.
            if (!d.isValid())
                throw std::runtime_error(
                    QStringLiteral("'%1' nie jest poprawną datą").arg(row.dataKupna).toStdString());
            if (d.month() != month || QString::number(d.year()) != rok.trimmed())
                continue;
        }
        // Called after the filter, so net amounts are fetched only for rows that enter the
        // register.
        const NettoWpisu n = getNetto(row.id);
        RejestrZamowien::Wiersz w;
        // Counts the rows kept, not the rows read: if the second of three is skipped, the others
        // get 1 and 2.
        w.lp = lp++;
        w.przeznaczenie = row.przeznaczenie;
        w.sprzedawca = row.sprzedawca;
        w.netto = kwotaText(n.netto);
        w.brutto = row.brutto;
        // A monthly register prints the payment date, although its rows were chosen by purchase
        // date.
        w.data = month == 0 ? row.dataKupna : n.platnosc;
        r.wiersze.append(w);
    }
    return r;
}

// Returns -1, 0 or 1 for numbers, dates and amounts. When a cell does not parse as its column
// expects, the comparison falls back to text without regard to case, except for a single missing
// date. In column 0, "9" sorts before "10", which plain text would reverse.
int porownajWpisy(int column, const QString& a, const QString& b, const QString& dateFormat)
{
    const auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case 0:
    case 1:
    case 2: {
        bool okA = false, okB = false;
        const qint64 x = a.trimmed().toLongLong(&okA), y = b.trimmed().toLongLong(&okB);
        if (okA && okB)
            return cmp(x, y);
        break;
    }
    case 5: {
        const QDate x = QDate::fromString(a.trimmed(), dateFormat),
                    y = QDate::fromString(b.trimmed(), dateFormat);
        if (x.isValid() && y.isValid())
            return cmp(x, y);
        if (x.isValid() != y.isValid())
            return x.isValid() ? 1 : -1; // a missing date first
        break;
    }
    case 6: {
        // Parsed as amounts, "1 200" sorts after "900"; as text it would come first.
        const std::optional<qint64> x = czytajKwote(a), y = czytajKwote(b);
        if (x && y)
            return cmp(*x, *y);
        break;
    }
    default:
        break;
    }
    return a.compare(b, Qt::CaseInsensitive);
}

// Reloads the statistics only if the main form exists and works on this very context object; the
// addresses are compared, not the contents.
void odswiezStatystyke(BudgetContext& context)
{
    if (Form1 && &Form1->context() == &context)
        Form1->Laduj_Statystyke(context.rok());
}

} // namespace vorn::budget
