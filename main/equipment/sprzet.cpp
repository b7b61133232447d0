/*
 * Reads, writes, lists and prints the items of the Sprzety table, with the repairs and the
 * assigned kit that belong to them. Its reads, updates and deletes are narrowed to one unit by
 * NIP_ID. An edited item comes back together with the copy first shown, so that an update writes
 * just the differences; insert, update and delete each run in one unit of work. Kit is tied to its
 * vehicle by the text in the Samochod column, not by an id, and is matched by equality. The
 * printout is built from values already read and needs no database.
 */
#include "main/equipment/sprzet.h"

#include "platform/sql/changes.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"
#include "platform/text/numbers.h"

namespace vorn::equipment {
namespace {

// One mask for a single repair's cost and for the total, so that both read alike in the printout.
const QString costMask = QStringLiteral("# ### ##0.00");

// The columns a new item's insert sets from the card, with their parameters of the same name.
void bindCardValues(sql::Query& q, const Equipment& e)
{
    // Fills 17 of the insert's 21 parameters; insertEquipment binds :NIP_ID, :id, :Data_rej and
    // :Rok. The norm passes through normValue, so a blank one is stored as "0".
    q.bind({{QStringLiteral(":Typ"), e.Typ},
            {QStringLiteral(":Nazwa"), e.Nazwa},
            {QStringLiteral(":Model"), e.Model},
            {QStringLiteral(":Nr_silnika"), e.Nr_silnika},
            {QStringLiteral(":Nr_urzadzenia"), e.Nr_urzadzenia},
            {QStringLiteral(":Nr_rejestracyjny"), e.Nr_rejestracyjny},
            {QStringLiteral(":ilosc"), e.ilosc},
            {QStringLiteral(":Data_produkcji"), e.Data_produkcji},
            {QStringLiteral(":Stan"), e.Stan},
            {QStringLiteral(":Przypominaj_przeglad"), e.Przypominaj_przeglad},
            {QStringLiteral(":Przeglad_do"), e.Przeglad_do},
            {QStringLiteral(":Norma_zuzycia"), normValue(e.Norma_zuzycia)},
            {QStringLiteral(":Uwagi"), e.Uwagi},
            {QStringLiteral(":Rodzaj_paliwa"), e.Rodzaj_paliwa},
            {QStringLiteral(":Samochod"), e.Samochod},
            {QStringLiteral(":Przypominaj_OC"), e.Przypominaj_OC},
            {QStringLiteral(":OC_do"), e.OC_do}});
}

// A further column has to be added in three places: the column list, the VALUES list and one of
// the two binds, bindCardValues or insertEquipment.
const QString insertStatement = QStringLiteral(
    "INSERT INTO Sprzety (NIP_ID, id, Typ, Nazwa, Model, Nr_silnika, Nr_urzadzenia, Nr_rejestracyjny, ilosc, "
    "Data_rej, Data_produkcji, Stan, Przypominaj_przeglad, Przeglad_do, Norma_zuzycia, Uwagi, Rok, "
    "Rodzaj_paliwa, Samochod, Przypominaj_OC, OC_do) VALUES (:NIP_ID, :id, :Typ, :Nazwa, :Model, :Nr_silnika, "
    ":Nr_urzadzenia, :Nr_rejestracyjny, :ilosc, :Data_rej, :Data_produkcji, :Stan, :Przypominaj_przeglad, "
    ":Przeglad_do, :Norma_zuzycia, :Uwagi, :Rok, :Rodzaj_paliwa, :Samochod, :Przypominaj_OC, :OC_do)");

// readList takes these columns by position, so a column inserted in the middle shifts the indexes
// after it. The text ends inside the WHERE clause because equipmentList appends an AND condition
// or the ORDER BY to it.
const QString listColumns = QStringLiteral(
    "SELECT id, Nazwa, Typ, Model, Data_produkcji, Nr_urzadzenia, Nr_silnika, Nr_rejestracyjny, ilosc, Stan "
    "FROM Sprzety WHERE NIP_ID = :nip");

// A row of the page's tables.
QString cell(const QString& width, const QString& content)
{
    // The content goes in as ready markup, because callers pass <b> and <font> tags; a stored text
    // has to go through esc before it gets here.
    return QStringLiteral("<td class=\"b1\" width=\"") + width + QStringLiteral("\">") + content +
           QStringLiteral("</td>");
}

// Neither argument is escaped here: the inspection row, for one, passes a value with its own
// <font> tag. The caller escapes what came from the card.
QString itemRow(const QString& label, const QString& value)
{
    return QStringLiteral("<tr>") + cell(QStringLiteral("45%"), label) +
           cell(QStringLiteral("55%"), QStringLiteral("<b>") + value + QStringLiteral("</b>")) +
           QStringLiteral("</tr>");
}

// Each pair is a caption and a width. The data rows in equipmentPrintout repeat the same widths
// cell by cell, so a width changed in one place must be changed in the other.
QString headingRow(const QList<QPair<QString, QString>>& columns)
{
    QString row = QStringLiteral("<tr bgcolor=\"#CECECE\">");
    for (const auto& [caption, width] : columns)
        row += cell(width, QStringLiteral("<font size=2><b>") + caption + QStringLiteral("</b></font>"));
    return row + QStringLiteral("</tr>");
}

const QString tableStart = QStringLiteral("<table class=\"b1\" align=center width=\"90%\">");
const QString tableEnd = QStringLiteral("</table>");

QString esc(const QString& s)
{
    return text::htmlEscape(s);
}

} // namespace

// The position in this list is the kind's number, which kindText uses as the index; reordering the
// entries would rename the stored kinds.
QStringList kindItems()
{
    return {QStringLiteral("Samochód"), QStringLiteral("Sprzęt motorowy"), QStringLiteral("Inny sprzęt")};
}

// A kind other than 0 or 1 takes index 2, so a stored 7 or -1 reads "Inny sprzęt" instead of
// reaching outside the list.
QString kindText(int typ)
{
    return kindItems().at(typ == 0 || typ == 1 ? typ : 2);
}

// The wording of the list, separate from the singular names of kindText. An unknown kind falls to
// the same group as there.
QString kindListText(int typ)
{
    switch (typ) {
    case Samochod:
        return QStringLiteral("Samochody");
    case Motorowy:
        return QStringLiteral("Sprzęt motorniczy");
    default:
        return QStringLiteral("Inny sprzęt");
    }
}

// Unknown kinds get the same icon as the third group, in step with kindListText; readList puts
// both results into one row.
int kindIcon(int typ)
{
    switch (typ) {
    case Samochod:
        return 49;
    case Motorowy:
        return 11;
    default:
        return 3;
    }
}

QStringList fuelKinds()
{
    return {QStringLiteral("Benzyna PB95"), QStringLiteral("Benzyna PB98"), QStringLiteral("Olej napędowy"),
            QStringLiteral("Gaz LPG"),      QStringLiteral("Mieszane"),     QStringLiteral("Nie dotyczy")};
}

QStringList statuses()
{
    return {QStringLiteral("W użyciu"), QStringLiteral("Wycofany"), QStringLiteral("Złomowany")};
}

// Name "Wóz 1" with number "ABC 12" gives "Wóz 1 - ABC 12"; the separator stays even when the
// number is empty. kitStatement and deleteStatements compare Samochod by equality, so a text
// stored in this form would stop matching if the format changed.
QString vehicleText(const QString& nazwa, const QString& nrRejestracyjny)
{
    return nazwa + QStringLiteral(" - ") + nrRejestracyjny;
}

// SELECT * is enough because readEquipment fetches each value by column name, so the order of the
// table's columns does not matter.
QString equipmentReadStatement()
{
    return QStringLiteral("SELECT * FROM Sprzety WHERE NIP_ID = :NIP_ID AND id = :id");
}

std::optional<Equipment> readEquipment(QSqlDatabase db, const QString& nip, int id)
{
    sql::Query q(std::move(db), equipmentReadStatement());
    q.bind({{QStringLiteral(":NIP_ID"), nip}, {QStringLiteral(":id"), id}}).exec();
    // An id that belongs to another unit also ends here, since the statement asks for both keys.
    // The empty result leaves it to the caller whether that is an error; updateEquipment makes it
    // one.
    if (!q.next())
        return std::nullopt;
    Equipment e;
    e.id = q.toInt(QStringLiteral("id"));
    e.Typ = q.toInt(QStringLiteral("Typ"));
    e.Nazwa = q.text(QStringLiteral("Nazwa"));
    e.Model = q.text(QStringLiteral("Model"));
    e.Nr_silnika = q.text(QStringLiteral("Nr_silnika"));
    e.Nr_urzadzenia = q.text(QStringLiteral("Nr_urzadzenia"));
    e.Nr_rejestracyjny = q.text(QStringLiteral("Nr_rejestracyjny"));
    e.ilosc = q.toInt(QStringLiteral("ilosc"));
    e.Data_produkcji = q.text(QStringLiteral("Data_produkcji"));
    e.Stan = q.text(QStringLiteral("Stan"));
    e.Przypominaj_przeglad = q.toInt(QStringLiteral("Przypominaj_przeglad"));
    e.Przeglad_do = q.text(QStringLiteral("Przeglad_do"));
    e.Norma_zuzycia = q.text(QStringLiteral("Norma_zuzycia"));
    e.Uwagi = q.text(QStringLiteral("Uwagi"));
    e.Rodzaj_paliwa = q.text(QStringLiteral("Rodzaj_paliwa"));
    e.Samochod = q.text(QStringLiteral("Samochod"));
    e.Przypominaj_OC = q.toInt(QStringLiteral("Przypominaj_OC"));
    e.OC_do = q.text(QStringLiteral("OC_do"));
    // updateEquipment sets this stamp and insertStatement does not name the column, so an item
    // just inserted has no edit time from here.
    e.Ost_Edit = q.text(QStringLiteral("Ost_Edit"));
    return e;
}

// readVehicles reads by position, the name first and the number second. Kind 0 is the vehicle.
QString vehiclesStatement()
{
    return QStringLiteral("SELECT Nazwa, Nr_rejestracyjny FROM Sprzety WHERE NIP_ID = :nip AND Typ = 0 ORDER BY Nazwa");
}

QStringList readVehicles(QSqlDatabase db, const QString& nip)
{
    sql::Query q(std::move(db), vehiclesStatement());
    q.bind(QStringLiteral(":nip"), nip).exec();
    QStringList vehicles;
    while (q.next())
        vehicles << vehicleText(q.text(0), q.text(1));
    return vehicles;
}

// The unit's NIP is not passed on, so the number is not drawn per unit. insertEquipment calls this
// inside its unit of work, next to the insert that uses the number.
int nextEquipmentId(QSqlDatabase db)
{
    return sql::nextId(std::move(db), QStringLiteral("Sprzety"));
}

// One message for both moments at which updateEquipment can find the row missing: the update
// itself and the read after it.
QString equipmentGone()
{
    return QStringLiteral("Wybrany sprzęt został usunięty z bazy");
}

// A column not named here, such as Uwagi, Norma_zuzycia or the two Przypominaj flags, is not
// written by updateEquipment even when `item` carries another value for it.
sql::Changes equipmentChanges(const Equipment& shown, const Equipment& item)
{
    // Only what the card lets its user change, and of that only what changed since the read: the
    // kind is fixed once the item exists and the other fields are read-only, so another
    // installation's change to any column this user left alone stands.
    sql::Changes changes;
    // Each call compares the shown value with the present one under the column's name: ilosc 2
    // shown and 3 now is a change to write, 2 and 2 is none.
    changes.field(QStringLiteral("ilosc"), shown.ilosc, item.ilosc)
        .field(QStringLiteral("Data_produkcji"), shown.Data_produkcji, item.Data_produkcji)
        .field(QStringLiteral("Stan"), shown.Stan, item.Stan)
        .field(QStringLiteral("Przeglad_do"), shown.Przeglad_do, item.Przeglad_do)
        .field(QStringLiteral("Rodzaj_paliwa"), shown.Rodzaj_paliwa, item.Rodzaj_paliwa)
        .field(QStringLiteral("Samochod"), shown.Samochod, item.Samochod)
        .field(QStringLiteral("OC_do"), shown.OC_do, item.OC_do);
    return changes;
}

// Returns the row as read back after the write, not `item`: it also carries what another
// installation changed in the columns left alone, so it can serve as the next `shown`. Throws
// DbError when the unit no longer has the item.
Equipment updateEquipment(QSqlDatabase db, const QString& nip, const Equipment& shown, const Equipment& item,
                          const QDateTime& now)
{
    sql::Changes changes = equipmentChanges(shown, item);
    // Date and time come from the one `now` passed in, so the two halves cannot fall on different
    // sides of midnight.
    changes.alongside(QStringLiteral("Ost_Edit"),
                      text::dateText(now.date()) + QLatin1Char(' ') + text::timeText(now.time()));
    const QString key = QStringLiteral("NIP_ID = :NIP_ID AND id = :id");
    // The handle is not moved here, unlike in the plain reads, because the unit of work, the
    // update and the read back all use it.
    return sql::unitOfWork(db, [&] {
        changes.updateRow(db, QStringLiteral("Sprzety"), key,
                          {{QStringLiteral(":NIP_ID"), nip}, {QStringLiteral(":id"), item.id}}, equipmentGone());
        // Read inside the unit, so that the returned values belong to the same piece of work as
        // the update.
        const std::optional<Equipment> stored = readEquipment(db, nip, item.id);
        if (!stored)
            throw sql::DbError(equipmentGone());
        return *stored;
    });
}

// The id is drawn and used within one unit of work. `item.id` is not looked at, so the caller has
// to take the new item's id from the return value.
int insertEquipment(QSqlDatabase db, const QString& nip, const Equipment& item, const QDate& today)
{
    return sql::unitOfWork(db, [&] {
        const int id = nextEquipmentId(db);
        sql::Query q(db, insertStatement);
        bindCardValues(q, item);
        // This second bind on the same query adds the values the card does not supply, and has to
        // come before exec. Data_rej and Rok are both taken from `today`, so the year agrees with
        // the day.
        q.bind({{QStringLiteral(":NIP_ID"), nip},
                {QStringLiteral(":id"), id},
                {QStringLiteral(":Data_rej"), text::dateText(today)},
                {QStringLiteral(":Rok"), today.year()}});
        q.exec();
        return id;
    });
}

// " 7,5 " gives "7,5" and a text of blanks gives "0". Nothing else is converted or refused here;
// whether the text is a number is normAcceptable's question.
QString normValue(const QString& typed)
{
    const QString t = typed.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// A blank norm passes because normValue turns it into "0". Both functions trim first, so the text
// judged is the text stored.
bool normAcceptable(const QString& typed)
{
    const QString t = typed.trimmed();
    return t.isEmpty() || text::readNumber(t).has_value();
}

// Looks only at columns about to be written, so a field that was empty before and is left alone
// does not stop the save of another. The result keeps the order of the checks; an empty list means
// that nothing required is missing.
QList<RequiredField> emptyRequired(int typIndex, const QString& nrRejestracyjny, const QString& nazwa,
                                   const QString& status, const core::WrittenColumns& written)
{
    QList<RequiredField> empty;
    // A negative index means that no kind is chosen. The registration number check below then does
    // not apply, so the missing kind is reported without it.
    if (written.has(QStringLiteral("Typ")) && typIndex < 0)
        empty << RequiredField::cmb_typ;
    // Only a vehicle needs a registration number; the other kinds may be saved without one.
    if (written.has(QStringLiteral("Nr_rejestracyjny")) && typIndex == Samochod && nrRejestracyjny.trimmed().isEmpty())
        empty << RequiredField::nr_rejestracyjny;
    if (written.has(QStringLiteral("Nazwa")) && nazwa.trimmed().isEmpty())
        empty << RequiredField::Nazwa;
    if (written.has(QStringLiteral("Stan")) && status.trimmed().isEmpty())
        empty << RequiredField::cmb_status;
    return empty;
}

// The day count runs from `today` to `date`: negative once the date has passed, 0 on the day
// itself.
core::ExpiryLabel expiryLabel(Expiry which, const QDate& date, const QDate& today)
{
    // Without a usable date there is nothing to count, and the caller gets a default label.
    if (!date.isValid())
        return {};
    const qint64 days = today.daysTo(date);
    // The sign is dropped because the expired text writes its own minus: three days past gives "3"
    // here and "Przegląd wygasł [-3] dni" below.
    const QString n = QString::number(days < 0 ? -days : days);
    const bool inspection = which == Expiry::Przeglad;
    if (days < 0)
        return {(inspection ? QStringLiteral("Przegląd wygasł [-") : QStringLiteral("Ubezpieczenie OC wygasło [-")) +
                    n + QStringLiteral("] dni"),
                QColor(Qt::red)};
    // Day 0 ends here too: an item that expires today still shows "za: 0 dni" in navy and turns
    // red the day after.
    return {(inspection ? QStringLiteral("Przegląd za: ") : QStringLiteral("Ubezpieczenie OC za: ")) + n +
                QStringLiteral(" dni"),
            QColor(0, 0, 128)};
}

// Kinds 0 to 2 select that kind and 4 selects by first letter. Any other number, and 4 with "All",
// lists the whole unit; `letter` counts for nothing unless `typ` is 4.
EquipmentQuery equipmentList(const QString& nip, int typ, const QString& letter)
{
    const QString order = QStringLiteral(" ORDER BY Nazwa");
    QList<QPair<QString, QVariant>> values{{QStringLiteral(":nip"), nip}};
    if (typ >= 0 && typ <= 2) {
        values.append({QStringLiteral(":typ"), typ});
        return {listColumns + QStringLiteral(" AND Typ = :typ") + order, values};
    }
    if (typ == 4 && letter != QLatin1String("All")) {
        // The wildcard belongs to the bound value: "A" is bound as "A%" and finds the names that
        // begin with it. Inside a quoted pattern in the statement the parameter would not be
        // replaced.
        values.append({QStringLiteral(":litera"), letter + QLatin1Char('%')});
        return {listColumns + QStringLiteral(" AND Nazwa LIKE :litera") + order, values};
    }
    return {listColumns + order, values};
}

// Hands over the rows one at a time along with the count, so a caller can show progress while the
// list is still being read.
void readList(QSqlDatabase db, const EquipmentQuery& query, const std::function<void(const ListRow&, int count)>& each)
{
    sql::Query q(std::move(db), query.statement);
    for (const auto& [name, value] : query.values)
        q.bind(name, value);
    q.exec();
    // Taken before the first row so that it is known from the start. Qt gives -1 where the driver
    // cannot report a size, so `each` must not rely on a positive count.
    const int count = q.raw().size();
    while (q.next()) {
        const int typ = q.value(2).toInt();
        // The row is filled by position, so listColumns, these indexes and the order of ListRow's
        // fields have to change together. The kind's text and icon both come from the one `typ`; a
        // NULL id or ilosc becomes "0" through toInt.
        each({QString::number(q.value(0).toInt()), q.text(1), QString::number(typ), kindListText(typ), q.text(3),
              q.text(4), q.text(5), q.text(6), q.text(7), QString::number(q.value(8).toInt()), q.text(9),
              kindIcon(typ)},
             count);
    }
}

// Goes through the callback form, so that the mapping of columns to a row exists once.
QList<ListRow> readList(QSqlDatabase db, const EquipmentQuery& query)
{
    QList<ListRow> rows;
    readList(std::move(db), query, [&](const ListRow& row, int) { rows.append(row); });
    return rows;
}

// The order matters twice. deleteEquipment binds the first statement by the vehicle's text and the
// others by id, and the item's own row goes last, after the repairs, settlements and fuellings
// that refer to it. The first one merely releases the vehicle's kit; the kit items stay.
QStringList deleteStatements()
{
    return {QStringLiteral("UPDATE Sprzety SET Samochod = NULL WHERE NIP_ID = :nip AND Samochod = :samochod"),
            QStringLiteral("DELETE FROM Sprzety_szcz WHERE NIP_ID = :nip AND id_sprzet = :id"),
            QStringLiteral("DELETE FROM Sprzety_rozliczenia WHERE NIP_ID = :nip AND id_sprzet = :id"),
            QStringLiteral("DELETE FROM Sprzety_Tankowania WHERE NIP_ID = :nip AND id_sprzet = :id"),
            QStringLiteral("DELETE FROM Sprzety WHERE NIP_ID = :nip AND id = :id")};
}

void deleteEquipment(QSqlDatabase db, const QString& nip, int id, const QString& vehicle)
{
    const QStringList statements = deleteStatements();
    // One unit for all the statements, so a failure halfway does not leave an item stripped of its
    // repairs or fuellings.
    sql::unitOfWork(db, [&] {
        // This is the one statement with :samochod in place of :id, hence it runs outside the
        // loop, which starts at index 1.
        sql::execute(db, statements.first(), {{QStringLiteral(":nip"), nip}, {QStringLiteral(":samochod"), vehicle}});
        for (qsizetype i = 1; i < statements.size(); ++i)
            sql::execute(db, statements.at(i), {{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}});
    });
}

// There is no ORDER BY, so the numbering of the kit in the printout follows the order in which the
// database returns the rows.
QString kitStatement()
{
    return QStringLiteral("SELECT Nazwa, Model, Typ FROM Sprzety WHERE NIP_ID = :nip AND Samochod = :samochod");
}

QList<KitItem> readKit(QSqlDatabase db, const QString& nip, const QString& vehicle)
{
    sql::Query q(std::move(db), kitStatement());
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":samochod"), vehicle}}).exec();
    QList<KitItem> kit;
    while (q.next())
        kit.append({q.text(0), q.text(1), q.value(2).toInt()});
    return kit;
}

// The order by day and then by kind is also the order of the printout's LP numbers. readRepairs
// reads the columns by position.
QString repairsStatement()
{
    return QStringLiteral("SELECT id, Rodzaj, Data_rej, Koszt, Czy_gwarancja, Data_gwarancji, Notatka FROM Sprzety_szcz "
                          "WHERE NIP_ID = :nip AND id_sprzet = :id ORDER BY Data_rej, Rodzaj");
}

// The cost is read as text and turned into whole grosze. One that cannot be read counts 0, so the
// repair stays in the list and adds nothing to the total.
QList<Repair> readRepairs(QSqlDatabase db, const QString& nip, int id)
{
    sql::Query q(std::move(db), repairsStatement());
    q.bind({{QStringLiteral(":nip"), nip}, {QStringLiteral(":id"), id}}).exec();
    QList<Repair> repairs;
    while (q.next())
        repairs.append({q.value(0).toInt(), q.text(1), q.text(2), text::readCents(q.text(3)).value_or(0),
                        q.value(4).toInt(), q.text(5), q.text(6)});
    return repairs;
}

// Adds the pieces in the order in which they appear on the page. The item's table is there for
// each item, while the repairs, the kit and the notes are left out with their headings when they
// are empty. Texts from the card and the database pass through esc on their way in.
core::Printout equipmentPrintout(const QString& logoData, const CardView& c, const QList<Repair>& repairs,
                                 const QList<KitItem>& kit)
{
    core::Printout page(logoData);
    page.add(QStringLiteral("<div align=left><h3><b><i><u>Samochody - Sprzęt OSP</u></i></b></h3></div>"));
    page.add(tableStart);
    // Built without itemRow because this row has the grey background and a bold label.
    page.add(QStringLiteral("<tr bgcolor=\"#CECECE\">") + cell(QStringLiteral("45%"), QStringLiteral("<b>Rodzaj - Typ:</b>")) +
             cell(QStringLiteral("55%"), QStringLiteral("<b>") + esc(c.kind) + QStringLiteral("</b>")) +
             QStringLiteral("</tr>"));
    page.add(itemRow(QStringLiteral("Nazwa - Marka:"), esc(c.Nazwa)));
    page.add(itemRow(QStringLiteral("Model:"), esc(c.Model)));
    // The labels of the two number rows come from the card instead of being fixed here; trimming
    // keeps padding from standing before the colon.
    page.add(itemRow(esc(c.nrUrzadzeniaLabel.trimmed()) + QLatin1Char(':'), esc(c.nrUrzadzenia)));
    page.add(itemRow(esc(c.nrSilnikaLabel.trimmed()) + QLatin1Char(':'), esc(c.nrSilnika)));
    page.add(itemRow(QStringLiteral("Numer Rejestracyjny:"), esc(c.nrRejestracyjny)));
    // A vehicle is not assigned to another vehicle, so this row appears for the other two kinds
    // only.
    if (c.typ == Motorowy || c.typ == Inny)
        page.add(itemRow(QStringLiteral("Przypisany do:"), esc(c.samochod)));
    page.add(itemRow(QStringLiteral("Status:"), esc(c.status)));
    page.add(itemRow(QStringLiteral("Rodzaj paliwa:"), esc(c.paliwo)));
    page.add(itemRow(QStringLiteral("Norma zużycia paliwa:"), esc(c.norma)));
    page.add(itemRow(QStringLiteral("Data produkcji:"), esc(c.dataProdukcji)));
    page.add(itemRow(QStringLiteral("Ilość:"), esc(c.ilosc)));
    page.add(itemRow(QStringLiteral("Przegląd:"),
                     esc(c.przeglad) + QStringLiteral(" <font size=1>") + esc(c.et_dni) + QStringLiteral("</font>")));
    // An empty OC date prints "Brak danych" and drops the et_OC text, whereas the inspection row
    // above prints its two texts as they are.
    page.add(itemRow(QStringLiteral("Ubezpieczenie OC:"),
                     c.ocDate.isEmpty() ? QStringLiteral("Brak danych")
                                        : esc(c.ocDate) + QStringLiteral(" <font size=1>") + esc(c.et_OC) +
                                              QStringLiteral("</font>")));
    page.add(tableEnd);
    page.add(QStringLiteral("<br>"));

    if (!repairs.isEmpty()) {
        page.add(QStringLiteral("<font size=2 color=gray><b><i>Naprawy - Serwis...</i></b></font>"));
        page.add(tableStart);
        page.add(headingRow({{QStringLiteral("LP"), QStringLiteral("5%")},
                             {QStringLiteral("Rodzaj"), QStringLiteral("50%")},
                             {QStringLiteral("Data rej."), QStringLiteral("15%")},
                             {QStringLiteral("Koszt"), QStringLiteral("15%")},
                             {QStringLiteral("Gwarancja do..."), QStringLiteral("15%")}}));
        // Summed in whole grosze, so no rounding creeps in: 1010 and 2020 make exactly 3030, and
        // only the result is formatted.
        qint64 total = 0;
        int lp = 0;
        for (const Repair& r : repairs) {
            total += r.kosztGrosze;
            // The guarantee's flag decides, not its date: with Czy_gwarancja 0 the cell shows "-"
            // even if a date is stored. The number is raised before use, so the first row is 1.
            page.add(QStringLiteral("<tr>") + cell(QStringLiteral("5%"), QString::number(++lp)) +
                     cell(QStringLiteral("50%"), esc(r.Rodzaj)) + cell(QStringLiteral("15%"), esc(r.Data_rej)) +
                     cell(QStringLiteral("15%"), text::formatCents(costMask, r.kosztGrosze)) +
                     cell(QStringLiteral("15%"), r.Czy_gwarancja != 0 ? esc(r.Data_gwarancji) : QStringLiteral("-")) +
                     QStringLiteral("</tr>"));
        }
        page.add(tableEnd);
        page.add(QStringLiteral("<div align=right><font size=1>Wszystkie koszty: ") +
                 text::formatCents(costMask, total) + QStringLiteral("</font></div>"));
    }

    if (!kit.isEmpty()) {
        page.add(QStringLiteral("<font size=2 color=gray><b><i>Przypisany sprzęt</i></b></font>"));
        page.add(tableStart);
        page.add(headingRow({{QStringLiteral("LP"), QStringLiteral("5%")},
                             {QStringLiteral("Nazwa sprzętu"), QStringLiteral("50%")},
                             {QStringLiteral("Rodzaj"), QStringLiteral("22%")},
                             {QStringLiteral("Model"), QStringLiteral("22%")}}));
        int lp = 0;
        // Nazwa and Model are stored texts and are escaped; kindText returns one of its own fixed
        // texts and needs no escaping.
        for (const KitItem& k : kit)
            page.add(QStringLiteral("<tr>") + cell(QStringLiteral("5%"), QString::number(++lp)) +
                     cell(QStringLiteral("50%"), esc(k.Nazwa)) + cell(QStringLiteral("22%"), kindText(k.Typ)) +
                     cell(QStringLiteral("22%"), esc(k.Model)) + QStringLiteral("</tr>"));
        page.add(tableEnd);
        page.add(QStringLiteral("<div align=right><font size=1>W sumie sprzętów: ") + QString::number(kit.size()) +
                 QStringLiteral("</font></div>"));
    }

    if (!c.uwagi.isEmpty()) {
        page.add(QStringLiteral("<br><b>Uwagi</b><br>"));
        // Escaping has to come first: done after the replacement, it would turn the inserted <br>
        // tags into visible text.
        page.add(esc(c.uwagi).replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
    }
    // Closes the document, so a new section has to be added above this line.
    page.add(QStringLiteral("</body></html>"));
    return page;
}

} // namespace vorn::equipment

namespace vorn::equipment {

namespace {
// `head` brings the opening bracket and the closing one is added here. Name "Pompa" and model "P1"
// end in "[Pompa - P1]"; a model of blanks drops the separator too and leaves "[Pompa]".
QString titled(const QString& head, const QString& nazwa, const QString& model)
{
    return head + nazwa + (model.trimmed().isEmpty() ? QString() : QStringLiteral(" - ") + model) +
           QLatin1Char(']');
}
} // namespace

QString repairsCaption(const QString& nazwa, const QString& model)
{
    return titled(QStringLiteral("Szczegóły sprzętu: ["), nazwa, model);
}

QString statisticsCaption(const QString& nazwa, const QString& model)
{
    return titled(QStringLiteral("Statystka wyjazdów sprzętu: ["), nazwa, model);
}

} // namespace vorn::equipment
