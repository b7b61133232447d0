// The postal codes window over the local file: the search by code or town, exact or by prefix, STOP
// in a long load, adding a code with its checks, and the print and export command.
#include "main/core/Frm_Kody_pocztowe.h"
#include "main/core/context.h"
#include "main/core/kody_pocztowe.h"
#include "main/core/register_core.h"
#include "main/core/registry.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"
#include "platform/ui/messages.h"
#include "tests/support/folder.h"
#include "tests/support/seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace vorn;

namespace {

using Rows = QList<QStringList>;

// Polish text typed one character at a time (keyClicks refuses what is not ASCII).
void type(QWidget* w, const QString& text)
{
    // Each character goes out as a click with no key code, only its text, which is what a line
    // edit inserts. Nothing is cleared first: the text joins what the field already holds, so a
    // caller who wants a fresh phrase clears the field before.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A program folder whose table holds the given pairs, and the window over it, shown.
class Fixture
{
public:
    // The local file has to be open before anything else, since the delete, the inserts and the
    // window all work through ctx. The delete takes away whatever rows the opened table holds, so
    // that the tests can count on the given pairs alone.
    explicit Fixture(const Rows& rows)
    {
        ctx.openLocal();
        sql::execute(ctx.Polacz(), QStringLiteral("DELETE FROM Kody_pocztowe"));
        insert(rows);
        w = std::make_unique<core::TF_Kody_pocztowe>(ctx);
        w->show();
        w->activateWindow();
        // The focus checks in addingACode() need an active window. A timeout only warns, so the
        // tests that don't look at the focus can still run.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
    }
    // One transaction spans the whole loop, so the 60000 rows of the long load are committed once
    // and not row by row. If dodajKod() throws, commit() is not reached.
    void insert(const Rows& rows) const
    {
        sql::Transaction t(ctx.Polacz());
        for (const QStringList& r : rows)
            core::dodajKod(ctx.Polacz(), r.at(0), r.at(1));
        t.commit();
    }
    // Both the type and the object name must match a child of the window. Otherwise findChild()
    // gives null, and the callers use the pointer unchecked.
    template <class T> T* child(const char* name) const { return w->findChild<T*>(QString::fromLatin1(name)); }
    // Reads what the window shows, in display order with the code before the town, so a comparison
    // with this result checks the sorting as well as the contents.
    Rows listed() const
    {
        Rows out;
        QTreeWidget* list = w->lista();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << QStringList{list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)};
        return out;
    }
    // Reads the table and not the list. The order by rowid puts a newly added pair last, which is
    // how addingACode() tells what was stored.
    Rows stored() const
    {
        Rows out;
        sql::Query q(ctx.Polacz(), QStringLiteral("SELECT Kod, Miasto FROM Kody_pocztowe ORDER BY rowid"));
        q.exec();
        while (q.next())
            out << QStringList{q.text(0), q.text(1)};
        return out;
    }
    // Types the phrase, sets the field and the exact match, presses "Szukaj..." and waits for the end.
    bool search(int field, const QString& phrase, bool exact) const
    {
        child<QComboBox>("cmb")->setCurrentIndex(field);
        auto* edit = child<QLineEdit>("edit");
        edit->clear();
        type(edit, phrase);
        child<QCheckBox>("ch1")->setChecked(exact);
        // The spy must stand before the click, or a search that ends within the click would go
        // unseen. The count is looked at first for the same reason: wait() reports only signals
        // that come after it has begun. False means that ten seconds passed without the signal.
        QSignalSpy done(w.get(), &core::TF_Kody_pocztowe::wyszukano);
        QTest::mouseClick(child<QPushButton>("OK"), Qt::LeftButton);
        return done.count() == 1 || done.wait(10000);
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The window goes first, then the context it was built on, then the folder.
    test::ProgramFolder folder;
    core::MainContext ctx;
    std::unique_ptr<core::TF_Kody_pocztowe> w;
};

// Nine rows with eight different pairs: 30-001 Kraków stands twice to show that a search lists it
// once. 12-345 belongs to two towns, and 3%-000 carries a character that SQL LIKE reads as a
// wildcard.
const Rows sample = {{"00-001", "Warszawa"}, {"00-950", "Warszawa"}, {"30-001", "Kraków"}, {"30-001", "Kraków"},
                     {"31-100", "Krakówek"}, {"90-001", "Łódź"},     {"12-345", "Wola"},   {"12-345", "Wola Duża"},
                     {"3%-000", "Procent"}};

} // namespace

// The type of a test data column has to be known to the meta-type system, for addColumn() as well
// as for QFETCH.
Q_DECLARE_METATYPE(Rows)

class TstKodyPocztowe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The registry is shared by the whole process, so it is emptied before the registration and
    // again at the end, leaving no entries to the next test. The dialog is looked at inside the
    // callback, while it is up, and reject() closes it so that open() can return.
    void theWindowOpensFromItsMenu()
    {
        test::ProgramFolder folder;
        core::MainContext ctx;
        ctx.openLocal();
        core::registry().clear();
        core::register_core();
        test::ModalDriver modal;
        modal.expect(QStringLiteral("TF_Kody_pocztowe"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Baza: Kodów pocztowych"));
            QCOMPARE(d->findChild<QComboBox*>(QStringLiteral("cmb"))->currentText(), QStringLiteral("Miejscowość"));
            QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("stop"))->isVisible());
            QVERIFY(!d->findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
            d->reject();
        });
        QVERIFY(core::registry().open(QStringLiteral("Kodypocztowe1Click"), ctx, nullptr));
        QVERIFY(modal.allUsed());
        QVERIFY(modal.problems().isEmpty());
        core::registry().clear();
    }

    void search_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<Rows>("rows");
        // By code, then by town.
        const Rows all = {{"00-001", "Warszawa"}, {"00-950", "Warszawa"}, {"12-345", "Wola"}, {"12-345", "Wola Duża"},
                          {"3%-000", "Procent"},  {"30-001", "Kraków"},   {"31-100", "Krakówek"}, {"90-001", "Łódź"}};
        // The expected order is by code, then by town: Wola comes before Wola Duża under 12-345.
        // 3%-000 comes before 30-001 because the percent sign sorts before the digits.
        QTest::newRow("blank phrase lists every pair once") << 1 << "" << false << all;
        // A phrase of blanks alone counts as no phrase, even with the exact match on. Once there
        // is a letter the blanks do count, as the row with "Kraków " shows.
        QTest::newRow("blanks only, exact") << 0 << "   " << true << all;
        QTest::newRow("code exact") << 0 << "30-001" << true << Rows{{"30-001", "Kraków"}};
        QTest::newRow("code exact, one code two towns")
            << 0 << "12-345" << true << Rows{{"12-345", "Wola"}, {"12-345", "Wola Duża"}};
        QTest::newRow("code prefix") << 0 << "3" << false
                                     << Rows{{"3%-000", "Procent"}, {"30-001", "Kraków"}, {"31-100", "Krakówek"}};
        // Read as a pattern, "3%" would find all three codes that begin with 3. Taken literally it
        // fits only 3%-000.
        QTest::newRow("code prefix, a percent sign is no wildcard") << 0 << "3%" << false << Rows{{"3%-000", "Procent"}};
        QTest::newRow("code exact finds no prefix") << 0 << "30" << true << Rows{};
        QTest::newRow("town exact") << 1 << "Kraków" << true << Rows{{"30-001", "Kraków"}};
        // The exact match is about length, not about case: KRAKÓW finds Kraków but not Krakówek.
        // The Ó is outside ASCII, so folding A to Z alone would miss the row.
        QTest::newRow("town exact, other case") << 1 << "KRAKÓW" << true << Rows{{"30-001", "Kraków"}};
        QTest::newRow("town exact, the blank typed counts") << 1 << "Kraków " << true << Rows{};
        QTest::newRow("town prefix") << 1 << "Krak" << false << Rows{{"30-001", "Kraków"}, {"31-100", "Krakówek"}};
        QTest::newRow("town prefix, Polish capital typed small") << 1 << "łó" << false << Rows{{"90-001", "Łódź"}};
        QTest::newRow("nothing found") << 1 << "Zakopane" << false << Rows{};
    }
    void search()
    {
        QFETCH(int, field);
        QFETCH(QString, phrase);
        QFETCH(bool, exact);
        QFETCH(Rows, rows);
        Fixture f(sample);
        QVERIFY(f.search(field, phrase, exact));
        QCOMPARE(f.listed(), rows);
        // Once the end is reported the window must be at rest: STOP hidden, the bar back at zero
        // and no override cursor left on the application's stack.
        QVERIFY(!f.child<QPushButton>("stop")->isVisible());
        QCOMPARE(f.child<QProgressBar>("pasek")->value(), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void stopEndsALongLoad()
    {
        Rows many;
        // The number is split into a code of two and three digits: 12345 gives 12-345, and the
        // last one, 59999, gives 59-999. The codes rise with i, so the list sorted by code has the
        // order of many, on which the comparisons below rest.
        for (int i = 0; i < 60000; ++i)
            many << QStringList{QStringLiteral("%1-%2").arg(i / 1000, 2, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0')),
                                QStringLiteral("Miejscowość %1").arg(i)};
        Fixture f(many);
        auto* stop = f.child<QPushButton>("stop");
        bool stopShown = false;
        int barMaximum = 0;
        // Pressed once the search has started and its first slice of rows is in.
        QTimer::singleShot(0, f.w.get(), [&] {
            // Runs while f.search() waits for the end. The values are only noted here and checked
            // afterwards, because a failed QVERIFY inside the lambda would leave the lambda and
            // not the test.
            stopShown = stop->isVisible();
            barMaximum = f.child<QProgressBar>("pasek")->maximum();
            // The second zero timer needs another pass of the event loop, which gives the loading
            // a turn between the look at the widgets and the press.
            QTimer::singleShot(0, stop, [stop] { QTest::mouseClick(stop, Qt::LeftButton); });
        });
        QVERIFY(f.search(1, QString(), false));
        QVERIFY(stopShown);
        // The bar is set to the full number of rows from the start, not to the number loaded so
        // far.
        QCOMPARE(barMaximum, 60000);
        const Rows listed = f.listed();
        // An empty list would mean that STOP came before the first rows, and 60000 that it came
        // too late to prove anything.
        QVERIFY2(!listed.isEmpty() && listed.size() < 60000, qPrintable(QString::number(listed.size())));
        QCOMPARE(listed.first(), many.first());
        // With n rows listed the last one must be many[n - 1], so what STOP leaves is the
        // beginning of the full result without a gap.
        QCOMPARE(listed.last(), many.at(listed.size() - 1));
        QVERIFY(!stop->isVisible());
        QCOMPARE(f.child<QProgressBar>("pasek")->value(), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The rows stay; nothing more arrives.
        QTest::qWait(100);
        QCOMPARE(f.listed().size(), listed.size());

        // Without STOP the same search lists them all.
        QVERIFY(f.search(1, QString(), false));
        QCOMPARE(f.listed().size(), 60000);
    }

    void aFailedSearchCleansUp()
    {
        Fixture f(sample);
        test::MessageRecorder messages;
        // The table is dropped under the open window, so the failure comes from the query itself
        // and not from opening the file.
        sql::execute(f.ctx.Polacz(), QStringLiteral("DROP TABLE Kody_pocztowe"));
        // Even a failed search has to emit wyszukano: search() returns true only on that signal.
        QVERIFY(f.search(1, QStringLiteral("Kra"), false));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Ardeno"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY(!f.child<QPushButton>("stop")->isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(f.listed().isEmpty());
    }

    // A search that ends while a message box is up takes its busy cursor with it: none is left once
    // the box has closed.
    void aSearchEndedUnderABoxLeavesNoCursor()
    {
        Fixture f(sample);
        test::MessageRecorder messages;
        QSignalSpy done(f.w.get(), &core::TF_Kody_pocztowe::wyszukano);
        // The button is clicked directly here, since search() would wait until the end and leave
        // nothing running for the box to cover.
        QTest::mouseClick(f.child<QPushButton>("OK"), Qt::LeftButton);
        QCOMPARE(done.count(), 0); // the rows come in slices, after the click
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        bool endedUnderTheBox = false;
        // The callback keeps the event loop turning until the search reports its end, so the end
        // falls within the life of the box. The result is kept and checked after messageBox() has
        // returned.
        messages.answerNext(int(QMessageBox::Ok), [&] {
            endedUnderTheBox = QTest::qWaitFor([&] { return done.count() == 1; }, 10000);
        });
        ui::messageBox(f.w.get(), QStringLiteral("Komunikat..."), QStringLiteral("Inne okno"), QMessageBox::Information);
        QVERIFY(endedUnderTheBox);
        QCOMPARE(f.listed().size(), 8);
        QVERIFY(!f.child<QPushButton>("stop")->isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void normalizujKod_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // All four spellings must come out as 12-345: the dash is put in when missing, outer
        // blanks are dropped, and a blank between the two parts gives way to the dash.
        QTest::newRow("five digits") << "12345" << "12-345";
        QTest::newRow("with the dash") << "12-345" << "12-345";
        QTest::newRow("blanks around") << " 12345 " << "12-345";
        QTest::newRow("a blank for the dash") << "12 345" << "12-345";
    }
    void normalizujKod()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(core::normalizujKod(typed), stored);
    }

    // One long pass through the panel where each step builds on the last: the fields keep their
    // text from click to click, and the message and row counts add up.
    void addingACode()
    {
        Fixture f(Rows{{"30-001", "Kraków"}});
        test::MessageRecorder messages;
        // The list is filled before anything is added, so that it can be seen further down that
        // adding a code leaves it as it was.
        QVERIFY(f.search(1, QString(), false));
        auto* panel = f.child<QWidget>("Panel2");
        auto* kod = f.child<QLineEdit>("e_kod");
        auto* miasto = f.child<QLineEdit>("miasto");
        auto* ok = f.child<QPushButton>("OK2");
        f.w->NowyKodClick();
        QVERIFY(panel->isVisible());
        // The focus may arrive only through the event loop, so it is waited for and not read at
        // once.
        QTRY_VERIFY(kod->hasFocus());

        // Empty fields.
        type(miasto, QStringLiteral("Wola"));
        // The town is filled in already, so only the code can be refused. A code made of blanks
        // counts as empty.
        kod->setText(QStringLiteral("   "));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(messages.last().title, QStringLiteral("Wpisz kod..."));
        QCOMPARE(messages.last().text, QStringLiteral("Pole: Kod pocztowy nie może być puste"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);
        QVERIFY(kod->hasFocus());
        type(kod, QStringLiteral("12345"));
        miasto->setText(QStringLiteral("  "));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(messages.last().title, QStringLiteral("Wpisz miejscowość..."));
        QCOMPARE(messages.last().text, QStringLiteral("Pole: Miejscowość nie może być puste"));
        QVERIFY(miasto->hasFocus());
        QCOMPARE(messages.messages().size(), 2);
        // Neither refusal may have written anything: the table still has its one starting row, and
        // the panel stays open for another try.
        QCOMPARE(f.stored().size(), 1);
        QVERIFY(panel->isVisible());

        // Five digits are stored with the dash, the town trimmed; the list is not reloaded.
        miasto->clear();
        type(miasto, QStringLiteral(" Zażółć "));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(messages.messages().size(), 2);
        QCOMPARE(f.stored(), (Rows{{"30-001", "Kraków"}, {"12-345", "Zażółć"}}));
        // The field itself is rewritten to the stored form, so the user sees the code as the table
        // has it.
        QCOMPARE(kod->text(), QStringLiteral("12-345"));
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.listed(), (Rows{{"30-001", "Kraków"}}));
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // The same code again, in either spelling, is a duplicate.
        for (const QString& again : {QStringLiteral("12345"), QStringLiteral("12-345"), QStringLiteral("30001")}) {
            // The duplicate check goes by the code alone: 30001 with the town Inna is refused
            // because 30-001 is stored for Kraków. It belongs to this panel and not to dodajKod(),
            // through which the sample gives 12-345 two towns.
            f.w->NowyKodClick();
            kod->setText(again);
            miasto->setText(QStringLiteral("Inna"));
            QTest::mouseClick(ok, Qt::LeftButton);
            QCOMPARE(messages.last().title, QStringLiteral("Duplikat kodu..."));
            QCOMPARE(messages.last().text, QStringLiteral("W bazie jest już zarejestrowany taki kod pocztowy"));
            QVERIFY(kod->hasFocus());
            QVERIFY(panel->isVisible());
        }
        // Two rows, the starting one and the one added: none of the three refused attempts was
        // stored.
        QCOMPARE(f.stored().size(), 2);
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // "Anuluj" and a click in the list put the panel away.
        QTest::mouseClick(f.child<QPushButton>("anuluj"), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        f.w->NowyKodClick();
        // An item view receives its mouse events on the viewport, so the click has to be sent
        // there and not to the list widget.
        QTest::mouseClick(f.w->lista()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!panel->isVisible());
        QCOMPARE(f.stored().size(), 2);
    }

    void theListGoesToTheExportWizard()
    {
        Fixture f(sample);
        test::MessageRecorder messages;
        test::ModalDriver modal;
        // An empty list: the message, no wizard.
        QVERIFY(f.search(1, QStringLiteral("Zakopane"), true));
        QVERIFY(f.listed().isEmpty());
        f.w->DrukujEksportujClick();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Brak danych..."));
        QCOMPARE(messages.last().text, QStringLiteral("Nie mam czego drukować. Lista kodów pocztowych jest pusta"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);
        // The check for an empty list comes before the wizard is made, so the driver has seen no
        // dialog at all.
        QVERIFY(modal.shown().isEmpty());

        // A filled list: the wizard gets its title, its columns and its rows.
        QVERIFY(f.search(1, QStringLiteral("Krak"), false));
        QString title;
        QStringList columns;
        Rows rows;
        // The expectation must be in place before the command, as the wizard has to be read while
        // it is open. Its contents are copied to locals here and compared once it has closed.
        modal.expect(QStringLiteral("TF_Export"), [&](QDialog* d) {
            title = d->findChild<QLineEdit*>(QStringLiteral("naglowek"))->text();
            auto* copy = d->findChild<QTreeWidget*>(QStringLiteral("tmp_lista_export"));
            for (int c = 0; c < copy->columnCount(); ++c)
                columns << copy->headerItem()->text(c);
            for (int i = 0; i < copy->topLevelItemCount(); ++i)
                rows << QStringList{copy->topLevelItem(i)->text(0), copy->topLevelItem(i)->text(1)};
            d->reject();
        });
        f.w->DrukujEksportujClick();
        QVERIFY(modal.allUsed());
        QVERIFY(modal.problems().isEmpty());
        QCOMPARE(title, QStringLiteral("Lista - Kody pocztowe"));
        QCOMPARE(columns, (QStringList{QStringLiteral("Kod pocztowy"), QStringLiteral("Miejscowość")}));
        // The wizard gets the filtered list on show, two rows for "Krak", and not the whole table.
        QCOMPARE(rows, (Rows{{"30-001", "Kraków"}, {"31-100", "Krakówek"}}));
        // Still the one message from the empty list: the second call went to the wizard without
        // any.
        QCOMPARE(messages.messages().size(), 1);
    }
};

int main(int argc, char** argv)
{
    // Widgets can't be created without an application object, so it comes before the tests.
    QApplication app(argc, argv);
    TstKodyPocztowe tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_kody_pocztowe.moc"
