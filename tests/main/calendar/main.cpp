/*
 * Runs the five test classes in turn under one QApplication and returns the sum of their results.
 */
#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runCalendarTests(argc, argv);
    failed += runNoteEditorTests(argc, argv);
    failed += runNameDayTests(argc, argv);
    failed += runTemplateTests(argc, argv);
    failed += runPlanTests(argc, argv);
    return failed;
}
