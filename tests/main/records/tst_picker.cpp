// The member and equipment picker as the action and competition cards call it, on the scratch
// database, against plain lists shaped like theirs.
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/records/Frm_Akcje_rozne.h"
#include "main/records/akcje_rozne.h"
#include "main/records/register_records.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/main/unit_context.h"

#include <QMenu>
#include <QSqlQuery>
#include <QtTest>

using namespace vorn;
using Rows = QList<QStringList>;
using records::TF_Akcje_rozne;

namespace {

// These two tables are emptied before the fixtures go in, so a test sees just the rows written for
// it.
const QStringList tables{QStringLiteral("Czlonkowie"), QStringLiteral("Sprzety")};

// Inserts one member and fixes what the tests do not vary, the kind and the year. The father's
// name is a QVariant so that a row can hold NULL there, which the picker is expected to show as an
// empty cell.
void member(const QString& nip, int id, const QString& surname, const QString& name, const QString& born,
            const QString& function, const QVariant& father)
{
    test::insertRow(QStringLiteral("Czlonkowie"),
                    {{"NIP_ID", nip}, {"id", id}, {"Nazwisko", surname}, {"Imie", name}, {"data_urodzenia", born},
                     {"Funkcja", function}, {"Imie_ojca", father}, {"Rodzaj", "Czynny"}, {"Rok", 2020}});
}

// Inserts one piece of equipment. The plate is a QVariant because the fixtures need both NULL and
// an empty string, and the picker has to show both as an empty cell.
void device(const QString& nip, int id, const QString& name, int type, const QString& model, const QVariant& plate)
{
    test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", nip}, {"id", id}, {"Nazwa", name}, {"Typ", type},
                                                 {"Model", model}, {"Nr_rejestracyjny", plate}, {"Stan", "W użyciu"}});
}

// The fixtures hold deliberate near-duplicates. Members 22 and 23 share name, birth date and
// function and differ only in the father; devices 41 and 44 share name, type and plate and differ
// only in the model. Rows 31 and 51 belong to the other unit and must not be offered. Ł and Ó at
// the start of a surname show whether the order is the Polish one. Changing a row here changes the
// expected lists and counts below.
void writeRows()
{
    // Clearing comes first because the ids are fixed, and because the index test leaves thousands
    // of extra rows in the same tables.
    test::ScratchDatabase::instance().clear(tables);
    const QString a = test::unitA;
    member(a, 21, "Łukasiewicz", "Adam", "1970-01-01", "Prezes", "Jan");
    member(a, 22, "Kowalski", "Jan", "1980-04-02", "Strażak", "Marek");
    member(a, 23, "Kowalski", "Jan", "1980-04-02", "Strażak", QVariant());
    member(a, 25, "Ósmy", "Piotr", "1991-03-03", "Kierowca", "Paweł");
    member(a, 26, "Zawadzki", "Ewa", "1999-09-09", "Ratownik", "Adam");
    member(test::unitB, 31, "Obcy", "Tomasz", "1985-05-05", "Strażak", "Jan");
    device(a, 41, "Jelcz", 0, "004", "KR 12345");
    device(a, 42, "Pompa", 1, "PO-5", QVariant());
    device(a, 43, "Drabina", 2, "D3", "");
    device(a, 44, "Jelcz", 0, "005", "KR 12345");
    device(a, 45, "Piła", 7, "P1", "X");
    device(test::unitB, 51, "Obcy wóz", 0, "W", "KR 999");
}

// A list shaped like the caller's: the caption and `columns` cells.
std::unique_ptr<QTreeWidget> target(int columns, const Rows& rows = {})
{
    auto list = std::make_unique<QTreeWidget>();
    list->setColumnCount(columns);
    // The constructor appends the item to the list, which then owns it, so the bare new needs no
    // delete. A row may have fewer cells than the list has columns; the missing ones read back as
    // empty text.
    for (const QStringList& r : rows)
        new QTreeWidgetItem(list.get(), r);
    return list;
}

// Reads the cells from column `from` up to the column count, so every row comes back at full
// width, padded with empty strings. Passing 1 leaves out the picker's tick column.
Rows rowsOf(const QTreeWidget* list, int from = 0)
{
    Rows out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = from; c < list->columnCount(); ++c)
            row << list->topLevelItem(i)->text(c);
        out << row;
    }
    return out;
}

// Puts rows into a fixed order for comparisons where the order read does not matter. It works on
// its own copy, so the caller's rows keep their order.
Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) { return a.join('|') < b.join('|'); });
    return rows;
}

// Runs the registered picker for the target; the step sees the loaded picker and closes it.
int pick(test::UnitContext& u, const QString& flaga, QTreeWidget* list, const std::function<void(TF_Akcje_rozne*)>& step)
{
    // The expectation has to be in place before the picker runs, as the picker blocks until its
    // dialog closes. The cast relies on the class name given here matching the dialog that opens.
    u.modals.expect(QStringLiteral("TF_Akcje_rozne"), [&](QDialog* d) { step(static_cast<TF_Akcje_rozne*>(d)); });
    // The routine is looked up by name together with its exact signature, so a change to the
    // parameters must be repeated here. A missing routine gives -1, which cannot be mistaken for
    // 0, the result of a picker that added nothing.
    const auto picker =
        core::registry().routine<int(core::MainContext&, QWidget*, const QString&, QTreeWidget*)>(QStringLiteral("TF_Akcje_rozne"));
    return picker ? picker(u.ctx, nullptr, flaga, list) : -1;
}

// Ticks through the item itself, with no mouse or key event involved.
void tick(TF_Akcje_rozne* p, int row)
{
    p->Lista->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

} // namespace

// Each test opens the picker through pick(), copies what it needs out of the dialog inside the
// step, and does most of its checking after the dialog has closed. The copies matter because a
// QCOMPARE inside the lambda would return from the lambda and not from the test. Exceptions are
// caught in each test and turned into an ordinary failure with their text.
class TstPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again before each data row, so no row
    // inherits data or registrations from the one before. The registry is emptied before
    // registering, so the routines start from a known state.
    void init()
    {
        writeRows();
        core::registry().clear();
        records::register_records();
    }
    void cleanup() { core::registry().clear(); }

    // Each row gives the mode, the caller's list before the call, and what the picker must then
    // show. In `listed` the second cell carries the id, and it is this id that takes a row out of
    // the offer.
    void eachModeOffersTheUnitsRows_data()
    {
        QTest::addColumn<QString>("flaga");
        QTest::addColumn<Rows>("listed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<Rows>("offered"); // id and columns 2..5, in order for members
        QTest::addColumn<QString>("count");
        const QStringList members{"", "ID czł", "Nazwisko Imię", "Urodzony", "Funkcja", "Imię ojca"};
        const QStringList equipment{"", "", "Nazwa", "Typ", "Model", "Nr rejestracyjny"};
        // The last width is 0: the father's name is loaded and later copied to the caller's list,
        // but takes no room in the picker.
        const QList<int> memberWidths{20, 1, 180, 100, 230, 0};
        const QList<int> equipmentWidths{20, 1, 180, 120, 100, 100};
        // The expected order is by surname under Polish rules, with Ł after K and Ó before Z. The
        // two Kowalski rows are told apart by id, 22 before 23.
        const Rows allMembers{{"22", "Kowalski Jan", "1980-04-02", "Strażak", "Marek"},
                              {"23", "Kowalski Jan", "1980-04-02", "Strażak", ""},
                              {"21", "Łukasiewicz Adam", "1970-01-01", "Prezes", "Jan"},
                              {"25", "Ósmy Piotr", "1991-03-03", "Kierowca", "Paweł"},
                              {"26", "Zawadzki Ewa", "1999-09-09", "Ratownik", "Adam"}};
        QTest::newRow("action participants, empty list")
            << "U" << Rows{} << "Elementy akcji: Nowy uczestnik" << members << memberWidths << allMembers
            << "Członków: [5]";
        // Ids 21 and 26 are listed already, so of five members 22, 23 and 25 remain and the count
        // reads 3.
        QTest::newRow("competition participants, two listed")
            << "U2" << Rows{{"", "21", "Łukasiewicz Adam", "1970-01-01"}, {"9", "26", "Zawadzki Ewa", "1999-09-09"}}
            << "Elementy akcji: Nowy uczestnik" << members << memberWidths
            << Rows{allMembers[0], allMembers[1], allMembers[3]} << "Członków: [3]";
        // A cell that is no whole number excludes nothing, and changes nothing of the read.
        QTest::newRow("cells that are no ids")
            << "U" << Rows{{"", "22) OR (1=1", "x"}, {"", "", "y"}, {"", " 25 ", "z"}} << "Elementy akcji: Nowy uczestnik"
            << members << memberWidths << Rows{allMembers[0], allMembers[1], allMembers[2], allMembers[4]}
            << "Członków: [4]";
        // The type number is shown as a word: 0 as Samochód, 1 as Sprzęt motorowy, and both 2 and
        // 7 as Inny sprzęt, so a number outside the known ones still gets a caption.
        const Rows allEquipment{{"41", "Jelcz", "Samochód", "004", "KR 12345"},
                                {"42", "Pompa", "Sprzęt motorowy", "PO-5", ""},
                                {"43", "Drabina", "Inny sprzęt", "D3", ""},
                                {"44", "Jelcz", "Samochód", "005", "KR 12345"},
                                {"45", "Piła", "Inny sprzęt", "P1", "X"}};
        // Only id 44 is left out. Device 41 stays on offer although it has the same name and
        // plate, since what is offered is decided by id and not by likeness.
        QTest::newRow("action equipment, one listed")
            << "S" << Rows{{"", "44", "Jelcz", "Samochód", "005", "KR 12345"}} << "Elementy akcji: Nowy sprzęt"
            << equipment << equipmentWidths << Rows{allEquipment[0], allEquipment[1], allEquipment[2], allEquipment[4]}
            << "Sprzętów: [4]";
        QTest::newRow("any other mode offers equipment")
            << "Q" << Rows{} << "Elementy akcji: Nowy sprzęt" << equipment << equipmentWidths << allEquipment
            << "Sprzętów: [5]";
    }
    // Opens the picker, records everything visible and leaves with Esc. In the row with odd cells,
    // "22) OR (1=1" and the empty cell exclude nothing, so member 22 is still offered, while " 25
    // " with its blanks counts as 25 and is excluded, leaving four.
    void eachModeOffersTheUnitsRows()
    {
        QFETCH(QString, flaga);
        QFETCH(Rows, listed);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, widths);
        QFETCH(Rows, offered);
        QFETCH(QString, count);
        try {
            test::UnitContext u;
            auto list = target(6, listed);
            QString shownTitle, shownCount;
            QStringList shownCaptions;
            QList<int> shownWidths;
            Rows rows;
            // Stays true only while every row has an unticked box and no text in column 0.
            // rowsOf() skips that column below, so it is checked separately.
            bool checkable = true;
            const int added = pick(u, flaga, list.get(), [&](TF_Akcje_rozne* p) {
                shownTitle = p->pan->text();
                shownCount = p->et_ilosc->text();
                for (int c = 0; c < p->Lista->columnCount(); ++c) {
                    shownCaptions << p->Lista->headerItem()->text(c);
                    shownWidths << p->Lista->columnWidth(c);
                }
                rows = rowsOf(p->Lista, 1);
                for (int i = 0; i < p->Lista->topLevelItemCount(); ++i)
                    checkable = checkable && p->Lista->topLevelItem(i)->checkState(0) == Qt::Unchecked &&
                                p->Lista->topLevelItem(i)->text(0).isEmpty();
                QTest::keyClick(p, Qt::Key_Escape);
            });
            // Checked first, because a dialog that did not open as expected would make all the
            // later comparisons fail with misleading messages.
            QVERIFY(u.modals.problems().isEmpty());
            QCOMPARE(added, 0);
            QCOMPARE(shownTitle, title);
            QCOMPARE(shownCaptions, captions);
            QCOMPARE(shownWidths, widths);
            // Members must come in the exact order given. For equipment only the set of rows is
            // fixed, so both sides are sorted before they are compared.
            if (records::pickerModeOf(flaga) == records::PickerMode::Members)
                QCOMPARE(rows, offered);
            else
                QCOMPARE(sorted(rows), sorted(offered));
            QCOMPARE(shownCount, count);
            QVERIFY(checkable);
            // Esc added nothing to the caller's list.
            const Rows after = rowsOf(list.get());
            QCOMPARE(after.size(), listed.size());
            // The list has six columns but some rows were given only three or four cells, so just
            // the cells that were supplied are compared.
            for (int i = 0; i < listed.size(); ++i)
                QCOMPARE(after[i].mid(0, listed[i].size()), listed[i]);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Here `columns` matters as well as the mode: the caller's list for competitions has four
    // columns, so only the id, the name and the birth date are expected in it. Column 0 of an
    // added row is always empty.
    void wstawAppendsTheTickedRows_data()
    {
        QTest::addColumn<QString>("flaga");
        QTest::addColumn<int>("columns");
        QTest::addColumn<Rows>("listed");
        // Works as a set. Rows are added in the picker's order and not in the order given here, so
        // ticking 26, 22, 23 yields 22 and then 26.
        QTest::addColumn<QStringList>("ticked"); // ids
        QTest::addColumn<Rows>("added");
        // The same person twice (same name and function) goes in once; a person already listed under
        // another id is refused too.
        QTest::newRow("action participants")
            << "U" << 6 << Rows{} << QStringList{"26", "22", "23"}
            << Rows{{"", "22", "Kowalski Jan", "1980-04-02", "Strażak", "Marek"},
                    {"", "26", "Zawadzki Ewa", "1999-09-09", "Ratownik", "Adam"}};
        // Member 23 was not excluded by id, so it can be ticked, but it has the name and function
        // of the listed 22 and is refused. Only 21 goes in.
        QTest::newRow("action participant listed already")
            << "U" << 6 << Rows{{"5", "22", "Kowalski Jan", "1980-04-02", "Strażak", "Marek"}} << QStringList{"23", "21"}
            << Rows{{"", "21", "Łukasiewicz Adam", "1970-01-01", "Prezes", "Jan"}};
        QTest::newRow("competition participants")
            << "U2" << 4 << Rows{} << QStringList{"22", "23", "25"}
            << Rows{{"", "22", "Kowalski Jan", "1980-04-02"}, {"", "25", "Ósmy Piotr", "1991-03-03"}};
        // Device 44 is refused after 41 because name and plate agree, even though the models 005
        // and 004 differ. Device 42 has no plate and goes in normally.
        QTest::newRow("action equipment")
            << "S" << 6 << Rows{} << QStringList{"41", "44", "42"}
            << Rows{{"", "41", "Jelcz", "Samochód", "004", "KR 12345"}, {"", "42", "Pompa", "Sprzęt motorowy", "PO-5", ""}};
        // Such a mode does offer equipment, so 41 can be ticked, yet Wstaw adds nothing and the
        // result is 0.
        QTest::newRow("a mode no card uses") << "Q" << 6 << Rows{} << QStringList{"41"} << Rows{};
        QTest::newRow("nothing ticked") << "U" << 6 << Rows{} << QStringList{} << Rows{};
    }
    // Ticks the wanted ids, presses Wstaw and checks both the returned count and the rows that
    // were appended. The count must be the number really added, not the number ticked: three ticks
    // with one duplicate give 2.
    void wstawAppendsTheTickedRows()
    {
        QFETCH(QString, flaga);
        QFETCH(int, columns);
        QFETCH(Rows, listed);
        QFETCH(QStringList, ticked);
        QFETCH(Rows, added);
        try {
            test::UnitContext u;
            auto list = target(columns, listed);
            const int count = pick(u, flaga, list.get(), [&](TF_Akcje_rozne* p) {
                // The id is in column 1 of the picker, as text, which is why the ticked ids are
                // kept as strings.
                for (int i = 0; i < p->Lista->topLevelItemCount(); ++i)
                    if (ticked.contains(p->Lista->topLevelItem(i)->text(1)))
                        tick(p, i);
                p->Wstaw->click();
            });
            QVERIFY(u.modals.problems().isEmpty());
            QCOMPARE(count, added.size());
            // Skipping the first listed.size() rows leaves just the new ones, which also proves
            // that they were appended at the end.
            QCOMPARE(rowsOf(list.get()).mid(listed.size()), added);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Takes one picker through double clicks and its popup menu, noting the state of all five rows
    // after each action as a string with one character per row.
    void tickingRows()
    {
        try {
            test::UnitContext u;
            auto list = target(6);
            QStringList states;
            pick(u, QStringLiteral("U"), list.get(), [&](TF_Akcje_rozne* p) {
                // B is ticked and bold, a dot is unticked and plain. The letters x and ? mark a
                // tick and a font that disagree; neither occurs in the expected strings, so any
                // mismatch shows up in the comparison.
                const auto ticks = [&] {
                    QString s;
                    for (int i = 0; i < p->Lista->topLevelItemCount(); ++i) {
                        const QTreeWidgetItem* row = p->Lista->topLevelItem(i);
                        const bool on = row->checkState(0) == Qt::Checked;
                        // A ticked row is drawn in bold, the others plainly.
                        s += on ? (row->font(2).bold() ? "B" : "x") : (row->font(2).bold() ? "?" : ".");
                    }
                    return s;
                };
                QTreeWidgetItem* second = p->Lista->topLevelItem(1);
                // The signal is emitted directly, so this tests the picker's reaction to it
                // without depending on mouse positions or on Qt's own handling of a click.
                Q_EMIT p->Lista->itemDoubleClicked(second, 2);
                states << ticks();
                Q_EMIT p->Lista->itemDoubleClicked(second, 2);
                states << ticks();
                // Gives the inversion a mixed start: with only the first row ticked, B....,
                // inverting must give .BBBB.
                tick(p, 0);
                const QList<QAction*> actions = p->PopupMenu1->actions();
                // QCOMPARE returns on a mismatch, so the indexes 0 to 3 used below are in range.
                QCOMPARE(actions.size(), 4);
                QCOMPARE(actions[0]->text(), QStringLiteral("Zaznacz wszystkich"));
                QCOMPARE(actions[1]->text(), QStringLiteral("Odznacz wszystkich"));
                QVERIFY(actions[2]->isSeparator());
                QCOMPARE(actions[3]->text(), QStringLiteral("Odwróć zaznaczenie"));
                actions[3]->trigger();
                states << ticks();
                actions[1]->trigger();
                states << ticks();
                actions[0]->trigger();
                states << ticks();
                // All five rows are ticked at this point, so the empty list checked afterwards
                // shows that Anuluj discards ticks.
                p->Anuluj->click();
            });
            QCOMPARE(states, (QStringList{".B...", ".....", ".BBBB", ".....", "BBBBB"}));
            QCOMPARE(list->topLevelItemCount(), 0);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Every case starts on the first row, Kowalski Jan, so that name as the expected result means
    // the selection did not move.
    void typeAhead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current"); // the name of the row selected after the key
        QTest::addColumn<bool>("ticksFirst");
        QTest::newRow("ł jumps to Ł") << "ł" << "Łukasiewicz Adam" << false;
        QTest::newRow("upper-case Z") << "Z" << "Zawadzki Ewa" << false;
        QTest::newRow("a letter without a row stays put") << "m" << "Kowalski Jan" << false;
        // The selection stays on the first row although Ósmy Piotr is in the list: unlike ł, this
        // letter makes no jump.
        QTest::newRow("ó passes to the list") << "ó" << "Kowalski Jan" << false;
        QTest::newRow("the space bar ticks") << " " << "Kowalski Jan" << true;
    }
    // Sends one keystroke to the focused list and checks both the selection and the tick of the
    // first row, so a letter that ticked a row by accident would fail too.
    void typeAhead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, current);
        QFETCH(bool, ticksFirst);
        try {
            test::UnitContext u;
            auto list = target(6);
            QString selected;
            bool ticked = false;
            pick(u, QStringLiteral("U"), list.get(), [&](TF_Akcje_rozne* p) {
                p->Lista->setFocus();
                p->Lista->setCurrentItem(p->Lista->topLevelItem(0));
                // Letters are sent with an unknown key code, so only the event's text tells which
                // one was typed. The space bar needs its real code for the list to recognise it.
                QKeyEvent press(QEvent::KeyPress, typed == QLatin1String(" ") ? Qt::Key_Space : Qt::Key_unknown,
                                Qt::NoModifier, typed);
                // sendEvent delivers at once, without the event queue, so the result can be read
                // straight after the release.
                QApplication::sendEvent(p->Lista, &press);
                QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, typed);
                QApplication::sendEvent(p->Lista, &release);
                // With no current item this gives an empty string, which matches no expected name
                // and so fails the test instead of crashing it.
                selected = p->Lista->currentItem() ? p->Lista->currentItem()->text(2) : QString();
                ticked = p->Lista->topLevelItem(0)->checkState(0) == Qt::Checked;
                p->Anuluj->click();
            });
            QCOMPARE(selected, current);
            QCOMPARE(ticked, ticksFirst);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Fills both tables until an index is worth using, then asks the database which key it picks
    // for the picker's own statements. On the handful of fixture rows a full scan could be the
    // cheaper plan and the answer would mean nothing.
    void theReadsUseTheirIndexes()
    {
        try {
            QSqlDatabase db = test::ScratchDatabase::instance().admin();
            QSqlQuery fill(db);
            // seq % 50 is zero for every fiftieth number, so 60 of the 3000 rows go to unit A and
            // 2940 to unit B, which makes the unit a selective condition. The ids start at 1001
            // and stay clear of the fixtures. The seq_1_to_3000 table comes from MariaDB's
            // sequence engine.
            QVERIFY(fill.exec(QStringLiteral("INSERT INTO Czlonkowie (NIP_ID, id, Nazwisko, Imie) SELECT IF(seq % 50, '%1', '%2'), "
                                             "1000 + seq, CONCAT('N', seq), 'I' FROM seq_1_to_3000")
                                  .arg(test::unitB, test::unitA)));
            QVERIFY(fill.exec(QStringLiteral("INSERT INTO Sprzety (NIP_ID, id, Nazwa) SELECT IF(seq % 50, '%1', '%2'), "
                                             "1000 + seq, CONCAT('S', seq) FROM seq_1_to_3000")
                                  .arg(test::unitB, test::unitA)));
            // Refreshes the statistics, so that the optimizer judges by the rows just inserted.
            QVERIFY(fill.exec(QStringLiteral("ANALYZE TABLE Czlonkowie, Sprzety")));
            // The second argument is the number of ids to exclude; with 2 the statement takes :x0
            // and :x1, and both must be bound.
            QCOMPARE(test::explainKeys(db, records::pickerStatement(records::PickerMode::Members, 2),
                                       {{":nip", test::unitA}, {":x0", 22}, {":x1", 26}}),
                     QStringList{"ix_czlonkowie_nip_nazwisko"});
            const QStringList keys = test::explainKeys(db, records::pickerStatement(records::PickerMode::Equipment, 1),
                                                       {{":nip", test::unitA}, {":x0", 41}});
            // One key means one table read, and it also makes keys.first() below valid.
            QCOMPARE(keys.size(), 1);
            QVERIFY2(keys.first().startsWith(QStringLiteral("ix_sprzety_nip")), qPrintable(keys.join(',')));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Checks that the picker fits a small screen, is not smaller than its layout needs, and has
    // both buttons wholly inside the window.
    void theWindowFitsAndShowsItsButtons()
    {
        try {
            test::UnitContext u;
            auto list = target(6);
            QSize size, minimum;
            bool buttons = false;
            pick(u, QStringLiteral("U"), list.get(), [&](TF_Akcje_rozne* p) {
                size = p->size();
                minimum = p->layout()->totalMinimumSize();
                // A button's own position is relative to its parent, so its corner is mapped to
                // the picker's coordinates before the two rectangles are compared.
                buttons = p->rect().contains(QRect(p->Wstaw->mapTo(p, QPoint()), p->Wstaw->size())) &&
                          p->rect().contains(QRect(p->Anuluj->mapTo(p, QPoint()), p->Anuluj->size()));
                // Setting VORN_GRAB to an existing directory saves a picture of the picker there;
                // without it nothing is written.
                if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
                    p->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/picker.png"));
                p->Anuluj->click();
            });
            QVERIFY(size.width() <= 1366 && size.height() <= 740);
            QVERIFY(size.width() >= 350);
            // A window smaller than its layout's minimum would squeeze or cut off its controls.
            QVERIFY(minimum.width() <= size.width() && minimum.height() <= size.height());
            QVERIFY(buttons);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The picker is drawn white wherever no control lies, as its form gives it.
    void drawnWhite()
    {
        try {
            test::UnitContext u;
            auto list = target(6);
            // Starts as a failure, so the test cannot pass if the window is never exposed or the
            // step never runs.
            QStringList problems{QStringLiteral("not shown")};
            pick(u, QStringLiteral("U"), list.get(), [&](TF_Akcje_rozne* p) {
                if (QTest::qWaitForWindowExposed(p))
                    problems = test::backgroundProblems(p, Qt::white);
                p->Anuluj->click();
            });
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
};

QTEST_MAIN(TstPicker)
#include "tst_picker.moc"
