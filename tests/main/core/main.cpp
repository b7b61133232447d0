/*
 * Runs six groups of tests in turn under one QApplication; a failing group doesn't stop the later
 * ones.
 */
#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runHelperTests(argc, argv);
    failed += runListViewTests(argc, argv);
    failed += runPrintoutTests(argc, argv);
    failed += runMainWindowTests(argc, argv);
    failed += runTerminyTests(argc, argv);
    failed += runOdmianaTests(argc, argv);
    return failed;
}
