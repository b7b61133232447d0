// The member card offscreen: what it shows for a member of unit A, its expiry labels, the checks of
// the identity numbers, the deleted member, the e-mail link and its registry entries.
#include "fixture.h"
#include "main/core/registry.h"
#include "main/records/register_records.h"
#include "tests.h"
#include "tests/support/datepicker.h"
#include "tests/support/drawn.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"

#include <QtTest>

using namespace vorn;
using records::TF_Nowy_czlonek;

namespace {

// Expiry labels are red once the date has passed and navy from the day itself onward, so an offset
// of 0 days is still navy.
const QColor red(Qt::red);
const QColor navy(0, 0, 128);

// Reads the colour set in the widget's palette, not what is painted. Tests that must know what the
// user sees sample the drawn widget with test::drawnInk and test::drawnGround instead.
QColor textColour(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

// The ground of the field being worked. A field that has been left goes back to white, or to the
// window colour if it is masked.
const QColor entry(255, 255, 204);

// The caption is found through its buddy link, so the tests need no label names. The result is
// null for a field that no label has as its buddy; the tests that keep the caption for several
// checks verify it first.
QLabel* captionOf(const TF_Nowy_czlonek& card, const QWidget* field)
{
    for (QLabel* l : card.findChildren<QLabel*>())
        if (l->buddy() == field)
            return l;
    return nullptr;
}

// The text colours a label is given, one for each change of its palette.
class PaletteWatch : public QObject
{
public:
    // The label is borrowed, not owned. Recording starts with this filter, so a test creates the
    // watch once the colours have settled and sees just the changes made by its own next steps.
    explicit PaletteWatch(QLabel* label) : label_(label) { label->installEventFilter(this); }
    QList<QColor> colours;

protected:
    // Qt sends PaletteChange after the new palette is in place, so the colour read here is the new
    // one. Returning false lets the label handle the event as usual. Because changes are collected
    // as they come, a caption that turned blue and back to black still leaves two entries, which a
    // look at the final colour would miss.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == QEvent::PaletteChange)
            colours << label_->palette().color(QPalette::WindowText);
        return false;
    }

private:
    QLabel* label_;
};

// Types a number into a masked field from its start, over what it held.
void typeNumber(QLineEdit* edit, const QString& digits)
{
    // Deleting the whole selection empties the mask but leaves its separators. Home then puts the
    // cursor on the first position, because in a masked field the typed digits land where the
    // cursor stands.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, digits);
}

// Moves the focus into a field and out again, as the user's Tab would.
void passThrough(QWidget* field, QWidget* next)
{
    // Events are processed after each move so that work the card may have queued on entering or
    // leaving is done before the caller looks. The window has to be active, or setFocus merely
    // notes the widget and no focus events come; the caller therefore opens the card with
    // openActive first.
    field->setFocus();
    QCoreApplication::processEvents();
    next->setFocus();
    QCoreApplication::processEvents();
}

} // namespace

// Each test builds its own fixture::Card, which brings the recorders for messages, shell calls,
// prints and list reloads, then opens it on rows put into the database just before. The test
// bodies sit in a try block so that an exception from the database or the card is reported as a
// failure with its text. Expected texts are written out as the user sees them, in Polish.
class TstCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each data row as well as before each plain test, so the ids 7 and 8
    // can be added again every time without meeting a row left by the previous run.
    void init() { fixture::clearMembers(); }

    // Offsets are days from fixture::today(). The rows sit around the edge between the two
    // wordings: -1 is expired and keeps its minus sign in the brackets, 0 still counts as valid,
    // and 30 is an ordinary date ahead.
    void expiryLabelsOnOpening_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("medical");
        QTest::addColumn<QString>("psychological");
        QTest::addColumn<QString>("entitlement");
        QTest::addColumn<bool>("expired");
        QTest::newRow("yesterday") << -1 << "Wygasłe Bad. Lekarskie [-1] dni"
                                   << "Wygasłe Bad. Psychologiczne [-1] dni"
                                   << "Wygasłe uprawnienie [-1] dni" << true;
        QTest::newRow("today") << 0 << "Bad. Lekarskie za: 0 dni"
                               << "Bad. Psychologiczne za: 0 dni"
                               << "Uprawnienie wygasa za: 0 dni" << false;
        QTest::newRow("in 30 days") << 30 << "Bad. Lekarskie za: 30 dni"
                                    << "Bad. Psychologiczne za: 30 dni"
                                    << "Uprawnienie wygasa za: 30 dni" << false;
    }
    // The same stored member is opened on two cards, one with reminders on and one with them off.
    // The stored dates do not change between the two, so a difference in the labels comes from the
    // setting alone.
    void expiryLabelsOnOpening()
    {
        QFETCH(int, offset);
        QFETCH(QString, medical);
        QFETCH(QString, psychological);
        QFETCH(QString, entitlement);
        QFETCH(bool, expired);
        try {
            // One offset goes into three date columns, so a single data row drives three labels.
            // The reminder flag is given for the medical examination but not for the psychological
            // one, which lets the panels below show both of their states.
            fixture::addMember(7, {{QStringLiteral("Data_badania_lekarskie"), fixture::day(offset)},
                                   {QStringLiteral("Data_bad_przycholog"), fixture::day(offset)},
                                   {QStringLiteral("ma_uprawnienia"), 1},
                                   {QStringLiteral("D_uprawnienia"), fixture::day(offset)},
                                   {QStringLiteral("Przypominaj_bad_lekarskie"), 1}});
            {
                // The inner block destroys this card before the second one is made, so the two
                // never exist side by side.
                fixture::Card card(true);
                QVERIFY(card.open(7));
                QCOMPARE(card->et_lekarskie->text(), medical);
                QCOMPARE(card->et_psycholog->text(), psychological);
                QCOMPARE(card->et_uprawnienia_za->text(), entitlement);
                for (QLabel* l : {card->et_lekarskie, card->et_psycholog, card->et_uprawnienia_za})
                    QCOMPARE(textColour(l), expired ? red : navy);
                // A set reminder reads TAK in green on a sunken panel, an unset one reads NIE in
                // dark red on a raised panel. Text, colour and frame are checked together because
                // they have to change together.
                QCOMPARE(card->Panel_bad_lekarskie->text(), QStringLiteral("<- Przypominaj - TAK"));
                QCOMPARE(textColour(card->Panel_bad_lekarskie), QColor(0, 128, 0));
                QCOMPARE(card->Panel_bad_lekarskie->frameShadow(), QFrame::Sunken);
                QCOMPARE(card->Panel_bad_psycholog->text(), QStringLiteral("<- Przypominaj - NIE"));
                QCOMPARE(textColour(card->Panel_bad_psycholog), QColor(128, 0, 0));
                QCOMPARE(card->Panel_bad_psycholog->frameShadow(), QFrame::Raised);
            }
            {
                // With reminders off the labels stay empty although the row holds dates, and the
                // panels turn grey with a neutral text. The medical panel does so even though its
                // flag is 1 in the row.
                fixture::Card card(false);
                QVERIFY(card.open(7));
                QCOMPARE(card->et_lekarskie->text(), QString());
                QCOMPARE(card->et_psycholog->text(), QString());
                QCOMPARE(card->et_uprawnienia_za->text(), QString());
                for (QLabel* p : {card->Panel_bad_lekarskie, card->Panel_bad_psycholog, card->uprawnienia}) {
                    QCOMPARE(p->text(), QStringLiteral("Nie ustawiono..."));
                    QCOMPARE(textColour(p), QColor(128, 128, 128));
                }
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The wording after a change of date is not quite the wording on opening: the medical label
    // has a small letter in "lekarskie", and the expired entitlement reads "uprawnienia" where
    // opening gives "uprawnienie". Both sets are pinned letter by letter, so sharing one text
    // between the two paths would break a test here or above.
    void expiryLabelsAfterADateChange()
    {
        try {
            // The entitlement starts 5 days ahead, so its label is navy at first and the later
            // pick of yesterday has to change both the text and the colour.
            fixture::addMember(7, {{QStringLiteral("ma_uprawnienia"), 1},
                                   {QStringLiteral("D_uprawnienia"), fixture::day(5)}});
            {
                fixture::Card card(true);
                QVERIFY(card.open(7));
                // Picking a day goes through the picker as a user's choice would, which is what
                // makes the card recompute the label and mark itself changed.
                test::pickDay(card->Data_bad_lekarskie, fixture::today().addDays(30));
                QCOMPARE(card->et_lekarskie->text(), QStringLiteral("Bad. lekarskie za: 30 dni"));
                QCOMPARE(textColour(card->et_lekarskie), navy);
                test::pickDay(card->D_uprawnienia, fixture::today().addDays(-1));
                QCOMPARE(card->et_uprawnienia_za->text(), QStringLiteral("Wygasłe uprawnienia [-1] dni"));
                QCOMPARE(textColour(card->et_uprawnienia_za), red);
                test::pickDay(card->Data_bad_psycholog, fixture::today());
                QCOMPARE(card->et_psycholog->text(), QStringLiteral("Bad. Psychologiczne za: 0 dni"));
                // Picking dates has to raise the change flag, since the print below relies on
                // pending changes to decide that the row must be saved.
                QVERIFY(card->czy_zmieniono);
            }
            {
                // Reminders off: only the psychological label follows its date.
                fixture::Card card(false);
                QVERIFY(card.open(7));
                test::pickDay(card->Data_bad_lekarskie, fixture::today().addDays(-3));
                test::pickDay(card->D_uprawnienia, fixture::today().addDays(-3));
                QCOMPARE(card->et_lekarskie->text(), QString());
                QCOMPARE(card->et_uprawnienia_za->text(), QString());
                test::pickDay(card->Data_bad_psycholog, fixture::today().addDays(-3));
                QCOMPARE(card->et_psycholog->text(), QStringLiteral("Wygasłe Bad. Psychologiczne [-3] dni"));
                // Filled again from the row its print saved, the card keeps what its labels said.
                card->Drukuj->click();
                // The print saves the pending dates first and then fills the card again. The row
                // must hold the new day, and the psychological label must survive the refill,
                // although merely opening a card with reminders off leaves that label empty.
                QCOMPARE(card.printed, 1);
                QCOMPARE(fixture::row(7).value(QStringLiteral("Data_bad_przycholog")).toString(), fixture::day(-3));
                QCOMPARE(card->et_psycholog->text(), QStringLiteral("Wygasłe Bad. Psychologiczne [-3] dni"));
                QCOMPARE(card->et_lekarskie->text(), QString());
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Two quite different members are shown one after the other on the same card. The second has
    // gaps where the first has values, so whatever the card fails to reset between openings shows
    // up as a leftover.
    void whatTheCardShows()
    {
        try {
            // The kind is stored in small letters to prove that it is matched to the list entry
            // "Czynny" without regard to case. The entitlement is ticked but has an empty date,
            // the case in which the picker has to offer a day of its own.
            fixture::addMember(7, {{QStringLiteral("Rodzaj"), QStringLiteral("czynny")},
                                   {QStringLiteral("Grupa"), QStringLiteral("Kobieta")},
                                   {QStringLiteral("NIP"), QStringLiteral("526-025-02-74")},
                                   {QStringLiteral("Ost_Edit"), QStringLiteral("2026-01-02 10:11:12")},
                                   {QStringLiteral("Data_konca_sluzby"), QStringLiteral("2024-12-31")},
                                   {QStringLiteral("ma_uprawnienia"), 1},
                                   {QStringLiteral("D_uprawnienia"), QStringLiteral("")}});
            // Each value here is a different kind of nothing: a null NIP, an end of service that
            // is a single space, and a group that the list does not offer. They must read as a
            // blank mask, an unticked box and no selection.
            fixture::addMember(8, {{QStringLiteral("Rodzaj"), QStringLiteral("Wspierający")},
                                   {QStringLiteral("Grupa"), QStringLiteral("Senior")},
                                   {QStringLiteral("NIP"), QVariant()},
                                   {QStringLiteral("Data_konca_sluzby"), QStringLiteral(" ")},
                                   {QStringLiteral("data_urodzenia"), QStringLiteral("2004-06-15")}});
            fixture::Card card;
            QVERIFY(card.open(7));
            QCOMPARE(card->windowTitle(), QStringLiteral("Podgląd członka OSP..."));
            QCOMPARE(card->Panel_Caption->text(), QStringLiteral("Podgląd: Kowalski Jan"));
            // The expected text ends with a space after the time; the comparison is exact, so the
            // space is part of what the card shows.
            QCOMPARE(card->Ost_Edycja->text(), QStringLiteral("Ostatnia edycja: 2026-01-02 10:11:12 "));
            QCOMPARE(card->cmb_rodzaj->currentIndex(), 0); // the list's entry, letter case ignored
            QCOMPARE(card->cmb_rodzaj->currentText(), QStringLiteral("Czynny"));
            QCOMPARE(card->cmb_grupa->currentText(), QStringLiteral("Kobieta"));
            QCOMPARE(card->NIP->displayText(), QStringLiteral("526-025-02-74"));
            QVERIFY(card->ch_koniec_sluzby->isChecked());
            // isHidden tells whether the widget itself was hidden, whatever its parents do. That
            // makes it fit for parts the card switches on and off, even when they lie on a page or
            // in a group that is out of view.
            QVERIFY(!card->Data_konca_sluzby->isHidden());
            QCOMPARE(card->Data_konca_sluzby->date(), QDate(2024, 12, 31));
            // A ticked entitlement without its date offers today.
            QVERIFY(card->ch_prawo_jazdy->isChecked());
            QVERIFY(!card->grupa_prawo_jazdy->isHidden());
            // The picker's date and its visible text are checked apart, because a picker can hold
            // a date while displaying an empty field.
            QCOMPARE(core::pickerDate(card->D_uprawnienia), fixture::today());
            QCOMPARE(card->D_uprawnienia->text(), fixture::day(0));
            // Filling the card changes many widgets, including the picker that was just given
            // today's date. None of that may count as an edit, or merely looking at a member would
            // leave the card with changes to save.
            QVERIFY(!card->czy_zmieniono);
            card->AnulujClick();
            QVERIFY(!card->isVisible());
            // Cancelling blanks the masked fields. maskText returns blanks as spaces and keeps the
            // separators, so an empty NIP is three, three, two and two spaces with dashes between
            // them, 13 characters in all, and an empty postal code is two spaces, a dash and three
            // spaces.
            QCOMPARE(TF_Nowy_czlonek::maskText(card->NIP), QStringLiteral("   -   -  -  "));
            QCOMPARE(TF_Nowy_czlonek::maskText(card->PESEL), QStringLiteral("           "));
            QCOMPARE(TF_Nowy_czlonek::maskText(card->kod), QStringLiteral("  -   "));

            QVERIFY(card.open(8));
            QCOMPARE(card->cmb_rodzaj->currentText(), QStringLiteral("Wspierający"));
            QCOMPARE(card->cmb_grupa->currentIndex(), -1); // not the previous member's group
            QCOMPARE(TF_Nowy_czlonek::maskText(card->NIP), QStringLiteral("   -   -  -  "));
            // Member 7 had this box ticked and its date visible. A blank string in the column has
            // to undo both, and the same holds for the entitlement group below.
            QVERIFY(!card->ch_koniec_sluzby->isChecked());
            QVERIFY(card->Data_konca_sluzby->isHidden());
            QVERIFY(!card->ch_prawo_jazdy->isChecked());
            QVERIFY(card->grupa_prawo_jazdy->isHidden());
            // The age is a fixed text, so it depends on the fixture's day: a birth in 2004 and an
            // age of 22 put it in 2026. Moving that day to another year means changing these two
            // expectations as well.
            QCOMPARE(card->et_wiek->text(), QStringLiteral("Wiek: 22 lata"));
            QCOMPARE(card->et_staz->text(), QStringLiteral("16 lat"));
            QCOMPARE(card->Ost_Edycja->text(), QString());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A finished number with a fault is reported and left for correction, while an unfinished one
    // is cleared without a word. The last column is the content after leaving, with spaces for
    // blank positions.
    void identityNumbersOnLeaving_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("after");
        // The PESEL weights 1, 3, 7, 9, repeated over the first ten digits, give
        // 4+12+0+45+1+12+0+9+3+15 = 101. The last digit of the sum is 1, and 10 - 1 = 9 is the
        // check digit.
        QTest::newRow("valid PESEL") << "PESEL"
                                     << "44051401359"
                                     << ""
                                     << "44051401359";
        QTest::newRow("PESEL with a wrong check digit") << "PESEL"
                                                        << "44051401358"
                                                        << "Błędny PESEL"
                                                        << "44051401358";
        // The digits after the year read month 05, day 34. The weighted sum is 103, so the check
        // digit 7 is correct and the date is the sole reason for rejecting the number. With a
        // wrong check digit this row would pass even if dates were not looked at.
        QTest::newRow("PESEL of an impossible date") << "PESEL"
                                                     << "44053401357"
                                                     << "Błędny PESEL"
                                                     << "44053401357";
        // Ten digits out of eleven: no box appears, and the field ends up blank instead of holding
        // a partial number.
        QTest::newRow("PESEL too short") << "PESEL"
                                         << "4405140135"
                                         << ""
                                         << "           ";
        // The NIP weights 6, 5, 7, 2, 3, 4, 5, 6, 7 give 30+10+42+0+6+20+0+12+49 = 169, and 169
        // mod 11 = 4, the check digit. The next row ends in 5 and so fails. The digits are typed
        // without dashes; the mask supplies them.
        QTest::newRow("valid NIP") << "NIP"
                                   << "5260250274"
                                   << ""
                                   << "526-025-02-74";
        QTest::newRow("NIP with a wrong check digit") << "NIP"
                                                      << "5260250275"
                                                      << "Błędny NIP"
                                                      << "526-025-02-75";
        QTest::newRow("NIP too short") << "NIP"
                                       << "52602502"
                                       << ""
                                       << "   -   -  -  ";
    }
    // Types the number as a user would and leaves with Tab, then checks the message, where the
    // focus ended and what the field holds. The card is opened active because leaving a field is
    // noticed through focus events.
    void identityNumbersOnLeaving()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, after);
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.openActive(7));
            // The field is looked up by its object name, which is the name in the data row. A
            // wrong name gives null and stops the test at the check below.
            auto* edit = card->findChild<QLineEdit*>(field);
            QVERIFY(edit);
            // The checks are those of an editable field; the card shows these read-only (below).
            edit->setReadOnly(false);
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClick(edit, Qt::Key_Home);
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Tab);
            // An empty title in the data row stands for no message. In that case the focus has to
            // have moved on; with a message it has to come back to the field.
            if (title.isEmpty()) {
                QVERIFY2(card.messages.isEmpty(), qPrintable(card.messages.texts().join(QLatin1Char('|'))));
                QVERIFY(QApplication::focusWidget() != edit);
            } else {
                // Exactly one box is expected. Giving the focus back to the field is itself a
                // focus change, and it must not start the check a second time.
                QCOMPARE(card.messages.messages().size(), 1);
                const ui::Message m = card.messages.last();
                QCOMPARE(m.title, title);
                QCOMPARE(
                    m.text,
                    field == QLatin1String("PESEL")
                        ? QStringLiteral(
                              "Wpisano błędny Numer PESEL!\r\nWpisz poprawny PESEL lub pozostaw pole puste")
                        : QStringLiteral(
                              "Wpisano błędny Numer NIP!\r\nWpisz poprawny NIP lub pozostaw pole puste"));
                QCOMPARE(m.icon, QMessageBox::Critical);
                // The return of the focus may come after the key event has been handled, so the
                // check waits for it instead of looking once.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
            }
            // A rejected number stays in the field as typed so the user can correct a digit,
            // whereas a short one is gone by now.
            QCOMPARE(TF_Nowy_czlonek::maskText(edit), after);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A bad PESEL left with Tab: its box, and the focus goes straight back to it; the next field
    // (NIP) is never entered, so neither its caption nor its ground change, and PESEL is worked again.
    void aBadPeselTabbedFromKeepsTheFocusAndWorksNoOtherField()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.openActive(7));
            QLineEdit* pesel = card->PESEL;
            pesel->setReadOnly(false); // as the checks above
            QLabel* nipCaption = captionOf(card.get(), card->NIP);
            QVERIFY(nipCaption);
            // A real click gives PESEL the focus, so it is entered in the same way as by a user
            // before the ground of NIP is sampled.
            test::clickInto(pesel);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pesel));
            // The ground of NIP is sampled while the focus is in PESEL, to compare with after the
            // Tab. The watch on its caption is also set up here, so it records nothing from the
            // opening of the card.
            const QColor nipGround = test::drawnGround(card->NIP);
            PaletteWatch watch(nipCaption);
            typeNumber(pesel, QStringLiteral("44051401358"));
            QTest::keyClick(pesel, Qt::Key_Tab);
            QCOMPARE(card.messages.messages().size(), 1);
            QCOMPARE(card.messages.last().title, QStringLiteral("Błędny PESEL"));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pesel));
            // No recorded colour means that the caption was not even briefly turned blue. The
            // drawn checks that follow show just the final state and could not tell that apart
            // from a field entered and left at once.
            QCOMPARE(watch.colours, QList<QColor>());
            QCOMPARE(test::drawnGround(card->NIP), nipGround);
            QVERIFY(test::inkIs(test::drawnInk(nipCaption), Qt::black));
            // PESEL has to look worked again, with the shaded ground and the blue caption, and not
            // merely hold the focus. The wrong number is still there.
            QCOMPARE(test::drawnGround(pesel), entry);
            QVERIFY(test::inkIs(test::drawnInk(captionOf(card.get(), pesel)), Qt::blue));
            QCOMPARE(TF_Nowy_czlonek::maskText(pesel), QStringLiteral("44051401358"));
            // Counted again at the end, since the waiting above lets queued events run and a
            // second box could have come up during that time.
            QCOMPARE(card.messages.messages().size(), 1);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A bad PESEL of a new member left by a click into the birth date: the box, the focus back on
    // PESEL, and the date the user clicked was never entered, so its leaving (the age label) never ran.
    void aBadPeselClickedAwayFromLeavesTheClickedFieldUnworked()
    {
        try {
            fixture::Card card;
            // This prepares the card for a new member but leaves showing it to the caller. The
            // test then shows and activates it by hand, because without an active window the
            // clicks below would not move the focus.
            card->Nowyczonek1Click();
            card->show();
            QApplication::setActiveWindow(&card.get());
            QVERIFY(QTest::qWaitForWindowActive(&card.get()));
            // The age label is empty at the start, which is what gives the same check at the end
            // its meaning: a text there would show that the birth date had been left.
            QCOMPARE(card->et_wiek->text(), QString());
            QLineEdit* pesel = card->PESEL;
            pesel->setReadOnly(false);
            // The groups lie in a scroll area, and a click reaches just what is in view. The birth
            // date is brought in first and PESEL last, so the view settles with the field that is
            // clicked first.
            card->Przewijanie->ensureWidgetVisible(card->Data_urodzenia);
            card->Przewijanie->ensureWidgetVisible(pesel);
            test::clickInto(pesel);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pesel));
            typeNumber(pesel, QStringLiteral("44051401358"));
            // Unlike Tab, a click names its target directly, so the focus is on its way to the
            // birth date when the check of PESEL fails. One box, and the focus back on PESEL, are
            // expected here too.
            test::clickInto(card->Data_urodzenia);
            QCOMPARE(card.messages.messages().size(), 1);
            QCOMPARE(card.messages.last().title, QStringLiteral("Błędny PESEL"));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pesel));
            QCOMPARE(card->et_wiek->text(), QString());
            QVERIFY(test::inkIs(test::drawnInk(captionOf(card.get(), card->Data_urodzenia)), Qt::black));
            QCOMPARE(card.messages.messages().size(), 1);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The card is kept between openings. Closed with Esc while a field is worked and opened again, that
    // field, still holding the focus, is shaded with a blue caption as it is entered anew, and left
    // plain with Tab; closed again and opened for a new member, whose surname takes the focus, the
    // field last worked is plain with a black caption.
    void aFieldWorkedAtClosingIsEnteredAnewOnTheNextOpening()
    {
        // One card object serves three openings: twice for member 7 and then for a new member.
        // Colours are sampled from the drawn widgets, because a palette that is right but not
        // painted would still look wrong to the user.
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.openActive(7));
            QLineEdit* field = card->Imie;
            QLabel* caption = captionOf(card.get(), field);
            QVERIFY(caption);
            test::clickInto(field);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
            QCOMPARE(test::drawnGround(field), entry);
            QVERIFY(test::inkIs(test::drawnInk(caption), Qt::blue));
            // On the first tab Esc cancels the card. The field still has the focus at that moment,
            // so the card closes without the field having been left in the ordinary way.
            QTest::keyClick(field, Qt::Key_Escape);
            QTRY_VERIFY(!card->isVisible());

            // The card object is the same as before, so the first name keeps the focus from the
            // last opening. No click is made here: the shading has to come from the opening
            // itself.
            QVERIFY(card.openActive(7));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
            QCOMPARE(field->text(), QStringLiteral("Jan"));
            QCOMPARE(test::drawnGround(field), entry);
            QVERIFY(test::inkIs(test::drawnInk(caption), Qt::blue));
            QTest::keyClick(field, Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget() != field);
            // An ordinary field returns to white. Masked fields return to the window colour
            // instead, as the test of the stored numbers checks.
            QCOMPARE(test::drawnGround(field), QColor(Qt::white));
            QVERIFY(test::inkIs(test::drawnInk(caption), Qt::black));

            // Back into it, closed, and opened for a new member.
            test::clickInto(field);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
            QTest::keyClick(field, Qt::Key_Escape);
            QTRY_VERIFY(!card->isVisible());
            // The preparation for a new member moves the focus to the surname, so this time the
            // field worked at closing is not the one entered. It has to lose its shading without
            // ever being left by Tab or click.
            card->Nowyczonek1Click();
            card->show();
            QApplication::setActiveWindow(&card.get());
            QVERIFY(QTest::qWaitForWindowActive(&card.get()));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(card->nazwisko));
            QCOMPARE(test::drawnGround(card->nazwisko), entry);
            QVERIFY(test::inkIs(test::drawnInk(captionOf(card.get(), card->nazwisko)), Qt::blue));
            // What is asked here is that the shade of a worked field is gone; unlike after the Tab
            // above, no exact ground is demanded.
            QVERIFY(test::drawnGround(field) != entry);
            QVERIFY(test::inkIs(test::drawnInk(caption), Qt::black));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A masked field passed through, one the card only shows and one its user could type into:
    // tabbing through it neither empties nor questions a stored value of any shape, it is left in the
    // window colour with a black caption as any masked edit, and a print that saves the card writes
    // the stored text back, not what the mask makes of it.
    void readOnlyNumbersSurviveTabbingAndAPrint_data()
    {
        // Nine stored shapes, each once read-only and once editable, make 18 rows. The widget name
        // and the column name are kept apart because they can differ, as with kod and Kod.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("editable");
        for (const bool editable : {false, true}) {
            const char* how = editable ? "editable" : "read-only";
            QTest::addRow("%s, 10-digit PESEL", how) << "PESEL" << "PESEL" << "4405140135" << editable;
            QTest::addRow("%s, PESEL with a wrong check digit", how) << "PESEL" << "PESEL" << "44051401358" << editable;
            QTest::addRow("%s, valid PESEL", how) << "PESEL" << "PESEL" << "44051401359" << editable;
            // Eight digits typed by hand would be cleared on leaving, as the test of the identity
            // numbers shows. The same length read from the database has to stay, because the user
            // changed nothing.
            QTest::addRow("%s, short NIP", how) << "NIP" << "NIP" << "526-025-02" << editable;
            // The mask shows "123-45_-67-81": the last digit would go.
            QTest::addRow("%s, NIP grouped otherwise", how) << "NIP" << "NIP" << "123-45-67-819" << editable;
            QTest::addRow("%s, NIP with a wrong check digit", how) << "NIP" << "NIP" << "526-025-02-75" << editable;
            // The grouping fits the mask, but the check digit does not: the weighted sum is 155,
            // and 155 mod 11 is 1, not 7. No box may appear for it, since the number was stored
            // and not typed.
            QTest::addRow("%s, NIP as the mask groups it", how) << "NIP" << "NIP" << "526-025-02-57" << editable;
            // Without its dash the stored code differs from the text the mask displays, so writing
            // the display back would quietly turn 00001 into 00-001.
            QTest::addRow("%s, postal code without its dash", how) << "kod" << "Kod" << "00001" << editable;
            QTest::addRow("%s, postal code dashed otherwise", how) << "kod" << "Kod" << "1-2345" << editable;
        }
    }
    // The test has two halves: first the field is tabbed through and must look and read as before,
    // then a print saves the card and the row must still hold the stored text.
    void readOnlyNumbersSurviveTabbingAndAPrint()
    {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(bool, editable);
        try {
            fixture::addMember(7, {{column, stored}});
            fixture::Card card;
            QVERIFY(card.openActive(7));
            auto* edit = card->findChild<QLineEdit*>(field);
            // The card shows these fields read-only, which is checked before the data row decides
            // whether to lift that.
            QVERIFY(edit && edit->isReadOnly());
            edit->setReadOnly(!editable);
            QLabel* caption = nullptr;
            for (QLabel* l : card->findChildren<QLabel*>())
                if (l->buddy() == edit)
                    caption = l;
            QVERIFY(caption);
            // The displayed text is the reference for the check after Tab. It can differ from the
            // stored value, so comparing with the stored text would fail for the odd shapes.
            const QString shown = edit->displayText();
            edit->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
            QCOMPARE(edit->palette().color(QPalette::Base), QColor(255, 255, 204));
            QCOMPARE(textColour(caption), QColor(Qt::blue));
            QTest::keyClick(edit, Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget() != edit);
            QVERIFY2(card.messages.isEmpty(), qPrintable(card.messages.texts().join(QLatin1Char('|'))));
            QCOMPARE(edit->displayText(), shown);
            // A masked field gets the card's window colour when left, not white. The colour is
            // taken from the card's palette so that the check holds under any style.
            QCOMPARE(edit->palette().color(QPalette::Base), card->palette().color(QPalette::Window));
            QCOMPARE(textColour(caption), QColor(Qt::black));
            // Passing through must not mark the card as changed. The save further down is
            // therefore caused by the new kind alone.
            QVERIFY(!card->czy_zmieniono);
            // Setting VORN_GRAB to a folder saves a picture of the card for each row. Spaces in
            // the row's tag become underscores, so "read-only, short NIP" is saved as
            // card_left_read-only,_short_NIP.png. Without the variable nothing is written.
            if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
                card->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/card_left_") +
                                  QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                  QStringLiteral(".png"));
            // A changed kind makes the print save the card.
            test::typeText(card->cmb_rodzaj, QStringLiteral("Honorowy"));
            card->Drukuj->click();
            QCOMPARE(card.printed, 1);
            const QVariantMap row = fixture::row(7);
            // The new kind in the row proves that the print really saved. Without this check the
            // next one would also hold if nothing had been written.
            QCOMPARE(row.value(QStringLiteral("Rodzaj")).toString(), QStringLiteral("Honorowy"));
            QCOMPARE(row.value(column).toString(), stored);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Leaving the postal code looks up a town for 00-001, but fills it in just where the town is
    // empty. Member 8 has the same code with another town, which must not be overwritten.
    void postalCodeFillsAnEmptyTown()
    {
        try {
            fixture::addMember(7, {{QStringLiteral("Kod"), QStringLiteral("00-001")},
                                   {QStringLiteral("Miasto"), QStringLiteral("")}});
            fixture::addMember(8, {{QStringLiteral("Kod"), QStringLiteral("00-001")},
                                   {QStringLiteral("Miasto"), QStringLiteral("Legionowo")}});
            fixture::Card card;
            QVERIFY(card.openActive(7));
            passThrough(card->kod, card->Imie);
            QCOMPARE(card->miasto->text(), QStringLiteral("Warszawa"));
            // The card is closed and reused for member 8, so the town filled in for member 7 must
            // not remain either.
            card->AnulujClick();
            QVERIFY(card.open(8));
            passThrough(card->kod, card->Imie);
            QCOMPARE(card->miasto->text(), QStringLiteral("Legionowo"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The buttons are passed as plain int because QMessageBox::StandardButton would need to be a
    // registered type for a data column. The second column is how often the member list is asked
    // to reload.
    void aDeletedMember_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("reloads");
        QTest::newRow("yes reloads the list") << int(QMessageBox::Yes) << 1;
        QTest::newRow("no leaves it") << int(QMessageBox::No) << 0;
    }
    void aDeletedMember()
    {
        QFETCH(int, answer);
        QFETCH(int, reloads);
        try {
            // Member 8 belongs to the other unit: for this unit it is gone as well.
            fixture::addMember(8, {{QStringLiteral("NIP_ID"), fixture::unitB}});
            // Id 99 has no row at all, and id 8 has one in unit B. Both have to give the same
            // message. The card is built inside the loop so that the counts of messages and
            // reloads start at zero for each id.
            for (int id : {99, 8}) {
                fixture::Card card;
                // The answer is queued before opening, because the question is asked while open is
                // still running.
                card.messages.answerNext(answer);
                // Opening fails whichever answer is given; the answer decides just whether the
                // list is reloaded.
                QVERIFY(!card.open(id));
                QVERIFY(!card->isVisible());
                QCOMPARE(card.messages.messages().size(), 1);
                const ui::Message m = card.messages.last();
                QCOMPARE(m.title, QStringLiteral("Usunięty wpis"));
                QCOMPARE(m.text, QStringLiteral("Wybrany członek OSP został usunięty z bazy\r\nCzy mam "
                                                "ponownie załadować listę aktualnych członków?"));
                QCOMPARE(m.icon, QMessageBox::Warning);
                QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
                QCOMPARE(card.reloads, reloads);
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // An address that opens has an empty message, a refused one has an empty target, and a missing
    // address has both empty: a click on it does nothing and is not treated as an error.
    void theEmailLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("an address") << "jan@example.pl"
                                    << "mailto:jan@example.pl"
                                    << "";
        QTest::newRow("no address") << ""
                                    << ""
                                    << "";
        QTest::newRow("without @") << "jan.example.pl"
                                   << ""
                                   << "Adres e-mail jest nie poprawny";
        // In a mailto link a question mark starts the header fields, so what follows could add an
        // attachment or a subject. Encoded as %3F it remains part of the address, and the whole
        // stored text goes to the mail program as one recipient.
        QTest::newRow("query characters stay in the address") << "jan@example.pl?attach=/etc/passwd"
                                                              << "mailto:jan@example.pl%3Fattach=/etc/passwd"
                                                              << "";
    }
    void theEmailLink()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        try {
            fixture::addMember(7, {{QStringLiteral("e_mail"), address}});
            fixture::Card card;
            QVERIFY(card.open(7));
            // The link is a label, so it is clicked with the mouse at its centre and not through
            // click() as the buttons are.
            QTest::mouseClick(card->et_mail2, Qt::LeftButton);
            // The count is checked before the first call is read, as first() on an empty list is
            // not allowed. Nothing is really opened; the fixture records the verb and the target.
            QCOMPARE(card.shell.calls().size(), opened.isEmpty() ? 0 : 1);
            if (!opened.isEmpty()) {
                QCOMPARE(card.shell.calls().first().verb, QStringLiteral("open"));
                QCOMPARE(card.shell.calls().first().target, opened);
            }
            // Compares two truth values: a message is expected exactly when the data row has a
            // text for it.
            QCOMPARE(card.messages.isEmpty(), message.isEmpty());
            if (!message.isEmpty()) {
                QCOMPARE(card.messages.last().title, QStringLiteral("Błąd w adresie e-mail"));
                QCOMPARE(card.messages.last().text, message);
                QCOMPARE(card.messages.last().icon, QMessageBox::Warning);
            }
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Letter and tooltip name what the next click will do: O and "Pokaż panel" while the group is
    // hidden, X and "Ukryj panel" while it is shown. Two clicks must lead back to the start.
    void collapsedGroups()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            card->Ukryj1->click();
            QCOMPARE(card->Ukryj1->text(), QStringLiteral("O"));
            QCOMPARE(card->Ukryj1->toolTip(), QStringLiteral("Pokaż panel"));
            QVERIFY(card->Dane_osobowe->isHidden());
            card->Ukryj1->click();
            QCOMPARE(card->Ukryj1->text(), QStringLiteral("X"));
            QCOMPARE(card->Ukryj1->toolTip(), QStringLiteral("Ukryj panel"));
            QVERIFY(!card->Dane_osobowe->isHidden());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // A common laptop screen: 1366 x 768 less the window's title and the task bar.
    void theCardFitsTheScreen_data()
    {
        // The two rows are the short and the long form of the card. An entitlement and an end of
        // service bring in the driving licence group and one more date picker, which take up
        // additional room.
        QTest::addColumn<int>("entitlement");
        QTest::addColumn<QString>("endOfService");
        QTest::newRow("serving, no entitlement") << 0 << QString();
        QTest::newRow("entitlement and end of service") << 1 << QStringLiteral("2025-12-31");
    }
    // Checks that the window is small enough, that its layout is not squeezed, that the bottom
    // buttons are inside it, and that the last group can be scrolled into view.
    void theCardFitsTheScreen()
    {
        QFETCH(int, entitlement);
        QFETCH(QString, endOfService);
        try {
            fixture::addMember(7, {{QStringLiteral("ma_uprawnienia"), entitlement},
                                   {QStringLiteral("D_uprawnienia"), fixture::day(30)},
                                   {QStringLiteral("Data_konca_sluzby"), endOfService}});
            fixture::Card card;
            QVERIFY(card.open(7));
            // Lets the layout finish after showing; sizes read earlier could be those from before
            // the optional parts were arranged.
            QCoreApplication::processEvents();
            const QSize size = card->size();
            // The 740 is 768 less 28 pixels for the title and the task bar. On failure the
            // measured size is printed, so the overshoot can be read from the log.
            QVERIFY2(size.width() <= 1366 && size.height() <= 740,
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
            // A window can be made to fit by forcing it below what its layout needs, which would
            // clip or overlap its contents. The minimum of the layout therefore has to fit into
            // the actual size too.
            const QSize minimum = card->layout()->totalMinimumSize();
            QVERIFY2(minimum.width() <= size.width() && minimum.height() <= size.height(),
                     qPrintable(QStringLiteral("minimum %1 x %2").arg(minimum.width()).arg(minimum.height())));
            // The bottom strip lies inside the window, not below it.
            const auto inside = [&](QWidget* w) {
                // mapTo turns the widget's corner into window coordinates, so the test works for
                // buttons nested in panels, whose own geometry is relative to their parent.
                return card->rect().contains(QRect(w->mapTo(&card.get(), QPoint(0, 0)), w->size()));
            };
            for (QPushButton* b : {card->pomoc, card->Drukuj, card->drukuj_skierowanie, card->Anuluj}) {
                QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
                QVERIFY2(inside(b), qPrintable(b->objectName()));
            }
            QVERIFY(card->rect().contains(card->hbBottom->geometry()));
            // The groups scroll up and down, never sideways, and the last of them can be reached.
            QVERIFY(card->Grupy->width() >= card->Grupy->minimumSizeHint().width());
            // With margins of 0 the scroll area moves just as far as needed. The group's position
            // is then taken relative to the viewport after the scrolling has been applied, and an
            // overlap is enough, since a tall group need not fit as a whole.
            card->Przewijanie->ensureWidgetVisible(card->GroupBox4, 0, 0);
            QCoreApplication::processEvents();
            const QRect notes(card->GroupBox4->mapTo(card->Przewijanie->viewport(), QPoint(0, 0)),
                              card->GroupBox4->size());
            QVERIFY(card->Przewijanie->viewport()->rect().intersects(notes));
            QVERIFY(inside(card->Inne_ust));
            // The picture is named after the entitlement, so the two rows give card-0.png and
            // card-1.png and do not overwrite each other.
            if (!qEnvironmentVariableIsEmpty("VORN_GRAB"))
                card->grab().save(qEnvironmentVariable("VORN_GRAB") + QStringLiteral("/card-%1.png").arg(entitlement));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // F1 and Esc are sent partly to the card and partly to a field inside it, because the keys
    // have to work wherever the focus happens to be.
    void keysOfTheCard()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            // F1 without the viewer and without the page: the short form's message.
            QTest::keyClick(&card.get(), Qt::Key_F1);
            QCOMPARE(card.messages.last().title, QStringLiteral("Brak aplikacji"));
            QCOMPARE(card.messages.last().text,
                     QStringLiteral("Nie mogę odszukać modułu pomocy na Twoim dysku\r\nPonowna instalacja "
                                    "Ardeno powinna naprawić problem"));
            // Once the page exists in the fixture's folder, the same key opens it instead of
            // giving the message. The single shell call counted below also shows that the first F1
            // opened nothing.
            card.folder.writeFile(QStringLiteral("Help/Czlonek.htm"), "<html></html>");
            QTest::keyClick(card->nazwisko, Qt::Key_F1);
            QCOMPARE(card.shell.calls().size(), 1);
            QCOMPARE(card.shell.calls().first().verb, QStringLiteral("open"));
            QVERIFY(card.shell.calls().first().target.endsWith(QStringLiteral("Help/Czlonek.htm")));

            // Esc on the second tab goes back; on the first it cancels without saving.
            card->Inne_ust->click();
            QCOMPARE(card->PageControl1->currentIndex(), 1);
            QTest::keyClick(&card.get(), Qt::Key_Escape);
            QCOMPARE(card->PageControl1->currentIndex(), 0);
            QVERIFY(card->OK2->isHidden());
            QVERIFY(card->isVisible());
            // A pending change is made on purpose: without one, the unchanged row at the end would
            // not prove that Esc drops edits.
            test::chooseItem(card->cmb_rodzaj, 1);
            QTest::keyClick(&card.get(), Qt::Key_Escape);
            QVERIFY(!card->isVisible());
            QCOMPARE(fixture::row(7).value(QStringLiteral("Rodzaj")).toString(), QStringLiteral("Czynny"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // The card reaches the statistics and the lists by name through the registry, so the test
    // offers its own functions under those names and looks at the arguments they are given.
    void theStatisticsAndTheListsThroughTheRegistry()
    {
        try {
            fixture::addMember(7);
            fixture::Card card;
            QVERIFY(card.open(7));
            QString asked;
            // The functions capture local variables by reference, so they may be called just while
            // this test is running. The signature given to offer has to match the one the card
            // calls with.
            core::registry().offer<void(core::MainContext&, QWidget*, const QString&, int, const QString&)>(
                QStringLiteral("TF_Sprzet_statystyki"),
                [&](core::MainContext&, QWidget* owner, const QString& typ, int id, const QString& caption) {
                    // A failed comparison inside the lambda returns from the lambda alone. The
                    // test would go on, but asked would stay empty and the comparison further down
                    // would fail as well.
                    QCOMPARE(owner, static_cast<QWidget*>(&card.get()));
                    asked = typ + QLatin1Char('|') + QString::number(id) + QLatin1Char('|') + caption;
                    test::chooseItem(card->cmb_rodzaj, 1); // whatever happened meanwhile
                });
            QString list;
            // Several lists share one entry and are told apart by the text passed to it; the
            // button skladki has to send "3".
            core::registry().offer<void(TF_Nowy_czlonek&, const QString&)>(
                QStringLiteral("Laduj_Inne"), [&](TF_Nowy_czlonek&, const QString& typ) { list = typ; });
            card->Inne_ust->click();
            card->skladki->click();
            QCOMPARE(list, QStringLiteral("3"));
            card->Statystyki->click();
            // The three parts are the type, the member's id and the caption with the member's name
            // in brackets.
            QCOMPARE(asked, QStringLiteral("CZ|7|Statystka wyjazdów - akcji dla członka: [Kowalski Jan]"));
            // Back from the statistics the card is activated again: first tab, no change pending.
            QCOMPARE(card->PageControl1->currentIndex(), 0);
            // The kind was changed while the statistics were open, so the flag had been raised in
            // between. It is clear now because the card is set up afresh on its return.
            QVERIFY(!card->czy_zmieniono);
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    // Walks through the path of the program: register the entries, create the windows, then open
    // the card by name, once for an existing member and once for a new one.
    void theRegistryOpensTheCardMadeAtStart()
    {
        try {
            fixture::addMember(7);
            fixture::Card card; // its context, recorders and list; the registry's card is its own
            // Entries from earlier tests are dropped first, so the lookups below can be answered
            // just by what register_records adds.
            core::registry().clear();
            records::register_records();
            // The owner is declared after the fixture card and so destroyed before it. The
            // registry's card, a child of the owner, goes with it while the context it was created
            // with still exists.
            QWidget owner;
            core::registry().createWindows(card.ctx, &owner);
            // The lookup by name and the pointer F_Nowy_czlonek must lead to the same window, or
            // code using one would work on a different card from code using the other.
            QCOMPARE(core::registry().window(QStringLiteral("F_Nowy_czlonek")),
                     static_cast<QWidget*>(records::F_Nowy_czlonek));
            QVERIFY(records::F_Nowy_czlonek);
            QCOMPARE(records::F_Nowy_czlonek->parentWidget(), &owner);
            QCOMPARE(records::F_Nowy_czlonek->Rok, QStringLiteral("2026"));

            test::ModalDriver driver;
            QString shown;
            // The expectation comes before the call, since the call does not return until the
            // dialog closes. The handler must close it with AnulujClick or the test would hang. It
            // notes what it sees in a string, which is compared once the call is over.
            driver.expect(QStringLiteral("TF_Nowy_czlonek"), [&](QDialog* d) {
                auto* c = static_cast<TF_Nowy_czlonek*>(d);
                shown = c->Panel_Caption->text() + QLatin1Char('|') + c->item;
                c->AnulujClick();
            });
            // The last argument is handed on to the card and comes back as its item, here "-1".
            // The result of call tells that an entry of this name was found.
            QVERIFY(core::registry().call<void(core::MainContext&, int, const QString&)>(
                QStringLiteral("Edytuj_czlonka"), card.ctx, 7, QStringLiteral("-1")));
            QCOMPARE(shown, QStringLiteral("Podgląd: Kowalski Jan|-1"));
            QVERIFY(driver.problems().isEmpty());

            driver.expect(QStringLiteral("TF_Nowy_czlonek"), [&](QDialog* d) {
                auto* c = static_cast<TF_Nowy_czlonek*>(d);
                shown = c->windowTitle() + QLatin1Char('|') + c->flaga + QLatin1Char('|') + c->id;
                c->AnulujClick();
            });
            // The entry for a new member takes the context and an owner but no id. The card picks
            // the id itself: with 7 as the one stored id it comes to 8.
            QVERIFY(core::registry().open(QStringLiteral("Nowyczonek1Click"), card.ctx, &owner));
            QCOMPARE(shown, QStringLiteral("Nowy członek OSP|0|8"));
            // Checked after both dialogs, so that an unexpected window or an expectation that was
            // not met does not pass unnoticed.
            QVERIFY(driver.problems().isEmpty());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }
};

// The test object lives on the stack and is run with the arguments of the binary, so the QtTest
// options apply here too. The result is the number of failed tests, 0 when the class passes.
int runCardTests(int argc, char** argv)
{
    TstCard t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_card.moc"
