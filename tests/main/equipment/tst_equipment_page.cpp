// The equipment page inside the main window, offscreen, over two units of the scratch database: the
// loads by kind and letter with their titles and counts, the refresh, the type-ahead, the search of an
// empty list, and the delete with its kit unlinked in one unit of work.
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/nawigacja.h"
#include "main/core/registry.h"
#include "main/equipment/A_Sprzet.h"
#include "main/equipment/Frm_Nowy_sprzet.h"
#include "main/equipment/register_equipment.h"
#include "main/records/register_records.h"
#include "platform/sql/error.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/hover.h"
#include "tests/support/main/unit_context.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include "helpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QtTest>
#include <functional>

using namespace vorn;
using equipment_test::exec;
using equipment_test::fetch;
using test::unitA;
using test::unitB;

namespace {


const QString star = QStringLiteral("Star - KR 1");

// Unit A: two vehicles, two motor items (one mounted on the Star), two others; unit B: its own Star
// with a mounted item of the same text.
void addItems()
{
    const struct
    {
        const char* nip;
        int id;
        int typ;
        const char* nazwa;
        const char* rej;
        QVariant samochod;
    } rows[] = {{"A", 1, 0, "Star", "KR 1", QVariant()},
                {"A", 2, 0, "Jelcz", "KR 2", QVariant()},
                {"A", 3, 1, "Pompa", "", star},
                {"A", 4, 1, "Łódź", "", QVariant()},
                {"A", 5, 2, "Kask", "", QVariant()},
                {"A", 6, 2, "Żuraw", "", QVariant()},
                {"B", 7, 0, "Star", "KR 1", QVariant()},
                {"B", 8, 1, "Pompa B", "", star}};
    for (const auto& r : rows)
        test::insertRow(QStringLiteral("Sprzety"),
                        {{"NIP_ID", QString::fromLatin1(r.nip) == QLatin1String("A") ? unitA : unitB},
                         {"id", r.id},
                         {"Typ", r.typ},
                         {"Nazwa", QString::fromUtf8(r.nazwa)},
                         {"Nr_rejestracyjny", QString::fromUtf8(r.rej)},
                         {"Samochod", r.samochod},
                         {"Stan", "W użyciu"}});
}

// Runs statements as another installation does, on a connection of its own.
void asOther(const std::function<void(QSqlDatabase)>& work)
{
    {
        QSqlDatabase db = test::ScratchDatabase::instance().connect(QStringLiteral("other"));
        work(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

// A click as the user gives it, through the window the widget lies in.
void click(QWidget* widget, QPoint at = {})
{
    if (at.isNull())
        at = widget->rect().center();
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
}

} // namespace

class TstEquipmentPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::UnitContext> fx;
    QPointer<core::TForm1> w;
    equipment::A_Sprzet* page = nullptr;

    QTreeWidget* list() const { return page->Lista_sprzet; }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            texts << list()->topLevelItem(i)->text(c);
        return texts;
    }
    QString status(int panel) const { return w->statusPanel(panel)->text(); }
    void type(const QString& ch) const { QTest::sendKeyEvent(QTest::Click, list(), Qt::Key_unknown, ch, Qt::NoModifier); }
    void select(int row) const
    {
        list()->setCurrentItem(list()->topLevelItem(row));
        list()->topLevelItem(row)->setSelected(true);
    }

private Q_SLOTS:
    void init()
    {
        test::ScratchDatabase::instance().clear({QStringLiteral("Sprzety"), QStringLiteral("Sprzety_szcz")});
        addItems();
        fx = std::make_unique<test::UnitContext>(QStringLiteral("page"));
        core::registry().clear();
        records::register_records();
        equipment::register_equipment();
        w = new core::TForm1();
        Form1 = w;
        w->resize(1000, 700);
        w->show();
        QVERIFY(QTest::qWaitFor([this] { return w->context().start_przerwany; }, 5000));
        test::UnitContext::setReminders(w->context(), false);
        w->context().setActiveUnit(unitA, core::UnitData{});
        page = equipment::equipmentPage();
        QVERIFY(page);
        fx->messages.clear();
    }
    void cleanup()
    {
        delete w.data();
        Form1 = nullptr;
        core::registry().clear();
        fx.reset();
    }

    void kinds_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("entry"); // of the hidden "Sprzęt" tool button's drop-down
        QTest::newRow("vehicles") << 8 << "Lista - Sprzęt samochodowy" << QStringList{"Jelcz", "Star"}
                                  << QStringList{"Samochody", "Samochody"} << "Samochody - lista";
        QTest::newRow("motor") << 9 << "Lista - Sprzętów gaśniczych" << QStringList{"Łódź", "Pompa"}
                               << QStringList{"Sprzęt motorniczy", "Sprzęt motorniczy"} << "Sprzęt - lista";
        QTest::newRow("other") << 10 << "Lista - Inne sprzęty" << QStringList{"Kask", "Żuraw"}
                               << QStringList{"Inny sprzęt", "Inny sprzęt"} << "Inne - lista";
    }
    // The dispatcher's tasks and the tool button's drop-down load a kind with its title and count;
    // "all" keeps the last title.
    void kinds()
    {
        QFETCH(QStringList, names);
        w->Wykonaj_zadanie(fetch<int>("task"));
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Sprzet));
        QCOMPARE(page->Panel_sprzed_caption->text(), fetch<QString>("title"));
        QCOMPARE(column(1), names);
        QCOMPARE(column(3), fetch<QStringList>("words"));
        QCOMPARE(status(2), QStringLiteral("Sprzętów: ") + QString::number(names.size()));
        QCOMPARE(status(1), QStringLiteral("Jesteś w: Lista Sprzętów"));
        w->Wykonaj_zadanie(11);
        QCOMPARE(page->Panel_sprzed_caption->text(), fetch<QString>("title"));
        QCOMPARE(column(1), (QStringList{"Jelcz", "Kask", "Łódź", "Pompa", "Star", "Żuraw"}));
        QCOMPARE(status(2), QStringLiteral("Sprzętów: 6"));
        // From the desktop through the drop-down: the same kind on the same page.
        w->nawigacja()->Cofnij_Pulpit1Click();
        QVERIFY(!w->findChild<QAction*>(QStringLiteral("sprzet"))->isVisible());
        w->findChild<QAction*>(QStringLiteral("sprzet"))->trigger();
        auto* menu = w->findChild<QMenu*>(QStringLiteral("menu_sprzet"));
        QVERIFY(menu);
        QStringList entries;
        for (QAction* a : menu->actions())
            entries << a->text();
        QCOMPARE(entries, (QStringList{"Samochody - lista", "Sprzęt - lista", "Inne - lista"}));
        menu->close();
        menu->actions().at(int(entries.indexOf(fetch<QString>("entry"))))->trigger();
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Sprzet));
        QCOMPARE(page->Panel_sprzed_caption->text(), fetch<QString>("title"));
        QCOMPARE(column(1), names);
    }

    void letters()
    {
        const auto click = [this](const QString& letter) {
            QListWidgetItem* item = page->Lista_alf_sp->findItems(letter, Qt::MatchExactly).first();
            page->Lista_alf_sp->setCurrentItem(item);
            page->Lista_alf_spClick();
        };
        click(QStringLiteral("Ł"));
        QCOMPARE(column(1), QStringList{"Łódź"});
        QCOMPARE(status(2), QStringLiteral("Sprzętów: 1"));
        click(QStringLiteral("All"));
        QCOMPARE(list()->topLevelItemCount(), 6);
        QCOMPARE(page->id_sprzet, QStringLiteral("4"));
    }

    // The letter bar: bold, a hand over its letters, the letter under the mouse highlighted.
    void letterBarLook()
    {
        w->Wykonaj_zadanie(11);
        QVERIFY(page->Lista_alf_sp->isVisible());
        QVERIFY(page->Lista_alf_sp->font().bold());
        QCOMPARE(page->Lista_alf_sp->viewport()->cursor().shape(), Qt::PointingHandCursor);
        const QModelIndex b = page->Lista_alf_sp->model()->index(2, 0);
        const QColor plain = test::itemGround(page->Lista_alf_sp, b, false);
        const QColor hot = test::itemGround(page->Lista_alf_sp, b, true);
        QVERIFY2(hot != plain, qPrintable(hot.name()));
        if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
            page->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/equipment_letters.png"));
        QCOMPARE(test::itemGround(page->Lista_alf_sp, b, false), plain);
    }

    // A load that fails shows the connection test while the load's panel still stands, then ends it.
    void loadError()
    {
        exec(QStringLiteral("RENAME TABLE Sprzety TO Sprzety_away"));
        QString header;
        bool panelShown = false;
        fx->modals.expect(QStringLiteral("TF_Net_Error"), [&](QDialog* d) {
            header = d->findChild<QLabel*>(QStringLiteral("Panel1"))->text();
            panelShown = w->Panel_Progress()->isVisible();
            d->reject();
        });
        // Leaving the test unrun asks whether to end the program: no.
        fx->messages.answerNext(QMessageBox::No);
        w->Wykonaj_zadanie(11);
        exec(QStringLiteral("RENAME TABLE Sprzety_away TO Sprzety"));
        QVERIFY(fx->modals.allUsed());
        QVERIFY2(header.startsWith(QStringLiteral("Błąd: ")) && header.contains(QStringLiteral("Sprzety")), qPrintable(header));
        QVERIFY(panelShown);
        QVERIFY(!w->Panel_Progress()->isVisible());
        QCOMPARE(status(2), QStringLiteral("Sprzętów: 0"));
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Sprzet));
        QVERIFY(!QApplication::overrideCursor());
    }

    void refresh()
    {
        page->odswiez_sprzetClick();
        QCOMPARE(list()->topLevelItemCount(), 6);
        w->Wykonaj_zadanie(8);
        exec(QStringLiteral("INSERT INTO Sprzety (NIP_ID, id, Typ, Nazwa) VALUES ('5260250274', 9, 0, 'Autosan')"));
        page->odswiez_sprzetClick();
        QCOMPARE(column(1), (QStringList{"Autosan", "Jelcz", "Star"}));
    }

    // Type-ahead finds the first name by its letter whatever the case; letters past the range reach
    // the list untouched.
    void typeAhead()
    {
        w->Wykonaj_zadanie(11);
        type(QStringLiteral("k"));
        QCOMPARE(list()->currentItem()->text(1), QStringLiteral("Kask"));
        type(QStringLiteral("ż"));
        QCOMPARE(list()->currentItem()->text(1), QStringLiteral("Żuraw"));
        QVERIFY(!page->Lista_sprzetKeyPress(Qt::Key_unknown, QStringLiteral("ó")));
        QVERIFY(page->Lista_sprzetKeyPress(Qt::Key_unknown, QStringLiteral("Q")));
    }

    void emptySearch()
    {
        w->Wykonaj_zadanie(8);
        page->Lista_sprzet->clear();
        page->znajdz_sprzet->setText(QStringLiteral("Star"));
        page->znajdz_sprzetEnter();
        QCOMPARE(fx->messages.last().text, QStringLiteral("Nie ma czego filtrować. Lista sprzętów jest pusta"));
    }

    // Deleting unit A's Star unlinks unit A's kit only and leaves unit B's rows alone.
    void deleteVehicle()
    {
        w->Wykonaj_zadanie(11);
        select(4); // Star
        fx->messages.answerNext(1);
        QVERIFY(page->Lista_sprzetKeyPress(Qt::Key_Delete, QString()));
        QCOMPARE(fx->messages.messages().first().text, QStringLiteral("Czy napewno czcesz na stałe usunąć Sprzęt\r\nStar?"));
        QCOMPARE(test::countRows(QStringLiteral("Sprzety"), QStringLiteral("id = 1")), 0);
        QVERIFY(test::selectRow(QStringLiteral("SELECT Samochod FROM Sprzety WHERE id = 3")).value("Samochod").isNull());
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Samochod FROM Sprzety WHERE id = 8")).value("Samochod").toString(), star);
        QCOMPARE(test::countRows(QStringLiteral("Sprzety"), QStringLiteral("NIP_ID = :n"), {{":n", unitB}}), 2);
        QCOMPARE(column(1), (QStringList{"Jelcz", "Kask", "Łódź", "Pompa", "Żuraw"}));
        QCOMPARE(status(2), QStringLiteral("Zapisanych sprzętów: 5"));
    }

    void deleteDeclined()
    {
        w->Wykonaj_zadanie(11);
        select(0);
        fx->messages.answerNext(0);
        page->Usun_sprzetClick();
        QCOMPARE(test::countRows(QStringLiteral("Sprzety")), 8);
        QCOMPARE(list()->topLevelItemCount(), 6);
    }

    // A failure after the unlink changes nothing, says so and leaves the list.
    void deleteFailure()
    {
        exec(QStringLiteral("CREATE TRIGGER fail_delete BEFORE DELETE ON Sprzety FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Usuwanie zablokowane'"));
        w->Wykonaj_zadanie(11);
        select(4);
        fx->messages.answerNext(1);
        page->Usun_sprzetClick();
        exec(QStringLiteral("DROP TRIGGER fail_delete"));
        QCOMPARE(fx->messages.last().title, QStringLiteral("Błąd usuwania..."));
        QVERIFY(fx->messages.last().text.startsWith(QStringLiteral("Błąd usuwania! \r\n")));
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Samochod FROM Sprzety WHERE id = 3")).value("Samochod").toString(), star);
        QCOMPARE(test::countRows(QStringLiteral("Sprzety")), 8);
        QCOMPARE(list()->topLevelItemCount(), 6);
    }

    // After a search leaves two rows selected, Del deletes the current row's item and only its row.
    void deleteAfterSearch()
    {
        w->Wykonaj_zadanie(11);
        list()->setSelectionMode(QAbstractItemView::MultiSelection);
        list()->topLevelItem(1)->setSelected(true);
        select(3); // Pompa current
        fx->messages.answerNext(1);
        page->Lista_sprzetKeyPress(Qt::Key_Delete, QString());
        QCOMPARE(test::countRows(QStringLiteral("Sprzety"), QStringLiteral("id = 3")), 0);
        QCOMPARE(test::countRows(QStringLiteral("Sprzety"), QStringLiteral("id = 5")), 1);
        QCOMPARE(column(1), (QStringList{"Jelcz", "Kask", "Łódź", "Star", "Żuraw"}));
    }

    // The card's print of an item another installation renamed meanwhile: the row reads the new name
    // in its place of the list's order (the load's, by name as the server orders it; after a header
    // click, that column's), current and selected as before; the open card's second print lands on
    // that row where it now stands.
    void aSavedItemsRowTakesItsPlace_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("header"); // the user clicked the name column's header after the load
        QTest::addColumn<QStringList>("order");
        QTest::newRow("down the list")
            << 9 << "ZZZ GBA" << false << QStringList{"GLBA", "Jelcz", "Kask", "Łódź", "Pompa", "Star", "ZZZ GBA", "Żuraw"};
        QTest::newRow("a small Polish first letter")
            << 9 << "łata" << false << QStringList{"GLBA", "Jelcz", "Kask", "łata", "Łódź", "Pompa", "Star", "Żuraw"};
        QTest::newRow("up the list") << 1 << "Autosan" << false
                                     << QStringList{"Autosan", "GBA 2,5/16", "GLBA", "Jelcz", "Kask", "Łódź", "Pompa", "Żuraw"};
        QTest::newRow("sorted by its header")
            << 9 << "ZZZ GBA" << true << QStringList{"GLBA", "Jelcz", "Kask", "Pompa", "Star", "ZZZ GBA", "Łódź", "Żuraw"};
    }
    void aSavedItemsRowTakesItsPlace()
    {
        QFETCH(int, item);
        QFETCH(QString, name);
        QFETCH(bool, header);
        QFETCH(QStringList, order);
        try {
            test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", unitA}, {"id", 9}, {"Typ", 0}, {"Nazwa", "GBA 2,5/16"},
                                                        {"Nr_rejestracyjny", "XJA 201A"}, {"Stan", "W użyciu"}});
            test::insertRow(QStringLiteral("Sprzety"), {{"NIP_ID", unitA}, {"id", 10}, {"Typ", 0}, {"Nazwa", "GLBA"},
                                                        {"Nr_rejestracyjny", "XJA 202B"}, {"Stan", "W użyciu"}});
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        // "Wszystkie sprzęty", as the side column runs it.
        w->Wykonaj_zadanie(11);
        QCOMPARE(column(1), (QStringList{"GBA 2,5/16", "GLBA", "Jelcz", "Kask", "Łódź", "Pompa", "Star", "Żuraw"}));
        if (header) {
            QHeaderView* h = list()->header();
            click(h, QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2));
            QCOMPARE(column(1), (QStringList{"GBA 2,5/16", "GLBA", "Jelcz", "Kask", "Pompa", "Star", "Łódź", "Żuraw"}));
        }
        const QList<QTreeWidgetItem*> found = list()->findItems(QString::number(item), Qt::MatchExactly, 0);
        QVERIFY(!found.isEmpty());
        click(list()->viewport(), list()->visualItemRect(found.first()).center());
        QCOMPARE(list()->currentItem(), found.first());
        fx->modals.expect(QStringLiteral("TF_Nowy_sprzet"), [&](QDialog* d) {
            auto* card = qobject_cast<equipment::TF_Nowy_sprzet*>(d);
            QVERIFY(card);
            asOther([&](QSqlDatabase db) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("UPDATE Sprzety SET Nazwa = :n WHERE id = :id"));
                q.bindValue(QStringLiteral(":n"), name);
                q.bindValue(QStringLiteral(":id"), item);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            });
            const auto status = [&](const QString& text) {
                click(card->cmb_status->lineEdit());
                QTest::keyClick(card->cmb_status->lineEdit(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(card->cmb_status->lineEdit(), text);
            };
            status(QStringLiteral("Wycofany"));
            click(card->Drukuj);
            QCOMPARE(column(1), order);
            // Changed again and printed again: the card's row is the one it followed.
            status(QStringLiteral("Sprawny"));
            click(card->Drukuj);
            click(card->Anuluj);
        });
        click(page->edytuj_sprzet);
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        QVERIFY(fx->modals.allUsed());
        QVERIFY2(fx->messages.isEmpty(), qPrintable(fx->messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(column(1), order);
        QTreeWidgetItem* current = list()->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(0), QString::number(item));
        QCOMPARE(current->text(1), name);
        QCOMPARE(current->text(10), QStringLiteral("Sprawny"));
        QVERIFY(current->isSelected());
        QCOMPARE(list()->selectedItems().size(), 1);
        QCOMPARE(column(10).count(QStringLiteral("Sprawny")), 1);
        QCOMPARE(test::selectRow(QStringLiteral("SELECT Stan FROM Sprzety WHERE id = :id"), {{":id", item}})
                     .value("Stan")
                     .toString(),
                 QStringLiteral("Sprawny"));
        // The place is the one the server's order gives: a reload lays the rows out alike.
        if (!header) {
            click(page->odswiez_sprzet);
            QCOMPARE(column(1), order);
        }
        QVERIFY(test::saveGrab(w, QStringLiteral("equipment_page_row_moved")));
    }

    // Task 7 opens a new card with the kind of the last load.
    void newItemTask()
    {
        w->Wykonaj_zadanie(9);
        QString kind;
        fx->modals.expect(QStringLiteral("TF_Nowy_sprzet"), [&](QDialog* d) {
            auto* card = static_cast<equipment::TF_Nowy_sprzet*>(d);
            kind = card->cmb_typ->currentText();
            QCOMPARE(card->windowTitle(), QStringLiteral("Nowy sprzęt..."));
            QVERIFY(!card->Statystyki->isEnabled());
            d->reject();
        });
        QVERIFY(core::registry().runTask(7, w->context(), w));
        QVERIFY(fx->modals.allUsed());
        QCOMPARE(kind, QStringLiteral("Sprzęt motorowy"));
    }

    // The page of every item on the smallest screen: all rows listed, nothing clipped; a picture of
    // it when VORN_SCREENSHOTS names a folder.
    void look()
    {
        w->showNormal();
        w->resize(test::smallScreen);
        w->Wykonaj_zadanie(11);
        QCoreApplication::processEvents();
        QCOMPARE(w->PC1()->currentIndex(), int(core::A_Sprzet));
        QVERIFY(list()->isVisible());
        QCOMPARE(list()->topLevelItemCount(), 6);
        const QStringList problems = test::fitProblems(w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        if (const QString shots = qEnvironmentVariable("VORN_SCREENSHOTS"); !shots.isEmpty())
            w->grab().save(shots + QStringLiteral("/equipment_page.png"));
    }
};

QTEST_MAIN(TstEquipmentPage)
#include "tst_equipment_page.moc"
