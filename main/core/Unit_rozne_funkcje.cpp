/*
 * Small helpers for text, dates and database errors. Two of them go through the context's
 * connections: the town lookup on the local one, the archive year on the shared one. An age given
 * as text first passes Normalizuj_date, which puts it in the program's layout, then becomes a
 * QDate, a count of whole years and the Polish word for that count. Refused writes are recognised
 * by SQLite's code and shown in one common message.
 */
#include "main/core/Unit_rozne_funkcje.h"

#include "main/core/context.h"
#include "platform/base/clock.h"
#include "platform/sql/error.h"
#include "platform/sql/query.h"
#include "platform/text/dates.h"
#include "platform/ui/messages.h"

#include <QStringList>

namespace vorn::core {

QString Popraw_polskie_znaki(const QString& text)
{
    // Each pair: the Windows-1250 reading of an ISO-8859-2 code, and the letter it meant.
    static const std::pair<char16_t, char16_t> pairs[] = {
        {u'\u00B1', u'ą'}, {u'\u00B6', u'ś'}, {u'\u013D', u'ź'},
        {u'\u02C7', u'Ą'}, {u'\u00A6', u'Ś'}, {u'\u00AC', u'Ź'},
    };
    QString out = text;
    // No letter put in is itself searched for, so the order of the pairs does not matter and a
    // second run changes nothing.
    for (const auto& [found, put] : pairs)
        out.replace(QChar(found), QChar(put));
    return out;
}

QString Miasto_z_kodu(const MainContext& context, const QString& kod)
{
    sql::Query q(context.Polacz(), QStringLiteral("SELECT DISTINCT Kod, Miasto FROM Kody_pocztowe WHERE Kod = :Kod"));
    q.bind(QStringLiteral(":Kod"), kod).exec();
    // Only the first row is read; the query sets no order among towns that share a code.
    return q.next() ? q.text(QStringLiteral("Miasto")) : QString();
}

void Dodaj_rok_archiwum(const MainContext& context, const QString& rok)
{
    sql::execute(context.Polacz_mysql(), QStringLiteral("INSERT INTO Archiwa (Rok,NIP_ID) VALUES (:Rok,:NIP_ID)"),
                 {{QStringLiteral(":Rok"), rok.trimmed()}, {QStringLiteral(":NIP_ID"), context.NIP_ID()}});
}

QString latSlownie(int years)
{
    const int n = years < 0 ? -years : years;
    if (n == 1)
        return QStringLiteral("rok");
    // The last digit decides, except for the teens: 22 gives "lata", but 12 and 112 give "lat". 0,
    // 5 and 21 also fall through to "lat".
    const int last = n % 10;
    const int lastTwo = n % 100;
    if (last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14))
        return QStringLiteral("lata");
    return QStringLiteral("lat");
}

namespace {
// Whole years from the earlier date to the later one: one less before the anniversary.
int wholeYears(const QDate& from, const QDate& to)
{
    int n = to.year() - from.year();
    // From 2000-05-20 to 2024-05-19 the difference of 24 drops to 23; a day later it stays 24.
    // Someone born on 29 February gains the year on 1 March in a common year.
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --n;
    return n;
}
} // namespace

QString Wiek_slownie(const QString& prefix, const QDate& date)
{
    if (!date.isValid())
        return {};
    const QDate today = clock::today();
    // wholeYears expects the earlier date first, so a date ahead is passed the other way round and
    // negated. Less than a year ahead gives 0.
    const int n = date <= today ? wholeYears(date, today) : -wholeYears(today, date);
    return prefix + QString::number(n) + QLatin1Char(' ') + latSlownie(n);
}

QString Wiek_slownie(const QString& prefix, const QString& dateText)
{
    return Wiek_slownie(prefix, text::parseDate(Normalizuj_date(dateText)));
}

QString Normalizuj_date(const QString& input)
{
    // Today's date serves as a pattern: where its separator stands, and which one it is, decide
    // the layout of the result.
    const QString sample = text::dateText(clock::today());
    const auto separatorAt = [](const QString& s, int position) -> QChar {
        // Positions count from 1, so the size check also covers the access at position - 1. A null
        // QChar means no separator there.
        if (s.size() < position)
            return {};
        const QChar c = s.at(position - 1);
        return c == QLatin1Char('-') || c == QLatin1Char('.') ? c : QChar();
    };
    // The first half names the input, the second the program's layout: DE has the day first
    // (separator at position 3), PL the year first (position 5).
    enum class Case { None, DE_DE, PL_PL, PL_DE, DE_PL };
    Case found = Case::None;
    QChar in;
    QChar out;
    const auto test = [&](Case c, int inputAt, int sampleAt) {
        const QChar a = separatorAt(input, inputAt);
        const QChar b = separatorAt(sample, sampleAt);
        if (!a.isNull() && !b.isNull()) {
            found = c;
            in = a;
            out = b;
        }
    };
    // A later match overwrites an earlier one, so the order counts. With the layout yyyy-mm-dd,
    // "12-3-2020" has separators at 3 and 5 and matches PL_PL first, but DE_PL is tested last and
    // wins, giving 2020-03-12.
    test(Case::DE_DE, 3, 3);
    test(Case::PL_PL, 5, 5);
    test(Case::PL_DE, 5, 3);
    test(Case::DE_PL, 3, 5);

    const auto twoDigits = [](const QString& part) {
        return part.size() == 1 ? QLatin1Char('0') + part : part;
    };
    const auto parts = [&]() {
        QStringList p = input.trimmed().split(in);
        for (QString& s : p)
            s = s.trimmed();
        return p;
    };
    switch (found) {
    case Case::None:
        return {};
    case Case::DE_DE:
    case Case::PL_PL: {
        // The order already fits, so only the separators are exchanged: 2020.03.12 becomes
        // 2020-03-12.
        QString result = input;
        return result.replace(in, out);
    }
    case Case::PL_DE: {
        const QStringList p = parts();
        if (p.size() != 3)
            return {};
        return twoDigits(p[2]) + out + twoDigits(p[1]) + out + p[0];
    }
    case Case::DE_PL: {
        const QStringList p = parts();
        // The split uses just the separator that was found, so a mixed "12-03.2020" yields two
        // parts and ends as "".
        if (p.size() != 3)
            return {};
        return p[2] + out + twoDigits(p[1]) + out + twoDigits(p[0]);
    }
    }
    return {};
}

bool jestBrakPrawZapisu(const sql::DbError& error)
{
    // SQLite's primary codes (the extended codes carry them in the low byte): 3 no permission,
    // 8 read-only file or folder, 14 the file or its journal cannot be opened.
    bool ok = false;
    const int code = error.nativeCode().toInt(&ok);
    if (!ok)
        return false;
    // For example, the extended code 1032 is 4 * 256 + 8, so its low byte gives 8, a read-only
    // file.
    const int primary = code & 0xFF;
    return primary == 3 || primary == 8 || primary == 14;
}

void Brak_praw_zapisu(QWidget* parent)
{
    ui::messageBox(parent, QStringLiteral("Błąd"),
                   QStringLiteral("Nie można zapisać do bazy!\r\nW komputerze zalogowany jesteś na koncie o "
                                  "ograniczonym dostępie. Zaloguj się jako Administrator lub przydziel prawo "
                                  "Użytkownikowi do katalogu gdzie jest zainstalowany Ardeno"),
                   QMessageBox::Critical, QMessageBox::Ok);
}

bool zglosBrakPrawZapisu(const sql::DbError& error, QWidget* parent)
{
    // Any other error shows nothing here and stays with the caller.
    if (!jestBrakPrawZapisu(error))
        return false;
    Brak_praw_zapisu(parent);
    return true;
}

} // namespace vorn::core
