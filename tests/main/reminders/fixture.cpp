#include "fixture.h"

#include "main/core/Unit1.h"
#include "main/core/pulpit.h"
#include "main/core/registry.h"
#include "main/reminders/pulpit_przypomnienia.h"
#include "main/reminders/register_reminders.h"
#include "tests/support/database.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace reminders_test {

void clearRecords()
{
    test::ScratchDatabase::instance().clear(
        {QStringLiteral("Czlonkowie"), QStringLiteral("Sprzety"), QStringLiteral("Kalendarium")});
}

void addMember(const QString& nip, int id, const QString& surname, const QString& name, const test::Columns& more)
{
    test::Columns c{{QStringLiteral("NIP_ID"), nip},
                    {QStringLiteral("id"), id},
                    {QStringLiteral("Nazwisko"), surname},
                    {QStringLiteral("Imie"), name}};
    // The caller's columns follow the four fixed ones, so a test names only the dates and flags it
    // is about.
    c << more;
    test::insertRow(QStringLiteral("Czlonkowie"), c);
}

void addItem(const QString& nip, int id, const QString& name, const QString& model, const test::Columns& more)
{
    test::Columns c{{QStringLiteral("NIP_ID"), nip},
                    {QStringLiteral("id"), id},
                    {QStringLiteral("Nazwa"), name},
                    {QStringLiteral("Model"), model}};
    c << more;
    test::insertRow(QStringLiteral("Sprzety"), c);
}

// Rok is cut from the first four characters of the date, so the date has to start with the year:
// 2020-01-10 gives 2020.
void addNote(const QString& nip, const QString& date, const QString& text, int remind)
{
    test::insertRow(QStringLiteral("Kalendarium"), {{QStringLiteral("NIP_ID"), nip},
                                                    {QStringLiteral("Data"), date},
                                                    {QStringLiteral("Notatka"), text},
                                                    {QStringLiteral("Rok"), date.left(4)},
                                                    {QStringLiteral("Czy_przypominaj"), remind}});
}

QStringList column(const QTreeWidget* list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

Registered::Registered(bool standInRefresh)
{
    core::Registry& r = core::registry();
    r.clear();
    r.setPage(core::A_Pulpit, [](core::MainContext&, QWidget* parent) -> QWidget* { return new core::TA_Pulpit(parent); });
    reminders::register_reminders();
    r.offer<void(core::MainContext&, int, const QString&)>(
        QStringLiteral("Edytuj_czlonka"),
        [this](core::MainContext&, int id, const QString& item) { calls.members << QString::number(id) + ' ' + item; });
    r.offer<void(core::MainContext&, QWidget*, int)>(
        QStringLiteral("edytuj_sprzetClick"),
        [this](core::MainContext&, QWidget*, int id) { calls.items << QString::number(id); });
    r.offer<void(core::MainContext&, QWidget*, const QString&)>(
        QStringLiteral("TF_Nowa_notatka"),
        [this](core::MainContext&, QWidget*, const QString& date) { calls.notes << date; });
    r.setOpener(QStringLiteral("Ustawienia_przypomnienia"), [this](core::MainContext&, QWidget*) { ++calls.settings; });
    if (standInRefresh)
        r.setOpener(QStringLiteral("Odwieprzypomnienia1Click"), [this](core::MainContext&, QWidget*) { ++calls.refreshes; });
}

// The registry is global; emptying it here removes the lambdas before the calls they write to are
// gone.
Registered::~Registered() { core::registry().clear(); }

Desktop::Desktop()
{
    // The registered member is constructed before this body runs, so the registry is already
    // filled when the window is created.
    w = new core::TForm1();
    Form1 = w;
    w->resize(1200, 700);
    w->show();
    // Waits at most five seconds. A timeout only logs a warning and the set-up goes on, so the
    // test's own checks have to show the failure.
    if (!QTest::qWaitFor([this] { return w->context().start_przerwany; }, 5000))
        qWarning("The main window did not start");
    test::UnitContext::prepare(w->context());
}

// This body runs before the members are destroyed, so the window goes while the registry and the
// recorders still exist. The QPointer is null if a test has already deleted the window, and
// deleting null does nothing.
Desktop::~Desktop() { delete w.data(); }

core::MainContext& Desktop::ctx() const { return w->context(); }
QTreeWidget* Desktop::list() const { return reminders::desktopReminders()->Lista_przypom; }
QString Desktop::header() const { return reminders::desktopReminders()->Panel_przyp_nag->text(); }
QString Desktop::status() const { return w->statusPanel(2)->text(); }
bool Desktop::expanded() const { return reminders::desktopReminders()->rozwiniety(); }

} // namespace reminders_test
