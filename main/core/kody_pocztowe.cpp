/*
 * Searches the local table of postal codes and adds to it. A search reads all distinct pairs and
 * filters them in memory through pasujeKod. The lookup and the insert take the code exactly as
 * given, so a typed code has to go through normalizujKod first for both spellings to meet.
 */
#include "main/core/kody_pocztowe.h"

#include "platform/sql/query.h"

namespace vorn::core {

bool pasujeKod(const KodPocztowy& kod, PoleKodu pole, const QString& fraza, bool dokladnie)
{
    // Only this test trims; a phrase " Kra" is compared with its leading blank and does not find
    // "Kraków".
    if (fraza.trimmed().isEmpty())
        return true;
    const QString& value = pole == PoleKodu::Kod ? kod.Kod : kod.Miasto;
    return dokladnie ? value.compare(fraza, Qt::CaseInsensitive) == 0 : value.startsWith(fraza, Qt::CaseInsensitive);
}

QList<KodPocztowy> szukajKodow(QSqlDatabase db, PoleKodu pole, const QString& fraza, bool dokladnie)
{
    // The local file compares only ASCII letters without case, so the phrase is matched here, where
    // "łódź" finds "Łódź" too.
    sql::Query q(db, QStringLiteral("SELECT DISTINCT Kod, Miasto FROM Kody_pocztowe ORDER BY Kod, Miasto"));
    q.exec();
    QList<KodPocztowy> found;
    while (q.next()) {
        KodPocztowy kod{q.text(0), q.text(1)};
        if (pasujeKod(kod, pole, fraza, dokladnie))
            found.append(std::move(kod));
    }
    return found;
}

QString normalizujKod(const QString& kod)
{
    const QString typed = kod.trimmed();
    if (typed.contains(QLatin1Char('-')))
        return typed;
    // Blanks around the cut are dropped: "12 345" gives "12-345". Short input still gets its dash,
    // so "1" becomes "1-" and an empty text "-".
    return typed.left(2).trimmed() + QLatin1Char('-') + typed.mid(2).trimmed();
}

bool kodIstnieje(QSqlDatabase db, const QString& kod)
{
    return sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Kody_pocztowe WHERE Kod = :Kod"),
                       {{QStringLiteral(":Kod"), kod}})
               .toInt() > 0;
}

void dodajKod(QSqlDatabase db, const QString& kod, const QString& miasto)
{
    sql::execute(db, QStringLiteral("INSERT INTO Kody_pocztowe (Kod, Miasto) VALUES (:Kod, :Miasto)"),
                 {{QStringLiteral(":Kod"), kod}, {QStringLiteral(":Miasto"), miasto}});
}

} // namespace vorn::core
