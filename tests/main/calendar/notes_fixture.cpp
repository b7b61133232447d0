/*
 * Gives the calendar tests a known set of notes and an open window to work on. Notes are written,
 * cleared and read back through plain table helpers, not the calendar's own code, so the window is
 * checked against independent rows. They must be in place before the window opens, because it
 * loads its month while openCalendar processes events. Reminders counts the calls made to the
 * handler it registers.
 */
#include "notes_fixture.h"

#include "main/core/names.h"
#include "main/core/registry.h"
#include "tests/support/database.h"

#include <QCoreApplication>

namespace calendar_test {

void clearNotes()
{
    test::ScratchDatabase::instance().clear({QStringLiteral("Kalendarium")});
}

void addNote(const QString& nip, const QString& date, const QString& text, int remind, int priority)
{
    // Rok is cut from the first four characters of the date, "2026-06-05" giving "2026", so dates
    // must be written year first.
    test::insertRow(QStringLiteral("Kalendarium"), {{QStringLiteral("NIP_ID"), nip},
                                                    {QStringLiteral("Data"), date},
                                                    {QStringLiteral("Notatka"), text},
                                                    {QStringLiteral("Rok"), date.left(4)},
                                                    {QStringLiteral("Czy_przypominaj"), remind},
                                                    {QStringLiteral("Priorytet"), priority}});
}

QString noteText(const QString& nip, const QString& date)
{
    const QVariantMap row = test::selectRow(
        QStringLiteral("SELECT Notatka FROM Kalendarium WHERE NIP_ID = :nip AND Data = :d"),
        {{QStringLiteral(":nip"), nip}, {QStringLiteral(":d"), date}});
    return row.isEmpty() ? QString() : row.value(QStringLiteral("Notatka")).toString();
}

int noteCount(const QString& nip)
{
    return test::countRows(QStringLiteral("Kalendarium"), QStringLiteral("NIP_ID = :nip"),
                           {{QStringLiteral(":nip"), nip}});
}

void addTwoUnitsNotes()
{
    // Clearing first keeps the totals at five notes for unit A and three for unit B, however often
    // this runs.
    clearNotes();
    addNote(test::unitA, QStringLiteral("2025-06-15"), QStringLiteral("Stara notatka"));
    addNote(test::unitA, QStringLiteral("2026-06-05"), QStringLiteral("Zebranie zarządu OSP"));
    addNote(test::unitA, QStringLiteral("2026-06-20"), QStringLiteral("Ćwiczenia"));
    addNote(test::unitA, QStringLiteral("2026-07-01"), QStringLiteral("Zebranie lipcowe"));
    addNote(test::unitA, QStringLiteral("2027-01-10"), QStringLiteral("Zebranie noworoczne"));
    addNote(test::unitB, QStringLiteral("2026-06-05"), QStringLiteral("Zebranie obce"));
    addNote(test::unitB, QStringLiteral("2026-06-06"), QStringLiteral("Obca notatka"));
    addNote(test::unitB, QStringLiteral("2026-07-01"), QStringLiteral("Obca lipcowa"));
}

Reminders::Reminders()
{
    // The handler holds this object's address, so it must be gone before the object is; the
    // destructor sees to that.
    core::registry().offer(core::names::Szukaj_przypomnien, [this](core::MainContext&) { ++calls; });
}

// Empties the whole registry, other handlers included, so whoever needs one afterwards has to
// offer it again.
Reminders::~Reminders() { core::registry().clear(); }

std::unique_ptr<calendar::TF_Kalendarium> openCalendar(core::MainContext& ctx)
{
    auto w = std::make_unique<calendar::TF_Kalendarium>(ctx);
    calendar::F_Kalendarium = w.get();
    w->Laduj_Imieniny(QString());
    w->show();
    // The first activation loads the month.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return w;
}

// Row and column are written only on a match; with no such day they keep their values and the
// result is a null string.
QString cellOfDay(const calendar::TF_Kalendarium& w, int day, int* row, int* column)
{
    for (int r = 0; r < calendar::gridRows; ++r)
        for (int c = 0; c < calendar::gridColumns; ++c)
            if (calendar::cellDay(w.cell(r, c)) == day) {
                if (row)
                    *row = r;
                if (column)
                    *column = c;
                return w.cell(r, c);
            }
    return {};
}

} // namespace calendar_test
