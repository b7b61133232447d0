// Every text field of the budget module whose text is stored in the database, against its column in
// the server's schema: typing one character more than the column holds stops at the column's length,
// and the save then stores that text whole, without a box, in a new entry and in an edited one.
#include "entry_support.h"
#include "tests/support/textfields.h"

#include <functional>
#include <QtTest>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Nowy_Podbudzet;

namespace {

constexpr int line4210 = 4210;

// The entry window as the clerk reaches it: a new entry of line 4210, or entry 1 of that line opened
// by "Edytuj" of the line's entries window. `work` runs with the window shown.
void withEntryWindow(EntrySetup& s, bool edit, const std::function<void(TF_Nowy_Podbudzet*)>& work)
{
    if (!edit) {
        auto f = newEntry(s.ctx);
        QVERIFY(chooseSubgroup(*f, line4210));
        work(f.get());
        return;
    }
    editEntryOne(s, work);
}

} // namespace

class TstBudgetTextFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { usePolishLocale(); }

    void eachFieldStopsAtItsColumn_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        const QPair<const char*, const char*> entryFields[] = {
            {"cmb_jednostki", "Jednostka"}, {"cmb_prac", "Czlonek"},   {"cmb_sprzet", "Przeznaczenie"},
            {"cmb_sprzedawca", "Sprzedawca"}, {"Faktura_Nr", "Faktura"}, {"VAT", "Vat"},
            {"JM", "JM"}};
        for (const bool edit : {false, true})
            for (const auto& [field, column] : entryFields)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(edit ? u"edited entry" : u"new entry",
                                                                       QLatin1String(field))))
                    << edit << QString::fromLatin1(field) << QStringLiteral("Budzet_szcz")
                    << QString::fromLatin1(column);
    }
    void eachFieldStopsAtItsColumn()
    {
        QFETCH(bool, edit);
        QFETCH(QString, field);
        QFETCH(QString, table);
        QFETCH(QString, column);
        EntrySetup s;
        // Entry 1 complete, so its edit saves.
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Netto = 150, Vat = '0', Ilosc = 1, "
                                               "Wart_VAT = 0, Brutto = 150 WHERE id = 1"));
        const int length = test::columnLength(adminDb(), table, column);
        QVERIFY(length > 0);
        const int before = countEntries();
        withEntryWindow(s, edit, [&](TF_Nowy_Podbudzet* f) {
            if (!edit)
                typeInvoice(*f, QStringLiteral("FV/T"), QStringLiteral("10"));
            auto* widget = f->findChild<QWidget*>(field);
            QVERIFY(widget);
            const QStringList problems = test::textFieldProblems(widget, adminDb(), table, column);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            // Typed one more character than the column holds, then saved.
            QCOMPARE(test::typeInto(widget, 1), QString(length, u'x'));
            f->ui->Zapisz->click();
            QVERIFY2(s.fx.messages.isEmpty(), qPrintable(s.fx.messages.texts().join(u'\n')));
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(countEntries(), before + (edit ? 0 : 1));
        const QString stored =
            sql::scalar(adminDb(), QStringLiteral("SELECT %1 FROM %2 WHERE Head_ID = %3 ORDER BY id %4 LIMIT 1")
                                       .arg(column, table, QString::number(headId),
                                            edit ? QStringLiteral("ASC") : QStringLiteral("DESC")))
                .toString();
        QCOMPARE(stored, QString(length, u'x'));
    }
};

QTEST_MAIN(TstBudgetTextFields)
#include "tst_budget_text_fields.moc"
