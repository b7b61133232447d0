// The search edits of the four list pages as their user works them: the grey prompt only while an
// edit is empty and unfocused, a typed phrase kept while another window takes the focus or the edit's
// own menu opens, a paste from that menu landing alone in the edit, leaving the edit by Tab or a click
// putting the prompt back, and Return searching for what the user typed, never for the prompt.
#include "registered_window.h"
#include "listtools/Frm_SearchLV.h"
#include "main/core/Unit1.h"
#include "tests/support/fit.h"
#include "tests/support/input.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;

namespace {

const QString prompt = QStringLiteral("Znajdź na liście [Ctrl+z]");

// The prompt the user sees: the placeholder of an empty edit, nothing over a typed phrase.
QString promptShown(const QLineEdit* edit)
{
    return edit->text().isEmpty() ? edit->placeholderText() : QString();
}

} // namespace

class TestSearchEdits : public QObject, test::RegisteredWindow
{
    Q_OBJECT

    QLineEdit* edit_ = nullptr;
    QTreeWidget* list_ = nullptr;

    // Shows the page of the row, as the menu does, and gives its list a row the phrase can be found in.
    void showPage()
    {
        QFETCH(int, page);
        QFETCH(QString, editName);
        QFETCH(QString, listName);
        form->PC1()->setCurrentIndex(page);
        QWidget* shown = form->PC1()->widget(page);
        edit_ = shown->findChild<QLineEdit*>(editName);
        list_ = shown->findChild<QTreeWidget*>(listName);
        QVERIFY(edit_ && list_);
        QTRY_VERIFY(edit_->isVisible());
        list_->clear();
        auto* row = new QTreeWidgetItem(list_);
        for (int c = 0; c < list_->columnCount(); ++c)
            row->setText(c, QStringLiteral("Kowal"));
    }

    // Return in the edit: the phrase the search window got.
    QString searchedPhrase()
    {
        QString phrase;
        fx->modals.expect(QStringLiteral("TF_SearchLV"), [&](QDialog* d) {
            phrase = static_cast<listtools::TF_SearchLV*>(d)->fraza->text();
            d->reject();
        });
        QTest::keyClick(edit_, Qt::Key_Return);
        return phrase;
    }

    // Return in the edit opens no search window.
    void searchesNothing()
    {
        const qsizetype before = fx->modals.shown().size();
        QTest::keyClick(edit_, Qt::Key_Return);
        QCOMPARE(fx->modals.shown().size(), before);
        QCOMPARE(fx->modals.problems(), QStringList());
    }

private Q_SLOTS:
    void init()
    {
        prepareContext();
        QVERIFY(showMainWindow(false, QSize(1366, 740)));
    }

    void cleanup() { closeMainWindow(); }

    void pages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("listName");
        QTest::newRow("members") << int(core::A_czlonek) << "znajdz_czlonek" << "lista_czlonek";
        QTest::newRow("equipment") << int(core::A_Sprzet) << "znajdz_sprzet" << "Lista_sprzet";
        QTest::newRow("actions") << int(core::A_Akcje) << "znajdz_akcje" << "Lista_akcji";
        QTest::newRow("competitions") << int(core::A_Zawody) << "znajdz_zawody" << "Lista_zawody";
    }

    // Another window activated over the page (a message box, another program) and back: the phrase
    // stays and Return searches for it; the prompt never shows over it.
    void aPhraseOutlivesAnotherWindow_data() { pages_data(); }
    void aPhraseOutlivesAnotherWindow()
    {
        showPage();
        QCOMPARE(edit_->text(), QString());
        QCOMPARE(promptShown(edit_), prompt);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(test::saveGrab(form, QStringLiteral("search_prompt_") + tag));
        test::clickInto(edit_);
        QTRY_VERIFY(edit_->hasFocus());
        QCOMPARE(promptShown(edit_), QString());
        QTest::keyClicks(edit_, QStringLiteral("Kowal"));
        QVERIFY(test::saveGrab(form, QStringLiteral("search_typed_") + tag));

        QWidget other;
        other.setWindowTitle(QStringLiteral("Inny program"));
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        QCOMPARE(edit_->text(), QStringLiteral("Kowal"));
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        QTRY_VERIFY(edit_->hasFocus());
        QCOMPARE(edit_->text(), QStringLiteral("Kowal"));
        QCOMPARE(searchedPhrase(), QStringLiteral("Kowal"));
    }

    // "Paste" from the edit's own menu, opened before anything was typed: the edit holds the pasted
    // phrase alone, and Return searches for it.
    void aPasteFromTheEditsMenu_data() { pages_data(); }
    void aPasteFromTheEditsMenu()
    {
        showPage();
        QGuiApplication::clipboard()->setText(QStringLiteral("Kowal"));
        test::clickInto(edit_);
        QTRY_VERIFY(edit_->hasFocus());
        const QPoint at(10, edit_->height() / 2);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, edit_->mapToGlobal(at));
        QApplication::sendEvent(edit_, &menuEvent);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* paste = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QStringLiteral("&Paste")))
                paste = a;
        QVERIFY(paste && paste->isEnabled());
        menu->setActiveAction(paste);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(edit_->hasFocus());
        QCOMPARE(edit_->text(), QStringLiteral("Kowal"));
        QCOMPARE(searchedPhrase(), QStringLiteral("Kowal"));
    }

    // Leaving the edit, by Tab or a click on the list, puts the prompt back whatever was typed; an
    // empty edit searches nothing, also after its prompt came back.
    void leavingPutsThePromptBack_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<bool>("byTab");
        for (const bool tab : {true, false}) {
            const char* how = tab ? "Tab" : "click on the list";
            QTest::addRow("members, %s", how) << int(core::A_czlonek) << "znajdz_czlonek" << "lista_czlonek" << tab;
            QTest::addRow("equipment, %s", how) << int(core::A_Sprzet) << "znajdz_sprzet" << "Lista_sprzet" << tab;
            QTest::addRow("actions, %s", how) << int(core::A_Akcje) << "znajdz_akcje" << "Lista_akcji" << tab;
            QTest::addRow("competitions, %s", how) << int(core::A_Zawody) << "znajdz_zawody" << "Lista_zawody" << tab;
        }
    }
    void leavingPutsThePromptBack()
    {
        QFETCH(bool, byTab);
        showPage();
        test::clickInto(edit_);
        QTRY_VERIFY(edit_->hasFocus());
        searchesNothing();
        QTest::keyClicks(edit_, QStringLiteral("Kowal"));
        if (byTab)
            QTest::keyClick(edit_, Qt::Key_Tab);
        else
            test::clickAt(list_->viewport(), QPoint(40, 8));
        QTRY_VERIFY(!edit_->hasFocus());
        QCOMPARE(edit_->text(), QString());
        QCOMPARE(promptShown(edit_), prompt);
        test::clickInto(edit_);
        QTRY_VERIFY(edit_->hasFocus());
        QCOMPARE(promptShown(edit_), QString());
        searchesNothing();
    }
};

QTEST_MAIN(TestSearchEdits)
#include "tst_search_edits.moc"
