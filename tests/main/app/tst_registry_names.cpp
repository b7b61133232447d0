// Every name that Ardeno_R's code asks the registry for is offered, with the caller's signature,
// once every library is registered as the program's main.cpp registers them.
#include "app_registers.h"
#include "main/core/names.h"
#include "main/core/registry.h"
#include "main/equipment/names.h"
#include "main/records/names.h"

#include <QSet>
#include <QtTest>

using namespace vorn;

class TestRegistryNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyNameAskedForIsOffered()
    {
        core::registry().clear();
        registerArdenoR();
        const auto& asked = askedNames<core::Registry>();
        QVERIFY2(asked.size() > 50, "the name constants were not seen");
        QStringList missing;
        for (const auto& name : asked)
            if (!name.offered(core::registry()))
                missing << name.kind + QLatin1Char(' ') + name.name;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not offered as asked: ") + missing.join(QStringLiteral(", "))));
    }

    // One spelling: a name is declared once, whatever header a caller includes.
    void everyNameIsDeclaredOnce()
    {
        QSet<QString> seen;
        QStringList twice;
        for (const auto& name : askedNames<core::Registry>()) {
            const QString key = name.kind + QLatin1Char(' ') + name.name;
            if (seen.contains(key))
                twice << key;
            seen.insert(key);
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral(", "))));
    }

    // The check sees a fault of each kind: a routine offered with another signature, an opener and a
    // window nobody registered.
    void theCheckSeesAWrongSignatureAndAMissingName()
    {
        core::registry().clear();
        registerArdenoR();
        core::registry().offer<void(core::MainContext&, int)>(core::names::Wyczysc_lista_czlonek.name(),
                                                               [](core::MainContext&, int) {});
        const auto offered = [](const QString& kind, const QString& name) {
            for (const auto& n : askedNames<core::Registry>())
                if (n.kind == kind && n.name == name)
                    return n.offered(core::registry());
            return true;
        };
        QVERIFY(!offered(QStringLiteral("routine"), QStringLiteral("Wyczysc_lista_czlonek")));
        core::registry().clear();
        QVERIFY(!offered(QStringLiteral("opener"), QStringLiteral("Cofnij_Pulpit1Click")));
        QVERIFY(!offered(QStringLiteral("window"), QStringLiteral("F_Nowy_czlonek")));
    }
};

QTEST_MAIN(TestRegistryNames)
#include "tst_registry_names.moc"
