#include "tests.h"
#include "platform/ui/inputrules.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The fields follow the program's own rules of the user's acts.
    vorn::ui::installInputRules();
    int failed = 0;
    failed += runMemberTests(argc, argv);
    failed += runCardTests(argc, argv);
    failed += runSaveTests(argc, argv);
    failed += runUserActTests(argc, argv);
    return failed;
}
