#include "tests.h"
#include "platform/ui/inputrules.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The fields follow the program's own rules of the user's acts.
    vorn::ui::installInputRules();
    int failed = 0;
    failed += runZawodyTests(argc, argv);
    failed += runZawodyPageTests(argc, argv);
    failed += runZarzadTests(argc, argv);
    failed += runTextFieldTests(argc, argv);
    return failed;
}
