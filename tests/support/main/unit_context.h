#pragma once
#include "main/core/context.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace vorn::test {

// Two units of one head account on the scratch database; the context works for unit A.
inline const QString unitA = QStringLiteral("5260250274");
inline const QString unitB = QStringLiteral("1234563218");
inline constexpr int headId = 7;
// Today for every window test: due dates and expiry labels count from it.
inline const QDateTime fixtureNow = QDateTime(QDate(2026, 6, 15), QTime(9, 30, 5));
inline QString fixtureDay(int offset)
{
    return fixtureNow.date().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

using Columns = QList<QPair<QString, QVariant>>;

// Inserts one row through the administrator's connection, every value bound (a null QVariant stays
// NULL, as another writer may leave it).
void insertRow(const QString& table, const Columns& columns);
// The first row the statement finds, by column name (NULL as an invalid QVariant); empty when none.
QVariantMap selectRow(const QString& statement, const Columns& values = {});
int countRows(const QString& table, const QString& where = {}, const Columns& values = {});

// What every window test starts from: a program folder with the local file and the installation's
// settings, the message, modal, shell and printer seams, the pinned clock, and a MainContext over
// the scratch database with the head account and units A and B written and unit A active for the
// working year 2026. Reminders on for 14 days unless the test turns them off.
class UnitContext
{
public:
    explicit UnitContext(const QString& connectionPrefix = QStringLiteral("fx"));
    ~UnitContext();
    UnitContext(const UnitContext&) = delete;
    UnitContext& operator=(const UnitContext&) = delete;

    void setReminders(bool on, int days = 14) { setReminders(ctx, on, days); }

    // The same state for a context the test did not make (the main window's own): unit A active,
    // working year 2026, both connections open, logged in, the shared lists filled.
    static void prepare(core::MainContext& ctx);
    static void setReminders(core::MainContext& ctx, bool on, int days = 14);

    ProgramFolder folder;
    PinnedClock clock{fixtureNow};
    MessageRecorder messages;
    ModalDriver modals;
    ShellRecorder shell;
    PdfPrinter printer;
    core::MainContext ctx;
};

} // namespace vorn::test
