/*
 * Seeds and reads back rows of Czlonkowie in the scratch database, and sets up a member card whose
 * calls to the rest of the program land in a list and counters held by the fixture. A test seeds
 * rows first, opens one through Card, then compares row() or the list with what the card wrote.
 * The routines the card calls sit in the process-wide registry, which Card empties when it is made
 * and again when it goes, so two Cards alive at once would take each other's routines.
 */
#include "fixture.h"

#include "main/core/registry.h"
#include "main/records/czlonek.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"

#include "platform/sql/error.h"

#include <QApplication>
#include <QSqlError>
#include <QTest>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace vorn;

namespace fixture {

void clearMembers()
{
    test::ScratchDatabase::instance().clear({QStringLiteral("Czlonkowie")});
}

// Starts from fifteen default columns and lays the caller's over them: a known name replaces its
// default, a new one adds a column. Giving Imie and PESEL, for example, inserts sixteen columns.
// The name match is case-sensitive.
void addMember(int id, const Columns& columns)
{
    Columns values{{QStringLiteral("NIP_ID"), unitA},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("Nazwisko"), QStringLiteral("Kowalski")},
                   {QStringLiteral("Imie"), QStringLiteral("Jan")},
                   {QStringLiteral("Rodzaj"), QStringLiteral("Czynny")},
                   {QStringLiteral("Grupa"), QStringLiteral("Mężczyzna")},
                   {QStringLiteral("data_urodzenia"), QStringLiteral("1980-04-02")},
                   {QStringLiteral("Data_rozpoczecia_sluzby"), QStringLiteral("2010-05-01")},
                   {QStringLiteral("Data_badania_lekarskie"), QStringLiteral("2027-01-10")},
                   {QStringLiteral("Data_bad_przycholog"), QStringLiteral("2027-02-20")},
                   {QStringLiteral("Funkcja"), QStringLiteral("Strażak")},
                   {QStringLiteral("Miasto"), QStringLiteral("Kraków")},
                   {QStringLiteral("e_mail"), QStringLiteral("jan@example.pl")},
                   {QStringLiteral("Data_rej"), QStringLiteral("2010-05-01")},
                   {QStringLiteral("Rok"), 2010}};
    for (const auto& [name, value] : columns) {
        bool replaced = false;
        for (auto& v : values) {
            if (v.first == name) {
                v.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            values.append({name, value});
    }
    // Names and placeholders come from the same list in one pass, so they pair by position. Column
    // names become part of the SQL text; only the values are bound.
    QStringList names, params;
    for (const auto& v : values) {
        names << v.first;
        params << QLatin1Char(':') + v.first;
    }
    // Bound directly, so a NULL stays NULL as another writer may leave it.
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    q.prepare(QStringLiteral("INSERT INTO Czlonkowie (%1) VALUES (%2)")
                  .arg(names.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    for (const auto& v : values)
        q.bindValue(QLatin1Char(':') + v.first, v.second);
    // A refused row throws, so a test stops at its seed and does not go on without the member.
    if (!q.exec())
        throw sql::DbError::from(q.lastError());
}

// Looks up by id alone, whatever the unit, and reads a single row, so tests should keep ids
// distinct across units.
QVariantMap row(int id)
{
    sql::Query q(test::ScratchDatabase::instance().admin(),
                 QStringLiteral("SELECT * FROM Czlonkowie WHERE id = :id"));
    q.bind(QStringLiteral(":id"), id).exec();
    QVariantMap m;
    if (!q.next())
        return m;
    const QSqlRecord r = q.raw().record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), q.raw().isNull(i) ? QVariant() : q.value(i));
    return m;
}

int memberCount()
{
    return sql::scalar(test::ScratchDatabase::instance().admin(),
                       QStringLiteral("SELECT COUNT(*) FROM Czlonkowie"))
        .toInt();
}

Card::Card(bool remindersOn, const QStringList& kinds) : ctx(nullptr, QStringLiteral("rec_local"), QStringLiteral("rec_shared"))
{
    ctx.openLocal();
    ctx.openShared();
    ctx.setActiveUnit(unitA, core::UnitData{});
    ctx.setLista(core::Lista::rodzaje_straz, kinds);
    ctx.setLista(core::Lista::nazwisk, {QStringLiteral("Kowalski Jan")});
    ctx.setLista(core::Lista::miast, {QStringLiteral("Kraków")});
    setReminders(remindersOn);

    // Seeds three rows with ids 100 to 102 and cells named by position: row 1, column 4 reads
    // "r1c4". A cell the card has rewritten therefore stands out from an untouched one.
    list.setColumnCount(9);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QTreeWidgetItem(&list);
        item->setText(0, QString::number(100 + i));
        for (int c = 1; c < 9; ++c)
            item->setText(c, QStringLiteral("r%1c%2").arg(i).arg(c));
    }
    core::Registry& r = core::registry();
    r.clear();
    r.offer<void(int, const records::MemberListRow&)>(
        QStringLiteral("Aktualizuj_wiersz_czlonka"), [this](int index, const records::MemberListRow& row) {
            // An index outside the list gives a null item, and the update is dropped.
            if (QTreeWidgetItem* item = list.topLevelItem(index))
                records::fillListRow(*item, row, false);
        });
    r.offer<int(const records::MemberListRow&)>(QStringLiteral("Dodaj_wiersz_czlonka"),
                                                [this](const records::MemberListRow& row) {
                                                    // Constructing the item with the list as parent
                                                    // appends it and gives the list ownership. The first
                                                    // member added after the three seeded rows returns
                                                    // index 3.
                                                    auto* item = new QTreeWidgetItem(&list);
                                                    records::fillListRow(*item, row, true);
                                                    return list.indexOfTopLevelItem(item);
                                                });
    r.offer<void(records::TF_Nowy_czlonek&)>(QStringLiteral("Generuj_Raport"),
                                             [this](records::TF_Nowy_czlonek& c) {
                                                 ++printed;
                                                 printedKind = c.cmb_rodzaj->currentText();
                                             });
    r.setOpener(QStringLiteral("Odswiez_czlonekClick"), [this](core::MainContext&, QWidget*) { ++reloads; });
    // Made last, once the context, its lists and the routines are in place.
    card = std::make_unique<records::TF_Nowy_czlonek>(ctx);
}

Card::~Card()
{
    // The card goes first, while the context and routines it may use still exist. Clearing the
    // registry then drops the lambdas that hold this fixture's address.
    card.reset();
    core::registry().clear();
}

bool Card::open(int id, const QString& item)
{
    if (!card->Edytuj_czlonka(id, item))
        return false;
    card->show();
    return true;
}

bool Card::openActive(int id)
{
    if (!open(id))
        return false;
    // Keyboard focus needs an active window, so this asks for activation and waits; a timeout
    // returns false.
    QApplication::setActiveWindow(card.get());
    return QTest::qWaitForWindowActive(card.get());
}

void Card::setReminders(bool on)
{
    // Works on a copy of the settings and writes it back whole, so the other settings keep their
    // values. On stores -1 and 14 days, off stores 0 for both.
    core::Ustawienia u = ctx.ust();
    u.Ust_Przypomnienia = on ? -1 : 0;
    u.Ust_Ile_dni = on ? 14 : 0;
    ctx.setUstawienia(u);
}

} // namespace fixture
