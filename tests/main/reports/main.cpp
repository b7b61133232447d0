/*
 * Creates the one QApplication the widget tests need, then runs four suites and returns their
 * summed results.
 */
#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runReportTests(argc, argv);
    failed += runPrintoutTests(argc, argv);
    failed += runGlobalTests(argc, argv);
    failed += runListTests(argc, argv);
    return failed;
}
