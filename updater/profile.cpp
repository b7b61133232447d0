/*
 * Holds the two constant sets that turn the shared updater into one program or the other. Each
 * accessor builds its set on the first call and returns the same object afterwards, so a reference
 * such as the one TForm1 keeps stays valid while the program runs.
 */
#include "updater/profile.h"

namespace vorn::updater {

const Profile& mainProgramUpdater()
{
    static const Profile p{
        Profile::Target::MainProgram,
        QStringLiteral("Ardeno_R.exe"),
        QStringLiteral("/vorn_werdan/"),
        QStringLiteral("/vorn_werdan/vorn_update.dat"),
        QStringLiteral("Ardeno Werdan - Update"),
        QStringLiteral("Ardeno Werdan - Update ["),
        QStringLiteral("     Ardeno Werdan -  Aktualizacja oprogramowania..."),
        QStringLiteral("Ardeno - Aktualizacja [Plików: "),
        false,
        true,
        QSize(363, 274),
    };
    return p;
}

const Profile& budgetModuleUpdater()
{
    // The values are matched to Profile's fields by position alone.
    static const Profile p{
        Profile::Target::BudgetModule,
        QStringLiteral("VORN_Budzet.exe"),
        QStringLiteral("/vorn_budzet/"),
        QStringLiteral("/vorn_budzet/vornb_update.dat"),
        QStringLiteral("Ardeno Budżet - Update"),
        QStringLiteral("Ardeno Budżet - Update ["),
        QStringLiteral("     Ardeno Budżet -  Aktualizacja oprogramowania..."),
        QStringLiteral("Ardeno: Aktualizacja [Plików: "),
        true,
        false,
        QSize(363, 86),
    };
    return p;
}

} // namespace vorn::updater
