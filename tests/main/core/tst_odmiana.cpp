// The genitive of a first name, as the referrals print it.
#include "main/core/odmiana.h"
#include "tests.h"

#include <QtTest>

using namespace vorn;

// Compares dopelniacz with a table of names, one data row for each pair. Names are told apart by
// ending and by letter case, and blank input has a defined answer too.
class TstOdmiana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theGenitive_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("genitive");
        // The case of the ending follows the name, as in MAREK to MARKA and marek to marka, but
        // jerzy comes back as Jerzego. Outer blanks are dropped, and a blank name gives a dash.
        const char* rows[][2] = {
            {"Jan", "Jana"},         {"Piotr", "Piotra"},     {"Karol", "Karola"},      {"Marek", "Marka"},
            {"MAREK", "MARKA"},      {"marek", "marka"},      {"Józef", "Józefa"},      {"Andrzej", "Andrzeja"},
            {"Maciej", "Macieja"},   {"Daniel", "Daniela"},   {"Paweł", "Pawła"},       {"PAWEŁ", "PAWŁA"},
            {"Antoni", "Antoniego"}, {"Ignacy", "Ignacego"},  {"Wincenty", "Wincentego"},  {"Kuba", "Kuby"},         {"KUBA", "KUBY"},
            {"jerzy", "Jerzego"},    {"Jerzy", "Jerzego"},    {"JERZY", "JERZEGO"},     {"Zbigniew", "Zbigniewa"},
            {"ZBIGNIEW", "ZBIGNIEWA"}, {"  Jan ", "Jana"},    {"", "-"},                {"   ", "-"},
        };
        // The literals hold Polish letters in UTF-8, so they are decoded explicitly.
        for (const auto& [name, genitive] : rows)
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(genitive);
    }
    void theGenitive()
    {
        QFETCH(QString, name);
        QFETCH(QString, genitive);
        QCOMPARE(core::dopelniacz(name), genitive);
    }
};

int runOdmianaTests(int argc, char** argv)
{
    TstOdmiana t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_odmiana.moc"
