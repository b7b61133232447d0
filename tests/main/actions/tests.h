#pragma once

// Each test class of the binary, run in turn by main().
int runCardTests(int argc, char** argv);
int runSaveTests(int argc, char** argv);
int runPageTests(int argc, char** argv);
