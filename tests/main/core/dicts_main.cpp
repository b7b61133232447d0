/*
 * Runs three groups of tests in turn under one QApplication and returns their summed results.
 */
#include "dicts_tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runSlownikiTests(argc, argv);
    failed += runNipIdTests(argc, argv);
    failed += runNetErrorTests(argc, argv);
    return failed;
}
