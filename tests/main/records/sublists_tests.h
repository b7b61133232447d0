#pragma once

// Each test class of the binary, run in turn by main().
int runSubListTests(int argc, char** argv);
int runPrintoutTests(int argc, char** argv);
