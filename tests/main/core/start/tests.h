#pragma once

// Each test class of the binary, run in turn by main().
int runStartTests(int argc, char** argv);
int runNavigationTests(int argc, char** argv);
