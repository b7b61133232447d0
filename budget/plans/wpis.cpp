/*
 * Reads, calculates and saves single budget entries and renders their printable card. zapiszWpis
 * is the centre: in one transaction it locks the stored row, lays the clerk's changes over it,
 * recalculates the amounts, locks the plan line, checks number and balance, copies the document
 * and only then writes. Refusals the user can settle come back as a state in WynikZapisu, while
 * database failures are thrown. Amounts are grosze throughout and become decimal text in dec just
 * before they are bound.
 */
#include "budget/plans/wpis.h"

#include "budget/core/kwoty.h"
#include "budget/plans/dokumenty.h"
#include "platform/base/clock.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/html.h"
#include "platform/text/numbers.h"

#include <QFile>
#include <QRegularExpression>

namespace vorn::budget {

namespace statements {
// Should several lines share the group and subgroup, the lowest id is taken, so reads and saves
// agree on one line.
const char* const liniaPlanu =
    "SELECT id, CAST(Kwota * 100 AS SIGNED) FROM Budzet_Firmy WHERE Head_ID = :head AND Rok_budzet = :rok "
    "AND Grupa = :grupa AND PGrupa = :pgrupa ORDER BY id LIMIT 1";
// The entry :bez is left out of the sum so that an edit is not weighed against its own old amount.
// COALESCE turns the NULL of an empty sum into 0.
const char* const wykonanoLinii =
    "SELECT CAST(COALESCE(SUM(Brutto), 0) * 100 AS SIGNED) FROM Budzet_szcz WHERE Head_ID = :head "
    "AND Rok_budzet = :rok AND Grupa = :grupa AND PGrupa = :pgrupa AND id <> :bez";
// Numbers run per account and year; the first entry of a year gets 1.
const char* const nastepnyNumer =
    "SELECT COALESCE(MAX(Nr_Ewidencji), 0) + 1 FROM Budzet_szcz WHERE Head_ID = :head AND Rok_budzet = :rok";
const char* const numerZajety =
    "SELECT COUNT(*) FROM Budzet_szcz WHERE Head_ID = :head AND Rok_budzet = :rok "
    "AND Nr_Ewidencji = :nr";
const char* const czlonkowie =
    "SELECT Nazwisko, Imie, Imie2 FROM Czlonkowie WHERE NIP_ID = :nip ORDER BY Nazwisko, Imie";
const char* const wyposazenie = "SELECT Nazwa FROM Czlonek_Wyposazenie WHERE NIP_ID = :nip ORDER BY Nazwa";
const char* const skanZajety = "SELECT COUNT(*) FROM Budzet_szcz WHERE Skan = :skan";
} // namespace statements

namespace {

QString s(const char* statement)
{
    return QString::fromLatin1(statement);
}

// Grosze as the DECIMAL column takes them.
QString dec(qint64 grosze)
{
    // The sign is kept apart, since -5 / 100 is 0 and would print without it: -5 gives "-0.05".
    const qint64 a = grosze < 0 ? -grosze : grosze;
    return QString::asprintf("%s%lld.%02lld", grosze < 0 ? "-" : "", a / 100, a % 100);
}

// Wide enough for any quantity times any rate times any amount the columns hold.
__extension__ typedef __int128 Wide;

// Rounds halves away from zero. C++ division cuts towards zero, so a negative value is rounded as
// its positive twin: 149 gives 1, 150 gives 2 and -150 gives -2.
Wide roundDiv100(Wide v)
{
    return v >= 0 ? (v + 50) / 100 : -((-v + 50) / 100);
}

bool fits(Wide v)
{
    return v >= -najwiekszaKwota && v <= najwiekszaKwota;
}

// Held in a function-local static, so it exists from its first use on and is shared by all saves
// of the process. It is empty until setBeforeEntryWrite fills it.
std::function<void()>& beforeWrite()
{
    static std::function<void()> hook;
    return hook;
}

// Looked for in the error text of a duplicate key, to tell a taken entry number from a clash on
// another key of the table.
const QString numerKey = QStringLiteral("ix_budzet_szcz_head_rok_nr");

// Whether a row of any account names the path: accounts may share one document folder.
bool skanZajety(QSqlDatabase db, const QString& path)
{
    return sql::scalar(std::move(db), s(statements::skanZajety), {{QStringLiteral(":skan"), path}}).toInt() > 0;
}

} // namespace

// Reads a rate in whole percent from free text. A plain integer is taken as it is, "zw" is 0, and
// otherwise the digits at the start count: "8%" gives 8, while a text with no leading digit gives
// 0.
qint64 stawkaVat(const QString& vat)
{
    const QString t = QString(vat).remove(QLatin1Char(' ')).trimmed();
    bool whole = false;
    const qint64 n = t.toLongLong(&whole);
    if (whole)
        return n;
    if (t.compare(QLatin1String("zw"), Qt::CaseInsensitive) == 0)
        return 0;
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    const QRegularExpressionMatch m = digits.match(t);
    // Eighteen digits fit 64 bits. Uncut, a longer run could overflow, and toLongLong would return
    // 0, turning an absurd rate into no tax at all.
    return m.hasMatch() ? m.captured(0).left(18).toLongLong() : 0;
}

bool kwotaMiesciSie(qint64 grosze)
{
    return fits(grosze);
}

QString kwotaZaDuza()
{
    // The limit in the message is formatted from the constant that fits() tests, so the two cannot
    // drift apart.
    return QStringLiteral("Za duża kwota: netto, wartość VAT, brutto i dotacja pozycji mogą wynosić najwyżej ") +
           text::unbrokenNumber(kwotaText(najwiekszaKwota, QStringLiteral("### ### ### ##0.00"))) +
           QStringLiteral(" zł.\nPopraw kwotę netto, stawkę VAT, ilość lub dotację.");
}

std::optional<KwotyWpisu> obliczKwoty(qint64 netto, qint64 stawka, int ilosc)
{
    if (!fits(netto))
        return std::nullopt;
    // Widened before multiplying, because an int quantity times a 64-bit amount can pass 64 bits.
    // The check below then divides instead of multiplying, so that the test cannot overflow
    // itself, and skips a base of 0 as a divisor.
    const Wide base = Wide(ilosc) * netto;
    const auto size = [](Wide v) { return v < 0 ? -v : v; };
    // A product beyond 2^100 grosze is far past the columns, and stays inside what 128 bits count.
    if (base != 0 && size(Wide(stawka)) > (Wide(1) << 100) / size(base))
        return std::nullopt;
    // VAT is rounded once, on the whole quantity: 3 pieces at 19.99 and 23 % have a base of 5997,
    // VAT of 1379 and a gross of 7376. Rounding per piece would give 460 three times, 1380, one
    // grosz more.
    const Wide wartVat = roundDiv100(base * stawka);
    const Wide brutto = base + wartVat;
    // A result outside the columns gives no amounts at all, which zapiszWpis reports as
    // KwotaZaDuza.
    if (!fits(wartVat) || !fits(brutto))
        return std::nullopt;
    return KwotyWpisu{qint64(wartVat), qint64(brutto)};
}

std::optional<qint64> czytajKwote(const QString& text)
{
    // Both the plain and the no-break space are dropped, since either may stand between groups of
    // thousands.
    const QString t = QString(text).remove(QLatin1Char(' ')).remove(QChar(0xA0)).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return text::readCents(t);
}

std::optional<KwotyWpisu> obliczKwoty(const QString& netto, const QString& vat, int ilosc)
{
    // An unreadable net amount gives no result, whereas an unreadable rate counts as 0 through
    // stawkaVat.
    const std::optional<qint64> n = czytajKwote(netto);
    if (!n)
        return std::nullopt;
    return obliczKwoty(*n, stawkaVat(vat), ilosc);
}

QString pozycjaUsunieta()
{
    return QStringLiteral("Pozycja została w międzyczasie usunięta z budżetu");
}

// The account is part of the condition, so the id of another account's entry reads as no entry.
// With lock the row stays locked until the surrounding transaction ends, so the caller has to be
// inside one.
std::optional<Wpis> czytajWpis(QSqlDatabase db, int head, int id, bool lock)
{
    sql::Query q(
        db, QStringLiteral(
                "SELECT id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, Data_rej, "
                "Data_sprzedazy, Data_platnosci, Jednostka, Czlonek, Przeznaczenie, Sprzedawca, Faktura, "
                "CAST(Netto * 100 AS SIGNED), Vat, Ilosc, JM, CAST(Dotacja * 100 AS SIGNED), "
                "CAST(Wart_VAT * 100 AS SIGNED), CAST(Brutto * 100 AS SIGNED), Skan, Data_wystawienia "
                "FROM Budzet_szcz WHERE id = :id AND Head_ID = :head") +
                (lock ? QStringLiteral(" FOR UPDATE") : QString()));
    q.bind({{QStringLiteral(":id"), id}, {QStringLiteral(":head"), head}}).exec();
    if (!q.next())
        return std::nullopt;
    // Fields are filled by position in the SELECT above; a column added in the middle shifts all
    // the indexes after it.
    Wpis w;
    w.id = q.value(0).toInt();
    w.id_b = q.value(1).toInt();
    w.Nr_Ewidencji = q.value(2).toInt();
    w.Head_ID = q.value(3).toInt();
    w.Grupa = q.value(4).toInt();
    w.PGrupa = q.value(5).toInt();
    w.Rok_budzet = q.value(6).toInt();
    w.Data_rej = q.text(7);
    w.Data_sprzedazy = q.text(8);
    w.Data_platnosci = q.text(9);
    w.Jednostka = q.text(10);
    w.Czlonek = q.text(11);
    w.Przeznaczenie = q.text(12);
    w.Sprzedawca = q.text(13);
    w.Faktura = q.text(14);
    // The query has already multiplied and cast the amount, so 12.05 is read as the integer 1205.
    w.Netto = q.value(15).toLongLong();
    w.Vat = q.text(16);
    w.Ilosc = q.value(17).toInt();
    w.JM = q.text(18);
    w.Dotacja = q.value(19).toLongLong();
    w.Wart_VAT = q.value(20).toLongLong();
    w.Brutto = q.value(21).toLongLong();
    w.Skan = q.text(22);
    w.Data_wystawienia = q.value(23).isNull() ? QString() : q.text(23);
    return w;
}

sql::Changes zmianyWpisu(const Wpis& o, const Wpis& n)
{
    // Compares the entry as the window read it with the entry as it is now, so only what this
    // clerk altered gets written and other columns keep what was stored meanwhile. Amounts go in
    // as dec text, the form the columns take. VAT value, gross, plan line id and document are
    // absent because zapiszWpis adds them itself.
    sql::Changes c;
    c.field(QStringLiteral("Grupa"), o.Grupa, n.Grupa)
        .field(QStringLiteral("PGrupa"), o.PGrupa, n.PGrupa)
        .field(QStringLiteral("Data_sprzedazy"), o.Data_sprzedazy, n.Data_sprzedazy)
        .field(QStringLiteral("Data_platnosci"), o.Data_platnosci, n.Data_platnosci)
        .field(QStringLiteral("Jednostka"), o.Jednostka, n.Jednostka)
        .field(QStringLiteral("Czlonek"), o.Czlonek, n.Czlonek)
        .field(QStringLiteral("Przeznaczenie"), o.Przeznaczenie, n.Przeznaczenie)
        .field(QStringLiteral("Data_wystawienia"), o.Data_wystawienia, n.Data_wystawienia)
        .field(QStringLiteral("Sprzedawca"), o.Sprzedawca, n.Sprzedawca)
        .field(QStringLiteral("Faktura"), o.Faktura, n.Faktura)
        .field(QStringLiteral("Netto"), dec(o.Netto), dec(n.Netto))
        .field(QStringLiteral("Vat"), o.Vat, n.Vat)
        .field(QStringLiteral("Ilosc"), o.Ilosc, n.Ilosc)
        .field(QStringLiteral("JM"), o.JM, n.JM)
        .field(QStringLiteral("Dotacja"), dec(o.Dotacja), dec(n.Dotacja));
    return c;
}

std::optional<LiniaPlanu> czytajLiniePlanu(QSqlDatabase db, int head, int rok, int grupa, int pgrupa,
                                           int bezWpisu, bool lock)
{
    QString statement = s(statements::liniaPlanu);
    // Only the plan line is locked; the sum of its entries is read by a separate statement without
    // a lock.
    if (lock)
        statement += QStringLiteral(" FOR UPDATE");
    sql::Query q(db, statement);
    q.bind({{QStringLiteral(":head"), head},
            {QStringLiteral(":rok"), rok},
            {QStringLiteral(":grupa"), grupa},
            {QStringLiteral(":pgrupa"), pgrupa}})
        .exec();
    if (!q.next())
        return std::nullopt;
    LiniaPlanu out;
    out.id = q.value(0).toInt();
    out.kwota = q.value(1).toLongLong();
    // bezWpisu is the entry being edited, or 0 for a new one, which has nothing to leave out.
    out.wykonano = sql::scalar(db, s(statements::wykonanoLinii),
                               {{QStringLiteral(":head"), head},
                                {QStringLiteral(":rok"), rok},
                                {QStringLiteral(":grupa"), grupa},
                                {QStringLiteral(":pgrupa"), pgrupa},
                                {QStringLiteral(":bez"), bezWpisu}})
                       .toLongLong();
    return out;
}

int nastepnyNumer(QSqlDatabase db, int head, int rok)
{
    // Nothing is reserved by this read: two workstations may get the same number, and the key on
    // the entries decides at the insert. zapiszWpis then asks again.
    return sql::scalar(db, s(statements::nastepnyNumer),
                       {{QStringLiteral(":head"), head}, {QStringLiteral(":rok"), rok}})
        .toInt();
}

bool numerZajety(QSqlDatabase db, int head, int rok, int nr)
{
    // An early answer for a typed number. Another insert can still come first, so zapiszWpis
    // handles the duplicate key as well.
    return sql::scalar(
               db, s(statements::numerZajety),
               {{QStringLiteral(":head"), head}, {QStringLiteral(":rok"), rok}, {QStringLiteral(":nr"), nr}})
               .toInt() > 0;
}

QStringList czytajCzlonkow(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, s(statements::czlonkowie));
    q.bind(QStringLiteral(":nip"), nip).exec();
    QStringList out;
    while (q.next()) {
        QString name = q.text(0) + QLatin1Char(' ') + q.text(1);
        // No second name: NULL, or the empty text the member card writes.
        if (!q.value(2).isNull() && !q.text(2).trimmed().isEmpty())
            name += QLatin1Char(' ') + q.text(2);
        out << name;
    }
    return out;
}

QStringList czytajWyposazenie(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, s(statements::wyposazenie));
    q.bind(QStringLiteral(":nip"), nip).exec();
    QStringList out;
    while (q.next())
        out << q.text(0);
    return out;
}

void setBeforeEntryWrite(std::function<void()> hook)
{
    // An empty function switches the hook off, because zapiszWpis tests it before calling.
    beforeWrite() = std::move(hook);
}

WynikZapisu zapiszWpis(QSqlDatabase db, const ZapisWpisu& z)
{
    const Wpis& in = z.wpis;
    // The loop repeats only when an automatically given number was taken; each other way through
    // it ends in a return or a throw.
    for (int attempt = 1;; ++attempt) {
        // The copy this attempt put into the store: created where no file stood, so no other row's.
        QString created;
        // A rollback does not undo a file copy, so the file has to be removed by hand whenever the
        // attempt fails. Clearing the name keeps a later call from removing anything twice.
        const auto dropCopy = [&created] {
            if (!created.isEmpty())
                QFile::remove(created);
            created.clear();
        };
        try {
            return sql::unitOfWork(db, [&]() -> WynikZapisu {
                dropCopy(); // an attempt that ran again may name its copy differently
                WynikZapisu out;
                // Each run works on a fresh copy of the input, so nothing computed by an attempt
                // that was rolled back leaks into the next.
                Wpis w = in;
                sql::Changes zmiany;
                std::optional<Wpis> stored;
                if (!z.nowy) {
                    // The lock keeps the row from changing between this read and the update, which
                    // the merge below relies on.
                    stored = czytajWpis(db, w.Head_ID, w.id, true);
                    if (!stored)
                        throw sql::DbError(pozycjaUsunieta());
                    out.Skan = stored->Skan;
                    // The difference is taken against what the window read, not against the stored
                    // row; otherwise another clerk's change would look like one made here and be
                    // reverted.
                    zmiany = zmianyWpisu(z.odczytany, w);
                    // What the row holds now, this clerk's changes applied: the plan line and the
                    // amounts follow from it, not from the window's copy.
                    const Wpis& r = *stored;
                    // Year and number of an existing entry always come from the row; an edit
                    // cannot change them.
                    w.Rok_budzet = r.Rok_budzet;
                    w.Nr_Ewidencji = r.Nr_Ewidencji;
                    // The changed value wins, else the row's. If this clerk altered only the
                    // quantity while another moved the entry to group 3, the plan line of group 3
                    // is the one checked.
                    w.Grupa = zmiany.value(QStringLiteral("Grupa"), r.Grupa).toInt();
                    w.PGrupa = zmiany.value(QStringLiteral("PGrupa"), r.PGrupa).toInt();
                    // The change list holds amounts as decimal text, so w keeps its own grosze
                    // when the net amount changed and takes the row's otherwise.
                    if (!zmiany.changed(QStringLiteral("Netto")))
                        w.Netto = r.Netto;
                    w.Vat = zmiany.value(QStringLiteral("Vat"), r.Vat).toString();
                    w.Ilosc = zmiany.value(QStringLiteral("Ilosc"), r.Ilosc).toInt();
                    if (!zmiany.changed(QStringLiteral("Dotacja")))
                        w.Dotacja = r.Dotacja;
                    w.id_b = r.id_b;
                    w.Wart_VAT = r.Wart_VAT;
                    w.Brutto = r.Brutto;
                    w.Skan = r.Skan;
                    // Returns before the limit and balance checks, so opening an entry and
                    // confirming it unchanged is not refused because its plan line is exceeded.
                    if (!zmiany.any() && !(z.zapiszSkan && z.dokument)) {
                        // Nothing of this clerk's to write: the row stays as it stands.
                        out.id = r.id;
                        out.id_b = r.id_b;
                        out.Nr_Ewidencji = r.Nr_Ewidencji;
                        out.brutto = r.Brutto;
                        out.wpis = r;
                        return out;
                    }
                }
                // VAT and gross are recalculated only when one of their three inputs changed.
                // Otherwise the stored values stay, even if the formula would round them
                // differently.
                const bool kwoty = z.nowy || zmiany.changed(QStringLiteral("Netto")) ||
                                   zmiany.changed(QStringLiteral("Vat")) || zmiany.changed(QStringLiteral("Ilosc"));
                if (kwoty) {
                    const std::optional<KwotyWpisu> k = obliczKwoty(w.Netto, stawkaVat(w.Vat), w.Ilosc);
                    // The grant takes no part in the calculation, so its range is tested
                    // separately, here and in the branch without recalculation.
                    if (!k || !kwotaMiesciSie(w.Dotacja)) {
                        out.stan = WynikZapisu::Stan::KwotaZaDuza;
                        return out;
                    }
                    w.Wart_VAT = k->wartVat;
                    w.Brutto = k->brutto;
                    // Derived columns are added to the same update, so a changed price is never
                    // stored beside its old VAT and gross.
                    zmiany.alongside(QStringLiteral("Wart_VAT"), dec(w.Wart_VAT))
                        .alongside(QStringLiteral("Brutto"), dec(w.Brutto));
                } else if (!kwotaMiesciSie(w.Dotacja)) {
                    out.stan = WynikZapisu::Stan::KwotaZaDuza;
                    return out;
                }
                out.brutto = w.Brutto;
                // An edit leaves itself out: with 700.00 on other entries and 200.00 on this one,
                // wykonano is 700.00 and not 900.00. The line is locked because the balance
                // decides the outcome.
                const std::optional<LiniaPlanu> linia =
                    czytajLiniePlanu(db, w.Head_ID, w.Rok_budzet, w.Grupa, w.PGrupa, z.nowy ? 0 : w.id, true);
                if (!linia) {
                    out.stan = WynikZapisu::Stan::BrakLinii;
                    out.wpis = w; // the group and subgroup the row would hold
                    return out;
                }
                out.saldo = linia->saldo();
                // id_b links the entry to its plan line. It is set for a new entry and follows a
                // change of group or subgroup; other edits leave the stored link alone.
                if (z.nowy || zmiany.changed(QStringLiteral("Grupa")) || zmiany.changed(QStringLiteral("PGrupa"))) {
                    w.id_b = linia->id;
                    zmiany.alongside(QStringLiteral("id_b"), w.id_b);
                }
                out.id_b = w.id_b;
                // Tested only for a number the user typed; an automatic one is drawn further down.
                if (z.nowy && !z.autoNumer && numerZajety(db, w.Head_ID, w.Rok_budzet, w.Nr_Ewidencji)) {
                    out.stan = WynikZapisu::Stan::NumerZajety;
                    return out;
                }
                // A gross equal to the balance still passes. przekroczenie lets the save go
                // through despite the excess. The test also covers edits that leave the amounts
                // alone.
                if (z.sprawdzPlan && !z.przekroczenie && w.Brutto > out.saldo) {
                    out.stan = WynikZapisu::Stan::Przekroczony;
                    return out;
                }
                if (z.nowy) {
                    // The id has to be known before the document is copied, because
                    // skopiujDokument is given it.
                    w.id = sql::nextId(db, QStringLiteral("Budzet_szcz"));
                    if (z.autoNumer)
                        w.Nr_Ewidencji = nastepnyNumer(db, w.Head_ID, w.Rok_budzet);
                }
                // An edit writes the document column only with a document chosen in it: the path is
                // not the user's to type, and one attached meanwhile elsewhere stays.
                const bool skan = z.nowy || (z.zapiszSkan && z.dokument);
                if (skan) {
                    const QString before = w.Skan;
                    // Emptied so that an empty value after the copy means that no file was made;
                    // for an edit the old path is then put back from before.
                    w.Skan.clear();
                    if (z.dokument) {
                        // A path longer than its column is refused before anything is written.
                        const KopiaDokumentu kopia =
                            skopiujDokument(z.dokument->sciezkaSkan, z.dokument->zrodlo, z.dokument->plik,
                                            w.Rok_budzet, w.Grupa, w.PGrupa, w.id, szerokosc::Skan,
                                            [&db](const QString& path) { return skanZajety(db, path); });
                        if (kopia.stan == KopiaDokumentu::Stan::ZaDluga) {
                            // The refused path is handed back in out.Skan so that the caller can
                            // show it; the row keeps its own.
                            out.stan = WynikZapisu::Stan::SciezkaZaDluga;
                            out.Skan = kopia.cel;
                            return out;
                        }
                        // created is set only for a file this attempt made, as dropCopy deletes
                        // whatever it names. Any other state leaves it empty: the entry is still
                        // saved and kopiaNieudana tells the caller.
                        if (kopia.stan == KopiaDokumentu::Stan::Skopiowano)
                            created = kopia.cel;
                        w.Skan = created;
                        out.kopiaNieudana = created.isEmpty();
                    }
                    if (!z.nowy) {
                        // A copy that failed leaves the column as the row holds it.
                        if (w.Skan.isEmpty())
                            w.Skan = before;
                        else
                            zmiany.field(QStringLiteral("Skan"), before, w.Skan);
                    }
                    out.Skan = w.Skan;
                }
                // Runs after the checks and the copy but before the write, inside the transaction;
                // an exception from it ends in the handlers below, which drop the copy.
                if (beforeWrite())
                    beforeWrite()();

                if (z.nowy) {
                    // Amounts are bound as decimal text. The registration date is today's from the
                    // clock and not the one in w.
                    const sql::Bindings values{
                        {QStringLiteral(":id"), w.id},
                        {QStringLiteral(":id_b"), w.id_b},
                        {QStringLiteral(":head"), w.Head_ID},
                        {QStringLiteral(":grupa"), w.Grupa},
                        {QStringLiteral(":pgrupa"), w.PGrupa},
                        {QStringLiteral(":dsp"), w.Data_sprzedazy},
                        {QStringLiteral(":dpl"), w.Data_platnosci},
                        {QStringLiteral(":jedn"), w.Jednostka},
                        {QStringLiteral(":czl"), w.Czlonek},
                        {QStringLiteral(":przezn"), w.Przeznaczenie},
                        {QStringLiteral(":sprz"), w.Sprzedawca},
                        {QStringLiteral(":fakt"), w.Faktura},
                        {QStringLiteral(":netto"), dec(w.Netto)},
                        {QStringLiteral(":vat"), w.Vat},
                        {QStringLiteral(":ilosc"), w.Ilosc},
                        {QStringLiteral(":jm"), w.JM},
                        {QStringLiteral(":dot"), dec(w.Dotacja)},
                        {QStringLiteral(":wvat"), dec(w.Wart_VAT)},
                        {QStringLiteral(":brutto"), dec(w.Brutto)},
                        {QStringLiteral(":skan"), w.Skan},
                        {QStringLiteral(":dwyst"), w.Data_wystawienia},
                        {QStringLiteral(":nr"), w.Nr_Ewidencji},
                        {QStringLiteral(":rok"), w.Rok_budzet},
                        {QStringLiteral(":drej"), clock::today().toString(QStringLiteral("yyyy-MM-dd"))}};
                    sql::Query q(
                        db, QStringLiteral(
                                "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, "
                                "Rok_budzet, Data_rej, Data_sprzedazy, Data_platnosci, Jednostka, Czlonek, "
                                "Przeznaczenie, Sprzedawca, Faktura, Netto, Vat, Ilosc, JM, Dotacja, "
                                "Wart_VAT, Brutto, Skan, Data_wystawienia) VALUES (:id, :id_b, :nr, :head, "
                                ":grupa, :pgrupa, :rok, :drej, :dsp, :dpl, :jedn, :czl, :przezn, :sprz, "
                                ":fakt, :netto, :vat, :ilosc, :jm, :dot, :wvat, :brutto, :skan, :dwyst)"));
                    q.bind(values).exec();
                    out.wpis = w;
                } else {
                    // The row is locked since the read above, so it still stands.
                    zmiany.update(db, QStringLiteral("Budzet_szcz"), QStringLiteral("id = :id AND Head_ID = :head"),
                                  {{QStringLiteral(":id"), w.id}, {QStringLiteral(":head"), w.Head_ID}});
                    // Read again because the update wrote only the changed columns: the result
                    // then shows what others stored in the rest as well.
                    out.wpis = czytajWpis(db, w.Head_ID, w.id).value_or(w);
                }
                // Set only after the write, so a refused or unchanged entry returns without it.
                out.zapisano = true;
                out.id = w.id;
                out.Nr_Ewidencji = w.Nr_Ewidencji;
                return out;
            });
        } catch (const sql::DbError& e) {
            // Done first, so the file is gone whether the save is refused, repeated or rethrown.
            dropCopy();
            const bool numberTaken = e.code() == sql::codes::DuplicateKey && e.text().contains(numerKey);
            // Inside a transaction of the caller a repeat would run on top of work this function
            // does not control, so the error is passed on. An edit never repeats either, since it
            // keeps its number.
            if (numberTaken && z.nowy && !sql::inTransaction(db)) {
                if (!z.autoNumer) {
                    // Another workstation registered the typed number meanwhile.
                    WynikZapisu out;
                    out.stan = WynikZapisu::Stan::NumerZajety;
                    return out;
                }
                if (attempt < sql::unitOfWorkAttempts) {
                    // The next attempt reads the highest number anew and so sees the one just
                    // taken. When the attempts are used up, the error is rethrown below.
                    sql::backoffBeforeRetry(attempt);
                    continue;
                }
            }
            throw;
        } catch (...) {
            // Covers exceptions that are no DbError, such as one from the hook, so that they leave
            // no orphaned copy either.
            dropCopy();
            throw;
        }
    }
}

// ---- The entry card ----------------------------------------------------------------------------

QString kartaFileName(const QString& nr, const QString& rok)
{
    QString name =
        QStringLiteral("Rep_") + nr.trimmed() + QLatin1Char('_') + rok.trimmed() + QStringLiteral(".htm");
    // A typed number never leaves tmp_obj.
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]"));
    // Number "12/3" of year 2024 gives "Rep_12_3_2024.htm". Different numbers can end in one name,
    // as "12:3" gives the same.
    name.replace(unsafe, QStringLiteral("_"));
    return name;
}

QString kartaHtml(const KartaWpisu& k)
{
    using text::htmlEscape;
    QString p;
    // The charset named here has to agree with the encoding of the bytes kartaBytes returns, or
    // Polish letters show wrongly in a browser.
    p += QStringLiteral(
        "<html>\n<head><meta http-equiv=\"Content-type\" content=\"text/html;charset=windows-1250\">\n");
    p += QStringLiteral(
        "<STYLE type=\"text/css\"> <!-- BODY {background-color: #FFFFFF;} .b1  {border: 1px solid "
        "black; border-collapse: collapse;} --></STYLE></HEAD>\n");
    p += QStringLiteral(
        "<body>\n<div align=right><font size=1 color=gray><i>Ardeno Budżet v1.2</i></font></div>");
    p += k.Logo_data + QStringLiteral("<br>\n");
    p += QStringLiteral("<div align=left><font size=1><b>") + htmlEscape(k.nazwa) +
         QStringLiteral("</b></font></div><br>\n");
    p += QStringLiteral("<div align=center><font size=4><b><i> Nr ewidencyjny:&nbsp;") + htmlEscape(k.nr) +
         QLatin1Char('\\') + htmlEscape(k.rok) + QStringLiteral("</i></b></font></div><br>\n");
    // Appends one captioned table to p. Labels and values are written as they come, so a value has
    // to be escaped before it is passed in.
    const auto table = [&p](const QString& caption, const QList<QPair<QString, QString>>& rows) {
        p += QStringLiteral(
            "<table border=0 align=center cellpadding=0 cellspacing=0 width=100% class=\"b1\">\n");
        p += QStringLiteral("<caption><div align=center><font size=2 color=gray><b><i>") + caption +
             QStringLiteral("</i></b></font></div></caption>\n");
        for (const auto& [label, value] : rows)
            p += QStringLiteral("<tr><td class=\"b1\" width=40%>&nbsp;<font size=2>") + label +
                 QStringLiteral("</font></td><td class=\"b1\" width=60%>&nbsp;<font size=2><b>") + value +
                 QStringLiteral("</b></font></td></tr>\n");
        p += QStringLiteral("</table><br>\n");
    };
    // e and zl do that escaping. zl adds its no-break space and currency after it; escaped
    // together, the entity would appear as literal text.
    const auto e = [](const QString& v) { return htmlEscape(v); };
    const auto zl = [](const QString& v) { return htmlEscape(v) + QStringLiteral("&nbsp;zł"); };
    table(QStringLiteral("Grupy..."), {{QStringLiteral("Grupa budżetowa:"), e(k.grupa)},
                                       {QStringLiteral("Podgrupa budżetowa:"), e(k.podgrupa)}});
    table(QStringLiteral("Jednostka..."),
          {{QStringLiteral("Jednostka OSP (Właściciel):"), e(k.jednostka)},
           {QStringLiteral("Na wyposażeniu (Członek OSP):"), e(k.czlonek)},
           {QStringLiteral("Klasyfikacja z uwzględnieniem przeznaczenia:"), e(k.przeznaczenie)}});
    table(QStringLiteral("Szczegóły finansowe..."),
          {{QStringLiteral("Dane sprzedawcy:"), e(k.sprzedawca)},
           {QStringLiteral("Faktura Nr:"), e(k.faktura)},
           {QStringLiteral("Data faktury:"), e(k.dataFaktury)},
           {QStringLiteral("Data płatności:"), e(k.dataPlatnosci)},
           {QStringLiteral("Kwota netto:"), zl(k.netto)},
           {QStringLiteral("Podatek VAT (%):"), e(k.vat) + QStringLiteral("&nbsp;%")},
           {QStringLiteral("Ilość:"), e(k.ilosc)},
           {QStringLiteral("Jednostka miary:"), e(k.jm)},
           {QStringLiteral("Dotacja:"), zl(k.dotacja)},
           {QStringLiteral("Wartość VAT:"), zl(k.wartVat)},
           {QStringLiteral("Kwota brutto:"), zl(k.brutto)}});
    p += QStringLiteral("</body></html>\n");
    return p;
}

QByteArray kartaBytes(const KartaWpisu& karta)
{
    // Goes through kartaHtml, so the file and the displayed card have the same markup.
    return text::htmlFileBytes(kartaHtml(karta));
}

} // namespace vorn::budget
