#pragma once
#include "main/actions/A_Akcje.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/core/Unit1.h"
#include "tests/support/main/unit_context.h"

#include <QTreeWidget>
#include <functional>
#include <memory>

namespace fixture {

using vorn::test::Columns;
using vorn::test::unitA;
using vorn::test::unitB;

// Empties the three action tables.
void clearActions();
// An action written as another installation would; columns not given take the values of a fire of
// unit A on 2026-03-10, 10:00 to 11:30.
void addAction(int id, const Columns& columns = {});
// A participant (equipment) row of an action of unit A; gives its id.
int addParticipant(int action, int member, const QString& name, const QString& nip = unitA);
int addEquipment(int action, int item, const QString& name, const QString& nip = unitA);
QVariantMap action(int id);
// The texts of one column of a list, top to bottom.
QStringList column(const QTreeWidget* list, int c);
// A trigger that fails every statement of that event on the table, until the test drops it.
class Failure
{
public:
    Failure(const QString& table, const QString& event);
    ~Failure();

private:
    QString name_;
};

// The window-test context and a main window (not shown) over unit A with its actions page and the routines the card
// calls offered as stand-ins that record their calls: the member and equipment cards, the picker (it
// adds the rows given in pick) and the desktop statistics.
class Actions
{
public:
    Actions();
    ~Actions();

    // Opens the stored action as the page's "Podgląd" does for the row with that id (or, with
    // fromList false, as the yearly bars do, without a list row); drive runs once it has loaded.
    void open(int id, const std::function<void(vorn::actions::TF_Nowa_Akcja&)>& drive, bool fromList = true);
    QTreeWidgetItem* listRow(int id) const;

    vorn::core::MainContext& ctx() const;
    QString footer() const;

    vorn::test::UnitContext unit;
    vorn::core::TForm1* main = nullptr; // not shown: its start does not run
    vorn::actions::A_Akcje* page = nullptr;

    QStringList calls;                     // "Edytuj_czlonka 5 ''", "edytuj_sprzetClick 9", "picker U", "stats"
    QList<QStringList> pick;               // the rows the picker adds (its five cells)
    std::function<void()> duringCard;      // runs inside the stand-in member card
};

} // namespace fixture
