#include "tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runZawodyTests(argc, argv);
    failed += runZawodyPageTests(argc, argv);
    failed += runZarzadTests(argc, argv);
    failed += runTextFieldTests(argc, argv);
    return failed;
}
