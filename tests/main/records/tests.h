#pragma once

// Each test class of the binary, run in turn by main().
int runMemberTests(int argc, char** argv);
int runCardTests(int argc, char** argv);
int runSaveTests(int argc, char** argv);
int runUserActTests(int argc, char** argv);
