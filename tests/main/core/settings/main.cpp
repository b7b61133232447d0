/*
 * Runs both suites under one QApplication and returns their summed failures.
 */
#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runSettingsTests(argc, argv);
    failed += runLoginTests(argc, argv);
    return failed;
}
