/*
 * Builds and runs the SQL behind the actions page and turns stored rows into display text. A
 * filter or a letter becomes an ActionQuery, whose text and named values grow together;
 * readActions binds those values, runs the statement and passes each ActionRow to a callback, and
 * pageRow formats such a row for the list. The remaining functions stand apart: one words the
 * footer, one collects town names and one deletes an action with its dependent rows.
 */
#include "main/actions/akcje_lista.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"

namespace vorn::actions {
namespace {

// readActions reads these columns by position, so a change in their order or number must be made
// there too. The text ends inside the WHERE clause, which lets the builders simply append " AND
// ..." conditions.
const QString columns = QStringLiteral(
    "SELECT id, Rodzaj_akcji, Nr_ewidencyjny_akcji, Data_wyjazdu, Godz_wyjazdu, Data_przyjazdu, Godz_przyjazdu, "
    "Suma_Godzin, Suma_Minut, Lokalizacja, Miasto, Adres_zdarzenia, Uczestnikow, Sprzetow FROM Akcje "
    "WHERE NIP_ID = :nip");
// Goes on last, after every condition. The id settles the order of actions that left on the same
// date.
const QString order = QStringLiteral(" ORDER BY Data_wyjazdu, id");

// A typed text as the beginning of a LIKE pattern: its own % and _ match only themselves.
QString prefixPattern(const QString& text)
{
    QString escaped = text;
    // The backslash must be doubled first; done later, it would also double the ones added for %
    // and _. A typed 5%_ becomes 5\%\_%, where only the final % is a wildcard.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped + QLatin1Char('%');
}

QString dateCell(const QString& date, const QString& time)
{
    return core::Normalizuj_date(date) + QStringLiteral("; ") + time;
}

} // namespace

ActionQuery actionsByFilter(const QString& nip, const PageFilter& f)
{
    ActionQuery q{columns, {{QStringLiteral(":nip"), nip}}};
    bool kind = false;
    if (!f.period) {
        q.statement += QStringLiteral(" AND Rok = :rok");
        q.values.append({QStringLiteral(":rok"), f.year});
        // Here both 0 and -1 leave the kind out; the period branch leaves out only 0.
        kind = f.kindIndex > 0;
    } else {
        const QString from = text::dateText(f.from);
        const QString to = text::dateText(f.to);
        // A one-day period needs a single equality, and :do is then neither in the text nor among
        // the values. Otherwise both end days are included.
        if (from == to) {
            q.statement += QStringLiteral(" AND Data_wyjazdu = :od");
            q.values.append({QStringLiteral(":od"), from});
        } else {
            q.statement += QStringLiteral(" AND Data_wyjazdu >= :od AND Data_wyjazdu <= :do");
            q.values.append({QStringLiteral(":od"), from});
            q.values.append({QStringLiteral(":do"), to});
        }
        kind = f.kindIndex != 0;
    }
    if (kind) {
        // A text with this phrase is matched as a beginning, so stored kinds that continue it are
        // found too; other kinds must match whole.
        if (f.kindText.contains(QStringLiteral("Miejscowe zagrożenie"))) {
            q.statement += QStringLiteral(" AND Rodzaj_akcji LIKE :rodzaj");
            q.values.append({QStringLiteral(":rodzaj"), prefixPattern(f.kindText)});
        } else {
            q.statement += QStringLiteral(" AND Rodzaj_akcji = :rodzaj");
            q.values.append({QStringLiteral(":rodzaj"), f.kindText});
        }
    }
    q.statement += order;
    return q;
}

ActionQuery actionsByLetter(const QString& nip, const QString& year, const QString& letter)
{
    ActionQuery q{columns + QStringLiteral(" AND Rok = :rok"), {{QStringLiteral(":nip"), nip}, {QStringLiteral(":rok"), year}}};
    // "All" adds no condition and leaves the whole year's actions.
    if (letter != QLatin1String("All")) {
        q.statement += QStringLiteral(" AND Rodzaj_akcji LIKE :litera");
        q.values.append({QStringLiteral(":litera"), prefixPattern(letter)});
    }
    q.statement += order;
    return q;
}

void readActions(QSqlDatabase db, const ActionQuery& query, const std::function<void(const ActionRow&, int count)>& row)
{
    sql::Query q(db, query.statement);
    // Each value must have its named parameter in the statement, which is why the builders append
    // both side by side.
    for (const auto& v : query.values)
        q.bind(v.first, v.second);
    q.exec();
    // Taken before the first row, so that the callback knows the total from its first call on.
    const int count = q.raw().size();
    while (q.next()) {
        ActionRow r;
        r.id = q.value(0).toInt();
        r.Rodzaj_akcji = q.text(1);
        r.Nr_ewidencyjny_akcji = q.text(2);
        r.Data_wyjazdu = q.text(3);
        r.Godz_wyjazdu = q.text(4);
        r.Data_przyjazdu = q.text(5);
        r.Godz_przyjazdu = q.text(6);
        r.Suma_Godzin = q.value(7).toInt();
        r.Suma_Minut = q.value(8).toInt();
        r.Lokalizacja = q.text(9);
        r.Miasto = q.text(10);
        r.Adres_zdarzenia = q.text(11);
        r.Uczestnikow = q.value(12).toInt();
        r.Sprzetow = q.value(13).toInt();
        row(r, count);
    }
}

ActionListRow pageRow(const ActionRow& r)
{
    ActionListRow row;
    row.id = QString::number(r.id);
    row.Rodzaj_akcji = r.Rodzaj_akcji;
    row.icon = kindIcon(r.Rodzaj_akcji);
    row.Nr_ewid = r.Nr_ewidencyjny_akcji.trimmed();
    row.wyjazd = dateCell(r.Data_wyjazdu, r.Godz_wyjazdu);
    row.przyjazd = dateCell(r.Data_przyjazdu, r.Godz_przyjazdu);
    // 2 hours and 5 minutes read "2 godz, 5 min"; minutes are shown as stored, with no carry into
    // hours.
    row.czas = QString::number(r.Suma_Godzin) + QStringLiteral(" godz, ") + QString::number(r.Suma_Minut) +
               QStringLiteral(" min");
    row.Lokalizacja = core::Popraw_polskie_znaki(r.Lokalizacja);
    row.Miasto = core::Popraw_polskie_znaki(r.Miasto).toUpper();
    row.Adres = core::Popraw_polskie_znaki(r.Adres_zdarzenia).toUpper();
    row.Uczestnikow = QString::number(r.Uczestnikow);
    row.Sprzetow = QString::number(r.Sprzetow);
    return row;
}

QString footerText(int rows, const TimeSum& sum)
{
    // Carrying makes a new sum and leaves the caller's running one as it was: 3 hours and 125
    // minutes are shown as 5 godz, 5 min.
    const TimeSum s = sum.carried();
    return QStringLiteral("Akcji - Wyjazdów: ") + QString::number(rows) + QStringLiteral(" / Łączny czas: ") +
           QString::number(s.godz) + QStringLiteral(" godz, ") + QString::number(s.min) + QStringLiteral(" min.");
}

bool addTown(QStringList& towns, const QString& town)
{
    // The spelling met first stays: after "Łomża", "ŁOMŻA" is refused and false is returned.
    if (towns.contains(town, Qt::CaseInsensitive))
        return false;
    towns.append(town);
    return true;
}

void deleteAction(QSqlDatabase db, const QString& nip, int id)
{
    sql::unitOfWork(db, [&] {
        // All three statements share these values. Since each also tests the unit's nip, an id
        // belonging to another unit deletes nothing.
        const sql::Bindings parent{{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}};
        sql::execute(db, QStringLiteral("DELETE FROM Akcje_czlonkowie WHERE NIP_ID = :nip AND id_akcji = :id"), parent);
        sql::execute(db, QStringLiteral("DELETE FROM Akcje_sprzety WHERE NIP_ID = :nip AND id_akcji = :id"), parent);
        sql::execute(db, QStringLiteral("DELETE FROM Akcje WHERE NIP_ID = :nip AND id = :id"), parent);
    });
}

} // namespace vorn::actions
