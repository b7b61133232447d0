#pragma once

// The test classes of tst_slowniki, run in turn by its main().
int runSlownikiTests(int argc, char** argv);
int runNipIdTests(int argc, char** argv);
int runNetErrorTests(int argc, char** argv);
