/*
 * Gives a test a budget module in a known state: two accounts with units, plan lines and entries
 * in the scratch database, and a local key naming the account in use. The constructor writes the
 * rows, the key and the installation settings, in that order, and start() then opens the main
 * window over them and waits for its start to settle. Rows are written through the admin
 * connection, while the window uses the connection called connectionName. fillContext() serves
 * tests that need only a filled context, without the window's start.
 */
#include "fixture.h"

#include "budget/core/A_Pocz.h"
#include "budget/core/context.h"
#include "budget/core/dane.h"
#include "platform/base/appdir.h"
#include "platform/sql/query.h"
#include "tests/support/database.h"

#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace vorn::test::budzet {

namespace {

QSqlDatabase adm()
{
    return ScratchDatabase::instance().admin();
}

// The rows have fixed ids, so the tables are emptied before they are filled again, whatever an
// earlier fixture or test left in them.
void writeAccounts()
{
    ScratchDatabase::instance().clear({QStringLiteral("Jednostki_Head"), QStringLiteral("Jednostka_OSP")});
    const auto head = [](int id, const QString& name) {
        sql::execute(adm(),
                     QStringLiteral("INSERT INTO Jednostki_Head (id, Head_ID, Nazwa) VALUES (:id, :id, :n)"),
                     {{QStringLiteral(":id"), id}, {QStringLiteral(":n"), name}});
    };
    head(headId, QStringLiteral("Gmina Zielona Łąka"));
    head(otherHead, QStringLiteral("Gmina Obca"));
    const auto unit = [](const QString& nip, int head, const QString& name) {
        sql::execute(
            adm(), QStringLiteral("INSERT INTO Jednostka_OSP (NIP_ID, HEAD_ID, Nazwa) VALUES (:nip, :h, :n)"),
            {{QStringLiteral(":nip"), nip}, {QStringLiteral(":h"), head}, {QStringLiteral(":n"), name}});
    };
    // Unit B's name as another program stored it: UTF-8 read as Windows-1250.
    unit(unitA, headId, QStringLiteral("OSP Zielona Łąka"));
    // The letter ó is C3 B3 in UTF-8; read as Windows-1250 these are the two characters Ă and ł,
    // stored here in UTF-8 as C4 82 and C5 82. A reader that repairs the name gets OSP Górki.
    unit(unitB, headId, QString::fromUtf8("OSP G\xC4\x82\xC5\x82rki"));
    unit(QStringLiteral("9999999999"), otherHead, QStringLiteral("OSP Obca"));

    clearBudget();
    // Ours: 2017 and 2018; the other account: 2019.
    planLine(1, headId, 2017, 4, 4210, QStringLiteral("500.00"));
    // Entries 1 and 2 below belong to this line: 150.00 and 100.00 make 250.00 spent of 600.00,
    // which leaves 350.00.
    planLine(2, headId, 2018, 4, 4210, QStringLiteral("600.00"));
    planLine(3, headId, 2018, 4, 4300, QStringLiteral("400.00"));
    planLine(4, otherHead, 2019, 4, 4210, QStringLiteral("999.00"));
    entry(1, 2, headId, 2018, 4, 4210, QStringLiteral("150.00"), QStringLiteral("Paliwo"),
          QStringLiteral("Orlen S.A."));
    // Differs from entry 1 in the purpose only by the case of its first letter, and its seller is
    // nothing but blanks: two edge cases for the lists of suggestions.
    entry(2, 2, headId, 2018, 4, 4210, QStringLiteral("100.00"), QStringLiteral("paliwo"),
          QStringLiteral("  "));
    entry(3, 3, headId, 2018, 4, 4300, QStringLiteral("0.00"), QStringLiteral("Umundurowanie"),
          QStringLiteral("Hurtownia Strażak"));
    entry(4, 4, otherHead, 2019, 4, 4210, QStringLiteral("10.00"), QStringLiteral("Obce przeznaczenie"),
          QStringLiteral("Obcy sprzedawca"));
}

} // namespace

void planLine(int id, int head, int year, int grupa, int pgrupa, const QString& kwota)
{
    sql::execute(
        adm(),
        QStringLiteral(
            "INSERT INTO Budzet_Firmy (id, Head_ID, Rok_budzet, Data_rej, Grupa, Opis_Grupa, PGrupa, "
            "Opis_PGrupa, Kwota) VALUES (:id, :h, :r, '2026-01-02', :g, 'grupa', :p, 'podgrupa', :k)"),
        {{QStringLiteral(":id"), id},
         {QStringLiteral(":h"), head},
         {QStringLiteral(":r"), year},
         {QStringLiteral(":g"), grupa},
         {QStringLiteral(":p"), pgrupa},
         {QStringLiteral(":k"), kwota}});
}

// id_b is the id of the plan line the entry is booked on; head, year and both group codes are
// stored again in the entry, so the caller passes the same values as for that line. The id doubles
// as the register number.
void entry(int id, int id_b, int head, int year, int grupa, int pgrupa, const QString& brutto,
           const QString& przeznaczenie, const QString& sprzedawca)
{
    sql::execute(adm(),
                 QStringLiteral(
                     "INSERT INTO Budzet_szcz (id, id_b, Nr_Ewidencji, Head_ID, Grupa, PGrupa, Rok_budzet, "
                     "Przeznaczenie, Sprzedawca, Faktura, Brutto) VALUES (:id, :b, :id, :h, :g, :p, :r, :pr, "
                     ":s, 'FV/1', :br)"),
                 {{QStringLiteral(":id"), id},
                  {QStringLiteral(":b"), id_b},
                  {QStringLiteral(":h"), head},
                  {QStringLiteral(":g"), grupa},
                  {QStringLiteral(":p"), pgrupa},
                  {QStringLiteral(":r"), year},
                  {QStringLiteral(":pr"), przeznaczenie},
                  {QStringLiteral(":s"), sprzedawca},
                  {QStringLiteral(":br"), brutto}});
}

budget::SzczegolyPozycji fuelLine()
{
    budget::SzczegolyPozycji p;
    p.Grupa = 4;
    p.PGrupa = 4210;
    p.Panel_Grupa = QStringLiteral("4 - Wydatki bieżące jednostek budżetowych");
    p.Panel_PGrupa = QStringLiteral("4210 - Zakup materiałów i wyposażenia");
    p.caption = QStringLiteral("Szczegóły: 4 - 4210: Zakup materiałów i wyposażenia");
    return p;
}

// Leaves the accounts and units in place, so a test can call it and then write plan lines and
// entries of its own.
void clearBudget()
{
    ScratchDatabase::instance().clear({QStringLiteral("Budzet_Firmy"), QStringLiteral("Budzet_szcz")});
}

// The name and the lists are read from the database during this call, so the rows a test relies on
// must be written before it.
void fillContext(budget::BudgetContext& context, const QString& rok, const ContextFlags& flags)
{
    using namespace budget;
    context.Head_ID = QString::number(headId);
    QSqlDatabase db = context.Polacz();
    context.setNazwa(czytajNazweKonta(db, headId));
    context.setRok(rok);
    QStringList grupy;
    for (const Grupa& g : czytajGrupy(db))
        grupy << grupaText(g);
    context.setLista(Lista::Grupy, grupy);
    context.setLista(Lista::jednostki, czytajJednostki(db, headId));
    context.setLista(Lista::przeznaczenie, czytajPodpowiedzi(db, headId, Podpowiedz::Przeznaczenie));
    context.setLista(Lista::sprzedawcy, czytajPodpowiedzi(db, headId, Podpowiedz::Sprzedawca));
    UstawieniaBudzetu u;
    u.Ust[UstPrzekroczenie] = flags.przekroczenie ? 1 : 0;
    u.Ust[UstAutoNumer] = flags.autoNumer ? 1 : 0;
    // The scan setting has no flag of its own: a path turns it on, an empty path turns it off.
    u.Ust[UstSkan] = flags.sciezkaSkan.isEmpty() ? 0 : 1;
    u.sciezka_skan = flags.sciezkaSkan;
    context.setUstawienia(u);
    // A fixed print date, so what is printed with it does not change with the day of the run.
    context.Logo_data = QStringLiteral("<div align=right><font size=1 color=black>Wydrukowano: 2026-06-15</font></div>");
}

BudgetFixture::BudgetFixture()
{
    writeAccounts();
    setKey(headId);
    // No Internet here: the update check's probe answers at once.
    Installation inst = ScratchDatabase::instance().installation();
    inst.set(QStringLiteral("probe_host"), QString());
    folder.writeInstallation(inst);
}

BudgetFixture::~BudgetFixture()
{
    // Deleting null does nothing, so a fixture that was never started ends the same way. The
    // window goes before the fixture's own members do.
    delete window_.data();
}

// Takes a QVariant so that a test can also store a null or blank account. The update has no
// condition and sets every row of the key table.
void BudgetFixture::setKey(const QVariant& head) const
{
    const QString name = QStringLiteral("fx_key_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase(), which otherwise warns that the connection is still in use. The random
        // name keeps it apart from other open connections.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder.localFile());
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE VORN_Key SET HEAD_ID = :h"));
            q.bindValue(QStringLiteral(":h"), head);
            q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

budget::TForm1* BudgetFixture::start(const QStringList& arguments)
{
    // The previous window goes first, so two windows of this fixture never share connectionName.
    delete window_.data();
    window_ = new budget::TForm1(arguments, nullptr, connectionName);
    // Each way of the start ends in a step of its own; waiting for that step, not for a time, holds
    // on a loaded machine too.
    bool timerRan = false;
    // Connected before show(), so a timeout during the start is not missed. The lambda writes to a
    // local variable, which is why the connection is cut again before the return.
    const QMetaObject::Connection watch =
        QObject::connect(window_->Timer1(), &QTimer::timeout, window_, [&timerRan] { timerRan = true; });
    window_->show();
    bool ended = true;
    // With logowanie false the start ends when the ribbon is disabled; with a blank account, when
    // Timer1 has fired; otherwise, when the loading label is empty. A window that is gone also
    // ends the first and last wait, and the caller then gets null.
    if (!window_->logowanie)
        ended = QTest::qWaitFor([this] { return !window_ || !window_->Ribbon1()->isEnabled(); }, 10000);
    else if (window_->context().Head_ID.trimmed().isEmpty())
        ended = QTest::qWaitFor([&timerRan] { return timerRan; }, 10000);
    else
        ended = QTest::qWaitFor(
            [this] { return !window_ || window_->A_Pocz()->et_ladowanie()->text().isEmpty(); }, 10000);
    QObject::disconnect(watch);
    // Running out of the 10 seconds only warns; the window is returned as it stands, and the
    // test's own checks decide.
    if (!ended)
        qWarning("The budget module's start did not end in time");
    return window_;
}

bool BudgetFixture::connected()
{
    // The false argument matters: by default database() opens a closed connection, and the
    // question would change its own answer.
    return QSqlDatabase::contains(connectionName) && QSqlDatabase::database(connectionName, false).isOpen();
}

} // namespace vorn::test::budzet
