// The member card changes only by its user's own act: the wheel over its lists and date pickers
// scrolls the card, a calendar closed unpicked or a refused key sets no day, and only what the user
// chose reaches the row.
#include "fixture.h"
#include "tests.h"
#include "tests/support/datepicker.h"
#include "tests/support/fit.h"
#include "tests/support/input.h"
#include "tests/support/lists.h"
#include "tests/support/nopick.h"

#include <QComboBox>
#include <QDateEdit>
#include <QScrollBar>
#include <QtTest>

using namespace vorn;

namespace {

const int kowalczyk = 11;

// The demonstration's kinds of members, and a member like the demonstration's: serving, a man, his
// dates set and no psychological examination.
const QStringList demoKinds{QStringLiteral("Członek czynny"), QStringLiteral("Członek honorowy"),
                            QStringLiteral("Członek wspierający"), QStringLiteral("MDP")};

void addDemoMember()
{
    fixture::addMember(kowalczyk, {{QStringLiteral("Nazwisko"), QStringLiteral("Kowalczyk")},
                                   {QStringLiteral("Imie"), QStringLiteral("Piotr")},
                                   {QStringLiteral("Rodzaj"), QStringLiteral("Członek czynny")},
                                   {QStringLiteral("Grupa"), QStringLiteral("Mężczyzna")},
                                   {QStringLiteral("data_urodzenia"), QStringLiteral("1985-03-12")},
                                   {QStringLiteral("Data_rozpoczecia_sluzby"), QStringLiteral("2005-09-01")},
                                   {QStringLiteral("Data_badania_lekarskie"), QStringLiteral("2027-07-05")},
                                   {QStringLiteral("Data_bad_przycholog"), QStringLiteral("")},
                                   {QStringLiteral("ma_uprawnienia"), 1},
                                   {QStringLiteral("D_uprawnienia"), QStringLiteral("2027-02-01")}});
}

// What the card's lists and pickers show, one "name=text" each.
QStringList shownFields(const records::TF_Nowy_czlonek& card)
{
    QStringList shown;
    for (const QComboBox* list : card.findChildren<QComboBox*>())
        shown << list->objectName() + QLatin1Char('=') + list->currentText();
    for (const QDateEdit* picker : card.findChildren<QDateEdit*>())
        shown << picker->objectName() + QLatin1Char('=') + picker->text() + QLatin1Char(' ') +
                     picker->date().toString(Qt::ISODate);
    return shown;
}

QString grabName(const QString& head)
{
    return head + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

class TstUserActs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        fixture::clearMembers();
        try {
            addDemoMember();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void theWheelScrollsTheCard_data()
    {
        QTest::addColumn<QStringList>("fields");
        const QStringList all{QStringLiteral("cmb_rodzaj"),         QStringLiteral("cmb_grupa"),
                              QStringLiteral("Data_urodzenia"),     QStringLiteral("Data_slozby"),
                              QStringLiteral("Data_bad_lekarskie"), QStringLiteral("Data_bad_psycholog"),
                              QStringLiteral("D_uprawnienia")};
        for (const QString& field : all)
            QTest::newRow(qPrintable(field)) << QStringList{field};
        QTest::newRow("every list and picker in turn") << all;
    }
    // The wheel turned both ways over the card's lists and pickers, none of them clicked: the card
    // scrolls, each field shows what it showed, and "Drukuj" prints the card with the row unchanged
    // in every column.
    void theWheelScrollsTheCard()
    {
        QFETCH(QStringList, fields);
        fixture::Card card(true, demoKinds);
        QVERIFY(card.openActive(kowalczyk));
        card->resize(card->width(), 600);
        QScrollBar* scroll = card->Przewijanie->verticalScrollBar();
        QVERIFY(QTest::qWaitFor([&] { return scroll->maximum() > 0; }));
        test::clickInto(card->nazwisko);
        QCOMPARE(card->cmb_rodzaj->currentText(), QStringLiteral("Członek czynny"));
        QCOMPARE(card->cmb_grupa->currentText(), QStringLiteral("Mężczyzna"));
        const QStringList before = shownFields(card.get());
        const QVariantMap row = fixture::row(kowalczyk);
        bool scrolled = false;
        for (const QString& name : fields) {
            auto* field = card->findChild<QWidget*>(name);
            QVERIFY(field);
            card->Przewijanie->ensureWidgetVisible(field);
            const int at = scroll->value();
            test::turnWheel(field, scroll->value() < scroll->maximum() ? -1 : 1);
            scrolled = scrolled || scroll->value() != at;
            test::turnWheel(field, scroll->value() > 0 ? 1 : -1);
            QVERIFY2(!field->hasFocus(), qPrintable(name));
        }
        QVERIFY(scrolled);
        QCOMPARE(shownFields(card.get()), before);
        QVERIFY(!card->czy_zmieniono);
        test::saveGrab(&card.get(), grabName(QStringLiteral("F_Nowy_czlonek_wheel_")));
        test::clickAt(card->Drukuj);
        QCOMPARE(card.printed, 1);
        QCOMPARE(card.printedKind, QStringLiteral("Członek czynny"));
        QCOMPARE(shownFields(card.get()), before);
        QCOMPARE(fixture::row(kowalczyk), row);
    }

    void theWheelStepsAFocusedPicker_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // the year section stepped up by one
        QTest::newRow("birth date") << "Data_urodzenia" << "data_urodzenia" << "1986-03-12";
        QTest::newRow("start of service") << "Data_slozby" << "Data_rozpoczecia_sluzby" << "2006-09-01";
        QTest::newRow("medical examination") << "Data_bad_lekarskie" << "Data_badania_lekarskie" << "2028-07-05";
    }
    // A click into a picker gives it the focus; the wheel then steps its year, and "Drukuj" stores
    // that day, and only it.
    void theWheelStepsAFocusedPicker()
    {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        fixture::Card card(true, demoKinds);
        QVERIFY(card.openActive(kowalczyk));
        auto* picker = card->findChild<QDateEdit*>(field);
        QVERIFY(picker);
        QVariantMap row = fixture::row(kowalczyk);
        card->Przewijanie->ensureWidgetVisible(picker);
        test::clickInto(picker);
        QVERIFY(picker->hasFocus());
        test::turnWheel(picker, 1);
        QCOMPARE(picker->date().toString(Qt::ISODate), stored);
        QVERIFY(card->czy_zmieniono);
        test::clickAt(card->Drukuj);
        QCOMPARE(card.printed, 1);
        const QVariantMap after = fixture::row(kowalczyk);
        QCOMPARE(after.value(column).toString(), stored);
        QVERIFY(after.value(QStringLiteral("Ost_Edit")).isValid());
        row[column] = stored;
        row[QStringLiteral("Ost_Edit")] = after.value(QStringLiteral("Ost_Edit"));
        QCOMPARE(after, row);
    }

    void theEmptyExamDateStaysUnpicked_data()
    {
        QTest::addColumn<int>("act"); // a test::NoPick, or -1 for today picked
        for (test::NoPick how : {test::NoPick::BrowsedEscape, test::NoPick::BrowsedClickOutside, test::NoPick::LetterTab})
            QTest::newRow(test::noPickName(how)) << int(how);
        QTest::newRow("today picked") << -1;
    }
    // The member has no psychological examination: the user browses its calendar and closes it
    // unpicked, or types a letter the field refuses and Tab, then chooses another kind and prints.
    // The date stays empty on the card and in the row; a day picked is stored.
    void theEmptyExamDateStaysUnpicked()
    {
        QFETCH(int, act);
        fixture::Card card(true, demoKinds);
        QVERIFY(card.openActive(kowalczyk));
        QDateEdit* exam = card->Data_bad_psycholog;
        QCOMPARE(exam->text().trimmed(), QString());
        if (act >= 0)
            test::leaveUnpicked(exam, test::NoPick(act));
        else
            test::pickDay(exam, fixture::today());
        QCOMPARE(exam->text().trimmed(), act >= 0 ? QString() : fixture::day(0));
        test::chooseItem(card->cmb_rodzaj, QStringLiteral("Członek honorowy"));
        test::saveGrab(&card.get(), grabName(QStringLiteral("F_Nowy_czlonek_exam_")));
        test::clickAt(card->Drukuj);
        QCOMPARE(card.printed, 1);
        QVERIFY(card.messages.isEmpty());
        const QVariantMap row = fixture::row(kowalczyk);
        QCOMPARE(row.value(QStringLiteral("Rodzaj")).toString(), QStringLiteral("Członek honorowy"));
        QCOMPARE(row.value(QStringLiteral("Data_bad_przycholog")).toString(), act >= 0 ? QString() : fixture::day(0));
        QCOMPARE(exam->text().trimmed(), act >= 0 ? QString() : fixture::day(0));
    }
};

int runUserActTests(int argc, char** argv)
{
    TstUserActs t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_user_acts.moc"
