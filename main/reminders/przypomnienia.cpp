/*
 * Finds the records whose dates are due, turns them into desktop rows, detail rows or one full
 * list, and writes a member's referral as HTML. The table in rodzaje() drives most of it: table
 * and column names go into the SQL text from there, while the unit, the ids and today's date are
 * bound as values. szukajPrzypomnien packs the ids of a desktop row into an "IN (...)" text, which
 * idsKlauzuli later turns back into numbers for zaladujSzczegoly. Dates arrive as text and pass
 * through dniDo, which yields the days left or nothing. The loaders append to the caller's list
 * and do not clear it.
 */
#include "main/reminders/przypomnienia.h"

#include "main/core/odmiana.h"
#include "platform/sql/query.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"

#include <QRegularExpression>

namespace vorn::reminders {
namespace {

// Endings of the desktop messages for one kind, past and upcoming, each for one record and for
// several. They start with "]" because the caller has already written "[" and the count.
struct Komunikaty
{
    int kod;
    const char* minelo1;
    const char* mineloN;
    const char* nadchodzi1;
    const char* nadchodziN;
};

const Komunikaty komunikaty[] = {
    {Lekarskie, "] osobie wygasły już badania lekarskie", "] osobom wygasły już badania lekarskie",
     "] osobie termin badań lekarskich", "] osobom termin badań lekarskich"},
    {Psychologiczne, "] osobie wygasły już badania psychologiczne", "] osobom wygasły już badania psychologiczne",
     "] osobie termin badań psychologicznych", "] osobom termin badań psychologicznych"},
    {Uprawnienia, "] osobie wygasło uprawnienie ds poj. specjalnych", "] osobom wygasły uprawnienia ds poj. specjalnych",
     "] osobie uprawnienie ds poj. specjalnych", "] osobom uprawnienia ds poj. specjalnych"},
    {Przeglad, "] urządzeniu wygasło już badanie techniczne", "] urządzeniom wygasły już badania techniczne",
     "] sprzętowi termin badań technicznych", "] sprzętom termin badań technicznych"},
    {OC, "] sprzętowi wygasło już ubezpieczenie OC", "] sprzętom wygasły już ubezpieczenie OC",
     "] sprzętowi termin ubezpieczenia OC", "] sprzętom termin ubezpieczenia OC"},
};

// Null for a code without texts, notes among them; both message builders then return an empty
// string.
const Komunikaty* komunikatyRodzaju(int kod)
{
    for (const Komunikaty& k : komunikaty)
        if (k.kod == kod)
            return &k;
    return nullptr;
}

QString u8(const char* s) { return QString::fromUtf8(s); }

QString dzisTekst(const QDate& dzis) { return text::dateText(dzis); }

// Placeholders :id0, :id1, ... for the ids, each bound by the caller.
QString placeholders(int n)
{
    // placeholders(3) gives ":id0, :id1, :id2". For 0 it gives an empty text, which would leave
    // "IN ()" in the query, so zaladujSzczegoly returns before asking for it.
    QStringList p;
    for (int i = 0; i < n; ++i)
        p << QStringLiteral(":id%1").arg(i);
    return p.join(QStringLiteral(", "));
}

} // namespace

const QList<Rodzaj>& rodzaje()
{
    // Built on the first call and kept until the program ends, so the pointers rodzaj() hands out
    // stay valid. Notes have no row here: they come from another table and are handled apart
    // wherever a kind code is taken.
    static const QList<Rodzaj> all{
        {Lekarskie, "Czlonkowie", "Data_badania_lekarskie", "Przypominaj_bad_lekarskie", "Nazwisko", "Imie",
         "Badania Lekarskie", 47, "Badanie lekarskie", 47, "Badanie lekarskie członka OSP", 48},
        {Psychologiczne, "Czlonkowie", "Data_bad_przycholog", "Przypominaj_bad_psycholog", "Nazwisko", "Imie",
         "Badania Psychologiczne", 47, "Badanie psychologiczne", 47, "Badanie psychologiczne członka OSP", 47},
        {Uprawnienia, "Czlonkowie", "D_uprawnienia", "ma_uprawnienia", "Nazwisko", "Imie",
         "Uprawnienia do pojazdów specjalnych", 10, "Uprawnienia ds poj. specjalnych ", 10,
         "Uprawnienia do pojazdów specjalnych", 10},
        {Przeglad, "Sprzety", "Przeglad_do", "Przypominaj_przeglad", "Nazwa", "Model", "Przegląd techniczny sprzętu", 3,
         "Przegląd techniczny sprzętu", 3, "Przegląd techniczny sprzętu", 3},
        {OC, "Sprzety", "OC_do", "Przypominaj_OC", "Nazwa", "Model", "Ubezpieczenie OC", 3, "Ubezpieczenie OC sprzętu", 3,
         "Ubezpieczenie OC sprzętu", 3},
    };
    return all;
}

// Null for a code outside the table. Code that takes kinds from outside must check; the loaders
// below dereference the result directly because they pass codes known to be in the table.
const Rodzaj* rodzaj(int kod)
{
    for (const Rodzaj& r : rodzaje())
        if (r.kod == kod)
            return &r;
    return nullptr;
}

// Compares whole titles without regard to case, so "BADANIA LEKARSKIE" gives Lekarskie; a title
// outside the table gives -1.
int kodTytulu(const QString& tytul)
{
    const QString t = tytul.toLower();
    for (const Rodzaj& r : rodzaje())
        if (u8(r.tytul).toLower() == t)
            return r.kod;
    return -1;
}

// Counts from dzis to the date: three days ahead gives 3, today 0, two days ago -2. Empty or
// unreadable text gives nullopt, which must be kept apart from 0, as 0 means due today.
std::optional<int> dniDo(const QString& data, const QDate& dzis)
{
    const QDate d = text::parseDate(data.trimmed());
    if (!d.isValid())
        return std::nullopt;
    return int(dzis.daysTo(d));
}

// An unknown number of days shows as an empty cell, not as 0.
QString dniTekst(std::optional<int> dni) { return dni ? QString::number(*dni) : QString(); }

// For Lekarskie, n = 1 gives "Uwaga! [1] osobie wygasły już badania lekarskie" and n = 3 gives
// "Uwaga! [3] osobom wygasły już badania lekarskie".
QString komunikatMinelo(int kod, int n)
{
    const Komunikaty* k = komunikatyRodzaju(kod);
    if (!k)
        return {};
    return QStringLiteral("Uwaga! [") + QString::number(n) + u8(n == 1 ? k->minelo1 : k->mineloN);
}

QString komunikatNadchodzi(int kod, int n, int ileDni)
{
    const Komunikaty* k = komunikatyRodzaju(kod);
    if (!k)
        return {};
    return QStringLiteral("Za mniej niż ") + QString::number(ileDni) + QStringLiteral(" dni, upływa [") +
           QString::number(n) + u8(n == 1 ? k->nadchodzi1 : k->nadchodziN);
}

// DATEDIFF takes the record's date away from today, so dni is positive for a past date, the
// opposite sign to dniDo. NULLIF turns an empty date into NULL, and dni then comes back NULL too.
// %1 stands twice in the text and both places get the date column.
QString zapytaniePulpitu(const Rodzaj& r)
{
    return QStringLiteral("SELECT id, %1, DATEDIFF(:dzis, NULLIF(%1, '')) AS dni, %2, %3, %4 FROM %5 "
                          "WHERE NIP_ID = :nip AND %2 = 1")
        .arg(QLatin1String(r.data), QLatin1String(r.flaga), QLatin1String(r.nazwa1), QLatin1String(r.nazwa2),
             QLatin1String(r.tabela));
}

void szukajPrzypomnien(QSqlDatabase db, const QString& nip, int ileDni, const QDate& dzis,
                       QList<WierszPulpitu>& out)
{
    // Handles one kind: reads its flagged records, sorts the ids into past and upcoming, and adds
    // at most one desktop row for each group. The code must be in rodzaje(), since the result of
    // rodzaj() is dereferenced unchecked.
    const auto rekordy = [&](int kod) {
        const Rodzaj& r = *rodzaj(kod);
        sql::Query q(db, zapytaniePulpitu(r));
        q.bind({{QStringLiteral(":dzis"), dzisTekst(dzis)}, {QStringLiteral(":nip"), nip}}).exec();
        QStringList minelo, nadchodzi;
        while (q.next()) {
            // The program reads the date as the other windows do; a date it cannot read gives no row.
            if (q.isNull(QStringLiteral("dni")) || !dniDo(q.text(1), dzis))
                continue;
            // Turned round so that it counts the days left. With ileDni = 14, a dni of 5 gives -5
            // and goes to minelo, -10 gives 10 and goes to nadchodzi, and -20 gives 20 and is
            // skipped. A date due today gives 0 and counts as past; one exactly ileDni away is
            // still taken.
            const int zostalo = -q.value(QStringLiteral("dni")).toInt();
            if (zostalo > ileDni)
                continue;
            (zostalo > 0 ? nadchodzi : minelo) << q.text(QStringLiteral("id"));
        }
        // Joins the ids with bare commas, as in "IN (4,9)". idsKlauzuli accepts no spaces between
        // them, so the two formats must stay in step.
        const auto wiersz = [&](const QStringList& ids, bool up) {
            WierszPulpitu w;
            w.in = QStringLiteral("IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
            w.tytul = u8(r.tytul);
            w.ikona = r.ikona;
            w.tresc = up ? komunikatMinelo(kod, ids.size()) : komunikatNadchodzi(kod, ids.size(), ileDni);
            w.up = up;
            out.append(w);
        };
        if (!minelo.isEmpty())
            wiersz(minelo, true);
        if (!nadchodzi.isEmpty())
            wiersz(nadchodzi, false);
    };
    // Notes are not grouped: each one in range adds its own row, and in carries the note's date
    // text instead of an id list. Unlike the other kinds, a past note is dropped; today's note is
    // marked up and gets its own message.
    const auto notatki = [&] {
        sql::Query q(db, zapytanieNotatekPulpitu);
        q.bind(QStringLiteral(":nip"), nip).exec();
        while (q.next()) {
            const QString data = q.text(QStringLiteral("Data"));
            const std::optional<int> dni = dniDo(data, dzis);
            if (!dni || *dni < 0 || *dni > ileDni)
                continue;
            WierszPulpitu w;
            w.in = data;
            w.tytul = tytulNotatek;
            w.ikona = ikonaNotatek;
            w.up = *dni == 0;
            w.tresc = w.up ? QStringLiteral("Masz na dzisiaj zapisaną notatkę...")
                           : QStringLiteral("Za mniej niż [") + QString::number(ileDni) +
                                 QStringLiteral("] dni, zapisane są notatki...");
            out.append(w);
        }
    };
    // The order of these calls is the order of the rows in out, with the notes between Przeglad
    // and OC.
    rekordy(Lekarskie);
    rekordy(Psychologiczne);
    rekordy(Uprawnienia);
    rekordy(Przeglad);
    notatki();
    rekordy(OC);
}

// Accepts exactly the text that szukajPrzypomnien builds: "IN (4,9)" gives 4 and 9, while "IN (4,
// 9)", "IN ()" or a note's date gives an empty list. The ids then travel as bound numbers and the
// text itself does not reach the SQL.
QList<int> idsKlauzuli(const QString& klauzula)
{
    // At most nine digits, so the largest id, 999999999, still fits an int and toInt cannot
    // overflow.
    static const QRegularExpression form(QStringLiteral("^IN \\((\\d{1,9}(?:,\\d{1,9})*)\\)$"));
    const QRegularExpressionMatch m = form.match(klauzula.trimmed());
    if (!m.hasMatch())
        return {};
    QList<int> ids;
    for (const QString& part : m.captured(1).split(QLatin1Char(',')))
        ids << part.toInt();
    return ids;
}

// zaladujSzczegoly reads these columns by position: id, date, then the two names. A changed order
// here must be followed there. Without ORDER BY the row order is up to the database.
QString zapytanieSzczegolow(const Rodzaj& r, int ile)
{
    return QStringLiteral("SELECT id, %1, %2, %3 FROM %4 WHERE NIP_ID = :nip AND id IN (%5)")
        .arg(QLatin1String(r.data), QLatin1String(r.nazwa1), QLatin1String(r.nazwa2), QLatin1String(r.tabela),
             placeholders(ile));
}

// Loads the records as they are now. The days are worked out afresh and nothing is filtered by
// date, so a record whose date has been moved since the desktop search still appears, with its new
// count. Ids deleted meanwhile or belonging to another unit simply give no row.
void zaladujSzczegoly(QSqlDatabase db, const QString& nip, const Rodzaj& r, const QList<int>& ids,
                      const QDate& dzis, QList<WierszSzczegolow>& out)
{
    if (ids.isEmpty())
        return;
    sql::Query q(db, zapytanieSzczegolow(r, int(ids.size())));
    q.bind(QStringLiteral(":nip"), nip);
    // The names must match those from placeholders(), which also count from 0.
    for (int i = 0; i < ids.size(); ++i)
        q.bind(QStringLiteral(":id%1").arg(i), ids[i]);
    q.exec();
    while (q.next()) {
        WierszSzczegolow w;
        w.id = q.value(0).toInt();
        w.data = q.text(1);
        w.nazwa1 = q.text(2);
        w.nazwa2 = q.text(3);
        w.dni = dniDo(w.data, dzis);
        out.append(w);
    }
}

// Notes have to be tested first, because rodzaj() gives null for them and is dereferenced below.
// For the other kinds the date comes after the names, unlike in zapytanieSzczegolow.
QString zapytanieWszystkich(int kod)
{
    if (kod == Notatka)
        return QStringLiteral(
            "SELECT Data, Notatka, Priorytet FROM Kalendarium WHERE NIP_ID = :nip AND Czy_przypominaj = 1 ORDER BY Data");
    const Rodzaj& r = *rodzaj(kod);
    // People are sorted by surname and first name, equipment by its name alone.
    const QString order = r.czlonek() ? QStringLiteral("Nazwisko, Imie") : QStringLiteral("Nazwa");
    return QStringLiteral("SELECT id, %1, %2, %3 FROM %4 WHERE NIP_ID = :nip AND %5 = 1 ORDER BY %6")
        .arg(QLatin1String(r.nazwa1), QLatin1String(r.nazwa2), QLatin1String(r.data), QLatin1String(r.tabela),
             QLatin1String(r.flaga), order);
}

// Gives -1 for a code that is neither a note nor in the table.
int ikonaWpisu(int typ)
{
    if (typ == Notatka)
        return ikonaNotatek;
    const Rodzaj* r = rodzaj(typ);
    return r ? r->ikonaWszystkich : -1;
}

// Reads the flagged records of every kind without a limit on the date; one with an unreadable date
// stays in the list with no day count. progress may be empty; otherwise it gets the row number and
// the total for each row, then 0, 0 after each kind.
void zaladujWszystkie(QSqlDatabase db, const QString& nip, const QDate& dzis, QList<Wpis>& out,
                      const std::function<void(int, int)>& progress)
{
    // Sets the order of the entries in out, which differs from the order in rodzaje(): Uprawnienia
    // comes after the equipment kinds, and the notes come last.
    for (int kod : {Lekarskie, Psychologiczne, Przeglad, OC, Uprawnienia, Notatka}) {
        sql::Query q(db, zapytanieWszystkich(kod));
        q.bind(QStringLiteral(":nip"), nip).exec();
        const int rows = q.raw().size();
        int row = 0;
        while (q.next()) {
            if (progress)
                progress(++row, rows);
            Wpis w;
            w.typ = kod;
            // A note has its own columns and is read by name; no id is set for it.
            if (kod == Notatka) {
                w.opis_typu = QStringLiteral("Terminarz - Kalendarium");
                w.nazwa_poz = q.text(QStringLiteral("Notatka")).trimmed();
                w.data_terminu = q.text(QStringLiteral("Data"));
            } else {
                const Rodzaj& r = *rodzaj(kod);
                // A null id ends the reading of this kind; the closing progress call still
                // follows.
                if (q.isNull(QStringLiteral("id")))
                    break;
                w.id = q.value(QStringLiteral("id")).toInt();
                w.opis_typu = u8(r.tekstWszystkich);
                // A person's names are joined by a space, equipment as "Nazwa - Model".
                w.nazwa_poz = r.czlonek() ? q.text(1) + QLatin1Char(' ') + q.text(2)
                                          : q.text(1) + QStringLiteral(" - ") + q.text(2);
                w.data_terminu = q.text(3);
            }
            w.dni = dniDo(w.data_terminu, dzis);
            out.append(w);
        }
        if (progress)
            progress(0, 0);
    }
}

// Searches by id within the unit, so an id deleted meanwhile or held by another unit gives
// nullopt, which DrukujClick reports to the user.
std::optional<DaneCzlonka> zaladujDaneCzlonka(QSqlDatabase db, const QString& nip, int id)
{
    sql::Query q(db, zapytanieDanychCzlonka);
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}).exec();
    if (!q.next())
        return std::nullopt;
    DaneCzlonka c;
    c.nazwa = q.text(QStringLiteral("Nazwisko")) + QLatin1Char(' ') + q.text(QStringLiteral("Imie"));
    c.imie_ojca = q.text(QStringLiteral("Imie_ojca"));
    c.urodzony = q.text(QStringLiteral("data_urodzenia"));
    c.adres = q.text(QStringLiteral("Adres"));
    c.miasto = q.text(QStringLiteral("Kod")) + QLatin1Char(' ') + q.text(QStringLiteral("Miasto"));
    c.pesel = q.text(QStringLiteral("PESEL"));
    c.funkcja = q.text(QStringLiteral("Funkcja"));
    const QString grupa = q.text(QStringLiteral("Grupa"));
    // Derived from the first letter of Grupa, case-sensitively: M or C gives 'M', anything else,
    // an empty group included, gives 'K'. skierowanie chooses its wording by this.
    c.plec = grupa.startsWith(QLatin1Char('M')) || grupa.startsWith(QLatin1Char('C')) ? QLatin1Char('M')
                                                                                       : QLatin1Char('K');
    return c;
}

// Returns the page as HTML pieces in print order. Some tags open in one piece and close in a later
// one, such as the centred heading, so pieces must not be dropped or reordered singly.
QStringList skierowanie(const DaneCzlonka& c, const DaneJednostki& j)
{
    const bool m = c.plec == QLatin1Char('M');
    // Values from the database go through this before they enter the markup, so a "<" or "&" in a
    // name prints as itself and does not break the page.
    const auto e = [](const QString& s) { return text::htmlEscape(s); };
    const QString nbsp4 = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    QStringList l;
    // With the unit's details loaded, they head the page as a small table; otherwise blank lines
    // and a row of dots leave room for a stamp.
    if (j.wczytane) {
        l << QStringLiteral("<table width=\"70%\" border=0>");
        const std::pair<QString, QString> wiersze[] = {{QStringLiteral("Jednostka:"), j.nazwa},
                                                       {QStringLiteral("Adres:"), j.adres},
                                                       {QStringLiteral("Miejscowość:"), j.miasto}};
        for (const auto& [etykieta, wartosc] : wiersze)
            l << QStringLiteral("<tr height=3><td width=\"20%\"><font size=1><b><i>") + etykieta +
                     QStringLiteral("</i></b></font></td><td width=\"80%\"><font size=1><b>") + e(wartosc) +
                     QStringLiteral("</b></font></td></tr>");
        l << QStringLiteral("</table><br>");
    } else {
        l << QStringLiteral("<br><br><br><br>");
        l << QStringLiteral("<div align=left><font size=1>") + QString(84, QLatin1Char('.')) +
                 QStringLiteral("</font></div>");
        l << QStringLiteral("<font size=1>") + nbsp4 +
                 QStringLiteral("(pieczęć nagłówkowa podmiotu kierującego na badanie)</font><br>");
    }
    l << QStringLiteral("<div align=center><font size=4><b>Skierowanie na okresowe badania lekarskie członka "
                        "Ochotniczej Straży Pożarnej<br>");
    l << QStringLiteral("biorącego bezpośredni udział w działaniach ratowniczych</b></font></div><br><br><br><br>");
    l << QStringLiteral("<div align=left><font size=3>") + nbsp4 +
             QStringLiteral("Na podstawie § 4 Rozporządzenia Ministra Zdrowia z dnia 30 listopada 2009 roku w "
                            "sprawie<br>");
    l << QStringLiteral("przeprowadzania okresowych bezpłatnych badań lekarskich członka ochotniczej straży "
                        "pożarnej<br>");
    l << QStringLiteral("biorącego bezpośredni udział w działaniach ratowniczych (Dz. U. 2009 Nr 210 poz. 1627), "
                        "kieruję</font></div>");
    // Adds one table row and inserts wartosc as it stands, so the caller has to escape it. The
    // rows belong between the table tags written before and after these calls.
    const auto osoba = [&](const QString& etykieta, const QString& wartosc) {
        l << QStringLiteral("<tr><td width=\"40%\"><font size=3>") + etykieta +
                 QStringLiteral("</font></td><td width=\"60%\"><font size=3><b>") + wartosc +
                 QStringLiteral("</b></font></td></tr>");
    };
    l << QStringLiteral("<div align=center><table width=\"90%\" border=0>");
    osoba(m ? QStringLiteral("Pana:") : QStringLiteral("Panią:"), e(c.nazwa));
    // The father's name is inflected first and escaped afterwards, so dopelniacz sees the plain
    // name and not HTML entities.
    osoba(m ? QStringLiteral("Syn: ") : QStringLiteral("Córka: "),
          e(core::dopelniacz(c.imie_ojca)) + QStringLiteral(" urodzonego dnia: ") + e(c.urodzony));
    osoba(m ? QStringLiteral("Zamieszkałego w: ") : QStringLiteral("Zamieszkała w: "),
          e(c.adres) + QStringLiteral(", ") + e(c.miasto));
    osoba(m ? QStringLiteral("Posiadającego numer PESEL: ") : QStringLiteral("Posiadająca numer PESEL: "),
          e(c.pesel));
    l << QStringLiteral("</table></div>");
    l << QStringLiteral("<div align=left><font size=3>na okresowe badania lekarskie, których celem jest "
                        "stwierdzenie zdolności osoby do bezpośredniego udziału<br>");
    l << QStringLiteral("w działaniach ratowniczych polegających na walce z pożarami, klęskami żywiołowymi oraz "
                        "innymi miejscowymi zagrożeniami przy pomocy specjalistycznego sprzętu, w tym również "
                        "sprzętu ochrony dróg oddechowych.<br>");
    l << nbsp4 +
             QStringLiteral("Dodatkowo celem okresowych badań lekarskich jest stwierdzenie zdolności osoby do "
                            "udziału w szkoleniach ratowniczych, zawodach sportowych, zawodach "
                            "sportowo-pożarniczych oraz ćwiczeniach ratowniczych.</font></div><br>");
    l << QStringLiteral("<font size=3>") + (m ? QStringLiteral("Pan: ") : QStringLiteral("Pani: ")) +
             QStringLiteral("<b>") + e(c.nazwa) + QStringLiteral("</b> jest członkiem <b>") + e(j.nazwa) +
             QStringLiteral("</b></font><br>");
    l << QStringLiteral("<font size=3>w której pełni funkcję: <b>") + e(c.funkcja) +
             QStringLiteral("</b> i z powodu udziału w działaniach ratowniczych polegających na walce z "
                            "pożarami,<br>");
    l << QStringLiteral("klęskami żywiołowymi oraz innymi miejscowymi zagrożeniami narażony jest na czynniki "
                        "szkodliwe i niebezpieczne dla zdrowia wynikające ze specyfiki tych działań.</font>");
    // Eighteen line breaks push the place for date and signature down the page; if the text above
    // gets longer, this number may need to shrink.
    l << QStringLiteral("<br>").repeated(18);
    const QString kropki = QString(67, QLatin1Char('.'));
    l << QStringLiteral("<table width=\"100%\" border=0><tr><td width=\"50%\" align=center><font size=1>") + kropki +
             QStringLiteral("<br>(miejscowość i data)</font></td><td width=\"50%\" align=center><font size=1>") +
             kropki + QStringLiteral("<br>(podpis i pieczęć)</font></td></tr></table>");
    return l;
}

} // namespace vorn::reminders
