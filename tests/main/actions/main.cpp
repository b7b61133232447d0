/*
 * Runs the card, save and page tests under one QApplication; the exit code sums their results.
 */
#include "tests/main/actions/tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runCardTests(argc, argv);
    failed += runSaveTests(argc, argv);
    failed += runPageTests(argc, argv);
    return failed;
}
