#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runMemberTests(argc, argv);
    failed += runCardTests(argc, argv);
    failed += runSaveTests(argc, argv);
    return failed;
}
