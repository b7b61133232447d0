// Every page, window and opener that Ardeno_R registers, and the windows other windows open, opened
// offscreen over the scratch database (unit A active, one member) and looked at as a user on a
// 1366 x 740 screen would: the window fits, its layout's minimum fits inside it, every named button
// is in sight, and every text shows whole with nothing drawn over another, on each of its pages and
// at its smallest size; a row that fails, or shows an error box, fails. The rows come from what the
// registry holds, so a register that lands later is checked as it arrives. Then the main window
// resized by the user: it keeps the size it is given, the desktop's panels a quarter each, and the
// reminder bar holds its caption's line.
#include "registered_window.h"
#include "listtools/Frm_Export.h"
#include "listtools/Frm_SearchLV.h"
#include "main/actions/map/Frm_Mapa.h"
#include "main/calendar/Frm_Kalendarium_fraza.h"
#include "main/calendar/Frm_Nowa_notatka.h"
#include "main/competitions/Frm_Zarzad_daty.h"
#include "main/core/Frm_Foldery.h"
#include "main/core/Frm_Message.h"
#include "main/core/Unit1.h"
#include "main/core/context.h"
#include "main/core/registry.h"
#include "main/core/ustawienia.h"
#include "main/equipment/Frm_Sprzety_wyposarzenie.h"
#include "main/equipment/Frm_Tankowania_sp.h"
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "main/records/Frm_Akcje_rozne.h"
#include "main/reminders/Frm_przypomnienia.h"
#include "main/reports/Frm_Powiadomienia.h"
#include "main/statistics/Frm_Sprzet_statystyki.h"
#include "platform/ui/guarded.h"
#include "platform/ui/modal.h"
#include "tests/support/database.h"
#include "tests/support/fit.h"
#include "tests/support/main/unit_context.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace vorn;

namespace {

enum class Kind { Page, Window, Opener, Task };

// Qt's own choosers pass through the same seam; they are not ours to lay out.
bool ours(const QDialog* dialog)
{
    return dialog->objectName() != QLatin1String("QFileDialog") && dialog->objectName() != QLatin1String("QColorDialog");
}

// Openers that show nothing on this fixture by their own behaviour, each with its reason.
QHash<QString, QString> showsNothingHere()
{
    return {
        {QStringLiteral("Cofnij_Pulpit1Click"), QStringLiteral("it brings back the desktop, where the row already is")},
        {QStringLiteral("Odswiez_czlonekClick"), QStringLiteral("it reloads the members page's list, not in sight on the desktop")},
        {QStringLiteral("Odwieprzypomnienia1Click"), QStringLiteral("it reloads the desktop's reminder list in place")},
        {QStringLiteral("Odwiestatystyk1Click"), QStringLiteral("it reloads the desktop's figures in place")},
        {QStringLiteral("drukuj_czlonkowClick"), QStringLiteral("it prints the list of the page shown; the desktop has none")},
        {QStringLiteral("Timer_MessageTimer"), QStringLiteral("the maker's message shows only when its file waits; none here")},
    };
}

// The windows that other windows open rather than the registry, each made as its opener makes it,
// for the member list of the fixture where it takes a list.
using InnerWindow = std::function<QWidget*(core::MainContext& context, QWidget* owner, QTreeWidget& list)>;

QMap<QString, InnerWindow> innerWindows()
{
    return {
        {QStringLiteral("TF_Akcje_rozne"),
         [](core::MainContext& c, QWidget* o, QTreeWidget& l) { return new records::TF_Akcje_rozne(c, o, &l); }},
        {QStringLiteral("TF_Kalendarium_fraza"),
         [](core::MainContext& c, QWidget* o, QTreeWidget&) { return new calendar::TF_Kalendarium_fraza(c, o); }},
        {QStringLiteral("TF_Nowa_notatka"),
         [](core::MainContext& c, QWidget* o, QTreeWidget&) {
             auto* w = new calendar::TF_Nowa_notatka(c, o);
             w->Data = test::fixtureDay(0);
             w->Flaga = QStringLiteral("0");
             return w;
         }},
        {QStringLiteral("TF_Mapa"), [](core::MainContext&, QWidget* o, QTreeWidget&) { return new actions::TF_Mapa(o); }},
        {QStringLiteral("TF_Message"), [](core::MainContext&, QWidget* o, QTreeWidget&) { return new core::TF_Message(o); }},
        {QStringLiteral("TF_Powiadomienia"),
         [](core::MainContext& c, QWidget* o, QTreeWidget&) { return new reports::TF_Powiadomienia(c, o); }},
        {QStringLiteral("TF_Sprzet_statystyki"),
         [](core::MainContext& c, QWidget* o, QTreeWidget&) { return new statistics::TF_Sprzet_statystyki(c, o); }},
        {QStringLiteral("TF_Sprzety_wyposarzenie"),
         [](core::MainContext& c, QWidget* o, QTreeWidget&) { return new equipment::TF_Sprzety_wyposarzenie(c, o); }},
        {QStringLiteral("TF_Tankowania_sp"),
         [](core::MainContext& c, QWidget* o, QTreeWidget&) { return new equipment::TF_Tankowania_sp(c, o); }},
        {QStringLiteral("TF_sprzet_naprawa"),
         [](core::MainContext& c, QWidget* o, QTreeWidget&) { return new equipment::TF_sprzet_naprawa(c, o); }},
        {QStringLiteral("TF_Zarzad_daty"),
         [](core::MainContext& c, QWidget* o, QTreeWidget& l) { return new competitions::TF_Zarzad_daty(c, &l, o); }},
        {QStringLiteral("TF_foldery"), [](core::MainContext&, QWidget* o, QTreeWidget&) { return new core::TF_foldery(o); }},
        {QStringLiteral("TF_przypomnienia"),
         [](core::MainContext& c, QWidget* o, QTreeWidget&) { return new reminders::TF_przypomnienia(c, o); }},
        {QStringLiteral("TF_Export"),
         [](core::MainContext&, QWidget* o, QTreeWidget& l) {
             auto* w = new listtools::TF_Export(o);
             listtools::copyListView(l, *w->tmp_lista_export);
             return w;
         }},
        {QStringLiteral("TF_SearchLV"),
         [](core::MainContext&, QWidget* o, QTreeWidget& l) {
             auto* w = new listtools::TF_SearchLV(o);
             w->fraza->setText(QStringLiteral("Grzegorz"));
             w->LV_List = &l;
             return w;
         }},
    };
}

// The error boxes among what the row recorded, each as "title: text".
QStringList errorBoxes(const QList<ui::Message>& messages)
{
    QStringList titles;
    for (const ui::Message& m : messages)
        if (m.icon == QMessageBox::Critical)
            titles << m.title + QStringLiteral(": ") + m.text;
    return titles;
}

} // namespace

class TestWindows : public QObject, test::RegisteredWindow
{
    Q_OBJECT
    // What the dialogs shown during one row showed: their names and what was wrong with them.
    QStringList shown;
    QStringList problems;
    // Every dialog the row showed, Qt's choosers among them.
    int dialogs = 0;

    void closeEveryDialog()
    {
        ui::setModalHandler([this](QDialog* dialog) {
            ++dialogs;
            if (ours(dialog)) {
                shown << dialog->objectName();
                problems << test::fitProblems(dialog);
                test::saveGrabs(dialog, grabName(dialog));
            }
            dialog->reject();
            if (dialog->isVisible()) // a dialog that refuses to be rejected still has to go
                dialog->QDialog::done(QDialog::Rejected);
        });
    }

    static QString grabName(const QWidget* window)
    {
        return QString::fromLatin1(QTest::currentDataTag()) + QLatin1Char(' ') + window->objectName();
    }

    void settle() const
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    QWidget* desktopChild(const char* name) const
    {
        return form->PC1()->widget(core::A_Pulpit)->findChild<QWidget*>(QString::fromLatin1(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        prepareContext();
        test::ScratchDatabase::instance().clear({QStringLiteral("Czlonkowie")});
        test::insertRow(QStringLiteral("Czlonkowie"),
                        {{QStringLiteral("NIP_ID"), test::unitA},
                         {QStringLiteral("id"), 1},
                         {QStringLiteral("Nazwisko"), QStringLiteral("Źdźbło-Łukasiewicz")},
                         {QStringLiteral("Imie"), QStringLiteral("Grzegorz")},
                         {QStringLiteral("Rodzaj"), QStringLiteral("Czynny")},
                         {QStringLiteral("Grupa"), QStringLiteral("Mężczyzna")},
                         {QStringLiteral("Funkcja"), QStringLiteral("Naczelnik")},
                         {QStringLiteral("Data_rozpoczecia_sluzby"), QStringLiteral("2001-04-01")},
                         {QStringLiteral("data_urodzenia"), QStringLiteral("1980-02-29")},
                         {QStringLiteral("Miasto"), QStringLiteral("Zielona Łąka")}});
        // A note reminded of today, so the desktop's reminder list has a row to show.
        test::ScratchDatabase::instance().clear({QStringLiteral("Kalendarium")});
        test::insertRow(QStringLiteral("Kalendarium"), {{QStringLiteral("NIP_ID"), test::unitA},
                                                        {QStringLiteral("Data"), test::fixtureDay(0)},
                                                        {QStringLiteral("Notatka"), QStringLiteral("Przegląd hydrantów")},
                                                        {QStringLiteral("Rok"), QStringLiteral("2026")},
                                                        {QStringLiteral("Czy_przypominaj"), 1}});
        // The help pages the set-up copies beside the program, and the web pages the menus open.
        fx->folder.writeFile(QStringLiteral("Help/index.htm"), "<html><body>Pomoc</body></html>");
        Installation settings = test::ScratchDatabase::instance().installation();
        for (const char* key : {"www_association", "www_program", "www_updates"})
            settings.set(QString::fromLatin1(key), QStringLiteral("https://ardeno.example/"));
        fx->folder.writeInstallation(settings);

        QVERIFY(showMainWindow(true));
        closeEveryDialog();
    }

    void cleanupTestCase()
    {
        ui::setModalHandler({});
        closeMainWindow();
    }

    void everyWindowFits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        const core::Registry& r = core::registry();
        QList<int> pages = r.pageIndices();
        std::sort(pages.begin(), pages.end());
        for (int page : pages)
            QTest::addRow("page %s", qPrintable(core::stronaName(page))) << int(Kind::Page) << QString() << page;
        for (const QString& name : r.windowNames())
            QTest::addRow("window %s", qPrintable(name)) << int(Kind::Window) << name << 0;
        QStringList openers = r.openerNames();
        openers.sort();
        for (const QString& name : openers)
            QTest::addRow("opener %s", qPrintable(name)) << int(Kind::Opener) << name << 0;
        QList<int> tasks = r.taskNumbers();
        std::sort(tasks.begin(), tasks.end());
        for (int task : tasks)
            QTest::addRow("task %d", task) << int(Kind::Task) << QString() << task;
    }

    void everyWindowFits()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, number);
        shown.clear();
        problems.clear();
        dialogs = 0;
        form->resize(974, 633); // the design size, where the start leaves it before maximising
        form->PC1()->setCurrentIndex(core::A_Pulpit);
        settle();
        fx->messages.clear();
        fx->shell.clear();
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);

        core::MainContext& ctx = form->context();
        bool ran = true;
        switch (Kind(kind)) {
        case Kind::Page:
            form->PC1()->setCurrentIndex(number);
            break;
        case Kind::Window: {
            QWidget* window = core::registry().window(name);
            QVERIFY2(window, "a window registered to be made at start was not made");
            if (auto* dialog = qobject_cast<QDialog*>(window)) {
                ui::runModal(dialog);
            } else {
                window->show();
                QVERIFY(QTest::qWaitForWindowExposed(window));
                shown << window->objectName();
                problems << test::fitProblems(window);
                test::saveGrabs(window, grabName(window));
                window->hide();
            }
            break;
        }
        case Kind::Opener:
            ran = ui::guarded([&] { core::registry().open(name, ctx, form); });
            break;
        case Kind::Task:
            ran = ui::guarded([&] { core::registry().runTask(number, ctx, form); });
            break;
        }
        settle();
        QVERIFY2(form, "the main window closed");
        const QString quiet = showsNothingHere().value(name);
        if (Kind(kind) == Kind::Opener) {
            // Some openers answer later (the news page asks the network first): the time a user waits.
            // A listed one does its work within the call, so a moment for what it posts is enough.
            QTest::qWaitFor(
                [&] {
                    if (dialogs > 0 || !fx->messages.isEmpty() || !fx->shell.calls().isEmpty() ||
                        (form && form->PC1()->currentIndex() != core::A_Pulpit))
                        return true;
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->isVisible() && !before.contains(w) && w->windowType() != Qt::ToolTip)
                            return true;
                    return false;
                },
                quiet.isEmpty() ? 5000 : 300);
            QVERIFY2(form, "the main window closed");
        }
        // A window the row left open beside the main window fits too, and then goes.
        QStringList opened;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || before.contains(w) || w->windowType() == Qt::ToolTip)
                continue;
            opened << w->objectName();
            if (qobject_cast<QMenu*>(w)) { // a drop-down: seen, nothing to lay out
                w->hide();
                continue;
            }
            problems << test::fitProblems(w);
            test::saveGrabs(w, grabName(w));
            w->close();
        }
        settle();
        // A failure reaches the user as the default error box: the row failed, whatever else it showed.
        QVERIFY2(ran, "it failed with an error");
        // No opener raises an error box on this fixture by its own behaviour: any box means it failed.
        const QStringList errors = errorBoxes(fx->messages.messages());
        QVERIFY2(errors.isEmpty(), qPrintable(QStringLiteral("an error box: ") + errors.join(QStringLiteral("; "))));
        if (Kind(kind) == Kind::Opener) {
            // An opener must show the user something: a window, a page, a message box, or a program
            // or document started through the shell.
            const bool something = dialogs > 0 || !opened.isEmpty() || form->PC1()->currentIndex() != core::A_Pulpit ||
                                   !fx->messages.isEmpty() || !fx->shell.calls().isEmpty();
            if (quiet.isEmpty())
                QVERIFY2(something, "the opener showed nothing: no window, page, message box, program or document");
            else
                QVERIFY2(!something, qPrintable(QStringLiteral("listed as showing nothing (%1), yet it showed something").arg(quiet)));
        }
        // Whatever page the row left the main window on must fit as well; each page is a row of its own.
        problems << test::fitProblems(form, test::smallScreen, {form->PC1()});
        if (Kind(kind) == Kind::Page)
            test::saveGrabs(form, grabName(form), {form->PC1()});
        if (!shown.isEmpty())
            qInfo("%s showed %s", QTest::currentDataTag(), qPrintable(shown.join(QStringLiteral(", "))));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The windows other windows open, each shown over the fixture and looked at as the registered
    // ones are.
    void everyInnerWindowFits_data()
    {
        QTest::addColumn<QString>("name");
        const QMap<QString, InnerWindow> windows = innerWindows();
        for (auto it = windows.cbegin(); it != windows.cend(); ++it)
            QTest::addRow("%s", qPrintable(it.key())) << it.key();
    }

    void everyInnerWindowFits()
    {
        QFETCH(QString, name);
        shown.clear();
        problems.clear();
        fx->messages.clear();
        QTreeWidget list;
        list.setHeaderLabels({QStringLiteral("Nazwisko Imię"), QStringLiteral("Funkcja")});
        new QTreeWidgetItem(&list, {QStringLiteral("Źdźbło-Łukasiewicz Grzegorz"), QStringLiteral("Naczelnik")});
        std::unique_ptr<QWidget> window(innerWindows().value(name)(form->context(), form, list));
        // The main window's hourglass waits for a start this fixture does not run: it is put aside,
        // so the window is looked at as the user works with it, loaded and its own hourglass gone.
        int startHourglass = 0;
        for (; QApplication::overrideCursor(); ++startHourglass)
            QApplication::restoreOverrideCursor();
        const auto putBack = qScopeGuard([&] {
            for (int i = 0; i < startHourglass; ++i)
                QApplication::setOverrideCursor(Qt::WaitCursor);
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(QTest::qWaitFor([] { return !QApplication::overrideCursor(); }, 5000));
        settle();
        problems << test::fitProblems(window.get());
        test::saveGrabs(window.get(), grabName(window.get()));
        window->close();
        settle();
        const QStringList errors = errorBoxes(fx->messages.messages());
        QVERIFY2(errors.isEmpty(), qPrintable(QStringLiteral("an error box: ") + errors.join(QStringLiteral("; "))));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void mainWindowKeepsTheSizeItIsGiven()
    {
        form->PC1()->setCurrentIndex(core::A_Pulpit);
        // The reminders as the start searches them: the note of today opens the list.
        core::registry().call<void(core::MainContext&)>(QStringLiteral("Szukaj_przypomnien"), form->context());
        settle();
        QWidget* reminders = desktopChild("Lista_przypom");
        QVERIFY2(reminders && reminders->isVisibleTo(form), "the reminder list stayed collapsed");
        const QSize sizes[] = {{1400, 900}, {974, 633}, {1400, 900}, {1366, 740}, {974, 633}};
        for (const QSize size : sizes) {
            form->resize(size);
            settle();
            QCOMPARE(form->size(), size);
            const int quarter = form->PC1()->width() / 4;
            for (const char* panel : {"pp1", "pp2", "pp3", "pp4"}) {
                QWidget* p = desktopChild(panel);
                QVERIFY(p);
                QVERIFY2(qAbs(p->width() - quarter) <= 3,
                         qPrintable(QStringLiteral("%1 is %2 wide in a PC1 of %3")
                                        .arg(QString::fromLatin1(panel))
                                        .arg(p->width())
                                        .arg(form->PC1()->width())));
            }
            // Reminders open: their list fills the page below the statistics.
            QVERIFY2(reminders->height() > form->PC1()->height() / 2,
                     qPrintable(QStringLiteral("the reminder list is %1 high in a PC1 of %2")
                                    .arg(reminders->height())
                                    .arg(form->PC1()->height())));
        }
    }

    void collapsedReminderBarHoldsItsCaption_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("designHeight");
        QTest::newRow("system font, at start") << 0 << 19;
        QTest::newRow("system font, from the settings") << 0 << 17;
        QTest::newRow("large system font") << 18 << 19;
    }

    void collapsedReminderBarHoldsItsCaption()
    {
        QFETCH(int, pointSize);
        QFETCH(int, designHeight);
        const QFont systemFont = QApplication::font();
        const auto restore = qScopeGuard([&] {
            QApplication::setFont(systemFont);
            core::showRemindersOn(form);
        });
        if (pointSize > 0) {
            QFont large = systemFont;
            large.setPointSize(pointSize);
            QApplication::setFont(large);
        }
        form->resize(974, 633);
        form->PC1()->setCurrentIndex(core::A_Pulpit);
        core::showRemindersOff(form, designHeight);
        settle();

        auto* caption = qobject_cast<QLabel*>(desktopChild("Panel_przyp_nag"));
        QWidget* bar = desktopChild("Panel_przypomnienia");
        QVERIFY(caption && bar);
        QCOMPARE(caption->text(), QStringLiteral("Brak ustawionych przypomnień!"));
        const int line = caption->fontMetrics().height();
        QVERIFY2(bar->height() >= designHeight, qPrintable(QString::number(bar->height())));
        QVERIFY2(caption->height() >= line,
                 qPrintable(QStringLiteral("the caption gets %1 of its line's %2 pixels").arg(caption->height()).arg(line)));
        // Collapsed means a bar: no more than the line with a little room.
        QVERIFY(bar->height() <= qMax(designHeight, line + 8));
    }
};

int main(int argc, char** argv) { return test::runWithBrowser<TestWindows>(argc, argv); }

#include "tst_windows.moc"
