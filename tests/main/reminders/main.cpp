/*
 * Runs the three test classes under one QApplication and returns their summed failures.
 */
#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runSearchTests(argc, argv);
    failed += runDetailsTests(argc, argv);
    failed += runAllTests(argc, argv);
    return failed;
}
