/*
 * Runs the two test classes one after another; the process returns the summed failures.
 */
#include "sublists_tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runSubListTests(argc, argv);
    failed += runPrintoutTests(argc, argv);
    return failed;
}
