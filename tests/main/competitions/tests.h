#pragma once

// Each test class of the binary, run in turn by main().
int runZawodyTests(int argc, char** argv);
int runZawodyPageTests(int argc, char** argv);
int runZarzadTests(int argc, char** argv);
int runTextFieldTests(int argc, char** argv);
