#pragma once

// Each test class of the binary, run in turn by main().
int runHelperTests(int argc, char** argv);
int runListViewTests(int argc, char** argv);
int runPrintoutTests(int argc, char** argv);
int runMainWindowTests(int argc, char** argv);
int runTerminyTests(int argc, char** argv);
int runOdmianaTests(int argc, char** argv);
