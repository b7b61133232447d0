/*
 * Runs the four test groups in turn under one QApplication and returns their results summed.
 */
#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runFigureTests(argc, argv);
    failed += runWindowTests(argc, argv);
    failed += runBarTests(argc, argv);
    failed += runTripTests(argc, argv);
    return failed;
}
