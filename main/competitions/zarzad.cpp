/*
 * Stores a unit's board and audit committee with the terms they served, and prints both as one
 * sheet. Zarzad holds the unit's current board; Zarzad_szcz holds the term rows, tied to a board
 * by id_zarzad and carrying their own copy of the roles and the note. Roles are handled by index:
 * column names, labels and Sklad::role share one order, from which the SQL lists, the bindings and
 * the printed rows are built. Writes that take several statements run inside sql::unitOfWork and
 * read their result back there, so the caller gets the stored state.
 */
#include "main/competitions/zarzad.h"

#include "main/core/printout.h"
#include "main/core/terminy.h"
#include "platform/sql/changes.h"
#include "platform/sql/error.h"
#include "platform/sql/ids.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"


namespace vorn::competitions {
namespace {

// Each statement here is limited to one unit through this placeholder, so a board id given with
// the wrong unit matches no row. The name must stay equal to the one spelled out in the SQL texts.
const QString nipParam = QStringLiteral(":NIP_ID");

QString roleList()
{
    return roleColumns().join(QStringLiteral(", "));
}

// Gives ":Prezes, :wcPrezes, ..." in the order of roleList(), so the VALUES part of an insert
// lines up with its column part.
QString roleParams()
{
    QStringList p;
    for (const QString& c : roleColumns())
        p << QLatin1Char(':') + c;
    return p.join(QStringLiteral(", "));
}

// Fills the placeholders of roleParams() and also :Uwagi, so a query passed here must contain all
// of them. Roles are trimmed, the note is bound as typed.
void bindRoles(sql::Query& q, const Sklad& s)
{
    const QStringList columns = roleColumns();
    for (int i = 0; i < roleCount; ++i)
        q.bind(QLatin1Char(':') + columns.at(i), s.role.value(i).trimmed());
    q.bind(QStringLiteral(":Uwagi"), s.Uwagi);
}

// The query must already stand on a row and select all role columns and Uwagi, since values are
// fetched by column name. Assigning by index relies on Sklad starting with roleCount empty roles.
Sklad readSklad(const sql::Query& q)
{
    Sklad s;
    const QStringList columns = roleColumns();
    for (int i = 0; i < roleCount; ++i)
        s.role[i] = q.text(columns.at(i));
    s.Uwagi = q.text(QStringLiteral("Uwagi"));
    return s;
}

} // namespace

// These names go into the SQL text as they are, so they must match the columns of both tables. A
// new role needs a label at the same index and a higher roleCount, and boardRoles too if it
// belongs to the board.
QStringList roleColumns()
{
    return {QStringLiteral("Prezes"),           QStringLiteral("wcPrezes"),         QStringLiteral("Naczelnik"),
            QStringLiteral("zaNaczelnik"),      QStringLiteral("Sekretarz"),        QStringLiteral("Skarbnik"),
            QStringLiteral("Gospodarz"),        QStringLiteral("Kronikarz"),        QStringLiteral("Czlonek"),
            QStringLiteral("Czlonek2"),         QStringLiteral("Przewodniczacy"),   QStringLiteral("zaPrzewodniczacy"),
            QStringLiteral("Sekretarz2"),       QStringLiteral("Czlonek_komisja1"), QStringLiteral("Czlonek_komisja2")};
}

// Matched to roleColumns() by position only. Labels repeat, for example "Sekretarz:" at index 4
// for the board and 12 for the committee, so a role can't be found by its label.
QStringList roleLabels()
{
    return {QStringLiteral("Prezes zarządu:"),    QStringLiteral("Wiceprezes zarządu:"),
            QStringLiteral("Naczelnik:"),         QStringLiteral("Za-ca Naczelnika:"),
            QStringLiteral("Sekretarz:"),         QStringLiteral("Sekarbnik:"),
            QStringLiteral("Gospodarz:"),         QStringLiteral("Kronikarz:"),
            QStringLiteral("Członek (I):"),       QStringLiteral("Członek (II):"),
            QStringLiteral("Przewodniczący:"),    QStringLiteral("Wiceprzewodniczący:"),
            QStringLiteral("Sekretarz:"),         QStringLiteral("Członek (I):"),
            QStringLiteral("Członek (II):")};
}

std::optional<Zarzad> readZarzad(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, QStringLiteral("SELECT id, ") + roleList() +
                         QStringLiteral(", Uwagi FROM Zarzad WHERE NIP_ID = :NIP_ID ORDER BY id LIMIT 1"));
    q.bind(nipParam, nip).exec();
    if (!q.next())
        return std::nullopt;
    return Zarzad{q.value(0).toInt(), readSklad(q)};
}

// DISTINCT folds rows with the same board and dates into one list entry. readOkresy() reads the
// columns by position, so their order here matters.
QString termsQuery()
{
    return QStringLiteral("SELECT DISTINCT id_zarzad, Data_od, Data_do FROM Zarzad_szcz WHERE NIP_ID = :NIP_ID "
                          "ORDER BY Data_od");
}

QList<Okres> readOkresy(QSqlDatabase db, const QString& nip)
{
    sql::Query q(db, termsQuery());
    q.bind(nipParam, nip).exec();
    QList<Okres> out;
    // A NULL end becomes "---", so Okres::open() treats it like a term stored with that text.
    while (q.next())
        out.append({QString::number(q.value(0).toInt()), q.text(1), q.value(2).isNull() ? openTerm : q.text(2)});
    return out;
}

std::optional<Kadencja> readKadencja(QSqlDatabase db, const QString& nip, int idZarzad)
{
    sql::Query q(db, QStringLiteral("SELECT id, ") + roleList() +
                         QStringLiteral(", Uwagi, Data_od, Data_do FROM Zarzad_szcz WHERE NIP_ID = :NIP_ID AND "
                                        "id_zarzad = :id_zarzad ORDER BY id LIMIT 1"));
    q.bind({{nipParam, nip}, {QStringLiteral(":id_zarzad"), idZarzad}}).exec();
    if (!q.next())
        return std::nullopt;
    // The first field of the result is the row's own id, not id_zarzad, which is the key the term
    // functions take.
    const QVariant end = q.value(QStringLiteral("Data_do"));
    return Kadencja{q.value(0).toInt(), readSklad(q), q.text(QStringLiteral("Data_od")),
                    end.isNull() ? openTerm : end.toString()};
}

// Both sides are trimmed for the roles, so "Jan " against "Jan" is no change. The note is compared
// exactly, and an added space there counts as one.
sql::Changes zarzadChanges(const Sklad& shown, const Sklad& sklad)
{
    sql::Changes changes;
    const QStringList columns = roleColumns();
    for (int i = 0; i < roleCount; ++i)
        changes.field(columns.at(i), shown.role.value(i).trimmed(), sklad.role.value(i).trimmed());
    changes.field(QStringLiteral("Uwagi"), shown.Uwagi, sklad.Uwagi);
    return changes;
}

Zarzad saveZarzad(QSqlDatabase db, const QString& nip, const Sklad& sklad, const Sklad& shown,
                  const QString& staryId, const QString& idZarzad, const QDate& dataOd, const QDate& today)
{
    return sql::unitOfWork(db, [&] {
        // The page shows the board as stored: trimmed, with another installation's roles beside.
        const auto stored = [&] {
            std::optional<Zarzad> board = readZarzad(db, nip);
            if (!board)
                throw sql::DbError(QStringLiteral("Zarząd OSP tej jednostki nie istnieje w bazie"));
            return *board;
        };
        const QString day = text::dateText(today);
        if (!staryId.isEmpty()) {
            // Must come before the new term is inserted. The match is by unit and board id and
            // does not look at the current Data_do.
            sql::execute(db,
                         QStringLiteral("UPDATE Zarzad_szcz SET Data_do = :dzis WHERE NIP_ID = :NIP_ID AND "
                                        "id_zarzad = :id_zarzad"),
                         {{QStringLiteral(":dzis"), day}, {nipParam, nip}, {QStringLiteral(":id_zarzad"), staryId.toInt()}});
            // Replacing a board is meant to go on to the insert below: with idZarzad also set, the
            // update would no longer find its row.
            sql::execute(db, QStringLiteral("DELETE FROM Zarzad WHERE NIP_ID = :NIP_ID"), {{nipParam, nip}});
        }
        if (!idZarzad.isEmpty()) {
            // Only the roles and the note the user changed; another installation's others stand.
            zarzadChanges(shown, sklad).updateRow(db, QStringLiteral("Zarzad"), QStringLiteral("NIP_ID = :NIP_ID"), {{nipParam, nip}},
                              QStringLiteral("Zarząd OSP tej jednostki nie istnieje w bazie"));
            // Only Zarzad is written on this path. The term row in Zarzad_szcz keeps the roles and
            // note it was opened with.
            return stored();
        }
        // One board per unit: a new one always replaces the row.
        sql::execute(db, QStringLiteral("DELETE FROM Zarzad WHERE NIP_ID = :NIP_ID"), {{nipParam, nip}});
        sql::Query insert(db, QStringLiteral("INSERT INTO Zarzad (NIP_ID, ") + roleList() +
                                  QStringLiteral(", Uwagi, Data_rej) VALUES (:NIP_ID, ") + roleParams() +
                                  QStringLiteral(", :Uwagi, :Data_rej)"));
        bindRoles(insert, sklad);
        insert.bind({{nipParam, nip}, {QStringLiteral(":Data_rej"), day}}).exec();
        // The term row needs the id the database gave the new board, so it is read back between
        // the two inserts. The delete above leaves no older row of the unit to compete for the
        // maximum.
        const int id =
            sql::scalar(db, QStringLiteral("SELECT MAX(id) AS ost FROM Zarzad WHERE NIP_ID = :NIP_ID"), {{nipParam, nip}})
                .toInt();
        // Stores a second copy of the roles and note as the term's snapshot, which remains when
        // the unit's board row is later replaced. The term starts on dataOd, which may differ from
        // the registration day, and stays open with "---".
        sql::Query term(db, QStringLiteral("INSERT INTO Zarzad_szcz (NIP_ID, id_zarzad, ") + roleList() +
                                QStringLiteral(", Uwagi, Data_od, Data_do, Data_rej) VALUES (:NIP_ID, :id_zarzad, ") +
                                roleParams() + QStringLiteral(", :Uwagi, :Data_od, :Data_do, :Data_rej)"));
        bindRoles(term, sklad);
        term.bind({{nipParam, nip},
                   {QStringLiteral(":id_zarzad"), id},
                   {QStringLiteral(":Data_od"), text::dateText(dataOd)},
                   {QStringLiteral(":Data_do"), openTerm},
                   {QStringLiteral(":Data_rej"), day}})
            .exec();
        return stored();
    });
}

// Removes the term's history only; the unit's current row in Zarzad stays, even when it has the
// same board id.
void deleteKadencja(QSqlDatabase db, const QString& nip, int idZarzad)
{
    sql::execute(db, QStringLiteral("DELETE FROM Zarzad_szcz WHERE NIP_ID = :NIP_ID AND id_zarzad = :id_zarzad"),
                 {{nipParam, nip}, {QStringLiteral(":id_zarzad"), idZarzad}});
}

ZmianaDat zmienDaty(QSqlDatabase db, const QString& nip, int idZarzad, const DateChange& od,
                    const std::optional<DateChange>& doDnia)
{
    const QString termKey = QStringLiteral("NIP_ID = :NIP_ID AND id_zarzad = :id_zarzad");
    const QList<sql::Binding> key{{nipParam, nip}, {QStringLiteral(":id_zarzad"), idZarzad}};
    // The term's dates as the list shows them; held until the commit when `lock`.
    const auto read = [&](bool lock) -> std::optional<ZmianaDat> {
        sql::Query q(db, QStringLiteral("SELECT Data_od, Data_do FROM Zarzad_szcz WHERE ") + termKey +
                             QStringLiteral(" ORDER BY id") +
                             (lock ? QStringLiteral(" FOR UPDATE") : QString()));
        q.bind({{nipParam, nip}, {QStringLiteral(":id_zarzad"), idZarzad}}).exec();
        if (!q.next())
            return std::nullopt;
        ZmianaDat term;
        term.Data_od = q.text(0);
        term.Data_do = q.value(1).isNull() ? openTerm : q.text(1);
        return term;
    };
    return sql::unitOfWork(db, [&] {
        // The row is locked before anything is decided, so the dates checked below can't be
        // changed by another installation before the update.
        const std::optional<ZmianaDat> now = read(true);
        if (!now)
            return ZmianaDat{ZmianaDat::Usunieto, {}, {}};
        sql::Changes changes;
        changes.field(QStringLiteral("Data_od"), text::dateText(od.shown), text::dateText(od.now));
        // Without doDnia the end is not among the changes, so an open term keeps its "---" when
        // only its start moves.
        if (doDnia)
            changes.field(QStringLiteral("Data_do"), text::dateText(doDnia->shown), text::dateText(doDnia->now));
        // Nothing to write, nothing to refuse: the dates as they stand are none of this user's.
        if (!changes.any())
            return *now;
        // Another installation may have moved the other date meanwhile: the term as it would stand.
        // A stored text that is no date bounds nothing.
        const QDate start = core::dateFromText(changes.value(QStringLiteral("Data_od"), now->Data_od).toString());
        // A changed date is taken from the changes, an unchanged one from the locked row. Say the
        // dialog showed an end in 2024 and the user moves the start to 2022, while another
        // installation has set the end to 2021: the check compares 2021 with 2022 and refuses,
        // though the shown end would have passed.
        const QString endText = changes.value(QStringLiteral("Data_do"), now->Data_do).toString();
        // An open term gives an invalid date, which switches the comparison below off.
        const QDate end = endText == openTerm ? QDate() : core::dateFromText(endText);
        // The comparison is strict, so a term may start and end on the same day: 5 May to 5 May
        // passes, 5 May to 4 May is refused.
        if (start.isValid() && end.isValid() && end < start) {
            // The refusal carries the dates as stored now, not those the user tried, so the caller
            // can show the current state.
            ZmianaDat refused = *now;
            refused.wynik = ZmianaDat::KoniecPrzedPoczatkiem;
            return refused;
        }
        changes.update(db, QStringLiteral("Zarzad_szcz"), termKey, key);
        // The update changes neither key column and the row is still locked, so this read finds it
        // again. The result keeps the default Zapisano.
        return *read(false);
    });
}

core::Printout zarzadPrintout(const QString& logoData, const QString& heading, const Sklad& sklad)
{
    // Opens the table and writes its heading row only; each section below has to add its own
    // closing tag.
    const QString tableHead =
        QStringLiteral("<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" WIDTH=75% class=\"b1\">"
                       "<tr bgcolor=\"#CECECE\"><td width=35% class=\"b1\"><font size=3><b><i>Funkcja</i></b></font></td>"
                       "<td width=65% class=\"b1\"><font size=3><b><i>Nazwisko Imię</i></b></font></td></tr>");
    const QStringList labels = roleLabels();
    // The range excludes `to`: 0 to 10 prints the ten board roles, 10 to 15 the five of the
    // committee. Names are escaped because they are typed text, while the labels are fixed in
    // roleLabels() and go in as they are. An empty role still gets its row, with a blank name.
    const auto rows = [&](core::Printout& page, int from, int to) {
        for (int i = from; i < to; ++i)
            page.add(QStringLiteral("<tr><td width=35% class=\"b1\"><font size=3>") + labels.at(i) +
                     QStringLiteral("</font></td><td width=65% class=\"b1\"><font size=3><b>") +
                     text::htmlEscape(sklad.role.value(i)) + QStringLiteral("</b></font></td></tr>"));
    };
    core::Printout page(logoData);
    page.add(QStringLiteral("<div align=left><b><i><h3><u>") + text::htmlEscape(heading) +
             QStringLiteral("</u></h3></i></b></div><br>\r\n"));
    page.add(QStringLiteral("<b><i><font size=2 color=gray>Skład zarządu</font></i></b><br>"));
    page.add(tableHead);
    rows(page, 0, boardRoles);
    page.add(QStringLiteral("</table><br>"));
    page.add(QStringLiteral("<p><b><i><font size=2 color=gray>Skład komisji rewizyjnej </font></i></b><br>"));
    page.add(tableHead);
    rows(page, boardRoles, roleCount);
    page.add(QStringLiteral("</table>"));
    page.end();
    return page;
}

} // namespace vorn::competitions
