// Every name that VORN_Budzet's code asks its registry for is offered, with the caller's signature,
// once its libraries are registered as the module's main.cpp registers them.
#include "budget/core/registry.h"
#include "budget_registers.h"

#include <QtTest>

using namespace vorn;

class TestBudgetNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyNameAskedForIsOffered()
    {
        budget::registry().clear();
        registerBudzet();
        const auto& asked = askedNames<budget::Registry>();
        QVERIFY2(asked.size() >= 11, "the name constants were not seen");
        QStringList missing;
        for (const auto& name : asked)
            if (!name.offered(budget::registry()))
                missing << name.kind + QLatin1Char(' ') + name.name;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not offered as asked: ") + missing.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestBudgetNames)
#include "tst_budget_names.moc"
