/*
 * Runs both test classes under one QApplication and returns their summed failures.
 */
#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runStartTests(argc, argv);
    failed += runNavigationTests(argc, argv);
    return failed;
}
