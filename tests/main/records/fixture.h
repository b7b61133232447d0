#pragma once
#include "main/core/context.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <memory>
#include <QTreeWidget>
#include <QVariantMap>

namespace fixture {

// Two units of the scratch database; the card works for the first.
inline const QString unitA = QStringLiteral("5260250274");
inline const QString unitB = QStringLiteral("1234563218");
// Today for every test: the expiry labels count from it.
inline const QDateTime now = QDateTime(QDate(2026, 6, 15), QTime(9, 30, 5));
inline QDate today()
{
    return now.date();
}
inline QString day(int offset)
{
    return today().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

using Columns = QList<QPair<QString, QVariant>>;

// Empties Czlonkowie.
void clearMembers();
// A member row written as another program would; columns not given take the values of a plain
// serving member of unit A.
void addMember(int id, const Columns& columns = {});
// The row's columns by name (NULL as an invalid QVariant); empty when there is no such row.
QVariantMap row(int id);
int memberCount();

// A program folder, a context over the scratch database with unit A active, the message and shell
// recorders, the pinned clock, a members list of three rows whose routines the card writes back
// through, and the card itself.
class Card
{
public:
    // The member kinds the main window lists, the scratch database's own by default.
    explicit Card(bool remindersOn = true,
                  const QStringList& kinds = {QStringLiteral("Czynny"), QStringLiteral("Honorowy"), QStringLiteral("MDP")});
    ~Card();

    vorn::records::TF_Nowy_czlonek* operator->() const { return card.get(); }
    vorn::records::TF_Nowy_czlonek& get() const { return *card; }
    // Opens member id as the members page does (row `item` of the list) and shows the card.
    bool open(int id, const QString& item = QStringLiteral("1"));
    // Opens member id and makes the card the active window, where keys typed reach its fields.
    bool openActive(int id);
    void setReminders(bool on);

    vorn::test::ProgramFolder folder;
    vorn::test::PinnedClock clock{now};
    vorn::test::MessageRecorder messages;
    vorn::test::ShellRecorder shell;
    vorn::core::MainContext ctx;
    QTreeWidget list;    // stands for the members page's lista_czlonek
    int printed = 0;     // hand-overs to the member sheet
    QString printedKind; // the kind the card showed when it handed over
    int reloads = 0;     // reloads of the members page asked for

private:
    std::unique_ptr<vorn::records::TF_Nowy_czlonek> card;
};

} // namespace fixture
