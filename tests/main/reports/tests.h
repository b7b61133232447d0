#pragma once

// Each test class of the binary, run in turn by main().
int runReportTests(int argc, char** argv);
int runPrintoutTests(int argc, char** argv);
int runGlobalTests(int argc, char** argv);
int runListTests(int argc, char** argv);
