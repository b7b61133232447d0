// Kinds added or deleted in the dictionaries window reach, without a restart, the lists that offer
// them now: the actions page's kind filter, an open action card's kinds, the members page's kind
// filter and an open competition card's groups.
#include "registered_window.h"
#include "main/actions/A_Akcje.h"
#include "main/actions/Frm_Nowa_Akcja.h"
#include "main/competitions/A_Zawody.h"
#include "main/core/Frm_Slowniki.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/records/A_czlonek.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace vorn;

namespace {

// The kinds the tests add and delete again. Each test first checks that its kind is absent, so
// neither may be among the kinds the fixture brings.
const QString newActionKind = QStringLiteral("Zabezpieczenie imprezy");
const QString newMemberKind = QStringLiteral("Kandydat");

// The texts in the box's own order, with an entry such as "Wszystkie akcje..." counted like the
// kinds. A box without entries gives an empty list.
QStringList items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A toolbar command pressed as the user presses it.
void press(QDialog* d, const char* name)
{
    // A failed check in this helper, as in the others below, returns from the helper alone. The
    // failure is recorded, but the caller goes on with its next step.
    auto* action = d->findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY(action);
    for (QToolBar* bar : d->findChildren<QToolBar*>()) {
        // widgetForAction() gives null for a toolbar that does not hold the action, and a button
        // on a hidden page is passed over, so the click lands on one the user could see.
        if (QWidget* button = bar->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            // Leaving here keeps a successful press from reaching the QFAIL below, and the loop
            // does not go on over toolbars of a window that the press may have closed.
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button for ") + QString::fromLatin1(name)));
}

// Waits until the window's stacked widget shows the page "A_Wynik". addKind() and deleteKind()
// both start with this, so that they press nothing while another page is in front.
void waitLoaded(core::TF_Slowniki* w)
{
    QTRY_VERIFY(w->findChild<QStackedWidget*>(QStringLiteral("PageControl1"))->currentWidget()->objectName() ==
                QLatin1String("A_Wynik"));
}

// Runs as the handler of an expected TF_Slowniki, which is what makes the static cast valid. The
// hidden Edit1 shows that OK has ended the entry, and "Zamknij" then closes the window so that the
// test can read the lists behind it.
void addKind(QDialog* d, const QString& text)
{
    auto* w = static_cast<core::TF_Slowniki*>(d);
    waitLoaded(w);
    press(d, "Nowy");
    QTest::keyClicks(w->Edit1(), text);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    QVERIFY(!w->Edit1()->isVisible());
    press(d, "Zamknij");
}

void deleteKind(QDialog* d, const QString& text, test::MessageRecorder& messages)
{
    auto* w = static_cast<core::TF_Slowniki*>(d);
    waitLoaded(w);
    // The kind's text stands in column 1. The match is exact and must give one row, so a kind
    // whose text merely contains this one is not deleted in its place.
    const QList<QTreeWidgetItem*> rows = w->Lista()->findItems(text, Qt::MatchExactly, 1);
    QCOMPARE(rows.size(), 1);
    w->Lista()->setCurrentItem(rows.first());
    // The answer is queued before "Usun" is pressed, because the message it is meant for comes up
    // while the click is still being handled.
    messages.answerNext(1);
    press(d, "Usun");
    QVERIFY(w->Lista()->findItems(text, Qt::MatchExactly, 1).isEmpty());
    press(d, "Zamknij");
}

// Removes both kinds straight from the tables, without the program. It can run whether or not they
// are there, since a DELETE that matches no row is no error.
void dropKinds()
{
    QSqlQuery q(test::ScratchDatabase::instance().admin());
    q.prepare(QStringLiteral("DELETE FROM Akcje_slowniki WHERE Akcja = ?"));
    q.addBindValue(newActionKind);
    q.exec();
    q.prepare(QStringLiteral("DELETE FROM Rodzaje_straz WHERE Rodzaj = ?"));
    q.addBindValue(newMemberKind);
    q.exec();
}

} // namespace

class TestDictionaryKinds : public QObject, test::RegisteredWindow
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        prepareContext();
        // Kinds left by a run that broke off are removed before the window is made, so the lists
        // cannot start with them.
        dropKinds();
        QVERIFY(showMainWindow(false));
    }

    void cleanupTestCase()
    {
        closeMainWindow();
        dropKinds();
    }

    void actionKindsReachThePageAndAnOpenCard()
    {
        form->PC1()->setCurrentIndex(core::A_Akcje);
        actions::A_Akcje* page = actions::actionsPage();
        QVERIFY(page);
        QComboBox* filter = page->Lista_typy_akcji;
        QVERIFY(!items(filter).contains(newActionKind));
        // Index 0 is "Wszystkie akcje...", so index 1 is a real kind. A refill that dropped the
        // choice and fell back to the first entry would then show in the comparisons with chosen.
        filter->setCurrentIndex(1);
        const QString chosen = filter->currentText();

        // The handler is registered before the window is opened, as it has to work the dialog
        // while open() is still running.
        fx->modals.expect(QStringLiteral("TF_Slowniki"), [&](QDialog* d) { addKind(d, newActionKind); });
        QVERIFY(core::registry().open(QStringLiteral("RodzajeInterwencji1Click"), form->context(), form));
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        QVERIFY(items(filter).contains(newActionKind));
        QCOMPARE(filter->itemText(0), QStringLiteral("Wszystkie akcje..."));
        // The filter still shows the kind chosen before.
        QCOMPARE(filter->currentText(), chosen);

        // An action card open over the page: deleting the kind takes it from the card at once.
        QStringList cardKinds;
        QStringList cardKindsAfter;
        // The expectations nest as the windows do: the dictionary's is registered inside the
        // card's handler, once the card is open. The lists are copied into the test's own
        // variables because the card is rejected at the end, and the checks follow outside, where
        // a failure ends the test itself.
        fx->modals.expect(QStringLiteral("TF_Nowa_Akcja"), [&](QDialog* card) {
            auto* kinds = card->findChild<QComboBox*>(QStringLiteral("cmb_Interwencje"));
            cardKinds = items(kinds);
            fx->modals.expect(QStringLiteral("TF_Slowniki"),
                              [&](QDialog* d) { deleteKind(d, newActionKind, fx->messages); });
            core::registry().open(QStringLiteral("RodzajeInterwencji1Click"), form->context(), card);
            cardKindsAfter = items(kinds);
            card->reject();
        });
        actions::Nowa_Akcja(form->context(), form);
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        // Both handlers must have run. Otherwise cardKindsAfter would still be empty, and the
        // check that it lacks the deleted kind would pass without showing anything.
        QVERIFY(fx->modals.allUsed());
        QVERIFY(cardKinds.contains(newActionKind));
        QVERIFY(!cardKindsAfter.contains(newActionKind));
        QVERIFY(!items(filter).contains(newActionKind));
        QCOMPARE(filter->currentText(), chosen);
    }

    void memberKindsReachTheMembersPage()
    {
        form->PC1()->setCurrentIndex(core::A_czlonek);
        records::A_czlonek* page = records::membersPage();
        QVERIFY(page);
        auto* kindFilter = page->findChild<QComboBox*>(QStringLiteral("cmb_filtr_czlonek"));
        auto* kinds = page->findChild<QComboBox*>(QStringLiteral("cmb_rodzaj"));
        const int byKind = kindFilter->findText(QStringLiteral("Według rodzaju członka"));
        kindFilter->setCurrentIndex(byKind);
        // QComboBox sends activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand to make the page react as it would to
        // the user.
        Q_EMIT kindFilter->activated(byKind);
        QVERIFY(kinds->isVisible() && kinds->count() > 0);
        QVERIFY(!items(kinds).contains(newMemberKind));

        fx->modals.expect(QStringLiteral("TF_Slowniki"), [&](QDialog* d) { addKind(d, newMemberKind); });
        QVERIFY(core::registry().open(QStringLiteral("RodzajeCzonkw1Click"), form->context(), form));
        // The new kind has to arrive in two places: the list held by the context and the box
        // already filled on the page. The deletion below is checked in both as well.
        QVERIFY(form->context().Lista_rodzaje_straz().contains(newMemberKind));
        QVERIFY(items(kinds).contains(newMemberKind));

        fx->modals.expect(QStringLiteral("TF_Slowniki"),
                          [&](QDialog* d) { deleteKind(d, newMemberKind, fx->messages); });
        QVERIFY(core::registry().open(QStringLiteral("RodzajeCzonkw1Click"), form->context(), form));
        QVERIFY(fx->modals.allUsed());
        QVERIFY(!form->context().Lista_rodzaje_straz().contains(newMemberKind));
        QVERIFY(!items(kinds).contains(newMemberKind));
    }

    void memberKindsReachAnOpenCompetitionCard()
    {
        // Two kinds in the dictionary, the second chosen on the card.
        for (const char* kind : {"Czynny", "Honorowy"}) {
            QSqlQuery q(test::ScratchDatabase::instance().admin());
            // The kind is bound twice, once as the value to insert and once for the lookup. A kind
            // already in the table selects no row, so repeated runs add no duplicate.
            q.prepare(QStringLiteral("INSERT INTO Rodzaje_straz (Rodzaj) SELECT ? FROM DUAL WHERE NOT EXISTS "
                                     "(SELECT 1 FROM Rodzaje_straz WHERE Rodzaj = ?)"));
            q.addBindValue(QString::fromLatin1(kind));
            q.addBindValue(QString::fromLatin1(kind));
            QVERIFY(q.exec());
        }
        // The rows above went into the table without the program, so the context's list is set to
        // the same two kinds by hand.
        form->context().setLista(core::Lista::rodzaje_straz, {QStringLiteral("Czynny"), QStringLiteral("Honorowy")});
        form->PC1()->setCurrentIndex(core::A_Zawody);
        competitions::A_Zawody* page = competitions::zawodyPage();
        QVERIFY(page);
        QStringList before, added, deleted;
        QString chosen, shownAfterAdding, shownAfterDeleting;
        fx->modals.expect(QStringLiteral("TF_Zawody"), [&](QDialog* card) {
            auto* groups = card->findChild<QComboBox*>(QStringLiteral("cmb_grupa"));
            before = items(groups);
            // "Honorowy" stands second, so a refill that went back to the first entry would show
            // "Czynny" instead. If it were not found, the index would be -1, chosen would be empty
            // and its comparison below would fail.
            groups->setCurrentIndex(groups->findText(QStringLiteral("Honorowy")));
            chosen = groups->currentText();
            // Its hidden button opens the member kinds over the card.
            fx->modals.expect(QStringLiteral("TF_Slowniki"), [&](QDialog* d) { addKind(d, newMemberKind); });
            core::registry().open(QStringLiteral("RodzajeCzonkw1Click"), form->context(), card);
            added = items(groups);
            shownAfterAdding = groups->currentText();
            fx->modals.expect(QStringLiteral("TF_Slowniki"),
                              [&](QDialog* d) { deleteKind(d, newMemberKind, fx->messages); });
            core::registry().open(QStringLiteral("RodzajeCzonkw1Click"), form->context(), card);
            deleted = items(groups);
            shownAfterDeleting = groups->currentText();
            card->reject();
        });
        // The handler fills the variables while the card opened by this click is up. The checks
        // below read them after the click has returned.
        QTest::mouseClick(page->nowe_zawody, Qt::LeftButton);
        QVERIFY2(fx->modals.problems().isEmpty(), qPrintable(fx->modals.problems().join(QLatin1Char(';'))));
        QVERIFY(fx->modals.allUsed());
        QVERIFY(!before.contains(newMemberKind));
        QVERIFY(added.contains(newMemberKind));
        QVERIFY(!deleted.contains(newMemberKind));
        // Shows that the refill took away the deleted kind alone and did not merely leave the box
        // empty, which would also pass the check before.
        QVERIFY(deleted.contains(QStringLiteral("Czynny")));
        // The group chosen on the card stays chosen.
        QCOMPARE(chosen, QStringLiteral("Honorowy"));
        QCOMPARE(shownAfterAdding, chosen);
        QCOMPARE(shownAfterDeleting, chosen);
    }
};

QTEST_MAIN(TestDictionaryKinds)
#include "tst_dictionary_kinds.moc"
