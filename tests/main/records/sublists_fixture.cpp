#include "sublists_fixture.h"

#include "main/core/formats.h"
#include "main/core/registry.h"
#include "main/records/register_records.h"
#include "tests/support/database.h"

#include <QCoreApplication>
#include <QTest>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace vorn;

namespace sublists {
namespace {

// Czlonkowie must stay first: unitBRows skips the first entry and walks the rest, while
// writeMembers clears them all.
const QStringList tables{QStringLiteral("Czlonkowie"), QStringLiteral("Czlonek_Wyposazenie"),
                         QStringLiteral("Czlonek_Szkolenia"), QStringLiteral("Czlonek_Odznaczenia"),
                         QStringLiteral("Czlonek_Skladki")};

// The given columns are appended to the defaults, not merged with them, so callers must leave out
// NIP_ID, Rodzaj, Data_rej and Rok.
void member(const test::Columns& columns)
{
    test::Columns all{{QStringLiteral("NIP_ID"), test::unitA},
                      {QStringLiteral("Rodzaj"), QStringLiteral("Czynny")},
                      {QStringLiteral("Data_rej"), QStringLiteral("2010-05-01")},
                      {QStringLiteral("Rok"), 2010}};
    test::insertRow(QStringLiteral("Czlonkowie"), all + columns);
}

// The member id is fixed at 7 for both units, here and in the three helpers below, so NIP_ID alone
// tells whose row it is. The day must be written year first, since Rok takes its first four
// characters: "2021-03-01" gives "2021".
void equipment(const QString& nip, const QString& name, int count, const QString& day, const QString& notes)
{
    test::insertRow(QStringLiteral("Czlonek_Wyposazenie"),
                    {{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("id_czlonek"), 7}, {QStringLiteral("Nazwa"), name},
                     {QStringLiteral("Ilosc"), count}, {QStringLiteral("Data_pobrania"), day},
                     {QStringLiteral("Data_rej"), day}, {QStringLiteral("Uwagi"), notes},
                     {QStringLiteral("Rok"), day.left(4)}});
}

void training(const QString& nip, const QString& name, int position, const QString& day, const QString& result,
              const QString& notes)
{
    test::insertRow(QStringLiteral("Czlonek_Szkolenia"),
                    {{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("id_czlonek"), 7},
                     {QStringLiteral("Typ_szkolenia"), name}, {QStringLiteral("id_typ_szkolenia"), position},
                     {QStringLiteral("Data_szkolenia"), day}, {QStringLiteral("Wynik"), result},
                     {QStringLiteral("Data_rej"), day}, {QStringLiteral("Uwagi"), notes},
                     {QStringLiteral("Rok"), day.left(4)}});
}

void decoration(const QString& nip, const QString& name, const QString& day, const QString& notes)
{
    test::insertRow(QStringLiteral("Czlonek_Odznaczenia"),
                    {{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("id_czlonek"), 7},
                     {QStringLiteral("Typ_odznaczenia"), name}, {QStringLiteral("Data_odznaczenia"), day},
                     {QStringLiteral("Data_rej"), day}, {QStringLiteral("Uwagi"), notes},
                     {QStringLiteral("Rok"), day.left(4)}});
}

// The amount is passed as text, so a value such as 98765.43 is handed over digit for digit, with
// no rounding through a double.
void due(const QString& nip, const QString& kind, const QString& amount, const QString& day, const QString& notes)
{
    test::insertRow(QStringLiteral("Czlonek_Skladki"),
                    {{QStringLiteral("NIP_ID"), nip}, {QStringLiteral("id_czlonek"), 7}, {QStringLiteral("Typ"), kind},
                     {QStringLiteral("Kwota"), amount}, {QStringLiteral("Data_skladki"), day},
                     {QStringLiteral("Data_rej"), day}, {QStringLiteral("Uwagi"), notes},
                     {QStringLiteral("Rok"), day.left(4)}});
}

} // namespace

// Clears all five tables before inserting, so each call ends in the same data whatever an earlier
// test left behind.
void writeMembers()
{
    test::ScratchDatabase::instance().clear(tables);
    // The address carries angle brackets and an ampersand, which show whether text put into markup
    // is escaped. The licence date D_uprawnienia falls 30 days after 2026-06-15, the day Card
    // sets.
    member({{QStringLiteral("id"), 7},
            {QStringLiteral("Nazwisko"), QStringLiteral("Kowalski")},
            {QStringLiteral("Imie"), QStringLiteral("Jan")},
            {QStringLiteral("Imie2"), QStringLiteral("Paweł")},
            {QStringLiteral("Imie_ojca"), QStringLiteral("Marek")},
            {QStringLiteral("Grupa"), QStringLiteral("Mężczyzna")},
            {QStringLiteral("data_urodzenia"), QStringLiteral("1980-04-02")},
            {QStringLiteral("Miejsce_urodzenia"), QStringLiteral("Kraków")},
            {QStringLiteral("PESEL"), QStringLiteral("80040212345")},
            {QStringLiteral("NIP"), QStringLiteral("526-025-02-74")},
            {QStringLiteral("Seria_dowod_od"), QStringLiteral("ABC123456")},
            {QStringLiteral("Adres"), QStringLiteral("ul. Polna 1 <A> & B")},
            {QStringLiteral("Kod"), QStringLiteral("30-001")},
            {QStringLiteral("Miasto"), QStringLiteral("Kraków")},
            {QStringLiteral("tel_kom"), QStringLiteral("600100200")},
            {QStringLiteral("tel_stac"), QStringLiteral("12 6000000")},
            {QStringLiteral("e_mail"), QStringLiteral("jan@example.pl")},
            {QStringLiteral("Data_rozpoczecia_sluzby"), QStringLiteral("2010-05-01")},
            {QStringLiteral("Data_badania_lekarskie"), QStringLiteral("2027-01-10")},
            {QStringLiteral("Data_bad_przycholog"), QStringLiteral("2027-02-20")},
            {QStringLiteral("Przypominaj_bad_lekarskie"), 1},
            {QStringLiteral("Przypominaj_bad_psycholog"), 1},
            {QStringLiteral("Funkcja"), QStringLiteral("Strażak")},
            {QStringLiteral("Prawo_jazdy"), QStringLiteral("B, C")},
            {QStringLiteral("ma_uprawnienia"), 1},
            {QStringLiteral("D_uprawnienia"), QStringLiteral("2026-07-15")},
            {QStringLiteral("Nr_zaswiadczenia"), QStringLiteral("Z/12")}});
    // Both examination dates lie one day before the day Card sets, so they have just passed, while
    // member 7's run into 2027.
    member({{QStringLiteral("id"), 8},
            {QStringLiteral("Nazwisko"), QStringLiteral("Nowak")},
            {QStringLiteral("Imie"), QStringLiteral("Anna")},
            {QStringLiteral("Grupa"), QStringLiteral("Kobieta")},
            {QStringLiteral("data_urodzenia"), QStringLiteral("1990-11-30")},
            {QStringLiteral("Data_rozpoczecia_sluzby"), QStringLiteral("2020-01-01")},
            {QStringLiteral("Data_badania_lekarskie"), QStringLiteral("2026-06-14")},
            {QStringLiteral("Data_bad_przycholog"), QStringLiteral("2026-06-14")},
            {QStringLiteral("Funkcja"), QStringLiteral("Kierowca")}});

    const QString a = test::unitA;
    // A line break and markup characters together; one row in each of the four lists carries this
    // note.
    const QString lines = QStringLiteral("Linia 1\r\nLinia <2> & 3");
    // Within each list the rows are not inserted in date order: the helmet of 2021 goes in before
    // the boots of 2020. Sorting by date and sorting by id therefore give different results.
    equipment(a, QStringLiteral("Hełm"), 1, QStringLiteral("2021-03-01"), QStringLiteral("Rozmiar L"));
    equipment(a, QStringLiteral("Buty specjalne"), 2, QStringLiteral("2020-01-15"), lines);
    training(a, QStringLiteral("Szkolenie podstawowe"), 0, QStringLiteral("2015-06-01"), QStringLiteral("5"), QString());
    training(a, QStringLiteral("Kurs KPP"), 1, QStringLiteral("2012-02-01"), QStringLiteral("Zaliczony"), lines);
    decoration(a, QStringLiteral("BRĄZOWY MEDAL"), QStringLiteral("2018-05-03"), QString());
    decoration(a, QStringLiteral("ZŁOTY MEDAL"), QStringLiteral("2016-05-03"), lines);
    // The three dues add up to exactly 100000.00 (1234.56 + 98765.43 + 0.01), so a lost grosz or a
    // foreign row shows in a total.
    due(a, QStringLiteral("Składka roczna"), QStringLiteral("1234.56"), QStringLiteral("2024-01-10"), QString());
    due(a, QStringLiteral("Darowizna"), QStringLiteral("98765.43"), QStringLiteral("2023-12-01"), lines);
    due(a, QStringLiteral("Wpisowe"), QStringLiteral("0.01"), QStringLiteral("2025-02-01"), QString());

    const QString b = test::unitB;
    // These rows name member 7 as well, so a query that filters by member and forgets the unit
    // would pick them up.
    equipment(b, QStringLiteral("Obcy hełm"), 3, QStringLiteral("2019-01-01"), QString());
    training(b, QStringLiteral("Obce szkolenie"), 2, QStringLiteral("2019-01-01"), QStringLiteral("3"), QString());
    decoration(b, QStringLiteral("OBCY MEDAL"), QStringLiteral("2019-01-01"), QString());
    due(b, QStringLiteral("Obca składka"), QStringLiteral("10.00"), QStringLiteral("2019-01-01"), QString());
}

// Turns each row into one string of table name and all column values, ordered by table and then
// id, so two snapshots can be compared directly. NULL and empty text both come out empty and look
// the same here.
QStringList unitBRows()
{
    QStringList rows;
    for (const QString& table : tables.mid(1)) {
        QSqlQuery q(test::ScratchDatabase::instance().admin());
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE NIP_ID = :nip ORDER BY id").arg(table));
        q.bindValue(QStringLiteral(":nip"), test::unitB);
        q.exec();
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QList<QStringList> cells(const QTreeWidget* list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 1; c < list->columnCount(); ++c)
            row << list->topLevelItem(i)->text(c);
        rows << row;
    }
    return rows;
}

// Sends the click to the window's native handle at the widget's centre, so Qt itself finds the
// widget under that point, and one lying on top would receive it. The window must have been shown
// first, or there is no handle.
void click(QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

// Starts at column 0, unlike cells, so caption c belongs to cell c - 1 of a row.
QStringList captions(const QTreeWidget* list)
{
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << list->headerItem()->text(c);
    return out;
}

Card::Card()
{
    // The date is set before the card is made, so the card never sees another day.
    u.ctx.Logo_data = core::logoData(QDate(2026, 6, 15));
    core::registry().clear();
    records::register_records();
    card = std::make_unique<records::TF_Nowy_czlonek>(u.ctx);
}

Card::~Card()
{
    // The card is destroyed while the context it was made with and the registered routines still
    // exist.
    card.reset();
    core::registry().clear();
}

bool Card::open(int id)
{
    // No members list stands behind this fixture, so the row passed is -1, which is no valid
    // index.
    if (!card->Edytuj_czlonka(id, QStringLiteral("-1")))
        return false;
    card->show();
    // Lets the events queued by show run before a test clicks or reads the card.
    QCoreApplication::processEvents();
    return true;
}

bool Card::openList(int id, const QString& typ)
{
    if (!open(id))
        return false;
    // Goes through the card's own buttons, so their handlers do the loading. The result only
    // confirms that the second page is in front, not that the list has rows.
    card->Inne_ust->click();
    listButton(typ)->click();
    return card->PageControl1->currentIndex() == 1;
}

QPushButton* Card::listButton(const QString& typ) const
{
    // The order is the meaning of typ: "2" gives odznaczenia. A number outside 0 to 3 gives null,
    // which openList would dereference, and text that is no number counts as 0.
    const QList<QPushButton*> buttons{card->wyposazenie, card->szkolenia, card->odznaczenia, card->skladki};
    return buttons.value(typ.toInt());
}

void Card::openRow(int row)
{
    QTreeWidgetItem* item = card->Lista_inne->topLevelItem(row);
    // Current and selected are separate states in a tree widget, so both are set before the edit
    // routine is called directly. The row must exist, as the item is used unchecked.
    card->Lista_inne->setCurrentItem(item);
    item->setSelected(true);
    card->edytuj_inneClick();
}

} // namespace sublists
