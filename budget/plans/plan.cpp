/*
 * Carries a year's plan between the rows the wizard edits and the lines of Budzet_Firmy. The
 * readers build a key and an amount text for each row; the saves parse the amount with kwotaPlanu,
 * and a new plan's keys are split again by rozdzielKlucz, so a save needs the separator its texts
 * were written with. In between, amounts are whole grosze, and they reach the database as decimal
 * text from kwotaSql. Each save is one unit of work and reports a DbError as BladZapisuPlanu.
 */
#include "budget/plans/plan.h"

#include "budget/core/dane.h"
#include "budget/core/kwoty.h"
#include "budget/core/znaki.h"
#include "budget/plans/wpis.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"

#include <QLocale>
#include <QRegularExpression>

namespace vorn::budget {

namespace statements {
// czytajPlanGrupy reads these columns by position. The cast hands the amount over as whole grosze,
// so 12.05 arrives as 1205 and no binary fraction is involved.
const char* const planGrupy = "SELECT id, PGrupa, Opis_PGrupa, CAST(Kwota * 100 AS SIGNED) FROM Budzet_Firmy "
                              "WHERE Head_ID = :h AND Rok_budzet = :r AND Grupa = :g ORDER BY PGrupa";
} // namespace statements

namespace {
const QString separatorKlucza = QStringLiteral(" - ");
} // namespace

QString kwotaSql(qint64 grosze)
{
    // The sign is written apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05". The
    // remainder is padded to two digits, so 1205 gives "12.05" and not "12.5".
    const qint64 a = qAbs(grosze);
    return QStringLiteral("%1%2.%3")
        .arg(grosze < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

Klucz rozdzielKlucz(const QString& key)
{
    Klucz k;
    // The code is a number, so the first separator is the one that ends it: "12 - Paliwo - olej"
    // gives 12 and "Paliwo - olej". A key without a separator is read as a code with an empty
    // description; ok stays false when the code is no integer.
    const qsizetype at = key.indexOf(separatorKlucza);
    const QString code = (at < 0 ? key : key.left(at)).trimmed();
    k.kod = code.toInt(&k.ok);
    k.opis = at < 0 ? QString() : key.mid(at + separatorKlucza.size()).trimmed();
    return k;
}

BladRoku sprawdzRok(const QString& rok, bool nowy, const QStringList& lata)
{
    // Tested before the length, so four blanks are reported as an empty field and not as a wrong
    // year.
    if (rok.trimmed().isEmpty())
        return BladRoku::Pusty;
    if (rok.size() != 4)
        return BladRoku::Dlugosc;
    if (nowy && lata.contains(rok))
        return BladRoku::Duplikat;
    return BladRoku::Brak;
}

QString bladRokuText(BladRoku blad, const QString& rok)
{
    switch (blad) {
    case BladRoku::Pusty:
        return QStringLiteral("Wpisz w polu rok dla nowego budżetu");
    case BladRoku::Dlugosc:
        return QStringLiteral("Wpisz w polu poprawny rok (czterocyfrowy)");
    case BladRoku::Duplikat:
        return QStringLiteral("W bazie jest już zarejestrowany budżet na rok: ") + rok;
    case BladRoku::Brak:
        break;
    }
    return {};
}

QString proponowanyRok(const QStringList& lata, const QDate& today)
{
    int newest = 0;
    // A text that is no number reads as 0 and cannot win: "2022" and "2024" propose 2025.
    for (const QString& y : lata)
        newest = std::max(newest, y.trimmed().toInt());
    return QString::number(newest > 0 ? newest + 1 : today.year());
}

std::optional<qint64> kwotaPlanu(const QString& text, QChar separator)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t = t.trimmed();
    // The separator is escaped because a point would otherwise match any character. Groups: 1 the
    // sign, 2 the whole digits, 3 the decimals, which stay empty when there is no separator.
    const QRegularExpression pattern(QStringLiteral("^([-+]?)(\\d{1,12})(?:%1(\\d+))?$")
                                         .arg(QRegularExpression::escape(QString(separator))));
    const QRegularExpressionMatch m = pattern.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    QString fraction = m.captured(3);
    // Padding to three digits lets the code below take two as grosze and look at the third without
    // testing the length: "12,5" becomes "500", so 1250.
    while (fraction.size() < 3)
        fraction += QLatin1Char('0');
    qint64 grosze = m.captured(2).toLongLong() * 100 + fraction.left(2).toLongLong();
    // The third decimal alone decides the rounding. The sign is applied last, so halves move away
    // from zero: "1,005" gives 101 and "-1,005" gives -101.
    if (fraction.at(2) >= QLatin1Char('5'))
        ++grosze;
    // Twelve nines and a third decimal from 5 up round past what the column holds.
    if (!kwotaMiesciSie(grosze))
        return std::nullopt;
    return m.captured(1) == QLatin1String("-") ? -grosze : grosze;
}

text::NumberFit ocenaKwotyPlanu(const QString& text, QChar separator)
{
    return text::numberFit(kwotaPlanu(text, separator).has_value(), text.trimmed(),
                           double(text::largestColumnCents) / 100.0, separator);
}

QString kwotaPlanuZaDuza(QChar separator)
{
    return text::moneyTooLargeText(QStringLiteral("Kwota"), separator);
}

qint64 sumaPanelu(const QStringList& values, QChar separator)
{
    qint64 sum = 0;
    for (QString v : values) {
        // This sum is more lenient than the save: with a comma as separator "12.5" counts as 1250,
        // while "1.234,50" turns into two commas and counts 0.
        v.replace(QLatin1Char('.'), separator);
        sum += kwotaPlanu(v, separator).value_or(0);
    }
    return sum;
}

QString podpisPanelu(const QString& base, qint64 suma)
{
    return base + QStringLiteral("   - [Suma: ") + kwotaText(suma) + QStringLiteral("]");
}

QString kwotaEdycji(qint64 grosze, QChar separator)
{
    const qint64 a = qAbs(grosze);
    QString out = (grosze < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100);
    QString fraction = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    // 60000 loses both zeros and the separator with them, giving "600"; 1250 gives "12,5"; 1205
    // keeps "05", since only zeros at the end go.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        out += separator + fraction;
    return out;
}

QList<WierszPlanu> czytajPodgrupyPlanu(QSqlDatabase db, int grupa)
{
    sql::Query q(db, QStringLiteral("SELECT Kod, Opis FROM Budzet_PGrupy WHERE id_grupy = :g ORDER BY Kod"));
    q.bind(QStringLiteral(":g"), grupa).exec();
    QList<WierszPlanu> rows;
    // New rows have id 0 and no zapisana, as no stored line stands behind them yet.
    while (q.next())
        rows.append({QString::number(q.value(0).toInt()) + separatorKlucza + Zmien_znaki(q.text(1)),
                     QStringLiteral("0"), 0});
    return rows;
}

QList<WierszPlanu> czytajPlanGrupy(QSqlDatabase db, int head, int rok, int grupa)
{
    sql::Query q(db, QString::fromLatin1(statements::planGrupy));
    q.bind({{QStringLiteral(":h"), head}, {QStringLiteral(":r"), rok}, {QStringLiteral(":g"), grupa}}).exec();
    QList<WierszPlanu> rows;
    const QChar sep = QLocale().decimalPoint().at(0);
    // The amount is kept twice: as the text to edit and as the grosze read, which
    // zapiszEdycjePlanu compares to find the rows that were changed.
    while (q.next())
        rows.append({QString::number(q.value(1).toInt()) + separatorKlucza + Zmien_znaki(q.text(2)),
                     kwotaEdycji(q.value(3).toLongLong(), sep), q.value(0).toInt(), q.value(3).toLongLong()});
    return rows;
}

void zapiszNowyPlan(QSqlDatabase db, int head, int rok, const QString& dataRej, const QList<GrupaPlanu>& grupy,
                    QChar separator, const std::function<void(int, int)>& progress)
{
    // Declared outside the lambda so that the handler can still name the group that failed.
    int current = 1;
    try {
        sql::unitOfWork(db, [&] {
            // The unit of work may run the lambda again, and a second run has to count from the
            // first group.
            current = 1;
            // Another workstation may have saved the year since the wizard checked it.
            const QVariant stored = sql::scalar(
                db, QStringLiteral("SELECT COUNT(*) FROM Budzet_Firmy WHERE Head_ID = :h AND Rok_budzet = :r"),
                {{QStringLiteral(":h"), head}, {QStringLiteral(":r"), rok}});
            if (stored.toInt() > 0)
                throw sql::DbError(bladRokuText(BladRoku::Duplikat, QString::number(rok)));
            for (int k = 0; k < grupy.size(); ++k) {
                current = k + 1;
                const Klucz g = rozdzielKlucz(grupy.at(k).grupa);
                if (!g.ok)
                    throw sql::DbError(QStringLiteral("Nieprawidłowa grupa budżetowa: ") + grupy.at(k).grupa);
                const QList<WierszPlanu>& rows = grupy.at(k).wiersze;
                for (int r = 0; r < rows.size(); ++r) {
                    // Called before the row is parsed, so a refused row has already been reported.
                    // Both numbers start at 1, and they start over if the unit runs again.
                    if (progress)
                        progress(current, r + 1);
                    const Klucz p = rozdzielKlucz(rows.at(r).klucz);
                    const std::optional<qint64> kwota = kwotaPlanu(rows.at(r).wartosc, separator);
                    if (!p.ok || !kwota)
                        throw sql::DbError(QStringLiteral("Nieprawidłowa kwota pozycji: ") + rows.at(r).klucz);
                    const int id = sql::nextId(db, QStringLiteral("Budzet_Firmy"));
                    sql::execute(db,
                                 QStringLiteral("INSERT INTO Budzet_Firmy (id,Head_ID,Rok_budzet,Data_rej,Grupa,"
                                                "Opis_Grupa,PGrupa,Opis_PGrupa,Kwota) VALUES (:id,:Head_ID,"
                                                ":Rok_budzet,:Data_rej,:Grupa,:Opis_Grupa,:PGrupa,:Opis_PGrupa,"
                                                ":Kwota)"),
                                 {{QStringLiteral(":id"), id},
                                  {QStringLiteral(":Head_ID"), head},
                                  {QStringLiteral(":Rok_budzet"), rok},
                                  {QStringLiteral(":Data_rej"), dataRej},
                                  {QStringLiteral(":Grupa"), g.kod},
                                  {QStringLiteral(":Opis_Grupa"), g.opis},
                                  {QStringLiteral(":PGrupa"), p.kod},
                                  {QStringLiteral(":Opis_PGrupa"), p.opis},
                                  {QStringLiteral(":Kwota"), kwotaSql(*kwota)}});
                }
            }
        });
    } catch (const sql::DbError& e) {
        // Only a DbError is turned into the plan's own error; the refusals thrown above are
        // DbErrors too and take the same way out.
        throw BladZapisuPlanu(current, e.text());
    }
}

void zapiszEdycjePlanu(QSqlDatabase db, int head, const QList<GrupaPlanu>& grupy, QChar separator)
{
    try {
        sql::unitOfWork(db, [&] {
            for (const GrupaPlanu& g : grupy)
                for (const WierszPlanu& w : g.wiersze) {
                    // Parsed before the comparison, so an unreadable amount fails the save even in
                    // a row nobody meant to change.
                    const std::optional<qint64> kwota = kwotaPlanu(w.wartosc, separator);
                    if (!kwota)
                        throw sql::DbError(QStringLiteral("Nieprawidłowa kwota pozycji: ") + w.klucz);
                    // Compared as grosze, not as text: a line read as "12,5" and retyped as
                    // "12,50" is 1250 both times and is skipped. A row without zapisana never
                    // compares equal and is written.
                    if (kwota == w.zapisana)
                        continue;
                    const int changed = sql::execute(
                        db, QStringLiteral("UPDATE Budzet_Firmy SET Kwota = :k WHERE id = :id AND Head_ID = :h"),
                        {{QStringLiteral(":k"), kwotaSql(*kwota)}, {QStringLiteral(":id"), w.id}, {QStringLiteral(":h"), head}});
                    // Throwing from here undoes the updates already made for earlier rows, as they
                    // share the unit of work.
                    wymagajWiersza(db, changed, QStringLiteral("Budzet_Firmy"), w.id, head,
                                   QStringLiteral("Pozycja planu ") + w.klucz +
                                       QStringLiteral(" została w międzyczasie usunięta z budżetu"));
                }
        });
    } catch (const sql::DbError& e) {
        // An edit passes 0 because its errors are not tied to a group number.
        throw BladZapisuPlanu(0, e.text());
    }
}

} // namespace vorn::budget
