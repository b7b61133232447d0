#pragma once
#include "main/core/printout.h"
#include "main/core/terminy.h"
#include "main/core/zapis_wiersza.h"
#include "platform/sql/changes.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace vorn::equipment {

// Kinds of items, as Typ stores them and cmb_typ lists them.
enum Kind { Samochod = 0, Motorowy = 1, Inny = 2 };

// "Samochód", "Sprzęt motorowy", "Inny sprzęt": the card's items and the words it writes.
QStringList kindItems();
// The card's word for a kind; any other value than 0 and 1 is "Inny sprzęt".
QString kindText(int typ);
// The page loader's word: "Samochody", "Sprzęt motorniczy", "Inny sprzęt".
QString kindListText(int typ);
// The image-list index of a kind: 49 fire engine, 11 extinguisher, 3 tools.
int kindIcon(int typ);

QStringList fuelKinds();
QStringList statuses();

// One row of Sprzety as the card reads and writes it. Unset texts are "", never NULL.
struct Equipment
{
    int id = 0;
    int Typ = 0;
    QString Nazwa;
    QString Model;
    QString Nr_silnika;
    QString Nr_urzadzenia;
    QString Nr_rejestracyjny;
    int ilosc = 1;
    QString Data_produkcji;
    QString Stan;
    int Przypominaj_przeglad = 0;
    QString Przeglad_do;
    QString Norma_zuzycia;
    QString Uwagi;
    QString Rodzaj_paliwa;
    QString Samochod;
    int Przypominaj_OC = 0;
    QString OC_do;
    QString Ost_Edit; // read only: an update writes the moment of the save
};

// The vehicle text a mounted item names: name, " - ", registration number.
QString vehicleText(const QString& nazwa, const QString& nrRejestracyjny);

// The card's read of one item of the unit, by its key.
QString equipmentReadStatement();
// The item of this unit with this id; nothing when the unit has no such item. Throws DbError.
std::optional<Equipment> readEquipment(QSqlDatabase db, const QString& nip, int id);
// The unit's vehicles as cmb_samochod lists them, ordered by name.
QString vehiclesStatement();
QStringList readVehicles(QSqlDatabase db, const QString& nip);

// The id the next new item would get (largest id of all units + 1). Throws DbError.
int nextEquipmentId(QSqlDatabase db);
// What a save of an item says when the unit no longer has it.
QString equipmentGone();
// Those of the card's changeable values (quantity, status, fuel, the dates, the mounting) that differ
// from what the card showed after its read (`shown`): what an update writes.
sql::Changes equipmentChanges(const Equipment& shown, const Equipment& item);
// Writes the equipmentChanges() over the unit's row, with Ost_Edit set to `now`, in one unit of
// work; nothing when none differs. Answers the row as it stands then,
// read in the same unit of work: this user's changes with whatever another installation changed in
// the other columns. Throws DbError; also when the unit has no item with that id, so a lost row is
// never reported as saved.
Equipment updateEquipment(QSqlDatabase db, const QString& nip, const Equipment& shown, const Equipment& item,
                          const QDateTime& now);
// Inserts a new item of the unit in one unit of work; its id is taken inside it, just before the
// insert, and returned. Data_rej and Rok come from `today`. Throws DbError.
int insertEquipment(QSqlDatabase db, const QString& nip, const Equipment& item, const QDate& today);

// The stored fuel norm: the trimmed text, "0" when empty.
QString normValue(const QString& typed);
// A norm may stay empty; otherwise it must be a number.
bool normAcceptable(const QString& typed);

// The fields a save requires, by the card's control names, in the card's order: those left empty
// of the ones the save writes (Typ, Nr_rejestracyjny, Nazwa, Stan).
enum class RequiredField { cmb_typ, nr_rejestracyjny, Nazwa, cmb_status };
QList<RequiredField> emptyRequired(int typIndex, const QString& nrRejestracyjny, const QString& nazwa,
                                   const QString& status,
                                   const core::WrittenColumns& written = core::WrittenColumns::everything());

// The expiry labels beside the inspection and insurance dates.
enum class Expiry { Przeglad, OC };
// Whole days between the date and today: red with a minus sign once the date has passed, navy
// otherwise; empty for no date.
core::ExpiryLabel expiryLabel(Expiry which, const QDate& date, const QDate& today);

// --- The page ----------------------------------------------------------------------------------

// One statement of the page: fixed text with named parameters, and their values.
struct EquipmentQuery
{
    QString statement;
    QList<QPair<QString, QVariant>> values;
};
// The loader's argument: 0, 1, 2 one kind, 3 all items, 4 the letter ("All" = all items).
EquipmentQuery equipmentList(const QString& nip, int typ, const QString& letter = QString());

// One row of the page's list, as its columns show it.
struct ListRow
{
    QString id;
    QString Nazwa;
    QString Typ;       // the kind digit
    QString kindWord;  // column 3
    QString Model;
    QString Data_produkcji;
    QString Nr_urzadzenia;
    QString Nr_silnika;
    QString Nr_rejestracyjny;
    QString ilosc;
    QString Stan;
    int icon = 3;
};
// Runs the query, handing each row over as it is read with the number of rows found; throws
// DbError, the rows before it handed over.
void readList(QSqlDatabase db, const EquipmentQuery& query, const std::function<void(const ListRow&, int count)>& each);
QList<ListRow> readList(QSqlDatabase db, const EquipmentQuery& query);

// The delete of one item: the kit mounted on it unlinked (Samochod NULL), its detail rows, the
// item; each statement filtered by the unit.
QStringList deleteStatements();
// Runs them in one unit of work; throws DbError, and then nothing is changed.
void deleteEquipment(QSqlDatabase db, const QString& nip, int id, const QString& vehicle);

// --- The kit and the printout ------------------------------------------------------------------

struct KitItem
{
    QString Nazwa;
    QString Model;
    int Typ = 0;
};
// The unit's items whose Samochod names the vehicle, in the order the database returns them.
QString kitStatement();
QList<KitItem> readKit(QSqlDatabase db, const QString& nip, const QString& vehicle);

struct Repair
{
    int id = 0;
    QString Rodzaj;
    QString Data_rej;
    qint64 kosztGrosze = 0;
    int Czy_gwarancja = 0;
    QString Data_gwarancji;
    QString Notatka;
};
// The item's repairs ordered by registration day, then kind.
QString repairsStatement();
QList<Repair> readRepairs(QSqlDatabase db, const QString& nip, int id);

// What the printout takes from the card as it stands.
struct CardView
{
    QString kind;           // text of cmb_typ
    int typ = 0;
    QString Nazwa;
    QString Model;
    QString nrUrzadzeniaLabel; // without the colon
    QString nrUrzadzenia;
    QString nrSilnikaLabel;
    QString nrSilnika;
    QString nrRejestracyjny;
    QString samochod;
    QString status;
    QString paliwo;
    QString norma;
    QString dataProdukcji;
    QString ilosc;
    QString przeglad;
    QString et_dni;
    QString ocDate;         // "" when no insurance date is set
    QString et_OC;
    QString uwagi;          // lines joined by CR LF
};
// The page "sprzet.htm" holds.
core::Printout equipmentPrintout(const QString& logoData, const CardView& card, const QList<Repair>& repairs,
                                 const QList<KitItem>& kit);

} // namespace vorn::equipment

namespace vorn::equipment {

// What the card and the page hand to the fuel log (routine "TF_Tankowania_sp", taking the context,
// the owner and this): the item, its kind digit, its norm per 100 km and its title parts.
struct FuelLogItem
{
    int id = 0;
    QString typ;
    QString norma;
    QString nazwa;
    QString model;
    QString nrRejestracyjny;
    // The device number for the road card: the card passes its field's caption, the page none (the
    // road card then words it by kind).
    QString nrUrzadzenia;
    QString nrUrzadzeniaLabel;
    bool fromCard = false;
};
// The repairs log (routine "TF_sprzet_naprawa", taking the context, the owner, the item id and the
// caption) and the trip statistics ("TF_Sprzet_statystyki": context, owner, "SP", id, caption) are
// titled by name and model, the model left out when blank.
QString repairsCaption(const QString& nazwa, const QString& model);
QString statisticsCaption(const QString& nazwa, const QString& model);

} // namespace vorn::equipment
