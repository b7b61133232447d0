// Every text field of the member card (with its sub-list panel), the equipment card, the fuel log and
// the repairs log that a save stores, against its column in the server's own schema: typed one
// character past the column, the field holds exactly what the column holds, so no save meets the
// server's "Data too long". Fields shown read-only in this edition are opened for the check: their
// limit stands should they be.
#include "main/equipment/Frm_Nowy_sprzet.h"
#include "main/equipment/Frm_Tankowania_sp.h"
#include "main/equipment/Frm_sprzet_naprawa.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "tests/support/database.h"
#include "tests/support/main/unit_context.h"
#include "tests/support/textfields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

using namespace vorn;

namespace {

std::unique_ptr<QWidget> makeWindow(const QString& name, core::MainContext& ctx)
{
    if (name == QLatin1String("member card"))
        return std::make_unique<records::TF_Nowy_czlonek>(ctx);
    if (name == QLatin1String("equipment card"))
        return std::make_unique<equipment::TF_Nowy_sprzet>(ctx);
    if (name == QLatin1String("fuel log"))
        return std::make_unique<equipment::TF_Tankowania_sp>(ctx);
    return std::make_unique<equipment::TF_sprzet_naprawa>(ctx);
}

} // namespace

class TstTextFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFieldHoldsWhatItsColumnHolds_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("ownLimit"); // a shorter limit the window sets on purpose, 0 none
        const auto row = [](const char* window, const char* field, const char* table, const char* column,
                            int ownLimit = 0) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(window), QLatin1String(field))))
                << QString::fromLatin1(window) << QString::fromLatin1(field) << QString::fromLatin1(table)
                << QString::fromLatin1(column) << ownLimit;
        };
        const char* member[][2] = {{"nazwisko", "Nazwisko"},
                                   {"Imie", "Imie"},
                                   {"Imie2", "Imie2"},
                                   {"imie_ojca", "Imie_ojca"},
                                   {"cmb_rodzaj", "Rodzaj"},
                                   {"miejsce_urodzenia", "Miejsce_urodzenia"},
                                   {"seria_dowod", "Seria_dowod_od"},
                                   {"adres", "Adres"},
                                   {"miasto", "Miasto"},
                                   {"tel_kom", "tel_kom"},
                                   {"tel_stac", "tel_stac"},
                                   {"e_mail", "e_mail"},
                                   {"funkcja", "Funkcja"},
                                   {"prawo_jazdy", "Prawo_jazdy"},
                                   {"nr_zaswiadczenia", "Nr_zaswiadczenia"},
                                   {"Uwagi", "Uwagi"}};
        for (const auto& [field, column] : member)
            row("member card", field, "Czlonkowie", column);
        // The sub-list panel: its first input is an item's name or a due's kind, its second a
        // training's result (or a number), its list a decoration.
        row("member card", "Edit1", "Czlonek_Wyposazenie", "Nazwa");
        row("member card", "Edit1", "Czlonek_Skladki", "Typ");
        row("member card", "Edit2", "Czlonek_Szkolenia", "Wynik");
        row("member card", "cmb_odznacz", "Czlonek_Odznaczenia", "Typ_odznaczenia");
        row("member card", "Uwagi2", "Czlonek_Szkolenia", "Uwagi");

        const char* item[][2] = {{"Nazwa", "Nazwa"},
                                 {"Model", "Model"},
                                 {"nr_urzadzenia", "Nr_urzadzenia"},
                                 {"Nr_silnika", "Nr_silnika"},
                                 {"nr_rejestracyjny", "Nr_rejestracyjny"},
                                 {"cmb_status", "Stan"},
                                 {"samochod", "Samochod"},
                                 {"Uwagi", "Uwagi"}};
        for (const auto& [field, column] : item)
            row("equipment card", field, "Sprzety", column);
        // The card's norm field keeps its own seven characters.
        row("equipment card", "Norma_paliwa", "Sprzety", "Norma_zuzycia", 7);

        row("fuel log", "Rozruch", "Sprzety", "Rozruch_samochod");
        row("fuel log", "Rozruch", "Sprzety", "Rozruch_sprzet");
        row("fuel log", "urzadzenie_specjalne", "Sprzety", "Urzadzenie_specjalne");
        row("fuel log", "czas_pacy_sprzetu", "Sprzety", "Czas_na_godz_sprzet");
        row("fuel log", "Praca_na_postoju", "Sprzety", "Praca_na_postoju");
        row("fuel log", "faktura", "Sprzety_Tankowania", "Nr_faktury");
        row("fuel log", "cmb_czlonek", "Sprzety_Tankowania", "Kto_pobral");

        row("repairs log", "Rodzaj", "Sprzety_szcz", "Rodzaj");
        row("repairs log", "Memo1", "Sprzety_szcz", "Notatka");
    }
    void aFieldHoldsWhatItsColumnHolds()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, ownLimit);
        test::UnitContext fx(QStringLiteral("text"));
        std::unique_ptr<QWidget> w = makeWindow(window, fx.ctx);
        w->show();
        QWidget* f = w->findChild<QWidget*>(field);
        QVERIFY2(f, qPrintable(field));
        if (auto* line = qobject_cast<QLineEdit*>(f))
            line->setReadOnly(false);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(f))
            plain->setReadOnly(false);
        QSqlDatabase db = test::ScratchDatabase::instance().admin();
        if (ownLimit > 0) {
            QVERIFY(ownLimit <= test::columnLength(db, table, column));
            qobject_cast<QLineEdit*>(f)->clear();
            QCOMPARE(test::typeInto(f, ownLimit + 1).size(), ownLimit);
            return;
        }
        const QStringList problems = test::textFieldProblems(f, db, table, column);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstTextFields)
#include "tst_text_fields.moc"
