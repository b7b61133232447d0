#include "tests/main/actions/fixture.h"

#include "main/actions/register_actions.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace vorn;

namespace fixture {

// The two tables whose rows carry id_akcji are listed ahead of Akcje, the table they refer to;
// keep that order when adding another dependent table.
void clearActions()
{
    test::ScratchDatabase::instance().clear(
        {QStringLiteral("Akcje_czlonkowie"), QStringLiteral("Akcje_sprzety"), QStringLiteral("Akcje")});
}

// Inserts one action from defaults overlaid with the given columns. The default trip runs from
// 10:00 to 11:30, hence the stored totals of 1 hour and 30 minutes. Those totals are plain values,
// so a test that overrides the times must override Suma_Godzin and Suma_Minut too if they are to
// agree.
void addAction(int id, const Columns& columns)
{
    Columns values{{QStringLiteral("id"), id},
                   {QStringLiteral("NIP_ID"), unitA},
                   {QStringLiteral("Rok"), QStringLiteral("2026")},
                   {QStringLiteral("Data_rej"), QStringLiteral("2026-03-10")},
                   {QStringLiteral("Rodzaj_akcji"), QStringLiteral("Pożar")},
                   {QStringLiteral("Lokalizacja"), QStringLiteral("Stodoła")},
                   {QStringLiteral("Miasto"), QStringLiteral("ZIELONA ŁĄKA")},
                   {QStringLiteral("Adres_zdarzenia"), QStringLiteral("ul. Polna 5")},
                   {QStringLiteral("Data_wyjazdu"), QStringLiteral("2026-03-10")},
                   {QStringLiteral("Godz_wyjazdu"), QStringLiteral("10:00")},
                   {QStringLiteral("Data_przyjazdu"), QStringLiteral("2026-03-10")},
                   {QStringLiteral("Godz_przyjazdu"), QStringLiteral("11:30")},
                   {QStringLiteral("Dowodca"), QStringLiteral("Nowak Jan")},
                   {QStringLiteral("Suma_Godzin"), 1},
                   {QStringLiteral("Suma_Minut"), 30}};
    // A column already present has its value replaced, so {"Rok", "2025"} overrides 2026, while an
    // unknown name is appended. If a name occurs twice in the argument, the later value wins,
    // because an appended entry is found by the next pass. Names are compared case-sensitively.
    for (const auto& c : columns) {
        bool replaced = false;
        for (auto& v : values)
            if (v.first == c.first) {
                v.second = c.second;
                replaced = true;
            }
        if (!replaced)
            values.append(c);
    }
    test::insertRow(QStringLiteral("Akcje"), values);
}

namespace {
// The highest id is the row just inserted only while ids grow and nothing else writes to the
// table. An empty table gives NULL, which becomes 0.
int lastId(const QString& table)
{
    return test::selectRow(QStringLiteral("SELECT MAX(id) AS m FROM ") + table).value(QStringLiteral("m")).toInt();
}
} // namespace

// The unit is passed separately from the action, so a test can attach a participant whose NIP_ID
// differs from that of the action itself.
int addParticipant(int actionId, int member, const QString& name, const QString& nip)
{
    test::insertRow(QStringLiteral("Akcje_czlonkowie"), {{QStringLiteral("NIP_ID"), nip},
                                                        {QStringLiteral("id_akcji"), actionId},
                                                        {QStringLiteral("id_czlonek"), member},
                                                        {QStringLiteral("Nazwisko_Imie"), name},
                                                        {QStringLiteral("Urodzony"), QStringLiteral("1980-01-02")},
                                                        {QStringLiteral("Funkcja"), QStringLiteral("Strażak")},
                                                        {QStringLiteral("Rok"), QStringLiteral("2026")}});
    return lastId(QStringLiteral("Akcje_czlonkowie"));
}

int addEquipment(int actionId, int item, const QString& name, const QString& nip)
{
    test::insertRow(QStringLiteral("Akcje_sprzety"), {{QStringLiteral("NIP_ID"), nip},
                                                     {QStringLiteral("id_akcji"), actionId},
                                                     {QStringLiteral("id_sprzet"), item},
                                                     {QStringLiteral("Nazwa"), name},
                                                     {QStringLiteral("Typ"), QStringLiteral("Samochód")},
                                                     {QStringLiteral("Model"), QStringLiteral("Star 266")},
                                                     {QStringLiteral("Nr_rejestracyjny"), QStringLiteral("KR 123")},
                                                     {QStringLiteral("Rok"), QStringLiteral("2026")}});
    return lastId(QStringLiteral("Akcje_sprzety"));
}

QVariantMap action(int id)
{
    return test::selectRow(QStringLiteral("SELECT * FROM Akcje WHERE id = :id"), {{QStringLiteral(":id"), id}});
}

// Reads top-level rows only, in their current display order, so it can check sorting as well as
// content.
QStringList column(const QTreeWidget* list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

// While the object lives, the chosen event on the table fails for each row it touches; a statement
// that matches no rows still succeeds. The event is an SQL keyword such as UPDATE, giving a name
// like fail_Akcje_UPDATE, so keep one object per table and event at a time.
Failure::Failure(const QString& table, const QString& event)
    : name_(QStringLiteral("fail_") + table + QLatin1Char('_') + event)
{
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    if (!q.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                               "MESSAGE_TEXT = 'Awaria zapisu'")
                    .arg(name_, event, table)))
        qWarning() << "trigger" << q.lastError().text();
}

Failure::~Failure()
{
    // IF EXISTS keeps the drop valid even when creating the trigger failed.
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    q.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + name_);
}

Actions::Actions()
{
    core::Registry& r = core::registry();
    // Clearing comes first, since it would otherwise drop the entries offered below. Those lambdas
    // capture this, so they must not stay registered beyond the object's lifetime.
    r.clear();
    actions::register_actions();
    r.offer<void(core::MainContext&, int, const QString&)>(
        QStringLiteral("Edytuj_czlonka"), [this](core::MainContext&, int id, const QString& item) {
            // The quotes make an empty item visible: id 7 without an item is recorded as
            // Edytuj_czlonka 7 ''.
            calls << QStringLiteral("Edytuj_czlonka %1 '%2'").arg(id).arg(item);
            // Runs while the caller is still inside its call, letting a test change data at that
            // moment.
            if (duringCard)
                duringCard();
        });
    r.offer<void(core::MainContext&, QWidget*, int)>(QStringLiteral("edytuj_sprzetClick"),
                                                    [this](core::MainContext&, QWidget* owner, int id) {
                                                        calls << QStringLiteral("edytuj_sprzetClick %1 %2")
                                                                     .arg(id)
                                                                     .arg(owner ? owner->objectName() : QString());
                                                    });
    r.offer<int(core::MainContext&, QWidget*, const QString&, QTreeWidget*)>(
        QStringLiteral("TF_Akcje_rozne"), [this](core::MainContext&, QWidget*, const QString& flaga, QTreeWidget* target) {
            // Plays the user's selection: each entry of pick becomes a row with an empty first
            // cell, so {"7", "Nowak Jan"} lands in columns 1 and 2. The target tree owns the new
            // items.
            calls << QStringLiteral("picker ") + flaga;
            for (const QStringList& cells : pick)
                new QTreeWidgetItem(target, QStringList{QString()} + cells);
            return int(pick.size());
        });
    r.offer<void(core::MainContext&)>(QStringLiteral("Laduj_Statystyke_wyjazdow"),
                                      [this](core::MainContext&) { calls << QStringLiteral("stats"); });
    main = new core::TForm1();
    // Both pointers are set before the first ctx() call, which reaches the context through main.
    Form1 = main;
    main->defaultCursor();
    test::UnitContext::prepare(ctx());
    // A fixed print date keeps generated documents identical from day to day.
    ctx().Logo_data = QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>");
    ctx().setLista(core::Lista::nazwisk, {QStringLiteral("Nowak Jan"), QStringLiteral("Kowalska Anna")});
    page = actions::actionsPage();
    if (!page)
        qWarning("The main window made no actions page");
    page->Lista_typy_akcji->addItems(ctx().Lista_rodzaje_akcji());
}

Actions::~Actions()
{
    // Must precede the delete, because ctx() goes through main.
    ctx().closeConnections();
    delete main;
    Form1 = nullptr;
    core::registry().clear();
}

core::MainContext& Actions::ctx() const
{
    return main->context();
}

QString Actions::footer() const
{
    return main->statusPanel(2)->text();
}

// Matches the decimal id against the text of column 0 and returns null when it is not listed. The
// tree keeps ownership of the item.
QTreeWidgetItem* Actions::listRow(int id) const
{
    for (int i = 0; i < page->Lista_akcji->topLevelItemCount(); ++i)
        if (page->Lista_akcji->topLevelItem(i)->text(0) == QString::number(id))
            return page->Lista_akcji->topLevelItem(i);
    return nullptr;
}

void Actions::open(int id, const std::function<void(actions::TF_Nowa_Akcja&)>& drive, bool fromList)
{
    // The handler is set up before the card is opened, as it has to act while the opening call is
    // still running. It captures locals by reference, so it must be used before this method
    // returns.
    unit.modals.expect(QStringLiteral("TF_Nowa_Akcja"), [&](QDialog* d) {
        auto* card = qobject_cast<actions::TF_Nowa_Akcja*>(d);
        QVERIFY(card);
        // Processes events until the group shows, so drive does not start on a half-built card.
        QTRY_VERIFY(card->grupa_sprzet->isVisible());
        drive(*card);
        // Closes a card that drive left open; otherwise the opening call would keep waiting.
        if (card->isVisible())
            card->reject();
    });
    if (fromList) {
        // Loads only an empty list, so rows a test has already loaded stay as they are.
        if (page->count() == 0)
            page->Zaladuj_Akcje(nullptr);
        QTreeWidgetItem* row = listRow(id);
        QVERIFY2(row, "the action is not listed");
        page->Lista_akcji->setCurrentItem(row);
        page->edytuj_akcjaClick();
    } else {
        // Opens the card without the list, passing the texts that addAction uses by default,
        // whatever the row with this id holds.
        core::registry().call<void(core::MainContext&, QWidget*, int, const QString&, const QString&, const QString&)>(
            QStringLiteral("TF_Nowa_Akcja"), ctx(), page, id, QStringLiteral("Pożar"), QStringLiteral("Stodoła"),
            QStringLiteral("ZIELONA ŁĄKA"));
    }
    // Catches a card that never opened, in which case drive would not have run at all.
    QVERIFY(unit.modals.allUsed());
    QVERIFY2(unit.modals.problems().isEmpty(), qPrintable(unit.modals.problems().join(QLatin1Char(';'))));
}

} // namespace fixture
