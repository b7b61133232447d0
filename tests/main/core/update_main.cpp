/*
 * Runs both update test classes in turn, even after failures, and returns their summed results.
 */
#include "platform/net/net.h"
#include "update_tests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    vorn::net::initialise();
    QApplication app(argc, argv);
    int failed = 0;
    failed += runUpdateCheckTests(argc, argv);
    failed += runDatabaseSendTests(argc, argv);
    return failed;
}
