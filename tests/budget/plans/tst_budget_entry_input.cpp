// The entry window as a clerk works it with the mouse and keys, under the rules the module's start
// installs: the wheel over a list, a date or the quantity without a click scrolls and changes
// nothing, and a save then writes nothing; after a click into a field the wheel steps it and the
// save stores it. A calendar browsed and closed, or a key the date refuses, picks nothing. The
// quantity pasted through its own menu is stored with its figures, a unit completed from small
// letters is chosen, and Return in a field presses no button.
#include "budget/core/daty.h"
#include "budget/plans/wpis.h"
#include "entry_support.h"
#include "platform/text/cp1250.h"
#include "platform/ui/inputrules.h"
#include "tests/support/datepicker.h"
#include "tests/support/drawn.h"
#include "tests/support/fieldmenu.h"
#include "tests/support/fit.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"

#include <QClipboard>
#include <QComboBox>
#include <tuple>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Nowy_Podbudzet;

namespace {

// Entry 1 as another clerk left it: invoice FV/33/R with every field filled, two items.
void seedInvoice(const QString& saleDate = QStringLiteral("07.03.2018"))
{
    sql::execute(
        adminDb(),
        QStringLiteral("UPDATE Budzet_szcz SET Faktura = 'FV/33/R', Jednostka = 'OSP Zielona Łąka', "
                       "Czlonek = 'Nowak Piotr', Przeznaczenie = 'Paliwo', Sprzedawca = 'Orlen S.A.', "
                       "Data_sprzedazy = :sp, Data_platnosci = '21.03.2018', Data_wystawienia = "
                       "'06.03.2018', Netto = 50, Vat = '23', Ilosc = 2, JM = 'szt.', Wart_VAT = 23, "
                       "Brutto = 123 WHERE id = 1"),
        {{QStringLiteral(":sp"), saleDate}});
}

// What the window shows in its lists, dates and quantity.
QStringList shown(TF_Nowy_Podbudzet* f)
{
    QStringList out;
    for (QComboBox* c : {f->ui->cmb_grupa, f->ui->cmb_PGrupa, f->ui->cmb_jednostki, f->ui->cmb_prac,
                         f->ui->cmb_sprzet, f->ui->cmb_sprzedawca})
        out << c->objectName() + QLatin1Char('=') + c->currentText() + QLatin1Char('#') +
                   QString::number(c->currentIndex());
    for (QDateEdit* d : {f->ui->Data_wystawienia, f->ui->Data_sp, f->ui->Data_plat})
        out << d->objectName() + QLatin1Char('=') + d->date().toString(Qt::ISODate);
    out << QStringLiteral("Ilosc=") + QString::number(f->ui->Ilosc->value());
    return out;
}

void bringIntoView(TF_Nowy_Podbudzet* f, QWidget* field)
{
    f->ui->scrollArea->ensureWidgetVisible(field);
    QCoreApplication::processEvents();
}

QWidget* field(TF_Nowy_Podbudzet* f, const QString& name)
{
    return f->findChild<QWidget*>(name);
}

const QStringList wheelFields{QStringLiteral("cmb_grupa"),        QStringLiteral("cmb_PGrupa"),
                              QStringLiteral("cmb_jednostki"),    QStringLiteral("cmb_prac"),
                              QStringLiteral("cmb_sprzet"),       QStringLiteral("cmb_sprzedawca"),
                              QStringLiteral("Data_wystawienia"), QStringLiteral("Data_sp"),
                              QStringLiteral("Data_plat"),        QStringLiteral("Ilosc")};

} // namespace

class TstBudgetEntryInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        usePolishLocale();
        ui::installInputRules();
    }

    // "Edytuj" on FV/33/R, the wheel turned both ways over every list, date and the quantity, not one
    // of them clicked: each shows what it showed, and "Zapisz" leaves the row as it stood.
    void theWheelWithoutAClickChangesNothing()
    {
        EntrySetup s;
        seedInvoice();
        const QMap<QString, QString> before = entryColumns();
        bool closed = false;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            QCOMPARE(f->ui->Faktura_Nr->text(), QStringLiteral("FV/33/R"));
            const QStringList was = shown(f);
            for (const QString& name : wheelFields) {
                QWidget* w = field(f, name);
                bringIntoView(f, w);
                for (int notches : {-1, 1, 1, -1, 2})
                    test::turnWheel(w, notches);
                QCOMPARE(shown(f), was);
            }
            test::clickAt(f->ui->Zapisz);
            closed = !f->isVisible();
        });
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QVERIFY(closed);
        QCOMPARE(entryColumns(), before);
    }

    // Once the clerk clicks into a field, the wheel steps it; "Zapisz" stores that field alone.
    void afterAClickTheWheelStepsTheFieldAndItIsStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column");
        QTest::newRow("sale date") << "Data_sp"
                                   << "Data_sprzedazy";
        QTest::newRow("payment date") << "Data_plat"
                                      << "Data_platnosci";
        QTest::newRow("issue date") << "Data_wystawienia"
                                    << "Data_wystawienia";
        QTest::newRow("quantity") << "Ilosc"
                                  << "Ilosc";
        QTest::newRow("purpose") << "cmb_sprzet"
                                 << "Przeznaczenie";
        QTest::newRow("seller") << "cmb_sprzedawca"
                                << "Sprzedawca";
        QTest::newRow("group") << "cmb_grupa"
                               << "";
    }
    void afterAClickTheWheelStepsTheFieldAndItIsStored()
    {
        QFETCH(QString, name);
        QFETCH(QString, column);
        ContextFlags flags;
        flags.przekroczenie = true;
        EntrySetup s(QStringLiteral("2018"), flags);
        seedInvoice();
        QMap<QString, QString> expected = entryColumns();
        QString stepped;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            QWidget* w = field(f, name);
            bringIntoView(f, w);
            test::clickInto(w);
            QVERIFY(w->hasFocus());
            const QStringList was = shown(f);
            const auto* list = qobject_cast<QComboBox*>(w);
            const QString text = list ? list->currentText() : QString();
            // A list whose text matches no item yet takes its first item on the first notch: the
            // clerk turns on until another value shows.
            for (int notch = 0; notch < 3 && (notch == 0 || (list && list->currentText() == text)); ++notch)
                test::turnWheel(w, -1);
            QVERIFY(shown(f) != was);
            if (auto* d = qobject_cast<QDateEdit*>(w))
                stepped = budget::budgetDateText(d->date());
            else if (auto* n = qobject_cast<QSpinBox*>(w))
                stepped = QString::number(n->value());
            else
                stepped = qobject_cast<QComboBox*>(w)->currentText();
            if (column.isEmpty()) {
                // A group chosen empties the subgroup: the save asks for one and writes nothing.
                QCOMPARE(stepped, QStringLiteral("6 - Wydatki majątkowe - inwestycje i zakupy inwestycyjne"));
                QCOMPARE(f->ui->cmb_PGrupa->currentIndex(), -1);
                test::clickAt(f->ui->Zapisz);
                QCOMPARE(s.fx.messages.last().title, QStringLiteral("Wybierz..."));
                s.fx.messages.clear();
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                f->reject();
                return;
            }
            test::clickAt(f->ui->Zapisz);
            QVERIFY(!f->isVisible());
        });
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        if (!column.isEmpty()) {
            QVERIFY2(stepped != expected.value(column), qPrintable(stepped));
            expected[column] = stepped;
        }
        if (column == QLatin1String("Ilosc")) {
            // The figures follow the quantity: 50,00 net, 23 %.
            QCOMPARE(stepped, QStringLiteral("1"));
            expected[QStringLiteral("Wart_VAT")] = QStringLiteral("11.50");
            expected[QStringLiteral("Brutto")] = QStringLiteral("61.50");
        }
        QCOMPARE(entryColumns(), expected);
    }

    // A sale date the row holds none for ("abc"): its calendar browsed and closed unpicked, or a key
    // the field refuses and Tab, picks nothing: the save of another field keeps "abc" and the card
    // prints no date. A day clicked in the calendar, or today taken with Return, is the clerk's.
    void aDateOnlyOfferedIsStoredOnlyWhenPicked_data()
    {
        QTest::addColumn<int>("act");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        const QString today = QStringLiteral("15.06.2026");
        QTest::newRow("browsed, Escape") << 0 << "abc"
                                         << "";
        QTest::newRow("browsed, a click outside") << 1 << "abc"
                                                  << "";
        QTest::newRow("a letter, then Tab") << 2 << "abc"
                                            << "";
        QTest::newRow("a day clicked") << 3 << "12.06.2026"
                                       << "12.06.2026";
        QTest::newRow("today with Return") << 4 << today << today;
    }
    void aDateOnlyOfferedIsStoredOnlyWhenPicked()
    {
        QFETCH(int, act);
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        EntrySetup s;
        seedInvoice(QStringLiteral("abc"));
        QMap<QString, QString> expected = entryColumns();
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            QDateEdit* d = f->ui->Data_sp;
            bringIntoView(f, d);
            QCOMPARE(d->date(), QDate(2026, 6, 15));
            switch (act) {
            case 0:
            case 1:
                test::browseCalendar(d, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_PageDown});
                test::closeCalendar(d, act == 0 ? test::Close::Escape : test::Close::ClickOutside, f->ui->JM);
                break;
            case 2:
                test::typeInto(d, QStringLiteral("x"));
                test::tabOut(d);
                break;
            case 3:
                test::pickDay(d, QDate(2026, 6, 12));
                break;
            case 4:
                test::pickDay(d, d->date(), test::Pick::Return);
                break;
            }
            QCOMPARE(d->date(), act == 3 ? QDate(2026, 6, 12) : QDate(2026, 6, 15));
            test::clickAt(f->ui->drukuj_raport);
            test::clickInto(f->ui->JM);
            QTest::keyClick(f->ui->JM, Qt::Key_End);
            QTest::keyClicks(f->ui->JM, QStringLiteral("x"));
            test::clickAt(f->ui->Zapisz);
            QVERIFY(!f->isVisible());
        });
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        expected[QStringLiteral("JM")] = QStringLiteral("szt.x");
        expected[QStringLiteral("Data_sprzedazy")] = stored;
        QCOMPARE(entryColumns(), expected);
        QFile card(s.fx.folder.file(QStringLiteral("tmp_obj/Rep_1_2018.htm")));
        QVERIFY(card.open(QIODevice::ReadOnly));
        QVERIFY(text::fromWindows1250(card.readAll())
                    .contains(cardRow(QStringLiteral("Data faktury:"), printed)));
    }

    // "Edytuj" on FV/33/R (member "Nowak Piotr" of OSP Zielona Łąka), the unit list worked one way,
    // "Zapisz": the member is emptied only when another unit is chosen; passing the list, choosing
    // its own unit again or typing a name of no unit keeps it.
    void theMemberGoesOnlyWithAnotherUnitsChoice_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("czlonek");      // stored after the save
        QTest::addColumn<QStringList>("offered"); // the member list's items after the act
        const QStringList ours{"Kowalski Jan Maria", "Nowak Piotr"};
        QTest::newRow("passed with Tab and Shift+Tab") << "tab" << "Nowak Piotr" << QStringList{};
        QTest::newRow("opened by its arrow and closed") << "escape" << "Nowak Piotr" << QStringList{};
        QTest::newRow("its own unit chosen again") << "same" << "Nowak Piotr" << ours;
        QTest::newRow("another unit chosen") << "other" << "" << QStringList{"Obcy Adam"};
        QTest::newRow("another unit's name typed") << "typed other" << "" << QStringList{"Obcy Adam"};
        QTest::newRow("another unit's name completed from small letters")
            << "completed other" << "" << QStringList{"Obcy Adam"};
        QTest::newRow("a name of no unit typed") << "typed none" << "Nowak Piotr" << QStringList{};
    }
    void theMemberGoesOnlyWithAnotherUnitsChoice()
    {
        QFETCH(QString, act);
        QFETCH(QString, czlonek);
        QFETCH(QStringList, offered);
        EntrySetup s;
        seedInvoice();
        test::ScratchDatabase::instance().clear({QStringLiteral("Czlonkowie")});
        int id = 0;
        for (const auto& [nip, surname, name, name2] :
             {std::tuple{unitA, "Nowak", "Piotr", ""}, {unitA, "Kowalski", "Jan", "Maria"},
              {unitB, "Obcy", "Adam", ""}})
            sql::execute(adminDb(),
                         QStringLiteral("INSERT INTO Czlonkowie (id, NIP_ID, Nazwisko, Imie, Imie2) "
                                        "VALUES (:id, :n, :s, :i, :i2)"),
                         {{QStringLiteral(":id"), ++id},
                          {QStringLiteral(":n"), nip},
                          {QStringLiteral(":s"), QString::fromUtf8(surname)},
                          {QStringLiteral(":i"), QString::fromUtf8(name)},
                          {QStringLiteral(":i2"), QString::fromUtf8(name2)}});
        QMap<QString, QString> expected = entryColumns();
        QString otherUnit;
        QStringList items;
        bool closed = false;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            QComboBox* units = f->ui->cmb_jednostki;
            QCOMPARE(units->currentText(), QStringLiteral("OSP Zielona Łąka"));
            otherUnit = units->itemText(int(f->Lista_NIP_ID.indexOf(unitB)));
            bringIntoView(f, units);
            if (act == QLatin1String("tab")) {
                test::clickInto(f->ui->cmb_grupa);
                for (QWidget* w = f->ui->cmb_grupa; w != f->ui->Faktura_Nr; w = QApplication::focusWidget())
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (QWidget* w = f->ui->Faktura_Nr; w != f->ui->cmb_grupa; w = QApplication::focusWidget())
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (act == QLatin1String("escape")) {
                test::openAndClose(units);
            } else if (act == QLatin1String("same")) {
                test::chooseItem(units, QStringLiteral("OSP Zielona Łąka"));
            } else if (act == QLatin1String("other")) {
                test::chooseItem(units, otherUnit);
            } else if (act == QLatin1String("completed other")) {
                test::clickInto(units);
                units->lineEdit()->selectAll();
                test::typeText(units, otherUnit.chopped(2).toLower());
                QCOMPARE(units->lineEdit()->text(), otherUnit.chopped(2).toLower() + otherUnit.right(2));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else {
                test::typeText(units, act == QLatin1String("typed other") ? otherUnit : QStringLiteral("OSP Nowa"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            for (int i = 0; i < f->ui->cmb_prac->count(); ++i)
                items << f->ui->cmb_prac->itemText(i);
            QCOMPARE(f->ui->cmb_prac->currentText(), czlonek);
            test::clickAt(f->ui->Zapisz);
            closed = !f->isVisible();
        });
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QVERIFY(closed);
        QCOMPARE(items, offered);
        expected[QStringLiteral("Czlonek")] = czlonek;
        if (act == QLatin1String("other") || act == QLatin1String("typed other") || act == QLatin1String("completed other"))
            expected[QStringLiteral("Jednostka")] = otherUnit;
        else if (act == QLatin1String("typed none"))
            expected[QStringLiteral("Jednostka")] = QStringLiteral("OSP Nowa");
        QCOMPARE(entryColumns(), expected);
    }

    // The quantity pasted through its own menu is the clerk's change: the figures shown follow it,
    // the field's range is its own again (1 to 1000, also for a row stored outside it), and "Zapisz"
    // stores them.
    void aQuantityPastedThroughItsMenuIsStored_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("bruttoShown");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("brutto");
        QTest::newRow("3") << 2 << "3" << "3" << "184,50" << "34.50" << "184.50";
        QTest::newRow("1000") << 2 << "1000" << "1000" << "61 500,00" << "11500.00" << "61500.00";
        QTest::newRow("1200 over a row stored with 1500")
            << 1500 << "1200" << "1000" << "61 500,00" << "11500.00" << "61500.00";
    }
    void aQuantityPastedThroughItsMenuIsStored()
    {
        QFETCH(int, stored);
        QFETCH(QString, pasted);
        QFETCH(QString, quantity);
        QFETCH(QString, bruttoShown);
        QFETCH(QString, vat);
        QFETCH(QString, brutto);
        EntrySetup s;
        seedInvoice();
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Ilosc = :q WHERE id = 1"),
                     {{QStringLiteral(":q"), stored}});
        QMap<QString, QString> expected = entryColumns();
        bool closed = false;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            QSpinBox* field = f->ui->Ilosc;
            bringIntoView(f, field);
            QGuiApplication::clipboard()->setText(pasted);
            test::clickInto(field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QVERIFY(test::chooseInFieldMenu(field, test::MenuItem::Paste));
            QCOMPARE(field->text(), quantity);
            QCOMPARE(f->ui->brutto->text(), bruttoShown);
            test::clickAt(f->ui->Zapisz);
            closed = !f->isVisible();
        });
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QVERIFY(closed);
        expected[QStringLiteral("Ilosc")] = quantity;
        expected[QStringLiteral("Wart_VAT")] = vat;
        expected[QStringLiteral("Brutto")] = brutto;
        QCOMPARE(entryColumns(), expected);
    }

    // Return in a field of the entry presses no button: no save's checks, no document, the row as
    // it stood.
    void returnInAFieldPressesNoButton_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Faktura_Nr", "Netto", "cmb_sprzedawca", "Data_sp", "Ilosc"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void returnInAFieldPressesNoButton()
    {
        QFETCH(QString, name);
        EntrySetup s;
        seedInvoice();
        const QMap<QString, QString> before = entryColumns();
        bool open = false;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            QWidget* w = field(f, name);
            bringIntoView(f, w);
            test::clickInto(w);
            QVERIFY(w->hasFocus());
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                QTest::keyClicks(edit, QStringLiteral("1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            open = f->isVisible();
        });
        QVERIFY(open);
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QVERIFY(s.fx.shell.calls().isEmpty());
        QCOMPARE(entryColumns(), before);
    }

    // "Edytuj" on FV/33/R, one field typed into as the clerk types, "Zapisz": the row holds what was
    // typed there and every other column as it stood.
    void aFieldTypedAloneIsStoredAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("columns"); // column=value the save changes
        QTest::newRow("unit") << "cmb_jednostki" << "OSP Nowa" << QStringList{"Jednostka=OSP Nowa"};
        QTest::newRow("member") << "cmb_prac" << "Kowalska Anna" << QStringList{"Czlonek=Kowalska Anna"};
        QTest::newRow("purpose") << "cmb_sprzet" << "Olej" << QStringList{"Przeznaczenie=Olej"};
        QTest::newRow("vendor") << "cmb_sprzedawca" << "Shell" << QStringList{"Sprzedawca=Shell"};
        QTest::newRow("quantity") << "Ilosc" << "3" << QStringList{"Ilosc=3", "Wart_VAT=34.50", "Brutto=184.50"};
        QTest::newRow("net amount") << "Netto" << "40" << QStringList{"Netto=40.00", "Wart_VAT=18.40", "Brutto=98.40"};
    }
    void aFieldTypedAloneIsStoredAlone()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QStringList, columns);
        EntrySetup s;
        seedInvoice();
        QMap<QString, QString> expected = entryColumns();
        for (const QString& c : columns)
            expected[c.section(u'=', 0, 0)] = c.section(u'=', 1);
        bool closed = false;
        editEntryOne(s, [&](TF_Nowy_Podbudzet* f) {
            QWidget* w = field(f, name);
            bringIntoView(f, w);
            test::typeText(w, typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::clickAt(f->ui->Zapisz);
            closed = !f->isVisible();
        });
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QVERIFY(closed);
        QCOMPARE(entryColumns(), expected);
    }

    // A vendor typed into a new entry and saved with "Nowa pozycja" is offered by the further entry,
    // whose vendor field keeps the text without an item chosen for it; saved, it stores that text.
    void aVendorSavedIsOfferedAndChosenForNobody()
    {
        EntrySetup s;
        s.ctx.setLista(budget::Lista::sprzedawcy, {});
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, 4210));
        typeInvoice(*f, QStringLiteral("FV/N1"), QStringLiteral("1"));
        test::typeText(f->ui->cmb_sprzedawca, QStringLiteral("Shell Polska"));
        test::clickAt(f->ui->Nowa);
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QCOMPARE(f->ui->cmb_sprzedawca->count(), 1);
        QCOMPARE(f->ui->cmb_sprzedawca->itemText(0), QStringLiteral("Shell Polska"));
        QCOMPARE(f->ui->cmb_sprzedawca->currentText(), QStringLiteral("Shell Polska"));
        QCOMPARE(f->ui->cmb_sprzedawca->currentIndex(), -1);
        typeInvoice(*f, QStringLiteral("FV/N2"), QStringLiteral("1"));
        test::clickAt(f->ui->Zapisz);
        QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'|')));
        QCOMPARE(entryValue(QStringLiteral("FV/N2"), QStringLiteral("Sprzedawca")), QStringLiteral("Shell Polska"));
    }

    // A faulty field is marked red at the save; entered, it is shaded as any field being typed in,
    // and left, it has its normal colour back.
    void aFieldMarkedRedIsShadedWhileTypedInAndThenNormal()
    {
        EntrySetup s;
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, 4210));
        const QColor normal = f->ui->Faktura_Nr->palette().color(QPalette::Base);
        test::clickAt(f->ui->Zapisz);
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Wypełnij pola..."));
        QCOMPARE(f->ui->Faktura_Nr->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
        test::clickInto(f->ui->Faktura_Nr);
        QCOMPARE(f->ui->Faktura_Nr->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));
        test::saveGrab(f.get(), QStringLiteral("wpis_pole_w_edycji"));
        QTest::keyClick(f->ui->Faktura_Nr, Qt::Key_Tab);
        QCOMPARE(f->ui->Faktura_Nr->palette().color(QPalette::Base), normal);
    }

    // A save run while the field its check then marks keeps the focus (Return presses no button, so
    // the save is started as a shortcut would start it): while the box says so the field is marked,
    // and once the box has gone the field, still the one being typed in, keeps its mark until its
    // user leaves it, then has its normal colour back.
    void aFieldMarkedWhileTypedInKeepsItsMark()
    {
        EntrySetup s;
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, 4210));
        QLineEdit* invoice = f->ui->Faktura_Nr;
        const QColor normal = test::drawnGround(invoice);
        const QColor mark(0xFF, 0x80, 0x80);
        test::clickInto(invoice);
        QCOMPARE(test::drawnGround(invoice), QColor(0xFF, 0xFF, 0xE1));
        s.fx.messages.answerNext(QMessageBox::Ok, [&] {
            test::anotherWindowUp(invoice, [&] { QCOMPARE(test::drawnGround(invoice), mark); });
        });
        f->ui->Zapisz->click();
        QCOMPARE(s.fx.messages.texts().size(), 1);
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Wypełnij pola..."));
        QTRY_VERIFY(invoice->hasFocus());
        QCOMPARE(test::drawnGround(invoice), mark);
        QTest::keyClick(invoice, Qt::Key_Tab);
        QCOMPARE(test::drawnGround(invoice), normal);
    }
};

QTEST_MAIN(TstBudgetEntryInput)
#include "tst_budget_entry_input.moc"
