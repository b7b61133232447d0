// The core's windows that change a shared row: the head account, a calendar note and a dictionary
// entry.
#include "main/calendar/Frm_Kalendarium.h"
#include "main/calendar/Frm_Nowa_notatka.h"
#include "main/calendar/kalendarium.h"
#include "main/core/Frm_Slowniki.h"
#include "main/core/names.h"
#include "main/core/registry.h"
#include "tests/main/app/two_installations/cases.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <stdexcept>

namespace vorn::test::two {
namespace {

// Finds a control by its object name anywhere below the window. Both the name, letter case
// included, and the class must match. A miss throws instead of returning null, so callers use the
// result without a test. The toolbar's QAction is found the same way, since the search covers any
// QObject.
template <class W> W* child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no control ") + name);
    return w;
}

// Serves the columns whose saved text equals the typed text, as one value is both entered and
// expected. The change keeps `control` as a bare pointer and runs long after this call, so pass a
// string literal.
Column lineEdit(const char* column, const char* control, const QString& value)
{
    return {QString::fromLatin1(column), value,
            [control, value](QWidget* w) { child<QLineEdit>(w, control)->setText(value); }};
}

// Called after the opening call has returned, when the expected windows have come and gone.
// Recorded problems are tested first, so that their text, joined with ";", reaches the test's
// message ahead of the general one.
void checkModals(const UnitContext& fx)
{
    if (!fx.modals.problems().isEmpty())
        throw std::runtime_error(fx.modals.problems().join(QLatin1Char(';')).toStdString());
    if (!fx.modals.allUsed())
        throw std::runtime_error("a window did not open");
}

// The row UnitContext writes for the head account: tel and Wojewodztwo NULL, the NIP with dashes.
Window headAccount()
{
    Window w;
    w.name = QStringLiteral("head account");
    w.table = QStringLiteral("Jednostki_Head");
    w.key = QStringLiteral("id = 7");
    // Nothing to seed, and `tables` stays empty with it: were Jednostki_Head listed there, the row
    // with id 7 would be emptied away and nothing here would write it again.
    w.seed = [] {};
    w.run = [](UnitContext& fx, const std::function<void(QWidget*)>& edit) {
        // The steps are handed over before the window is opened, because they run while the
        // opening call is still in progress. That is also why capturing `edit` by reference holds.
        fx.modals.expect(QStringLiteral("TF_Jednostka"), [&](QDialog* d) {
            edit(d);
            click(child<QPushButton>(d, "Zapisz"));
        });
        core::registry().open(core::names::JednostkaOSP1Click, fx.ctx, nullptr);
        checkModals(fx);
    };
    // The first text of each pair is the database column, the second the control, and they often
    // differ: "Adres" is edited in "Ulica", "e_mail" in "mail".
    w.columns = {lineEdit("Nazwa", "nazwa", QStringLiteral("Gmina Nowa Łąka")),
                 lineEdit("Adres", "Ulica", QStringLiteral("ul. Kościelna 4")),
                 lineEdit("Kod", "kod", QStringLiteral("30-001")),
                 lineEdit("Miasto", "Miasto", QStringLiteral("Nowa Łąka")),
                 lineEdit("e_mail", "mail", QStringLiteral("urzad@nowalaka.pl")),
                 lineEdit("tel", "tel", QStringLiteral("12 345 67 89")),
                 {QStringLiteral("Wojewodztwo"), QStringLiteral("MAŁOPOLSKIE"), [](QWidget* d) {
                      child<QComboBox>(d, "cmb_woj")->setCurrentText(QStringLiteral("MAŁOPOLSKIE"));
                  }}};
    return w;
}

// Used by both the key and the seed. The run clicks day 12 as a plain number, so another date here
// needs another number there.
const QString noteDay = QStringLiteral("2026-06-12");

// Compares the day number alone, so the month the calendar shows decides which date is meant. Null
// means that no such cell is there yet, and the caller keeps asking.
QTableWidgetItem* dayCell(calendar::TF_Kalendarium* window, int day)
{
    for (int r = 0; r < window->SG1->rowCount(); ++r)
        for (int c = 0; c < window->SG1->columnCount(); ++c)
            if (calendar::cellDay(window->cell(r, c)) == day)
                return window->SG1->item(r, c);
    return nullptr;
}

// Opened from the calendar as its user opens it: a double click on the day. The editor's save
// button is hidden in this edition, so its press is the button's own click.
Window calendarNote()
{
    Window w;
    w.name = QStringLiteral("calendar note");
    w.table = QStringLiteral("Kalendarium");
    // The seed gives the note no id, so the row is named by its unit and day; there must be one
    // note for that day.
    w.key = QStringLiteral("NIP_ID = '%1' AND Data = '%2'").arg(unitA, noteDay);
    w.tables = {QStringLiteral("Kalendarium")};
    w.seed = [] {
        insertRow(QStringLiteral("Kalendarium"),
                  {{QStringLiteral("NIP_ID"), unitA},
                   {QStringLiteral("Data"), noteDay},
                   {QStringLiteral("Notatka"), QStringLiteral("Przegląd hydrantów")},
                   {QStringLiteral("Rok"), QStringLiteral("2026")},
                   {QStringLiteral("Czy_przypominaj"), 1},
                   {QStringLiteral("Priorytet"), 0}});
    };
    w.run = [](UnitContext& fx, const std::function<void(QWidget*)>& edit) {
        // Both windows are announced before the calendar opens, as the double click in the first
        // one's steps brings up the second.
        fx.modals.expect(QStringLiteral("TF_Kalendarium"), [](QDialog* d) {
            auto* window = static_cast<calendar::TF_Kalendarium*>(d);
            QTableWidget* grid = window->SG1;
            QTableWidgetItem* day = nullptr;
            QTRY_VERIFY((day = dayCell(window, 12)) != nullptr);
            QWidget* vp = grid->viewport();
            // The cell's centre is in viewport coordinates, while the click goes to the native
            // window. With the viewport at (10, 40) in its window, a centre of (50, 20) becomes
            // (60, 60).
            const QPoint at = vp->mapTo(vp->window(), grid->visualItemRect(day).center());
            QTest::mouseClick(vp->window()->windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(vp->window()->windowHandle(), Qt::LeftButton, {}, at);
            d->reject();
        });
        fx.modals.expect(QStringLiteral("TF_Nowa_notatka"), [&](QDialog* d) {
            edit(d);
            child<QPushButton>(d, "Zapisz")->click();
        });
        core::registry().call(core::names::TF_Kalendarium, fx.ctx, static_cast<QWidget*>(nullptr));
        checkModals(fx);
    };
    // The priority is stored as the position in "cmb_prio": the seed has 0, entry 1 is chosen, and
    // "1" is read back.
    w.columns = {
        {QStringLiteral("Notatka"), QStringLiteral("Przegląd hydrantów przełożony"),
         [](QWidget* d) {
             child<QPlainTextEdit>(d, "Memo1")->setPlainText(QStringLiteral("Przegląd hydrantów przełożony"));
         }},
        {QStringLiteral("Priorytet"), QStringLiteral("1"),
         [](QWidget* d) { child<QComboBox>(d, "cmb_prio")->setCurrentIndex(1); }}};
    return w;
}

// An action kind renamed: the row picked in the list, "Edytuj", the text, "OK".
Window dictionaryEntry()
{
    Window w;
    w.name = QStringLiteral("dictionary entry");
    w.table = QStringLiteral("Akcje_slowniki");
    w.key = QStringLiteral("id = 2");
    w.tables = {QStringLiteral("Akcje_slowniki")};
    // Two rows, so that a save to the wrong one can be told apart. The run takes the second line
    // of the list as id 2, which holds while the list follows the ids; by name "Miejscowe
    // zagrożenie" would come before "Pożar".
    w.seed = [] {
        insertRow(QStringLiteral("Akcje_slowniki"),
                  {{QStringLiteral("id"), 1}, {QStringLiteral("Akcja"), QStringLiteral("Pożar")}});
        insertRow(
            QStringLiteral("Akcje_slowniki"),
            {{QStringLiteral("id"), 2}, {QStringLiteral("Akcja"), QStringLiteral("Miejscowe zagrożenie")}});
    };
    w.run = [](UnitContext& fx, const std::function<void(QWidget*)>& edit) {
        fx.modals.expect(QStringLiteral("TF_Slowniki"), [&](QDialog* d) {
            auto* window = static_cast<core::TF_Slowniki*>(d);
            QTreeWidget* list = window->Lista();
            QTRY_COMPARE(list->topLevelItemCount(), 2);
            QTreeWidgetItem* row = list->topLevelItem(1);
            QWidget* vp = list->viewport();
            QTest::mouseClick(vp->window()->windowHandle(), Qt::LeftButton, {},
                              vp->mapTo(vp->window(), list->visualItemRect(row).center()));
            auto* toolbar = child<QToolBar>(d, "ToolBar1");
            // An action is no widget and can't be clicked itself; the toolbar gives the button it
            // made for it. The row has to be selected by now, and "Edit1" is changed after this
            // press.
            click(toolbar->widgetForAction(child<QAction>(d, "Edytuj")));
            edit(d);
            click(child<QPushButton>(d, "OK"));
            d->reject();
        });
        core::registry().open(core::names::RodzajeInterwencji1Click, fx.ctx, nullptr);
        checkModals(fx);
    };
    w.columns = {lineEdit("Akcja", "Edit1", QStringLiteral("Miejscowe zagrożenie - drogowe"))};
    return w;
}

} // namespace

QList<Window> coreWindows()
{
    return {headAccount(), calendarNote(), dictionaryEntry()};
}

} // namespace vorn::test::two
