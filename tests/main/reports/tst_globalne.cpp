// Statistics over the account's units: only its units, by stored name with repaired letters; one
// year or all; members and equipment whatever the year shows; an account without units; the export;
// a count that fails.
#include "data.h"
#include "main/core/registry.h"
#include "main/reports/Frm_Global_Statystyki.h"
#include "main/reports/register_reports.h"
#include "tests/support/database.h"
#include "tests.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <tuple>
#include <QtTest>

using namespace vorn;
using namespace vorn::test;
using reports::TF_Global_Statystyki;

namespace {

const QString unitC = QStringLiteral("7773014596");
const QString foreignUnit = QStringLiteral("9512345676");

// A third unit of the account whose stored name carries ISO-8859-2 letters, and a unit of another account.
void moreUnits()
{
    // U+00A6 is what byte A6 gives when read as Windows-1250, while in ISO-8859-2 that byte is Ś.
    // The tests therefore expect this name to show as "OSP Biała Środa".
    insertRow(QStringLiteral("Jednostka_OSP"), {{QStringLiteral("NIP_ID"), unitC},
                                               {QStringLiteral("HEAD_ID"), headId},
                                               {QStringLiteral("Nazwa"), QStringLiteral("OSP Bia\u0142a \u00A6roda")}});
    // Belongs to the next account number, so neither this unit nor its action 401 may appear in a
    // count.
    insertRow(QStringLiteral("Jednostka_OSP"), {{QStringLiteral("NIP_ID"), foreignUnit},
                                               {QStringLiteral("HEAD_ID"), headId + 1},
                                               {QStringLiteral("Nazwa"), QStringLiteral("OSP Obca")}});
    // fillReports() leaves these two tables alone, so they are emptied here. Akcje is not: the
    // rows below join those of fillReports(), which must run first because it empties that table.
    ScratchDatabase::instance().clear({QStringLiteral("Zawody"), QStringLiteral("Sprzety")});
    for (const auto& [nip, id, year] : {std::tuple{unitC, 301, "2026"}, std::tuple{unitC, 302, "2024"},
                                        std::tuple{foreignUnit, 401, "2026"}})
        insertRow(QStringLiteral("Akcje"), {{QStringLiteral("id"), id},
                                            {QStringLiteral("NIP_ID"), nip},
                                            {QStringLiteral("Rok"), QString::fromLatin1(year)}});
    insertRow(QStringLiteral("Zawody"), {{QStringLiteral("id"), 1}, {QStringLiteral("NIP_ID"), unitA}, {QStringLiteral("Rok"), QStringLiteral("2025")}});
    // The year 2020 is not among the years the tests offer, so this row is counted only if
    // equipment ignores the year.
    insertRow(QStringLiteral("Sprzety"), {{QStringLiteral("id"), 1}, {QStringLiteral("NIP_ID"), unitB}, {QStringLiteral("Rok"), QStringLiteral("2020")}});
}

// A radio button takes the click on its mark and caption only, so it is clicked at its mark.
void click(QWidget* widget, QPoint at = {})
{
    // The click goes to the native window, so the widget's window must have been shown first, and
    // the point is mapped from widget to window coordinates. A point of (0, 0) counts as not given
    // and means the centre.
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), at.isNull() ? widget->rect().center() : at));
}

void renameTable(const QString& from, const QString& to)
{
    // QVERIFY leaves only this helper when it fails: the failure is recorded, but the calling test
    // runs on.
    QVERIFY(QSqlQuery(ScratchDatabase::instance().admin()).exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(from, to)));
}

// Gives each top-level row as "first column|second column", in the order shown, so comparing the
// lists checks the order as well.
QStringList shown(const TF_Global_Statystyki& w)
{
    QStringList rows;
    for (int r = 0; r < w.Lista->topLevelItemCount(); ++r)
        rows.append(w.Lista->topLevelItem(r)->text(0) + QLatin1Char('|') + w.Lista->topLevelItem(r)->text(1));
    return rows;
}

} // namespace

// Drives the statistics window against the scratch database, mostly by calling its handlers
// directly; the failed count alone uses real mouse clicks. Each test builds its own UnitContext,
// and the tests that need exact counts refill the tables themselves.
class TestGlobal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counts_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("rows");
        // Three units: A, B and C. The foreign one is left out.
        const QString head = QStringLiteral("Statystyka dotyczy jednostek|3");
        const QString c = QStringLiteral("OSP Biała Środa|");
        const QString b = QStringLiteral("OSP Górki|");
        const QString a = QStringLiteral("OSP Zielona Łąka|");
        // Action 301 for C, 201 for B, 101 and 102 for A.
        QTest::newRow("actions of the working year")
            << "r1" << "2026" << QStringList{head, c + "Akcji: 1", b + "Akcji: 1", a + "Akcji: 2"};
        // Without the year, 302 of 2024 joins C and 103 of 2025 joins A.
        QTest::newRow("actions of all years")
            << "r1" << "Ignoruj" << QStringList{head, c + "Akcji: 2", b + "Akcji: 1", a + "Akcji: 3"};
        QTest::newRow("competitions of a year")
            << "r4" << "2025" << QStringList{head, c + "Zawodów: 0", b + "Zawodów: 0", a + "Zawodów: 1"};
        // Member 9 has sub-list rows but no row in Czlonkowie, so A stays at three.
        QTest::newRow("members whatever the year")
            << "r2" << "2025" << QStringList{head, c + "Członków: 0", b + "Członków: 1", a + "Członków: 3"};
        QTest::newRow("equipment whatever the year")
            << "r3" << "2026" << QStringList{head, c + "Sprzętów: 0", b + "Sprzętów: 1", a + "Sprzętów: 0"};
    }

    void counts()
    {
        QFETCH(QString, option);
        QFETCH(QString, year);
        QFETCH(QStringList, rows);
        UnitContext unit;
        reports_test::fillReports();
        moreUnits();
        unit.ctx.setLista(core::Lista::lat, {QStringLiteral("2026"), QStringLiteral("2025")});
        TF_Global_Statystyki w(unit.ctx);
        QStringList years;
        for (int i = 0; i < w.cmb_rok->count(); ++i)
            years.append(w.cmb_rok->itemText(i));
        // The years were given newest first; the box must hold them in ascending order with
        // "Ignoruj" last.
        QCOMPARE(years, (QStringList{"2025", "2026", "Ignoruj"}));
        QCOMPARE(w.cmb_rok->currentText(), QStringLiteral("2026"));
        QVERIFY(!w.Generuj->isEnabled());
        w.findChild<QRadioButton*>(option)->click();
        QVERIFY(w.Generuj->isEnabled());
        // The window is never shown before this check, so isVisible() would be false in any case;
        // isVisibleTo() tells whether the box would appear along with its window. Only actions and
        // competitions offer a year.
        QCOMPARE(w.cmb_rok->isVisibleTo(&w), option == QLatin1String("r1") || option == QLatin1String("r4"));
        w.cmb_rok->setCurrentText(year);
        w.GenerujClick();
        QCOMPARE(shown(w), rows);
        // Pictures are saved only when this variable names a directory; an ordinary run never
        // shows the window.
        const QString out = qEnvironmentVariable("VORN_GRAB_DIR");
        if (!out.isEmpty()) {
            w.show();
            w.grab().save(out + QStringLiteral("/global-%1.png").arg(option));
        }
    }

    void accountWithoutUnits()
    {
        UnitContext unit;
        // No unit is stored under this account number. Before a count the list is empty and the
        // export only warns; after one it holds the heading row with 0.
        unit.ctx.HEAD_ID = QStringLiteral("99");
        TF_Global_Statystyki w(unit.ctx);
        w.DrukujEksportuj1Click();
        QCOMPARE(unit.messages.texts(), QStringList{QStringLiteral("Nie ma czego drukować - eksportować. Lista jest pusta")});
        w.r2->click();
        w.GenerujClick();
        QCOMPARE(shown(w), QStringList{QStringLiteral("Statystyka dotyczy jednostek|0")});
    }

    // A count that fails (the table gone meanwhile): its error shows, the list goes on drawing what it
    // holds, the rows of the earlier count gone, and its print takes those rows.
    void aFailedCountLeavesTheListDrawn()
    {
        UnitContext unit;
        reports_test::fillReports();
        moreUnits();
        TF_Global_Statystyki w(unit.ctx);
        w.show();
        // click() needs the native window, which exists once the window has been shown.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.r2, QPoint(8, w.r2->height() / 2));
        click(w.Generuj);
        QCOMPARE(shown(w).size(), 4);
        QVERIFY(unit.messages.isEmpty());

        {
            renameTable(QStringLiteral("Czlonkowie"), QStringLiteral("Czlonkowie_away"));
            // Puts the table back when the block ends, before the last count of this test needs
            // it.
            const auto back =
                qScopeGuard([] { renameTable(QStringLiteral("Czlonkowie_away"), QStringLiteral("Czlonkowie")); });
            click(w.Generuj);
        }
        // One message for the whole count, although three units were to be counted.
        QCOMPARE(unit.messages.messages().size(), 1);
        QVERIFY2(unit.messages.last().text.contains(QStringLiteral("Czlonkowie")), qPrintable(unit.messages.last().text));
        QVERIFY(w.Lista->updatesEnabled());
        QCOMPARE(shown(w), QStringList{QStringLiteral("Statystyka dotyczy jednostek|3")});

        unit.messages.clear();
        int rows = -1;
        // The handler is set before the trigger, since it has to be in place when the dialog
        // opens. A row count still at -1 would mean the handler never ran, unlike 0 for an empty
        // list.
        unit.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* e) {
            rows = e->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"))->topLevelItemCount();
            e->reject();
        });
        w.DrukujEksportuj1->trigger();
        QVERIFY(unit.modals.allUsed());
        QCOMPARE(rows, 1);
        QVERIFY2(unit.messages.isEmpty(), qPrintable(unit.messages.texts().join(u'|')));

        // The next count that succeeds shows every unit again.
        click(w.Generuj);
        QCOMPARE(shown(w).size(), 4);
    }

    void exportAndOpener()
    {
        UnitContext unit;
        core::registry().clear();
        reports::register_reports();
        QString title;
        int rows = -1;
        unit.modals.expect(QStringLiteral("TF_Global_Statystyki"), [&](QDialog* d) {
            auto* w = static_cast<TF_Global_Statystyki*>(d);
            w->r2->click();
            w->GenerujClick();
            // Set from inside the outer handler, because the export window opens while the
            // statistics window is still open.
            unit.modals.expect(QStringLiteral("TF_Export"), [&](QDialog* e) {
                title = e->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
                rows = e->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"))->topLevelItemCount();
                e->reject();
            });
            w->DrukujEksportuj1Click();
            d->reject();
        });
        // It needs no active unit.
        unit.ctx.clearActiveUnit();
        core::registry().open(QStringLiteral("Statystykiglobalne2Click"), unit.ctx, nullptr);
        QVERIFY(unit.modals.allUsed());
        QCOMPARE(title, QStringLiteral("Statystyka Jednostek OSP"));
        // The heading and units A and B; moreUnits() is not called here, so there is no unit C.
        QCOMPARE(rows, 3);
        // Not connected: nothing opens.
        unit.ctx.czy_polaczono = false;
        core::registry().open(QStringLiteral("Statystykiglobalne2Click"), unit.ctx, nullptr);
        // Both windows come from the first open, the statistics and its export; the second open
        // adds none.
        QCOMPARE(int(unit.modals.shown().size()), 2);
    }
};

int runGlobalTests(int argc, char** argv)
{
    TestGlobal t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_globalne.moc"
