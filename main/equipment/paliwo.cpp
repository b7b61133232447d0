/*
 * Keeps the fuel account of an item: typed readings and norms become litres, fuellings and
 * settlements are stored, and a road card is built for a period. The balance is worked out from
 * the two logs, the litres in Sprzety_Tankowania less the Suma values in Sprzety_rozliczenia, and
 * each save also writes its result to Stan_paliwa. A save locks the item's row, reads the balance,
 * inserts its log row and then writes the state, all in one unit of work. Norms stay text until a
 * calculation parses them; saveNorms does not check that they are numbers, so normsProblem has to
 * be asked before it.
 */
#include "main/equipment/paliwo.h"

#include "main/core/Unit_rozne_funkcje.h"
#include "main/equipment/sprzet.h"
#include "platform/sql/changes.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/html.h"
#include "platform/text/numbers.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace vorn::equipment {
namespace {

// Shown in place of litres and also compared by settlementSum to recognise a failed line, so both
// must use this one text.
const QString badLine = QStringLiteral("Błędna wartość...");
const QString nbsp = QStringLiteral("&nbsp;");

QString esc(const QString& s)
{
    return text::htmlEscape(s);
}

QString fmt(const char* mask, float value)
{
    return text::formatNumber(QString::fromLatin1(mask), double(value));
}

// NULL counts as 0. The fuel figures are calculated in single precision, so database values are
// narrowed here.
float toSingle(const QVariant& v)
{
    return v.isNull() ? 0.0f : float(v.toDouble());
}

} // namespace

// Only plain spaces are removed, so "1 200" is read as "1200"; other characters reach readNumber
// as typed.
std::optional<double> typedValue(const QString& typed)
{
    QString t = typed;
    t.remove(QLatin1Char(' '));
    return text::readNumber(t);
}

// Narrowing can cost digits: 16777217 becomes 16777216. A text that is no number gives an empty
// answer, not 0, so callers can tell the two apart.
std::optional<float> singleValue(const QString& typed)
{
    const std::optional<double> d = typedValue(typed);
    if (!d)
        return std::nullopt;
    return float(*d);
}

// A blank norm counts as 0, so its line uses no litres. A text that is no number throws
// std::runtime_error, with `field` naming the norm in the message.
float normNumber(const QString& typed, const QString& field)
{
    if (typed.trimmed().isEmpty())
        return 0;
    const std::optional<float> v = singleValue(typed.trimmed());
    if (!v)
        throw std::runtime_error(QStringLiteral("'%1' nie jest poprawną wartością liczbową (%2)")
                                     .arg(typed.trimmed(), field)
                                     .toStdString());
    return *v;
}

// A blank reading gives a default LineValue, and an unreadable one gives the error text with 0
// litres. A norm that is no number is different: normNumber throws out of this function, so the
// caller must be ready for an exception as well as for an error line.
LineValue settlementLine(Line line, const QString& input, const FuelNorms& n)
{
    if (input.trimmed().isEmpty())
        return {};
    const std::optional<float> v = singleValue(input.trimmed());
    if (!v)
        return {badLine, true, 0};
    const float x = *v;
    float litres = 0;
    switch (line) {
    case Line::Starts:
        litres = x * normNumber(n.rozruch, QStringLiteral("Rozruch"));
        break;
    case Line::Work:
        // Times are typed in minutes and norms are per hour: 90 minutes at a norm of 4 is 1.5 * 4
        // = 6 litres. The idle line works the same way.
        litres = (x / 60.0f) * normNumber(n.workNorm(), QStringLiteral("Zużycie paliwa"));
        break;
    case Line::Idle:
        litres = (x / 60.0f) * normNumber(n.postoj, QStringLiteral("Praca na postoju"));
        break;
    case Line::Km:
        // The norm is per 100 km: 250 km at a norm of 30 is 2.5 * 30 = 75 litres.
        litres = (x / 100.0f) * normNumber(n.norma, QStringLiteral("Norma zużycia paliwa"));
        break;
    }
    // Suma and the fuel state hold finite litres only.
    if (!std::isfinite(litres))
        return {badLine, true, 0, true};
    return {litresText(litres), false, litres};
}

// Adds the texts the lines show, already rounded to two decimals, so the sum agrees with what the
// user sees: two lines of 1.004 litres count 2.00, not 2.01. Blank and failed lines add nothing.
float settlementSum(const QStringList& shownLines)
{
    float sum = 0;
    for (const QString& line : shownLines) {
        if (line.trimmed().isEmpty() || line == badLine)
            continue;
        if (const std::optional<float> v = singleValue(line))
            sum += *v;
    }
    return sum;
}

QString litresText(float litres)
{
    return fmt("#####0.00", litres);
}

// The minus and the false flag mark a settlement larger than the state it starts from. The number
// stays the sum itself, not the shortage: with a state of 10, a sum of 12 shows as 12.00 with a
// minus, while a sum of 10 is still covered.
SumText settlementSumText(float previousState, float sum)
{
    if (previousState >= sum)
        return {litresText(sum), true};
    return {QStringLiteral("-") + litresText(sum), false};
}

float fuelledState(float state, float litres)
{
    return litres + state;
}

float settledState(float previousState, float sum)
{
    return previousState - sum;
}

// --- Norms ---------------------------------------------------------------------------------------

StoredNorms readNorms(QSqlDatabase db, const QString& nip, int id, const QString& typ)
{
    // The type "0" is a vehicle and any other text is equipment. The two kinds keep their start
    // and work norms in different columns, so the SELECT puts them in the same positions and the
    // reading below serves both.
    const bool vehicle = typ == QLatin1String("0");
    sql::Query q(std::move(db),
                 vehicle ? QStringLiteral("SELECT Rozruch_samochod, Urzadzenie_specjalne, Praca_na_postoju, Norma_zuzycia "
                                          "FROM Sprzety WHERE NIP_ID = :nip AND id = :id")
                         : QStringLiteral("SELECT Rozruch_sprzet, Czas_na_godz_sprzet, Praca_na_postoju, Norma_zuzycia "
                                          "FROM Sprzety WHERE NIP_ID = :nip AND id = :id"));
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}).exec();
    StoredNorms n;
    // A missing item is no error here; the caller gets default norms.
    if (!q.next())
        return n;
    n.Rozruch = q.text(0);
    n.Urzadzenie_lub_praca = q.text(1);
    n.Praca_na_postoju = q.text(2);
    n.Norma_zuzycia = q.text(3);
    // Remembers which columns were NULL, in the order of the SELECT, because the texts alone need
    // not show it.
    for (int i = 0; i < 4; ++i)
        n.isNull[i] = q.value(i).isNull();
    return n;
}

namespace {

// Together with workColumn this must make the same choice as readNorms, or a norm would be saved
// to a column that is not read back.
QString startColumn(const QString& typ)
{
    return typ == QLatin1String("0") ? QStringLiteral("Rozruch_samochod") : QStringLiteral("Rozruch_sprzet");
}

QString workColumn(const QString& typ)
{
    return typ == QLatin1String("0") ? QStringLiteral("Urzadzenie_specjalne") : QStringLiteral("Czas_na_godz_sprzet");
}

const QString idleColumn = QStringLiteral("Praca_na_postoju");

} // namespace

// Answers the label of the first norm that is no number, or an empty string when there is none.
// Columns outside `written` are passed over, so an unreadable old value does not stop a save that
// leaves it alone. Norma_zuzycia is not looked at.
QString normsProblem(const QString& typ, const FuelNorms& n, const core::WrittenColumns& written)
{
    const auto bad = [&](const QString& column, const QString& s) {
        return written.has(column) && !singleValue(s.trimmed()).has_value();
    };
    if (bad(startColumn(typ), n.rozruch))
        return QStringLiteral("Rozruch");
    if (typ == QLatin1String("0")) {
        if (bad(workColumn(typ), n.urzadzenie))
            return QStringLiteral("Urządzenie specjalne");
    } else if (bad(workColumn(typ), n.czasPracy)) {
        return QStringLiteral("Zużycie paliwa sprzętu");
    }
    // A blank idle norm is accepted because storedNorms turns it into "0" before it is written.
    if (!n.postoj.trimmed().isEmpty() && bad(idleColumn, n.postoj))
        return QStringLiteral("Praca na postoju");
    return QString();
}

FuelNorms storedNorms(const FuelNorms& typed)
{
    FuelNorms n = typed;
    // Trimming comes before the blank test, so an idle norm of spaces alone also becomes "0". The
    // other norms stay empty when blank.
    for (QString* norm : {&n.rozruch, &n.urzadzenie, &n.czasPracy, &n.postoj, &n.norma})
        *norm = norm->trimmed();
    if (n.postoj.isEmpty())
        n.postoj = QStringLiteral("0");
    return n;
}

namespace {

// The item row every save of this window writes: gone meanwhile, the whole save stops and what it
// wrote with it is rolled back.
void requireItem(QSqlDatabase db, int changed, const QString& nip, int id)
{
    sql::requireRow(db, changed, QStringLiteral("Sprzety"), QStringLiteral("NIP_ID = :nip AND id = :id"),
                     {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}, equipmentGone());
}

// The state a fuelling or a settlement starts from, read inside its unit of work: the item's row
// locked first, so two installations' saves follow each other and each counts the other's litres;
// no fuelling yet counts 0, as the window shows it. An item gone meanwhile throws.
float stateAtSave(QSqlDatabase db, const QString& nip, int id)
{
    sql::Query lock(db, QStringLiteral("SELECT id FROM Sprzety WHERE NIP_ID = :nip AND id = :id FOR UPDATE"));
    lock.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}).exec();
    if (!lock.next())
        throw sql::DbError(equipmentGone());
    const FuelState s = readFuelState(db, nip, id);
    // The balance is ignored until there is a fuelling: settlements of 5 litres alone would give
    // -5, but the save starts from 0.
    return s.hasFuelling ? s.state : 0.0f;
}

// Overwrites the column with a finished figure instead of adding to it, so `state` must come from
// stateAtSave in the same unit of work, while the row is still locked.
void writeState(QSqlDatabase db, const QString& nip, int id, float state)
{
    const int changed =
        sql::execute(db, QStringLiteral("UPDATE Sprzety SET Stan_paliwa = :s WHERE NIP_ID = :nip AND id = :id"),
                     {{QStringLiteral(":s"), double(state)}, {QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}});
    requireItem(db, changed, nip, id);
}

} // namespace

// Norma_zuzycia is not among the compared fields, so a save built from these changes does not
// write it. Spaces around a norm are no change either, since both sides go through storedNorms.
sql::Changes normChanges(const QString& typ, const FuelNorms& shown, const FuelNorms& typed)
{
    const FuelNorms was = storedNorms(shown);
    const FuelNorms n = storedNorms(typed);
    // Each norm compared as it would be stored, so a blank idle norm shown and left blank is no change.
    sql::Changes changes;
    changes.field(startColumn(typ), was.rozruch, n.rozruch)
        .field(workColumn(typ), was.workNorm(), n.workNorm())
        .field(idleColumn, was.postoj, n.postoj);
    return changes;
}

FuelNorms saveNorms(QSqlDatabase db, const QString& nip, int id, const QString& typ, const FuelNorms& shown,
                    const FuelNorms& typed)
{
    const bool vehicle = typ == QLatin1String("0");
    const FuelNorms n = storedNorms(typed);
    const sql::Changes changes = normChanges(typ, shown, typed);
    sql::unitOfWork(db, [&] {
        requireItem(db,
                    changes.update(db, QStringLiteral("Sprzety"), QStringLiteral("NIP_ID = :nip AND id = :id"),
                                   {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}),
                    nip, id);
    });
    // What the edits show next: a written norm as stored, another as it stood.
    FuelNorms after = typed;
    // `after` starts from the typed texts and only changed norms take their stored form. A typed "
    // 5 " that was written comes back as "5", but an idle norm shown as "0" and then blanked is no
    // change and stays blank.
    if (changes.changed(startColumn(typ)))
        after.rozruch = n.rozruch;
    // The conditional picks the field to assign to, the one that belongs to the item's kind; the
    // other keeps what was typed.
    if (changes.changed(workColumn(typ)))
        (vehicle ? after.urzadzenie : after.czasPracy) = n.workNorm();
    if (changes.changed(idleColumn))
        after.postoj = n.postoj;
    return after;
}

// --- State ---------------------------------------------------------------------------------------

QString fuelStateStatement()
{
    return QStringLiteral("SELECT (SELECT COALESCE(SUM(Ilosc), 0) FROM Sprzety_Tankowania WHERE NIP_ID = :nip AND "
                          "id_sprzet = :id) - (SELECT COALESCE(SUM(Suma), 0) FROM Sprzety_rozliczenia WHERE NIP_ID = :nip2 "
                          "AND id_sprzet = :id2)");
}

// The newest is the one entered last, by id, so its date can be earlier than that of another
// fuelling.
QString newestFuellingStatement()
{
    return QStringLiteral("SELECT Data, Kto_pobral FROM Sprzety_Tankowania WHERE NIP_ID = :nip AND id_sprzet = :id "
                          "ORDER BY id DESC LIMIT 1");
}

// The state is filled even when there is no fuelling, and can then be negative; callers must look
// at hasFuelling before they use it, as stateAtSave does.
FuelState readFuelState(QSqlDatabase db, const QString& nip, int id)
{
    FuelState s;
    s.state = toSingle(sql::scalar(db, fuelStateStatement(),
                                   {{QStringLiteral(":nip"), nip},
                                    {QStringLiteral(":id"), id},
                                    {QStringLiteral(":nip2"), nip},
                                    {QStringLiteral(":id2"), id}}));
    sql::Query q(db, newestFuellingStatement());
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}).exec();
    if (q.next()) {
        s.hasFuelling = true;
        s.lastDate = q.text(0);
        // The substitute text stands for NULL only; a taker stored as an empty text stays empty.
        s.lastTaker = q.value(1).isNull() ? QStringLiteral("Brak danych...") : q.text(1);
    }
    return s;
}

QString stateText(float state)
{
    return fmt("########0.0", state);
}

float saveFuelling(QSqlDatabase db, const QString& nip, int id, const QString& date, const QString& invoice,
                   const QString& taker, double litres, const QString& rok)
{
    return sql::unitOfWork(db, [&] {
        // The balance has to be read before the INSERT: it is a sum over the same table, so
        // afterwards the new litres would count twice. A balance of 20 and a fuelling of 30 give
        // 50.
        const float newState = fuelledState(stateAtSave(db, nip, id), float(litres));
        sql::execute(db,
                     QStringLiteral("INSERT INTO Sprzety_Tankowania (NIP_ID, id_sprzet, Data, Nr_faktury, Kto_pobral, "
                                    "Ilosc, rok) VALUES (:nip, :id, :d, :f, :k, :i, :rok)"),
                     {{QStringLiteral(":nip"), nip},
                      {QStringLiteral(":id"), id},
                      {QStringLiteral(":d"), date},
                      {QStringLiteral(":f"), invoice},
                      {QStringLiteral(":k"), taker},
                      {QStringLiteral(":i"), litres},
                      {QStringLiteral(":rok"), rok}});
        writeState(db, nip, id, newState);
        return newState;
    });
}

// Of the stored figures only Suma enters the fuel balance; the kilometres, starts and times are
// kept for the road card and the list of settlements.
float saveSettlement(QSqlDatabase db, const QString& nip, int id, int typ, const QString& date,
                     const SettlementInput& in, float sum, const QString& rok)
{
    return sql::unitOfWork(db, [&] {
        // Read before the INSERT for the same reason as in saveFuelling, or the sum would be taken
        // off twice. The result may be negative: 10 litres less 12 stores -2.
        const float newState = settledState(stateAtSave(db, nip, id), sum);
        sql::execute(db,
                     QStringLiteral("INSERT INTO Sprzety_rozliczenia (NIP_ID, id_sprzet, typ, Data, Ilosc_km, "
                                    "Ilosc_rozruchow, Czas_pracy, Czas_postoju, Suma, Rok) VALUES (:nip, :id, :typ, :d, "
                                    ":km, :st, :wo, :idle, :suma, :rok)"),
                     {{QStringLiteral(":nip"), nip},
                      {QStringLiteral(":id"), id},
                      {QStringLiteral(":typ"), typ},
                      {QStringLiteral(":d"), date},
                      {QStringLiteral(":km"), in.km},
                      {QStringLiteral(":st"), in.starts},
                      {QStringLiteral(":wo"), in.work},
                      {QStringLiteral(":idle"), in.idle},
                      {QStringLiteral(":suma"), double(sum)},
                      {QStringLiteral(":rok"), rok}});
        writeState(db, nip, id, newState);
        return newState;
    });
}

// --- History -------------------------------------------------------------------------------------

QString historyStatement()
{
    return QStringLiteral("SELECT id, Data, Nr_faktury, Kto_pobral, Ilosc FROM Sprzety_Tankowania WHERE NIP_ID = :nip "
                          "AND id_sprzet = :id AND Data BETWEEN :od AND :do ORDER BY Data");
}

// A date that cannot be normalised is shown as it was stored, so the row does not lose it.
QString listDate(const QString& stored)
{
    const QString normalised = core::Normalizuj_date(stored);
    return normalised.isEmpty() ? stored : normalised;
}

QString storedLitres(double litres)
{
    return QString::number(litres, 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
}

QList<Fuelling> readHistory(QSqlDatabase db, const QString& nip, int id, const QString& from, const QString& to)
{
    sql::Query q(std::move(db), historyStatement());
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}, {QStringLiteral(":od"), from}, {QStringLiteral(":do"), to}})
        .exec();
    QList<Fuelling> rows;
    // Values are taken by position, so their order here must follow the SELECT in
    // historyStatement.
    while (q.next())
        rows.append({q.value(0).toInt(), q.text(1), q.text(2), q.text(3), q.value(4).toDouble()});
    return rows;
}

QString fuellingDeleteStatement()
{
    return QStringLiteral("DELETE FROM Sprzety_Tankowania WHERE NIP_ID = :nip AND id = :id");
}

// Stan_paliwa is not rewritten here. The balance of readFuelState follows at once, because it sums
// the rows that remain.
void deleteFuelling(QSqlDatabase db, const QString& nip, int rowId)
{
    sql::execute(std::move(db), fuellingDeleteStatement(), {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), rowId}});
}

// --- Road card -----------------------------------------------------------------------------------

QString settlementsStatement()
{
    return QStringLiteral("SELECT id, Data, typ, Ilosc_km, Ilosc_rozruchow, Czas_pracy, Czas_postoju FROM "
                          "Sprzety_rozliczenia WHERE NIP_ID = :nip AND id_sprzet = :id AND Data BETWEEN :od AND :do "
                          "ORDER BY Data");
}

// The stored Suma is not read, because the road card works out consumption again from the norms.
// Positions follow settlementsStatement, with typ ahead of the kilometres.
QList<Settlement> readSettlements(QSqlDatabase db, const QString& nip, int id, const QString& from, const QString& to)
{
    sql::Query q(std::move(db), settlementsStatement());
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}, {QStringLiteral(":od"), from}, {QStringLiteral(":do"), to}})
        .exec();
    QList<Settlement> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.text(1), q.value(2).toInt(), q.value(3).toDouble(), q.value(4).toDouble(),
                     q.value(5).toDouble(), q.value(6).toDouble()});
    return rows;
}

// readRoadCard picks these by index, so their order is fixed: 0 and 1 before the period, 2 within
// it, 3 and 4 of all time.
QStringList balanceStatements()
{
    // Fuellings and settlements before the first day, then of all time: always by unit and item.
    return {QStringLiteral("SELECT COALESCE(SUM(Ilosc), 0) FROM Sprzety_Tankowania WHERE NIP_ID = :nip AND id_sprzet = :id "
                           "AND Data < :od"),
            QStringLiteral("SELECT COALESCE(SUM(Suma), 0) FROM Sprzety_rozliczenia WHERE NIP_ID = :nip AND id_sprzet = :id "
                           "AND Data < :od"),
            QStringLiteral("SELECT Ilosc FROM Sprzety_Tankowania WHERE NIP_ID = :nip AND id_sprzet = :id AND Data BETWEEN "
                           ":od AND :do"),
            QStringLiteral("SELECT COALESCE(SUM(Ilosc), 0) FROM Sprzety_Tankowania WHERE NIP_ID = :nip AND id_sprzet = :id"),
            QStringLiteral("SELECT COALESCE(SUM(Suma), 0) FROM Sprzety_rozliczenia WHERE NIP_ID = :nip AND id_sprzet = :id")};
}

RoadCardFigures readRoadCard(QSqlDatabase db, const QString& nip, int id, const QString& from, const QString& to,
                             const std::function<void(int done, int count)>& settlementRead)
{
    const QStringList s = balanceStatements();
    const auto value = [&](int i) {
        QList<sql::Binding> b{{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}};
        // The statements of all time have no date placeholder, so the first day is bound only to
        // the earlier ones. Number 2 also needs the last day and is run separately below.
        if (i < 3)
            b.append({QStringLiteral(":od"), from});
        sql::Query q(db, s.at(i));
        for (const auto& [n, v] : b)
            q.bind(n, v);
        q.exec();
        return q.next() ? toSingle(q.value(0)) : 0.0f;
    };
    RoadCardFigures f;
    // What was left when the period began: 100 litres fuelled and 70 settled before the first day
    // give 30. The first day itself belongs to the period.
    f.opening = value(0) - value(1);
    const QList<Settlement> settlements = readSettlements(db, nip, id, from, to);
    int done = 0;
    for (const Settlement& row : settlements) {
        f.km += float(row.km);
        f.work += float(row.work);
        f.starts += float(row.starts);
        f.idle += float(row.idle);
        // The rows are already in memory, so the callback runs with no settlement query open. It
        // counts from 1 up to the number of rows and is not called for an empty period.
        if (settlementRead)
            settlementRead(++done, int(settlements.size()));
    }
    sql::Query taken(db, s.at(2));
    taken.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}, {QStringLiteral(":od"), from}, {QStringLiteral(":do"), to}})
        .exec();
    while (taken.next())
        f.taken += toSingle(taken.value(0));
    // Takes no notice of the period, so it is the same balance that fuelStateStatement gives, here
    // as two sums.
    f.allTime = value(3) - value(4);
    return f;
}

// Litres used are calculated from the norms passed in, so the card can differ from the sums stored
// when the settlements were made. A norm that is no number throws from normNumber and no page is
// returned.
core::Printout roadCardPage(const QString& logoData, const RoadCardInput& in, const RoadCardFigures& f)
{
    const bool vehicle = in.norms.vehicle;
    const FuelNorms& n = in.norms;
    core::Printout page(logoData);
    if (in.unitHeader) {
        const auto row = [](const QString& label, const QString& value) {
            return QStringLiteral("<tr><td width=\"20%\"><font size=1><b><i>") + label +
                   QStringLiteral("</i></b></font></td><td width=\"80%\"><font size=1><b>") + value +
                   QStringLiteral("</b></font></td></tr>");
        };
        page.add(QStringLiteral("<table width=\"70%\" border=0>"));
        page.add(row(QStringLiteral("Jednostka:"), esc(in.unit.nazwa)));
        page.add(row(QStringLiteral("Adres:"), esc(in.unit.adres)));
        page.add(row(QStringLiteral("Miejscowość:"), esc(in.unit.kod) + nbsp + esc(in.unit.miasto)));
        page.add(QStringLiteral("</table><br>"));
    }
    page.add(QStringLiteral("<div align=center><font size=3><b>") +
             (vehicle ? QStringLiteral("KARTA DROGOWA POŻARNICZEGO POJAZDU SAMOCHODOWEGO")
                      : QStringLiteral("KARTA DROGOWA SPRZĘTU POŻARNICZEGO")) +
             QStringLiteral("</b></font></div>"));
    page.add(QStringLiteral("<div align=center><font size=3>W okresie od:&nbsp;") + in.from + QStringLiteral(" do:&nbsp;") +
             in.to + QStringLiteral("</font></div><br>"));
    page.add(QStringLiteral("<font size=2 color=gray><b><i>") +
             (vehicle ? QStringLiteral("Dane katalogowe samochodu...") : QStringLiteral("Dane katalogowe sprzętu pożarowego...")) +
             QStringLiteral("</i></b></font>"));
    page.add(QStringLiteral("<table class=\"b1\" width=\"95%\" align=center cellspacing=0 cellpadding=0>"));
    const auto catalogue = [&](const QString& label, const QString& value) {
        page.add(QStringLiteral("<tr><td class=\"b1\" width=\"45%\"><font size=2>&nbsp;") + label +
                 QStringLiteral("</font></td><td class=\"b1\" width=\"55%\"><font size=2><b>&nbsp;") + value +
                 QStringLiteral("</b></font></td></tr>"));
    };
    catalogue(QStringLiteral("Nazwa / Marka / Typ:"), esc(in.item.nazwa));
    catalogue(QStringLiteral("Rodzaj:"), esc(in.item.model));
    catalogue(QStringLiteral("Nr rejestracyjny:"), esc(in.item.nrRejestracyjny));
    // An item opened from its card brings its own label for the device number, and its norm per
    // 100 km is listed even when it is not a vehicle.
    if (in.item.fromCard) {
        catalogue(esc(in.item.nrUrzadzeniaLabel.trimmed()) + QLatin1Char(':'), esc(in.item.nrUrzadzenia));
        catalogue(QStringLiteral("Norma zużycia paliwa na 100 km:"), esc(n.norma));
    } else if (vehicle) {
        catalogue(QStringLiteral("Nr urządzenia / Nr operacyjny:"), esc(in.item.nrUrzadzenia));
        catalogue(QStringLiteral("Norma zużycia paliwa na 100 km:"), esc(n.norma));
    } else {
        catalogue(QStringLiteral("Nr urządzenia / seryjny:"), esc(in.item.nrUrzadzenia));
    }
    if (vehicle)
        catalogue(QStringLiteral("Norma zużycia urządzenia specjalnego na godz pracy:"), esc(n.urzadzenie));
    else
        catalogue(QStringLiteral("Norma zużycia sprzętu na godz pracy:"), esc(n.czasPracy));
    page.add(QStringLiteral("</table><br>"));

    page.add(QStringLiteral("<font size=2 color=gray><b><i>Rozliczenie materiałów pędnych...</i></b></font>"));
    page.add(QStringLiteral("<table class=\"b1\" width=\"95%\" align=center>"));
    const auto td = [](const QString& width, const QString& content, bool number) {
        return QStringLiteral("<td class=\"b1\" width=\"") + width + (number ? QStringLiteral("\" align=center") : QStringLiteral("\"")) +
               QStringLiteral("><font size=2>") + (number ? QStringLiteral("<b>") + content + QStringLiteral("</b>") : content) +
               QStringLiteral("</font></td>");
    };
    page.add(QStringLiteral("<tr bgcolor=\"#CECECE\">") + td(QStringLiteral("40%"), QStringLiteral("Rodzaj"), false) +
             td(QStringLiteral("30%"), QStringLiteral("Ilość - Czas"), false) +
             td(QStringLiteral("30%"), QStringLiteral("Zużyto (litry)"), false) + QStringLiteral("</tr>"));
    const auto fuelRow = [&](const QString& label, const QString& middle, const QString& litres) {
        page.add(QStringLiteral("<tr>") + td(QStringLiteral("40%"), label, false) + td(QStringLiteral("30%"), middle, true) +
                 td(QStringLiteral("30%"), litres, true) + QStringLiteral("</tr>"));
    };
    float used = 0; // suma_zuzycia
    // Formatting a value also adds it to `used`, so this must be called exactly once for each
    // consumption row. The unrounded litres are added, so the printed total can differ by a
    // hundredth from the sum of the printed rows.
    const auto litres = [&](float value) {
        used += value;
        return litresText(value);
    };
    fuelRow(QStringLiteral("Pozostało z ubiegłego okresu (litry):"), fmt("######0.00", f.opening), QStringLiteral("-"));
    fuelRow(QStringLiteral("Pobrano litrów:"), fmt("######0.00", f.taken), QStringLiteral("-"));
    // Equipment has no kilometre row, so any kilometres in its settlements add nothing to the
    // total used.
    if (vehicle)
        fuelRow(QStringLiteral("Przebyto kilometrów:"), fmt("######0.00", f.km),
                litres(normNumber(n.norma, QStringLiteral("Norma zużycia paliwa")) * (f.km / 100.0f)));
    // The catalogue part above prints the norm as text, but here it is parsed; minutes are divided
    // by 60 because the norm is per hour.
    fuelRow(vehicle ? QStringLiteral("Czas pracy urządzeń specjalnych (minut):") : QStringLiteral("Czas pracy (minut):"),
            fmt("######0.#", f.work), litres((f.work / 60.0f) * normNumber(n.workNorm(), QStringLiteral("Zużycie paliwa"))));
    fuelRow(QStringLiteral("Wykonano rozruchów:"), fmt("######0.#", f.starts),
            litres(f.starts * normNumber(n.rozruch, QStringLiteral("Rozruch"))));
    fuelRow(QStringLiteral("Czas pracy na postoju (minut):"), fmt("######0.#", f.idle),
            litres((f.idle / 60.0f) * normNumber(n.postoj, QStringLiteral("Praca na postoju"))));
    const auto totalRow = [&](const QString& label, float value) {
        page.add(QStringLiteral("<tr><td class=\"b1\" colspan=2 align=right><font size=2><b>") + label + nbsp +
                 QStringLiteral("</b></font></td>") + td(QStringLiteral("30%"), fmt("######0.00", value), true) +
                 QStringLiteral("</tr>"));
    };
    // `used` is complete only now, after the consumption rows have been added. For the period
    // alone the remainder is opening plus taken less used: 30 + 50 - 60 leaves 20.
    totalRow(QStringLiteral("W sumie zużyto:"), used);
    // The settlements' own litres are already in the balance of all time, so it stands alone.
    if (in.periodOnly)
        totalRow(QStringLiteral("Pozostało litrów w wybranym okesie:"), (f.opening + f.taken) - used);
    else
        totalRow(QStringLiteral("Pozostało litrów:"), f.allTime);
    page.add(QStringLiteral("</table><br><br><br>"));
    page.add(QStringLiteral("<div align=left><font size=1>") + QString(94, QLatin1Char('.')) + QStringLiteral("</font></div>"));
    page.add(QStringLiteral("<div align=left><font size=1><i>") + nbsp.repeated(25) +
             QStringLiteral("Zestawienie sprawdził(a)</i></font></div>"));
    page.add(QStringLiteral("</body></html>"));
    return page;
}

// The headings must keep the order of settlementCells. The first is blank because that column
// holds the row's id.
QStringList settlementColumns(bool vehicle)
{
    if (vehicle)
        return {QString(), QStringLiteral("Data"), QStringLiteral("Przejechano km"), QStringLiteral("Ilość rozruchów"),
                QStringLiteral("Czas pracy (min)"), QStringLiteral("Czas postoju (min)")};
    return {QString(), QStringLiteral("Data"), QStringLiteral("Ilość rozruchów"), QStringLiteral("Czas pracy (min)"),
            QStringLiteral("Czas postoju (min)")};
}

// Gives as many cells as settlementColumns has headings for the same `vehicle`, 6 or 5. Starts
// come before work here, although Settlement is filled in the order kilometres, starts, work and
// idle.
QStringList settlementCells(const Settlement& s, bool vehicle)
{
    const auto n = [](double v) { return text::formatNumber(QStringLiteral("######0.0"), v); };
    QStringList cells{QString::number(s.id), listDate(s.Data)};
    if (vehicle)
        cells << n(s.km);
    cells << n(s.starts) << n(s.work) << n(s.idle);
    return cells;
}

} // namespace vorn::equipment
