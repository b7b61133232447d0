/*
 * Reads, inserts and updates member rows in Czlonkowie, and holds the rules on which card values
 * are acceptable and how they are stored. An update compares two Members, the card as first shown
 * and as it is now, and hands back the row read again after the write. An insert takes a fresh id
 * and writes the whole card in the same unit of work. Validation and the value helpers touch no
 * database, and neither save function calls validateMember, so a caller has to run it beforehand.
 */
#include "main/records/czlonek.h"

#include "main/core/icons.h"
#include "platform/sql/changes.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"

#include <QTreeWidgetItem>

namespace vorn::records {
namespace {

// The columns a new member's insert sets from the card, with their parameters of the same name.
void bindCardValues(sql::Query& q, const Member& m)
{
    // Binds 30 of the 34 parameters of insertStatement; insertMember adds :NIP_ID, :id, :Data_rej
    // and :Rok. A column added to the statement needs its value in one of these two places. :NIP
    // is the member's own number, while :NIP_ID is the key of the unit.
    q.bind({{QStringLiteral(":Nazwisko"), m.Nazwisko},
            {QStringLiteral(":Imie"), m.Imie},
            {QStringLiteral(":Imie2"), m.Imie2},
            {QStringLiteral(":Imie_ojca"), m.Imie_ojca},
            {QStringLiteral(":Rodzaj"), m.Rodzaj},
            {QStringLiteral(":Grupa"), m.Grupa},
            {QStringLiteral(":data_urodzenia"), m.data_urodzenia},
            {QStringLiteral(":Miejsce_urodzenia"), m.Miejsce_urodzenia},
            {QStringLiteral(":PESEL"), m.PESEL},
            {QStringLiteral(":NIP"), m.NIP},
            {QStringLiteral(":Seria_dowod_od"), m.Seria_dowod_od},
            {QStringLiteral(":Adres"), m.Adres},
            {QStringLiteral(":Kod"), m.Kod},
            {QStringLiteral(":Miasto"), m.Miasto},
            {QStringLiteral(":tel_kom"), m.tel_kom},
            {QStringLiteral(":tel_stac"), m.tel_stac},
            {QStringLiteral(":e_mail"), m.e_mail},
            {QStringLiteral(":Data_rozpoczecia_sluzby"), m.Data_rozpoczecia_sluzby},
            {QStringLiteral(":Data_konca_sluzby"), m.Data_konca_sluzby},
            {QStringLiteral(":Data_badania_lekarskie"), m.Data_badania_lekarskie},
            {QStringLiteral(":Data_bad_przycholog"), m.Data_bad_przycholog},
            {QStringLiteral(":Przypominaj_bad_lekarskie"), m.Przypominaj_bad_lekarskie},
            {QStringLiteral(":Przypominaj_bad_psycholog"), m.Przypominaj_bad_psycholog},
            {QStringLiteral(":Funkcja"), m.Funkcja},
            {QStringLiteral(":Uwagi"), m.Uwagi},
            {QStringLiteral(":Prawo_jazdy"), m.Prawo_jazdy},
            {QStringLiteral(":D_uprawnienia"), m.D_uprawnienia},
            {QStringLiteral(":ma_uprawnienia"), m.ma_uprawnienia},
            {QStringLiteral(":Nr_zaswiadczenia"), m.Nr_zaswiadczenia},
            {QStringLiteral(":Przypominaj_uprawnienia"), m.Przypominaj_uprawnienia}});
}

// Columns and parameters are paired by position within this text, so both lists must stay in the
// same order; the binding itself goes by name and may be in any order. Ost_Edit is not set here,
// only by updateMember.
const QString insertStatement = QStringLiteral(
    "INSERT INTO Czlonkowie (NIP_ID, id, Nazwisko, Imie, Imie2, Imie_ojca, Rodzaj, Grupa, data_urodzenia, "
    "Miejsce_urodzenia, PESEL, NIP, Seria_dowod_od, Adres, Miasto, Kod, tel_kom, tel_stac, e_mail, "
    "Data_rozpoczecia_sluzby, Data_konca_sluzby, Data_badania_lekarskie, Data_bad_przycholog, "
    "Przypominaj_bad_lekarskie, Przypominaj_bad_psycholog, Funkcja, Data_rej, Uwagi, Rok, Prawo_jazdy, "
    "D_uprawnienia, ma_uprawnienia, Nr_zaswiadczenia, Przypominaj_uprawnienia) VALUES (:NIP_ID, :id, "
    ":Nazwisko, :Imie, :Imie2, :Imie_ojca, :Rodzaj, :Grupa, :data_urodzenia, :Miejsce_urodzenia, :PESEL, "
    ":NIP, "
    ":Seria_dowod_od, :Adres, :Miasto, :Kod, :tel_kom, :tel_stac, :e_mail, :Data_rozpoczecia_sluzby, "
    ":Data_konca_sluzby, :Data_badania_lekarskie, :Data_bad_przycholog, :Przypominaj_bad_lekarskie, "
    ":Przypominaj_bad_psycholog, :Funkcja, :Data_rej, :Uwagi, :Rok, :Prawo_jazdy, :D_uprawnienia, "
    ":ma_uprawnienia, :Nr_zaswiadczenia, :Przypominaj_uprawnienia)");

} // namespace

// The order carries meaning: groupIcon works on the positions, with 0 and 2 sharing one icon and 1
// and 3 the other. Moving or inserting an entry means changing its cases too.
QStringList memberGroups()
{
    return {QStringLiteral("Mężczyzna"), QStringLiteral("Kobieta"), QStringLiteral("Chłopiec"),
            QStringLiteral("Dziewczyna")};
}

// The match is exact, including case and Polish letters; any other text, also an empty one, gives
// -1.
int groupIndex(const QString& grupa)
{
    return memberGroups().indexOf(grupa);
}

QString memberReadStatement()
{
    return QStringLiteral("SELECT * FROM Czlonkowie WHERE NIP_ID = :NIP_ID AND id = :id");
}

// Values are fetched by column name, so the column order behind SELECT * does not matter. An id
// that exists under another unit counts as not found, and the empty optional lets callers tell a
// vanished member from one with blank fields.
std::optional<Member> readMember(QSqlDatabase db, const QString& nip, int id)
{
    sql::Query q(std::move(db), memberReadStatement());
    q.bind({{QStringLiteral(":NIP_ID"), nip}, {QStringLiteral(":id"), id}}).exec();
    if (!q.next())
        return std::nullopt;
    Member m;
    m.id = q.toInt(QStringLiteral("id"));
    m.Nazwisko = q.text(QStringLiteral("Nazwisko"));
    m.Imie = q.text(QStringLiteral("Imie"));
    m.Imie2 = q.text(QStringLiteral("Imie2"));
    m.Imie_ojca = q.text(QStringLiteral("Imie_ojca"));
    m.Rodzaj = q.text(QStringLiteral("Rodzaj"));
    m.Grupa = q.text(QStringLiteral("Grupa"));
    m.data_urodzenia = q.text(QStringLiteral("data_urodzenia"));
    m.Miejsce_urodzenia = q.text(QStringLiteral("Miejsce_urodzenia"));
    m.PESEL = q.text(QStringLiteral("PESEL"));
    m.NIP = q.text(QStringLiteral("NIP"));
    m.Seria_dowod_od = q.text(QStringLiteral("Seria_dowod_od"));
    m.Adres = q.text(QStringLiteral("Adres"));
    m.Kod = q.text(QStringLiteral("Kod"));
    m.Miasto = q.text(QStringLiteral("Miasto"));
    m.tel_kom = q.text(QStringLiteral("tel_kom"));
    m.tel_stac = q.text(QStringLiteral("tel_stac"));
    m.e_mail = q.text(QStringLiteral("e_mail"));
    m.Data_rozpoczecia_sluzby = q.text(QStringLiteral("Data_rozpoczecia_sluzby"));
    m.Data_konca_sluzby = q.text(QStringLiteral("Data_konca_sluzby"));
    m.Data_badania_lekarskie = q.text(QStringLiteral("Data_badania_lekarskie"));
    m.Data_bad_przycholog = q.text(QStringLiteral("Data_bad_przycholog"));
    m.Przypominaj_bad_lekarskie = q.toInt(QStringLiteral("Przypominaj_bad_lekarskie"));
    m.Przypominaj_bad_psycholog = q.toInt(QStringLiteral("Przypominaj_bad_psycholog"));
    m.Funkcja = q.text(QStringLiteral("Funkcja"));
    m.Uwagi = q.text(QStringLiteral("Uwagi"));
    m.Ost_Edit = q.text(QStringLiteral("Ost_Edit"));
    m.Prawo_jazdy = q.text(QStringLiteral("Prawo_jazdy"));
    m.ma_uprawnienia = q.toInt(QStringLiteral("ma_uprawnienia"));
    m.D_uprawnienia = q.text(QStringLiteral("D_uprawnienia"));
    m.Nr_zaswiadczenia = q.text(QStringLiteral("Nr_zaswiadczenia"));
    m.Przypominaj_uprawnienia = q.toInt(QStringLiteral("Przypominaj_uprawnienia"));
    return m;
}

// The number is taken for the table as a whole, with no unit passed. It is only a proposal until a
// row uses it, which is why insertMember asks again within its own unit of work.
int nextMemberId(QSqlDatabase db)
{
    return sql::nextId(std::move(db), QStringLiteral("Czlonkowie"));
}

// The baseline is what the card showed, not the raw row, so a value the card displays differently
// from the database does not count as an edit. If only the group went from "Chłopiec" to
// "Mężczyzna", Grupa is the one column that differs. A field that becomes editable on the card
// must be added here, or its edits are not saved.
sql::Changes memberChanges(const Member& shown, const Member& member)
{
    // The card can change these only: the text fields, the notes and the reminder panels are
    // read-only, so their columns are never written.
    sql::Changes changes;
    changes.field(QStringLiteral("Rodzaj"), shown.Rodzaj, member.Rodzaj)
        .field(QStringLiteral("Grupa"), shown.Grupa, member.Grupa)
        .field(QStringLiteral("data_urodzenia"), shown.data_urodzenia, member.data_urodzenia)
        .field(QStringLiteral("Data_rozpoczecia_sluzby"), shown.Data_rozpoczecia_sluzby,
               member.Data_rozpoczecia_sluzby)
        .field(QStringLiteral("Data_konca_sluzby"), shown.Data_konca_sluzby, member.Data_konca_sluzby)
        .field(QStringLiteral("Data_badania_lekarskie"), shown.Data_badania_lekarskie,
               member.Data_badania_lekarskie)
        .field(QStringLiteral("Data_bad_przycholog"), shown.Data_bad_przycholog, member.Data_bad_przycholog)
        .field(QStringLiteral("D_uprawnienia"), shown.D_uprawnienia, member.D_uprawnienia)
        .field(QStringLiteral("ma_uprawnienia"), shown.ma_uprawnienia, member.ma_uprawnienia);
    return changes;
}

Member updateMember(QSqlDatabase db, const QString& nip, const Member& shown, const Member& member,
                    const QDateTime& now)
{
    sql::Changes changes = memberChanges(shown, member);
    // The edit time is a single text: date, one space, time. It is registered apart from the
    // compared fields because it has no shown value to compare with.
    changes.alongside(QStringLiteral("Ost_Edit"),
                      text::dateText(now.date()) + QLatin1Char(' ') + text::timeText(now.time()));
    const QString key = QStringLiteral("NIP_ID = :NIP_ID AND id = :id");
    // One message serves both places where the row can turn out to be missing: the update itself
    // and the read after it.
    const QString gone = QStringLiteral("Wybrany członek OSP został usunięty z bazy");
    return sql::unitOfWork(db, [&] {
        changes.updateRow(db, QStringLiteral("Czlonkowie"), key,
                          {{QStringLiteral(":NIP_ID"), nip}, {QStringLiteral(":id"), member.id}}, gone);
        // Reading back within the same unit of work gives the caller the row as this save left it,
        // including columns the card did not write. Should the row be missing, the exception
        // leaves the lambda, so no half-filled Member is returned.
        std::optional<Member> stored = readMember(db, nip, member.id);
        if (!stored)
            throw sql::DbError(gone);
        return *stored;
    });
}

// The id in the passed Member is ignored; the row gets the one chosen here, and the caller learns
// it from the return value. Choosing and inserting share one unit of work so that the two steps
// belong together.
int insertMember(QSqlDatabase db, const QString& nip, const Member& member, const QDate& today)
{
    return sql::unitOfWork(db, [&] {
        const int id = nextMemberId(db);
        sql::Query q(db, insertStatement);
        bindCardValues(q, member);
        // The registration date and year both derive from today, so they agree even when a save
        // happens around midnight.
        q.bind({{QStringLiteral(":NIP_ID"), nip},
                {QStringLiteral(":id"), id},
                {QStringLiteral(":Data_rej"), text::dateText(today)},
                {QStringLiteral(":Rok"), today.year()}});
        q.exec();
        return id;
    });
}

// A blank address passes because e-mail is optional. Otherwise an @ is all that is asked for:
// "jan" is refused, "jan@osp" accepted.
bool acceptableEmail(const QString& address)
{
    const QString a = address.trimmed();
    return a.isEmpty() || a.contains(QLatin1Char('@'));
}

// Only columns this save will write are checked, so an old row with, say, an empty Funkcja does
// not block a change to another field. Blanks alone count as empty. Missing fields are reported in
// the order of the table below, and the e-mail result is kept apart from them.
Validation validateMember(const Member& member, const core::WrittenColumns& written)
{
    Validation v;
    v.badEmail = written.has(QStringLiteral("e_mail")) && !acceptableEmail(member.e_mail);
    const std::pair<const char*, std::pair<QString, RequiredField>> required[] = {
        {"Nazwisko", {member.Nazwisko, RequiredField::nazwisko}},
        {"Imie", {member.Imie, RequiredField::Imie}},
        {"Rodzaj", {member.Rodzaj, RequiredField::cmb_rodzaj}},
        {"Funkcja", {member.Funkcja, RequiredField::funkcja}}};
    for (const auto& [column, field] : required)
        if (written.has(QString::fromLatin1(column)) && field.first.trimmed().isEmpty())
            v.empty << field.second;
    return v;
}

// A mask without any input becomes a null string. Partly filled text is returned untrimmed,
// keeping each digit at its position in the mask.
QString peselValue(const QString& maskText)
{
    return maskText.trimmed().isEmpty() ? QString() : maskText;
}

// The date control holds a date even when the box is not ticked, so the tick decides: unticked
// gives a null string and the date is dropped.
QString endOfServiceValue(bool ticked, const QString& dateText)
{
    return ticked ? dateText : QString();
}

QString entitlementDateValue(bool ticked, const QString& dateText)
{
    return ticked ? dateText : QString();
}

// "Chłopiec" is at index 2 and gives 69, "Dziewczyna" at index 3 gives 70. The -1 for an unknown
// group suits fillListRow, which sets no icon for a negative number.
int groupIcon(const QString& grupa)
{
    switch (groupIndex(grupa)) {
    case 0:
    case 2:
        return 69;
    case 1:
    case 3:
        return 70;
    default:
        return -1;
    }
}

// Serves both adding a row and refreshing one after a save; on a refresh the id in column 0 and
// the last column keep their content.
void fillListRow(QTreeWidgetItem& item, const MemberListRow& row, bool newRow)
{
    if (newRow)
        item.setText(0, row.id);
    const QString cells[] = {row.Nazwisko, row.Imie,  row.Funkcja, row.Rodzaj, row.Data_rozpoczecia_sluzby,
                             row.staz,     row.e_mail};
    // The seven cells fill columns 1 to 7, so column is 8 after the loop, the one blanked for a
    // new row. Another cell in the array would shift it.
    int column = 1;
    for (const QString& cell : cells)
        item.setText(column++, cell);
    if (newRow)
        item.setText(column, QString());
    if (row.icon >= 0)
        item.setIcon(1, core::icon(row.icon));
}

} // namespace vorn::records
