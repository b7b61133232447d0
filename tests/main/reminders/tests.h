#pragma once

// Each test class of the binary, run in turn by main().
int runSearchTests(int argc, char** argv);
int runDetailsTests(int argc, char** argv);
int runAllTests(int argc, char** argv);
