#pragma once

// Each test class of the binary, run in turn by main().
int runUpdateCheckTests(int argc, char** argv);
int runDatabaseSendTests(int argc, char** argv);
