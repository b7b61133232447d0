/*
 * Sets up the database rows and the running main window that the competition and board tests start
 * from, and reads back what they leave. Rows go in over the scratch database's admin connection
 * and not through the pages under test, so a test can start from a state of its own choosing.
 * Window fills the registry, builds the main form, waits for its start and only then prepares the
 * active unit. Failure makes the server refuse a chosen kind of write for as long as the object
 * lives.
 */
#include "tests/main/competitions/common.h"

#include "main/competitions/register_competitions.h"
#include "main/core/registry.h"
#include "platform/sql/error.h"
#include "tests/support/database.h"

#include <QFile>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace ct {

QSqlDatabase admin()
{
    return vorn::test::ScratchDatabase::instance().admin();
}

// Throws with the server's error and the statement's text, so a broken setup stops the test at
// once instead of showing up later as a wrong result.
void exec(const QString& statement)
{
    QSqlQuery q(admin());
    if (!q.exec(statement))
        throw vorn::sql::DbError::from(q.lastError(), statement);
}

void clearAll()
{
    // The scratch database is shared by the tests, so a table that a helper here fills has to be
    // in this list, or its rows reach the next test.
    vorn::test::ScratchDatabase::instance().clear({QStringLiteral("Zawody"), QStringLiteral("Zawody_czlonkowie"),
                                                   QStringLiteral("Zarzad"), QStringLiteral("Zarzad_szcz"),
                                                   QStringLiteral("Czlonkowie")});
}

void addZawody(const Z& z)
{
    // The total is stored as given and not worked out from the times and penalty points. A test
    // that changes those must pass a fitting suma itself.
    vorn::test::insertRow(QStringLiteral("Zawody"), {{QStringLiteral("id"), z.id},
                                                     {QStringLiteral("NIP_ID"), z.nip},
                                                     {QStringLiteral("Rok"), z.rok},
                                                     {QStringLiteral("Data_rej"), QStringLiteral("2026-01-02")},
                                                     {QStringLiteral("Miasto_zawodow"), z.miasto},
                                                     {QStringLiteral("Miejsce"), z.miejsce},
                                                     {QStringLiteral("Data_zawodow"), z.data},
                                                     {QStringLiteral("Szczebel"), z.szczebel},
                                                     {QStringLiteral("Grupa"), z.grupa},
                                                     {QStringLiteral("Czy_sztafeta"), z.czySztafeta},
                                                     {QStringLiteral("Czas_sztafeta"), z.sztafeta},
                                                     {QStringLiteral("Czy_bojowe"), z.czyBojowe},
                                                     {QStringLiteral("Czas_bojowe"), z.bojowe},
                                                     {QStringLiteral("Uwagi"), z.uwagi},
                                                     {QStringLiteral("SUMA_czasow"), z.suma},
                                                     {QStringLiteral("P_karne"), z.karne}});
}

void addUczestnik(const QString& nip, int zawody, int member, const QString& name, const QString& born,
                  const QString& rok)
{
    // The name and birth date are written into the participant's own row, so no member row has to
    // exist. A year left out arrives as a null string and is turned into an empty one, because Qt
    // binds a null string as SQL NULL.
    vorn::test::insertRow(QStringLiteral("Zawody_czlonkowie"), {{QStringLiteral("NIP_ID"), nip},
                                                                {QStringLiteral("ID_zaw"), zawody},
                                                                {QStringLiteral("id_czlonek"), member},
                                                                {QStringLiteral("Nazwisko_Imie"), name},
                                                                {QStringLiteral("Urodzony"), born},
                                                                {QStringLiteral("Data_rej"), QStringLiteral("2026-01-02")},
                                                                {QStringLiteral("Rok"), rok.isNull() ? QStringLiteral("") : rok}});
}

void addMember(int id, const QString& nip, const QString& nazwisko, const QString& imie, const QString& born)
{
    vorn::test::insertRow(QStringLiteral("Czlonkowie"), {{QStringLiteral("id"), id},
                                                         {QStringLiteral("NIP_ID"), nip},
                                                         {QStringLiteral("Nazwisko"), nazwisko},
                                                         {QStringLiteral("Imie"), imie},
                                                         {QStringLiteral("data_urodzenia"), born}});
}

// A file that is missing or cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList column(const QTreeWidget* list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

void click(QWidget* widget)
{
    // The click goes to the window at the widget's centre, and Qt finds the receiver as it does
    // for a real mouse, so a covered widget does not get it. The window must have been shown, as
    // it has no handle before.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

Failure::Failure(const QString& timingAndEvent, const QString& table)
    : name_(QStringLiteral("fail_") + table)
{
    // "BEFORE INSERT" on Zarzad makes the trigger fail_Zarzad. The name holds the table alone, so
    // two of these objects cannot be alive for one table at once. SQLSTATE 45000 is the state for
    // errors raised by the user's own SQL.
    exec(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                        "'Zapis zablokowany'")
             .arg(name_, timingAndEvent, table));
}

Failure::~Failure()
{
    // Runs the query directly and not through exec(), because an exception leaving a destructor
    // would end the program.
    QSqlQuery(admin()).exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + name_);
}

Window::Window()
{
    // Entries of an earlier window are dropped first, and the new ones are in place before the
    // form is built.
    vorn::core::registry().clear();
    vorn::competitions::register_competitions();
    // The unit choice empties the other registers' pages, which are not built here.
    for (const char* name : {"Wyczysc_lista_czlonek", "Wyczysc_Lista_sprzet", "Wyczysc_Lista_akcji"})
        vorn::core::registry().offer<void(vorn::core::MainContext&)>(QString::fromLatin1(name),
                                                                     [](vorn::core::MainContext&) {});
    w = new vorn::core::TForm1();
    Form1 = w;
    w->resize(1200, 700);
    w->show();
    if (!QTest::qWaitFor([this] { return w->context().start_przerwany; }, 5000))
        qWarning("The main window did not start");
    vorn::test::UnitContext::prepare(w->context());
}

Window::~Window()
{
    // The form is deleted while the registry is still filled, so an entry it may call on its way
    // out is still found.
    delete w.data();
    vorn::core::registry().clear();
}

QString Window::status(int panel) const
{
    return w->statusPanel(panel)->text();
}

} // namespace ct
